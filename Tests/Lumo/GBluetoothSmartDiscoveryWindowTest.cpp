// Choosing a wireless sensor: the chooser sheet on a window of the X server lists what the connection
// manager recognises, and the answer reaches the connect road or nobody.
#include "Lumo/GBluetoothSmartDiscoveryWindow.h"

#include "Base/QBXAsyncQueue.h"
#include "Base/QBXResourceStrings.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"
#include "Platform/UI/MCSimpleUITableCellView.h"
#include "Platform/UI/MCSimpleUIViewController.h"
#include "Platform/UI/QBXSimpleChooserUIOSX.h"
#include "Platform/Window/GGtkToolbar.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/Simulated/StSimulatedBLERadio.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The manager is shared, so whatever a test registers with it has to be valid for as long as it
// stays registered.
Lumo::HWInterfaceConnectionManager* Connections()
{
    return Lumo::HWInterfaceConnectionManager::SharedManager();
}

// Gives each test a parent window for the sheet, and finds the sheet's widgets by outlet name in
// whichever sheet is showing, so no test has to keep widget pointers across a close.
class GBluetoothSmartDiscoveryWindowTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        TALLYSCOPE_REQUIRE_DISPLAY();
        m_pParent = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
        gtk_widget_show(GTK_WIDGET(m_pParent));
    }
    void TearDown() override
    {
        // Retired choosers go on a turn of the main loop.
        QBXAsyncQueue::SharedQueue().PerformActions();
        // Null when SetUp ended before making the window, since TearDown runs in that case too.
        if (m_pParent != nullptr)
            gtk_widget_destroy(GTK_WIDGET(m_pParent));
        TallyscopeTest::TearDown();
    }
    // The sheet shown now.
    static GtkWidget* Outlet(const char* pOutlet)
    {
        // Asked anew on each call, as the sheet changes from test to test. With no sheet open the
        // result is null, so Rows and UserSelects need one showing.
        GtkWindow* pSheet = QBXSimpleChooserUIOSX::CurrentSheetWindow();
        return pSheet != nullptr ? ModalDriver::FindOutlet(GTK_WIDGET(pSheet), pOutlet) : nullptr;
    }
    static int Rows()
    {
        // A null parent makes GTK count the top-level rows.
        return gtk_tree_model_iter_n_children(
            GTK_TREE_MODEL(gtk_tree_view_get_model(GTK_TREE_VIEW(Outlet("tableView")))), nullptr);
    }
    static void UserSelects(int nRow)
    {
        // The -1 ends the list of indices. The path belongs to the caller, and the selection does
        // not take it over, so it is freed below.
        GtkTreePath* pPath = gtk_tree_path_new_from_indices(nRow, -1);
        gtk_tree_selection_select_path(gtk_tree_view_get_selection(GTK_TREE_VIEW(Outlet("tableView"))),
                                       pPath);
        gtk_tree_path_free(pPath);
    }

    StVirtualClock m_Clock;
    StSimulatedBLERadio m_Radio;
    GtkWindow* m_pParent = nullptr;
};

TEST_F(GBluetoothSmartDiscoveryWindowTest, TheChooserListsRecognisedSensorsAndTheChosenOneIsConnected)
{
    // One call opens the sheet and starts the scan, which is why the checks can follow without
    // running the clock.
    ZIDIBluetoothSmartSource::BeginScanAndConnectWorkflow(m_pParent, {});
    GtkWindow* pSheet = QBXSimpleChooserUIOSX::CurrentSheetWindow();
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(gtk_window_get_transient_for(pSheet), m_pParent);
    EXPECT_EQ(GtkTest::Wide(gtk_window_get_title(pSheet)),
              QBXResourceStrings::StringValueForKey(L"IDSX_BLE_CHOOSE_DEVICE"));
    EXPECT_EQ(GtkTest::Wide(gtk_button_get_label(GTK_BUTTON(Outlet("okayButton")))),
              QBXResourceStrings::StringValueForKey(L"IDSX_BLE_CONNECT"));
    EXPECT_EQ(GtkTest::Wide(gtk_label_get_text(GTK_LABEL(Outlet("indicatorText")))),
              QBXResourceStrings::StringValueForKey(L"IDSX_BLE_SCANNING"));
    EXPECT_EQ(m_Radio.m_nScanStarts, 1);
    EXPECT_EQ(Rows(), 0) << "nothing heard yet";

    m_Radio.Advertise(L"ble-1", L"Temp 1", StSimulatedBLERadio::TemperatureAdvert(23.0));
    // Its product number is 320, which the registered family does not claim, so it gets no row and
    // Temp 3 becomes row 1.
    m_Radio.Advertise(L"ble-2", L"Electrode", StSimulatedBLERadio::TemperatureAdvert(0.0, 320));
    m_Radio.Advertise(L"ble-3", L"Temp 3", StSimulatedBLERadio::TemperatureAdvert(-1.0));
    // Gives the chooser time to take up the adverts; the rows are not expected any earlier.
    m_Clock.AdvanceBy(500);
    ASSERT_EQ(Rows(), 2) << "only the registered family's sensors";
    GtkListStore* pRows = GTK_LIST_STORE(gtk_tree_view_get_model(GTK_TREE_VIEW(Outlet("tableView"))));
    EXPECT_EQ(MCSimpleUITableCellView(pRows, 0).mainText(), L"Temp 1");
    EXPECT_EQ(MCSimpleUITableCellView(pRows, 0).detailText(), L"23.0 °C");
    EXPECT_EQ(MCSimpleUITableCellView(pRows, 1).mainText(), L"Temp 3");
    GdkPixbuf* pIcon = MCSimpleUITableCellView(pRows, 0).iconView();
    ASSERT_NE(pIcon, nullptr) << "the kind's icon";
    // The view hands out a reference of its own, which the test has to give back.
    g_object_unref(pIcon);
    // Nothing is selected yet, so the button must not be usable.
    EXPECT_FALSE(gtk_widget_get_sensitive(Outlet("okayButton")));

    // Row 1 is Temp 3, as the unrecognised sensor takes no place, and the connect below must
    // therefore go to ble-3 and not to ble-2.
    UserSelects(1);
    EXPECT_TRUE(gtk_widget_get_sensitive(Outlet("okayButton")));
    // The click runs its handlers before it returns, so closing the sheet, ending the scan and
    // asking for the connection are all done by the next line.
    gtk_button_clicked(GTK_BUTTON(Outlet("okayButton")));
    // The sheet is only hidden at this point. It is destroyed on a later turn of the main loop, so
    // pSheet may still be asked.
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(pSheet)));
    EXPECT_EQ(QBXSimpleChooserUIOSX::CurrentSheetWindow(), nullptr);
    EXPECT_EQ(m_Radio.m_vConnects, std::vector<cppstring>{L"ble-3"});
    EXPECT_EQ(m_Radio.m_nScanStops, 1);
    // Connected, its table is read before it counts as paired.
    m_Radio.AddTemperatureSensor(L"ble-3", 80, {}, 1000);
    // The answer to the connect leads on to the reading of the sensor's table, and only after that
    // does the manager list the interface as paired.
    m_Radio.AnswerConnect(L"ble-3", true);
    ASSERT_EQ(Connections()->m_pairedInterfaces.size(), 1u);
}

TEST_F(GBluetoothSmartDiscoveryWindowTest, CancellingStopsTheScanAndNeverAnswers)
{
    int nAnswers = 0;
    // Once shown, the window disposes of itself after the user's answer, so the test neither
    // deletes it nor uses the pointer after the cancel.
    GBluetoothSmartDiscoveryWindow* pWindow = GBluetoothSmartDiscoveryWindow::CreateDiscoveryWindow();
    // Counts any call whatever its argument, so a cancel reported as a null choice would be
    // noticed too.
    pWindow->ShowModalWindowWithCompletion([&nAnswers](auto) { ++nAnswers; }, m_pParent, {});
    m_Radio.Advertise(L"ble-1", L"Temp 1", StSimulatedBLERadio::TemperatureAdvert(23.0));
    m_Clock.AdvanceBy(500);
    ASSERT_EQ(Rows(), 1);
    // A row is selected before the cancel, to show that a selection alone is not taken for a
    // choice.
    UserSelects(0);
    gtk_button_clicked(GTK_BUTTON(Outlet("cancelButton")));
    EXPECT_EQ(QBXSimpleChooserUIOSX::CurrentSheetWindow(), nullptr);
    EXPECT_EQ(m_Radio.m_nScanStops, 1);
    // The window has gone with the answer: later scans reach nobody of it.
    Connections()->StartScanning(nullptr);
    m_Radio.Advertise(L"ble-2", L"Temp 2", StSimulatedBLERadio::TemperatureAdvert(20.0));
    m_Clock.AdvanceBy(1000);
    // Runs the work still queued, so a late answer would be counted before the check.
    QBXAsyncQueue::SharedQueue().PerformActions();
    EXPECT_EQ(nAnswers, 0);
    EXPECT_TRUE(m_Radio.m_vConnects.empty());
}

// A family that types its peripherals by the product number in the advert, whatever it is.
class AnyKindFactory : public Lumo::HWInterfaceFactory
{
public:
    std::set<Lumo::HWInterfaceType> HandledTypes() override
    {
        // Type 7 has no named constant here and is cast from the bare number, so that the labels
        // can be tried on it as well.
        return {Lumo::kHWInterfaceTypeZWEApH, Lumo::kHWInterfaceTypeZWEAmV, Lumo::kHWInterfaceTypeZWLink,
                Lumo::kHWInterfaceTypePolarHeartRate, static_cast<Lumo::HWInterfaceType>(7)};
    }
    Lumo::HWInterfaceType TypeFromAdvertisement(std::shared_ptr<Lumo::BLEPeripheral>,
                                                Lumo::BLEAdvertisementPacketData packet) override
    {
        // Expects manufacturer data of at least 13 bytes. One byte is enough, because the kinds
        // used with this factory run from 2 to 7.
        return static_cast<Lumo::HWInterfaceType>(packet.m_pManufacturerData->Data()[12]);
    }
    std::shared_ptr<Lumo::HWInterface> CreateHWInterfaceFromType(std::shared_ptr<Lumo::BLEPeripheral>,
                                                                 Lumo::HWInterfaceType) override
    {
        // This factory serves to recognise and label adverts; the test that uses it never
        // connects.
        return nullptr;
    }
    // No text; byte 2 as the sensor's auto-ID.
    Lumo::AdvertLiveReadoutData LiveReadoutFromAdvertisement(std::shared_ptr<Lumo::BLEPeripheral>,
                                                             Lumo::BLEAdvertisementPacketData packet) override
    {
        // With the text empty, the row's detail has to come from the sensor number: 0 gives no
        // detail, and 10 gives a name from the catalogue.
        return {
            cppstring(), {{packet.m_pManufacturerData->Data()[2], 0.0}}, Lumo::kAdvertAdditionalFlagsNone};
    }
};

TEST_F(GBluetoothSmartDiscoveryWindowTest, EachRowIsLabelledByItsKindAndGreyedWhenItWentQuiet)
{
    AnyKindFactory factory;
    // The manager gets the address of a local object, so the entry has to be taken out again
    // before this test returns.
    Connections()->m_factories.insert(&factory);
    Connections()->StartScanning(nullptr);
    // The number serves both as product number and as identifier, while the text is the expected
    // label and icon name. Type 7 is expected under the ZWTemp label.
    const std::vector<std::pair<uint16_t, const wchar_t*>> vKinds = {
        {2, L"ZWEA_pH"}, {3, L"ZWEA"}, {4, L"ZWLink"}, {5, L"HeartRate"}, {7, L"ZWTemp"}};
    for (const auto& [nKind, pLabel] : vKinds)
        m_Radio.Advertise(std::to_wstring(nKind), pLabel, StSimulatedBLERadio::TemperatureAdvert(0.0, nKind));
    m_Clock.RunDue();
    // All five must be listed, as the loop below takes row n to be vKinds[n] in the order of the
    // adverts.
    ASSERT_EQ(Connections()->m_discoveredList.size(), vKinds.size());
    // Created but never shown, so no answer disposes of it and the test owns it. It lists what the
    // manager has already found.
    std::unique_ptr<GBluetoothSmartDiscoveryWindow> pWindow(
        GBluetoothSmartDiscoveryWindow::CreateDiscoveryWindow());
    for (size_t n = 0; n < vKinds.size(); ++n)
    {
        EXPECT_EQ(pWindow->HWInterfaceTypeLabelForRow(nullptr, n), vKinds[n].second);
        EXPECT_EQ(pWindow->IconFilenameForRow(nullptr, n), vKinds[n].second);
        EXPECT_EQ(pWindow->UniqueIdentifierForRow(nullptr, n), std::to_wstring(vKinds[n].first));
        EXPECT_EQ(pWindow->DetailLabelTextForRow(nullptr, n), L"") << "sensor 0: no detail";
    }
    // A readout without text names its sensor from the catalogue (auto-ID 10 in "sensormap.xml").
    m_Radio.Advertise(L"3", L"ZWEA", StSimulatedBLERadio::TemperatureAdvert(10 / 128.0, 3));
    m_Clock.RunDue();
    // The temperature 10 / 128.0 is picked to put 10 in byte 2, which the factory reports as the
    // auto-ID. The advert repeats identifier 3, so it updates row 1 and adds no new one.
    EXPECT_EQ(pWindow->DetailLabelTextForRow(nullptr, 1), L"Temperature Probe");
    // An advert that does not count as a sighting leaves the first one silent since time 0: stale at the
    // next pruning, still listed.
    Lumo::BLEAdvertisementPacketData unheard = StSimulatedBLERadio::TemperatureAdvert(0.0, 2);
    unheard.m_bLive = false;
    m_Radio.Advertise(L"2", L"ZWEA_pH", unheard);
    m_Clock.AdvanceBy(2);
    EXPECT_FALSE(pWindow->IsStaleRow(nullptr, 1));
    EXPECT_TRUE(pWindow->IsStaleRow(nullptr, 0));
    // A stale row keeps its label and its place; the icon name gains the suffix "_gray".
    EXPECT_EQ(pWindow->IconFilenameForRow(nullptr, 0), L"ZWEA_pH_gray");
    EXPECT_EQ(pWindow->NumberOfRows(nullptr), vKinds.size());
    EXPECT_EQ(pWindow->HelpPage(), 149);
    // The window goes first, while the factory is still registered, and the factory is taken out
    // last.
    pWindow.reset();
    Connections()->m_factories.erase(&factory);
}
// Each kind's icon is a drawing of our own at the rows' icon height, and its stale form is grey.
TEST_F(GBluetoothSmartDiscoveryWindowTest, EveryKindHasItsIconAndAGreyOneForAStaleRow)
{
    // Five kinds in two forms make ten drawings, looked up under the names that IconFilenameForRow
    // hands out.
    for (const wchar_t* pKind : {L"ZWTemp", L"ZWEA", L"ZWEA_pH", L"ZWLink", L"HeartRate"})
        for (const bool bGrey : {false, true})
        {
            const cppstring sName = cppstring(pKind) + (bGrey ? L"_gray" : L"");
            GdkPixbuf* pImage = GGtkToolbar::Image(sName, 32);
            ASSERT_NE(pImage, nullptr) << GtkTest::Narrow(sName);
            EXPECT_EQ(gdk_pixbuf_get_height(pImage), 32);
            // The pixel walk below steps by four bytes and takes the fourth as opacity, so any
            // other layout must stop the test here.
            ASSERT_EQ(gdk_pixbuf_get_n_channels(pImage), 4);
            bool bColoured = false;
            const guchar* pPixels = gdk_pixbuf_get_pixels(pImage);
            for (int y = 0; y < gdk_pixbuf_get_height(pImage); ++y)
                for (int x = 0; x < gdk_pixbuf_get_width(pImage); ++x)
                {
                    // Rows are reached through the rowstride, because it may be larger than the
                    // width times 4.
                    const guchar* p = pPixels + y * gdk_pixbuf_get_rowstride(pImage) + x * 4;
                    // Fully transparent pixels are skipped, as their colour is never seen. A
                    // visible pixel is grey when its three parts are equal: 90, 90, 90 is grey and
                    // 90, 90, 120 is coloured.
                    if (p[3] != 0 && (p[0] != p[1] || p[1] != p[2]))
                        bColoured = true;
                }
            // Checks both ways: the normal icon needs at least one coloured pixel, and the stale
            // one may have none.
            EXPECT_EQ(bColoured, !bGrey) << GtkTest::Narrow(sName);
            g_object_unref(pImage);
        }
}
} // namespace
