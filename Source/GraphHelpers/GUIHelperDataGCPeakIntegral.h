#pragma once

#include "GraphHelpers/GUIHelperDataIntegral.h"

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"

#include <cstdint>
#include <limits>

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

    // The integral's calculation; the box then shows only the peak number.
    void UpdateCalculation() override;
    // The area above the group's baseline under the peak's own range. The outline's two ends are moved
    // onto the baseline, so the graph shades between the trace and the baseline.
    double CalculateIntegral() override;
    // The baseline through the first point of the group's leftmost peak and the last of its rightmost; 0
    // without points. A group whose ends share an x has slope 0 and no intercept (NaN).
    double GetBaselineSlope();
    double GetBaselineYIntercept();
    // The highest point (the first of equal ones); its x is the retention time. (0, 0) when no point lies
    // above 0.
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
    // The group's outer peaks by object ID, looked up at each use so that a deleted peak leaves no
    // dangling link; 0: the peak itself.
    uint64_t m_nGroupLeftmostID = 0;
    uint64_t m_nGroupRightmostID = 0;
};
