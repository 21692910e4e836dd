/*
 * Tests the three source kinds of the family, the one-channel interface, the temperature probe and
 * the motion detector, against a simulated unit. AddSource puts a unit on the simulated bus, adds
 * a source to the source server and, unless told otherwise, connects the two; a test then calls
 * the source and checks its answer or what the unit received. Faults and triggers set on the unit
 * bring about silence, loss and runs that end early. The factory and menu tests at the end go
 * through the brain instead, which creates the sources itself.
 */
#include "Transports/Hopper/ZIDIHopperSource.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GDeviceIO.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDICollectHandler.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedHopper.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"
#include "Transports/Hopper/GHopperBaseDevice.h"
#include "Transports/Hopper/ZIDIMonocleSource.h"

#include <cmath>
#include <functional>
#include <optional>

namespace
{
// The bus location of the fixture's unit; the port test names another one to find nothing there.
constexpr uint32_t kLocation = 0x02100000;

// A family source in the source factory, connected to a simulated unit on the real clock.
class HopperSourceFixture : public TallyscopeTest
{
protected:
    // With bConnect false the unit is on the bus but the source has no device. A call replaces
    // m_pUnit, so a test has one unit at a time.
    template <class TSource> TSource* AddSource(uint32_t nProductID, bool bConnect = true)
    {
        m_pUnit = std::make_unique<GSimulatedHopper>(m_Bus, nProductID, kLocation);
        m_pUnit->Unit().SetClock([] { return GTimeUtils::OSGetTimeStamp(); });
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new TSource(pServer);
        pServer->AddNewSource(pSource);
        if (bConnect)
        {
            GPortRef port = m_pUnit->PortRef();
            EXPECT_EQ(pSource->InitDevice(&port), 0);
        }
        return pSource;
    }
    // Inserts the sensor directly, with its default calibration, and so can put two on channel 1,
    // which the test with several sensors needs.
    static ZIDISensor* AddSensor(const ZIDISource* pSource, const wchar_t* pIDName)
    {
        ZUZESensorRecord record;
        EXPECT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(pIDName, &record));
        auto* pSensor = new ZIDISensor(record, pSource->GetID(), 1,
                                       ZIDICommon::GetDefaultCalibrationRecord(record, record.BaseID));
        pSensor->m_pParent = DevUZABrain(true);
        DevUZABrain(true)->InsertObject(pSensor, 0, true);
        return pSensor;
    }
    void TearDown() override
    {
        m_pUnit.reset();
        TallyscopeTest::TearDown();
    }

    GFakeUSBBackend m_Backend;
    ZipIOSimulatedBus m_Bus;
    std::unique_ptr<GSimulatedHopper> m_pUnit;
};

TEST(HopperProtocolTest, StatusBytesGiveTheFirmwareVersionAndIDBytesTheirText)
{
    // The version is read from binary-coded decimal digits: byte 2 is the whole part, and bytes 1,
    // 4 and 3 follow as pairs of decimals. Here that is 01, then 02, 00 and 03, giving 1.020003.
    // Byte 0 does not enter.
    const uint8_t status[5] = {0x01, 0x02, 0x01, 0x03, 0x00};
    EXPECT_NEAR(HopperFirmwareVersion(status), 1.020003, 1e-12);
    // Four different bytes fix the order: 12, then 99, 67 and 45, giving 12.996745.
    const uint8_t bcd[5] = {0x00, 0x99, 0x12, 0x45, 0x67};
    EXPECT_NEAR(HopperFirmwareVersion(bcd), 12.996745, 1e-12);
    // A byte becomes two upper-case hexadecimal digits with leading zeros kept, so 0x0a gives 0A
    // and 0x00 gives 00.
    const uint8_t id[6] = {0x0a, 0xb1, 0x00, 0xff, 0x10, 0x2c};
    EXPECT_EQ(HopperDeviceIDText(id), L"0AB100FF102C");
}

struct SLEDCase
{
    ELEDSettings eSetting;
    uint8_t nColour;
    uint8_t nBrightness;
};

class HopperLEDTest : public HopperSourceFixture, public ::testing::WithParamInterface<SLEDCase>
{
};

TEST_P(HopperLEDTest, TheLEDTakesItsBytesAndReadsBackAsItsSetting)
{
    auto* pSource = AddSource<ZIDIHopperSource>(kHopperProductInterface);
    EXPECT_EQ(pSource->SetLEDSetting(GetParam().eSetting), 0);
    EXPECT_EQ(m_pUnit->Unit().LED(), (std::array<uint8_t, 2>{GetParam().nColour, GetParam().nBrightness}));
    EXPECT_EQ(pSource->GetLEDSetting(), GetParam().eSetting);
}

// The four colour bytes differ from each other, so a setting can be told from its colour when it
// is read back. Idle also has a lower brightness, 0x04 against 0x10.
INSTANTIATE_TEST_SUITE_P(Settings, HopperLEDTest,
                         ::testing::Values(SLEDCase{kLEDSettingBlink, 0xC0, 0x10},
                                           SLEDCase{kLEDSettingOther, 0x40, 0x10},
                                           SLEDCase{kLEDSettingConnected, 0x80, 0x10},
                                           SLEDCase{kLEDSettingIdle, 0x00, 0x04}));

struct SInitCase
{
    const char* pName;
    uint32_t nProductID;
    // The complete list of commands the unit gets while connecting, in order; one too many or out
    // of place fails the test.
    std::vector<uint8_t> vCommands;
    bool bRunning;
};

class HopperInitTest : public HopperSourceFixture, public ::testing::WithParamInterface<SInitCase>
{
};

TEST_P(HopperInitTest, ConnectingInitialisesAndLightsTheLED)
{
    ZIDIHopperBaseSource* pSource = nullptr;
    switch (GetParam().nProductID)
    {
    case kHopperProductInterface:
        pSource = AddSource<ZIDIHopperSource>(GetParam().nProductID);
        break;
    case kHopperProductTemperatureProbe:
        pSource = AddSource<GMBLUSBDirectTempSource>(GetParam().nProductID);
        break;
    default:
        pSource = AddSource<ZIDIMonocleSource>(GetParam().nProductID);
        break;
    }
    ASSERT_NE(pSource->GetHopperDevice(), nullptr);
    EXPECT_TRUE(pSource->IsDeviceOpen());
    EXPECT_EQ(m_pUnit->Unit().CommandsReceived(), GetParam().vCommands);
    // These are the bytes that the cases of HopperLEDTest give for kLEDSettingConnected.
    EXPECT_EQ(m_pUnit->Unit().LED(), (std::array<uint8_t, 2>{0x80, 0x10}));
    EXPECT_EQ(m_pUnit->Unit().IsRunning(), GetParam().bRunning);
}

// The probe gets one command more than the other two, 24, and is the one kind that is running once
// connected.
INSTANTIATE_TEST_SUITE_P(
    Family, HopperInitTest,
    ::testing::Values(SInitCase{"Interface", kHopperProductInterface, {26, 29}, false},
                      SInitCase{"TemperatureProbe", kHopperProductTemperatureProbe, {26, 24, 29}, true},
                      SInitCase{"MotionDetector", kHopperProductMotionDetector, {26, 29}, false}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(HopperSourceFixture, PortsThatCannotConnectLeaveNoDevice)
{
    auto* pSource = AddSource<ZIDIHopperSource>(kHopperProductInterface, false);
    // A null port is a failure, while the default port tried next counts as offline: that call
    // succeeds but makes no device.
    EXPECT_EQ(pSource->InitDevice(nullptr), -1);
    GPortRef offline;
    EXPECT_EQ(pSource->InitDevice(&offline), 0);
    EXPECT_EQ(pSource->GetHopperDevice(), nullptr);
    // The vendor and product are right but the location holds no unit. The matching unit elsewhere
    // on the bus must not be taken instead.
    GPortRef elsewhere(kPortTypeUSB, L"0x9900000 (USB)", L"0x9900000 (USB)", GDeviceIO::GetMakerUSBVendorID(),
                       kHopperProductInterface, nullptr, 0);
    EXPECT_EQ(pSource->InitDevice(&elsewhere), -1);
    EXPECT_EQ(pSource->GetHopperDevice(), nullptr);
    // The unit is on the bus but does not answer. The connection then has to fail and leave no
    // device behind.
    m_pUnit->Unit().SetFault(ZipIOSimulatedUnit::kFaultSilent);
    GPortRef port = m_pUnit->PortRef();
    EXPECT_EQ(pSource->InitDevice(&port), -1);
    EXPECT_EQ(pSource->GetHopperDevice(), nullptr);
    // Without a device the source gives this fixed text as its ID.
    EXPECT_EQ(pSource->GetDeviceID(), L"BAD0DEAD0FAB");
    EXPECT_TRUE(pSource->StopAndClear());
}

struct STimingCase
{
    const char* pName;
    uint32_t nProductID;
    EUserCollectMode eMode;
    double fRecordDeltaT;
    // The events-period text; null leaves the resource as it is.
    const wchar_t* pEventsText;
    // The interval the source reports, in seconds, once the mode, the rounding and the device's
    // minimum have been applied.
    double fUsed;
};

class HopperTimingTest : public HopperSourceFixture, public ::testing::WithParamInterface<STimingCase>
{
protected:
    ZIDIHopperBaseSource* Add(uint32_t nProductID)
    {
        switch (nProductID)
        {
        case kHopperProductInterface:
            return AddSource<ZIDIHopperSource>(nProductID);
        case kHopperProductTemperatureProbe:
            return AddSource<GMBLUSBDirectTempSource>(nProductID);
        default:
            return AddSource<ZIDIMonocleSource>(nProductID);
        }
    }
};

TEST_P(HopperTimingTest, TheIntervalUsedFollowsTheModeAndTheDevice)
{
    const STimingCase& c = GetParam();
    const wchar_t* pKey = c.nProductID == kHopperProductMotionDetector ? L"IDSX_MONOCLE_EVENTS_PERIOD"
                                                                       : L"IDSX_HOPPER_EVENTS_PERIOD";
    // Optional because a null text leaves the resource untouched. It is declared outside the
    // condition so that a replaced text stays in force until the interval has been asked for.
    std::optional<StResourceText> events;
    if (c.pEventsText != nullptr)
        events.emplace(pKey, c.pEventsText);
    ZIDIHopperBaseSource* pSource = Add(c.nProductID);
    // A local record with its fields set directly, so the brain's own collection settings stay out
    // of the test.
    GCollectionRecord record;
    record.m_eUserCollectMode = c.eMode;
    record.m_fDeltaT = c.fRecordDeltaT;
    EXPECT_NEAR(pSource->GetActualDeltaTUsed(record), c.fUsed, 1e-12);
}

// In time mode the record's interval is rounded to ticks or raised to the minimum: 0.0123 s gives
// 0.012 s for the interface and 0.02 s for the detector. In the event modes the record's 1 s is
// ignored and the text decides. 0.25 s stands although the probe's minimum in time mode is 0.5 s,
// and a text that holds no number falls back to 0.1 s.
INSTANTIATE_TEST_SUITE_P(
    Family, HopperTimingTest,
    ::testing::Values(STimingCase{"InterfaceSlowAsSet", kHopperProductInterface, kUserCollectModeTimeBased,
                                  0.5, nullptr, 0.5},
                      STimingCase{"InterfaceRoundedToTicks", kHopperProductInterface,
                                  kUserCollectModeTimeBased, 0.0123, nullptr, 0.012},
                      STimingCase{"InterfaceEvents", kHopperProductInterface, kUserCollectModeSelectedEvents,
                                  1.0, nullptr, 0.1},
                      STimingCase{"ProbeNeverFasterThanHalfASecond", kHopperProductTemperatureProbe,
                                  kUserCollectModeTimeBased, 0.1, nullptr, 0.5},
                      STimingCase{"ProbeSlowAsSet", kHopperProductTemperatureProbe, kUserCollectModeTimeBased,
                                  2.0, nullptr, 2.0},
                      STimingCase{"ProbeEventsFromTheText", kHopperProductTemperatureProbe,
                                  kUserCollectModeEventsWithEntry, 1.0, L"0.25", 0.25},
                      STimingCase{"ProbeEventsWithoutANumber", kHopperProductTemperatureProbe,
                                  kUserCollectModeEventsWithEntry, 1.0, L"fast", 0.1},
                      STimingCase{"DetectorNeverFasterThanItsShortest", kHopperProductMotionDetector,
                                  kUserCollectModeTimeBased, 0.0123, nullptr, 0.02},
                      STimingCase{"DetectorEventsWithoutANumber", kHopperProductMotionDetector,
                                  kUserCollectModeSelectedEvents, 1.0, L"", 0.1}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(HopperSourceFixture, EachKindHasItsStartDelayChannelTypeAndFastestInterval)
{
    auto* pInterface = AddSource<ZIDIHopperSource>(kHopperProductInterface);
    EXPECT_EQ(pInterface->GetStartCollectionSynchDelayMs(), 0u);
    EXPECT_EQ(pInterface->GetFastestPossibleDeltaT(0.001, false, false), 0.005);
    EXPECT_TRUE(pInterface->IsPollingForSensorsPossible());
    {
        // Whole milliseconds; a negative delay is none.
        StResourceText delay(L"IDSX_SYNCHRONIZATION_ZIP_LINK", L"12.7");
        // 12.7 is cut to 12, not rounded to 13.
        EXPECT_EQ(pInterface->GetStartCollectionSynchDelayMs(), 12u);
        StResourceText negative(L"IDSX_SYNCHRONIZATION_ZIP_TEMP", L"-5");
        EXPECT_EQ(GMBLUSBDirectTempSource(nullptr).GetStartCollectionSynchDelayMs(), 0u);
    }
    // A source made without a server or a unit is enough here, since these answers do not depend
    // on a device.
    GMBLUSBDirectTempSource probe(nullptr);
    EXPECT_EQ(probe.RUDGetChannelType(1), 2);
    EXPECT_EQ(probe.GetFastestPossibleDeltaT(0.001, false, false), 0.5);
    EXPECT_FALSE(probe.IsPollingForSensorsPossible());
    EXPECT_EQ(ZIDIMonocleSource(nullptr).GetStartCollectionSynchDelayMs(), 180u);

    StTraceCapture trace;
    // This kind has no use for a command text: it is traced and answered with 0, not treated as a
    // failure.
    EXPECT_EQ(pInterface->RUDCommandToInterface("s{1}", 0), 0);
    EXPECT_EQ(trace.Count(L"HopperBaseSource Getting unwanted RUDCommand: s{1}"), 1u);
}

TEST_F(HopperSourceFixture, TheDeviceIDComesFromTheDevice)
{
    auto* pSource = AddSource<ZIDIHopperSource>(kHopperProductInterface);
    // Set after the connection, so a match shows that the ID is read from the unit when asked and
    // not kept from connecting.
    m_pUnit->Unit().SetDeviceID({0xDE, 0xAD, 0x01, 0x02, 0x03, 0x0C});
    EXPECT_EQ(pSource->GetDeviceID(), L"DEAD0102030C");
}

struct SAutoIDCase
{
    int32_t nReported;
    bool bKnown;
    int32_t nStored;
    cppstring sIDName;
};

class HopperAutoIDTest : public HopperSourceFixture, public ::testing::WithParamInterface<SAutoIDCase>
{
};

TEST_P(HopperAutoIDTest, TheOneChannelIsIdentifiedFromTheSensorsID)
{
    auto* pSource = AddSource<ZIDIHopperSource>(kHopperProductInterface);
    m_pUnit->Unit().SetAutoID(GetParam().nReported);
    // A value that no case expects, so the -1 case shows the output being overwritten with 0 even
    // when the call returns false.
    int32_t nID = 99;
    EXPECT_EQ(pSource->QueryChannelForID(1, &nID), GetParam().bKnown);
    EXPECT_EQ(nID, GetParam().nStored);
    // Three entries go in and one has to come out: the list is replaced, not added to.
    std::vector<ZUZEChannelSensor> vChannels(3);
    pSource->AutoIDAllChannels(&vChannels, false);
    ASSERT_EQ(vChannels.size(), 1u);
    EXPECT_EQ(vChannels[0].m_nChannel, 1u);
    EXPECT_EQ(vChannels[0].m_sSensorIDName, GetParam().sIDName);
}

// With -1 reported, the query returns false and the channel gets an empty name. 123456 counts as
// known but matches nothing in the catalogue, so the channel is named UNKNOWN_ANALOG.
INSTANTIATE_TEST_SUITE_P(IDs, HopperAutoIDTest,
                         ::testing::Values(SAutoIDCase{20, true, 20, L"PH"}, SAutoIDCase{-1, false, 0, L""},
                                           SAutoIDCase{123456, true, 123456, L"UNKNOWN_ANALOG"}));

TEST_F(HopperSourceFixture, FixedSensorSourcesNameTheirCatalogueSensor)
{
    // Left unconnected, because the fixed sensor has to be known without asking a device.
    auto* pProbe = AddSource<GMBLUSBDirectTempSource>(kHopperProductTemperatureProbe, false);
    EXPECT_EQ(pProbe->GetFixedSensorID(), L"USB_TMP");
    // Starts at a wrong value to show that the call really stores 0.
    int32_t nID = -5;
    EXPECT_TRUE(pProbe->QueryChannelForID(1, &nID));
    EXPECT_EQ(nID, 0);
    ZIDIMonocleSource detector(nullptr);
    EXPECT_EQ(detector.GetFixedSensorID(), L"USB_MD");
    EXPECT_TRUE(detector.QueryChannelForID(1, &nID));
    // The catalogue has no auto-ID range for them: the channel is named after the fixed sensor.
    for (ZIDIHopperBaseSource* pSource : std::initializer_list<ZIDIHopperBaseSource*>{pProbe, &detector})
    {
        std::vector<ZUZEChannelSensor> vChannels;
        pSource->AutoIDAllChannels(&vChannels, false);
        ASSERT_EQ(vChannels.size(), 1u);
        EXPECT_EQ(vChannels[0].m_sSensorIDName, pSource->GetFixedSensorID());
    }
}

TEST_F(HopperSourceFixture, TheInterfacesLiveValueAveragesAFastRun)
{
    auto* pSource = AddSource<ZIDIHopperSource>(kHopperProductInterface);
    // As many samples of 6552 as of 6555 average 6553.5, which is cut to the raw value 6553. The
    // expected value follows from it: 6553 * 5 / 65536 + 2.5 is about 2.99995.
    m_pUnit->Unit().SetSignal([](uint64_t n) { return n % 2 == 0 ? 6552 : 6555; });
    double fValue = 0;
    // The query returns true even though it has no value to give, so a caller has to test the
    // value for NaN as well.
    EXPECT_TRUE(pSource->QueryForLiveData(1, &fValue));
    EXPECT_TRUE(std::isnan(fValue)); // no sensor yet
    AddSensor(pSource, L"PH");
    EXPECT_TRUE(pSource->QueryForLiveData(1, &fValue));
    EXPECT_NEAR(fValue, 6553 * 5.0 / 65536 + 2.5, 1e-9);
    // The readout starts a run of its own and has to stop it again.
    EXPECT_FALSE(m_pUnit->Unit().IsRunning());
}

TEST_F(HopperSourceFixture, TooFewLiveSamplesWithinTheSecondGiveNaN)
{
    auto* pSource = AddSource<ZIDIHopperSource>(kHopperProductInterface);
    AddSensor(pSource, L"PH");
    // The run ends after 20 samples, fewer than the average needs, so the readout gives up with
    // NaN and still returns true.
    m_pUnit->Unit().SetTrigger(20);
    double fValue = 0;
    EXPECT_TRUE(pSource->QueryForLiveData(1, &fValue));
    EXPECT_TRUE(std::isnan(fValue));
}

TEST_F(HopperSourceFixture, SeveralSensorsUseTheFirstAndSayItOnce)
{
    auto* pSource = AddSource<ZIDIHopperSource>(kHopperProductInterface);
    AddSensor(pSource, L"PH");
    AddSensor(pSource, L"PH");
    m_pUnit->Unit().SetSignal([](uint64_t) { return 0; });
    StTraceCapture trace;
    double fValue = 0;
    pSource->QueryForLiveData(1, &fValue);
    // The second query is there to show that the message is not repeated.
    pSource->QueryForLiveData(1, &fValue);
    EXPECT_NEAR(fValue, 2.5, 1e-9);
    EXPECT_EQ(trace.Count(L"One-channel source with 2 sensors"), 1u);
}

TEST_F(HopperSourceFixture, ZeroingTakesTheLiveValueAsZeroUnlessThereIsNone)
{
    auto* pSource = AddSource<ZIDIHopperSource>(kHopperProductInterface);
    ASSERT_TRUE(DevUZABrain(true)->ConnectSensorToChannel(pSource->GetID(), 1, L"PH", 0, false));
    ZIDISensor* pSensor = DevUZABrain(true)->GetSensorForChannelIndex(pSource->GetID(), 1);
    ASSERT_NE(pSensor, nullptr);
    m_pUnit->Unit().SetSignal([](uint64_t) { return 6553; });
    // The voltage of the constant raw value, worked out by hand so that the calibration can be
    // tried before and after zeroing without another readout.
    const double fVolts = 6553 * 5.0 / 65536 + 2.5;
    const double fBefore = pSensor->CalibrateData(fVolts);
    // Too few samples within the second: no live value, nothing changes.
    m_pUnit->Unit().SetTrigger(20);
    pSource->RUDZeroSensor(1);
    EXPECT_DOUBLE_EQ(pSensor->CalibrateData(fVolts), fBefore);
    // Zero lifts the trigger, so the next readout gets the samples it needs.
    m_pUnit->Unit().SetTrigger(0);
    pSource->RUDZeroSensor(1);
    EXPECT_NEAR(pSensor->CalibrateData(fVolts), 0.0, 1e-9);
}

struct SFailureCase
{
    const char* pName;
    // Runs one operation on a connected source whose unit has just vanished, and checks what that
    // operation itself returns, if anything.
    std::function<void(ZIDIHopperSource*)> operation;
};

class HopperFailureTest : public HopperSourceFixture, public ::testing::WithParamInterface<SFailureCase>
{
};

TEST_P(HopperFailureTest, AnInterfaceThatStopsAnsweringIsReportedAndGoes)
{
    auto* pSource = AddSource<ZIDIHopperSource>(kHopperProductInterface);
    AddSensor(pSource, L"PH");
    // The fault comes after connecting, so the operation is the first to meet it.
    m_pUnit->Unit().SetFault(ZipIOSimulatedUnit::kFaultVanished);
    GetParam().operation(pSource);
    EXPECT_TRUE(pSource->m_bTroubleCommunicating.load());
    // The destruction is asked for by message, so the source is still there to be checked after
    // the operation.
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kDestroySource));
    GMessenger::ClearPendingMessages();
}

// The operations tell their caller in different ways: the readout returns true with NaN, the ID
// query returns false, and the set-up is judged by the flag and the message alone. The set-up has
// to talk to the unit even with a null sensor, or the loss would go unnoticed.
INSTANTIATE_TEST_SUITE_P(Operations, HopperFailureTest,
                         ::testing::Values(SFailureCase{"LiveReadout",
                                                        [](ZIDIHopperSource* p)
                                                        {
                                                            double fValue = 0;
                                                            EXPECT_TRUE(p->QueryForLiveData(1, &fValue));
                                                            EXPECT_TRUE(std::isnan(fValue));
                                                        }},
                                           SFailureCase{"SensorID",
                                                        [](ZIDIHopperSource* p)
                                                        {
                                                            int32_t nID = 0;
                                                            EXPECT_FALSE(p->QueryChannelForID(1, &nID));
                                                        }},
                                           SFailureCase{"SensorSetUp", [](ZIDIHopperSource* p)
                                                        { p->SetupSensor(nullptr); }}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(HopperSourceFixture, TheProbesLiveValueRestartsItAtTheLivePeriod)
{
    auto* pSource = AddSource<GMBLUSBDirectTempSource>(kHopperProductTemperatureProbe);
    AddSensor(pSource, L"USB_TMP");
    m_pUnit->Unit().SetSignal([](uint64_t) { return 6553; });
    // Starting marks a restart as pending; here the query for a value carries it out and clears
    // the mark.
    pSource->RUDStartLiveReadouts();
    EXPECT_TRUE(pSource->IsLiveStartPending());
    double fValue = 0;
    EXPECT_TRUE(pSource->QueryForLiveData(1, &fValue));
    EXPECT_FALSE(pSource->IsLiveStartPending());
    EXPECT_NEAR(fValue, 2.999954224, 1e-9);
    EXPECT_NEAR(m_pUnit->Unit().Period(), 0.5, 0.001);
    // The probe has been running since it connected, and the query restarted it at 0.5 s, so the
    // stop has a run to end.
    pSource->RUDStopLiveReadouts();
    EXPECT_FALSE(m_pUnit->Unit().IsRunning());
}

TEST_F(HopperSourceFixture, TheProbesLiveStartMarksTheRestartAndStartsItsHandlers)
{
    auto* pSource = AddSource<GMBLUSBDirectTempSource>(kHopperProductTemperatureProbe);
    ZIDIBrain* pManager = DevUZABrain(true);
    ASSERT_TRUE(pManager->ConnectSensorToChannel(pSource->GetID(), 1, L"USB_TMP", 0, false));
    pManager->HandlePrimaryColumns(false, false);
    ZIDISensor* pSensor = pManager->GetSensorForChannelIndex(pSource->GetID(), 1);
    ASSERT_NE(pSensor, nullptr);
    // The sensor and its columns are in place before the handler is made, so that there is a
    // sensor for it to hold a block for.
    pSource->RUDCreateCollectHandler();
    ZIDICollectHandler* pHandler = pSource->RUDGetFirstCollectHandlerPtr();
    ASSERT_NE(pHandler, nullptr);
    pSource->RUDStartLiveReadouts();
    // The handler's live-readout thread may take the marked restart at once: it clears the mark only once
    // the unit runs.
    const bool bPending = pSource->IsLiveStartPending();
    // The mark is read before the unit's state, and the order matters. A mark already cleared
    // means the unit runs; read the other way round, the thread could start the unit and clear the
    // mark between the two reads, and both would come out false.
    EXPECT_TRUE(bPending || m_pUnit->Unit().IsRunning());
    {
        // The handlers' blocks are made for the readouts.
        StLockSharedData lock(pHandler, 1000);
        SSharedData* pBlock = nullptr;
        // Looked up under the lock, as the live-readout thread may be working on the same blocks.
        EXPECT_TRUE(pHandler->GetSharedDataForSensor(pSensor, &pBlock));
    }
    // The stop covers both outcomes above: it drops a mark not yet taken up and halts a unit
    // already running.
    pSource->RUDStopLiveReadouts();
    EXPECT_FALSE(pSource->IsLiveStartPending());
    EXPECT_FALSE(m_pUnit->Unit().IsRunning());
}

TEST_F(HopperSourceFixture, TheDetectorsLiveValueIsTheMeanOfALiveRun)
{
    auto* pSource = AddSource<ZIDIMonocleSource>(kHopperProductMotionDetector);
    AddSensor(pSource, L"USB_MD");
    // Five samples of 4990 and five of 5010 have a mean of 5000. A shorter run would lean towards
    // 4990 and a longer one towards 5010.
    m_pUnit->Unit().SetSignal([](uint64_t n) { return n < 5 ? 4990 : 5010; });
    double fValue = 0;
    EXPECT_TRUE(pSource->QueryForLiveData(0, &fValue));
    EXPECT_NEAR(fValue, 0.032, 1e-9);
    m_pUnit->Unit().SetFault(ZipIOSimulatedUnit::kFaultVanished);
    // The detector's query returns false for a lost unit, whereas the interface's returns true.
    // Both set the value to NaN, so the earlier 0.032 does not linger.
    EXPECT_FALSE(pSource->QueryForLiveData(0, &fValue));
    EXPECT_TRUE(std::isnan(fValue));
}

TEST_F(HopperSourceFixture, MemoryBlocksAreTheWholeRecord)
{
    auto* pSource = AddSource<ZIDIHopperSource>(kHopperProductInterface);
    std::array<uint8_t, 128> record = {};
    // Marks on the first and the last byte show up a block that comes back short or shifted.
    record[0] = 0x5A;
    record[127] = 0xA5;
    m_pUnit->Unit().SetRecord(record);
    std::array<uint8_t, 128> block = {};
    EXPECT_EQ(pSource->RUDReadSensorDDSMemoryBlock(1, block.data(), -1), 0);
    EXPECT_EQ(block, record);
    // Changed so that the block differs from what the unit already holds; a write that did nothing
    // would then fail the comparison.
    block[1] = 7;
    EXPECT_EQ(pSource->RUDWriteSensorDDSMemoryBlock(1, block.data(), nullptr, -1), 0);
    EXPECT_EQ(m_pUnit->Unit().Record(), block);
}

TEST_F(HopperSourceFixture, IdentifyingBlinksAndLeavesTheLEDAsItWas)
{
    auto* pSource = AddSource<ZIDIHopperSource>(kHopperProductInterface);
    // Blinking differs from the setting left by connecting, so the last check shows the former
    // setting being restored and not the connected one.
    pSource->SetLEDSetting(kLEDSettingBlink);
    // Connecting and the line above have sent commands already, so counting begins after them.
    const size_t nBefore = m_pUnit->Unit().CommandsReceived().size();
    pSource->Identify();
    const std::vector<uint8_t> vCommands = m_pUnit->Unit().CommandsReceived();
    EXPECT_EQ(std::count(vCommands.begin() + static_cast<long>(nBefore), vCommands.end(), kHopperCmdSetLED),
              41);
    EXPECT_EQ(pSource->GetLEDSetting(), kLEDSettingBlink);
}
} // namespace

namespace
{
struct SFactoryCase
{
    EStdObjectType eType;
    bool bFamily;
    // The sensor an offline source of the kind carries on channel 1; empty for none.
    const wchar_t* pFixedSensor;
};

class HopperFactoryTest : public TallyscopeTest, public ::testing::WithParamInterface<SFactoryCase>
{
};

TEST_P(HopperFactoryTest, OfflineSourcesOfTheFamilyAreTheFamilysSourcesWithTheirFixedSensor)
{
    ZIDIBrain* pBrain = DevUZABrain(true);
    const uint64_t nID = pBrain->AddOfflineSource(GetParam().eType);
    // A source of another family gives null here, which the next check compares with bFamily.
    auto* pSource = dynamic_cast<ZIDIHopperBaseSource*>(GStdObject::GetStdObjectPtr(nID));
    EXPECT_EQ(pSource != nullptr, GetParam().bFamily);
    if (pSource != nullptr)
    {
        EXPECT_EQ(pSource->m_eStdType, GetParam().eType);
        EXPECT_EQ(pSource->GetHopperDevice(), nullptr);
    }
    const ZIDISensor* pSensor = pBrain->GetSensorForChannelIndex(nID, 1);
    // No sensor counts as an empty name, so kinds with and without a fixed sensor share one
    // comparison.
    EXPECT_EQ(pSensor != nullptr ? pSensor->m_SensorRecord.IDName : cppstring(), GetParam().pFixedSensor);
    pBrain->DestroyAllRUDSources();
}

// The Benchlink type is the counter-example: the cast to the family's base gives null and channel
// 1 is empty.
INSTANTIATE_TEST_SUITE_P(Types, HopperFactoryTest,
                         ::testing::Values(SFactoryCase{kStdObjectTypeSourceRUDHopper, true, L""},
                                           SFactoryCase{kStdObjectTypeSourceRUDUSBDirectTemp, true,
                                                        L"USB_TMP"},
                                           SFactoryCase{kStdObjectTypeSourceRUDMonocle, true, L"USB_MD"},
                                           SFactoryCase{kStdObjectTypeSourceRUDBenchlink, false, L""}));
} // namespace

namespace
{
// Two interfaces and a motion detector plugged in; the manager connects what the connect menu offers.
class HopperConnectMenuTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // A failed connection asks whether to try again: no.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                // Kept so the test can check that no connection failed along the way.
                m_vAlerts.push_back(request.m_sMessage);
                return 1;
            });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it has to be removed before the fixture goes.
        GAlertResponder::SetAlertHandler(nullptr);
        DevUZABrain(true)->DestroyAllRUDSources();
        m_vUnits.clear();
        TallyscopeTest::TearDown();
    }
    // The reference stays good when more units are plugged in: the vector holds pointers, and
    // growing it does not move the units.
    GSimulatedHopper& Plug(uint32_t nProductID, uint32_t nLocation)
    {
        m_vUnits.push_back(std::make_unique<GSimulatedHopper>(m_Bus, nProductID, nLocation));
        m_vUnits.back()->Unit().SetClock([] { return GTimeUtils::OSGetTimeStamp(); });
        return *m_vUnits.back();
    }

    GFakeUSBBackend m_Backend;
    ZipIOSimulatedBus m_Bus;
    std::vector<std::unique_ptr<GSimulatedHopper>> m_vUnits;
    std::vector<cppstring> m_vAlerts;
};

TEST_F(HopperConnectMenuTest, TheMenuOffersEachFreeUnitOnceAndConnectsTheChosenOne)
{
    ZIDIBrain* pBrain = DevUZABrain(true);
    const GPortRef first = Plug(kHopperProductInterface, 0x02100000).PortRef();
    const GPortRef second = Plug(kHopperProductInterface, 0x02200000).PortRef();
    const GPortRef detector = Plug(kHopperProductMotionDetector, 0x02300000).PortRef();
    // Connecting the first interface takes it off the menu, which leaves the second as the one
    // free interface.
    ASSERT_NE(pBrain->CreateRUDSource(kStdObjectTypeSourceRUDHopper, first), 0u);

    std::vector<cppstring> vNames;
    std::vector<int32_t> vTypes;
    ZIDIHopperSource::GetUnusedPorts(false, &vNames, &vTypes);
    EXPECT_EQ(vNames, std::vector<cppstring>{second.m_sLocation});
    EXPECT_EQ(vTypes, std::vector<int32_t>{kConnectHopper});
    // With true the list holds one entry with the kind's menu title in place of the locations. The
    // names are replaced and not added to, as the location from the call before is gone.
    ZIDIHopperSource::GetUnusedPorts(true, &vNames, nullptr);
    EXPECT_EQ(vNames, std::vector<cppstring>{QBXResourceStrings::StringValueForKey(L"IDSX_CONNECT_HOPPER")});
    vTypes.clear();
    ZIDIMonocleSource::GetUnusedPorts(false, &vNames, &vTypes);
    EXPECT_EQ(vNames, std::vector<cppstring>{detector.m_sLocation});
    EXPECT_EQ(vTypes, std::vector<int32_t>{kConnectMonocle});
    // No probe is plugged in, so the list comes back empty although it held the detector's
    // location.
    GMBLUSBDirectTempSource::GetUnusedPorts(false, &vNames, nullptr);
    EXPECT_TRUE(vNames.empty());

    // The detector and the second interface are each the sole free unit of their kind, so there is
    // one choice to connect.
    pBrain->AddOnlineSourceOrCheckForRemoteData(0, kStdObjectTypeSourceRUDMonocle);
    pBrain->AddOnlineSourceOrCheckForRemoteData(0, kStdObjectTypeSourceRUDHopper);
    EXPECT_EQ(pBrain->GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDHopper).size(), 2u);
    EXPECT_EQ(pBrain->GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDMonocle).size(), 1u);
    ZIDIHopperSource::GetUnusedPorts(false, &vNames, nullptr);
    EXPECT_TRUE(vNames.empty());
    // Nothing left to choose: the entry is gone and nothing is connected.
    pBrain->AddOnlineSourceOrCheckForRemoteData(0, kStdObjectTypeSourceRUDHopper);
    EXPECT_EQ(pBrain->DevUZASourceIDs(kStdObjectTypeNone).size(), 3u);
    EXPECT_TRUE(m_vAlerts.empty()) << m_vAlerts.size();
}
} // namespace
