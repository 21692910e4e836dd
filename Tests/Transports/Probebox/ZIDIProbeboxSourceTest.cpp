// The sensor DAQ box over a simulated box behind the driver seam: ports, identification by resistor,
// scan channels per sensor, live values and zeroing from short blocks, interval limits, digital output
// and a collection; and the platform's stub, which lists nothing and delivers nothing.
#include "Transports/Probebox/ZIDIProbeboxSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDICollectHandler.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/GSimulatedProbebox.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"
#include "Transports/Probebox/GProbeboxDevice.h"
#include "Transports/Probebox/GProbeboxDriver.h"
#include "Transports/Probebox/ZIDICollectHandlerProbebox.h"
#include "Transports/Probebox/ZIDIProbeboxInterface.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{
// Gives each test a simulated box and, after Attach, one source connected to it. The tests script
// the box through m_Box, act through m_pSource and then look at what the box was asked to do.
class ProbeboxSourceTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The box is made after the base has set up the application, and TearDown removes it
        // before the base takes that down. This is why it is an optional and not a plain member.
        m_Box.emplace();
    }
    void TearDown() override
    {
        // Tests that never attach leave the pointer null. Where there is a source, its collect
        // handler goes first, then the sources, then the messages still waiting, and the simulated
        // box last, so that nothing is still using the box when it goes.
        if (m_pSource != nullptr)
            m_pSource->RUDDestroyCollectHandler();
        DevUZABrain(true)->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        m_Box.reset();
        TallyscopeTest::TearDown();
    }
    // Registers a new source with the server and connects it to Dev1. The source isn't deleted
    // here or in the tests; TearDown has the brain destroy it with the others.
    ZIDIProbeboxSource* Attach()
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        m_pSource = new ZIDIProbeboxSource(pServer);
        pServer->AddNewSource(m_pSource);
        GPortRef port(kPortTypeUSB, L"Dev1", L"Dev1", 0x3923, 0x72CC, nullptr, 0);
        EXPECT_EQ(m_pSource->InitDevice(&port), 0);
        EXPECT_EQ(m_pSource->RUDTestConnection(), 0);
        return m_pSource;
    }
    // Sensors on the channels, in this order, each given its scan channel.
    std::vector<ZIDISensor*> WithSensors(const std::vector<std::pair<uint64_t, const wchar_t*>>& vSensors)
    {
        // Works in three passes: connect all sensors, fetch their pointers, then set them up.
        // Pointers fetched during the first pass could be stale by its end.
        ZIDIBrain* pManager = DevUZABrain(true);
        std::vector<ZIDISensor*> v;
        for (const auto& [nChannel, pIDName] : vSensors)
        {
            EXPECT_TRUE(pManager->ConnectSensorToChannel(m_pSource->GetID(), nChannel, pIDName, 0, false))
                << nChannel;
        }
        // Connecting may make the earlier sensors again.
        for (const auto& entry : vSensors)
            v.push_back(pManager->GetSensorForChannelIndex(m_pSource->GetID(), entry.first));
        // Sets up the sensors the manager holds now for this source, not the pointers seen while
        // connecting.
        for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(cppstring(), m_pSource->GetID()))
            m_pSource->SetupSensor(pSensor);
        return v;
    }
    // Needs an attached source: before Attach the pointer behind it is null.
    GProbeboxDevice* Device() const { return m_pSource->GetProbeboxDevice(); }

    std::optional<GSimulatedProbebox> m_Box;
    ZIDIProbeboxSource* m_pSource = nullptr;
};

TEST_F(ProbeboxSourceTest, OnlyBoxesNotConnectedAreOfferedAndTheTypeListKeepsItsEntries)
{
    m_Box->SetLocations({L"Dev1", L"Dev2"});
    // Both lists start with an entry of their own to show the difference between them: the names
    // are replaced, so "stale" goes, while the types are appended after 99.
    std::vector<cppstring> vNames = {L"stale"};
    std::vector<int32_t> vTypes = {99};
    ZIDIProbeboxSource::GetUnusedPorts(false, &vNames, &vTypes);
    EXPECT_EQ(vNames, (std::vector<cppstring>{L"Dev1", L"Dev2"}));
    EXPECT_EQ(vTypes, (std::vector<int32_t>{99, kConnectProbebox, kConnectProbebox}));
    // The list of types may be null when only names are wanted. With true, two names come back and
    // the first is the localized connect text instead of a box's name.
    ZIDIProbeboxSource::GetUnusedPorts(true, &vNames, nullptr);
    ASSERT_EQ(vNames.size(), 2u);
    EXPECT_EQ(vNames.front(), QBXResourceStrings::StringValueForKey(L"IDSX_CONNECT_PROBEBOX"));
}

// InitDevice has three outcomes here: a failed open passes on the box's own status, a null port
// gives -1, and an offline port succeeds without making a device.
TEST_F(ProbeboxSourceTest, ABoxThatDoesNotOpenKeepsNoDeviceAndTheConnectionTestNeverAsksIt)
{
    m_Box->SetOpenStatus(-7);
    // A local source without a server. It isn't stored in m_pSource, so TearDown doesn't touch it
    // and it ends with the test.
    ZIDIProbeboxSource source(nullptr);
    GPortRef port(kPortTypeUSB, L"Dev1", L"Dev1", 0x3923, 0x72CC, nullptr, 0);
    EXPECT_EQ(source.InitDevice(&port), -7);
    EXPECT_EQ(source.GetDevice(), nullptr);
    EXPECT_EQ(source.InitDevice(nullptr), -1);
    GPortRef offline;
    EXPECT_EQ(source.InitDevice(&offline), 0);
    EXPECT_EQ(source.GetDevice(), nullptr);
    // With no device at all the connection test still answers 0 and fills in firmware version 1,
    // so its success doesn't tell that a box is there.
    EXPECT_EQ(source.RUDTestConnection(), 0);
    EXPECT_EQ(source.m_sFirmwareVersion, L"1");
    EXPECT_DOUBLE_EQ(source.m_fFirmwareVersion, 1.0);
    EXPECT_EQ(source.GetNIDAQVersionString(), L"Simulated 1.0");
}

TEST_F(ProbeboxSourceTest, TheChannelNumberingAndTheDigitalIndex)
{
    Attach();
    EXPECT_TRUE(m_pSource->IsChannelIndexAnalog(3));
    EXPECT_FALSE(m_pSource->IsChannelIndexDigital(3));
    EXPECT_TRUE(m_pSource->IsChannelIndexDigital(4));
    EXPECT_FALSE(m_pSource->IsChannelIndexAnalog(4));
    // The digital index counts from 0 among the digital channels, so channel 4, the first of them,
    // becomes 0.
    EXPECT_EQ(m_pSource->GetDigitalIndexFromChannelIndex(4), 0);
    EXPECT_EQ(m_pSource->GetFirstChannelIndex(), 1u);
    EXPECT_EQ(m_pSource->GetLastChannelIndex(), 4u);
}

TEST_F(ProbeboxSourceTest, IdentificationNamesEachChannelFromTheCatalogueDigitalOnTheFourth)
{
    Attach();
    // Seven entries to begin with, more than the box has channels, show that the answer sets the
    // size: none after an empty answer, four after a full one.
    std::vector<ZUZEChannelSensor> vSensors(7);
    m_Box->SetAutoIDs({});
    m_pSource->AutoIDAllChannels(&vSensors, false);
    EXPECT_TRUE(vSensors.empty()) << "an empty answer";
    // The answer holds one ID per channel, the first for channel 1. 2 is looked up among the
    // analog sensors and gives VP; the 3 in fourth place is looked up among the digital ones and
    // gives RM.
    m_Box->SetAutoIDs({2, 0, 99, 3});
    m_pSource->AutoIDAllChannels(&vSensors, false);
    ASSERT_EQ(vSensors.size(), 4u);
    EXPECT_EQ(vSensors[0].m_sSensorIDName, L"VP");
    EXPECT_EQ(vSensors[1].m_sSensorIDName, L"") << "no sensor has ID 0";
    EXPECT_EQ(vSensors[2].m_nAutoIDValue, 99);
    EXPECT_EQ(vSensors[2].m_sSensorIDName, ZIDICommon::k_sUnknownAnalogIDName);
    EXPECT_EQ(vSensors[3].m_sSensorIDName, L"RM") << "ID 3 among the digital sensors";
    EXPECT_EQ(vSensors[3].m_nChannel, 4u);
    // An unmatched ID is treated differently by kind: 99 on an analog channel got the name for
    // unknown analog sensors, while 50 on the digital channel gets no name and keeps only its
    // value.
    m_Box->SetAutoIDs({2, 0, 0, 50});
    m_pSource->AutoIDAllChannels(&vSensors, false);
    ASSERT_EQ(vSensors.size(), 4u);
    EXPECT_EQ(vSensors[3].m_nAutoIDValue, 50) << "an ID the catalogue lacks keeps its value";
    EXPECT_EQ(vSensors[3].m_sSensorIDName, L"");
    m_Box->SetAutoIDs({2, 0, 99, 3});
    ZUZEChannelSensor one;
    // The channel is the input here. Channel 4 picks the fourth ID of the whole answer, which is
    // 3.
    one.m_nChannel = 4;
    m_pSource->AutoIDOneChannel(&one);
    EXPECT_EQ(one.m_sSensorIDName, L"RM");
    m_Box->SetAutoIDs({});
    // A value left from earlier must not survive an answer without an entry for the channel, so 5
    // has to become 0.
    one.m_nAutoIDValue = 5;
    m_pSource->AutoIDOneChannel(&one);
    EXPECT_EQ(one.m_nAutoIDValue, 0) << "no ID for the channel in the answer";
    EXPECT_TRUE(one.m_sSensorIDName.empty());
}

TEST_F(ProbeboxSourceTest, EachSensorGetsOneScanChannelOnceAndAFailedOneIsTriedAgain)
{
    Attach();
    // Scan channels count from 0 and sensor channels from 1, so channels 1 and 2 appear in the box
    // as 0 and 1.
    WithSensors({{1, L"VP"}, {2, L"TMP"}});
    EXPECT_EQ(m_Box->ScanChannels(), (std::vector<unsigned long>{0, 1})) << "once each";
    EXPECT_EQ(Device()->GetNumScanChannels(), 2u);
    EXPECT_EQ(m_pSource->GetSensorIDNameFromChannelIndex(2), L"TMP");
    EXPECT_EQ(m_pSource->GetSensorIDNameFromChannelIndex(3), L"");
    // A reset reopens the box and makes the channels again, in the manager's order.
    const int nOpens = m_Box->Opens();
    // Makes the creation of scan channel 1 fail during the reset. Channel 1's sensor still gets
    // its scan channel, but the flag of channel 2 must stay false.
    m_Box->FailCreate(1, 1);
    m_pSource->ResetAndReInit();
    EXPECT_EQ(m_Box->Opens(), nOpens + 1);
    EXPECT_EQ(m_Box->ScanChannels(), (std::vector<unsigned long>{0}));
    EXPECT_TRUE(m_pSource->m_abChannelCreated[1]);
    EXPECT_FALSE(m_pSource->m_abChannelCreated[2]);
    // Since the flag is still false, setting up the same sensor again creates the missing channel.
    // Were it set despite the failure, the sensor would stay out of the scan.
    m_pSource->SetupSensor(DevUZABrain(true)->GetSensorForChannelIndex(m_pSource->GetID(), 2));
    EXPECT_EQ(m_Box->ScanChannels(), (std::vector<unsigned long>{0, 1}));
    EXPECT_TRUE(m_pSource->m_abChannelCreated[2]);
}

// One short block is read for all sensors of the scan, and each live value is the mean of its own
// channel's samples within it. Asking for the first sensor reads the block; asking for a later one
// takes its samples from the same block.
TEST_F(ProbeboxSourceTest, ALiveValueIsTheMeanOfItsChannelInTheFirstSensorsBlock)
{
    Attach();
    m_Box->SetChannelValue(0, 1.5);
    // The box counts from 0, so its channel 2 is the one the sensor on channel 3 reads.
    m_Box->SetChannelValue(2, 4.0);
    m_Box->SetScansReady(500);
    WithSensors({{1, L"VP"}, {3, L"VP"}});
    double fValue = 0;
    ASSERT_TRUE(m_pSource->QueryForLiveData(1, &fValue));
    EXPECT_DOUBLE_EQ(fValue, 1.5) << "500 samples a channel, alternating about it";
    // 500 scans of two channels make 1000 samples in one block.
    EXPECT_EQ(m_pSource->m_vdLiveSamples.size(), 1000u);
    ASSERT_TRUE(m_pSource->QueryForLiveData(3, &fValue));
    EXPECT_DOUBLE_EQ(fValue, 4.0);
    // A second start here would mean that each sensor takes a block of its own.
    EXPECT_EQ(m_Box->Starts(), 1) << "the second sensor shares the block";
    EXPECT_FALSE(m_Box->Running());
    ASSERT_FALSE(m_Box->Timings().empty());
    EXPECT_EQ(m_Box->Timings().back(), (std::pair<double, unsigned long>{0.001, 1000}));
}

TEST_F(ProbeboxSourceTest, AnEmptyBlockIsNoLiveValueAndNoZeroAfterTheBoundedWait)
{
    Attach();
    std::vector<ZIDISensor*> vSensors = WithSensors({{1, L"VP"}});
    // The box never has a scan ready, so a reader that waited without a limit would hang here.
    m_Box->SetScansReady(0);
    double fValue = 0;
    EXPECT_FALSE(m_pSource->QueryForLiveData(1, &fValue));
    // Callers get both signs of a missing value: false as the result and NaN in place of the 0 put
    // there before.
    EXPECT_TRUE(std::isnan(fValue));
    // Zeroing that took the empty block for a reading would move the calibration, so the same raw
    // value has to calibrate alike before and after.
    const double fBefore = vSensors[0]->CalibrateData(2.0);
    m_pSource->RUDZeroSensors({1});
    EXPECT_DOUBLE_EQ(vSensors[0]->CalibrateData(2.0), fBefore);
}

TEST_F(ProbeboxSourceTest, ZeroingReadsTheSensorsChannelNowAsZero)
{
    Attach();
    m_Box->SetChannelValue(0, 0.25);
    m_Box->SetChannelValue(1, 3.0);
    std::vector<ZIDISensor*> vSensors = WithSensors({{1, L"VP"}, {2, L"VP"}});
    // Only channel 2 is asked. Its box channel reads 3.0, so a raw 3.0 must calibrate to 0
    // afterwards, while channel 1 still turns 0.25 into 0.25.
    m_pSource->RUDZeroSensors({2});
    EXPECT_NEAR(vSensors[1]->CalibrateData(3.0), 0.0, 1e-12);
    EXPECT_NEAR(vSensors[0]->CalibrateData(0.25), 0.25, 1e-12) << "not asked";
    // Zeroing uses the same interval of 0.001 as live values, but asks for 200 where they ask for
    // 1000.
    EXPECT_EQ(m_Box->Timings().back(), (std::pair<double, unsigned long>{0.001, 200}));
}

// One set of sensors and the shortest interval the source should report for it.
struct SFastestCase
{
    const char* pName;
    std::vector<std::pair<uint64_t, const wchar_t*>> vSensors;
    double fMaxDelta; // given to the last sensor's record when above 0
    double fFastest;
};

// Joins the box fixture to the parameters, so each case gets a fresh box and source.
class ProbeboxFastestTest : public ProbeboxSourceTest, public ::testing::WithParamInterface<SFastestCase>
{
};

TEST_P(ProbeboxFastestTest, TheFastestIntervalFollowsTheSensors)
{
    Attach();
    std::vector<ZIDISensor*> vSensors = WithSensors(GetParam().vSensors);
    // Overrides the limit in the record of the last sensor only; 0 leaves that record as it came.
    if (GetParam().fMaxDelta > 0 && !vSensors.empty())
        vSensors.back()->m_SensorRecord.MaxDelta = GetParam().fMaxDelta;
    EXPECT_NEAR(m_pSource->GetFastestPossibleDeltaT(10, true, false), GetParam().fFastest, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Sensors, ProbeboxFastestTest,
    ::testing::Values(SFastestCase{"None", {}, 0, 0},
                      SFastestCase{"ThreeAnalog", {{1, L"VP"}, {2, L"TMP"}, {3, L"VP"}}, 0, 3.0 / 48000.0},
                      SFastestCase{
                          "SlowPhotogate", {{1, L"VP"}, {2, L"TMP"}, {3, L"VP"}, {4, L"QPG"}}, 0.05, 0.05},
                      SFastestCase{"MotionDetectorOnly", {{4, L"MD"}}, 0, 0.02}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(ProbeboxSourceTest, TheIntervalUsedIsNoShorterThanTheBoxAllows)
{
    Attach();
    WithSensors({{1, L"VP"}});
    GCollectionRecord record;
    // 10 microseconds is below the box's shortest interval of about 20.8, so it is raised. The
    // 0.05 asked next is a whole number of ticks, 1,200,000, and stays as it is.
    record.m_fDeltaT = 0.00001;
    EXPECT_NEAR(m_pSource->GetActualDeltaTUsed(record), 1.0 / 48000.0, 1e-15);
    record.m_fDeltaT = 0.05;
    EXPECT_NEAR(m_pSource->GetActualDeltaTUsed(record), 0.05, 1e-12);
    EXPECT_EQ(m_pSource->GetStartCollectionSynchDelayMs(), 40u);
}

TEST_F(ProbeboxSourceTest, DeviceCommandsDriveTheDigitalLinesAndSensorMemoryIsRead)
{
    Attach();
    m_pSource->SetSWBLineConfiguration(4, 5);
    SDeferredCommand heat;
    heat.m_nKind = ZIDISource::kCommandPowerOn;
    m_pSource->ProcessDeferredCommand(heat);
    m_pSource->TurnOffAllSWBLines(4);
    // One write for each of the three commands, in order: the line configuration passes 5 through,
    // power on writes 2 and turning the lines off writes 0.
    EXPECT_EQ(m_Box->DigitalOuts(), (std::vector<unsigned long>{5, 2, 0}));
    m_Box->SetDDSBlock({1, 2, 3, 4});
    uint8_t vBlock[4] = {};
    EXPECT_EQ(m_pSource->RUDReadSensorDDSMemoryBlock(3, vBlock, 100), 0);
    // Sensor channel 3 is read as the box's channel 2, again counting from 0.
    EXPECT_EQ(m_Box->DDSChannelRead(), 2u);
    EXPECT_EQ(vBlock[3], 4);
}

// Follows one collection from preparing to stopping. Preparing sets the box's timing, starting
// lets it run, and rows reach the shared data in the background until the stop.
TEST_F(ProbeboxSourceTest, ACollectionStreamsCalibratedRowsOfTheScan)
{
    Attach();
    m_Box->SetChannelValue(0, 2.0);
    m_Box->SetChannelValue(1, 7.0);
    std::vector<ZIDISensor*> vSensors = WithSensors({{1, L"VP"}, {2, L"VP"}});
    DevUZABrain(true)->GetCollectionRecord(true)->SetDeltaT(0.01);
    m_Box->SetScansReady(20);
    m_pSource->RUDCreateCollectHandler();
    auto* pHandler = dynamic_cast<ZIDICollectHandlerProbebox*>(m_pSource->RUDGetFirstCollectHandlerPtr());
    ASSERT_NE(pHandler, nullptr);
    ASSERT_EQ(pHandler->PrepareForStart(), 0);
    // Preparing alone must already have passed the record's interval of 0.01 to the box, before
    // the start.
    EXPECT_EQ(m_Box->Timings().back(), (std::pair<double, unsigned long>{0.01, 65536}));
    pHandler->StartCollection();
    EXPECT_TRUE(m_Box->Running());
    // Copies a sensor's values while holding the lock on the shared data. The returned vector is
    // built before the lock is released, so the checks below work on a copy the collection can't
    // change. A sensor without a block gives an empty vector.
    auto Values = [&](ZIDISensor* pSensor)
    {
        SSharedData* pBlock = nullptr;
        StLockSharedData lock(pHandler, 1000);
        return pHandler->GetSharedDataForSensor(pSensor, &pBlock) ? pBlock->m_vValues : std::vector<double>();
    };
    // Waits for the second sensor, as rows arrive in the background.
    ASSERT_TRUE(WaitUntil([&] { return Values(vSensors[1]).size() >= 20; }, 10s));
    const std::vector<double> vFirst = Values(vSensors[0]);
    const std::vector<double> vSecond = Values(vSensors[1]);
    pHandler->StopCollection();
    EXPECT_FALSE(m_Box->Running());
    // The box had 20 scans ready, so there must be 20 rows and no repeats.
    ASSERT_EQ(vFirst.size(), 20u);
    // The simulated samples swing by 1 about the set value, beginning below it: 2.0 gives 1.0 and
    // then 3.0, and 7.0 begins with 6.0. Mixing up the two channels of the scan would show at
    // once.
    EXPECT_DOUBLE_EQ(vFirst[0], 1.0);
    EXPECT_DOUBLE_EQ(vFirst[1], 3.0);
    EXPECT_DOUBLE_EQ(vSecond[0], 6.0);
}

// The source is registered but InitDevice is never called, so it has no device. A handler can
// still be made for it; only preparing is refused, with -1.
TEST_F(ProbeboxSourceTest, AnOfflineBoxDoesNotPrepareACollection)
{
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    m_pSource = new ZIDIProbeboxSource(pServer);
    pServer->AddNewSource(m_pSource);
    // The source is kept in m_pSource, so TearDown destroys this handler as well.
    m_pSource->RUDCreateCollectHandler();
    ZIDICollectHandler* pHandler = m_pSource->RUDGetFirstCollectHandlerPtr();
    ASSERT_NE(pHandler, nullptr);
    EXPECT_EQ(pHandler->PrepareForStart(), -1);
}

struct SResistorCase
{
    const char* pName;
    double fKiloOhm;
    bool bAnalog;
    // 0 stands for a resistance that falls in no ID's window.
    unsigned long nID;
};

class ProbeboxResistorTest : public ::testing::TestWithParam<SResistorCase>
{
};

// The ID line's code of a resistance, between reference codes of an offset of 100 and a gain of 4000.
double CodeOf(double fKiloOhm)
{
    return 100 + 4000 * GProbeboxDevice::GetGrValue(fKiloOhm);
}

// Turns a resistance into the code the box would read and asks for its ID, so the path from code
// back to resistance is covered together with the windows.
TEST_P(ProbeboxResistorTest, AResistanceIdentifiesTheIDOfItsWindow)
{
    GPortRef port(kPortTypeUSB, L"Dev1", L"Dev1", 0x3923, 0x72CC, nullptr, 0);
    GProbeboxDevice device(nullptr, &port);
    // Both reference codes carry the offset of 100 and gain of 4000 that CodeOf uses, coming to
    // about 367.3 and 2439.0. The calculation has to cancel both out, or each resistance would
    // land in a wrong window.
    const double fReference1 = 100 + 4000 * 0.06683107943304699;
    const double fReference2 = 100 + 4000 * 0.5847588561278206;
    EXPECT_EQ(
        device.CalculateResistorID(CodeOf(GetParam().fKiloOhm), fReference1, fReference2, GetParam().bAnalog),
        GetParam().nID);
}

// The same resistance means different IDs by kind: 10 is ID 10 on an analog channel and 3 on the
// digital one, and 33.2 is 2 or 4. 12 lies between windows and gives 0 for both.
INSTANTIATE_TEST_SUITE_P(Resistances, ProbeboxResistorTest,
                         ::testing::Values(SResistorCase{"TenAnalog", 10, true, 10},
                                           SResistorCase{"TenDigital", 10, false, 3},
                                           SResistorCase{"TwelveIsNothing", 12, true, 0},
                                           SResistorCase{"TwelveIsNothingDigital", 12, false, 0},
                                           SResistorCase{"ThirtyThreeAnalog", 33.2, true, 2},
                                           SResistorCase{"ThirtyThreeDigital", 33.2, false, 4},
                                           SResistorCase{"FortySevenIsNotSearched", 47, false, 0},
                                           SResistorCase{"OneAndAHalf", 1.5, true, 15}),
                         [](const auto& info) { return std::string(info.param.pName); });

// Runs the helpers backwards: codes made with a known offset and gain must give 100 and 4000 back,
// and the code of 22 must turn into 22 again.
TEST(ProbeboxResistorHelpers, OffsetAndGainComeBackFromTwoKnownResistances)
{
    const double c1 = CodeOf(10);
    const double c2 = CodeOf(68);
    EXPECT_NEAR(GProbeboxDevice::GetADCOffset(10, 68, c1, c2), 100, 1e-9);
    EXPECT_NEAR(GProbeboxDevice::GetQsys(10, 68, c1, c2), 4000, 1e-9);
    // 6 and 3 in parallel: 18 / 9 = 2.
    EXPECT_DOUBLE_EQ(GProbeboxDevice::ParallelResistance(6, 3), 2);
    EXPECT_NEAR(GProbeboxDevice::CodeToResistance(1, CodeOf(22), 100 + 4000 * 0.06683107943304699,
                                                  100 + 4000 * 0.5847588561278206, 1),
                22, 1e-9);
}

// Opening succeeds even without a box, so callers can't tell from the status that nothing will
// come. They get a scan object whose calls work and whose answers are empty.
TEST(ProbeboxPlatform, ThePlatformListsNoBoxAndAnOpenedOneDeliversNothing)
{
    GProbeboxDriver& platform = GProbeboxDriver::Platform();
    EXPECT_TRUE(platform.GetAvailableDevices().empty());
    EXPECT_EQ(platform.GetNIDAQVersionString(), L"Not Supported");
    // Starts at -1 so that the 0 checked below must have been written by Open.
    int64_t nStatus = -1;
    std::unique_ptr<GProbeboxScan> pScan = platform.Open(L"Dev1", &nStatus);
    EXPECT_EQ(nStatus, 0);
    ASSERT_NE(pScan, nullptr);
    EXPECT_EQ(pScan->CreateChannel(0, kProbeTypeAnalog5V), 0);
    pScan->StartCollecting();
    EXPECT_EQ(pScan->GetAvailableSamplesPerChannel(), 0u);
    std::vector<double> vSamples;
    pScan->ReadAnalogSamples(&vSamples, 1000);
    EXPECT_TRUE(vSamples.empty());
    std::vector<int32_t> vIDs;
    pScan->AutoIDSensors(&vIDs);
    EXPECT_TRUE(vIDs.empty());
}
} // namespace

namespace
{
cppstring TextOf(GControlHost* pHost, const char* pOutlet)
{
    cppstring sText;
    GDialogs::OSGetControlText(pHost, ControlIDForOutlet(pOutlet), &sText);
    return sText;
}

bool IsEnabled(GControlHost* pHost, const char* pOutlet)
{
    bool bEnabled = false;
    GDialogs::OSIsControlEnabled(pHost, ControlIDForOutlet(pOutlet), &bEnabled);
    return bEnabled;
}
} // namespace

// Shows the window for two of the four channels in use, then sends it the messages of a
// collection's start and end.
TEST_F(ProbeboxSourceTest, TheWindowShowsEachChannelsSensorAndReadingAndLocksThemWhileCollecting)
{
    Attach();
    const std::vector<ZIDISensor*> vSensors = WithSensors({{1, L"VP"}, {4, L"RM"}});
    ASSERT_NE(vSensors[0], nullptr);
    auto* pColumn =
        dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vSensors[0]->GetSensorColumnIDs().front()));
    ASSERT_NE(pColumn, nullptr);
    // Sets the reading directly on the sensor's column, so the window is tested without a block
    // from the box.
    pColumn->m_fLiveValue = 1.25;

    ZIDIProbeboxInterface window(nullptr, m_pSource->GetID());
    window.OSShow();
    GControlHost* pHost = window.OSControlHost();
    EXPECT_EQ(TextOf(pHost, "mChannel1Sensor"), vSensors[0]->GetLocalNameWithRangeDesc());
    EXPECT_EQ(TextOf(pHost, "mChannel1Reading"), L"1.25");
    EXPECT_EQ(TextOf(pHost, "mChannel2Sensor"), L"") << "nothing on channel 2";
    EXPECT_EQ(TextOf(pHost, "mChannel2Reading"), L"");
    ASSERT_NE(vSensors[1], nullptr);
    EXPECT_EQ(TextOf(pHost, "mChannel4Sensor"), vSensors[1]->GetLocalNameWithRangeDesc());
    EXPECT_TRUE(IsEnabled(pHost, "mChannel1Sensor"));

    // The collection's start locks the channels and its end frees them; a reading that is gone shows blank.
    DevUZABrain(true)->m_bCollecting = true;
    // The brain's flag is changed before each message, so the window hears of the start or end
    // when the brain already says the same.
    window.Message(GMsg::kCollectionStarting, nullptr);
    EXPECT_FALSE(IsEnabled(pHost, "mChannel1Sensor"));
    DevUZABrain(true)->m_bCollecting = false;
    // NaN stands for a missing reading. Nothing else tells the window about it, so the message for
    // the end has to refresh the readings as well as unlock the channels.
    pColumn->m_fLiveValue = std::nan("");
    window.Message(GMsg::kCollectionEnded, nullptr);
    EXPECT_TRUE(IsEnabled(pHost, "mChannel4Sensor"));
    EXPECT_EQ(TextOf(pHost, "mChannel1Reading"), L"");
}
