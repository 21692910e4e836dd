#pragma once

#include "Base/GRealRect.h"
#include "Base/SRealPoint.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Pages/ECursorType.h"
#include "Pages/GUIObject.h"

#include <cstdint>
#include <vector>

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
    // A helper of the same kind passes its options on.
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    void SetColor(const SColor& color) { m_Color = color; }
    // The element the kind is stored in.
    ETagType GetElementTag() const;

    static constexpr wchar_t kCloseBoxKey[] = L"GUIHelperCloseBox";

    bool RecordUndoWithDataWorld() const { return m_bUndoWithDataWorld; }
    void Refresh() override;

    // Counted until helpers lay themselves out: the first placement its graph asks for, and refreshes.
    void SetInitialBounds() { ++m_nInitialBoundsSet; }

    // The records of the kinds, with every flag set; the writers apply the flagged values.
    SGUIHelperExamineDlgOptions GetSGUIHelperExamineDlgOptions() const { return m_ExamineOptions; }
    void SetSGUIHelperExamineDlgOptions(const SGUIHelperExamineDlgOptions& options);
    SGUIHelperLegendDlgOptions GetSGUIHelperLegendDlgOptions() const { return m_LegendOptions; }
    void SetSGUIHelperLegendDlgOptions(const SGUIHelperLegendDlgOptions& options);
    SGUIHelperDataStatisticsDlgOptions GetSGUIHelperDataStatisticsDlgOptions() const
    {
        return m_StatisticsOptions;
    }
    void SetSGUIHelperDataStatisticsDlgOptions(const SGUIHelperDataStatisticsDlgOptions& options);
    SGUIHelperDataEventMarkerDlgOptions GetSGUIHelperDataEventMarkerDlgOptions() const
    {
        return m_EventMarkerOptions;
    }
    void SetSGUIHelperDataEventMarkerDlgOptions(const SGUIHelperDataEventMarkerDlgOptions& options);
    SGUIHelperPhotoDistanceDlgOptions GetSGUIHelperPhotoDistanceDlgOptions() const
    {
        return m_PhotoDistanceOptions;
    }
    void SetSGUIHelperPhotoDistanceDlgOptions(const SGUIHelperPhotoDistanceDlgOptions& options);
    virtual SGUIHelperDataIntegralDlgOptions GetSGUIHelperDataIntegralDlgOptions() const
    {
        return m_IntegralOptions;
    }
    virtual void SetSGUIHelperDataIntegralDlgOptions(const SGUIHelperDataIntegralDlgOptions& options);
    SGUIHelperDataInterpCalcDlgOptions GetSGUIHelperDataInterpCalcDlgOptions() const
    {
        return m_InterpOptions;
    }
    void SetSGUIHelperDataInterpCalcDlgOptions(const SGUIHelperDataInterpCalcDlgOptions& options);
    SGUIHelperGCPeakIntegralSummaryDlgOptions GetCurrentProperties() const;
    void SetProperties(const SGUIHelperGCPeakIntegralSummaryDlgOptions& options);
    // Rebuilds a summary's table; counted until summaries draw.
    void RebuildContent(bool /*bFlag*/) { ++m_nRebuilds; }
    // Recomputes the helper's result; counted, and done by the kinds that compute so far.
    virtual void UpdateCalculation() { ++m_nCalculations; }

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
    // The helper's text lines.
    const std::vector<cppstring>& GetDisplayStrings() const { return m_vDisplayStrings; }
    // Ready once it has text to show.
    void CheckReadyForPlacement()
    {
        m_bReadyForPlacement = m_bReadyForPlacement || !m_vDisplayStrings.empty();
    }
    std::vector<cppstring> m_vDisplayStrings;
    bool m_bReadyForPlacement = false;
    SColor m_Color;
    // --

    bool m_bUndoWithDataWorld = false;
    std::vector<GMsg::EMessage> m_vUpdates;
    // Of an event marker: the data set holding its metadata, and its element there.
    uint64_t m_nMetadataDataSetID = 0;
    uint64_t m_nMetadataElementKey = 0;
    // Of a peak-integral summary: the peaks it reports.
    void SetPeakIDs(const std::vector<uint64_t>& vPeakIDs) { m_vPeakIDs = vPeakIDs; }
    std::vector<uint64_t> GetPeakIDs() const { return m_vPeakIDs; }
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
};
