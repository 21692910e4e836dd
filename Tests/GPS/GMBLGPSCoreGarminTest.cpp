// The Garmin engine against a receiver scripted on a pseudo-terminal: framing, identification, PVT
// decoding, the connectivity check and the three downloads, and the frames it refuses.
#include "GPS/GMBLGPSCoreGarmin.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "GPS/GMBLGPSGarminSource.h"
#include "GPSTestSupport.h"
#include "GarminPeer.h"
#include "Objects/GMessenger.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

using namespace GarminData;

namespace
{
// Takes ints so that bytes above 0x7F, such as 0xC3, can stand in a braced list; as char elements
// they would be a narrowing error where char is signed.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int n : values)
        s.push_back(static_cast<char>(n));
    return s;
}

// A packet record holding the data.
GarminGPSPacket Record(uint32_t nID, const std::string& sData)
{
    // The data must fit m_Data: the copy takes its length from the string alone.
    GarminGPSPacket packet;
    packet.m_nPacketID = nID;
    packet.m_nDataLength = sData.size();
    std::memcpy(packet.m_Data, sData.data(), sData.size());
    return packet;
}

TEST(GarminFrameTest, DataAndChecksumBytesOf0x10AreDoubledAndCommand49HasItsFrame)
{
    // The checksum is the two's complement of the sum of ID, size and data: 0x0A + 0x02 + 0x31 +
    // 0x00 = 0x3D, and 0x100 - 0x3D = 0xC3. The closing 0x10 0x03 is outside the sum.
    const uint8_t command[2] = {49, 0};
    EXPECT_EQ(GMBLGPSCoreGarmin::FrameSerialPacket(10, 2, command),
              Bytes({0x10, 0x0A, 0x02, 0x31, 0x00, 0xC3, 0x10, 0x03}));
    // Doubling happens on the line only. The size byte stays 1 and the sum counts 0x10 once,
    // although the data takes two bytes in the frame.
    const uint8_t data[1] = {0x10};
    // ID 6, size 1, data 0x10: the sum 0x17 gives checksum 0xE9.
    EXPECT_EQ(GMBLGPSCoreGarmin::FrameSerialPacket(6, 1, data),
              Bytes({0x10, 0x06, 0x01, 0x10, 0x10, 0xE9, 0x10, 0x03}));
    // ID 0x20, size 0: the checksum 0xE0; ID 0xF0, size 0: the checksum is 0x10 and doubled.
    EXPECT_EQ(GMBLGPSCoreGarmin::FrameSerialPacket(0xF0, 0, nullptr),
              Bytes({0x10, 0xF0, 0x00, 0x10, 0x10, 0x10, 0x03}));
}

// One velocity and height reading with the altitude and direction it must give. NAN in an expected
// field means that the engine must report no value there.
struct SPVTCase
{
    const char* pName;
    float fAltitude;
    float fMSL;
    float fEast;
    float fNorth;
    // The sum of fAltitude and fMSL when both are in range: 120 + -30 = 90.
    double fExpectedAltitude;
    // Degrees clockwise from north, from 0 up to 360: east 1 and north 0 give 90, and east -1
    // gives 270, not -90.
    double fExpectedDirection;
};

class GarminPVTTest : public TallyscopeTest, public ::testing::WithParamInterface<SPVTCase>
{
};

TEST_P(GarminPVTTest, DirectionAndAltitudeFollowTheVelocitiesAndTheSeaLevelHeight)
{
    const SPVTCase& c = GetParam();
    // Parsing needs no source, so the engine is built without one and no terminal is opened.
    GMBLGPSCoreGarmin engine(nullptr);
    // No fix type is passed here, so the default of PVT has to be one that counts as a fix;
    // otherwise ParsePVTData returns false and the assertion below ends the test.
    const GarminGPSPacket packet =
        Record(51, PVT(45.25, -93.5, c.fAltitude, c.fMSL, 4.5f, c.fEast, c.fNorth));
    ASSERT_TRUE(engine.ParsePVTData(packet));
    EXPECT_NEAR(engine.m_MostRecentLocation.m_fLatitude, 45.25, 1e-9);
    EXPECT_NEAR(engine.m_MostRecentLocation.m_fLongitude, -93.5, 1e-9);
    EXPECT_DOUBLE_EQ(engine.m_MostRecentLocation.m_fHorizontalError, 4.5);
    // NaN compares unequal to everything, itself included, so EXPECT_NEAR would fail on an
    // expected NaN. It needs its own branch, here and for the direction.
    if (std::isnan(c.fExpectedAltitude))
        EXPECT_TRUE(std::isnan(engine.m_MostRecentLocation.m_fAltitude));
    else
        EXPECT_NEAR(engine.m_MostRecentLocation.m_fAltitude, c.fExpectedAltitude, 1e-4);
    if (std::isnan(c.fExpectedDirection))
        EXPECT_TRUE(std::isnan(engine.m_MostRecentLocation.m_fDirection));
    else
        EXPECT_NEAR(engine.m_MostRecentLocation.m_fDirection, c.fExpectedDirection, 1e-9);
    // The speed is the length of the horizontal velocity vector: east 1 and north 1 give about
    // 1.414. It holds for the standing record too, where the speed is 0 and only the direction is
    // missing.
    EXPECT_NEAR(engine.m_MostRecentLocation.m_fSpeed, std::hypot(c.fEast, c.fNorth), 1e-6);
}

// The two range cases differ in what is lost. A sea level height of 1e25 is left out and the
// altitude stays 120, while an altitude of 2e5 makes the result NaN even though the height of 0 is
// usable. The lambda names each case by its pName, which must be unique and alphanumeric for
// GoogleTest.
INSTANTIATE_TEST_SUITE_P(Records, GarminPVTTest,
                         ::testing::Values(SPVTCase{"East", 120, -30, 1, 0, 90, 90},
                                           SPVTCase{"West", 120, -30, -1, 0, 90, 270},
                                           SPVTCase{"South", 120, -30, 0, -1, 90, 180},
                                           SPVTCase{"NorthEast", 120, -30, 1, 1, 90, 45},
                                           SPVTCase{"SeaLevelOutOfRange", 120, 1e25f, 1, 0, 120, 90},
                                           SPVTCase{"AltitudeOutOfRange", 2e5f, 0, 1, 0, NAN, 90},
                                           SPVTCase{"Standing", 120, -30, 0, 0, 90, NAN}),
                         [](const auto& info) { return std::string(info.param.pName); });

struct SFixCase
{
    const char* pName;
    uint16_t nFixType;
    double fLatitude;
    double fLongitude;
    // What ParsePVTData must return, and with it whether the location is filled or cleared.
    bool bPosition;
};

class GarminPVTFixTest : public TallyscopeTest, public ::testing::WithParamInterface<SFixCase>
{
};

TEST_P(GarminPVTFixTest, OnlyARecordWithATwoOrThreeDimensionalFixIsAPosition)
{
    const SFixCase& c = GetParam();
    GMBLGPSCoreGarmin engine(nullptr);
    // Values from an earlier fix. Without them, the NaN checks below could not show that a record
    // without a fix clears the old speed and direction.
    engine.m_MostRecentLocation.m_fSpeed = 7.0;
    engine.m_MostRecentLocation.m_fDirection = 30.0;
    const GarminGPSPacket packet =
        Record(51, PVT(c.fLatitude, c.fLongitude, 120, -30, 8.5f, 1, 0, c.nFixType));
    EXPECT_EQ(engine.ParsePVTData(packet), c.bPosition);
    const SGPSLocation& location = engine.m_MostRecentLocation;
    // The error estimate is taken from the record whether or not it has a fix, so it is checked
    // before the two outcomes part.
    EXPECT_DOUBLE_EQ(location.m_fHorizontalError, 8.5);
    if (!c.bPosition)
    {
        for (double fValue : {location.m_fLatitude, location.m_fLongitude, location.m_fAltitude,
                              location.m_fSpeed, location.m_fDirection})
            EXPECT_TRUE(std::isnan(fValue)) << fValue;
        return;
    }
    EXPECT_NEAR(location.m_fLatitude, c.fLatitude, 1e-9);
    EXPECT_NEAR(location.m_fLongitude, c.fLongitude, 1e-9);
    EXPECT_NEAR(location.m_fAltitude, 90.0, 1e-4);
    EXPECT_NEAR(location.m_fDirection, 90.0, 1e-9);
}

// The fix type alone decides, not the coordinates: type 1 is refused at 45.25, -93.5, while type 5
// is accepted at 0, 0, which is a real place.
INSTANTIATE_TEST_SUITE_P(FixTypes, GarminPVTFixTest,
                         ::testing::Values(SFixCase{"UnusableAtZero", 0, 0.0, 0.0, false},
                                           SFixCase{"InvalidAtZero", 1, 0.0, 0.0, false},
                                           SFixCase{"InvalidElsewhere", 1, 45.25, -93.5, false},
                                           SFixCase{"TwoDimensional", 2, 45.25, -93.5, true},
                                           SFixCase{"ThreeDimensional", 3, 45.25, -93.5, true},
                                           SFixCase{"ThreeDimensionalDifferential", 5, 0.0, 0.0, true}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST(GarminProtocolTextTest, EachCapabilityGroupHasItsLineAndTheDataTypesAreKept)
{
    GMBLGPSCoreGarmin engine(nullptr);
    // The order matters, because a D entry belongs to the A entry before it. D109 directly after
    // A100 becomes the waypoint type; after A201 come three D entries, and the second of them,
    // D110, becomes the route waypoint type. P0, L1, and A900 with its D5, produce no text.
    const std::string sArray = ProtocolArray({{'P', 0},
                                              {'L', 1},
                                              {'A', 10},
                                              {'A', 100},
                                              {'D', 109},
                                              {'A', 201},
                                              {'D', 202},
                                              {'D', 110},
                                              {'D', 210},
                                              {'A', 301},
                                              {'D', 310},
                                              {'D', 301},
                                              {'A', 800},
                                              {'D', 800},
                                              {'A', 900},
                                              {'D', 5}});
    engine.CreateUserReadableProtocolString(Record(253, sArray));
    // Every line begins with the line break, so the whole text starts with one too. Numbers are
    // padded to three digits, as in A010 for 10.
    const auto Label = [](const wchar_t* pKey)
    { return L"\n" + QBXResourceStrings::StringValueForKey(pKey); };
    EXPECT_EQ(engine.m_sProtocolText, Label(L"IDSX_GPSGARMIN_COMMAND_FORMAT_LABEL") + L"A010" +
                                          Label(L"IDSX_GPSGARMIN_WAYPOINT_FORMAT_LABEL") + L"A100,D109" +
                                          Label(L"IDSX_GPSGARMIN_ROUTE_FORMAT_LABEL") +
                                          L"A201,D202,D110,D210" +
                                          Label(L"IDSX_GPSGARMIN_TRACK_FORMAT_LABEL") + L"A301,D310,D301" +
                                          Label(L"IDSX_GPSGARMIN_PVT_FORMAT_LABEL") + L"A800,D800");
    EXPECT_EQ(engine.m_nWaypointDataType, 109);
    EXPECT_EQ(engine.m_nRouteWaypointDataType, 110);

    // A second array replaces the text of the first instead of adding to it. D108 has no A entry
    // before it here, so it gets no line and the text ends up empty.
    engine.CreateUserReadableProtocolString(Record(253, ProtocolArray({{'P', 0}, {'L', 1}, {'D', 108}})));
    EXPECT_EQ(engine.m_sProtocolText, L"");
}

// The zone is the test's: the receiver's times become the Unix time of its UTC time in either.
class GarminTrackTimeTest : public TallyscopeTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        const char* pZone = std::getenv("TZ");
        // The value is copied before setenv runs, since the pointer from getenv may no longer be
        // valid after the environment changes.
        m_sSavedZone = pZone != nullptr ? pZone : "";
        // Kept apart from the text, because a TZ that is set but empty is not the same as no TZ,
        // and TearDown must restore the right one.
        m_bHadZone = pZone != nullptr;
        setenv("TZ", GetParam(), 1);
        tzset();
        // Comes after tzset, so that no offset worked out in the former zone is used in the new
        // one. TearDown keeps the same order when it puts the old zone back.
        GMBLGPSCoreGarmin::ResetLocalTimeOffsets();
    }
    void TearDown() override
    {
        if (m_bHadZone)
            setenv("TZ", m_sSavedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        GMBLGPSCoreGarmin::ResetLocalTimeOffsets();
        TallyscopeTest::TearDown();
    }
    std::string m_sSavedZone;
    bool m_bHadZone = false;
};

// A track point record, packet 34, at a fixed place; only the time and altitude vary between
// tests.
GarminGPSPacket TrackPoint(uint32_t nTime, float fAltitude = 250.0f)
{
    return Record(34, D301(46.5, 7.25, nTime, fAltitude));
}

TEST_P(GarminTrackTimeTest, ReceiverSecondsBecomeUnixSecondsAndTrackTimesCountFromTheFirstPoint)
{
    // 1989-12-31 00:00 UTC is Unix 631065600.
    EXPECT_EQ(GMBLGPSCoreGarmin::GPSGMTSecondsToUnixLocalSeconds(0), 631065600);
    // 631065600 + 1000000000 = 1631065600. The same number is expected in both zones, so a local
    // offset that slips in shows up in the New York run.
    EXPECT_EQ(GMBLGPSCoreGarmin::GPSGMTSecondsToUnixLocalSeconds(1000000000), 1631065600);

    // One engine parses all three points, because it holds the time of the first one and the later
    // times are counted from it.
    GMBLGPSCoreGarmin engine(nullptr);
    const uint32_t t = 1000000000;
    std::vector<SGPSWaypoint> vPoints;
    // The offsets arrive as 0, 10, 5. Adding the third point swaps it with the second, which gives
    // 0, 5, 10.
    for (uint32_t nTime : {t, t + 10, t + 5})
    {
        SGPSWaypoint point;
        ASSERT_TRUE(engine.ParseD301TrackData(TrackPoint(nTime), &point));
        GMBLGPSCoreGarmin::AddGarminTrackPoint(&vPoints, point);
    }
    ASSERT_EQ(vPoints.size(), 3u);
    EXPECT_EQ(vPoints[0].m_nTime, 0);
    EXPECT_EQ(vPoints[1].m_nTime, 5);
    EXPECT_EQ(vPoints[2].m_nTime, 10);
    EXPECT_EQ(engine.m_nFirstTrackTime, 1631065600);
}

// The names come from the index because a GoogleTest name cannot hold the slash and underscore of
// America/New_York.
INSTANTIATE_TEST_SUITE_P(Zones, GarminTrackTimeTest, ::testing::Values("UTC", "America/New_York"),
                         [](const auto& info) { return std::string(info.index == 0 ? "UTC" : "NewYork"); });

TEST(GarminTrackPointTest, OnlyTheLastPairIsReorderedAndAPointWithoutTimeGetsZero)
{
    std::vector<SGPSWaypoint> vPoints;
    // The late 5 changes places with 20 and goes no further, although 10 is also greater. Adding a
    // point makes one swap at most and does not sort the track.
    for (int64_t nTime : {0, 10, 20, 5})
    {
        SGPSWaypoint point;
        point.m_nTime = nTime;
        GMBLGPSCoreGarmin::AddGarminTrackPoint(&vPoints, point);
    }
    std::vector<int64_t> vTimes;
    for (const SGPSWaypoint& point : vPoints)
        vTimes.push_back(point.m_nTime);
    EXPECT_EQ(vTimes, (std::vector<int64_t>{0, 10, 5, 20}));

    GMBLGPSCoreGarmin engine(nullptr);
    SGPSWaypoint point;
    // The time 0xFFFFFFFF marks a point without one. It yields 0 and leaves the engine's first
    // track time at 0 instead of being converted. The altitude of 60000 is out of range and
    // becomes NaN, but the point is still accepted for its position.
    ASSERT_TRUE(engine.ParseD301TrackData(TrackPoint(0xFFFFFFFFu, 60000.0f), &point));
    EXPECT_EQ(point.m_nTime, 0);
    EXPECT_EQ(engine.m_nFirstTrackTime, 0);
    EXPECT_TRUE(std::isnan(point.m_fAltitude));
    EXPECT_NEAR(point.m_fLatitude, 46.5, 1e-6);
}

// An engine on a serial source whose far end is the scripted receiver.
class GarminEngineTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The peer comes first, because the source opens the terminal by the peer's path. Its
        // script is set before the engine exists, so that it can answer from the first command on.
        m_pPeer = std::make_unique<GarminPeer>();
        m_pPeer->SetPVT(PVT(44.5, -93.25, 300, -20, 6.0f, 0, 2));
        m_pPeer->UseStandardScript();
        m_pSource = SerialSourceOnPeer(m_pPeer->SlavePath());
        m_pSource->SetCoreGarmin();
        m_pEngine = dynamic_cast<GMBLGPSCoreGarmin*>(m_pSource->GPSCore());
    }
    void TearDown() override
    {
        // The sources go while the peer still holds its end of the terminal. From here on
        // m_pSource and m_pEngine point to nothing usable.
        DevUZABrain(true)->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        m_pPeer.reset();
        TallyscopeTest::TearDown();
    }
    // Runs the whole download; the results of each step.
    std::vector<int64_t> Download()
    {
        std::vector<int64_t> vResults;
        m_pEngine->BeginDownloadingGPSData();
        // A result of 1 means that there is more to fetch; 0 is the end and -1 a failure, and both
        // stop the loop after being recorded. The limit of 50 keeps a download that never ends
        // from hanging the test, and the last result is then still 1. The finishing call is made
        // in every case.
        for (int i = 0; i < 50; ++i)
        {
            cppstring sStatus;
            uint64_t nDone = 0;
            uint64_t nTotal = 0;
            vResults.push_back(m_pEngine->GetStoredGPSData(&sStatus, &nDone, &nTotal));
            if (vResults.back() != 1)
                break;
        }
        m_pEngine->FinishedDownloadingGPSData();
        return vResults;
    }
    std::unique_ptr<GarminPeer> m_pPeer;
    // Not owned by the fixture: the source goes with DestroyAllRUDSources, and m_pEngine is the
    // core obtained from that source.
    GMBLGPSGarminSource* m_pSource = nullptr;
    GMBLGPSCoreGarmin* m_pEngine = nullptr;
};

TEST_F(GarminEngineTest, TheReceiverIsIdentifiedAndItsPositionsStream)
{
    cppstring sDescription;
    double fVersion = 0;
    ASSERT_EQ(m_pEngine->TestConnection(&sDescription, &fVersion), 0);
    EXPECT_EQ(sDescription, L"Trail Receiver 12");
    EXPECT_DOUBLE_EQ(fVersion, 3.12);
    EXPECT_EQ(m_pEngine->m_nWaypointDataType, 108);
    EXPECT_NE(m_pEngine->m_sProtocolText.find(L"A800,D800"), cppstring::npos);
    // The one position of the identification is read and the stream stopped again.
    EXPECT_FALSE(m_pEngine->m_bPVTRunning);
    EXPECT_NEAR(m_pEngine->m_MostRecentLocation.m_fLatitude, 44.5, 1e-9);
    // The receiver saw 9600 baud, 8 data bits without parity.
    const struct termios line = m_pPeer->Pty().LineSettings();
    EXPECT_EQ(cfgetospeed(&line), B9600);

    SGPSLocation location;
    // The stream was stopped after identification, so UpdateLocation has to start it again by
    // itself. The values follow from the record of SetUp: 300 - 20 = 280 for the altitude, and a
    // velocity of 0 east and 2 north for speed 2 and direction 0.
    ASSERT_EQ(m_pEngine->UpdateLocation(&location, false), 0);
    EXPECT_NEAR(location.m_fLatitude, 44.5, 1e-9);
    EXPECT_NEAR(location.m_fLongitude, -93.25, 1e-9);
    EXPECT_NEAR(location.m_fAltitude, 280.0, 1e-4);
    EXPECT_NEAR(location.m_fSpeed, 2.0, 1e-6);
    EXPECT_NEAR(location.m_fDirection, 0.0, 1e-9);
    EXPECT_TRUE(m_pEngine->m_bPVTRunning);
    // Every packet but a position is acknowledged.
    EXPECT_EQ(m_pPeer->CountReceived(6), 2u);
}

// Each bad input is sent together with a good frame, and a single wait must return the good one: a
// refused frame is not reported to the caller as an error.
TEST_F(GarminEngineTest, ABadFrameIsRefusedAndDroppedAndTheGoodOneAfterItIsRead)
{
    struct SCase
    {
        const char* pName;
        std::string sBytes;
        const wchar_t* pTrace;
    };
    std::string sWrongSum = GarminPeer::Frame(17, F64(0.8) + F64(0.2));
    // A frame ends with checksum, DLE and ETX, so the third byte from the end is the checksum.
    // Flipping its lowest bit is enough to break it while the framing stays whole.
    sWrongSum[sWrongSum.size() - 3] = static_cast<char>(sWrongSum[sWrongSum.size() - 3] ^ 0x01);
    std::string sWrongSize = GarminPeer::Frame(17, F64(0.8) + F64(0.2));
    // The size 16 goes out doubled (0x10 0x10); one byte 15 in its place.
    sWrongSize.replace(2, 2, 1, '\x0F');
    // A null pTrace marks input that is skipped without being treated as a frame: 300 bytes with
    // no DLE among them. The trace and refusal checks are left out for it.
    const SCase cases[] = {
        {"WrongChecksum", sWrongSum, L"wrong checksum"},
        {"WrongSize", sWrongSize, L"size byte does not match"},
        {"NoiseFirst", std::string(300, '\x55'), nullptr},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pName);
        StTraceCapture trace;
        // The peer's record of received packets grows over all cases, so the refusal is counted
        // against the number before this case.
        const size_t nNaksBefore = m_pPeer->CountReceived(21);
        m_pPeer->SendRaw(c.sBytes + GarminPeer::Frame(27, Records(3)));
        GarminGPSPacket packet;
        ASSERT_EQ(m_pEngine->WaitForNextGarminData(1000, &packet), 0);
        EXPECT_EQ(packet.m_nPacketID, 27u);
        if (c.pTrace != nullptr)
        {
            EXPECT_EQ(trace.Count(c.pTrace), 1u);
            // The refusal reaches the peer on its own time, possibly after the engine has returned
            // the good frame, so the test waits for it.
            ASSERT_TRUE(WaitUntil([&] { return m_pPeer->CountReceived(21) == nNaksBefore + 1; }));
            // The refusal names the dropped frame's packet.
            const std::vector<GarminPeer::SPacket> vReceived = m_pPeer->Received();
            std::string sNak;
            // The record still holds the refusals of earlier cases; the loop keeps the last one.
            // Its data is the refused ID in two bytes, low byte first: 17 gives 17, 0.
            for (const GarminPeer::SPacket& packet : vReceived)
                if (packet.m_nID == 21)
                    sNak = packet.m_sData;
            EXPECT_EQ(sNak, Bytes({17, 0}));
        }
    }
}

TEST_F(GarminEngineTest, AFrameCutOffMidwayIsDroppedAndTheWholeFramesAfterItAreRead)
{
    struct SCase
    {
        const char* pName;
        std::string sCut;
    };
    // A frame whose data holds a doubled DLE: the pair stays data, only a lone DLE starts a frame.
    const std::string sStuffed = GarminPeer::Frame(17, F64(0.8) + std::string(4, '\x10') + F64(0.2));
    // The second case puts 10 10 10 1B on the line: the first two bytes are a data pair, and the
    // third, followed by 1B, starts packet 27. The third case has 10 23 10 1B: a DLE stands where
    // the size belongs, and as no second DLE follows, it too is a start.
    const SCase cases[] = {
        {"ThirtyBytesOfAPVTFrame",
         GarminPeer::Frame(51, PVT(44.5, -93.25, 300, -20, 6.0f, 0, 2)).substr(0, 30)},
        {"CutAfterADoubledDLE", sStuffed.substr(0, sStuffed.find("\x10\x10", 3) + 2)},
        {"CutBeforeItsSize", GarminPeer::Frame(35, D108(45.0, 7.0, 0, "ONE")).substr(0, 2)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pName);
        StTraceCapture trace;
        const size_t nNaksBefore = m_pPeer->CountReceived(21);
        const size_t nAcksBefore = m_pPeer->CountReceived(6);
        // Two whole frames follow the cut one. The first shows that its opening DLE was not
        // swallowed, the second that the reading stays in step afterwards.
        m_pPeer->SendRaw(c.sCut + GarminPeer::Frame(27, Records(3)) + GarminPeer::Frame(12, U16(7)));
        GarminGPSPacket packet;
        ASSERT_EQ(m_pEngine->WaitForNextGarminData(1000, &packet), 0);
        EXPECT_EQ(packet.m_nPacketID, 27u);
        EXPECT_EQ(packet.m_nDataLength, 2u);
        ASSERT_EQ(m_pEngine->WaitForNextGarminData(1000, &packet), 0);
        EXPECT_EQ(packet.m_nPacketID, 12u);
        EXPECT_EQ(trace.Count(L"cut off by the start of the next"), 1u);
        // Both whole frames are acknowledged under their own IDs; nothing is refused.
        ASSERT_TRUE(WaitUntil([&] { return m_pPeer->CountReceived(6) == nAcksBefore + 2; }));
        const std::vector<GarminPeer::SPacket> vReceived = m_pPeer->Received();
        EXPECT_EQ(vReceived[vReceived.size() - 2].m_sData, Bytes({27, 0}));
        EXPECT_EQ(vReceived.back().m_sData, Bytes({12, 0}));
        // Unlike a wrong checksum or size, a frame that was cut off is dropped without a refusal.
        EXPECT_EQ(m_pPeer->CountReceived(21), nNaksBefore);
    }
}

TEST_F(GarminEngineTest, AReceiverWithoutAFixGivesNoPosition)
{
    m_pPeer->SetPVT(PVT(0.0, 0.0, 0, 0, 50.0f, 0, 0, 1));
    // An older position, which must not be handed out when the receiver has lost its fix.
    m_pEngine->m_MostRecentLocation.m_fLatitude = 44.5;
    SGPSLocation location;
    // 1 stands for an answer without a position, apart from 0 for a position and the -1 used for
    // failures.
    EXPECT_EQ(m_pEngine->UpdateLocation(&location, false), 1);
    EXPECT_TRUE(std::isnan(location.m_fLatitude));
    EXPECT_TRUE(std::isnan(location.m_fLongitude));
    EXPECT_TRUE(std::isnan(location.m_fSpeed));
    EXPECT_FALSE(m_pEngine->m_bHasLocation);
}

TEST_F(GarminEngineTest, AFrameThatNeverClosesResetsTheAssemblyAndReadingGoesOn)
{
    StTraceCapture trace;
    // A start and a thousand bytes without a closing DLE ETX.
    m_pPeer->SendRaw(std::string("\x10\x22", 2) + std::string(1100, '\x41'));
    GarminGPSPacket packet;
    // No complete frame arrives within the 300 ms, so the wait fails. The overflow itself only
    // drops the assembly, as the next packet shows.
    EXPECT_EQ(m_pEngine->WaitForNextGarminData(300, &packet), -1);
    EXPECT_GE(trace.Count(L"overflows the read buffer"), 1u);
    m_pPeer->SendPacket(27, Records(2));
    ASSERT_EQ(m_pEngine->WaitForNextGarminData(1000, &packet), 0);
    EXPECT_EQ(packet.m_nPacketID, 27u);
}

TEST_F(GarminEngineTest, WaypointsRoutesAndTracksAreDownloadedInTurn)
{
    // The altitude of 2e6 is out of range and must come out as NaN, without losing the waypoint.
    // The name 017 has to stay text, with its leading zero.
    m_pPeer->SetWaypoints({D108(45.0, 7.0, 1200, "017"), D108(45.5, 7.5, 2e6f, "A3")});
    // Packet 29 carries the route name, each packet 30 a point, and packet 98 the link between two
    // points. The link must not count as a point, so four records give a route of two.
    m_pPeer->SetRoutes({{29, std::string("HOME") + '\0'},
                        {30, D108(45.0, 7.0, 100, "R1")},
                        {98, std::string(4, '\0')},
                        {30, D108(45.1, 7.1, 110, "R2")}});
    // Two bytes come before the name in the track header, packet 99. The point times 1000 and 1010
    // become 0 and 10 within the track.
    m_pPeer->SetTracks({{99, std::string("\x01\x02", 2) + "RIDE" + '\0'},
                        {34, D301(46.0, 8.0, 1000, 500)},
                        {34, D301(46.1, 8.1, 1010, 505)}});
    cppstring sDescription;
    double fVersion = 0;
    // Has to precede the download, since identification sets the waypoint data type by which the
    // records are decoded.
    ASSERT_EQ(m_pEngine->TestConnection(&sDescription, &fVersion), 0);
    const std::vector<int64_t> vResults = Download();
    ASSERT_FALSE(vResults.empty());
    EXPECT_EQ(vResults.back(), 0);
    ASSERT_EQ(m_pEngine->m_vWaypoints.size(), 2u);
    EXPECT_EQ(m_pEngine->m_vWaypoints[0].m_sName, L"017");
    EXPECT_NEAR(m_pEngine->m_vWaypoints[0].m_fLatitude, 45.0, 1e-6);
    EXPECT_DOUBLE_EQ(m_pEngine->m_vWaypoints[0].m_fAltitude, 1200.0);
    EXPECT_TRUE(std::isnan(m_pEngine->m_vWaypoints[1].m_fAltitude));
    ASSERT_EQ(m_pEngine->m_vRoutes.size(), 1u);
    EXPECT_EQ(m_pEngine->m_vRoutes[0].m_sName, L"HOME");
    EXPECT_EQ(m_pEngine->m_vRoutes[0].m_vPoints.size(), 2u);
    ASSERT_EQ(m_pEngine->m_vTracks.size(), 1u);
    EXPECT_EQ(m_pEngine->m_vTracks[0].m_sName, L"RIDE");
    EXPECT_GT(m_pEngine->m_vTracks[0].m_nStartTime, 0);
    ASSERT_EQ(m_pEngine->m_vTracks[0].m_vPoints.size(), 2u);
    EXPECT_EQ(m_pEngine->m_vTracks[0].m_vPoints[1].m_nTime, 10);
    // The end of the download clears the position and starts the stream again.
    EXPECT_TRUE(std::isnan(m_pEngine->m_MostRecentLocation.m_fLatitude));
    EXPECT_TRUE(m_pEngine->m_bPVTRunning);
}

TEST_F(GarminEngineTest, ATransferThatEndsBeforeItsCountFailsTheDownload)
{
    // Replaces the standard script. For command 7 the receiver announces three records with packet
    // 27, sends one, and ends the transfer with packet 12.
    m_pPeer->SetScript(
        [](GarminPeer& peer, uint8_t nID, const std::string& sData)
        {
            if (nID == 10 && !sData.empty() && sData[0] == 7)
            {
                peer.SendPacket(27, Records(3));
                peer.SendPacket(35, D108(45.0, 7.0, 0, "ONE"));
                peer.SendPacket(12, GarminData::U16(7));
            }
        });
    // Set by hand, because this script answers nothing but command 7 and so cannot identify
    // itself.
    m_pEngine->m_nWaypointDataType = 108;
    const std::vector<int64_t> vResults = Download();
    // A single result: the failed waypoint step ends the download, and routes and tracks are not
    // asked for.
    EXPECT_EQ(vResults, std::vector<int64_t>{-1});
    EXPECT_EQ(m_pEngine->m_nDownloadPhase, 0);
    // What came before the failure is kept.
    EXPECT_EQ(m_pEngine->m_vWaypoints.size(), 1u);
}

TEST_F(GarminEngineTest, AnUnknownWaypointTypeFailsTheDownload)
{
    m_pPeer->SetWaypoints({D108(45.0, 7.0, 0, "ONE")});
    // The records themselves are good D108 ones; only the type the engine believes in is one it
    // does not decode.
    m_pEngine->m_nWaypointDataType = 103;
    EXPECT_EQ(Download(), std::vector<int64_t>{-1});
}

TEST_F(GarminEngineTest, ASilentReceiverFailsTheConnectivityCheckAndTheSourceAsksToGo)
{
    m_pPeer->SetSilent(true);
    cppstring sDescription;
    double fVersion = 0;
    EXPECT_EQ(m_pEngine->TestConnection(&sDescription, &fVersion), -1);
    // Puts the last valid input three seconds back instead of sleeping, so that the check finds
    // the receiver quiet and sends it a question.
    m_pEngine->m_fLastValidInput -= 3.0;
    StTraceCapture trace;
    EXPECT_FALSE(m_pEngine->CheckGPSAttached());
    EXPECT_EQ(trace.Count(L"connectivity check failed: error on waiting for response"), 1u);
    // The engine does not remove its source. It raises this flag on it and leaves the rest to the
    // source.
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
}

TEST_F(GarminEngineTest, AnAnsweringReceiverPassesTheConnectivityCheck)
{
    m_pEngine->m_fLastValidInput -= 3.0;
    EXPECT_TRUE(m_pEngine->CheckGPSAttached());
    // Exactly one command went out, so the check passed on a real answer and not merely on the age
    // of the last input.
    EXPECT_EQ(m_pPeer->CountReceived(10), 1u);
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}
} // namespace
