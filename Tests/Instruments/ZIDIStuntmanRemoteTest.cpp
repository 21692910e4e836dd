// Stored runs of the wireless dynamics sensor unit on the simulated unit: the run list and the memory
// accounting, the checks before a set-up and the record it sends, retrieval with its time columns, deletion
// with header pruning, the units offering runs, and the texts that describe a coming run.
#include "Acquisition/SOneRunOfRemoteData.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Instruments/Stuntman/GBlobProtocol.h"
#include "Instruments/Stuntman/SStuntmanRetrieveRemoteData.h"
#include "Instruments/StuntmanFixture.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDISensor.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace GBlobProtocol;

namespace
{
// Expected texts are looked up by the same keys the program uses, so rewording a resource does not
// break a test.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Stands in for the user: alerts and the retrieve dialog are recorded and answered by handlers
// instead of being shown. Tests steer them through m_nAlertAnswer and m_Answer, then compare what
// was recorded with what the simulated unit received.
class StuntmanRemoteTest : public StuntmanFixture
{
protected:
    void SetUp() override
    {
        StuntmanFixture::SetUp();
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                // Message and information are joined by one space. An alert with information
                // therefore does not equal the bare text of its message key.
                m_vAlerts.push_back(request.m_sInformation.empty() ? cppstring(request.m_sMessage)
                                                                   : request.m_sMessage + L" " + request.m_sInformation);
                return m_nAlertAnswer;
            });
        GDialogResponder::SetModalDialogHandler(
            [this](const SModalDialogRequest& request) -> long
            {
                // Other dialogs end with 0, the same result a refusing m_Answer gives. This check
                // also makes the cast below valid, since the record's type goes with the nib name.
                if (request.m_sNibName != "StuntmanRetrieveRemoteDataDlg")
                    return 0;
                auto* pData = static_cast<SStuntmanRetrieveRemoteData*>(request.m_pRecord);
                // Copied before m_Answer can edit the record, so m_Shown keeps what the source
                // itself filled in.
                m_Shown = *pData;
                ++m_nDialogs;
                if (m_Answer)
                    return m_Answer(pData) ? 1 : 0;
                // Without an m_Answer the record is accepted as it came. Tests of the full path
                // rely on the source having marked every run for retrieval and deletion by
                // default.
                return 1;
            });
    }
    void TearDown() override
    {
        // Both handlers capture this fixture, so they are removed before it goes away.
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        StuntmanFixture::TearDown();
    }
    // Builds one header per pair of ID and column count. The count must be at least 1, because
    // column 0 is written as the time column. Its flag is set for even IDs: a run with header 2
    // starts at time zero, while one with header 1 starts one interval later.
    static std::vector<SRemoteColumnInfoWithID> Headers(const std::vector<std::pair<uint64_t, size_t>>& vIDAndColumns)
    {
        std::vector<SRemoteColumnInfoWithID> vHeaders;
        for (const auto& [nID, nColumns] : vIDAndColumns)
        {
            SRemoteColumnInfoWithID header;
            header.m_nHeaderID = nID;
            header.m_vColumns.resize(nColumns);
            header.m_vColumns[0].m_bTime = true;
            header.m_vColumns[0].m_bFlag = nID % 2 == 0;
            vHeaders.push_back(header);
        }
        return vHeaders;
    }
    std::vector<uint64_t> HeaderIDs(ZIDIStuntmanSource* pSource)
    {
        std::vector<SRemoteColumnInfoWithID> vHeaders;
        pSource->GetRemoteControlHeaders(&vHeaders);
        std::vector<uint64_t> vIDs;
        for (const SRemoteColumnInfoWithID& header : vHeaders)
            vIDs.push_back(header.m_nHeaderID);
        return vIDs;
    }
    // Counts all that the unit has on record, so tests call ClearCommands first when traffic from
    // their preparation would blur the count.
    size_t CountCommands(uint8_t nCode)
    {
        const std::vector<uint8_t> vCodes = m_pUnit->CommandCodes();
        return static_cast<size_t>(std::count(vCodes.begin(), vCodes.end(), nCode));
    }
    std::vector<std::vector<uint8_t>> Payloads(uint8_t nCode)
    {
        std::vector<std::vector<uint8_t>> v;
        for (const GSimulatedStuntman::SCommand& command : m_pUnit->Commands())
            if (command.m_nCode == nCode)
                v.push_back(command.m_vPayload);
        return v;
    }
    // The volts a playback sample becomes on a data channel other than the force.
    static double Volts(int nChannel, uint32_t nPoint)
    {
        return GSimulatedStuntman::SampleValue(nChannel, nPoint) * 16 * ZIDIStuntmanSource::kVoltsPerBit;
    }
    // Compares whole texts, so an alert with substituted numbers or added information does not
    // match its plain key.
    bool HasAlert(const wchar_t* pKey) const
    {
        return std::find(m_vAlerts.begin(), m_vAlerts.end(), Text(pKey)) != m_vAlerts.end();
    }

    std::vector<cppstring> m_vAlerts;
    // What every alert returns. For the battery question 0 goes on and 1 refuses.
    int m_nAlertAnswer = 0;
    std::function<bool(SStuntmanRetrieveRemoteData*)> m_Answer;
    // Holds only the latest dialog's record; each new dialog overwrites it.
    SStuntmanRetrieveRemoteData m_Shown;
    int m_nDialogs = 0;
};

// ---- The run list and the memory accounting

struct SMaskCase
{
    // Becomes part of the generated test's name, so it must be unique and made of characters that
    // GoogleTest accepts there.
    const char* pName;
    uint8_t nMask;
    std::vector<int> vIndexes;
};

class StuntmanRunMaskTest : public testing::TestWithParam<SMaskCase>
{
};

TEST_P(StuntmanRunMaskTest, MaskGivesAscendingDataChannels)
{
    EXPECT_EQ(ZIDIStuntmanSource::ComputeIndexesFromChannelMask(GetParam().nMask), GetParam().vIndexes);
}

// Bits 3 to 6 give the channel of the same number, and bits 1 and 2 together give the single
// channel 7. So 0x7E, bits 1 to 6, lists five channels and not six.
INSTANTIATE_TEST_SUITE_P(Cases, StuntmanRunMaskTest,
                         testing::Values(SMaskCase{"ForceRangesAreOneForce", 0x06, {7}},
                                         SMaskCase{"AltimeterAndYAndX", 0x38, {3, 4, 5}},
                                         SMaskCase{"Everything", 0x7E, {3, 4, 5, 6, 7}},
                                         SMaskCase{"Nothing", 0x00, {}}),
                         [](const testing::TestParamInfo<SMaskCase>& info) { return info.param.pName; });

TEST(StuntmanMemoryTest, RunsTakeWholeBlocksAndNewRunsHalfTheMemoryAtMost)
{
    // Blocks are 3840 bytes. At two bytes a sample, 1000 points on two channels take 4000 bytes,
    // so two blocks or 7680. A run with no points or no channels still takes one block.
    EXPECT_EQ(ZIDIStuntmanSource::ComputeBytesNeededForRemoteRun(1000, {3, 7}), 7680u);
    EXPECT_EQ(ZIDIStuntmanSource::ComputeBytesNeededForRemoteRun(1000, {}), 3840u);
    EXPECT_EQ(ZIDIStuntmanSource::ComputeBytesNeededForRemoteRun(0, {3}), 3840u);
    EXPECT_EQ(ZIDIStuntmanSource::ComputeBytesNeededForRemoteRun(1, {3}), 3840u);
    // Room is counted in two-byte samples. Of 491520 bytes a new run may use the free part, but at
    // most half, less 256 bytes. Empty memory gives (245760 − 256) / 2 = 122752, and 480000 used
    // gives (11520 − 256) / 2 = 5632. With 255 bytes free, or more used than there is, the result
    // must be 0 and not wrap around.
    const struct
    {
        uint64_t nUsed;
        uint64_t nRoom;
    } kRooms[] = {{0, 122752}, {480000, 5632}, {491520, 0}, {491521, 0}, {491520 - 255, 0}, {491520 - 258, 1}};
    for (const auto& room : kRooms)
        EXPECT_EQ(ZIDIStuntmanSource::ComputeRoomForNewRun(room.nUsed), room.nRoom) << room.nUsed;
}

TEST_F(StuntmanRemoteTest, RunListGivesEveryRunsParameters)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // The answer comes from the source's last check, so a run added on the unit needs
    // CheckRemoteDataAvailable before it shows here.
    EXPECT_FALSE(pSource->IsRemoteDataAvailable());
    std::vector<uint32_t> vIDs;
    std::vector<uint64_t> vPoints, vHeaderIDs;
    std::vector<std::vector<int>> vIndexes;
    std::vector<double> vIntervals;
    // A unit without runs is a success with empty lists, unlike the refused commands at the end,
    // which return false.
    ASSERT_TRUE(pSource->EnumerateRemoteRuns(&vIDs, &vPoints, &vIndexes, &vIntervals, &vHeaderIDs));
    EXPECT_TRUE(vIDs.empty() && vPoints.empty() && vIndexes.empty() && vIntervals.empty() && vHeaderIDs.empty());

    // The arguments are channel mask, points, interval in milliseconds and header ID. 0x0E has
    // bits 1, 2 and 3 and so reads back as channels 3 and 7; 20 ms reads back as 0.02 s.
    const uint32_t nFirst = m_pUnit->AddStoredRun(0x0E, 1000, 20, 3);
    const uint32_t nSecond = m_pUnit->AddStoredRun(0x28, 50, 500, 4);
    ASSERT_TRUE(pSource->EnumerateRemoteRuns(&vIDs, &vPoints, &vIndexes, &vIntervals, &vHeaderIDs));
    EXPECT_EQ(vIDs, (std::vector<uint32_t>{nFirst, nSecond}));
    EXPECT_EQ(vPoints, (std::vector<uint64_t>{1000, 50}));
    EXPECT_EQ(vIndexes, (std::vector<std::vector<int>>{{3, 7}, {3, 5}}));
    ASSERT_EQ(vIntervals.size(), 2u);
    EXPECT_DOUBLE_EQ(vIntervals[0], 0.02);
    EXPECT_DOUBLE_EQ(vIntervals[1], 0.5);
    EXPECT_EQ(vHeaderIDs, (std::vector<uint64_t>{3, 4}));
    EXPECT_EQ(pSource->GetNumRemoteRuns(), 2u);
    pSource->CheckRemoteDataAvailable();
    EXPECT_TRUE(pSource->IsRemoteDataAvailable());

    // A unit that cannot give a run's parameters fails the listing; one that cannot list has no runs.
    m_pUnit->m_nRefusedCommand = kCmdGetCollectionSetup;
    EXPECT_FALSE(pSource->EnumerateRemoteRuns(&vIDs, &vPoints, &vIndexes, &vIntervals, &vHeaderIDs));
    m_pUnit->m_nRefusedCommand = kCmdStoredRunInformation;
    EXPECT_FALSE(pSource->EnumerateRemoteRuns(&vIDs, &vPoints, &vIndexes, &vIntervals, &vHeaderIDs));
    // The count has no way to report failure: a refused listing gives 0, just as an empty unit
    // does.
    EXPECT_EQ(pSource->GetNumRemoteRuns(), 0u);
    pSource->CheckRemoteDataAvailable();
    EXPECT_FALSE(pSource->IsRemoteDataAvailable());
}

// ---- Set-up checks and the record

class StuntmanRemoteSetupTest : public StuntmanRemoteTest
{
protected:
    // Gives a source that passes the set-up checks: sensors connected, 0.1 s for 10 s, which is
    // 101 samples with the one at time zero, and a connection test that has read the unit's
    // status.
    ZIDIStuntmanSource* Ready(const std::vector<uint64_t>& vChannels)
    {
        ZIDIStuntmanSource* pSource = NewSource();
        Connect(pSource, vChannels);
        GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
        pRecord->SetDeltaT(0.1);
        pRecord->SetMaxDuration(10.0);
        EXPECT_EQ(pSource->RUDTestConnection(), 0);
        return pSource;
    }
    // Changes the collection record in place, so a test may call it again to replace the trigger.
    // The value is in the sensor's calibrated units, and the pre-trigger is in points: 5 points at
    // 0.1 s are 0.5 s.
    void TriggerOn(ZIDIStuntmanSource* pSource, uint64_t nChannel, double fValue, uint64_t nPreTrigger)
    {
        GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
        pRecord->m_bTriggerEnabled = true;
        pRecord->m_Trigger.m_fTriggerValue = fValue;
        pRecord->m_Trigger.m_eTriggerType = kTriggerTypeRising;
        pRecord->m_Trigger.m_nPreTriggerPoints = nPreTrigger;
        Manager()->SetTriggerSourceAndChannel({pSource->GetID(), static_cast<int64_t>(nChannel)});
    }
    // Gives null for a channel without a sensor, so ask only for channels that were passed to
    // Ready.
    ZIDISensor* Sensor(ZIDIStuntmanSource* pSource, uint64_t nChannel)
    {
        return Manager()->GetSensorForChannelIndex(pSource->GetID(), nChannel);
    }
};

// Works backwards through the checks. Each step adds a fault that is tested earlier and leaves the
// later ones in place, so the single alert proves the order: listing, time-based mode, number of
// runs, memory.
TEST_F(StuntmanRemoteSetupTest, ChecksRefuseInTheirOrderWithTheirMessage)
{
    ZIDIStuntmanSource* pSource = Ready({3, 5});
    EXPECT_TRUE(pSource->IsRemoteSetupOK());
    EXPECT_TRUE(m_vAlerts.empty());

    // 19 runs go on to the memory check, which a long run at a high rate fails.
    for (int i = 0; i < 19; ++i)
        m_pUnit->AddStoredRun(0x08, 10, 100, 0);
    Manager()->GetCollectionRecord(true)->SetDeltaT(0.001);
    Manager()->GetCollectionRecord(true)->SetMaxDuration(200.0);
    EXPECT_FALSE(pSource->IsRemoteSetupOK());
    ASSERT_EQ(m_vAlerts.size(), 1u);
    // The total of 200002 is 100001 samples on each of two sensors, which fits 200 s at 500
    // samples a second plus the one at time zero. The 19 short runs take 19 × 3840 = 72960 bytes.
    // More than half the memory is still free, so the maximum stays at 122752.
    cppstring sExpected = Text(L"IDSX_TOO_MANY_REMOTE_POINTS");
    GTextUtils::StringReplace(&sExpected, Text(L"IDSX_TOO_MANY_REMOTE_POINTS_TOTAL"), L"200002");
    GTextUtils::StringReplace(&sExpected, Text(L"IDSX_TOO_MANY_REMOTE_POINTS_MAX"), L"122752");
    EXPECT_EQ(m_vAlerts[0], sExpected);

    // This is the 20th run and reaches the limit. The long collection is still set, yet only the
    // run count may be reported.
    m_pUnit->AddStoredRun(0x08, 10, 100, 0);
    m_vAlerts.clear();
    EXPECT_FALSE(pSource->IsRemoteSetupOK());
    ASSERT_EQ(m_vAlerts.size(), 1u);
    EXPECT_EQ(m_vAlerts[0], GTextUtils::StringReplace(Text(L"IDSX_TOO_MANY_STUNTMAN_REMOTERUNS"),
                                                      Text(L"IDSX_TOO_MANY_STUNTMAN_REMOTERUNS_MAX_SUB"), L"20"));

    Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeEventsWithEntry;
    m_vAlerts.clear();
    EXPECT_FALSE(pSource->IsRemoteSetupOK());
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Text(L"IDSX_COLLECT_NOT_TIME_BASED")});

    // With the list refused, the run count and the memory use cannot be known, so this failure
    // comes before the wrong mode set above.
    m_pUnit->m_nRefusedCommand = kCmdStoredRunInformation;
    m_vAlerts.clear();
    EXPECT_FALSE(pSource->IsRemoteSetupOK());
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Text(L"IDSX_ERROR_ENUMERATING_RUNS")});
}

TEST_F(StuntmanRemoteSetupTest, SourceWithoutSensorsIsRefused)
{
    ZIDIStuntmanSource* pSource = NewSource();
    EXPECT_FALSE(pSource->IsRemoteSetupOK());
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Text(L"IDSX_NO_REMOTE_SENSORS_CONNECTED")});
    // The set-up repeats the refusal itself, so a caller that skips IsRemoteSetupOK cannot start a
    // run without sensors.
    EXPECT_FALSE(pSource->DoRemoteSetup());
}

TEST_F(StuntmanRemoteSetupTest, BadBatteryAsksAndNoRefuses)
{
    ZIDIStuntmanSource* pSource = Ready({3});
    // Bits 2 and 3 together are the state that the battery text reports as missing.
    m_pUnit->SetStatusByte(0, 0x0C);
    m_nAlertAnswer = 1;
    EXPECT_FALSE(pSource->IsRemoteSetupOK());
    m_nAlertAnswer = 0;
    EXPECT_TRUE(pSource->IsRemoteSetupOK());
    // Two entries, one for each call: the question is asked again every time and the earlier
    // answer is not kept.
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>(2, Text(L"IDSX_BAD_BATTERY_IN_REMOTE_SETUP")));
}

TEST_F(StuntmanRemoteSetupTest, TooFastOnlyWarns)
{
    // Five sensors at 1000 samples a second exceed what the unit can do, and the warning names
    // 500. One second keeps the run small, so the memory check has no part in the result.
    ZIDIStuntmanSource* pSource = Ready({3, 4, 5, 6, 7});
    Manager()->GetCollectionRecord(true)->SetDeltaT(0.001);
    Manager()->GetCollectionRecord(true)->SetMaxDuration(1.0);
    EXPECT_TRUE(pSource->IsRemoteSetupOK());
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{GTextUtils::StringReplace(
                             Text(L"IDSX_STUNTMAN_COLLECTION_TOO_FAST"),
                             Text(L"IDSX_STUNTMAN_COLLECTION_TOO_FAST_SUB"), L"500")});
}

TEST_F(StuntmanRemoteSetupTest, AltimeterTriggerNeedsFirmwareAbove107)
{
    struct
    {
        uint8_t nMinor;
        bool bAllowed;
    } kCases[] = {{0x07, false}, {0x08, true}};
    ZIDIStuntmanSource* pSource = Ready({3, 7});
    TriggerOn(pSource, 3, 12.0, 0);
    for (const auto& c : kCases)
    {
        // Status byte 1 carries the minor version. The source takes it over in a connection test,
        // so the test must follow each change and come before the check.
        m_pUnit->SetStatusByte(1, c.nMinor);
        ASSERT_EQ(pSource->RUDTestConnection(), 0);
        m_vAlerts.clear();
        EXPECT_EQ(pSource->IsRemoteSetupOK(), c.bAllowed) << static_cast<int>(c.nMinor) << " " << testing::PrintToString(m_vAlerts);
        EXPECT_EQ(HasAlert(L"IDSX_CANT_REMOTE_TRIGGER_ALTIMETER"), !c.bAllowed);
    }
    // Allowed, the record carries the difference trigger and the raw level of the value less that of 0.
    ASSERT_TRUE(pSource->DoRemoteSetup());
    // Byte 6 is the trigger channel, bit 0x02 of byte 7 marks the difference trigger, and the
    // level is the 16-bit value at byte 8.
    const std::vector<uint8_t> vRecord = m_pUnit->GetSetupRecord();
    ZIDISensor* pAltimeter = Sensor(pSource, 3);
    const uint16_t nRaw = pSource->ConvertFromVoltage(pAltimeter->UnCalibrateData(12.0), 3, nullptr, nullptr);
    const uint16_t nZero = pSource->ConvertFromVoltage(pAltimeter->UnCalibrateData(0.0), 3, nullptr, nullptr);
    EXPECT_EQ(vRecord[4], 0x03);
    EXPECT_EQ(vRecord[6], 3);
    EXPECT_EQ(vRecord[7] & 0x02, 0x02);
    // The operands are promoted to int, so the difference can be negative; the cast wraps it into
    // 16 bits as the record holds it. For example, 100 − 300 becomes 65336.
    EXPECT_EQ(GetUInt16(&vRecord[8]), static_cast<uint16_t>(nRaw - nZero));
}

TEST_F(StuntmanRemoteSetupTest, SetUpStoresAHeaderAndSendsTheRecord)
{
    ZIDIStuntmanSource* pSource = Ready({3, 5, 7});
    // IDs 0, 1 and 3 leave a gap at 2, which tells the smallest free ID apart from one past the
    // highest, 4.
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(Headers({{0, 6}, {1, 3}, {3, 2}})));
    TriggerOn(pSource, 5, 1.5, 5);
    pSource->SetDisableStop(true);
    ASSERT_TRUE(pSource->DoRemoteSetup());
    EXPECT_TRUE(m_vAlerts.empty());

    // The new header takes the smallest free ID and the source's columns.
    std::vector<SRemoteColumnInfoWithID> vHeaders;
    pSource->GetRemoteControlHeaders(&vHeaders);
    ASSERT_EQ(vHeaders.size(), 4u);
    EXPECT_EQ(vHeaders[3].m_nHeaderID, 2u);
    EXPECT_EQ(vHeaders[3].m_vColumns.size(), pSource->GetRemoteColumnInformation().size());

    const std::vector<uint8_t> vRecord = m_pUnit->GetSetupRecord();
    // Stops here on a wrong size, because the fields read below reach to byte 29.
    ASSERT_EQ(vRecord.size(), 30u);
    EXPECT_EQ(GetUInt32(&vRecord[0]), 0xFFFFFFFFu);
    EXPECT_EQ(vRecord[4], 0x03);
    EXPECT_EQ(vRecord[5], 2);
    EXPECT_EQ(vRecord[6], 5);
    // An exact match: the X axis triggers on its plain level, so the altimeter's difference bit
    // 0x02 must be clear.
    EXPECT_EQ(vRecord[7], 0x01);
    EXPECT_EQ(GetUInt16(&vRecord[8]),
              pSource->ConvertFromVoltage(Sensor(pSource, 5)->UnCalibrateData(1.5), 5, nullptr, nullptr));
    EXPECT_EQ(GetUInt32(&vRecord[10]), pSource->GetNumSamplesToCollect());
    // 0.5 s before the trigger at 0.1 s.
    EXPECT_EQ(GetUInt32(&vRecord[14]), 5u);
    // Channels 3 and 5 set bits 3 and 5, and the force sets both bits 1 and 2: 0x08 + 0x20 + 0x06
    // = 0x2E.
    EXPECT_EQ(vRecord[18], 0x2E);
    // The interval is sent in whole milliseconds, 0.1 s as 100. The last field is the new header's
    // ID, by which retrieval later finds the columns of this run.
    EXPECT_EQ(GetUInt32(&vRecord[22]), 100u);
    EXPECT_EQ(GetUInt32(&vRecord[26]), 2u);
}

TEST_F(StuntmanRemoteSetupTest, SetUpWhoseHeaderCannotBeStoredIsRefusedAndTold)
{
    ZIDIStuntmanSource* pSource = Ready({3});
    m_pUnit->m_nRefusedCommand = kCmdWriteNonVolatileMemory;
    // Drops the traffic that Ready caused, so the count below covers the set-up alone.
    m_pUnit->ClearCommands();
    EXPECT_FALSE(pSource->DoRemoteSetup());
    // The header is written before the run is set up. In the other order a failed write would
    // leave a run whose columns nobody can look up, and its retrieval would fail.
    EXPECT_EQ(CountCommands(kCmdSetCollectionSetup), 0u);
    ASSERT_EQ(m_vAlerts.size(), 1u);
    cppstring sExpected = Text(L"IDSX_STUNTMAN_CANT_WRITE_REMOTE_HEADER");
    GTextUtils::StringReplace(&sExpected, Text(L"IDSX_STUNTMAN_CANT_WRITE_REMOTE_HEADER_NEEDED_SUB"), L"24575");
    GTextUtils::StringReplace(&sExpected, Text(L"IDSX_STUNTMAN_CANT_WRITE_REMOTE_HEADER_AVAIL_SUB"), L"24575");
    EXPECT_EQ(m_vAlerts[0], sExpected);
}

// ---- Retrieval

TEST_F(StuntmanRemoteTest, RunsAreRetrievedInChunksWithTheirTimesAndThenDeletedAtOnce)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // A header's column count must be the run's channels plus one for time. 0x28 gives channels 3
    // and 5 and 0x0E gives 3 and 7, so both runs need three.
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(Headers({{0, 6}, {1, 3}, {2, 3}})));
    const uint32_t nLong = m_pUnit->AddStoredRun(0x28, 2500, 10, 1);
    m_pUnit->AddStoredRun(0x0E, 30, 100, 2, 5);
    m_pUnit->ClearCommands();
    std::vector<SOneRunOfRemoteData> vRuns;
    // A marker: a retrieval that succeeds must leave the caller's text untouched.
    cppstring sText = L"unchanged";
    pSource->DoRetrieveRemoteData(&vRuns, &sText);
    EXPECT_EQ(sText, L"unchanged");
    EXPECT_TRUE(m_vAlerts.empty());

    // What the dialog was shown.
    EXPECT_EQ(m_Shown.m_vPoints, (std::vector<uint64_t>{2500, 30}));
    EXPECT_EQ(m_Shown.m_vAltimeter, (std::vector<bool>{true, true}));
    EXPECT_EQ(m_Shown.m_vAccX, (std::vector<bool>{true, false}));
    EXPECT_EQ(m_Shown.m_vForce, (std::vector<bool>{false, true}));
    // 2500 points on two channels are 10000 bytes, rounded up to three blocks of 3840. The 120
    // bytes of the short run still fill one.
    EXPECT_EQ(m_Shown.m_vBytes, (std::vector<uint64_t>{11520, 3840}));
    EXPECT_EQ(m_Shown.m_nMemorySize, 491520u);
    EXPECT_EQ(m_Shown.m_sUnitName, GSimulatedStuntman::PortRef().m_sDisplayName);
    EXPECT_TRUE(m_Shown.m_bRetrieveMode);

    ASSERT_EQ(vRuns.size(), 2u);
    const SOneRunOfRemoteData& first = vRuns[0];
    EXPECT_EQ(first.m_sName, pSource->GetDescription(false));
    ASSERT_EQ(first.m_vData.size(), 3u);
    EXPECT_EQ(first.m_vColumns.size(), 3u);
    for (const std::vector<double>& vColumn : first.m_vData)
        ASSERT_EQ(vColumn.size(), 2500u);
    // Header 1 did not sample at time zero: time starts at the interval.
    EXPECT_DOUBLE_EQ(first.m_vData[0][0], 0.01);
    // The last point is 2500 × 0.01 s, as counting starts at one interval. A tolerance is used
    // because 0.01 has no exact binary form.
    EXPECT_NEAR(first.m_vData[0][2499], 25.0, 1e-9);
    // Points 1999 and 2000 lie on either side of the chunk border, where a lost or doubled sample
    // would shift the rest of the column.
    for (const uint32_t k : {0u, 1999u, 2000u, 2499u})
    {
        EXPECT_DOUBLE_EQ(first.m_vData[1][k], Volts(3, k)) << k;
        EXPECT_DOUBLE_EQ(first.m_vData[2][k], Volts(5, k)) << k;
    }
    // Two chunks for the long run, one for the short: counts and first points.
    const std::vector<std::vector<uint8_t>> vPlayback = Payloads(kCmdStartMeasurements);
    // In each request byte 0 starts the run ID, byte 4 the number of points and byte 8 the first
    // point. The 2500 points are asked for as 2000 from 0 and then 500 from 2000.
    ASSERT_EQ(vPlayback.size(), 3u);
    EXPECT_EQ(GetUInt32(&vPlayback[0][0]), nLong);
    EXPECT_EQ(GetUInt32(&vPlayback[0][4]), 2000u);
    EXPECT_EQ(GetUInt32(&vPlayback[0][8]), 0u);
    EXPECT_EQ(GetUInt32(&vPlayback[1][4]), 500u);
    EXPECT_EQ(GetUInt32(&vPlayback[1][8]), 2000u);

    // The second kept five samples from before its trigger.
    const SOneRunOfRemoteData& second = vRuns[1];
    ASSERT_EQ(second.m_vData.size(), 3u);
    // Five samples at 0.1 s put the start at −0.5 s, so that index 5 falls on the trigger at zero.
    EXPECT_DOUBLE_EQ(second.m_vData[0][0], -0.5);
    EXPECT_NEAR(second.m_vData[0][5], 0.0, 1e-12);
    EXPECT_EQ(second.m_vData[2].size(), 30u);

    // Every run was marked: one delete-all request.
    EXPECT_EQ(Payloads(kCmdDeleteStoredRuns), (std::vector<std::vector<uint8_t>>{{0xFF, 0, 0, 0, 0}}));
    EXPECT_TRUE(m_pUnit->StoredRunIDs().empty());
    // The deletion refreshes this state itself; no separate check is made here.
    EXPECT_FALSE(pSource->IsRemoteDataAvailable());
}

TEST_F(StuntmanRemoteTest, RunWithoutPreTriggerStartsAtZeroWhenItsHeaderSampledAtTimeZero)
{
    ZIDIStuntmanSource* pSource = NewSource();
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(Headers({{0, 6}, {2, 2}})));
    m_pUnit->AddStoredRun(0x08, 4, 250, 2);
    std::vector<SOneRunOfRemoteData> vRuns;
    // The text pointer may be null when the caller does not want a message.
    pSource->DoRetrieveRemoteData(&vRuns, nullptr);
    ASSERT_EQ(vRuns.size(), 1u);
    // Compared exactly, because multiples of 0.25 have an exact binary form. The even header ID 2
    // makes the time start at 0.0.
    EXPECT_EQ(vRuns[0].m_vData[0], (std::vector<double>{0.0, 0.25, 0.5, 0.75}));
}

TEST_F(StuntmanRemoteTest, RunWhoseHeaderIsMissingFailsAndKeepsEarlierRuns)
{
    ZIDIStuntmanSource* pSource = NewSource();
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(Headers({{0, 6}, {1, 2}})));
    m_pUnit->AddStoredRun(0x08, 10, 100, 1);
    // No header 7 is stored. The run comes second so that the first has already been retrieved
    // when the failure occurs.
    m_pUnit->AddStoredRun(0x08, 10, 100, 7);
    StTraceCapture traces;
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sText;
    pSource->DoRetrieveRemoteData(&vRuns, &sText);
    EXPECT_EQ(sText, Text(L"IDSX_STUNTMAN_REMOTE_ERROR"));
    EXPECT_EQ(vRuns.size(), 1u);
    EXPECT_EQ(traces.Count(L"Error getting header from ID on "), 1u);
    // Deletion waits until the whole retrieval has succeeded. After a failure both runs stay on
    // the unit, even the one already handed over, so the user can try again.
    EXPECT_EQ(CountCommands(kCmdDeleteStoredRuns), 0u);
    EXPECT_EQ(m_pUnit->StoredRunIDs().size(), 2u);
}

TEST_F(StuntmanRemoteTest, RefusedPlaybackFailsTheRetrievalAndDeletesNothing)
{
    ZIDIStuntmanSource* pSource = NewSource();
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(Headers({{0, 6}, {1, 2}})));
    m_pUnit->AddStoredRun(0x08, 10, 100, 1);
    // Only playback is refused. The list and the headers can still be read, so the failure arises
    // in the retrieval itself.
    m_pUnit->m_nRefusedCommand = kCmdStartMeasurements;
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sText;
    pSource->DoRetrieveRemoteData(&vRuns, &sText);
    EXPECT_EQ(sText, Text(L"IDSX_STUNTMAN_REMOTE_ERROR"));
    EXPECT_TRUE(vRuns.empty());
    EXPECT_EQ(CountCommands(kCmdDeleteStoredRuns), 0u);
}

TEST_F(StuntmanRemoteTest, RunLeftOutForItsColumnsIsNeverDeleted)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // Header 1 describes fewer columns than the first run's time, altimeter and X.
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(Headers({{0, 6}, {3, 2}, {1, 2}})));
    // Mask 0x28 needs three columns, time and two channels, but header 1 has two. The next run,
    // 0x08, needs just the two of header 3.
    const uint32_t nMismatch = m_pUnit->AddStoredRun(0x28, 10, 100, 1);
    const uint32_t nGood = m_pUnit->AddStoredRun(0x08, 10, 100, 3);
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sText = L"unchanged";
    pSource->DoRetrieveRemoteData(&vRuns, &sText);
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Text(L"IDSX_STUNTMAN_REMOTE_RETRIEVE_MISMATCH")});
    ASSERT_EQ(vRuns.size(), 1u);
    EXPECT_EQ(vRuns[0].m_vData.size(), 2u);
    // A run left out for its columns is told by an alert and does not count as a failure, so the
    // text stays as it was and the good run is still delivered and deleted.
    EXPECT_EQ(sText, L"unchanged");
    // Only the retrieved run goes; its header goes with it, the left-out run's header stays.
    EXPECT_EQ(m_pUnit->StoredRunIDs(), std::vector<uint32_t>{nMismatch});
    std::vector<uint8_t> vOne{0x01, 0, 0, 0, 0};
    PutUInt32(&vOne[1], nGood);
    EXPECT_EQ(Payloads(kCmdDeleteStoredRuns), std::vector<std::vector<uint8_t>>{vOne});
    // Header 0 served no run and header 3 lost its only one. Header 1 is kept because the left-out
    // run still needs it.
    EXPECT_EQ(HeaderIDs(pSource), std::vector<uint64_t>{1});
}

TEST_F(StuntmanRemoteTest, CancelAndUncheckedRunsLeaveTheUnitAlone)
{
    ZIDIStuntmanSource* pSource = NewSource();
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(Headers({{0, 6}, {1, 2}})));
    m_pUnit->AddStoredRun(0x08, 10, 100, 1);
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sText;
    m_Answer = [](SStuntmanRetrieveRemoteData*) { return false; };
    pSource->DoRetrieveRemoteData(&vRuns, &sText);
    EXPECT_EQ(sText, Text(L"IDSX_CANCEL"));
    m_Answer = [](SStuntmanRetrieveRemoteData* pData)
    {
        // The lists keep one entry per run, so only the marks change and not the length.
        pData->m_vRetrieve.assign(pData->m_vRetrieve.size(), false);
        pData->m_vDelete.assign(pData->m_vDelete.size(), false);
        return true;
    };
    sText.clear();
    pSource->DoRetrieveRemoteData(&vRuns, &sText);
    // Accepting with nothing marked counts as a cancel: same text, no playback and no deletion.
    EXPECT_EQ(sText, Text(L"IDSX_CANCEL"));
    EXPECT_TRUE(vRuns.empty());
    EXPECT_EQ(CountCommands(kCmdStartMeasurements) + CountCommands(kCmdDeleteStoredRuns), 0u);
    EXPECT_EQ(m_pUnit->StoredRunIDs().size(), 1u);

    // With the listing failing nothing is shown and no text is set.
    m_pUnit->m_nRefusedCommand = kCmdStoredRunInformation;
    sText = L"unchanged";
    // Earlier retrievals in this test already showed the dialog, so the count is compared with its
    // value here and not with 0.
    const int nShown = m_nDialogs;
    pSource->DoRetrieveRemoteData(&vRuns, &sText);
    EXPECT_EQ(m_nDialogs, nShown);
    EXPECT_EQ(sText, L"unchanged");
}

TEST_F(StuntmanRemoteTest, ManagingMemoryDeletesWithoutPlayback)
{
    ZIDIStuntmanSource* pSource = NewSource();
    m_pUnit->AddStoredRun(0x08, 10, 100, 0);
    m_pUnit->AddStoredRun(0x08, 10, 100, 0);
    m_pUnit->ClearCommands();
    // Managing needs no place for data or text, hence the two nulls. The dialog's default marks
    // delete both runs, although no header with their ID was stored.
    pSource->DoRetrieve(false, nullptr, nullptr);
    EXPECT_FALSE(m_Shown.m_bRetrieveMode);
    EXPECT_EQ(CountCommands(kCmdStartMeasurements), 0u);
    EXPECT_TRUE(m_pUnit->StoredRunIDs().empty());
}

TEST_F(StuntmanRemoteTest, UnitSendingNothingMoreEndsTheRetrievalAfterAMinute)
{
    ZIDIStuntmanSource* pSource = NewSource();
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(Headers({{0, 6}, {1, 2}})));
    m_pUnit->AddStoredRun(0x08, 300, 100, 1);
    // The run has 300 points and the unit stops after 100. That is under the chunk size, so one
    // request would normally be enough.
    m_pUnit->m_nPlaybackLimit = 100;
    // Must be in place before the retrieval, so the minute's wait passes in virtual time and the
    // test does not sit through it.
    StVirtualClock clock;
    StTraceCapture traces;
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sText;
    pSource->DoRetrieveRemoteData(&vRuns, &sText);
    // The first chunk brought 100 points within the minute's end; the next brought none.
    EXPECT_EQ(traces.Count(L"1 minute timeout retrieving remote data on "), 2u);
    // A chunk that brought some points is followed by a request for the rest; one that brought
    // none ends the retrieval, so a silent unit cannot hold it for ever. The partial run is not
    // handed over and stays on the unit.
    EXPECT_EQ(Payloads(kCmdStartMeasurements).size(), 2u);
    EXPECT_EQ(sText, Text(L"IDSX_STUNTMAN_REMOTE_ERROR"));
    EXPECT_TRUE(vRuns.empty());
    EXPECT_EQ(m_pUnit->StoredRunIDs().size(), 1u);
}

TEST_F(StuntmanRemoteTest, ValuesPastTheRunsPointsAreDropped)
{
    ZIDIStuntmanSource* pSource = NewSource();
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(Headers({{0, 6}, {1, 2}})));
    m_pUnit->AddStoredRun(0x08, 200, 100, 1);
    // The unit sends more values than were asked for. Without a bound the data column would grow
    // past the 200 points the run list gave.
    m_pUnit->m_bPlaybackTooMany = true;
    std::vector<SOneRunOfRemoteData> vRuns;
    pSource->DoRetrieveRemoteData(&vRuns, nullptr);
    ASSERT_EQ(vRuns.size(), 1u);
    EXPECT_EQ(vRuns[0].m_vData[1].size(), 200u);
}

// ---- Deletion

TEST_F(StuntmanRemoteTest, DeletingSomeRunsPrunesTheirHeadersButKeepsTheLast)
{
    ZIDIStuntmanSource* pSource = NewSource();
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(Headers({{0, 6}, {1, 2}, {2, 2}, {3, 2}, {4, 2}})));
    // Elements of a braced list are evaluated from left to right, so the IDs stand in the order of
    // their headers 1, 2 and 3.
    const std::vector<uint32_t> vIDs{m_pUnit->AddStoredRun(0x08, 5, 100, 1), m_pUnit->AddStoredRun(0x08, 5, 100, 2),
                                     m_pUnit->AddStoredRun(0x08, 5, 100, 3)};
    // The unit reports an unfinished clean-up three times before it is done, so at least four
    // status requests are needed to see the end.
    m_pUnit->m_nCleanupSteps = 3;
    m_pUnit->ClearCommands();
    // The three lists run in parallel: run ID, delete mark and header ID. Not all runs are marked,
    // so each marked one gets its own request instead of one for all.
    pSource->DeleteRemoteRuns(vIDs, {true, false, true}, {1, 2, 3});
    EXPECT_EQ(m_pUnit->StoredRunIDs(), std::vector<uint32_t>{vIDs[1]});
    EXPECT_EQ(CountCommands(kCmdDeleteStoredRuns), 2u);
    // 0, 1 and 3 serve no remaining run; 2 does, and 4 is the last header, which always stays.
    EXPECT_EQ(HeaderIDs(pSource), (std::vector<uint64_t>{2, 4}));
    // The clean-up was followed until done.
    EXPECT_GE(CountCommands(kCmdGetStatus), 4u);
    EXPECT_FALSE(pSource->GetCleanupPercentDone() < 100);
    EXPECT_TRUE(pSource->IsRemoteDataAvailable());
}

TEST_F(StuntmanRemoteTest, FailedDeletionStopsAndLeavesTheHeaders)
{
    ZIDIStuntmanSource* pSource = NewSource();
    ASSERT_TRUE(pSource->SetRemoteControlHeaders(Headers({{0, 6}, {1, 2}, {2, 2}})));
    const std::vector<uint32_t> vIDs{m_pUnit->AddStoredRun(0x08, 5, 100, 1), m_pUnit->AddStoredRun(0x08, 5, 100, 2),
                                     m_pUnit->AddStoredRun(0x08, 5, 100, 2)};
    m_pUnit->m_nRefusedCommand = kCmdDeleteStoredRuns;
    StTraceCapture traces;
    m_pUnit->ClearCommands();
    pSource->DeleteRemoteRuns(vIDs, {true, true, false}, {1, 2, 2});
    // Two runs are marked but only one request goes out: the first refusal ends the loop.
    EXPECT_EQ(CountCommands(kCmdDeleteStoredRuns), 1u);
    EXPECT_EQ(traces.Count(L"Error Deleting RunID " + std::to_wstring(vIDs[0])), 1u);
    // Even header 0, which no run uses, stays: pruning happens only after every marked deletion
    // has succeeded.
    EXPECT_EQ(HeaderIDs(pSource), (std::vector<uint64_t>{0, 1, 2}));
    EXPECT_EQ(m_pUnit->StoredRunIDs().size(), 3u);
    // Nothing marked: nothing sent.
    m_pUnit->ClearCommands();
    pSource->DeleteRemoteRuns(vIDs, {false, false, false}, {1, 2, 2});
    // With no marks the call returns before it talks to the unit, so neither the clean-up nor the
    // headers are looked at.
    EXPECT_TRUE(m_pUnit->Commands().empty());
}

// ---- Units offering runs, and the texts

TEST_F(StuntmanRemoteTest, OnlyUnitsHoldingRunsAreOffered)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // The stale entry shows that the lists are emptied before being filled; without that, old
    // names would pile up on each call.
    std::vector<cppstring> vPorts, vDescriptions{L"stale"};
    std::vector<int32_t> vKinds;
    std::vector<uint64_t> vIDs;
    ZIDIStuntmanSource::GetRemoteRetrievalNames(false, &vPorts, &vKinds, &vDescriptions, &vIDs);
    EXPECT_TRUE(vDescriptions.empty());
    ASSERT_FALSE(vPorts.empty());
    // The manual connect entry comes first even when no unit offers runs. Kinds run parallel to
    // ports, and IDs to descriptions.
    EXPECT_EQ(vPorts[0], Text(L"IDSX_BLUETOOTH_MANUAL_CONNECT_ENTRY"));
    EXPECT_EQ(vKinds.size(), vPorts.size());

    m_pUnit->AddStoredRun(0x08, 5, 100, 0);
    // The names are built from each source's last check, so it has to be repeated after the run is
    // added.
    pSource->CheckRemoteDataAvailable();
    ZIDIStuntmanSource::GetRemoteRetrievalNames(false, &vPorts, &vKinds, &vDescriptions, &vIDs);
    EXPECT_EQ(vDescriptions, std::vector<cppstring>{pSource->GetDescription(false)});
    EXPECT_EQ(vIDs, std::vector<uint64_t>{pSource->GetID()});
}

TEST_F(StuntmanRemoteTest, BatteryTextFollowsTheStatusBits)
{
    ZIDIStuntmanSource* pSource = NewSource();
    const struct
    {
        uint8_t nStatus;
        // The two bits are read together: 0x04 alone is low while sampling, 0x08 alone is low
        // always, and both, 0x0C, is a state of its own and not a sum of the two.
        const wchar_t* pState;
    } kCases[] = {{0x00, L"IDSX_STUNTMAN_BATTERY_STATE_GOOD"},
                  {0x04, L"IDSX_STUNTMAN_BATTERY_STATE_LOW_WHILE_SAMPLING"},
                  {0x08, L"IDSX_STUNTMAN_BATTERY_STATE_LOW_ALWAYS"},
                  {0x0C, L"IDSX_STUNTMAN_BATTERY_STATE_MISSING"}};
    const auto Expected = [](const wchar_t* pState)
    {
        return GTextUtils::StringReplace(Text(L"IDSX_STUNTMAN_BATTERY_STATUS"), Text(L"IDSX_STUNTMAN_BATTERY_STATUS_SUB"),
                                         Text(pState));
    };
    for (const auto& c : kCases)
    {
        m_pUnit->SetStatusByte(0, c.nStatus);
        EXPECT_EQ(pSource->GetDescriptionForBatteryStatus(), Expected(c.pState));
    }
    // A unit that does not answer must give the not-available text and not repeat the state read
    // last.
    m_pUnit->m_bSilent = true;
    EXPECT_EQ(pSource->GetDescriptionForBatteryStatus(), Expected(L"IDSX_STUNTMAN_BATTERY_LEVEL_N_A"));
}

TEST_F(StuntmanRemoteSetupTest, SummaryTextsDescribeTheComingRun)
{
    ZIDIStuntmanSource* pSource = Ready({3, 5});
    const cppstring sSettings = pSource->GetDescriptionForRemoteSettings();
    // Four lines, each ended by CR: 10 samples a second for 10 seconds, 101 samples on two sensors.
    EXPECT_EQ(std::count(sSettings.begin(), sSettings.end(), L'\r'), 4);
    EXPECT_NE(sSettings.find(L"101"), cppstring::npos);
    EXPECT_NE(sSettings.find(L"202"), cppstring::npos);
    EXPECT_NE(pSource->GetRemoteInstructions().find(pSource->GetDescription(false)), cppstring::npos);
    EXPECT_EQ(pSource->GetDescriptionForRemoteTrigger(), Text(L"IDSX_NOT_REMOTE_TRIGGERING"));
    const cppstring sSensors = pSource->GetDescriptionForRemoteSensors();
    // One line ended by CR for each of the two connected sensors.
    EXPECT_EQ(std::count(sSensors.begin(), sSensors.end(), L'\r'), 2);

    TriggerOn(pSource, 5, 1.5, 0);
    const cppstring sNoPre = pSource->GetDescriptionForRemoteTrigger();
    EXPECT_NE(sNoPre.find(Text(L"IDSX_INCREASING")), cppstring::npos);
    // Without pre-trigger points that part of the text is left out whole, and its placeholder must
    // not show up in what the user reads.
    EXPECT_EQ(sNoPre.find(Text(L"IDSX_REMOTE_SENSOR_PRETRIGGER_SUB")), cppstring::npos);
    TriggerOn(pSource, 5, 1.5, 5);
    const cppstring sPre = pSource->GetDescriptionForRemoteTrigger();
    EXPECT_NE(sPre.find(GTextUtils::StringReplace(Text(L"IDSX_REMOTE_SENSOR_PRETRIGGER"),
                                                  Text(L"IDSX_REMOTE_SENSOR_PRETRIGGER_VALUE_SUB"), L"5")),
              cppstring::npos);
    // 43 × 0.1 s over 0.1 s falls a hair short of 43.
    TriggerOn(pSource, 5, 1.5, 43);
    // Cutting the quotient to a whole number would show 42, so the count has to be rounded.
    EXPECT_NE(
        pSource->GetDescriptionForRemoteTrigger().find(GTextUtils::StringReplace(
            Text(L"IDSX_REMOTE_SENSOR_PRETRIGGER"), Text(L"IDSX_REMOTE_SENSOR_PRETRIGGER_VALUE_SUB"), L"43")),
        cppstring::npos);

    Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeSelectedEvents;
    // Duration and rate mean nothing when events are picked by hand, so the whole summary gives
    // way to one fixed text.
    EXPECT_EQ(pSource->GetDescriptionForRemoteSettings(), Text(L"IDSX_NO_REMOTE_DESCRIPTION"));
}
} // namespace
