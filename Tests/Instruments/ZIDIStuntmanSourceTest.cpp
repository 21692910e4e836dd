// The wireless dynamics sensor source on the simulated unit: the user's sensor mask, the combined force,
// live readings, zeroing, identity and the built-in sensors' order.
#include "Instruments/Stuntman/GBlobProtocol.h"
#include "Instruments/StuntmanFixture.h"
#include "Sensors/ZIDISensor.h"
#include "Support/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace GBlobProtocol;

namespace
{
// The simulated unit's force records: low range K0 -12.5 N, K1 5 N/V; high range K0 -50 N, K1 20 N/V.
int32_t LowRaw(double fNewtons)
{
    // The inverse of volts = (N + 12.5) / 5, then volts turned into raw counts. For example 12 N
    // gives 24.5 / 5 = 4.9 V and 0 N gives 2.5 V.
    return static_cast<int32_t>(std::lround((fNewtons + 12.5) / 5.0 / ZIDIStuntmanSource::kVoltsPerBit));
}
int32_t HighRaw(double fNewtons)
{
    // The same inverse for the high range: 11 N gives 61 / 20 = 3.05 V, and 0 N again gives 2.5 V,
    // so both ranges have their zero at the same raw value.
    return static_cast<int32_t>(std::lround((fNewtons + 50.0) / 20.0 / ZIDIStuntmanSource::kVoltsPerBit));
}

class StuntmanSourceTest : public StuntmanFixture
{
};

struct SMaskCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* pName;
    uint8_t nStored;
    std::vector<uint64_t> vEnabled;
};

class StuntmanMaskTest : public StuntmanSourceTest, public testing::WithParamInterface<SMaskCase>
{
};

TEST_P(StuntmanMaskTest, StoredMaskChoosesTheActiveSensors)
{
    // The byte is stored before the source is made, so that the source already finds it when it
    // takes up the unit.
    m_pUnit->SetMemory(-1, 0x5FFF, {GetParam().nStored});
    ZIDIStuntmanSource* pSource = NewSource();
    std::vector<uint64_t> vEnabled;
    for (uint64_t n = 0; n < 8; ++n)
        if (pSource->IsChannelEnabled(n))
            vEnabled.push_back(n);
    EXPECT_EQ(vEnabled, GetParam().vEnabled);
}

// Bit n stands for channel n: 0x28 is 0x08 + 0x20, so channels 3 and 5. Both 0x00 and 0xFF give
// the default channels 3 to 7, so neither value can be used to switch all sensors off or all on.
INSTANTIATE_TEST_SUITE_P(Cases, StuntmanMaskTest,
                         testing::Values(SMaskCase{"NoBitFallsBackToDefaults", 0x00, {3, 4, 5, 6, 7}},
                                         SMaskCase{"AllOnesIsNoMask", 0xFF, {3, 4, 5, 6, 7}},
                                         SMaskCase{"AltimeterAndX", 0x28, {3, 5}}),
                         [](const testing::TestParamInfo<SMaskCase>& info) { return info.param.pName; });

TEST_F(StuntmanSourceTest, ChangingOneSensorWritesTheMaskByte)
{
    ZIDIStuntmanSource* pSource = NewSource();
    pSource->SetChannelCollecting(3, false);
    // The defaults, channels 3 to 7, are 0xF8; without bit 3 (0x08) that leaves 0xF0.
    EXPECT_EQ(m_pUnit->Memory(-1)[0x5FFF], 0xF0);
    // The byte before the mask is not touched.
    EXPECT_EQ(m_pUnit->Memory(-1)[0x5FFE], 0xFF);
}

struct SDeviceMaskCase
{
    std::vector<uint64_t> vChannels;
    uint8_t nMask;
};

class StuntmanDeviceMaskTest : public StuntmanSourceTest, public testing::WithParamInterface<SDeviceMaskCase>
{
};

TEST_P(StuntmanDeviceMaskTest, ForceAsksForBothRanges)
{
    ZIDIStuntmanSource* pSource = NewSource();
    Connect(pSource, GetParam().vChannels);
    // The computed mask is checked first, then that SetSensorMask succeeds (0) and that the same
    // value reaches the unit.
    EXPECT_EQ(pSource->ComputeChannelMaskFromActiveSensors(), GetParam().nMask);
    EXPECT_EQ(pSource->SetSensorMask(), 0);
    EXPECT_EQ(m_pUnit->GetMask(), GetParam().nMask);
}

// Force is channel 7 to the user, but the unit measures it on channels 1 and 2, so 7 becomes 0x02
// + 0x04 = 0x06 and bit 7 itself is not sent. Channels 3 to 6 keep their own bits: 0x78 + 0x06 =
// 0x7E.
INSTANTIATE_TEST_SUITE_P(Cases, StuntmanDeviceMaskTest,
                         testing::Values(SDeviceMaskCase{{7}, 0x06}, SDeviceMaskCase{{3, 7}, 0x0E},
                                         SDeviceMaskCase{{3, 4, 5, 6, 7}, 0x7E}));

struct SForceCase
{
    double fLow;
    double fHigh;
    double fExpected;
};

class StuntmanForceTest : public StuntmanSourceTest, public testing::WithParamInterface<SForceCase>
{
};

TEST_P(StuntmanForceTest, CombinesTheRangesAroundTenNewtons)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // Combining needs the records of both ranges, so the test stops here if they were not read.
    ASSERT_TRUE(pSource->IsCombinedForceReady());
    const int32_t nRaw = pSource->CombineForceMeasurements(LowRaw(GetParam().fLow), HighRaw(GetParam().fHigh));
    EXPECT_NEAR(nRaw * ZIDIStuntmanSource::kNewtonsPerRawBitCombinedForce, GetParam().fExpected, 2e-3);
    // Combined force has its own voltage scale, with 0 N at 2.5 V and 40 N per volt: 11 N becomes
    // 2.5 + 11 / 40 = 2.775 V.
    EXPECT_NEAR(pSource->ConvertToVoltage(7, nRaw, kProbeTypeAnalog5V, true), 2.5 + GetParam().fExpected / 40,
                1e-4);
}

// Within 10 N the low range is taken, whatever the high range says (9.9 and 30 give 9.9). Beyond
// it the high range is taken, but never nearer zero than 10 N: 12 and 9 give 10, not 9. That keeps
// the result from stepping back at the changeover, and the negative cases mirror it.
INSTANTIATE_TEST_SUITE_P(Cases, StuntmanForceTest,
                         testing::Values(SForceCase{9.9, 30.0, 9.9}, SForceCase{12.0, 11.0, 11.0},
                                         SForceCase{12.0, 9.0, 10.0}, SForceCase{-9.9, -30.0, -9.9},
                                         SForceCase{-12.0, -11.0, -11.0}, SForceCase{-12.0, -9.0, -10.0},
                                         SForceCase{0.0, 0.0, 0.0}));

TEST_F(StuntmanSourceTest, CombinedForceFromMeasurementBlobsAndZeroIsTwoAndAHalfVolts)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // Raw 0 of the combined force means 0 N, so it lies in the middle of the voltage span, unlike
    // raw 0 of a single range.
    EXPECT_DOUBLE_EQ(pSource->ConvertToVoltage(7, 0, kProbeTypeAnalog5V, true), 2.5);
    // Samples are 16 times smaller than raw values.
    m_pUnit->SendRaw(GSimulatedStuntman::MeasurementBlob(
        0x06, {{static_cast<uint16_t>(LowRaw(12) / 16)}, {static_cast<uint16_t>(HighRaw(11) / 16)}}));
    // The blob is taken in asynchronously, so the test waits for the one combined value that a
    // pair of low and high samples yields.
    ASSERT_TRUE(WaitUntil([&] { return pSource->MeasurementsAvailable(7) == 1; }));
    const std::vector<int32_t> vForce = pSource->ReadRawMeasurements(7, -1);
    ASSERT_EQ(vForce.size(), 1u);
    // Within the high range's resolution of a sample.
    EXPECT_NEAR(vForce[0] * ZIDIStuntmanSource::kNewtonsPerRawBitCombinedForce, 11.0, 0.03);
    // Reading channel 7 has not used up channel 1's own sample. Dividing by 16 and multiplying
    // again drops the low four bits, which is why the expected value is not LowRaw(12) itself.
    EXPECT_EQ(pSource->ReadRawMeasurements(1, -1), std::vector<int32_t>{LowRaw(12) / 16 * 16});
}

TEST_F(StuntmanSourceTest, WithoutTheHighRangeRecordForceIsTheLowRange)
{
    // The damage comes before the source is made, so the source never gets a usable high range
    // record.
    m_pUnit->DamageRegion(2);
    ZIDIStuntmanSource* pSource = NewSource();
    EXPECT_FALSE(pSource->IsCombinedForceReady());
    m_pUnit->SendRaw(GSimulatedStuntman::MeasurementBlob(0x06, {{100, 101, 102}, {200, 201, 202}}));
    ASSERT_TRUE(WaitUntil([&] { return pSource->MeasurementsAvailable(7) == 3; }));
    // The low samples times 16, 100 becoming 1600; the high samples 200 to 202 play no part.
    EXPECT_EQ(pSource->ReadRawMeasurements(7, -1), (std::vector<int32_t>{1600, 1616, 1632}));
    // Channel 7 now uses the low range's scale, where 65536 counts are 5 V and raw 0 is no longer
    // the 2.5 V middle.
    EXPECT_DOUBLE_EQ(pSource->ConvertToVoltage(7, 65536, kProbeTypeAnalog5V, true), 5.0);
}

TEST_F(StuntmanSourceTest, FirstLiveReadingRestartsTheStreamAndLaterOnesSendNothing)
{
    ZIDIStuntmanSource* pSource = NewSource();
    Connect(pSource, {3});
    // These samples are sent whenever the unit is told to start, so they arrive as a result of the
    // restart below.
    m_pUnit->SetSamplesOnStart({{1000, 1002}});
    // Without a collect handler no live-readout worker runs: the test takes the readings itself.
    pSource->RUDDestroyCollectHandler();
    pSource->RUDStartLiveReadouts();
    // Starting live readouts only marks the restart as due; the first QueryForLiveData carries it
    // out and clears the mark.
    EXPECT_TRUE(pSource->IsLiveRestartPending());
    // Forgets the commands sent so far, so that the list below holds just those of the first
    // reading.
    m_pUnit->ClearCommands();
    double fVolts = 0;
    // The stream restarts; the unit's first blob may come after this reading.
    pSource->QueryForLiveData(3, &fVolts);
    ASSERT_EQ(m_pUnit->CommandCodes(),
              (std::vector<uint8_t>{kCmdStopMeasurements, kCmdSetMeasurementPeriod, kCmdSetSensorChannelMask,
                                    kCmdStartMeasurements}));
    // Command 1 is the measurement period, the second of the four commands checked above.
    EXPECT_EQ(GetUInt32(m_pUnit->Commands()[1].m_vPayload.data()), 5u);
    EXPECT_EQ(m_pUnit->GetMask(), 0x08);
    EXPECT_FALSE(pSource->IsLiveRestartPending());
    // A further sample makes sure that something is waiting, whether or not the first reading took
    // the samples sent on start.
    m_pUnit->SendMeasurements({{1004}});
    ASSERT_TRUE(WaitUntil([&] { return pSource->MeasurementsAvailable(3) >= 1; }));
    m_pUnit->ClearCommands();
    ASSERT_TRUE(pSource->QueryForLiveData(3, &fVolts));
    // The bounds admit any of the samples 1000, 1002 and 1004 or a mean of them, since it depends
    // on timing which ones are still waiting.
    EXPECT_GT(fVolts, 1000 * 16 * ZIDIStuntmanSource::kVoltsPerBit - 1e-9);
    EXPECT_LT(fVolts, 1005 * 16 * ZIDIStuntmanSource::kVoltsPerBit);
    EXPECT_TRUE(m_pUnit->CommandCodes().empty());
    // Nothing waiting: no reading.
    EXPECT_FALSE(pSource->QueryForLiveData(3, &fVolts));
    // A reading without data also overwrites the caller's value, so the earlier voltage cannot be
    // mistaken for a new one.
    EXPECT_TRUE(std::isnan(fVolts));
}

TEST_F(StuntmanSourceTest, ZeroingMakesTheCurrentReadingZero)
{
    ZIDIStuntmanSource* pSource = NewSource();
    Connect(pSource, {3});
    ASSERT_EQ(pSource->SetSensorMask(), 0);
    // Every sample has the same value, so the level taken as zero is exact however many samples
    // zeroing uses.
    m_pUnit->SetSamplesOnStart({{2048, 2048}});
    ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(pSource->GetID(), 3);
    ASSERT_NE(pSensor, nullptr);
    const double fVolts = 2048 * 16 * ZIDIStuntmanSource::kVoltsPerBit;
    EXPECT_NE(pSensor->CalibrateData(fVolts), 0.0);
    pSource->RUDZeroSensors({3});
    // The voltage is the same as before; what zeroing changed is the sensor's calibration, not the
    // source's data.
    EXPECT_NEAR(pSensor->CalibrateData(fVolts), 0.0, 1e-9);
    // The samples gathered for zeroing are used up and do not turn up later as measurements.
    EXPECT_EQ(pSource->MeasurementsAvailable(3), 0);
}

TEST_F(StuntmanSourceTest, StatusGivesTheFirmwareVersionAndBattery)
{
    ZIDIStuntmanSource* pSource = NewSource();
    EXPECT_EQ(pSource->RUDTestConnection(), 0);
    EXPECT_NEAR(pSource->m_fFirmwareVersion, 1.23, 1e-9);
    EXPECT_TRUE(pSource->IsBatteryStatusOK());
    // Bit 0x08 of the first status byte means a poor battery. The answer changes without another
    // RUDTestConnection.
    m_pUnit->SetStatusByte(0, 0x08);
    EXPECT_FALSE(pSource->IsBatteryStatusOK());
    m_pUnit->m_bSilent = true;
    EXPECT_NE(pSource->RUDTestConnection(), 0);
    // A failed test does not keep the old 1.23 but puts 0.01 in its place.
    EXPECT_NEAR(pSource->m_fFirmwareVersion, 0.01, 1e-9);
}

TEST_F(StuntmanSourceTest, DeviceIDIsTheUnitsOrThePlaceholder)
{
    EXPECT_EQ(NewSource(false)->GetDeviceID(), L"BAD0EDAD0FAB");
    EXPECT_EQ(NewSource()->GetDeviceID(), L"001122334455");
}

TEST_F(StuntmanSourceTest, BuiltInSensorsAreIdentifiedAndOrdered)
{
    ZIDIStuntmanSource* pSource = NewSource();
    std::vector<ZUZEChannelSensor> vSensors;
    pSource->AutoIDAllBuiltInSensors(&vSensors);
    std::vector<uint64_t> vChannels;
    for (const ZUZEChannelSensor& sensor : vSensors)
        vChannels.push_back(sensor.m_nChannel);
    // Channels 1 and 2 are missing because they are only the halves of force, which is offered as
    // channel 7.
    EXPECT_EQ(vChannels, (std::vector<uint64_t>{5, 4, 6, 3, 7}));
    int32_t nAutoID = 0;
    EXPECT_TRUE(pSource->QueryChannelForID(7, &nAutoID));
    EXPECT_EQ(nAutoID, 100);
    EXPECT_FALSE(pSource->QueryChannelForID(1, &nAutoID));
    Connect(pSource, {3, 4, 5, 6, 7});
    std::vector<ZIDISensor*> vOnSource = Manager()->GetSensorPtrVector(kSensorTypeAll, pSource->GetID());
    // GetSensorOrder gives the display order, which differs from the identification order above:
    // the altimeter comes first here.
    std::sort(vOnSource.begin(), vOnSource.end(), [pSource](ZIDISensor* a, ZIDISensor* b)
              { return pSource->GetSensorOrder(a) < pSource->GetSensorOrder(b); });
    std::vector<cppstring> vNames;
    for (ZIDISensor* pSensor : vOnSource)
        vNames.push_back(pSensor->m_SensorRecord.IDName);
    EXPECT_EQ(vNames, (std::vector<cppstring>{L"SMN-ALT", L"SMN-3DX", L"SMN-3DY", L"SMN-3DZ", L"SMN-FS"}));
}
} // namespace
