/*
 * Exercises a Cartesian graph through its options record, its axis pop-ups, its messages and its
 * editing dialog. Options travel as one record in which many values have a set flag: the graph
 * fills the record, validation returns the number of the check that decided, and applying it
 * changes the values whose flags are on. Pop-up tests fetch a list of names and hand the same list
 * back with an index, because a choice is made by position. Message tests add data or send
 * acquisition changes and look at the ranges or the autoscale count. The editor test scripts a
 * dialog on headless controls and applies one record to two graphs.
 */
#include "Acquisition/ZIDIBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Dialogs/GGraphOptionsOutlets.h"
#include "Graphs/GraphTestSupport.h"
#include "Platform/Controls/GHeadlessControl.h"
#include "Support/StDialogHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
// Serves only as input. It can never be an expected value, since NaN is not equal to itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using Record = SGUIGraphCartesianMultiDlgOptions;

class GUIGraphCartesianTest : public GraphFixture
{
protected:
    // A record with every set flag off.
    static Record Unset()
    {
        Record o;
        // Only flags are cleared. The values keep what a new record holds, which does no harm
        // while their flags are off. Set flags outside the axes are not touched here, so they rest
        // on the record's own defaults.
        for (SXAxis* pX : {&o.m_xAxis})
            pX->m_bColumnSet = pX->m_bAutoscaleSet = pX->m_bMinSet = pX->m_bMaxSet =
                pX->m_bTicksRotatedAngleSet = pX->m_bShowAllValuesAsMajorTicksSet = pX->m_bLogSet = false;
        for (SYAxis* pY : {&o.m_yAxis, &o.m_doubleYAxis})
            pY->m_bTraceIDsSet = pY->m_bAutoscaleSet = pY->m_bMinSet = pY->m_bMaxSet = pY->m_bLabelSet =
                pY->m_bDoubleYAxisSet = pY->m_bLogSet = false;
        return o;
    }
    std::vector<cppstring> Names(EAxisType eAxis) { return m_pGraph->GetPopupColumnNames(eAxis); }
};

TEST_F(GUIGraphCartesianTest, ANewGraphHasTheDefaultRecord)
{
    const Record d = GUIGraphCartesian::GetDefaultSGUIGraphCartesianMultiDlgOptions();
    EXPECT_TRUE(d.m_bShowTraceErrorBarsSet && d.m_bShowTraceErrorBars && d.m_bConnectLines);
    EXPECT_FALSE(d.m_bShowPointProtectors || d.m_bBarGraph || d.m_bShowLegend);
    EXPECT_TRUE(d.m_bAddNewDataSet);
    EXPECT_FALSE(d.m_bDrawRainbowSet);
    EXPECT_EQ(d.m_nMajorTickStyle, 1);
    EXPECT_EQ(d.m_nMinorTickStyle, 0);
    EXPECT_EQ(d.m_majorTickColor, GXColor::GetStandardColor(kColorGray));
    EXPECT_EQ(d.m_xAxis.m_nAutoscale, kAutoscaleLargerOnly);
    EXPECT_DOUBLE_EQ(d.m_yAxis.m_fMax, 100);
    // The log flag is marked as set although its value is false, so applying the default record
    // actively makes the axis linear instead of leaving it as it was.
    EXPECT_TRUE(d.m_xAxis.m_bLogSet && !d.m_xAxis.m_bLog && d.m_xAxis.m_bColumnsNumeric);
    // The graph reads back what it was made with, and its traces are gone.
    const Record g = m_pGraph->GetSGUIGraphCartesianMultiDlgOptions();
    EXPECT_EQ(g.m_nMajorTickStyle, 1);
    EXPECT_DOUBLE_EQ(g.m_xAxis.m_fMax, 100);
    EXPECT_TRUE(g.m_yAxis.m_traceIDs.empty());
    EXPECT_TRUE(m_pGraph->m_bShowMousePosition);
    // In the manual sensor configuration the add-new-data option is left alone.
    Brain()->m_nManualSensorConfig = 1;
    EXPECT_FALSE(GUIGraphCartesian::GetDefaultSGUIGraphCartesianMultiDlgOptions().m_bAddNewDataSet);
    // The configuration is read when the record is built, so it is put back once the check is
    // done.
    Brain()->m_nManualSensorConfig = 0;
}

TEST_F(GUIGraphCartesianTest, ARecordWithoutSetFlagsOnlyResetsEmptyRangesAndStillAnnounces)
{
    ShowTrace({1, 2}, {1, 2});
    m_pGraph->SetYLog(true);
    m_pGraph->m_sTitle = L"Kept";
    // Writing the fields directly bypasses the setters and leaves a range of no width, 5 to 5.
    // This is the one thing that a record without flags still repairs, here to 0 to 100.
    m_pGraph->m_fRightMin = m_pGraph->m_fRightMax = 5;
    auto* pListener = new TestPageObject(Page());
    Page()->InsertObject(pListener, 0, false);
    m_pGraph->RegisterListener(pListener->GetID());
    m_pGraph->SetSGUIGraphCartesianMultiDlgOptions(Unset());
    EXPECT_TRUE(m_pGraph->m_bLeftLog);
    EXPECT_EQ(m_pGraph->m_sTitle, L"Kept");
    EXPECT_DOUBLE_EQ(m_pGraph->m_fRightMin, 0);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fRightMax, 100);
    // The listener must hear of the options even though no flag was on, so a sender cannot rely on
    // the message to mean that an option really differs.
    EXPECT_NE(std::find(pListener->m_vReceived.begin(), pListener->m_vReceived.end(), GMsg::kOptionsChanged),
              pListener->m_vReceived.end());
    // On a logarithmic axis the defaults are 1 to 1000000.
    m_pGraph->SetRightYLog(true);
    m_pGraph->m_fRightMin = m_pGraph->m_fRightMax = 5;
    m_pGraph->SetSGUIGraphCartesianMultiDlgOptions(Unset());
    EXPECT_DOUBLE_EQ(m_pGraph->m_fRightMin, 1);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fRightMax, 1000000);
}

TEST_F(GUIGraphCartesianTest, LogOptionsSwitchTheErrorBarsOffAndInterpolateShowsPoints)
{
    Record o = Unset();
    o.m_bShowTraceErrorBarsSet = o.m_bShowBaseErrorBarsSet = true;
    // Both kinds of error bars are asked for, but only the X axis becomes logarithmic. The base
    // error bars are therefore refused while the trace error bars stay on.
    o.m_bShowTraceErrorBars = o.m_bShowBaseErrorBars = true;
    o.m_xAxis.m_bLogSet = o.m_xAxis.m_bLog = true;
    o.m_bInterpolateSet = o.m_bInterpolate = true;
    // The ranges are made positive first, because a logarithmic axis cannot show zero.
    SetRanges(1, 10, 1, 10);
    m_pGraph->SetSGUIGraphCartesianMultiDlgOptions(o);
    EXPECT_TRUE(m_pGraph->m_bXLog);
    EXPECT_FALSE(m_pGraph->m_bShowBaseErrorBars);
    EXPECT_TRUE(m_pGraph->m_bShowTraceErrorBars);
    // Interpolating needs the examined points, so the one option switches both displays on.
    EXPECT_TRUE(m_pGraph->m_bShowInterpolate && m_pGraph->m_bShowExamine);
}

// The maximum and the width go in, and the two new ends come out. On a logarithmic axis the width
// counts decades.
struct SStripCase
{
    const char* m_pName;
    bool m_bLog;
    double m_fMax;
    double m_fWidth;
    double m_fNewMin;
    double m_fNewMax;
};

class GUIGraphCartesianStripTest : public GUIGraphCartesianTest,
                                   public testing::WithParamInterface<SStripCase>
{
};

TEST_P(GUIGraphCartesianStripTest, TheMinimumCarriesTheStripChartWidth)
{
    const SStripCase& c = GetParam();
    m_pGraph->SetBaseAutoscale(kAutoscaleStripChart);
    m_pGraph->SetXLog(c.m_bLog);
    // The start is 1 on a logarithmic axis, since zero has no logarithm.
    m_pGraph->SetBaseMin(c.m_bLog ? 1 : 0, false);
    m_pGraph->SetBaseMax(c.m_fMax, false);
    Record o = Unset();
    // Only the minimum's flag is on. In strip chart mode that flag applies the width, so the new
    // ends follow from the width and the old range.
    o.m_xAxis.m_bMinSet = true;
    o.m_xAxis.m_fStripChartWidth = c.m_fWidth;
    m_pGraph->SetSGUIGraphCartesianMultiDlgOptions(o);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fBaseMin, c.m_fNewMin);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fBaseMax, c.m_fNewMax);
}

// With a maximum of 20 and a width of 30 the range starts at 0 and grows to 30. With 100 and 30
// the last stretch is kept, 100 - 30 = 70 up to 100. Two decades from 1 reach 100, which is beyond
// the old maximum of 50.
INSTANTIATE_TEST_SUITE_P(Cases, GUIGraphCartesianStripTest,
                         testing::Values(SStripCase{"widerThanTheData", false, 20, 30, 0, 30},
                                         SStripCase{"theLastStretch", false, 100, 30, 70, 100},
                                         SStripCase{"logDecades", true, 50, 2, 1, 100}),
                         [](const testing::TestParamInfo<SStripCase>& info) { return info.param.m_pName; });

// ---- Validation

struct SValidationCase
{
    const char* m_pName;
    // A plain function pointer is enough because the lambdas capture nothing. Each one changes a
    // record that would otherwise pass.
    void (*m_pChange)(Record&);
    // The answer to a question: 0 yes, 1 no.
    int m_nAnswer;
    // 0 means that the record is accepted as it stands. Other numbers name the check that decided,
    // and 9 is also a kind of acceptance: the user agreed to go on without the right axis.
    int32_t m_nExpected;
    // Questions count as alerts too, so an accepted record can still have caused one.
    std::size_t m_nAlerts;
};

class GUIGraphCartesianValidationTest : public GUIGraphCartesianTest,
                                        public testing::WithParamInterface<SValidationCase>
{
};

TEST_P(GUIGraphCartesianValidationTest, TheFirstFailedCheckAnswersOnceWithItsNumber)
{
    const SValidationCase& c = GetParam();
    Record o = GUIGraphCartesian::GetDefaultSGUIGraphCartesianMultiDlgOptions();
    // The default record names no X column and no Y trace, and each of these gaps raises a
    // question. Both are filled in first, so that only the change made by the case can fail.
    o.m_xAxis.m_sColumnNameWithUnits = L"Time (s)";
    o.m_yAxis.m_traceIDs = {7};
    c.m_pChange(o);
    // The recorder must exist before validation starts, because it supplies the answer to any
    // question asked there.
    StAlertRecorder alerts(c.m_nAnswer);
    EXPECT_EQ(GUIGraphCartesian::ValidateGraphCartesianMultiDlgOptions(o), c.m_nExpected);
    EXPECT_EQ(alerts.m_vAlerts.size(), c.m_nAlerts);
}

// The three numbers in a row are the answer given, the expected result and the number of alerts.
// The answer matters where a question is asked: a missing X column gives 0 after yes and 7 after
// no, and a right axis without traces gives 9 after yes and 8 after no. Manual ends that are equal
// and a logarithmic axis from a minimum of 0 share the result 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIGraphCartesianValidationTest,
    testing::Values(
        SValidationCase{"valid", [](Record&) {}, 0, 0, 0},
        SValidationCase{"manualXWithEqualEnds",
                        [](Record& o) { o.m_xAxis.m_nAutoscale = kAutoscaleManual, o.m_xAxis.m_fMax = 0; }, 0,
                        1, 1},
        SValidationCase{"xMinimumNotANumber", [](Record& o) { o.m_xAxis.m_fMin = kNaN; }, 0, 3, 1},
        SValidationCase{"xMaximumNotANumber", [](Record& o) { o.m_xAxis.m_fMax = kNaN; }, 0, 4, 1},
        SValidationCase{"noXColumnAcceptedAtOnce",
                        [](Record& o) { o.m_xAxis.m_sColumnNameWithUnits.clear(); }, 0, 0, 1},
        SValidationCase{"noXColumnRefused", [](Record& o) { o.m_xAxis.m_sColumnNameWithUnits.clear(); }, 1, 7,
                        1},
        SValidationCase{"logXOfText",
                        [](Record& o) { o.m_xAxis.m_bLog = true, o.m_xAxis.m_bColumnsNumeric = false; }, 0,
                        11, 1},
        SValidationCase{"logXFromZero",
                        [](Record& o)
                        { o.m_xAxis.m_bLog = true, o.m_xAxis.m_nAutoscale = kAutoscaleFromZero; },
                        0, 11, 1},
        SValidationCase{"logXFromMinimumZero", [](Record& o) { o.m_xAxis.m_bLog = true; }, 0, 1, 1},
        SValidationCase{"stripWidthNotANumber",
                        [](Record& o) {
                            o.m_xAxis.m_nAutoscale = kAutoscaleStripChart,
                            o.m_xAxis.m_fStripChartWidth = kNaN;
                        },
                        0, 12, 1},
        SValidationCase{"manualYWithEqualEnds",
                        [](Record& o) { o.m_yAxis.m_nAutoscale = kAutoscaleManual, o.m_yAxis.m_fMax = 0; }, 0,
                        2, 1},
        SValidationCase{"yMinimumNotANumberInAnyMode",
                        [](Record& o) { o.m_yAxis.m_nAutoscale = kAutoscaleToData, o.m_yAxis.m_fMin = kNaN; },
                        0, 5, 1},
        SValidationCase{"yMaximumNotANumber", [](Record& o) { o.m_yAxis.m_fMax = kNaN; }, 0, 6, 1},
        SValidationCase{"noYTraceRefused", [](Record& o) { o.m_yAxis.m_traceIDs.clear(); }, 1, 8, 1},
        SValidationCase{"rightAxisWithoutTracesAccepted",
                        [](Record& o) { o.m_doubleYAxis.m_bDoubleYAxis = true; }, 0, 9, 1},
        SValidationCase{"rightAxisWithoutTracesRefused",
                        [](Record& o) { o.m_doubleYAxis.m_bDoubleYAxis = true; }, 1, 8, 1},
        SValidationCase{"sameTracesOnBothAxes",
                        [](Record& o)
                        {
                            o.m_doubleYAxis.m_bDoubleYAxis = true;
                            o.m_doubleYAxis.m_traceIDs = {7, 8};
                            // Replaces the single trace 7 that the test put there, so that the two
                            // axes hold equal lists.
                            o.m_yAxis.m_traceIDs = {7, 8};
                        },
                        0, 10, 2}),
    [](const testing::TestParamInfo<SValidationCase>& info) { return info.param.m_pName; });

TEST_F(GUIGraphCartesianTest, ADialogClosesOnlyOnZeroOrNineWhichDropsTheRightAxis)
{
    Record o;
    o.m_doubleYAxis.m_bDoubleYAxis = true;
    // A refused result must leave the record as it was, because the dialog stays open and goes on
    // using it.
    EXPECT_FALSE(GUIGraphCartesian::IsDialogResultAccepted(8, &o));
    EXPECT_TRUE(o.m_doubleYAxis.m_bDoubleYAxis);
    // The change is made in the record itself, which is why its address is passed: applying the
    // record afterwards then gives a graph without a right axis.
    EXPECT_TRUE(GUIGraphCartesian::IsDialogResultAccepted(9, &o));
    EXPECT_FALSE(o.m_doubleYAxis.m_bDoubleYAxis);
    EXPECT_TRUE(GUIGraphCartesian::IsDialogResultAccepted(0, &o));
}

// ---- The axis-title pop-ups

class GUIGraphCartesianPopupTest : public GUIGraphCartesianTest
{
protected:
    void SetUp() override
    {
        GUIGraphCartesianTest::SetUp();
        // The tests of this fixture work on the Run set. Time is added first, which makes it the
        // base that the first appended trace brings along.
        m_pSet = AddSet(L"Run");
        m_pTime = AddColumn(m_pSet, L"Time", {0, 1, 2});
        m_pPosition = AddColumn(m_pSet, L"Position", {0, 1, 4});
        m_pVelocity = AddColumn(m_pSet, L"Velocity", {1, 2, 3});
    }
    // Expected entries are looked up in the resources, as the pop-up's own are, so the tests do
    // not depend on the wording.
    static cppstring Key(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    // Filled in SetUp; the columns are made by the data set and are not deleted by the fixture.
    GColumn* m_pTime = nullptr;
    GColumn* m_pPosition = nullptr;
    GColumn* m_pVelocity = nullptr;
};

TEST_F(GUIGraphCartesianPopupTest, YNamesLeaveOutTheBaseAndOfferAllTheBaseAndMore)
{
    // Appending Position also makes Time the base, and this decides how the Y list is laid out:
    // the traces on offer come first, then All, then the base by itself.
    m_pGraph->AppendTraceID(static_cast<unsigned long>(m_pPosition->GetID()), 0);
    const std::vector<cppstring> vY = Names(kAxisY);
    EXPECT_EQ(
        vY, (std::vector<cppstring>{L"Position", L"Velocity", Key(L"IDSX_ALL"), L"Time", Key(L"IDSX_MORE")}));
    EXPECT_EQ(Names(kAxisX), (std::vector<cppstring>{L"Time", L"Position", L"Velocity", Key(L"IDSX_MORE")}));
    // All: both columns; the base's own name shows the base as a trace.
    m_pGraph->DoPopupColumnSelection(vY, 2, kAxisY);
    EXPECT_EQ(m_pGraph->GetTraceIDs(false),
              (std::vector<uint64_t>{m_pPosition->GetID(), m_pVelocity->GetID()}));
    // The index still refers to the list fetched at the start, where entry 3 is Time. The choice
    // replaces both traces, and the base is then plotted against itself.
    m_pGraph->DoPopupColumnSelection(vY, 3, kAxisY);
    EXPECT_EQ(m_pGraph->GetTraceIDs(false), std::vector<uint64_t>{m_pTime->GetID()});
    // The X pop-up changes the base.
    m_pGraph->DoPopupColumnSelection(Names(kAxisX), 2, kAxisX);
    // Entry 2 of the X list is Velocity. Unlike the Y list, the X list includes the base, so its
    // positions differ from those in the Y list.
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), m_pVelocity->GetID());
}

TEST_F(GUIGraphCartesianPopupTest, WithoutABaseAllAddsEveryListedColumn)
{
    // No traces: the latest data set's columns are offered.
    m_pSet->m_bLatest = true;
    const std::vector<cppstring> vY = Names(kAxisY);
    // Five entries are the three columns, All and More. There is no base to leave out or to list
    // separately, so All moves from position 2 to position 3.
    ASSERT_EQ(vY.size(), 5u);
    EXPECT_EQ(vY[3], Key(L"IDSX_ALL"));
    m_pGraph->DoPopupColumnSelection(vY, 3, kAxisY);
    EXPECT_EQ(m_pGraph->GetTraceIDs(false).size(), 3u);
    // The graph has to find itself a base while adding the traces, since none was chosen.
    EXPECT_NE(m_pGraph->GetBaseColumnID(), 0u);
}

// ---- Creation, live values and data changes

TEST_F(GUIGraphCartesianTest, ACopyOfTheNewestGraphKeepsItsLookButNotItsContent)
{
    ShowTrace({1, 2}, {1, 2});
    m_pGraph->m_sTitle = L"Mine";
    m_pGraph->m_bDrawRainbow = true;
    m_pGraph->m_nMajorTickStyle = 3;
    m_pGraph->SetBaseAutoscale(kAutoscaleStripChart);
    auto* pNew = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    // The major tick style is taken over as part of the look. The title, the rainbow option, the
    // traces and the base are not, and the strip chart mode falls back to scaling for larger
    // values only.
    pNew->CopyFromMostRecentlyCreated(m_pGraph);
    EXPECT_EQ(pNew->m_nMajorTickStyle, 3);
    EXPECT_TRUE(pNew->m_sTitle.empty());
    EXPECT_FALSE(pNew->m_bDrawRainbow);
    EXPECT_EQ(pNew->GetNumberOfTraces(), 0u);
    EXPECT_EQ(pNew->GetBaseColumnID(), 0u);
    EXPECT_EQ(pNew->m_nBaseAutoscale, kAutoscaleLargerOnly);
    // A graph the user places shows the last column of the first data set.
    pNew->UserCreated();
    // The trace is the last column in the set's child list, and the base comes along with it as it
    // does for any first trace.
    EXPECT_EQ(pNew->GetTraceIDs(false), std::vector<uint64_t>{m_pSet->GetChildIDVector().back()});
    EXPECT_EQ(pNew->GetBaseColumnID(), m_pX->GetID());
}

TEST_F(GUIGraphCartesianTest, LiveValuesNeedABaseValueAndReplaceWhatIsNotANumber)
{
    GColumn* pY = ShowTrace({1, 2}, {1, 2});
    // Only the trace has a value. Without a value for the base column there is no horizontal
    // position, so nothing is shown.
    std::vector<SLiveEWEValue> vValues{{3, pY->GetID()}};
    m_pGraph->Message(GMsg::kLiveEWEValues, &vValues);
    EXPECT_FALSE(m_pGraph->m_bShowLiveEWEValues);
    // Now the base is present but neither value is a number. The points are still shown, with a
    // horizontal position of 5 in place of NaN.
    vValues = {{kNaN, m_pX->GetID()}, {kNaN, pY->GetID()}};
    m_pGraph->Message(GMsg::kLiveEWEValues, &vValues);
    ASSERT_TRUE(m_pGraph->m_bShowLiveEWEValues);
    ASSERT_EQ(m_pGraph->m_vLiveEWEPoints.size(), 2u);
    EXPECT_DOUBLE_EQ(m_pGraph->m_vLiveEWEPoints[0].x, 5);
    EXPECT_DOUBLE_EQ(m_pGraph->m_vLiveEWEPoints[1].x, 5);
    // The end of collection hides the live values without any further data being sent.
    m_pGraph->Message(GMsg::kSourceCollectionStopped, nullptr);
    EXPECT_FALSE(m_pGraph->m_bShowLiveEWEValues);
}

TEST_F(GUIGraphCartesianTest, NewValuesOutsideTheRangeAutoscale)
{
    GColumn* pY = ShowTrace({1, 2}, {1, 2});
    // Showing the trace may already have autoscaled the graph, so the checks compare with this
    // count and not with zero.
    const uint64_t nBefore = m_pGraph->m_nAutoscaleCount;
    // The X value is added before the Y value, so the new row is complete when the change is
    // reported. Rows count from 0, so after two values the new one is row 2.
    m_pX->AddValueCell(3);
    pY->AddValueCell(5);
    m_pGraph->DependentColumnDataChanged(SColumnDataChange{pY->GetID(), 2, 2, true});
    EXPECT_EQ(m_pGraph->m_nAutoscaleCount, nBefore);
    m_pX->AddValueCell(4);
    pY->AddValueCell(50);
    m_pGraph->DependentColumnDataChanged(SColumnDataChange{pY->GetID(), 3, 3, true});
    // 5 fitted into the range and caused no scaling, while 50 lies outside it and causes exactly
    // one.
    EXPECT_EQ(m_pGraph->m_nAutoscaleCount, nBefore + 1);
    // A manual graph only redraws.
    m_pGraph->m_nLeftAutoscale = kAutoscaleManual;
    m_pGraph->m_nBaseAutoscale = kAutoscaleManual;
    // The same record that caused scaling a moment ago must leave the count alone, now that both
    // axes are manual.
    m_pGraph->DependentColumnDataChanged(SColumnDataChange{pY->GetID(), 3, 3, true});
    EXPECT_EQ(m_pGraph->m_nAutoscaleCount, nBefore + 1);
}

TEST_F(GUIGraphCartesianTest, CollectionLengthAndSensorRangeFollowOnlyWhenNearTheEnd)
{
    GColumn* pY = ShowTrace({1, 2}, {1, 2});
    m_pGraph->SetBaseMax(9.5, false);
    // The record gives the old length 10 and the new length 20. An axis ending at 9.5 is close
    // enough to the old end to follow to 20; one ending at 8 is taken as the user's own choice and
    // stays.
    SCollectionLengthChange length{m_pX->GetID(), 10, 20};
    m_pGraph->Message(GMsg::kCollectionLengthChanged, &length);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fBaseMax, 20);
    m_pGraph->SetBaseMax(8, false);
    m_pGraph->Message(GMsg::kCollectionLengthChanged, &length);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fBaseMax, 8);
    // The old range 0 to 10 comes first and the new range -5 to 5 second. The left axis takes over
    // the new ends.
    SSensorRangeChange range{0, 10, -5, 5, pY->GetID()};
    m_pGraph->Message(GMsg::kSensorRangeChanged, &range);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fLeftMin, -5);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fLeftMax, 5);
    // The old range in this record ends at 50, far from the axis end at 5, so the axis keeps its
    // own range.
    range = SSensorRangeChange{0, 50, 0, 1, pY->GetID()};
    m_pGraph->Message(GMsg::kSensorRangeChanged, &range);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fLeftMax, 5);
}

TEST_F(GUIGraphCartesianTest, ANewStripChartIsATenthOfTheCollectionWide)
{
    ZIDIBrain* pBrain = DevUZABrain(false);
    // Without an acquisition manager there is no collection record to take the duration from, so
    // the test is skipped and does not count as failed.
    if (pBrain == nullptr || pBrain->GetCollectionRecord(false) == nullptr)
        GTEST_SKIP() << "no acquisition manager in this environment";
    // A tenth of 30 is 3, which becomes the base maximum, with the minimum at 0. The duration and
    // the strip chart mode must both be in place before the set-up message is sent.
    pBrain->GetCollectionRecord(false)->m_fMaxDuration = 30;
    m_pGraph->SetBaseAutoscale(kAutoscaleStripChart);
    m_pGraph->Message(GMsg::kSetUpNewObject, m_pGraph);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fBaseMax, 3);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fBaseMin, 0);
}

TEST_F(GUIGraphCartesianTest, TheGraphElementRoundTripsThroughAFile)
{
    ShowTrace({1, 2}, {1, 2});
    m_pGraph->m_sTitle = L"Saved";
    m_pGraph->m_nMajorTickStyle = 4;
    // The value is set without saving it as the default, so the check on 42 shows that the current
    // end is what reaches the file.
    m_pGraph->SetBaseMax(42, false);
    auto* pRead = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    RoundTripThroughFile(*m_pGraph, *pRead, kTagPageGraphCartesian);
    // Both graphs are compared through their options records, so the test also covers the way from
    // the fields that were read to the dialog's values.
    const Record a = m_pGraph->GetSGUIGraphCartesianMultiDlgOptions();
    const Record b = pRead->GetSGUIGraphCartesianMultiDlgOptions();
    EXPECT_EQ(b.m_sTitle, L"Saved");
    EXPECT_EQ(b.m_nMajorTickStyle, 4);
    EXPECT_DOUBLE_EQ(b.m_xAxis.m_fMax, 42);
    EXPECT_EQ(b.m_yAxis.m_traceIDs, a.m_yAxis.m_traceIDs);
    EXPECT_EQ(pRead->GetContextualMenuString(),
              QBXResourceStrings::StringValueForKey(L"IDSX_RMB_GRAPH_CARTESIAN"));
}
} // namespace

namespace
{
// The page's editor of Cartesian graphs, its dialog played on headless controls.
class GUIGraphCartesianEditorTest : public GUIGraphCartesianTest
{
protected:
    void SetUp() override
    {
        GUIGraphCartesianTest::SetUp();
        // The kinds are declared before a dialog opens, so that these two outlets act as data
        // browsers with checked items.
        m_Host.SetKind(OutletNameForControlID(IDC_AXISOPTIONS_DATA_BROWSER), EControlKind::kDataBrowser);
        m_Host.SetKind(OutletNameForControlID(IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER), EControlKind::kDataBrowser);
    }
    // The host finds its controls by outlet name, so the ID is translated first.
    GHeadlessControl& Control(GControlID nID) { return m_Host.Control(OutletNameForControlID(nID)); }

    StDialogHost m_Host;
};

TEST_F(GUIGraphCartesianEditorTest, GraphsThatDifferShowMixedAndKeepTheirOwnValues)
{
    GColumn* pA = ShowTrace({1, 2}, {1, 2});
    auto* pOther = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    GColumn* pB = AddColumn(m_pSet, L"B", {3, 4});
    pOther->AppendTraceID(static_cast<unsigned long>(pB->GetID()), 0);
    // The graphs now differ in two ways, in their traces and in the right log flag. The dialog can
    // show neither as a single value.
    pOther->SetRightYLog(true);
    // The steps are only stored here and run in order inside the edit call below. The lambda
    // captures by reference, so it depends on this test's scope still being alive at that time.
    m_Host.Script({StDialogHost::Call(
                       [&](GHeadlessControlStore&)
                       {
                           // The two graphs have no trace in common, so no item is checked; the
                           // log box shows the mixed state because one graph has the flag and the
                           // other does not.
                           EXPECT_TRUE(Control(IDC_AXISOPTIONS_DATA_BROWSER).CheckedItemIDs().empty());
                           EXPECT_EQ(Control(IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB).m_nState, GControlPeer::kStateMixed);
                       }),
                   StDialogHost::Type(OutletNameForControlID(IDC_GRAPH_CARTESIAN_OPTIONS_GRAPH_TITLE_ED), L"Both"),
                   StDialogHost::OK()});
    Page()->EditGraphCartesianOptions({m_pGraph, pOther});
    ASSERT_EQ(m_Host.m_vShown, std::vector<std::string>{"GraphCartesianOptsDlg"});
    // A control left in its mixed state must not be applied, otherwise both graphs would end up
    // with the same traces and log flag. The typed title is a definite value and goes to both.
    EXPECT_EQ(m_pGraph->GetTraceIDs(false), std::vector<uint64_t>{pA->GetID()});
    EXPECT_EQ(pOther->GetTraceIDs(false), std::vector<uint64_t>{pB->GetID()});
    EXPECT_TRUE(pOther->m_bRightLog);
    EXPECT_FALSE(m_pGraph->m_bRightLog);
    EXPECT_EQ(m_pGraph->m_sTitle, L"Both");
    EXPECT_EQ(pOther->m_sTitle, L"Both");
}
} // namespace
