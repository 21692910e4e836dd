// The spectrometer models: the type from the product ID, the per-model limits and defaults by key, the
// automatic range of other devices and the timing of one sample.
#include "Spectrometers/SpectrometerFixture.h"

#include "Sensors/ZIDICommon.h"

#include <cmath>
#include <optional>

namespace
{
using Source = ZIDISpectrometerSource;

TEST_F(SpectrometerTest, TheProductIDGivesTheModelItsKeysAndItsName)
{
    // One row per product ID: the type derived from it, the key of the public name, and the limits
    // that apply when no text overrides them. A null name key stands for a model without a name.
    struct SCase
    {
        uint16_t m_nProductID;
        int32_t m_nType;
        const wchar_t* m_pNameKey;
        int32_t m_nSampleTimeMin;
        int32_t m_nSampleTimeDefault;
        int32_t m_nScansMax;
        int32_t m_nRangeMin;
        int32_t m_nRangeMax;
        int32_t m_nRequiredWarmup;
    };
    // Several product IDs can share a type and its limits but differ in name, as the three rows of
    // type 1 do. The last row is an ID without a model: type 0, an empty name, and the same limits
    // as type 1.
    const SCase cases[] = {
        {0x1002, 1, L"IDSX_OCEAN_OPTICS_USB2000_NAME", 1, 32, 100, 200, 1100, 0},
        {0x1014, 1, L"IDSX_OCEAN_OPTICS_USB650_NAME", 1, 32, 100, 200, 1100, 0},
        {0x1024, 1, L"IDSX_OCEAN_OPTICS_USB325_NAME", 1, 32, 100, 200, 1100, 0},
        {0x1012, 2, L"IDSX_OCEAN_OPTICS_USB4000_NAME", 1, 65, 100, 200, 1100, 0},
        {0x1022, 2, L"IDSX_OCEAN_OPTICS_USB4000_NAME", 1, 65, 100, 200, 1100, 0},
        {6, 3, L"IDSX_RQ_SP_1_SPEC_NAME", 10, 15, 20, 400, 800, 0},
        {9, 4, L"IDSX_RQ_SP_2_SPEC_NAME", 15, 15, 20, 380, 950, 0},
        {10, 5, L"IDSX_RQ_SP_UV_SPEC_NAME", 15, 15, 20, 220, 950, 0},
        {13, 6, L"IDSX_RQ_SP_EM_SPEC_NAME", 15, 15, 20, 220, 950, 0},
        {15, 7, L"IDSX_RQ_SP_FL_SPEC_NAME", 15, 15, 20, 220, 950, 0},
        {17, 8, L"IDSX_RQ_SP_3_SPEC_NAME", 15, 15, 20, 380, 950, 10},
        {0x4242, 0, nullptr, 1, 32, 100, 200, 1100, 0},
    };
    int n = 0;
    for (const SCase& c : cases)
    {
        // Each row gets its own serial number, M0, M1 and so on, so that no row meets a source or
        // settings entry of an earlier one.
        const std::string sSerial = "M" + std::to_string(n++);
        Source* pSource = Connect(Unit(sSerial, c.m_nProductID));
        ASSERT_NE(pSource, nullptr) << c.m_nProductID;
        EXPECT_EQ(pSource->GetDevType(), c.m_nType) << c.m_nProductID;
        EXPECT_EQ(pSource->m_nDevType, c.m_nType) << "never cached as 0";
        EXPECT_EQ(pSource->GetPublicProductName(), c.m_pNameKey != nullptr
                                                       ? QBXResourceStrings::StringValueForKey(c.m_pNameKey)
                                                       : cppstring());
        EXPECT_EQ(pSource->GetDeviceSampleTimeMin(), c.m_nSampleTimeMin) << c.m_nProductID;
        EXPECT_EQ(pSource->GetDeviceSampleTimeDefault(), c.m_nSampleTimeDefault) << c.m_nProductID;
        // The sample time in use is already set by connecting, for example 65 for 0x1012 and 15
        // for 17, without a call to set it.
        EXPECT_EQ(pSource->m_nSampleTime, c.m_nSampleTimeDefault) << "the model's default on connecting";
        EXPECT_EQ(pSource->GetDeviceNumScansMax(), c.m_nScansMax) << c.m_nProductID;
        EXPECT_EQ(pSource->GetDeviceWaveLengthRangeMin(), c.m_nRangeMin) << c.m_nProductID;
        EXPECT_EQ(pSource->GetDeviceWaveLengthRangeMax(), c.m_nRangeMax) << c.m_nProductID;
        EXPECT_EQ(pSource->GetDeviceRequiredWarmupTimeSecs(), c.m_nRequiredWarmup) << c.m_nProductID;
        // Each unit is released before the next is connected: there are twelve rows, and the
        // device table has four places.
        Release(pSource, sSerial);
    }
}

TEST_F(SpectrometerTest, PerModelKeysOverrideTheCodedDefaults)
{
    StResourceText spuv(L"IDSX_SPECTROMETER_SPUV_SAMPLE_TIMEMIN", cppstring(L"22"));
    StResourceText oo(L"IDSX_OCEANOPTICS_SAMPLE_TIMEMIN", cppstring(L"3"));
    StResourceText sp2(L"IDSX_SPECTROMETER_SP2_NUMSCANSMAX", cppstring(L"7"));
    // Without the text this model's minimum is 15, so 22 proves that the key was read. In the same
    // way 3 replaces 1, and 7 replaces 20, in the next two checks.
    EXPECT_EQ(Connect(Unit("UV", 10))->GetDeviceSampleTimeMin(), 22);
    EXPECT_EQ(Connect(Unit("OO", 0x1002))->GetDeviceSampleTimeMin(), 3);
    EXPECT_EQ(Connect(Unit("S3", 17))->GetDeviceNumScansMax(), 7) << "the SP2 keys serve the SP3";
    // A text of "30" is used as 30 seconds, while "0.5" is not used as it stands and gives 60.
    for (const auto& [pText, nSeconds] : {std::pair{L"0.5", 60}, std::pair{L"30", 30}})
    {
        StResourceText warmup(L"IDSX_SPECTROMETER_SP2_WARMUP_TIME", cppstring(pText));
        // The source has been connected since before the loop, so the differing answers show that
        // the text is read at each call and not kept from connecting.
        EXPECT_EQ(SourceOf("S3")->GetDeviceWarmupTimeSecs(), nSeconds) << pText;
    }
}

TEST_F(SpectrometerTest, OtherDevicesTakeTheirRangeFromTheirFirstAndLastPixel)
{
    struct SCase
    {
        double m_fFirst;
        double m_fLast;
        double m_fLow;
        double m_fHigh;
    };
    int n = 0;
    // Where the range follows the pixels, it goes outwards to full tens: 299.9 gives 290 and 901.2
    // gives 910. In other cases a fixed figure takes over: a first pixel at 345.7 gives 380, 175.0
    // and 171.0 give 220, and a last pixel at 887.0 gives 860, 1031.2 gives 950.
    for (const SCase& c :
         {SCase{380.0, 1031.2, 380, 950}, SCase{345.7, 887.0, 380, 860}, SCase{250.3, 1103.5, 250, 1110},
          SCase{175.0, 950.0, 220, 950}, SCase{299.9, 1050.9, 290, 950}, SCase{171.0, 901.2, 220, 910}})
    {
        const std::string sSerial = "R" + std::to_string(n++);
        SSimulatedSpectrometer unit = Unit(sSerial);
        // The end wavelengths are set before connecting, because the range is worked out then and
        // is read from the fields right afterwards.
        unit.m_fFirstWavelength = c.m_fFirst;
        unit.m_fLastWavelength = c.m_fLast;
        Source* pSource = Connect(unit);
        ASSERT_NE(pSource, nullptr);
        EXPECT_EQ(pSource->m_dWavelengthMin, c.m_fLow) << c.m_fFirst;
        EXPECT_EQ(pSource->m_dWavelengthMax, c.m_fHigh) << c.m_fLast;
        Release(pSource, sSerial);
    }
}

TEST_F(SpectrometerTest, TheMakersModelsTakeTheirDefaultRange)
{
    struct SCase
    {
        uint16_t m_nProductID;
        double m_fLow;
        double m_fHigh;
    };
    int n = 0;
    // These are the ranges in use after connecting, not the limits that
    // GetDeviceWaveLengthRangeMin and GetDeviceWaveLengthRangeMax give. They can be narrower:
    // product ID 6 starts with 400 to 725 within 400 to 800, and 10 with 240 to 850 within 220 to
    // 950.
    for (const SCase& c : {SCase{6, 400, 725}, SCase{9, 380, 950}, SCase{17, 380, 950}, SCase{10, 240, 850},
                           SCase{13, 240, 850}, SCase{15, 240, 850}})
    {
        const std::string sSerial = "D" + std::to_string(n++);
        Source* pSource = Connect(Unit(sSerial, c.m_nProductID));
        ASSERT_NE(pSource, nullptr);
        EXPECT_EQ(pSource->m_dWavelengthMin, c.m_fLow) << c.m_nProductID;
        EXPECT_EQ(pSource->m_dWavelengthMax, c.m_fHigh) << c.m_nProductID;
        Release(pSource, sSerial);
    }
}

TEST_F(SpectrometerTest, AnSP1DefaultsItsHighEndByItsSensorsKind)
{
    Source* pSource = Connect(Unit("SP1", 6));
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->GetDefaultWaveLengthMax(), 800) << "no sensor yet";
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(
        pSource->GetID(), 1, ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, 0, false));
    EXPECT_EQ(pSource->GetDefaultWaveLengthMin(), 400);
    EXPECT_EQ(pSource->GetDefaultWaveLengthMax(), 725);
    // Channel 1 has to be free before the intensity sensor goes onto it. The high end then returns
    // from the 725 of absorbance to 800.
    Manager()->RemoveSensorFromChannel(pSource->GetID(), 1, true, false);
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(
        pSource->GetID(), 1, ZIDICommon::k_sSpectrometerIntFullSpectrumIDName, 0, false));
    EXPECT_EQ(pSource->GetDefaultWaveLengthMax(), 800);
}

TEST_F(SpectrometerTest, OneSampleTakesTheScansAndTheirOverheads)
{
    Source source(nullptr);
    EXPECT_EQ(source.GetBaseCollectTimeCurrentSampleMS(), 1000.0) << "offline";
    EXPECT_EQ(source.GetFastestPossibleDeltaT(0, false, false), 1.0);
    // A USB port type is enough for the source to count as online in the timing, so the sum can be
    // tested without a device.
    source.m_PortRef.m_ePortType = kPortTypeUSB;
    source.m_nCollectAverage = 3;
    source.m_nCollectSampleTime = 15;
    source.m_dOverheadFraction = 0.07;
    source.m_dOverheadPerScanMs = 1.0;
    source.m_dFixedOverheadMs = 40.0;
    // The scans take 15 * 3 * 1.07 = 48.15 ms, the overhead per scan adds 3 and the fixed overhead
    // 40, together 91.15 ms. The synch delay below is the same time rounded up to 92.
    EXPECT_DOUBLE_EQ(source.GetBaseCollectTimeCurrentSampleMS(), 15 * 3 * 1.07 + 3 * 1.0 + 40);
    EXPECT_EQ(source.GetStartCollectionSynchDelayMs(), 92u);
    EXPECT_EQ(source.GetFastestPossibleDeltaT(0, false, false), 0.25);
    GCollectionRecord record;
    record.m_fDeltaT = 0.1;
    // A wanted interval shorter than the fastest possible one is raised to it, 0.1 to 0.25 s; a
    // longer one such as 2.0 s is kept.
    EXPECT_EQ(source.GetActualDeltaTUsed(record), 0.25);
    record.m_fDeltaT = 2.0;
    EXPECT_EQ(source.GetActualDeltaTUsed(record), 2.0);
    // 255 ms still gives a quarter second; 256 ms gives itself.
    source.m_dOverheadFraction = 0;
    source.m_dOverheadPerScanMs = 0;
    source.m_nCollectAverage = 1;
    // With one scan of 15 ms and no other overhead, a fixed 240 ms makes 255 ms and 241 ms makes
    // 256 ms.
    for (const auto& [fFixed, fDeltaT] : {std::pair{240.0, 0.25}, std::pair{241.0, 0.256}})
    {
        source.m_dFixedOverheadMs = fFixed;
        EXPECT_DOUBLE_EQ(source.GetFastestPossibleDeltaT(0, false, false), fDeltaT) << fFixed;
    }
    // No device stands behind the USB type set above, so the port is put back to none before the
    // source is destroyed at the end of the test.
    source.m_PortRef.m_ePortType = kPortTypeNone;
}
} // namespace
