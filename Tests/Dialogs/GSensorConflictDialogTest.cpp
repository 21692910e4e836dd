// The sensor-conflict dialog, opened by the acquisition manager for a document whose sensors are not all
// connected, on the dialog host with the virtual clock ticking.
#include "Dialogs/CalibrateDialogTestSupport.h"

#include "Dialogs/Devices/GSensorConflictDialog.h"
#include "Sensors/ZIDISensorMap.h"

namespace
{
// Outlet names are the keys by which the host finds a control. SetKind, Select, Click and Control
// all take these same strings, so a changed outlet name has to be changed here too.
constexpr const char* kMissing = "mLocateSensorsMissingSensorsList";
constexpr const char* kChannels = "mLocateSensorsInterfaceAndChannelPopup";
constexpr const char* kSensors = "mLocateSensorsSensorPopup";
constexpr const char* kConnect = "mLocateSensorsConnectButton";

// Each test first builds the conflict with Expect, then queues steps with Script, and only then
// calls AutoSetupAllLiveInterfaces. That call runs the dialog modally and plays the steps inside
// it, so a script has to be in place beforehand. The tests see 0 when the conflict was resolved
// and -1 when the dialog was cancelled.
class GSensorConflictDialogTest : public CalibrateDialogTest
{
protected:
    void SetUp() override
    {
        CalibrateDialogTest::SetUp();
        // A document of this program opened at start-up, on the first set-up run.
        Document()->m_nCreatorApp = kAppTypeTallyscope;
        Document()->m_bOpenedAtStartup = true;
        Manager()->m_nAutoSetupCounter = 0;
        m_Host.SetKind(kMissing, EControlKind::kPopUpButton);
        m_Host.SetKind(kConnect, EControlKind::kPushButton);
    }
    // The document's temperature probes on the live interface's channels, which the hardware has lost;
    // the free channels given answer "no sensor".
    void Expect(std::vector<uint64_t> vDocumentChannels, std::vector<uint64_t> vFreeChannels)
    {
        // The order matters: the probe is plugged in so that Connect has something to attach to,
        // and unplugged afterwards so that the document still expects it while the channel has
        // lost it. ASSERT_TRUE requires a function returning void, which is why this helper
        // returns nothing.
        for (uint64_t nChannel : vDocumentChannels)
        {
            m_pLive->PlugIn(nChannel, 10);
            ASSERT_TRUE(Connect(nChannel, L"TMP", 10, false, m_pLive));
            m_pLive->Unplug(nChannel);
        }
        // A channel plugged with 0 is not the same as an unplugged one. Expect({1}, {3}) leaves
        // channel 3 on offer, while channel 1 stays silent and is not offered.
        for (uint64_t nChannel : vFreeChannels)
            m_pLive->PlugIn(nChannel, 0);
    }
    // Titles come back in pop-up order, so comparing the whole vector checks order and count as
    // well as wording.
    std::vector<cppstring> Items(const char* pOutlet)
    {
        std::vector<cppstring> vItems;
        GHeadlessControl& control = m_Host.Control(pOutlet);
        for (int32_t i = 0; i < control.NumberOfItems(); ++i)
            vItems.push_back(control.m_vItems[static_cast<std::size_t>(i)].m_sTitle);
        return vItems;
    }
    // Fills the localized template in two passes, first the channel name and then the interface
    // description, so the expected text holds in any language.
    cppstring ChannelText(uint64_t nChannel)
    {
        const cppstring sText = GTextUtils::StringReplace(Text(L"IDSX_CHANNEL_SOURCE"), Text(L"IDSX_CHANNEL_SOURCE_CHANNEL"),
                                                          m_pLive->GetShortChannelName(nChannel), L"", L"");
        return GTextUtils::StringReplace(sText, Text(L"IDSX_CHANNEL_SOURCE_SOURCE"), m_pLive->GetDescription(false),
                                         L"", L"");
    }
    // The probe's catalogue substitute is what the sensor pop-up proposes, and what is placed.
    bool TemperatureOn(uint64_t nChannel, const wchar_t* pIDName = L"STMP")
    {
        // An empty channel yields false just as a different sensor does. The default name is the
        // substitute; a test expecting the original probe passes TMP.
        const ZIDISensor* pSensor = SensorOn(nChannel, m_pLive);
        return pSensor != nullptr && pSensor->m_SensorRecord.IDName == pIDName;
    }
    // The clock moves when the step is played, not when the script is built, and by exactly one
    // recheck interval.
    H::SStep Tick()
    {
        return H::Call([this](GHeadlessControlStore&) { m_Clock->AdvanceBy(GSensorConflictDialog::kRecheckMs); });
    }
};
} // namespace

TEST_F(GSensorConflictDialogTest, AMissingSensorIsPlacedByItselfWhenTheDocumentAsksNothing)
{
    Expect({1}, {3});
    Document()->m_bSensorConflictEnabled = false;
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
    EXPECT_TRUE(m_Host.m_vShown.empty()) << "no dialog shown";
    EXPECT_TRUE(TemperatureOn(3));
    EXPECT_FALSE(Manager()->m_bSensorConflictDialogRunning);
}

TEST_F(GSensorConflictDialogTest, TheUserConnectsTheMissingSensorAndTheDialogClosesItself)
{
    Expect({1}, {2, 3});
    m_pLive->PlugIn(4, 2);
    // The selected index counts from zero: with channels 2 and 3 listed, index 1 is channel 3.
    // Choosing the second entry shows that the user's selection decides, which is why channel 2
    // must still be empty afterwards.
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           EXPECT_TRUE(Manager()->m_bSensorConflictDialogRunning);
                           EXPECT_EQ(Items(kMissing), std::vector<cppstring>{ZIDISensorMap::GetLocalNameForIDName(L"TMP")});
                           // Channel 4 holds an identified sensor; 1 answers nothing at all.
                           EXPECT_EQ(Items(kChannels), (std::vector<cppstring>{ChannelText(2), ChannelText(3)}));
                           EXPECT_EQ(m_Host.Text("mLocateSensorsInfoText"), Text(L"IDSX_LOCATE_SENSORS_INFO"));
                           EXPECT_TRUE(m_Host.Control(kConnect).m_bEnabled);
                       }),
                   H::Select(kChannels, 1), H::Click(kConnect)});
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"SensorConflictDlg"});
    // Closed by its own logic inside the modal run, which it aborts.
    EXPECT_EQ(m_Host.m_vResults, std::vector<long>{GSensorConflictDialog::kModalResponseAborted});
    EXPECT_TRUE(TemperatureOn(3));
    EXPECT_EQ(SensorOn(2, m_pLive), nullptr);
}

TEST_F(GSensorConflictDialogTest, ChannelsOfAnotherKindOrBuiltInAreNeverOffered)
{
    Expect({1}, {2, 3, 4});
    // Channels 2 and 3 are free like channel 4 but are given a kind of their own. Channel 4 has no
    // entry in the map and is the only one left on offer.
    m_pLive->m_ChannelKinds = {{2, 1}, {3, 2}};
    m_Host.Script({H::Call([&](GHeadlessControlStore&)
                           { EXPECT_EQ(Items(kChannels), std::vector<cppstring>{ChannelText(4)}); }),
                   H::Cancel()});
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), -1);
}

TEST_F(GSensorConflictDialogTest, TwoMissingSensorsForOneFreeChannelOpenTheDialogWithNothingPlaced)
{
    Expect({1, 2}, {3});
    // The same setting lets a single missing sensor be placed silently, but here two sensors
    // compete for one channel, so the dialog opens regardless.
    Document()->m_bSensorConflictEnabled = false;
    m_Host.Script({H::Call([&](GHeadlessControlStore&) { EXPECT_EQ(Items(kMissing).size(), 2U); }), H::Click(kConnect),
                   H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           EXPECT_EQ(Items(kMissing).size(), 1U);
                           // With the last free channel used up, the pop-up holds one placeholder
                           // item instead of being empty, so an item count of 1 does not mean that
                           // a channel is available.
                           EXPECT_EQ(Items(kChannels),
                                     std::vector<cppstring>{Text(L"IDSX_LOCATE_SENSORS_NO_SOURCE_AVAILABLE")});
                           EXPECT_FALSE(m_Host.Control(kConnect).m_bEnabled);
                           EXPECT_FALSE(m_Host.Control(kSensors).m_bEnabled);
                           // The found list names the substitute that was placed, not the missing
                           // TMP, and ends the entry with a carriage return.
                           EXPECT_EQ(m_Host.Text("mLocateSensorsFoundText"),
                                     ZIDISensorMap::GetLocalNameForIDName(L"STMP") + L"\r");
                       }),
                   H::Cancel()});
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), -1);
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"SensorConflictDlg"});
    EXPECT_FALSE(TemperatureOn(3)) << "a cancelled dialog changes nothing";
}

TEST_F(GSensorConflictDialogTest, PluggingInTheMissingSensorClosesTheDialogOnTheNextTick)
{
    Expect({1}, {3});
    // The first tick finds nothing changed and leaves the dialog open. Plugging in the probe has
    // no effect until the clock moves again, and the last step advances it directly so that it can
    // check the hidden window straight after the recheck.
    m_Host.Script({Tick(), H::Call([&](GHeadlessControlStore&) { m_pLive->PlugIn(1, 10); }),
                   H::Call(
                       [&](GHeadlessControlStore& controls)
                       {
                           m_Clock->AdvanceBy(GSensorConflictDialog::kRecheckMs);
                           EXPECT_TRUE(controls.m_bHidden) << "ordered out";
                       })});
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
    EXPECT_EQ(m_Host.m_vResults, std::vector<long>{GSensorConflictDialog::kModalResponseAborted});
    // The original TMP is back on its own channel, so no substitute was placed on channel 3.
    EXPECT_TRUE(TemperatureOn(1, L"TMP"));
    EXPECT_FALSE(TemperatureOn(3));
}

TEST_F(GSensorConflictDialogTest, ANewConflictOnATickUndoesTheConnectionsMade)
{
    Expect({1, 2}, {3, 4});
    // Missing sensors go from 2 to 1 on the click, and back to 2 on the tick after channel 4
    // changes. Channel 3 is then the only one offered, since channel 4 now holds an identified
    // sensor. The plug-in has to come before the tick, because the recheck is what notices it.
    m_Host.Script({H::Click(kConnect), H::Call([&](GHeadlessControlStore&) { EXPECT_EQ(Items(kMissing).size(), 1U); }),
                   // A voltage probe comes on channel 4: a new extra sensor.
                   H::Call([&](GHeadlessControlStore&) { m_pLive->PlugIn(4, 2); }), Tick(),
                   H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           EXPECT_EQ(Items(kMissing).size(), 2U) << "both are missing again";
                           EXPECT_EQ(Items(kChannels), std::vector<cppstring>{ChannelText(3)});
                       }),
                   H::Cancel()});
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), -1);
}
