// The sensor-setup windows' platform halves: what each family's window asks of its controller, shown and
// hidden, with the display free to update and held back.
#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/TestRecorders.h"
#include "GPS/GMBLGPSGarminInterface.h"
#include "Instruments/Balance/ZIDIOhausScoutProInterface.h"
#include "Instruments/Stuntman/ZIDIStuntmanInterface.h"
#include "OlderInterfaces/ZIDIBenchlinkInterface.h"
#include "Platform/System/GWorkspace.h"
#include "Spectrometers/ZIDISpectrometerInterface.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/GRecordingInterfaceWindowController.h"
#include "Support/StHelpBook.h"
#include "Support/TallyscopeTest.h"
#include "Transports/Hopper/ZIDIHopperInterfaces.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// When an operation reaches the controller: never, whenever there is one, only while its window shows, or
// only while it shows and the display may be updated.
enum class ERule
{
    // Held whatever the window shows and whatever the hold on updates.
    kNever,
    kAlways,
    kIfVisible,
    kIfAllowedAndVisible,
};

// One row of expectations for a family of windows, shared by the three parametrised tests below. A
// rule field says under which conditions a call is expected, and the matching list says which
// calls, in order.
struct SFamily
{
    const char* pName;
    // A factory instead of an object, because the controller comes into being while the window is
    // constructed: the test has to put its recorder in place first, and wants a fresh window for
    // each combination of states.
    std::function<std::unique_ptr<ZIDIInterface>()> make;
    const char* pControllerClass;
    const char* pNibName;
    // Decides about the single call "updateControls", which has the same name for the families
    // that send it, so no list goes with it.
    ERule eControls;
    // Sent whenever the controller exists.
    Calls vSensorDisplays;
    ERule eLiveReadouts;
    // Compared in order when eLiveReadouts applies. Left empty in the rows whose rule is kNever,
    // where it is not consulted.
    Calls vLiveReadouts;
    // A function, so that the sensor map is asked while the test runs and not during static
    // initialisation, when kFamilies is built.
    std::function<Calls()> catalogs;
    // Enabling shows the hidden window (no family's does: enabling a hidden window leaves it hidden).
    bool bEnableShows;
    // The help page, or -1 for a window whose help this platform half does not give.
    int32_t nHelpPage;
};

// Gives a factory for windows of type T, handed back as the base interface the tests work through.
// The constructor arguments are the same for all the families.
template <class T> std::function<std::unique_ptr<ZIDIInterface>()> Make()
{
    return [] { return std::make_unique<T>(nullptr, 42); };
}

// For families without a catalogue. The test still calls OSBuildSensorCatalogs on them and expects
// this empty list, so an unexpected call fails.
Calls NoCatalogs()
{
    return {};
}

} // namespace

// The number of sensors the catalogue of the source type lists (ZIDIInterfaceWindowsCatalogs.cpp).
std::string SensorCount(int32_t nSourceType, bool bDigital);

namespace
{
// Shortens the table rows. SensorCount is declared between the two unnamed namespaces, since a
// declaration inside one would name a different function and fail to link.
std::string Count(int32_t nType, bool bDigital)
{
    return SensorCount(nType, bDigital);
}

// A new row is picked up by all three parametrised tests. Its first field becomes part of the
// test's name, so it must be unique and made of letters and digits.
const SFamily kFamilies[] = {
    {"MotionDetector",
     Make<ZIDIMonocleInterface>(),
     "MCMonocleInterfaceWindowController",
     "ZipMotionInterfaceWindow",
     ERule::kIfVisible,
     {"updateSensorViews"},
     ERule::kIfAllowedAndVisible,
     {"updateLiveReadouts"},
     NoCatalogs,
     false,
     94},
    {"OlderInterface",
     Make<ZIDIBenchlinkInterface>(),
     "MCBenchlinkInterfaceWindowController",
     "BenchlinkInterfaceWindow",
     ERule::kIfVisible,
     {"updateSensorViews"},
     ERule::kIfAllowedAndVisible,
     {"updateLiveReadouts", "updateControls"},
     []
     {
         // Analog comes before digital because the recorded calls are compared in order. With
         // three analog sensors listed, the first entry would read "populateAnalogCatalog:3".
         return Calls{"populateAnalogCatalog:" + Count(kStdObjectTypeSourceRUDBenchlink, false),
                      "populateDigitalCatalog:" + Count(kStdObjectTypeSourceRUDBenchlink, true)};
     },
     false,
     ZIDIBenchlinkInterface::kHelpPage},
    {"Spectrometer",
     Make<ZIDISpectrometerInterface>(),
     "MCSpectrometerInterfaceWindowController",
     "SpectrometerInterfaceWindow",
     ERule::kIfVisible,
     {"updateSensorViews"},
     ERule::kNever,
     {},
     NoCatalogs,
     false,
     -1},
    {"Balance",
     Make<ZIDIOhausScoutProInterface>(),
     "MCOhausScoutProInterfaceWindowController",
     "OhausInterfaceWindow",
     ERule::kIfVisible,
     {"updateSensorViews"},
     ERule::kAlways,
     {"updateLiveReadouts"},
     NoCatalogs,
     false,
     95},
    {"OneChannelInterface",
     Make<ZIDIHopperInterface>(),
     "MCHopperInterfaceWindowController",
     "ZipLinkInterfaceWindow",
     ERule::kIfVisible,
     {"updateSensorViews"},
     ERule::kIfAllowedAndVisible,
     {"updateLiveReadouts"},
     [] { return Calls{"populateCatalog:" + Count(kStdObjectTypeSourceRUDHopper, false)}; },
     false,
     92},
    {"TemperatureProbe",
     Make<GMBLUSBDirectTempInterface>(),
     "MCUSBDirectTempInterfaceWindowController",
     "ZipTempInterfaceWindow",
     ERule::kIfVisible,
     {"updateSensorViews"},
     ERule::kAlways,
     {"updateLiveReadouts"},
     NoCatalogs,
     false,
     93},
    {"DynamicsSensor",
     Make<ZIDIStuntmanInterface>(),
     "MCStuntmanInterfaceWindowController",
     "StuntmanInterfaceWindow",
     ERule::kNever,
     {"updateAllSensorPopups"},
     ERule::kNever,
     {},
     NoCatalogs,
     false,
     145},
    {"GPSReceiver",
     Make<GMBLGPSGarminInterface>(),
     "MCGPSGarminInterfaceWindowController",
     "GPS-GarminInterfaceWindow",
     ERule::kNever,
     {},
     ERule::kNever,
     {},
     NoCatalogs,
     false,
     97},
};

// Turns a row's rule into a yes or no for one combination of states. A shown window with updates
// held back gives true for kIfVisible but false for kIfAllowedAndVisible.
bool Applies(ERule eRule, bool bVisible, bool bAllowed)
{
    switch (eRule)
    {
    case ERule::kNever:
        return false;
    case ERule::kAlways:
        return true;
    case ERule::kIfVisible:
        return bVisible;
    case ERule::kIfAllowedAndVisible:
        return bVisible && bAllowed;
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return false;
}

class InterfaceWindowsTest : public TallyscopeTest, public ::testing::WithParamInterface<SFamily>
{
protected:
    // The hold on updates and the open handler are set through static calls and would outlive the
    // test, so both are put back here, even after a failed assertion has ended the test early.
    void TearDown() override
    {
        GApplicationBrain::OSHoldUIUpdates(false);
        GWorkspace::SetOpenHandler(nullptr);
        TallyscopeTest::TearDown();
    }
};

// Runs the four combinations of shown or hidden and free or held back, each with its own recorder
// and window, so no state carries over from one to the next.
TEST_P(InterfaceWindowsTest, EachUpdateReachesTheControllerAsTheFamilysRowSays)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    const SFamily& family = GetParam();
    for (const bool bVisible : {false, true})
        for (const bool bAllowed : {true, false})
        {
            SCOPED_TRACE(testing::Message() << (bVisible ? "shown" : "hidden")
                                            << (bAllowed ? ", may update" : ", updates held back"));
            // Must stand before the window is made, or the window's controller would not be
            // recorded. Declared first, it is also destroyed after the window.
            StRecordingInterfaceControllers controllers(true);
            std::unique_ptr<ZIDIInterface> pWindow = family.make();
            ASSERT_EQ(controllers.m_vMade.size(), 1u);
            GRecordingInterfaceWindowController& controller = *controllers.m_vMade.front();
            EXPECT_EQ(controller.m_sControllerClass, family.pControllerClass);
            EXPECT_EQ(controller.m_sNibName, family.pNibName);
            EXPECT_EQ(pWindow->WindowController(), controller.window().get());
            controller.SetWindowShown(bVisible);
            ASSERT_EQ(pWindow->OSIsWindowVisible(), bVisible);
            // Throws away what construction and showing recorded. From here each TakeCalls returns
            // just the calls made since the one before it, so every operation is compared on its
            // own.
            controller.TakeCalls();
            // The argument says whether to hold, hence the negation.
            GApplicationBrain::OSHoldUIUpdates(!bAllowed);

            pWindow->OSUpdateControls();
            EXPECT_EQ(controller.TakeCalls(),
                      Applies(family.eControls, bVisible, bAllowed) ? Calls{"updateControls"} : Calls{});
            pWindow->OSUpdateSensorDisplays();
            // No rule is applied: the list is expected in all four combinations, hidden and held
            // back included.
            EXPECT_EQ(controller.TakeCalls(), family.vSensorDisplays);
            pWindow->OSUpdateLiveReadouts();
            EXPECT_EQ(controller.TakeCalls(),
                      Applies(family.eLiveReadouts, bVisible, bAllowed) ? family.vLiveReadouts : Calls{});
            pWindow->OSBuildSensorCatalogs();
            EXPECT_EQ(controller.TakeCalls(), family.catalogs());
            if (!bVisible)
            {
                // Comes last because enabling could change the visibility that the checks above
                // depend on.
                pWindow->OSEnable();
                EXPECT_EQ(pWindow->OSIsWindowVisible(), family.bEnableShows);
            }
        }
}

// No recorder is installed, so the window has no controller. The update calls have no result to
// compare; the test passes if they return without touching the null controller.
TEST_P(InterfaceWindowsTest, WithoutAControllerNothingIsSentAndInitialisingReportsIt)
{
    const SFamily& family = GetParam();
    std::unique_ptr<ZIDIInterface> pWindow = family.make();
    if (std::string(family.pName) != "DynamicsSensor")
    {
        // The wireless dynamics sensor keeps its controls in memory instead, and answers true.
        EXPECT_FALSE(pWindow->OSInitialize());
    }
    EXPECT_EQ(pWindow->WindowController(), nullptr);
    pWindow->OSUpdateControls();
    pWindow->OSUpdateSensorDisplays();
    pWindow->OSUpdateLiveReadouts();
    pWindow->OSBuildSensorCatalogs();
    EXPECT_FALSE(pWindow->OSIsWindowVisible());
}

TEST_P(InterfaceWindowsTest, HelpShowsTheFamilysPage)
{
    const SFamily& family = GetParam();
    // Leaves before the page number is used, as -1 would index in front of the page name table.
    if (family.nHelpPage < 0)
        GTEST_SKIP() << "the window has no help page of its own";
    std::unique_ptr<ZIDIInterface> pWindow = family.make();
    // Nothing leaves the test: the desktop is asked for nothing, and the page is there to be opened.
    const StHelpBook book;
    // Answering true reports the page as opened. TearDown removes the handler.
    GWorkspace::SetOpenHandler([](const std::string&, std::string*) { return true; });
    StSystemLogRecorder log;
    pWindow->OnHelp();
    const cppstring sPage = GHelp::gHTMLPageNames[static_cast<EHelpPage>(family.nHelpPage)];
    // With an empty name the check below would match the bare prefix "Loading Help Page: " and
    // prove nothing about the page.
    ASSERT_FALSE(sPage.empty());
    EXPECT_TRUE(log.Contains("Loading Help Page: " + GtkTest::Narrow(sPage)));
}

INSTANTIATE_TEST_SUITE_P(Family, InterfaceWindowsTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.pName); });

// A fixture of its own, because a plain test cannot join a parametrised suite.
class InterfaceWindowDestroyTest : public TallyscopeTest
{
};

TEST_F(InterfaceWindowDestroyTest, TheOneChannelInterfaceLogsItsDestroyAndTheOlderInterfaceKeepsItsWindow)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    // One recorder serves both windows, so it is set up before either and outlives them.
    StRecordingInterfaceControllers controllers(true);
    ZIDIHopperInterface hopper(nullptr, 42);
    ZIDIBenchlinkInterface older(nullptr, 43);
    ASSERT_EQ(controllers.m_vMade.size(), 2u);
    for (const auto& pController : controllers.m_vMade)
        pController->SetWindowShown(true);
    {
        // The inner scope limits the log to the first window's OSDestroy.
        StSystemLogRecorder log;
        hopper.OSDestroy();
        EXPECT_TRUE(log.Contains("ZIDIHopperInterface::OSDestroy - calls base class"));
    }
    EXPECT_EQ(hopper.WindowController(), nullptr);
    EXPECT_FALSE(hopper.OSIsWindowVisible());
    // Unlike the window above, this one is still shown after the same call.
    older.OSDestroy();
    EXPECT_TRUE(older.OSIsWindowVisible());
}

} // namespace
