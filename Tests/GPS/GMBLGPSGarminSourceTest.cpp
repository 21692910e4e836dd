// The serial GPS source end to end: connected from the connect menu to a receiver scripted on a
// pseudo-terminal, live readouts and a collection through the acquisition manager, the paced points of
// its collect handler on the virtual clock, and the stored data retrieved as runs.
#include "GPS/GMBLGPSGarminSource.h"

#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/SRemoteColumnInfo.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GPS/GMBLGPSCoreGarmin.h"
#include "GPS/GMBLGPSGarminInterface.h"
#include "GPS/SGPSGarminRetrieveRemoteData.h"
#include "GPS/ZIDICollectHandlerGPSGarmin.h"
#include "GPSTestSupport.h"
#include "GarminPeer.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDISensor.h"
#include "Support/SerialSystemFixture.h"
#include "Support/StDialogHost.h"
#include "Support/StVirtualClock.h"
#include "Support/WaitUntil.h"

#include <cmath>
#include <filesystem>
#include <optional>

using namespace GarminData;
using namespace std::chrono_literals;

namespace
{
ZIDIBrain* Manager()
{
    return DevUZABrain(true);
}

// A receiver on a listed serial port ("ttyGPS0") and the alerts the manager shows.
class GarminSourceTest : public SerialSystemFixture
{
protected:
    // The receiver has its data and script before its port is listed. The link in the fixture's
    // own /dev leads to the pseudo-terminal, so connecting by the listed name reaches the scripted
    // receiver.
    void SetUp() override
    {
        SerialSystemFixture::SetUp();
        m_pPeer = std::make_unique<GarminPeer>();
        // The heights 300 and -20 add up to the 280 that the altitude readout has to show.
        m_pPeer->SetPVT(PVT(44.5, -93.25, 300, -20, 6.0f, 0, 2));
        m_pPeer->UseStandardScript();
        AddTty("ttyGPS0", "platform/ttyGPS0");
        std::filesystem::create_symlink(m_pPeer->SlavePath(), m_sRoot + "/dev/ttyGPS0");
        // The handler captures this and must be removed before the fixture goes, which TearDown
        // does.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage + request.m_sInformation);
                // "No" to trying again.
                return 1;
            });
    }
    // Order matters. The virtual clock goes first, so stopping runs on real time; the collection
    // stops before its sources are destroyed; and the peer is freed after them, so the port has a
    // far end until it is closed. Clearing the handlers keeps lambdas that point to this fixture
    // from being called later.
    void TearDown() override
    {
        m_Clock.reset();
        Manager()->StopCollection();
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        m_pPeer.reset();
        SerialSystemFixture::TearDown();
    }
    // Connects the first listed port as a user would from the menu, then looks the new source up
    // by its ID. Gives nullptr unless exactly one such source exists, so a failed connection
    // reaches the test as null. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    GMBLGPSGarminSource* ConnectFromMenu()
    {
        std::vector<cppstring> vNames;
        GMBLGPSSource::GetConsolidatedUnusedPorts(true, &vNames, nullptr);
        EXPECT_EQ(vNames, std::vector<cppstring>{L"ttyGPS0"});
        Manager()->AddOnlineSourceOrCheckForRemoteData(0, kStdObjectTypeSourceRUDGPSGarmin);
        const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDGPSGarmin);
        return vIDs.size() == 1 ? dynamic_cast<GMBLGPSGarminSource*>(ZIDIBrain::GetSourceByID(vIDs[0], false))
                                : nullptr;
    }
    // The sensor's first column, or nullptr if it has none yet. Columns are looked up by ID, and
    // the cast also gives null for an object of another type.
    static GColumn* ColumnOf(const ZIDISensor* pSensor)
    {
        const std::vector<uint64_t> vIDs = pSensor->GetSensorColumnIDs();
        return vIDs.empty() ? nullptr : dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vIDs.front()));
    }

    std::unique_ptr<GarminPeer> m_pPeer;
    std::vector<cppstring> m_vAlerts;
    // Empty until a test needs it, so connecting runs on real time and virtual time begins with
    // emplace().
    std::optional<StVirtualClock> m_Clock;
};

TEST_F(GarminSourceTest, AReceiverConnectsReadsLiveAndCollectsFivePoints)
{
    GMBLGPSGarminSource* pSource = ConnectFromMenu();
    // On failure the first alert is printed, which usually tells why the connection was refused.
    ASSERT_NE(pSource, nullptr) << (m_vAlerts.empty() ? std::wstring() : m_vAlerts.front());
    EXPECT_DOUBLE_EQ(pSource->m_fFirmwareVersion, 3.12);
    EXPECT_EQ(pSource->m_sReceiverDescription, L"Trail Receiver 12");
    EXPECT_NE(dynamic_cast<GMBLGPSCoreGarmin*>(pSource->GPSCore()), nullptr);
    // Its port is no longer offered.
    std::vector<cppstring> vNames;
    // The listing is asked for again, because a port in use by a source must drop out of it.
    GMBLGPSSource::GetConsolidatedUnusedPorts(true, &vNames, nullptr);
    EXPECT_TRUE(vNames.empty());

    // The sensors must exist before HandlePrimaryColumns, as the values below are read from the
    // columns that belong to them.
    pSource->AddOfflineSensors();
    Manager()->HandlePrimaryColumns(false, false);
    const std::vector<ZIDISensor*> vSensors = Manager()->GetSensorPtrVector(kSensorTypeAll, pSource->GetID());
    ASSERT_EQ(vSensors.size(), 5u);

    // Live readouts: the worker reads the stream, the manager's tick shows it.
    // Restarted, so that the worker takes the sensors.
    Manager()->StopLiveReadouts();
    Manager()->StartLiveReadouts();
    ASSERT_TRUE(pSource->RUDIsGettingLiveReadouts());
    // The test calls the manager's update itself on each poll, because the columns show a live
    // value only after that. 280 is the sum of the two heights given in SetUp.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            Manager()->DoLiveReadoutsUIUpdate();
            // The stream's records come one after the other: wait for both values it brings.
            return std::fabs(ColumnOf(vSensors[0])->m_fLiveValue - 44.5) < 1e-6 &&
                   std::fabs(ColumnOf(vSensors[2])->m_fLiveValue - 280.0) < 1e-3;
        },
        10s));
    Manager()->StopLiveReadouts();

    // Five points, one a second, on the virtual clock.
    m_Clock.emplace();
    // One point a second for 4 s gives points at 0, 1, 2, 3 and 4 s, so five cells, with index 4
    // the last.
    Manager()->GetCollectionRecord(true)->SetDeltaT(1.0);
    Manager()->GetCollectionRecord(true)->SetMaxDuration(4.0);
    EXPECT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    // The clock moves 5 ms a poll, so a point falls due every 200 polls and the worker has time to
    // fetch it in between.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            m_Clock->AdvanceBy(5);
            return !Manager()->m_bCollecting;
        },
        60s));
    const GColumn* pLatitude = ColumnOf(vSensors[0]);
    ASSERT_NE(pLatitude, nullptr);
    ASSERT_EQ(pLatitude->GetNumCells(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(pLatitude->GetCell(i).m_fValue, 44.5, 1e-6) << i;
    EXPECT_NEAR(ColumnOf(vSensors[1])->GetCell(4).m_fValue, -93.25, 1e-6);
    EXPECT_NEAR(ColumnOf(vSensors[3])->GetCell(0).m_fValue, 2.0, 1e-6);
}

TEST_F(GarminSourceTest, AReceiverFallingSilentMidCollectionStopsItAndTheColumnsKeepTheirPoints)
{
    GMBLGPSGarminSource* pSource = ConnectFromMenu();
    ASSERT_NE(pSource, nullptr);
    pSource->AddOfflineSensors();
    Manager()->HandlePrimaryColumns(false, false);
    // The ID is kept and not the column pointer. The source may go during the test, and looking
    // the ID up again each time gives null for an object that no longer exists.
    const uint64_t nColumnID =
        Manager()->GetSensorForChannelIndex(pSource->GetID(), 1)->GetSensorColumnIDs().front();
    Manager()->StopLiveReadouts();
    m_Clock.emplace();
    Manager()->GetCollectionRecord(true)->SetDeltaT(1.0);
    // Far longer than the test runs: 600 s would take 120000 polls of 5 ms. The collection is
    // therefore ended by the silence and not by its duration.
    Manager()->GetCollectionRecord(true)->SetMaxDuration(600.0);
    EXPECT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    // Counts a missing column as 0 cells, so the waits below simply go on instead of dereferencing
    // null.
    const auto Cells = [nColumnID]
    {
        const auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
        return pColumn != nullptr ? pColumn->GetNumCells() : 0;
    };
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            m_Clock->AdvanceBy(5);
            return Cells() >= 3;
        },
        60s));
    // From here on the test leaves pSource alone, since the source may be removed once the
    // receiver has gone quiet.
    m_pPeer->SetSilent(true);
    // The stop comes as message 277 from the worker; the source then asks to go.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            m_Clock->AdvanceBy(5);
            return !Manager()->m_bCollecting;
        },
        60s));
    // Not an exact count, because points can still be added between the silence and the stop.
    EXPECT_GE(Cells(), 3u);
    const auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
    ASSERT_NE(pColumn, nullptr);
    EXPECT_NEAR(pColumn->GetCell(0).m_fValue, 44.5, 1e-6);
}

TEST_F(GarminSourceTest, AReceiverThatDoesNotAnswerIsNotConnectedAndTheUserIsTold)
{
    // Silent before the connection is tried. The alert handler answers "No" to another try, so
    // exactly one alert is expected, and it has to name the port.
    m_pPeer->SetSilent(true);
    EXPECT_EQ(ConnectFromMenu(), nullptr);
    ASSERT_EQ(m_vAlerts.size(), 1u);
    EXPECT_NE(m_vAlerts[0].find(L"ttyGPS0"), cppstring::npos);
}

TEST_F(GarminSourceTest, AReceiverThatFallsSilentAsksToBeRemoved)
{
    GMBLGPSGarminSource* pSource = ConnectFromMenu();
    ASSERT_NE(pSource, nullptr);
    // Live readouts are stopped so that no worker reads the stream while the test drains it.
    Manager()->StopLiveReadouts();
    m_pPeer->SetSilent(true);
    auto* pEngine = dynamic_cast<GMBLGPSCoreGarmin*>(pSource->GPSCore());
    ASSERT_NE(pEngine, nullptr);
    SGPSLocation stale;
    // What the receiver sent before it fell silent is read first.
    for (int i = 0; i < 100 && pEngine->UpdateLocation(&stale, false) == 0; ++i)
    {
    }
    // Moving both time stamps back replaces several seconds of waiting: the last input of any kind
    // and the last position must both look old. The update must then fail, flag the source and
    // give NaN, not the last known position.
    pEngine->m_fLastValidInput -= 3.0;
    pEngine->m_fLastPVTTime -= 4.0;
    SGPSLocation location;
    EXPECT_EQ(pSource->UpdateLocation(&location, false), -1);
    EXPECT_TRUE(pSource->m_bTroubleCommunicating.load());
    EXPECT_TRUE(std::isnan(location.m_fLatitude));
}

// Retrieval answered by the stored-data dialog as the test chooses.
class GarminRetrieveTest : public GarminSourceTest
{
protected:
    // Runs one retrieval with the dialog answered in code: nKind is 0 for waypoints, 1 for routes
    // and 2 for tracks, and vChosen holds indices into that list. The handler remains installed
    // until the next call or TearDown.
    std::vector<SOneRunOfRemoteData> Retrieve(int32_t nKind, std::vector<uint64_t> vChosen, cppstring* pStatus)
    {
        GDialogResponder::SetModalDialogHandler(
            [this, nKind, vChosen](const SModalDialogRequest& request)
            {
                auto* pRecord = static_cast<SGPSGarminRetrieveRemoteData*>(request.m_pRecord);
                // Copied before the choice is written, so the tests can check what the dialog was
                // offered, including the kind it starts with. If no dialog comes up, m_Shown keeps
                // its previous content.
                m_Shown = *pRecord;
                pRecord->m_nKind = nKind;
                pRecord->m_vChosen = vChosen;
                return 1L;
            });
        std::vector<SOneRunOfRemoteData> vRuns;
        m_pSource->DoRetrieveRemoteData(&vRuns, pStatus);
        return vRuns;
    }
    // An ASSERT leaves only the function it stands in, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Connect()
    {
        m_pSource = ConnectFromMenu();
        ASSERT_NE(m_pSource, nullptr);
    }
    GMBLGPSGarminSource* m_pSource = nullptr;
    SGPSGarminRetrieveRemoteData m_Shown;
};

// A name that is a number gives that number, any other name gives its place in the list: "017"
// becomes 17, "A3" in second place becomes 2, and "5" stays 5. The three position columns follow
// with geographic roles 1, 2 and 3.
TEST_F(GarminRetrieveTest, WaypointsAreNumberedByTheirNamesOrTheirPlace)
{
    m_pPeer->SetWaypoints({D108(45.0, 7.0, 100, "017"), D108(45.5, 7.5, 200, "A3"), D108(46, 8, 300, "5")});
    ASSERT_NO_FATAL_FAILURE(Connect());
    // A marker text: a successful retrieval must leave the status as it was.
    cppstring sStatus = L"unchanged";
    const std::vector<SOneRunOfRemoteData> vRuns = Retrieve(0, {0, 1, 2}, &sStatus);
    EXPECT_EQ(m_Shown.m_vWaypointNames, (std::vector<cppstring>{L"017", L"A3", L"5"}));
    EXPECT_EQ(m_Shown.m_nKind, 0);
    ASSERT_EQ(vRuns.size(), 1u);
    const SOneRunOfRemoteData& run = vRuns[0];
    ASSERT_EQ(run.m_vColumns.size(), 4u);
    EXPECT_EQ(run.m_vData[0], (std::vector<double>{17, 2, 5}));
    EXPECT_EQ(run.m_vColumns[1].m_nGeoRole, 1);
    EXPECT_TRUE(run.m_vColumns[1].m_bGraph);
    EXPECT_EQ(run.m_vColumns[2].m_nGeoRole, 2);
    EXPECT_TRUE(run.m_vColumns[2].m_bBase);
    EXPECT_EQ(run.m_vColumns[3].m_nGeoRole, 3);
    EXPECT_EQ(run.m_vColumns[1].m_nPrecision, 5);
    // Column 1 is the latitude, row 2 the third waypoint.
    EXPECT_NEAR(run.m_vData[1][2], 46.0, 1e-6);
    EXPECT_EQ(run.m_nStartTime, 0);
    EXPECT_EQ(run.m_sName, m_pSource->GetDescription(false));
    EXPECT_EQ(sStatus, L"unchanged");
    EXPECT_TRUE(run.IsUsable());
}

// The same three waypoints, but no modal handler is installed, so the real dialog opens and the
// host clicks in it. Ticking items 0 and 2 must give 17 and 5.
TEST_F(GarminRetrieveTest, TheWaypointsTickedInTheRealDialogAreRetrieved)
{
    m_pPeer->SetWaypoints({D108(45.0, 7.0, 100, "017"), D108(45.5, 7.5, 200, "A3"), D108(46, 8, 300, "5")});
    ASSERT_NO_FATAL_FAILURE(Connect());
    StDialogHost host;
    host.Script({StDialogHost::Click("mIDC_GPS_REMOTE_RETRIEVE_ITEM0"),
                 StDialogHost::Click("mIDC_GPS_REMOTE_RETRIEVE_ITEM2"), StDialogHost::OK()});
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sStatus = L"unchanged";
    m_pSource->DoRetrieveRemoteData(&vRuns, &sStatus);
    EXPECT_EQ(host.m_vShown, std::vector<std::string>{"GPS-GarminRetrieveRemoteData"});
    ASSERT_EQ(vRuns.size(), 1u);
    EXPECT_EQ(vRuns[0].m_vData[0], (std::vector<double>{17, 5}));
    EXPECT_EQ(sStatus, L"unchanged");

    // Cancel retrieves nothing.
    host.Script({StDialogHost::Click("mIDC_GPS_REMOTE_RETRIEVE_ITEM1"), StDialogHost::Cancel()});
    vRuns.clear();
    m_pSource->DoRetrieveRemoteData(&vRuns, &sStatus);
    EXPECT_TRUE(vRuns.empty());
    EXPECT_EQ(sStatus, QBXResourceStrings::StringValueForKey(L"IDSX_CANCEL"));
}

TEST_F(GarminRetrieveTest, ARouteGivesThreeColumnsAndATimedTrackAlsoItsTimes)
{
    // Each record is a packet number with its payload: 29 starts a route and 30 adds a point to
    // it. The '\0' is added by hand because the name's terminator belongs to the payload and
    // std::string would leave it out.
    m_pPeer->SetRoutes({{29, std::string("HOME") + '\0'},
                        {30, D108(45.0, 7.0, 100, "R1")},
                        {30, D108(45.1, 7.1, 110, "R2")}});
    // 99 starts a track and 34 adds a point. The length 2 is given for the header's first bytes,
    // and the name follows them. The last track's time of 0xFFFFFFFF means that the point has no
    // time.
    m_pPeer->SetTracks({{99, std::string("\x01\x02", 2) + "RIDE" + '\0'},
                        {34, D301(46.0, 8.0, 1000, 500)},
                        {34, D301(46.1, 8.1, 1030, 505)},
                        {99, std::string("\x01\x02", 2) + "UNTIMED" + '\0'},
                        {34, D301(46.2, 8.2, 0xFFFFFFFFu, 510)}});
    ASSERT_NO_FATAL_FAILURE(Connect());
    cppstring sStatus;
    std::vector<SOneRunOfRemoteData> vRuns = Retrieve(1, {0}, &sStatus);
    EXPECT_EQ(m_Shown.m_vRouteNames, std::vector<cppstring>{L"HOME"});
    EXPECT_EQ(m_Shown.m_vTrackNames, (std::vector<cppstring>{L"RIDE", L"UNTIMED"}));
    ASSERT_EQ(vRuns.size(), 1u);
    EXPECT_EQ(vRuns[0].m_vColumns.size(), 3u);
    EXPECT_EQ(vRuns[0].m_nStartTime, 0);
    EXPECT_EQ(vRuns[0].m_vData[2], (std::vector<double>{100, 110}));

    // The timed track gets a time column in front of the position columns. Times count from the
    // first point, so 1000 and 1030 become 0 and 30, and the 1000 itself goes into the run's start
    // time, converted to local Unix seconds.
    vRuns = Retrieve(2, {0}, &sStatus);
    ASSERT_EQ(vRuns.size(), 1u);
    ASSERT_EQ(vRuns[0].m_vColumns.size(), 4u);
    EXPECT_TRUE(vRuns[0].m_vColumns[0].m_bTime);
    EXPECT_EQ(vRuns[0].m_vData[0], (std::vector<double>{0, 30}));
    EXPECT_EQ(vRuns[0].m_nStartTime, GMBLGPSCoreGarmin::GPSGMTSecondsToUnixLocalSeconds(1000));

    // Without valid times there is no time column and the start time stays 0, as for a route.
    vRuns = Retrieve(2, {1}, &sStatus);
    ASSERT_EQ(vRuns.size(), 1u);
    EXPECT_EQ(vRuns[0].m_vColumns.size(), 3u);
    EXPECT_EQ(vRuns[0].m_nStartTime, 0);
}

TEST_F(GarminRetrieveTest, AReceiverWithoutStoredDataSaysSoAndAddsNoRun)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    // Alerts from connecting are dropped, so the count below covers the retrieval alone.
    m_vAlerts.clear();
    cppstring sStatus;
    EXPECT_TRUE(Retrieve(0, {}, &sStatus).empty());
    EXPECT_EQ(sStatus, QBXResourceStrings::StringValueForKey(L"IDSX_CANCEL"));
    ASSERT_EQ(m_vAlerts.size(), 1u);
    EXPECT_NE(m_vAlerts[0].find(L"holds no waypoints"), cppstring::npos);
}

using GarminDeviceKindTest = TallyscopeTest;

// InitDevice returns 0 even though it creates no device, so the refusal shows only in GetDevice()
// and in the connection test. GPSCore() still gives an engine, with the base class's fastest
// interval of 1 s; switching to NMEA raises it to 2 s.
TEST_F(GarminDeviceKindTest, APortOfAnotherKindGetsNoDeviceAndDoesNotConnect)
{
    GMBLGPSGarminSource source(nullptr);
    GPortRef port(static_cast<EPortType>(1), L"x", L"x", 0, 0, nullptr, 0);
    EXPECT_EQ(source.InitDevice(&port), 0);
    EXPECT_EQ(source.GetDevice(), nullptr);
    EXPECT_EQ(source.RUDTestConnection(), -1);
    EXPECT_EQ(dynamic_cast<GMBLGPSCoreGarmin*>(source.GPSCore()), nullptr);
    EXPECT_EQ(source.GPSCore()->FastestDTForThisInterface(), 1.0);
    source.SetCoreNMEA();
    EXPECT_EQ(source.GetFastestPossibleDeltaT(0, false, false), 2.0);
}

// A receiver source whose fetches the test counts, its handler's passes run on the test's thread.
class CountingGPSSource : public GMBLGPSGarminSource
{
public:
    using GMBLGPSGarminSource::GMBLGPSGarminSource;
    // Records when it was called and puts the running number of the fetch into the latitude, so a
    // stored value tells which fetch it came from. The latitude is written even when the fetch is
    // to fail, so a NaN stored afterwards cannot have come from this record.
    bool FetchDataFromDevice() override
    {
        m_vFetchTimes.push_back(GTimeUtils::OSGetTimeStamp());
        SGPSLocation record = LastRecord();
        record.m_fLatitude = static_cast<double>(m_vFetchTimes.size());
        SetLastRecord(record);
        return m_bSucceed;
    }
    std::vector<int64_t> m_vFetchTimes;
    bool m_bSucceed = true;
};

class GarminPacingTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        m_Clock.reset();
        TallyscopeTest::TearDown();
    }
    // Builds the source by hand, on a serial device attached to the pseudo-terminal, and returns
    // its collect handler ready to run. The interval is set before the handler is created and
    // prepared. The qualified PrepareForStart call bypasses the handler's own override, so the
    // tests decide when DoRetrieveData runs.
    ZIDICollectHandlerGPSGarmin* Prepared(double fDeltaT)
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        m_pSource = new CountingGPSSource(pServer);
        pServer->AddNewSource(m_pSource);
        GPortRef port(kPortTypeSerial, L"peer", L"peer", 0, 0, nullptr, 0);
        m_pSource->InitDevice(&port);
        auto* pSerial = dynamic_cast<GSerialDevice*>(m_pSource->GetDevice());
        pSerial->AttachPort(UTermios_MakePort(m_Peer.SlavePath().c_str()));
        EXPECT_EQ(pSerial->Open(nullptr), 0);
        m_pSource->AddOfflineSensors();
        Manager()->HandlePrimaryColumns(false, false);
        Manager()->GetCollectionRecord(true)->SetDeltaT(fDeltaT);
        m_pSource->RUDCreateCollectHandler();
        auto* pHandler = dynamic_cast<ZIDICollectHandlerGPSGarmin*>(m_pSource->RUDGetFirstCollectHandlerPtr());
        // The handler is prepared as the base prepares it, without its worker.
        EXPECT_EQ(pHandler->ZIDICollectHandler::PrepareForStart(), 0);
        pHandler->StartCollection();
        return pHandler;
    }
    // The handler's stored values for channel 1. They are copied while the lock is held, because
    // the return value is made before the lock is released. Without a block for the sensor the
    // result is empty.
    std::vector<double> Latitudes(ZIDICollectHandler* pHandler) const
    {
        ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(m_pSource->GetID(), 1);
        SSharedData* pBlock = nullptr;
        StLockSharedData lock(pHandler, 1000);
        return pHandler->GetSharedDataForSensor(pSensor, &pBlock) ? pBlock->m_vValues : std::vector<double>();
    }
    GPtyPeer m_Peer;
    // Built with the fixture, so every time stamp taken in Prepared and in the test comes from the
    // virtual clock.
    std::optional<StVirtualClock> m_Clock{std::in_place};
    CountingGPSSource* m_pSource = nullptr;
};

// Points are due at 0, 2000 and 4000 ms. The call at 1500 is too early, the one at 2100 takes the
// point due at 2000, 3900 is too early again, and 4000 is on time. The late point does not shift
// the next one to 4100.
TEST_F(GarminPacingTest, PointsFollowTheClockWithoutCatchingUp)
{
    ZIDICollectHandlerGPSGarmin* pHandler = Prepared(2.0);
    const int64_t nStart = GTimeUtils::OSGetTimeStamp();
    int64_t nAt = 0;
    for (int64_t nCall : {0, 1500, 2100, 3900, 4000})
    {
        // The calls are listed as times since the start, while the clock takes steps, so it moves
        // by 0, 1500, 600, 1800 and 100 ms.
        m_Clock->AdvanceBy(nCall - nAt);
        nAt = nCall;
        EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    }
    std::vector<int64_t> vTimes;
    // Made relative to the start, since the clock need not begin at zero.
    for (int64_t nTime : m_pSource->m_vFetchTimes)
        vTimes.push_back(nTime - nStart);
    EXPECT_EQ(vTimes, (std::vector<int64_t>{0, 2100, 4000}));
    EXPECT_EQ(Latitudes(pHandler), (std::vector<double>{1, 2, 3}));
}

TEST_F(GarminPacingTest, AFailedFetchStoresNaNInEveryChannelAndEndsThePass)
{
    ZIDICollectHandlerGPSGarmin* pHandler = Prepared(1.0);
    // The fetch still writes latitude 1 into the record, so the NaN expected below shows that the
    // handler does not store the record of a failed fetch.
    m_pSource->m_bSucceed = false;
    EXPECT_EQ(pHandler->DoRetrieveData(), -1);
    const std::vector<double> vValues = Latitudes(pHandler);
    ASSERT_EQ(vValues.size(), 1u);
    EXPECT_TRUE(std::isnan(vValues[0]));
}

TEST_F(GarminPacingTest, TheWindowShowsTheLiveValuesOnlyWhileLiveReadoutsAreOn)
{
    // Called for the source it sets up; m_pSource is null before this.
    Prepared(1.0);
    GMBLGPSGarminInterface window(nullptr, m_pSource->GetID());
    Manager()->m_bUserLiveReadouts = false;
    window.UpdateControls();
    // A starting text other than the expected empty one shows that the control was really read.
    cppstring sText = L"x";
    GDialogs::OSGetControlText(window.OSControlHost(), ControlIDForOutlet("latitude"), &sText);
    EXPECT_EQ(sText, L"");
    Manager()->m_bUserLiveReadouts = true;
    window.UpdateControls();
    // Only that some text appears is checked, as the value shown depends on what the source holds
    // at this point.
    GDialogs::OSGetControlText(window.OSControlHost(), ControlIDForOutlet("latitude"), &sText);
    EXPECT_FALSE(sText.empty());
    GDialogs::OSGetControlText(window.OSControlHost(), ControlIDForOutlet("deviceOSVersionInfo"), &sText);
    EXPECT_NE(sText.find(L"Serial number"), cppstring::npos);
}
} // namespace
