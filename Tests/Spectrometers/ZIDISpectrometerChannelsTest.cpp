// The spectrometer's channel types as sensors: the name, type and lamp tables, the predicates, the types a
// device offers and the change of sensors between full-spectrum and wavelength collection.
#include "Spectrometers/SpectrometerFixture.h"

#include "Sensors/ZIDICommon.h"
#include "Support/StTraceCapture.h"

namespace
{
using Source = ZIDISpectrometerSource;

// The functions tested here are static and work on names and types alone, so neither the
// application nor a simulated unit is set up.
TEST(ZIDISpectrometerNamesTest, SensorNamesMapToTheirTypeLampAndForm)
{
    struct SCase
    {
        const wchar_t* m_pName;
        SpecChannelType m_eType;
        eSpec_Lamp m_eLamp;
        // True for the full-spectrum form, false for the wavelength form.
        bool m_bFull;
        // The same kind of sensor in the other form, or empty when the name has none.
        const wchar_t* m_pOtherForm;
    };
    for (const SCase& c : {
             // The form does not alter type or lamp: SPEC_FL1 and SPEC_FL2_WAVE each keep their
             // own excitation lamp. The lamp does not follow from the type either, as an unknown
             // name gives absorbance with the lamp off, whereas SPEC_ABS gives it with the white
             // lamp.
             SCase{L"SPEC_RAW", kSpecChannelRaw, kSpecLampWhite, true, L"SPEC_RAW_WAVE"},
             SCase{L"SPEC_ABS", kSpecChannelAbsorbance, kSpecLampWhite, true, L"SPEC_ABS_WAVE"},
             SCase{L"SPEC_TRANS_WAVE", kSpecChannelTransmittance, kSpecLampWhite, false, L"SPEC_TRANS"},
             SCase{L"SPEC_INTENSITY_WAVE", kSpecChannelIntensity, kSpecLampOff, false, L"SPEC_INTENSITY"},
             SCase{L"SPEC_FL1", kSpecChannelFluorescence1, kSpecLampExcitation1, true, L"SPEC_FL1_WAVE"},
             SCase{L"SPEC_FL2_WAVE", kSpecChannelFluorescence2, kSpecLampExcitation2, false, L"SPEC_FL2"},
             SCase{L"SPEC_FL", kSpecChannelFluorescenceLED, kSpecLampExcitationLED, true, L"SPEC_FL_WAVE"},
             // Names in no table: absorbance, lamp off, no other form; "WAVE" anywhere marks the form.
             SCase{L"TEMPERATURE", kSpecChannelAbsorbance, kSpecLampOff, true, L""},
             SCase{L"MYWAVEX", kSpecChannelAbsorbance, kSpecLampOff, false, L""},
             SCase{L"spec_abs", kSpecChannelAbsorbance, kSpecLampOff, true, L""},
         })
    {
        // Starts as the opposite of the expected answer, so a call that left the flag unwritten
        // would fail.
        bool bFull = !c.m_bFull;
        EXPECT_EQ(Source::SpecChannelFromSensorIDName(c.m_pName, &bFull), c.m_eType) << c.m_pName;
        EXPECT_EQ(bFull, c.m_bFull) << c.m_pName;
        EXPECT_EQ(Source::LampTypeFromSensorName(c.m_pName), c.m_eLamp) << c.m_pName;
        // The form picks the direction. SPEC_RAW is looked up for its wavelength name,
        // SPEC_TRANS_WAVE for its full-spectrum name.
        const cppstring sOther = c.m_bFull ? Source::GetWaveSensorNameFromFull(c.m_pName)
                                           : Source::GetFullSensorNameFromWave(c.m_pName);
        EXPECT_EQ(sOther, c.m_pOtherForm) << c.m_pName;
    }
    // Calibrations name the channel types differently from sensors: RAW_MODE here stands for the
    // type that SPEC_RAW gives above.
    struct SCalib
    {
        const wchar_t* m_pName;
        SpecChannelType m_eType;
    };
    for (const SCalib& c :
         {SCalib{L"RAW_MODE", kSpecChannelRaw}, SCalib{L"TRANSMITTANCE", kSpecChannelTransmittance},
          SCalib{L"INTENSITY", kSpecChannelIntensity},
          SCalib{L"FLUORESCENCE_LED", kSpecChannelFluorescenceLED},
          SCalib{L"Absorbance", kSpecChannelAbsorbance}})
        EXPECT_EQ(Source::SpecChannelFromCalibIDName(c.m_pName), c.m_eType) << c.m_pName;
    // Two types need a calibration and the five in the loop below do not, which covers the seven
    // types an offline source lists.
    EXPECT_TRUE(Source::SpecModeRequiresCalibration(kSpecChannelAbsorbance));
    EXPECT_TRUE(Source::SpecModeRequiresCalibration(kSpecChannelTransmittance));
    for (const SpecChannelType e : {kSpecChannelRaw, kSpecChannelIntensity, kSpecChannelFluorescence1,
                                    kSpecChannelFluorescence2, kSpecChannelFluorescenceLED})
        EXPECT_FALSE(Source::SpecModeRequiresCalibration(e)) << e;
}

TEST_F(SpectrometerTest, SensorPredicatesTellTheModeByTheDisplayedUnits)
{
    // With no sensor the answer is absorbance, and the two intensity predicates must agree by
    // saying no.
    EXPECT_TRUE(Source::IsSensorAbsorbance(nullptr));
    EXPECT_FALSE(Source::IsSensorIntensityType(nullptr));
    EXPECT_FALSE(Source::IsSensorIntensityMode(nullptr));
    Source* pSource = Connect(Unit("P1"));
    ASSERT_NE(pSource, nullptr);
    struct SCase
    {
        const wchar_t* m_pName;
        bool m_bAbsorbance;
        // Narrower than the intensity type: the plain intensity sensor has both, the fluorescence
        // sensor has the type without the mode.
        bool m_bIntensityMode;
        bool m_bIntensityType;
        bool m_bRaw;
    };
    for (const SCase& c :
         {SCase{ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, true, false, false, false},
          SCase{ZIDICommon::k_sSpectrometerIntWavelengthIDName, false, true, true, false},
          SCase{ZIDICommon::k_sSpectrometerFL1FullSpectrumIDName, false, false, true, false},
          SCase{ZIDICommon::k_sSpectrometerRawFullSpectrumIDName, false, false, false, true}})
    {
        // From the second pass on, channel 1 still holds the sensor of the case before, which has
        // to go before the next one is connected.
        if (pSource->GetSpectrometerSensor() != nullptr)
            Manager()->RemoveSensorFromChannel(pSource->GetID(), 1, true, false);
        ASSERT_TRUE(Manager()->ConnectSensorToChannel(pSource->GetID(), 1, c.m_pName, 0, false)) << c.m_pName;
        const ZIDISensor* pSensor = pSource->GetSpectrometerSensor();
        ASSERT_NE(pSensor, nullptr);
        EXPECT_EQ(Source::IsSensorAbsorbance(pSensor), c.m_bAbsorbance) << c.m_pName;
        EXPECT_EQ(Source::IsSensorIntensityMode(pSensor), c.m_bIntensityMode) << c.m_pName;
        EXPECT_EQ(Source::IsSensorIntensityType(pSensor), c.m_bIntensityType) << c.m_pName;
        EXPECT_EQ(Source::IsSensorUncalibratedType(pSensor), c.m_bRaw) << c.m_pName;
        // Calibration depends on the mode and the rainbow on the type. For the fluorescence sensor
        // the two part: it can be calibrated, yet shows no rainbow.
        EXPECT_EQ(pSource->CanSourceBeCalibrated(), !c.m_bIntensityMode && !c.m_bRaw) << c.m_pName;
        EXPECT_EQ(pSource->ShouldDisplayRainbow(), !c.m_bIntensityType && !c.m_bRaw) << c.m_pName;
    }
    // A sensor without an absorbance calibration whose units are empty counts as absorbance.
    ZIDISensor bare;
    EXPECT_TRUE(Source::IsSensorAbsorbance(&bare));
}

TEST_F(SpectrometerTest, ADeviceOffersItsTypesAndUnknownOnesAreSkipped)
{
    SSimulatedSpectrometer unit = Unit("C1");
    // The unknown type 9 stands between two known ones, so skipping it must neither end the list
    // early nor disturb its order.
    unit.m_vChannels = {kSpecChannelIntensity, static_cast<SpecChannelType>(9), kSpecChannelRaw};
    Source* pSource = Connect(unit);
    ASSERT_NE(pSource, nullptr);
    // Capturing begins after the connection, so the one trace counted below comes from the single
    // call that follows.
    StTraceCapture traces;
    std::vector<SpecChannelType> vTypes;
    std::vector<cppstring> vTexts;
    // The two lists run in parallel, the text at an index naming the type at that index, so a
    // skipped type has to be missing from both.
    pSource->GetSpecSupportedChannelsAndDisplayStrings(&vTypes, &vTexts);
    EXPECT_EQ(vTypes, (std::vector<SpecChannelType>{kSpecChannelIntensity, kSpecChannelRaw}));
    EXPECT_EQ(vTexts, (std::vector<cppstring>{
                          QBXResourceStrings::StringValueForKey(L"IDSX_SPECTROMETER_CHANNEL_INT"),
                          QBXResourceStrings::StringValueForKey(L"IDSX_SPECTROMETER_CHANNEL_RAW")}));
    EXPECT_EQ(traces.Count(L"unknown channel type 9"), 1u);
    // Absorbance is not offered by this unit, so the default is intensity, the first type it
    // lists.
    EXPECT_EQ(pSource->GetDefaultActiveSensor(), kSpecChannelIntensity);
    // This static member holds the default as a sensor's ID name in the full-spectrum form, not as
    // a channel type.
    EXPECT_EQ(Source::g_sMostRecentDefaultSensor, L"SPEC_INTENSITY");
    EXPECT_EQ(m_Library.Unit("C1").m_eActiveChannel, kSpecChannelIntensity) << "made active on connecting";
    EXPECT_FALSE(pSource->IsChannelSupported(kSpecChannelAbsorbance));
    // The index is the place in the list passed in, not the type's own number: intensity is at 0
    // here and raw at 1.
    EXPECT_EQ(pSource->GetChannelIndexFromActiveChannel(vTypes), 0u);
    pSource->SetActiveSensor(kSpecChannelRaw);
    EXPECT_EQ(pSource->GetChannelIndexFromActiveChannel(vTypes), 1u);

    // A device with no type of ours answers as an offline source: seven types, absorbance first.
    m_Library.Modify("C1",
                     [](SSimulatedSpectrometer& u) { u.m_vChannels = {static_cast<SpecChannelType>(12)}; });
    // Both lists still hold two entries from the call above. The count of seven shows that they
    // are replaced and not added to.
    pSource->GetSpecSupportedChannelsAndDisplayStrings(&vTypes, &vTexts);
    EXPECT_EQ(vTypes.size(), 7u);
    EXPECT_EQ(vTypes.front(), kSpecChannelAbsorbance);
    EXPECT_EQ(vTypes.back(), kSpecChannelRaw);
}

TEST_F(SpectrometerTest, ModeChangesConvertSensorsKeepingTheirKindAndTheTrigger)
{
    Source* pSource = Connect(Unit("MC"));
    ASSERT_NE(pSource, nullptr);
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->m_eUserCollectMode = kUserCollectModeFullSpectrum;
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(pSource->GetID(), 1, L"SPEC_TRANS", 0, false));
    // The spectrum's largest value lies outside the range: the new sensor takes the largest inside it.
    pSource->m_vdLatestSpectrum.assign(pSource->m_nNumPixels, 1.0);
    pSource->m_vdLatestSpectrum[0] = 50.0;
    // Pixel 40 is the answer wanted: 9 beats the 1.0 of the other pixels inside the range, and the
    // 50 at pixel 0 must not win.
    pSource->m_vdLatestSpectrum[40] = 9.0;
    // Moves the lower limit up to pixel 10, which puts pixel 0 and its 50 outside the range.
    pSource->m_dWavelengthMin = pSource->m_vdWavelengths[10];
    // The conversion replaces the sensor while the trigger is set. The flag and the value 0.75 are
    // set here so that a trigger lost or reset on the way would show.
    pRecord->m_bTriggerEnabled = true;
    pRecord->m_Trigger.m_fTriggerValue = 0.75;
    pSource->CollectionModeChanged(kUserCollectModeFullSpectrum, kUserCollectModeTimeBased);
    std::vector<ZIDISensor*> vSensors = Manager()->GetSensorPtrVector(cppstring(), pSource->GetID());
    ASSERT_EQ(vSensors.size(), 1u);
    EXPECT_EQ(vSensors[0]->m_SensorRecord.IDName, L"SPEC_TRANS_WAVE");
    EXPECT_EQ(vSensors[0]->m_nChannelIndex, 1u);
    EXPECT_EQ(vSensors[0]->m_fWavelength, pSource->m_vdWavelengths[40]);
    // An end of -1 marks a single wavelength and not a range.
    EXPECT_EQ(vSensors[0]->m_fWavelengthEnd, -1.0);
    EXPECT_TRUE(pRecord->m_bTriggerEnabled);
    EXPECT_EQ(pRecord->m_Trigger.m_fTriggerValue, 0.75);

    // Two wavelength sensors back to full spectrum: one full-spectrum sensor of the same kind.
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(pSource->GetID(), 2, L"SPEC_TRANS_WAVE", 0, false));
    // The sensors on channels 1 and 2 are of one kind, and a full spectrum needs that kind once,
    // so two sensors become one.
    pSource->CollectionModeChanged(kUserCollectModeTimeBased, kUserCollectModeFullSpectrum);
    // Fetched again after each change of mode, as the conversion puts new sensors in place of the
    // ones the earlier pointers named.
    vSensors = Manager()->GetSensorPtrVector(cppstring(), pSource->GetID());
    ASSERT_EQ(vSensors.size(), 1u);
    EXPECT_EQ(vSensors[0]->m_SensorRecord.IDName, L"SPEC_TRANS");
    EXPECT_EQ(pRecord->m_eUserCollectMode, kUserCollectModeFullSpectrum);

    // With an empty spectrum (an offline source reads none) the wavelength is the first pixel's.
    pSource->m_vdLatestSpectrum.clear();
    // Makes the next read fail, so that the spectrum just cleared cannot be filled again from the
    // unit during the change.
    m_Library.Modify("MC", [](SSimulatedSpectrometer& u) { u.m_nFailedReads = 1; });
    pSource->CollectionModeChanged(kUserCollectModeFullSpectrum, kUserCollectModeEventsWithEntry);
    vSensors = Manager()->GetSensorPtrVector(cppstring(), pSource->GetID());
    ASSERT_EQ(vSensors.size(), 1u);
    // The lower limit still lies at pixel 10, but without a spectrum there is no largest value to
    // look for and pixel 0 is taken.
    EXPECT_EQ(vSensors[0]->m_fWavelength, pSource->m_vdWavelengths[0]);
}

TEST_F(SpectrometerTest, AutoIdentificationAndChannelAnswers)
{
    Source* pSource = Connect(Unit("AI"));
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->RUDGetChannelType(1), 2);
    EXPECT_FALSE(pSource->IsUserChooseSensorOK());
    EXPECT_TRUE(pSource->IsSourceCalibration());
    EXPECT_FALSE(pSource->IsIdentifyPossible());
    // Any value but 0 would do: it shows that the 0 checked below is written by the call.
    int32_t nID = 7;
    EXPECT_TRUE(pSource->QueryChannelForID(1, &nID));
    EXPECT_EQ(nID, 0);
    std::vector<ZUZEChannelSensor> vChannels;
    // The unit has one channel to fill, and it gets the absorbance sensor in its full-spectrum
    // form.
    pSource->AutoIDAllChannels(&vChannels, false);
    ASSERT_EQ(vChannels.size(), 1u);
    EXPECT_EQ(vChannels[0].m_sSensorIDName, L"SPEC_ABS");
}
} // namespace
