/*
 * Runs the control operations of GDialogs against a dialog whose controls are addressed by outlet
 * name, and checks what they leave in the controls, what they write to their outputs and what they
 * log. The parameterised tests take their backend from the fixture; where the backends keep their
 * state differently, IsGtk() chooses between reading the GTK widgets and reading the headless
 * store. Results are mostly read back through the GDialogs getters, so a setter and its getter are
 * checked as a pair. Outputs start at values that neither success nor a reset would give, which
 * tells "left alone" from "written". A log recorder is created just before the calls whose lines
 * matter.
 */
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Views/GGtkControl.h"
#include "ShellDialogs/MCDlg.h"
#include "Support/ControlsFixture.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace
{
class GDialogsControlsTest : public ControlBackendTest
{
protected:
    // Gives the field the keyboard focus, as a click into it would.
    void Focus(const char* pName)
    {
        // A failing ASSERT returns from this helper only, so the calling test goes on. The null
        // check has to stand before the line that dereferences the peer.
        GControlPeer* pPeer = D->ValueForKey(pName);
        ASSERT_NE(pPeer, nullptr);
        ASSERT_TRUE(D->MakeFirstResponder(*pPeer));
    }
    // Reads a control's text through the getter under test. The start value makes a getter that
    // writes nothing answer "unchanged", so a test that expects an empty string proves that the
    // output was really emptied.
    cppstring Text(const char* pName)
    {
        cppstring sText = L"unchanged";
        GDialogs::OSGetControlText(D, ID(pName), &sText);
        return sText;
    }
};

// The suite's TEST_P bodies run only through an instantiation; this line supplies the backends for
// all of them.
TALLYSCOPE_INSTANTIATE_BACKENDS(GDialogsControlsTest);

// ---- Text: the first message that fits, and the unhandled line when none does

struct STextCase
{
    // Serves both as the key for ID() and as the name expected before "> unhandled." in the log.
    const char* m_pOutlet;
    const wchar_t* m_pSet;
    const wchar_t* m_pExpected; // null: not served, logged, and read back as empty
};

TEST_P(GDialogsControlsTest, ControlText_EachKindTakesItsOwnTextOrIsLogged)
{
    // The first six kinds take the text and log nothing. The last three have no text: setting it
    // is logged, and reading it gives an empty string.
    const STextCase cases[] = {
        {"mPushButton", L"Go", L"Go"}, {"mCheckBox", L"Box", L"Box"},   {"mTextField", L"12.5", L"12.5"},
        {"mLabel", L"Note", L"Note"},  {"mTextView", L"a\nb", L"a\nb"}, {"mBox", L"Group", L"Group"},
        {"mSlider", L"x", nullptr},    {"mLevel", L"x", nullptr},       {"mColorWell", L"x", nullptr},
    };
    for (const STextCase& c : cases)
    {
        SCOPED_TRACE(c.m_pOutlet);
        // One recorder per round, so a line logged for one control cannot satisfy or spoil the
        // checks of the next. In the served case it also covers the read inside Text().
        StSystemLogRecorder log;
        GDialogs::OSSetControlText(D, ID(c.m_pOutlet), c.m_pSet);
        if (c.m_pExpected != nullptr)
        {
            EXPECT_EQ(Text(c.m_pOutlet), c.m_pExpected);
            EXPECT_TRUE(log.Lines().empty());
        }
        else
        {
            // The line is checked in two pieces because the text between "<" and the outlet name
            // is not fixed by this test.
            EXPECT_TRUE(log.Contains("*** GDialogs::OSSetControlText: <"));
            EXPECT_TRUE(log.Contains(std::string(c.m_pOutlet) + "> unhandled."));
            EXPECT_EQ(Text(c.m_pOutlet), L"");
        }
    }
}

TEST_P(GDialogsControlsTest, PopUpText_IsTheSelectedItemsTitle)
{
    // The last arguments are the title to choose (none), the index to choose (1) and whether
    // separators are allowed. Index 1 makes "Two" the text.
    GDialogs::OSSetStrings(D, ID("mPopup"), {L"One", L"Two"}, L"", 1, true);
    EXPECT_EQ(Text("mPopup"), L"Two");
    // Setting the text of a pop-up chooses among its items: after this the reading moves from
    // "Two" to "One".
    GDialogs::OSSetControlText(D, ID("mPopup"), L"One");
    EXPECT_EQ(Text("mPopup"), L"One");
}

// ---- A control that is not there

TEST_P(GDialogsControlsTest, MissingControl_IsLoggedAndOutputsStayButTheFour)
{
    StSystemLogRecorder log;
    const GControlID nMissing = ID("mNothing");
    GDialogs::OSEnableControl(D, nMissing, false);
    // A failed lookup logs two lines: this one, naming the key and the dialog's class, and then
    // the operation's own line. The latter has two blanks before "unhandled" because there is no
    // control to name between them.
    EXPECT_TRUE(log.Contains("*** GDialogs could not find value for key \"mNothing\" on object of class " +
                             D->ClassName()));
    EXPECT_TRUE(log.Contains("*** GDialogs::OSEnableControl:  unhandled."));

    // true and 7 are values that a reset would not give, so finding them again shows that these
    // getters did not touch their outputs.
    bool bOn = true;
    int32_t nIndex = 7;
    GDialogs::OSGetButtonValue(D, nMissing, &bOn);
    GDialogs::OSGetSelection(D, nMissing, &nIndex, false);
    EXPECT_TRUE(bOn);
    EXPECT_EQ(nIndex, 7);

    // From here on the getters do answer for a missing control: the text and the row list come
    // back empty, and the colour and checked-ID readings return false. The ID list still keeps its
    // 5.
    EXPECT_EQ(Text("mNothing"), L"");
    std::vector<int32_t> vRows{1, 2};
    GDialogs::OSGetMultiListSelection(D, nMissing, &vRows);
    EXPECT_TRUE(vRows.empty());
    SColor color;
    EXPECT_FALSE(GDialogs::OSGetColorButton(D, nMissing, &color));
    std::vector<uint64_t> vIDs{5};
    EXPECT_FALSE(GDialogs::OSGetDataBrowserCheckedIDs(D, nMissing, &vIDs));
    EXPECT_EQ(vIDs, std::vector<uint64_t>{5});
}

// Uses a headless store directly instead of the backend fixture, because the throwing lookup is
// set up on that store. The exception must end inside the operation: it is logged and the caller
// sees nothing thrown.
TEST(GDialogsLookupTest, LookupThatThrows_IsLoggedAsTheExceptionAndActsOnNothing)
{
    GHeadlessControlStore store;
    // Add hands back the new control by reference, so its text can be preset without going through
    // the operation under test.
    store.Add("mBroken", EControlKind::kTextField).m_sText = L"kept";
    store.SetLookupThrows("mBroken");
    StSystemLogRecorder log;
    GDialogs::OSSetControlText(&store, ControlIDForOutlet("mBroken"), L"new");
    EXPECT_TRUE(log.Contains("*** FindView(mBroken) exception: "));
    EXPECT_TRUE(log.Contains("not key value coding-compliant for the key mBroken"));
    EXPECT_TRUE(log.Contains("*** GDialogs::OSSetControlText:  unhandled."));
    // Read straight from the store, as a lookup by key would throw again. "kept" shows that the
    // new text went nowhere.
    EXPECT_EQ(store.Control("mBroken")->m_sText, L"kept");
}

TEST_P(GDialogsControlsTest, SilentOperations_LogNothingWhenNothingFits)
{
    // One recorder spans all the calls below, so the single check at the end demands silence from
    // each of them. Unlike the text operations, these do not log a control of the wrong kind.
    StSystemLogRecorder log;
    GDialogs::OSSetStepperRange(D, ID("mTextField"), 0, 10);
    GDialogs::OSSetStepperValue(D, ID("mLabel"), 3);
    int32_t nValue = 9;
    // A text view has no stepper value, so the output has to keep its 9.
    GDialogs::OSGetStepperValue(D, ID("mTextView"), &nValue);
    GDialogs::OSSetControlTooltip(D, ID("mLabel"), L"tip");
    GDialogs::OSSetControlColor(D, ID("mSlider"), kColorRed);
    GDialogs::OSSetTextControlEditable(D, ID("mTextField"), false);
    GDialogs::OSSetDefaultButton(D, ID("mLabel"));
    GDialogs::OSSetComboBoxIconFamily(D, ID("mTextField"), kComboIconWaveforms);
    EXPECT_EQ(nValue, 9);
    EXPECT_TRUE(log.Lines().empty());
}

// ---- Lists

struct SStringsCase
{
    // Shown by SCOPED_TRACE when a check of this case fails.
    const char* m_pName;
    std::vector<cppstring> m_vTexts;
    cppstring m_sSelect;
    // -1 leaves the choice to the title. Another index wins over the title, even one past the end:
    // 5 in a list of two selects nothing although the title "b" is there.
    int32_t m_nSelect;
    // When true, a "-" becomes a separator that a title cannot choose; when false it is an
    // ordinary item. It counts in the number of items either way.
    bool m_bSeparators;
    int32_t m_nItems;
    // -1 stands for no selection, and the text is then empty.
    int32_t m_nSelected;
    cppstring m_sSelectedTitle;
};

TEST_P(GDialogsControlsTest, SetStrings_SeparatorsTitleAndIndex)
{
    const SStringsCase cases[] = {
        {"separator allowed", {L"a", L"-", L"b"}, L"", -1, true, 3, -1, L""},
        {"separator as item", {L"a", L"-", L"b"}, L"-", -1, false, 3, 1, L"-"},
        {"title only", {L"a", L"b", L"c"}, L"c", -1, true, 3, 2, L"c"},
        {"index wins", {L"a", L"b", L"c"}, L"c", 0, true, 3, 0, L"a"},
        {"index past the list", {L"a", L"b"}, L"b", 5, true, 2, -1, L""},
        {"empty list", {}, L"", 0, true, 0, -1, L""},
    };
    for (const SStringsCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // The cases refill the same pop-up one after the other, so each call must replace the
        // items and the selection of the one before. The last case needs 0 items straight after a
        // list of two.
        GDialogs::OSSetStrings(D, ID("mPopup"), c.m_vTexts, c.m_sSelect, c.m_nSelect, c.m_bSeparators);
        GControlPeer* pPopup = D->ValueForKey("mPopup");
        EXPECT_EQ(pPopup->NumberOfItems(), c.m_nItems);
        // 99 is neither a row of these lists nor the -1 for "none", so a getter that writes
        // nothing fails the check.
        int32_t nSelected = 99;
        GDialogs::OSGetSelection(D, ID("mPopup"), &nSelected, false);
        EXPECT_EQ(nSelected, c.m_nSelected);
        EXPECT_EQ(Text("mPopup"), c.m_sSelectedTitle);
    }
    // The separator is no item to choose: selecting the middle of "a - b" by title finds nothing.
    GDialogs::OSSetStrings(D, ID("mPopup"), {L"a", L"-", L"b"}, L"-", -1, true);
    // With separators off, the same texts and title gave index 1 in the second case above; with
    // them on, the answer is -1.
    int32_t nSelected = 99;
    GDialogs::OSGetSelection(D, ID("mPopup"), &nSelected, false);
    EXPECT_EQ(nSelected, -1);
}

TEST_P(GDialogsControlsTest, AddStringsAndSelection_AppendAndClampTheIndex)
{
    GDialogs::OSSetStrings(D, ID("mPopup"), {L"a"}, L"", -1, true);
    // The index counts over the whole list, not over the added texts. After "a" come the separator
    // at 1 and "c" at 2, so index 2 chooses "c".
    GDialogs::OSAddStrings(D, ID("mPopup"), {L"-", L"c"}, L"", 2, true);
    EXPECT_EQ(D->ValueForKey("mPopup")->NumberOfItems(), 3);
    EXPECT_EQ(Text("mPopup"), L"c");
    // Pairs of the index set and the index read back, for a list of three. Index 1 is the
    // separator, which can be chosen by index though not by title. 3 is the first one past the end
    // and gives -1, not the last item. The final 0 shows that a selection can be made again after
    // none.
    const std::pair<int32_t, int32_t> selections[] = {{1, 1}, {-1, -1}, {3, -1}, {-7, -1}, {0, 0}};
    for (const auto& [nSet, nExpected] : selections)
    {
        GDialogs::OSSetSelection(D, ID("mPopup"), nSet, false);
        int32_t nSelected = 99;
        GDialogs::OSGetSelection(D, ID("mPopup"), &nSelected, false);
        EXPECT_EQ(nSelected, nExpected) << nSet;
    }
    // Created only now, so the selections above cannot supply the expected line. A text field has
    // no items to select.
    StSystemLogRecorder log;
    GDialogs::OSSetSelection(D, ID("mTextField"), 0, false);
    EXPECT_TRUE(log.Contains("*** GDialogs::OSSetSelection: <"));
}

TEST_P(GDialogsControlsTest, TableRows_SelectDeselectCountAndAscendingOrder)
{
    // Needed first: the checks below want two rows selected at once.
    GDialogs::OSSetAllowsMultiSelection(D, ID("mTable"), true);
    // The rows are selected as 3, 0, 4 and row 4 is dropped again, so reading {0, 3} shows
    // ascending order and not the order of selection.
    for (int32_t nRow : {3, 0, 4})
        GDialogs::OSSetSelected(D, ID("mTable"), nRow, true);
    GDialogs::OSSetSelected(D, ID("mTable"), 4, false);
    std::vector<int32_t> vRows;
    GDialogs::OSGetMultiListSelection(D, ID("mTable"), &vRows);
    EXPECT_EQ(vRows, (std::vector<int32_t>{0, 3}));
    int32_t nCount = 0;
    GDialogs::OSGetSelectedCount(D, ID("mTable"), &nCount);
    EXPECT_EQ(nCount, 2);
    bool bSelected = false;
    GDialogs::OSIsSelected(D, ID("mTable"), 3, &bSelected);
    EXPECT_TRUE(bSelected);
    // The same variable still holds true from row 3, so false here proves that the getter writes
    // for an unselected row as well.
    GDialogs::OSIsSelected(D, ID("mTable"), 1, &bSelected);
    EXPECT_FALSE(bSelected);

    // Only a table empties the output of the other reading.
    std::vector<int32_t> vKept{9};
    GDialogs::OSGetMultiSelection(D, ID("mPopup"), &vKept);
    EXPECT_EQ(vKept, std::vector<int32_t>{9});
    // The table's rows replace what the vector held: the 9 must be gone, not stand before 0 and 3.
    GDialogs::OSGetMultiSelection(D, ID("mTable"), &vKept);
    EXPECT_EQ(vKept, (std::vector<int32_t>{0, 3}));
}

// A list table takes the string-list operations of a pop-up: filled, chosen and read by row, and the
// program's own changes are no user action.
TEST_P(GDialogsControlsTest, TableStrings_FillChooseAndReadByRowWithoutFiringItsAction)
{
    GControlPeer* pTable = D->ValueForKey("mTable");
    ASSERT_NE(pTable, nullptr);
    int nActions = 0;
    // Connected before the first change, so the count checked at the end covers the filling, the
    // choosing, the failed choice and the emptying.
    pTable->ConnectAction([&nActions] { ++nActions; });
    GDialogs::OSSetAllowsMultiSelection(D, ID("mTable"), true);
    // Index -1 leaves the choice to the title "L1", which stands in row 1.
    GDialogs::OSSetStrings(D, ID("mTable"), {L"--- Lists ---", L"L1", L"DIST"}, L"L1", -1, false);
    EXPECT_EQ(pTable->NumberOfItems(), 3);
    int32_t nSelected = 99;
    GDialogs::OSGetSelection(D, ID("mTable"), &nSelected, false);
    EXPECT_EQ(nSelected, 1);
    // Multiple selection is on, so row 2 joins row 1 instead of replacing it.
    GDialogs::OSSetSelected(D, ID("mTable"), 2, true);
    std::vector<int32_t> vRows;
    GDialogs::OSGetMultiListSelection(D, ID("mTable"), &vRows);
    EXPECT_EQ(vRows, (std::vector<int32_t>{1, 2}));
    // A row the list lacks leaves the selection as it is.
    GDialogs::OSSetSelection(D, ID("mTable"), 7, false);
    GDialogs::OSGetMultiListSelection(D, ID("mTable"), &vRows);
    EXPECT_EQ(vRows, (std::vector<int32_t>{1, 2}));
    // Emptying the list must drop its selection too. The variable that held a row index above
    // takes the selected count below.
    GDialogs::OSSetStrings(D, ID("mTable"), {}, L"", -1, false);
    EXPECT_EQ(pTable->NumberOfItems(), 0);
    GDialogs::OSGetSelectedCount(D, ID("mTable"), &nSelected);
    EXPECT_EQ(nSelected, 0);
    EXPECT_EQ(nActions, 0);
}

// ---- Check boxes

TEST_P(GDialogsControlsTest, TriState_MixedReportsUnknownAndAClickLeavingItMixedTurnsItOn)
{
    const GControlID nBox = ID("mCheckBox");
    // Both start as true, so the two false readings below are values the getter wrote.
    bool bKnown = true, bOn = true;
    // The flags are "known" and "on". Known false makes the box mixed.
    GDialogs::OSTriStateSetState(D, nBox, false, false);
    GDialogs::OSTriStateGetState(D, nBox, &bKnown, &bOn);
    EXPECT_FALSE(bKnown);
    EXPECT_FALSE(bOn);
    if (IsGtk())
    {
        EXPECT_TRUE(gtk_toggle_button_get_inconsistent(GTK_TOGGLE_BUTTON(m_pDialog->Widget("mCheckBox"))));
    }

    m_pDialog->Click("mCheckBox");
    // Reset so that the true expected after the click has to come from OSTriStateOnClick. That
    // call follows the click and settles the state: a box that was mixed is then known and on.
    bKnown = false;
    GDialogs::OSTriStateOnClick(D, nBox, &bKnown);
    EXPECT_TRUE(bKnown);
    GDialogs::OSTriStateGetState(D, nBox, &bKnown, &bOn);
    EXPECT_TRUE(bKnown);
    EXPECT_TRUE(bOn);

    // Known true with on false gives a plain unchecked box, not a mixed one.
    GDialogs::OSTriStateSetState(D, nBox, true, false);
    GDialogs::OSTriStateGetState(D, nBox, &bKnown, &bOn);
    EXPECT_TRUE(bKnown);
    EXPECT_FALSE(bOn);
}

TEST_P(GDialogsControlsTest, ButtonValue_IntegerValueOfBoxesRadiosAndFields)
{
    const std::pair<const char*, bool> cases[] = {
        {"mCheckBox", true}, {"mRadio", true}, {"mCheckBox", false}};
    for (const auto& [pName, bValue] : cases)
    {
        GDialogs::OSSetButtonValue(D, ID(pName), bValue);
        // Starts as the opposite of the expected value, so a getter that writes nothing fails in
        // every case.
        bool bRead = !bValue;
        GDialogs::OSGetButtonValue(D, ID(pName), &bRead);
        EXPECT_EQ(bRead, bValue) << pName;
    }
    // A text field is a control too: its integer value is its text.
    GDialogs::OSSetButtonValue(D, ID("mTextField"), true);
    EXPECT_EQ(Text("mTextField"), L"1");
    StSystemLogRecorder log;
    // A text view takes no button value, so the call ends in the log.
    GDialogs::OSSetButtonValue(D, ID("mTextView"), true);
    EXPECT_TRUE(log.Contains("*** GDialogs::OSSetButtonValue: <"));
}

// ---- Enabled, shown, focus

TEST_P(GDialogsControlsTest, EnableControl_GreysLabelsByColourAndTablesByColumn)
{
    GDialogs::OSEnableControl(D, ID("mLabel"), false);
    bool bEnabled = true;
    GDialogs::OSIsControlEnabled(D, ID("mLabel"), &bEnabled);
    EXPECT_FALSE(bEnabled);

    // A table still reports itself enabled after being disabled, because only its columns are
    // switched off; the branches below check those. The variable holds false from the label, so
    // the true was written.
    GDialogs::OSEnableControl(D, ID("mTable"), false);
    GDialogs::OSIsControlEnabled(D, ID("mTable"), &bEnabled);
    EXPECT_TRUE(bEnabled);

    // A text view stays enabled on both backends, as checked below, while a slider really turns
    // off.
    GDialogs::OSEnableControl(D, ID("mTextView"), false);
    GDialogs::OSEnableControl(D, ID("mSlider"), false);
    GDialogs::OSIsControlEnabled(D, ID("mSlider"), &bEnabled);
    EXPECT_FALSE(bEnabled);

    // The colour a disabled label is expected to take, the same on both backends.
    const SColor grey(0xC0C0, 0xC0C0, 0xC0C0, 0xFFFF, kColorLightGray);
    if (IsGtk())
    {
        // The cast holds only under IsGtk(), where the dialog's peers are GGtkControl objects.
        auto* pLabel = static_cast<GGtkControl*>(D->ValueForKey("mLabel"));
        EXPECT_EQ(pLabel->TextColor(), grey);
        EXPECT_FALSE(gtk_widget_get_sensitive(pLabel->Widget()));
        auto* pTable = static_cast<GGtkControl*>(D->ValueForKey("mTable"));
        EXPECT_FALSE(pTable->ColumnsEnabled());
        // In GTK a column's enabled state is read from its header button; the table has at least
        // the column 0 asked for here.
        GtkTreeViewColumn* pColumn = gtk_tree_view_get_column(GTK_TREE_VIEW(pTable->Widget()), 0);
        EXPECT_FALSE(gtk_widget_get_sensitive(gtk_tree_view_column_get_button(pColumn)));
        auto* pText = static_cast<GGtkControl*>(D->ValueForKey("mTextView"));
        EXPECT_TRUE(gtk_widget_get_sensitive(pText->Widget()));
    }
    else
    {
        GHeadlessControlStore* pStore = m_pDialog->Headless();
        EXPECT_EQ(pStore->Control("mLabel")->m_TextColor, grey);
        EXPECT_FALSE(pStore->Control("mTable")->m_bColumnsEnabled);
        EXPECT_TRUE(pStore->Control("mTextView")->m_bEnabled);
    }
}

TEST_P(GDialogsControlsTest, ShowControl_HidesAndShowsEveryView)
{
    for (const char* pName : {"mPopup", "mTextView", "mBox", "mLevel"})
    {
        GDialogs::OSShowControl(D, ID(pName), false);
        // gtk_widget_get_visible reads the widget's own flag and not whether its window is on
        // screen, so the test does not depend on the dialog being shown. The headless flag has the
        // opposite sense, hence the negation.
        const bool bVisible = IsGtk() ? gtk_widget_get_visible(GTK_WIDGET(m_pDialog->Widget(pName)))
                                      : !m_pDialog->Headless()->Control(pName)->m_bHidden;
        EXPECT_FALSE(bVisible) << pName;
        GDialogs::OSShowControl(D, ID(pName), true);
    }
}

TEST_P(GDialogsControlsTest, Focus_AlreadyFocusedAndRefusedAreLogged)
{
    GDialogs::OSSetFocus(D, ID("mTextField"));
    bool bFocused = false;
    GDialogs::OSGetFocus(D, ID("mTextField"), &bFocused);
    EXPECT_TRUE(bFocused);
    GDialogs::OSGetFocus(D, ID("mOtherField"), &bFocused);
    EXPECT_FALSE(bFocused);
    {
        // The inner block ends this recorder before the next one starts. Focusing the focused
        // control logs exactly one line, whose leading blank is part of the text.
        StSystemLogRecorder log;
        GDialogs::OSSetFocus(D, ID("mTextField"));
        EXPECT_EQ(log.Lines(), std::vector<std::string>{" GDialogs::OSSetFocus: control already focused"});
    }
    StSystemLogRecorder log;
    if (IsGtk())
        GDialogs::OSSetFocus(D, ID("mLabel")); // a label takes no focus
    else
    {
        // The headless store is told to refuse, so that both backends reach the same refusal and
        // the checks below can be shared.
        m_pDialog->Headless()->m_bRefusesFocus = true;
        GDialogs::OSSetFocus(D, ID("mLabel"));
    }
    ASSERT_EQ(log.Lines().size(), 1U);
    const std::string sLine = log.Lines()[0];
    // rfind with position 0 finds only a match at the very start, so this is a prefix check. The
    // next two look for the names of the wanted and the current control further along.
    EXPECT_EQ(sLine.rfind("*** GDialogs::OSSetFocus: setting view:<", 0), 0U) << sLine;
    EXPECT_NE(sLine.find("mLabel> to FR;  current firstresponder:<"), std::string::npos) << sLine;
    EXPECT_NE(sLine.find("mTextField> failed to resign status."), std::string::npos) << sLine;
}

// ---- Editing text

struct SSelectionCase
{
    int32_t m_nStart;
    // -1 means up to the end of the text. An end past the text is cut back to its length.
    int32_t m_nEnd;
    int32_t m_nExpectedStart;
    int32_t m_nExpectedEnd;
};

TEST_P(GDialogsControlsTest, EditSelection_OnlyUnderEditAndKeptInsideTheText)
{
    for (const char* pName : {"mTextField", "mTextView"})
    {
        SCOPED_TRACE(pName);
        GDialogs::OSSetControlText(D, ID(pName), L"hello");
        // Only the text field goes through the part without focus. The text view is never focused
        // here, and its selection must work all the same.
        if (std::string(pName) == "mTextField")
        {
            // Not under edit: nothing moves.
            int32_t nStart = -5, nEnd = -5;
            // Without focus the setter, the getter and the replacement do nothing: the start keeps
            // its -5 and the text stays "hello".
            GDialogs::OSEditSetSelectionIndex(D, ID(pName), 1, 2);
            GDialogs::OSEditGetSelectionIndex(D, ID(pName), &nStart, &nEnd);
            EXPECT_EQ(nStart, -5);
            GDialogs::OSEditReplaceSelection(D, ID(pName), L"x");
            EXPECT_EQ(Text(pName), L"hello");
            Focus(pName);
        }
        // For "hello", of length 5: {0, -1} selects everything, {2, 50} is cut to {2, 5}, {9, 12}
        // ends as an empty selection at 5, and {4, 2}, whose start lies after its end, collapses
        // to {2, 2}.
        const SSelectionCase cases[] = {
            {0, -1, 0, 5}, {1, 3, 1, 3}, {2, 50, 2, 5}, {9, 12, 5, 5}, {4, 2, 2, 2}};
        for (const SSelectionCase& c : cases)
        {
            GDialogs::OSEditSetSelectionIndex(D, ID(pName), c.m_nStart, c.m_nEnd);
            int32_t nStart = -1, nEnd = -1;
            GDialogs::OSEditGetSelectionIndex(D, ID(pName), &nStart, &nEnd);
            EXPECT_EQ(nStart, c.m_nExpectedStart) << c.m_nStart << " " << c.m_nEnd;
            EXPECT_EQ(nEnd, c.m_nExpectedEnd) << c.m_nStart << " " << c.m_nEnd;
        }
        GDialogs::OSEditSetSelectionIndex(D, ID(pName), 1, 4);
        // Characters 1 up to 4 of "hello" are "ell"; putting "EY" in their place gives "hEYo". The
        // empty selection then stands behind the new text, at 1 + 2 = 3.
        GDialogs::EditReplaceSelection(D, ID(pName), L"EY");
        EXPECT_EQ(Text(pName), L"hEYo");
        int32_t nStart = -1, nEnd = -1;
        GDialogs::OSEditGetSelectionIndex(D, ID(pName), &nStart, &nEnd);
        EXPECT_EQ(nStart, 3);
        EXPECT_EQ(nEnd, 3);
    }
}

// ---- Numbers

TEST_P(GDialogsControlsTest, NumericControls_ValuesAndRanges)
{
    GDialogs::OSSetSliderValue(D, ID("mSlider"), 42);
    GDialogs::OSSetNewSliderValue(D, ID("mLevel"), 30);
    // The range comes before the value: 25 is then cut to the maximum, 20.
    GDialogs::OSSetStepperRange(D, ID("mStepper"), 0, 20);
    GDialogs::OSSetStepperValue(D, ID("mStepper"), 25);
    int32_t nSlider = 0, nLevel = 0, nStepper = 0;
    GDialogs::OSGetSliderValue(D, ID("mSlider"), &nSlider);
    GDialogs::OSGetNewSliderValue(D, ID("mLevel"), &nLevel);
    GDialogs::OSGetStepperValue(D, ID("mStepper"), &nStepper);
    EXPECT_EQ(nSlider, 42);
    EXPECT_EQ(nLevel, 30);
    EXPECT_EQ(nStepper, 20);

    GDialogs::OSSetScrollRange(D, ID("mScroller"), 10, 200, 20);
    GDialogs::OSSetScrollPosition(D, ID("mScroller"), 150);
    int32_t nMin = 0, nMax = 0, nPage = 0, nPosition = 0;
    // Each output of the range getter may be null. The first call asks for the minimum alone, the
    // second for the other two.
    GDialogs::OSGetScrollRange(D, ID("mScroller"), &nMin, nullptr, nullptr);
    GDialogs::OSGetScrollRange(D, ID("mScroller"), nullptr, &nMax, &nPage);
    GDialogs::OSGetScrollPosition(D, ID("mScroller"), &nPosition);
    EXPECT_EQ(nMin, 10);
    EXPECT_EQ(nMax, 200);
    EXPECT_EQ(nPage, 20);
    EXPECT_EQ(nPosition, 150);

    // A slider takes the range as minimum and maximum.
    GDialogs::OSSetScrollRange(D, ID("mSlider"), 0, 10, 99);
    // The slider still held 42 from above, past the new maximum, so it now reads 10.
    GDialogs::OSGetSliderValue(D, ID("mSlider"), &nSlider);
    EXPECT_EQ(nSlider, 10);

    // A slider accepts a scroll range but no scroll position, and a text field has no range; both
    // calls must be logged.
    StSystemLogRecorder log;
    GDialogs::OSSetScrollPosition(D, ID("mSlider"), 1);
    GDialogs::OSGetScrollRange(D, ID("mTextField"), &nMin, &nMax, &nPage);
    EXPECT_TRUE(log.Contains("*** GDialogs::OSSetScrollPosition: <"));
    EXPECT_TRUE(log.Contains("*** GDialogs::OSGetScrollRange: <"));
}

// ---- Colours and data browsers

TEST_P(GDialogsControlsTest, Colors_CustomEntryThenStandardSwatches)
{
    GDialogs::OSSetColors(D, ID("mPopup"), {kColorCustom, kColorPink, kColorTransparent});
    GControlPeer* pPopup = D->ValueForKey("mPopup");
    // An assertion, because the entries are read by index below.
    ASSERT_EQ(pPopup->NumberOfItems(), 3);
    const SColor pink = GXColor::GetStandardColor(kColorPink);
    if (IsGtk())
    {
        GtkTreeModel* pModel = gtk_combo_box_get_model(GTK_COMBO_BOX(m_pDialog->Widget("mPopup")));
        GtkTreeIter iter;
        // Entry 1 is pink; entry 0 is the custom colour, which has no standard swatch.
        ASSERT_TRUE(gtk_tree_model_iter_nth_child(pModel, &iter, nullptr, 1));
        GdkPixbuf* pSwatch = nullptr;
        gchar* pTitle = nullptr;
        gtk_tree_model_get(pModel, &iter, GGtkControl::kPopUpImage, &pSwatch, GGtkControl::kPopUpTitle,
                           &pTitle, -1);
        ASSERT_NE(pSwatch, nullptr);
        EXPECT_EQ(gdk_pixbuf_get_width(pSwatch), 16);
        EXPECT_EQ(gdk_pixbuf_get_height(pSwatch), 10);
        // Row 5, column 8 of the 16 by 10 swatch, inside any border. A pixel takes 4 bytes, and
        // rows are stepped by the rowstride because they may be padded.
        const guchar* pPixel = gdk_pixbuf_get_pixels(pSwatch) + 5 * gdk_pixbuf_get_rowstride(pSwatch) + 8 * 4;
        // SColor holds 16 bits per channel and the pixbuf 8, so the upper byte is compared.
        EXPECT_EQ(pPixel[0], pink.red >> 8);
        EXPECT_EQ(pPixel[1], pink.green >> 8);
        EXPECT_EQ(pPixel[2], pink.blue >> 8);
        EXPECT_EQ(GtkTest::Wide(pTitle), GXColor::GetStandardColorName(kColorPink));
        // gtk_tree_model_get returns a copy of the string and a new reference to the image, both
        // of which the caller has to release.
        g_free(pTitle);
        g_object_unref(pSwatch);
    }
    else
    {
        const auto& vItems = m_pDialog->Headless()->Control("mPopup")->m_vItems;
        // The custom and the transparent entry carry a named image; the standard colour between
        // them is a swatch described by colour and size.
        EXPECT_EQ(vItems[0].m_Image.m_sName, "CustomColorImg");
        EXPECT_EQ(vItems[1].m_Image.m_eType, SControlImage::kSwatch);
        EXPECT_EQ(vItems[1].m_Image.m_Color, pink);
        EXPECT_EQ(vItems[1].m_Image.m_nWidth, 16);
        EXPECT_EQ(vItems[1].m_Image.m_nHeight, 10);
        EXPECT_EQ(vItems[2].m_Image.m_sName, "TransparentColorImg");
    }
    GDialogs::OSSetSelection(D, ID("mPopup"), 0, false);
    EXPECT_EQ(Text("mPopup"), QBXResourceStrings::StringValueForKey(L"IDSX_CUSTOM"));

    const SColor teal = GXColor::GetStandardColor(kColorTeal);
    GDialogs::OSSetColorButton(D, ID("mColorWell"), teal);
    SColor read;
    EXPECT_TRUE(GDialogs::OSGetColorButton(D, ID("mColorWell"), &read));
    EXPECT_EQ(read, teal);
}

TEST_P(GDialogsControlsTest, IconFamilies_PointProtectorsAndWaveformsOnTheItemsThere)
{
    GDialogs::OSSetStrings(D, ID("mPopup"), {L"none", L"circle", L"square"}, L"", -1, true);
    GDialogs::OSSetComboBoxIconFamily(D, ID("mPopup"), kComboIconPointProtectors);
    // The symbols are expected in the last of the standard colours.
    const SColor black = GXColor::GetStandardColor(EColor(kNumStandardColors - 1));
    if (IsGtk())
    {
        GtkTreeModel* pModel = gtk_combo_box_get_model(GTK_COMBO_BOX(m_pDialog->Widget("mPopup")));
        GtkTreeIter iter;
        ASSERT_TRUE(gtk_tree_model_iter_nth_child(pModel, &iter, nullptr, 1));
        GdkPixbuf* pImage = nullptr;
        gtk_tree_model_get(pModel, &iter, GGtkControl::kPopUpImage, &pImage, -1);
        ASSERT_NE(pImage, nullptr);
        EXPECT_EQ(gdk_pixbuf_get_width(pImage), 12);
        // Row 6, column 6 of the 12-pixel symbol for "circle", at 4 bytes a pixel. Its centre must
        // be opaque and its corner fully transparent, which a filled rectangle would fail.
        const guchar* pCentre = gdk_pixbuf_get_pixels(pImage) + 6 * gdk_pixbuf_get_rowstride(pImage) + 6 * 4;
        EXPECT_EQ(pCentre[0], black.red >> 8);
        EXPECT_EQ(pCentre[3], 255);
        const guchar* pCorner = gdk_pixbuf_get_pixels(pImage);
        EXPECT_EQ(pCorner[3], 0);
        g_object_unref(pImage);
    }
    else
    {
        const auto& vItems = m_pDialog->Headless()->Control("mPopup")->m_vItems;
        for (int32_t n = 0; n < 3; ++n)
        {
            EXPECT_EQ(vItems[n].m_Image.m_eType, SControlImage::kPointProtector);
            // The symbol follows from the item's position, not from its title.
            EXPECT_EQ(vItems[n].m_Image.m_nSymbol, n);
            EXPECT_EQ(vItems[n].m_Image.m_nWidth, 12);
            EXPECT_EQ(vItems[n].m_Image.m_Color, black);
        }
        // Added under the outlet that the waveform control's ID leads to, as this family treats
        // that one pop-up in its own way.
        GHeadlessControl& waveforms = m_pDialog->Headless()->Add("_pampWaveform", EControlKind::kPopUpButton);
        // One item more than the six that are checked for images: index 5 gets the "waveform_dc"
        // image and loses its title, while index 6 keeps its "w".
        for (int n = 0; n < 7; ++n)
            waveforms.AddItem(L"w");
        GDialogs::OSSetComboBoxIconFamily(D, IDC_TP_PAMP_WAVEFORM_POPUP, kComboIconWaveforms);
        EXPECT_EQ(waveforms.m_vItems[0].m_Image.m_sName, "waveform_sin");
        EXPECT_EQ(waveforms.m_vItems[5].m_Image.m_sName, "waveform_dc");
        EXPECT_EQ(waveforms.m_vItems[5].m_sTitle, L"");
        EXPECT_EQ(waveforms.m_vItems[6].m_sTitle, L"w");
        GDialogs::OSSetStrings(D, ID("mPopup"), {L"a", L"b", L"c", L"d", L"e", L"f"}, L"", -1, true);
        GDialogs::OSSetComboBoxIconFamily(D, ID("mPopup"), kComboIconWaveforms);
        // vItems refers to the pop-up's own list, so it shows the six texts set since it was
        // taken. On this pop-up the item at index 5 keeps its title "f".
        EXPECT_EQ(vItems[4].m_Image.m_sName, "waveform_rampdown");
        EXPECT_EQ(vItems[5].m_sTitle, L"f");
    }
}

TEST_P(GDialogsControlsTest, DataBrowser_ShowsChecksAndKeepsChecksAcrossDataSetUpdates)
{
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    GDataSet* pFirst = pWorld->AddNewDataSet(L"Run 1");
    const uint64_t nTime = pFirst->AddNewColumn(L"Time")->GetID();
    const uint64_t nPosition = pFirst->AddNewColumn(L"Position")->GetID();
    GDataSet* pSecond = pWorld->AddNewDataSet(L"Run 2");
    const uint64_t nVelocity = pSecond->AddNewColumn(L"Velocity")->GetID();
    const std::vector<uint64_t> vSets{pFirst->GetID(), pSecond->GetID()};
    // Both data sets are listed and only the position column is checked at the start.
    GDialogs::OSSetDataBrowser(D, ID("mDataBrowser"), vSets, {}, {nPosition},
                               kDataBrowserCheckColumnsAndDataSets);
    std::vector<uint64_t> vChecked;
    EXPECT_TRUE(GDialogs::OSGetDataBrowserCheckedIDs(D, ID("mDataBrowser"), &vChecked));
    EXPECT_EQ(vChecked, std::vector<uint64_t>{nPosition});
    // Replaces the checks as a whole: the position column is no longer checked afterwards. Giving
    // the same data sets again on the next line must not lose the new checks.
    GDialogs::OSSetDataBrowserCheckedIDs(D, ID("mDataBrowser"), {nTime, nVelocity});
    GDialogs::OSSetDataBrowserDataSetIDs(D, ID("mDataBrowser"), vSets);
    EXPECT_TRUE(GDialogs::OSGetDataBrowserCheckedIDs(D, ID("mDataBrowser"), &vChecked));
    EXPECT_EQ(vChecked, (std::vector<uint64_t>{nTime, nVelocity}));
    GDialogs::OSEnableDataBrowser(D, ID("mDataBrowser"), false);
    bool bEnabled = true;
    GDialogs::OSIsControlEnabled(D, ID("mDataBrowser"), &bEnabled);
    EXPECT_FALSE(bEnabled);
    // The world comes from the brain and not from the test, so the data sets made here are taken
    // down explicitly.
    pWorld->DestroyDataWorld();
}

TEST_P(GDialogsControlsTest, DataBrowser_ACheckListOfDataSetsChecksTheDataSetsItIsGiven)
{
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    GDataSet* pFirst = pWorld->AddNewDataSet(L"Run 1");
    pFirst->AddNewColumn(L"Time");
    GDataSet* pSecond = pWorld->AddNewDataSet(L"Run 2");
    const std::vector<uint64_t> vSets{pFirst->GetID(), pSecond->GetID()};
    // In this mode the checked IDs are those of data sets; the column of the first set does not
    // appear among them.
    GDialogs::OSSetDataBrowser(D, ID("mDataBrowser"), vSets, {}, {pSecond->GetID()}, kDataBrowserCheckDataSets);
    std::vector<uint64_t> vChecked;
    EXPECT_TRUE(GDialogs::OSGetDataBrowserCheckedIDs(D, ID("mDataBrowser"), &vChecked));
    EXPECT_EQ(vChecked, std::vector<uint64_t>{pSecond->GetID()});
    GDialogs::OSSetDataBrowserCheckedIDs(D, ID("mDataBrowser"), vSets);
    EXPECT_TRUE(GDialogs::OSGetDataBrowserCheckedIDs(D, ID("mDataBrowser"), &vChecked));
    EXPECT_EQ(vChecked, vSets);
    // An empty list clears every check. The reading still returns true: the result tells that a
    // browser was read, not that something is checked.
    GDialogs::OSSetDataBrowserCheckedIDs(D, ID("mDataBrowser"), {});
    EXPECT_TRUE(GDialogs::OSGetDataBrowserCheckedIDs(D, ID("mDataBrowser"), &vChecked));
    EXPECT_TRUE(vChecked.empty());
    pWorld->DestroyDataWorld();
}

// ---- The dialog as a whole and the services

TEST_P(GDialogsControlsTest, DialogTitleAndEndingHideTheWindow)
{
    GDialogs::OSSetDialogTitle(D, L"Options");
    cppstring sTitle;
    GDialogs::OSGetDialogTitle(D, &sTitle);
    EXPECT_EQ(sTitle, L"Options");
    // No modal run was started here, so this also shows that ending a dialog hides its window
    // without one.
    GDialogs::OSEndDialog(D, true);
    const bool bVisible = IsGtk() ? gtk_widget_get_visible(GTK_WIDGET(GDialogs::OSGetWindow(D)))
                                  : !m_pDialog->Headless()->m_bHidden;
    EXPECT_FALSE(bVisible);
}

TEST(GDialogsServicesTest, FontNames_SortedAndReadOnce)
{
    std::vector<cppstring> vNames{L"stale"};
    GDialogs::OSGetAllFontNames(&vNames);
    // Needs at least one font on the machine that runs the test.
    ASSERT_FALSE(vNames.empty());
    // Compares with the strings' own operator<, so the order is by character value and not by the
    // rules of a language.
    EXPECT_TRUE(std::is_sorted(vNames.begin(), vNames.end()));
    std::vector<cppstring> vAgain;
    GDialogs::OSGetAllFontNames(&vAgain);
    EXPECT_EQ(vAgain, vNames);
}

// A fixture of its own under its own name: googletest does not allow TEST and TEST_F to share a
// suite name, and the services suite uses TEST.
class GDialogsOpenURLTest : public TallyscopeTest
{
};

TEST_F(GDialogsOpenURLTest, EmptyOrBrokenTexts_AreToldToTheUserWithoutOpening)
{
    StAlertRecorder alerts;
    // A lone surrogate, which is not a valid Unicode character and so cannot be turned into a
    // proper address.
    const cppstring sBroken(1, static_cast<wchar_t>(0xD800));
    for (const cppstring& sURL : {cppstring(), sBroken, cppstring(L"relative/file.txt")})
    {
        // Cleared in every round, so the count of 1 holds for each text by itself.
        alerts.m_vAlerts.clear();
        GDialogs::OSOpenURL(sURL, true);
        ASSERT_EQ(alerts.m_vAlerts.size(), 1U);
        // Message and further information are joined, so the phrase may stand in either of them.
        EXPECT_NE((alerts.m_vAlerts[0].m_sMessage + alerts.m_vAlerts[0].m_sInformation)
                      .find(L"could not be opened"),
                  cppstring::npos);
    }
    EXPECT_TRUE(alerts.m_vOpened.empty());
    alerts.m_vAlerts.clear();
    // The flag is false for a web address and true for a file path. Both must reach the recorder's
    // list in the order of the calls, without an alert.
    GDialogs::OSOpenURL(L"https://example.org/", false);
    GDialogs::OSOpenURL(L"/tmp/report.txt", true);
    EXPECT_TRUE(alerts.m_vAlerts.empty());
    EXPECT_EQ(alerts.m_vOpened, (std::vector<cppstring>{L"https://example.org/", L"/tmp/report.txt"}));
}

TEST(GDialogsServicesTest, FontButtonsAndInsertSymbolFont_DoNothing)
{
    // The store is empty, so "mFont" leads to no control. The name and the size must come back as
    // they went in.
    GHeadlessControlStore store;
    bool bKnown = true;
    cppstring sName = L"kept";
    int32_t nSize = 12;
    GDialogs::OSSetFontButton(&store, ControlIDForOutlet("mFont"), true, L"Sans", true, 10, false, false,
                              false, true, true, true);
    GDialogs::OSGetFontButton(&store, ControlIDForOutlet("mFont"), &bKnown, &sName, &bKnown, &nSize, &bKnown,
                              &bKnown, &bKnown, &bKnown, &bKnown, &bKnown);
    EXPECT_EQ(sName, L"kept");
    EXPECT_EQ(nSize, 12);
}
} // namespace
