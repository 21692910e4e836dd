#pragma once

#include "Pages/GUIObject.h"

#include <cstdint>

// The base of the graph helpers (types 92 to 101), subordinate to their graph. So far what pages ask of
// one: its close box (an area whose action is close), the recalculate and after-reading messages it was
// sent, whether closing it is undone with the data world, and an event marker's metadata.
class GUIHelper : public GUIObject
{
public:
    GUIHelper(EStdObjectType eType, GStdObject* pParent);
    ~GUIHelper() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    static constexpr wchar_t kCloseBoxKey[] = L"GUIHelperCloseBox";

    bool RecordUndoWithDataWorld() const { return m_bUndoWithDataWorld; }
    void Refresh() override;

    // -- What graphs ask of their helpers, until helpers lay themselves out and compute: the first
    // placement (counted), the data helper's object, base column and range, its metadata, and a curve fit's
    // model and columns.
    void SetInitialBounds() { ++m_nInitialBoundsSet; }
    bool IsRangeSet() const { return m_bRangeSet; }
    void SetInitialRange(double fFrom, double fTo, unsigned long nDataID);
    unsigned long GetBaseColumnID() const { return static_cast<unsigned long>(m_nBaseColumnID); }
    bool HasMetaData() const { return m_bHasMetaData; }
    bool MetaDataValid() const { return m_bMetaDataValid; }
    // A helper computed from data: of the data types (integral to event marker).
    bool IsDataHelper() const;

    bool m_bUndoWithDataWorld = false;
    std::vector<GMsg::EMessage> m_vUpdates;
    // Of an event marker: the data set holding its metadata, and its element there.
    uint64_t m_nMetadataDataSetID = 0;
    uint64_t m_nMetadataElementKey = 0;
    int m_nInitialBoundsSet = 0;
    uint64_t m_nRefreshCount = 0;
    uint64_t m_nDataObjectID = 0;
    uint64_t m_nBaseColumnID = 0;
    bool m_bRangeSet = false;
    double m_fRangeFrom = 0.0;
    double m_fRangeTo = 0.0;
    bool m_bHasMetaData = false;
    bool m_bMetaDataValid = true;
    uint64_t m_nFunctionModelID = 0;
    uint64_t m_nFitColumnID = 0;
    uint64_t m_nWeightColumnID = 0;
};
