/*
 * Exercises the integral helper of a Cartesian graph from calculation to drawing, box text and
 * file storage. A test shows a trace, attaches a helper to it over a range, and has the helper
 * calculate, which yields the area and also fills m_vAreaOutline. Drawing goes by that stored
 * outline, so a test that changes the data, the range or the entire-range flag recalculates before
 * it looks at the polygons. Those are read back from the recording target in points, 72 to a page
 * unit.
 */
#include "GraphHelpers/GUIHelperDataIntegral.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GDocument.h"
#include "Platform/Graphics/GXDrawingTarget.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace
{
class GUIHelperDataIntegralTest : public GraphFixture
{
protected:
    // AddHelper puts the helper on the page and under the graph before it sets the range. It
    // returns null after recording a failure, so callers assert on the result before using it.
    GUIHelperDataIntegral* AddIntegral(GColumn* pTrace, double fStart, double fEnd)
    {
        return AddHelper<GUIHelperDataIntegral>(kStdObjectTypePageHelperDataIntegral, pTrace, fStart, fEnd);
    }
    // The filled polygons drawn for integrals.
    std::vector<SXRecordedPrimitive> Areas() { return Polygons(DrawIntegrals()); }
};

// One trace and range with the area and outline they must give.
struct SIntegralCase
{
    const char* m_pName;
    std::vector<double> m_vX;
    std::vector<double> m_vY;
    double m_fStart;
    double m_fEnd;
    // When set, the two ends above play no part: the entireRange case passes 1.2 and 1.4 and still
    // expects the area from 0 to 3.
    bool m_bEntireRange;
    double m_fArea;
    // In drawing order: a point at zero under the first point, the points of the curve, then a
    // point at zero under the last. Empty when there is no area.
    std::vector<SRealPoint> m_vOutline;
};

class GUIHelperDataIntegralAreaTest : public GUIHelperDataIntegralTest,
                                      public testing::WithParamInterface<SIntegralCase>
{
};

TEST_P(GUIHelperDataIntegralAreaTest, TrapezoidsAndTheOutlineClosedAlongZero)
{
    const SIntegralCase& c = GetParam();
    GUIHelperDataIntegral* pHelper = AddIntegral(ShowTrace(c.m_vX, c.m_vY), c.m_fStart, c.m_fEnd);
    ASSERT_NE(pHelper, nullptr);
    // Set before calculating, since the flag decides which points are taken.
    pHelper->m_bUseEntireRange = c.m_bEntireRange;
    // The area allows a few units of rounding, while the outline below is compared exactly.
    // Calculating comes first because it is what fills the outline.
    EXPECT_DOUBLE_EQ(pHelper->CalculateIntegral(), c.m_fArea);
    EXPECT_EQ(pHelper->m_vAreaOutline, c.m_vOutline);
}

// In endsInterpolated the curve is cut at 0.5 and 2.5, where y is 1 on both slopes. The trapezoids
// are 0.5 * (1 + 2) / 2 = 0.75, then 2, then 0.75, together 3.5. In equalX the step from (1, 2) to
// (1, 4) has no width and adds nothing, so the area is 1 + 0 + 4 = 5, yet both points stay in the
// outline. In threePoints the outline starts with {0, 0} three times: once for the closing point
// at zero and twice for the first point, which lies on the end of the range.
INSTANTIATE_TEST_SUITE_P(Cases, GUIHelperDataIntegralAreaTest,
                         testing::Values(
                             // The data world repeats a point that lies on an end of the range.
                             SIntegralCase{"threePoints",
                                           {0, 1, 2},
                                           {0, 2, 2},
                                           0,
                                           2,
                                           false,
                                           3,
                                           {{0, 0}, {0, 0}, {0, 0}, {1, 2}, {2, 2}, {2, 2}, {2, 0}}},
                             SIntegralCase{"endsInterpolated",
                                           {0, 1, 2, 3},
                                           {0, 2, 2, 0},
                                           0.5,
                                           2.5,
                                           false,
                                           3.5,
                                           {{0.5, 0}, {0.5, 1}, {1, 2}, {2, 2}, {2.5, 1}, {2.5, 0}}},
                             SIntegralCase{"rangeEndsEitherWay",
                                           {0, 1, 2, 3},
                                           {0, 2, 2, 0},
                                           2.5,
                                           0.5,
                                           false,
                                           3.5,
                                           {{0.5, 0}, {0.5, 1}, {1, 2}, {2, 2}, {2.5, 1}, {2.5, 0}}},
                             SIntegralCase{"entireRange",
                                           {0, 1, 2, 3},
                                           {0, 2, 2, 0},
                                           1.2,
                                           1.4,
                                           true,
                                           4,
                                           {{0, 0}, {0, 0}, {1, 2}, {2, 2}, {3, 0}, {3, 0}}},
                             // x rising and falling gets no end points.
                             SIntegralCase{"onePointInRange", {0, 5, 2}, {1, 1, 1}, 4, 6, false, 0, {}},
                             SIntegralCase{"equalX",
                                           {0, 1, 1, 2},
                                           {0, 2, 4, 4},
                                           0,
                                           2,
                                           false,
                                           5,
                                           {{0, 0}, {0, 0}, {0, 0}, {1, 2}, {1, 4}, {2, 4}, {2, 4}, {2, 0}}}),
                         [](const testing::TestParamInfo<SIntegralCase>& info)
                         { return info.param.m_pName; });

// Drawing is repeated here without recalculating, so highlighting and visibility must take effect
// at drawing time.
TEST_F(GUIHelperDataIntegralTest, TheGraphShadesTheAreaSoftlyInTheTraceOrHighlightColour)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4}, {2, 4, 4, 2});
    pY->m_Color = GXColor::GetStandardColor(kColorBlue);
    GUIHelperDataIntegral* pHelper = AddIntegral(pY, 1, 4);
    ASSERT_NE(pHelper, nullptr);
    pHelper->m_backgroundColor = GXColor::GetStandardColor(kColorRed);
    // Nothing to shade without an outline; recalculating after reading works it out again.
    pHelper->m_vAreaOutline.clear();
    EXPECT_TRUE(Areas().empty());
    pHelper->Message(GMsg::kRecalculate, nullptr);
    // Four trace points, the two range ends that repeat the outer ones, and two closing points at
    // zero make eight.
    ASSERT_EQ(pHelper->m_vAreaOutline.size(), 8u);

    std::vector<SXRecordedPrimitive> vAreas = Areas();
    ASSERT_EQ(vAreas.size(), 1u);
    EXPECT_EQ(vAreas[0].m_FillColor, pY->m_Color);
    // A quarter of full opacity in a 16-bit channel: 65535 * 25 / 100 is 16383 in integer
    // arithmetic.
    EXPECT_EQ(vAreas[0].m_FillColor.alpha, 0xFFFF * 25 / 100);
    ASSERT_EQ(vAreas[0].m_vPoints.size(), 8u);
    // The outline begins on the zero line under the first trace point, so (1, 0) and not (1, 2) is
    // the place to compare with.
    const SRealPoint base = m_pGraph->XConvertDataToLogicalPoint(SRealPoint{1, 0}, false);
    EXPECT_NEAR(vAreas[0].m_vPoints[0].x, base.x * 72, 1.0);
    EXPECT_NEAR(vAreas[0].m_vPoints[0].y, base.y * 72, 1.0);

    // Highlighted, in the helper's background colour.
    pHelper->m_bHighlighted = true;
    vAreas = Areas();
    ASSERT_EQ(vAreas.size(), 1u);
    EXPECT_EQ(vAreas[0].m_FillColor, pHelper->m_backgroundColor);

    // Shaded whether or not the box shows, never for a hidden trace.
    pHelper->SetVisible(false);
    EXPECT_EQ(Areas().size(), 1u);
    pY->SetVisible(false);
    EXPECT_TRUE(Areas().empty());
}

// Zero has no logarithm, so the outline's closing points cannot be drawn at y = 0 and are brought
// to the lower edge of the plot instead.
TEST_F(GUIHelperDataIntegralTest, OnALogAxisTheAreaStopsAtTheAxisMinimum)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {1, 5, 1});
    // ShowTrace leaves the y axis starting at 0. The minimum is raised to 0.1 before the axis
    // turns logarithmic, so that it has a place on it.
    SetRanges(0, 10, 0.1, 10);
    m_pGraph->SetYLog(true);
    GUIHelperDataIntegral* pHelper = AddIntegral(pY, 1, 3);
    ASSERT_NE(pHelper, nullptr);
    pHelper->UpdateCalculation();
    const std::vector<SXRecordedPrimitive> vAreas = Areas();
    ASSERT_EQ(vAreas.size(), 1u);
    // Three trace points, two repeated range ends and two closing points.
    ASSERT_EQ(vAreas[0].m_vPoints.size(), 7u);
    const SRealPoint bottom = m_pGraph->XConvertDataToLogicalPoint(SRealPoint{1, 0.1}, false);
    // The first and last points are the two closing ones, and both must lie at the axis minimum of
    // 0.1.
    EXPECT_NEAR(vAreas[0].m_vPoints.front().y, bottom.y * 72, 1.0);
    EXPECT_NEAR(vAreas[0].m_vPoints.back().y, bottom.y * 72, 1.0);
    EXPECT_TRUE(m_pTarget->IsValid());
}

// On a logarithmic x axis the points at x <= 0 have no place: the area is shaded over each run of the
// points that have one, closed down to zero under that run's first and last points.
TEST_F(GUIHelperDataIntegralTest, OnALogXAxisEachRunOfPointsWithAPlaceIsShadedDownToZero)
{
    struct SCase
    {
        const char* m_pName;
        std::vector<double> m_vX;
        std::vector<double> m_vY;
        // The shaded polygons, in data units.
        std::vector<std::vector<SRealPoint>> m_vAreas;
    };
    // In fromZero the point at x = 0 is dropped and the area starts at x = 1. In throughZero the
    // same kind of point lies in the middle and splits the trace into two polygons, each closed by
    // itself, with nothing shaded between x = 2 and x = 3. With no x above zero there is no
    // polygon at all.
    const SCase kCases[] = {
        {"fromZero", {0, 1, 2, 4}, {3, 2, -1, 1}, {{{1, 0}, {1, 2}, {2, -1}, {4, 1}, {4, 0}}}},
        {"throughZero",
         {1, 2, 0, 3, 4},
         {1, 2, 5, 3, 1},
         {{{1, 0}, {1, 1}, {2, 2}, {2, 0}}, {{3, 0}, {3, 3}, {4, 1}, {4, 0}}}},
        {"noneShown", {-2, -1, 0}, {1, 2, 3}, {}},
    };
    m_pGraph->SetXLog(true);
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(c.m_pName);
        // A data set of its own for each case, the one before hidden.
        m_pSet = nullptr;
        // With m_pSet null, ShowTrace makes a new x column. Otherwise it would keep the previous
        // case's x values and ignore these.
        GColumn* pY = ShowTrace(c.m_vX, c.m_vY);
        // ShowTrace has just set both axes to 0 to 10. The x minimum must be above zero for the
        // logarithmic axis, and y must reach below zero for the point at -1.
        SetRanges(0.5, 10, -5, 5);
        // The ends are placeholders, as the entire range is used.
        GUIHelperDataIntegral* pHelper = AddIntegral(pY, 0, 0);
        ASSERT_NE(pHelper, nullptr);
        pHelper->m_bUseEntireRange = true;
        // The outline has to be worked out again for the entire range before drawing can show it.
        pHelper->UpdateCalculation();
        const std::vector<SXRecordedPrimitive> vAreas = Areas();
        // Stops here on a mismatch, because the loops below index both lists by the same position.
        ASSERT_EQ(vAreas.size(), c.m_vAreas.size());
        for (std::size_t i = 0; i < vAreas.size(); ++i)
        {
            ASSERT_EQ(vAreas[i].m_vPoints.size(), c.m_vAreas[i].size()) << i;
            for (std::size_t k = 0; k < vAreas[i].m_vPoints.size(); ++k)
            {
                const SRealPoint p = m_pGraph->XConvertDataToLogicalPoint(c.m_vAreas[i][k], false);
                EXPECT_NEAR(vAreas[i].m_vPoints[k].x, p.x * 72, 1.0) << i << ", " << k;
                EXPECT_NEAR(vAreas[i].m_vPoints[k].y, p.y * 72, 1.0) << i << ", " << k;
            }
        }
        EXPECT_TRUE(m_pTarget->IsValid());
        pHelper->SetVisible(false);
        // Hiding the box alone leaves its area shaded. Hiding the trace is what keeps this area
        // out of the next case's count.
        pY->SetVisible(false);
    }
}

// Over the whole trace the area and the outline are what the points the data world gives make of them,
// bit for bit, also when the trace gains and loses rows between calculations, for x that falls and x that
// goes back and forth.
TEST_F(GUIHelperDataIntegralTest, TheWholeTraceGivesTheAreaOfTheDataWorldsPointsAsTheTraceChanges)
{
    const double kNaN = std::nan("");
    // Mixes a missing x, a missing y, two rows at x = 2, and x that steps back from 3.5 to 3 and
    // from 6 to 5.
    GColumn* pY = ShowTrace({0, 0.5, 1, kNaN, 2, 2, 3.5, 3, 4, 6, 5, 7},
                            {1, -2, kNaN, 4, 0.25, 3, 7, -1, 2, 6, 1e-3, 5});
    GUIHelperDataIntegral* pHelper = AddIntegral(pY, 0, 0);
    ASSERT_NE(pHelper, nullptr);
    pHelper->m_bUseEntireRange = true;
    // Comparing bit patterns leaves no room for rounding and also tells 0.0 from -0.0, which ==
    // does not.
    const auto bits = [](double f) { return std::bit_cast<uint64_t>(f); };
    // pHelper lives through all the checks, so anything it keeps between calculations is put to
    // the test. The reference is new each time and sums the listed points with no earlier
    // calculation behind it.
    auto check = [&](const char* pWhen)
    {
        GUIHelperDataIntegral* pReference = AddIntegral(pY, 0, 0);
        const double fWant =
            pReference->CalculateIntegralOfPoints(pHelper->GetPointsForIntegralCalculation());
        const double fArea = pHelper->CalculateIntegral();
        EXPECT_EQ(bits(fArea), bits(fWant)) << pWhen;
        EXPECT_EQ(pHelper->m_vAreaOutline, pReference->m_vAreaOutline) << pWhen;
    };
    check("first");
    // Nothing has changed since the first check, so a repeated calculation must neither add to the
    // area nor lengthen the outline.
    check("again");
    // One row is lost through a missing x and another through being struck in the y column.
    m_pX->SetCellValue(1, kNaN);
    pY->SetCellState(8, kCellStateStruck);
    check("fewer rows");
    // The new x values fall and then rise. 8 / 3 and 10 / 3 are not exact in binary, so a
    // different order of summing could show in the last bits.
    for (double f : {9.0, 8.0, 10.0})
    {
        m_pX->AddValueCell(f);
        pY->AddValueCell(f / 3);
    }
    check("more rows");
    // Row 1 lost its x earlier and row 0 loses it here. With the other rows struck there is
    // nothing to span an area, and the outline must come back empty instead of keeping its former
    // points.
    m_pX->SetCellValue(0, kNaN);
    for (uint64_t nRow = 2; nRow < pY->GetNumCells(); ++nRow)
        pY->SetCellState(nRow, kCellStateStruck);
    check("one point");
    EXPECT_TRUE(pHelper->m_vAreaOutline.empty());
}

// Units and number format with the value line they must give for an area of 3.5.
struct SBoxTextCase
{
    const char* m_pName;
    const wchar_t* m_pTraceUnits;
    const wchar_t* m_pBaseUnits;
    int32_t m_nPrecision;
    // Chooses what the precision counts: digits after the decimal point when true, significant
    // digits when false. With a precision of 3, the area 3.5 reads 3.500 or 3.50.
    bool m_bDecimal;
    const wchar_t* m_pValueLine;
};

class GUIHelperDataIntegralBoxTextTest : public GUIHelperDataIntegralTest,
                                         public testing::WithParamInterface<SBoxTextCase>
{
};

TEST_P(GUIHelperDataIntegralBoxTextTest, TheBoxShowsTheTitleAndTheAreaWithTheUnitsOfTheResult)
{
    const SBoxTextCase& c = GetParam();
    GColumn* pY = ShowTrace({0, 1, 2, 3}, {0, 2, 2, 0});
    pY->SetUnits(c.m_pTraceUnits);
    m_pX->SetUnits(c.m_pBaseUnits);
    GUIHelperDataIntegral* pHelper = AddIntegral(pY, 0.5, 2.5);
    ASSERT_NE(pHelper, nullptr);
    pHelper->SetPrecision(c.m_nPrecision);
    pHelper->SetPrecisionDecimal(c.m_bDecimal);
    // Comes after the units and the precision, so that the text is worked out with them.
    pHelper->UpdateCalculation();
    // The box holds exactly two lines, the title with the trace's full name and the value.
    const std::vector<cppstring> vExpected{L"Integral of " + pY->GetFullNameWithSpaces(), c.m_pValueLine};
    EXPECT_EQ(pHelper->GetDisplayStrings(), vExpected);
}

// Units appear only when both columns have them. With either one empty the value stands alone,
// since half a product would be a wrong unit.
INSTANTIATE_TEST_SUITE_P(Cases, GUIHelperDataIntegralBoxTextTest,
                         testing::Values(
                             // The trace's units come first: metres per second times seconds.
                             SBoxTextCase{"withUnits", L"m/s", L"s", 3, false, L"Area: 3.50 m/s\u00B7s"},
                             SBoxTextCase{"decimalPlaces", L"m/s", L"s", 3, true, L"Area: 3.500 m/s\u00B7s"},
                             SBoxTextCase{"noTraceUnits", L"", L"s", 2, false, L"Area: 3.5"},
                             SBoxTextCase{"noBaseUnits", L"m/s", L"", 4, false, L"Area: 3.500"}),
                         [](const testing::TestParamInfo<SBoxTextCase>& info) { return info.param.m_pName; });

TEST_F(GUIHelperDataIntegralTest, ABoxWithoutItsColumnsKeepsItsTextAndOptionsReachThePrecision)
{
    GColumn* pY = ShowTrace({0, 1, 2, 3}, {0, 2, 2, 0});
    GUIHelperDataIntegral* pHelper = AddIntegral(pY, 0.5, 2.5);
    ASSERT_NE(pHelper, nullptr);
    SGUIHelperDataIntegralDlgOptions options = pHelper->GetSGUIHelperDataIntegralDlgOptions();
    EXPECT_EQ(options.m_nPrecision, 4);
    EXPECT_FALSE(options.m_bDecimalPlaces);
    options.m_nPrecision = 1;
    options.m_bDecimalPlaces = true;
    // The range 0.5 to 2.5 gives 3.5 and the whole trace gives 1 + 2 + 1 = 4, so the text shows
    // both the new range and the single decimal place.
    options.m_bEntireRange = true;
    pHelper->SetSGUIHelperDataIntegralDlgOptions(options);
    // The range changed, so the box is worked out again, in the new precision.
    EXPECT_EQ(pHelper->GetDisplayStrings().back(), L"Area: 4.0");
    EXPECT_EQ(pHelper->GetFormattedIntegralValue(), L"4.0");
    // With this flag off the precision in the options is ignored: the 6 is not taken over and the
    // 1 set before stays.
    options.m_bPrecisionKnown = false;
    options.m_nPrecision = 6;
    pHelper->SetSGUIHelperDataIntegralDlgOptions(options);
    EXPECT_EQ(pHelper->GetPrecision(), 1);

    // Without a trace column there is nothing to calculate from, and the update must leave the
    // last text in place.
    pHelper->m_nTraceColumnID = 0;
    pHelper->UpdateCalculation();
    EXPECT_EQ(pHelper->m_vDisplayStrings.back(), L"Area: 4.0");
}

TEST_F(GUIHelperDataIntegralTest, TheIntegralRoundTripsThroughAFile)
{
    GColumn* pY = ShowTrace({0, 1, 2, 3}, {0, 2, 2, 0});
    // The start is deliberately the larger end, so that sorting the two while writing or reading
    // would be noticed.
    GUIHelperDataIntegral* pWritten = AddIntegral(pY, 2.5, 0.5);
    // As a document reader makes it: no range yet, on no graph until its elements say so.
    auto* pRead = Create<GUIHelperDataIntegral>(kStdObjectTypePageHelperDataIntegral);
    ASSERT_NE(pWritten, nullptr);
    ASSERT_NE(pRead, nullptr);
    // Precision and number format differ from a new helper's 4 significant digits, so a value that
    // was never read cannot pass by chance.
    pWritten->SetPrecision(2);
    pWritten->SetPrecisionDecimal(true);
    pWritten->m_bUseEntireRange = true;
    pWritten->m_nUnderlyingColumnID = 77;
    RoundTripThroughFile(*pWritten, *pRead, kTagPageHelperDataIntegral);
    // The ends keep their order.
    EXPECT_EQ(pRead->m_fRangeStart, 2.5);
    EXPECT_EQ(pRead->m_fRangeEnd, 0.5);
    EXPECT_EQ(pRead->m_nTraceColumnID, pY->GetID());
    EXPECT_EQ(pRead->GetPrecision(), 2);
    EXPECT_TRUE(pRead->IsPrecisionDecimal());
    EXPECT_TRUE(pRead->m_bUseEntireRange);
    EXPECT_FALSE(pRead->m_bMinimized);
    EXPECT_EQ(pRead->m_nUnderlyingColumnID, 77u);
    // Reading restores the settings but not the text, which exists only after the recalculation
    // below.
    EXPECT_TRUE(pRead->GetDisplayStrings().empty());
    // The stored ends would give 3.50. A result of 4.00 shows that the entire-range flag, the
    // precision and the link to the trace all work after reading.
    pRead->Message(GMsg::kRecalculate, nullptr);
    EXPECT_EQ(pRead->GetDisplayStrings().back(), L"Area: 4.00");
    // Attached again (as peak integration does with the peaks it lists), it keeps the range it was read with.
    EXPECT_TRUE(pRead->IsRangeSet());
    // Attaching may choose a range for a helper that has none. Reading has marked this one as set,
    // so its ends must survive, order included.
    m_pGraph->AddHelperDataObjectWithOffset(pRead, pY);
    EXPECT_EQ(pRead->m_fRangeStart, 2.5);
    EXPECT_EQ(pRead->m_fRangeEnd, 0.5);
}
} // namespace
