#pragma once

#include "Base/GRealRect.h"
#include "Base/SRealPoint.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Pages/GUIObject.h"
#include "Pages/Types/ECursorType.h"

#include <cstdint>
#include <vector>

// The box every graph helper (types 92 to 101) shows on its 2-D graph, whose subordinate it is: a few
// lines of text computed from the graph's data, a close box, a minimise box for the kinds that can be
// minimised, and what the page asks of it (copy as text, the screen-reader text, the trace). The lines
// are drawn at a font size scaled for large text only while a drawing or measuring pass runs.
class GUIHelper : public GUIObject
{
public:
    GUIHelper(EStdObjectType eType, GStdObject* pParent);
    ~GUIHelper() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override;
    void DebugTrace() override;
    bool IsResizable() override { return false; }
    bool IsCopyText(unsigned long nCount) override { return nCount == 1; }
    bool IsCopyBitmap(unsigned long nCount) override { return nCount != 1; }
    cppstring GetJAWSText() override;
    // Automatic arrangement leaves helpers where their graph put them.
    bool IsAutoarrangeable() override { return false; }
    void HandleOptionsDlgChanges() override;
    void SetFontSizeForDrawing() override;
    void ResetFontSizeAfterDrawing() override;
    // A helper of the same kind passes its options on.
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    void Refresh() override;

    // -- The box.
    // The red, green and blue of the font colour; its alpha and colour index stay.
    virtual void SetColor(const SColor& color);
    virtual bool IsDisplayingFullContent() { return true; }
    Size GetMinimumSize() override { return {0.5, 0.1}; }
    // Sets the bounds, then checks whether a helper of the sibling application's documents can be placed.
    void SetXBounds(const GRealRect& bounds) override;
    // The lines the box shows; only the waiting text while the kind is not showing its full content.
    virtual std::vector<cppstring> GetDisplayStrings();
    Size XGetPadding() override;
    // The kinds measure their lines; a kind that does not keeps its box's size.
    Size XComputeNewExtents(GXDrawingContext* pContext) override;
    // Counted, for the graph's first placement of the box; the box then takes its size from its lines and
    // is placed at its first layout (see PlaceOnGraph), and kept on its graph until the user moves it.
    virtual void SetInitialBounds();
    // Moved or resized by the user: the box stays where the user put it.
    void XUserChangedBounds(const GRealRect& oldBounds, const GRealRect& newBounds) override;
    cppstring GetContextualMenuString() override;
    void ResizeElementAreas(GXDrawingContext* pContext) override;
    // A press in the minimise box toggles the minimised state; the page handles the close box.
    void XMouseDown(const SXMouseState& state) override;
    void XDrawSelf(GXDrawingContext* pContext) override;
    virtual void XDrawContent(GXDrawingContext* /*pContext*/) {}
    virtual void XDrawBackground(GXDrawingContext* pContext);
    void XDrawCloseBox(GXDrawingContext* pContext);
    void XDrawMinimizeBox(GXDrawingContext* pContext);
    virtual bool IsMinimizable() { return false; }
    virtual bool IsMinimized() { return false; }
    virtual void SetMinimized(bool /*bMinimized*/) {}
    // Copies the lines to the clipboard as text, each followed by a carriage return; answers 1.
    int64_t DoHelperCopy();
    // In a sibling application's document: ready for placement once the box has a line to show.
    void CheckReadyForPlacement();

    // Sizes below 10 stay; from 10 up the whole part of 0.9 times the size.
    static int32_t GetHelperFontSize(int32_t nSize);
    // The default font spec's size through GetHelperFontSize.
    static int32_t GetHelperDefaultFontSize();
    // The monitor's scale factor and the close box's side, in page units.
    static double MonitorScale();
    static double CloseBoxSize();

    static constexpr wchar_t kGXE_HelperClose[] = L"GXE_HelperClose";
    static constexpr wchar_t kGXE_HelperMinimize[] = L"GXE_HelperMinimize";
    // Kept for callers of the first name of the close box.
    static constexpr const wchar_t* kCloseBoxKey = kGXE_HelperClose;

    // The element the kind is stored in.
    ETagType GetElementTag() const;
    virtual bool RecordUndoWithDataWorld() const { return m_bUndoWithDataWorld; }

    // -- The records of the kinds without classes of their own; the kinds with classes override them.
    virtual SGUIHelperExamineDlgOptions GetSGUIHelperExamineDlgOptions() const { return m_ExamineOptions; }
    virtual void SetSGUIHelperExamineDlgOptions(const SGUIHelperExamineDlgOptions& options);
    virtual SGUIHelperLegendDlgOptions GetSGUIHelperLegendDlgOptions() const { return m_LegendOptions; }
    virtual void SetSGUIHelperLegendDlgOptions(const SGUIHelperLegendDlgOptions& options);
    virtual SGUIHelperDataStatisticsDlgOptions GetSGUIHelperDataStatisticsDlgOptions() const
    {
        return m_StatisticsOptions;
    }
    virtual void SetSGUIHelperDataStatisticsDlgOptions(const SGUIHelperDataStatisticsDlgOptions& options);
    virtual SGUIHelperDataEventMarkerDlgOptions GetSGUIHelperDataEventMarkerDlgOptions()
    {
        return m_EventMarkerOptions;
    }
    virtual void SetSGUIHelperDataEventMarkerDlgOptions(const SGUIHelperDataEventMarkerDlgOptions& options);
    virtual SGUIHelperPhotoDistanceDlgOptions GetSGUIHelperPhotoDistanceDlgOptions() const
    {
        return m_PhotoDistanceOptions;
    }
    virtual void SetSGUIHelperPhotoDistanceDlgOptions(const SGUIHelperPhotoDistanceDlgOptions& options);
    virtual SGUIHelperDataIntegralDlgOptions GetSGUIHelperDataIntegralDlgOptions() const
    {
        return m_IntegralOptions;
    }
    virtual void SetSGUIHelperDataIntegralDlgOptions(const SGUIHelperDataIntegralDlgOptions& options);
    virtual SGUIHelperDataInterpCalcDlgOptions GetSGUIHelperDataInterpCalcDlgOptions() const
    {
        return m_InterpOptions;
    }
    virtual void SetSGUIHelperDataInterpCalcDlgOptions(const SGUIHelperDataInterpCalcDlgOptions& options);
    virtual SGUIHelperGCPeakIntegralSummaryDlgOptions GetCurrentProperties() const;
    virtual void SetProperties(const SGUIHelperGCPeakIntegralSummaryDlgOptions& options);
    // Rebuilds the lines of a kind that builds them itself (the peak summary); counted.
    virtual void RebuildContent(bool /*bFlag*/) { ++m_nRebuilds; }
    // Recomputes the helper's result; counted here, done by the kinds that compute.
    virtual void UpdateCalculation() { ++m_nCalculations; }
    // Of a peak summary: the peaks it lists.
    virtual void SetPeakIDs(const std::vector<uint64_t>& vPeakIDs) { m_vPeakIDs = vPeakIDs; }
    std::vector<uint64_t> GetPeakIDs() const { return m_vPeakIDs; }

    // -- What its graph's drawing asks of a helper.
    // Draws one of the handles the helper registered on its graph; helpers with handles draw them.
    virtual void XDrawControlHandle(GXDrawingContext* /*pContext*/, int32_t /*nHandle*/,
                                    const SRealPoint& /*pagePoint*/, const SRealPoint& /*dataPoint*/,
                                    bool /*bActive*/)
    {
    }
    // The handles it registered on its graph: a press (data point), each move (the handle's position before
    // it, the mouse in data units, the graph's data area in data units) and the release. Only the helper
    // moves its handle, through the graph. Helpers with handles answer them; by default nothing happens.
    virtual void XControlHandleMouseDown(int32_t /*nHandle*/, const SRealPoint& /*point*/, bool /*bShift*/) {}
    virtual void XControlHandleDidMove(int32_t /*nHandle*/, const SRealPoint& /*oldPosition*/,
                                       const SRealPoint& /*point*/, const GRealRect& /*dataArea*/,
                                       bool /*bShift*/)
    {
    }
    virtual void XControlHandleMouseUp(int32_t /*nHandle*/, const SRealPoint& /*point*/, bool /*bShift*/) {}
    virtual ECursorType XGetControlHandleCursor(int32_t /*nHandle*/) { return kCursorArrow; }
    // Beyond the handle's bounds, which the graph tests itself.
    virtual bool XIsMouseContainedByControlHandle(int32_t /*nHandle*/, const SRealPoint& /*point*/)
    {
        return false;
    }

    std::vector<cppstring> m_vDisplayStrings;
    // The font size saved while a drawing or measuring pass runs with the scaled size; -1 outside one.
    int32_t m_nSavedFontSize = -1;
    bool m_bReadyForPlacement = false;
    // The helper's colour: its font colour, kept here for the graph's brackets.
    SColor m_Color{0, 0, 0, 0xFFFF, EColor(0)};

    // -- Placement on its 2-D graph.
    // Where a box is kept: the graph's plot area (clear of its title and its axes' labels) in page units, or
    // the graph's interior before it has one; empty for a box on anything but a 2-D graph.
    GRealRect GetPlacementArea();
    // The box, its size kept, at the place nearest to the one wanted that lies in the placement area and
    // overlaps no other box of the graph; at the wanted place kept in the area when there is none. Its offset
    // from the graph follows.
    void PlaceOnGraph(const GRealRect& wanted);
    // The box moved back into the placement area where it sticks out, its offset with it.
    void KeepOnGraph();
    // The place a new box takes at its first layout, before PlaceOnGraph: where its graph put it.
    virtual GRealRect GetWantedPlace() { return GetXBounds(); }
    // A kind that places itself at every layout (a peak over its peak) is left to it.
    virtual bool PlacesItself() const { return false; }
    // Set by SetInitialBounds: placed at the next layout, then kept on the graph while the graph changes,
    // until the user moves the box. A box read from a document keeps the place it was saved at.
    bool m_bPlacementPending = false;
    bool m_bKeptOnGraph = false;

    bool m_bUndoWithDataWorld = false;
    std::vector<GMsg::EMessage> m_vUpdates;
    // Of an event marker: the data set holding its metadata, and its element there.
    uint64_t m_nMetadataDataSetID = 0;
    uint64_t m_nMetadataElementKey = 0;
    std::vector<uint64_t> m_vPeakIDs;
    int m_nInitialBoundsSet = 0;
    uint64_t m_nRefreshCount = 0;
    int m_nCalculations = 0;
    int m_nRebuilds = 0;
    SGUIHelperPhotoDistanceDlgOptions m_PhotoDistanceOptions;
    SGUIHelperDataIntegralDlgOptions m_IntegralOptions;
    SGUIHelperDataInterpCalcDlgOptions m_InterpOptions;
    SGUIHelperGCPeakIntegralSummaryDlgOptions m_SummaryOptions;
    SGUIHelperExamineDlgOptions m_ExamineOptions;
    SGUIHelperLegendDlgOptions m_LegendOptions;
    SGUIHelperDataStatisticsDlgOptions m_StatisticsOptions;
    SGUIHelperDataEventMarkerDlgOptions m_EventMarkerOptions;

protected:
    // Adds the close and minimise areas.
    void InitializeHelperElementAreas();
    // The font spec of a record, applied where its flags are set.
    void ApplyAppearance(const SHelperAppearance& appearance);
    // The record's font name, size and colour from the helper, every flag set.
    SHelperAppearance CurrentAppearance() const;
    // The font of a record that holds only a font name and size: the default one, the helper's own, and
    // the record's applied where its flags are set.
    template <class TFontRecord> static void FillDefaultFont(TFontRecord* pRecord)
    {
        pRecord->m_sFontName = DefaultFontName();
        pRecord->m_nFontSize = GetHelperDefaultFontSize();
    }
    template <class TFontRecord> void FillFont(TFontRecord* pRecord) const
    {
        pRecord->m_sFontName = m_fontSpec.m_sFontName;
        pRecord->m_nFontSize = m_fontSpec.m_nFontSize;
    }
    template <class TFontRecord> void ApplyFont(const TFontRecord& record)
    {
        ApplyFontIfKnown(record.m_bFontNameKnown, record.m_sFontName, record.m_bFontSizeKnown, record.m_nFontSize);
    }

private:
    static cppstring DefaultFontName();
    void ApplyFontIfKnown(bool bNameKnown, const cppstring& sName, bool bSizeKnown, int32_t nSize);
};

// A pass at the drawing size: the font size is scaled for the pass and restored after it.
class StHelperFontSize
{
public:
    explicit StHelperFontSize(GUIHelper* pHelper) : m_pHelper(pHelper) { m_pHelper->SetFontSizeForDrawing(); }
    ~StHelperFontSize() { m_pHelper->ResetFontSizeAfterDrawing(); }
    StHelperFontSize(const StHelperFontSize&) = delete;
    StHelperFontSize& operator=(const StHelperFontSize&) = delete;

private:
    GUIHelper* m_pHelper;
};
