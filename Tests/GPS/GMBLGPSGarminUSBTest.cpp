// A Garmin receiver on USB, on the fake USB stack: the receiver answers each packet the engine writes by
// queueing its own on the interrupt pipe. Chosen from the connect menu's USB entry, identified, read live,
// and its track retrieved as a run.
#include "GPS/GMBLGPSGarminSource.h"

#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/SRemoteColumnInfo.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "GPS/GMBLGPSCoreGarmin.h"
#include "GPS/GMBLGPSGarminInterface.h"
#include "GPS/GUSBGarminDevice.h"
#include "GPS/GUSBGarminPacketUtility.h"
#include "GPS/SGPSGarminRetrieveRemoteData.h"
#include "GarminPeer.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/USB/MUSBX.h"
#include "Support/SerialSystemFixture.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/StTraceCapture.h"

#include <cmath>
#include <memory>

using namespace GarminData;

namespace
{
// Both receivers carry the same vendor and product IDs, so the location is what tells them apart:
// the tests take or unplug one by it.
constexpr uint32_t kFirst = 0x01900000;
constexpr uint32_t kSecond = 0x01A00000;

// Builds the receiver's packets with the engine's own packet class, so both sides share one header
// layout. The unique_ptr frees the array BuildNewPacket allocates, and the explicit size keeps
// zero bytes inside the returned string.
std::string Packet(uint8_t nType, uint16_t nID, const std::string& sData)
{
    const GUSBGarminPacketUtility packet(nType, nID, static_cast<uint32_t>(sData.size()), sData.data());
    std::unique_ptr<uint8_t[]> pBytes(packet.BuildNewPacket());
    return std::string(reinterpret_cast<const char*>(pBytes.get()), packet.GetTotalSize());
}

// Gives a location the text form used in port references, so a test can open a receiver by name or
// compare m_sLocation with it.
cppstring LocationName(uint32_t nLocation)
{
    cppstring sName;
    MUSBX::USBRefToString(nLocation, sName);
    return sName;
}

// No serial ports: the system root of the fixture is empty.
class GarminUSBTest : public SerialSystemFixture
{
protected:
    void SetUp() override
    {
        SerialSystemFixture::SetUp();
        // Alerts are answered with 1 until a test installs a handler of its own.
        GAlertResponder::SetAlertHandler([](const SAlertRequest&) { return 1; });
        for (uint32_t nLocation : {kFirst, kSecond})
        {
            m_Backend.Plug(GFakeUSBBackend::Device(GUSBGarminDevice::kVendorID, GUSBGarminDevice::kProductID,
                                                   nLocation));
            // The location is captured by value because the loop variable is gone when the engine
            // writes later. Each receiver thus answers on its own pipes.
            m_Backend.SetResponder(nLocation, [this, nLocation](const std::string& sWritten)
                                   { Answer(nLocation, sWritten); });
        }
    }
    void TearDown() override
    {
        // The sources go first, while the fake backend they talk to still exists; the messages
        // left over are dropped next. The handlers are static and would otherwise stay set for the
        // next test.
        DevUZABrain(true)->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        SerialSystemFixture::TearDown();
    }
    // The receiver's side: the session start, identification, positions and a stored track.
    void Answer(uint32_t nLocation, const std::string& sWritten)
    {
        // A packet header is 12 bytes, so a shorter write holds no packet to parse.
        if (sWritten.size() < 12)
            return;
        const GUSBGarminPacketUtility packet(sWritten.data(), false);
        // A packet longer than the interrupt pipe's 64 bytes comes on the bulk pipe after a data-available
        // notice.
        const auto Send = [&](uint16_t nID, const std::string& sData)
        {
            const std::string sPacket = Packet(20, nID, sData);
            if (sPacket.size() <= 64)
                m_Backend.QueueInput(nLocation, 3, sPacket);
            else
            {
                // The order matters: the notice on pipe 3 has to be there to send the reader to
                // pipe 1. With 52 data bytes a packet is 64 bytes long and still goes out on pipe
                // 3; with 53 it takes this branch.
                m_Backend.QueueInput(nLocation, 3, Packet(0, 2, ""));
                m_Backend.QueueInput(nLocation, 1, sPacket);
            }
        };
        if (packet.GetPacketType() == 0 && packet.GetPacketID() == 5)
        {
            m_Backend.QueueInput(nLocation, 3, Packet(0, 6, std::string("\x01\x00\x00\x00", 4)));
            return;
        }
        // The length is passed because the data is binary and may hold zero bytes. It may also be
        // empty, which is checked below before the first byte is read as the command.
        const std::string sData(reinterpret_cast<const char*>(packet.GetPacketData()),
                                packet.GetPacketDataLength());
        if (packet.GetPacketID() == 254)
        {
            Send(255, ProductData(250, "Trail Receiver USB"));
            // These entries promise the formats used below: A301 with D310 for the track's header
            // and D301 for its points. The details window is later expected to show the same
            // three.
            Send(253, ProtocolArray({{'A', 10}, {'A', 100}, {'D', 108}, {'A', 301}, {'D', 310}, {'D', 301}}));
        }
        else if (packet.GetPacketID() == 10 && !sData.empty())
        {
            switch (static_cast<uint8_t>(sData[0]))
            {
            case 49:
                // The member is read when the request arrives, so a test can change the answer
                // between two requests.
                Send(51, m_sPVTAnswer);
                break;
            case 2:
                Send(17, F64(0.1) + F64(0.2));
                break;
            case 7:
            case 4:
                // A transfer with nothing stored is still complete: a count of zero, then the
                // closing packet that carries the command back.
                Send(27, Records(0));
                Send(12, U16(sData[0]));
                break;
            case 6:
                // The count covers the header as well as the points: one packet 99 and two packets
                // 34 make 3.
                Send(27, Records(3));
                // The name follows two leading bytes and needs its terminating zero added by hand,
                // since joining strings drops the literal's own.
                Send(99, std::string("\x01\x02", 2) + "WALK" + '\0');
                Send(34, D301(-33.9, 151.2, 5000, 10));
                Send(34, D301(-33.8, 151.3, 5060, 12));
                Send(12, U16(6));
                break;
            default:
                break;
            }
        }
    }
    GFakeUSBBackend m_Backend;
    // What the receiver answers the start of the PVT stream with.
    std::string m_sPVTAnswer = PVT(-33.875, 151.25, 40, 5, 3.0f, 1, 0);
};

TEST_F(GarminUSBTest, TheUSBEntryOpensTheFirstFreeReceiverWhichIsReadAndGivesItsTrack)
{
    // The first receiver is taken by another source.
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    // The source is handed to the server and not deleted here; TearDown destroys it with the
    // others. InitDevice on the first location is what makes that receiver count as used.
    auto* pTaken = new GMBLGPSGarminSource(pServer);
    pServer->AddNewSource(pTaken);
    GPortRef first(kPortTypeUSB, LocationName(kFirst), LocationName(kFirst), 0, 0, nullptr, 0);
    pTaken->InitDevice(&first);

    std::vector<cppstring> vNames;
    std::vector<int32_t> vKinds;
    GMBLGPSSource::GetConsolidatedUnusedPorts(true, &vNames, &vKinds);
    // The menu shows one general entry for USB instead of a location, so the name passed on below
    // doesn't say which receiver to open. The engine has to find the free one itself.
    ASSERT_EQ(vNames,
              std::vector<cppstring>{QBXResourceStrings::StringValueForKey(L"IDSX_CONNECT_GPSGARMIN")});
    EXPECT_EQ(vKinds, std::vector<int32_t>{kConnectUSBGarmin});
    const uint64_t nID = DevUZABrain(true)->AddOnlineSource(vNames[0], kConnectUSBGarmin);
    auto* pSource = dynamic_cast<GMBLGPSGarminSource*>(ZIDIBrain::GetSourceByID(nID, false));
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->GetPortRef().m_sLocation, LocationName(kSecond));
    // The product data holds the version in hundredths: 250 is read as 2.5.
    EXPECT_DOUBLE_EQ(pSource->m_fFirmwareVersion, 2.5);
    EXPECT_EQ(pSource->m_sReceiverDescription, L"Trail Receiver USB");
    auto* pEngine = dynamic_cast<GMBLGPSCoreGarmin*>(pSource->GPSCore());
    ASSERT_NE(pEngine, nullptr);
    EXPECT_TRUE(pEngine->m_bUSB);

    // The window's details are the receiver's capabilities.
    std::vector<cppstring> vAlerts;
    // Replaces the handler from SetUp to collect the text. It holds a reference to the local
    // vector, which must outlive any alert raised in this test.
    GAlertResponder::SetAlertHandler(
        [&vAlerts](const SAlertRequest& request)
        {
            vAlerts.push_back(request.m_sMessage + request.m_sInformation);
            return 0;
        });
    GMBLGPSGarminInterface window(nullptr, pSource->GetID());
    window.OnDetails();
    ASSERT_EQ(vAlerts.size(), 1u);
    EXPECT_NE(vAlerts[0].find(L"A301,D310,D301"), cppstring::npos);

    ASSERT_TRUE(pSource->FetchDataFromDevice());
    EXPECT_NEAR(pSource->GetLastLatitude(), -33.875, 1e-9);
    EXPECT_NEAR(pSource->GetLastLongitude(), 151.25, 1e-9);
    EXPECT_NEAR(pSource->GetLastAltitude(), 45, 1e-4);
    EXPECT_NEAR(pSource->GetLastDirection(), 90, 1e-9);
    EXPECT_EQ(pSource->GetSignalAccuracy(), 5);

    // Plays the user in the retrieval dialog: checks that the track's name arrived, picks the
    // entry at index 0 and returns 1 to accept. The cast relies on this being the dialog that is
    // opened.
    GDialogResponder::SetModalDialogHandler(
        [](const SModalDialogRequest& request)
        {
            auto* pRecord = static_cast<SGPSGarminRetrieveRemoteData*>(request.m_pRecord);
            EXPECT_EQ(pRecord->m_vTrackNames, std::vector<cppstring>{L"WALK"});
            pRecord->m_nKind = 2;
            pRecord->m_vChosen = {0};
            return 1L;
        });
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sStatus;
    pSource->DoRetrieveRemoteData(&vRuns, &sStatus);
    ASSERT_EQ(vRuns.size(), 1u);
    ASSERT_EQ(vRuns[0].m_vColumns.size(), 4u);
    EXPECT_TRUE(vRuns[0].m_vColumns[0].m_bTime);
    // Times count from the run's first point: 5000 and 5060 become 0 and 60. The absolute start is
    // kept apart in m_nStartTime.
    EXPECT_EQ(vRuns[0].m_vData[0], (std::vector<double>{0, 60}));
    EXPECT_NEAR(vRuns[0].m_vData[1][1], -33.8, 1e-6);
    EXPECT_EQ(vRuns[0].m_vColumns[2].m_nGeoRole, 2);
    EXPECT_GT(vRuns[0].m_nStartTime, 0);
}

struct SLengthCase
{
    const char* pName;
    // Counts the packet's data without its header. pTrace is null where no trace text is checked.
    std::size_t nLength;
    bool bRead;
    const wchar_t* pTrace;
};

class GarminUSBPacketLengthTest : public GarminUSBTest, public ::testing::WithParamInterface<SLengthCase>
{
};

TEST_P(GarminUSBPacketLengthTest, APacketTheRecordHoldsIsReadAndALongerOneIsDroppedAndReadingGoesOn)
{
    const SLengthCase& c = GetParam();
    // The receiver's position record padded (or cut) to the length.
    m_sPVTAnswer.resize(c.nLength, '\xEE');
    StTraceCapture trace;
    const uint64_t nID = DevUZABrain(true)->AddOnlineSource(LocationName(kSecond), kConnectUSBGarmin);
    auto* pSource = dynamic_cast<GMBLGPSGarminSource*>(ZIDIBrain::GetSourceByID(nID, false));
    ASSERT_NE(pSource, nullptr);
    auto* pEngine = dynamic_cast<GMBLGPSCoreGarmin*>(pSource->GPSCore());
    ASSERT_NE(pEngine, nullptr);
    // The identification's one PVT record.
    if (c.bRead)
    {
        EXPECT_NEAR(pEngine->m_MostRecentLocation.m_fLatitude, -33.875, 1e-9);
    }
    else
    {
        // NaN means no position has been stored, so a dropped packet leaves no partial values
        // behind.
        EXPECT_TRUE(std::isnan(pEngine->m_MostRecentLocation.m_fLatitude));
    }
    if (c.pTrace != nullptr)
    {
        EXPECT_GE(trace.Count(c.pTrace), 1u);
    }
    // The receiver's next record is read as ever.
    m_sPVTAnswer = PVT(-33.75, 151.5, 40, 5, 3.0f, 1, 0);
    SGPSLocation location;
    EXPECT_EQ(pEngine->UpdateLocation(&location, false), 0);
    EXPECT_NEAR(location.m_fLatitude, -33.75, 1e-9);
}

// The lengths lie on both sides of the limit: 256 data bytes are still read, 257 are dropped. At
// 65535 a different trace is expected, as the header itself is refused.
INSTANTIATE_TEST_SUITE_P(
    Lengths, GarminUSBPacketLengthTest,
    ::testing::Values(SLengthCase{"Empty", 0, false, nullptr}, SLengthCase{"Bytes255", 255, true, nullptr},
                      SLengthCase{"Bytes256", 256, true, nullptr},
                      SLengthCase{"Bytes257", 257, false, L"more than a packet record holds"},
                      SLengthCase{"Bytes65535", 65535, false, L"starts no packet"}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(GarminUSBTest, AReceiverUnpluggedWhileReadingIsReportedAndItsSourceAsksToGo)
{
    const uint64_t nID = DevUZABrain(true)->AddOnlineSource(LocationName(kSecond), kConnectUSBGarmin);
    auto* pSource = dynamic_cast<GMBLGPSGarminSource*>(ZIDIBrain::GetSourceByID(nID, false));
    ASSERT_NE(pSource, nullptr);
    m_Backend.Unplug(kSecond);
    auto* pEngine = dynamic_cast<GMBLGPSCoreGarmin*>(pSource->GPSCore());
    // Moving both times back makes the receiver look silent for a while, so the test needn't wait
    // for the timeout. UpdateLocation then returns -1 and the source raises its trouble flag.
    pEngine->m_fLastValidInput -= 3.0;
    pEngine->m_fLastPVTTime -= 4.0;
    SGPSLocation location;
    EXPECT_EQ(pSource->UpdateLocation(&location, false), -1);
    EXPECT_TRUE(pSource->m_bTroubleCommunicating.load());
}
} // namespace
