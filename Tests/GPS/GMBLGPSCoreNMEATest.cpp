// The NMEA engine: sentences split and checked, positions and hemispheres, and a waypoint transfer
// replayed from a capture of our own on a pseudo-terminal.
#include "GPS/GMBLGPSCoreNMEA.h"

#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/SRemoteColumnInfo.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "GPS/SGPSGarminRetrieveRemoteData.h"
#include "GPSTestSupport.h"
#include "Objects/GMessenger.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDISensor.h"
#include "Support/GPtyPeer.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{
// Frames a body as a device would send it: the checksum is the XOR of the characters between '$'
// and '*', written as two uppercase hex digits before CR LF. The body "AB" gives 0x41 ^ 0x42 =
// 0x03, so "$AB*03\r\n".
std::string Sentence(const std::string& sBody)
{
    uint8_t nSum = 0;
    for (char c : sBody)
        nSum ^= static_cast<uint8_t>(c);
    // Star, two digits, CR, LF and the terminator take 6 of the 8 bytes. The sum is a uint8_t, so
    // %02X cannot print more than two digits.
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "*%02X\r\n", nSum);
    return "$" + sBody + checksum;
}

std::string Capture()
{
    // The capture lies beside this source file, so the path the compiler saw must still exist when
    // the test runs. Binary mode keeps the CR LF line ends that the engine is to see. A file that
    // does not open gives an empty string, not an error.
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "nmea-transfer.nmea", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct SPositionCase
{
    const char* pName;
    std::string sSentence;
    // The expected return value of ProcessNMEASentence. Accepted does not imply new: the
    // proprietary sentence is taken without complaint and yet changes nothing.
    bool bAccepted;
    // Whether it counts as a new reading: a position or the news that there is none.
    bool bNew;
    // The location expected afterwards. Where a sentence must leave the location alone, the row
    // holds 1.0, the latitude the test plants, and NaN for the other two, with which a new engine
    // begins.
    double fLatitude;
    double fLongitude;
    double fAltitude;
};

class NMEAPositionTest : public TallyscopeTest, public ::testing::WithParamInterface<SPositionCase>
{
};

// NaN compares unequal to everything, itself included, so an expected NaN needs its own check;
// EXPECT_NEAR would fail on it.
void ExpectValue(double fActual, double fExpected)
{
    if (std::isnan(fExpected))
        EXPECT_TRUE(std::isnan(fActual)) << fActual;
    else
        EXPECT_NEAR(fActual, fExpected, 1e-9);
}

TEST_P(NMEAPositionTest, APositionSentenceGivesDegreesAndMetres)
{
    const SPositionCase& c = GetParam();
    // Device numbers are read the same with the user's comma decimal separator.
    SetNumberLocale(MakeCommaDecimalLocale());
    GMBLGPSCoreNMEA engine(nullptr);
    // The planted latitude tells an untouched location (still 1.0) from one that was cleared
    // (NaN). Without it both would read NaN.
    engine.m_MostRecentLocation.m_fLatitude = 1.0;
    bool bNew = false;
    EXPECT_EQ(engine.ProcessNMEASentence(c.sSentence, &bNew), c.bAccepted);
    EXPECT_EQ(bNew, c.bNew);
    ExpectValue(engine.m_MostRecentLocation.m_fLatitude, c.fLatitude);
    ExpectValue(engine.m_MostRecentLocation.m_fLongitude, c.fLongitude);
    ExpectValue(engine.m_MostRecentLocation.m_fAltitude, c.fAltitude);
}

// The fields without talker and sentence type, so that the cases can put different talkers in
// front of the same position. Latitude is ddmm.mmm: 4807.038 is 48 + 7.038 / 60 = 48.1173 degrees.
const std::string kMunichFields = "123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
// Built from kMunichFields during static initialisation, so it must stay below it in this file.
// Its correct checksum is 47, which is why the case with 48 has to be refused.
const std::string kMunich = "GPGGA," + kMunichFields;
// 01131.000 is 11 degrees and 31 minutes; 31 / 60 is 0.5 + 1 / 60.
const double kMunichLongitude = 11.5 + 1.0 / 60.0;
// Fix quality 0 with the zeros a receiver sends before its first fix.
const std::string kNoFix = "000012.000,0000.0000,N,00000.0000,E,0,00,99.9,0.0,M,0.0,M,,";
// The rows fall into three groups: positions read whatever the talker, sentences that report no
// fix and so turn the location into NaN instead of 0, 0, and sentences that must leave it alone. A
// missing checksum is accepted, but a wrong, short or non-hex one is refused, as is a sentence
// without its line feed. The lambda's result becomes part of the test name, so case names must be
// unique and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Sentences, NMEAPositionTest,
    ::testing::Values(
        SPositionCase{"NorthEast", Sentence(kMunich), true, true, 48.1173, kMunichLongitude, 545.4},
        SPositionCase{"SouthWest", Sentence("GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,"),
                      true, true, -48.1173, -kMunichLongitude, 545.4},
        SPositionCase{"EmptyFields", Sentence("GPGGA,123519,,,,,0,00,,,M,,M,,"), true, true, NAN, NAN, NAN},
        SPositionCase{"NoFixZeroes", Sentence("GPGGA," + kNoFix), true, true, NAN, NAN, NAN},
        SPositionCase{"NoFixMultiSystem", Sentence("GNGGA," + kNoFix), true, true, NAN, NAN, NAN},
        SPositionCase{"FixQualityUnreadable",
                      Sentence("GPGGA,123519,4807.038,N,01131.000,E,x,08,0.9,545.4,M,46.9,M,,"), true, true,
                      NAN, NAN, NAN},
        SPositionCase{"MultiSystemTalker", Sentence("GNGGA," + kMunichFields), true, true, 48.1173,
                      kMunichLongitude, 545.4},
        SPositionCase{"GlonassTalker", Sentence("GLGGA," + kMunichFields), true, true, 48.1173,
                      kMunichLongitude, 545.4},
        SPositionCase{"GalileoTalker", Sentence("GAGGA," + kMunichFields), true, true, 48.1173,
                      kMunichLongitude, 545.4},
        SPositionCase{"BeiDouTalker", Sentence("BDGGA," + kMunichFields), true, true, 48.1173,
                      kMunichLongitude, 545.4},
        SPositionCase{"BeiDouNewTalker", Sentence("GBGGA," + kMunichFields), true, true, 48.1173,
                      kMunichLongitude, 545.4},
        SPositionCase{"QZSSTalker", Sentence("GQGGA," + kMunichFields), true, true, 48.1173, kMunichLongitude,
                      545.4},
        // A proprietary sentence has no talker: nothing in it is read as a position.
        SPositionCase{"Proprietary", Sentence("PAGGA," + kMunichFields), true, false, 1.0, NAN, NAN},
        SPositionCase{"RMCWithoutFixClearsThePosition", Sentence("GNRMC,000012.000,V,,,,,,,230394,,"), true,
                      true, NAN, NAN, NAN},
        SPositionCase{"RMCWithFixLeavesThePositionToGGA",
                      Sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), true,
                      false, 1.0, NAN, NAN},
        SPositionCase{"NoChecksum", "$" + kMunich + "\r\n", true, true, 48.1173, kMunichLongitude, 545.4},
        SPositionCase{"SecondDollar", "$GPGGA,1$" + kMunich + "\r\n", false, false, 1.0, NAN, NAN},
        SPositionCase{"WrongChecksum", "$" + kMunich + "*48\r\n", false, false, 1.0, NAN, NAN},
        SPositionCase{"ChecksumNotHex", "$" + kMunich + "*4G\r\n", false, false, 1.0, NAN, NAN},
        SPositionCase{"ChecksumOneDigit", "$" + kMunich + "*4\r\n", false, false, 1.0, NAN, NAN},
        SPositionCase{"NoLineFeed", "$" + kMunich, false, false, 1.0, NAN, NAN}),
    [](const auto& info) { return std::string(info.param.pName); });

// A receiver talking on its own: the sentence again every 20 ms until it is stopped.
class NMEAStream
{
public:
    // The thread starts in the initialiser list. It keeps its own copy of the sentence but a
    // reference to the peer, so the peer must outlive the stream.
    NMEAStream(const GPtyPeer& peer, std::string sSentence)
        : m_Thread(
              [&peer, sSentence, this]
              {
                  while (!m_bStop)
                  {
                      peer.Send(sSentence);
                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
                  }
              })
    {
    }
    // The flag has to be set before the join, which would otherwise wait for a loop that does not
    // end. Leaving the scope thus takes up to one 20 ms sleep, and afterwards nothing more is
    // sent.
    ~NMEAStream()
    {
        m_bStop = true;
        m_Thread.join();
    }
    // The running lambda holds this, so the object must not be copied to another address.
    NMEAStream(const NMEAStream&) = delete;
    NMEAStream& operator=(const NMEAStream&) = delete;

private:
    // Declared before m_Thread, because members are initialised in that order and the new thread
    // reads the flag at once.
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
};

// An engine on a serial source whose far end replays NMEA sentences.
class NMEAEngineTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The NMEA engine has to be chosen before GPSCore() is asked for it; with another engine
        // in place the cast would give null, and the tests use m_pEngine without checking.
        m_pSource = SerialSourceOnPeer(m_Peer.SlavePath());
        m_pSource->SetCoreNMEA();
        m_pEngine = dynamic_cast<GMBLGPSCoreNMEA*>(m_pSource->GPSCore());
    }
    // The sources go while the pseudo-terminal is still there, since m_Peer is a member and lives
    // until the fixture itself is destroyed. Messages still queued are dropped after that, before
    // the base takes its part down.
    void TearDown() override
    {
        DevUZABrain(true)->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        TallyscopeTest::TearDown();
    }
    // Sends the bytes and reads until every one has been taken.
    void Replay(const std::string& sBytes)
    {
        // Reading starts once the whole burst has arrived. Begun earlier, a pass could find
        // nothing yet and end the loop below with sentences still on their way. The wait is
        // bounded at 200 rounds, so bytes that never arrive show up as a failed expectation and
        // not as a hang.
        m_Peer.Send(sBytes);
        for (int i = 0; i < 200 && m_pSource->RUDRawBytesAvailable() < static_cast<int64_t>(sBytes.size());
             ++i)
            m_Peer.Receive(1, std::chrono::milliseconds(5));
        // One pass need not take everything, so passes are repeated until one reports no sentence.
        while (m_pEngine->ReadAllAvailableNMEASentences(nullptr) > 0)
        {
        }
    }
    // Makes one waypoint step and drops its status text and counts. The tests here expect 0 when
    // the transfer is complete and -1 when the receiver is silent.
    int64_t WaypointStep()
    {
        cppstring sStatus;
        uint64_t nDone = 0;
        uint64_t nTotal = 0;
        return m_pEngine->GetWaypointData(&sStatus, &nDone, &nTotal);
    }
    GPtyPeer m_Peer;
    GMBLGPSGarminSource* m_pSource = nullptr;
    GMBLGPSCoreNMEA* m_pEngine = nullptr;
};

// Connects first, then replays the whole capture and takes the waypoints in one step. The names
// must come out in the order of the route.
TEST_F(NMEAEngineTest, TheCapturedTransferGivesTheRouteWithItsPendingWaypoints)
{
    const std::string sCapture = Capture();
    ASSERT_FALSE(sCapture.empty());
    cppstring sDescription;
    double fVersion = 0;
    {
        // The first line of the capture, line end included, is repeated while the engine looks for
        // a receiver. The block ends the stream before the counting below starts.
        NMEAStream stream(m_Peer, sCapture.substr(0, sCapture.find('\n') + 1));
        ASSERT_EQ(m_pEngine->TestConnection(&sDescription, &fVersion), 0);
    }
    EXPECT_EQ(sDescription, QBXResourceStrings::StringValueForKey(L"IDSX_GPS_NMEA_NAME"));
    EXPECT_DOUBLE_EQ(fVersion, 10.0);
    // The settings are read from the peer's end of the line, which shows that connecting really
    // set the port to 4800 baud, the usual NMEA 0183 rate.
    const struct termios line = m_Peer.LineSettings();
    EXPECT_EQ(cfgetospeed(&line), B4800);
    EXPECT_NEAR(m_pEngine->m_MostRecentLocation.m_fLatitude, 48.1173, 1e-9);
    // Connecting has already read a number of positions that depends on timing, so the test checks
    // the increase: the capture must add exactly 3.
    const uint64_t nPositions = m_pEngine->m_nPositionSentences;
    Replay(sCapture);
    EXPECT_EQ(m_pEngine->m_nPositionSentences, nPositions + 3);
    // Replaying fills only the engine's waypoints; the route appears in m_vRoutes with the
    // waypoint step, hence 0 before it and 1 after.
    ASSERT_EQ(m_pEngine->m_vRoutes.size(), 0u);
    EXPECT_EQ(WaypointStep(), 0);
    ASSERT_EQ(m_pEngine->m_vWaypoints.size(), 5u);
    const wchar_t* names[] = {L"000", L"001", L"002", L"003", L"004"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(m_pEngine->m_vWaypoints[i].m_sName, names[i]);
    EXPECT_NEAR(m_pEngine->m_vWaypoints[0].m_fLatitude, 48.15, 1e-9);
    ASSERT_EQ(m_pEngine->m_vRoutes.size(), 1u);
    EXPECT_EQ(m_pEngine->m_vRoutes[0].m_sName, L"TRIP");
    EXPECT_EQ(m_pEngine->m_vRoutes[0].m_vPoints.size(), 5u);
    EXPECT_TRUE(m_pEngine->IsTransferComplete());
    EXPECT_NEAR(m_pEngine->m_MostRecentLocation.m_fAltitude, 545.8, 1e-9);
}

// The route names five points, but at first only 001 to 004 have arrived. Slot 0 is then held by
// an empty waypoint with no name and a NaN latitude, 001 stands in slot 1, and the transfer counts
// as incomplete. When 000 comes, it fills its slot and completes the transfer.
TEST_F(NMEAEngineTest, TheRouteCompletesWithAnEmptyPointWhoseWaypointComesLast)
{
    std::string sBytes;
    for (int i = 1; i <= 4; ++i)
        sBytes += Sentence("GPWPL,4807.000,N,01131.000,E,00" + std::to_string(i));
    // One route spread over two sentences: the fields after the type are the total, the sentence's
    // own number, the kind, the route name and then the waypoint names.
    sBytes += Sentence("GPRTE,2,1,c,TRIP,000,001,002") + Sentence("GPRTE,2,2,c,TRIP,003,004");
    Replay(sBytes);
    ASSERT_EQ(m_pEngine->m_vWaypoints.size(), 5u);
    EXPECT_EQ(m_pEngine->m_vWaypoints[0].m_sName, L"");
    EXPECT_TRUE(std::isnan(m_pEngine->m_vWaypoints[0].m_fLatitude));
    EXPECT_EQ(m_pEngine->m_vWaypoints[1].m_sName, L"001");
    EXPECT_FALSE(m_pEngine->IsTransferComplete());
    Replay(Sentence("GPWPL,4809.000,N,01135.000,E,000"));
    EXPECT_EQ(m_pEngine->m_vWaypoints[0].m_sName, L"000");
    EXPECT_TRUE(m_pEngine->IsTransferComplete());
}

// Of four route sentences two count. Number 3 of 2 is outside its total, and OTHER does not match
// the route begun as TRIP. That leaves the names 001 and 002, so waypoint 003, sent before the
// route, and 009, sent after it, are both beyond the names, which makes the expected 2 traces.
TEST_F(NMEAEngineTest, RouteSentencesOutsideTheRouteAndWaypointsBeyondItsNamesAreIgnored)
{
    // Must exist before the replay, as the traces are written while the sentences are read.
    StTraceCapture trace;
    std::string sBytes;
    for (int i = 1; i <= 3; ++i)
        sBytes += Sentence("GPWPL,4807.000,N,01131.000,E,00" + std::to_string(i));
    sBytes += Sentence("GPRTE,2,3,c,TRIP,005,006");
    sBytes += Sentence("GPRTE,2,1,c,TRIP,001");
    sBytes += Sentence("GPRTE,2,2,c,OTHER,007");
    sBytes += Sentence("GPRTE,2,2,c,TRIP,002");
    sBytes += Sentence("GPWPL,4808.000,N,01132.000,E,009");
    Replay(sBytes);
    EXPECT_EQ(trace.Count(L"numbered outside its total"), 1u);
    EXPECT_EQ(trace.Count(L"of another route"), 1u);
    EXPECT_EQ(trace.Count(L"beyond the route's names"), 2u);
    EXPECT_EQ(m_pEngine->m_nRouteNames, 2u);
    ASSERT_EQ(m_pEngine->m_vWaypoints.size(), 2u);
    EXPECT_EQ(m_pEngine->m_vWaypoints[1].m_sName, L"002");
    EXPECT_TRUE(m_pEngine->IsTransferComplete());
    EXPECT_EQ(WaypointStep(), 0);
}

TEST_F(NMEAEngineTest, AnOverlongSentenceIsDroppedAndTheNextOneRead)
{
    StTraceCapture trace;
    // The 1200 digits overflow the engine's read buffer. The rest of that line must be skipped up
    // to its line end, without a second trace and without taking the good sentence behind it
    // along.
    Replay("$GPGGA," + std::string(1200, '7') + "\r\n" + Sentence(kMunich));
    EXPECT_EQ(trace.Count(L"longer than the read buffer"), 1u);
    EXPECT_NEAR(m_pEngine->m_MostRecentLocation.m_fLatitude, 48.1173, 1e-9);
}

TEST_F(NMEAEngineTest, AMultiSystemReceiverConnectsAndLosingItsFixGivesNaN)
{
    {
        // The stream has to end before the loss of the fix is replayed; another Munich sentence
        // arriving afterwards would bring the position back.
        NMEAStream stream(m_Peer, Sentence("GNGGA," + kMunichFields));
        cppstring sDescription;
        double fVersion = 0;
        ASSERT_EQ(m_pEngine->TestConnection(&sDescription, &fVersion), 0);
    }
    SGPSLocation location;
    m_pEngine->UpdateLocation(&location, false);
    EXPECT_NEAR(location.m_fLatitude, 48.1173, 1e-9);
    EXPECT_NEAR(location.m_fLongitude, kMunichLongitude, 1e-9);
    // The receiver loses its fix and sends its zeros.
    Replay(Sentence("GNGGA," + kNoFix));
    m_pEngine->UpdateLocation(&location, false);
    EXPECT_TRUE(std::isnan(location.m_fLatitude));
    EXPECT_TRUE(std::isnan(location.m_fLongitude));
    EXPECT_TRUE(std::isnan(location.m_fAltitude));
    EXPECT_FALSE(m_pEngine->m_bHasLocation);
}

TEST_F(NMEAEngineTest, AReceiverWithoutPositionsConnectsWithinTheBoundAndGivesNaN)
{
    // GSV lists the satellites in view. It is valid NMEA without a position, so the engine has to
    // connect on it, yet must not wait for a position without limit. The stream runs to the end of
    // the test, and the bound is measured in real time.
    NMEAStream stream(m_Peer, Sentence("GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45"));
    const auto start = std::chrono::steady_clock::now();
    cppstring sDescription;
    double fVersion = 0;
    EXPECT_EQ(m_pEngine->TestConnection(&sDescription, &fVersion), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    SGPSLocation location;
    m_pEngine->UpdateLocation(&location, false);
    EXPECT_TRUE(std::isnan(location.m_fLatitude));
}

TEST_F(NMEAEngineTest, ASilentReceiverIsNotConnectedAndLaterReportedOnce)
{
    cppstring sDescription;
    double fVersion = 0;
    EXPECT_EQ(m_pEngine->TestConnection(&sDescription, &fVersion), -1);
    // Moving the engine's time stamps back by 2.5 s stands in for waiting. The first check only
    // says that nothing is attached; the source is flagged as in trouble once the start of the
    // silence also lies far enough back.
    m_pEngine->m_fLastValidInput -= 2.5;
    EXPECT_FALSE(m_pEngine->CheckGPSAttached());
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
    m_pEngine->m_fNoInputStart -= 2.5;
    EXPECT_FALSE(m_pEngine->CheckGPSAttached());
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
    EXPECT_EQ(WaypointStep(), -1);
}
TEST_F(NMEAEngineTest, TheSourceCollectsFromTheStreamAndHandsTheTransferOverAsARoute)
{
    const std::string sCapture = Capture();
    // The first sentence of the capture serves as the live position during connection and
    // collection.
    const std::string sPosition = sCapture.substr(0, sCapture.find('\n') + 1);
    {
        NMEAStream stream(m_Peer, sPosition);
        cppstring sDescription;
        double fVersion = 0;
        ASSERT_EQ(m_pEngine->TestConnection(&sDescription, &fVersion), 0);
        m_pSource->SetFirmwareVersion(fVersion);
        m_pSource->RUDCreateCollectHandler();
        m_pSource->AddOfflineSensors();
        ZIDIBrain* pManager = DevUZABrain(true);
        pManager->HandlePrimaryColumns(false, false);
        ZIDISensor* pLatitude = pManager->GetSensorForChannelIndex(m_pSource->GetID(), 1);
        ASSERT_NE(pLatitude, nullptr);

        // Five points, one every 2 s (the engine's fastest), on the virtual clock.
        StVirtualClock clock;
        // With a point every 2 s, a duration of 8 s gives points at 0, 2, 4, 6 and 8, hence five
        // cells.
        pManager->GetCollectionRecord(true)->SetDeltaT(2.0);
        pManager->GetCollectionRecord(true)->SetMaxDuration(8.0);
        EXPECT_EQ(pManager->Message(GMsg::kStartStopCollection, nullptr), 0);
        // Each poll moves the virtual clock by 5 ms, so the 8 s take at least 1600 polls. Small
        // steps give the worker real time to fetch a point before the next one is due. The 60 s
        // limit is real time.
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                clock.AdvanceBy(5);
                return !pManager->m_bCollecting;
            },
            std::chrono::seconds(60)));
        const auto* pColumn =
            dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(pLatitude->GetSensorColumnIDs().front()));
        ASSERT_NE(pColumn, nullptr);
        ASSERT_EQ(pColumn->GetNumCells(), 5u);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(pColumn->GetCell(i).m_fValue, 48.1173, 1e-9) << i;
    }

    // The manager retrieves with the live readouts stopped. The user starts the transfer on the receiver;
    // it arrives while the download waits.
    DevUZABrain(true)->StopLiveReadouts();
    // The position stream ended with the block above, so what waits on the line now is the
    // transfer.
    m_Peer.Send(sCapture);
    GDialogResponder::SetModalDialogHandler(
        [](const SModalDialogRequest& request)
        {
            // The cast is unchecked and relies on the stored-data dialog being the one shown here.
            // Kind 1 picks the routes, and m_vChosen holds indices into the list of that kind, so
            // {0} is TRIP. Returning 1 accepts the dialog.
            auto* pRecord = static_cast<SGPSGarminRetrieveRemoteData*>(request.m_pRecord);
            EXPECT_EQ(pRecord->m_vWaypointNames.size(), 5u);
            EXPECT_EQ(pRecord->m_vRouteNames, std::vector<cppstring>{L"TRIP"});
            pRecord->m_nKind = 1;
            pRecord->m_vChosen = {0};
            return 1L;
        });
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sStatus;
    m_pSource->DoRetrieveRemoteData(&vRuns, &sStatus);
    // The handler is global and would go on answering dialogs in later tests.
    GDialogResponder::SetModalDialogHandler(nullptr);
    ASSERT_EQ(vRuns.size(), 1u);
    ASSERT_EQ(vRuns[0].m_vColumns.size(), 3u);
    ASSERT_EQ(vRuns[0].m_vData[0].size(), 5u);
    EXPECT_NEAR(vRuns[0].m_vData[0][0], 48.15, 1e-9);
    // Columns are latitude, longitude and altitude, so [1][4] is the longitude of the fifth point,
    // 11 degrees 34 minutes. A WPL sentence has no altitude field, which leaves NaN in the third
    // column.
    EXPECT_NEAR(vRuns[0].m_vData[1][4], 11.0 + 34.0 / 60.0, 1e-9);
    EXPECT_TRUE(std::isnan(vRuns[0].m_vData[2][0]));
}
} // namespace
