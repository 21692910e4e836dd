/*
 * Checks the option records behind the column dialogs: their validation, their defaults, filling
 * them from a column and applying them to one. The validators return a code, 0 for accepted, and
 * show alerts that StScriptedAlertRecorder answers from a list and records. Records filled by a
 * Get call are edited and handed to the matching Set call, which compares them with the column and
 * announces changes in a few messages. Counters from Listen check those messages. Calculated
 * columns have their own record, whose equation lives in the column's source.
 */
#include "Data/DataTestSupport.h"

#include "Pages/Types/GXColor.h"

namespace
{
class GColumnOptionsTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Each message reads as its key, so that the texts shown can be checked; the counts go in "%N%".
        OverrideStrings({{L"IDSX_EMPTY_NAME_ERROR", L"EMPTY"},
                         {L"IDSX_ILLEGAL_CHARACTER_ERROR", L"ILLEGAL"},
                         {L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR", L"UNIQUE %N%"},
                         {L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR_SUB", L"%N%"},
                         {L"IDSX_SHORT_NAME_TOO_LONG", L"SHORT"},
                         {L"IDSX_GENERATE_WILL_WIPEOUT_DATA", L"WIPE"},
                         {L"IDSX_ERROR_START_NAN", L"START"},
                         {L"IDSX_ERROR_END_NAN", L"END"},
                         {L"IDSX_ERROR_INCREMENT_NAN", L"INCREMENT"},
                         {L"IDSX_ERROR_ZERO_INCREMENT", L"ZERO"},
                         {L"IDSX_ERROR_START_SAME_AS_END", L"SAME"},
                         {L"IDSX_TOO_MANY_CELLS", L"TOOMANY %N%"},
                         {L"IDSX_TOO_MANY_CELLS_SUB", L"%N%"},
                         {L"IDSX_WARNING_A_LOT_OF_CELLS", L"ALOT %N%"},
                         {L"IDSX_WARNING_A_LOT_OF_CELLS_SUB", L"%N%"},
                         {L"IDSX_ERROR_NUMERICFILL_NAN", L"FILL"},
                         {L"IDSX_ERROR_NUMBER_NOT_POSITIVE", L"COUNT"},
                         {L"IDSX_COLUMN_OPTION_ERROR_VALUE_BAD", L"ERRORVALUE"},
                         {L"IDSX_WARNING_SET_TO_FIXED", L"FIXED"},
                         {L"IDSX_MUST_CHECK_A_DATASET", L"CHECK"}});
    }

    // A listener of the column that counts what it hears.
    MessageCounter* Listen(GColumn* pColumn)
    {
        // The fixture keeps the counters, so a returned pointer stays valid while more are added.
        // A counter hears only what is sent after it was registered.
        m_Counters.push_back(std::make_unique<MessageCounter>());
        pColumn->RegisterListener(m_Counters.back()->GetID());
        return m_Counters.back().get();
    }

    std::vector<std::unique_ptr<MessageCounter>> m_Counters;
};

// ---- The dialogs' checks

struct SManualCheck
{
    // The generated test name ends with this text, so it must be unique among the cases and use
    // only characters that GoogleTest allows in names.
    const char* m_pName;
    cppstring m_sName;
    cppstring m_sShortName;
    bool m_bGenerateOn;
    int32_t m_nType;
    double m_fStart, m_fEnd, m_fIncrement;
    uint64_t m_nNumber;
    // Answers given to the alerts in the order they appear. Cases without a question leave the
    // list empty.
    std::deque<int> m_Answers;
    // The code tells what was wrong: 1 the name, 2 the short name, 3 the increment, 4 the start, 5
    // the end, 6 the number of cells and 7 the other kinds of fill. 0 means accepted, also when
    // the user agreed to a warning.
    int32_t m_nExpected;
    // The exact texts in order, so an alert too many fails the case just like a missing one.
    std::vector<cppstring> m_vShown;
};

class ManualColumnChecks : public GColumnOptionsTest, public ::testing::WithParamInterface<SManualCheck>
{
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// The number of cells is the distance from start to end divided by the size of the increment, plus
// one. From 1 to 1000000 in steps of 1 that is 1000000, which is still allowed after a question,
// while starting at 0 gives 1000001 and is refused outright. From 0 to 35000 it is 35001, enough
// for the question. From 10 down to 1 it is 10, which passes silently.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManualColumnChecks,
    ::testing::Values(
        SManualCheck{"EmptyName", L"", L"", false, 0, 0, 0, 0, 0, {}, 1, {L"EMPTY"}},
        SManualCheck{"Separator", L"a|b", L"", false, 0, 0, 0, 0, 0, {}, 1, {L"ILLEGAL"}},
        SManualCheck{"TakenInTarget", L"Temp", L"", false, 0, 0, 0, 0, 0, {}, 1, {L"UNIQUE Temp"}},
        SManualCheck{"LongShortNameRefused", L"P", L"Press", false, 0, 0, 0, 0, 0, {kNo}, 2, {L"SHORT"}},
        SManualCheck{"LongShortNameKept", L"P", L"Press", false, 0, 0, 0, 0, 0, {kYes}, 0, {L"SHORT"}},
        SManualCheck{"StartNaN", L"X", L"", true, 0, kNaN, 1, 1, 0, {}, 4, {L"START"}},
        SManualCheck{"EndNaN", L"X", L"", true, 0, 0, kNaN, 1, 0, {}, 5, {L"END"}},
        SManualCheck{"IncrementInfinite", L"X", L"", true, 0, 0, 1, kInf, 0, {}, 3, {L"INCREMENT"}},
        SManualCheck{"IncrementZero", L"X", L"", true, 0, 0, 1, 0, 0, {}, 3, {L"ZERO"}},
        SManualCheck{"StartIsEnd", L"X", L"", true, 0, 2, 2, 1, 0, {}, 4, {L"SAME"}},
        SManualCheck{"AMillionIsAllowed", L"X", L"", true, 0, 1, 1000000, 1, 0, {kYes}, 0, {L"ALOT 1000000"}},
        SManualCheck{"ALotRefused", L"X", L"", true, 0, 0, 35000, 1, 0, {kNo}, 6, {L"ALOT 35001"}},
        SManualCheck{"TooMany", L"X", L"", true, 0, 0, 1000000, 1, 0, {}, 6, {L"TOOMANY 1000001"}},
        // A negative increment counts by its size: it no longer slips past the size checks.
        SManualCheck{
            "NegativeIncrementTooMany", L"X", L"", true, 0, 0, 2000000, -1, 0, {}, 6, {L"TOOMANY 2000001"}},
        SManualCheck{"NegativeIncrementSmall", L"X", L"", true, 0, 10, 1, -1, 0, {}, 0, {}},
        SManualCheck{"FillNaN", L"X", L"", true, 1, kNaN, 0, 0, 0, {}, 7, {L"FILL"}},
        SManualCheck{"NoMonthNames", L"X", L"", true, 2, 0, 0, 0, 0, {}, 7, {L"COUNT"}},
        SManualCheck{"OtherType", L"X", L"", true, 7, 0, 0, 0, 0, {}, 0, {}}),
    [](const ::testing::TestParamInfo<SManualCheck>& info) { return info.param.m_pName; });

TEST_P(ManualColumnChecks, CodesAndMessages)
{
    const SManualCheck& check = GetParam();
    GDataSet* pSet = AddDataSet(L"Run");
    // This column makes the name Temp taken, which the case TakenInTarget relies on.
    AddColumn(L"Temp", pSet);
    SManualColumnMultiDlgOptions options = GColumn::GetDefaultManualColumnMultiDlgOptions();
    // Names are checked against the data sets listed here, the targets of the new column.
    options.m_DataSets.m_vDataSetIDs = {pSet->GetID()};
    SManualDefinition& definition = options.m_Definition;
    definition.m_sName = check.m_sName;
    definition.m_sShortName = check.m_sShortName;
    definition.m_bGenerateOn = check.m_bGenerateOn;
    // The type decides which numbers are looked at: 0 uses start, end and increment, 1 only the
    // start value, and 2 the number. With 7 none of them is checked, so zeros pass.
    definition.m_nGenerateType = check.m_nType;
    definition.m_fStart = check.m_fStart;
    definition.m_fEnd = check.m_fEnd;
    definition.m_fIncrement = check.m_fIncrement;
    definition.m_nNumber = check.m_nNumber;

    // The recorder must exist before the validator runs, as it answers the alerts raised
    // meanwhile.
    StScriptedAlertRecorder alerts(check.m_Answers);
    EXPECT_EQ(GColumn::ValidateManualColumnMultiDlgOptions(&options), check.m_nExpected);
    EXPECT_EQ(alerts.m_vTexts, check.m_vShown);
}

TEST_F(GColumnOptionsTest, EditedColumnsCheckTheirOwnDataSetsAndAskBeforeWipingData)
{
    GDataSet* pSet = AddDataSet(L"Run");
    GColumn* pTemp = AddColumn(L"Temp", pSet);
    GColumn* pOther = ColumnOf({1, 2}, pSet);
    SManualColumnMultiDlgOptions options = pTemp->GetManualColumnMultiDlgOptions();
    // Listing the edited columns switches the name check to their own data sets and leaves their
    // own names out of it.
    options.m_Definition.m_vEditedColumnIDs = {pTemp->GetID()};
    {
        // The column's own name is not taken.
        StScriptedAlertRecorder alerts;
        EXPECT_EQ(GColumn::ValidateManualColumnMultiDlgOptions(&options), 0);
        // The name now belongs to the neighbour in the same data set, which is a clash even while
        // editing.
        options.m_Definition.m_sName = pOther->GetName();
        EXPECT_EQ(GColumn::ValidateManualColumnMultiDlgOptions(&options), 1);
    }
    options.m_Definition.m_sName = L"Fresh";
    // pOther holds two cells and is among the edited columns, so generating would overwrite data.
    // The sequence from 1 to 5 is valid and short, which leaves that question as the only alert.
    options.m_Definition.m_vEditedColumnIDs = {pOther->GetID(), pTemp->GetID()};
    options.m_Definition.m_bGenerateOn = true;
    options.m_Definition.m_nGenerateType = kGenerateSequence;
    options.m_Definition.m_fStart = 1;
    options.m_Definition.m_fEnd = 5;
    options.m_Definition.m_fIncrement = 1;
    StScriptedAlertRecorder refused({kNo});
    // Code 8 stands for the user's refusal to lose the data.
    EXPECT_EQ(GColumn::ValidateManualColumnMultiDlgOptions(&options), 8);
    EXPECT_EQ(refused.m_vTexts, std::vector<cppstring>{L"WIPE"});
}

TEST_F(GColumnOptionsTest, DisplayAndDataSetChecks)
{
    SColumnOptions display;
    // The error value is checked because its flag is set; NaN is then refused with code 3.
    display.m_bErrorValueSet = true;
    display.m_fErrorValue = kNaN;
    {
        StScriptedAlertRecorder alerts;
        EXPECT_EQ(GColumn::ValidateColumnOptions(&display), 3);
        EXPECT_EQ(alerts.m_vTexts, std::vector<cppstring>{L"ERRORVALUE"});
    }
    display.m_bErrorCalculations = true;
    {
        // Yes answers the text about the bad value, and No answers the question that error
        // calculations add. That No ends the check with code 1.
        StScriptedAlertRecorder alerts({kYes, kNo});
        EXPECT_EQ(GColumn::ValidateColumnOptions(&display), 1);
        EXPECT_EQ(alerts.m_vTexts, (std::vector<cppstring>{L"ERRORVALUE", L"FIXED"}));
    }
    display.m_fErrorValue = 1;
    {
        // With a usable value and a Yes to the remaining question the record is accepted.
        StScriptedAlertRecorder alerts({kYes});
        EXPECT_EQ(GColumn::ValidateColumnOptions(&display), 0);
    }

    // One recorder serves all the calls below, so the list at the end also shows that the accepted
    // ones raised no alert.
    StScriptedAlertRecorder alerts;
    SDataSets dataSets;
    EXPECT_EQ(GColumn::ValidateColumnOptionDataSets(&dataSets), 2);
    // One listed ID is enough. The number 7 belongs to no data set made here, so existence is not
    // part of this check.
    dataSets.m_vDataSetIDs = {7};
    EXPECT_EQ(GColumn::ValidateColumnOptionDataSets(&dataSets), 0);
    // Asking for a new data set brings its name into the check, and that name is still empty.
    dataSets.m_bNewDataSet = true;
    EXPECT_EQ(GColumn::ValidateColumnOptionDataSets(&dataSets), 1);
    // A quotation mark is not allowed in a data set name, just as "|" is not in a column name.
    dataSets.m_sNewDataSetName = L"a\"b";
    EXPECT_EQ(GColumn::ValidateColumnOptionDataSets(&dataSets), 1);
    dataSets.m_sNewDataSetName = L"Run 2";
    EXPECT_EQ(GColumn::ValidateColumnOptionDataSets(&dataSets), 0);
    EXPECT_EQ(alerts.m_vTexts, (std::vector<cppstring>{L"CHECK", L"EMPTY", L"ILLEGAL"}));
}

// ---- Defaults

TEST_F(GColumnOptionsTest, DefaultRecords)
{
    // A record as constructed has no flags for name or generating, so applying it would leave
    // those alone. The type -1 stands for no choice made.
    const SManualColumnMultiDlgOptions blank;
    EXPECT_TRUE(blank.m_bEditingExisting);
    EXPECT_FALSE(blank.m_Definition.m_bNameSet);
    EXPECT_EQ(blank.m_Definition.m_nGenerateType, -1);
    EXPECT_TRUE(blank.m_Definition.m_bShowLiveReadout);
    EXPECT_EQ(blank.m_DisplayOptions.m_nPPSize, 2);
    EXPECT_TRUE(blank.m_DisplayOptions.m_bIntervalAuto);

    // The defaults for a new manual column differ from the blank record: they are not an edit, and
    // they come with a name and a ready sequence up to 100.
    const SManualColumnMultiDlgOptions manual = GColumn::GetDefaultManualColumnMultiDlgOptions();
    EXPECT_FALSE(manual.m_bEditingExisting);
    EXPECT_EQ(manual.m_Definition.m_sName, Text(L"IDSX_COLUMN"));
    EXPECT_TRUE(manual.m_Definition.m_bUserEditable);
    EXPECT_EQ(manual.m_Definition.m_nGenerateType, kGenerateSequence);
    EXPECT_EQ(manual.m_Definition.m_fEnd, 100.0);
    EXPECT_EQ(manual.m_Definition.m_nNumber, 1u);
    EXPECT_FALSE(manual.m_Definition.m_bTimeOfDayFormatSet);
    EXPECT_EQ(manual.m_Definition.m_sTimeOfDayFormat, Text(L"IDSX_TIME_OF_DAY_FORMAT_TIME"));
    const SColumnOptions& display = manual.m_DisplayOptions;
    EXPECT_TRUE(display.m_bPPStyleSet && display.m_bErrorColumnSet && display.m_bColorSet);
    EXPECT_EQ(display.m_nPPStyle, 9);
    EXPECT_EQ(display.m_nInterval, 1);
    // No column is chosen for the marker interval. A separate value is needed for this, because 0
    // is a real index, the first name in the list.
    EXPECT_EQ(display.m_nIntervalColumnIndex, SColumnOptions::kNoIndex);
    EXPECT_EQ(display.m_Color, GXColor::GetStandardColor(kColorBlack));
    EXPECT_TRUE(display.m_bDecimalPlaces && display.m_bAutomaticDecimals);
    EXPECT_TRUE(display.m_bErrorFixed && display.m_bErrorConstant);

    GDataSet* pLatest = AddDataSet(L"Latest");
    // The target of a new calculated column is found through this flag, so it has to be set before
    // the defaults are asked for.
    pLatest->m_bLatest = true;
    const SCalcColumnMultiDlgOptions calc = GColumn::GetDefaultCalcColumnMultiDlgOptions();
    EXPECT_EQ(calc.m_Definition.m_sName, Text(L"IDSX_CALC_COLUMN"));
    EXPECT_EQ(calc.m_Definition.m_sEquation, Text(L"IDSX_BLANK"));
    EXPECT_TRUE(calc.m_Definition.m_bHideLiveReadoutControl && calc.m_Definition.m_bAddToSimilarDataSets);
    EXPECT_EQ(calc.m_Definition.m_nTargetDataSetID, pLatest->GetID());
    EXPECT_FALSE(calc.m_DisplayOptions.m_bIntervalColumnSet);
    // Index 0 would name the first column, but the flag checked just above is off, so it is not
    // taken as a choice.
    EXPECT_EQ(calc.m_DisplayOptions.m_nIntervalColumnIndex, 0u);
    EXPECT_EQ(calc.m_DisplayOptions.m_nPrecision, 3);
    EXPECT_FALSE(calc.m_DisplayOptions.m_bAutomaticDecimals || calc.m_DisplayOptions.m_bUserEditable);
}

TEST_F(GColumnOptionsTest, ANewColumnLooksLikeTheMostRecentlyMadeOne)
{
    GDataSet* pSet = AddDataSet(L"Run");
    GColumn* pLast = AddColumn(L"Pressure", pSet);
    // Each value set here differs from what a fresh column would be expected to have, so that
    // copying can be told from defaulting.
    pLast->m_ePPSize = kPPSizeLargest;
    pLast->m_bForceScientific = true;
    pLast->m_Color = GXColor::GetDefaultNewSingleColumnColor(3);
    pLast->m_bGenerateValues = true;
    pLast->m_ePPStyle = kPointProtectorDiamond;

    // The new column is given nothing but its data set; what it shares with Pressure it picks up
    // by itself while being made and inserted.
    auto* pNew = new GColumn(pSet);
    pSet->InsertObject(pNew, 0, false);
    EXPECT_EQ(pNew->GetName(), L"Pressure");
    EXPECT_EQ(pNew->m_ePPSize, kPPSizeLargest);
    EXPECT_TRUE(pNew->m_bForceScientific);
    EXPECT_EQ(pNew->m_Color, pLast->m_Color);
    // Generating, cells, units and the marker style start afresh.
    EXPECT_FALSE(pNew->m_bGenerateValues);
    EXPECT_EQ(pNew->GetNumCells(), 0u);
    // pLast wears a diamond, so finding none here shows that the marker style is left out of the
    // copying.
    EXPECT_EQ(pNew->m_ePPStyle, kPointProtectorNone);
}

TEST_F(GColumnOptionsTest, ANewManualColumnIsOfferedAFreeStyleAndColour)
{
    GDataSet* pShown = AddDataSet(L"Shown");
    // Sixteen columns use up styles 0 to 15 and, through the remainder by 15, all 15 colours. Only
    // colour 0 is used twice, by C0 and C15.
    for (int32_t nStyle = 0; nStyle < 16; ++nStyle)
    {
        GColumn* pColumn = AddColumn(L"C" + GTextUtils::LongToCPPString(nStyle), pShown);
        pColumn->m_ePPStyle = static_cast<EPointProtectorStyle>(nStyle);
        pColumn->m_Color = GXColor::GetDefaultNewSingleColumnColor(static_cast<unsigned long>(nStyle % 15));
    }
    // A hidden data set's columns take no part.
    GDataSet* pHidden = AddDataSet(L"Hidden");
    pHidden->m_bShownInDataBrowser = false;
    // This column wears the cross. If hidden data sets counted, that style would be taken and
    // could not be the one offered below.
    AddColumn(L"H", pHidden)->m_ePPStyle = kPointProtectorCross;

    GColumn* pLast = AddColumn(L"Last", pHidden);
    // The column made last lends its colour to the next one. This shade is outside the standard
    // set, so it is easy to recognise in the result.
    pLast->m_Color = SColor(1, 2, 3, 0xFFFF, EColor(0));
    const SManualColumnMultiDlgOptions options = GColumn::GetNewDefaultManualColumnOptions();
    // Styles 0 to 15 are in use among the shown columns, and the cross is offered although a
    // hidden column has it.
    EXPECT_EQ(options.m_DisplayOptions.m_nPPStyle, kPointProtectorCross);
    // All 15 colours are taken: the new column's own colour stays.
    EXPECT_EQ(options.m_DisplayOptions.m_Color, pLast->m_Color);
    EXPECT_TRUE(options.m_bEditingExisting);

    // C3 was the only column with colour 3, so deleting it makes exactly that colour free again.
    // Deleting C0 would not, since C15 shares its colour.
    pShown->DeleteDataObject(L"C3");
    EXPECT_EQ(GColumn::GetNewDefaultManualColumnOptions().m_DisplayOptions.m_Color,
              GXColor::GetDefaultNewSingleColumnColor(3));
}

// ---- Filling and applying

TEST_F(GColumnOptionsTest, AFilledRecordNamesEveryColumnAndTheMarkerAndErrorColumns)
{
    GDataSet* pSet = AddDataSet(L"Run");
    GColumn* pTime = AddColumn(L"Time", pSet);
    GColumn* pErrors = AddColumn(L"Errors", pSet);
    GColumn* pColumn = AddColumn(L"Temp", pSet);
    pColumn->SetUnits(L"°C");
    pColumn->SetErrorColumnID(pErrors->GetID());
    pColumn->m_bProtected = true;
    pColumn->m_bUserEditable = false;

    const SManualColumnMultiDlgOptions options = pColumn->GetManualColumnMultiDlgOptions();
    EXPECT_TRUE(options.m_bEditingExisting);
    EXPECT_EQ(options.m_Definition.m_sUnits, L"°C");
    EXPECT_FALSE(options.m_Definition.m_bTimeOfDayFormatSet);
    EXPECT_FALSE(options.m_Definition.m_bHasSensor);
    EXPECT_EQ(options.m_DataSets.m_sNewDataSetName, Text(L"IDSX_BLANK"));
    const SColumnOptions& display = options.m_DisplayOptions;
    // The lists hold full names in the order of the data set, the column itself included. An index
    // into them is how the dialog names a column.
    EXPECT_EQ(display.m_vIntervalColumnNames,
              (std::vector<cppstring>{pTime->GetFullName(), pErrors->GetFullName(), pColumn->GetFullName()}));
    EXPECT_EQ(display.m_vErrorColumnNames, display.m_vIntervalColumnNames);
    // Errors is the second column made, so it has index 1.
    EXPECT_EQ(display.m_nErrorColumnIndex, 1u);
    EXPECT_EQ(display.m_nIntervalColumnIndex, SColumnOptions::kNoIndex);
    // The name lists are added when the whole record is filled; the display options alone come
    // without them.
    EXPECT_EQ(pColumn->GetDisplayOptions().m_vErrorColumnNames.size(), 0u);
}

TEST_F(GColumnOptionsTest, DisplayOptionsChangeOnlyFlaggedFields)
{
    GDataSet* pSet = AddDataSet(L"Run");
    GColumn* pMarkers = AddColumn(L"Markers", pSet);
    GColumn* pColumn = ColumnOf({1.25, 2.5}, pSet);
    MessageCounter* pListener = Listen(pColumn);

    SColumnOptions options = pColumn->GetManualColumnMultiDlgOptions().m_DisplayOptions;
    const SColumnOptions before = options;
    SColumnOptions nothing;
    // Values without their flags must be ignored, so both the result and the marker style stay as
    // they were.
    nothing.m_nPPStyle = 5;
    nothing.m_fErrorValue = 7;
    EXPECT_FALSE(pColumn->SetDisplayOptions(nothing));
    EXPECT_EQ(pColumn->m_ePPStyle, before.m_nPPStyle);
    // Here the flags are set but the values are the column's own. False means that nothing
    // changed, not that something failed.
    EXPECT_FALSE(pColumn->SetDisplayOptions(options));

    options.m_nPPStyle = kPointProtectorSquare;
    // Index 0 is Markers, the first name in the list the record was filled with. The column stores
    // the ID behind that name and not the index.
    options.m_nIntervalColumnIndex = 0;
    options.m_fErrorValue = 4;
    options.m_bErrorCalculations = true;
    EXPECT_TRUE(pColumn->SetDisplayOptions(options));
    EXPECT_EQ(pColumn->m_ePPStyle, kPointProtectorSquare);
    EXPECT_EQ(pColumn->m_nDisplayPPColumnID, pMarkers->GetID());
    EXPECT_EQ(pColumn->m_fErrorValue, 4.0);
    // Switching error calculations and changing the error value are announced by separate
    // messages, each sent once for the whole call.
    EXPECT_EQ(pListener->Count(GMsg::kErrorCalculationsSwitched), 1u);
    EXPECT_EQ(pListener->Count(GMsg::kErrorSettingsChanged), 1u);

    // An index outside the list, or a name no column has, leaves the marker column alone.
    options.m_nIntervalColumnIndex = 99;
    pColumn->SetDisplayOptions(options);
    options.m_vIntervalColumnNames = {L"Nowhere|Nothing"};
    options.m_nIntervalColumnIndex = 0;
    pColumn->SetDisplayOptions(options);
    EXPECT_EQ(pColumn->m_nDisplayPPColumnID, pMarkers->GetID());
}

TEST_F(GColumnOptionsTest, AutomaticDecimalsRecomputeWhenThePrecisionChangedInTheSameCall)
{
    GColumn* pColumn = ColumnOf({1.5, 2.125});
    ASSERT_TRUE(pColumn->m_bAutomaticDecimal);
    // 2.125 needs three places, so automatic decimals arrive at 3.
    EXPECT_EQ(pColumn->GetPrecision(), 3);
    SColumnOptions options;
    options.m_bPrecisionSet = true;
    options.m_nPrecision = 1;
    options.m_bAutomaticDecimalsSet = true;
    // Automatic decimals were on already, so this flag alone changes nothing. The precision of 1
    // set in the same call is what must lead to a new computation, or the column would stay at one
    // place.
    options.m_bAutomaticDecimals = true;
    EXPECT_TRUE(pColumn->SetDisplayOptions(options));
    EXPECT_EQ(pColumn->GetPrecision(), 3);

    // Significant figures switch automatic places off.
    options.m_bPrecisionSet = false;
    options.m_bAutomaticDecimalsSet = false;
    options.m_bDecimalPlacesSet = true;
    options.m_bDecimalPlaces = false;
    EXPECT_TRUE(pColumn->SetDisplayOptions(options));
    EXPECT_FALSE(pColumn->m_bAutomaticDecimal);
    EXPECT_FALSE(pColumn->m_bPrecisionIsDecimal);
}

struct SBatchCase
{
    const char* m_pName;
    // A plain function pointer, which works because the lambdas in the table capture nothing.
    void (*m_pEdit)(SManualColumnMultiDlgOptions&);
    // Expected counts of kColumnOptionsChanged and kColumnCellsChanged, in that order.
    std::size_t m_nOptions84, m_nCells94;
};

class ManualOptionBatches : public GColumnOptionsTest, public ::testing::WithParamInterface<SBatchCase>
{
};

// Changes of name, units or colour count as options, while a data type or generated values count
// as cells. Each case sets the flag along with the value, because a value alone has no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManualOptionBatches,
    ::testing::Values(SBatchCase{"NothingFlagged", [](SManualColumnMultiDlgOptions&) {}, 0, 0},
                      SBatchCase{"Rename",
                                 [](SManualColumnMultiDlgOptions& o)
                                 { o.m_Definition.m_bNameSet = true, o.m_Definition.m_sName = L"New"; },
                                 1, 0},
                      SBatchCase{"Units",
                                 [](SManualColumnMultiDlgOptions& o)
                                 { o.m_Definition.m_bUnitsSet = true, o.m_Definition.m_sUnits = L"m"; },
                                 1, 0},
                      SBatchCase{"DataType",
                                 [](SManualColumnMultiDlgOptions& o)
                                 { o.m_Definition.m_bDataTypeSet = true, o.m_Definition.m_nDataType = 3; },
                                 0, 1},
                      SBatchCase{"Generate",
                                 [](SManualColumnMultiDlgOptions& o)
                                 {
                                     SManualDefinition& d = o.m_Definition;
                                     // One flag says that the generate setting is to be applied,
                                     // the other that generating is on; both are needed to fill
                                     // the column.
                                     d.m_bGenerateSet = d.m_bGenerateOn = true;
                                     d.m_nGenerateType = kGenerateSequence;
                                     // The sequence 1, 2, 3 fills three cells, yet the case
                                     // expects one cells message for the whole call.
                                     d.m_fStart = 1, d.m_fEnd = 3, d.m_fIncrement = 1;
                                 },
                                 0, 1},
                      SBatchCase{"Colour",
                                 [](SManualColumnMultiDlgOptions& o) {
                                     o.m_DisplayOptions.m_bColorSet = true,
                                     o.m_DisplayOptions.m_Color = SColor(9, 9, 9, 0xFFFF, EColor(0));
                                 },
                                 1, 0}),
    [](const ::testing::TestParamInfo<SBatchCase>& info) { return info.param.m_pName; });

TEST_P(ManualOptionBatches, OptionsChangedIsAlwaysBroadcastTheOthersOnChange)
{
    GColumn* pColumn = AddColumn(L"Old");
    SManualColumnMultiDlgOptions options;
    // The readout setting has no flag in use here, so it is made equal to the column's. Otherwise
    // it could count as a change and disturb the expected numbers.
    options.m_Definition.m_bShowLiveReadout = pColumn->IsShowLiveReadout();
    GetParam().m_pEdit(options);
    MessageCounter* pListener = Listen(pColumn);
    pColumn->SetManualColumnMultiDlgOptions(options);
    // This message is sent even when nothing was flagged, so listeners must not take it as proof
    // of a change.
    EXPECT_EQ(pListener->Count(GMsg::kOptionsChanged), 1u);
    EXPECT_EQ(pListener->Count(GMsg::kColumnOptionsChanged), GetParam().m_nOptions84);
    EXPECT_EQ(pListener->Count(GMsg::kColumnCellsChanged), GetParam().m_nCells94);
}

TEST_F(GColumnOptionsTest, AColumnTheUserMayNotEditKeepsItsProtectionAndGeneratesNothing)
{
    GColumn* pColumn = AddColumn(L"Fixed");
    pColumn->m_bUserEditable = false;
    SManualColumnMultiDlgOptions options = pColumn->GetManualColumnMultiDlgOptions();
    // The record asks for protection and for a constant fill. Both must be ignored as long as the
    // user may not edit the column.
    options.m_Definition.m_bProtected = true;
    options.m_Definition.m_bGenerateOn = true;
    options.m_Definition.m_nGenerateType = kGenerateConstant;
    options.m_Definition.m_fStart = 4;
    pColumn->SetManualColumnMultiDlgOptions(options);
    EXPECT_FALSE(pColumn->m_bProtected);
    EXPECT_EQ(pColumn->GetNumCells(), 0u);

    // The same record is applied again, so the permission alone explains the different outcome.
    pColumn->m_bUserEditable = true;
    pColumn->SetManualColumnMultiDlgOptions(options);
    EXPECT_TRUE(pColumn->m_bProtected);
    EXPECT_GT(pColumn->GetNumCells(), 0u);
}

TEST_F(GColumnOptionsTest, QueriesOfTheColumn)
{
    GColumn* pColumn = AddColumn(L"E");
    // The number in the tag counts from 1 and the argument from 0: EWE2 fits index 1 but not 0.
    pColumn->m_sMatchTag = L"EWE2";
    EXPECT_TRUE(pColumn->IsEWEColumn());
    EXPECT_TRUE(pColumn->IsEWEColumn(1));
    EXPECT_FALSE(pColumn->IsEWEColumn(0));
    // Without an index it is enough that the tag contains EWE somewhere. With an index, the number
    // has to be there as well.
    pColumn->m_sMatchTag = L"XEWE";
    EXPECT_TRUE(pColumn->IsEWEColumn());
    EXPECT_FALSE(pColumn->IsEWEColumn(1));

    // A chain of three: pSecond reads pFirst, which reads pRaw.
    GColumn* pRaw = AddColumn(L"Raw");
    GColumn* pFirst = CalculatedColumn(L"", {pRaw});
    GColumn* pSecond = CalculatedColumn(L"", {pFirst});
    // A calculated column counts as dependent on itself, so a check for circular references also
    // catches a column that would read itself.
    EXPECT_TRUE(pSecond->IsDependentOn(pSecond->GetID()));
    // Dependence is followed through pFirst to the raw column, but never in the other direction.
    EXPECT_TRUE(pSecond->IsDependentOn(pRaw->GetID()));
    EXPECT_FALSE(pFirst->IsDependentOn(pSecond->GetID()));
    EXPECT_FALSE(pRaw->IsDependentOn(pFirst->GetID()));

    MessageCounter* pListener = Listen(pRaw);
    // The column is visible from the start, so this call changes nothing and sends nothing. The
    // one message counted comes from hiding it.
    pRaw->SetVisible(true);
    pRaw->SetVisible(false);
    EXPECT_FALSE(pRaw->IsVisible());
    EXPECT_EQ(pListener->Count(GMsg::kVisibilityChanged), 1u);
}

// ---- Calculated columns

TEST_F(GColumnOptionsTest, CalculatedRecordsAndNewCalculatedColumns)
{
    GDataSet* pSet = AddDataSet(L"Run");
    GColumn* pColumn = pSet->AddNewCalcColumn(L"Double", L"D", L"m", L"2*x");
    ASSERT_NE(pColumn, nullptr);
    // The equation is kept by the source and not by the column, so the checks go through the
    // source, which points back with its output ID.
    auto* pSource = dynamic_cast<GCalcColumnSource*>(pColumn->GetDataSourcePtr());
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->GetEquation(), L"2*x");
    EXPECT_EQ(pSource->m_nOutputColumnID, pColumn->GetID());
    // Column and source have different parents: the source belongs to the source server, the
    // column to its data set.
    EXPECT_EQ(pSource->m_pParent, GetAppBrain()->GetSourceServer());
    EXPECT_EQ(pColumn->m_pParent, pSet);
    EXPECT_TRUE(pColumn->m_bProtected);
    EXPECT_EQ(pColumn->GetUnits(), L"m");
    EXPECT_EQ(pColumn->GetShortName(), L"D");

    SCalcColumnMultiDlgOptions options = pColumn->GetCalcColumnMultiDlgOptions();
    // The calculated record reports false here even for an existing column, unlike the manual
    // record.
    EXPECT_FALSE(options.m_bEditingExisting);
    EXPECT_EQ(options.m_Definition.m_sEquation, L"2*x");
    EXPECT_TRUE(options.m_Definition.m_bHideLiveReadoutControl);

    // Registered after the column was made, so messages from its creation do not count. The counts
    // below add up over both calls.
    MessageCounter* pListener = Listen(pColumn);
    options.m_Definition.m_sEquation = L"3*x";
    pColumn->SetCalcColumnMultiDlgOptions(options);
    EXPECT_EQ(pSource->GetEquation(), L"3*x");
    // The source's recompute announces its cells, then the column its new equation.
    EXPECT_EQ(pListener->Count(GMsg::kColumnCellsChanged), 2u);
    EXPECT_EQ(pListener->Count(GMsg::kOptionsChanged), 1u);
    EXPECT_EQ(pListener->Count(GMsg::kColumnOptionsChanged), 0u);

    // The equation in the record now equals the one in the source, so only the name differs and
    // the cells message count stays at 2.
    options.m_Definition.m_sName = L"Triple";
    pColumn->SetCalcColumnMultiDlgOptions(options);
    EXPECT_EQ(pColumn->GetName(), L"Triple");
    EXPECT_EQ(pListener->Count(GMsg::kColumnCellsChanged), 2u);
    EXPECT_EQ(pListener->Count(GMsg::kColumnOptionsChanged), 1u);
}

TEST_F(GColumnOptionsTest, ARecordGivesANewCalculatedColumnItsColourAndTheLiveReadoutControlFollowsSensors)
{
    GDataSet* pLatest = AddDataSet(L"Latest");
    // The default record takes its target from the latest data set, so without this flag it would
    // not point to pLatest.
    pLatest->m_bLatest = true;
    GColumn* pSensorColumn = AddColumn(L"Temperature", pLatest);
    // Only the flag is set; no sensor exists in this test, and the check for the readout control
    // does not need one.
    pSensorColumn->m_bSensorInputColumn = true;
    SCalcColumnMultiDlgOptions options = GColumn::GetDefaultCalcColumnMultiDlgOptions();
    // Colour and marker style are set to values other than the defaults, to show that the new
    // column takes them from the record.
    options.m_DisplayOptions.m_Color = GXColor::GetDefaultNewSingleColumnColor(7);
    options.m_DisplayOptions.m_nPPStyle = kPointProtectorTriangleUp;
    GColumn* pColumn = pLatest->AddNewCalcColumn(options);
    ASSERT_NE(pColumn, nullptr);
    EXPECT_EQ(pColumn->m_Color, GXColor::GetDefaultNewSingleColumnColor(7));
    EXPECT_EQ(pColumn->m_ePPStyle, kPointProtectorTriangleUp);
    // None of the calculation's inputs comes from a sensor yet, so there is no live value to offer
    // and the control stays hidden.
    EXPECT_TRUE(pColumn->GetCalcColumnMultiDlgOptions().m_Definition.m_bHideLiveReadoutControl);

    // The input list is written directly, without going through an equation. The next call works
    // out the control's state afresh from these inputs, so the sensor column takes effect at once.
    static_cast<GCalcColumnSource*>(pColumn->GetDataSourcePtr())->m_vInputIDs = {pSensorColumn->GetID()};
    EXPECT_FALSE(pColumn->GetCalcColumnMultiDlgOptions().m_Definition.m_bHideLiveReadoutControl);
}
} // namespace
