// The chromatograph's sensor-setup window: its two texts, kept in memory without a window and shown in
// its layout's outlets under Xvfb.
#include "Instruments/Elutor/ZIDIElutorInterface.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Instruments/ElutorFixture.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCElutorInterfaceWindowController.h"
#include "Support/GtkTest.h"

#include <gtk/gtk.h>

#include <memory>

namespace
{
using ElutorInterfaceTest = ElutorFixture;

// Finds the control by its outlet name, the same way for a window without a layout and for a real
// controller. The string starts empty, so a control that yields no text reads as an empty one.
cppstring TextOf(GControlHost* pHost, const char* pOutlet)
{
    cppstring sText;
    GDialogs::OSGetControlText(pHost, ControlIDForOutlet(pOutlet), &sText);
    return sText;
}

TEST_F(ElutorInterfaceTest, TheWindowTellsWhatTheInstrumentIsForAndItsVersion)
{
    ZIDIElutorSource* pSource = PlugAndConnect();
    ASSERT_NE(pSource, nullptr);
    // With no parent and no controller attached, the texts are read back from the window's own
    // control host.
    ZIDIElutorInterface window(nullptr, pSource->GetID());
    window.UpdateControls();
    EXPECT_EQ(TextOf(window.ControlHost(), "mGCInterfaceInfo"),
              QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_SETUP_MSG"));
    EXPECT_EQ(TextOf(window.ControlHost(), "mGCInterfaceVersion"), window.GetVersionInfo(true));
    // Without this check, an empty version and an empty control would count as a match.
    EXPECT_FALSE(window.GetVersionInfo(true).empty());
}

TEST_F(ElutorInterfaceTest, UnderXvfbTheLayoutsOutletsFill)
{
    // Without a display no GTK window can be made, so the test is skipped and not failed.
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    ZIDIElutorSource* pSource = PlugAndConnect();
    ASSERT_NE(pSource, nullptr);
    ZIDIElutorInterface window(nullptr, pSource->GetID());
    // The controller gets a plain pointer to the window, so the window is declared first and
    // outlives this local handle.
    auto pController = std::make_shared<MCElutorInterfaceWindowController>(
        &window, MCElutorInterfaceWindowController::kNibName);
    ASSERT_NE(pController->window(), nullptr);
    // The controller is attached before the update, so that the texts go into the layout's labels.
    window.OSAttachController(pController);
    window.UpdateControls();
    // Read back through the window's own labels.
    auto Label = [&](const char* pOutlet) { return TextOf(pController.get(), pOutlet); };
    EXPECT_EQ(Label("mGCInterfaceInfo"), QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_SETUP_MSG"));
    EXPECT_EQ(Label("mGCInterfaceVersion"), window.GetVersionInfo(true));
}

// Under a document window that shows, the shell makes the window's controller and attaches it.
TEST_F(ElutorInterfaceTest, UnderXvfbTheShellGivesTheWindowItsLayoutWhileTheDocumentWindowShows)
{
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    ZIDIElutorSource* pSource = PlugAndConnect();
    ASSERT_NE(pSource, nullptr);
    TallyscopeAppController& app = TallyscopeAppController::appController();
    // The application controller is shared by the whole process, so its main window controller is
    // kept here and put back at the end.
    const std::shared_ptr<MCWindowController> pBefore = app.mainWindowController();
    app.setMainWindowController(std::make_shared<MCWindowController>(
        std::make_shared<GGtkWindow>(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL)))));
    {
        ZIDIElutorInterface window(nullptr, pSource->GetID());
        // Nothing is attached by the test here: the control host must already be the controller
        // that the shell made while the window was constructed.
        auto* pController = dynamic_cast<MCElutorInterfaceWindowController*>(window.ControlHost());
        ASSERT_NE(pController, nullptr);
        EXPECT_EQ(window.WindowController(), pController->window().get());
        window.UpdateControls();
        EXPECT_EQ(TextOf(pController, "mGCInterfaceVersion"), window.GetVersionInfo(true));
    }
    app.setMainWindowController(pBefore);
}
} // namespace
