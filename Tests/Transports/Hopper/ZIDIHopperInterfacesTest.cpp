#include "Transports/Hopper/ZIDIHopperInterfaces.h"
#include "Support/TallyscopeTest.h"

#include <functional>
#include <memory>

namespace
{
struct SWindowCase
{
    const char* pName;
    std::function<std::unique_ptr<ZIDIInterface>()> make;
    bool bBuildsCatalogs;
};

class HopperInterfaceTest : public TallyscopeTest, public ::testing::WithParamInterface<SWindowCase>
{
};

TEST_P(HopperInterfaceTest, MessagesReachThePlatformHalfInTheirOrder)
{
    std::unique_ptr<ZIDIInterface> pWindow = GetParam().make();
    EXPECT_EQ(pWindow->GetSourceID(), 42u);
    EXPECT_EQ(pWindow->TakePlatformCalls(), std::vector<std::string>{"OSInitialize"});

    struct SMessage
    {
        GMsg::EMessage eMessage;
        std::vector<std::string> vCalls;
    };
    for (const SMessage& m : {SMessage{GMsg::kUpdateInterfaceLiveReadouts, {"OSUpdateLiveReadouts"}},
                              SMessage{GMsg::kCollectionStarting, {"OSUpdateControls", "OSDisable"}},
                              SMessage{GMsg::kCollectionEnded, {"OSUpdateControls", "OSEnable"}},
                              SMessage{GMsg::kToggleInterfaceWindows, {"OSShow"}},
                              SMessage{GMsg::kUpdateSensorDisplays, {"OSUpdateSensorDisplays"}}})
    {
        EXPECT_EQ(pWindow->Message(m.eMessage, nullptr), 0) << m.eMessage;
        EXPECT_EQ(pWindow->TakePlatformCalls(), m.vCalls) << m.eMessage;
    }
    pWindow->OnHelp();
    EXPECT_EQ(pWindow->TakePlatformCalls(), std::vector<std::string>{"OnHelp"});

    pWindow->OSBuildSensorCatalogs();
    const std::vector<std::string> vCatalogs = pWindow->TakePlatformCalls();
    EXPECT_EQ(vCatalogs.size(), GetParam().bBuildsCatalogs ? 1u : 0u);
    if (GetParam().bBuildsCatalogs)
    {
        EXPECT_EQ(vCatalogs[0].rfind("OSBuildSensorCatalogs:", 0), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Family, HopperInterfaceTest,
    ::testing::Values(
        SWindowCase{"Interface", [] { return std::make_unique<ZIDIHopperInterface>(nullptr, 42); }, true},
        SWindowCase{"MotionDetector", [] { return std::make_unique<ZIDIMonocleInterface>(nullptr, 42); },
                    false},
        SWindowCase{"TemperatureProbe",
                    [] { return std::make_unique<GMBLUSBDirectTempInterface>(nullptr, 42); }, false}),
    [](const auto& info) { return std::string(info.param.pName); });
} // namespace
