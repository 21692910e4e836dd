// The FFT graph options dialog on headless controls: mixed options and columns left alone, the data
// sets the browser lists, limits kept per scale, and every refusal of the check with its message and
// focus, the region's among them.
#include "Dialogs/GGraphFFTOptionsDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsOutlets.h"
#include "GraphOptionsTestSupport.h"
#include "Graphs/GUIGraphFFT.h"
#include "Graphs/SGUIGraphFFTOptions.h"
#include "Graphs/SGraphRanges.h"

#include <functional>

namespace
{
using Record = SGUIGraphFFTOptions;

// The fixture offers two ways into the dialog. Edit goes through the page with real graphs, so
// what comes back is applied to them and counted on the undo stack. Run hands the dialog a bare
// record, which suits tests that look at the controls, the checks and the values written back.
class GGraphFFTOptionsDlgTest : public GraphOptionsTest
{
protected:
    void SetUp() override
    {
        GraphOptionsTest::SetUp();
        // The outlets are grouped by how they behave on the headless host: the first list holds
        // the boxes with a checked, unchecked or mixed state, the second the lists with one
        // selected index, the third the browser with checked item IDs. A control used by a new
        // test has to be in the right group.
        SetKinds({Outlet(IDC_FFT_OPTIONS_SHOW_LEGEND), Outlet(IDC_FFT_OPTIONS_PEAK_FREQUENCY),
                  Outlet(IDC_FFT_OPTIONS_HIGH_PASS_FILTER), Outlet(IDC_FFT_OPTIONS_WINDOW),
                  Outlet(IDC_FFT_OPTIONS_SELECTED_REGION), Outlet(IDC_FFT_OPTIONS_LOGAXIS_CB),
                  Outlet(IDC_FFT_OPTIONS_AMPLITUDE_LOGAXIS_CB)},
                 {Outlet(IDC_FFT_OPTIONS_MAJORTICK_STYLE), Outlet(IDC_FFT_OPTIONS_MINORTICK_STYLE),
                  Outlet(IDC_FFT_OPTIONS_BASE_COLUMN), Outlet(IDC_FFT_FREQ_SCALING), Outlet(IDC_FFT_FFT_SCALING)},
                 {Outlet(IDC_FFT_OPTIONS_DATA_BROWSER)});
        // Tests lean on these numbers. Time runs from 0 to 4, so a region from 1 to 3 lies inside
        // it and a start of 9 lies beyond it. Clock gives the same set a second column that can
        // serve as base.
        m_pSet = AddSet(L"Run");
        m_pTime = AddColumn(m_pSet, L"Time", {0, 1, 2, 3, 4});
        m_pA = AddColumn(m_pSet, L"A", {1, 2, 1, 2, 1});
        m_pB = AddColumn(m_pSet, L"B", {2, 1, 2, 1, 2});
        m_pClock = AddColumn(m_pSet, L"Clock", {10, 11, 12, 13, 14});
    }
    // A selected FFT graph of the columns against the base.
    GUIGraphFFT* AddGraph(GColumn* pBase, std::vector<uint64_t> vIDs)
    {
        auto* pGraph = Create<GUIGraphFFT>(kStdObjectTypePageGraphFFT);
        pGraph->m_bSelected = true;
        pGraph->ChangeColumnInputs(pBase->GetNameWithUnits(), std::move(vIDs));
        // Edit passes every graph collected here, so each call widens the selection of all later
        // edits in the same test.
        m_vGraphs.push_back(pGraph);
        return pGraph;
    }
    // Returns whether the edit left exactly one undo entry, not what the dialog itself returned.
    // An accepted dialog counts even when no value changed; a cancelled one leaves the stack empty
    // and gives false.
    bool Edit(std::vector<H::SStep> vSteps)
    {
        // The steps must be in place before the dialog opens, because it plays them while the call
        // below is still running.
        m_Host.Script(std::move(vSteps));
        // Without this a second Edit in one test would also count the entry of the first and
        // return false.
        Brain()->m_UndoStack.clear();
        // A vector of derived pointers does not convert to one of base pointers, hence the copy
        // through iterators.
        Page()->EditGraphFFTOptions(std::vector<GUIObject*>(m_vGraphs.begin(), m_vGraphs.end()));
        return Brain()->m_UndoStack.size() == 1;
    }
    // One graph's record over Time and A, every value known, manual scales.
    Record OneGraph() const
    {
        Record r;
        // Each Set flag says that the value beside it is known. A flag left false stands for
        // graphs that disagree, and its control then opens mixed or without a selection.
        r.m_bTitleSet = r.m_bTitleColorSet = r.m_bShowLegendSet = r.m_bShowPeakFrequencySet = true;
        r.m_bHighPassFilterSet = r.m_bWindowSet = r.m_bMajorTickStyleSet = r.m_bMajorTickColorSet = true;
        r.m_bMinorTickStyleSet = r.m_bMinorTickColorSet = r.m_bBaseColumnSet = r.m_bInputIDsSet = true;
        r.m_bFrequencyLabelSet = r.m_bFrequencyAutoscaleSet = r.m_bFrequencyMinSet = r.m_bFrequencyMaxSet = true;
        r.m_bFrequencyLogSet = r.m_bFFTLabelSet = r.m_bFFTAutoscaleSet = r.m_bFFTMinSet = r.m_bFFTMaxSet = true;
        r.m_bAmplitudeLogSet = true;
        // The base column is held by its name with units, while the transformed columns are held
        // by ID.
        r.m_sBaseColumnName = m_pTime->GetNameWithUnits();
        r.m_inputIDs = {m_pA->GetID()};
        // Manual scaling on both axes makes the limits below count, so the limit checks can be
        // reached by typing a single value.
        r.m_nFrequencyAutoscale = r.m_nFFTAutoscale = kAutoscaleManual;
        // The range 2 to 8 is ordered and above zero, so it passes on a linear and on a log scale.
        // Typing 2 as the maximum is enough to make the ends equal.
        r.m_fFrequencyMin = r.m_fFFTMin = 2;
        r.m_fFrequencyMax = r.m_fFFTMax = 8;
        return r;
    }
    // The record is edited in place. The result is true once an OK is accepted and false when the
    // script ends in Cancel.
    bool Run(Record* pRecord, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSGraphFFTOptionsDialog(pRecord);
    }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pTime = nullptr;
    GColumn* m_pA = nullptr;
    GColumn* m_pB = nullptr;
    GColumn* m_pClock = nullptr;
    std::vector<GUIGraphFFT*> m_vGraphs;
};

TEST_F(GGraphFFTOptionsDlgTest, GraphsThatDifferKeepTheirBaseColumnsColumnsAndOptionsUntilTouched)
{
    GUIGraphFFT* pFirst = AddGraph(m_pTime, {m_pA->GetID()});
    GUIGraphFFT* pSecond = AddGraph(m_pClock, {m_pB->GetID()});
    // The second graph's record is read, its legend turned to the opposite of the first graph's,
    // and written back, so the two are sure to disagree whatever the default is.
    Record o = pSecond->GetSGUIGraphFFTOptions();
    o.m_bShowLegend = !pFirst->GetSGUIGraphFFTOptions().m_bShowLegend;
    o.m_bShowLegendSet = true;
    pSecond->SetSGUIGraphFFTOptions(o, true);
    // Both snapshots are taken after the set-up change, so the comparisons below measure the
    // dialog's effect alone.
    const Record first = pFirst->GetSGUIGraphFFTOptions();
    const Record second = pSecond->GetSGUIGraphFFTOptions();
    // Guards the test itself: with equal base columns the list would have a selection and the
    // check for -1 would prove nothing.
    ASSERT_NE(first.m_sBaseColumnName, second.m_sBaseColumnName);
    // The script looks at the controls and presses OK without touching any, which must still
    // succeed and yet write none of the differing values.
    ASSERT_TRUE(Edit({H::Call(
                          [&](GHeadlessControlStore&)
                          {
                              EXPECT_EQ(Control(IDC_FFT_OPTIONS_BASE_COLUMN).m_nSelected, -1);
                              EXPECT_EQ(Control(IDC_FFT_OPTIONS_SHOW_LEGEND).m_nState, GControlPeer::kStateMixed);
                              EXPECT_TRUE(Control(IDC_FFT_OPTIONS_DATA_BROWSER).CheckedItemIDs().empty());
                          }),
                      H::OK()}))
        << testing::PrintToString(Alerts());
    // Values are compared graph by graph, since a dialog that wrote one graph's value to both
    // would still match on one of them.
    EXPECT_EQ(pFirst->GetSGUIGraphFFTOptions().m_sBaseColumnName, first.m_sBaseColumnName);
    EXPECT_EQ(pSecond->GetSGUIGraphFFTOptions().m_sBaseColumnName, second.m_sBaseColumnName);
    EXPECT_EQ(pFirst->GetNonBaseInputIDs(), std::vector<uint64_t>{m_pA->GetID()});
    EXPECT_EQ(pSecond->GetNonBaseInputIDs(), std::vector<uint64_t>{m_pB->GetID()});
    EXPECT_EQ(pFirst->GetSGUIGraphFFTOptions().m_bShowLegend, first.m_bShowLegend);
    EXPECT_EQ(pSecond->GetSGUIGraphFFTOptions().m_bShowLegend, second.m_bShowLegend);
    EXPECT_EQ(pFirst->GetSGUIGraphFFTOptions().m_sTitle, first.m_sTitle);
    EXPECT_EQ(pSecond->GetSGUIGraphFFTOptions().m_sTitle, second.m_sTitle);

    // Touched, they go to both.
    ASSERT_TRUE(Edit({H::Click(Outlet(IDC_FFT_OPTIONS_SHOW_LEGEND)), H::Type(Outlet(IDC_FFT_OPTIONS_GRAPH_TITLE), L"Both"),
                      H::OK()}));
    // One click takes the mixed legend box to checked, so both graphs end with the legend on,
    // including the one that had it off.
    for (GUIGraphFFT* p : {pFirst, pSecond})
    {
        EXPECT_TRUE(p->GetSGUIGraphFFTOptions().m_bShowLegend);
        EXPECT_EQ(p->GetSGUIGraphFFTOptions().m_sTitle, L"Both");
    }
}

TEST_F(GGraphFFTOptionsDlgTest, HistogramSetsAreLeftOutAtSetUpAndComeBackWithAnotherBaseColumn)
{
    GDataSet* pHistogram = AddSet(L"Counts");
    // The kind flags are set before the dialog opens, because the browser's first listing already
    // depends on them.
    pHistogram->m_bHistogram = true;
    AddColumn(pHistogram, L"Bins", {1});
    GDataSet* pFFT = AddSet(L"Spectrum");
    pFFT->m_bFFT = true;
    AddColumn(pFFT, L"Frequency", {1});
    Record r = OneGraph();
    // Three sets exist but only Run is listed at first. Choosing another base column lists the
    // histogram set as well, while the FFT set stays out both times.
    ASSERT_TRUE(Run(&r, {H::Call([&](GHeadlessControlStore&)
                                 { EXPECT_EQ(Listed(IDC_FFT_OPTIONS_DATA_BROWSER), std::vector<uint64_t>{m_pSet->GetID()}); }),
                         H::Select(Outlet(IDC_FFT_OPTIONS_BASE_COLUMN), 1),
                         H::Call(
                             [&](GHeadlessControlStore&)
                             {
                                 EXPECT_EQ(Listed(IDC_FFT_OPTIONS_DATA_BROWSER),
                                           (std::vector<uint64_t>{m_pSet->GetID(), pHistogram->GetID()}));
                                 // The checks stay.
                                 EXPECT_EQ(Control(IDC_FFT_OPTIONS_DATA_BROWSER).CheckedItemIDs(),
                                           std::vector<uint64_t>{m_pA->GetID()});
                             }),
                         H::OK()}))
        << testing::PrintToString(Alerts());
}

TEST_F(GGraphFFTOptionsDlgTest, TheLegendOffDisablesThePeakFrequency)
{
    Record r = OneGraph();
    // OneGraph marks the legend as known but does not turn it on. It has to start on here so that
    // the single click turns it off.
    r.m_bShowLegend = true;
    ASSERT_TRUE(Run(&r, {H::Call([&](GHeadlessControlStore&)
                                 { EXPECT_TRUE(Control(IDC_FFT_OPTIONS_PEAK_FREQUENCY).m_bEnabled); }),
                         H::Click(Outlet(IDC_FFT_OPTIONS_SHOW_LEGEND)),
                         H::Call([&](GHeadlessControlStore&)
                                 { EXPECT_FALSE(Control(IDC_FFT_OPTIONS_PEAK_FREQUENCY).m_bEnabled); }),
                         H::OK()}));
    EXPECT_FALSE(r.m_bShowLegend);
}

TEST_F(GGraphFFTOptionsDlgTest, KeptLimitsOfBothAxesSurviveAnyNumberOfToggles)
{
    const struct
    {
        const char* m_pName;
        GControlID m_nLog;
        GControlID m_nMin;
        GControlID m_nMax;
        // Pointers to members let one loop body check the record fields of either axis.
        double Record::*m_pMin;
        double Record::*m_pMax;
    } cases[] = {
        {"frequency", IDC_FFT_OPTIONS_LOGAXIS_CB, IDC_FFT_FREQ_MIN, IDC_FFT_FREQ_MAX, &Record::m_fFrequencyMin,
         &Record::m_fFrequencyMax},
        {"amplitude", IDC_FFT_OPTIONS_AMPLITUDE_LOGAXIS_CB, IDC_FFT_FFT_MIN, IDC_FFT_FFT_MAX, &Record::m_fFFTMin,
         &Record::m_fFFTMax},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        Record r = OneGraph();
        // Builds a step that compares both limit fields. The two texts are captured by value
        // because the step runs after this lambda has returned and its parameters are gone.
        auto fields = [&](const wchar_t* pMin, const wchar_t* pMax)
        {
            return H::Call(
                [&, pMin, pMax](GHeadlessControlStore&)
                {
                    EXPECT_EQ(Control(c.m_nMin).m_sText, pMin);
                    EXPECT_EQ(Control(c.m_nMax).m_sText, pMax);
                });
        };
        const std::string sLog = Outlet(c.m_nLog);
        // The linear pair 2 to 8 gives way to 1 to 1000000 on the first switch to log. Typing 10
        // and 1000 changes the log pair only: switching back shows 2 to 8, and switching again
        // shows 10 to 1000.
        ASSERT_TRUE(Run(&r, {fields(L"2", L"8"), H::Click(sLog), fields(L"1", L"1000000"),
                             H::Type(Outlet(c.m_nMin), L"10"), H::Type(Outlet(c.m_nMax), L"1000"), H::Click(sLog),
                             fields(L"2", L"8"), H::Click(sLog), fields(L"10", L"1000"), H::OK()}))
            << testing::PrintToString(Alerts());
        // The third click leaves the axis on log, so the record receives the log pair and not the
        // linear one.
        EXPECT_DOUBLE_EQ(r.*c.m_pMin, 10);
        EXPECT_DOUBLE_EQ(r.*c.m_pMax, 1000);
    }
}

TEST_F(GGraphFFTOptionsDlgTest, MixedLogBoxesAreReadWithoutAClickAndStayUnknown)
{
    Record r = OneGraph();
    // With both flags false the two boxes open mixed.
    r.m_bFrequencyLogSet = r.m_bAmplitudeLogSet = false;
    ASSERT_TRUE(Run(&r, {H::Click(Outlet(IDC_FFT_OPTIONS_LOGAXIS_CB)), H::Click(Outlet(IDC_FFT_OPTIONS_AMPLITUDE_LOGAXIS_CB)),
                         H::Call(
                             [&](GHeadlessControlStore&)
                             {
                                 // Unlike the legend box, these are still mixed after one click,
                                 // and OK then leaves their flags false.
                                 EXPECT_EQ(Control(IDC_FFT_OPTIONS_LOGAXIS_CB).m_nState, GControlPeer::kStateMixed);
                                 EXPECT_EQ(Control(IDC_FFT_OPTIONS_AMPLITUDE_LOGAXIS_CB).m_nState,
                                           GControlPeer::kStateMixed);
                             }),
                         H::OK()}));
    EXPECT_FALSE(r.m_bFrequencyLogSet);
    EXPECT_FALSE(r.m_bAmplitudeLogSet);
}

struct SRefusalCase
{
    const char* m_pName;
    // Applied to the fresh record before the dialog opens, for states that must already hold at
    // set-up, such as an axis on log.
    std::function<void(Record&)> m_Set;
    // Played just before OK; the loop adds the closing steps.
    std::vector<StDialogHost::SStep> m_vEdits;
    // A resource key, turned into the displayed text by Text when the alert is compared.
    const wchar_t* m_pMessage;
    // The control that must hold the focus after the refusal, which need not be the one typed
    // into.
    GControlID m_nFocus;
};

TEST_F(GGraphFFTOptionsDlgTest, EachRefusalShowsItsMessageAndFocusInTheChecksOrder)
{
    using H = StDialogHost;
    // Equal ends, 2 and 2, put the focus on the minimum although the maximum was typed. With both
    // axes wrong only the frequency is reported, which pins the order. On a log axis 0 and -1 are
    // refused, each at its own field, as is scaling from zero. For the region, 9 lies past Time's
    // last value 4, 1e999 exceeds the largest double of about 1.8e308, and 3 to 1 is reversed
    // though both ends lie in the data.
    const SRefusalCase cases[] = {
        {"frequency ends equal", [](Record&) {}, {H::Type(Outlet(IDC_FFT_FREQ_MAX), L"2")}, L"IDSX_BAD_AXISMINMAX",
         IDC_FFT_FREQ_MIN},
        {"amplitude ends equal", [](Record&) {}, {H::Type(Outlet(IDC_FFT_FFT_MAX), L"2")}, L"IDSX_BAD_AXISMINMAX",
         IDC_FFT_FFT_MIN},
        {"frequency first", [](Record&) {}, {H::Type(Outlet(IDC_FFT_FREQ_MAX), L"2"), H::Type(Outlet(IDC_FFT_FFT_MAX), L"2")},
         L"IDSX_BAD_AXISMINMAX", IDC_FFT_FREQ_MIN},
        {"log from zero", [](Record& r) { r.m_bFrequencyLog = true; },
         {H::Select(Outlet(IDC_FFT_FREQ_SCALING), kAutoscaleFromZero)}, L"IDSX_BAD_LOG_AUTOSCALE", IDC_FFT_FREQ_SCALING},
        {"log minimum at zero", [](Record& r) { r.m_bAmplitudeLog = true; }, {H::Type(Outlet(IDC_FFT_FFT_MIN), L"0")},
         L"IDSX_BAD_LOGAXISMINMAX", IDC_FFT_FFT_MIN},
        {"log maximum below zero", [](Record& r) { r.m_bAmplitudeLog = true; },
         {H::Type(Outlet(IDC_FFT_FFT_MAX), L"-1")}, L"IDSX_BAD_LOGAXISMINMAX", IDC_FFT_FFT_MAX},
        {"region start beyond the data", [](Record& r) { r.m_bSelectedRegion = true; },
         {H::Type(Outlet(IDC_FFT_OPTIONS_SELECTED_REGION_START), L"9"), H::Type(Outlet(IDC_FFT_OPTIONS_SELECTED_REGION_END), L"10")},
         L"IDSX_BAD_SELECTED_REGION_FROM", IDC_FFT_OPTIONS_SELECTED_REGION_START},
        {"region end beyond doubles", [](Record& r) { r.m_bSelectedRegion = true; },
         {H::Type(Outlet(IDC_FFT_OPTIONS_SELECTED_REGION_START), L"1"), H::Type(Outlet(IDC_FFT_OPTIONS_SELECTED_REGION_END), L"1e999")},
         L"IDSX_BAD_SELECTED_REGION_TO", IDC_FFT_OPTIONS_SELECTED_REGION_END},
        {"region start after its end", [](Record& r) { r.m_bSelectedRegion = true; },
         {H::Type(Outlet(IDC_FFT_OPTIONS_SELECTED_REGION_START), L"3"), H::Type(Outlet(IDC_FFT_OPTIONS_SELECTED_REGION_END), L"1")},
         L"IDSX_BAD_SELECTED_REGION_FROM_TO", IDC_FFT_OPTIONS_SELECTED_REGION_START},
    };
    for (const SRefusalCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Alerts and the refusal count live in the fixture and would carry over from the case
        // before.
        m_Alerts.m_vAlerts.clear();
        m_Host.m_nRefusedOKs = 0;
        Record r = OneGraph();
        c.m_Set(r);
        // The table is const, so the steps are copied before the closing ones are added.
        std::vector<H::SStep> vSteps = c.m_vEdits;
        vSteps.push_back(H::OK());
        // A refused OK keeps the dialog open, so the focus is read now, before Cancel closes it.
        vSteps.push_back(H::Call([&](GHeadlessControlStore&) { EXPECT_TRUE(Focused(c.m_nFocus)); }));
        vSteps.push_back(H::Cancel());
        EXPECT_FALSE(Run(&r, vSteps));
        EXPECT_EQ(m_Host.m_nRefusedOKs, 1);
        // Comparing the whole list also proves that the check stops at its first refusal instead
        // of showing several messages.
        EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(c.m_pMessage)});
    }
}

TEST_F(GGraphFFTOptionsDlgTest, TheRegionPassesOverAColumnWhoseDataSetHasNoBaseColumn)
{
    GDataSet* pOther = AddSet(L"Other");
    GColumn* pC = AddColumn(pOther, L"C", {1, 2});
    Record r = OneGraph();
    r.m_bSelectedRegion = true;
    r.m_fRegionStart = 1;
    r.m_fRegionEnd = 3;
    // The column from the other set comes first, so it must be passed over before A is reached.
    // The region 1 to 3 then fits Time's 0 to 4 and is accepted unchanged.
    r.m_inputIDs = {pC->GetID(), m_pA->GetID()};
    ASSERT_TRUE(Run(&r, {H::OK()})) << testing::PrintToString(Alerts());
    EXPECT_TRUE(Alerts().empty());
    EXPECT_DOUBLE_EQ(r.m_fRegionStart, 1);
    EXPECT_DOUBLE_EQ(r.m_fRegionEnd, 3);
}

TEST_F(GGraphFFTOptionsDlgTest, QuestionsAcceptOnYesAndRefuseOnNoWithTheirFocus)
{
    const struct
    {
        const char* m_pName;
        // Only emptiness matters here: a list that is not empty is replaced in the loop by the ID
        // of the base column Time, so the 0 is never checked as an ID.
        std::vector<uint64_t> m_vChecked;
        const wchar_t* m_pQuestion;
        GControlID m_nFocus;
    } cases[] = {
        {"no column to transform", {}, L"IDSX_FFT_NO_FFT_CHOSEN", IDC_FFT_OPTIONS_DATA_BROWSER},
        {"the base column itself", {0}, L"IDSX_SAME_BASETRACENAMES", IDC_FFT_OPTIONS_DATA_BROWSER},
    };
    for (const auto& c : cases)
        for (int nAnswer : {0, 1})
        {
            SCOPED_TRACE(std::string(c.m_pName) + (nAnswer == 0 ? " yes" : " no"));
            m_Alerts.m_vAlerts.clear();
            m_Alerts.m_nAnswer = nAnswer;
            Record r = OneGraph();
            std::vector<uint64_t> vChecked = c.m_vChecked;
            if (!vChecked.empty())
                vChecked = {m_pTime->GetID()};
            std::vector<H::SStep> vSteps = {
                H::Call([&](GHeadlessControlStore&) { Control(IDC_FFT_OPTIONS_DATA_BROWSER).SetCheckedItemIDs(vChecked); }),
                H::OK()};
            // On yes the OK goes through and the dialog is gone. Only on no does it stay open,
            // with a focus to read and a Cancel needed to close it.
            if (nAnswer == 1)
            {
                vSteps.push_back(H::Call([&](GHeadlessControlStore&) { EXPECT_TRUE(Focused(c.m_nFocus)); }));
                vSteps.push_back(H::Cancel());
            }
            EXPECT_EQ(Run(&r, vSteps), nAnswer == 0);
            // The question is asked exactly once, whichever answer is given.
            EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(c.m_pQuestion)});
        }
}

TEST_F(GGraphFFTOptionsDlgTest, TextThatIsNoNumberLeavesTheLimitUnknownAndCancelLeavesTheGraph)
{
    Record r = OneGraph();
    // Text that does not parse is no refusal: OK is accepted without an alert, and the minimum
    // merely turns unknown, so it takes no part in the range check.
    ASSERT_TRUE(Run(&r, {H::Type(Outlet(IDC_FFT_FREQ_MIN), L"abc"), H::OK()}));
    EXPECT_FALSE(r.m_bFrequencyMinSet);
    EXPECT_TRUE(Alerts().empty());

    GUIGraphFFT* pGraph = AddGraph(m_pTime, {m_pA->GetID()});
    const Record before = pGraph->GetSGUIGraphFFTOptions();
    // Cancel after real changes must leave no undo entry, hence false, and the graph must keep its
    // title and window setting.
    EXPECT_FALSE(Edit({H::Type(Outlet(IDC_FFT_OPTIONS_GRAPH_TITLE), L"Changed"),
                       H::Click(Outlet(IDC_FFT_OPTIONS_WINDOW)), H::Cancel()}));
    EXPECT_EQ(pGraph->GetSGUIGraphFFTOptions().m_sTitle, before.m_sTitle);
    EXPECT_EQ(pGraph->GetSGUIGraphFFTOptions().m_bWindow, before.m_bWindow);
}

TEST_F(GGraphFFTOptionsDlgTest, HelpShowsTheFFTPage)
{
    // Created before the dialog runs so that it is there to record the page when Help is pressed.
    StHelpRecorder help;
    Record r = OneGraph();
    Run(&r, {H::Help(), H::Cancel()});
    // Exactly one page is opened, and Cancel adds none.
    EXPECT_EQ(help.m_vOpened, std::vector<std::string>{"FFTGraph.html"});
}
} // namespace
