/*
 * Checks that a calibration fits the place it is used in, not just its record. The type of the
 * source decides the motion class and its time scale, the sensor's ID name decides the
 * thermistor's divider, a linear encoder changes settings of its sensor, and the spectrometer
 * calibration takes its full count from the device. Some tests use catalogue sensors on the shared
 * simulated source; others build a bare sensor and link it to a source by ID.
 */
#include "Base/GTextUtils.h"
#include "Handheld/ZIDIDataCalibMotionTrekpad.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "OlderInterfaces/ZIDIDataCalibMotionBenchlink.h"
#include "Sensors/SensorTestSupport.h"
#include "Sensors/ZIDIDataCalibRotary.h"
#include "Sensors/ZIDIDataCalibSpectrometer.h"
#include "Sensors/ZIDIDataCalibSteinhartHart.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "Support/Simulated/GSimulatedSpectrometerLibrary.h"

#include <cmath>
#include <memory>
#include <typeinfo>

namespace
{
// A handheld interface whose clock ticks every millisecond.
class MillisecondHandheld : public ZIDITrekpadBaseSource
{
public:
    explicit MillisecondHandheld(EStdObjectType eType) : ZIDITrekpadBaseSource(eType, nullptr) {}
    // The handheld motion calibration scales by this tick, so a raw reading of 10 means 0.01
    // seconds.
    double GetMeasurementTickInSeconds() override { return 0.001; }
};

class ZIDISensorSourceCalibrationsTest : public SensorTest
{
protected:
    // Looks up the sensor first and then the named calibration within it. The checks do not stop
    // the test, because a fatal assertion cannot be used in a function that returns a value; after
    // a failed lookup the record returned is not meaningful.
    static ZUZECalibrationRecord CatalogueCalibration(const wchar_t* pSensor, const wchar_t* pCalibration)
    {
        ZUZESensorRecord record;
        ZUZECalibrationRecord cal;
        EXPECT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(pSensor, &record));
        EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByName(record, &cal, pCalibration));
        return cal;
    }
};

TEST_F(ZIDISensorSourceCalibrationsTest, MotionCalibrationsFollowTheInterface)
{
    const ZUZECalibrationRecord md = CatalogueCalibration(L"MD", L"MDM");
    // Made without a sensor, this one takes seconds directly and serves as the reference for each
    // interface.
    ZIDIDataCalibMotion plain(md);
    const struct
    {
        EStdObjectType eType;
        bool bHandheld;
        const std::type_info& type;
        // How many seconds one raw unit stands for; 1.0 means that the source already delivers
        // seconds.
        double fSecondsPerRaw;
    } kCases[] = {
        {kStdObjectTypeSourceRUDBenchlink, false, typeid(ZIDIDataCalibMotionBenchlink), 1.6e-6},
        {kStdObjectTypeSourceRUDTrekpad, true, typeid(ZIDIDataCalibMotionTrekpad), 0.001},
        {kStdObjectTypeSourceRUDTrekpadStream, true, typeid(ZIDIDataCalibMotionTrekpad), 0.001},
        {kStdObjectTypeSourceRUDHopper, false, typeid(ZIDIDataCalibMotion), 1.0},
    };
    for (const auto& c : kCases)
    {
        std::unique_ptr<ZIDISource> pSource;
        if (c.bHandheld)
            pSource = std::make_unique<MillisecondHandheld>(c.eType);
        else
            pSource = std::make_unique<ZIDISimulatedSource>(c.eType);
        ZIDISensor sensor;
        // The sensor knows its source only by ID, so the source has to stay alive while the
        // calibration is created and used.
        sensor.m_nSourceID = pSource->GetID();
        sensor.m_nChannelIndex = 1;
        const std::unique_ptr<ZIDIDataCalibration> pCalibration(
            ZIDIDataCalibration::CreateCalibration(md, &sensor));
        // Applied to a reference, typeid gives the class of the object itself; applied to the
        // pointer it would give only the pointer's type.
        const ZIDIDataCalibration& calibration = *pCalibration;
        EXPECT_EQ(typeid(calibration), c.type) << c.eType;
        // The same 0.01 seconds in each interface's units: 6250 ticks, 10 ticks or 0.01. All of
        // them therefore have to give the same distance.
        const double fRaw = 0.01 / c.fSecondsPerRaw;
        const double fMetres = pCalibration->CalibrateData(fRaw, false, 0.0);
        EXPECT_NEAR(fMetres, plain.CalibrateData(0.01, false, 0.0), 1e-9) << c.eType;
        // The tolerance is relative because the raw values run from 0.01 to 6250.
        EXPECT_NEAR(pCalibration->UnCalibrateData(kProbeTypeMD, fMetres, false, 0.0), fRaw, 1e-6 * fRaw);
        EXPECT_TRUE(std::isnan(pCalibration->CalibrateData(NAN, false, 0.0)));
        EXPECT_TRUE(std::isinf(pCalibration->UnCalibrateData(kProbeTypeMD, INFINITY, false, 0.0)));
    }
    // A null sensor is allowed and gives the plain motion class.
    const std::unique_ptr<ZIDIDataCalibration> pWithout(ZIDIDataCalibration::CreateCalibration(md, nullptr));
    const ZIDIDataCalibration& without = *pWithout;
    EXPECT_EQ(typeid(without), typeid(ZIDIDataCalibMotion));
}

TEST_F(ZIDISensorSourceCalibrationsTest, TheHandheldThermistorHasItsOwnDivider)
{
    // One record serves all three cases, so any difference in the divider comes from the sensor's
    // ID name alone; without a sensor the ordinary values apply.
    const ZUZECalibrationRecord cal = CatalogueCalibration(L"HBITMP", L"HBITMPC");
    ZIDISensor handheld;
    handheld.m_SensorRecord.IDName = ZIDICommon::k_sTrekpadInternalTemperature;
    ZIDISensor other;
    other.m_SensorRecord.IDName = L"TMP";
    const struct
    {
        ZIDISensor* pSensor;
        double fResistance;
        double fSupply;
    } kCases[] = {{&handheld, 10000.0, 2.5}, {&other, 15000.0, 5.0}, {nullptr, 15000.0, 5.0}};
    for (const auto& c : kCases)
    {
        const std::unique_ptr<ZIDIDataCalibration> p(ZIDIDataCalibration::CreateCalibration(cal, c.pSensor));
        const auto* pThermistor = dynamic_cast<const ZIDIDataCalibSteinhartHart*>(p.get());
        ASSERT_NE(pThermistor, nullptr);
        EXPECT_EQ(pThermistor->GetDividerResistance(), c.fResistance);
        EXPECT_EQ(pThermistor->GetSupplyVoltage(), c.fSupply);
    }
}

TEST_F(ZIDISensorSourceCalibrationsTest, RotaryCalibrationsFollowTheirSensor)
{
    ZIDISensor* pCart = AddCatalogueSensor(L"ENC", 1);
    auto* pCartCalibration = dynamic_cast<ZIDIDataCalibRotary*>(pCart->GetCalibration());
    ASSERT_NE(pCartCalibration, nullptr);
    // A linear encoder runs its sensor in x4 mode and keeps counting across collections.
    EXPECT_TRUE(pCart->m_bX4Mode);
    EXPECT_FALSE(pCart->m_bResetOnCollect);
    EXPECT_TRUE(pCartCalibration->IsEncoderCart());
    // In x4 mode four counts make up 0.001, so each count is worth a quarter of it.
    EXPECT_DOUBLE_EQ(pCartCalibration->GetConversionFactor(), 0.001 / 4.0);
    // The marker for a missing reading has to become NaN, or it would appear as a position.
    EXPECT_TRUE(std::isnan(pCart->CalibrateData(ZIDIDataCalibRotary::kfEncoderCartNoReading)));

    ZIDISensor* pRotary = AddCatalogueSensor(L"RMS", 2);
    auto* pRotaryCalibration = dynamic_cast<ZIDIDataCalibRotary*>(pRotary->GetCalibration());
    ASSERT_NE(pRotaryCalibration, nullptr);
    EXPECT_FALSE(pRotaryCalibration->IsEncoderCart());
    EXPECT_EQ(pRotary->CalibrateData(40.0), 0.0) << "the first reading is the base";
    // Measured from the base of 40: 50 - 40 = 10.
    EXPECT_NEAR(pRotary->CalibrateData(50.0), 10.0, 1e-9);
    m_pSource->SetZeroAtCollection();
    EXPECT_TRUE(pRotaryCalibration->IsResetPending()) << "reset on collect";
    EXPECT_EQ(pRotary->CalibrateData(90.0), 0.0);
    // With the flag off, a new collection keeps the old base of 90, so 100 gives 10 and not 0.
    pRotary->m_bResetOnCollect = false;
    m_pSource->SetZeroAtCollection();
    EXPECT_FALSE(pRotaryCalibration->IsResetPending());
    EXPECT_NEAR(pRotary->CalibrateData(100.0), 10.0, 1e-9);
}

TEST_F(ZIDISensorSourceCalibrationsTest, TheSpectrometerCalibrationTakesItsSourcesMaximumCount)
{
    // The count is the one the device reports.
    GSimulatedSpectrometerLibrary library;
    SSimulatedSpectrometer unit;
    unit.m_fDarkMaxCount = 2000.0;
    library.Plug(unit);
    // The class keeps state shared by its instances, so it is cleared before the scan for the
    // simulated unit and again at the end, which keeps this unit out of later tests.
    ZIDISpectrometerSource::ResetClassStateForTesting();
    ZIDISpectrometerSource::GetAvailableDevices();
    ZIDISpectrometerSource spectrometer;
    const cppstring sSerial = GTextUtils::ConvertUTF8StringToUTF16WideString(unit.m_sSerialNumber);
    GPortRef port(kPortTypeUSB, sSerial, sSerial, 0, 0, nullptr, 0);
    ASSERT_EQ(spectrometer.InitDevice(&port), 0);
    const ZUZECalibrationRecord cal = CatalogueCalibration(L"SPEC_ABS", L"ABSORBANCE");
    ZIDIDataCalibSpectrometer calibration(cal, nullptr);
    // Without a source the full count is 4095, and an absorbance of 1 lets a tenth of it through:
    // 4095 / 10 = 409.5. An absorbance of 0 gives the full count itself, which the checks below
    // use to read it.
    EXPECT_EQ(calibration.UnCalibrateData(kProbeTypeNone, 1.0, false, 0.0), 409.5);
    calibration.SetZIDISource(&spectrometer);
    EXPECT_EQ(calibration.GetMaxCount(), 2000.0);
    EXPECT_EQ(calibration.UnCalibrateData(kProbeTypeNone, 0.0, false, 0.0), 2000.0);
    // Taking the port away makes the same source count as offline, and the calibration returns to
    // 4095 at its next use without being told.
    spectrometer.m_PortRef.m_ePortType = kPortTypeNone;
    EXPECT_EQ(calibration.UnCalibrateData(kProbeTypeNone, 0.0, false, 0.0), 4095.0) << "offline";
    calibration.SetZIDISource(m_pSource.get());
    EXPECT_EQ(calibration.GetMaxCount(), 2000.0) << "another source keeps the stored count";
    // The reading passes through unchanged, whatever the last two arguments are.
    EXPECT_EQ(calibration.CalibrateData(0.25, true, 3.0), 0.25);
    EXPECT_TRUE(spectrometer.IsSourceCalibration());
    EXPECT_FALSE(m_pSource->IsSourceCalibration());
    spectrometer.TerminateDevice();
    ZIDISpectrometerSource::ResetClassStateForTesting();
}
} // namespace
