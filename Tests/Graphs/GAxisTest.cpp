/*
 * Checks how an axis picks its ticks and labels, converts between data values and page positions,
 * and answers drags and typed ends. In the mouse tests IsInsideElementArea comes first: it stores
 * the area that was hit, and the later move, mouse-up or edit call works from that stored state.
 * New ends are reported through two pointers, which the tests preset to NaN so that an end left
 * unwritten can be told from a written one. Edit areas are normally laid out by drawing the
 * labels, so tests that don't draw set those rectangles by hand.
 */
#include "Graphs/GAxis.h"

#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Base/TimeZoneTestGuard.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraph2D.h"
#include "Pages/PageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace
{
// Serves both as a bad input and as the mark for an end that was not written.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct STickCase
{
    const char* m_pName;
    double m_fEnd1;
    double m_fEnd2;
    bool m_bLog;
    std::vector<double> m_vTicks;
    // Minor ticks between two neighbouring major ticks: 1 for a step of 2 puts one on each odd
    // number. It is not compared when no ticks are expected.
    unsigned long m_nMinor;
};

class GAxisTickTest : public testing::TestWithParam<STickCase>
{
};

TEST_P(GAxisTickTest, ComputeAxisTicksCoversTheRangeByTheStepTable)
{
    const STickCase& c = GetParam();
    // Both outputs start with leftovers, so a call that should give no ticks has to empty the
    // vector and not merely return early.
    std::vector<double> vTicks = {42};
    unsigned long nMinor = 99;
    // The last argument is the ID of a tick column; 0 means there is none and the ticks are
    // computed from the ends.
    GAxis::ComputeAxisTicks(c.m_fEnd1, c.m_fEnd2, &vTicks, &nMinor, c.m_bLog, 0);
    ASSERT_EQ(vTicks.size(), c.m_vTicks.size());
    // The tolerance grows with the expected value, and the added 1e-12 leaves some room where that
    // value is 0.
    for (std::size_t i = 0; i < vTicks.size(); ++i)
        EXPECT_NEAR(vTicks[i], c.m_vTicks[i], 1e-9 * std::fabs(c.m_vTicks[i]) + 1e-12) << i;
    if (!c.m_vTicks.empty())
    {
        EXPECT_EQ(nMinor, c.m_nMinor);
    }
}

// The ticks enclose the range instead of stopping inside it: -3.7 to 12.2 with a step of 5 runs
// from -5 to 15, and the logarithmic 2 to 500 runs from 1 to 1000. The 8 minor ticks of a decade
// are its multiples 2 to 9. Reversed ends give the same values in the opposite order, and equal
// ends give none.
INSTANTIATE_TEST_SUITE_P(
    Cases, GAxisTickTest,
    testing::Values(STickCase{"zeroToTen", 0, 10, false, {0, 2, 4, 6, 8, 10}, 1},
                    STickCase{"zeroToFive", 0, 5, false, {0, 1, 2, 3, 4, 5}, 4},
                    STickCase{"outsideTicksBothEnds", -3.7, 12.2, false, {-5, 0, 5, 10, 15}, 4},
                    STickCase{"spanBelowOne", 0, 0.8, false, {0, 0.2, 0.4, 0.6, 0.8}, 1},
                    STickCase{"reversedRunsFromTheMinimumEnd", 10, 0, false, {10, 8, 6, 4, 2, 0}, 1},
                    STickCase{"equalEnds", 5, 5, false, {}, 0},
                    STickCase{"logDecades", 2, 500, true, {1, 10, 100, 1000}, 8},
                    STickCase{"logReversed", 500, 2, true, {1000, 100, 10, 1}, 8},
                    // An end that is not a positive number makes no ticks instead of a walk that never ends.
                    STickCase{"logNegativeLowerEnd", -1, 100, true, {}, 0},
                    STickCase{"logZeroLowerEnd", 0, 100, true, {}, 0},
                    STickCase{"nanEnd", kNaN, 10, false, {}, 0},
                    STickCase{"infiniteEnd", 0, kInf, false, {}, 0},
                    STickCase{"logInfiniteEnd", 1, kInf, true, {}, 0}),
    [](const testing::TestParamInfo<STickCase>& info) { return info.param.m_pName; });

class GAxisColumnTest : public PageObjectTest
{
protected:
    // Fills the cells from text, one per row from row 0. An empty list gives a column without
    // cells, which is enough where only the data type matters.
    GColumn* Column(const std::vector<cppstring>& vCells)
    {
        GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
        GColumn* pColumn = pSet->AddNewColumn(L"X");
        for (std::size_t i = 0; i < vCells.size(); ++i)
            pColumn->SetCellFromText(i, vCells[i]);
        return pColumn;
    }
};

TEST_F(GAxisColumnTest, ATickColumnGivesItsValuesOrRowNumbersAndNoMinorTicks)
{
    GColumn* pColumn = Column({L"1", L"", L"7"});
    std::vector<double> vTicks;
    unsigned long nMinor = 3;
    // NaN ends give no computed ticks, as the nanEnd case shows, so whatever arrives here comes
    // from the column.
    GAxis::ComputeAxisTicks(kNaN, kNaN, &vTicks, &nMinor, false,
                            static_cast<unsigned long>(pColumn->GetID()));
    // The empty second cell is replaced by its row number counted from 1, hence 2 between the
    // values 1 and 7.
    EXPECT_EQ(vTicks, (std::vector<double>{1, 2, 7}));
    EXPECT_EQ(nMinor, 0u);
}

// Markup pasted or read on its own can name a column the document lacks, or an object that is none.
TEST_F(GAxisColumnTest, ATickColumnThatNamesNoColumnGivesTheComputedTicks)
{
    GColumn* pColumn = Column({L"1", L"7"});
    std::vector<double> vComputed;
    unsigned long nComputedMinor = 9;
    GAxis::ComputeAxisTicks(0, 10, &vComputed, &nComputedMinor, false, 0);
    // Without this the comparisons below could pass on two empty vectors.
    ASSERT_GE(vComputed.size(), 2u);
    // The first ID is meant to belong to no object at all, while the second belongs to a real
    // object, the data set that holds the column. The axis therefore has to check the type of what
    // it finds, not just whether something was found.
    for (const uint64_t nID : {uint64_t(987654321), pColumn->GetParent()->GetID()})
    {
        SCOPED_TRACE(nID);
        std::vector<double> vTicks;
        unsigned long nMinor = 9;
        GAxis::ComputeAxisTicks(0, 10, &vTicks, &nMinor, false, static_cast<unsigned long>(nID));
        EXPECT_EQ(vTicks, vComputed);
        EXPECT_EQ(nMinor, nComputedMinor);
    }
}

TEST_F(GAxisColumnTest, ATimeOfDayColumnGivesTicksLabelsAndTheDateOfTheRange)
{
    // Fixes the time zone and locale for the test, so that the labels and the date do not depend
    // on the machine.
    StTimeZoneAndLocale zone("UTC", "en_US");
    GColumn* pColumn = Column({});
    ASSERT_TRUE(pColumn->SetDataType(kColumnDataTypeDateAndTime));
    GAxis axis;
    axis.m_fMin = 0;
    axis.m_fMax = 3600;
    // The axis learns that it shows times only through the column's data type, so the column has
    // to be set before ComputeTickValues runs.
    axis.m_vColumnIDs = {static_cast<unsigned long>(pColumn->GetID())};
    axis.ComputeTickValues();
    ASSERT_FALSE(axis.m_vTickValues.empty());
    EXPECT_EQ(axis.m_vExplicitTickLabels.size(), axis.m_vTickValues.size());
    // Explicit labels, when there are any, are what GetTickStrings returns.
    EXPECT_EQ(axis.GetTickStrings(), axis.m_vExplicitTickLabels);
    EXPECT_FALSE(axis.m_sDateText.empty());
    // Without the column the labels are computed again, and the date goes.
    axis.m_vColumnIDs.clear();
    // Recomputing has to clear both the labels and the date; otherwise a plain number axis would
    // go on showing the old times.
    axis.ComputeTickValues();
    EXPECT_TRUE(axis.m_vExplicitTickLabels.empty());
    EXPECT_TRUE(axis.m_sDateText.empty());
}

TEST_F(GAxisColumnTest, VisibleLabelsLeaveOutTicksBeyondTheEnds)
{
    GAxis axis;
    axis.m_fMin = -3.7;
    axis.m_fMax = 12.2;
    axis.ComputeTickValues();
    // The ticks are -5, 0, 5, 10 and 15. All five have labels, but -5 and 15 lie outside -3.7 to
    // 12.2 and are not visible.
    EXPECT_EQ(axis.GetTickStrings().size(), 5u);
    EXPECT_EQ(axis.XGetVisibleTickStrings(), (std::vector<cppstring>{L"0", L"5", L"10"}));
}

// ---- Conversions

struct SConversionCase
{
    const char* m_pName;
    bool m_bVertical;
    bool m_bLog;
    double m_fMin;
    double m_fMax;
    double m_fValue;
    // The expected page position, along x for a horizontal axis and along y for a vertical one.
    double m_fLogical;
};

class GAxisConversionTest : public testing::TestWithParam<SConversionCase>
{
};

// Horizontal axes lie on x 1 to 5, vertical ones on y 1 (top) to 5 (bottom).
TEST_P(GAxisConversionTest, DataToLogicalAndBack)
{
    const SConversionCase& c = GetParam();
    GAxis axis;
    axis.m_bVertical = c.m_bVertical;
    axis.m_bLog = c.m_bLog;
    axis.m_fMin = c.m_fMin;
    axis.m_fMax = c.m_fMax;
    // Either rectangle gives the axis a length of 4, so a value at half the range lies at 1 + 4 /
    // 2 = 3.
    axis.m_AxisRect = c.m_bVertical ? GRealRect(0, 1, 1, 5) : GRealRect(1, 0, 5, 1);
    EXPECT_NEAR(axis.XConvertDataToLogical(c.m_fValue), c.m_fLogical, 1e-9);
    // The way back is tested only where it exists. Equal ends have no span to divide by, and a
    // value more than ten spans from the minimum has been clamped, so its position no longer tells
    // which value it was.
    if (c.m_fMin != c.m_fMax && std::fabs(c.m_fValue - c.m_fMin) <= 10 * std::fabs(c.m_fMax - c.m_fMin))
    {
        EXPECT_NEAR(axis.XConvertLogicalToData(c.m_fLogical), c.m_fValue,
                    1e-9 * std::fabs(c.m_fValue) + 1e-9);
    }
}

// On the logarithmic axis 10 is halfway between 1 and 100, so it lies at 3. The value 1010 is a
// hundred spans above the maximum and is drawn at ten: eleven spans of length 4 from the left edge
// at 1 give 1 + 44 = 45. With equal ends the value itself comes back, 7 for 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, GAxisConversionTest,
    testing::Values(SConversionCase{"horizontalMiddle", false, false, 0, 10, 5, 3},
                    SConversionCase{"horizontalMinimumOnTheLeft", false, false, 0, 10, 0, 1},
                    SConversionCase{"reversedMaximumEndOnTheLeft", false, false, 10, 0, 10, 1},
                    SConversionCase{"verticalMinimumAtTheBottom", true, false, 0, 10, 0, 5},
                    SConversionCase{"verticalMaximumAtTheTop", true, false, 0, 10, 10, 1},
                    SConversionCase{"logDecade", false, true, 1, 100, 10, 3},
                    // Clamped to ten spans beyond the end.
                    SConversionCase{"hundredSpansAboveDrawnAtTen", false, false, 0, 10, 1010, 45},
                    SConversionCase{"equalEndsGiveTheValue", false, false, 3, 3, 7, 7}),
    [](const testing::TestParamInfo<SConversionCase>& info) { return info.param.m_pName; });

TEST(GAxisConversion, AZeroLengthAxisRectangleGivesNaN)
{
    GAxis horizontal;
    horizontal.m_bVertical = false;
    horizontal.m_fMin = 0;
    horizontal.m_fMax = 10;
    horizontal.m_AxisRect = GRealRect(2, 0, 2, 3);
    // The point lies exactly on the collapsed edge, so both the offset and the length are 0 and
    // there is no value to give.
    EXPECT_TRUE(std::isnan(horizontal.XConvertLogicalToData(2)));
    // An axis is vertical unless told otherwise; this test and several below rely on that default.
    GAxis vertical;
    vertical.m_fMin = 0;
    vertical.m_fMax = 10;
    vertical.m_AxisRect = GRealRect(0, 2, 3, 2);
    EXPECT_TRUE(std::isnan(vertical.XConvertLogicalToData(2)));
}

TEST(GAxisConversion, TheHemisphereSpansTheSweepSymmetricallyAboutTheVertical)
{
    GAxis dial;
    dial.m_bHemisphere = true;
    dial.m_fMin = 0;
    dial.m_fMax = 10;
    dial.m_HemisphereRect = GRealRect(0, 0, 2, 1);
    // Angles run against the data: the maximum has the smaller angle and lies on the right, the
    // minimum has the larger one and lies on the left. Both are equally far from the vertical at
    // pi / 2.
    EXPECT_NEAR(dial.XGetHemisphereAngleFromData(10), (M_PI - dial.m_fSweep) / 2, 1e-12);
    EXPECT_NEAR(dial.XGetHemisphereAngleFromData(0), (M_PI + dial.m_fSweep) / 2, 1e-12);
    // Half the range is the vertical, so the point is the top middle of the 2 x 1 rectangle. Its y
    // is 0 because y grows downwards.
    const SRealPoint middle = dial.XConvertHemisphereDataToLogical(5);
    EXPECT_NEAR(middle.x, 1, 1e-12);
    EXPECT_NEAR(middle.y, 0, 1e-12);
    EXPECT_TRUE(std::isnan(dial.XGetHemisphereAngleFromData(kInf)));
    // With both ends at 0 there is no span, so even a value equal to the ends has no angle.
    dial.m_fMax = 0;
    EXPECT_TRUE(std::isnan(dial.XGetHemisphereAngleFromData(0)));
}

// ---- Layout, hit areas and drags

struct SDragCase
{
    const char* m_pName;
    bool m_bLog;
    double m_fDownX;
    // Successive x positions of the pointer within one drag, so a case can show whether a repeated
    // event changes the result.
    std::vector<double> m_vMovesX;
    uint32_t m_nHitArea;
    // After the last move; NaN where the end was not written.
    double m_fNewMin;
    double m_fNewMax;
};

class GAxisDragTest : public testing::TestWithParam<SDragCase>
{
};

// A horizontal axis on x 0 to 10 and y 0 to 1; the drag strip is its top 0.1.
TEST_P(GAxisDragTest, EachAreaMovesItsEnds)
{
    const SDragCase& c = GetParam();
    GXPageElement::AreaMap areas;
    GAxis axis;
    axis.m_bVertical = false;
    axis.m_bLog = c.m_bLog;
    // A logarithmic axis cannot begin at 0, so it covers the two decades from 1 to 100 instead.
    axis.m_fMin = c.m_bLog ? 1 : 0;
    axis.m_fMax = c.m_bLog ? 100 : 10;
    // The areas are entered in the map first, and SetXBounds then gives them their rectangles.
    axis.InitializeAxisElementAreas(&areas, L"X");
    axis.SetXBounds(GRealRect(0, 0, 10, 1), nullptr);
    // This is the mouse-down. It stores the hit area and the starting point, which
    // XMouseMoveWhileDown needs because it is passed only the current point.
    ASSERT_TRUE(axis.IsInsideElementArea(SRealPoint{c.m_fDownX, 0.05}));
    EXPECT_EQ(axis.m_nHitArea, c.m_nHitArea);
    double fMin = kNaN;
    double fMax = kNaN;
    // The reported ends are not written back to the axis between moves, so each event is worked
    // out while the test leaves the range alone.
    for (double x : c.m_vMovesX)
        axis.XMouseMoveWhileDown(SRealPoint{x, 0.05}, &fMin, &fMax);
    // NaN is equal to nothing, itself included, so an unwritten end needs its own check.
    auto expectEnd = [](double fActual, double fExpected, const char* pEnd)
    {
        if (std::isnan(fExpected))
            EXPECT_TRUE(std::isnan(fActual)) << pEnd;
        else
            EXPECT_NEAR(fActual, fExpected, 1e-9) << pEnd;
    };
    expectEnd(fMin, c.m_fNewMin, "minimum");
    expectEnd(fMax, c.m_fNewMax, "maximum");
}

// In the first case the value 8 moves to x = 4 with the minimum fixed at 0, so the maximum becomes
// 8 / 0.4 = 20. In the second, 2 moves to x = 4 with 10 fixed, which needs a minimum of 10 - 80 /
// 6, about -3.33. On the logarithmic axis one unit of ten is a tenth of two decades, so moving
// from 8 to 9 lowers the exponent of the maximum from 2 to 1.8. The repeated 9 adds no movement
// and leaves it there.
INSTANTIATE_TEST_SUITE_P(
    Cases, GAxisDragTest,
    testing::Values(
        // The value grabbed follows the mouse while the other end stays.
        SDragCase{"stretchMaximumEndLinear", false, 8, {4}, GAxis::kHitStretchMinFixed, kNaN, 20},
        SDragCase{"stretchMinimumEndLinear", false, 2, {4}, GAxis::kHitStretchMaxFixed, 10 - 80.0 / 6, kNaN},
        SDragCase{"scrollLinear", false, 5, {6}, GAxis::kHitScroll, -1, 9},
        // Linear drags refer back to the mouse-down value: a second move gives the same end.
        SDragCase{"linearRefersToMouseDown", false, 8, {4, 4}, GAxis::kHitStretchMinFixed, kNaN, 20},
        SDragCase{
            "linearOutsideTheRangeChangesNothing", false, 8, {11}, GAxis::kHitStretchMinFixed, kNaN, kNaN},
        // Logarithmic drags move by the mouse movement since the last event.
        SDragCase{"stretchMaximumEndLog", true, 8, {9}, GAxis::kHitStretchMinFixed, kNaN, std::pow(10, 1.8)},
        SDragCase{
            "logFollowsTheLastEvent", true, 8, {9, 9}, GAxis::kHitStretchMinFixed, kNaN, std::pow(10, 1.8)},
        SDragCase{"scrollLog", true, 5, {6}, GAxis::kHitScroll, std::pow(10, -0.2), std::pow(10, 1.8)}),
    [](const testing::TestParamInfo<SDragCase>& info) { return info.param.m_pName; });

TEST(GAxisLayout, DragAreasLieAlongThePlotSideStripOfEachOrientation)
{
    GXPageElement::AreaMap areas;
    GAxis vertical;
    vertical.InitializeAxisElementAreas(&areas, L"Y");
    vertical.SetXBounds(GRealRect(0, 0, 1, 8), nullptr);
    // The maximum end (top) stretches with the minimum fixed.
    EXPECT_EQ(vertical.Area(GAxis::kAreaStretchMin)->m_Rect, GRealRect(0.9, 0, 1, 3));
    // The length of 8 is split 3 : 2 : 3 between the stretch areas and the scroll area in the
    // middle. The strip is the 0.1 next to the right edge.
    EXPECT_EQ(vertical.Area(GAxis::kAreaScrollMiddle)->m_Rect, GRealRect(0.9, 3, 1, 5));
    EXPECT_EQ(vertical.Area(GAxis::kAreaStretchMax)->m_Rect, GRealRect(0.9, 5, 1, 8));
    EXPECT_EQ(vertical.Area(GAxis::kAreaStretchMin)->m_eCursorType, ECursorType(13));

    GAxis farSide;
    farSide.m_bFarSide = true;
    farSide.InitializeAxisElementAreas(&areas, L"DoubleY");
    farSide.SetXBounds(GRealRect(0, 0, 1, 8), nullptr);
    // On the far side the plot lies to the left, so the strip moves to the left edge while the
    // split along y stays the same.
    EXPECT_EQ(farSide.Area(GAxis::kAreaScrollMiddle)->m_Rect, GRealRect(0, 3, 0.1, 5));
    // Both axes share one map: three drag areas and two edit areas each. The different names
    // passed in keep their entries apart.
    EXPECT_EQ(areas.size(), 10u);
}

// A vertical axis of -20 to 120 over y 0 to 5, its drag strip x 0.9 to 1: the pointer goes down and the
// next event comes at a point with the same height.
struct SStillCase
{
    const char* m_pName;
    double m_fDownY;
    double m_fMovedX; // the next event's x, the drag strip's or beside it
    uint32_t m_nHitArea;
};

class GAxisStillTest : public testing::TestWithParam<SStillCase>
{
};

TEST_P(GAxisStillTest, AnEventAtTheHeightOfTheLastReportsNoNewEnd)
{
    const SStillCase& c = GetParam();
    GXPageElement::AreaMap areas;
    GAxis axis;
    axis.m_fMin = -20;
    axis.m_fMax = 120;
    axis.InitializeAxisElementAreas(&areas, L"Y");
    // With a height of 5 the stretch areas are y 0 to 1.875 and 3.125 to 5, so 0.7175 falls in the
    // upper one and 4.19 in the lower.
    axis.SetXBounds(GRealRect(0, 0, 1, 5), nullptr);
    ASSERT_TRUE(axis.IsInsideElementArea(SRealPoint{0.95, c.m_fDownY}));
    ASSERT_EQ(axis.m_nHitArea, c.m_nHitArea);
    double fMin = kNaN;
    double fMax = kNaN;
    // The result has to be false and both ends unwritten. Otherwise a click that moves nothing
    // would report an end slightly off the present one, and the range would change. A sideways
    // move counts as none, because only the height matters on a vertical axis.
    EXPECT_FALSE(axis.XMouseMoveWhileDown(SRealPoint{c.m_fMovedX, c.m_fDownY}, &fMin, &fMax));
    EXPECT_TRUE(std::isnan(fMin)) << fMin;
    EXPECT_TRUE(std::isnan(fMax)) << fMax;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GAxisStillTest,
    testing::Values(
        // Worked out again, these ends come back a rounding step away from where they are.
        SStillCase{"stretchAtTheMaximumEnd", 0.7175, 0.95, GAxis::kHitStretchMinFixed},
        SStillCase{"stretchAtTheMinimumEnd", 4.19, 0.95, GAxis::kHitStretchMaxFixed},
        SStillCase{"stretchAtTheMaximumEndSideways", 0.7175, 0.2, GAxis::kHitStretchMinFixed}),
    [](const testing::TestParamInfo<SStillCase>& info) { return info.param.m_pName; });

TEST(GAxisMouse, MouseUpAsksForAnEditOnlyInsideTheAreaItWentDownIn)
{
    GXPageElement::AreaMap areas;
    GAxis axis;
    axis.m_fMin = 0;
    axis.m_fMax = 10;
    axis.InitializeAxisElementAreas(&areas, L"Y");
    axis.SetXBounds(GRealRect(0, 0, 1, 8), nullptr);
    // Nothing is drawn here, so the two edit areas are placed by hand, clear of the drag strip
    // that begins at x = 0.9.
    axis.Area(GAxis::kAreaEditMax)->m_Rect = GRealRect(0, 0, 0.8, 0.5);
    axis.Area(GAxis::kAreaEditMin)->m_Rect = GRealRect(0, 7.5, 0.8, 8);
    ASSERT_TRUE(axis.IsInsideElementArea(SRealPoint{0.4, 0.2}));
    EXPECT_EQ(axis.m_nHitArea, GAxis::kHitEditMax);
    EXPECT_TRUE(axis.XMouseUp(SRealPoint{0.5, 0.3}));
    // This point lies in the area of the minimum, but the button went down in that of the maximum,
    // so no edit is asked for.
    EXPECT_FALSE(axis.XMouseUp(SRealPoint{0.4, 7.8}));
    ASSERT_TRUE(axis.IsInsideElementArea(SRealPoint{0.4, 7.8}));
    EXPECT_TRUE(axis.XMouseUp(SRealPoint{0.4, 7.8}));
    // A miss has to clear the stored area. If the earlier hit on the minimum remained, the
    // mouse-up below would open an edit.
    EXPECT_FALSE(axis.IsInsideElementArea(SRealPoint{0.4, 4}));
    EXPECT_FALSE(axis.XMouseUp(SRealPoint{0.4, 7.8}));
}

// ---- In-place editing of an end

struct SEditCase
{
    const char* m_pName;
    bool m_bLog;
    uint32_t m_nArea;
    const wchar_t* m_pTyped; // null: leave the text as it opened
    // An index counted from 0: in the question about reversing the axis, 0 agrees and 1 refuses.
    int m_nAnswer;           // the button chosen in an alert
    bool m_bAccepted;
    // Compared only when the edit is accepted; the refused cases just carry 0.
    double m_fNewEnd;
    const wchar_t* m_pAlertKey; // null: no alert
};

class GAxisEditTest : public PageObjectTest, public testing::WithParamInterface<SEditCase>
{
};

TEST_P(GAxisEditTest, TypedEndsAreCheckedBeforeTheyAreReported)
{
    const SEditCase& c = GetParam();
    auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    pGraph->SetXBounds(GRealRect(0, 0, 6, 4));
    GAxis& axis = pGraph->m_LeftAxis;
    axis.m_bLog = c.m_bLog;
    axis.m_fMin = c.m_bLog ? 1 : 0;
    axis.m_fMax = 10;
    axis.SetXBounds(GRealRect(0, 0, 1, 4), nullptr);
    axis.Area(GAxis::kAreaEditMax)->m_Rect = GRealRect(0, 0, 0.9, 0.3);
    axis.Area(GAxis::kAreaEditMin)->m_Rect = GRealRect(0, 3.7, 0.9, 4);
    // The hit chooses the end to edit, since ActivateLocalEdit is not told which one it is.
    ASSERT_TRUE(axis.IsInsideElementArea(c.m_nArea == GAxis::kHitEditMax ? SRealPoint{0.5, 0.1}
                                                                         : SRealPoint{0.5, 3.9}));
    ASSERT_TRUE(axis.ActivateLocalEdit(L""));
    ASSERT_TRUE(axis.m_Editor.IsEditing());
    if (c.m_pTyped != nullptr)
    {
        // Selects the whole text, so the insertion replaces the number the editor opened with
        // instead of adding to it.
        axis.m_Editor.OSSetSelection(0, -1);
        axis.m_Editor.OSInsertText(c.m_pTyped);
    }
    // Has to exist before the edit is closed, because the checks and their alerts run inside
    // DeactivateLocalEdit.
    StAlertRecorder alerts(c.m_nAnswer);
    double fMin = kNaN;
    double fMax = kNaN;
    EXPECT_EQ(axis.DeactivateLocalEdit(true, &fMin, &fMax), c.m_bAccepted);
    // The editor closes whether or not the typed end was accepted.
    EXPECT_FALSE(axis.m_Editor.IsEditing());
    if (c.m_bAccepted)
        EXPECT_EQ(c.m_nArea == GAxis::kHitEditMax ? fMax : fMin, c.m_fNewEnd);
    else
        EXPECT_TRUE(std::isnan(fMin) && std::isnan(fMax));
    ASSERT_EQ(alerts.m_vAlerts.size(), c.m_pAlertKey != nullptr ? 1u : 0u);
    if (c.m_pAlertKey != nullptr)
    {
        const SAlertRequest& alert = alerts.m_vAlerts.front();
        // The expected text may stand in either part of the alert, so both are searched together.
        // Only its first 12 characters are compared.
        const cppstring sShown = alert.m_sMessage + L" " + alert.m_sInformation;
        const cppstring sExpected = QBXResourceStrings::StringValueForKey(c.m_pAlertKey);
        EXPECT_NE(sShown.find(sExpected.substr(0, 12)), cppstring::npos);
    }
}

// The range is 0 to 10, or 1 to 10 when logarithmic. 1e999 is too large for a double and is
// refused without an alert, as is text that is no number. A maximum of 0 equals the minimum and
// brings an alert. A minimum of 20 lies above the maximum, so the answer decides: 1 keeps the old
// end and 0 reports 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, GAxisEditTest,
    testing::Values(
        SEditCase{"unchangedTextChangesNothing", false, GAxis::kHitEditMax, nullptr, 0, false, 0, nullptr},
        SEditCase{"newMaximum", false, GAxis::kHitEditMax, L"25", 0, true, 25, nullptr},
        SEditCase{"newMinimum", false, GAxis::kHitEditMin, L"-2.5", 0, true, -2.5, nullptr},
        SEditCase{"notFinite", false, GAxis::kHitEditMax, L"1e999", 0, false, 0, nullptr},
        // Text that is no number is no end, not an end of 0 (which would equal the minimum).
        SEditCase{"noNumber", false, GAxis::kHitEditMax, L"abc", 0, false, 0, nullptr},
        SEditCase{"logMinimumZero", true, GAxis::kHitEditMin, L"0", 0, false, 0, L"IDSX_BAD_LOGAXISMINMAX"},
        SEditCase{"maximumEqualToMinimum", false, GAxis::kHitEditMax, L"0", 0, false, 0,
                  L"IDSX_BAD_AXISMINMAX"},
        // Reversing the axis is asked first; the second button is No.
        SEditCase{"minimumAboveMaximumRefused", false, GAxis::kHitEditMin, L"20", 1, false, 0,
                  L"IDSX_WARNING_AXISMINMAX"},
        SEditCase{"minimumAboveMaximumConfirmed", false, GAxis::kHitEditMin, L"20", 0, true, 20,
                  L"IDSX_WARNING_AXISMINMAX"}),
    [](const testing::TestParamInfo<SEditCase>& info) { return info.param.m_pName; });

TEST_F(GAxisEditTest, AGraphInADialogGetsNoEditAreasFromItsLabels)
{
    auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    GAxis& axis = pGraph->m_LeftAxis;
    axis.m_fMin = 0;
    axis.m_fMax = 10;
    axis.SetXBounds(GRealRect(0, 0, 1, 4), nullptr);
    // Has to come before the drawing, since the edit areas are taken from the first and last
    // labels.
    axis.ComputeTickValues();
    auto pTarget = GXDrawingTarget::MakeImage(100, 300);
    axis.XDraw(pTarget->GetContext());
    // The first label's area reaches down to the axis's bottom, the last label's up to its top.
    const GRealRect editMin = axis.Area(GAxis::kAreaEditMin)->m_Rect;
    const GRealRect editMax = axis.Area(GAxis::kAreaEditMax)->m_Rect;
    EXPECT_EQ(editMin.left, 0);
    EXPECT_EQ(editMin.bottom, 4);
    EXPECT_EQ(editMax.left, 0);
    EXPECT_EQ(editMax.top, 0);
    // The area of the maximum lies wholly above that of the minimum, so a click can never mean
    // both.
    EXPECT_GT(editMin.top, editMax.bottom);
    EXPECT_GT(axis.m_fLabelHeight, 0);
    // Emptied first, so that the check below shows whether the second drawing sets it again.
    axis.Area(GAxis::kAreaEditMax)->m_Rect = GRealRect();
    pGraph->m_pHostDialog = reinterpret_cast<GXPlatformDlg*>(pGraph);
    axis.XDraw(pTarget->GetContext());
    EXPECT_TRUE(axis.Area(GAxis::kAreaEditMax)->m_Rect.IsEmpty());
    // Set back before the fixture tears the graph down, as the pointer stands for no real dialog.
    pGraph->m_pHostDialog = nullptr;
}
TEST_F(GAxisEditTest, TicksAreDrawnFromThePlotSideEdgeOnlyInsideTheRange)
{
    auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    GAxis& axis = pGraph->m_LeftAxis;
    axis.m_fMin = 0;
    axis.m_fMax = 10;
    // A quarter of a page unit is 18 points at 72 points to the unit, and the image has one pixel
    // for each point.
    axis.m_fTickLength = 0.25;
    axis.SetXBounds(GRealRect(0, 0, 1, 4), nullptr);
    axis.ComputeTickValues();
    auto pTarget = GXDrawingTarget::MakeImage(100, 300);
    axis.XDrawTicks(pTarget->GetContext());
    // The major tick of 6 lies at y = 1.6 (115 points), 18 points long from the right edge (72 points).
    auto inked = [&](int x, int y)
    { return pTarget->GetPixel(x, y) != 0 || pTarget->GetPixel(x, y + 1) != 0; };
    // The tick covers x 54 to 72, so 62 is on it and 50 is to its left. Two rows are looked at
    // because 115.2 falls between whole pixels.
    EXPECT_TRUE(inked(62, 114));
    EXPECT_FALSE(inked(50, 114));
    // Its minor tick at 5 is half as long.
    EXPECT_TRUE(inked(66, 143));
    // The minor tick of 9 points covers x 63 to 72 at y = 2, which is 144 points. That leaves 58
    // blank, although a major tick would reach it.
    EXPECT_FALSE(inked(58, 143));
}
} // namespace

namespace
{
TEST_F(GAxisColumnTest, AnEndTypedOnATextAxisIsTheRowOfItsText)
{
    GColumn* pNames = Column({L"red", L"green", L"blue"});
    auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    GAxis& axis = pGraph->m_BaseAxis;
    // On a text axis the ends are row numbers counted from 1, so 1 to 3 covers all three names.
    axis.m_fMin = 1;
    axis.m_fMax = 3;
    axis.m_vColumnIDs = {static_cast<unsigned long>(pNames->GetID())};
    axis.SetXBounds(GRealRect(0, 0, 4, 1), nullptr);
    axis.Area(GAxis::kAreaEditMax)->m_Rect = GRealRect(3, 0, 4, 1);
    // The first pass only reports its new end and the axis keeps 1 to 3, so the second starts from
    // the same range. No cell holds the text 7, so it is refused with an alert even though it is a
    // number.
    for (const auto& [pTyped, bAccepted, nAlerts] :
         {std::tuple{L"green", true, 0u}, std::tuple{L"7", false, 1u}})
    {
        // Closing the edit ended the previous one, so each pass hits the area and opens the editor
        // anew.
        ASSERT_TRUE(axis.IsInsideElementArea(SRealPoint{3.5, 0.5}));
        ASSERT_TRUE(axis.ActivateLocalEdit(L""));
        axis.m_Editor.OSSetSelection(0, -1);
        axis.m_Editor.OSInsertText(pTyped);
        StAlertRecorder alerts(0);
        double fMin = kNaN;
        double fMax = kNaN;
        EXPECT_EQ(axis.DeactivateLocalEdit(true, &fMin, &fMax), bAccepted) << pTyped;
        EXPECT_EQ(alerts.m_vAlerts.size(), nAlerts);
        if (bAccepted)
        {
            // The text green is in the second row.
            EXPECT_EQ(fMax, 2);
        }
    }
}
} // namespace
