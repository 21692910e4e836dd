// The manual-column dialog on the dialog host: data types and time-of-day formats, generating, the
// checks of its three tabs, several columns at once, and the new-column command through the dialog.
#include "Dialogs/GManualColumnOptsDlg.h"

#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"

#include <deque>
#include <optional>

namespace
{
using H = StDialogHost;
// Drives the manual-column dialog with scripted steps and compares the option record it fills, the
// state of its controls and the alerts it raises. A typical test takes a record from NewColumn or
// Existing, queues steps on m_Host, runs OSManualColumnDialog and then reads the record; one test
// drives the definition panel on its own, and one goes through NewManualColumn. The script must be
// in place before the dialog opens, because H::Call checks run while it is open. The tab the
// dialog opens on is a global, which the fixture resets so that tests do not depend on their
// order.
constexpr int kYes = 0;
constexpr int kNo = 1;

// Scripted steps and the host address controls by outlet name, while the dialog's code uses IDs;
// this is the bridge between the two.
const char* Name(GControlID nID)
{
    return OutletNameForControlID(nID);
}

class GManualColumnOptsDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The recorder is created after the base set-up and destroyed before the base tear-down. A
        // plain member would exist before the first and outlive the second.
        m_Alerts.emplace();
        // A dialog closed with OK changes this value, so a test that ends on another tab would
        // otherwise decide where the next one starts.
        GDialogs::gnManualColumnOptionsInitialPage = 0;
        m_pWorld = Brain()->m_pDataWorld;
        m_pRun = m_pWorld->AddNewDataSet(L"Run 1");
        // This column has index 0 in the first data set; the test on overwriting data fetches it
        // by that index.
        m_pRun->AddNewColumn(L"Time");
        m_pOther = m_pWorld->AddNewDataSet(L"Run 2");
    }
    void TearDown() override
    {
        m_Alerts.reset();
        GDialogs::gnManualColumnOptionsInitialPage = 0;
        TallyscopeTest::TearDown();
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    // A new column for the first data set, the time-of-day kinds not offered.
    SManualColumnMultiDlgOptions NewColumn()
    {
        SManualColumnMultiDlgOptions r = GColumn::GetDefaultManualColumnMultiDlgOptions();
        r.m_bEditingExisting = false;
        r.m_Definition.m_sName = L"Column";
        r.m_Definition.m_bNameSet = true;
        // OK is refused when no data set is ticked, so the record names a target from the start
        // and tests of other rules are not stopped by that check.
        r.m_DataSets.m_vDataSetIDs = {m_pRun->GetID()};
        return r;
    }
    // An existing user column with its own record, time-of-day kinds offered.
    SManualColumnMultiDlgOptions Existing(GColumn* pColumn)
    {
        // The record starts with what the column itself holds, all from one column. Tests clear
        // single "set" flags afterwards to stand for several columns that differ.
        SManualColumnMultiDlgOptions r = pColumn->GetManualColumnMultiDlgOptions();
        r.m_bEditingExisting = true;
        r.m_Definition.m_vEditedColumnIDs = {pColumn->GetID()};
        return r;
    }
    // Gives the live control, so a check inside an H::Call step sees its state at that moment of
    // the script.
    GHeadlessControl& C(GControlID nID) { return m_Host.Control(Name(nID)); }
    // The titles come in list order, so comparing the result checks the order of the entries as
    // well as their wording.
    std::vector<cppstring> Titles(GControlID nID)
    {
        std::vector<cppstring> vTitles;
        for (const auto& item : C(nID).m_vItems)
            vTitles.push_back(item.m_sTitle);
        return vTitles;
    }
    // Generating a sequence from the typed start, end and increment, then OK.
    std::vector<H::SStep> Sequence(const cppstring& sStart, const cppstring& sEnd, const cppstring& sIncrement)
    {
        // Generating is switched on first because the edit fields are disabled while it is off.
        // Entry 0 is the sequence kind, with start, end and increment in the three fields. The
        // list stops after the increment; the caller appends the step that ends the dialog.
        return {H::Click(Name(IDC_MANUAL_COLUMN_GENERATE)), H::Select(Name(IDC_MANUAL_COLUMN_GENERATE_TYPE), 0),
                H::Type(Name(IDC_MANUAL_COLUMN_EDIT1), sStart), H::Type(Name(IDC_MANUAL_COLUMN_EDIT2), sEnd),
                H::Type(Name(IDC_MANUAL_COLUMN_EDIT3), sIncrement)};
    }

    StDialogHost m_Host;
    // Borrowed pointers: the fixture fetches them anew in SetUp and never deletes them.
    GDataWorld* m_pWorld = nullptr;
    GDataSet* m_pRun = nullptr;
    GDataSet* m_pOther = nullptr;
    std::optional<StAlertRecorder> m_Alerts;
};

TEST_F(GManualColumnOptsDlgTest, ANewColumnOffersNumberAndTextAndTextStoresItsType)
{
    SManualColumnMultiDlgOptions r = NewColumn();
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore& controls)
                       {
                           // The record offers no time-of-day kinds, which leaves two entries,
                           // with text at position 1.
                           EXPECT_EQ(Titles(IDC_MANUAL_COLUMN_DATA_TYPE),
                                     (std::vector<cppstring>{Text(L"IDSX_MANUAL_COLUMN_TYPE_NUMERIC"),
                                                             Text(L"IDSX_MANUAL_COLUMN_TYPE_TREAT_AS_TEXT")}));
                           EXPECT_EQ(C(IDC_MANUAL_COLUMN_GENERATE_TYPE).NumberOfItems(), 8);
                           // The format list belongs to the time-of-day types and the Identify
                           // button to sensor columns, so a plain number column shows neither.
                           EXPECT_TRUE(C(IDC_MANUAL_COLUMN_FORMAT).m_bHidden);
                           EXPECT_TRUE(C(IDC_MANUAL_COLUMN_IDENTIFY).m_bHidden);
                           EXPECT_TRUE(controls.IsFirstResponder(C(IDC_MANUAL_COLUMN_LONG_NAME)));
                       }),
                   H::Select(Name(IDC_MANUAL_COLUMN_DATA_TYPE), 1), H::OK()});
    ASSERT_TRUE(GDialogs::OSManualColumnDialog(&r));
    EXPECT_EQ(r.m_Definition.m_nDataType, kColumnDataTypeText);
    EXPECT_TRUE(r.m_Definition.m_bDataTypeSet);
}

TEST_F(GManualColumnOptsDlgTest, ATimeOfDayTypeStopsGeneratingShowsItsFormatsAndLocksThePrecision)
{
    struct SCase
    {
        int32_t nEntry;
        const wchar_t* pFirstFormat;
        std::size_t nFormats;
    };
    // nEntry is a position in the data type list, and its meaning depends on what is offered: here
    // entry 1 is the date, while for a new column without time-of-day kinds entry 1 is text.
    const SCase cases[] = {{1, L"IDSX_TIME_OF_DAY_FORMAT_DATE", 6},
                           {2, L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME", 6},
                           {3, L"IDSX_TIME_OF_DAY_FORMAT_TIME", 3}};
    GColumn* pColumn = m_pRun->AddNewColumn(L"Clock");
    for (const SCase& c : cases)
    {
        // The cases share one column but take a fresh record each, so the type chosen in one case
        // does not carry over through the record.
        SManualColumnMultiDlgOptions r = Existing(pColumn);
        ASSERT_TRUE(r.m_Definition.m_bTimeOfDayFormatSet);
        // Generating is switched on before the type changes; otherwise the check that it ends up
        // off would pass without the dialog doing anything.
        m_Host.Script({H::Click(Name(IDC_MANUAL_COLUMN_GENERATE)),
                       H::Select(Name(IDC_MANUAL_COLUMN_DATA_TYPE), c.nEntry),
                       H::Call(
                           [&](GHeadlessControlStore&)
                           {
                               EXPECT_EQ(C(IDC_MANUAL_COLUMN_GENERATE).State(), GControlPeer::kStateOff);
                               // The box is greyed as well as cleared, so generating cannot be
                               // switched back on while the time-of-day type is chosen.
                               EXPECT_FALSE(C(IDC_MANUAL_COLUMN_GENERATE).m_bEnabled);
                               EXPECT_FALSE(C(IDC_MANUAL_COLUMN_FORMAT).m_bHidden);
                               EXPECT_EQ(C(IDC_MANUAL_COLUMN_FORMAT).TitleOfSelectedItem(), Text(c.pFirstFormat));
                               EXPECT_EQ(static_cast<std::size_t>(C(IDC_MANUAL_COLUMN_FORMAT).NumberOfItems()),
                                         c.nFormats);
                               // Decimal places, significant figures and scientific notation do
                               // not apply to a time-of-day format, so all three controls are
                               // locked.
                               for (GControlID nID : {IDC_COLOPT_DECIMAL_PLACES_RADIO, IDC_COLOPT_SIG_FIGS_RADIO,
                                                      IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX})
                                   EXPECT_FALSE(C(nID).m_bEnabled) << Name(nID);
                           }),
                       H::OK()});
        ASSERT_TRUE(GDialogs::OSManualColumnDialog(&r)) << c.nEntry;
        EXPECT_FALSE(r.m_Definition.m_bGenerateOn);
        EXPECT_EQ(r.m_Definition.m_sTimeOfDayFormat, Text(c.pFirstFormat));
        // The choice has to reach the display options too, not only the column's definition.
        EXPECT_TRUE(r.m_DisplayOptions.m_bTimeOfDay);
    }
}

TEST_F(GManualColumnOptsDlgTest, TheCellCountFollowsTheStepFromStartToEnd)
{
    struct SCase
    {
        const wchar_t* pStart;
        const wchar_t* pEnd;
        const wchar_t* pIncrement;
        const wchar_t* pCount;
    };
    // The count is the distance divided by the increment, plus one for the start itself: (1 - 0) /
    // 0.1 + 1 = 11, although 0.1 has no exact binary form, and (2 - 1) / 0.5 + 1 = 3. From 10 to 0
    // a positive increment of 1 counts downwards and gives 11 as well.
    const SCase cases[] = {
        {L"0", L"10", L"1", L"11"}, {L"0", L"1", L"0.1", L"11"}, {L"10", L"0", L"1", L"11"}, {L"1", L"2", L"0.5", L"3"}};
    for (const SCase& c : cases)
    {
        SManualColumnMultiDlgOptions r = NewColumn();
        std::vector<H::SStep> vSteps = Sequence(c.pStart, c.pEnd, c.pIncrement);
        // The count is read before any OK, so it has to follow the typing. The lambda refers to c
        // and is run by the dialog call within the same pass of the loop.
        vSteps.push_back(H::Call([&](GHeadlessControlStore&)
                                 { EXPECT_EQ(C(IDC_MANUAL_COLUMN_NUMCELLS).m_sText, c.pCount) << c.pStart; }));
        vSteps.push_back(H::Cancel());
        m_Host.Script(vSteps);
        EXPECT_FALSE(GDialogs::OSManualColumnDialog(&r));
        // Cancel leaves the record as it was.
        EXPECT_FALSE(r.m_Definition.m_bGenerateOn);
    }
}

TEST_F(GManualColumnOptsDlgTest, GeneratingValuesThatCannotBeMadeIsRefusedAtTheirField)
{
    struct SCase
    {
        const char* pWhat;
        // Position in the list of generating kinds. Kind 0 reads start, end and increment; kind 1
        // reads a fill value and a cell count; kinds 2 and 4, month and day names, take their
        // count from the second field.
        int32_t nType;
        const wchar_t* pEdit1;
        const wchar_t* pEdit2;
        const wchar_t* pEdit3;
        // Replies queued for the question about a large number of cells; empty where no question
        // is expected.
        std::deque<int> answers;
        const wchar_t* pAlertKey; // nullptr: accepted
        // The control that must have the focus after the refusal, or 0 when OK is accepted.
        // Acceptance is read from this field: the size limits also have a null pAlertKey, which by
        // itself only skips the check of the alert's text.
        GControlID nField;
    };
    // From 0 to 1000001 by 1 makes 1000002 cells, which is refused outright, while 1 to 40000
    // makes 40000 and depends on the answer. 1e999 is beyond the range of a double and is refused
    // like text that is no number. A count of 0 is accepted for a fill but not for month names.
    const SCase cases[] = {
        {"a start that is no number", 0, L"abc", L"10", L"1", {}, L"IDSX_ERROR_START_NAN", IDC_MANUAL_COLUMN_EDIT1},
        {"an empty end", 0, L"0", L"", L"1", {}, L"IDSX_ERROR_END_NAN", IDC_MANUAL_COLUMN_EDIT2},
        {"a zero increment", 0, L"0", L"10", L"0", {}, L"IDSX_ERROR_ZERO_INCREMENT", IDC_MANUAL_COLUMN_EDIT3},
        {"an overflowing increment", 0, L"0", L"10", L"1e999", {}, L"IDSX_ERROR_INCREMENT_NAN", IDC_MANUAL_COLUMN_EDIT3},
        {"start equal to end", 0, L"5", L"5", L"1", {}, L"IDSX_ERROR_START_SAME_AS_END", IDC_MANUAL_COLUMN_EDIT1},
        {"too many cells", 0, L"0", L"1000001", L"1", {}, nullptr, IDC_MANUAL_COLUMN_EDIT1},
        {"a lot of cells, declined", 0, L"1", L"40000", L"1", {kNo}, nullptr, IDC_MANUAL_COLUMN_EDIT1},
        {"a lot of cells, agreed", 0, L"1", L"40000", L"1", {kYes}, nullptr, 0},
        {"no month names", 2, L"", L"0", L"", {}, L"IDSX_ERROR_NUMBER_NOT_POSITIVE", IDC_MANUAL_COLUMN_EDIT2},
        {"negative month names", 2, L"", L"-3", L"", {}, L"IDSX_ERROR_NUMBER_NOT_POSITIVE", IDC_MANUAL_COLUMN_EDIT2},
        {"a fill value that is no number", 1, L"x", L"4", L"", {}, L"IDSX_ERROR_NUMERICFILL_NAN", IDC_MANUAL_COLUMN_EDIT2},
        {"no fill cells", 1, L"2", L"0", L"", {}, nullptr, 0},
        {"a fill of too many cells", 1, L"2", L"2000000", L"", {}, nullptr, IDC_MANUAL_COLUMN_EDIT2},
        {"a long fill, declined", 1, L"2", L"40000", L"", {kNo}, nullptr, IDC_MANUAL_COLUMN_EDIT2},
        {"too many day names", 4, L"", L"1000000000000", L"", {}, nullptr, IDC_MANUAL_COLUMN_EDIT2},
    };
    for (const SCase& c : cases)
    {
        // Recorder and host are shared by all the cases, so alerts, leftover answers and the count
        // of refused OKs are cleared before the next one.
        m_Alerts->m_vAlerts.clear();
        m_Alerts->m_Answers = c.answers;
        m_Host.m_nRefusedOKs = 0;
        SManualColumnMultiDlgOptions r = NewColumn();
        // The kind is chosen before the fields are filled, because it decides what the three
        // fields mean.
        std::vector<H::SStep> vSteps = {H::Click(Name(IDC_MANUAL_COLUMN_GENERATE)),
                                        H::Select(Name(IDC_MANUAL_COLUMN_GENERATE_TYPE), c.nType),
                                        H::Type(Name(IDC_MANUAL_COLUMN_EDIT1), c.pEdit1),
                                        H::Type(Name(IDC_MANUAL_COLUMN_EDIT2), c.pEdit2),
                                        H::Type(Name(IDC_MANUAL_COLUMN_EDIT3), c.pEdit3), H::OK()};
        // A refused OK leaves the dialog open, so the focus can be checked and a Cancel is needed
        // to end it. An accepted OK has already closed it, and no step may follow.
        if (c.nField != 0)
        {
            vSteps.push_back(H::Call(
                [&](GHeadlessControlStore& controls)
                {
                    // The field at fault is on the definition tab, so that tab must be the active
                    // one for the focus to be of use.
                    EXPECT_EQ(controls.m_nActivePage, GManualColumnOptsDlg::kTabDefinition) << c.pWhat;
                    EXPECT_TRUE(controls.IsFirstResponder(C(c.nField))) << c.pWhat;
                }));
            vSteps.push_back(H::Cancel());
        }
        m_Host.Script(vSteps);
        EXPECT_EQ(GDialogs::OSManualColumnDialog(&r), c.nField == 0) << c.pWhat;
        EXPECT_EQ(m_Host.m_nRefusedOKs, c.nField == 0 ? 0 : 1) << c.pWhat;
        if (c.pAlertKey != nullptr)
        {
            ASSERT_EQ(m_Alerts->Texts().size(), 1u) << c.pWhat;
            EXPECT_EQ(m_Alerts->Texts().front(), Text(c.pAlertKey)) << c.pWhat;
        }
        // The one accepted fill case asks for 0 cells, and that 0 must be stored as it is.
        if (c.nField == 0 && c.nType == 1)
        {
            EXPECT_EQ(r.m_Definition.m_nNumber, 0u) << c.pWhat;
        }
        // A refused OK leaves the caller's record as it was.
        if (c.nField != 0)
        {
            EXPECT_FALSE(r.m_Definition.m_bGenerateOn) << c.pWhat;
        }
    }
}

TEST_F(GManualColumnOptsDlgTest, GeneratingOverAnEditedColumnAsksAndNoSwitchesGeneratingOff)
{
    GColumn* pColumn = m_pRun->GetColumnByIndex(0);
    // The column needs values of its own, since the question is about losing them.
    pColumn->SetCellValue(0, 1.0);
    pColumn->SetCellValue(1, 2.0);
    SManualColumnMultiDlgOptions r = Existing(pColumn);
    m_Alerts->m_Answers = {kNo};
    std::vector<H::SStep> vSteps = Sequence(L"1", L"5", L"1");
    vSteps.push_back(H::OK());
    // Answering No keeps the dialog open. It switches generating off, which disables the edit
    // fields, and puts the focus on the box that was cleared.
    vSteps.push_back(H::Call(
        [&](GHeadlessControlStore& controls)
        {
            EXPECT_EQ(C(IDC_MANUAL_COLUMN_GENERATE).State(), GControlPeer::kStateOff);
            EXPECT_FALSE(C(IDC_MANUAL_COLUMN_EDIT1).m_bEnabled);
            EXPECT_TRUE(controls.IsFirstResponder(C(IDC_MANUAL_COLUMN_GENERATE)));
        }));
    // With generating off there is nothing left to overwrite, so this OK goes through without a
    // second question.
    vSteps.push_back(H::OK());
    m_Host.Script(vSteps);
    ASSERT_TRUE(GDialogs::OSManualColumnDialog(&r));
    // The whole list is compared, which also proves that the question came once for the two OKs.
    EXPECT_EQ(m_Alerts->Texts(), std::vector<cppstring>{Text(L"IDSX_GENERATE_WILL_WIPEOUT_DATA")});
    EXPECT_FALSE(r.m_Definition.m_bGenerateOn);
}

TEST_F(GManualColumnOptsDlgTest, TheDataSetsTabChecksItsChoiceAndLeavesSeveralSetsTheirOwnLook)
{
    SManualColumnMultiDlgOptions r = NewColumn();
    r.m_DataSets.m_vDataSetIDs = {m_pRun->GetID(), m_pOther->GetID()};
    // Both flags are set beforehand so that their clearing can be seen after the dialog.
    r.m_DisplayOptions.m_bColorSet = r.m_DisplayOptions.m_bPPStyleSet = true;
    const std::vector<uint64_t> vNone;
    // Three OKs are played. The first fails with no data set ticked, and the second fails on the
    // "|" in the new set's name. The second click on the add-to-new box switches that choice off
    // again, and with both sets ticked the third OK passes.
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           EXPECT_EQ(C(IDC_DATASETS_BROWSER).CheckedItemIDs(), r.m_DataSets.m_vDataSetIDs);
                           // The name field is only open for typing once adding to a new data set
                           // is chosen.
                           EXPECT_FALSE(C(IDC_DATASETS_NEW_NAME).m_bEnabled);
                           EXPECT_EQ(C(IDC_DATASETS_INSTRUCTIONS).m_sText, Text(L"IDSX_DATASET_INSTRUCTIONS"));
                           C(IDC_DATASETS_BROWSER).SetCheckedItemIDs(vNone);
                       }),
                   H::OK(),
                   H::Call(
                       [&](GHeadlessControlStore& controls)
                       {
                           // The refusal also brings up the tab that holds the list, since the
                           // dialog did not open on it.
                           EXPECT_EQ(controls.m_nActivePage, GManualColumnOptsDlg::kTabDataSets);
                           EXPECT_TRUE(controls.IsFirstResponder(C(IDC_DATASETS_BROWSER)));
                       }),
                   H::Click(Name(IDC_DATASETS_ADD_TO_NEW)), H::Type(Name(IDC_DATASETS_NEW_NAME), L"Bad|Name"),
                   H::OK(),
                   H::Call([&](GHeadlessControlStore& controls)
                           { EXPECT_TRUE(controls.IsFirstResponder(C(IDC_DATASETS_NEW_NAME))); }),
                   H::Click(Name(IDC_DATASETS_ADD_TO_NEW)),
                   H::Call([&](GHeadlessControlStore&)
                           { C(IDC_DATASETS_BROWSER).SetCheckedItemIDs({m_pRun->GetID(), m_pOther->GetID()}); }),
                   H::OK()});
    ASSERT_TRUE(GDialogs::OSManualColumnDialog(&r));
    EXPECT_EQ(m_Host.m_nRefusedOKs, 2);
    // The alerts are compared in order: first the missing data set, then the illegal character.
    EXPECT_EQ(m_Alerts->Texts(), (std::vector<cppstring>{Text(L"IDSX_MUST_CHECK_A_DATASET"),
                                                 Text(L"IDSX_ILLEGAL_CHARACTER_ERROR")}));
    EXPECT_FALSE(r.m_DataSets.m_bNewDataSet);
    // One colour and one point style would make the columns in both data sets look alike. With
    // several targets the flags are cleared, so each set keeps its own look.
    EXPECT_FALSE(r.m_DisplayOptions.m_bColorSet);
    EXPECT_FALSE(r.m_DisplayOptions.m_bPPStyleSet);
}

TEST_F(GManualColumnOptsDlgTest, EachNameFieldShowsItsInsertSymbolButtonWhileItHasTheFocus)
{
    SManualColumnMultiDlgOptions r = NewColumn();
    // The panel is used without the dialog, so the test makes the calls itself: Initialize ties it
    // to the host's controls and the record, and SetControls brings the controls to their starting
    // state. Both come before the focus calls.
    GManualColumnDefPanel panel;
    panel.Initialize(&m_Host.Controls(), &r);
    panel.SetControls();
    const std::pair<GControlID, GControlID> vPairs[] = {{IDC_MANUAL_COLUMN_LONG_NAME, IDC_MANUAL_COLUMN_SYMBOL1},
                                                        {IDC_MANUAL_COLUMN_SHORT_NAME, IDC_MANUAL_COLUMN_SYMBOL2},
                                                        {IDC_MANUAL_COLUMN_UNITS, IDC_MANUAL_COLUMN_SYMBOL3}};
    for (const auto& [nField, nButton] : vPairs)
    {
        EXPECT_TRUE(C(nButton).m_bHidden) << Name(nButton);
        // The button is disabled by hand so that the focus has to enable it as well as show it.
        C(nButton).m_bEnabled = false;
        panel.HandleTextEditGetFocus(nField);
        EXPECT_FALSE(C(nButton).m_bHidden) << Name(nButton);
        EXPECT_TRUE(C(nButton).m_bEnabled) << Name(nButton);
        panel.HandleTextEditLoseFocus(nField);
        EXPECT_TRUE(C(nButton).m_bHidden) << Name(nButton);
    }
}

TEST_F(GManualColumnOptsDlgTest, SeveralColumnsKeepWhatTheyDisagreeOnAndReopenOnTheLastTab)
{
    GColumn* pA = m_pRun->AddNewColumn(L"A");
    SManualColumnMultiDlgOptions r = Existing(pA);
    // Cleared flags stand for columns that differ in name and units, so one real column is enough
    // to play the part of several.
    r.m_Definition.m_bNameSet = false;
    r.m_Definition.m_bUnitsSet = false;
    // Here the source of the error is in doubt but its value is known, so the two have to be
    // handled apart.
    r.m_DisplayOptions.m_bErrorConstantSet = false;
    r.m_DisplayOptions.m_bErrorValueSet = true;
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore& controls)
                       {
                           // The column is called "A", but with the name marked as unknown the
                           // field must stay blank.
                           EXPECT_EQ(C(IDC_MANUAL_COLUMN_LONG_NAME).m_sText, L"");
                           // An existing column already has its data set, so the tab for choosing
                           // one is hidden.
                           EXPECT_EQ(controls.m_HiddenTabs.count(GManualColumnOptsDlgHost::kDataSetsTabID), 1u);
                           controls.SetActivePageIndex(GManualColumnOptsDlg::kTabOptions);
                       }),
                   H::Click(Name(IDC_COLOPT_ERROR_CONSTANT_RADIO)),
                   H::Type(Name(IDC_COLOPT_ERROR_CONSTANT_EDIT), L"0.25"), H::OK()});
    ASSERT_TRUE(GDialogs::OSManualColumnDialog(&r));
    // The blank fields were not touched, so they must not be taken for an empty name or empty
    // units meant for all the columns.
    EXPECT_FALSE(r.m_Definition.m_bNameSet);
    EXPECT_FALSE(r.m_Definition.m_bUnitsSet);
    // A source the columns disagreed on stays unknown even when a radio is chosen.
    EXPECT_FALSE(r.m_DisplayOptions.m_bErrorConstantSet);
    EXPECT_DOUBLE_EQ(r.m_DisplayOptions.m_fErrorValue, 0.25);
    // The tab that was active at OK is remembered as 1, and the next dialog has to open on it.
    EXPECT_EQ(GDialogs::gnManualColumnOptionsInitialPage, 1u);
    m_Host.Script({H::Call([](GHeadlessControlStore& controls) { EXPECT_EQ(controls.m_nActivePage, 1); }),
                   H::Cancel()});
    // The result is ignored because this run is only there for the check of the opening tab;
    // Cancel ends it.
    GDialogs::OSManualColumnDialog(&r);
}

TEST_F(GManualColumnOptsDlgTest, AManualColumnMadeThroughTheDialogGeneratesItsCellsInOneUndoStep)
{
    std::vector<H::SStep> vSteps = {H::Type(Name(IDC_MANUAL_COLUMN_LONG_NAME), L"Trial")};
    for (const H::SStep& step : Sequence(L"1", L"5", L"1"))
        vSteps.push_back(step);
    vSteps.push_back(H::Call(
        [&](GHeadlessControlStore&) { C(IDC_DATASETS_BROWSER).SetCheckedItemIDs({m_pRun->GetID()}); }));
    vSteps.push_back(H::OK());
    m_Host.Script(vSteps);
    const std::vector<uint64_t> vTargets{m_pRun->GetID()};
    // The depth is taken before the command, so the check below measures only what the command
    // adds.
    const std::size_t nUndo = Brain()->m_UndoStack.size();
    // The command opens the dialog itself, so the steps must already be queued when it is called.
    m_pWorld->NewManualColumn(&vTargets);
    const GColumn* pMade = m_pRun->GetColumn(cppstring(L"Trial"));
    ASSERT_NE(pMade, nullptr);
    // From 1 to 5 by 1 makes five cells. A cell left empty would show up here as NaN and fail the
    // comparison.
    EXPECT_EQ(pMade->GetValueCellVectorWithNANs(), (std::vector<double>{1, 2, 3, 4, 5}));
    // Creating the column and filling it must share one entry, or a single undo would leave half
    // of the work behind.
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndo + 1);
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"ManualColumnOptsDlg"});
}
} // namespace
