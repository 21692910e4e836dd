// The histogram graph options dialog on headless controls through the page's edit: mixed values left
// alone, autoscale choices enabling the limits, whole-number counts limits, the check's messages, and
// the help page by tab.
#include "Dialogs/GGraphHistogramOptsDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsOutlets.h"
#include "GraphOptionsTestSupport.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Graphs/SGUIGraphHistogramMultiDlgOptions.h"
#include "Graphs/SGraphRanges.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace
{
using Record = SGUIGraphHistogramMultiDlgOptions;

// Two routes lead into the dialog. Edit sends the graphs gathered by AddGraph through the page, so
// it covers merging several graphs into one record and writing the result back. Run hands the
// dialog a record directly, for cases that concern a single record's values. Both queue their
// steps first, because the dialog plays them while the call is under way.
class GGraphHistogramOptsDlgTest : public GraphOptionsTest
{
protected:
    void SetUp() override
    {
        GraphOptionsTest::SetUp();
        SetKinds({}, {}, {Outlet(IDC_COUNTSAXIS_DATA_BROWSER)});
        m_pSet = AddSet(L"Run");
        // A and B are separate columns so that two graphs can count different inputs, which makes
        // their input lists differ when the page merges them.
        m_pA = AddColumn(m_pSet, L"A", {1, 2, 2, 3});
        m_pB = AddColumn(m_pSet, L"B", {4, 4, 5, 6});
    }
    // Starts from the new graph's own record, marks the values used here as known, lets the caller
    // change some, and writes the record back. The graph also joins m_vGraphs, so later calls to
    // Edit include it.
    GUIGraphHistogram* AddGraph(const std::function<void(Record&)>& change)
    {
        auto* pGraph = Create<GUIGraphHistogram>(kStdObjectTypePageGraphHistogram);
        pGraph->m_bSelected = true;
        Record r = pGraph->GetSGUIGraphHistogramMultiDlgOptions();
        for (bool* p : {&r.m_bTitleSet, &r.m_bBinSizeSet, &r.m_bBinDivideSet, &r.m_bBinAxisAutoscaleSet,
                        &r.m_bBinAxisMinSet, &r.m_bBinAxisMaxSet, &r.m_bInputIDsSet, &r.m_bCountsAxisAutoscaleSet,
                        &r.m_bCountsAxisMinSet, &r.m_bCountsAxisMaxSet, &r.m_bShowLegendSet, &r.m_bStackColumnsSet})
            *p = true;
        r.m_inputIDs = {m_pA->GetID()};
        // Runs after the default input is set, so a caller can replace column A, as the second
        // graph of the mixed-values test does with B.
        change(r);
        pGraph->SetSGUIGraphHistogramMultiDlgOptions(r, false);
        m_vGraphs.push_back(pGraph);
        return pGraph;
    }
    // True when the edit left exactly one undo entry, however many graphs it covered. OK gives
    // that entry even if no control was touched; Cancel gives none.
    bool Edit(std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        // Entries from graph creation or an earlier Edit would otherwise be counted, and a second
        // Edit in the same test would report false.
        Brain()->m_UndoStack.clear();
        Page()->EditGraphHistogramOptions(std::vector<GUIObject*>(m_vGraphs.begin(), m_vGraphs.end()));
        return Brain()->m_UndoStack.size() == 1;
    }
    static Record Of(GUIGraphHistogram* p) { return p->GetSGUIGraphHistogramMultiDlgOptions(); }
    // One graph's record, every value known, both axes manual.
    Record OneGraph() const
    {
        Record r;
        for (bool* p : {&r.m_bTitleSet, &r.m_bTitleColorSet, &r.m_bShowLegendSet, &r.m_bMajorTickStyleSet,
                        &r.m_bMajorTickColorSet, &r.m_bMinorTickStyleSet, &r.m_bMinorTickColorSet, &r.m_bAddNewDataSet,
                        &r.m_bBinSizeSet, &r.m_bBinDivideSet, &r.m_bBinAxisAutoscaleSet, &r.m_bBinAxisMinSet,
                        &r.m_bBinAxisMaxSet, &r.m_bBinLabelSet, &r.m_bStackColumnsSet, &r.m_bInputIDsSet,
                        &r.m_bCountsAxisAutoscaleSet, &r.m_bCountsAxisMinSet, &r.m_bCountsAxisMaxSet,
                        &r.m_bCountsLabelSet})
            *p = true;
        r.m_inputIDs = {m_pA->GetID()};
        // Manual scaling keeps the limit fields enabled, so steps can type into them. The ranges 0
        // to 10 and 0 to 20 have unequal ends, so a plain OK passes the check.
        r.m_nBinAxisAutoscale = r.m_nCountsAxisAutoscale = kAutoscaleManual;
        r.m_fBinAxisMin = 0;
        r.m_fBinAxisMax = 10;
        r.m_nCountsAxisMin = 0;
        r.m_nCountsAxisMax = 20;
        return r;
    }
    // The dialog works on the caller's record in place and returns true when it closes with OK. A
    // script whose OK is refused therefore needs a Cancel after it to end the dialog.
    bool Run(Record* pRecord, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSGraphHistogramOptionsDialog(pRecord);
    }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pA = nullptr;
    GColumn* m_pB = nullptr;
    std::vector<GUIGraphHistogram*> m_vGraphs;
};

TEST_F(GGraphHistogramOptsDlgTest, GraphsThatDifferKeepTheirOwnUntilAValueIsTouched)
{
    GUIGraphHistogram* pFirst = AddGraph(
        [&](Record& r)
        {
            r.m_fBinSize = 1;
            r.m_sTitle = L"First";
            r.m_bShowLegend = true;
        });
    GUIGraphHistogram* pSecond = AddGraph(
        [&](Record& r)
        {
            r.m_fBinSize = 2;
            r.m_sTitle = L"Second";
            r.m_bShowLegend = false;
            r.m_inputIDs = {m_pB->GetID()};
        });
    // Taken before the edit, because Of reads the graph's present state and could not show
    // afterwards what the graph held at first.
    const Record first = Of(pFirst);
    const Record second = Of(pSecond);
    ASSERT_TRUE(Edit({H::Call(
                          [&](GHeadlessControlStore&)
                          {
                              // Bin sizes 1 and 2 have no common value, so the field is empty. In
                              // the same way, legend on and legend off give a mixed box, and
                              // inputs A and B leave no column checked.
                              EXPECT_EQ(Control(IDC_BINAXIS_BINSIZE).m_sText, L"");
                              EXPECT_EQ(Control(IDC_GRAPH_HISTOGRAM_OPTIONS_SHOW_LEGEND).m_nState,
                                        GControlPeer::kStateMixed);
                              EXPECT_TRUE(Control(IDC_COUNTSAXIS_DATA_BROWSER).CheckedItemIDs().empty());
                          }),
                      H::OK()}))
        << testing::PrintToString(Alerts());
    // Nothing checked over mixed columns is no change: no question, and each keeps its own.
    EXPECT_TRUE(Alerts().empty());
    EXPECT_DOUBLE_EQ(Of(pFirst).m_fBinSize, first.m_fBinSize);
    EXPECT_DOUBLE_EQ(Of(pSecond).m_fBinSize, second.m_fBinSize);
    EXPECT_EQ(Of(pFirst).m_inputIDs, first.m_inputIDs);
    EXPECT_EQ(Of(pSecond).m_inputIDs, second.m_inputIDs);
    EXPECT_EQ(Of(pFirst).m_bShowLegend, first.m_bShowLegend);
    EXPECT_EQ(Of(pSecond).m_bShowLegend, second.m_bShowLegend);
    EXPECT_EQ(Of(pFirst).m_sTitle, first.m_sTitle);
    EXPECT_EQ(Of(pSecond).m_sTitle, second.m_sTitle);

    // The same two graphs again, now with four controls touched. The click takes the mixed legend
    // box to on, and checking B replaces the input of both graphs, including the first, which
    // counted A.
    ASSERT_TRUE(Edit({H::Type(Outlet(IDC_BINAXIS_BINSIZE), L"0.5"), H::Click(Outlet(IDC_GRAPH_HISTOGRAM_OPTIONS_SHOW_LEGEND)),
                      H::Type(Outlet(IDC_GRAPH_HISTOGRAM_OPTIONS_GRAPH_TITLE), L"Both"),
                      H::Call([&](GHeadlessControlStore&)
                              { Control(IDC_COUNTSAXIS_DATA_BROWSER).SetCheckedItemIDs({m_pB->GetID()}); }),
                      H::OK()}));
    for (GUIGraphHistogram* p : {pFirst, pSecond})
    {
        EXPECT_DOUBLE_EQ(Of(p).m_fBinSize, 0.5);
        EXPECT_TRUE(Of(p).m_bShowLegend);
        EXPECT_EQ(Of(p).m_sTitle, L"Both");
        EXPECT_EQ(Of(p).m_inputIDs, std::vector<uint64_t>{m_pB->GetID()});
    }
}

// Both axes follow the same rule, so one script runs for each with its own three controls.
TEST_F(GGraphHistogramOptsDlgTest, AMixedAutoscaleLeavesTheLimitsEmptyAndDisabledUntilAManualChoice)
{
    const struct
    {
        const char* m_pName;
        GControlID m_nAutoscale;
        GControlID m_nMin;
        GControlID m_nMax;
    } cases[] = {
        {"bins", IDC_BINAXIS_AUTOSCALE, IDC_BINAXIS_MIN, IDC_BINAXIS_MAX},
        {"counts", IDC_COUNTSAXIS_AUTOSCALE, IDC_COUNTSAXIS_MIN, IDC_COUNTSAXIS_MAX},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        Record r = OneGraph();
        // The limits themselves stay known, with minimum 0, yet the fields come up empty: an
        // unknown autoscale choice is enough to blank and disable them.
        r.m_bBinAxisAutoscaleSet = r.m_bCountsAxisAutoscaleSet = false;
        // Builds a step that runs later, inside the dialog. bEnabled is captured by value because
        // the parameter is gone by then, while c outlives the run.
        auto state = [&](bool bEnabled)
        {
            return H::Call(
                [&, bEnabled](GHeadlessControlStore&)
                {
                    EXPECT_EQ(Control(c.m_nMin).m_bEnabled, bEnabled);
                    EXPECT_EQ(Control(c.m_nMax).m_bEnabled, bEnabled);
                });
        };
        // Expected states in turn: mixed disables the limits, fitting to the data keeps them
        // disabled, manual enables them, and larger-only leaves them enabled. The limits began
        // empty, so 1 and 4 are typed before OK.
        ASSERT_TRUE(Run(&r, {state(false),
                             H::Call([&](GHeadlessControlStore&) { EXPECT_EQ(Control(c.m_nMin).m_sText, L""); }),
                             H::Select(Outlet(c.m_nAutoscale), kAutoscaleToData), state(false),
                             H::Select(Outlet(c.m_nAutoscale), kAutoscaleManual), state(true),
                             H::Select(Outlet(c.m_nAutoscale), kAutoscaleLargerOnly), state(true),
                             H::Type(Outlet(c.m_nMin), L"1"), H::Type(Outlet(c.m_nMax), L"4"), H::OK()}))
            << testing::PrintToString(Alerts());
        if (c.m_nAutoscale == IDC_BINAXIS_AUTOSCALE)
        {
            EXPECT_TRUE(r.m_bBinAxisAutoscaleSet);
            EXPECT_EQ(r.m_nBinAxisAutoscale, kAutoscaleLargerOnly);
            EXPECT_DOUBLE_EQ(r.m_fBinAxisMax, 4);
        }
        else
        {
            EXPECT_TRUE(r.m_bCountsAxisAutoscaleSet);
            EXPECT_EQ(r.m_nCountsAxisAutoscale, kAutoscaleLargerOnly);
            EXPECT_EQ(r.m_nCountsAxisMax, 4);
        }
    }
}

// Typed numbers lose their fraction toward zero, so -2.7 gives -2 and not -3. Finite values beyond
// 32 bits stop at the nearest end, so 5e9 gives 2147483647. Text that is empty, not a number or
// too large for a double leaves the earlier 7 in place.
TEST_F(GGraphHistogramOptsDlgTest, CountsLimitsAreCutToWholeNumbersWithin32BitsAndOthersKeepTheirValue)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct
    {
        const wchar_t* m_pText;
        int32_t m_nStored;
    } cases[] = {
        {L"2.7", 2}, {L"-2.7", -2}, {L"5e9", kMax}, {L"-1e12", kMin}, {L"abc", 7}, {L"1e999", 7}, {L"-1e999", 7}, {L"", 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(cppstring(c.m_pText)));
        Record r = OneGraph();
        r.m_nCountsAxisMin = 7;
        // No stored minimum in the table equals this maximum, so the check for equal ends does not
        // interfere. The 5e9 case ends with a minimum above the maximum and OK still accepts it:
        // unequal ends are enough.
        r.m_nCountsAxisMax = 2000000000;
        ASSERT_TRUE(Run(&r, {H::Type(Outlet(IDC_COUNTSAXIS_MIN), c.m_pText), H::OK()}))
            << testing::PrintToString(Alerts());
        EXPECT_EQ(r.m_nCountsAxisMin, c.m_nStored);
        EXPECT_TRUE(r.m_bCountsAxisMinSet);
    }
    // Unknown, a limit left unreadable stays unknown.
    Record r = OneGraph();
    r.m_bCountsAxisMinSet = false;
    ASSERT_TRUE(Run(&r, {H::OK()}));
    EXPECT_FALSE(r.m_bCountsAxisMinSet);
}

// A refused OK shows one message, keeps the dialog open and does not move the focus. The counts
// maximum of 0.4 is refused because it is cut to 0 before the comparison and so equals the
// minimum. The last case breaks two rules at once and gets the bin size message alone.
TEST_F(GGraphHistogramOptsDlgTest, TheChecksMessagesComeInOrderAndLeaveTheFocusWhereItWas)
{
    const struct
    {
        const char* m_pName;
        std::vector<StDialogHost::SStep> m_vEdits;
        const wchar_t* m_pMessage;
    } cases[] = {
        {"bin size zero", {H::Type(Outlet(IDC_BINAXIS_BINSIZE), L"0")}, L"IDSX_BIN_SIZE_MUST_BE_POSITIVE"},
        {"bin size below zero", {H::Type(Outlet(IDC_BINAXIS_BINSIZE), L"-1")}, L"IDSX_BIN_SIZE_MUST_BE_POSITIVE"},
        {"counts ends equal", {H::Type(Outlet(IDC_COUNTSAXIS_MAX), L"0.4")}, L"IDSX_BAD_AXISMINMAX"},
        {"bin ends equal", {H::Type(Outlet(IDC_BINAXIS_MAX), L"0")}, L"IDSX_BAD_AXISMINMAX"},
        {"bin size before ends", {H::Type(Outlet(IDC_BINAXIS_MAX), L"0"), H::Type(Outlet(IDC_BINAXIS_BINSIZE), L"0")},
         L"IDSX_BIN_SIZE_MUST_BE_POSITIVE"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Alerts and refused OKs add up in the fixture, so both are reset for each case to be
        // counted by itself.
        m_Alerts.m_vAlerts.clear();
        m_Host.m_nRefusedOKs = 0;
        Record r = OneGraph();
        std::vector<H::SStep> vSteps = c.m_vEdits;
        // The field typed into last holds the focus when OK is pressed, so it is the one expected
        // to have it after the refusal.
        const std::string sLastTyped = vSteps.back().m_sOutlet;
        vSteps.push_back(H::OK());
        vSteps.push_back(H::Call([&](GHeadlessControlStore& controls)
                                 { EXPECT_EQ(controls.m_pFirstResponder, &m_Host.Control(sLastTyped)); }));
        vSteps.push_back(H::Cancel());
        EXPECT_FALSE(Run(&r, vSteps));
        EXPECT_EQ(m_Host.m_nRefusedOKs, 1);
        EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(c.m_pMessage)});
    }
}

// Answer 0 is yes and lets OK close the dialog. Answer 1 is no and keeps it open, which is why
// that script gets a Cancel as well.
TEST_F(GGraphHistogramOptsDlgTest, NoColumnCountedAsksAndYesKeepsTheGraphWithout)
{
    for (int nAnswer : {0, 1})
    {
        SCOPED_TRACE(nAnswer == 0 ? "yes" : "no");
        m_Alerts.m_vAlerts.clear();
        m_Alerts.m_nAnswer = nAnswer;
        Record r = OneGraph();
        std::vector<H::SStep> vSteps = {
            H::Call([&](GHeadlessControlStore&) { Control(IDC_COUNTSAXIS_DATA_BROWSER).SetCheckedItemIDs({}); }),
            H::OK()};
        if (nAnswer == 1)
            vSteps.push_back(H::Cancel());
        EXPECT_EQ(Run(&r, vSteps), nAnswer == 0);
        EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(L"IDSX_NO_HISTOGRAM_COLUMN")});
        // Holds for both answers: the record already carries the empty list when the user says no
        // and cancels. A caller has to go by the return value, not by the record, to tell whether
        // to apply it.
        EXPECT_TRUE(r.m_bInputIDsSet);
        EXPECT_TRUE(r.m_inputIDs.empty());
    }
}

// Clearing a label that was known keeps it known, and an untouched empty label stays unknown. The
// second run reuses the same record, where typing a name is what raises the bin label's flag.
TEST_F(GGraphHistogramOptsDlgTest, AnEmptyLabelLeavesItsFlagAndATypedOneIsKnown)
{
    Record r = OneGraph();
    r.m_bBinLabelSet = false;
    r.m_bCountsLabelSet = true;
    r.m_sCountsLabel = L"Count";
    ASSERT_TRUE(Run(&r, {H::Type(Outlet(IDC_COUNTSAXIS_COUNTS_LABEL), L""), H::OK()}));
    EXPECT_FALSE(r.m_bBinLabelSet);
    EXPECT_TRUE(r.m_bCountsLabelSet);
    ASSERT_TRUE(Run(&r, {H::Type(Outlet(IDC_BINAXIS_BINLABEL), L"Mass"), H::OK()}));
    EXPECT_TRUE(r.m_bBinLabelSet);
    EXPECT_EQ(r.m_sBinLabel, L"Mass");
}

TEST_F(GGraphHistogramOptsDlgTest, CancelLeavesTheGraphAndHelpFollowsTheTab)
{
    GUIGraphHistogram* pGraph = AddGraph([](Record& r) { r.m_fBinSize = 3; });
    // The typed 9 is dropped: Cancel leaves no undo entry, so Edit returns false, and the graph
    // keeps its bin size of 3.
    EXPECT_FALSE(Edit({H::Type(Outlet(IDC_BINAXIS_BINSIZE), L"9"), H::Cancel()}));
    EXPECT_DOUBLE_EQ(Of(pGraph).m_fBinSize, 3);

    const struct
    {
        int32_t m_nTab;
        const char* m_pPage;
    } cases[] = {{0, "HistoGraphOptsTab.html"}, {1, "BinAndCountsOptsTab.html"}, {3, "HelpIntro.html"}};
    for (const auto& c : cases)
    {
        // A new recorder for each tab, so the list of opened pages holds just the one from this
        // round.
        StHelpRecorder help;
        Record r = OneGraph();
        Run(&r, {H::Call([&](GHeadlessControlStore& controls) { controls.SetActivePageIndex(c.m_nTab); }), H::Help(),
                 H::Cancel()});
        EXPECT_EQ(help.m_vOpened, std::vector<std::string>{c.m_pPage}) << c.m_nTab;
    }
}
} // namespace
