// The single-axis dialogs of a Cartesian graph on headless controls: the width choice, limits kept per
// scale across log toggles, log boxes read without a click, the data sets listed, the right axis's
// question, help pages, and the page's edit that applies the record.
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsOutlets.h"
#include "GraphOptionsTestSupport.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"
#include "Graphs/SGraphRanges.h"

#include <functional>

namespace
{
using Record = SGUIGraphCartesianMultiDlgOptions;

// Each test builds a record, queues a list of steps for the headless host and calls a dialog,
// which plays the steps before it returns. Expectations inside H::Call run while the dialog is
// open and see its controls; those after the dialog returns see what it wrote to the record. A
// value checked in the wrong place would miss the difference between what is shown and what is
// stored.
class GAxisOptionsDlgsTest : public GraphOptionsTest
{
protected:
    void SetUp() override
    {
        GraphOptionsTest::SetUp();
        // The first group holds check boxes, the second lists to choose from, the third browsers
        // of data sets and columns with check marks.
        SetKinds({Outlet(IDC_XAXIS_SHOW_ALL_CB), Outlet(IDC_XAXIS_LOG_CB), Outlet(IDC_YAXIS_LOG_CB),
                  Outlet(IDC_RIGHTYAXIS_LOG_CB), Outlet(IDC_DOUBLEYAXIS_CHECK)},
                 {Outlet(IDC_XAXIS_COLUMN), Outlet(IDC_XAXIS_AUTOSCALE)},
                 {Outlet(IDC_YAXIS_DATA_BROWSER), Outlet(IDC_DOUBLEYAXIS_DATA_BROWSER)});
        // The three columns share one data set and have different jobs in OneGraph: X is the base
        // of both y axes, Y is drawn on the left one and R on the right. The listing test relies
        // on "Run" being the sole holder of X until it adds another set.
        m_pSet = AddSet(L"Run");
        m_pX = AddColumn(m_pSet, L"X", {1, 2, 3});
        m_pY = AddColumn(m_pSet, L"Y", {4, 5, 6});
        m_pR = AddColumn(m_pSet, L"R", {7, 8, 9});
    }
    // One graph's record as the page hands it over: every flag known.
    Record OneGraph() const
    {
        Record r = GUIGraphCartesian::GetDefaultSGUIGraphCartesianMultiDlgOptions();
        r.m_xAxis.m_sColumnNameWithUnits = m_pX->GetNameWithUnits();
        r.m_xAxis.m_columnNames = {m_pX->GetNameWithUnits()};
        // The three axes get the same manual limits, 2 and 8. They differ from the 1 and 1000000
        // that the dialogs offer on a first switch to a log scale, so the text of a limit field
        // tells which scale's pair it is showing.
        for (SXAxis* pX : {&r.m_xAxis})
        {
            pX->m_nAutoscale = kAutoscaleManual;
            pX->m_fMin = 2;
            pX->m_fMax = 8;
        }
        for (SYAxis* pY : {&r.m_yAxis, &r.m_doubleYAxis})
        {
            pY->m_sBaseColumnNameWithUnits = m_pX->GetNameWithUnits();
            pY->m_nAutoscale = kAutoscaleManual;
            pY->m_fMin = 2;
            pY->m_fMax = 8;
        }
        r.m_yAxis.m_traceIDs = {m_pY->GetID()};
        r.m_doubleYAxis.m_traceIDs = {m_pR->GetID()};
        // The right axis starts out shown, with R as its column. The tests that switch it off, or
        // take its column away, rely on this starting point.
        r.m_doubleYAxis.m_bDoubleYAxis = true;
        return r;
    }
    // Queues the steps before the dialog opens, because the call returns after they have been
    // played. The result is the dialog's own: true when an OK closed it, false after Cancel. A
    // script therefore has to end with a step that closes the dialog.
    bool Run(bool (*pDialog)(Record*), Record* pRecord, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return pDialog(pRecord);
    }

    // These pointers come from AddSet and AddColumn and are not deleted by the fixture. The tests
    // use them mainly for their IDs and names.
    GDataSet* m_pSet = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    GColumn* m_pR = nullptr;
};

// In strip chart mode the minimum field carries the width instead. With a width of 12 and a
// minimum of 2 it has to read 12, and the 25 typed there has to land in m_fStripChartWidth. The
// label changes with it, the maximum is hidden and the log box is disabled.
TEST_F(GAxisOptionsDlgsTest, TheWidthChoiceShowsTheWidthAndStoresItsTextWhileTheMinimumKeepsItsValue)
{
    Record r = OneGraph();
    r.m_xAxis.m_nAutoscale = kAutoscaleStripChart;
    r.m_xAxis.m_fStripChartWidth = 12;
    ASSERT_TRUE(Run(GDialogs::OSXOptionsDialog, &r,
                    {H::Call(
                         [&](GHeadlessControlStore&)
                         {
                             EXPECT_EQ(Control(IDC_XAXIS_MIN).m_sText, L"12");
                             EXPECT_EQ(Control(IDC_XAXIS_MIN_TEXT).m_sText, Text(L"IDSX_WIDTH_LABEL"));
                             EXPECT_TRUE(Control(IDC_XAXIS_MAX).m_bHidden);
                             EXPECT_FALSE(Control(IDC_XAXIS_LOG_CB).m_bEnabled);
                         }),
                     H::Type(Outlet(IDC_XAXIS_MIN), L"25"), H::OK()}));
    EXPECT_DOUBLE_EQ(r.m_xAxis.m_fStripChartWidth, 25);
    // The field that normally holds the minimum contained 25 when OK was pressed. Storing it
    // without regard to the mode would put 25 here and lose the graph's manual limit of 2.
    EXPECT_DOUBLE_EQ(r.m_xAxis.m_fMin, 2);
    EXPECT_TRUE(r.m_xAxis.m_bMinSet);
}

// One row per dialog, so that a single loop body can drive all three. m_Limit reads the limits of
// the axis that the row's dialog edits: the maximum when bMax is true, otherwise the minimum.
struct SToggleCase
{
    const char* m_pName;
    bool (*m_pDialog)(Record*);
    GControlID m_nLog;
    GControlID m_nMin;
    GControlID m_nMax;
    std::function<double(const Record&, bool bMax)> m_Limit;
};

// The dialog holds one pair of limits per scale. Traced: log on shows 1 and 1000000, and 10 and
// 1000 are typed; log off brings back 2 and 8, and the maximum becomes 9; log on again shows 10
// and 1000; log off shows 2 and 9. A single shared pair would fail at the second step.
TEST_F(GAxisOptionsDlgsTest, TogglingALogBoxTwiceBringsBackTheLimitsTypedForEachScale)
{
    const SToggleCase cases[] = {
        {"x", GDialogs::OSXOptionsDialog, IDC_XAXIS_LOG_CB, IDC_XAXIS_MIN, IDC_XAXIS_MAX,
         [](const Record& r, bool bMax) { return bMax ? r.m_xAxis.m_fMax : r.m_xAxis.m_fMin; }},
        {"y", GDialogs::OSYOptionsDialog, IDC_YAXIS_LOG_CB, IDC_YAXIS_MIN_ED, IDC_YAXIS_MAX_ED,
         [](const Record& r, bool bMax) { return bMax ? r.m_yAxis.m_fMax : r.m_yAxis.m_fMin; }},
        {"right", GDialogs::OSDoubleYOptionsDialog, IDC_RIGHTYAXIS_LOG_CB, IDC_DOUBLEYAXIS_MIN_ED,
         IDC_DOUBLEYAXIS_MAX_ED,
         [](const Record& r, bool bMax) { return bMax ? r.m_doubleYAxis.m_fMax : r.m_doubleYAxis.m_fMin; }},
    };
    for (const SToggleCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        Record r = OneGraph();
        // Makes a step that runs later, after this lambda has returned. The two texts are
        // therefore captured by value; the row and the fixture can be captured by reference, since
        // Run finishes within the same turn of the loop.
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
        ASSERT_TRUE(Run(c.m_pDialog, &r,
                        {H::Click(sLog), fields(L"1", L"1000000"), H::Type(Outlet(c.m_nMin), L"10"),
                         H::Type(Outlet(c.m_nMax), L"1000"), H::Click(sLog), fields(L"2", L"8"),
                         H::Type(Outlet(c.m_nMax), L"9"), H::Click(sLog), fields(L"10", L"1000"), H::Click(sLog),
                         fields(L"2", L"9"), H::OK()}))
            << testing::PrintToString(Alerts());
        // Four clicks leave the box off, so OK stores the linear pair, 2 and 9. The 10 and 1000
        // typed for the log scale must not reach the record.
        EXPECT_DOUBLE_EQ(c.m_Limit(r, false), 2);
        EXPECT_DOUBLE_EQ(c.m_Limit(r, true), 9);
    }
}

// A flag such as m_bLogSet being false means that the record doesn't know the axis's scale. The
// box has to stand at mixed after the scripted click, and OK has to leave the flag false. Taking
// mixed for on or off would force one scale on graphs that differ.
TEST_F(GAxisOptionsDlgsTest, AMixedLogBoxIsReadWithoutAClickAndStaysUnknown)
{
    const struct
    {
        const char* m_pName;
        bool (*m_pDialog)(Record*);
        GControlID m_nLog;
        std::function<bool(const Record&)> m_Known;
    } cases[] = {
        {"x", GDialogs::OSXOptionsDialog, IDC_XAXIS_LOG_CB, [](const Record& r) { return r.m_xAxis.m_bLogSet; }},
        {"y", GDialogs::OSYOptionsDialog, IDC_YAXIS_LOG_CB, [](const Record& r) { return r.m_yAxis.m_bLogSet; }},
        {"right", GDialogs::OSDoubleYOptionsDialog, IDC_RIGHTYAXIS_LOG_CB,
         [](const Record& r) { return r.m_doubleYAxis.m_bLogSet; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        Record r = OneGraph();
        // All three flags are cleared at once, so the same record suits whichever dialog the row
        // opens.
        r.m_xAxis.m_bLogSet = r.m_yAxis.m_bLogSet = r.m_doubleYAxis.m_bLogSet = false;
        ASSERT_TRUE(Run(c.m_pDialog, &r,
                        {H::Click(Outlet(c.m_nLog)),
                         H::Call([&](GHeadlessControlStore&)
                                 { EXPECT_EQ(Control(c.m_nLog).m_nState, GControlPeer::kStateMixed); }),
                         H::OK()}));
        EXPECT_FALSE(c.m_Known(r));
    }
}

TEST_F(GAxisOptionsDlgsTest, TheYDialogsListTheDataSetsHoldingTheBaseNameWhenItIsInSeveral)
{
    GDataSet* pSecond = AddSet(L"Second");
    AddColumn(pSecond, L"X", {1});
    GDataSet* pThird = AddSet(L"Third");
    AddColumn(pThird, L"Q", {1});
    // The list is narrowed when several sets hold the base name. X is in "Run" and "Second", so
    // these two are listed and "Third", which has only Q, is left out.
    for (bool (*pDialog)(Record*) : {GDialogs::OSYOptionsDialog, GDialogs::OSDoubleYOptionsDialog})
    {
        Record r = OneGraph();
        const GControlID nBrowser =
            pDialog == GDialogs::OSYOptionsDialog ? IDC_YAXIS_DATA_BROWSER : IDC_DOUBLEYAXIS_DATA_BROWSER;
        ASSERT_TRUE(Run(pDialog, &r, {H::Call([&](GHeadlessControlStore&) {
                                          EXPECT_EQ(Listed(nBrowser),
                                                    (std::vector<uint64_t>{m_pSet->GetID(), pSecond->GetID()}));
                                      }),
                                      H::OK()}));
        // Q is in "Third" alone, so the list is not narrowed and all three sets appear, including
        // the two without Q. The record is the one the first run's OK has already written to; only
        // the base names change.
        r.m_yAxis.m_sBaseColumnNameWithUnits = r.m_doubleYAxis.m_sBaseColumnNameWithUnits = L"Q";
        ASSERT_TRUE(Run(pDialog, &r, {H::Call([&](GHeadlessControlStore&) {
                                          EXPECT_EQ(Listed(nBrowser), (std::vector<uint64_t>{m_pSet->GetID(),
                                                                                             pSecond->GetID(),
                                                                                             pThird->GetID()}));
                                      }),
                                      H::OK()}));
    }
}

// Unchecking the last column while the right axis is still on makes OK ask a question. Answer 0
// switches the axis off and lets the dialog close. Answer 1 refuses the OK, and the dialog stays
// open.
TEST_F(GAxisOptionsDlgsTest, TheRightAxisShownWithoutAColumnAsksAndYesClosesItOff)
{
    const struct
    {
        const char* m_pName;
        int m_nAnswer; // 0 yes, 1 no
        bool m_bClosed;
        bool m_bShown;
    } cases[] = {{"yes", 0, true, false}, {"no", 1, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // The alerts and the count of refused OKs add up on the fixture, so both are reset for
        // each row. Without this the second row would also see the first row's alert.
        m_Alerts.m_vAlerts.clear();
        m_Alerts.m_nAnswer = c.m_nAnswer;
        m_Host.m_nRefusedOKs = 0;
        Record r = OneGraph();
        std::vector<H::SStep> vSteps = {
            H::Call([&](GHeadlessControlStore&) { Control(IDC_DOUBLEYAXIS_DATA_BROWSER).SetCheckedItemIDs({}); }),
            H::OK()};
        // After the answer "no" the dialog is still open and needs a step that ends it, which
        // makes Run return false. After "yes" it has already closed, so a Cancel would have no
        // dialog to act on.
        if (!c.m_bClosed)
            vSteps.push_back(H::Cancel());
        EXPECT_EQ(Run(GDialogs::OSDoubleYOptionsDialog, &r, vSteps), c.m_bClosed);
        EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(L"IDSX_ATLEAST_ONE_TRACE_TO_DISPLAY")});
        EXPECT_EQ(r.m_doubleYAxis.m_bDoubleYAxis, c.m_bShown);
        EXPECT_EQ(m_Host.m_nRefusedOKs, c.m_bClosed ? 0 : 1);
    }
}

TEST_F(GAxisOptionsDlgsTest, TurningTheRightAxisOffUnchecksItsColumnsAndDisablesItsControls)
{
    Record r = OneGraph();
    // The log flag starts on, so the off state checked after the click and in the record is a
    // change made by the dialog and not a default.
    r.m_doubleYAxis.m_bLog = true;
    r.m_doubleYAxis.m_fMin = 1;
    ASSERT_TRUE(Run(GDialogs::OSDoubleYOptionsDialog, &r,
                    {H::Call([&](GHeadlessControlStore&)
                             {
                                 EXPECT_EQ(Control(IDC_DOUBLEYAXIS_DATA_BROWSER).CheckedItemIDs(),
                                           std::vector<uint64_t>{m_pR->GetID()});
                                 EXPECT_TRUE(Control(IDC_RIGHTYAXIS_LOG_CB).m_bEnabled);
                             }),
                     H::Click(Outlet(IDC_DOUBLEYAXIS_CHECK)),
                     H::Call(
                         [&](GHeadlessControlStore&)
                         {
                             // This is checked before OK: the click itself must empty the check
                             // marks, clear the log box and disable the fields. Leaving the marks
                             // in place would keep R chosen for an axis that is no longer shown.
                             EXPECT_TRUE(Control(IDC_DOUBLEYAXIS_DATA_BROWSER).CheckedItemIDs().empty());
                             EXPECT_EQ(Control(IDC_RIGHTYAXIS_LOG_CB).m_nState, GControlPeer::kStateOff);
                             for (GControlID nID : {IDC_RIGHTYAXIS_LOG_CB, IDC_DOUBLEYAXIS_LABEL_ED,
                                                    IDC_DOUBLEYAXIS_AUTOSCALE_COMBO})
                                 EXPECT_FALSE(Control(nID).m_bEnabled) << Outlet(nID);
                         }),
                     H::OK()}));
    EXPECT_FALSE(r.m_doubleYAxis.m_bDoubleYAxis);
    EXPECT_FALSE(r.m_doubleYAxis.m_bLog);
}

TEST_F(GAxisOptionsDlgsTest, EachDialogShowsItsHelpPage)
{
    for (bool (*pDialog)(Record*) :
         {GDialogs::OSXOptionsDialog, GDialogs::OSYOptionsDialog, GDialogs::OSDoubleYOptionsDialog})
    {
        // A new recorder for each dialog starts with an empty list, so the comparison below also
        // proves that one help step opens exactly one page. The three dialogs share the same page.
        StHelpRecorder help;
        Record r = OneGraph();
        Run(pDialog, &r, {H::Help(), H::Cancel()});
        EXPECT_EQ(help.m_vOpened, std::vector<std::string>{"XY-OptionsTab.html"});
    }
}

// Follows the page's whole edit: it opens the dialog for the graph, and on OK it applies the
// record and leaves one undo step. Cancel has to change neither the label nor the undo stack.
TEST_F(GAxisOptionsDlgsTest, ThePageAppliesWhatTheDialogsOKAndCancelLeavesTheGraph)
{
    auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    pGraph->AppendTraceID(static_cast<unsigned long>(m_pY->GetID()), 0);
    // Emptied after the graph and its trace are in place, so the counts below come from the edits
    // alone.
    Brain()->m_UndoStack.clear();
    m_Host.Script({H::Type(Outlet(IDC_YAXIS_LABEL_ED), L"Force"), H::Cancel()});
    EXPECT_FALSE(Page()->EditGraphYOptions(pGraph, false));
    EXPECT_NE(pGraph->m_sLeftLabel, L"Force");
    EXPECT_TRUE(Brain()->m_UndoStack.empty());

    m_Host.Script({H::Type(Outlet(IDC_YAXIS_LABEL_ED), L"Force"), H::OK()});
    EXPECT_TRUE(Page()->EditGraphYOptions(pGraph, false)) << testing::PrintToString(Alerts());
    EXPECT_EQ(pGraph->m_sLeftLabel, L"Force");
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, Text(L"IDSX_ONGRAPHCARTESIANOPTIONS"));
    EXPECT_EQ(m_Host.m_vShown.back(), "YAxisDlg");

    // Autoscale is set to manual before the minimum is typed, so that -3 counts as a manual limit
    // of the graph. The value is read back from a record newly made by the graph, not from the one
    // the dialog used.
    m_Host.Script({H::Select(Outlet(IDC_XAXIS_AUTOSCALE), kAutoscaleManual), H::Type(Outlet(IDC_XAXIS_MIN), L"-3"),
                   H::OK()});
    EXPECT_TRUE(Page()->EditGraphXOptions(pGraph)) << testing::PrintToString(Alerts());
    EXPECT_DOUBLE_EQ(pGraph->GetSGUIGraphCartesianMultiDlgOptions().m_xAxis.m_fMin, -3);
    EXPECT_EQ(m_Host.m_vShown.back(), "XAxisDlg");
}
} // namespace
