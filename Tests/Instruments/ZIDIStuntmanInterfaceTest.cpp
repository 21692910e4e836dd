// The wireless dynamics sensor's setup window on the simulated unit: what it shows while idle, collecting
// and offline, and the sensors its check boxes turn on and off.
#include "Instruments/Stuntman/ZIDIStuntmanInterface.h"
#include "Instruments/StuntmanFixture.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Support/Simulated/GRecordingInterfaceWindowController.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Configure cuts these names at their shared prefix, so a name added here must begin with
// mIDC_SENSOR_SETUP_STUNTMAN_ and have a CONFIGURE_ twin in the window.
const char* const kCheckBoxes[] = {"mIDC_SENSOR_SETUP_STUNTMAN_FORCE", "mIDC_SENSOR_SETUP_STUNTMAN_ACCX",
                                   "mIDC_SENSOR_SETUP_STUNTMAN_ACCY", "mIDC_SENSOR_SETUP_STUNTMAN_ACCZ",
                                   "mIDC_SENSOR_SETUP_STUNTMAN_ALTIMETER"};

class StuntmanInterfaceTest : public StuntmanFixture
{
protected:
    // The flag is cleared here too, so that a test ending early cannot leave the manager
    // collecting. The window goes before the base teardown because it was built on the ID of one
    // of the fixture's sources.
    void TearDown() override
    {
        Manager()->m_bCollecting = false;
        m_pWindow.reset();
        StuntmanFixture::TearDown();
    }
    // Replaces any window made earlier in the test and points m_pStore at the new one's controls.
    // Control dereferences that pointer, so it can only be used after this call.
    ZIDIStuntmanInterface* Window(ZIDIStuntmanSource* pSource)
    {
        m_pWindow = std::make_unique<ZIDIStuntmanInterface>(nullptr, pSource->GetID());
        m_pStore = dynamic_cast<GHeadlessControlStore*>(m_pWindow->OSControlHost());
        EXPECT_NE(m_pStore, nullptr);
        return m_pWindow.get();
    }
    GHeadlessControl* Control(const std::string& sName) { return m_pStore->Control(sName); }
    // Puts CONFIGURE_ straight after the prefix: mIDC_SENSOR_SETUP_STUNTMAN_FORCE becomes
    // mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_FORCE.
    static std::string Configure(const char* pCheckBox)
    {
        std::string s = pCheckBox;
        return s.insert(std::string("mIDC_SENSOR_SETUP_STUNTMAN_").size(), "CONFIGURE_");
    }

    std::unique_ptr<ZIDIStuntmanInterface> m_pWindow;
    // Obtained from m_pWindow and never deleted here; it must not be used once that window has
    // been reset.
    GHeadlessControlStore* m_pStore = nullptr;
};

TEST_F(StuntmanInterfaceTest, CollectionDisablesEveryControlUntilItEnds)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // Channel 3 is the altimeter and 7 the force. The X axis, channel 5, stays unconnected, so its
    // box must be clear and its configure button disabled.
    Connect(pSource, {3, 7});
    ASSERT_EQ(pSource->RUDTestConnection(), 0);
    ZIDIStuntmanInterface* pWindow = Window(pSource);
    pWindow->UpdateSensorControls();
    EXPECT_EQ(Control("mIDC_SENSOR_SETUP_STUNTMAN_NAME")->String(), pSource->GetPortDescription());
    // An empty version would be found at position 0 of any text, and the next check would then
    // prove nothing.
    ASSERT_FALSE(pSource->m_sFirmwareVersion.empty());
    EXPECT_NE(Control("mIDC_SENSOR_SETUP_STUNTMAN_OS_VERSION")->String().find(pSource->m_sFirmwareVersion),
              cppstring::npos);
    EXPECT_EQ(Control("mIDC_SENSOR_SETUP_STUNTMAN_BATTERY")->String(), pSource->GetDescriptionForBatteryStatus());
    EXPECT_NE(Control("mIDC_SENSOR_SETUP_STUNTMAN_FORCE")->State(), 0);
    EXPECT_NE(Control("mIDC_SENSOR_SETUP_STUNTMAN_ALTIMETER")->State(), 0);
    EXPECT_EQ(Control("mIDC_SENSOR_SETUP_STUNTMAN_ACCX")->State(), 0);
    EXPECT_FALSE(Control("mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ACCX")->IsEnabled());
    EXPECT_TRUE(Control("mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_FORCE")->IsEnabled());
    EXPECT_TRUE(Control("mIDC_SENSOR_SETUP_STUNTMAN_MEMORY")->IsEnabled());
    EXPECT_TRUE(Control("mIDC_IDENTIFY")->IsEnabled());

    // No real collection runs: the test sets the manager's flag and then sends the message that
    // makes the window look again.
    Manager()->m_bCollecting = true;
    EXPECT_EQ(pWindow->Message(GMsg::kCollectionStarting, nullptr), 0);
    for (const char* pName : kCheckBoxes)
    {
        EXPECT_FALSE(Control(pName)->IsEnabled()) << pName;
        EXPECT_FALSE(Control(Configure(pName))->IsEnabled()) << pName;
    }
    EXPECT_FALSE(Control("mIDC_SENSOR_SETUP_STUNTMAN_MEMORY")->IsEnabled());
    EXPECT_FALSE(Control("mIDC_IDENTIFY")->IsEnabled());
    // A click while collecting changes nothing.
    Control("mIDC_SENSOR_SETUP_STUNTMAN_FORCE")->SetState(0);
    pWindow->OnForce();
    EXPECT_NE(Manager()->GetSensorForChannelIndex(pSource->GetID(), 7), nullptr);

    Manager()->m_bCollecting = false;
    EXPECT_EQ(pWindow->Message(GMsg::kCollectionEnded, nullptr), 0);
    // Configure buttons are left out of this loop because the three acceleration channels have no
    // sensor, and a channel without one keeps its button disabled even when idle.
    for (const char* pName : kCheckBoxes)
        EXPECT_TRUE(Control(pName)->IsEnabled()) << pName;
    EXPECT_TRUE(Control("mIDC_SENSOR_SETUP_STUNTMAN_MEMORY")->IsEnabled());
}

TEST_F(StuntmanInterfaceTest, OfflineSourceShowsItsSensorsWithoutMemoryOrIdentify)
{
    ZIDIStuntmanSource* pSource = NewSource(false);
    Connect(pSource, {5});
    ZIDIStuntmanInterface* pWindow = Window(pSource);
    pWindow->UpdateSensorControls();
    EXPECT_NE(Control("mIDC_SENSOR_SETUP_STUNTMAN_ACCX")->State(), 0);
    EXPECT_TRUE(Control("mIDC_SENSOR_SETUP_STUNTMAN_ACCX")->IsEnabled());
    EXPECT_FALSE(Control("mIDC_SENSOR_SETUP_STUNTMAN_MEMORY")->IsEnabled());
    EXPECT_FALSE(Control("mIDC_IDENTIFY")->IsEnabled());
}

TEST_F(StuntmanInterfaceTest, CheckBoxesConnectAndRemoveSensorsAndKeepTheUnitsMask)
{
    // Bit n of this byte stands for channel n: 0xB8 has bits 3, 4, 5 and 7 set, the same channels
    // that are connected below.
    m_pUnit->SetMemory(-1, 0x5FFF, {0xB8});
    ZIDIStuntmanSource* pSource = NewSource();
    Connect(pSource, {3, 4, 5, 7});
    ZIDIStuntmanInterface* pWindow = Window(pSource);
    pWindow->UpdateSensorControls();
    // A click is played in two steps, the box's new state and then its handler.
    Control("mIDC_SENSOR_SETUP_STUNTMAN_FORCE")->SetState(0);
    pWindow->OnForce();
    EXPECT_EQ(Manager()->GetSensorForChannelIndex(pSource->GetID(), 7), nullptr);
    // Dropping channel 7 clears 0x80, and adding channel 6 below sets 0x40.
    EXPECT_EQ(m_pUnit->Memory(-1)[0x5FFF] & 0x80, 0);
    EXPECT_FALSE(Control("mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_FORCE")->IsEnabled());

    Control("mIDC_SENSOR_SETUP_STUNTMAN_ACCZ")->SetState(1);
    pWindow->OnAccZ();
    ASSERT_NE(Manager()->GetSensorForChannelIndex(pSource->GetID(), 6), nullptr);
    // The unit's own Z sensor, which the catalogue finds by the channel's auto-ID.
    EXPECT_EQ(Manager()->GetNumSensors(ZIDIStuntmanSource::GetSensorIDNameFromChannelIndex(6), pSource->GetID()), 1u);
    EXPECT_EQ(m_pUnit->Memory(-1)[0x5FFF] & 0x40, 0x40);
    EXPECT_TRUE(Control("mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ACCZ")->IsEnabled());
}
} // namespace

namespace
{
TEST_F(StuntmanInterfaceTest, EveryShowRefreshesTheControllersSensorControls)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // Must exist before the window is built, since building the window makes the controller that
    // m_vMade is expected to hold.
    StRecordingInterfaceControllers controllers(false);
    ZIDIStuntmanInterface* pWindow = Window(pSource);
    ASSERT_EQ(controllers.m_vMade.size(), 1u);
    GRecordingInterfaceWindowController& controller = *controllers.m_vMade.front();
    EXPECT_EQ(controller.m_sNibName, "StuntmanInterfaceWindow");
    for (int nShow = 0; nShow < 2; ++nShow)
    {
        pWindow->OSShow();
        // TakeCalls also empties the record; otherwise the second pass would list two calls. Two
        // passes show that a repeated show refreshes as the first one does.
        EXPECT_EQ(controller.TakeCalls(), std::vector<std::string>{"updateSensorControls"}) << nShow;
    }
    // A plain control update must not reach the controller, and the display message must refresh
    // only the popups.
    pWindow->OSUpdateControls();
    EXPECT_TRUE(controller.TakeCalls().empty());
    EXPECT_EQ(pWindow->Message(GMsg::kUpdateSensorDisplays, nullptr), 0);
    EXPECT_EQ(controller.TakeCalls(), std::vector<std::string>{"updateAllSensorPopups"});
}
} // namespace
