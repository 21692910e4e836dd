// The GPS sensor behind our GPS library layer, with simulated sensors: its record's conversions, the
// connection test's information text and firmware version, the device lists and poll, its collect
// handler's pacing on the virtual clock, its window, and a sensor announced, collecting and unplugged.
#include "GPS/GMBLQGPSSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GPS/GMBLQGPSInterface.h"
#include "GPS/GQGPSDeviceIO.h"
#include "GPS/ZIDICollectHandlerQGPS.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedQGPS.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"

#include <cmath>
#include <optional>

using namespace std::chrono_literals;

namespace
{
ZIDIBrain* Manager()
{
    return DevUZABrain(true);
}

// Runs the source against simulated sensors. m_Sensors is new with each test, but the manager, the
// message queue and the source class's name snapshot are shared by the whole program, so TearDown
// has to put them back or one test's sensors would show up in the next.
class QGPSTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // As after start-up: plug messages are handled.
        Manager()->m_bReadyForDeviceEvents = true;
    }
    void TearDown() override
    {
        // The clock goes first, so collection is stopped and the sources are destroyed without it;
        // where a test never set it, resetting the empty optional does nothing.
        m_Clock.reset();
        Manager()->StopCollection();
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        // A name left here would make the next test's first poll post an unplug message for a
        // sensor it never had.
        GMBLQGPSSource::sDeviceNameSnapshot.clear();
        TallyscopeTest::TearDown();
    }
    // A source of the factory on the sensor, opened and tested as the manager connects it.
    GMBLQGPSSource* Connected(const std::string& sName)
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new GMBLQGPSSource(pServer);
        pServer->AddNewSource(pSource);
        const cppstring sWide(sName.begin(), sName.end());
        GPortRef port(kPortTypeUSB, sWide, sWide, GMBLQGPSSource::kVendorID, GMBLQGPSSource::kProductID, nullptr, 0);
        // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in
        // a function that returns a pointer. A failed step is recorded and the source is handed
        // back all the same.
        EXPECT_EQ(pSource->InitDevice(&port), 0);
        EXPECT_EQ(pSource->OpenDevice(&port), 0);
        // The connection test already reads the sensor's meta text, so whatever a test wants to
        // see there must be set on the sensor before Connected is called.
        EXPECT_EQ(pSource->RUDTestConnection(), 0);
        return pSource;
    }
    // Lists the plug and unplug messages still queued, in posting order, and checks their vendor,
    // product and target numbers on the way. It takes nothing out of the queue, so a test that
    // looks twice has to clear it in between.
    static std::vector<std::pair<GMsg::EMessage, cppstring>> PostedPortMessages()
    {
        std::vector<std::pair<GMsg::EMessage, cppstring>> v;
        for (const SMessage& message : GMessenger::gPendingMessages)
            if (message.m_eMessage == GMsg::kUSBPlugMessage || message.m_eMessage == GMsg::kUSBUnplugMessage)
            {
                const auto* pPort = static_cast<const GPortRef*>(message.m_pData);
                EXPECT_EQ(pPort->m_nVendorID, 0x1546u);
                EXPECT_EQ(pPort->m_nProductID, 0x01A4u);
                EXPECT_EQ(message.m_nTargetID, 2u);
                v.emplace_back(message.m_eMessage, pPort->m_sLocation);
            }
        return v;
    }
    GSimulatedQGPS m_Sensors;
    std::optional<StVirtualClock> m_Clock;
};

TEST_F(QGPSTest, TheRecordsFieldsBecomeDegreesMetresAndMetresPerSecond)
{
    // The third number is 1 for south: 45 degrees 30 minutes become -(45 + 30/60) = -45.5. East is
    // 0, so 7 degrees 6 minutes give 7 + 6/60 = 7.1. The speed of 36 km/h is 36/3.6 = 10 m/s, and
    // the error of 3.26 shows as 3.3 with one decimal.
    m_Sensors.Add("GPS-1", "ttyACM3").m_Record = GSimulatedQGPS::Record(45, 30, 1, 7, 6, 0, 321, 36, 270, 3.26, 9);
    GMBLQGPSSource* pSource = Connected("GPS-1");
    ASSERT_TRUE(pSource->FetchDataFromDevice());
    EXPECT_DOUBLE_EQ(pSource->GetLastLatitude(), -45.5);
    EXPECT_DOUBLE_EQ(pSource->GetLastLongitude(), 7.1);
    EXPECT_DOUBLE_EQ(pSource->GetLastAltitude(), 321);
    EXPECT_DOUBLE_EQ(pSource->GetLastSpeed(), 10);
    EXPECT_DOUBLE_EQ(pSource->GetLastDirection(), 270);
    EXPECT_EQ(pSource->GetNumberOfSatellites(), 9);
    EXPECT_EQ(pSource->GetNumSatelliteDescription(), L"9");
    EXPECT_EQ(pSource->GetAccuracyDescription(), L"3.3 m");
    EXPECT_EQ(pSource->GetSignalAccuracy(), 5);
}

TEST_F(QGPSTest, ARecordWithoutAFixClearedOrUnreadAnswersNaN)
{
    QGPS_POS_RECORD noFix = GSimulatedQGPS::Record(45, 30, 1, 7, 6, 0, 321, 36, 270, 3.26, 9);
    noFix.m_nFix = 0;
    m_Sensors.Add("GPS-1", "ttyACM3").m_Record = noFix;
    GMBLQGPSSource* pSource = Connected("GPS-1");
    const auto ExpectAllNaN = [pSource]
    {
        for (uint64_t nChannel = 1; nChannel <= 5; ++nChannel)
            EXPECT_TRUE(std::isnan(pSource->GetLastValueForChannel(nChannel))) << nChannel;
    };
    // Having no fix is not a failed read: the call answers true and it is the getters that turn to
    // NaN.
    EXPECT_TRUE(pSource->FetchDataFromDevice());
    ExpectAllNaN();
    EXPECT_TRUE(std::isnan(pSource->GetHorizontalError()));
    EXPECT_EQ(pSource->GetNumberOfSatellites(), 0);
    // The stored error is 99999.0 while GetHorizontalError answers NaN for it; after
    // ClearLastRecord below, the getter gives the 99999.0 itself.
    EXPECT_EQ(pSource->m_LastRecord.m_fSecondError, 99999.0);
    EXPECT_EQ(pSource->GetSignalAccuracy(), 1);

    pSource->ClearLastRecord();
    EXPECT_TRUE(std::isnan(pSource->GetLastLatitude()));
    EXPECT_TRUE(std::isnan(pSource->GetLastLongitude()));
    EXPECT_EQ(pSource->GetHorizontalError(), 99999.0);

    // A failed read, and a source without its device, give false and NaN.
    m_Sensors.Find("GPS-1")->m_Record = GSimulatedQGPS::Record(1, 0, 0, 2, 0, 0, 3, 4, 5, 6, 7);
    m_Sensors.Find("GPS-1")->m_nPositionStatus = 4;
    StTraceCapture trace;
    EXPECT_FALSE(pSource->FetchDataFromDevice());
    EXPECT_EQ(trace.Count(L"QGPS_Get_Position returned error: 4"), 1u);
    ExpectAllNaN();
    // A read that fails on an open device raises this flag; the unopened device further down
    // leaves it false, as no read is attempted.
    EXPECT_TRUE(pSource->m_bTroubleCommunicating.load());

    GMBLQGPSSource lone(nullptr);
    EXPECT_FALSE(lone.FetchDataFromDevice());
    EXPECT_TRUE(std::isnan(lone.GetLastLatitude()));

    // A device that did not open has no handle: nothing is read and nothing is kept.
    m_Sensors.Add("GPS-2", "ttyACM4").m_bOpenFails = true;
    GMBLQGPSSource unopened(nullptr);
    GPortRef port(kPortTypeUSB, L"GPS-2", L"GPS-2", 0, 0, nullptr, 0);
    unopened.InitDevice(&port);
    EXPECT_NE(unopened.OpenDevice(&port), 0);
    // Put in by hand: it would answer a latitude of 1, so the NaN afterwards shows that the
    // refused fetch also drops the older record.
    unopened.m_LastRecord = GSimulatedQGPS::Record(1, 0, 0, 2, 0, 0, 3, 4, 5, 6, 7);
    EXPECT_FALSE(unopened.FetchDataFromDevice());
    EXPECT_TRUE(std::isnan(unopened.GetLastLatitude()));
    EXPECT_EQ(m_Sensors.PositionReads("GPS-2"), 0);
    EXPECT_FALSE(unopened.m_bTroubleCommunicating.load());
}

TEST_F(QGPSTest, AReadingWithoutAnOpenHandleFails)
{
    m_Sensors.Add("GPS-1", "ttyACM3").m_bOpenFails = true;
    GPortRef port(kPortTypeUSB, L"GPS-1", L"GPS-1", 0, 0, nullptr, 0);
    GQGPSDeviceIO device(nullptr, &port);
    StTraceCapture trace;
    EXPECT_NE(device.Open(&port), 0);
    EXPECT_EQ(trace.Count(L"Could not open QGPS device w/ name: GPS-1"), 1u);
    // Open goes by the port it is handed and not by the one from construction: the device was made
    // for GPS-1, yet the trace names GPS-9.
    GPortRef missing(kPortTypeUSB, L"GPS-9", L"GPS-9", 0, 0, nullptr, 0);
    EXPECT_NE(device.Open(&missing), 0);
    EXPECT_EQ(trace.Count(L"Could not find QGPS device w/ name: GPS-9"), 1u);
}

// One meta text and what the connection test makes of it; a version of 0 goes with a text that has
// no firmware tag or cannot be read.
struct SMetaCase
{
    const char* pName;
    std::string sMeta;
    bool bFails;
    double fFirmware;
    const wchar_t* pInfo;
};

class QGPSMetaTest : public QGPSTest, public ::testing::WithParamInterface<SMetaCase>
{
};

TEST_P(QGPSMetaTest, TheMetaTextGivesTheInformationAndTheFirmwareVersion)
{
    const SMetaCase& c = GetParam();
    GSimulatedQGPS::SSensor& sensor = m_Sensors.Add("GPS-1", "ttyACM3");
    sensor.m_sMeta = c.sMeta;
    sensor.m_bMetaFails = c.bFails;
    // The user's decimal comma does not change how the device's number reads.
    SetNumberLocale(MakeCommaDecimalLocale());
    GMBLQGPSSource* pSource = Connected("GPS-1");
    // Connected has already stored what it read, so a marker is put in its place to see whether
    // the second connection test writes the text again.
    pSource->m_sGPSInformation = L"kept";
    EXPECT_EQ(pSource->RUDTestConnection(), 0);
    EXPECT_DOUBLE_EQ(pSource->m_fFirmwareVersion, c.fFirmware);
    EXPECT_EQ(pSource->m_sGPSInformation, c.pInfo);
}

// Items are cut at the semicolons, trimmed and put on lines below the SDK line. A space, an equals
// sign or a colon may follow a tag. In FirstTagWins the text has FWREV 1.5 first, yet 3.25 is
// taken: FIRMWARE ranks above FWREV even when it comes later. Read with the user's decimal comma,
// 2.01 would stop at the 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, QGPSMetaTest,
    ::testing::Values(SMetaCase{"TwoItems", "Model S; Serial 7", false, 0, L"QGPS_SDK 1.0.0.0\nModel S\nSerial 7"},
                      SMetaCase{"FirstTag", "Model S; FIRMWARE 2.01", false, 2.01,
                                L"QGPS_SDK 1.0.0.0\nModel S\nFIRMWARE 2.01"},
                      SMetaCase{"SecondTag", "FWREV=1.5", false, 1.5, L"QGPS_SDK 1.0.0.0\nFWREV=1.5"},
                      SMetaCase{"FirstTagWins", "FWREV 1.5; FIRMWARE:3.25", false, 3.25,
                                L"QGPS_SDK 1.0.0.0\nFWREV 1.5\nFIRMWARE:3.25"},
                      SMetaCase{"NoText", "", false, 0, L"kept"}, SMetaCase{"Fails", "x", true, 0, L"kept"}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(QGPSTest, TheListsTellFreeSensorsAndEverySystemPort)
{
    m_Sensors.Add("GPS-1", "ttyACM3").m_bOpen = true;
    m_Sensors.Add("GPS-2", "ttyACM4");
    m_Sensors.Add("GPS-3", "ttyACM5").m_bNameFails = true;
    m_Sensors.Add("GPS-4", "ttyACM6").m_bUnplugged = true;
    std::vector<cppstring> vNames;
    std::vector<int32_t> vKinds;
    std::set<cppstring> systemPorts;
    // GPS-1 is open and so not free, but its port still counts as a system port. GPS-3 gives no
    // name and drops out of both results, ttyACM5 included. GPS-4 is marked unplugged and is still
    // listed here, while GetAllDevices below leaves it out.
    GMBLQGPSSource::GetUnusedPorts(true, &vNames, &vKinds, &systemPorts);
    EXPECT_EQ(vNames, (std::vector<cppstring>{L"GPS-2", L"GPS-4"}));
    EXPECT_EQ(vKinds, (std::vector<int32_t>{18, 18}));
    EXPECT_EQ(systemPorts, (std::set<cppstring>{L"ttyACM3", L"ttyACM4", L"ttyACM6"}));
    EXPECT_EQ(GMBLQGPSSource::GetAllDevices(), (std::vector<cppstring>{L"GPS-1", L"GPS-2"}));
    const std::vector<GPortRef> vPorts = GMBLQGPSSource::GetAvailablePorts();
    ASSERT_EQ(vPorts.size(), 2u);
    EXPECT_EQ(vPorts[0].m_ePortType, kPortTypeUSB);
    EXPECT_EQ(vPorts[0].m_sDisplayName, L"GPS-2");
    m_Sensors.m_bListFails = true;
    EXPECT_TRUE(GMBLQGPSSource::GetAllDevices().empty());
}

// The poll compares the stored names with those found now. A is only in the old list and is
// announced as gone, C only in the new one and is announced as come, B is in both and stays
// silent. Unplug messages come before plug messages, and comparing vectors checks that order too.
TEST_F(QGPSTest, ThePollAnnouncesTheSensorsThatWentAndCame)
{
    m_Sensors.Add("B", "ttyACM1");
    m_Sensors.Add("C", "ttyACM2");
    GMBLQGPSSource::sDeviceNameSnapshot = {L"A", L"B"};
    GMessenger::ClearPendingMessages();
    GMBLQGPSSource::PollForNewDevices();
    EXPECT_EQ(PostedPortMessages(), (std::vector<std::pair<GMsg::EMessage, cppstring>>{
                                        {GMsg::kUSBUnplugMessage, L"A"}, {GMsg::kUSBPlugMessage, L"C"}}));
    EXPECT_EQ(GMBLQGPSSource::sDeviceNameSnapshot, (std::vector<cppstring>{L"B", L"C"}));
    GMessenger::ClearPendingMessages();
    GMBLQGPSSource::PollForNewDevices();
    EXPECT_TRUE(PostedPortMessages().empty());
}

TEST_F(QGPSTest, TheUSBScanEmptiesTheSnapshotSoTheNextPollAnnouncesEverySensor)
{
    GFakeUSBBackend usb;
    m_Sensors.Add("GPS-1", "ttyACM3");
    // With this name in the snapshot a poll would be silent about GPS-1; it is the emptying that
    // brings the message back.
    GMBLQGPSSource::sDeviceNameSnapshot = {L"GPS-1"};
    Manager()->ConnectOrCreateUSBDevices(true);
    EXPECT_TRUE(GMBLQGPSSource::sDeviceNameSnapshot.empty());
    GMessenger::ClearPendingMessages();
    GMBLQGPSSource::PollForNewDevices();
    EXPECT_EQ(PostedPortMessages(),
              (std::vector<std::pair<GMsg::EMessage, cppstring>>{{GMsg::kUSBPlugMessage, L"GPS-1"}}));
}

TEST_F(QGPSTest, TreatAsUnpluggedSendsTheUnplugMessageWithTheSourcesPort)
{
    m_Sensors.Add("GPS-1", "ttyACM3");
    GMBLQGPSSource* pSource = Connected("GPS-1");
    // Taken beforehand: once the messages are delivered the source is gone and pSource must not be
    // touched.
    const uint64_t nID = pSource->GetID();
    EXPECT_EQ(pSource->Message(GMBLQGPSSource::kTreatAsUnplugged, nullptr), 1);
    // The manager removes the source of that port.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(ZIDIBrain::GetSourceByID(nID, false), nullptr);
}

// The handler's passes on the test's thread, on the virtual clock.
class QGPSPacingTest : public QGPSTest
{
protected:
    // Brings a source to the point where a test can call DoRetrieveData by hand. Sensors and their
    // columns come first, then the interval, then the handler. The qualified call runs the base
    // class's PrepareForStart directly, whatever the derived handler has of its own. The virtual
    // clock starts last, so none of the preparation runs on it.
    ZIDICollectHandlerQGPS* Prepared(double fDeltaT)
    {
        m_Sensors.Add("GPS-1", "ttyACM3");
        m_pSource = Connected("GPS-1");
        m_pSource->AddOfflineSensors();
        Manager()->HandlePrimaryColumns(false, false);
        Manager()->GetCollectionRecord(true)->SetDeltaT(fDeltaT);
        m_pSource->RUDCreateCollectHandler();
        auto* pHandler = dynamic_cast<ZIDICollectHandlerQGPS*>(m_pSource->RUDGetFirstCollectHandlerPtr());
        EXPECT_EQ(pHandler->ZIDICollectHandler::PrepareForStart(), 0);
        pHandler->StartCollection();
        m_Clock.emplace();
        return pHandler;
    }
    // Gives a copy of a channel's shared values, or an empty vector if the sensor has no block.
    // The return value is built before the locals are destroyed, so the copy is made while the
    // lock is still held.
    std::vector<double> Values(ZIDICollectHandler* pHandler, uint64_t nChannel) const
    {
        ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(m_pSource->GetID(), nChannel);
        SSharedData* pBlock = nullptr;
        StLockSharedData lock(pHandler, 1000);
        return pHandler->GetSharedDataForSensor(pSensor, &pBlock) ? pBlock->m_vValues : std::vector<double>();
    }
    GMBLQGPSSource* m_pSource = nullptr;
};

TEST_F(QGPSPacingTest, OneRecordIsReadPerIntervalAndPassesBetweenDoNothing)
{
    ZIDICollectHandlerQGPS* pHandler = Prepared(1.0);
    const int nBefore = m_Sensors.PositionReads("GPS-1");
    // The first pass reads at once. After 600 nothing is due; another 400 makes up the interval of
    // 1.0 s, so the third pass reads again. Three passes leave two values.
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    m_Clock->AdvanceBy(600);
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    EXPECT_EQ(m_Sensors.PositionReads("GPS-1"), nBefore + 1);
    m_Clock->AdvanceBy(400);
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    EXPECT_EQ(m_Sensors.PositionReads("GPS-1"), nBefore + 2);
    EXPECT_EQ(Values(pHandler, 1).size(), 2u);
    EXPECT_NEAR(Values(pHandler, 1)[0], 44.975, 1e-9);
    EXPECT_NEAR(Values(pHandler, 4)[0], 5.0, 1e-9);
}

TEST_F(QGPSPacingTest, AFailedReadGivesAPointOfNaNAndEndsThePasses)
{
    ZIDICollectHandlerQGPS* pHandler = Prepared(1.0);
    m_Sensors.Find("GPS-1")->m_nPositionStatus = 2;
    // A failed read answers -1, where a pass with nothing due answers 0. Each of the five channels
    // still gets one value, so they stay equally long.
    EXPECT_EQ(pHandler->DoRetrieveData(), -1);
    for (uint64_t nChannel = 1; nChannel <= 5; ++nChannel)
    {
        const std::vector<double> vValues = Values(pHandler, nChannel);
        ASSERT_EQ(vValues.size(), 1u);
        EXPECT_TRUE(std::isnan(vValues[0]));
    }
}

TEST_F(QGPSPacingTest, TheWindowFillsItsOutletsAndShowsReadoutsOnlyWhileLiveReadoutsAreOn)
{
    Prepared(1.0);
    ASSERT_TRUE(m_pSource->FetchDataFromDevice());
    GMBLQGPSInterface window(nullptr, m_pSource->GetID());
    const auto Shown = [&window](const char* pOutlet)
    {
        cppstring sText;
        GDialogs::OSGetControlText(window.OSControlHost(), ControlIDForOutlet(pOutlet), &sText);
        return sText;
    };
    Manager()->m_bUserLiveReadouts = false;
    window.OSUpdateLiveReadouts();
    EXPECT_EQ(Shown("deviceOSVersionInfo"), L"GPS-1");
    EXPECT_EQ(Shown("mInfo"), L"QGPS_SDK 1.0.0.0\nModel GPS-S\nFIRMWARE 2.01\nSerial 0042");
    EXPECT_EQ(Shown("mAccuracy"), L"4.0 m");
    EXPECT_EQ(Shown("mNumSats"), L"7");
    EXPECT_EQ(Shown("mLatitude"), L"");
    Manager()->m_bUserLiveReadouts = true;
    window.OSUpdateLiveReadouts();
    EXPECT_FALSE(Shown("mLatitude").empty());
    EXPECT_FALSE(Shown("mAltitude").empty());
}

// The whole life of a sensor through the manager: a poll and the delivery of its messages connect
// it, a timed collection fills the columns, and a later poll and delivery remove the source.
TEST_F(QGPSTest, AnAnnouncedSensorConnectsCollectsAndIsRemovedWhenUnplugged)
{
    m_Sensors.Add("GPS-1", "ttyACM3");
    GMBLQGPSSource::PollForNewDevices();
    GMessenger::DeliverAllPendingMessages();
    const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDQGPS);
    ASSERT_EQ(vIDs.size(), 1u);
    auto* pSource = dynamic_cast<GMBLQGPSSource*>(ZIDIBrain::GetSourceByID(vIDs[0], false));
    ASSERT_NE(pSource, nullptr);
    EXPECT_DOUBLE_EQ(pSource->m_fFirmwareVersion, 2.01);
    if (Manager()->GetSensorPtrVector(kSensorTypeAll, pSource->GetID()).empty())
        pSource->AddOfflineSensors();
    Manager()->HandlePrimaryColumns(false, false);
    const std::vector<ZIDISensor*> vSensors = Manager()->GetSensorPtrVector(kSensorTypeAll, pSource->GetID());
    ASSERT_EQ(vSensors.size(), 5u);

    m_Clock.emplace();
    Manager()->GetCollectionRecord(true)->SetDeltaT(1.0);
    // 4.0 s at one point per 1.0 s gives points at 0, 1, 2, 3 and 4 s: the five cells checked
    // below, with index 4 the last.
    Manager()->GetCollectionRecord(true)->SetMaxDuration(4.0);
    EXPECT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    // The condition itself moves the clock each time it is asked. Steps of 5 are small against the
    // interval, so no point is jumped over.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            m_Clock->AdvanceBy(5);
            return !Manager()->m_bCollecting;
        },
        60s));
    const std::vector<uint64_t> vColumns = vSensors[0]->GetSensorColumnIDs();
    ASSERT_FALSE(vColumns.empty());
    const auto* pLatitude = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumns.front()));
    ASSERT_NE(pLatitude, nullptr);
    ASSERT_EQ(pLatitude->GetNumCells(), 5u);
    EXPECT_NEAR(pLatitude->GetCell(4).m_fValue, 44.975, 1e-9);

    // Unplugged: the next poll announces it gone and the manager removes its source.
    m_Clock.reset();
    m_Sensors.Change("GPS-1", [](GSimulatedQGPS::SSensor& sensor) { sensor.m_bUnplugged = true; });
    GMBLQGPSSource::PollForNewDevices();
    // From here pSource points to a removed source; the column is a separate object and pLatitude
    // stays usable.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_TRUE(Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDQGPS).empty());
    // The columns keep their points.
    EXPECT_EQ(pLatitude->GetNumCells(), 5u);
}
} // namespace
