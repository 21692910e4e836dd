// Column descriptions in the text form devices store, and retrieved runs turned into data sets: time
// units, calibration, expressions, zeroing, display settings, calculated columns, graphs and runs that
// came as documents.
#include "Acquisition/SensorConnectTestSupport.h"

#include "Acquisition/SOneRunOfRemoteData.h"
#include "App/SUndo.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "Objects/GMessenger.h"

#include <cmath>
#include <functional>
#include <sstream>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

SRemoteColumnInfo Described(const wchar_t* pName, const wchar_t* pUnits)
{
    SRemoteColumnInfo info;
    info.m_sName = pName;
    // The short name is the first character, so "Position" becomes "P"; the checks on the written
    // text and the data sets count on this.
    info.m_sShortName = cppstring(pName).substr(0, 1);
    info.m_sUnits = pUnits;
    return info;
}

// A time column is also the base that the graphs are drawn against. It is not marked for graphing
// itself.
SRemoteColumnInfo TimeColumn(const wchar_t* pUnits = L"s")
{
    SRemoteColumnInfo info = Described(L"Time", pUnits);
    info.m_bTime = true;
    info.m_bBase = true;
    return info;
}

SRemoteColumnInfo GraphedColumn(const wchar_t* pName, const wchar_t* pUnits)
{
    SRemoteColumnInfo info = Described(pName, pUnits);
    info.m_bGraph = true;
    return info;
}

// Splits at line breaks and drops them. Empty lines are kept, and a break at the very end adds no
// extra entry, so a text of 33 ended lines gives 33 entries.
std::vector<cppstring> Lines(const cppstring& sText)
{
    std::vector<cppstring> vLines;
    std::wistringstream in(sText);
    for (cppstring sLine; std::getline(in, sLine);)
        vLines.push_back(sLine);
    return vLines;
}

cppstring Written(const SRemoteColumnInfo& info)
{
    std::wostringstream out;
    out << info;
    return out.str();
}

// The text of a record of defaults with one line replaced.
cppstring DefaultsWithLine(std::size_t nLine, const cppstring& sLine)
{
    // Lines count from 0 and nLine is not checked, so it must lie within the record. Index 6 is
    // the slope and index 15 the time flag.
    std::vector<cppstring> vLines = Lines(Written(SRemoteColumnInfo()));
    vLines[nLine] = sLine;
    cppstring sText;
    for (const cppstring& s : vLines)
        sText += s + L"\n";
    return sText;
}

// Feeds runs to the manager as if they had just been retrieved, and gives the tests views of the
// resulting data sets, graphs and alerts.
class ZIDIBrainRemoteRunsTest : public SensorConnectTest
{
protected:
    void TearDown() override
    {
        // Pending messages and both undo stacks are emptied while the base fixture still stands,
        // so that no test leaves them to the next.
        GMessenger::ClearPendingMessages();
        Brain()->m_UndoStack.clear();
        Brain()->m_RedoStack.clear();
        SensorConnectTest::TearDown();
    }

    // The runs used as message 299 uses them; the data sets they added, in order.
    std::vector<GDataSet*> Use(std::vector<SOneRunOfRemoteData> vRuns)
    {
        // The IDs present beforehand are the yardstick: a data set counts as added only if its ID
        // is not among them. That works for runs that bring several sets and for runs that bring
        // none.
        const std::vector<uint64_t> vBefore = World()->GetDataSetIDs();
        Manager()->m_vRetrievedRuns = std::move(vRuns);
        // The runs must be in the manager before this message is sent. The results are read
        // straight afterwards, so the work is done within the call.
        Manager()->Message(GMsg::kUseTemporaryRemoteData, nullptr);
        std::vector<GDataSet*> vAdded;
        for (uint64_t nID : World()->GetDataSetIDs())
            if (std::find(vBefore.begin(), vBefore.end(), nID) == vBefore.end())
                vAdded.push_back(World()->GetDataSet(nID));
        return vAdded;
    }
    // Value list i belongs to column i. Calculated columns may go without a list, so they are put
    // last and the lists simply end earlier.
    static SOneRunOfRemoteData Run(std::vector<SRemoteColumnInfo> vColumns,
                                   std::vector<std::vector<double>> vData, const wchar_t* pName = L"Unit 1")
    {
        SOneRunOfRemoteData run;
        run.m_vColumns = std::move(vColumns);
        run.m_vData = std::move(vData);
        run.m_sName = pName;
        return run;
    }
    // The tests index the result by the position of the column in the run's descriptions.
    static std::vector<GColumn*> Columns(const GDataSet* pSet)
    {
        std::vector<GColumn*> vColumns;
        for (uint64_t nID : pSet->GetColumnIDs(true))
            vColumns.push_back(Column(nID));
        return vColumns;
    }
    // Cells without a value come as NaN and keep their place, so rows stay aligned.
    static std::vector<double> Cells(const GColumn* pColumn) { return pColumn->GetValueCellVectorWithNANs(); }
    // A graph of the document shows the column against the base.
    bool Graphed(const GColumn* pBase, const GColumn* pColumn) const
    {
        for (GUIGraph2D* pGraph : Graphs())
        {
            // Both conditions must hold for the same graph: the base of one and a trace of another
            // do not add up to a match.
            const std::vector<uint64_t> vTraces = pGraph->GetTraceIDs(false);
            if (pGraph->GetBaseColumnID() == pBase->GetID() &&
                std::find(vTraces.begin(), vTraces.end(), pColumn->GetID()) != vTraces.end())
                return true;
        }
        return false;
    }
    bool Alerted(const cppstring& sPart) const
    {
        // The two texts are joined, so the wanted part may stand in either the message or the
        // information.
        return std::any_of(
            m_vAlerts.begin(), m_vAlerts.end(),
            [&sPart](const SAlertRequest& request)
            { return (request.m_sMessage + request.m_sInformation).find(sPart) != cppstring::npos; });
    }
};

void ExpectNear(const std::vector<double>& vActual, const std::vector<double>& vExpected, const char* pCase)
{
    // A failed ASSERT leaves only this helper, which keeps the loop from reading past the shorter
    // list; the calling test carries on.
    ASSERT_EQ(vActual.size(), vExpected.size()) << pCase;
    for (std::size_t i = 0; i < vExpected.size(); ++i)
        EXPECT_NEAR(vActual[i], vExpected[i], 1e-9) << pCase << " row " << i;
}
} // namespace

TEST(SRemoteColumnInfoTest, EveryFieldSurvivesItsTextFormExceptTheFloatsPrecision)
{
    // Nearly each field gets a value of its own kind, negative, fractional, tiny or true, so that
    // a swapped or skipped line shows up in the comparison.
    SRemoteColumnInfo info = Described(L"Position", L"m");
    info.m_sFormula = L"x*2";
    info.m_nCalibrationKind = 1;
    info.m_fOffset = -0.5;
    info.m_fSlope = 2.25;
    // Has more digits than the text form keeps: it is written as 1.23457, and that is what comes
    // back.
    info.m_fK2 = 1.23456789;
    info.m_fK3 = 1e-7;
    info.m_bDecimalPlaces = false;
    info.m_nPrecision = -2;
    info.m_bAutoDecimal = true;
    info.m_bForceScientific = true;
    info.m_nDisplayInterval = 7;
    info.m_bDisplayIntervalAuto = true;
    info.m_bTime = info.m_bBase = info.m_bGraph = info.m_bFlag = true;
    info.m_bZero = info.m_bCalculated = info.m_bZeroAtTimeZero = true;
    info.m_fZeroOffset = 0.125;
    info.m_nGeoRole = 2;
    info.m_bSpare[0] = info.m_bSpare[8] = true;

    const cppstring sText = Written(info);
    const std::vector<cppstring> vLines = Lines(sText);
    ASSERT_EQ(vLines.size(), 33u);
    EXPECT_EQ(sText.back(), L'\n');
    // These fourteen are compared literally to pin the order of lines, as the round trip alone
    // would also pass if writer and reader agreed on another order. The fourth is the formula, the
    // seventh the slope.
    const std::vector<cppstring> vFirst(vLines.begin(), vLines.begin() + 14);
    EXPECT_EQ(vFirst, (std::vector<cppstring>{L"Position", L"P", L"m", L"x*2", L"1", L"-0.5", L"2.25",
                                              L"1.23457", L"1e-07", L"0", L"-2", L"1", L"1", L"7"}));

    std::wistringstream in(sText);
    SRemoteColumnInfo back;
    in >> back;
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(back.m_fK2, 1.23457) << "six significant digits";
    back.m_fK2 = info.m_fK2;
    // Comparing the two texts covers the remaining fields without listing them.
    EXPECT_EQ(Written(back), sText);

    // A record with the defaults reads back as one.
    std::wistringstream defaults(Written(SRemoteColumnInfo()));
    // Starts as a copy of the filled record, so a field the reader failed to overwrite with its
    // default would show.
    SRemoteColumnInfo plain = info;
    defaults >> plain;
    EXPECT_EQ(Written(plain), Written(SRemoteColumnInfo()));
}

TEST(SRemoteColumnInfoTest, ARealLineThatIsNoNumberReadsAsNoNumberNeverAsZero)
{
    const struct
    {
        const wchar_t* pLine;
        double fSlope; // NaN: no number
    } aCases[] = {{L"2.5", 2.5},
                  {L"-0", 0.0},
                  {L"nan", std::nan("")},
                  {L"??", std::nan("")},
                  {L"1e999", std::nan("")},
                  {L"", std::nan("")}};
    // "1e999" is beyond the range of a double and must not turn into infinity or a largest value.
    // "-0" passes against 0.0 because the two zeros compare equal.
    for (const auto& c : aCases)
    {
        std::wistringstream in(DefaultsWithLine(6, c.pLine)); // the slope
        SRemoteColumnInfo info;
        in >> info;
        // NaN is unequal even to itself, so it needs a test of its own instead of EXPECT_EQ.
        if (std::isnan(c.fSlope))
            EXPECT_TRUE(std::isnan(info.m_fSlope)) << "line \"" << c.pLine << "\"";
        else
            EXPECT_EQ(info.m_fSlope, c.fSlope) << "line \"" << c.pLine << "\"";
    }
}

TEST(SRemoteColumnInfoTest, OnlyALineReadingOneSetsAFlagAndAShortDescriptionFailsTheStream)
{
    const struct
    {
        const wchar_t* pLine;
        bool bSet;
    } aCases[] = {{L"1", true}, {L"2", false}, {L"0", false}, {L"-1", false}, {L"yes", false}, {L"", false}};
    for (const auto& c : aCases)
    {
        // One flag line is replaced at a time and the rest stays at its defaults, so the outcome
        // depends on that line alone.
        std::wistringstream in(DefaultsWithLine(15, c.pLine)); // the time flag
        SRemoteColumnInfo info;
        in >> info;
        EXPECT_EQ(info.m_bTime, c.bSet) << "line \"" << c.pLine << "\"";
        // Even a word or an empty line leaves the stream good: it reads as an unset flag, not as
        // an error.
        EXPECT_FALSE(in.fail());
    }

    SRemoteColumnInfo full = Described(L"Force", L"N");
    // The precision stands at index 10, inside the part kept below, and the role comes after it.
    // One value therefore has to survive and the other has to fall back.
    full.m_nPrecision = 5;
    full.m_nGeoRole = 3;
    const std::vector<cppstring> vLines = Lines(Written(full));
    cppstring sShort;
    // Keeps indices 0 to 11 and cuts the record off there.
    for (std::size_t i = 0; i < 12; ++i)
        sShort += vLines[i] + L"\n";
    std::wistringstream in(sShort);
    SRemoteColumnInfo info;
    in >> info;
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(info.m_sName, L"Force");
    EXPECT_EQ(info.m_nPrecision, 5) << "the lines that came are kept";
    EXPECT_EQ(info.m_nGeoRole, 0) << "the missing ones keep their defaults";
}

TEST_F(ZIDIBrainRemoteRunsTest, ARunOfThreeColumnsBecomesOneProtectedDataSetGraphedAgainstItsTime)
{
    // The value lists follow the columns: times 0, 1, 2, then the potentials, then the currents.
    const std::vector<GDataSet*> vAdded =
        Use({Run({TimeColumn(), GraphedColumn(L"Potential", L"V"), GraphedColumn(L"Current", L"A")},
                 {{0, 1, 2}, {0.5, 0.6, 0.7}, {1, 2, 3}}, L"Probebox: USB")});
    ASSERT_EQ(vAdded.size(), 1u);
    const GDataSet* pSet = vAdded[0];
    EXPECT_EQ(pSet->GetName(), Text(L"IDSX_BENCHLINK_REMOTE"));
    // The comment is a resource text in which a placeholder, itself a resource, is replaced by the
    // name of the run.
    EXPECT_EQ(pSet->m_sComments,
              GTextUtils::StringReplace(Text(L"IDSX_REMOTE_DATASET_COMMENTS"),
                                        Text(L"IDSX_REMOTE_DATASET_COMMENTS_SUB"), L"Probebox: USB"));
    const std::vector<GColumn*> vColumns = Columns(pSet);
    ASSERT_EQ(vColumns.size(), 3u);
    const wchar_t* aNames[] = {L"Time", L"Potential", L"Current"};
    const wchar_t* aUnits[] = {L"s", L"V", L"A"};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(vColumns[i]->GetName(), aNames[i]);
        EXPECT_EQ(vColumns[i]->GetShortName(), cppstring(aNames[i]).substr(0, 1));
        EXPECT_EQ(vColumns[i]->GetUnits(), aUnits[i]);
        EXPECT_TRUE(vColumns[i]->m_bProtected) << i;
    }
    ExpectNear(Cells(vColumns[1]), {0.5, 0.6, 0.7}, "potential");
    // Both measured columns are plotted against time, though not necessarily on the same graph.
    EXPECT_TRUE(Graphed(vColumns[0], vColumns[1]));
    EXPECT_TRUE(Graphed(vColumns[0], vColumns[2]));
    EXPECT_FALSE(Graphed(vColumns[0], vColumns[0])) << "the base is not graphed against itself";
    EXPECT_TRUE(Document()->m_bDirty);
    // Used runs are taken out of the manager, so a second message could not add them again.
    EXPECT_TRUE(Manager()->m_vRetrievedRuns.empty());
    ASSERT_FALSE(Brain()->m_UndoStack.empty());
    // The label shows that the latest undo step is the retrieval.
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, Text(L"IDSX_RETRIEVEREMOTEDATA"));
}

TEST_F(ZIDIBrainRemoteRunsTest, ValuesAreConvertedCalibratedTransformedAndZeroedInThatOrder)
{
    // One conversion to check. The raw values go in as vRaw, describe sets the options of the
    // measured column, and vTimeCells and vCells are what the finished columns must hold.
    struct SCase
    {
        const char* pName;
        const wchar_t* pTimeUnits; // null: the run has no time column
        std::vector<double> vTimes;
        std::function<void(SRemoteColumnInfo&)> describe;
        std::vector<double> vRaw;
        std::vector<double> vTimeCells;
        std::vector<double> vCells;
    };
    // Calibration kind 1 is slope times value plus offset: with slope 2 and offset 1 the raw
    // values 1 and 2 become 3 and 5.
    const auto Linear = [](double fSlope, double fOffset)
    {
        return [fSlope, fOffset](SRemoteColumnInfo& info)
        {
            info.m_nCalibrationKind = 1;
            info.m_fSlope = fSlope;
            info.m_fOffset = fOffset;
        };
    };
    // The value at time zero is shifted to the offset. Times -0.2, 0, 0.2 with values 1, 2, 4
    // subtract 2 and add 0.5, giving -0.5, 0.5 and 2.5. With no time near zero the first value is
    // the reference instead: 1, 2, 4 become 0.5, 1.5 and 3.5.
    const auto ZeroAtTimeZero = [](SRemoteColumnInfo& info)
    {
        info.m_bZero = info.m_bZeroAtTimeZero = true;
        info.m_fZeroOffset = 0.5;
    };
    // Raw times are in seconds whatever the column's units say, so 60 becomes 1 min, 0.25 becomes
    // 250 ms and 7200 becomes 2 h.
    const SCase aCases[] = {
        {"time in minutes", L"min", {0, 60, 120}, [](SRemoteColumnInfo&) {}, {1, 2, 3}, {0, 1, 2}, {1, 2, 3}},
        {"time in milliseconds", L"ms", {0, 0.25}, [](SRemoteColumnInfo&) {}, {1, 2}, {0, 250}, {1, 2}},
        {"time in hours", L"h", {0, 7200}, [](SRemoteColumnInfo&) {}, {1, 2}, {0, 2}, {1, 2}},
        {"linear calibration", L"s", {0, 1}, Linear(2, 1), {1, 2}, {0, 1}, {3, 5}},
        {"another calibration kind",
         L"s",
         {0, 1},
         [](SRemoteColumnInfo& info)
         {
             // The slope of 2 must have no effect, since only kind 1 is applied as a linear
             // calibration here.
             info.m_nCalibrationKind = 2;
             info.m_fSlope = 2;
         },
         {1, 2},
         {0, 1},
         {1, 2}},
        {"expression after calibration",
         L"s",
         {0, 1},
         [Linear](SRemoteColumnInfo& info)
         {
             // The x of the expression is the calibrated value: 1 becomes 2, then 3. Applying the
             // expression first would give 4.
             Linear(2, 0)(info);
             info.m_sFormula = L"x+1";
         },
         {1, 2},
         {0, 1},
         {3, 5}},
        {"expression that does not parse",
         L"s",
         {0, 1},
         [Linear](SRemoteColumnInfo& info)
         {
             // An expression that cannot be parsed is passed over and the calibrated values 2 and
             // 4 remain.
             Linear(2, 0)(info);
             info.m_sFormula = L"x+";
         },
         {1, 2},
         {0, 1},
         {2, 4}},
        {"zeroed at the first value",
         L"s",
         {0, 1, 2},
         [](SRemoteColumnInfo& info)
         {
             // Without the time-zero flag the offset of 0.5 is ignored: 5, 6, 7 less the first
             // value is 0, 1, 2.
             info.m_bZero = true;
             info.m_fZeroOffset = 0.5;
         },
         {5, 6, 7},
         {0, 1, 2},
         {0, 1, 2}},
        {"zeroed after calibration",
         L"s",
         {0, 1},
         [Linear](SRemoteColumnInfo& info)
         {
             // Calibration turns 1 and 2 into 10 and 20, and taking off the first leaves 0 and 10.
             Linear(10, 0)(info);
             info.m_bZero = true;
         },
         {1, 2},
         {0, 1},
         {0, 10}},
        {"zeroed at time zero",
         L"s",
         {-0.2, 0, 0.2},
         ZeroAtTimeZero,
         {1, 2, 4},
         {-0.2, 0, 0.2},
         {-0.5, 0.5, 2.5}},
        {"zeroed at time zero, no time near zero",
         L"s",
         {1, 2, 3},
         ZeroAtTimeZero,
         {1, 2, 4},
         {1, 2, 3},
         {0.5, 1.5, 3.5}},
        {"zeroed at time zero, one time only", L"s", {3}, ZeroAtTimeZero, {2}, {3}, {0.5}},
        {"zeroed at time zero, fewer values than times",
         L"s",
         {-0.2, 0, 0.2},
         ZeroAtTimeZero,
         {3},
         {-0.2, 0, 0.2},
         {0.5}},
        {"zeroed at time zero without a time column", nullptr, {}, ZeroAtTimeZero, {1, 2, 4}, {}, {0, 1, 3}},
        {"zero with no values", L"s", {}, ZeroAtTimeZero, {}, {}, {}},
    };
    for (const SCase& c : aCases)
    {
        SRemoteColumnInfo measured = GraphedColumn(L"Force", L"N");
        c.describe(measured);
        std::vector<SRemoteColumnInfo> vColumns;
        std::vector<std::vector<double>> vData;
        // Without a time column the measured one stands alone, so there is no reference at time
        // zero. The result is then 0, 1, 3 for 1, 2, 4: the first value goes off and the offset is
        // not added.
        if (c.pTimeUnits != nullptr)
        {
            vColumns.push_back(TimeColumn(c.pTimeUnits));
            vData.push_back(c.vTimes);
        }
        // Added last, so front() is the time column when there is one and back() is the measured
        // one in either case.
        vColumns.push_back(measured);
        vData.push_back(c.vRaw);
        const std::vector<GDataSet*> vAdded = Use({Run(vColumns, vData)});
        // Each case adds its own data set to the same document, so only the newly added one is
        // looked at.
        ASSERT_EQ(vAdded.size(), 1u) << c.pName;
        const std::vector<GColumn*> vMade = Columns(vAdded[0]);
        ASSERT_EQ(vMade.size(), vColumns.size()) << c.pName;
        if (c.pTimeUnits != nullptr)
            ExpectNear(Cells(vMade.front()), c.vTimeCells, c.pName);
        ExpectNear(Cells(vMade.back()), c.vCells, c.pName);
    }
}

TEST_F(ZIDIBrainRemoteRunsTest, DisplaySettingsTheRunsStartAndCalculatedColumnsFollowTheDescriptions)
{
    SRemoteColumnInfo time = TimeColumn();
    time.m_nPrecision = 2;
    SRemoteColumnInfo position = GraphedColumn(L"Position", L"m");
    position.m_bDecimalPlaces = false;
    position.m_nPrecision = 4;
    position.m_bForceScientific = true;
    position.m_nDisplayInterval = 5;
    position.m_bDisplayIntervalAuto = true;
    SRemoteColumnInfo latitude = Described(L"Latitude", L"°");
    // Set against m_bDecimalPlaces being false, to show that automatic places win and the
    // precision still counts decimals.
    latitude.m_bAutoDecimal = true;
    latitude.m_bDecimalPlaces = false;
    latitude.m_nGeoRole = kGeoRoleLatitude;
    SRemoteColumnInfo unknownRole = Described(L"Heading", L"°");
    // A number outside the known roles must end as no role and not be taken over as it is.
    unknownRole.m_nGeoRole = 17;
    SRemoteColumnInfo twice = GraphedColumn(L"Double", L"m");
    twice.m_bCalculated = true;
    // The formula names its source column in quotes, and that name has to resolve to the column of
    // this run.
    twice.m_sFormula = L"2*\"Position\"";
    // Five descriptions but four value lists: the calculated column comes last and brings no
    // values.
    SOneRunOfRemoteData run =
        Run({time, position, latitude, unknownRole, twice}, {{0, 1}, {1.5, 2.5}, {45, 46}, {1, 2}});
    run.m_nStartTime = 1700000000;

    // The clock is read before and after the call, so the collect time can be checked as a range
    // even when a second passes in between.
    const int64_t nBefore = GTimeUtils::OSTime();
    const std::vector<GDataSet*> vAdded = Use({run});
    const int64_t nAfter = GTimeUtils::OSTime();
    ASSERT_EQ(vAdded.size(), 1u);
    const std::vector<GColumn*> vMade = Columns(vAdded[0]);
    ASSERT_EQ(vMade.size(), 5u);

    GColumn* pTime = vMade[0];
    // The start time of the run lands on the time column, which then switches its type and format
    // to date and time.
    EXPECT_EQ(pTime->m_nStartTime, 1700000000);
    EXPECT_EQ(pTime->m_sTimeOfDayFormat, Text(L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME"));
    EXPECT_EQ(pTime->m_eDataType, kColumnDataTypeDateAndTime);
    // The collect time is set ten seconds before the moment of use, hence the 10 taken off both
    // bounds.
    EXPECT_GE(pTime->m_nStartCollectTime, nBefore - 10);
    EXPECT_LE(pTime->m_nStartCollectTime, nAfter - 10);
    EXPECT_EQ(pTime->GetPrecision(), 2);
    EXPECT_TRUE(pTime->IsPrecisionDecimal());
    EXPECT_FALSE(pTime->IsAutomaticDecimal());

    GColumn* pPosition = vMade[1];
    EXPECT_FALSE(pPosition->IsPrecisionDecimal());
    EXPECT_EQ(pPosition->GetPrecision(), 4);
    EXPECT_TRUE(pPosition->m_bForceScientific);
    EXPECT_EQ(pPosition->m_nDisplayPPInterval, 5);
    EXPECT_TRUE(pPosition->m_bDisplayPPIntervalAuto);
    EXPECT_EQ(pPosition->m_eDataType, kColumnDataTypeNumbers) << "only the time column shows the time of day";

    EXPECT_TRUE(vMade[2]->IsPrecisionDecimal()) << "automatic places count decimal places";
    EXPECT_TRUE(vMade[2]->IsAutomaticDecimal());
    EXPECT_EQ(vMade[2]->m_eGeoRole, kGeoRoleLatitude);
    EXPECT_EQ(vMade[2]->m_eGeoDisplayType, GGeoDataUtils::s_eGeoDisplay);
    EXPECT_EQ(vMade[3]->m_eGeoRole, kGeoRoleNone) << "a role this program does not know";

    GColumn* pTwice = vMade[4];
    EXPECT_TRUE(pTwice->IsCalculatedColumn());
    EXPECT_TRUE(pTwice->m_bProtected);
    // Twice the positions 1.5 and 2.5.
    ExpectNear(Cells(pTwice), {3, 5}, "calculated from the run's own column");
    EXPECT_TRUE(Graphed(pTime, pTwice));

    // Without a start the time column stays a number column.
    SOneRunOfRemoteData plain = Run({TimeColumn(), GraphedColumn(L"Force", L"N")}, {{0, 1}, {1, 2}});
    const std::vector<GDataSet*> vPlain = Use({plain});
    ASSERT_EQ(vPlain.size(), 1u);
    EXPECT_EQ(Columns(vPlain[0])[0]->m_eDataType, kColumnDataTypeNumbers);
    // Both data sets are in the document at once, so their names must differ.
    EXPECT_NE(vPlain[0]->GetName(), vAdded[0]->GetName()) << "each run gets a data set of its own name";
}

TEST_F(ZIDIBrainRemoteRunsTest, EmptySetsMakeWayAndNoRunChangesNothing)
{
    Use({});
    EXPECT_TRUE(Brain()->m_UndoStack.empty()) << "no run, no undo step";

    // Set up as the latest run but stripped of its cells, so that it counts as empty.
    GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
    for (uint64_t nID : pLatest->GetColumnIDs(true))
        Column(nID)->DeleteAllCells(true);
    // Automatically made and without a column: the kind that is removed when a run arrives.
    GDataSet* pEmptyAuto = World()->AddNewDataSet(cppstring(L"Spare"));
    pEmptyAuto->m_bAutoCreated = true;
    GDataSet* pFilledAuto = World()->AddNewDataSet(cppstring(L"Kept"));
    pFilledAuto->m_bAutoCreated = true;
    // A single cell is enough to keep an automatically made set.
    pFilledAuto->AddNewColumn(L"X")->AddValueCell(1);
    // The name is kept for looking the set up again after the run has been used.
    const cppstring sLatest = pLatest->GetName();

    ASSERT_EQ(Use({Run({TimeColumn(), GraphedColumn(L"Force", L"N")}, {{0, 1}, {1, 2}})}).size(), 1u);
    // The two empty sets fare differently: this one is gone, while the latest one still exists and
    // is merely hidden.
    EXPECT_EQ(World()->GetDataSet(cppstring(L"Spare")), nullptr);
    EXPECT_NE(World()->GetDataSet(cppstring(L"Kept")), nullptr);
    ASSERT_NE(World()->GetDataSet(sLatest), nullptr);
    EXPECT_FALSE(World()->GetDataSet(sLatest)->IsVisible()) << "the empty latest run is hidden";
}

TEST_F(ZIDIBrainRemoteRunsTest, ARunThatCameAsADocumentIsImportedUnderARemoteNameAndItsFileGoes)
{
    // The stand-in interface could not describe itself in a document.
    Manager()->DestroyRUDSource(m_pSource->GetID(), false);
    // The base fixture still refers to the source just destroyed, so its list and pointer are
    // emptied as well.
    m_vSources.clear();
    m_pSource = nullptr;
    GDataSet* pSource = World()->AddNewDataSet(cppstring(L"Stored"));
    GColumn* pTime = pSource->AddNewColumn(L"Time");
    pTime->SetUnits(L"s");
    GColumn* pForce = pSource->AddNewColumn(L"Force");
    pForce->SetUnits(L"N");
    // Times 0, 1, 2 with forces 0, 2, 4.
    for (int i = 0; i < 3; ++i)
    {
        pTime->AddValueCell(i);
        pForce->AddValueCell(2.0 * i);
    }
    const cppstring sPath = TempPath(L"stored.vavu");
    {
        // Turns compression off for the save in this block, because the file is searched and
        // edited as plain text below.
        StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
        GFileRef target(sPath);
        ASSERT_TRUE(Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                                  false, true));
    }
    const std::string sFile = GTextUtils::ConvertUTF16WideStringToUTF8String(sPath);
    std::string sBytes = ReadFileBytes(sFile);
    // Must hold before the insertion: std::string::insert throws when given npos as its position.
    ASSERT_NE(sBytes.find("  <Page>"), std::string::npos);
    // Puts the ID of the time column ahead of the page, naming it as the base column for the graph
    // expected after the import.
    sBytes.insert(sBytes.find("  <Page>"),
                  "<GraphPlotBaseColumnID>" + std::to_string(pTime->GetID()) + "</GraphPlotBaseColumnID>\n");
    WriteFileBytes(sFile, sBytes);

    // Only the file and the name are set; the columns and values are to come from the document
    // itself.
    SOneRunOfRemoteData run;
    run.m_File.Assign(sPath);
    run.m_sName = L"Handheld";
    const std::vector<GDataSet*> vAdded = Use({run});
    ASSERT_FALSE(vAdded.empty());
    const GDataSet* pImported = nullptr;
    for (const GDataSet* pSet : vAdded)
    {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(pSet->GetName().rfind(Text(L"IDSX_BENCHLINK_REMOTE"), 0), 0u) << "a remote name";
        // An import may add more than one data set; the one holding the force column is the one to
        // check.
        if (pSet->GetColumn(L"Force") != nullptr)
            pImported = pSet;
    }
    ASSERT_NE(pImported, nullptr);
    EXPECT_TRUE(Graphed(pImported->GetColumn(L"Time"), pImported->GetColumn(L"Force")));
    // The stored document is deleted once it has been imported.
    EXPECT_FALSE(GFileRef(sPath).OSIsFileExists());
    EXPECT_TRUE(Manager()->m_vRetrievedRuns.empty());
}

TEST_F(ZIDIBrainRemoteRunsTest, ARunDescribedBadlyIsLeftOutAndTheOthersAreUsed)
{
    // The content is no real document. That is enough here, since this file is only put to
    // IsUsable and never imported.
    WriteFileBytes(TempFile("there.vavu"), "stored");
    const auto WithFile = [](const cppstring& sPath, const wchar_t* pName)
    {
        SOneRunOfRemoteData run = Run({}, {{1}}, pName);
        // One value list without a description would be refused on its own, so the good case
        // proves that the file makes the description unnecessary.
        run.m_File.Assign(sPath);
        return run;
    };
    // A time column in minutes needs its values for the conversion from seconds, even when it is
    // marked as calculated. The one in seconds below needs no conversion and may come without.
    SRemoteColumnInfo calculatedMinutes = TimeColumn(L"min");
    calculatedMinutes.m_bCalculated = true;
    SRemoteColumnInfo calculatedSeconds = TimeColumn(L"s");
    calculatedSeconds.m_bCalculated = true;
    const struct
    {
        const char* pName;
        SOneRunOfRemoteData run;
        bool bUsable;
    } aCases[] = {
        {"more value lists than descriptions", Run({TimeColumn()}, {{0, 1}, {2, 3}}, L"Bad A"), false},
        {"a measured column without values",
         Run({TimeColumn(), GraphedColumn(L"F", L"N")}, {{0, 1}}, L"Bad B"), false},
        {"a time column in minutes without values", Run({calculatedMinutes}, {}, L"Bad C"), false},
        {"a calculated time column in seconds needs none", Run({calculatedSeconds}, {}, L"Good A"), true},
        {"a file needs no description", WithFile(TempPath(L"there.vavu"), L"Good B"), true},
        {"a file that is not there", WithFile(TempPath(L"gone.vavu"), L"Bad D"), false},
    };
    // Asks each run directly first, so a failure here can be told apart from one in how the
    // manager uses the runs.
    for (const auto& c : aCases)
        EXPECT_EQ(c.run.IsUsable(), c.bUsable) << c.pName;

    // Emptied so that the alerts found below come from this use alone.
    m_vAlerts.clear();
    // The good run stands between bad ones, so a bad run must neither stop the work nor drag its
    // neighbour along.
    const std::vector<GDataSet*> vAdded =
        Use({aCases[0].run, Run({TimeColumn(), GraphedColumn(L"Force", L"N")}, {{0, 1}, {4, 5}}),
             aCases[1].run, aCases[5].run});
    ASSERT_EQ(vAdded.size(), 1u) << "the good run only";
    ExpectNear(Cells(Columns(vAdded[0])[1]), {4, 5}, "the good run's values");
    // Each refused run is reported under its own name.
    EXPECT_TRUE(Alerted(L"Bad A"));
    EXPECT_TRUE(Alerted(L"Bad B"));
    EXPECT_TRUE(Alerted(L"Bad D")) << "no panel asks for the missing file";
    // Refused runs are cleared away together with the used one.
    EXPECT_TRUE(Manager()->m_vRetrievedRuns.empty());
}
