/*
 * Checks how a graph chooses axis labels and widened axis ranges, how it answers messages, where
 * it places helper boxes, and what it reports about the current page's graphs. The parameterized
 * suites feed numbers to static GUIGraph functions, while the fixture tests put real graphs,
 * columns and helpers on a test page. Message tests send a message, then read public counters and
 * flags on the graph, its legend or a listening object. Pending messages sit in one queue shared
 * through GMessenger, so tests that count them empty it first and deliver it themselves.
 */
#include "Graphs/GUIGraph.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GAxis.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/SExamineInfo.h"
#include "Pages/PageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double kInf = std::numeric_limits<double>::infinity();

struct SPlacesCase
{
    const char* m_pName;
    std::vector<double> m_vTicks;
    int m_nPlaces;
};

class GUIGraphPlacesTest : public testing::TestWithParam<SPlacesCase>
{
};

// The number of places comes from the ticks alone; no column takes part here.
TEST_P(GUIGraphPlacesTest, DecimalPlacesFollowTheTickStep)
{
    EXPECT_EQ(GUIGraph::GetNumDecimalPlacesToUse(GetParam().m_vTicks), GetParam().m_nPlaces);
}

// The step's size sets the count, not the digits needed to write the step exactly: 0.25 gets 1
// place although it has two decimals, and 0.01 gets 2. One tick or equal ticks give no step and
// therefore 0 places, and an infinite span ends at 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIGraphPlacesTest,
    testing::Values(SPlacesCase{"quarters", {0, 0.25, 0.5}, 1}, SPlacesCase{"hundredths", {0, 0.01, 0.02}, 2},
                    SPlacesCase{"tens", {0, 10, 20}, 0}, SPlacesCase{"singleTick", {5}, 0},
                    SPlacesCase{"equalTicks", {3, 3}, 0}, SPlacesCase{"infiniteSpan", {0, kInf}, 10}),
    [](const testing::TestParamInfo<SPlacesCase>& info) { return info.param.m_pName; });

// Both points hold a range rather than a position: x is the low end and y the high end.
struct SNextTickCase
{
    const char* m_pName;
    SRealPoint m_Range;
    bool m_bLog;
    SRealPoint m_Expected;
};

class GUIGraphNextTickTest : public testing::TestWithParam<SNextTickCase>
{
};

// The ends are compared with a tolerance because a tick found by multiplying or taking powers need
// not be exact in a double.
TEST_P(GUIGraphNextTickTest, RangesWidenToTheMinorTickGrid)
{
    const SNextTickCase& c = GetParam();
    const SRealPoint result = GUIGraph::ComputeAutoscaleNextTick(c.m_Range, c.m_bLog);
    EXPECT_NEAR(result.x, c.m_Expected.x, 1e-9);
    EXPECT_NEAR(result.y, c.m_Expected.y, 1e-9);
}

// Linear ends move outward to the next whole unit: 0.3 goes down to 0, -3.7 to -4, and 12.2 up to
// 13. That grid is finer than the labelled ticks, since the same range -3.7 to 12.2 is labelled in
// steps of 5 further down. An end already on the grid, such as 0, stays. On the logarithmic axis
// 450 goes to 500, the next multiple of its own decade, 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIGraphNextTickTest,
    testing::Values(SNextTickCase{"linearBothEnds", {0.3, 9.7}, false, {0, 10}},
                    SNextTickCase{"linearAnchorStays", {0, 9.7}, false, {0, 10}},
                    SNextTickCase{"linearNegative", {-3.7, 12.2}, false, {-4, 13}},
                    // The low end of a logarithmic axis would go to 0 and stays; the high end rounds up.
                    SNextTickCase{"logLowEndKept", {2, 450}, true, {2, 500}},
                    SNextTickCase{"logAnchorStays", {1, 450}, true, {1, 500}}),
    [](const testing::TestParamInfo<SNextTickCase>& info) { return info.param.m_pName; });

// Builds the graphs, helpers and data the tests share. The objects are made for the fixture's
// page, and data sets go into the data world of its document, so columns can be found by ID as the
// graph does it.
class GUIGraphTest : public PageObjectTest
{
protected:
    GUIGraph2D* AddGraph(const GRealRect& bounds = GRealRect(0, 0, 6, 4))
    {
        auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
        pGraph->SetXBounds(bounds);
        return pGraph;
    }
    // The helper is created for the page first and then handed to the graph as a subordinate,
    // which is what makes a helper belong to one graph and not to another. The type must name a
    // GUIHelper, since the cast gives null for anything else.
    GUIHelper* AddHelper(GUIGraph* pGraph, EStdObjectType eType)
    {
        auto* pHelper = dynamic_cast<GUIHelper*>(GDocument::FactoryCreate(eType, Page()));
        pGraph->AddSubordinateObject(pHelper);
        return pHelper;
    }
    // Cells are filled from row 0 in the order given. An empty list leaves a column without cell
    // text, which is enough for tests that need just an ID, a name or precision settings.
    GColumn* AddColumn(GDataSet* pSet, const cppstring& sName, const std::vector<cppstring>& vCells = {})
    {
        GColumn* pColumn = pSet->AddNewColumn(sName);
        for (std::size_t i = 0; i < vCells.size(); ++i)
            pColumn->SetCellFromText(i, vCells[i]);
        return pColumn;
    }
    GDataSet* Run() { return Brain()->m_pDataWorld->AddNewDataSet(L"Run"); }
};

// ---- Labels

TEST_F(GUIGraphTest, LogLabelsArePowersOfTenWithSuperscriptExponentsAndNonPositiveTicksGetNone)
{
    // The exponent is the tick's power of ten, so 0.01 becomes 10⁻², and 1 is written as 10⁰
    // rather than as 1.
    EXPECT_EQ(GUIGraph::GetTickStrings({0.01, 0.1, 1, 10}, {}, true),
              (std::vector<cppstring>{L"10⁻²", L"10⁻¹", L"10⁰", L"10¹"}));
    // Zero and negative ticks have no logarithm. They still get an empty string, so that label i
    // belongs to tick i.
    EXPECT_EQ(GUIGraph::GetTickStrings({-1, 0, 100}, {}, true), (std::vector<cppstring>{L"", L"", L"10²"}));
}

// Crowded logarithmic labels are blanked, not removed. The result keeps one entry per tick, and
// the gap between written labels grows with the number of ticks.
TEST_F(GUIGraphTest, ManyLogTicksAreThinned)
{
    std::vector<double> vTicks;
    for (int i = 0; i < 25; ++i)
        vTicks.push_back(std::pow(10.0, i));
    const std::vector<cppstring> vLabels = GUIGraph::GetTickStrings(vTicks, {}, true);
    ASSERT_EQ(vLabels.size(), 25u);
    // With 25 ticks each third one keeps its label: 0, 3, 6 and so on up to 24, which makes 9
    // labels.
    for (std::size_t i = 0; i < vLabels.size(); ++i)
        EXPECT_EQ(vLabels[i].empty(), i % 3 != 0) << i;
    std::vector<double> vTwelve(vTicks.begin(), vTicks.begin() + 12);
    const std::vector<cppstring> vEvery2nd = GUIGraph::GetTickStrings(vTwelve, {}, true);
    // Twelve ticks are thinned by two. A written label at 10 rules out a gap of three, as 10 is no
    // multiple of 3, and a blank at 11 rules out no thinning at all.
    EXPECT_FALSE(vEvery2nd[10].empty());
    EXPECT_TRUE(vEvery2nd[11].empty());
}

TEST_F(GUIGraphTest, LinearLabelsTakeTheStepsPlacesOrAColumnsSignificantFigures)
{
    // A step of 0.5 asks for one place, and whole ticks get it too, so the labels read 0.0 and
    // 1.0.
    EXPECT_EQ(GUIGraph::GetTickStrings({0, 0.5, 1}, {}, false),
              (std::vector<cppstring>{L"0.0", L"0.5", L"1.0"}));
    // A text column replaces the numbers by its cells. Ticks count rows from 1 while the cells are
    // filled from row 0, so tick 1 shows red.
    GDataSet* pRun = Run();
    GColumn* pText = AddColumn(pRun, L"Name", {L"red", L"green", L"blue"});
    EXPECT_EQ(GUIGraph::GetTickStrings({1, 2, 3}, {static_cast<unsigned long>(pText->GetID())}, false),
              (std::vector<cppstring>{L"red", L"green", L"blue"}));
    // This column has no cells; its precision settings alone shape the labels. Both flags have to
    // be off for m_nPrecision to count as significant figures that are really used.
    GColumn* pSignificant = AddColumn(pRun, L"Y");
    pSignificant->m_bPrecisionIsDecimal = false;
    pSignificant->m_bAutomaticDecimal = false;
    pSignificant->m_nPrecision = 3;
    // Three significant figures give 5.00 and 10.0, so the number of decimals varies along the
    // axis. Zero has no leading digit to count from and is written plainly.
    EXPECT_EQ(
        GUIGraph::GetTickStrings({0, 5, 10}, {static_cast<unsigned long>(pSignificant->GetID())}, false),
        (std::vector<cppstring>{L"0", L"5.00", L"10.0"}));
    EXPECT_TRUE(GUIGraph::GetTickStrings({}, {}, false).empty());
}

// The ticks of a range, labelled with the step's places or a column's significant figures: the labels of
// every two different ticks differ, with more places only where the Part's would repeat.
struct SDistinctLabelsCase
{
    const char* m_pName;
    double m_fLow;
    double m_fHigh;
    int m_nSignificant; // a column's significant figures; 0: no column
    // Empty: only that they differ.
    std::vector<cppstring> m_vLabels;
};

class GUIGraphDistinctLabelsTest : public GUIGraphTest,
                                   public testing::WithParamInterface<SDistinctLabelsCase>
{
};

// Runs the real path of an axis: GAxis computes the ticks of the range, then GetTickStrings labels
// them. A case therefore states a range and not its ticks, and its expected labels also depend on
// the step GAxis picks.
TEST_P(GUIGraphDistinctLabelsTest, DifferentTicksNeverShareALabel)
{
    const SDistinctLabelsCase& c = GetParam();
    std::vector<double> vTicks;
    unsigned long nMinor = 0;
    GAxis::ComputeAxisTicks(c.m_fLow, c.m_fHigh, &vTicks, &nMinor, false, 0);
    // With fewer than two ticks the loop below would compare nothing and the test would pass
    // without proving anything.
    ASSERT_GE(vTicks.size(), 2u);
    std::vector<unsigned long> vColumns;
    // A count of 0 leaves the list of columns empty, so the labels take their places from the
    // step.
    if (c.m_nSignificant > 0)
    {
        GColumn* pColumn = AddColumn(Run(), L"Y");
        pColumn->m_bPrecisionIsDecimal = false;
        pColumn->m_bAutomaticDecimal = false;
        pColumn->m_nPrecision = c.m_nSignificant;
        vColumns.push_back(static_cast<unsigned long>(pColumn->GetID()));
    }
    const std::vector<cppstring> vLabels = GUIGraph::GetTickStrings(vTicks, vColumns, false);
    ASSERT_EQ(vLabels.size(), vTicks.size());
    // Comparing neighbours is enough: the ticks ascend and rounding keeps their order, so two
    // ticks that share a label would give it to the ticks between them as well.
    for (std::size_t i = 1; i < vLabels.size(); ++i)
    {
        EXPECT_NE(vLabels[i - 1], vLabels[i]) << vTicks[i - 1] << " and " << vTicks[i];
    }
    // A case without a list, such as the range around zero of 3e-300, checks just that neighbours
    // differ.
    if (!c.m_vLabels.empty())
    {
        EXPECT_EQ(vLabels, c.m_vLabels);
    }
}

// A column's precision is a wish that gives way when labels would repeat. With 2 significant
// figures, 1000.2 and 1000.4 would both round to 1000, so the ticks from 1000 to 1001 get the one
// decimal that their step of 0.2 needs. With 3 figures, the ticks from 0 to 10 already differ and
// keep the column's form, 2.00 up to 10.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIGraphDistinctLabelsTest,
    testing::Values(
        // Half steps that the places round both ways, one more place.
        SDistinctLabelsCase{
            "halfTrillionSteps", 1e12, 3e12, 0, {L"1.0E+12", L"1.5E+12", L"2.0E+12", L"2.5E+12", L"3.0E+12"}},
        // Twelve general digits show 1 for every tick; fixed places tell them apart.
        SDistinctLabelsCase{"onePlusOrMinusAPicoUnit",
                            1 - 1e-12,
                            1 + 1e-12,
                            0,
                            {L"0.9999999999990", L"0.9999999999995", L"1.0000000000000", L"1.0000000000005",
                             L"1.0000000000010"}},
        // The scientific form of the places shows too few digits: more of them.
        SDistinctLabelsCase{"aMillionPlusOrMinusAMicroUnit",
                            1e6 - 1e-6,
                            1e6 + 1e-6,
                            0,
                            {L"9.9999999999900E+05", L"9.9999999999950E+05", L"1.0000000000000E+06",
                             L"1.0000000000005E+06", L"1.0000000000010E+06"}},
        SDistinctLabelsCase{"aroundZeroBelowTheSmallestSpan", -3e-300, 3e-300, 0, {}},
        SDistinctLabelsCase{"significantFiguresRaised",
                            1000,
                            1001,
                            2,
                            {L"1000.0", L"1000.2", L"1000.4", L"1000.6", L"1000.8", L"1001.0"}},
        // The Part's labels where they already differ.
        SDistinctLabelsCase{"tens", 0, 10, 0, {L"0", L"2", L"4", L"6", L"8", L"10"}},
        SDistinctLabelsCase{"ones", 0, 5, 0, {L"0", L"1", L"2", L"3", L"4", L"5"}},
        SDistinctLabelsCase{"negativeStart", -3.7, 12.2, 0, {L"-5", L"0", L"5", L"10", L"15"}},
        SDistinctLabelsCase{"tenths", 0, 1, 0, {L"0.0", L"0.2", L"0.4", L"0.6", L"0.8", L"1.0"}},
        SDistinctLabelsCase{"millions",
                            1e6,
                            2e6,
                            0,
                            {L"1000000", L"1200000", L"1400000", L"1600000", L"1800000", L"2000000"}},
        SDistinctLabelsCase{"millionths",
                            0,
                            1e-5,
                            0,
                            {L"0.000000", L"0.000002", L"0.000004", L"0.000006", L"0.000008", L"0.000010"}},
        SDistinctLabelsCase{
            "significantFiguresThatDiffer", 0, 10, 3, {L"0", L"2.00", L"4.00", L"6.00", L"8.00", L"10.0"}}),
    [](const testing::TestParamInfo<SDistinctLabelsCase>& info) { return info.param.m_pName; });

// The largest precision wins, and the kind, decimal or significant, is that of the column it came
// from.
TEST_F(GUIGraphTest, PrecisionIsTheLargestAmongDataObjects)
{
    // Starts as false so that the check for true shows that the call writes the flag even for an
    // empty list.
    bool bSignificant = false;
    EXPECT_EQ(GUIGraph::GetPrecision({}, &bSignificant), 0);
    EXPECT_TRUE(bSignificant);
    GDataSet* pRun = Run();
    GColumn* pTwo = AddColumn(pRun, L"A");
    pTwo->m_nPrecision = 2;
    GColumn* pThree = AddColumn(pRun, L"B");
    pThree->m_nPrecision = 3;
    pThree->m_bPrecisionIsDecimal = false;
    // The ID 999999 belongs to no column made here and has to be passed over. Column B brings 3
    // significant figures and column A 2 decimals, so the result is 3 and significant. The order
    // of the list does not favour the winner's neighbour.
    EXPECT_EQ(GUIGraph::GetPrecision({pThree->GetID(), 999999, pTwo->GetID()}, &bSignificant), 3);
    EXPECT_TRUE(bSignificant);
    EXPECT_EQ(GUIGraph::GetPrecision({pTwo->GetID()}, &bSignificant), 2);
    EXPECT_FALSE(bSignificant);
}

// ---- Messages

TEST_F(GUIGraphTest, AutoscaleUsesTheGivenModeOrSixWithoutOne)
{
    GUIGraph2D* pGraph = AddGraph();
    pGraph->Message(GMsg::kAutoscale, nullptr);
    EXPECT_EQ(pGraph->m_nLastAutoscaleMode, kAutoscaleZeroOrData);
    int32_t nMode = kAutoscaleManual;
    pGraph->Message(GMsg::kAutoscale, &nMode);
    EXPECT_EQ(pGraph->m_nLastAutoscaleMode, kAutoscaleManual);
}

// Three deliveries of the same message differ in the sender's ID and in the link: the graph's own
// ID, another graph without a link, then that graph with one. The redraw counter may move at the
// third alone.
TEST_F(GUIGraphTest, ExamineMovedInALinkedGraphRedrawsButNotFromItselfOrAnUnlinkedOne)
{
    GUIGraph2D* pGraph = AddGraph();
    GUIGraph2D* pOther = AddGraph();
    ASSERT_NE(pGraph->GetView(), nullptr);
    const int nRedraws = pGraph->GetView()->m_nFullRedraws;
    // Starts with the receiving graph's own ID, as if the graph heard its own announcement.
    SExamineInfo info{pGraph->GetID(), SRealPoint{1, 2}, pGraph->GetBaseNameWithUnits(), {}, {}};
    pGraph->Message(GMsg::kToAllPageObjects2, &info);
    info.m_nGraphID = pOther->GetID();
    pGraph->Message(GMsg::kToAllPageObjects2, &info);
    EXPECT_EQ(pGraph->GetView()->m_nFullRedraws, nRedraws);
    // The link is set on the receiving graph and names the sender; the sender itself is not linked
    // back here.
    pGraph->SetXLinkIDs({pOther->GetID()});
    pGraph->Message(GMsg::kToAllPageObjects2, &info);
    EXPECT_EQ(pGraph->GetView()->m_nFullRedraws, nRedraws + 1);
    // Without a base column nothing is read, so the examined point stays.
    EXPECT_NE(pGraph->m_ExaminePoint, (SRealPoint{1, 2}));
}

TEST_F(GUIGraphTest, DataChangesWithoutDataRefreshOnlyTheLegend)
{
    GUIGraph2D* pGraph = AddGraph();
    pGraph->Message(GMsg::kLegendOn, nullptr);
    GUIHelper* pLegend = dynamic_cast<GUIHelper*>(
        GStdObject::GetStdObjectPtr(pGraph->GetFirstBroadcastIDOfType(kStdObjectTypePageHelperLegend)));
    ASSERT_NE(pLegend, nullptr);
    // Turning the legend on may have queued messages. Emptying the queue lets the zero counts
    // below speak for the two data messages alone.
    GMessenger::ClearPendingMessages();
    const uint64_t nRefreshes = pLegend->m_nRefreshCount;
    // Changed cells leave the legend as it is, while a changed range refreshes it once and
    // directly. Neither queues later work, because the graph has no data to validate or rescale.
    pGraph->Message(GMsg::kColumnCellsChanged, nullptr);
    EXPECT_EQ(pLegend->m_nRefreshCount, nRefreshes);
    EXPECT_EQ(GMessenger::gPendingMessages.size(), 0u);
    pGraph->Message(GMsg::kColumnRangeChanged, nullptr);
    EXPECT_EQ(pLegend->m_nRefreshCount, nRefreshes + 1);
    EXPECT_EQ(GMessenger::gPendingMessages.size(), 0u);
}

TEST_F(GUIGraphTest, ALegendIsCreatedOnceAndRefreshedEachTime)
{
    GUIGraph2D* pGraph = AddGraph();
    pGraph->CreateLegendHelper();
    // The ID is kept because the pointer is of no use after the deletion at the end; looking the
    // ID up must then give null.
    const uint64_t nLegendID = pGraph->GetFirstBroadcastIDOfType(kStdObjectTypePageHelperLegend);
    auto* pLegend = dynamic_cast<GUIHelper*>(GStdObject::GetStdObjectPtr(nLegendID));
    ASSERT_NE(pLegend, nullptr);
    EXPECT_EQ(pLegend->m_nInitialBoundsSet, 1);
    EXPECT_TRUE(pLegend->m_bSelected);
    const uint64_t nRefreshes = pLegend->m_nRefreshCount;
    // The second call must find the existing legend: the page still holds one, and its refresh
    // count rises by one.
    pGraph->CreateLegendHelper();
    EXPECT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageHelperLegend).size(), 1u);
    EXPECT_EQ(pLegend->m_nRefreshCount, nRefreshes + 1);
    // Hiding tags it; the next deletion of tagged children removes it.
    pGraph->Message(GMsg::kLegendOff, nullptr);
    EXPECT_FALSE(pGraph->m_bShowLegend);
    Page()->DeleteTaggedChildren();
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nLegendID), nullptr);
}

// Examine, interpolate and tangent share one helper box, so closing it has to clear the three
// flags together. The ID is checked against the graph's own helpers first.
TEST_F(GUIGraphTest, ClosingTheExamineHelperTurnsExamineInterpolateAndTangentOff)
{
    GUIGraph2D* pGraph = AddGraph();
    GUIGraph2D* pOther = AddGraph();
    GUIHelper* pExamine = AddHelper(pGraph, kStdObjectTypePageHelperPointsTangent);
    GUIHelper* pForeign = AddHelper(pOther, kStdObjectTypePageHelperPointsTangent);
    for (GUIGraph* p : {static_cast<GUIGraph*>(pGraph), static_cast<GUIGraph*>(pOther)})
        p->m_bShowExamine = p->m_bShowInterpolate = p->m_bShowTangent = true;
    // This helper belongs to the other graph, so its closing must leave the flags here alone.
    pGraph->HelperObjectClosed(static_cast<unsigned long>(pForeign->GetID()));
    EXPECT_TRUE(pGraph->m_bShowExamine);
    // The message passes the address of the ID, where HelperObjectClosed takes the ID itself.
    // Going through Message here covers that path as well.
    uint64_t nID = pExamine->GetID();
    pGraph->Message(GMsg::kHelperClosed, &nID);
    EXPECT_FALSE(pGraph->m_bShowExamine || pGraph->m_bShowInterpolate || pGraph->m_bShowTangent);
    // The link to the closed helper is gone too, so the graph no longer sends to an object about
    // to disappear.
    EXPECT_FALSE(pGraph->IsBroadcastingTo(nID));
    EXPECT_TRUE(pOther->m_bShowExamine);
}

// Data changes do not validate the graph at once. They leave work in the pending queue, and the
// graph rescales and reports to its listeners when the queue is delivered.
TEST_F(GUIGraphTest, ChangesOfOnePassValidateAfterThem)
{
    GDataSet* pRun = Run();
    GColumn* pX = AddColumn(pRun, L"X");
    GColumn* pY = AddColumn(pRun, L"Y");
    GUIGraph2D* pGraph = AddGraph();
    // Just the Y column is given. The graph finds the base column X in the same data set, and
    // without it there would be no trace to validate.
    pGraph->AppendTraceID(static_cast<unsigned long>(pY->GetID()), 0);
    ASSERT_EQ(pGraph->GetBaseColumnID(), pX->GetID());
    int nValidated = 0;
    // A plain page object that records what it receives. It must be registered before the changes,
    // or a notice sent too early would go unseen.
    TestPageObject* pListener = AddObject(GRealRect(0, 0, 1, 1));
    pGraph->RegisterListener(pListener->GetID());
    GMessenger::ClearPendingMessages();
    pGraph->Message(GMsg::kColumnCellsChanged, pY);
    pGraph->Message(GMsg::kColumnOptionsChanged, pY);
    // Read after both changes, so that the rise checked below can come from the delivery alone.
    const uint64_t nScales = pGraph->m_nAutoscaleCount;
    EXPECT_EQ(std::count(pListener->m_vReceived.begin(), pListener->m_vReceived.end(), GMsg::kGraphValidated),
              0);
    GMessenger::DeliverAllPendingMessages();
    for (GMsg::EMessage e : pListener->m_vReceived)
        nValidated += e == GMsg::kGraphValidated ? 1 : 0;
    // At least one notice is required; the exact number is left open, since delivery may bring on
    // further validation.
    EXPECT_GE(nValidated, 1);
    EXPECT_GT(pGraph->m_nAutoscaleCount, nScales);
    EXPECT_EQ(pGraph->m_nLastAutoscaleMode, kAutoscaleEachByOwnMode);
}

// ---- Helper placement

TEST_F(GUIGraphTest, HelpersAreStaggeredAndWrapInsideTheGraph)
{
    GUIGraph2D* pGraph = AddGraph(GRealRect(1, 1, 5, 5));
    std::vector<SRealPoint> vPlaces;
    for (int i = 0; i < 5; ++i)
    {
        auto* pHelper = new GUIHelperDataCurveFit(Page());
        pHelper->SetXBounds(GRealRect(0, 0, 1, 0.5));
        pGraph->AddHelperDataObjectWithOffset(pHelper, nullptr);
        vPlaces.push_back(SRealPoint{pHelper->GetXBounds().left, pHelper->GetXBounds().top});
        // The box takes its size from its lines at the graph's next layout.
        EXPECT_NEAR(pHelper->GetXBounds().Width(), 0, 1e-12);
        // The subordinate offset is measured from the graph's left edge, which is at 1: a box at
        // 2.5 has an offset of 1.5.
        EXPECT_NEAR(pHelper->m_SubordinateOffset.x, vPlaces.back().x - 1, 1e-12);
        EXPECT_TRUE(pHelper->IsRangeSet());
    }
    // 2.5, 3.25, 4, 4.75, then past the right edge: the next column, half a step lower.
    const double vLeft[] = {2.5, 3.25, 4, 4.75, 3.25};
    // The step is 0.75. A fifth box at 5.5 would lie beyond the edge at 5, so it starts again at
    // the second place across, 3.25, and at 2.5 + 0.375 = 2.875 down. The half step keeps it from
    // covering the box at (3.25, 3.25).
    const double vTop[] = {2.5, 3.25, 4, 4.75, 2.875};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_NEAR(vPlaces[i].x, vLeft[i], 1e-12) << i;
        EXPECT_NEAR(vPlaces[i].y, vTop[i], 1e-12) << i;
    }
}

// Bounds read back from a document lie a hair off the places a new box or annotation computes: the place
// counted as free, and the new one covered the old.
TEST_F(GUIGraphTest, ABoxOrAnnotationAHairOffAPlaceTakesIt)
{
    const struct
    {
        const char* m_pName;
        EStdObjectType m_eType;
    } kCases[] = {{"fit box", kStdObjectTypePageHelperDataCurveFit},
                  {"annotation", kStdObjectTypePageTextAnnotation}};
    for (const auto& c : kCases)
        for (const double fHair : {1e-7, -4e-6})
        {
            SCOPED_TRACE(std::string(c.m_pName) + " " + std::to_string(fHair));
            // A new graph for each round, so that boxes of earlier rounds do not take places in
            // it.
            GUIGraph2D* pGraph = AddGraph(GRealRect(1, 1, 5, 5));
            // Adds one object the way the graph does it and returns the last of its type among the
            // graph's subordinates. This relies on new subordinates being listed at the end.
            const auto Add = [&]() -> GUIObject*
            {
                if (c.m_eType == kStdObjectTypePageHelperDataCurveFit)
                    pGraph->AddHelperDataObjectWithOffset(new GUIHelperDataCurveFit(Page()), nullptr);
                else
                    pGraph->AddTextAnnotationWithOffset();
                const std::vector<GStdObject*> vAdded = pGraph->GetSubordinateObjects(c.m_eType);
                return vAdded.empty() ? nullptr : dynamic_cast<GUIObject*>(vAdded.back());
            };
            GUIObject* pFirst = Add();
            ASSERT_NE(pFirst, nullptr);
            GRealRect bounds = pFirst->GetXBounds();
            // The two axes move in opposite directions, so each is tested off its place on its own
            // side.
            bounds.Offset(fHair, -fHair);
            pFirst->SetXBounds(bounds);
            const GUIObject* pSecond = Add();
            ASSERT_NE(pSecond, pFirst);
            // The distance is measured from the shifted box, but the second box goes to its
            // computed place. The result is thus off by up to the hair of 4e-6, which the
            // tolerance of 1e-5 lets through.
            EXPECT_NEAR(pSecond->GetXBounds().left - bounds.left, GUIGraph::gHelperOffset, 1e-5);
            EXPECT_NEAR(pSecond->GetXBounds().top - bounds.top, GUIGraph::gHelperOffset, 1e-5);
        }
}

TEST_F(GUIGraphTest, PlacementInAGraphSmallerThanTheStaggerEnds)
{
    // Every candidate lies outside a graph this small: the walk stops after a move per helper.
    GUIGraph2D* pGraph = AddGraph(GRealRect(0, 0, 0.5, 0.5));
    for (int i = 0; i < 4; ++i)
    {
        auto* pHelper = new GUIHelperDataCurveFit(Page());
        pGraph->AddHelperDataObjectWithOffset(pHelper, nullptr);
    }
    // Getting here at all shows that the search for a free place ended. The four helpers are kept
    // even though none of them fits inside the graph.
    EXPECT_EQ(pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataCurveFit).size(), 4u);
}

// ---- The current page's graphs

TEST_F(GUIGraphTest, PageQueriesLookAtTheCurrentPagesGraphs)
{
    EXPECT_FALSE(GUIGraph::GraphsWantArrowKeys());
    GUIGraph2D* pFirst = AddGraph();
    GUIGraph2D* pSecond = AddGraph();
    pFirst->m_bSelected = true;
    EXPECT_TRUE(GUIGraph::IsExamineOnEnabled());
    EXPECT_FALSE(GUIGraph::IsExamineOffEnabled());
    EXPECT_TRUE(GUIGraph::IsTangentOnEnabled());
    // The unselected graph shows the examine line. That is enough for the page-wide question and
    // for the arrow keys, but switching examine off stays disabled because the selected graph does
    // not show it.
    pSecond->m_bShowExamine = true;
    EXPECT_TRUE(GUIGraph::IsExamineOnInCurrentPage());
    EXPECT_TRUE(GUIGraph::GraphsWantArrowKeys());
    EXPECT_FALSE(GUIGraph::IsExamineOffEnabled());
    EXPECT_EQ(GUIGraph::NumSelectedGraphs(), 1);
    EXPECT_EQ(GUIGraph::NumSelectedGraphsWithSelection(), 0);
    // Being selected and having a selected region are separate things: the graph counts in the
    // second number from here on.
    pFirst->SetSelectionRect(GRealRect(1, 1, 0, 0), false);
    EXPECT_EQ(GUIGraph::NumSelectedGraphsWithSelection(), 1);
    // The first list follows the graph selection, while the second also takes the graph that is
    // not selected.
    EXPECT_EQ(GUIGraph::GetSelectedGraphsForAnalyze(), std::vector<GStdObject*>{pFirst});
    EXPECT_EQ(GUIGraph::GetAllGraphsForAnalyze().size(), 2u);
}
} // namespace

namespace
{
// The fit model's ID is the key: the graph looks through its fit helpers for it and answers with
// the column that helper works on. An ID of 0 means none, both for a fit without weights and for a
// model that no helper has.
TEST_F(GUIGraphTest, AFitsColumnsAreFoundByItsModel)
{
    GDataSet* pRun = Run();
    GColumn* pY = AddColumn(pRun, L"Y");
    GColumn* pWeight = AddColumn(pRun, L"W");
    GUIGraph2D* pGraph = AddGraph();
    auto* pFit = new GUIHelperDataCurveFit(Page());
    pGraph->AddSubordinateObject(pFit);
    // The IDs are set directly, so no fit has to be calculated for the lookup.
    pFit->m_nFitModelID = 5;
    pFit->m_nTraceColumnID = pY->GetID();
    EXPECT_EQ(pGraph->GetColumnIDForFunction(5), pY->GetID());
    EXPECT_EQ(pGraph->GetWeightColumnIDForFunction(5), 0u);
    pFit->m_nWeightColumnID = pWeight->GetID();
    EXPECT_EQ(pGraph->GetWeightColumnIDForFunction(5), pWeight->GetID());
    EXPECT_EQ(pGraph->GetColumnIDForFunction(6), 0u);
}
} // namespace
