// The calculated-column dialog on the dialog host: a new column and several existing ones, the formula's
// menus, the checks of both tabs and the remembered tab.
#include "Dialogs/GCalcColumnOptsDlg.h"

#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"

namespace
{
using H = StDialogHost;

// The scripts and the host address a control by its outlet name, while the tests know it by its
// control ID. This is the bridge between the two.
const char* Name(GControlID nID)
{
    return OutletNameForControlID(nID);
}

// The tests hand a record to GDialogs::OSCalcColumnDialog, or reach the dialog through the world's
// command, after queuing steps on m_Host. Alerts don't stop a script: the handler stores the
// message in m_vAlerts and answers 0. The world has two data sets, whose columns decide what the
// dialog's menus offer.
class GCalcColumnOptsDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return 0;
            });
        // This page number is global and outlives a test. It is reset here and again in TearDown,
        // since a tab remembered by one test would otherwise decide where the dialog opens in
        // another.
        GDialogs::gnCalcColumnOptionsInitialPage = 0;
        m_pWorld = Brain()->m_pDataWorld;
        // The column names matter. "Time" is in both sets, so the name alone doesn't say which
        // column is meant, and the # in "Force#1" is a character that the floating menu has to
        // shield.
        m_pRun = m_pWorld->AddNewDataSet(L"Run 1");
        m_pRun->AddNewColumn(L"Time");
        m_pRun->AddNewColumn(L"Force#1");
        m_pOther = m_pWorld->AddNewDataSet(L"Run 2");
        m_pOther->AddNewColumn(L"Time");
    }
    void TearDown() override
    {
        // The alert handler holds a pointer to this fixture and writes to m_vAlerts. TearDown runs
        // before the members are destroyed, so removing the handlers here keeps a late alert from
        // reaching a fixture that is gone.
        GAlertResponder::SetAlertHandler(nullptr);
        GDialogResponder::SetModalDialogHandler(nullptr);
        GDialogs::gnCalcColumnOptionsInitialPage = 0;
        TallyscopeTest::TearDown();
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    // A record for a column that doesn't exist yet, with both data sets offered in the order Run
    // 1, Run 2. That order is also the row order of the destination list. The three flags mark the
    // name, short name and units as known, so the dialog shows them instead of leaving them blank.
    SCalcColumnMultiDlgOptions NewColumn()
    {
        SCalcColumnMultiDlgOptions r = GColumn::GetDefaultCalcColumnMultiDlgOptions();
        r.m_bEditingExisting = false;
        r.m_Definition.m_sName = L"Calculated";
        r.m_Definition.m_bNameSet = r.m_Definition.m_bShortNameSet = r.m_Definition.m_bUnitsSet = true;
        r.m_Definition.m_nTargetDataSetID = 0;
        r.m_DataSets.m_vDataSetIDs = {m_pRun->GetID(), m_pOther->GetID()};
        return r;
    }
    // The item of the functions menu, headers counted, that the function's key fills.
    static int32_t FunctionItem(const cppstring& sFunction)
    {
        // The function keys follow the "first" key in the string table in menu order, so the
        // distance between them gives the item. With the first key at 100 and the function's at
        // 103, the item is 103 - 100 - 1 = 2. Moving a key within the table therefore moves its
        // menu item.
        const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_FIRST_CALC_COLUMN_FUNCTION");
        const uint64_t nKey = QBXResourceStrings::GetStringIndexByKey((L"IDSX_CALC_COLUMN_FUNCTION_" + sFunction).c_str());
        EXPECT_NE(nKey, QBXResourceStrings::kNotFound);
        return static_cast<int32_t>(nKey - nFirst - 1);
    }
    GHeadlessControl& C(GControlID nID) { return m_Host.Control(Name(nID)); }

    StDialogHost m_Host;
    GDataWorld* m_pWorld = nullptr;
    GDataSet* m_pRun = nullptr;
    GDataSet* m_pOther = nullptr;
    std::vector<cppstring> m_vAlerts;
};

// Takes a new column from the opening state to the stored result. Row 1 of the destination list is
// Run 2, and the box for adding to all sets starts on, so one click turns it off. The typed
// formula also has to make the equation known.
TEST_F(GCalcColumnOptsDlgTest, ANewColumnGoesToTheOfferedDataSetAndOKWritesTheTypedDefinition)
{
    SCalcColumnMultiDlgOptions r = NewColumn();
    r.m_Definition.m_nTargetDataSetID = 999999; // not offered: the first offered takes its place
    // The first step looks at the controls before anything is typed, so it sees what the dialog
    // made of the record, including the replaced target.
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore& controls)
                       {
                           EXPECT_EQ(controls.m_sTitle, Text(L"IDSX_NEW_CALCULATED_COLUMN"));
                           EXPECT_EQ(controls.m_nActivePage, 0);
                           EXPECT_EQ(C(IDC_CALC_COLUMN_DEST_NAME).TitleOfSelectedItem(), L"Run 1");
                           EXPECT_EQ(C(IDC_CALC_COLUMN_DEST_NAME).NumberOfItems(), 2);
                           EXPECT_EQ(C(IDC_CALC_COLUMN_ADD_TO_ALL).State(), GControlPeer::kStateOn);
                           EXPECT_EQ(C(IDC_CALC_COLUMN_NAME).m_sText, L"Calculated");
                       }),
                   H::Type(Name(IDC_CALC_COLUMN_NAME), L"Twice"), H::Type(Name(IDC_CALC_COLUMN_FORMULA), L"2*3"),
                   H::Select(Name(IDC_CALC_COLUMN_DEST_NAME), 1), H::Click(Name(IDC_CALC_COLUMN_ADD_TO_ALL)),
                   H::OK()});
    ASSERT_TRUE(GDialogs::OSCalcColumnDialog(&r));
    EXPECT_EQ(r.m_Definition.m_sName, L"Twice");
    EXPECT_EQ(r.m_Definition.m_sEquation, L"2*3");
    EXPECT_TRUE(r.m_Definition.m_bEquationSet);
    // The row number is turned back into the ID at the same place in m_vDataSetIDs: row 1 gives
    // Run 2's ID, and not the number 1.
    EXPECT_EQ(r.m_Definition.m_nTargetDataSetID, m_pOther->GetID());
    EXPECT_FALSE(r.m_Definition.m_bAddToSimilarDataSets);
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"CalculatedColumnOptsDlg"});

    // Cancel leaves the record as it was.
    SCalcColumnMultiDlgOptions cancelled = NewColumn();
    m_Host.Script({H::Type(Name(IDC_CALC_COLUMN_NAME), L"Thrice"), H::Cancel()});
    EXPECT_FALSE(GDialogs::OSCalcColumnDialog(&cancelled));
    EXPECT_EQ(cancelled.m_Definition.m_sName, L"Calculated");
}

// A blank field means two different things. Here the name is blank because the columns differ, and
// OK accepts it and leaves m_bNameSet false, so both names survive. For a new column an emptied
// name is refused, as a later test checks.
TEST_F(GCalcColumnOptsDlgTest, SeveralColumnsWithDifferentNamesKeepEachNameUnlessOneIsTyped)
{
    GColumn* pA = m_pRun->AddNewCalcColumn(L"A", L"", L"", L"1");
    GColumn* pB = m_pRun->AddNewCalcColumn(L"B", L"", L"", L"2");
    // The record is taken from A and still carries A's name and formula. Clearing the two flags
    // below has to be enough to keep them off the screen; otherwise OK could give A's name to B as
    // well.
    SCalcColumnMultiDlgOptions r = pA->GetCalcColumnMultiDlgOptions();
    r.m_bEditingExisting = true;
    r.m_Definition.m_bNameSet = false; // the two names differ
    r.m_Definition.m_bEquationSet = false;
    r.m_Definition.m_vEditedColumnIDs = {pA->GetID(), pB->GetID()};
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore& controls)
                       {
                           EXPECT_EQ(controls.m_sTitle, Text(L"IDSX_EDIT_CALCULATED_COLUMN"));
                           EXPECT_EQ(C(IDC_CALC_COLUMN_NAME).m_sText, L"");
                           EXPECT_EQ(C(IDC_CALC_COLUMN_FORMULA).m_sText, L"");
                           // Existing columns stay in the data sets they belong to, so the
                           // destination list is empty and disabled, and so is the box for adding
                           // to all sets.
                           EXPECT_FALSE(C(IDC_CALC_COLUMN_DEST_NAME).m_bEnabled);
                           EXPECT_EQ(C(IDC_CALC_COLUMN_DEST_NAME).NumberOfItems(), 0);
                           EXPECT_FALSE(C(IDC_CALC_COLUMN_ADD_TO_ALL).m_bEnabled);
                       }),
                   H::OK()});
    ASSERT_TRUE(GDialogs::OSCalcColumnDialog(&r));
    EXPECT_FALSE(r.m_Definition.m_bNameSet);
    EXPECT_FALSE(r.m_Definition.m_bEquationSet);
}

// Choosing a function changes the formula and the display options together. Starting from a
// precision of 5 without decimal places, "integer" gives 0 decimal places, while "sqrt" gives a
// precision of 3 and leaves the decimal places flag off. The start differs from both results, so a
// choice that did nothing would show.
TEST_F(GCalcColumnOptsDlgTest, AFunctionGoesInWithItsParenthesesAndSetsThePrecision)
{
    struct SCase
    {
        const wchar_t* pFunction;
        bool bDecimalPlaces;
        int32_t nPrecision;
    };
    const SCase cases[] = {{L"integer", true, 0}, {L"sqrt", false, 3}};
    for (const SCase& c : cases)
    {
        SCalcColumnMultiDlgOptions r = NewColumn();
        r.m_DisplayOptions.m_bDecimalPlaces = false;
        r.m_DisplayOptions.m_nPrecision = 5;
        m_Host.Script({H::Type(Name(IDC_CALC_COLUMN_FORMULA), L"2+"), H::Click(Name(IDC_CALC_COLUMN_FUNCTIONS)),
                       H::Select(Name(IDC_CALC_COLUMN_FUNCTIONS), FunctionItem(c.pFunction)),
                       H::Call(
                           [&](GHeadlessControlStore&)
                           {
                               GHeadlessControl& formula = C(IDC_CALC_COLUMN_FORMULA);
                               EXPECT_EQ(formula.m_sText, L"2+" + cppstring(c.pFunction) + L"()");
                               // The caret stands between the parentheses.
                               EXPECT_EQ(formula.m_nSelectionStart,
                                         static_cast<int32_t>(formula.m_sText.size()) - 1);
                               // Start and end are equal, so nothing is selected and the next
                               // character goes in without replacing text. For "2+sqrt()", which
                               // has 8 characters, the caret stands at 7, just before the closing
                               // parenthesis.
                               EXPECT_EQ(formula.m_nSelectionEnd, formula.m_nSelectionStart);
                           }),
                       H::Type(Name(IDC_CALC_COLUMN_FORMULA), cppstring(c.pFunction) + L"(2)"), H::OK()});
        ASSERT_TRUE(GDialogs::OSCalcColumnDialog(&r)) << c.pFunction;
        EXPECT_EQ(r.m_DisplayOptions.m_nPrecision, c.nPrecision) << c.pFunction;
        EXPECT_EQ(r.m_DisplayOptions.m_bDecimalPlaces, c.bDecimalPlaces) << c.pFunction;
        // The menu's headers are items without an entry of their own.
        const auto& vItems = m_Host.Controls().m_FloatingMenus[Name(IDC_CALC_COLUMN_FUNCTIONS)];
        // front() on an empty vector is undefined, so the test has to stop here if the menu was
        // never filled.
        ASSERT_FALSE(vItems.empty());
        EXPECT_NE(vItems.front().find(Text(L"IDSX_FLOATING_MENU_SPECIAL_CHAR")), cppstring::npos);
    }
}

// One column name has two forms. In the menu its # is replaced, because the menu gives that
// character a meaning of its own; in the formula the name stands in quotes with the # intact.
// Inserting the menu's text would give a name that no column has.
TEST_F(GCalcColumnOptsDlgTest, TheColumnsMenuShieldsItsSpecialCharacterAndInsertsTheQuotedName)
{
    SCalcColumnMultiDlgOptions r = NewColumn();
    m_Host.Script({H::Click(Name(IDC_CALC_COLUMN_COLUMNS)),
                   H::Call(
                       [&](GHeadlessControlStore& controls)
                       {
                           // "Time" is listed once although both data sets have such a column. The
                           // last item is not a column: it opens the picker of exact names, which
                           // tells the two apart.
                           EXPECT_EQ(controls.m_FloatingMenus[Name(IDC_CALC_COLUMN_COLUMNS)],
                                     (std::vector<cppstring>{L"Time", L"Force&#64;1",
                                                             Text(L"IDSX_EXACT_COLUMN_NAMES")}));
                       }),
                   H::Select(Name(IDC_CALC_COLUMN_COLUMNS), 1),
                   H::Call([&](GHeadlessControlStore&)
                           { EXPECT_EQ(C(IDC_CALC_COLUMN_FORMULA).m_sText, L"\"Force#1\""); }),
                   H::Cancel()});
    EXPECT_FALSE(GDialogs::OSCalcColumnDialog(&r));
    // The formula field did change, but Cancel has to leave the record's equation the same as in a
    // newly made one.
    EXPECT_EQ(r.m_Definition.m_sEquation, NewColumn().m_Definition.m_sEquation);
}

// The picker's rows join the data set and column names with a bar: row 0 is "Run 1|Time", row 1
// "Run 1|Force#1" and row 2 "Run 2|Time". A chosen row goes in at the caret, in quotes; a
// cancelled pick must leave "1+" as it was.
TEST_F(GCalcColumnOptsDlgTest, TheExactNamesPickerInsertsItsChoiceOrNothingAndGivesTheFocusBack)
{
    struct SCase
    {
        const char* pWhat;
        int nChosenRow; // -1: cancelled
        const wchar_t* pFormula;
    };
    const SCase cases[] = {{"cancelled", -1, L"1+"},
                           {"the first", 0, L"1+\"Run 1|Time\""},
                           {"another of the same data set", 1, L"1+\"Run 1|Force#1\""},
                           {"one of another data set", 2, L"1+\"Run 2|Time\""}};
    for (const SCase& c : cases)
    {
        SCalcColumnMultiDlgOptions r = NewColumn();
        // Typed, the caret at its end; the cancelled pick is made with the focus in another field.
        m_Host.Script({H::Type(Name(IDC_CALC_COLUMN_FORMULA), L"1+"), H::Click(Name(IDC_CALC_COLUMN_COLUMNS)),
                       H::Call(
                           [&](GHeadlessControlStore& controls)
                           {
                               // In the cancelled case the focus starts in the name field, so
                               // finding it in the formula afterwards proves that the dialog moved
                               // it there. In the other cases the caret is already where the name
                               // belongs.
                               if (c.nChosenRow < 0)
                                   controls.MakeFirstResponder(C(IDC_CALC_COLUMN_NAME));
                               else
                                   controls.MakeFirstResponder(C(IDC_CALC_COLUMN_FORMULA));
                           }),
                       H::Select(Name(IDC_CALC_COLUMN_COLUMNS), 2),
                       H::Call(
                           [&](GHeadlessControlStore& controls)
                           {
                               EXPECT_TRUE(controls.IsFirstResponder(C(IDC_CALC_COLUMN_FORMULA))) << c.pWhat;
                               // The dialog is closed with Cancel and so writes nothing to the
                               // record. The step copies the formula there itself, so that the
                               // text on screen can be compared after the dialog has gone.
                               r.m_Definition.m_sEquation = C(IDC_CALC_COLUMN_FORMULA).m_sText;
                           }),
                       H::Cancel()});
        // The picker is a dialog of its own, played next: its first row is the first data set's time.
        cppstring sTitle;
        cppstring sFirstRow;
        std::vector<H::SStep> vPicker = {H::Call(
            [&](GHeadlessControlStore& controls)
            {
                sTitle = controls.WindowTitle();
                sFirstRow = controls.Control("mSelectNames0Check")->m_sText;
            })};
        if (c.nChosenRow >= 0)
        {
            // The outlet name is built from the row number, counted from zero: row 2 is
            // "mSelectNames2Check".
            vPicker.push_back(H::Click("mSelectNames" + std::to_string(c.nChosenRow) + "Check"));
            vPicker.push_back(H::OK());
        }
        else
        {
            vPicker.push_back(H::Cancel());
        }
        // The second script waits behind the first and is taken by the next dialog to open, which
        // is the picker started from within the first script. Both have to be queued before the
        // outer dialog is opened.
        m_Host.Script(vPicker);
        EXPECT_FALSE(GDialogs::OSCalcColumnDialog(&r)) << c.pWhat;
        EXPECT_EQ(sTitle, Text(L"IDSX_CHOOSE_DIALOG_TITLE")) << c.pWhat;
        EXPECT_EQ(sFirstRow, L"Run 1|Time") << c.pWhat;
        EXPECT_EQ(r.m_Definition.m_sEquation, c.pFormula) << c.pWhat;
    }
}

// The two refusals happen on different tabs. 1e999 is beyond the range of a double, so the first
// OK brings the options tab forward with the focus on that field. Once it is corrected to 0.5, the
// second OK gets as far as the emptied name and goes back to the definition tab.
TEST_F(GCalcColumnOptsDlgTest, AProblemOnEitherTabShowsThatTabAndItsFieldAndKeepsTheDialogOpen)
{
    SCalcColumnMultiDlgOptions r = NewColumn();
    r.m_DisplayOptions.m_bErrorValueSet = true;
    m_Host.Script({H::Type(Name(IDC_CALC_COLUMN_FORMULA), L"2"),
                   H::Type(Name(IDC_COLOPT_ERROR_CONSTANT_EDIT), L"1e999"), H::OK(),
                   H::Call(
                       [&](GHeadlessControlStore& controls)
                       {
                           EXPECT_EQ(controls.m_nActivePage, GCalcColumnOptsDlg::kTabOptions);
                           EXPECT_TRUE(controls.IsFirstResponder(C(IDC_COLOPT_ERROR_CONSTANT_EDIT)));
                       }),
                   H::Type(Name(IDC_COLOPT_ERROR_CONSTANT_EDIT), L"0.5"), H::Type(Name(IDC_CALC_COLUMN_NAME), L""),
                   H::OK(),
                   H::Call(
                       [&](GHeadlessControlStore& controls)
                       {
                           EXPECT_EQ(controls.m_nActivePage, GCalcColumnOptsDlg::kTabDefinition);
                           EXPECT_TRUE(controls.IsFirstResponder(C(IDC_CALC_COLUMN_NAME)));
                       }),
                   H::Cancel()});
    EXPECT_FALSE(GDialogs::OSCalcColumnDialog(&r));
    EXPECT_EQ(m_Host.m_nRefusedOKs, 2);
    ASSERT_EQ(m_vAlerts.size(), 2u);
    // The first ten characters are enough to recognise the message, so whatever the dialog fills
    // in further on does not matter here.
    EXPECT_EQ(m_vAlerts[0].substr(0, 10), Text(L"IDSX_COLUMN_OPTION_ERROR_VALUE_BAD").substr(0, 10));
}

// OK on tab 1 stores 1 in the global page number, and the next edit opens there, even when it ends
// in Cancel. The record for a new column then opens on tab 0 although the stored number is still
// 1.
TEST_F(GCalcColumnOptsDlgTest, AnEditOfExistingColumnsReopensOnTheTabOfItsLastOK)
{
    GColumn* pA = m_pRun->AddNewCalcColumn(L"A", L"", L"", L"1");
    SCalcColumnMultiDlgOptions r = pA->GetCalcColumnMultiDlgOptions();
    r.m_bEditingExisting = true;
    r.m_Definition.m_vEditedColumnIDs = {pA->GetID()};
    m_Host.Script({H::Call([](GHeadlessControlStore& controls) { controls.SetActivePageIndex(1); }), H::OK()});
    ASSERT_TRUE(GDialogs::OSCalcColumnDialog(&r));
    EXPECT_EQ(GDialogs::gnCalcColumnOptionsInitialPage, 1u);
    m_Host.Script({H::Call([](GHeadlessControlStore& controls) { EXPECT_EQ(controls.m_nActivePage, 1); }),
                   H::Cancel()});
    GDialogs::OSCalcColumnDialog(&r);
    // A new column always starts on the definition tab.
    SCalcColumnMultiDlgOptions fresh = NewColumn();
    m_Host.Script({H::Call([](GHeadlessControlStore& controls) { EXPECT_EQ(controls.m_nActivePage, 0); }),
                   H::Cancel()});
    GDialogs::OSCalcColumnDialog(&fresh);
}

// Here the command makes its own record and opens the dialog itself, so the script has to be
// queued first. The click turns off adding to all sets; with the box left on, Run 2 would be due a
// "Doubled" column too.
TEST_F(GCalcColumnOptsDlgTest, TheNewColumnCommandMakesTheColumnTypedInTheDialogInOneUndoStep)
{
    m_Host.Script({H::Type(Name(IDC_CALC_COLUMN_NAME), L"Doubled"), H::Type(Name(IDC_CALC_COLUMN_FORMULA), L"2*2"),
                   H::Select(Name(IDC_CALC_COLUMN_DEST_NAME), 0), H::Click(Name(IDC_CALC_COLUMN_ADD_TO_ALL)),
                   H::OK()});
    // The set-up may have left undo steps of its own, so the test compares with the count taken
    // just before the command instead of expecting exactly one.
    const std::size_t nUndo = Brain()->m_UndoStack.size();
    m_pWorld->NewCalculatedColumn();
    const GColumn* pMade = m_pRun->GetColumn(cppstring(L"Doubled"));
    ASSERT_NE(pMade, nullptr);
    EXPECT_TRUE(pMade->IsUserCalculatedColumn());
    EXPECT_EQ(m_pOther->GetColumn(cppstring(L"Doubled")), nullptr);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndo + 1);
}
} // namespace
