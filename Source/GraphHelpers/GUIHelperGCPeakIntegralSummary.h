#pragma once

#include "GraphHelpers/GUIHelper.h"

#include <cstdint>
#include <vector>

class GUIGraph2D;

inline constexpr wchar_t kGXE_HelperGCPeakTableNumColumn[] = L"GXE_HelperGCPeakTableNumColumn";
inline constexpr wchar_t kGXE_HelperGCPeakTableCompoundNameColumn[] = L"GXE_HelperGCPeakTableCompoundNameColumn";
inline constexpr wchar_t kGXE_HelperGCPeakTableRetentionTimeColumn[] = L"GXE_HelperGCPeakTableRetentionTimeColumn";
inline constexpr wchar_t kGXE_HelperGCPeakTableAreaColumn[] = L"GXE_HelperGCPeakTableAreaColumn";
inline constexpr wchar_t kGXE_HelperGCPeakTableAreaPercentageColumn[] =
    L"GXE_HelperGCPeakTableAreaPercentageColumn";

// The table of the chromatogram peaks of one trace under its graph (type 101): a title naming the trace, a
// header and one row per listed peak with its number, compound name, retention time, area and share of
// the total area. It spans its graph's width, listens to its peaks and rebuilds when one changes; deleted
// by the user, it deletes its peaks with it.
class GUIHelperGCPeakIntegralSummary : public GUIHelper
{
public:
    explicit GUIHelperGCPeakIntegralSummary(GStdObject* pParent);
    ~GUIHelperGCPeakIntegralSummary() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // The table's lines again from the listed peaks.
    void RebuildContent(bool bFlag) override;
    // The next layout places the summary under its graph.
    void SetInitialBounds() override;
    cppstring GetContextualMenuString() override;
    void ResizeElementAreas(GXDrawingContext* pContext) override;
    Size XComputeNewExtents(GXDrawingContext* pContext) override;
    void XDrawContent(GXDrawingContext* pContext) override;

    // 14-point default font, precision 2 in decimal places.
    static SGUIHelperGCPeakIntegralSummaryDlgOptions GetDefaultProperties();
    SGUIHelperGCPeakIntegralSummaryDlgOptions GetCurrentProperties() const override;
    void SetProperties(const SGUIHelperGCPeakIntegralSummaryDlgOptions& options) override;
    // Listens to every listed peak, then rebuilds.
    void SetPeakIDs(const std::vector<uint64_t>& vPeakIDs) override;
    // While held, peaks' changes wait for the one rebuild of whoever holds them.
    void HoldRebuilds(bool bHold);

    int32_t m_nPrecision = 2;
    bool m_bPrecisionDecimal = true;
    bool m_bNeedsPlacement = false;

private:
    GUIGraph2D* GetGraph2D();
    bool m_bRebuildsHeld = false;
    bool m_bRebuildPending = false;
};
