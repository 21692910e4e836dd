#pragma once

#include "Data/GDataWorld.h"
#include "GraphHelpers/GUIHelperDataIntegral.h"
#include "GraphHelpers/StHelperPointsPass.h"

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"

#include <cstdint>
#include <limits>
#include <vector>

// One peak of a chromatogram (type 94): an integral over the peak's range that measures the area above a
// straight baseline and carries a compound name and a peak number, which its box shows. Adjacent peaks
// split from one another form a group sharing one baseline, from the first point of the group's leftmost
// peak to the last point of its rightmost; a peak never split is a group of its own. A peak is always
// locked: its box has no close box.
class GUIHelperDataGCPeakIntegral : public GUIHelperDataIntegral
{
public:
    explicit GUIHelperDataGCPeakIntegral(GStdObject* pParent);
    ~GUIHelperDataGCPeakIntegral() override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    void XUserChangedBounds(const GRealRect& oldBounds, const GRealRect& newBounds) override;
    // The box is 0.5 by 0.2 inside its padding and shows the peak number, centred.
    Size XComputeNewExtents(GXDrawingContext* /*pContext*/) override { return {0.5, 0.2}; }
    Size GetMinimumSize() override { return {0.25, 0.2}; }
    void SetXBoundsForSubordinate(GXDrawingContext* pContext) override;
    // At the top of the plot area above the peak, until the user moves it.
    void CenterAndConstrainBounds() override;
    bool PlacesItself() const override { return true; }
    void XDrawContent(GXDrawingContext* pContext) override;
    bool IsMinimizable() override { return false; }
    cppstring GetContextualMenuString() override { return {}; }
    // The line from the box ends at the peak's highest point, while it is in view.
    bool GetEndPointForHelperLine(SRealPoint* pPoint) override;
    // The display precision of the trace and of the base column; -1 when it is not a column.
    int32_t GetAreaPrecision();
    int32_t GetRetentionTimePrecision();

    // The integral's calculation; the box then shows only the peak number.
    void UpdateCalculation() override;
    // The area above the group's baseline under the peak's own range, signed: a baseline below zero adds
    // its size. The outline's two ends are moved onto the baseline, so the graph shades between the trace
    // and the baseline. The peak's points are gathered once.
    double CalculateIntegral() override;
    // The baseline through the first point of the group's leftmost peak and the last of its rightmost; 0
    // without points. A group whose ends share an x has slope 0 and no intercept (NaN).
    double GetBaselineSlope();
    double GetBaselineYIntercept();
    // The highest point (the first of equal ones), also of a peak below zero; its x is the retention time.
    // (0, 0) without points.
    SRealPoint GetMaxYValuePoint();
    // The range brackets of a group stand only at its outer ends.
    bool DrawBrackets(bool bLeftEnd) override;

    // The group's outer peaks: the peak itself when alone, or when the peak linked to no longer exists.
    GUIHelperDataGCPeakIntegral* GetGroupLeftmost() const;
    GUIHelperDataGCPeakIntegral* GetGroupRightmost() const;
    void SetGroupLeftmost(GUIHelperDataGCPeakIntegral* pPeak);
    void SetGroupRightmost(GUIHelperDataGCPeakIntegral* pPeak);

    static constexpr uint64_t kNoPeakID = ~uint64_t(0);

    uint16_t m_nPeakNumber = 0;
    cppstring m_sCompoundName;
    // The group's outer peaks as read from a document, until the graph links them; kNoPeakID: none.
    uint64_t m_nStoredLeftmostID = kNoPeakID;
    uint64_t m_nStoredRightmostID = kNoPeakID;
    // In base-column units: where the user clicked the peak, the split point and the position of the
    // graph's split line; NaN while the peak is not selected.
    double m_fSplitPosition = std::numeric_limits<double>::quiet_NaN();
    // The user moved the box: it no longer follows the peak.
    bool m_bUserPositioned = false;

private:
    // The baseline's slope and intercept, with the peak's own points already gathered (their first and
    // last; none without points).
    void Baseline(const std::vector<SRealPoint>& vOwn, double* pSlope, double* pIntercept);
    void Baseline(const SRealPoint* pOwnFirst, const SRealPoint* pOwnLast, double* pSlope,
                  double* pIntercept);
    // Within a pass over a base that never falls, where the points of the peak's range lie and its
    // columns; false otherwise (and for the entire range).
    bool OrderedRange(GDataWorld::SOrderedRange* pRange, const GColumn** ppBase, const GColumn** ppTrace);
    // What the calculation depends on, for a pass that keeps its results.
    StHelperPointsPass::SPeakInputs PassInputs();
    // The group's outer peaks by object ID, looked up at each use so that a deleted peak leaves no
    // dangling link; 0: the peak itself.
    uint64_t m_nGroupLeftmostID = 0;
    uint64_t m_nGroupRightmostID = 0;
};
