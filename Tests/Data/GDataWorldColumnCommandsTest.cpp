/*
 * Checks the data world's commands that create and edit columns and data sets through modal
 * dialogs. A test installs an answer for the dialog, which inspects or changes the options record
 * and returns true for OK or false for Cancel, and then runs the command directly or through
 * Message. Afterwards it looks at the columns, the undo labels, the messages heard by the
 * listening data set and the state of the browser outline. Undo labels, heard messages and dialog
 * names pile up, so tests that run several commands clear them between steps.
 */
#include "Acquisition/ZIDIBrain.h"
#include "Collection/GCollectionRecord.h"
#include "Data/DataCommandsTestSupport.h"
#include "Data/GFFTSource.h"
#include "Pages/Types/GXColor.h"

namespace
{
class GDataWorldColumnCommandsTest : public DataCommandsTest
{
protected:
    // A user-calculated column of the data set, made through the data set as the command makes it.
    GColumn* CalculatedIn(GDataSet* pSet, const cppstring& sName, const cppstring& sEquation)
    {
        GColumn* pColumn = pSet->AddNewCalcColumn(sName, L"", L"", sEquation);
        EXPECT_NE(pColumn, nullptr);
        return pColumn;
    }
    // An FFT output column: its source is an FFT source the fixture owns.
    GColumn* FFTColumnIn(GDataSet* pSet)
    {
        GColumn* pColumn = pSet->AddNewColumn(L"Amplitude");
        // The fixture holds one FFT source at a time. A second call would destroy the source of
        // the column made before.
        m_pFFT = std::make_unique<GFFTSource>(nullptr);
        // The column refers to its source by ID only and does not keep it alive; the fixture
        // member does.
        pColumn->m_nDataSourceID = m_pFFT->GetID();
        return pColumn;
    }

    std::unique_ptr<GFFTSource> m_pFFT;
};

TEST_F(GDataWorldColumnCommandsTest, NewCalculatedColumnIsNamedFreeInEveryOfferedDataSet)
{
    // The name must be free in all three at once. "Calculated" is taken in A and becomes
    // "Calculated 2", which B already has, so counting goes on from that name and gives
    // "Calculated 2 2".
    GDataSet* pA = DataSetWith(L"A", {L"Calculated"});
    DataSetWith(L"B", {L"Calculated", L"Calculated 2"});
    DataSetWith(L"C", {});
    // Keeps a copy of the record, so that the checks can run after the command has returned.
    SCalcColumnMultiDlgOptions seen;
    AnswerDialogsWith<SCalcColumnMultiDlgOptions>(
        [&](SCalcColumnMultiDlgOptions& options)
        {
            seen = options;
            return false;
        });
    EXPECT_EQ(m_pWorld->Message(GMsg::kNewCalculatedColumn, nullptr), 0);
    EXPECT_EQ(seen.m_Definition.m_sName, L"Calculated 2 2");
    // The short name receives the same suffix as the long one, though no column here uses it.
    EXPECT_EQ(seen.m_Definition.m_sShortName, Text(L"IDSX_CALC_COLUMN_SHORT_NAME") + L" 2 2");
    EXPECT_FALSE(seen.m_bEditingExisting);
    // Without a latest run the column is meant for the first data set offered.
    EXPECT_EQ(seen.m_Definition.m_nTargetDataSetID, pA->GetID());
    EXPECT_EQ(seen.m_DataSets.m_vDataSetIDs.size(), 3u);
    EXPECT_EQ(seen.m_DisplayOptions.m_vErrorColumnNames.size(), m_pWorld->GetAllColumnPtrs().size());
    // Every column is offered as an error column, but none is chosen to begin with.
    EXPECT_EQ(seen.m_DisplayOptions.m_nErrorColumnIndex, SColumnOptions::kNoIndex);
    // Three data sets: each new column would take its own data set's colour and style.
    EXPECT_FALSE(seen.m_DisplayOptions.m_bColorSet);
    EXPECT_FALSE(seen.m_DisplayOptions.m_bPPStyleSet);
    // Cancel: no undo step and no column, but the browser is given its state back.
    EXPECT_TRUE(UndoLabels().empty());
    EXPECT_EQ(pA->GetColumnIDs(true).size(), 1u);
    EXPECT_TRUE(Heard({GMsg::kNewDataObjectsAdded}).empty());
    EXPECT_TRUE(OutlineShowsTheDataWorld());

    // Drops what the cancelled command was heard to send, so that the count below belongs to the
    // accepted one alone.
    ForgetHeard();
    AnswerDialogsWith<SCalcColumnMultiDlgOptions>(
        [&](SCalcColumnMultiDlgOptions& options)
        {
            options.m_Definition.m_sEquation = L"2";
            options.m_Definition.m_nTargetDataSetID = pA->GetID();
            // Keeps the new column out of data sets B and C; exactly one added column is expected
            // below.
            options.m_Definition.m_bAddToSimilarDataSets = false;
            return true;
        });
    m_pWorld->NewCalculatedColumn();
    ASSERT_EQ(pA->GetColumnIDs(true).size(), 2u);
    // Index 0 is the column the data set started with, so the new one follows it.
    const GColumn* pNew = pA->GetColumnByIndex(1);
    EXPECT_TRUE(pNew->IsUserCalculatedColumn());
    EXPECT_EQ(pNew->GetName(), L"Calculated 2 2");
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Text(L"IDSX_NEWCALCULATEDCOLUMN")}));
    EXPECT_EQ(Heard({GMsg::kNewDataObjectsAdded}).size(), 1u);
    EXPECT_EQ(m_pListener->m_vLastAdded, (std::vector<uint64_t>{pNew->GetID()}));
    // The browser shows the new column selected inside its expanded data set.
    EXPECT_TRUE(Holds(Outline().selectedItemIDs(), pNew->GetID()));
    EXPECT_TRUE(Holds(Outline().expandedItemIDs(), pA->GetID()));
}

TEST_F(GDataWorldColumnCommandsTest, NewManualColumnsGoToTheTargetsAndANewDataSetWhenAsked)
{
    struct SCase
    {
        const char* m_pWhat;
        int m_nTargets; // data sets passed in; -1 passes none
        bool m_bNewDataSet;
        bool m_bChooseColor;
        std::size_t m_nMade;
    };
    const SCase cases[] = {
        {"no data set shown", -1, false, false, 1},
        {"two targets and a new data set", 2, true, false, 3},
        {"two targets, colours left mixed", 2, false, false, 2},
        {"two targets, one colour chosen", 2, false, true, 2},
    };
    const SColor chosen = GXColor::GetStandardColor(kColorRed);
    for (const SCase& c : cases)
    {
        // The cases share one world, so each starts by emptying it. The listener is a child of the
        // world and goes too, which is why a new one is inserted before anything is counted.
        m_pWorld->DestroyAllChildren();
        m_pListener = new ListeningDataSet(m_pWorld);
        m_pWorld->InsertObject(m_pListener, 0, false);
        Brain()->m_UndoStack.clear();
        std::vector<uint64_t> vTargets;
        // For -1 the loop does not run, and the command below is given null in place of an empty
        // list.
        for (int i = 0; i < c.m_nTargets; ++i)
            vTargets.push_back(DataSetWith(L"Run", {L"Time", L"Column"})->GetID());
        AnswerDialogsWith<SManualColumnMultiDlgOptions>(
            [&](SManualColumnMultiDlgOptions& options)
            {
                EXPECT_FALSE(options.m_Definition.m_bGenerateOn);
                // Each target already has a "Column", so the proposal counts on to "Column 2".
                // Without targets the plain name is free.
                EXPECT_EQ(options.m_Definition.m_sName, c.m_nTargets > 0 ? L"Column 2" : L"Column");
                options.m_DataSets.m_bNewDataSet = c.m_bNewDataSet;
                options.m_DataSets.m_sNewDataSetName = L"Fresh";
                // The colour and its flag go together: the flag is what marks the colour as chosen
                // for all the new columns.
                if (c.m_bChooseColor)
                    options.m_DisplayOptions.m_Color = chosen, options.m_DisplayOptions.m_bColorSet = true;
                return true;
            });
        m_pWorld->NewManualColumn(c.m_nTargets < 0 ? nullptr : &vTargets);
        // One column is made per target and one more for the new data set, so two targets and a
        // new data set give three. Without targets, a data set is made to hold the single column.
        EXPECT_EQ(m_pListener->m_vLastAdded.size(), c.m_nMade) << c.m_pWhat;
        EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Text(L"IDSX_NEWMANUALCOLUMNS")})) << c.m_pWhat;
        std::vector<SColor> vColors;
        for (const uint64_t nID : m_pListener->m_vLastAdded)
        {
            const GColumn* pColumn = m_pWorld->GetColumn(nID);
            ASSERT_NE(pColumn, nullptr);
            vColors.push_back(pColumn->m_Color);
            // Each column has the colour its data set gives its place.
            const auto* pSet = static_cast<const GDataSet*>(pColumn->m_pParent);
            // The new column is the last of its data set, so its place is the count less one. In a
            // target holding Time and Column it is the third, with index 2.
            const SColor own = GXColor::GetDefaultNewColumnColor(
                static_cast<unsigned long>(m_pWorld->GetDataSetIndex(pSet->GetID())),
                static_cast<unsigned long>(pSet->GetColumnIDs(true).size() - 1));
            if (c.m_nTargets == 2 && !c.m_bChooseColor)
            {
                EXPECT_EQ(pColumn->m_Color, own) << c.m_pWhat;
            }
            if (c.m_bChooseColor)
            {
                EXPECT_EQ(pColumn->m_Color, chosen) << c.m_pWhat;
            }
        }
        // The column for the new data set is made last, so its parent is found through the last ID
        // announced.
        const GDataSet* pLast =
            static_cast<const GDataSet*>(m_pWorld->GetColumn(m_pListener->m_vLastAdded.back())->m_pParent);
        if (c.m_nTargets < 0)
        {
            EXPECT_EQ(pLast->GetName(), Text(L"IDSX_DATA_SET")) << c.m_pWhat;
        }
        if (c.m_bNewDataSet)
        {
            EXPECT_EQ(pLast->GetName(), L"Fresh") << c.m_pWhat;
        }
    }
}

TEST_F(GDataWorldColumnCommandsTest, EditingSeveralColumnsMergesTheirRecords)
{
    GDataSet* pOne = DataSetWith(L"One", {L"X", L"Y"});
    GDataSet* pTwo = DataSetWith(L"Two", {L"X"});
    GColumn* pA = pOne->GetColumnByIndex(0);
    GColumn* pB = pOne->GetColumnByIndex(1);
    GColumn* pC = pTwo->GetColumnByIndex(0);
    for (GColumn* pColumn : {pA, pB, pC})
        pColumn->SetUnits(L"m");
    // Overrides the unit set in the loop: the two columns of the first data set agree on "m", and
    // this one differs.
    pC->SetUnits(L"cm");
    // One column that is not editable is enough to make the merged record not editable.
    pB->m_bUserEditable = false;

    struct SCase
    {
        const char* m_pWhat;
        std::vector<uint64_t> m_vIDs;
        // True as soon as two of the edited columns are in the same data set, where a common name
        // would not be unique.
        bool m_bNamesNotEditable;
        bool m_bUnitsSet;
        bool m_bUserEditable;
    };
    // The first case agrees on "m", so the units count as set; adding the "cm" column leaves them
    // unset. Editability is lost in both cases that include the second column.
    const SCase cases[] = {
        {"two of one data set", {pA->GetID(), pB->GetID()}, true, true, false},
        {"one per data set", {pA->GetID(), pC->GetID()}, false, false, true},
        {"all three", {pA->GetID(), pB->GetID(), pC->GetID()}, true, false, false},
    };
    for (const SCase& c : cases)
    {
        SManualColumnMultiDlgOptions seen;
        AnswerDialogsWith<SManualColumnMultiDlgOptions>(
            [&](SManualColumnMultiDlgOptions& options)
            {
                seen = options;
                return false;
            });
        m_pWorld->EditColumns(&c.m_vIDs);
        EXPECT_TRUE(seen.m_bEditingExisting) << c.m_pWhat;
        EXPECT_EQ(seen.m_Definition.m_bNamesNotEditable, c.m_bNamesNotEditable) << c.m_pWhat;
        EXPECT_EQ(seen.m_Definition.m_bUnitsSet, c.m_bUnitsSet) << c.m_pWhat;
        EXPECT_EQ(seen.m_Definition.m_bUserEditable, c.m_bUserEditable) << c.m_pWhat;
        EXPECT_EQ(seen.m_Definition.m_vEditedColumnIDs, c.m_vIDs) << c.m_pWhat;
    }
    // Cancel changes nothing and leaves the browser alone.
    EXPECT_TRUE(UndoLabels().empty());
    // Added without telling the browser, whose outline is now out of step. It must still be so
    // after Cancel, which proves that the cancelled command did not refresh it.
    m_pWorld->AddNewDataSet(L"Unannounced");
    AnswerDialogs([](const SModalDialogRequest&) { return false; });
    m_pWorld->EditColumns(&cases[0].m_vIDs);
    EXPECT_FALSE(OutlineShowsTheDataWorld());

    // A new precision reaches all three; the mixed units stay each column's own.
    const std::vector<uint64_t> vAll{pA->GetID(), pB->GetID(), pC->GetID()};
    AnswerDialogsWith<SManualColumnMultiDlgOptions>(
        [](SManualColumnMultiDlgOptions& options)
        {
            // Each value is paired with a flag that says it applies to all edited columns. The
            // units are left without theirs, so every column keeps its own.
            options.m_DisplayOptions.m_nPrecision = 5;
            options.m_DisplayOptions.m_bPrecisionSet = true;
            options.m_DisplayOptions.m_bDecimalPlaces = true;
            options.m_DisplayOptions.m_bDecimalPlacesSet = true;
            options.m_DisplayOptions.m_bAutomaticDecimals = false;
            options.m_DisplayOptions.m_bAutomaticDecimalsSet = true;
            return true;
        });
    // Message takes its data as a pointer to non-const, hence the cast.
    m_pWorld->Message(GMsg::kEditColumns, const_cast<std::vector<uint64_t>*>(&vAll));
    for (const GColumn* pColumn : {pA, pB, pC})
        EXPECT_EQ(pColumn->m_nPrecision, 5);
    EXPECT_EQ(pA->m_sUnits, L"m");
    EXPECT_EQ(pC->m_sUnits, L"cm");
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Text(L"IDSX_CURRENTCOLUMNOPTIONS")}));
    EXPECT_TRUE(OutlineShowsTheDataWorld());
}

TEST_F(GDataWorldColumnCommandsTest, ColumnsOfThreeKindsGetThreeDialogsEachWithItsOwnStep)
{
    GDataSet* pRun = DataSetWith(L"Run", {L"X"});
    GColumn* pManual = pRun->GetColumnByIndex(0);
    GColumn* pCalculated = CalculatedIn(pRun, L"Twice", L"2");
    GColumn* pFFT = FFTColumnIn(pRun);
    int nDialog = 0;
    AnswerDialogs(
        [&](const SModalDialogRequest& request)
        {
            ++nDialog;
            // The record arrives untyped, so the dialog's name decides the cast. The FFT dialog
            // gets plain column options, not the record used for manual columns.
            if (request.m_sNibName == "ManualColumnOptsDlg")
            {
                auto& options = *static_cast<SManualColumnMultiDlgOptions*>(request.m_pRecord);
                options.m_Definition.m_sShortName = L"xx";
                return true;
            }
            if (request.m_sNibName == "FFTHistColumnOptsDlg")
            {
                auto& options = *static_cast<SColumnOptions*>(request.m_pRecord);
                options.m_nPrecision = 7;
                options.m_bPrecisionSet = true;
                options.m_bAutomaticDecimals = false;
                options.m_bAutomaticDecimalsSet = true;
                return true;
            }
            // Cancels the calculated column's dialog. The dialog after it is still shown, and this
            // one leaves no undo step, so three dialogs give two labels.
            return false;
        });
    // Passed in the reverse of the order expected for the dialogs: that order goes by the kind of
    // column, not by the list.
    const std::vector<uint64_t> vIDs{pFFT->GetID(), pCalculated->GetID(), pManual->GetID()};
    m_pWorld->EditColumns(&vIDs);
    EXPECT_EQ(m_vDialogs, (std::vector<std::string>{"ManualColumnOptsDlg", "CalculatedColumnOptsDlg",
                                                    "FFTHistColumnOptsDlg"}));
    EXPECT_EQ(pManual->GetShortName(), L"xx");
    EXPECT_EQ(pFFT->m_nPrecision, 7);
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>(2, Text(L"IDSX_CURRENTCOLUMNOPTIONS"))));

    // One column goes to the dialog of its kind; 0 does nothing.
    m_vDialogs.clear();
    for (GColumn* pColumn : {pCalculated, pFFT, pManual})
    {
        // The message carries a pointer to the ID, so it needs a variable to point to.
        uint64_t nID = pColumn->GetID();
        m_pWorld->Message(GMsg::kEditColumn, &nID);
    }
    m_pWorld->EditColumn(0);
    EXPECT_EQ(m_vDialogs, (std::vector<std::string>{"CalculatedColumnOptsDlg", "FFTHistColumnOptsDlg",
                                                    "ManualColumnOptsDlg"}));
}

TEST_F(GDataWorldColumnCommandsTest, RenamedCollectionColumnsRenameTheCollectionSettings)
{
    GDataSet* pRun = DataSetWith(L"Run", {L"Event", L"Index"});
    GColumn* pEvent = pRun->GetColumnByIndex(0);
    GColumn* pIndex = pRun->GetColumnByIndex(1);
    // The number in the tag counts from one and the header index from zero, so tag 2 belongs to
    // header 1 below.
    pEvent->m_sMatchTag = GColumn::k_sIdentifierEWE + L"2";
    // This tag leads to a different setting, the header for selected events, which has no number.
    pIndex->m_sMatchTag = GColumn::k_sIdentifierRowIndex;
    AnswerDialogsWith<SManualColumnMultiDlgOptions>(
        [](SManualColumnMultiDlgOptions& options)
        {
            // The new name is built on the one shown in the dialog, so each column keeps its own
            // beginning, "Event" or "Index".
            options.m_Definition.m_sName += L" renamed";
            options.m_Definition.m_sUnits = L"N";
            return true;
        });
    m_pWorld->EditColumn(pEvent->GetID());
    m_pWorld->EditColumn(pIndex->GetID());
    const GCollectionRecord* pRecord = DevUZABrain(true)->GetCollectionRecord(true);
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->GetEWEColumnHeader(1).m_sLongName, L"Event renamed");
    EXPECT_EQ(pRecord->GetEWEColumnHeader(1).m_sUnits, L"N");
    EXPECT_EQ(pRecord->m_SelectedEventColumnHeader.m_sLongName, L"Index renamed");
}

TEST_F(GDataWorldColumnCommandsTest, DataSetOptionsAreCheckedBeforeOK)
{
    GDataSet* pRun = DataSetWith(L"Run", {L"X"});
    DataSetWith(L"Other", {});
    struct SCase
    {
        const char* m_pWhat;
        std::vector<cppstring> m_vTyped; // one per showing of the dialog; the last is accepted
        // Answers to the alerts, in the order they are asked; empty where an alert asks nothing.
        std::deque<int> m_Answers;
        cppstring m_sName;
        std::vector<cppstring> m_vAlerts;
    };
    // An illegal character or an empty name raises an alert and shows the dialog again. A taken
    // name asks instead: Yes keeps it and counts on to "Other 2", No goes back to the dialog.
    // Every case ends in a different name, because the data set still bears the one from the case
    // before.
    const SCase cases[] = {
        {"a free name", {L"Cart"}, {}, L"Cart", {}},
        {"the separator", {L"Cart|2", L"Cart 2"}, {}, L"Cart 2", {Text(L"IDSX_ILLEGAL_CHARACTER_ERROR")}},
        {"a double quote", {L"\"Cart\"", L"Cart 3"}, {}, L"Cart 3", {Text(L"IDSX_ILLEGAL_CHARACTER_ERROR")}},
        {"empty", {L"", L"Cart 4"}, {}, L"Cart 4", {Text(L"IDSX_EMPTY_NAME_ERROR")}},
        {"taken, kept", {L"Other"}, {kYes}, L"Other 2", {Text(L"IDSX_NAMES_MUST_BE_UNIQUE_WARNING")}},
        {"taken, given up",
         {L"Other", L"Cart 5"},
         {kNo},
         L"Cart 5",
         {Text(L"IDSX_NAMES_MUST_BE_UNIQUE_WARNING")}},
    };
    for (const SCase& c : cases)
    {
        // The old recorder must be gone before the next is built. Assigning alone would construct
        // the new one while the old one still exists.
        m_pAlerts.reset();
        m_pAlerts = std::make_unique<StScriptedAlertRecorder>(c.m_Answers);
        Brain()->m_UndoStack.clear();
        std::size_t nShown = 0;
        AnswerDialogsWith<SDataSetOptions>(
            [&](SDataSetOptions& options)
            {
                // Takes the next typed name on each showing and repeats the last one if the dialog
                // appears more often than planned. That avoids reading past the end, and the count
                // checked below then reveals the extra showing.
                options.m_sName = c.m_vTyped[std::min(nShown++, c.m_vTyped.size() - 1)];
                return true;
            });
        uint64_t nID = pRun->GetID();
        ForgetHeard();
        m_pWorld->Message(GMsg::kEditDataSet, &nID);
        EXPECT_EQ(nShown, c.m_vTyped.size()) << c.m_pWhat;
        EXPECT_EQ(pRun->GetName(), c.m_sName) << c.m_pWhat;
        EXPECT_EQ(Alerts(), c.m_vAlerts) << c.m_pWhat;
        // One undo step and one list message result, even when the dialog had to be shown twice.
        EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Text(L"IDSX_EDITCURRENTDATASET")})) << c.m_pWhat;
        EXPECT_EQ(Heard({GMsg::kDataSetListChanged}).size(), 1u) << c.m_pWhat;
    }
    // Cancel, and an ID that names no data set, change nothing.
    Brain()->m_UndoStack.clear();
    // The first edit below is cancelled in the dialog; the second passes the ID of a column, which
    // is not a data set to edit.
    AnswerDialogs([](const SModalDialogRequest&) { return false; });
    m_pWorld->EditDataSet(pRun->GetID());
    m_pWorld->EditDataSet(pRun->GetColumnByIndex(0)->GetID());
    EXPECT_TRUE(UndoLabels().empty());
}
} // namespace
