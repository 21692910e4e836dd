// The small handheld: channel types, the LED and identify, its versions and firmware, and the motion
// detector's calibration in the unit's ticks.
#include "Handheld/ZIDITrekpadMiniSource.h"

#include "Handheld/GFirmwareUpdaterTrekpadMini.h"
#include "Handheld/ZIDIDataCalibMotionTrekpad.h"
#include "HandheldFixture.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Support/StVirtualClock.h"

#include <cmath>
#include <optional>

namespace
{
using Bytes = std::vector<uint8_t>;

// Checks the small handheld's source against a simulated unit that records the command bytes it
// receives. Mini() plugs the unit in, keeps it in m_pUnit and adds a source of the same name over
// it, so a test must call Mini() before it touches m_pUnit. The tests then drive the source and
// compare what the unit holds or received with expected bytes. The channel type test needs no unit
// and builds a source on its own.
class ZIDITrekpadMiniSourceTest : public HandheldFixture
{
protected:
    ZIDITrekpadMiniSource* Mini(bool bOpen = true)
    {
        m_pUnit = Plug(12, "mini", kTrekpadDeviceMini);
        return AddSource<ZIDITrekpadMiniSource>("mini", bOpen);
    }
    std::shared_ptr<GSimulatedHandheld> m_pUnit;
};

TEST_F(ZIDITrekpadMiniSourceTest, TheMiniHasThreeAnalogChannelsAndItsOwnTypes)
{
    ZIDITrekpadMiniSource source(nullptr);
    EXPECT_EQ(source.GetNumAnalogChannels(), 3u);
    // Index 0 is a filler that the loop skips, because channels are numbered from 1. Channels 1 to
    // 3 give 0, channel 4 gives 2, channels 5 and 6 give 1, and 7 and 8 give 2.
    const int64_t expected[] = {1, 0, 0, 0, 2, 1, 1, 2, 2};
    for (unsigned long n = 1; n <= 8; ++n)
        EXPECT_EQ(source.RUDGetChannelType(n), expected[n]) << n;
    EXPECT_TRUE(source.IsIdentifyPossible());
    EXPECT_TRUE(source.IsFirmwareUpdatable());
    EXPECT_DOUBLE_EQ(source.GetRecommendedFirmwareVersion(), 1.91);
    EXPECT_DOUBLE_EQ(source.GetRequiredFirmwareVersion(), 1.59);
    EXPECT_EQ(source.GetFirmwareFileBaseName(), L"DAQ_dsPIC33_combo_0002_*.hex");
    // The caller owns the updater it gets, so it goes straight into a unique_ptr.
    std::unique_ptr<GFirmwareUpdater> pUpdater(source.InstantiateFirmwareUpdater());
    ASSERT_NE(dynamic_cast<GFirmwareUpdaterTrekpadMini*>(pUpdater.get()), nullptr);
    EXPECT_EQ(pUpdater->DoFirmwareUpdate(), 1);
}

TEST_F(ZIDITrekpadMiniSourceTest, TheLEDTakesItsBytesAndOpeningLightsItGreen)
{
    ZIDITrekpadMiniSource* pSource = Mini();
    // No colour has been asked for yet, so these bytes come from opening. They equal the green row
    // below.
    EXPECT_EQ(m_pUnit->LED(), (std::array<uint8_t, 3>{0, 0x80, 0x10}));
    const struct
    {
        ETPMiniLEDSetting eSetting;
        std::array<uint8_t, 3> bytes;
    } cases[] = {{kTPMiniLEDRed, {0, 0xC0, 0x10}},
                 {kTPMiniLEDGreen, {0, 0x80, 0x10}},
                 {kTPMiniLEDOrange, {0, 0x40, 0x10}},
                 {kTPMiniLEDOff, {0, 0x00, 0x04}}};
    for (const auto& c : cases)
    {
        EXPECT_TRUE(pSource->SetLEDColor(c.eSetting));
        EXPECT_EQ(m_pUnit->LED(), c.bytes) << c.eSetting;
    }
}

TEST_F(ZIDITrekpadMiniSourceTest, AClosedMiniSendsNoLEDCommand)
{
    // Added without opening. The empty command list at the end also shows that merely adding a
    // source sends nothing.
    ZIDITrekpadMiniSource* pSource = Mini(false);
    EXPECT_FALSE(pSource->SetLEDColor(kTPMiniLEDRed));
    EXPECT_TRUE(m_pUnit->Commands().empty());
}

TEST_F(ZIDITrekpadMiniSourceTest, IdentifyBlinksTwentyFiveTimesAndEndsGreen)
{
    std::optional<StVirtualClock> clock;
    clock.emplace();
    ZIDITrekpadMiniSource* pSource = Mini();
    // Opening has already sent its green light. Without this the count below would include it.
    m_pUnit->ClearCommands();
    const uint32_t nBefore = GTimeUtils::OSGetTimeStamp();
    pSource->Identify();
    // The virtual clock makes this exact: 25 blinks in 3000 ms is 120 ms a blink.
    EXPECT_EQ(GTimeUtils::OSGetTimeStamp() - nBefore, 3000u);
    const std::vector<Bytes> vCommands = m_pUnit->Commands();
    // Twenty-five blinks of red then green fill indexes 0 to 49, and one closing command makes 51.
    // Index 50 is where the next red would fall, so green there proves the closing command.
    ASSERT_EQ(vCommands.size(), 51u);
    EXPECT_EQ(vCommands[0], (Bytes{0x1D, 0, 0xC0, 0x10}));
    EXPECT_EQ(vCommands[1], (Bytes{0x1D, 0, 0x80, 0x10}));
    EXPECT_EQ(vCommands[50], (Bytes{0x1D, 0, 0x80, 0x10}));
    clock.reset();
}

TEST_F(ZIDITrekpadMiniSourceTest, TheMotionDetectorCalibratesTicksOfItsChannel)
{
    ZIDITrekpadMiniSource* pSource = Mini();
    m_pUnit->SetTick(1e-6);
    ZUZESensorRecord record;
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"MD", &record));
    const ZUZECalibrationRecord md = ZIDICommon::GetDefaultCalibrationRecord(record, record.BaseID);
    ZIDIDataCalibMotionTrekpad calibration(md, pSource, 5);
    ZIDIDataCalibMotion plain(md);
    EXPECT_DOUBLE_EQ(calibration.GetSecondsPerTick(), 1e-6);
    // 5000 ticks of 1e-6 s are 0.005 s, which is what the plain calibration is given in seconds on
    // the next line.
    const double fMetres = calibration.CalibrateData(5000, false, 0.0);
    EXPECT_NEAR(fMetres, plain.CalibrateData(0.005, false, 0.0), 1e-12);
    EXPECT_NEAR(calibration.UnCalibrateData(kProbeTypeMD, fMetres, false, 0.0), 5000.0, 1e-6);
    // A missing reading must stay missing both ways, not turn into a distance or a tick count.
    EXPECT_TRUE(std::isnan(calibration.CalibrateData(std::nan(""), false, 0.0)));
    EXPECT_TRUE(std::isnan(calibration.UnCalibrateData(kProbeTypeMD, std::nan(""), false, 0.0)));
}
} // namespace
