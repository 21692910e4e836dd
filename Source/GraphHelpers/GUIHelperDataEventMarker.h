#pragma once

#include "GraphHelpers/GUIHelperData.h"

#include <cstdint>

class GDataSet;
class GMetadataElement;

// The label of one data point of a trace (type 98): a box with the marker's text and the point's values,
// joined to the point by a line, with the point drawn enlarged. The text and the point belong to a
// metadata element of the data set holding the trace; the marker keeps only the element's key. It never
// shows the waiting text, draws no brackets, and deletes itself when its row goes, except during a replay.
class GUIHelperDataEventMarker : public GUIHelperData
{
public:
    explicit GUIHelperDataEventMarker(GStdObject* pParent);
    GUIHelperDataEventMarker(EStdObjectType eType, GStdObject* pParent);
    ~GUIHelperDataEventMarker() override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    // The lines as they are, also while a column is collected.
    std::vector<cppstring> GetDisplayStrings() override { return m_vDisplayStrings; }
    cppstring GetContextualMenuString() override;
    // The box's background, with a triangle in its top-right corner for a data mark.
    void XDrawBackground(GXDrawingContext* pContext) override;
    bool DrawBrackets(bool /*bLeftEnd*/) override { return false; }
    bool RecordUndoWithDataWorld() const override { return true; }
    bool HasMetaData() const override { return true; }
    bool MetaDataValid() override;
    uint64_t GetMetadataDataSet() override;
    void UpdateCalculation() override;
    // The box stays where the graph or the user put it.
    void CenterAndConstrainBounds() override {}
    // The line to the point, and the point's marker drawn again at twice its size.
    void XDrawSubordinateData(GXDrawingContext* pContext) override;
    // The event point, and whether it lies in the graph's view.
    bool GetEndPointForHelperLine(SRealPoint* pPoint) override;

    static SGUIHelperDataEventMarkerDlgOptions GetDefaultSGUIHelperDataEventMarkerDlgOptions();
    SGUIHelperDataEventMarkerDlgOptions GetSGUIHelperDataEventMarkerDlgOptions() override;
    void SetSGUIHelperDataEventMarkerDlgOptions(const SGUIHelperDataEventMarkerDlgOptions& options) override;

    // The element's text; empty without the data set or the element.
    cppstring GetEventMarkerText();
    // Replaces the element's text; nothing without the element.
    void SetEventMarkerText(const cppstring& sText);
    // The base and trace values at the element's row; (0, 0) without the element or the columns.
    SRealPoint GetEventMarkerPoint();
    // The marker's columns still hold its row.
    bool DoesDependentColumnDataStillExist();

    // The element's key is m_nMetadataElementKey, in the data set of the trace.
    bool m_bShowXValue = true;
    bool m_bShowYValue = true;

private:
    GDataSet* DataSet();
    bool FindElement(GMetadataElement* pElement);
    static bool IsReplayRunning();
};
