#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/SRemoteColumnInfo.h"
#include "BenchlinkUnitFixture.h"
#include "Collection/GCollectionRecord.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "Support/Simulated/GSimulatedBenchlinkArchive.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"

#include <algorithm>
#include <sstream>

namespace
{
class BenchlinkRemoteTest : public BenchlinkUnitTest
{
protected:
    void TearDown() override
    {
        m_Unit.SetLabUnitHook(nullptr);
        BenchlinkUnitTest::TearDown();
    }
    ZIDIBenchlinkSource* ConnectWithArchive()
    {
        ZIDIBenchlinkSource* pSource = Connect(EBenchlinkTransport::kUSB);
        m_Archive.AttachTo(&m_Unit);
        return pSource;
    }
    static GCollectionRecord* Record() { return Manager()->GetCollectionRecord(true); }
    std::vector<double> ColumnListValues(const std::vector<SRemoteColumnInfo>& vColumns) const
    {
        std::vector<double> v{1.1};
        for (const SRemoteColumnInfo& info : vColumns)
        {
            std::wostringstream out;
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
    m_Archive.SetCleanUpPolls(2, true);
    SRemoteColumnInfo time;
    time.m_sName = L"Time";
    ASSERT_EQ(pSource->SetArchivedRemoteColumnInformation({time}), 0);
    EXPECT_FALSE(m_Archive.WroteDuringCleanUp());
    EXPECT_EQ(m_Archive.CleanUpPollsSeen(), 3);
}

TEST_F(BenchlinkRemoteTest, ANoListOrOtherListLastGivesNoDescriptionsAndAnOversizedListIsNotAskedFor)
{
    ZIDIBenchlinkSource* pSource = ConnectWithArchive();
    ASSERT_NE(pSource, nullptr);
    std::vector<SRemoteColumnInfo> vRead;
    EXPECT_EQ(pSource->GetArchivedRemoteColumnInformation(&vRead), 0);
    EXPECT_TRUE(vRead.empty());
    m_Archive.AddList({5.0, 6.0, {1}});
    EXPECT_EQ(pSource->GetArchivedRemoteColumnInformation(&vRead), 0);
    EXPECT_TRUE(vRead.empty());

    m_Unit.ClearCommands();
    std::vector<double> vValues;
    EXPECT_EQ(pSource->GetDataListValues(1, ZIDIBenchlinkSource::kMaxDataListValues + 1, &vValues), -1);
    EXPECT_TRUE(vValues.empty());
    EXPECT_EQ(CountCommandsStartingWith("s{201,945"), 0u);
    EXPECT_EQ(pSource->GetDataListValues(1, 1, &vValues), 0);
    EXPECT_EQ(vValues, std::vector<double>{1});
}

TEST_F(BenchlinkRemoteTest, AColumnListOfAnotherVersionIsRefused)
{
    ZIDIBenchlinkSource* pSource = ConnectWithArchive();
    ASSERT_NE(pSource, nullptr);
    m_Archive.AddList({ZIDIBenchlinkSource::kfColumnListIDA, ZIDIBenchlinkSource::kfColumnListIDB, {7.5, 'T', 0}});
    std::vector<SRemoteColumnInfo> vRead;
    EXPECT_EQ(pSource->GetArchivedRemoteColumnInformation(&vRead), -1);
    EXPECT_TRUE(vRead.empty());
}

struct SRefusalCase
{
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
    ASSERT_FALSE(pSource->GetRemoteSensors().empty());
    GCollectionRecord* pRecord = Record();
    pRecord->m_eUserCollectMode = GetParam().eMode;
    pRecord->m_fDeltaT = GetParam().fDeltaT;
    pRecord->m_fMaxDuration = GetParam().fDuration;
    pRecord->m_bSelectedEventsUseTime = GetParam().bEventTime;
    pRecord->m_bTriggerEnabled = false;
    m_vAlerts.clear();
    const bool bOK = pSource->IsRemoteSetupOK();
    EXPECT_EQ(bOK, GetParam().pMessageKey == nullptr);
    if (GetParam().pMessageKey != nullptr)
    {
        ASSERT_EQ(m_vAlerts.size(), 1u);
        cppstring sExpected = QBXResourceStrings::StringValueForKey(GetParam().pMessageKey);
        sExpected = GTextUtils::StringReplace(
            sExpected, QBXResourceStrings::StringValueForKey(L"IDSX_TOO_MANY_REMOTE_POINTS_TOTAL"), L"12288");
        sExpected = GTextUtils::StringReplace(
            sExpected, QBXResourceStrings::StringValueForKey(L"IDSX_TOO_MANY_REMOTE_POINTS_MAX"), L"12287");
        // The alert shows the first sentence as its message and the rest as its informative text.
        ASSERT_FALSE(m_vAlerts[0].empty());
        EXPECT_EQ(sExpected.rfind(m_vAlerts[0], 0), 0u) << GTextUtils::ConvertUTF16WideStringToUTF8String(m_vAlerts[0]);
    }
}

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
    } kCases[] = {{0, 1, false, true}, {1, 1, true, false}, {2, 1, true, false}, {1, 0, true, true}};
    for (const auto& c : kCases)
    {
        m_Unit.SetStatusTerm(2, c.fBattery);
        std::vector<cppstring> vAsked;
        GAlertResponder::SetAlertHandler(
            [&vAsked, &c](const SAlertRequest& request)
            {
                vAsked.push_back(request.m_sMessage);
                return c.nAnswer;
            });
        EXPECT_EQ(pSource->IsRemoteSetupOK(), c.bOK) << c.fBattery << " " << c.nAnswer;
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
    sPower.pop_back();
    EXPECT_EQ(vCommands[vCommands.size() - 2], sPower);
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

    m_Unit.SetStatusTerm(13, 36);
    ASSERT_TRUE(pSource->GetStatus());
    pSource->CheckRemoteDataAvailable();
    ASSERT_TRUE(pSource->IsRemoteDataAvailable());
    m_Unit.ClearCommands();
    pSource->ProtectRemoteData();
    const std::vector<std::string> vProtect = m_Unit.Commands();
    const auto Starting = [](const char* pStart)
    { return [pStart](const std::string& s) { return s.rfind(pStart, 0) == 0; }; };
    const auto itClear = std::find_if(vProtect.begin(), vProtect.end(), Starting("s{5, 0, 0, 0, 0, 0}"));
    ASSERT_NE(itClear, vProtect.end());
    EXPECT_NE(std::find_if(itClear, vProtect.end(), Starting("s{5, -2}")), vProtect.end());
    EXPECT_EQ(m_Archive.Lists().size(), 2u);

    pSource->ClearRemoteData();
    const std::vector<GSimulatedBenchlinkArchive::SList> vLists = m_Archive.Lists();
    ASSERT_EQ(vLists.size(), 1u);
    EXPECT_EQ(vLists[0].vValues, (std::vector<double>{1, 2, 3}));

    // A list of someone else's last is never deleted, and nothing is sent without a run to clear.
    pSource->ClearRemoteData();
    EXPECT_EQ(m_Archive.Lists().size(), 1u);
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
    for (const auto& [nState, bAvailable] : std::vector<std::pair<double, bool>>{{36, true}, {32, false}, {4, false}})
    {
        m_Unit.SetStatusTerm(13, nState);
        ASSERT_TRUE(pSource->GetStatus());
        pSource->CheckRemoteDataAvailable();
        EXPECT_EQ(pSource->IsRemoteDataAvailable(), bAvailable) << nState;
    }
}
} // namespace

namespace
{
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
    ZIDIBenchlinkSource* ConnectWithRun(double fTrigger, double fLast)
    {
        m_Unit.SetAutoID(2, 2);
        m_Unit.SetField(2, SimulatedBenchlink::EField::kAnalog);
        ZIDIBenchlinkSource* pSource = ConnectWithArchive();
        m_Unit.SetStatusTerm(4, 0.5);
        m_Unit.SetStatusTerm(5, fTrigger);
        m_Unit.SetStatusTerm(13, 36);
        m_Unit.SetStatusTerm(14, 1);
        m_Unit.SetStatusTerm(15, fLast);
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
    EXPECT_EQ(vRuns[0].m_vData[0][1], 0.5);
    EXPECT_EQ(vRuns[0].m_vData[1], Ramp(250, 100));
    EXPECT_EQ(vRuns[0].m_vData[2], Ramp(250, 500));
    EXPECT_EQ(m_Archive.RangeRequests(),
              (std::vector<std::vector<double>>{{5, 1, 0, 1, 100}, {5, 2, 0, 1, 100}, {5, 1, 0, 101, 200},
                                                {5, 2, 0, 101, 200}, {5, 1, 0, 201, 250}, {5, 2, 0, 201, 250}}));
    ASSERT_EQ(vRuns[0].m_vColumns.size(), 3u);
    EXPECT_TRUE(vRuns[0].m_vColumns[0].m_bTime);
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
    EXPECT_EQ(vRuns[0].m_vData[0], (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(vRuns[0].m_vData[1], (std::vector<double>{100, 101, 102}));
    ASSERT_EQ(vRuns[0].m_vColumns.size(), 3u);
    EXPECT_EQ(vRuns[0].m_vColumns[2].m_sName, L"Temperature");
    EXPECT_TRUE(m_Unit.SawCommand("s{6,0}"));
}

TEST_F(BenchlinkRetrievalTest, NoStoredPointsGiveAnErrorAndNoRun)
{
    ZIDIBenchlinkSource* pSource = ConnectWithRun(0, 0);
    ASSERT_NE(pSource, nullptr);
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sError;
    pSource->DoRetrieveRemoteData(&vRuns, &sError);
    EXPECT_TRUE(vRuns.empty());
    EXPECT_FALSE(sError.empty());
}
} // namespace
