/*
 * Checks the peak integral helper: its area above a baseline, the brackets and links of grouped
 * peaks, its storage in a file, and how the graph draws it. A test shows a trace, adds peaks over
 * ranges of it, links them into a group if needed and then has them calculate. The order matters
 * because a group's baseline runs from the leftmost peak's start to the rightmost peak's end. The
 * drawing tests record what the graph draws and pick out polygons and lines by colour.
 */
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"
#include "Base/SStdIDPair.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GDocument.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Support/ElementContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

namespace
{
class GUIHelperDataGCPeakIntegralTest : public GraphFixture
{
protected:
    GUIHelperDataGCPeakIntegral* AddPeak(GColumn* pTrace, double fStart, double fEnd)
    {
        return AddHelper<GUIHelperDataGCPeakIntegral>(kStdObjectTypePageHelperDataGCPeakIntegral, pTrace,
                                                      fStart, fEnd);
    }
    // Peaks side by side over the ranges, in one group when asked.
    std::vector<GUIHelperDataGCPeakIntegral*>
    AddPeaks(GColumn* pTrace, const std::vector<std::pair<double, double>>& vRanges, bool bGrouped)
    {
        std::vector<GUIHelperDataGCPeakIntegral*> vPeaks;
        for (const auto& [fStart, fEnd] : vRanges)
            vPeaks.push_back(AddPeak(pTrace, fStart, fEnd));
        // The first and the last range become the group's outer ends, so the ranges have to be
        // given from left to right for a group.
        if (bGrouped)
        {
            for (GUIHelperDataGCPeakIntegral* pPeak : vPeaks)
            {
                pPeak->SetGroupLeftmost(vPeaks.front());
                pPeak->SetGroupRightmost(vPeaks.back());
            }
        }
        // Calculated in a separate pass after the links are set. A peak calculated earlier would
        // stand on a baseline of its own range.
        for (GUIHelperDataGCPeakIntegral* pPeak : vPeaks)
            pPeak->UpdateCalculation();
        return vPeaks;
    }
    // A data point's place on the recording, in points.
    SRealPoint At(double x, double y) const
    {
        // The graph gives page positions in inches and the recording holds points, 72 to the inch.
        const SRealPoint page = m_pGraph->XConvertDataToLogicalPoint(SRealPoint{x, y}, false);
        return SRealPoint{page.x * 72, page.y * 72};
    }
    static void ExpectNear(const SRealPoint& actual, const SRealPoint& expected)
    {
        // Half a point is allowed for rounding on the way to the drawing target.
        EXPECT_NEAR(actual.x, expected.x, 0.5);
        EXPECT_NEAR(actual.y, expected.y, 0.5);
    }
};

// One slope and one intercept serve the whole case, so the peaks of a case must share their line.
// Areas and retention times have one entry per range.
struct SPeakCase
{
    const char* m_pName;
    std::vector<double> m_vX;
    std::vector<double> m_vY;
    std::vector<std::pair<double, double>> m_vRanges;
    bool m_bGrouped;
    double m_fSlope;
    double m_fIntercept;
    std::vector<double> m_vAreas;
    std::vector<double> m_vRetentionTimes;
};

class GUIHelperDataGCPeakIntegralAreaTest : public GUIHelperDataGCPeakIntegralTest,
                                            public testing::WithParamInterface<SPeakCase>
{
};

// Retention time is checked as the x of the highest point in the peak's range.
TEST_P(GUIHelperDataGCPeakIntegralAreaTest, AreasStandOnTheGroupsBaselineAndTheOutlineEndsOnIt)
{
    const SPeakCase& c = GetParam();
    const std::vector<GUIHelperDataGCPeakIntegral*> vPeaks =
        AddPeaks(ShowTrace(c.m_vX, c.m_vY), c.m_vRanges, c.m_bGrouped);
    for (std::size_t i = 0; i < vPeaks.size(); ++i)
    {
        SCOPED_TRACE(i);
        GUIHelperDataGCPeakIntegral& peak = *vPeaks[i];
        EXPECT_DOUBLE_EQ(peak.GetBaselineSlope(), c.m_fSlope);
        // Not-a-number compares unequal even to itself, so this intercept needs a check of its
        // own.
        if (std::isnan(c.m_fIntercept))
            EXPECT_TRUE(std::isnan(peak.GetBaselineYIntercept()));
        else
            EXPECT_DOUBLE_EQ(peak.GetBaselineYIntercept(), c.m_fIntercept);
        EXPECT_DOUBLE_EQ(peak.CalculateIntegral(), c.m_vAreas[i]);
        EXPECT_DOUBLE_EQ(peak.GetMaxYValuePoint().x, c.m_vRetentionTimes[i]);
        // A peak without an area has no outline. The loop moves on, because front and back of an
        // empty list are undefined.
        if (c.m_vAreas[i] == 0)
        {
            EXPECT_TRUE(peak.m_vAreaOutline.empty());
            continue;
        }
        ASSERT_GE(peak.m_vAreaOutline.size(), 4u);
        // The outline has to start and end on the baseline, not on the trace, or the shaded shape
        // would not close along the line the area is measured from.
        for (const SRealPoint& end : {peak.m_vAreaOutline.front(), peak.m_vAreaOutline.back()})
            EXPECT_DOUBLE_EQ(end.y, c.m_fSlope * end.x + c.m_fIntercept) << end.x;
        // The box shows the peak number alone.
        EXPECT_EQ(peak.GetDisplayStrings(), std::vector<cppstring>{L"0"});
    }
}

// In the group of two the slope is (3 - 1) / 4 = 0.5. The left peak's trapezoids give 2.5 + 3 =
// 5.5 and the baseline under it, rising from 1 to 2, takes 3, which leaves 2.5. The right one has
// 3.5 + 4 = 7.5 less 5, again 2.5. Ungrouped, the peaks keep these numbers because the trace
// passes through (2, 2), a point on the group's line.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIHelperDataGCPeakIntegralAreaTest,
    testing::Values(
        // Trapezoids give 4, the flat baseline at 1 takes 2 of it.
        SPeakCase{"lonePeak", {0, 1, 2}, {1, 3, 1}, {{0, 2}}, false, 0, 1, {2}, {1}},
        // The baseline runs from (0, 1) to (4, 3); each peak gives up only the part under its own range.
        SPeakCase{"groupOfTwo",
                  {0, 1, 2, 3, 4},
                  {1, 4, 2, 5, 3},
                  {{0, 2}, {2, 4}},
                  true,
                  0.5,
                  1,
                  {2.5, 2.5},
                  {1, 3}},
        // Not grouped, the same peaks each have a baseline of their own: (0, 1)-(2, 2) and (2, 2)-(4, 3).
        SPeakCase{"neighboursApart",
                  {0, 1, 2, 3, 4},
                  {1, 4, 2, 5, 3},
                  {{0, 2}, {2, 4}},
                  false,
                  0.5,
                  1,
                  {2.5, 2.5},
                  {1, 3}},
        // First and last point are one: no slope, and an intercept that is not a number.
        SPeakCase{"onePointInRange", {0, 5, 2}, {1, 1, 1}, {{4, 6}}, false, 0, std::nan(""), {0}, {5}},
        // Below zero throughout: the highest point is the first, and the baseline below zero is taken
        // with its sign: -4 - (-2).
        SPeakCase{"allNegative", {1, 2, 3}, {-1, -3, -1}, {{1, 3}}, false, 0, -1, {-2}, {1}}),
    [](const testing::TestParamInfo<SPeakCase>& info) { return info.param.m_pName; });

TEST_F(GUIHelperDataGCPeakIntegralTest, ALonePeaksOutlineRunsAlongItsBaseline)
{
    GUIHelperDataGCPeakIntegral* pPeak = AddPeaks(ShowTrace({0, 1, 2}, {1, 3, 1}), {{0, 2}}, false)[0];
    // The data world repeats the points on the range's ends.
    const std::vector<SRealPoint> vExpected{{0, 1}, {0, 1}, {0, 1}, {1, 3}, {2, 1}, {2, 1}, {2, 1}};
    EXPECT_EQ(pPeak->m_vAreaOutline, vExpected);
    EXPECT_TRUE(pPeak->m_bLocked);
    // A peak on its own is both the left and the right end of its group, so it has both brackets.
    EXPECT_TRUE(pPeak->DrawBrackets(true));
    EXPECT_TRUE(pPeak->DrawBrackets(false));
}

TEST_F(GUIHelperDataGCPeakIntegralTest, AGroupHasBracketsOnlyAtItsOuterEndsAndForgetsDeletedPeaks)
{
    std::vector<GUIHelperDataGCPeakIntegral*> vPeaks =
        AddPeaks(ShowTrace({0, 1, 2, 3, 4, 5, 6}, {1, 4, 2, 5, 3, 6, 1}), {{0, 2}, {2, 4}, {4, 6}}, true);
    // One pair per peak, left bracket then right: the first peak opens the group, the middle one
    // has none, and the last closes it.
    const std::vector<std::pair<bool, bool>> vBrackets{{true, false}, {false, false}, {false, true}};
    for (std::size_t i = 0; i < vPeaks.size(); ++i)
    {
        EXPECT_EQ(vPeaks[i]->DrawBrackets(true), vBrackets[i].first) << i;
        EXPECT_EQ(vPeaks[i]->DrawBrackets(false), vBrackets[i].second) << i;
    }
    // A link to a peak that went is a link to the peak itself, never a dangling one.
    ASSERT_TRUE(GStdObject::DeleteObject(Page(), vPeaks.back()->GetID()));
    EXPECT_EQ(vPeaks[0]->GetGroupRightmost(), vPeaks[0]);
    // With the right neighbour gone, the middle peak is its own right end and gets the bracket it
    // lacked before.
    EXPECT_TRUE(vPeaks[1]->DrawBrackets(false));
    // Calculating must also work after the deletion, since the baseline reads the peak at the
    // group's right end.
    vPeaks[1]->UpdateCalculation();
}

TEST_F(GUIHelperDataGCPeakIntegralTest, ThePeakRoundTripsThroughAFileAndRecalculatesAfterReading)
{
    GColumn* pY = ShowTrace({0, 1, 2, 3, 4}, {1, 4, 2, 5, 3});
    // The ranges are listed right to left: the peak to be written covers 2 to 4, and its left
    // neighbour is at index 1. They start ungrouped, and the link to the left is set on the
    // written peak alone.
    std::vector<GUIHelperDataGCPeakIntegral*> vPeaks = AddPeaks(pY, {{2, 4}, {0, 2}}, false);
    GUIHelperDataGCPeakIntegral& written = *vPeaks[0];
    written.SetGroupLeftmost(vPeaks[1]);
    // Angle brackets, an ampersand and quotes have a meaning in the file's tags and must come back
    // as plain text.
    written.m_sCompoundName = L"Ethanol <2> & \"water\"";
    written.m_nPeakNumber = 7;
    written.m_bUserPositioned = true;
    written.SetPrecision(2);
    written.SetPrecisionDecimal(true);
    written.m_bMinimized = true;

    // Its range of 8 to 9 is unlike the written one, so the range checks below cannot pass unless
    // the file was read.
    GUIHelperDataGCPeakIntegral* pRead = AddPeak(pY, 8, 9);
    ASSERT_NE(pRead, nullptr);
    pRead->m_bLocked = false;
    RoundTripThroughFile(written, *pRead, kTagPageHelperDataGCPeakIntegral);
    EXPECT_EQ(pRead->m_sCompoundName, written.m_sCompoundName);
    EXPECT_EQ(pRead->m_nPeakNumber, 7);
    // Reading brings back IDs and not links. The neighbours may not exist yet at that time, so the
    // link itself is set in a later step.
    EXPECT_EQ(pRead->m_nStoredLeftmostID, vPeaks[1]->GetID());
    EXPECT_EQ(pRead->m_nStoredRightmostID, written.GetID()) << "alone on the right: its own ID";
    EXPECT_TRUE(pRead->m_bUserPositioned);
    EXPECT_TRUE(pRead->m_bLocked);
    EXPECT_EQ(pRead->m_fRangeStart, 2);
    EXPECT_EQ(pRead->m_fRangeEnd, 4);
    EXPECT_EQ(pRead->m_nTraceColumnID, pY->GetID());
    EXPECT_EQ(pRead->GetPrecision(), 2);
    EXPECT_TRUE(pRead->IsPrecisionDecimal());
    EXPECT_TRUE(pRead->m_bMinimized);
    // Nothing computed is stored; recalculating after reading brings the area back on the group's line.
    EXPECT_TRUE(pRead->m_vAreaOutline.empty());
    pRead->m_nStoredLeftmostID = vPeaks[1]->GetID();
    pRead->SetGroupLeftmost(vPeaks[1]);
    // Recalculation is what rebuilds the area and its outline. On this trace the peak's own line
    // through (2, 2) and (4, 3) is also the group's line from (0, 1), so the outlines match
    // however the written peak got its own.
    pRead->Message(GMsg::kRecalculate, nullptr);
    EXPECT_DOUBLE_EQ(pRead->CalculateIntegral(), written.CalculateIntegral());
    EXPECT_EQ(pRead->m_vAreaOutline, written.m_vAreaOutline);
    EXPECT_EQ(pRead->GetDisplayStrings(), std::vector<cppstring>{L"7"});
}

TEST_F(GUIHelperDataGCPeakIntegralTest, ReadingKeepsThePeakLockedAndIgnoresTheStoredBaseline)
{
    GUIHelperDataGCPeakIntegral* pPeak = AddPeak(ShowTrace({0, 1, 2}, {1, 3, 1}), 0, 2);
    ASSERT_NE(pPeak, nullptr);
    // The text holds values that must not be taken as they stand: an open lock, a baseline unlike
    // the data's, a peak number beyond 16 bits, an ID of -1 and a flag of 2.
    std::wistringstream in(L"<PageHelperDataGCPeakIntegral>\n<Locked>0</Locked>\n"
                           L"<GCPeakIntegralBaselineSlope>5</GCPeakIntegralBaselineSlope>\n"
                           L"<GCPeakIntegralBaselineIntercept>9</GCPeakIntegralBaselineIntercept>\n"
                           L"<GCPeakIntegralPeakNumber>65539</GCPeakIntegralPeakNumber>\n"
                           L"<GCPeakIntegralGroupRightmostID>-1</GCPeakIntegralGroupRightmostID>\n"
                           L"<GCPeakIntegralUserPositioned>2</GCPeakIntegralUserPositioned>\n"
                           L"</PageHelperDataGCPeakIntegral>\n");
    GFileIO reader(&in, 0, L"");
    // The opening tag is read first, because ReadFromFile expects to start inside the element.
    ASSERT_EQ(reader.GetNextTag(), kTagPageHelperDataGCPeakIntegral);
    pPeak->ReadFromFile(reader);
    EXPECT_TRUE(pPeak->m_bLocked);
    // 65539 is 65536 + 3, so 3 remains.
    EXPECT_EQ(pPeak->m_nPeakNumber, 3) << "the low 16 bits";
    EXPECT_EQ(pPeak->m_nStoredRightmostID, GUIHelperDataGCPeakIntegral::kNoPeakID);
    // The flag 2 is read as off; it does not count as set just for being other than zero.
    EXPECT_FALSE(pPeak->m_bUserPositioned);
    pPeak->UpdateCalculation();
    // The ends of the trace are both at 1, which gives slope 0 and intercept 1 in place of the 5
    // and 9 in the file.
    EXPECT_DOUBLE_EQ(pPeak->GetBaselineSlope(), 0);
    EXPECT_DOUBLE_EQ(pPeak->GetBaselineYIntercept(), 1);
}

TEST_F(GUIHelperDataGCPeakIntegralTest, RenumberingMovesTheStoredGroupIDsAndTheTrace)
{
    GUIHelperDataGCPeakIntegral* pPeak = AddPeak(ShowTrace({0, 1, 2}, {1, 3, 1}), 0, 2);
    ASSERT_NE(pPeak, nullptr);
    pPeak->m_nStoredLeftmostID = 40;
    pPeak->m_nStoredRightmostID = 41;
    // Shares the value 40 with the stored left ID. No pair below names 40, so both have to keep
    // it.
    pPeak->m_nUnderlyingColumnID = 40;
    const uint64_t nTrace = pPeak->m_nTraceColumnID;
    // The pairs arrive one after another, as when several objects get new IDs. Each changes the
    // field that holds its old ID, and the pair with the old ID 0 changes none of the fields
    // checked here.
    for (SStdIDPair pair : {SStdIDPair{41, 51}, SStdIDPair{nTrace, 52}, SStdIDPair{0, 53}})
        EXPECT_EQ(pPeak->Message(GMsg::kReplaceOldID, &pair), 0);
    EXPECT_EQ(pPeak->m_nStoredLeftmostID, 40u);
    EXPECT_EQ(pPeak->m_nStoredRightmostID, 51u);
    EXPECT_EQ(pPeak->m_nTraceColumnID, 52u);
    EXPECT_EQ(pPeak->m_nUnderlyingColumnID, 40u);
}

TEST_F(GUIHelperDataGCPeakIntegralTest, TheGraphShadesPeaksAndDrawsTheSplitAndGroupLines)
{
    // The trace is at 2.5 where the peaks meet and the baseline is at 2 there, so the edge between
    // them has a length that can be checked.
    GColumn* pY = ShowTrace({0, 1, 2, 3, 4}, {1, 4, 2.5, 5, 3});
    pY->m_Color = GXColor::GetStandardColor(kColorBlue);
    std::vector<GUIHelperDataGCPeakIntegral*> vPeaks = AddPeaks(pY, {{0, 2}, {2, 4}}, true);
    vPeaks[1]->m_backgroundColor = GXColor::GetStandardColor(kColorRed);
    vPeaks[1]->m_bHighlighted = true;
    vPeaks[1]->m_fSplitPosition = 3;

    const std::vector<SXRecordedPrimitive> vDrawn = DrawIntegrals();
    const std::vector<SXRecordedPrimitive> vAreas = Polygons(vDrawn);
    ASSERT_EQ(vAreas.size(), 2u);
    // The first peak is filled in its trace's colour, and the highlighted one in its own
    // background colour.
    EXPECT_EQ(vAreas[0].m_FillColor, pY->m_Color);
    EXPECT_EQ(vAreas[1].m_FillColor, vPeaks[1]->m_backgroundColor);
    // A quarter of full opacity in whole numbers: 65535 * 25 / 100 gives 16383. The trace stays
    // visible through the shading.
    EXPECT_EQ(vAreas[1].m_FillColor.alpha, 0xFFFF * 25 / 100);
    // Between trace and baseline: the polygon starts and ends on the line from (0, 1) to (4, 3).
    ExpectNear(vAreas[0].m_vPoints.front(), At(0, 1));
    ExpectNear(vAreas[1].m_vPoints.back(), At(4, 3));

    // The split line crosses the whole plot area at the peak's position.
    const GRealRect D = m_pGraph->GetAreaRect(kGXE_Graph2DDataArea);
    // Lines are told apart by colour alone: green for the split position, dark gray for the edges
    // between grouped peaks.
    const std::vector<SXRecordedPrimitive> vSplit = Lines(vDrawn, GXColor::GetStandardColor(kColorGreen));
    ASSERT_EQ(vSplit.size(), 1u);
    ASSERT_EQ(vSplit[0].m_vPoints.size(), 2u);
    EXPECT_NEAR(vSplit[0].m_vPoints[0].x, At(3, 0).x, 0.5);
    EXPECT_NEAR(vSplit[0].m_vPoints[0].y, D.top * 72, 0.5);
    EXPECT_NEAR(vSplit[0].m_vPoints[1].y, D.bottom * 72, 0.5);

    // Where the two meet, each draws its edge from the baseline up to the trace.
    const std::vector<SXRecordedPrimitive> vEdges = Lines(vDrawn, GXColor::GetStandardColor(kColorDarkGray));
    // The right edge of the first peak and the left edge of the second fall on the same place, so
    // two equal lines are expected.
    ASSERT_EQ(vEdges.size(), 2u);
    for (const SXRecordedPrimitive& edge : vEdges)
    {
        EXPECT_NEAR(edge.m_fLineWidth, 2.0, 1e-9);
        ASSERT_EQ(edge.m_vPoints.size(), 2u);
        ExpectNear(edge.m_vPoints[0], At(2, 2));
        ExpectNear(edge.m_vPoints[1], At(2, 2.5));
    }

    // A hidden trace: no shading and no lines.
    pY->SetVisible(false);
    EXPECT_TRUE(DrawIntegrals().empty());
}

TEST_F(GUIHelperDataGCPeakIntegralTest, OnlyPeaksSplitFromANeighbourHaveEdgeLines)
{
    // The trace dips to 1 between the peaks. Apart, each peak's baseline ends on the trace at that
    // point, so there is no gap for an edge line to span.
    GColumn* pY = ShowTrace({0, 1, 2, 3, 4}, {1, 4, 1, 5, 3});
    std::vector<GUIHelperDataGCPeakIntegral*> vPeaks = AddPeaks(pY, {{0, 2}, {2, 4}}, false);
    const std::vector<SXRecordedPrimitive> vDrawn = DrawIntegrals();
    EXPECT_EQ(Polygons(vDrawn).size(), 2u);
    EXPECT_TRUE(Lines(vDrawn, GXColor::GetStandardColor(kColorDarkGray)).empty());
    EXPECT_TRUE(Lines(vDrawn, GXColor::GetStandardColor(kColorGreen)).empty());
    // Just the left peak is linked, so it alone has an inner end and draws one edge. Its baseline
    // now runs to (4, 3) and has to be calculated again first.
    vPeaks[0]->SetGroupRightmost(vPeaks[1]);
    vPeaks[0]->UpdateCalculation();
    const std::vector<SXRecordedPrimitive> vEdges =
        Lines(DrawIntegrals(), GXColor::GetStandardColor(kColorDarkGray));
    ASSERT_EQ(vEdges.size(), 1u);
    // The left peak's right end: from the baseline at x = 2 to the trace there.
    const double fBaselineAt2 = 1 + 2 * (3.0 - 1.0) / 4;
    ExpectNear(vEdges[0].m_vPoints[0], At(2, fBaselineAt2));
    ExpectNear(vEdges[0].m_vPoints[1], At(2, 1));
}

TEST_F(GUIHelperDataGCPeakIntegralTest, OnALogAxisAPeakStopsAtTheAxisMinimum)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {0, 5, 0});
    // The lower y end is set above zero before the axis turns logarithmic, as zero has no place on
    // such an axis.
    SetRanges(0, 10, 0.1, 10);
    m_pGraph->SetYLog(true);
    GUIHelperDataGCPeakIntegral* pPeak = AddPeaks(pY, {{1, 3}}, false)[0];
    // A split position that is no number must not reach the drawing; the check that the target is
    // still valid comes after the drawing for that reason.
    pPeak->m_fSplitPosition = std::nan("");
    const std::vector<SXRecordedPrimitive> vAreas = Polygons(DrawIntegrals());
    ASSERT_EQ(vAreas.size(), 1u);
    // The trace and the baseline are at 0 at both ends of the peak, which a logarithmic axis
    // cannot show. The polygon is cut at the axis minimum of 0.1 instead.
    ExpectNear(vAreas[0].m_vPoints.front(), At(1, 0.1));
    ExpectNear(vAreas[0].m_vPoints.back(), At(3, 0.1));
    EXPECT_TRUE(m_pTarget->IsValid());
}
} // namespace
