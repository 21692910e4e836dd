// The wireless sensor commands of the core link: the connect entry follows the radio, and the connect
// command opens the chooser.
#include "Base/QBXAsyncQueue.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/UI/QBXSimpleChooserUIOSX.h"
#include "Shell/MCCoreLink.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/Simulated/StSimulatedBLERadio.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <vector>

namespace
{
class MCCoreLinkWirelessTest : public TallyscopeTest
{
protected:
    MCCoreLink m_Core;
    // Nothing here hands the radio to the link; the tests steer and read it through this member.
    StSimulatedBLERadio m_Radio;
};

TEST_F(MCCoreLinkWirelessTest, TheConnectMenuHasTheWirelessEntryOnlyWhileTheRadioIsOn)
{
    // The radio starts on, as the entry is there before m_bOn is touched. The list holds one fixed
    // text.
    EXPECT_EQ(
        m_Core.PortNames(EPortList::kZipWireless),
        std::vector<cppstring>{QBXResourceStrings::StringValueForKey(L"IDSX_BLUETOOTH_SMART_CONNECT_ENTRY")});
    // The link answers from the radio's present state, so the entry goes without any refresh call.
    m_Radio.m_bOn = false;
    EXPECT_TRUE(m_Core.PortNames(EPortList::kZipWireless).empty());
}

TEST_F(MCCoreLinkWirelessTest, TheConnectCommandShowsTheChooserAndScans)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    m_Core.ConnectWirelessSensor();
    GtkWindow* pSheet = QBXSimpleChooserUIOSX::CurrentSheetWindow();
    ASSERT_NE(pSheet, nullptr);
    EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(pSheet)));
    EXPECT_EQ(m_Radio.m_nScanStarts, 1);
    // Cancelling must end both the sheet and the scan, with one stop for the one start.
    gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(GTK_WIDGET(pSheet), "cancelButton")));
    EXPECT_EQ(QBXSimpleChooserUIOSX::CurrentSheetWindow(), nullptr);
    EXPECT_EQ(m_Radio.m_nScanStops, 1);
    // Runs what is still queued, so that it does not wait for a later test.
    QBXAsyncQueue::SharedQueue().PerformActions();
}
} // namespace
