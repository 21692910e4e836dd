// The chromatograph's source and device against a simulated instrument: connection, the record fields the
// program and commands reach, the state the instrument reports, and what a failed record call gives.
#include "Instruments/Elutor/ZIDIElutorSource.h"

#include "Base/QBXResourceStrings.h"
#include "Instruments/Elutor/ElutorRecord.h"
#include "Instruments/Elutor/GElutorDevice.h"
#include "Instruments/Elutor/ZIDICollectHandlerElutor.h"
#include "Sensors/EProbeType.h"
#include "Sensors/ZIDISensor.h"
#include "Support/StTraceCapture.h"
#include "Instruments/ElutorFixture.h"

#include <cstring>
#include <string>

namespace
{
using ElutorSourceTest = ElutorFixture;

// Holds what one state query gave. The -1 readings can't be mistaken for a value the simulated
// instrument reports, so a test can tell whether the query wrote its outputs.
struct SState
{
    double fTemperature = -1;
    double fPressure = -1;
    std::string sText = "untouched";
    int64_t nStatus = 0;
};

// Asks the source for its state and returns the outputs together with the status. The status is
// kept, not asserted, so the same helper serves the test in which the query has to fail.
SState StateOf(ZIDIElutorSource* pSource)
{
    SState state;
    // A failed query must leave this text as it is, so finding "before" afterwards proves that
    // nothing was written. The longest text expected here, "NOTRDY", takes seven of the eight
    // bytes with its terminator.
    char vText[8] = "before";
    state.nStatus = pSource->ZIDIElutorSourceGetGCState(&state.fTemperature, &state.fPressure, vText);
    state.sText = vText;
    return state;
}

TEST_F(ElutorSourceTest, ConnectingInitialisesTheInstrumentAndFindsItsDetector)
{
    GSimulatedHopper& unit = Plug();
    ZIDIElutorSource* pSource = Connect(unit);
    ASSERT_NE(pSource, nullptr);
    GElutorDevice* pDevice = pSource->GetElutorDevice();
    ASSERT_NE(pDevice, nullptr);
    EXPECT_EQ(pDevice->m_eStdType, kStdObjectTypeDeviceIOElutor);
    // Only the first command is checked: 26 has to reach the instrument before anything else does.
    EXPECT_EQ(unit.Unit().CommandsReceived().front(), 26);
    const ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(pSource->GetID(), 1);
    ASSERT_NE(pSensor, nullptr);
    EXPECT_EQ(pSensor->m_SensorRecord.IDName, L"Elutor");
    EXPECT_FALSE(pSource->CanSourceBeCalibrated());
    // The query reports success but must not touch the output, so the 42.0 put in beforehand has
    // to come back.
    double fLive = 42.0;
    EXPECT_TRUE(pSource->QueryForLiveData(0, &fLive));
    EXPECT_EQ(fLive, 42.0) << "no live readout is taken";
    EXPECT_TRUE(m_vAlerts.empty());
}

// Calls InitDevice directly instead of going through Connect, so that its status can be seen and
// the source examined after the failure. The test made this source itself and deletes it itself.
TEST_F(ElutorSourceTest, AnInstrumentThatDoesNotAnswerItsInitialisationIsNotConnected)
{
    GSimulatedHopper& unit = Plug();
    // The fault has to be set before InitDevice, because the answer to the initialisation is what
    // must be missing.
    unit.Unit().SetFault(ZipIOSimulatedUnit::kFaultSilent);
    auto* pSource = new ZIDIElutorSource(Manager());
    GPortRef port = unit.PortRef();
    EXPECT_NE(pSource->InitDevice(&port), 0);
    EXPECT_EQ(pSource->GetDevice(), nullptr);
    delete pSource;
}

// Checks that a program changes its own fields of the record and keeps the other bytes. Hold times
// go in as minutes and are stored as seconds: 2 becomes 120 and 12 becomes 720.
TEST_F(ElutorSourceTest, TheProgramReachesTheRecordWithHoldTimesInSecondsAndTheRestCarriedOver)
{
    GSimulatedHopper& unit = Plug();
    SElutorRecord before = unit.Unit().Record();
    // Marks in bytes the program has no value for. A record built from zeros, not from the
    // instrument's present one, would lose them.
    before[10] = 0x5A;
    before[127] = 0x77;
    // The byte right after the sensitivity shows that the sensitivity is written as one byte: a
    // wider write would overwrite 0x33.
    before[kElutorOffsetSensitivity + 1] = 0x33;
    unit.Unit().SetRecord(before);
    ZIDIElutorSource* pSource = Connect(unit);
    ASSERT_NE(pSource, nullptr);

    ASSERT_EQ(pSource->SetGCParameters(35, 2, 5, 65, 12, 7.5, 200), 0);
    const SElutorRecord record = unit.Unit().Record();
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetStartTemp), 35.0);
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetHoldTime), 120.0);
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetRampRate), 5.0);
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetFinalTemp), 65.0);
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetFinalHoldTime), 720.0);
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetPressureSetPoint), 7.5);
    // 200 does not fit a signed byte, so this also shows that the value is kept unsigned.
    EXPECT_EQ(record[kElutorOffsetSensitivity], 200);
    EXPECT_EQ(record[10], 0x5A);
    EXPECT_EQ(record[127], 0x77);
    EXPECT_EQ(record[kElutorOffsetSensitivity + 1], 0x33);
    // No command was written by the test, so the change of state has to come from SetGCParameters
    // itself.
    EXPECT_EQ(StateOf(pSource).sText, "NOTRDY") << "GETRDY went with the program";
}

// Follows the instrument through its states in order: STOP after connecting, NOTRDY while it
// heats, READY at the start temperature, RUN, and STOP again. Each step depends on the one before.
TEST_F(ElutorSourceTest, TheInstrumentHeatsThenRunsAndStopsOnItsCommands)
{
    GSimulatedHopper& unit = Plug();
    unit.Unit().SetReadyAfterMs(4000);
    ZIDIElutorSource* pSource = Connect(unit);
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(StateOf(pSource).sText, "STOP");
    ASSERT_EQ(pSource->SetGCParameters(40, 1, 10, 80, 1, 6, 100), 0);
    // The pressure is at its set point of 6 at once, while the temperature still has to climb.
    const SState heating = StateOf(pSource);
    EXPECT_EQ(heating.sText, "NOTRDY");
    EXPECT_DOUBLE_EQ(heating.fPressure, 6.0);
    unit.AdvanceMs(2000);
    // Heating is linear over the 4000 ms set above: after 2000 ms it is 25 + (40 - 25) * 2000 /
    // 4000 = 32.5.
    EXPECT_NEAR(StateOf(pSource).fTemperature, 32.5, 1e-4) << "half way from 25 to 40 °C";
    unit.AdvanceMs(2000);
    const SState ready = StateOf(pSource);
    EXPECT_EQ(ready.sText, "READY");
    EXPECT_NEAR(ready.fTemperature, 40.0, 1e-4);
    // The command is written as "Run", while the state it leads to reads "RUN".
    ASSERT_EQ(pSource->WriteGCCommand("Run"), 0);
    EXPECT_EQ(StateOf(pSource).sText, "RUN");
    ASSERT_EQ(pSource->WriteGCCommand("STOP"), 0);
    EXPECT_EQ(StateOf(pSource).sText, "STOP");
    uint8_t nVersion = 0;
    EXPECT_EQ(pSource->ZIDIElutorSourceGetGCVersion(&nVersion), 0);
    EXPECT_EQ(nVersion, 3);
}

// With record calls failing, each call must return a nonzero status and leave its outputs as they
// were. Lifting the fault then shows that the instrument was not changed either.
TEST_F(ElutorSourceTest, AFailedRecordCallIsReportedAndLeavesTheInstrumentAndTheOutputsAlone)
{
    GSimulatedHopper& unit = Plug();
    ZIDIElutorSource* pSource = Connect(unit);
    ASSERT_NE(pSource, nullptr);
    // Set only after connecting, so that the failures come from the calls under test and not from
    // the connection.
    unit.Unit().SetRecordFault(true);
    EXPECT_NE(pSource->SetGCParameters(35, 2, 5, 65, 12, 7, 100), 0);
    EXPECT_NE(pSource->WriteGCCommand("Run"), 0);
    const SState state = StateOf(pSource);
    EXPECT_NE(state.nStatus, 0);
    EXPECT_EQ(state.fTemperature, -1);
    EXPECT_EQ(state.fPressure, -1);
    EXPECT_EQ(state.sText, "before");
    // A recognisable value that must survive the failed call; the simulated instrument's own
    // version is 3.
    uint8_t nVersion = 0xEE;
    EXPECT_NE(pSource->ZIDIElutorSourceGetGCVersion(&nVersion), 0);
    EXPECT_EQ(nVersion, 0xEE);
    unit.Unit().SetRecordFault(false);
    // The instrument can be asked again now. STOP shows that the Run command had no effect, and
    // the start temperature of 0 below shows that the 35 was not stored.
    EXPECT_EQ(StateOf(pSource).sText, "STOP") << "nothing reached the instrument";
    EXPECT_EQ(ElutorGetFloat(unit.Unit().Record(), kElutorOffsetStartTemp), 0.0);
}

// A raw signed 16-bit count, the probe type that selects the input range, and the volts expected
// from them.
struct SVoltageCase
{
    int32_t nRaw;
    int32_t nProbeType;
    double fVolts;
};

class ElutorVoltageTest : public ElutorFixture, public ::testing::WithParamInterface<SVoltageCase>
{
};

// The same volts are expected for either value of the last argument. A default port is enough,
// since the conversion needs no instrument.
TEST_P(ElutorVoltageTest, RawCountsBecomeVoltsOfTheProbesInput)
{
    GPortRef port;
    GElutorDevice device(nullptr, &port);
    EXPECT_DOUBLE_EQ(device.ConvertToVoltage(GetParam().nRaw, GetParam().nProbeType, true), GetParam().fVolts);
    EXPECT_DOUBLE_EQ(device.ConvertToVoltage(GetParam().nRaw, GetParam().nProbeType, false), GetParam().fVolts);
}

// The counts from -32768 to 32767 are spread over the input's range: 0 to 5 V for one type, -10 to
// 10 V for the other. For 16384 on the 5 V input, (16384 + 32768) / 65536 * 5 = 3.75. The highest
// count stays one step short of the top, at about 9.9997 V on the 10 V input.
INSTANTIATE_TEST_SUITE_P(Counts, ElutorVoltageTest,
                         ::testing::Values(SVoltageCase{0, kProbeTypeAnalog5V, 2.5},
                                           SVoltageCase{0, kProbeTypeAnalog10V, 0.0},
                                           SVoltageCase{-32768, kProbeTypeAnalog5V, 0.0},
                                           SVoltageCase{-32768, kProbeTypeAnalog10V, -10.0},
                                           SVoltageCase{16384, kProbeTypeAnalog5V, 3.75},
                                           SVoltageCase{32767, kProbeTypeAnalog10V, 20.0 * 32767 / 65536}));

TEST_F(ElutorSourceTest, TheDeviceAnswersTheFamilysConstants)
{
    GPortRef port;
    GElutorDevice device(nullptr, &port);
    EXPECT_EQ(device.GetProductID(), 7u);
    EXPECT_EQ(device.GetVendorID(), GDeviceIO::GetMakerUSBVendorID());
    EXPECT_EQ(device.GetMeasurementTickInSeconds(), 0.001);
    // The limits are 5 and 65535 ticks of 0.001 s, the latter being the largest unsigned 16-bit
    // count.
    EXPECT_EQ(device.GetMinimumMeasurementPeriodInSeconds(0), 0.005);
    EXPECT_EQ(device.GetMaximumMeasurementPeriodInSeconds(0), 65.535);
    // These are last addresses, not sizes: 19 means 20 bytes counted from address 0, and 127 means
    // 128.
    EXPECT_EQ(device.GetMaxLocalNonVolatileMemAddr(), 19u);
    EXPECT_EQ(device.GetMaxRemoteNonVolatileMemAddr(), 127u);
}

// The name becomes part of the test's name, so it must be unique in the list and made of letters,
// digits or underscores.
struct SDeltaTCase
{
    const char* pName;
    EUserCollectMode eMode;
    double fDeltaT;
    double fUsed;
};

class ElutorDeltaTTest : public ElutorFixture, public ::testing::WithParamInterface<SDeltaTCase>
{
};

TEST_P(ElutorDeltaTTest, TheIntervalUsedFollowsTheModeAndTheSlowCutOff)
{
    ZIDIElutorSource* pSource = PlugAndConnect();
    ASSERT_NE(pSource, nullptr);
    GCollectionRecord record;
    record.m_eUserCollectMode = GetParam().eMode;
    record.m_fDeltaT = GetParam().fDeltaT;
    EXPECT_NEAR(pSource->GetActualDeltaTUsed(record), GetParam().fUsed, 1e-12);
}

// Events give 0.1 whatever was asked for. Slow intervals are used as they are, even 1.2345, which
// is not a whole number of ticks. Fast ones are brought to ticks, 0.0123 being 12.3 ticks and
// giving 0.012, and 0.001 is raised to the minimum of 0.005.
INSTANTIATE_TEST_SUITE_P(
    Intervals, ElutorDeltaTTest,
    ::testing::Values(SDeltaTCase{"Events", kUserCollectModeEventsWithEntry, 2.0, 0.1},
                      SDeltaTCase{"Slow", kUserCollectModeGasChromatograph, 0.5, 0.5},
                      SDeltaTCase{"SlowAndOdd", kUserCollectModeGasChromatograph, 1.2345, 1.2345},
                      SDeltaTCase{"RoundedToTicks", kUserCollectModeGasChromatograph, 0.0123, 0.012},
                      SDeltaTCase{"NeverBelowTheFastest", kUserCollectModeTimeBased, 0.001, 0.005}),
    [](const auto& info) { return std::string(info.param.pName); });

// Removes two chromatographs one after the other. The collection mode must survive the first
// removal and fall back to time based with the second.
TEST_F(ElutorSourceTest, DisconnectingTheLastChromatographLeavesChromatographMode)
{
    ZIDIElutorSource* pFirst = PlugAndConnect(0x02600000);
    ZIDIElutorSource* pSecond = PlugAndConnect(0x02700000);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->m_eUserCollectMode = kUserCollectModeGasChromatograph;
    Manager()->DestroyRUDSource(pFirst->GetID(), false);
    // Pending messages are delivered before the record is looked at, so that any work the removal
    // left to them is done.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(pRecord->m_eUserCollectMode, kUserCollectModeGasChromatograph) << "one is left";
    Manager()->DestroyRUDSource(pSecond->GetID(), false);
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(pRecord->m_eUserCollectMode, kUserCollectModeTimeBased);
}

// One instrument has a source and one is only plugged in, so only the second may be listed.
TEST_F(ElutorSourceTest, TheConnectMenuOffersTheChromatographsNoSourceUses)
{
    ASSERT_NE(PlugAndConnect(0x02600000), nullptr);
    const GPortRef free = Plug(0x02700000).PortRef();
    std::vector<cppstring> vNames;
    std::vector<int32_t> vKinds;
    ZIDIElutorSource::GetUnusedPorts(false, &vNames, &vKinds);
    EXPECT_EQ(vNames, std::vector<cppstring>{free.m_sLocation});
    EXPECT_EQ(vKinds, std::vector<int32_t>{4});
    // With true the list holds the general menu text instead of port names, and the kinds may be
    // left out. The names of the call before are replaced, not added to.
    ZIDIElutorSource::GetUnusedPorts(true, &vNames, nullptr);
    EXPECT_EQ(vNames, std::vector<cppstring>{QBXResourceStrings::StringValueForKey(L"IDSX_CONNECT_ELUTOR")});
}

TEST_F(ElutorSourceTest, ItsCollectHandlerIsTheChromatographs)
{
    ZIDIElutorSource* pSource = PlugAndConnect();
    ASSERT_NE(pSource, nullptr);
    pSource->RUDCreateCollectHandler();
    // The source returns a pointer to a base type, so the cast is what proves the handler's kind.
    EXPECT_NE(dynamic_cast<ZIDICollectHandlerElutor*>(pSource->RUDGetFirstCollectHandlerPtr()), nullptr);
}
} // namespace
