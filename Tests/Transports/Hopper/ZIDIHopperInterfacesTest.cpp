/*
 * Checks that messages sent to the family's three interface windows come out as the right calls on
 * their controllers. Each case makes its window once recording controllers are in place, shows it
 * with the toggle message, and compares the calls recorded for the messages that follow. The
 * window has to stay shown until a second toggle hides it.
 */
#include "Transports/Hopper/ZIDIHopperInterfaces.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/GRecordingInterfaceWindowController.h"
#include "Support/TallyscopeTest.h"

#include <functional>
#include <memory>

namespace
{
struct SWindowCase
{
    const char* pName;
    // A function and not a window, because the window has to be made inside the test, once the
    // recording controllers exist.
    std::function<std::unique_ptr<ZIDIInterface>()> make;
};

class HopperInterfaceTest : public TallyscopeTest, public ::testing::WithParamInterface<SWindowCase>
{
};

TEST_P(HopperInterfaceTest, MessagesReachTheControllerThroughThePlatformHalf)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    // Comes before the window, so that the window's controller is a recording one, and outlives
    // it.
    StRecordingInterfaceControllers controllers(true);
    std::unique_ptr<ZIDIInterface> pWindow = GetParam().make();
    EXPECT_EQ(pWindow->GetSourceID(), 42u);
    ASSERT_EQ(controllers.m_vMade.size(), 1u);
    GRecordingInterfaceWindowController& controller = *controllers.m_vMade.front();

    // The toggle shows the window, after which the updates reach the controller.
    EXPECT_EQ(pWindow->Message(GMsg::kToggleInterfaceWindows, nullptr), 0);
    ASSERT_TRUE(pWindow->OSIsWindowVisible());
    // Drops the calls that showing the window caused, since the lists below have to match exactly.
    controller.TakeCalls();
    struct SMessage
    {
        GMsg::EMessage eMessage;
        std::vector<std::string> vCalls;
    };
    for (const SMessage& m : {SMessage{GMsg::kUpdateInterfaceLiveReadouts, {"updateLiveReadouts"}},
                              SMessage{GMsg::kCollectionStarting, {"updateControls"}},
                              SMessage{GMsg::kCollectionEnded, {"updateControls"}},
                              SMessage{GMsg::kUpdateSensorDisplays, {"updateSensorViews"}}})
    {
        EXPECT_EQ(pWindow->Message(m.eMessage, nullptr), 0) << m.eMessage;
        EXPECT_EQ(controller.TakeCalls(), m.vCalls) << m.eMessage;
    }
    // The family's windows stay shown through the collection's start and end.
    EXPECT_TRUE(pWindow->OSIsWindowVisible());
    EXPECT_EQ(pWindow->Message(GMsg::kToggleInterfaceWindows, nullptr), 0);
    EXPECT_FALSE(pWindow->OSIsWindowVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Family, HopperInterfaceTest,
    ::testing::Values(
        SWindowCase{"Interface", [] { return std::make_unique<ZIDIHopperInterface>(nullptr, 42); }},
        SWindowCase{"MotionDetector", [] { return std::make_unique<ZIDIMonocleInterface>(nullptr, 42); }},
        SWindowCase{"TemperatureProbe",
                    [] { return std::make_unique<GMBLUSBDirectTempInterface>(nullptr, 42); }}),
    [](const auto& info) { return std::string(info.param.pName); });
} // namespace
