// What every GPS source shares: its five channels, auto-IDs, accuracy rating, intervals and the lists of
// the connect-GPS menu.
#include "GPS/GMBLGPSSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Collection/GSourceServer.h"
#include "GPS/GMBLGPSGarminSource.h"
#include "Objects/GMessenger.h"
#include "Support/SerialSystemFixture.h"
#include "Support/TallyscopeTest.h"

#include <cmath>

namespace
{
// A GPS source whose last record the test sets.
class RecordedGPSSource : public GMBLGPSSource
{
public:
    // No server is passed, so the tests can keep the source on the stack.
    RecordedGPSSource() : GMBLGPSSource(kStdObjectTypeSourceRUDGPSGarmin, nullptr) {}
    // The accuracy level and the accuracy text are both worked out from this value, so setting
    // m_fError is enough to test them.
    double GetHorizontalError() const override { return m_fError; }
    double m_fError = NAN;
};

using GPSSourceTest = TallyscopeTest;

TEST_F(GPSSourceTest, FiveBuiltInChannelsAreTheCataloguesGPSSensors)
{
    RecordedGPSSource source;
    // Starts with two entries on purpose: AutoIDAllChannels has to bring the list to five itself.
    std::vector<ZUZEChannelSensor> vSensors(2);
    source.AutoIDAllChannels(&vSensors, true);
    const wchar_t* names[] = {L"GPS_LAT", L"GPS_LONG", L"GPS_ALT", L"GPS_SPEED", L"GPS_DIRECTION"};
    ASSERT_EQ(vSensors.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        // Channels count from 1 and sensor IDs from 105, so index 2 is channel 3, GPS_ALT, with ID
        // 107.
        EXPECT_EQ(vSensors[i].m_nChannel, i + 1);
        EXPECT_EQ(vSensors[i].m_sSensorIDName, names[i]);
        EXPECT_EQ(vSensors[i].m_nAutoIDValue, static_cast<int32_t>(105 + i));
        EXPECT_EQ(source.RUDGetChannelType(static_cast<unsigned long>(i + 1)), 2);
    }
    struct SCase
    {
        uint64_t nChannel;
        bool bKnown;
        int32_t nID;
    };
    for (const SCase& c : {SCase{0, false, 0}, SCase{3, true, 107}, SCase{6, false, 0}})
    {
        // The odd start value shows that the ID is written in every case: channels 0 and 6, just
        // outside the range, return false and set it to 0.
        int32_t nID = -5;
        EXPECT_EQ(source.QueryChannelForID(c.nChannel, &nID), c.bKnown);
        EXPECT_EQ(nID, c.nID);
    }
    EXPECT_FALSE(source.IsUserChooseSensorOK());
    EXPECT_FALSE(source.IsIdentifyPossible());
    EXPECT_TRUE(source.IsAllSensorsMustMatchEnabledState());
    EXPECT_EQ(source.GetStartCollectionSynchDelayMs(), 500u);
    // Before any record arrives, the satellite count is -1 and the position NaN, so neither can be
    // taken for a real reading.
    EXPECT_EQ(source.GetNumberOfSatellites(), -1);
    EXPECT_TRUE(std::isnan(source.GetLastLatitude()));
}

TEST_F(GPSSourceTest, TheIntervalIsNeverBelowTheMinimum)
{
    RecordedGPSSource source;
    GCollectionRecord record;
    record.m_fDeltaT = 0.5;
    // The requested 0.5 is raised to the minimum of 1.0, while 2.0 below passes unchanged.
    EXPECT_EQ(source.GetActualDeltaTUsed(record), 1.0);
    record.m_fDeltaT = 2.0;
    EXPECT_EQ(source.GetActualDeltaTUsed(record), 2.0);
}

struct SAccuracyCase
{
    double fError;
    int32_t nLevel;
};

class GPSAccuracyTest : public TallyscopeTest, public ::testing::WithParamInterface<SAccuracyCase>
{
};

TEST_P(GPSAccuracyTest, TheHorizontalErrorGivesTheLevelAnErrorOnACutOffTheBetterOne)
{
    RecordedGPSSource source;
    source.m_fError = GetParam().fError;
    EXPECT_EQ(source.GetSignalAccuracy(), GetParam().nLevel);
}

// An error equal to a cut-off keeps the better level: 10 gives 5 and 10.5 gives 4; 200 gives 2 and
// 200.1 gives 1. NaN must end in the lowest level too. Since it compares false with every number,
// a chain that tests for "greater than" would wrongly rate it best.
INSTANTIATE_TEST_SUITE_P(Errors, GPSAccuracyTest,
                         ::testing::Values(SAccuracyCase{10, 5}, SAccuracyCase{10.5, 4}, SAccuracyCase{35, 4},
                                           SAccuracyCase{35.5, 3}, SAccuracyCase{100.5, 2}, SAccuracyCase{200, 2},
                                           SAccuracyCase{200.1, 1}, SAccuracyCase{NAN, 1},
                                           SAccuracyCase{INFINITY, 1}));

TEST_F(GPSSourceTest, TheAccuracyTextHasOnePlaceAndMetres)
{
    RecordedGPSSource source;
    source.m_fError = 3.26;
    EXPECT_EQ(source.GetAccuracyDescription(), L"3.3 m");
    source.m_fError = NAN;
    // The expected text comes from the same formatter, so the test doesn't fix how NaN is spelt,
    // just that the unit follows it.
    EXPECT_EQ(source.GetAccuracyDescription(), GTextUtils::RealToCPPString(NAN, 1, kFloatStyleFixed) + L" m");
}

class GPSPortListTest : public SerialSystemFixture
{
protected:
    void TearDown() override
    {
        // Sources are destroyed before the messages are cleared, so messages posted while they go
        // are dropped as well.
        DevUZABrain(true)->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        SerialSystemFixture::TearDown();
    }
};

TEST_F(GPSPortListTest, FreeSerialPortsAreListedButNotBalancesTheOlderInterfaceOrUsedPorts)
{
    // One port for each reason to be left out, plus ttyS1, which should remain. ttyUSB0 is
    // excluded because the source below is opened on it, not because of its name.
    for (const char* pName : {"ttyS1", "ttyOHAUS", "Older Interface USB 1", "ttyUSB0"})
        AddTty(pName, std::string("platform/") + pName);
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    auto* pUsed = new GMBLGPSGarminSource(pServer);
    pServer->AddNewSource(pUsed);
    GPortRef port(kPortTypeSerial, L"ttyUSB0", L"ttyUSB0", 0, 0, nullptr, 0);
    pUsed->InitDevice(&port);

    std::vector<cppstring> vNames;
    std::vector<int32_t> vKinds;
    GMBLGPSSource::GetConsolidatedUnusedPorts(false, &vNames, &vKinds);
    EXPECT_EQ(vNames, std::vector<cppstring>{L"ttyS1"});
    EXPECT_EQ(vKinds, std::vector<int32_t>{kConnectSerialGarmin});

    // Both start values differ from the expected results, so the checks prove that the call writes
    // them. Index 0 gives a Garmin source, index 1 the other type.
    uint64_t nPort = 9;
    EStdObjectType eType = kStdObjectTypeNone;
    GMBLGPSSource::GetIndexSelectionForConsolidatedPorts(0, &nPort, &eType);
    EXPECT_EQ(nPort, 0u);
    EXPECT_EQ(eType, kStdObjectTypeSourceRUDGPSGarmin);
    GMBLGPSSource::GetIndexSelectionForConsolidatedPorts(1, &nPort, &eType);
    EXPECT_EQ(nPort, 1u);
    EXPECT_EQ(eType, kStdObjectTypeSourceRUDQGPS);

    // The stale entry must be gone afterwards. The names still hold the earlier result, so finding
    // ttyS1 once shows that the list is replaced and not added to.
    std::vector<cppstring> vDescriptions{L"stale"};
    GMBLGPSSource::GetRemoteRetrievalNames(true, &vNames, &vKinds, &vDescriptions, nullptr);
    EXPECT_EQ(vNames, std::vector<cppstring>{L"ttyS1"});
    EXPECT_TRUE(vDescriptions.empty());
}
} // namespace
