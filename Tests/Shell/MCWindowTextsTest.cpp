// In the running program with its shipped layouts: the main window with its menus, its utility windows and
// the sensor-setup window of every interface family (each set up offline, as the Experiment menu does)
// show every text filled, with no placeholder and no resource key left in it.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GDataBrowser.h"
#include "App/GDynamicMenus.h"
#include "App/GMainWindow.h"
#include "Collection/GReplayWindow.h"
#include "Collection/ZIDIInterface.h"
#include "Dialogs/Framework/GUtilityWindow.h"
#include "MainWindowTest.h"
#include "Objects/GMessenger.h"
#include "Platform/UI/GGtkWindow.h"
#include "Video/GVideoSyncWindow.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace
{
// May give null, which TearDown allows for; the family test uses it only after an offline command
// has been run.
ZIDIBrain* Manager()
{
    return DevUZABrain(false);
}

class MCWindowTextsTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        // gtest runs TearDown even when SetUp skipped for want of a display, and m_pWindow is null
        // then because no program was started. Otherwise the sources go first, while the window
        // and the application object still exist; the base TearDown ends both.
        if (m_pWindow && Manager() != nullptr)
            Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        MainWindowTest::TearDown();
    }
    // The window shown, settled and read; hidden again after.
    static std::vector<std::string> ShownTexts(GUtilityWindow* pWindow)
    {
        pWindow->ShowWindow();
        // Looked up only after ShowWindow, and the controller and its window are each allowed to
        // be null.
        GtkWindow* pGtk =
            pWindow->WindowController() != nullptr ? pWindow->WindowController()->window() : nullptr;
        // A one-entry list differs from the empty list the callers expect, so a window that never
        // came up fails the test with this text in the output.
        if (pGtk == nullptr)
            return {"(no window)"};
        // Mapping arrives through main loop events, so the loop has to turn before the widgets are
        // read.
        GtkTest::RunLoopUntil([pGtk] { return gtk_widget_get_mapped(GTK_WIDGET(pGtk)); });
        const std::vector<std::string> vUnfilled = GtkTest::UnfilledTexts(GTK_WIDGET(pGtk));
        pWindow->HideWindow();
        return vUnfilled;
    }
};

TEST_F(MCWindowTextsTest, TheMainWindowItsMenusAndItsUtilityWindowsShowEveryTextFilled)
{
    EXPECT_EQ(GtkTest::UnfilledTexts(GTK_WIDGET(m_pWindow->Window())), std::vector<std::string>{});
    GApplicationBrain* pBrain = Brain();
    // The element type is spelled out because the getters return pointers to different classes,
    // from which a bare braced list could not deduce a common one.
    for (GUtilityWindow* pWindow : std::vector<GUtilityWindow*>{
             pBrain->GetReplayWindow(), pBrain->GetVideoSyncWindow(), pBrain->m_pMainWindow->m_pDataBrowser})
    {
        // ShownTexts dereferences the pointer, so a null one has to stop the test here.
        ASSERT_NE(pWindow, nullptr);
        EXPECT_EQ(ShownTexts(pWindow), std::vector<std::string>{});
    }
}

// One row of the table below. The command and the type must belong together: the test runs the
// command, then looks for a source of exactly that type.
struct SFamily
{
    // Becomes the last part of the test's name, so gtest needs it unique and made of letters,
    // digits or underscores.
    const char* m_pName;
    // Points at the static command string of GDynamicMenus, so the row holds no copy of it.
    const cppstring* m_pCommand;
    EStdObjectType m_eType;
    // The family shows a window of its own on this platform.
    bool m_bWindow;
};

class MCFamilyWindowTextsTest : public MCWindowTextsTest, public testing::WithParamInterface<SFamily>
{
};

TEST_P(MCFamilyWindowTextsTest, TheSensorSetupWindowOfAnOfflineInterfaceShowsEveryTextFilled)
{
    const SFamily& family = GetParam();
    AppController().performMenuCommand(*family.m_pCommand, nullptr);
    // No main loop runs between the command and the lookup, so whatever the command queued is
    // delivered by hand.
    GMessenger::DeliverAllPendingMessages();
    const std::vector<uint64_t> vSources = Manager()->GetOfflineRUDSourceIDs(family.m_eType);
    // Exactly one source shows that the command made one and that none was there before. It also
    // guards front() below, which is undefined on an empty vector.
    ASSERT_EQ(vSources.size(), 1u);
    ZIDIInterface* pInterface = Brain()->m_pMainWindow->DevUZAInterface(vSources.front());
    ASSERT_NE(pInterface, nullptr);
    // ShowWindow is not called for such a family; having an interface but no window controller is
    // the whole expectation.
    if (!family.m_bWindow)
    {
        EXPECT_EQ(pInterface->WindowController(), nullptr) << "this platform shows no window of the family";
        return;
    }
    EXPECT_EQ(ShownTexts(pInterface), std::vector<std::string>{});
}

using D = GDynamicMenus;

// Each row runs as a test of its own, with the program started and ended around it. The row named
// Balance, for example, gives a test ending in "/Balance". DAQBox is the one row with false, and
// so takes the early return.
INSTANTIATE_TEST_SUITE_P(
    Families, MCFamilyWindowTextsTest,
    testing::Values(
        SFamily{"OneChannelInterface", &D::ksExperimentOfflineHopper, kStdObjectTypeSourceRUDHopper, true},
        SFamily{"MotionDetector", &D::ksExperimentOfflineMonocle, kStdObjectTypeSourceRUDMonocle, true},
        SFamily{"TemperatureProbe", &D::ksExperimentOfflineZipTemp, kStdObjectTypeSourceRUDUSBDirectTemp,
                true},
        SFamily{"GPSReceiver", &D::ksExperimentOfflineGPSGarmin, kStdObjectTypeSourceRUDGPSGarmin, true},
        SFamily{"OlderInterface", &D::ksExperimentOfflineBenchlink, kStdObjectTypeSourceRUDBenchlink, true},
        SFamily{"Balance", &D::ksExperimentOfflineOhaus, kStdObjectTypeSourceRUDOhausScoutPro, true},
        SFamily{"PowerMeter", &D::ksExperimentOfflineWattsup, kStdObjectTypeSourceRUDWattsUp, true},
        SFamily{"Spectrometer", &D::ksExperimentOfflineSpectrometer, kStdObjectTypeSourceRUDSpectrometer,
                true},
        SFamily{"WirelessDynamicsSystem", &D::ksExperimentOfflineCartwheel, kStdObjectTypeSourceRUDStuntman,
                true},
        SFamily{"DAQBox", &D::ksExperimentOfflineProbebox, kStdObjectTypeSourceRUDProbebox, false},
        SFamily{"Handheld", &D::ksExperimentOfflineTrekpad, kStdObjectTypeSourceRUDTrekpad, true},
        SFamily{"HandheldMini", &D::ksExperimentOfflineTrekpadMini, kStdObjectTypeSourceRUDTrekpadMini,
                true}),
    [](const testing::TestParamInfo<SFamily>& info) { return std::string(info.param.m_pName); });
} // namespace
