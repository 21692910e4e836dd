// The wireless sensor's setup window in the window of its layout, on the X server.
#include "Lumo/ZIDIBluetoothSmartInterfaceWindow.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"
#include "Lumo/ZipWireless/ZWEAInterface.h"
#include "LumoDeviceFixture.h"
#include "Objects/GMessenger.h"
#include "Platform/Interfaces/ZIDIBluetoothSmartInterfaceWindowLinux.h"
#include "Platform/UI/GGtkWindow.h"
#include "ShellDialogs/MCBluetoothSmartVC.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace
{
using Device = StSimulatedWirelessDevice;
using W = ZIDIBluetoothSmartInterfaceWindow;

// The lookup goes through the same resource table the window's captions come from, so the expected
// text follows the strings in use rather than a copy kept here.
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The amplifier is opened through a source on the server, and the window is then made from that
// source's ID. The test attaches the layout's controller itself, because Open stops at the bare
// window.
class ZIDIBluetoothSmartInterfaceWindowGtkTest : public LumoDeviceFixture
{
protected:
    void SetUp() override
    {
        LumoDeviceFixture::SetUp();
        Connections()->m_factories.insert(Lumo::ZWEAInterface::Factory());
    }
    void TearDown() override
    {
        // The window goes first, while the source it was made for still exists. Messages are
        // cleared after the sources are destroyed, so none posted on the way down is left for the
        // next test.
        m_pWindow.reset();
        DevUZABrain(true)->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        LumoDeviceFixture::TearDown();
    }
    void Open(Device* pDevice)
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new ZIDIBluetoothSmartSource(pServer);
        pServer->AddNewSource(pSource);
        Pair(*pDevice);
        GPortRef port(kPortTypeBluetoothLE, pDevice->m_sIdentifier, pDevice->m_sName, 0, 0, nullptr, 0);
        pSource->OpenDevice(&port);
        m_pWindow.reset(W::PlatformInterfaceWindow(nullptr, pSource->GetID()));
        m_pBLEWindow = dynamic_cast<W*>(m_pWindow.get());
        ASSERT_NE(m_pBLEWindow, nullptr);
    }

    Device m_Amplifier{m_Radio, Device::kElectrodeAmplifier, L"ble-e", L"Electrode 2"};
    std::unique_ptr<ZIDIInterface> m_pWindow;
    // A second view of the object m_pWindow owns; it must not be used once m_pWindow is reset.
    W* m_pBLEWindow = nullptr;
};
} // namespace

namespace
{
// The window of the layout on the X server, filled and driven through its own widgets.
TEST_F(ZIDIBluetoothSmartInterfaceWindowGtkTest, TheLayoutsWindowShowsTheAmplifierAndTakesTheUsersName)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    Open(&m_Amplifier);
    auto pController = std::make_shared<MCBluetoothSmartVC>(m_pBLEWindow);
    ASSERT_NE(pController->window(), nullptr);
    auto* pLinux = dynamic_cast<ZIDIBluetoothSmartInterfaceWindowLinux*>(m_pBLEWindow);
    ASSERT_NE(pLinux, nullptr);
    // The controller is attached before the two updates, so that what they write lands in the
    // widgets read below.
    pLinux->AttachController(pController);
    m_pBLEWindow->UpdateControls();
    m_pBLEWindow->OSUpdateSensorDisplays();
    GtkWidget* pWindow = GTK_WIDGET(pController->window()->window());
    const auto W_ = [pWindow](const char* pOutlet) { return ModalDriver::FindOutlet(pWindow, pOutlet); };
    ASSERT_NE(W_("_nameEntryField"), nullptr);
    EXPECT_EQ(std::string(gtk_entry_get_text(GTK_ENTRY(W_("_nameEntryField")))), "Electrode 2");
    EXPECT_EQ(std::string(gtk_label_get_text(GTK_LABEL(W_("__modelField")))), "M-1")
        << "the extra underscore";
    EXPECT_EQ(std::string(gtk_label_get_text(GTK_LABEL(W_("_serialField")))), "0042");
    EXPECT_DOUBLE_EQ(gtk_level_bar_get_value(GTK_LEVEL_BAR(W_("_batteryLevel"))), 88.0);
    // Index 1 is the pH entry, the mode in which the calibrate button is offered.
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(W_("_selectionPopup"))), 1);
    EXPECT_TRUE(gtk_widget_get_visible(W_("_calibrateButton")));
    EXPECT_EQ(GtkTest::Wide(gtk_frame_get_label(GTK_FRAME(W_("_sensorControlBox")))), Key(L"IDSX_ZWEA_NAME"));

    // Typing reaches the rename rules at each change.
    gtk_entry_set_text(GTK_ENTRY(W_("_nameEntryField")), "  Bench 4");
    // Setting the entry's text emits its change signal at once, and the handler writes the pruned
    // name back. "  Bench 4" therefore already reads "Bench 4" here, with the inner blank kept.
    EXPECT_EQ(std::string(gtk_entry_get_text(GTK_ENTRY(W_("_nameEntryField")))), "Bench 4");
    EXPECT_TRUE(gtk_widget_get_sensitive(W_("_setNameButton")));
    // Three blanks prune to an empty name, which may not be set, so the button goes insensitive.
    gtk_entry_set_text(GTK_ENTRY(W_("_nameEntryField")), "   ");
    EXPECT_FALSE(gtk_widget_get_sensitive(W_("_setNameButton")));
    // The click is emitted synchronously, so the state can be checked without running a main loop.
    gtk_button_clicked(GTK_BUTTON(W_("_identifyButton")));
    EXPECT_TRUE(m_pBLEWindow->IdentifyInProgress());
    EXPECT_FALSE(gtk_widget_get_sensitive(W_("_identifyButton")));
}
} // namespace
