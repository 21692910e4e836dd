// The spectrometer source's channel types and the sensor it chooses by default.
#include "Spectrometers/ZIDISpectrometerSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Support/TallyscopeTest.h"

namespace
{
class ZIDISpectrometerSourceTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        // The remembered sensor is static and outlives the test's sources. Left in place, it would
        // decide the default in a later test of the same process.
        ZIDISpectrometerSource::g_sMostRecentDefaultSensor.clear();
        TallyscopeTest::TearDown();
    }
    // The source is registered with the server, so that the brain's lookups by source ID can find
    // it. The tests do not delete it.
    static ZIDISpectrometerSource* AddSource()
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new ZIDISpectrometerSource(nullptr);
        pServer->AddNewSource(pSource);
        return pSource;
    }
};

TEST_F(ZIDISpectrometerSourceTest, ASourceWithoutSensorsIdentifiesItsDefaultTypeAndRemembersIt)
{
    ZIDISpectrometerSource* pSource = AddSource();
    std::vector<SpecChannelType> vTypes;
    std::vector<cppstring> vTexts;
    pSource->GetSpecSupportedChannelsAndDisplayStrings(&vTypes, &vTexts);
    EXPECT_EQ(vTypes, (std::vector<SpecChannelType>{kSpecChannelAbsorbance, kSpecChannelTransmittance,
                                                    kSpecChannelIntensity, kSpecChannelFluorescence1,
                                                    kSpecChannelFluorescence2, kSpecChannelFluorescenceLED,
                                                    kSpecChannelRaw}));
    // This stops the test on a mismatch, since front and back below need a text to be there. The
    // texts run parallel to the types: absorbance comes first and raw last.
    ASSERT_EQ(vTexts.size(), vTypes.size());
    EXPECT_EQ(vTexts.front(), QBXResourceStrings::StringValueForKey(L"IDSX_SPECTROMETER_CHANNEL_ABS"));
    EXPECT_EQ(vTexts.back(), QBXResourceStrings::StringValueForKey(L"IDSX_SPECTROMETER_CHANNEL_RAW"));
    EXPECT_TRUE(ZIDISpectrometerSource::g_sMostRecentDefaultSensor.empty()) << "nothing chosen yet";

    // Three blank entries go in and one comes out, which proves that the call replaces the content
    // of the vector and does not append to it.
    std::vector<ZUZEChannelSensor> vChannels(3);
    pSource->AutoIDAllChannels(&vChannels, false);
    ASSERT_EQ(vChannels.size(), 1u);
    EXPECT_EQ(vChannels[0].m_nChannel, 1u);
    EXPECT_EQ(vChannels[0].m_sSensorIDName, ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName);
    EXPECT_EQ(ZIDISpectrometerSource::g_sMostRecentDefaultSensor,
              ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName);

    // With a sensor the source reports it, and the default stays as it was chosen.
    auto* pSensor = new ZIDISensor();
    pSensor->m_SensorRecord.IDName = ZIDICommon::k_sSpectrometerTransWavelengthIDName;
    // Source ID and channel tie the sensor to the source, and are set before it enters the brain.
    // Channel 2 is chosen because the default is channel 1: the result below can then come from
    // nowhere but this sensor.
    pSensor->m_nSourceID = pSource->GetID();
    pSensor->m_nChannelIndex = 2;
    DevUZABrain(true)->InsertObject(pSensor, 0, true);
    pSource->AutoIDAllChannels(&vChannels, false);
    ASSERT_EQ(vChannels.size(), 1u);
    EXPECT_EQ(vChannels[0].m_nChannel, 2u);
    EXPECT_EQ(vChannels[0].m_sSensorIDName, ZIDICommon::k_sSpectrometerTransWavelengthIDName);
}

// The name lookup is static and needs no source, so this test runs without the application
// fixture.
TEST(ZIDISpectrometerChannelTypesTest, EachTypeNamesItsFullSpectrumAndWavelengthSensors)
{
    struct SCase
    {
        SpecChannelType eType;
        const wchar_t* pFull;
        const wchar_t* pWave;
    };
    // The wavelength name is the full spectrum name with "_WAVE" added. Fluorescence with the LED
    // gives SPEC_FL, without a mention of the LED.
    for (const SCase& c : {SCase{kSpecChannelRaw, L"SPEC_RAW", L"SPEC_RAW_WAVE"},
                           SCase{kSpecChannelAbsorbance, L"SPEC_ABS", L"SPEC_ABS_WAVE"},
                           SCase{kSpecChannelIntensity, L"SPEC_INTENSITY", L"SPEC_INTENSITY_WAVE"},
                           SCase{kSpecChannelFluorescenceLED, L"SPEC_FL", L"SPEC_FL_WAVE"}})
    {
        EXPECT_EQ(ZIDISpectrometerSource::GetSpecSensorNameForChannel(c.eType, true), c.pFull);
        EXPECT_EQ(ZIDISpectrometerSource::GetSpecSensorNameForChannel(c.eType, false), c.pWave);
    }
}
} // namespace
