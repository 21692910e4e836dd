// The parameter control options dialog on headless controls: the constant chosen and its value, places
// and increment written to the document only on OK and only when they changed, the constants editor
// nested inside it, the refusals with their messages and focus, and controls that differ.
#include "Dialogs/GConstantOptsDlg.h"

#include "Base/GTextUtils.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GEditMathConstantsDlg.h"
#include "GraphOptionsTestSupport.h"
#include "Objects/SMathConstant.h"
#include "TablesMeters/GUIConstant.h"
#include "TablesMeters/SGUIConstantDlgOptions.h"

namespace
{
using Record = SGUIConstantDlgOptions;

// Runs the parameter control options dialog from scripts on a document with three constants, then
// compares the constants, the record and the undo stack. The record brings in the name of the
// constant and a flag that says whether the controls agree on it, and it carries the choice back.
// Values, places and increments belong to the document instead, so changing them costs an undo
// step. Run() queues the dialog's script and, if there is one, the script of the nested constants
// editor before it opens the dialog.
SMathConstant Constant(const cppstring& sName, double fValue, int32_t nPlaces, double fIncrement,
                       bool bEditable)
{
    SMathConstant c;
    c.m_sName = sName;
    c.m_fValue = fValue;
    c.m_nPlaces = nPlaces;
    c.m_fIncrement = fIncrement;
    c.m_bEditable = bEditable;
    return c;
}

// Compares every field that Constant() sets and the units as well, so a write that disturbs a
// neighbouring field is noticed. The numbers are compared exactly, so the tests type values such
// as 3.25 and 0.25 that a double holds exactly.
bool Same(const SMathConstant& a, const SMathConstant& b)
{
    return a.m_sName == b.m_sName && a.m_fValue == b.m_fValue && a.m_nPlaces == b.m_nPlaces &&
           a.m_fIncrement == b.m_fIncrement && a.m_bEditable == b.m_bEditable && a.m_sUnits == b.m_sUnits;
}

class GConstantOptsDlgTest : public GraphOptionsTest
{
protected:
    void SetUp() override
    {
        // The base setup comes first, as the lines below already use the brain and its document.
        GraphOptionsTest::SetUp();
        SetKinds({Outlet(IDC_PARAMETER_CONTROL_BOLD), Outlet(IDC_PARAMETER_CONTROL_ITALIC)},
                 {Outlet(IDC_PARAMETER_CONTROL_FONT)}, {});
        // The order matters, as the tests use positions: k is 0, g is 1 and m is 2. g is the one
        // that is not editable, and m has no decimal places.
        Document()->m_vMathConstants = {Constant(L"k", 2.5, 2, 0.5, true), Constant(L"g", 9.8, 1, 0.1, false),
                                        Constant(L"m", 4, 0, 1, true)};
        // The stack is emptied after the constants are set, so a test counts just its own steps.
        Brain()->m_UndoStack.clear();
    }
    GDocument* Document() const { return Brain()->m_pDocument; }
    const std::vector<SMathConstant>& Constants() const { return Document()->m_vMathConstants; }
    // A record for controls that agree on one constant. Tests for controls that differ clear
    // m_bNameValid themselves.
    static Record Showing(const cppstring& sName)
    {
        Record r;
        r.m_sConstantName = sName;
        return r;
    }
    // The dialog's script, then the constants editor's when the dialog opens it.
    bool Run(Record* pRecord, std::vector<H::SStep> vSteps, std::vector<H::SStep> vEditor = {})
    {
        // The scripts are used in the order in which they are queued. The editor opens while the
        // dialog's script is still running, so its script has to be second.
        m_Host.Script(std::move(vSteps));
        // An empty script is not queued, as no editor would open to use it up.
        if (!vEditor.empty())
            m_Host.Script(std::move(vEditor));
        // True after OK and false after Cancel.
        return GDialogs::OSConstantOptsDialog(pRecord);
    }
    bool Enabled(GControlID nID) { return Control(nID).m_bEnabled; }
    std::size_t UndoSteps() const { return Brain()->m_UndoStack.size(); }
};

TEST_F(GConstantOptsDlgTest, TheFieldsFollowTheConstantFlagAndTheConstantsEditableFlag)
{
    // The editable flag governs the value and the increment but not the places, which stay open
    // for g. The increment is shown with the constant's places: 0.5 with two places is "0.50".
    const struct
    {
        const char* pName;
        Record record;
        bool bKnown;
        int32_t nCombo;
        bool bValueAndIncrement;
        bool bPlaces;
        int32_t nPlaces;
        const wchar_t* pIncrement;
    } cases[] = {
        {"an editable constant", Showing(L"k"), true, 0, true, true, 2, L"0.50"},
        {"a constant that is not editable", Showing(L"g"), true, 1, false, true, 1, L"0.1"},
        {"controls showing different constants",
         []
         {
             Record r = Showing(L"k");
             // The name is still k, but the flag decides: nothing is selected and the fields are
             // disabled and empty.
             r.m_bNameValid = false;
             return r;
         }(),
         false, -1, false, false, -1, L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // The dialog writes to its record, so it gets a copy and the table stays as it is.
        Record r = c.record;
        EXPECT_FALSE(
            Run(&r, {H::Call(
                         [&](GHeadlessControlStore&)
                         {
                             EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_COMBO).m_vItems.size(), 3u);
                             EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_COMBO).m_nSelected, c.nCombo);
                             EXPECT_EQ(Enabled(IDC_PARAMETER_CONTROL_VALUE_ED), c.bValueAndIncrement);
                             EXPECT_EQ(Enabled(IDC_PARAMETER_CONTROL_INCREMENT_ED), c.bValueAndIncrement);
                             EXPECT_EQ(Enabled(IDC_PARAMETER_CONTROL_PLACES_COMBO), c.bPlaces);
                             // The ten entries are 0 to 9 places, so the selected index is the
                             // number of places itself.
                             EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_PLACES_COMBO).m_vItems.size(), 10u);
                             EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_PLACES_COMBO).m_nSelected, c.nPlaces);
                             EXPECT_EQ(m_Host.Text(Outlet(IDC_PARAMETER_CONTROL_INCREMENT_ED)), c.pIncrement);
                         }),
                     H::Cancel()}));
    }
}

TEST_F(GConstantOptsDlgTest, ChoosingAConstantSetsTheFlagEnablesItsFieldsAndOKChangesNothingElse)
{
    Record r = Showing(L"k");
    r.m_bNameValid = false;
    // A copy, since Constants() returns a reference to the list that the dialog could change.
    const std::vector<SMathConstant> vBefore = Constants();
    ASSERT_TRUE(Run(&r, {H::Select(Outlet(IDC_PARAMETER_CONTROL_COMBO), 2),
                         H::Call(
                             [&](GHeadlessControlStore&)
                             {
                                 EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_COMBO).m_nSelected, 2);
                                 EXPECT_TRUE(Enabled(IDC_PARAMETER_CONTROL_VALUE_ED));
                                 // The fields now follow m, which has 0 places, and no longer k
                                 // with its 2.
                                 EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_PLACES_COMBO).m_nSelected, 0);
                             }),
                         H::OK()}));
    EXPECT_TRUE(r.m_bNameValid);
    EXPECT_EQ(r.m_sConstantName, L"m");
    // Another choice of constant changes the record, not the document, so there is nothing to
    // undo.
    EXPECT_EQ(UndoSteps(), 0u);
    for (std::size_t i = 0; i < vBefore.size(); ++i)
        EXPECT_TRUE(Same(Constants()[i], vBefore[i])) << i;

    // Left unknown, OK leaves the document and the name alone.
    r = Showing(L"k");
    // The record came back with m and the flag set, so both are put back before the second run.
    r.m_bNameValid = false;
    ASSERT_TRUE(Run(&r, {H::OK()}));
    EXPECT_FALSE(r.m_bNameValid);
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(GConstantOptsDlgTest, OKWritesTheConstantOnlyWhenValuePlacesOrIncrementDiffer)
{
    // What counts is the number and not the text: "2.50" typed over 2.5 writes nothing and adds no
    // undo step. Each real change is one step.
    const struct
    {
        const char* pName;
        std::vector<H::SStep> vSteps;
        SMathConstant expected;
        std::size_t nUndoSteps;
    } cases[] = {
        {"nothing changed", {}, Constant(L"k", 2.5, 2, 0.5, true), 0},
        {"a new value",
         {H::Type(Outlet(IDC_PARAMETER_CONTROL_VALUE_ED), L"3.25")},
         Constant(L"k", 3.25, 2, 0.5, true),
         1},
        {"only the places",
         {H::Select(Outlet(IDC_PARAMETER_CONTROL_PLACES_COMBO), 4)},
         Constant(L"k", 2.5, 4, 0.5, true),
         1},
        {"a new increment",
         {H::Type(Outlet(IDC_PARAMETER_CONTROL_INCREMENT_ED), L"0.25")},
         Constant(L"k", 2.5, 2, 0.25, true),
         1},
        {"the same value typed again",
         {H::Type(Outlet(IDC_PARAMETER_CONTROL_VALUE_ED), L"2.50")},
         Constant(L"k", 2.5, 2, 0.5, true),
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // The cases share the document, so the constant and the undo stack are put back before
        // each one.
        Document()->m_vMathConstants[0] = Constant(L"k", 2.5, 2, 0.5, true);
        Brain()->m_UndoStack.clear();
        Record r = Showing(L"k");
        std::vector<H::SStep> vSteps = c.vSteps;
        vSteps.push_back(H::OK());
        // If OK is refused, the alerts that were shown are printed with the failure.
        ASSERT_TRUE(Run(&r, vSteps)) << testing::PrintToString(Alerts());
        EXPECT_TRUE(Same(Constants()[0], c.expected));
        EXPECT_EQ(UndoSteps(), c.nUndoSteps);
        EXPECT_EQ(r.m_sConstantName, L"k");
    }
}

TEST_F(GConstantOptsDlgTest, PlacesRewriteTheShownValueAndIncrement)
{
    Record r = Showing(L"k");
    Run(&r, {H::Select(Outlet(IDC_PARAMETER_CONTROL_PLACES_COMBO), 3),
             H::Call(
                 [&](GHeadlessControlStore&)
                 {
                     // The increment of 0.5 is written anew with three places as soon as the
                     // places are chosen, before OK.
                     EXPECT_EQ(m_Host.Text(Outlet(IDC_PARAMETER_CONTROL_INCREMENT_ED)), L"0.500");
                     EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_PLACES_COMBO).m_nSelected, 3);
                 }),
             H::Cancel()});
    // Cancel leaves the document as it was.
    EXPECT_EQ(Constants()[0].m_nPlaces, 2);
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(GConstantOptsDlgTest, AValueOrIncrementThatCannotBeUsedIsRefusedValueFirst)
{
    // The lone sign fails because it is no number, while 0 and -1 are numbers that an increment
    // may not have. With both fields bad, both messages appear, the value's first, and the focus
    // ends on the increment, which was refused last.
    const struct
    {
        const char* pName;
        const wchar_t* pValue;
        const wchar_t* pIncrement;
        std::vector<cppstring> vMessages;
        GControlID nFocus;
    } cases[] = {
        {"an increment of 0",
         L"2.5",
         L"0",
         {Text(L"IDSX_CONSTANT_CONTROL_INCREMENT_BAD")},
         IDC_PARAMETER_CONTROL_INCREMENT_ED},
        {"a negative increment",
         L"2.5",
         L"-1",
         {Text(L"IDSX_CONSTANT_CONTROL_INCREMENT_BAD")},
         IDC_PARAMETER_CONTROL_INCREMENT_ED},
        {"a lone sign",
         L"-",
         L"1",
         {Text(L"IDSX_CONSTANT_CONTROL_VALUE_BAD")},
         IDC_PARAMETER_CONTROL_VALUE_ED},
        {"both",
         L"-",
         L"0",
         {Text(L"IDSX_CONSTANT_CONTROL_VALUE_BAD"), Text(L"IDSX_CONSTANT_CONTROL_INCREMENT_BAD")},
         IDC_PARAMETER_CONTROL_INCREMENT_ED},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // The recorder and the host serve all the cases, so the alerts and the count of refusals
        // start again for each one.
        m_Alerts.m_vAlerts.clear();
        m_Host.m_nRefusedOKs = 0;
        Record r = Showing(L"m");
        EXPECT_FALSE(Run(&r, {H::Type(Outlet(IDC_PARAMETER_CONTROL_VALUE_ED), c.pValue),
                              H::Type(Outlet(IDC_PARAMETER_CONTROL_INCREMENT_ED), c.pIncrement), H::OK(),
                              H::Call(
                                  [&](GHeadlessControlStore&)
                                  {
                                      // A refused OK leaves the dialog open, so this step still
                                      // runs in it and can see the focus.
                                      EXPECT_TRUE(Focused(c.nFocus));
                                      GHeadlessControl& field = Control(c.nFocus);
                                      // The whole text is selected, so the next key typed replaces
                                      // the bad entry.
                                      EXPECT_EQ(field.m_nSelectionStart, 0);
                                      EXPECT_EQ(field.m_nSelectionEnd,
                                                static_cast<int32_t>(field.m_sText.size()));
                                  }),
                              H::Cancel()}));
        // One refusal even when two messages were shown.
        EXPECT_EQ(m_Host.m_nRefusedOKs, 1);
        std::vector<cppstring> vShown;
        // Message and information are joined with a space, so the comparison covers all the text
        // an alert shows.
        for (const SAlertRequest& a : m_Alerts.m_vAlerts)
            vShown.push_back(a.m_sMessage + (a.m_sInformation.empty() ? L"" : L" " + a.m_sInformation));
        EXPECT_EQ(vShown, c.vMessages);
        // The first case typed 2.5, a good value, but the bad increment keeps that out of the
        // document too.
        EXPECT_TRUE(Same(Constants()[2], Constant(L"m", 4, 0, 1, true)));
        EXPECT_EQ(UndoSteps(), 0u);
    }
}

TEST_F(GConstantOptsDlgTest, TheEditorShowsTheValuesBeingEditedAndItsChangesAreOneUndoStep)
{
    Record r = Showing(L"k");
    // The 7 has not been written when the editor opens, yet the editor shows it as "7.00", with
    // the two places of k. The step after the click runs once the editor has closed, so it already
    // sees the new name.
    ASSERT_TRUE(Run(&r,
                    {H::Type(Outlet(IDC_PARAMETER_CONTROL_VALUE_ED), L"7"),
                     H::Click(Outlet(IDC_PARAMETER_CONTROL_EDIT_CONSTANTS)),
                     H::Call(
                         [&](GHeadlessControlStore&)
                         {
                             EXPECT_EQ(Constants()[1].m_sName, L"gravity");
                             EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_COMBO).m_nSelected, 0);
                         }),
                     H::OK()},
                    {H::Call([&](GHeadlessControlStore&)
                             { EXPECT_EQ(m_Host.Text("mEditMathConstantsValue0Edit"), L"7.00"); }),
                     H::Type("mEditMathConstantsName1Edit", L"gravity"), H::OK()}))
        << testing::PrintToString(Alerts());
    // The host notes dialogs in the order in which they open, which shows that the editor was
    // nested in this dialog.
    EXPECT_EQ(m_Host.m_vShown, (std::vector<std::string>{"ConstantOptsDlg", "EditMathConstantsDlg"}));
    // The editor took the typed value with it; OK then finds nothing more to write.
    EXPECT_EQ(Constants()[0].m_fValue, 7);
    // The typed value and the new name went in together when the editor was closed with OK. A
    // second step here would mean that the dialog wrote the same value again.
    EXPECT_EQ(UndoSteps(), 1u);

    // Cancelled, the editor changes nothing.
    Brain()->m_UndoStack.clear();
    // The deletion stays inside the editor when it is cancelled, and OK in the dialog then finds
    // nothing changed.
    ASSERT_TRUE(Run(&r, {H::Click(Outlet(IDC_PARAMETER_CONTROL_EDIT_CONSTANTS)), H::OK()},
                    {H::Click("mEditMathConstantsDelete0Button"), H::Cancel()}));
    EXPECT_EQ(Constants().size(), 3u);
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(GConstantOptsDlgTest, DeletingTheShownConstantShowsTheFirstOne)
{
    Record r = Showing(L"g");
    ASSERT_TRUE(Run(&r,
                    {H::Click(Outlet(IDC_PARAMETER_CONTROL_EDIT_CONSTANTS)),
                     H::Call(
                         [&](GHeadlessControlStore&)
                         {
                             // With g gone, k and m remain and the selection goes to k. Its value
                             // field is enabled, which it was not for g.
                             EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_COMBO).m_vItems.size(), 2u);
                             EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_COMBO).m_nSelected, 0);
                             EXPECT_TRUE(Enabled(IDC_PARAMETER_CONTROL_VALUE_ED));
                         }),
                     H::OK()},
                    {H::Click("mEditMathConstantsDelete1Button"), H::OK()}))
        << testing::PrintToString(Alerts());
    // The record must not keep the name of a deleted constant, so it comes back with k.
    EXPECT_EQ(r.m_sConstantName, L"k");
    ASSERT_EQ(Constants().size(), 2u);
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(GConstantOptsDlgTest, DeletingEveryConstantLeavesNothingToEditAndTheDialogOpen)
{
    Record r = Showing(L"k");
    // The editor's rows move up after each deletion, so three clicks on row 0 delete k, g and m in
    // turn.
    ASSERT_TRUE(Run(&r,
                    {H::Click(Outlet(IDC_PARAMETER_CONTROL_EDIT_CONSTANTS)),
                     H::Call(
                         [&](GHeadlessControlStore&)
                         {
                             EXPECT_TRUE(Control(IDC_PARAMETER_CONTROL_COMBO).m_vItems.empty());
                             // With no constant selected there is nothing the fields could write
                             // to, so they are disabled while the dialog stays open.
                             EXPECT_FALSE(Enabled(IDC_PARAMETER_CONTROL_VALUE_ED));
                             EXPECT_FALSE(Enabled(IDC_PARAMETER_CONTROL_INCREMENT_ED));
                             EXPECT_FALSE(Enabled(IDC_PARAMETER_CONTROL_PLACES_COMBO));
                         }),
                     H::OK()},
                    {H::Click("mEditMathConstantsDelete0Button"), H::Click("mEditMathConstantsDelete0Button"),
                     H::Click("mEditMathConstantsDelete0Button"), H::OK()}))
        << testing::PrintToString(Alerts());
    EXPECT_TRUE(Constants().empty());
    // OK still succeeds, and the cleared flag tells the caller that the record names no constant.
    EXPECT_FALSE(r.m_bNameValid);
    // Three deletions are one step, as the editor writes its list once, at OK.
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(GConstantOptsDlgTest, ControlsThatDifferKeepTheirOwnUntilTouched)
{
    auto* pFirst = Create<GUIConstant>(kStdObjectTypePageConstant);
    auto* pSecond = Create<GUIConstant>(kStdObjectTypePageConstant);
    // Both controls get the same options apart from the name and bold, so nothing else can show as
    // different.
    Record o = pFirst->GetSGUIConstantDlgOptions();
    o.m_sConstantName = L"k";
    o.m_bBold = false;
    pFirst->SetSGUIConstantDlgOptions(o);
    o.m_sConstantName = L"m";
    o.m_bBold = true;
    pSecond->SetSGUIConstantDlgOptions(o);
    // Goes through the page instead of Run(), because the page merges the options of several
    // controls and gives the result back to each of them.
    const auto edit = [&](std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return Page()->EditConstantOptions({pFirst, pSecond});
    };
    ASSERT_TRUE(edit({H::Call(
                          [&](GHeadlessControlStore&)
                          {
                              // The controls disagree on both, so no constant is selected and bold
                              // is mixed.
                              EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_COMBO).m_nSelected, -1);
                              EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_BOLD).m_nState,
                                        GControlPeer::kStateMixed);
                          }),
                      H::OK()}));
    // OK without a touch must leave k and plain on the first control, m and bold on the second.
    // Writing the merged record back as a whole would make them alike.
    EXPECT_EQ(pFirst->GetSGUIConstantDlgOptions().m_sConstantName, L"k");
    EXPECT_EQ(pSecond->GetSGUIConstantDlgOptions().m_sConstantName, L"m");
    EXPECT_FALSE(pFirst->GetSGUIConstantDlgOptions().m_bBold);
    EXPECT_TRUE(pSecond->GetSGUIConstantDlgOptions().m_bBold);

    // Entry 1 is g. The click takes bold from mixed to on, and both choices then go to both
    // controls.
    ASSERT_TRUE(edit({H::Select(Outlet(IDC_PARAMETER_CONTROL_COMBO), 1),
                      H::Click(Outlet(IDC_PARAMETER_CONTROL_BOLD)), H::OK()}));
    for (GUIConstant* p : {pFirst, pSecond})
    {
        EXPECT_EQ(p->GetSGUIConstantDlgOptions().m_sConstantName, L"g");
        EXPECT_TRUE(p->GetSGUIConstantDlgOptions().m_bBold);
    }
}

TEST_F(GConstantOptsDlgTest, FontAndColoursComeBackAsShownAndTransparencyFromTheFirstEntry)
{
    std::vector<cppstring> vFonts;
    GDialogs::OSGetAllFontNames(&vFonts);
    // The test stops on an empty list, as back() has no defined result then.
    ASSERT_FALSE(vFonts.empty());
    Record r = Showing(L"k");
    // The last font is used so that its position differs from the first entry when there are
    // several fonts.
    r.m_sFontName = vFonts.back();
    r.m_TextColor = GXColor::GetStandardColor(kColorRed);
    r.m_BackgroundColor = GXColor::GetStandardColor(kColorBlue);
    // Transparency wins over the blue set above: entry 0 is selected and the picker shows dark
    // grey.
    r.m_bTransparent = true;
    ASSERT_TRUE(Run(&r, {H::Call(
                             [&](GHeadlessControlStore&)
                             {
                                 EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_FONT).m_nSelected,
                                           static_cast<int32_t>(vFonts.size()) - 1);
                                 EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_BACKCOLOR_COMBO).m_nSelected, 0);
                                 EXPECT_EQ(Control(IDC_PARAMETER_CONTROL_BACKCOLOR_PICKER).m_Color,
                                           GXColor::GetStandardColor(kColorDarkGray));
                             }),
                         H::OK()}));
    EXPECT_EQ(r.m_sFontName, vFonts.back());
    EXPECT_TRUE(r.m_bFontValid);
    EXPECT_TRUE(r.m_bTransparent);
    EXPECT_EQ(r.m_TextColor, GXColor::GetStandardColor(kColorRed));

    // A standard colour chosen for the background ends the transparency.
    ASSERT_TRUE(
        Run(&r, {H::Select(Outlet(IDC_PARAMETER_CONTROL_BACKCOLOR_COMBO), 2 + kColorGreen), H::OK()}));
    EXPECT_FALSE(r.m_bTransparent);
    // The standard colours start at entry 2 of the background list, so 2 + kColorGreen selects
    // green.
    EXPECT_EQ(r.m_BackgroundColor, GXColor::GetStandardColor(kColorGreen));

    // Text and background of one colour are not refused here.
    r.m_BackgroundColor = r.m_TextColor;
    EXPECT_TRUE(Run(&r, {H::OK()}));
    // Covers the whole test: none of the three runs raised an alert.
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(GConstantOptsDlgTest, HelpShowsTheParameterControlPage)
{
    // The recorder has to exist before the dialog runs to catch the page that is opened.
    StHelpRecorder help;
    Record r = Showing(L"k");
    // Help does not close the dialog, so the script still needs a Cancel to end it.
    Run(&r, {H::Help(), H::Cancel()});
    EXPECT_EQ(help.m_vOpened, std::vector<std::string>{"ParameterControl.html"});
}
} // namespace
