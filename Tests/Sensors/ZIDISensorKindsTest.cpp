/*
 * Checks how sensors and calibrations are sorted into kinds by their ID names, and when
 * spectrometer readouts are shown live. The kind tests set nothing but the ID name on a fresh
 * object, so the answers rest on that string. The readout test replaces two resource texts that
 * act as switches, then changes the collection mode, which decides whether the second switch
 * counts.
 */
#include "Sensors/ZIDISensor.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GCollectionRecord.h"

#include "Support/TallyscopeTest.h"

namespace
{
class ZIDISensorKindsTest : public TallyscopeTest
{
};

// The answers expected for one ID name. Whether it is a spectrometer at all is not stored, as it
// follows from the last two flags.
struct SKindCase
{
    const wchar_t* m_pIDName;
    bool m_bPhotogate;
    bool m_bFull;
    bool m_bWave;
};

class ZIDISensorKinds : public ZIDISensorKindsTest, public ::testing::WithParamInterface<SKindCase>
{
};

TEST_P(ZIDISensorKinds, KindsFollowTheIDName)
{
    ZIDISensor sensor;
    sensor.m_SensorRecord.IDName = GetParam().m_pIDName;
    EXPECT_EQ(sensor.IsPhotogate(), GetParam().m_bPhotogate);
    EXPECT_EQ(sensor.IsSpectrometerFull(), GetParam().m_bFull);
    EXPECT_EQ(sensor.IsSpectrometerWave(), GetParam().m_bWave);
    // A spectrometer is a sensor of either kind, full spectrum or single wavelength, and nothing
    // else.
    EXPECT_EQ(sensor.IsSpectrometer(), GetParam().m_bFull || GetParam().m_bWave);
}

// Names are case-sensitive, so "qpg" is no photogate. SPEC_ names ending in _WAVE are the
// wavelength kind, while OO_FULL shows that a _FULL ending alone makes no spectrometer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZIDISensorKinds,
    ::testing::Values(SKindCase{L"QPG", true, false, false}, SKindCase{L"QPL", true, false, false},
                      SKindCase{L"qpg", false, false, false}, SKindCase{L"SPEC_ABS", false, true, false},
                      SKindCase{L"SPEC_RAW", false, true, false},
                      SKindCase{L"SPEC_FL_WAVE", false, false, true},
                      SKindCase{L"SPEC_INTENSITY_WAVE", false, false, true},
                      SKindCase{L"OO_FULL", false, false, false}, SKindCase{L"MD", false, false, false},
                      SKindCase{L"", false, false, false}));

TEST_F(ZIDISensorKindsTest, SpectrometerCalibrationsAreKnownByTheirExactIDName)
{
    struct SCase
    {
        const wchar_t* m_pIDName;
        bool m_bSpectrometer;
    };
    // FLUORESCENCE without its ending must fail, which rules out a match by prefix. SPEC_ABS is a
    // sensor's name and not a calibration's.
    for (const SCase& c :
         {SCase{L"ABSORBANCE", true}, SCase{L"TRANSMITTANCE", true}, SCase{L"INTENSITY", true},
          SCase{L"FLUORESCENCE1", true}, SCase{L"FLUORESCENCE2", true}, SCase{L"FLUORESCENCE_LED", true},
          SCase{L"RAW_MODE", true}, SCase{L"absorbance", false}, SCase{L"SPEC_ABS", false},
          SCase{L"FLUORESCENCE", false}, SCase{L"", false}})
    {
        ZUZECalibrationRecord cal;
        cal.IDName = c.m_pIDName;
        EXPECT_EQ(cal.IsSpectrometerCalib(), c.m_bSpectrometer) << c.m_pIDName;
    }
}

TEST_F(ZIDISensorKindsTest, SpectrometerReadoutsFollowTheTunables)
{
    struct SCase
    {
        const wchar_t* m_pAllModes;
        const wchar_t* m_pOtherModes;
        bool m_bShown;
    };
    ZIDISensor sensor;
    // Either switch is enough to show the readouts. The texts count as whole numbers, so "0.9" is
    // off and "2" is on.
    for (const SCase& c : {SCase{L"0", L"0", false}, SCase{L"1", L"0", true}, SCase{L"0", L"1", true},
                           SCase{L"0.9", L"0.9", false}, SCase{L"2", L"0", true}})
    {
        // The replacements last for one pass of the loop, so a case doesn't see the texts of the
        // one before.
        StResourceText all(L"IDSX_SPECTROMETER_LIVEREADOUTS_ALL_MODES", cppstring(c.m_pAllModes));
        StResourceText other(L"IDSX_SPECTROMETER_LIVEREADOUTS_NONSPECTRUM_MODES", cppstring(c.m_pOtherModes));
        // Comparing the first character is enough for these texts: '0' in "0.9" lies below '1',
        // and '2' lies above it.
        EXPECT_EQ(ZIDISensor::DefaultSpecSensorLiveReadouts(), c.m_pAllModes[0] >= L'1') << c.m_pAllModes;
        EXPECT_EQ(sensor.IsDisplaySpecLiveReadouts(), c.m_bShown) << c.m_pAllModes << " " << c.m_pOtherModes;
    }

    // In full-spectrum collection only the all-modes tunable shows them.
    DevUZABrain(true)->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeFullSpectrum;
    // The same pair, "0" and "1", gave true in the loop above. The collection mode is what turns
    // it to false here.
    StResourceText all(L"IDSX_SPECTROMETER_LIVEREADOUTS_ALL_MODES", cppstring(L"0"));
    StResourceText other(L"IDSX_SPECTROMETER_LIVEREADOUTS_NONSPECTRUM_MODES", cppstring(L"1"));
    EXPECT_FALSE(sensor.IsDisplaySpecLiveReadouts());
}
} // namespace
