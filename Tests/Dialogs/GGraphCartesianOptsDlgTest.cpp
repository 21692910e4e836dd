// The Cartesian graph options dialog played on headless controls through the page's edit: mixed boxes
// and untouched values stay each graph's own, touched ones go to all; the axes page's kept linear and
// logarithmic limits, display formats, browsers and log-allowed flags; the check at OK.
#include "Dialogs/GGraphCartesianOptsDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Dialogs/GGraphOptionsOutlets.h"
#include "GraphOptionsTestSupport.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"
#include "Graphs/SGraphRanges.h"
#include "Pages/Types/GXColor.h"

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace
{
using Record = SGUIGraphCartesianMultiDlgOptions;

// Offers two ways into the dialog. Edit goes through the page with real graphs, so it covers the
// merging of several records, the undo step and the writing back. Run hands a single record
// straight to the dialog function, which suits cases that need an exact state, such as one value
// marked unknown.
class GGraphCartesianOptsDlgTest : public GraphOptionsTest
{
protected:
    void SetUp() override
    {
        GraphOptionsTest::SetUp();
        // The three lists name the check boxes, the pop-ups and the data browsers among the
        // headless controls. This has to happen before any dialog is played on them.
        SetKinds({Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_INTERPOLATE_CB), Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_CURSOR_STATUS_CB),
                  Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_LEGEND_CB), Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_TRACE_ERROR_BARS_CB),
                  Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_BASE_ERROR_BARS_CB), Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_PP_CB),
                  Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_CONNECTING_LINES_CB), Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_BAR_GRAPH_CB),
                  Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_ADD_NEW_DATA_CB),
                  Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_UNCERTAINTY_BOXES_CB),
                  Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_DRAW_RAINBOW)},
                 {Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_STYLE), Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_STYLE)},
                 {Outlet(IDC_AXISOPTIONS_DATA_BROWSER), Outlet(IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER)});
        m_pSet = AddSet(L"Run");
        m_pX = AddColumn(m_pSet, L"X", {1, 2, 3});
        m_pY = AddColumn(m_pSet, L"Y", {4, 5, 6});
    }

    // A selected graph of Y against X, manual scales 2 to 8 and 10 to 20.
    GUIGraphCartesian* AddGraph(const std::function<void(Record&)>& change = {})
    {
        auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
        pGraph->m_bSelected = true;
        // The trace is added before the record is read, so the record already names Y as its trace
        // and writing it back keeps that.
        pGraph->AppendTraceID(static_cast<unsigned long>(m_pY->GetID()), 0);
        Record r = pGraph->GetSGUIGraphCartesianMultiDlgOptions();
        r.m_xAxis.m_sColumnNameWithUnits = m_pX->GetNameWithUnits();
        r.m_xAxis.m_nAutoscale = r.m_yAxis.m_nAutoscale = kAutoscaleManual;
        r.m_xAxis.m_fMin = 2;
        r.m_xAxis.m_fMax = 8;
        r.m_yAxis.m_fMin = 10;
        r.m_yAxis.m_fMax = 20;
        // The change comes last, so a test can override the manual scales set above, as the strip
        // chart and log cases do.
        if (change)
            change(r);
        pGraph->SetSGUIGraphCartesianMultiDlgOptions(r);
        // Edit works on this whole list. Every graph added is part of the next edit until a test
        // clears the list.
        m_vGraphs.push_back(pGraph);
        return pGraph;
    }
    // Runs the page's edit over all graphs added so far and tells whether it was applied. The undo
    // stack is emptied first, so a size of exactly 1 means that one step covers the whole edit,
    // however many graphs it changed; after Cancel the result is false.
    bool Edit(std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        Brain()->m_UndoStack.clear();
        Page()->EditGraphCartesianOptions(std::vector<GUIObject*>(m_vGraphs.begin(), m_vGraphs.end()));
        return Brain()->m_UndoStack.size() == 1;
    }
    // Reads the graph anew on each call, so expectations see what was really applied and not a
    // record kept from before the edit.
    static Record Of(GUIGraphCartesian* pGraph) { return pGraph->GetSGUIGraphCartesianMultiDlgOptions(); }
    // Runs the dialog function on a record made by the test.
    bool Run(Record* pRecord, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSGraphCartesianOptionsDialog(pRecord);
    }
    // A record in which nothing is mixed, with manual scales on all three axes so that the limits
    // show as fields. The x limits 2 and 8 are relied on elsewhere: they give the strip chart its
    // first width of 6.
    static Record AllKnown()
    {
        Record r = GUIGraphCartesian::GetDefaultSGUIGraphCartesianMultiDlgOptions();
        r.m_xAxis.m_nAutoscale = r.m_yAxis.m_nAutoscale = r.m_doubleYAxis.m_nAutoscale = kAutoscaleManual;
        r.m_xAxis.m_fMin = 2;
        r.m_xAxis.m_fMax = 8;
        return r;
    }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    std::vector<GUIGraphCartesian*> m_vGraphs;
};

// The pointer to member lets one loop body set and read a different field of the record for each
// box.
struct SBoxCase
{
    const char* m_pName;
    GControlID m_nID;
    bool Record::*m_pOn;
};

TEST_F(GGraphCartesianOptsDlgTest, AMixedBoxLeftAloneKeepsEachGraphsOwnAndOneClickTurnsItOnForAll)
{
    // All the boxes of this page except the bar graph, which has its own test because it switches
    // other boxes off.
    const SBoxCase cases[] = {
        {"interpolate", IDC_GRAPH_CARTESIAN_OPTIONS_INTERPOLATE_CB, &Record::m_bInterpolate},
        {"cursor status", IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_CURSOR_STATUS_CB, &Record::m_bShowCursorStatus},
        {"legend", IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_LEGEND_CB, &Record::m_bShowLegend},
        {"trace error bars", IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_TRACE_ERROR_BARS_CB, &Record::m_bShowTraceErrorBars},
        {"base error bars", IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_BASE_ERROR_BARS_CB, &Record::m_bShowBaseErrorBars},
        {"point protectors", IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_PP_CB, &Record::m_bShowPointProtectors},
        {"connecting lines", IDC_GRAPH_CARTESIAN_OPTIONS_CONNECTING_LINES_CB, &Record::m_bConnectLines},
        {"add new data", IDC_GRAPH_CARTESIAN_OPTIONS_ADD_NEW_DATA_CB, &Record::m_bAddNewData},
        {"uncertainty boxes", IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_UNCERTAINTY_BOXES_CB, &Record::m_bShowUncertaintyBoxes},
        {"rainbow", IDC_GRAPH_CARTESIAN_OPTIONS_DRAW_RAINBOW, &Record::m_bDrawRainbow},
    };
    for (const SBoxCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Without this the graphs of the earlier boxes would take part in the edit and could
        // change which boxes start mixed.
        m_vGraphs.clear();
        GUIGraphCartesian* pOn = AddGraph([&](Record& r) { r.*c.m_pOn = true; });
        GUIGraphCartesian* pOff = AddGraph([&](Record& r) { r.*c.m_pOn = false; });
        // Makes sure that the graphs really took the two values; if either had refused its value,
        // the box would not start mixed and the rest would prove nothing.
        ASSERT_TRUE(Of(pOn).*c.m_pOn);
        ASSERT_FALSE(Of(pOff).*c.m_pOn);

        // OK on an untouched dialog still counts as an edit with its own undo step. What must not
        // happen is that the mixed state is written to the graphs as on or off.
        ASSERT_TRUE(Edit({H::Call([&](GHeadlessControlStore&)
                                  { EXPECT_EQ(Control(c.m_nID).m_nState, GControlPeer::kStateMixed); }),
                          H::OK()}));
        EXPECT_TRUE(Of(pOn).*c.m_pOn);
        EXPECT_FALSE(Of(pOff).*c.m_pOn);

        // From mixed, the first click goes to on and not to off. The graph that was off changes
        // and the other stays on.
        ASSERT_TRUE(Edit({H::Click(Outlet(c.m_nID)), H::OK()})) << testing::PrintToString(Alerts());
        EXPECT_TRUE(Of(pOn).*c.m_pOn);
        EXPECT_TRUE(Of(pOff).*c.m_pOn);

        // A known box clicked off goes off in both.
        ASSERT_TRUE(Edit({H::Click(Outlet(c.m_nID)), H::OK()}));
        EXPECT_FALSE(Of(pOn).*c.m_pOn);
        EXPECT_FALSE(Of(pOff).*c.m_pOn);
    }
}

TEST_F(GGraphCartesianOptsDlgTest, BarsTurnLinesAndProtectorsOffEvenWhenMixedAndTurningThemOffLeavesBoth)
{
    // The graphs differ in both settings, so the lines and protectors boxes open mixed. Turning
    // bars on has to make them known and off; if they stayed mixed, OK would leave the first graph
    // its lines.
    GUIGraphCartesian* pA = AddGraph([](Record& r) { r.m_bConnectLines = r.m_bShowPointProtectors = true; });
    GUIGraphCartesian* pB = AddGraph([](Record& r) { r.m_bConnectLines = r.m_bShowPointProtectors = false; });
    ASSERT_TRUE(Edit({H::Click(Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_BAR_GRAPH_CB)), H::OK()}));
    for (GUIGraphCartesian* p : {pA, pB})
    {
        EXPECT_TRUE(Of(p).m_bBarGraph);
        EXPECT_FALSE(Of(p).m_bConnectLines);
        EXPECT_FALSE(Of(p).m_bShowPointProtectors);
    }
    // Bars off: the lines stay off, as they are.
    ASSERT_TRUE(Edit({H::Click(Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_BAR_GRAPH_CB)), H::OK()}));
    // The first edit wrote the lines as off into the graphs, so nothing is left from which the
    // earlier choice could be brought back.
    EXPECT_FALSE(Of(pA).m_bBarGraph);
    EXPECT_FALSE(Of(pA).m_bConnectLines);
}

TEST_F(GGraphCartesianOptsDlgTest, TitlesAndColoursApplyOnlyWhenTouched)
{
    const SColor red = GXColor::GetStandardColor(static_cast<EColor>(3));
    const SColor blue = GXColor::GetStandardColor(static_cast<EColor>(5));
    GUIGraphCartesian* pA = AddGraph([&](Record& r) { r.m_sTitle = L"A", r.m_titleColor = red, r.m_nMajorTickStyle = 2; });
    GUIGraphCartesian* pB = AddGraph([&](Record& r) { r.m_sTitle = L"B", r.m_titleColor = blue, r.m_nMajorTickStyle = 3; });

    ASSERT_TRUE(Edit({H::Call(
                          [&](GHeadlessControlStore&)
                          {
                              // Where the graphs differ, a text field shows empty and a pop-up has
                              // no selection. Both mean unknown, and OK must not apply the empty
                              // text as a title.
                              EXPECT_EQ(Control(IDC_GRAPH_CARTESIAN_OPTIONS_GRAPH_TITLE_ED).m_sText, L"");
                              EXPECT_EQ(Control(IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_COMBO).m_nSelected, -1);
                              EXPECT_EQ(Control(IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_STYLE).m_nSelected, -1);
                          }),
                      H::OK()}));
    EXPECT_EQ(Of(pA).m_sTitle, L"A");
    EXPECT_EQ(Of(pB).m_sTitle, L"B");
    EXPECT_EQ(Of(pA).m_titleColor, red);
    EXPECT_EQ(Of(pB).m_titleColor, blue);
    EXPECT_EQ(Of(pA).m_nMajorTickStyle, 2);
    EXPECT_EQ(Of(pB).m_nMajorTickStyle, 3);

    // Standard colour 5 is entry 6 of the title pop-up (the custom entry first).
    ASSERT_TRUE(Edit({H::Type(Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_GRAPH_TITLE_ED), L"Both"),
                      H::Select(Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_COMBO), 6),
                      H::Select(Outlet(IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_STYLE), 0), H::OK()}));
    for (GUIGraphCartesian* p : {pA, pB})
    {
        EXPECT_EQ(Of(p).m_sTitle, L"Both");
        EXPECT_EQ(Of(p).m_titleColor, blue);
        EXPECT_EQ(Of(p).m_nMajorTickStyle, 0);
    }
}

TEST_F(GGraphCartesianOptsDlgTest, TickColoursOutsideTheFiveShowTheCustomEntryAndAMixedOneNone)
{
    // A colour that is none of the pop-up's own entries. The pop-up then stands on entry 0, the
    // custom one, and the well beside it holds the colour itself.
    const SColor odd{1, 2, 3, 0xFFFF, EColor(0)};
    Record r = AllKnown();
    r.m_majorTickColor = odd;
    // Marks the minor colour as differing between graphs. Its pop-up selects nothing, index -1,
    // where a known but unusual colour selects entry 0.
    r.m_bMinorTickColorSet = false;
    ASSERT_TRUE(Run(&r, {H::Call(
                             [&](GHeadlessControlStore&)
                             {
                                 EXPECT_EQ(Control(IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_COMBO).m_nSelected, 0);
                                 EXPECT_EQ(Control(IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_PICKER).m_Color, odd);
                                 EXPECT_EQ(Control(IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_COMBO).m_nSelected, -1);
                                 // Sets the well without the reaction that a user's choice would
                                 // bring, so the colour changes while its known flag must stay
                                 // false.
                                 Control(IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_PICKER).m_Color = odd;
                             }),
                         H::OK()}));
    // The well's colour is written back; unknown, it is not applied.
    EXPECT_EQ(r.m_minorTickColor, odd);
    EXPECT_FALSE(r.m_bMinorTickColorSet);
    EXPECT_EQ(r.m_majorTickColor, odd);
}

TEST_F(GGraphCartesianOptsDlgTest, OpeningAndOKUntouchedChangesNoGraphEvenWhereTheyDiffer)
{
    // The graphs differ in the x log option, the x limits and the strip chart choice.
    GUIGraphCartesian* pLog = AddGraph(
        [](Record& r)
        {
            r.m_xAxis.m_bLog = true;
            r.m_xAxis.m_fMin = 3;
            r.m_xAxis.m_fMax = 300;
        });
    GUIGraphCartesian* pStrip = AddGraph([](Record& r) { r.m_xAxis.m_nAutoscale = kAutoscaleStripChart; });
    // Taken after the graphs have accepted their records, so the comparison is with what they
    // really hold and not with what was asked for.
    const Record logBefore = Of(pLog);
    const Record stripBefore = Of(pStrip);
    ASSERT_TRUE(Edit({H::Call(
                          [&](GHeadlessControlStore&)
                          {
                              // One graph is logarithmic from 3 to 300, the other linear from 2 to
                              // 8. The box is mixed and both limit fields are empty; reading an
                              // empty field as a number at OK would overwrite the limits of both.
                              EXPECT_EQ(Control(IDC_AXISOPTIONS_XAXIS_LOG_CB).m_nState, GControlPeer::kStateMixed);
                              EXPECT_EQ(Control(IDC_AXISOPTIONS_XAXIS_MIN_ED).m_sText, L"");
                              EXPECT_EQ(Control(IDC_AXISOPTIONS_XAXIS_MAX_ED).m_sText, L"");
                          }),
                      H::OK()}));
    for (const auto& [pGraph, before] : {std::pair{pLog, logBefore}, std::pair{pStrip, stripBefore}})
    {
        const Record after = Of(pGraph);
        EXPECT_EQ(after.m_xAxis.m_bLog, before.m_xAxis.m_bLog);
        EXPECT_DOUBLE_EQ(after.m_xAxis.m_fMin, before.m_xAxis.m_fMin);
        EXPECT_DOUBLE_EQ(after.m_xAxis.m_fMax, before.m_xAxis.m_fMax);
        EXPECT_EQ(after.m_xAxis.m_nAutoscale, before.m_xAxis.m_nAutoscale);
    }

    // Choosing the strip chart leaves a mixed log box mixed and its option unknown.
    Record r = AllKnown();
    // The same rule with a single record: the log option is unknown from the start, and the strip
    // chart is then chosen by hand.
    r.m_xAxis.m_bLogSet = false;
    ASSERT_TRUE(Run(&r, {H::Select(Outlet(IDC_AXISOPTIONS_XAXIS_AUTOSCALE_COMBO), kAutoscaleStripChart),
                         H::Call(
                             [&](GHeadlessControlStore&)
                             {
                                 // The strip chart disables the log box without settling it. A
                                 // known option shows as off here, as the next test checks, but an
                                 // unknown one must stay mixed, or OK would switch log off in each
                                 // graph.
                                 EXPECT_EQ(Control(IDC_AXISOPTIONS_XAXIS_LOG_CB).m_nState, GControlPeer::kStateMixed);
                                 EXPECT_FALSE(Control(IDC_AXISOPTIONS_XAXIS_LOG_CB).m_bEnabled);
                             }),
                         H::OK()}));
    EXPECT_FALSE(r.m_xAxis.m_bLogSet);
    EXPECT_EQ(r.m_xAxis.m_nAutoscale, kAutoscaleStripChart);
}

TEST_F(GGraphCartesianOptsDlgTest, TheWidthChoiceShowsOneFieldAndWritesTheWidthAndTheMinimum)
{
    Record r = AllKnown();
    // The strip chart needs one number, so the minimum field is reused: its label changes to the
    // width and the maximum disappears with its label.
    ASSERT_TRUE(Run(&r, {H::Select(Outlet(IDC_AXISOPTIONS_XAXIS_AUTOSCALE_COMBO), kAutoscaleStripChart),
                      H::Call(
                          [&](GHeadlessControlStore&)
                          {
                              EXPECT_EQ(Control(IDC_AXISOPTIONS_XAXIS_MIN_TEXT).m_sText, Text(L"IDSX_WIDTH_LABEL"));
                              EXPECT_TRUE(Control(IDC_AXISOPTIONS_XAXIS_MAX_ED).m_bHidden);
                              EXPECT_TRUE(Control(IDC_AXISOPTIONS_XAXIS_MAX_TEXT).m_bHidden);
                              EXPECT_EQ(Control(IDC_AXISOPTIONS_XAXIS_LOG_CB).m_nState, GControlPeer::kStateOff);
                              EXPECT_FALSE(Control(IDC_AXISOPTIONS_XAXIS_LOG_CB).m_bEnabled);
                              // The kept width is the linear span.
                              EXPECT_EQ(Control(IDC_AXISOPTIONS_XAXIS_MIN_ED).m_sText, L"6");
                          }),
                      H::Type(Outlet(IDC_AXISOPTIONS_XAXIS_MIN_ED), L"30"), H::OK()}));
    EXPECT_EQ(r.m_xAxis.m_nAutoscale, kAutoscaleStripChart);
    EXPECT_DOUBLE_EQ(r.m_xAxis.m_fStripChartWidth, 30);
    // The reused field is still read as the minimum too, so m_fMin becomes 30 along with the
    // width.
    EXPECT_DOUBLE_EQ(r.m_xAxis.m_fMin, 30);
}

// Exactly one of the two functions is given in each case, since the x axis and the y axes are of
// different types. The test asks m_X first and takes m_Y when it is empty.
struct SToggleCase
{
    const char* m_pName;
    GControlID m_nLog;
    GControlID m_nMin;
    GControlID m_nMax;
    std::function<SXAxis*(Record&)> m_X;
    std::function<SYAxis*(Record&)> m_Y;
};

TEST_F(GGraphCartesianOptsDlgTest, KeptLinearAndLogLimitsSurviveAnyNumberOfToggles)
{
    const SToggleCase cases[] = {
        {"x", IDC_AXISOPTIONS_XAXIS_LOG_CB, IDC_AXISOPTIONS_XAXIS_MIN_ED, IDC_AXISOPTIONS_XAXIS_MAX_ED,
         [](Record& r) { return &r.m_xAxis; }, nullptr},
        {"left y", IDC_AXISOPTIONS_YAXIS_LOG_CB, IDC_AXISOPTIONS_YAXIS_MIN_ED, IDC_AXISOPTIONS_YAXIS_MAX_ED, nullptr,
         [](Record& r) { return &r.m_yAxis; }},
        {"right y", IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB, IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED,
         IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED, nullptr, [](Record& r) { return &r.m_doubleYAxis; }},
    };
    for (const SToggleCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        Record r = AllKnown();
        r.m_xAxis.m_sColumnNameWithUnits = m_pX->GetNameWithUnits();
        r.m_yAxis.m_traceIDs = {m_pY->GetID()};
        // The right axis gets a trace of its own in every case. Switched on without one, it would
        // bring up the question about a missing trace at OK.
        r.m_doubleYAxis.m_bDoubleYAxis = true;
        r.m_doubleYAxis.m_traceIDs = {AddColumn(m_pSet, L"R", {1, 2, 3})->GetID()};
        r.m_yAxis.m_fMin = r.m_doubleYAxis.m_fMin = 2;
        r.m_yAxis.m_fMax = r.m_doubleYAxis.m_fMax = 8;
        // Builds a step that runs later, inside the dialog. pMin and pMax are parameters that end
        // with this call, so the step copies them; the case itself outlives the script and is held
        // by reference.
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
        // Two pairs of limits are kept side by side. Log starts from its defaults 1 and 1000000
        // and is set to 10 and 1000; back in linear the 2 and 8 are still there, and the 2 becomes
        // 3. The later clicks have to show 10 and 1000, then 3 and 8, then 10 and 1000 again. Five
        // clicks in all leave log on, so OK stores the log pair.
        ASSERT_TRUE(Run(&r, {H::Click(sLog), fields(L"1", L"1000000"), H::Type(Outlet(c.m_nMin), L"10"),
                             H::Type(Outlet(c.m_nMax), L"1000"), H::Click(sLog), fields(L"2", L"8"),
                             H::Type(Outlet(c.m_nMin), L"3"), H::Click(sLog), fields(L"10", L"1000"), H::Click(sLog),
                             fields(L"3", L"8"), H::Click(sLog), fields(L"10", L"1000"), H::OK()}))
            << testing::PrintToString(Alerts());
        const double fMin = c.m_X ? c.m_X(r)->m_fMin : c.m_Y(r)->m_fMin;
        const double fMax = c.m_X ? c.m_X(r)->m_fMax : c.m_Y(r)->m_fMax;
        const bool bLog = c.m_X ? c.m_X(r)->m_bLog : c.m_Y(r)->m_bLog;
        EXPECT_TRUE(bLog);
        EXPECT_DOUBLE_EQ(fMin, 10);
        EXPECT_DOUBLE_EQ(fMax, 1000);
    }
}

TEST_F(GGraphCartesianOptsDlgTest, ALogGraphShowsTheLinearDefaultsWhenSwitchedOffAndLogSetsTheAngleToNought)
{
    Record r = AllKnown();
    r.m_xAxis.m_sColumnNameWithUnits = m_pX->GetNameWithUnits();
    // The record knows the log pair 5 and 500 and nothing of linear limits, so the first switch to
    // linear has to show the defaults 0 and 100.
    r.m_xAxis.m_bLog = true;
    r.m_xAxis.m_fMin = 5;
    r.m_xAxis.m_fMax = 500;
    ASSERT_TRUE(Run(&r, {H::Call(
                             [&](GHeadlessControlStore&)
                             {
                                 // Showing every label and turning the labels are choices of a
                                 // linear axis, so both controls are disabled while log is on.
                                 EXPECT_FALSE(Control(IDC_AXISOPTIONS_XAXIS_SHOW_ALL_CB).m_bEnabled);
                                 EXPECT_FALSE(Control(IDC_AXISOPTIONS_XAXIS_ROTATED_COMBO).m_bEnabled);
                             }),
                         H::Click(Outlet(IDC_AXISOPTIONS_XAXIS_LOG_CB)),
                         H::Call(
                             [&](GHeadlessControlStore&)
                             {
                                 EXPECT_EQ(Control(IDC_AXISOPTIONS_XAXIS_MIN_ED).m_sText, L"0");
                                 EXPECT_EQ(Control(IDC_AXISOPTIONS_XAXIS_MAX_ED).m_sText, L"100");
                                 EXPECT_TRUE(Control(IDC_AXISOPTIONS_XAXIS_SHOW_ALL_CB).m_bEnabled);
                             }),
                         H::Select(Outlet(IDC_AXISOPTIONS_XAXIS_ROTATED_COMBO), 1),
                         H::Click(Outlet(IDC_AXISOPTIONS_XAXIS_LOG_CB)), H::OK()}));
    EXPECT_TRUE(r.m_xAxis.m_bLog);
    EXPECT_DOUBLE_EQ(r.m_xAxis.m_fMin, 5);
    EXPECT_DOUBLE_EQ(r.m_xAxis.m_fTicksRotatedAngle, 0);

    // Linear, the chosen angle is kept.
    Record lin = AllKnown();
    ASSERT_TRUE(Run(&lin, {H::Select(Outlet(IDC_AXISOPTIONS_XAXIS_ROTATED_COMBO), 1), H::OK()}));
    EXPECT_DOUBLE_EQ(lin.m_xAxis.m_fTicksRotatedAngle, 45);
}

TEST_F(GGraphCartesianOptsDlgTest, LimitsShowAndReadInTheirColumnsDisplayFormat)
{
    SColumnUserDisplayFormat time;
    time.m_eDataType = kColumnDataTypeTime;
    time.m_sTimeOfDayFormat = L"hh:mm:ss";
    SColumnUserDisplayFormat date;
    date.m_eDataType = kColumnDataTypeDateAndTime;
    date.m_sTimeOfDayFormat = L"DD/MM hh:mm";
    // Three kinds of text for the same numbers: two decimal places, a time of day, and a date with
    // a time.
    SColumnUserDisplayFormat fixed;
    fixed.m_nPrecision = 2;
    for (const SColumnUserDisplayFormat& format : {fixed, time, date})
    {
        SCOPED_TRACE(format.m_eDataType);
        Record r = AllKnown();
        r.m_yAxis.m_traceIDs = {m_pY->GetID()};
        r.m_xAxis.m_displayFormat = r.m_yAxis.m_displayFormat = format;
        // 40 days and 7 hours make 3481200 seconds, 41 days and 9 hours make 3574800. The hours
        // rise as well as the days, so the minimum stays below the maximum even in a format that
        // shows only the time of day.
        r.m_xAxis.m_fMin = r.m_yAxis.m_fMin = 3600 * 24 * 40 + 3600 * 7;
        r.m_xAxis.m_fMax = r.m_yAxis.m_fMax = 3600 * 24 * 41 + 3600 * 9;
        cppstring sMin;
        cppstring sMax;
        GColumn::SGenerateFormattedTextForValue(r.m_xAxis.m_fMin, &sMin, format);
        GColumn::SGenerateFormattedTextForValue(r.m_xAxis.m_fMax, &sMax, format);
        // Two empty texts would compare as equal, so the format must really produce something
        // before the fields are checked against it.
        ASSERT_FALSE(sMin.empty());
        ASSERT_TRUE(Run(&r, {H::Call(
                                 [&](GHeadlessControlStore&)
                                 {
                                     EXPECT_EQ(Control(IDC_AXISOPTIONS_XAXIS_MIN_ED).m_sText, sMin);
                                     EXPECT_EQ(Control(IDC_AXISOPTIONS_YAXIS_MIN_ED).m_sText, sMin);
                                 }),
                             // The fields read back in the same format, typed or as they stand.
                             H::Type(Outlet(IDC_AXISOPTIONS_XAXIS_MAX_ED), sMax),
                             H::Type(Outlet(IDC_AXISOPTIONS_YAXIS_MAX_ED), sMax), H::OK()}))
            << testing::PrintToString(Alerts());
        // The expected limit is parsed back from the text and not taken from the number above,
        // because a format such as hh:mm:ss has no place for the days. The maximum was typed and
        // the minimum left standing; both have to read the same way.
        const double fMax = GColumn::SParseFormattedText(sMax, format, 0, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(r.m_xAxis.m_fMax, fMax);
        EXPECT_DOUBLE_EQ(r.m_yAxis.m_fMax, fMax);
        const double fMin = GColumn::SParseFormattedText(sMin, format, 0, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(r.m_xAxis.m_fMin, fMin);
    }
}

TEST_F(GGraphCartesianOptsDlgTest, AKnownEmptyTraceListShowsItsLimitsWithSevenPlaces)
{
    Record r = AllKnown();
    r.m_yAxis.m_displayFormat.m_nPrecision = 2;
    // An empty list that is known differs from an unknown one: with no trace there are no column's
    // places to follow, so the limits use seven and not the 2 set in the format.
    r.m_yAxis.m_traceIDs.clear();
    r.m_yAxis.m_fMin = 1.5;
    SColumnUserDisplayFormat seven = r.m_yAxis.m_displayFormat;
    seven.m_nPrecision = 7;
    cppstring sExpected;
    GColumn::SGenerateFormattedTextForValue(1.5, &sExpected, seven);
    // The empty list is kept: the question is answered yes.
    ASSERT_TRUE(Run(&r, {H::Call([&](GHeadlessControlStore&)
                                 { EXPECT_EQ(Control(IDC_AXISOPTIONS_YAXIS_MIN_ED).m_sText, sExpected); }),
                         H::OK()}));
    // 1.5000000 has nine characters: one digit, the point and seven places. This confirms that the
    // expected text was really made with seven places.
    EXPECT_EQ(sExpected.size(), 9u);
}

// A graph without a right axis gives that axis no format of its own; its limits show in the left axis's,
// and read back in it.
TEST_F(GGraphCartesianOptsDlgTest, ARightAxisWithoutTracesShowsItsLimitsAsTheLeftAxisDoes)
{
    // Taken from a real graph and not from AllKnown, because here the left axis carries the
    // display format of its trace's column.
    Record r = Of(AddGraph());
    ASSERT_TRUE(r.m_doubleYAxis.m_traceIDs.empty());
    // If the left axis also used seven places, the test could not tell its format from the one
    // used for an empty trace list.
    ASSERT_NE(r.m_yAxis.m_displayFormat.m_nPrecision, 7) << "the left axis shows its trace's places";
    r.m_doubleYAxis.m_fMin = 0;
    r.m_doubleYAxis.m_fMax = 100;
    cppstring sRightMax;
    cppstring sExpected;
    GColumn::SGenerateFormattedTextForValue(100, &sExpected, r.m_yAxis.m_displayFormat);
    ASSERT_TRUE(Run(&r, {H::Call([&](GHeadlessControlStore&)
                                 { sRightMax = Control(IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED).m_sText; }),
                         H::OK()}));
    EXPECT_EQ(sRightMax, sExpected);
    EXPECT_DOUBLE_EQ(r.m_doubleYAxis.m_fMax, 100);
}

TEST_F(GGraphCartesianOptsDlgTest, ANameInTwoDataSetsListsOnlyThoseAndTheChecksMadeAreKept)
{
    GDataSet* pSecond = AddSet(L"Second");
    // X now exists in two data sets, while Q will exist in the third alone. This decides what the
    // browsers list once either is chosen for the x axis.
    AddColumn(pSecond, L"X", {1});
    GColumn* pOther = AddColumn(pSecond, L"Z", {1});
    GDataSet* pThird = AddSet(L"Third");
    AddColumn(pThird, L"Q", {1});
    Record r = AllKnown();
    r.m_xAxis.m_columnNames = {L"Q", m_pX->GetNameWithUnits()};
    r.m_xAxis.m_sColumnNameWithUnits = L"Q";
    r.m_yAxis.m_traceIDs = {m_pY->GetID()};
    ASSERT_TRUE(Run(&r, {H::Call(
                             [&](GHeadlessControlStore&)
                             {
                                 // Q is found in one data set only, and then the browsers list all
                                 // three. After the change to X, found in two, the third set drops
                                 // out of both browsers.
                                 EXPECT_EQ(Listed(IDC_AXISOPTIONS_DATA_BROWSER),
                                           (std::vector<uint64_t>{m_pSet->GetID(), pSecond->GetID(), pThird->GetID()}));
                                 // The checks are made before the column is changed. The lists are
                                 // then built anew, and the checks on Y and Z must survive because
                                 // their data sets are still listed.
                                 Control(IDC_AXISOPTIONS_DATA_BROWSER).SetCheckedItemIDs({m_pY->GetID(), pOther->GetID()});
                             }),
                         H::Select(Outlet(IDC_AXISOPTIONS_XAXIS_COLUMN_COMBO), 1),
                         H::Call(
                             [&](GHeadlessControlStore&)
                             {
                                 EXPECT_EQ(Listed(IDC_AXISOPTIONS_DATA_BROWSER),
                                           (std::vector<uint64_t>{m_pSet->GetID(), pSecond->GetID()}));
                                 EXPECT_EQ(Listed(IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER),
                                           (std::vector<uint64_t>{m_pSet->GetID(), pSecond->GetID()}));
                             }),
                         H::OK()}));
    EXPECT_EQ(r.m_xAxis.m_sColumnNameWithUnits, m_pX->GetNameWithUnits());
    EXPECT_EQ(r.m_yAxis.m_traceIDs, (std::vector<uint64_t>{m_pY->GetID(), pOther->GetID()}));
}

TEST_F(GGraphCartesianOptsDlgTest, GraphsOverOtherTracesKeepTheirOwnUntilOneIsChecked)
{
    GColumn* pZ = AddColumn(m_pSet, L"Z", {7, 8, 9});
    GUIGraphCartesian* pA = AddGraph();
    GUIGraphCartesian* pB = AddGraph([&](Record& r) { r.m_yAxis.m_traceIDs = {pZ->GetID()}; });
    pB->SetSGUIGraphCartesianMultiDlgOptions([&] {
        Record r = Of(pB);
        r.m_yAxis.m_traceIDs = {pZ->GetID()};
        return r;
    }());
    const auto aTraces = pA->GetTraceIDs(false);
    const auto bTraces = pB->GetTraceIDs(false);
    // The test needs two different trace lists; with equal ones the browser would show a known
    // choice and the first OK would prove nothing.
    ASSERT_NE(aTraces, bTraces);
    // With nothing checked by hand the traces stay unknown, and each graph keeps its own. Once Z
    // is checked below, the choice is known and replaces the list in both graphs.
    ASSERT_TRUE(Edit({H::OK()}));
    EXPECT_EQ(pA->GetTraceIDs(false), aTraces);
    EXPECT_EQ(pB->GetTraceIDs(false), bTraces);
    ASSERT_TRUE(Edit({H::Call([&](GHeadlessControlStore&)
                              { Control(IDC_AXISOPTIONS_DATA_BROWSER).SetCheckedItemIDs({pZ->GetID()}); }),
                      H::OK()}));
    EXPECT_EQ(pA->GetTraceIDs(false), std::vector<uint64_t>{pZ->GetID()});
    EXPECT_EQ(pB->GetTraceIDs(false), std::vector<uint64_t>{pZ->GetID()});
}

struct SLogAllowedCase
{
    const char* m_pName;
    bool m_bRight;
    bool m_bMissingTrace;
    bool m_bTextColumn;
    bool m_bAccepted;
};

TEST_F(GGraphCartesianOptsDlgTest, LogAllowedFollowsTheTraceColumnsAndTheCheckRefusesWithoutIt)
{
    const SLogAllowedCase cases[] = {
        {"left numbers", false, false, false, true},
        {"left text column", false, false, true, false},
        {"right numbers", true, false, false, true},
        {"right text column", true, false, true, false},
    };
    // A column without numbers and with one text cell, which is what makes it unfit for a
    // logarithmic axis.
    GColumn* pText = AddColumn(m_pSet, L"Words", {});
    pText->AddTextCell(L"one");
    for (const SLogAllowedCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        m_Alerts.m_vAlerts.clear();
        Record r = AllKnown();
        // The left axis gets a numeric trace first. In the cases for the right axis that one
        // stays, so the outcome rests on the right axis alone.
        r.m_yAxis.m_traceIDs = {m_pY->GetID()};
        // A reference into the record that Run changes, so the flag read after the dialog is the
        // one it wrote.
        SYAxis& y = c.m_bRight ? r.m_doubleYAxis : r.m_yAxis;
        if (c.m_bRight)
            r.m_doubleYAxis.m_bDoubleYAxis = true;
        // 1 and 100 are limits that a log axis accepts, which leaves the columns as the only
        // ground for a refusal.
        y.m_fMin = 1;
        y.m_fMax = 100;
        y.m_traceIDs = {c.m_bTextColumn ? pText->GetID() : AddColumn(m_pSet, L"N", {1})->GetID()};
        if (c.m_bMissingTrace)
            y.m_traceIDs.push_back(987654321);
        const GControlID nLog = c.m_bRight ? IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB : IDC_AXISOPTIONS_YAXIS_LOG_CB;
        const GControlID nBrowser = c.m_bRight ? IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER : IDC_AXISOPTIONS_DATA_BROWSER;
        // Copied before the dialog runs, because the dialog writes to the list that y refers to.
        const std::vector<uint64_t> vTraces = y.m_traceIDs;
        EXPECT_EQ(Run(&r, {H::Click(Outlet(nLog)),
                           // The browser keeps a deleted column's ID checked, as the graph still names it.
                           H::Call([&](GHeadlessControlStore&) { Control(nBrowser).SetCheckedItemIDs(vTraces); }),
                           H::OK(), H::Cancel()}),
                  c.m_bAccepted)
            << testing::PrintToString(Alerts());
        EXPECT_EQ(y.m_bColumnsNumeric, c.m_bAccepted);
        if (!c.m_bAccepted)
        {
            EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(L"IDSX_BAD_LOGAXISCOLUMN")});
        }
    }
}

TEST_F(GGraphCartesianOptsDlgTest, ATraceWithoutAColumnIsPassedOverOnTheLeftAndClearsTheRight)
{
    // The browsers list existing columns only, so the rule is pinned where both axes share it.
    GColumn* pText = AddColumn(m_pSet, L"Words", {});
    pText->AddTextCell(L"one");
    constexpr uint64_t kDeleted = 987654321;
    // The left axis skips an ID without a column and goes on to judge the rest: followed by
    // numbers the answer is yes, followed by text it is no. For the right axis one such ID is
    // enough for a no, whatever comes after it.
    const struct
    {
        const char* m_pName;
        std::vector<uint64_t> m_vTraces;
        bool m_bLeft;
        bool m_bRight;
    } cases[] = {
        {"numbers", {m_pY->GetID()}, true, true},
        {"a deleted column", {kDeleted, m_pY->GetID()}, true, false},
        {"text after a deleted column", {kDeleted, pText->GetID()}, false, false},
        {"text", {m_pY->GetID(), pText->GetID()}, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // The second argument tells which axis is asked about; true is the right one.
        EXPECT_EQ(GGraphOptionsControls::TracesAllowLog(c.m_vTraces, false), c.m_bLeft);
        EXPECT_EQ(GGraphOptionsControls::TracesAllowLog(c.m_vTraces, true), c.m_bRight);
    }
}

TEST_F(GGraphCartesianOptsDlgTest, TheRightAxisWithoutATraceAsksAndYesClosesItWhileNoKeepsTheDialogOpen)
{
    GUIGraphCartesian* pGraph = AddGraph();
    const std::size_t nSteps = Brain()->m_UndoStack.size();
    // The answer is the index of the alert's button. With 1 the OK is refused and the dialog stays
    // open until Cancel, so no undo step is made.
    m_Alerts.m_nAnswer = 1; // no
    EXPECT_FALSE(Edit({H::Click(Outlet(IDC_AXISOPTIONS_DOUBLEYAXIS_CB)), H::OK(), H::Cancel()}));
    EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(L"IDSX_ATLEAST_ONE_TRACE_TO_DISPLAY")});
    EXPECT_EQ(m_Host.m_nRefusedOKs, 1);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps);
    EXPECT_FALSE(Of(pGraph).m_doubleYAxis.m_bDoubleYAxis);

    // With 0 the same OK goes through, but the right axis is switched off again on the way. The
    // flag reads false after both runs: here because yes closed the axis, above because the edit
    // was cancelled.
    m_Alerts.m_nAnswer = 0; // yes
    EXPECT_TRUE(Edit({H::Click(Outlet(IDC_AXISOPTIONS_DOUBLEYAXIS_CB)), H::OK()}));
    EXPECT_FALSE(Of(pGraph).m_doubleYAxis.m_bDoubleYAxis);
}

TEST_F(GGraphCartesianOptsDlgTest, RefusedLimitsShowTheChecksMessageAndCancelLeavesEveryGraph)
{
    GUIGraphCartesian* pGraph = AddGraph();
    const Record before = Of(pGraph);
    // The cases build on the scales of AddGraph, x from 2 to 8 and y from 10 to 20: an x minimum
    // of 8 or a y maximum of 10 makes both ends equal. 1e999 is more than a double can hold and
    // has a message of its own. abc falls back to the 2 already there, so OK accepts it.
    const struct
    {
        const char* m_pName;
        GControlID m_nField;
        const wchar_t* m_pText;
        const wchar_t* m_pMessage;
    } cases[] = {
        // Text that is no number reads as the limit it had.
        {"no number", IDC_AXISOPTIONS_XAXIS_MIN_ED, L"abc", nullptr},
        {"equal ends", IDC_AXISOPTIONS_XAXIS_MIN_ED, L"8", L"IDSX_BAD_AXISMINMAX"},
        {"beyond doubles", IDC_AXISOPTIONS_XAXIS_MIN_ED, L"1e999", L"IDSX_BAD_AXISMIN"},
        {"y equal ends", IDC_AXISOPTIONS_YAXIS_MAX_ED, L"10", L"IDSX_BAD_AXISMINMAX"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        m_Alerts.m_vAlerts.clear();
        m_Host.m_nRefusedOKs = 0;
        const bool bOK = Edit({H::Type(Outlet(c.m_nField), c.m_pText), H::OK(), H::Cancel()});
        if (c.m_pMessage == nullptr)
        {
            EXPECT_TRUE(bOK);
            EXPECT_TRUE(Alerts().empty());
        }
        else
        {
            EXPECT_FALSE(bOK);
            EXPECT_EQ(m_Host.m_nRefusedOKs, 1);
            EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(c.m_pMessage)});
        }
        // This holds after the accepted case as well, since abc was read as the old limit. The
        // graph is therefore the same for every case and need not be made again.
        EXPECT_DOUBLE_EQ(Of(pGraph).m_xAxis.m_fMin, before.m_xAxis.m_fMin);
        EXPECT_DOUBLE_EQ(Of(pGraph).m_yAxis.m_fMax, before.m_yAxis.m_fMax);
    }
}

TEST_F(GGraphCartesianOptsDlgTest, HelpShowsThePageOfTheTabInFront)
{
    // The first two tabs have pages of their own; the third opens the general introduction.
    const struct
    {
        int32_t m_nTab;
        const char* m_pPage;
    } cases[] = {{0, "CartGraphOptionsTab.html"}, {1, "XY-OptionsTab.html"}, {2, "HelpIntro.html"}};
    for (const auto& c : cases)
    {
        // A new recorder for each tab, so its list holds just the one page opened in this round.
        StHelpRecorder help;
        Record r = AllKnown();
        // The tab is changed inside the dialog, since Help goes by the page in front at the moment
        // it is pressed. The result is not looked at because the script ends with Cancel.
        Run(&r, {H::Call([&](GHeadlessControlStore& controls) { controls.SetActivePageIndex(c.m_nTab); }),
                 H::Help(), H::Cancel()});
        EXPECT_EQ(help.m_vOpened, std::vector<std::string>{c.m_pPage}) << c.m_nTab;
    }
}
} // namespace
