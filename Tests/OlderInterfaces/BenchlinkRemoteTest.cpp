/*
 * Checks logging away from the computer from set-up to retrieval: the source refuses settings the
 * unit cannot log, stores a description of its columns as a list in the unit, starts the run, and
 * later reads the points back in blocks. A simulated archive attached to the simulated unit
 * answers the list and range requests, and its recorded lists and requests are compared with what
 * the source should have sent. Values given to SetStatusTerm reach the source only when it reads
 * the status, so tests that depend on them call GetStatus before looking at the result. The
 * fixtures build on one another, adding a stored run for the retrieval tests and a planned run
 * with two sensors for the dialog's texts.
 */
#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/SRemoteColumnInfo.h"
#include "BenchlinkUnitFixture.h"
#include "Collection/GCollectionRecord.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/GSimulatedBenchlinkArchive.h"
#include "Support/StAllocationLimit.h"
#include "Support/StDialogHost.h"
#include "Support/StTraceCapture.h"

#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
class BenchlinkRemoteTest : public BenchlinkUnitTest
{
protected:
    void TearDown() override
    {
        // The archive belongs to this fixture and is destroyed before the unit, which belongs to
        // the base. The hook is removed first so that the unit cannot call into the archive while
        // the base is torn down or after the archive is gone.
        m_Unit.SetLabUnitHook(nullptr);
        BenchlinkUnitTest::TearDown();
    }
    // The archive is attached after connecting, so the connection itself runs without it. It is
    // attached even when the connection failed, so callers still have to check for null.
    ZIDIBenchlinkSource* ConnectWithArchive()
    {
        ZIDIBenchlinkSource* pSource = Connect(EBenchlinkTransport::kUSB);
        m_Archive.AttachTo(&m_Unit);
        return pSource;
    }
    static GCollectionRecord* Record() { return Manager()->GetCollectionRecord(true); }
    // Builds the flat list of numbers that should be in the unit: the version 1.1, then each
    // column's text as one number per character, closed by a 0. A text that begins with "Time"
    // gives 1.1, 84, 105, 109, 101, the rest of the text, then 0.
    std::vector<double> ColumnListValues(const std::vector<SRemoteColumnInfo>& vColumns) const
    {
        std::vector<double> v{1.1};
        for (const SRemoteColumnInfo& info : vColumns)
        {
            std::wostringstream out;
            // The same stream operator that describes a column is used here, so this helper checks
            // the framing of the list and not the wording of the text. The test below compares the
            // first characters with literals.
            out << info;
            for (const wchar_t c : out.str())
                v.push_back(static_cast<double>(c));
            v.push_back(0);
        }
        return v;
    }
    size_t CountCommandsStartingWith(const std::string& sStart) const
    {
        const std::vector<std::string> v = m_Unit.Commands();
        return static_cast<size_t>(std::count_if(v.begin(), v.end(), [&](const std::string& s)
                                                 { return s.rfind(sStart, 0) == 0; }));
    }

    GSimulatedBenchlinkArchive m_Archive;
};

TEST_F(BenchlinkRemoteTest, TheColumnListIsAddedAsTheLastListAndReadBackAsTheSameDescriptions)
{
    ZIDIBenchlinkSource* pSource = ConnectWithArchive();
    ASSERT_NE(pSource, nullptr);
    // A list of another origin comes first, so the program's list has to be added behind it as the
    // second one and must not replace it.
    m_Archive.AddList({2.0, 3.0, {1, 2, 3}});
    SRemoteColumnInfo time;
    time.m_sName = L"Time";
    time.m_bTime = true;
    SRemoteColumnInfo data;
    data.m_sName = L"Pressure";
    data.m_sUnits = L"kPa";
    ASSERT_EQ(pSource->SetArchivedRemoteColumnInformation({time, data}), 0);
    std::vector<GSimulatedBenchlinkArchive::SList> vLists = m_Archive.Lists();
    ASSERT_EQ(vLists.size(), 2u);
    EXPECT_EQ(vLists[1].fA, ZIDIBenchlinkSource::kfColumnListIDA);
    EXPECT_EQ(vLists[1].fB, ZIDIBenchlinkSource::kfColumnListIDB);
    EXPECT_EQ(vLists[1].vValues, ColumnListValues({time, data}));
    // Position 0 is the version, so the name starts at position 1.
    EXPECT_EQ(std::vector<double>(vLists[1].vValues.begin() + 1, vLists[1].vValues.begin() + 5),
              (std::vector<double>{'T', 'i', 'm', 'e'}));

    std::vector<SRemoteColumnInfo> vRead;
    ASSERT_EQ(pSource->GetArchivedRemoteColumnInformation(&vRead), 0);
    ASSERT_EQ(vRead.size(), 2u);
    EXPECT_EQ(vRead[0].m_sName, L"Time");
    EXPECT_TRUE(vRead[0].m_bTime);
    EXPECT_EQ(vRead[1].m_sUnits, L"kPa");

    // Set up again: the program's list is replaced in place, not added again.
    data.m_sUnits = L"mmHg";
    ASSERT_EQ(pSource->SetArchivedRemoteColumnInformation({time, data}), 0);
    vLists = m_Archive.Lists();
    ASSERT_EQ(vLists.size(), 2u);
    EXPECT_EQ(vLists[1].vValues, ColumnListValues({time, data}));
}

TEST_F(BenchlinkRemoteTest, TheListIsWrittenOnlyAfterTheCleanUpReportsZeroEvenAfterAShortReply)
{
    ZIDIBenchlinkSource* pSource = ConnectWithArchive();
    ASSERT_NE(pSource, nullptr);
    // The clean-up reports that it is still busy for two polls before it reports zero, and its
    // reply comes out short. The source has to go on polling and must not take the short reply for
    // the end.
    m_Archive.SetCleanUpPolls(2, true);
    SRemoteColumnInfo time;
    time.m_sName = L"Time";
    ASSERT_EQ(pSource->SetArchivedRemoteColumnInformation({time}), 0);
    EXPECT_FALSE(m_Archive.WroteDuringCleanUp());
    // Two busy answers and the zero that ends the wait.
    EXPECT_EQ(m_Archive.CleanUpPollsSeen(), 3);
}

TEST_F(BenchlinkRemoteTest, ANoListOrOtherListLastGivesNoDescriptionsAndAnOversizedListIsNotAskedFor)
{
    ZIDIBenchlinkSource* pSource = ConnectWithArchive();
    ASSERT_NE(pSource, nullptr);
    std::vector<SRemoteColumnInfo> vRead;
    // An archive without lists is a normal state, so the call returns 0 and leaves the result
    // empty. The same goes for a last list whose two identifying numbers are not the program's.
    EXPECT_EQ(pSource->GetArchivedRemoteColumnInformation(&vRead), 0);
    EXPECT_TRUE(vRead.empty());
    m_Archive.AddList({5.0, 6.0, {1}});
    EXPECT_EQ(pSource->GetArchivedRemoteColumnInformation(&vRead), 0);
    EXPECT_TRUE(vRead.empty());

    m_Unit.ClearCommands();
    std::vector<double> vValues;
    // One value above the maximum is refused before anything is sent. The log was cleared just
    // before, so a request found in it could only come from this call.
    EXPECT_EQ(pSource->GetDataListValues(1, ZIDIBenchlinkSource::kMaxDataListValues + 1, &vValues), -1);
    EXPECT_TRUE(vValues.empty());
    EXPECT_EQ(CountCommandsStartingWith("s{201,945"), 0u);
    // A count within the limit goes through on the same list, so the refusal above came from the
    // size and not from the list.
    EXPECT_EQ(pSource->GetDataListValues(1, 1, &vValues), 0);
    EXPECT_EQ(vValues, std::vector<double>{1});
}

TEST_F(BenchlinkRemoteTest, AColumnListOfAnotherVersionOrWithACharacterThatIsNoneIsRefused)
{
    ZIDIBenchlinkSource* pSource = ConnectWithArchive();
    ASSERT_NE(pSource, nullptr);
    // The identifying numbers are right and only the version differs, 7.5 where the program writes
    // 1.1, so the list is recognised as the program's and then refused. Unlike a foreign list,
    // this is an error: -1 and not 0.
    m_Archive.AddList({ZIDIBenchlinkSource::kfColumnListIDA, ZIDIBenchlinkSource::kfColumnListIDB, {7.5, 'T', 0}});
    std::vector<SRemoteColumnInfo> vRead;
    EXPECT_EQ(pSource->GetArchivedRemoteColumnInformation(&vRead), -1);
    EXPECT_TRUE(vRead.empty());
    // The list made last is the one read: characters past any code are never cast.
    for (const double fCharacter : {1e30, -1.0, 2e6})
    {
        // Each pass adds another list behind the earlier ones. 1e30 and -1 do not fit a character
        // type, and converting such a double is undefined in C++; 2e6 would fit an integer but
        // lies above 1114111, the last Unicode code point.
        m_Archive.AddList({ZIDIBenchlinkSource::kfColumnListIDA,
                           ZIDIBenchlinkSource::kfColumnListIDB,
                           {1.1, 'T', fCharacter, 0}});
        EXPECT_EQ(pSource->GetArchivedRemoteColumnInformation(&vRead), -1) << fCharacter;
        EXPECT_TRUE(vRead.empty());
    }
}

// One set of collection settings and the verdict expected on it. The numbers are in seconds.
struct SRefusalCase
{
    // Becomes part of the test's name, so it must be unique and made up of letters and digits
    // only.
    const char* pName;
    EUserCollectMode eMode;
    double fDeltaT;
    double fDuration;
    bool bEventTime;
    const wchar_t* pMessageKey; // null: accepted
};

class BenchlinkRemoteRefusalTest : public BenchlinkRemoteTest, public ::testing::WithParamInterface<SRefusalCase>
{
};

TEST_P(BenchlinkRemoteRefusalTest, SettingsThatCannotBeLoggedRemotelyAreRefusedWithTheirMessage)
{
    ZIDIBenchlinkSource* pSource = ConnectWithArchive();
    ASSERT_NE(pSource, nullptr);
    // Needed for the accepted cases: they could not pass if the source had no sensor able to
    // record on its own.
    ASSERT_FALSE(pSource->GetRemoteSensors().empty());
    GCollectionRecord* pRecord = Record();
    pRecord->m_eUserCollectMode = GetParam().eMode;
    pRecord->m_fDeltaT = GetParam().fDeltaT;
    pRecord->m_fMaxDuration = GetParam().fDuration;
    pRecord->m_bSelectedEventsUseTime = GetParam().bEventTime;
    pRecord->m_bTriggerEnabled = false;
    // Alerts raised while connecting are dropped, so the count below covers this check alone.
    m_vAlerts.clear();
    const bool bOK = pSource->IsRemoteSetupOK();
    EXPECT_EQ(bOK, GetParam().pMessageKey == nullptr);
    if (GetParam().pMessageKey != nullptr)
    {
        ASSERT_EQ(m_vAlerts.size(), 1u);
        cppstring sExpected = QBXResourceStrings::StringValueForKey(GetParam().pMessageKey);
        // The two numbers belong to the OnePointTooMany case: 12288 points asked for and 12287 as
        // the most the unit can hold.
        sExpected = GTextUtils::StringReplace(
            sExpected, QBXResourceStrings::StringValueForKey(L"IDSX_TOO_MANY_REMOTE_POINTS_TOTAL"), L"12288");
        sExpected = GTextUtils::StringReplace(
            sExpected, QBXResourceStrings::StringValueForKey(L"IDSX_TOO_MANY_REMOTE_POINTS_MAX"), L"12287");
        // The alert shows the first sentence as its message and the rest as its informative text.
        ASSERT_FALSE(m_vAlerts[0].empty());
        // The shown message must be the beginning of the expected text. An empty message would be
        // the beginning of any text, which is why it is ruled out first.
        EXPECT_EQ(sExpected.rfind(m_vAlerts[0], 0), 0u) << GTextUtils::ConvertUTF16WideStringToUTF8String(m_vAlerts[0]);
    }
}

// 12287 and 12288 s at one point per second lie on either side of the limit. TooFast asks for just
// 0.1 / 0.00005 = 2000 points, far below that limit, so its refusal can only come from the rate.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BenchlinkRemoteRefusalTest,
    ::testing::Values(
        SRefusalCase{"TimeBased", kUserCollectModeTimeBased, 1, 100, false, nullptr},
        SRefusalCase{"SelectedEvents", kUserCollectModeSelectedEvents, 1, 100, false, nullptr},
        SRefusalCase{"SelectedEventsWithTimes", kUserCollectModeSelectedEvents, 1, 100, true,
                     L"IDSX_COLLECT_NOT_TIME_BASED_OR_SELECTED_EVENTS"},
        SRefusalCase{"EventsWithEntry", kUserCollectModeEventsWithEntry, 1, 100, false,
                     L"IDSX_COLLECT_NOT_TIME_BASED_OR_SELECTED_EVENTS"},
        SRefusalCase{"TooFast", kUserCollectModeTimeBased, 0.00005, 0.1, false, L"IDSX_BENCHLINK_REMOTE_TOO_FAST"},
        SRefusalCase{"JustEnoughPoints", kUserCollectModeTimeBased, 1, 12287, false, nullptr},
        SRefusalCase{"OnePointTooMany", kUserCollectModeTimeBased, 1, 12288, false, L"IDSX_TOO_MANY_REMOTE_POINTS"}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(BenchlinkRemoteTest, AWeakBatteryIsAskedAboutAndNoRefusesTheSetUp)
{
    ZIDIBenchlinkSource* pSource = ConnectWithArchive();
    ASSERT_NE(pSource, nullptr);
    GCollectionRecord* pRecord = Record();
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
    pRecord->m_fDeltaT = 1;
    pRecord->m_fMaxDuration = 100;
    pRecord->m_bTriggerEnabled = false;
    const cppstring sQuestion = QBXResourceStrings::StringValueForKey(L"IDSX_BAD_BATTERY_IN_REMOTE_SETUP");
    struct
    {
        double fBattery;
        int nAnswer; // 0 Yes, 1 No
        bool bAsked;
        bool bOK;
    } kCases[] = {{0, 1, false, true},
                  {1, 1, true, false},
                  {2, 1, true, false},
                  {1, 0, true, true},
                  // A level that is no level is as unknown as no status: nothing to ask about.
                  {std::nan(""), 1, false, true},
                  {1e30, 1, false, true}};
    // Where no question is expected the scripted answer is No, which would refuse the set-up; an
    // accepted set-up then shows that the user was not asked. Levels 1 and 2 are both tried with
    // No, and level 1 also with Yes, which lets the set-up go on.
    for (const auto& c : kCases)
    {
        // There is no GetStatus here on purpose: IsRemoteSetupOK has to read the battery level
        // itself, or each pass would judge the level of an earlier one.
        m_Unit.SetStatusTerm(2, c.fBattery);
        std::vector<cppstring> vAsked;
        GAlertResponder::SetAlertHandler(
            [&vAsked, &c](const SAlertRequest& request)
            {
                vAsked.push_back(request.m_sMessage);
                return c.nAnswer;
            });
        EXPECT_EQ(pSource->IsRemoteSetupOK(), c.bOK) << c.fBattery << " " << c.nAnswer;
        // Only the battery question counts, as another alert may come up in the same check. The
        // alert may show just the first part of the text, so it is compared as a beginning, with
        // empty messages left out.
        const bool bAsked = std::any_of(vAsked.begin(), vAsked.end(), [&](const cppstring& s)
                                        { return !s.empty() && sQuestion.rfind(s, 0) == 0; });
        EXPECT_EQ(bAsked, c.bAsked) << c.fBattery;
    }
}

TEST_F(BenchlinkRemoteTest, SetUpSendsTheSensorsPowerAndStartAndLeavesTheColumnListLast)
{
    ZIDIBenchlinkSource* pSource = ConnectWithArchive();
    ASSERT_NE(pSource, nullptr);
    GCollectionRecord* pRecord = Record();
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
    pRecord->m_fDeltaT = 1;
    pRecord->m_fMaxDuration = 100;
    // Points at 0 to 100 s, one per second, both ends included. The count is set by hand because
    // ComputeNumSamples is not called here, and it appears again in the start command as 101.
    pRecord->m_nNumSamples = 101;
    pRecord->m_bTriggerEnabled = false;
    ASSERT_TRUE(pSource->IsRemoteSetupOK());
    m_Unit.ClearCommands();
    ASSERT_TRUE(pSource->DoRemoteSetup());
    const std::vector<GSimulatedBenchlinkArchive::SList> vLists = m_Archive.Lists();
    ASSERT_EQ(vLists.size(), 1u);
    EXPECT_EQ(vLists[0].fA, ZIDIBenchlinkSource::kfColumnListIDA);
    EXPECT_EQ(vLists[0].vValues, ColumnListValues(pSource->GetRemoteColumnInformation()));
    const std::vector<std::string> vCommands = m_Unit.Commands();
    ASSERT_GE(vCommands.size(), 2u);
    // The power command with the sensor's warm-up time, then the start: interval, samples, 1.
    std::string sPower = Benchlink::MakeCommandString(
        {Benchlink::k_nPowerControlCmdValue, pSource->GetRemoteSensors().front()->m_SensorRecord.WarmUpTime});
    // MakeCommandString ends the command with a character that the unit's log does not keep, so it
    // is removed before the comparison.
    sPower.pop_back();
    EXPECT_EQ(vCommands[vCommands.size() - 2], sPower);
    // The start is the last command of all: the column list and the power are already in place
    // when the unit begins to log.
    EXPECT_EQ(vCommands.back(), "s{3,1,101,1}");
}

TEST_F(BenchlinkRemoteTest, ProtectMarksTheRunUnreadAgainAndClearRemovesOnlyTheProgramsColumnList)
{
    ZIDIBenchlinkSource* pSource = ConnectWithArchive();
    ASSERT_NE(pSource, nullptr);
    m_Archive.AddList({2.0, 3.0, {1, 2, 3}});
    SRemoteColumnInfo time;
    time.m_sName = L"Time";
    time.m_bTime = true;
    ASSERT_EQ(pSource->SetArchivedRemoteColumnInformation({time}), 0);
    ASSERT_EQ(m_Archive.Lists().size(), 2u);

    // 36 is 32 + 4, the state in which a run is finished and not yet retrieved. The source learns
    // of it in two steps: GetStatus reads the terms, and CheckRemoteDataAvailable then draws the
    // conclusion.
    m_Unit.SetStatusTerm(13, 36);
    ASSERT_TRUE(pSource->GetStatus());
    pSource->CheckRemoteDataAvailable();
    ASSERT_TRUE(pSource->IsRemoteDataAvailable());
    m_Unit.ClearCommands();
    pSource->ProtectRemoteData();
    const std::vector<std::string> vProtect = m_Unit.Commands();
    // Makes a matcher for commands that begin with the given text. The pointer is copied and not
    // the text, so it must be a string literal or something else that lives as long.
    const auto Starting = [](const char* pStart)
    { return [pStart](const std::string& s) { return s.rfind(pStart, 0) == 0; }; };
    const auto itClear = std::find_if(vProtect.begin(), vProtect.end(), Starting("s{5, 0, 0, 0, 0, 0}"));
    ASSERT_NE(itClear, vProtect.end());
    // The search starts at the clearing command, so the -2 command must come after it; one sent
    // earlier would not be found.
    EXPECT_NE(std::find_if(itClear, vProtect.end(), Starting("s{5, -2}")), vProtect.end());
    EXPECT_EQ(m_Archive.Lists().size(), 2u);

    // Only the last list is a candidate for removal, and it goes only if it is the program's own.
    // That leaves the foreign list {1, 2, 3} in last place for the second call below.
    pSource->ClearRemoteData();
    const std::vector<GSimulatedBenchlinkArchive::SList> vLists = m_Archive.Lists();
    ASSERT_EQ(vLists.size(), 1u);
    EXPECT_EQ(vLists[0].vValues, (std::vector<double>{1, 2, 3}));

    // A list of someone else's last is never deleted, and nothing is sent without a run to clear.
    pSource->ClearRemoteData();
    EXPECT_EQ(m_Archive.Lists().size(), 1u);
    // 32 without the 4 means that there is no run waiting, and ClearRemoteData then sends nothing
    // at all. The log is cleared after the status is read so that the status request does not
    // count.
    m_Unit.SetStatusTerm(13, 32);
    ASSERT_TRUE(pSource->GetStatus());
    pSource->CheckRemoteDataAvailable();
    m_Unit.ClearCommands();
    pSource->ClearRemoteData();
    EXPECT_TRUE(m_Unit.Commands().empty());
}

TEST_F(BenchlinkRemoteTest, RemoteDataIsAvailableOnlyWhenTheRunIsDoneAndUnretrieved)
{
    ZIDIBenchlinkSource* pSource = ConnectWithArchive();
    ASSERT_NE(pSource, nullptr);
    // A state that is no state (NaN, beyond the flags, the bad value -1 that holds every bit) offers nothing.
    for (const auto& [nState, bAvailable] : std::vector<std::pair<double, bool>>{
             {36, true}, {32, false}, {4, false}, {std::nan(""), false}, {1e30, false}, {-1, false}})
    {
        // 36 holds both flags, 32 and 4, and neither is enough by itself. A plain test of the bits
        // would accept -1, which has them all set, and NaN or 1e30 cannot be converted to an
        // integer at all; the state's range therefore has to be checked before its bits.
        m_Unit.SetStatusTerm(13, nState);
        ASSERT_TRUE(pSource->GetStatus());
        pSource->CheckRemoteDataAvailable();
        EXPECT_EQ(pSource->IsRemoteDataAvailable(), bAvailable) << nState;
    }
}
} // namespace

namespace
{
// Consecutive numbers, Ramp(3, 100) being 100, 101, 102, so that a value read back tells its
// position and a shifted or repeated block is noticed.
std::vector<double> Ramp(size_t n, double fStart)
{
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = fStart + static_cast<double>(i);
    return v;
}

class BenchlinkRetrievalTest : public BenchlinkRemoteTest
{
protected:
    // Connects a unit with two analog channels that holds a finished run of 250 points for each.
    // fLast goes into the status and is what the source plans its requests by, so it may name
    // fewer points than are stored, or a number that makes no sense.
    ZIDIBenchlinkSource* ConnectWithRun(double fTrigger, double fLast)
    {
        m_Unit.SetAutoID(2, 2);
        m_Unit.SetField(2, SimulatedBenchlink::EField::kAnalog);
        ZIDIBenchlinkSource* pSource = ConnectWithArchive();
        // Term 4 is the interval between points, 5 what triggered the run, 13 the state, 14 the
        // first point and 15 the last. They are set after connecting, so the status is read once
        // more below to let the source see them.
        m_Unit.SetStatusTerm(4, 0.5);
        m_Unit.SetStatusTerm(5, fTrigger);
        m_Unit.SetStatusTerm(13, 36);
        m_Unit.SetStatusTerm(14, 1);
        m_Unit.SetStatusTerm(15, fLast);
        // Channel 1 holds 100 to 349 and channel 2 holds 500 to 749. The values do not overlap, so
        // mixed-up channels would show.
        m_Archive.SetStoredRun({{1, Ramp(250, 100)}, {2, Ramp(250, 500)}});
        if (pSource != nullptr)
            pSource->GetStatus();
        return pSource;
    }
};

TEST_F(BenchlinkRetrievalTest, AStoredRunComesBackInRangesOfAHundredWithATimeColumnAndDefaultNames)
{
    ZIDIBenchlinkSource* pSource = ConnectWithRun(0, 250);
    ASSERT_NE(pSource, nullptr);
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sError;
    pSource->DoRetrieveRemoteData(&vRuns, &sError);
    EXPECT_TRUE(sError.empty()) << GTextUtils::ConvertUTF16WideStringToUTF8String(sError);
    ASSERT_EQ(vRuns.size(), 1u);
    ASSERT_EQ(vRuns[0].m_vData.size(), 3u);
    EXPECT_EQ(vRuns[0].m_vData[0].size(), 250u);
    // The time column is not stored in the unit but worked out from the interval, so the second
    // point is at 0.5.
    EXPECT_EQ(vRuns[0].m_vData[0][1], 0.5);
    EXPECT_EQ(vRuns[0].m_vData[1], Ramp(250, 100));
    EXPECT_EQ(vRuns[0].m_vData[2], Ramp(250, 500));
    // 250 points make three passes, 1 to 100, 101 to 200 and 201 to 250. Within a pass both
    // channels are asked before the next range begins, so after each finished pass all columns are
    // equally long.
    EXPECT_EQ(m_Archive.RangeRequests(),
              (std::vector<std::vector<double>>{{5, 1, 0, 1, 100}, {5, 2, 0, 1, 100}, {5, 1, 0, 101, 200},
                                                {5, 2, 0, 101, 200}, {5, 1, 0, 201, 250}, {5, 2, 0, 201, 250}}));
    ASSERT_EQ(vRuns[0].m_vColumns.size(), 3u);
    EXPECT_TRUE(vRuns[0].m_vColumns[0].m_bTime);
    // No column list was written in this test, so the data columns fall back on the default name.
    EXPECT_EQ(vRuns[0].m_vColumns[1].m_sName, QBXResourceStrings::StringValueForKey(L"IDSX_REMOTE_DATA_COLUMN_NAME"));
}

TEST_F(BenchlinkRetrievalTest, TheColumnListNamesTheColumnsAndAnEventRunCountsFromOne)
{
    ZIDIBenchlinkSource* pSource = ConnectWithRun(6, 3);
    ASSERT_NE(pSource, nullptr);
    SRemoteColumnInfo time;
    time.m_sName = L"Time";
    time.m_bTime = true;
    SRemoteColumnInfo first;
    first.m_sName = L"Pressure";
    SRemoteColumnInfo second;
    second.m_sName = L"Temperature";
    ASSERT_EQ(pSource->SetArchivedRemoteColumnInformation({time, first, second}), 0);
    m_Unit.ClearCommands();
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sError;
    pSource->DoRetrieveRemoteData(&vRuns, &sError);
    ASSERT_EQ(vRuns.size(), 1u);
    // With 6 as the trigger the run was logged by events, and the first column holds the event
    // numbers 1, 2, 3 in place of times 0.5 s apart. The status names 3 as the last point, so only
    // three of the 250 stored points are fetched.
    EXPECT_EQ(vRuns[0].m_vData[0], (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(vRuns[0].m_vData[1], (std::vector<double>{100, 101, 102}));
    ASSERT_EQ(vRuns[0].m_vColumns.size(), 3u);
    EXPECT_EQ(vRuns[0].m_vColumns[2].m_sName, L"Temperature");
    EXPECT_TRUE(m_Unit.SawCommand("s{6,0}"));
}

// The unit is given the retrieval's whole patience on real time: more than a thousand looks 10 ms apart without
// growth. An answering channel's reply arrives well within that, so only the silent one reaches the limit.
TEST_F(BenchlinkRetrievalTest, AChannelThatFallsSilentEndsTheRetrievalWithATimeOutAndKeepsTheFinishedPasses)
{
    ZIDIBenchlinkSource* pSource = ConnectWithRun(0, 250);
    ASSERT_NE(pSource, nullptr);
    // Channel 1 stops answering at the range that begins with point 101. The first pass is
    // therefore complete for both channels, and the second breaks off at its first request.
    m_Archive.SetSilentChannel(1, 101);
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sError;
    const int64_t nStart = GTimeUtils::OSGetTimeStamp();
    pSource->DoRetrieveRemoteData(&vRuns, &sError);
    EXPECT_GE(GTimeUtils::OSGetTimeStamp() - nStart, 10000);
    ASSERT_EQ(vRuns.size(), 1u);
    EXPECT_EQ(sError, GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_REMOTE_TIMEOUT"),
                                                QBXResourceStrings::StringValueForKey(L"IDSX_REMOTE_SOURCE"),
                                                vRuns[0].m_sName));
    ASSERT_EQ(vRuns[0].m_vData.size(), 3u);
    // Every column ends with the last finished pass, 100 points, so the run that is kept has
    // columns of equal length.
    EXPECT_EQ(vRuns[0].m_vData[1], Ramp(100, 100));
    EXPECT_EQ(vRuns[0].m_vData[2], Ramp(100, 500));
    // The silent range was asked for once and nothing after it.
    EXPECT_EQ(m_Archive.RangeRequests(),
              (std::vector<std::vector<double>>{{5, 1, 0, 1, 100}, {5, 2, 0, 1, 100}, {5, 1, 0, 101, 200}}));
}

// The first and last point as the unit's status claims them. They are doubles, as the status terms
// are, so that a case can hold NaN, infinity or a number beyond any integer type.
struct SStoredRunCase
{
    const char* pName;
    double fFirst;
    double fLast;
};

class BenchlinkHostileRunTest : public BenchlinkRetrievalTest,
                                public ::testing::WithParamInterface<SStoredRunCase>
{
};

TEST_P(BenchlinkHostileRunTest, ARunTheUnitCannotHoldFailsTheRetrievalAndSizesNothing)
{
    const SStoredRunCase& c = GetParam();
    ZIDIBenchlinkSource* pSource = ConnectWithRun(0, c.fLast);
    ASSERT_NE(pSource, nullptr);
    // ConnectWithRun has already set the first point to 1 and read the status, so the new value
    // needs another GetStatus to reach the source.
    m_Unit.SetStatusTerm(14, c.fFirst);
    ASSERT_TRUE(pSource->GetStatus());
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sError;
    StTraceCapture traces;
    {
        // The limit covers the retrieval alone. A buffer sized from the claimed count would exceed
        // it: 2147483647 doubles of 8 bytes take about 16 GiB. The check of Refused() stays inside
        // the block, while the limit is in force.
        StAllocationLimit limit(kAllocationLimitOneGiB);
        pSource->DoRetrieveRemoteData(&vRuns, &sError);
        EXPECT_EQ(StAllocationLimit::Refused(), 0u)
            << StAllocationLimit::LargestRefused() << " bytes asked for";
    }
    EXPECT_TRUE(vRuns.empty());
    EXPECT_EQ(sError, GTextUtils::StringReplace(
                          QBXResourceStrings::StringValueForKey(L"IDSX_COULD_NOT_CONNECT_FOR_REMOTE"),
                          QBXResourceStrings::StringValueForKey(L"IDSX_REMOTE_SOURCE"),
                          pSource->GetDescription(false)));
    // The user's message only says that the connection failed; the trace text tells this refusal
    // apart from other causes of the same message.
    EXPECT_NE(traces.Text().find(L"which it cannot hold"), cppstring::npos);
    EXPECT_TRUE(m_Archive.RangeRequests().empty()) << "nothing asked for";
}

// The interface stores at most 12287 points: a count or first point past them is no run it holds.
INSTANTIATE_TEST_SUITE_P(
    Counts, BenchlinkHostileRunTest,
    ::testing::Values(SStoredRunCase{"LargestInt32", 1, 2147483647.0},
                      SStoredRunCase{"TwoTo32", 1, 4294967296.0}, SStoredRunCase{"TenTo11", 1, 1e11},
                      SStoredRunCase{"TenTo30", 1, 1e30}, SStoredRunCase{"NaN", 1, std::nan("")},
                      SStoredRunCase{"Infinite", 1, HUGE_VAL}, SStoredRunCase{"Negative", 1, -1},
                      SStoredRunCase{"OnePastTheMemory", 1, 12288}, SStoredRunCase{"FirstTenTo30", 1e30, 250},
                      SStoredRunCase{"FirstNegative", -1, 250},
                      SStoredRunCase{"FirstInfinite", HUGE_VAL, 250}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(BenchlinkRetrievalTest, NoStoredPointsGiveAnErrorAndNoRun)
{
    // The first point is 1 and the last 0, so the range is empty. That is reported as an error and
    // not as a run with empty columns.
    ZIDIBenchlinkSource* pSource = ConnectWithRun(0, 0);
    ASSERT_NE(pSource, nullptr);
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sError;
    pSource->DoRetrieveRemoteData(&vRuns, &sError);
    EXPECT_TRUE(vRuns.empty());
    EXPECT_FALSE(sError.empty());
}
} // namespace

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The placeholder is itself a key: its text is looked up in the resources and then replaced in the
// message, so a test holds no wording of its own.
cppstring Replaced(const wchar_t* pKey, const wchar_t* pPlaceholder, const cppstring& sValue)
{
    return GTextUtils::StringReplace(Text(pKey), Text(pPlaceholder), sValue);
}

// A number as the dialog's texts write it.
cppstring Number(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral);
}

// The remote set-up dialog's texts, from a unit with a sensor on each of its first two channels.
class BenchlinkRemoteTextsTest : public BenchlinkRemoteTest
{
protected:
    ZIDIBenchlinkSource* ConnectTwoSensors()
    {
        m_Unit.SetAutoID(2, 2);
        m_Unit.SetField(2, SimulatedBenchlink::EField::kAnalog);
        ZIDIBenchlinkSource* pSource = ConnectWithArchive();
        PlanRemoteLoggableRun(Record());
        return pSource;
    }
    // Four lines for rate, duration, samples per sensor and total, each closed by a carriage
    // return, the last one too. The rate takes the singular of the unit and the duration the
    // plural.
    static cppstring Settings(const cppstring& sRate, const cppstring& sDuration, uint64_t nSamples, uint64_t nTotal)
    {
        const cppstring sSeconds = GTimeUtils::GetStringFromTimeUnit(kTimeUnitSeconds, false, false);
        const cppstring sSecondsPlural = GTimeUtils::GetStringFromTimeUnit(kTimeUnitSeconds, false, true);
        const cppstring sCR(1, L'\r');
        return GTextUtils::StringReplace(Replaced(L"IDSX_REMOTE_RATE", L"IDSX_REMOTE_RATE_SUB1", sRate),
                                         Text(L"IDSX_REMOTE_RATE_SUB2"), sSeconds) +
               sCR +
               GTextUtils::StringReplace(
                   Replaced(L"IDSX_REMOTE_DURATION", L"IDSX_REMOTE_DURATION_SUB1", sDuration),
                   Text(L"IDSX_REMOTE_DURATION_SUB2"), sSecondsPlural) +
               sCR +
               Replaced(L"IDSX_REMOTE_SAMPLESTOCOLLECT", L"IDSX_REMOTE_SAMPLESTOCOLLECT_SUB", std::to_wstring(nSamples)) +
               sCR +
               Replaced(L"IDSX_REMOTE_TOTALDATAPOINTS", L"IDSX_REMOTE_TOTALDATAPOINTS_SUB", std::to_wstring(nTotal)) +
               sCR;
    }
};

TEST_F(BenchlinkRemoteTextsTest, TheSettingsGiveRateDurationSamplesAndTotalHeldToTheUnitsMemory)
{
    ZIDIBenchlinkSource* pSource = ConnectTwoSensors();
    ASSERT_NE(pSource, nullptr);
    ASSERT_EQ(pSource->GetRemoteSensors().size(), 2u);
    GCollectionRecord* pRecord = Record();
    struct
    {
        EUserCollectMode eMode;
        uint64_t nSamples;
        cppstring sExpected;
    } kCases[] = {
        {kUserCollectModeTimeBased, 21, Settings(Number(2), Number(10), 21, 42)},
        // Two sensors share the 12287 points: each takes 6143 at most, the total stops at 12287.
        {kUserCollectModeTimeBased, 20000, Settings(Number(2), Number(10), 6143, 12287)},
        {kUserCollectModeSelectedEvents, 21, Text(L"IDSX_NO_REMOTE_DESCRIPTION")},
        {kUserCollectModeEventsWithEntry, 21, Text(L"IDSX_NO_REMOTE_DESCRIPTION")},
    };
    // The planned run has 2 points per second for 10 s, which makes 2 * 10 + 1 = 21 samples and 42
    // for two sensors. With 20000 samples each figure is limited by itself: 12287 / 2 is rounded
    // down to 6143, and the total of 40000 is cut to 12287, not to 2 * 6143 = 12286.
    for (const auto& c : kCases)
    {
        pRecord->m_eUserCollectMode = c.eMode;
        pRecord->m_nNumSamples = c.nSamples;
        EXPECT_EQ(pSource->GetDescriptionForRemoteSettings(), c.sExpected) << c.eMode << " " << c.nSamples;
    }
}

TEST_F(BenchlinkRemoteTextsTest, TheInstructionsFollowTheFirmwareAndTheMode)
{
    ZIDIBenchlinkSource* pSource = ConnectTwoSensors();
    ASSERT_NE(pSource, nullptr);
    struct
    {
        double fFirmware;
        EUserCollectMode eMode;
        const wchar_t* pSecond;
        const wchar_t* pThird;
    } kCases[] = {
        {6.0626, kUserCollectModeTimeBased, L"IDSX_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS2",
         L"IDSX_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS3"},
        {6.0627, kUserCollectModeSelectedEvents, L"IDSX_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS2_NEWER",
         L"IDSX_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS4"},
        {7.1, kUserCollectModeTimeBased, L"IDSX_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS2_NEWER",
         L"IDSX_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS3"},
    };
    // The second paragraph depends on the firmware alone, with the newer text from 6.0627 on, and
    // the third on the mode alone.
    for (const auto& c : kCases)
    {
        m_Unit.SetStatusTerm(0, c.fFirmware);
        ASSERT_TRUE(pSource->GetStatus());
        Record()->m_eUserCollectMode = c.eMode;
        EXPECT_EQ(pSource->GetRemoteInstructions(), Text(L"IDSX_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS1") + L"\r\r" +
                                                        Text(c.pSecond) + L"\r\r" + Text(c.pThird))
            << c.fFirmware;
    }
}

TEST_F(BenchlinkRemoteTextsTest, SensorsBatteryCurrentAndWarmUpAreDescribed)
{
    ZIDIBenchlinkSource* pSource = ConnectTwoSensors();
    ASSERT_NE(pSource, nullptr);
    ZIDISensor* pFirst = SensorOn(pSource, 1);
    ZIDISensor* pSecond = SensorOn(pSource, 2);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);

    // The battery from the status last read: 0 is good, 1 low, anything else very low.
    for (const auto& [fLevel, pKey] : std::vector<std::pair<double, const wchar_t*>>{
             {0, L"IDSX_BATTERY_OK"}, {1, L"IDSX_BATTERY_LOW"}, {2, L"IDSX_BATTERY_REALLY_LOW"}})
    {
        m_Unit.SetStatusTerm(2, fLevel);
        ASSERT_TRUE(pSource->GetStatus());
        // Cleared after the status is read, so the check for an empty log shows that the
        // description comes from the status already held and sends nothing to the unit.
        m_Unit.ClearCommands();
        EXPECT_EQ(pSource->GetDescriptionForBatteryStatus(),
                  Replaced(L"IDSX_BENCHLINKBATTERYSTATUS", L"IDSX_BENCHLINKBATTERYSTATUS_SUB", Text(pKey)));
        EXPECT_TRUE(m_Unit.Commands().empty());
    }

    // The mean current of the sensors that record remotely, with one place.
    pFirst->m_SensorRecord.AvgCurrent = 10;
    pSecond->m_SensorRecord.AvgCurrent = 30;
    // (10 + 30) / 2 gives 20.0. Once the second sensor can no longer record on its own, further
    // down, only the 10 of the first is left.
    EXPECT_EQ(pSource->GetDescriptionForSensorCurrentReq(),
              Replaced(L"IDSX_SENSORCURRENTREQUIREMENTS", L"IDSX_SENSORCURRENTREQUIREMENTS_SUB", L"20.0"));

    // The longest warm-up, none when no sensor warms up.
    pFirst->m_SensorRecord.WarmUpTime = 0;
    pSecond->m_SensorRecord.WarmUpTime = 0;
    EXPECT_TRUE(pSource->GetDescriptionForWarmUpTime().empty());
    // The longer time counts, not the sum: 5 and 12 give 12, since the sensors warm up together.
    pFirst->m_SensorRecord.WarmUpTime = 5;
    pSecond->m_SensorRecord.WarmUpTime = 12;
    EXPECT_EQ(pSource->GetDescriptionForWarmUpTime(), Replaced(L"IDSX_WARMUPTIME", L"IDSX_WARMUPTIME_SUB", Number(12)));

    // A line per sensor; one that cannot record on its own says so, and counts no more for the current.
    pSecond->m_SensorRecord.UserRemoteSupported = false;
    const auto Line = [](const ZIDISensor* pSensor)
    {
        return Benchlink::GetFullUserChannelName(pSensor->m_nChannelIndex) + Text(L"IDSX_COLON") + Text(L"IDSX_SPACE") +
               pSensor->m_SensorRecord.LocalName + pSensor->GetDisplayedUnitsWithParens();
    };
    EXPECT_EQ(pSource->GetDescriptionForRemoteSensors(),
              Line(pFirst) + L"\r" + Line(pSecond) + Text(L"IDSX_SPACE") + Text(L"IDSX_REMOTE_UNSUPPORTED") + L"\r");
    EXPECT_EQ(pSource->GetDescriptionForSensorCurrentReq(),
              Replaced(L"IDSX_SENSORCURRENTREQUIREMENTS", L"IDSX_SENSORCURRENTREQUIREMENTS_SUB", L"10.0"));
}

TEST_F(BenchlinkRemoteTextsTest, TheDialogShowsTheTextsAndOnlyOKGoesOnToTheSetUp)
{
    ZIDIBenchlinkSource* pSource = ConnectTwoSensors();
    ASSERT_NE(pSource, nullptr);
    StDialogHost host;
    // Cancel through the manager's set-up: nothing reaches the unit's memory.
    host.Script({StDialogHost::Cancel()});
    Manager()->DoRemoteSetup(pSource->GetID());
    EXPECT_EQ(host.m_vShown, std::vector<std::string>{"BenchlinkRemoteSetupDlg"});
    EXPECT_TRUE(m_Archive.Lists().empty());

    host.Script({StDialogHost::OK()});
    EXPECT_TRUE(pSource->DoRemoteSetupDlg());
    // The host's record keeps growing: one entry from the cancelled dialog and one from this.
    ASSERT_EQ(host.m_vShown.size(), 2u);
    EXPECT_EQ(host.Text("mBenchlinkRemoteSetupInstructions1"), pSource->GetRemoteInstructions());
    EXPECT_EQ(host.Text("mBenchlinkRemoteSetupMode"),
              GCollectionRecord::GetDescriptionForUserCollectMode(kUserCollectModeTimeBased));
    EXPECT_EQ(host.Text("mBenchlinkRemoteSetupSettings"), Settings(Number(2), Number(10), 21, 42));
    EXPECT_EQ(host.Text("mBenchlinkRemoteSetupSensors"), pSource->GetDescriptionForRemoteSensors());
    EXPECT_EQ(host.Text("mBenchlinkRemoteSetupBattery"), pSource->GetDescriptionForBatteryStatus());
    EXPECT_EQ(host.Text("mBenchlinkRemoteSetupCurreq"), pSource->GetDescriptionForSensorCurrentReq());
    EXPECT_EQ(host.Text("mBenchlinkRemoteSetupWarmup"), pSource->GetDescriptionForWarmUpTime());
    // OK only makes DoRemoteSetupDlg return true. Writing the column list and starting the run is
    // left to DoRemoteSetup, so the archive is still empty here.
    EXPECT_TRUE(m_Archive.Lists().empty());
}
} // namespace
