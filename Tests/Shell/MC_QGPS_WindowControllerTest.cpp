// The GPS sensor's sensor-setup window on the X server: its layout loads, and the window logic fills its
// outlets from a simulated sensor.
#include "ShellDialogs/MC_QGPS_WindowController.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GSourceServer.h"
#include "GPS/GMBLQGPSInterface.h"
#include "GPS/GMBLQGPSSource.h"
#include "Objects/GMessenger.h"
#include "Platform/UI/GGtkWindow.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/GSimulatedQGPS.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>

namespace
{
// Does without the main window: the test builds the source, the interface object and the window
// controller itself, and only needs a display.
class MC_QGPS_WindowControllerTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
    void TearDown() override
    {
        // There may be no manager, for instance when SetUp skipped the test before a source was
        // made.
        if (ZIDIBrain* pManager = DevUZABrain(false))
            pManager->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        TallyscopeTest::TearDown();
    }
    // A member, so that it is destroyed only after TearDown has destroyed the sources that read
    // from it.
    GSimulatedQGPS m_Sensors;
};

// Walks the widget tree depth first and compares each label's builder id with pOutlet. A missing
// label gives an empty string, just as an empty label does; if an id occurred twice, the last one
// visited would win.
std::string LabelText(MC_QGPS_WindowController& controller, const char* pOutlet)
{
    GtkWindow* pWindow = controller.window()->window();
    // The label of that id inside the window.
    std::string sFound;
    // A std::function captured by reference, because a plain lambda has no name by which to call
    // itself.
    std::function<void(GtkWidget*)> visit = [&](GtkWidget* pWidget)
    {
        if (GTK_IS_LABEL(pWidget) && gtk_buildable_get_name(GTK_BUILDABLE(pWidget)) == std::string(pOutlet))
            sFound = gtk_label_get_text(GTK_LABEL(pWidget));
        if (GTK_IS_CONTAINER(pWidget))
        {
            GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pWidget));
            for (GList* p = pChildren; p != nullptr; p = p->next)
                visit(GTK_WIDGET(p->data));
            // GTK hands over a newly allocated list, but the widgets in it still belong to their
            // container, so only the list is freed.
            g_list_free(pChildren);
        }
    };
    visit(GTK_WIDGET(pWindow));
    return sFound;
}

TEST_F(MC_QGPS_WindowControllerTest, TheWindowShowsTheSensorsDeviceInformationAccuracyAndSatellites)
{
    // The simulated sensor has to exist before the source is opened; the port below carries the
    // same "GPS-7".
    m_Sensors.Add("GPS-7", "ttyACM7");
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    auto* pSource = new GMBLQGPSSource(pServer);
    pServer->AddNewSource(pSource);
    GPortRef port(kPortTypeUSB, L"GPS-7", L"GPS-7", GMBLQGPSSource::kVendorID, GMBLQGPSSource::kProductID,
                  nullptr, 0);
    // Each step builds on the one before, so the first failure ends the test. The first three
    // report success as 0, the fetch as true.
    ASSERT_EQ(pSource->InitDevice(&port), 0);
    ASSERT_EQ(pSource->OpenDevice(&port), 0);
    ASSERT_EQ(pSource->RUDTestConnection(), 0);
    ASSERT_TRUE(pSource->FetchDataFromDevice());

    // The interface is given the source's ID, not its pointer, so the source must already be with
    // the server.
    GMBLQGPSInterface window(nullptr, pSource->GetID());
    auto pController = std::make_shared<MC_QGPS_WindowController>(&window, MC_QGPS_WindowController::kNibName);
    ASSERT_TRUE(pController->window());
    window.OSAttachController(pController);
    EXPECT_EQ(window.ControlHost(), pController.get());
    window.ShowWindow();
    EXPECT_TRUE(window.OSIsWindowVisible());
    // The labels are read straight afterwards without turning the main loop, so the readouts are
    // refreshed by a direct call.
    window.OSUpdateLiveReadouts();
    EXPECT_EQ(LabelText(*pController, "deviceOSVersionInfo"), "GPS-7");
    // One label holds all four lines, so their order and the line breaks are checked too.
    EXPECT_EQ(LabelText(*pController, "mInfo"), "QGPS_SDK 1.0.0.0\nModel GPS-S\nFIRMWARE 2.01\nSerial 0042");
    EXPECT_EQ(LabelText(*pController, "mAccuracy"), "4.0 m");
    EXPECT_EQ(LabelText(*pController, "mNumSats"), "7");
    window.HideWindow();
}
} // namespace
