// The page options and add-page dialogs on headless controls: the title's limit, the graph paper spacing
// kept or cleared, the information text kept while read-only, the page number by position, the copy of the
// current page, and the pages the document then makes.
#include "Dialogs/GPageOptionsDlg.h"
#include "Dialogs/GAddNewPageDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "GraphOptionsTestSupport.h"
#include "Objects/GDocument.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXDrawingRecorder.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Responder/GDialogResponder.h"

#include <functional>
#include <memory>

namespace
{
// Standard colour 0, and one that is no standard colour.
SColor Red()
{
    // In the page colour pop-ups the custom entry comes first, so this colour is found at entry 1.
    return GXColor::GetStandardColor(EColor(0));
}
// Its three channels differ from one another, so mixing them up on the way through a dialog would
// fail the comparisons.
const SColor kOdd{0x1234, 0x5678, 0x9ABC, 0xFFFF, EColor(0)};

// Fixture shared by the page options and add-page dialogs. Options and AddAfterPage3 build the
// records going in, RunPageOptions and RunAddPage play a script against the dialog, and the tests
// then compare the record that comes back. On and Enabled read the controls while a dialog is
// open.
class PageDialogsTest : public GraphOptionsTest
{
protected:
    void SetUp() override
    {
        GraphOptionsTest::SetUp();
        // Check boxes are in the first list and pop-ups in the second, for both dialogs at once,
        // so one set-up serves every test here.
        SetKinds({Outlet(IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO), Outlet(IDC_PAGE_OPTIONS_GRAPH_PAPER),
                  Outlet(IDC_ADD_PAGE_GRAPH_PAPER), Outlet(IDC_ADD_PAGE_DISPLAY_PAGE_INFO)},
                 {Outlet(IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING), Outlet(IDC_ADD_PAGE_GRAPH_PAPER_SPACING)},
                 {});
        // The information fields must be text views, because Enabled judges a text view by whether
        // it is editable and other controls by their enabled flag.
        for (GControlID nID : {IDC_PAGE_OPTIONS_PAGE_INFO, IDC_ADD_PAGE_PAGE_INFO})
            m_Host.SetKind(Outlet(nID), EControlKind::kTextView);
        for (GControlID nID : {IDC_ADD_PAGE_BLANK, IDC_ADD_PAGE_STANDARD_DEFAULT, IDC_ADD_PAGE_COPY_CURRENT,
                               IDC_ADD_PAGE_BEFORE, IDC_ADD_PAGE_AFTER})
            m_Host.SetKind(Outlet(nID), EControlKind::kRadioButton);
    }

    // Starts from the page defaults and replaces just the fields the tests look at. Graph paper
    // and the information display stay off, so the information text is present while its box is
    // clear.
    static SPageDlgOptions Options(const cppstring& sTitle)
    {
        SPageDlgOptions o = GPage::GetDefaultSPageDlgOptions();
        o.m_sTitle = sTitle;
        o.m_PageColor = kOdd;
        o.m_GraphPaperLineColor = Red();
        o.m_sPageInfo = L"Read me";
        return o;
    }
    // True after an accepted OK, false after Cancel. The steps are set before the call because the
    // dialog runs to its end inside it.
    bool RunPageOptions(SPageDlgOptions* pRecord, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSPageOptionsDialog(pRecord);
    }
    bool RunAddPage(SAddNewPage* pRecord, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSAddNewPage(pRecord);
    }
    // The record the document offers when the current page is page 3.
    static SAddNewPage AddAfterPage3(const cppstring& sCurrentTitle)
    {
        // Kind and position are left as the record is constructed, which the tests expect to be a
        // blank page after the current one; that matches the new page's number 4. The current
        // page's spacing of 0.5 differs from the default's 0.25, so a test can tell which options
        // a dialog is showing.
        SAddNewPage r;
        r.m_NewPageOptions = GPage::GetDefaultSPageDlgOptions();
        r.m_NewPageOptions.m_nPageNumber = 4;
        r.m_CurrentPageOptions = Options(sCurrentTitle);
        r.m_CurrentPageOptions.m_bGraphPaper = true;
        r.m_CurrentPageOptions.m_fGraphPaperLineSpacing = 0.5;
        r.m_CurrentPageOptions.m_nPageNumber = 3;
        return r;
    }
    bool On(GControlID nID) { return Control(nID).m_nState == GControlPeer::kStateOn; }
    // An information field, a text view, is enabled as it is editable.
    bool Enabled(GControlID nID)
    {
        const GHeadlessControl& c = Control(nID);
        return c.m_eKind == EControlKind::kTextView ? c.m_bEditable : c.m_bEnabled;
    }
    // The page number control shows a whole phrase, for example "Page 4", not a bare number.
    static cppstring PageText(int n) { return L"Page " + std::to_wstring(n); }
};

TEST_F(PageDialogsTest, SpacingsConvertExactlyBothWaysAndAnythingElseIsNone)
{
    // The three offered widths are exact in binary, so they can be compared with plain equality.
    // There is no tolerance: 0.2500001 is already no entry.
    const struct
    {
        double fWidth;
        int32_t nEntry;
    } cases[] = {{0.125, 0}, {0.25, 1}, {0.5, 2}, {0.3, -1}, {0.0, -1}, {-1.0, -1}, {0.2500001, -1}};
    for (const auto& c : cases)
    {
        // Each dialog has its own conversion, so both go through the same table to keep them in
        // step.
        EXPECT_EQ(GPageOptionsDlg::ConvertGraphPaperLineSpacing(c.fWidth), c.nEntry) << c.fWidth;
        EXPECT_EQ(GAddNewPageDlg::ConvertGraphPaperLineSpacing(c.fWidth), c.nEntry) << c.fWidth;
    }
    // The entries just outside the range, -1 and 3, both give -1.0, and -1.0 converts back to -1,
    // so "no spacing" survives a round trip.
    const struct
    {
        int32_t nEntry;
        double fWidth;
    } entries[] = {{0, 0.125}, {1, 0.25}, {2, 0.5}, {-1, -1.0}, {3, -1.0}};
    // The argument's type picks the overload: an int32_t entry here, a double width in the loop
    // above.
    for (const auto& e : entries)
        EXPECT_EQ(GPageOptionsDlg::ConvertGraphPaperLineSpacing(e.nEntry), e.fWidth) << e.nEntry;
}

TEST_F(PageDialogsTest, PageOptionsShowTheRecord)
{
    // Each field gets a value that can be recognised in its control; 0.125, for instance, has to
    // select entry 0 of the spacings.
    SPageDlgOptions r = Options(L"Motion");
    r.m_nPageNumber = 2;
    r.m_bGraphPaper = true;
    r.m_fGraphPaperLineSpacing = 0.125;
    // False is the expected result, because the script ends in Cancel.
    ASSERT_FALSE(RunPageOptions(
        &r, {H::Call(
                 [&](GHeadlessControlStore&)
                 {
                     EXPECT_EQ(m_Host.Text(Outlet(IDC_PAGE_OPTIONS_TITLE)), L"Motion");
                     EXPECT_EQ(m_Host.Text(Outlet(IDC_PAGE_OPTIONS_PAGE_NUMBER)), PageText(2));
                     // An odd colour shows in the well under the custom entry, a standard one under its own.
                     EXPECT_EQ(Control(IDC_PAGE_OPTIONS_COLOR_PICKER).m_Color, kOdd);
                     EXPECT_EQ(Control(IDC_PAGE_OPTIONS_COLOR_COMBO).m_nSelected, 0);
                     EXPECT_EQ(Control(IDC_PAGE_OPTIONS_COLOR_COMBO).m_vItems.size(), 48u);
                     EXPECT_EQ(Control(IDC_PAGE_OPTIONS_GRAPH_COLOR_PICKER).m_Color, Red());
                     // Standard colour 0 is at entry 1, after the custom entry.
                     EXPECT_EQ(Control(IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO).m_nSelected, 1);
                     const auto& vSpacings = Control(IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING).m_vItems;
                     // Guards the indexing below. A failed ASSERT leaves just this step's lambda;
                     // the script still goes on to Cancel.
                     ASSERT_EQ(vSpacings.size(), 3u);
                     EXPECT_EQ(vSpacings[0].m_sTitle, Text(L"IDSX_GRAPH_PAPER_WIDTH_SMALL"));
                     EXPECT_EQ(Control(IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING).m_nSelected, 0);
                     EXPECT_TRUE(On(IDC_PAGE_OPTIONS_GRAPH_PAPER));
                     EXPECT_FALSE(On(IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO));
                     // The text is shown even with its box off; only editing is withheld.
                     EXPECT_EQ(m_Host.Text(Outlet(IDC_PAGE_OPTIONS_PAGE_INFO)), L"Read me");
                     EXPECT_FALSE(Enabled(IDC_PAGE_OPTIONS_PAGE_INFO));
                 }),
             H::Cancel()}));
}

TEST_F(PageDialogsTest, GraphPaperAndInformationBoxesEnableTheirControls)
{
    SPageDlgOptions r = Options(L"");
    const GControlID graphPaperControls[] = {
        IDC_PAGE_OPTIONS_GRAPH_COLOR_PICKER, IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO,
        IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING, IDC_PAGE_LINE_SPACING, IDC_PAGE_LINE_COLOR};
    // Makes a checking step for the wanted state. bOn is captured by value because the step runs
    // later, after this lambda has returned; the control list can be captured by reference, as it
    // lives to the end of the test.
    auto expectGraphPaper = [&](bool bOn)
    {
        return H::Call(
            [&, bOn](GHeadlessControlStore&)
            {
                for (GControlID nID : graphPaperControls)
                    EXPECT_EQ(Enabled(nID), bOn) << Outlet(nID);
            });
    };
    // The same pattern for the information field, with bOn again copied into the step.
    auto expectInfo = [&](bool bOn)
    {
        return H::Call(
            [&, bOn](GHeadlessControlStore&)
            {
                EXPECT_EQ(Enabled(IDC_PAGE_OPTIONS_PAGE_INFO), bOn);
                EXPECT_EQ(Control(IDC_PAGE_OPTIONS_PAGE_INFO).m_bEditable, bOn);
            });
    };
    // Each box is clicked on and off again, so a control that is enabled but not disabled
    // afterwards would be caught.
    ASSERT_FALSE(RunPageOptions(
        &r, {expectGraphPaper(false), H::Click(Outlet(IDC_PAGE_OPTIONS_GRAPH_PAPER)), expectGraphPaper(true),
             H::Click(Outlet(IDC_PAGE_OPTIONS_GRAPH_PAPER)), expectGraphPaper(false),
             H::Click(Outlet(IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO)), expectInfo(true),
             H::Click(Outlet(IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO)), expectInfo(false), H::Cancel()}));
}

// One row of the spacing table: the spacing the dialog opens with, what the user does, and the
// spacing expected in the record after OK.
struct SSpacingCase
{
    const char* pName;
    double fSpacing;
    // Each case opens with graph paper on; false here makes the test click the box off before OK.
    bool bGraphPaperAtOK;
    int32_t nChosen; // -1: the pop-up left as it was
    double fStored;
};

// Joins the dialog fixture with a row of the table, so each row runs as a test of its own with a
// fresh host.
class PageSpacingTest : public PageDialogsTest, public testing::WithParamInterface<SSpacingCase>
{
};

TEST_P(PageSpacingTest, OKStoresTheChosenSpacingOnlyWithGraphPaper)
{
    const SSpacingCase& c = GetParam();
    SPageDlgOptions r = Options(L"Grid");
    r.m_bGraphPaper = true;
    r.m_fGraphPaperLineSpacing = c.fSpacing;
    // The choice is scripted before the box is clicked, because turning graph paper off disables
    // the pop-up.
    std::vector<H::SStep> vSteps;
    if (c.nChosen >= 0)
        vSteps.push_back(H::Select(Outlet(IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING), c.nChosen));
    if (!c.bGraphPaperAtOK)
        vSteps.push_back(H::Click(Outlet(IDC_PAGE_OPTIONS_GRAPH_PAPER)));
    vSteps.push_back(H::OK());
    ASSERT_TRUE(RunPageOptions(&r, vSteps));
    EXPECT_EQ(r.m_bGraphPaper, c.bGraphPaperAtOK);
    // In the last row the record opens with 0.25, entry 0 (0.125) is chosen and graph paper is
    // turned off, so 0.25 must still be there.
    EXPECT_EQ(r.m_fGraphPaperLineSpacing, c.fStored);
}

// A spacing of 0.3 matches no entry, so nothing is selected; OK with graph paper on then stores
// -1.0, while with graph paper off the spacing isn't written and 0.3 stays. The names become test
// names, so they have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageSpacingTest,
    testing::Values(SSpacingCase{"OddSpacingWithGraphPaperBecomesNone", 0.3, true, -1, -1.0},
                    SSpacingCase{"OddSpacingWithoutGraphPaperIsKept", 0.3, false, -1, 0.3},
                    SSpacingCase{"KnownSpacingUntouchedIsKept", 0.125, true, -1, 0.125},
                    SSpacingCase{"ChosenEntryGivesItsWidth", 0.3, true, 2, 0.5},
                    SSpacingCase{"ChoiceWithoutGraphPaperIsNotTaken", 0.25, false, 0, 0.25}),
    [](const testing::TestParamInfo<SSpacingCase>& info) { return info.param.pName; });

TEST_F(PageDialogsTest, TitlesUpTo128CharactersPassAndLongerOnesAreRefusedWhileTheRestIsTaken)
{
    SPageDlgOptions r = Options(L"Old");
    // The longest title that passes and the shortest that is refused, in different letters so the
    // final comparison shows which one was stored.
    const cppstring s128(128, L'x');
    const cppstring s129(129, L'y');
    // The first OK is refused and the dialog stays open with the focus back on the title; the
    // second, with 128 characters, closes it. Colour and box are changed before the refusal and
    // not touched again.
    ASSERT_TRUE(RunPageOptions(
        &r,
        {H::Type(Outlet(IDC_PAGE_OPTIONS_TITLE), s129), H::Select(Outlet(IDC_PAGE_OPTIONS_COLOR_COMBO), 1),
         H::Click(Outlet(IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO)), H::OK(),
         H::Call([&](GHeadlessControlStore&) { EXPECT_TRUE(Focused(IDC_PAGE_OPTIONS_TITLE)); }),
         H::Type(Outlet(IDC_PAGE_OPTIONS_TITLE), s128), H::OK()}));
    EXPECT_EQ(m_Host.m_nRefusedOKs, 1);
    EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(L"IDSX_WARNING_PAGETITLE_TOO_LONG")});
    EXPECT_EQ(r.m_sTitle, s128);
    EXPECT_EQ(r.m_PageColor, Red());
    EXPECT_TRUE(r.m_bDisplayPageInfo);
}

// The logic on its own controls, to see the record between a refused OK and the next.
TEST_F(PageDialogsTest, ARefusedTitleStillLetsTheOtherFieldsIntoTheRecordAndTheTitleActionWarnsAlike)
{
    // Just the controls this test needs are added, so the logic has to start up with the others
    // absent.
    GHeadlessControlStore controls;
    // The reference is used after further controls are added, and its address is compared with the
    // first responder, so the store must not move a control once it is added.
    GHeadlessControl& title = controls.Add(Outlet(IDC_PAGE_OPTIONS_TITLE), EControlKind::kTextField);
    controls.Add(Outlet(IDC_PAGE_OPTIONS_COLOR_COMBO), EControlKind::kPopUpButton);
    controls.Add(Outlet(IDC_PAGE_OPTIONS_COLOR_PICKER), EControlKind::kColorWell);
    controls.Add(Outlet(IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO), EControlKind::kCheckBox);
    SPageDlgOptions r = Options(L"");
    GPageOptionsDlg dialog;
    // The dialog works on this record directly: the title is in it as soon as OnTitle returns,
    // without waiting for OK.
    dialog.Initialize(&controls, &r);
    // 128 comes first and must pass in silence, which is why one alert is expected after both. The
    // loop leaves 129 characters in the field for the OK below.
    for (const std::size_t nLength : {std::size_t(128), std::size_t(129)})
    {
        title.m_sText = cppstring(nLength, L'z');
        dialog.OnTitle();
        EXPECT_EQ(r.m_sTitle.size(), nLength);
    }
    EXPECT_EQ(m_Alerts.m_vAlerts.size(), 1u);
    EXPECT_EQ(controls.m_pFirstResponder, &title);

    // OnTitle has already set the focus. Clearing it makes the later check prove that OnOK sets it
    // too.
    controls.m_pFirstResponder = nullptr;
    controls.Control(Outlet(IDC_PAGE_OPTIONS_COLOR_COMBO))->SelectItemAtIndex(1);
    // The handler is called by hand after the selection, standing in for the host.
    dialog.OnSelchangePageColorCombo();
    controls.Control(Outlet(IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO))->Click();
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(m_Alerts.m_vAlerts.size(), 2u);
    EXPECT_EQ(controls.m_pFirstResponder, &title);
    // After a refused OK the record holds the overlong title, so a caller has to go by the result
    // and not by the record's contents.
    EXPECT_EQ(r.m_sTitle.size(), 129u);
    EXPECT_EQ(r.m_PageColor, Red());
    EXPECT_TRUE(r.m_bDisplayPageInfo);
}

TEST_F(PageDialogsTest, InformationTextIsStoredEvenWhileReadOnly)
{
    // The information box is off in this record and is not clicked, so the field is read-only for
    // the whole run.
    SPageDlgOptions r = Options(L"Info");
    ASSERT_TRUE(RunPageOptions(
        &r, {H::Call([&](GHeadlessControlStore&) { EXPECT_FALSE(Enabled(IDC_PAGE_OPTIONS_PAGE_INFO)); }),
             H::Type(Outlet(IDC_PAGE_OPTIONS_PAGE_INFO), L"Typed before"), H::OK()}));
    EXPECT_FALSE(r.m_bDisplayPageInfo);
    // The text goes into the record whatever the box says; the flag governs whether it is
    // displayed, not whether it is kept.
    EXPECT_EQ(r.m_sPageInfo, L"Typed before");
}

TEST_F(PageDialogsTest, EditingThePageAppliesOKAndLeavesThePageOnCancel)
{
    // Gives the page known options directly, without a dialog and without an undo step.
    Page()->SetSPageDlgOptions(Options(L"Before"));
    m_Host.Script({H::Type(Outlet(IDC_PAGE_OPTIONS_TITLE), L"Changed"),
                   H::Select(Outlet(IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO), 3), H::Cancel()});
    Page()->EditPageOptions();
    EXPECT_EQ(Page()->GetSPageDlgOptions().m_sTitle, L"Before");
    EXPECT_TRUE(Brain()->m_UndoStack.empty());

    // An odd spacing with graph paper turned on and no entry chosen leaves the page without a grid.
    SPageDlgOptions odd = Options(L"Before");
    // With graph paper off this value can stay in the page; it becomes a problem for the pop-up
    // once the box is turned on, since 0.3 is none of its entries.
    odd.m_fGraphPaperLineSpacing = 0.3;
    Page()->SetSPageDlgOptions(odd);
    m_Host.Script({H::Type(Outlet(IDC_PAGE_OPTIONS_TITLE), L"Changed"),
                   H::Call([&](GHeadlessControlStore&)
                           { EXPECT_EQ(m_Host.Text(Outlet(IDC_PAGE_OPTIONS_PAGE_NUMBER)), PageText(1)); }),
                   H::Click(Outlet(IDC_PAGE_OPTIONS_GRAPH_PAPER)),
                   H::Select(Outlet(IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO), 3), H::OK()});
    Page()->EditPageOptions();
    const SPageDlgOptions after = Page()->GetSPageDlgOptions();
    EXPECT_EQ(after.m_sTitle, L"Changed");
    // Entry 3 is standard colour 2, one place further on because of the custom entry.
    EXPECT_EQ(after.m_GraphPaperLineColor, GXColor::GetStandardColor(EColor(2)));
    EXPECT_TRUE(after.m_bGraphPaper);
    EXPECT_EQ(after.m_fGraphPaperLineSpacing, -1.0);
    // The stack isn't cleared in this test, so a count of one also shows that the cancelled edit
    // pushed nothing.
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, Text(L"IDSX_PAGEOPTIONS"));

    // Such a page draws no grid; one of the offered spacings does.
    auto gridLines = [&]
    {
        // A new recording for each call, so the second count doesn't include the first. The
        // target's 576 by 432 against the 8 by 6 rectangle comes to 72 per unit both ways.
        std::unique_ptr<GXDrawingTarget> pTarget = GXDrawingTarget::MakeRecording(576, 432);
        Page()->XDrawBackground(pTarget->GetContext(), GRealRect(0, 0, 8, 6));
        std::size_t nLines = 0;
        // Grid lines are recorded as polylines; whatever else the background draws is of another
        // kind and is not counted.
        for (const SXRecordedPrimitive& p : pTarget->GetRecorder()->GetPrimitives())
            nLines += p.m_eKind == EXRecordedKind::kPolyline ? 1 : 0;
        return nLines;
    };
    EXPECT_EQ(gridLines(), 0u);
    // Only the spacing changes here. Graph paper is already on from the accepted edit, so the
    // spacing alone decides whether lines appear.
    Page()->m_fGraphPaperLineSpacing = 0.5;
    EXPECT_GT(gridLines(), 0u);
}

TEST_F(PageDialogsTest, HelpShowsEachDialogsPage)
{
    // One recorder spans both runs, so the list also shows the order in which the pages were
    // opened.
    StHelpRecorder help;
    SPageDlgOptions r = Options(L"");
    RunPageOptions(&r, {H::Help(), H::Cancel()});
    SAddNewPage add = AddAfterPage3(L"");
    RunAddPage(&add, {H::Help(), H::Cancel()});
    EXPECT_EQ(help.m_vOpened, (std::vector<std::string>{"PageOptions.html", "AddPage.html"}));
}

// ---- Add page

TEST_F(PageDialogsTest, AddPageStartsBlankAfterTheCurrentPageAndNumbersByPosition)
{
    // The current page has its own title, colour and spacing, yet a blank page must show the
    // defaults and none of these.
    SAddNewPage r = AddAfterPage3(L"Data");
    ASSERT_TRUE(RunAddPage(
        &r, {H::Call(
                 [&](GHeadlessControlStore&)
                 {
                     EXPECT_TRUE(On(IDC_ADD_PAGE_BLANK));
                     EXPECT_FALSE(On(IDC_ADD_PAGE_COPY_CURRENT));
                     EXPECT_TRUE(On(IDC_ADD_PAGE_AFTER));
                     EXPECT_FALSE(On(IDC_ADD_PAGE_BEFORE));
                     // Both dialogs use the same identifier for the page number control, hence the
                     // page options name here.
                     EXPECT_EQ(m_Host.Text(Outlet(IDC_PAGE_OPTIONS_PAGE_NUMBER)), PageText(4));
                     EXPECT_EQ(m_Host.Text(Outlet(IDC_ADD_PAGE_TITLE)), L"");
                     EXPECT_EQ(Control(IDC_ADD_PAGE_COLOR_PICKER).m_Color,
                               GXColor::GetStandardColor(EColor(29)));
                     // The default spacing, 0.25, is selected although graph paper is off and the
                     // pop-up disabled.
                     EXPECT_EQ(Control(IDC_ADD_PAGE_GRAPH_PAPER_SPACING).m_nSelected, 1);
                     EXPECT_FALSE(Enabled(IDC_ADD_PAGE_GRAPH_PAPER_SPACING));
                     EXPECT_FALSE(Enabled(IDC_ADD_PAGE_PAGE_INFO));
                 }),
             H::Click(Outlet(IDC_ADD_PAGE_BEFORE)),
             H::Call(
                 [&](GHeadlessControlStore&)
                 {
                     // Before the current page 3 the new page becomes number 3; after it, number
                     // 4. The script goes back and forth and ends on Before, so that OK has a
                     // position to store that differs from the initial one.
                     EXPECT_EQ(m_Host.Text(Outlet(IDC_PAGE_OPTIONS_PAGE_NUMBER)), PageText(3));
                     EXPECT_FALSE(On(IDC_ADD_PAGE_AFTER));
                 }),
             H::Click(Outlet(IDC_ADD_PAGE_AFTER)),
             H::Call([&](GHeadlessControlStore&)
                     { EXPECT_EQ(m_Host.Text(Outlet(IDC_PAGE_OPTIONS_PAGE_NUMBER)), PageText(4)); }),
             H::Click(Outlet(IDC_ADD_PAGE_BEFORE)), H::OK()}));
    EXPECT_EQ(r.m_nKind, SAddNewPage::kBlank);
    EXPECT_FALSE(r.m_bAfter);
}

TEST_F(PageDialogsTest, CopyOfCurrentShowsTheCurrentPageGreyedThenBlankTakesTheCopiedValues)
{
    // Title, odd colour and 0.5 spacing all differ from the defaults, so copied values can be told
    // apart from a blank page's.
    SAddNewPage r = AddAfterPage3(L"Data");
    const GControlID greyed[] = {IDC_ADD_PAGE_TITLE,
                                 IDC_ADD_PAGE_COLOR_COMBO,
                                 IDC_ADD_PAGE_COLOR_PICKER,
                                 IDC_ADD_PAGE_GRAPH_PAPER,
                                 IDC_ADD_PAGE_DISPLAY_PAGE_INFO,
                                 IDC_ADD_PAGE_GRAPH_COLOR_COMBO,
                                 IDC_ADD_PAGE_GRAPH_COLOR_PICKER,
                                 IDC_ADD_PAGE_GRAPH_PAPER_SPACING,
                                 IDC_ADD_PAGE_LINE_SPACING,
                                 IDC_ADD_PAGE_LINE_COLOR,
                                 IDC_ADD_PAGE_PAGE_INFO};
    // Returns a step that checks the whole list against one state; the flag is copied into it
    // because the step runs after this call.
    auto expectEnabled = [&](bool bEnabled)
    {
        return H::Call(
            [&, bEnabled](GHeadlessControlStore&)
            {
                for (GControlID nID : greyed)
                {
                    // The information field stays off while its box is.
                    const bool bExpected = bEnabled && nID != IDC_ADD_PAGE_PAGE_INFO;
                    EXPECT_EQ(Enabled(nID), bExpected) << Outlet(nID);
                }
            });
    };
    // Copy fills the fields from the current page and locks them; going back to Blank unlocks them
    // but doesn't bring the defaults back.
    ASSERT_TRUE(RunAddPage(
        &r, {H::Click(Outlet(IDC_ADD_PAGE_COPY_CURRENT)),
             H::Call(
                 [&](GHeadlessControlStore&)
                 {
                     EXPECT_EQ(m_Host.Text(Outlet(IDC_ADD_PAGE_TITLE)), L"Data-" + Text(L"IDSX_COPY"));
                     EXPECT_EQ(Control(IDC_ADD_PAGE_COLOR_PICKER).m_Color, kOdd);
                     EXPECT_EQ(Control(IDC_ADD_PAGE_GRAPH_PAPER_SPACING).m_nSelected, 2);
                     EXPECT_TRUE(On(IDC_ADD_PAGE_COPY_CURRENT));
                     EXPECT_FALSE(On(IDC_ADD_PAGE_BLANK));
                 }),
             expectEnabled(false), H::Click(Outlet(IDC_ADD_PAGE_BLANK)), expectEnabled(true), H::OK()}));
    // The kind is blank again, while the options are still those taken over from the current page.
    EXPECT_EQ(r.m_nKind, SAddNewPage::kBlank);
    EXPECT_EQ(r.m_NewPageOptions.m_sTitle, L"Data-" + Text(L"IDSX_COPY"));
    EXPECT_EQ(r.m_NewPageOptions.m_PageColor, kOdd);
    EXPECT_TRUE(r.m_NewPageOptions.m_bGraphPaper);
    EXPECT_EQ(r.m_NewPageOptions.m_fGraphPaperLineSpacing, 0.5);
    EXPECT_EQ(r.m_NewPageOptions.m_GraphPaperLineColor, Red());
    EXPECT_EQ(r.m_NewPageOptions.m_sPageInfo, L"Read me");

    // An empty title stays empty: the copy suffix is added only to a page that has a title.
    SAddNewPage untitled = AddAfterPage3(L"");
    ASSERT_TRUE(RunAddPage(&untitled, {H::Click(Outlet(IDC_ADD_PAGE_COPY_CURRENT)), H::OK()}));
    EXPECT_EQ(untitled.m_nKind, SAddNewPage::kCopyOfCurrent);
    EXPECT_EQ(untitled.m_NewPageOptions.m_sTitle, L"");
}

TEST_F(PageDialogsTest, AddPageInformationBoxMovesTheFocusAndTheTitleLimitHolds)
{
    // An empty current title is enough here, since the copy choice isn't used.
    SAddNewPage r = AddAfterPage3(L"");
    ASSERT_TRUE(
        RunAddPage(&r, {H::Click(Outlet(IDC_ADD_PAGE_DISPLAY_PAGE_INFO)),
                        H::Call(
                            [&](GHeadlessControlStore&)
                            {
                                // Turning the box on puts the focus in the field it unlocks;
                                // turning it off sends the focus back to the title, so it doesn't
                                // remain in a read-only field.
                                EXPECT_TRUE(Focused(IDC_ADD_PAGE_PAGE_INFO));
                                EXPECT_TRUE(Enabled(IDC_ADD_PAGE_PAGE_INFO));
                                EXPECT_TRUE(Control(IDC_ADD_PAGE_PAGE_INFO).m_bEditable);
                            }),
                        H::Type(Outlet(IDC_ADD_PAGE_PAGE_INFO), L"Shown on opening"),
                        H::Click(Outlet(IDC_ADD_PAGE_DISPLAY_PAGE_INFO)),
                        H::Call(
                            [&](GHeadlessControlStore&)
                            {
                                EXPECT_TRUE(Focused(IDC_ADD_PAGE_TITLE));
                                EXPECT_FALSE(Enabled(IDC_ADD_PAGE_PAGE_INFO));
                                EXPECT_FALSE(Control(IDC_ADD_PAGE_PAGE_INFO).m_bEditable);
                            }),
                        H::Type(Outlet(IDC_ADD_PAGE_TITLE), cppstring(129, L'a')), H::OK(),
                        H::Call([&](GHeadlessControlStore&) { EXPECT_TRUE(Focused(IDC_ADD_PAGE_TITLE)); }),
                        H::Type(Outlet(IDC_ADD_PAGE_TITLE), L"Short"), H::OK()}));
    // The title limit gives the same alert and refusal as in page options, and the dialog stays
    // open for the shorter title.
    EXPECT_EQ(m_Host.m_nRefusedOKs, 1);
    EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(L"IDSX_WARNING_PAGETITLE_TOO_LONG")});
    EXPECT_EQ(r.m_NewPageOptions.m_sTitle, L"Short");
    EXPECT_FALSE(r.m_NewPageOptions.m_bDisplayPageInfo);
    // Typed while the box was on and kept after it was turned off, with the display flag clear.
    EXPECT_EQ(r.m_NewPageOptions.m_sPageInfo, L"Shown on opening");
}

TEST_F(PageDialogsTest, CancelledAddPageLeavesTheRecordAsItWas)
{
    // Both choices are changed before Cancel, and the copy choice would also change the title, so
    // each of the checks below has something to catch.
    SAddNewPage r = AddAfterPage3(L"Data");
    ASSERT_FALSE(RunAddPage(&r, {H::Click(Outlet(IDC_ADD_PAGE_COPY_CURRENT)),
                                 H::Click(Outlet(IDC_ADD_PAGE_BEFORE)), H::Cancel()}));
    // These are the values AddAfterPage3 started with: blank, after, and the default title.
    EXPECT_EQ(r.m_nKind, SAddNewPage::kBlank);
    EXPECT_TRUE(r.m_bAfter);
    EXPECT_EQ(r.m_NewPageOptions.m_sTitle, GPage::GetDefaultSPageDlgOptions().m_sTitle);
}

// One combination of what to add and where. Both fields name the radio button to click, not a
// value of the record.
struct SAddPageCase
{
    const char* pName;
    GControlID nKind;
    GControlID nPosition;
};

// Runs the whole path for each row, from the document's command through the dialog to the pages
// and undo steps it makes.
class AddPageThroughDocumentTest : public PageDialogsTest, public testing::WithParamInterface<SAddPageCase>
{
};

TEST_P(AddPageThroughDocumentTest, EachKindGoesBeforeOrAfterTheCurrentPage)
{
    const SAddPageCase& c = GetParam();
    // Taken before the command runs, because the document's current page is a different one
    // afterwards.
    GPage* pOld = Page();
    pOld->SetSPageDlgOptions(Options(L"Old"));
    // Two objects of different types, in an order the copy has to preserve.
    for (const EStdObjectType eType : {kStdObjectTypePageRectangle, kStdObjectTypePageOval})
    {
        auto* pObject = Create<GUIObject>(eType);
        pObject->SetXBounds(GRealRect(1, 1, 3, 2));
    }
    const bool bAfter = c.nPosition == IDC_ADD_PAGE_AFTER;
    m_Host.Script({H::Click(Outlet(c.nKind)), H::Click(Outlet(c.nPosition)), H::OK()});
    // Drops any steps from preparing the page, so the counts below belong to AddNewPage alone.
    Brain()->m_UndoStack.clear();
    Document()->AddNewPage();

    ASSERT_EQ(Document()->GetNumChildren(), 2u);
    GPage* pNew = Document()->GetCurrentPage();
    ASSERT_NE(pNew, pOld);
    // A page added before takes index 0 and pushes the old one to 1; a page added after gets 1 and
    // the old one stays at 0.
    EXPECT_EQ(Document()->m_nCurrentPageIndex, bAfter ? 1u : 0u);
    EXPECT_EQ(Document()->GetPageByIndex(bAfter ? 0 : 1), pOld);
    // The copied objects come as a paste, a step of its own after the new page's.
    const bool bCopy = c.nKind == IDC_ADD_PAGE_COPY_CURRENT;
    ASSERT_EQ(Brain()->m_UndoStack.size(), bCopy ? 2u : 1u);
    // The new page's step lies at the bottom, so undo takes the pasted objects away before the
    // page itself.
    EXPECT_EQ(Brain()->m_UndoStack.front().m_sLabel, Text(L"IDSX_NEWPAGE"));
    const std::vector<GUIObject*> vNew = pNew->GetGUIObjectPtrVector();
    if (c.nKind == IDC_ADD_PAGE_COPY_CURRENT)
    {
        EXPECT_EQ(pNew->GetSPageDlgOptions().m_sTitle, L"Old-" + Text(L"IDSX_COPY"));
        EXPECT_EQ(pNew->GetSPageDlgOptions().m_PageColor, kOdd);
        ASSERT_EQ(vNew.size(), 2u);
        // Same order as on the old page: the rectangle first, then the oval.
        EXPECT_EQ(vNew[0]->m_eStdType, kStdObjectTypePageRectangle);
        EXPECT_EQ(vNew[1]->m_eStdType, kStdObjectTypePageOval);
    }
    else
    {
        EXPECT_EQ(pNew->GetSPageDlgOptions().m_sTitle, GPage::GetDefaultSPageDlgOptions().m_sTitle);
        EXPECT_EQ(pNew->GetSPageDlgOptions().m_PageColor, GXColor::GetStandardColor(EColor(29)));
        // A blank page has no objects, while the standard one comes with some; how many is left
        // open here.
        if (c.nKind == IDC_ADD_PAGE_BLANK)
            EXPECT_TRUE(vNew.empty());
        else
            EXPECT_FALSE(vNew.empty());
    }
    // The new page goes away with its undo steps.
    while (!Brain()->m_UndoStack.empty())
        Brain()->DoAppUndo();
    // A copy needs two undos and the other kinds one, which is why the loop runs until the stack
    // is empty. It depends on DoAppUndo taking a step off each time.
    EXPECT_EQ(Document()->GetNumChildren(), 1u);
}

// The three kinds, each in both positions. As before, the row's name becomes part of the test's
// name and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AddPageThroughDocumentTest,
    testing::Values(SAddPageCase{"BlankAfter", IDC_ADD_PAGE_BLANK, IDC_ADD_PAGE_AFTER},
                    SAddPageCase{"BlankBefore", IDC_ADD_PAGE_BLANK, IDC_ADD_PAGE_BEFORE},
                    SAddPageCase{"StandardAfter", IDC_ADD_PAGE_STANDARD_DEFAULT, IDC_ADD_PAGE_AFTER},
                    SAddPageCase{"StandardBefore", IDC_ADD_PAGE_STANDARD_DEFAULT, IDC_ADD_PAGE_BEFORE},
                    SAddPageCase{"CopyAfter", IDC_ADD_PAGE_COPY_CURRENT, IDC_ADD_PAGE_AFTER},
                    SAddPageCase{"CopyBefore", IDC_ADD_PAGE_COPY_CURRENT, IDC_ADD_PAGE_BEFORE}),
    [](const testing::TestParamInfo<SAddPageCase>& info) { return info.param.pName; });
} // namespace
