// The one-channel interface's sensor-setup window in the running program, with a simulated unit carrying
// a voltage probe: its channel shows the sensor's picture and live readout, a catalogue row dropped on the
// channel connects that sensor, a collection disables the pop-up and refuses drops, and a moved window
// comes back at its place after a restart.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "App/GMainWindow.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/ZIDIInterface.h"
#include "Dialogs/DialogWindowShot.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Preferences/GPlatformSettings.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/Window/GGtkMainWindow.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCHopperInterfaceWindowController.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

// Asked for at the point of use, not held across ShutDown and StartUp. ShutDown allows for null;
// the tests call it after StartUp has found a source.
ZIDIBrain* Manager()
{
    return DevUZABrain(false);
}

// Colours are written as red, green and blue bytes from the top, the order in which Near takes
// them apart.
constexpr uint32_t kVoltageGreen = 0x1E8C3C;
// The waits' bound: a busy machine delays the simulated unit's readings and the layout.
constexpr std::chrono::seconds kLoadedMachine{30};
// Its red byte is 200 against 30 in the green picture, far beyond the tolerance of Near, so one
// sensor's picture cannot pass for the other's.
constexpr uint32_t kTemperatureRed = 0xC82828;

// Within a few steps of each colour channel, for the scaling of the picture.
bool Near(uint32_t nPixel, uint32_t nColour)
{
    // Compares the three low bytes one by one and ignores whatever lies above them. With the limit
    // of 24, a red byte of 30 accepts 6 to 54.
    for (int nShift : {0, 8, 16})
        if (std::abs(static_cast<int>((nPixel >> nShift) & 0xFF) - static_cast<int>((nColour >> nShift) & 0xFF)) > 24)
            return false;
    return true;
}

// Left of the picture's centre, clear of the white marks both pictures carry in their middles.
uint32_t PictureSample(const DialogWindowShot& shot, MCInterfaceSensorView* pView)
{
    // Measured from the button's current size, so the point follows the layout: a button 64 wide
    // is sampled at x = 24, at half its height.
    GtkWidget* pButton = pView->sensorPopupButton();
    return shot.PixelIn(pButton, gtk_widget_get_allocated_width(pButton) / 2 - 8,
                        gtk_widget_get_allocated_height(pButton) / 2);
}

std::string Label(GtkWidget* pLabel)
{
    return gtk_label_get_text(GTK_LABEL(pLabel));
}

// Starts and stops the program inside a test. StartUp may be called again after ShutDown, which is
// how the restart test gets a second run over the same simulated unit.
class MCHopperInterfaceWindowTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GAlertResponder::SetAlertHandler([](const SAlertRequest&) { return 0; });
    }
    void TearDown() override
    {
        // The program is shut down while the alert handler is still installed, so an alert raised
        // on the way is answered with 0 instead of waiting for a user.
        ShutDown();
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    void ShutDown()
    {
        // No main window means nothing to take down here; this is the case after a skipped SetUp,
        // since googletest still calls TearDown.
        if (!m_pWindow)
            return;
        if (Manager() != nullptr)
        {
            // The collection is stopped before the sources it reads from are destroyed.
            Manager()->StopCollection();
            Manager()->DestroyAllRUDSources();
        }
        // Messages still queued are dropped before the window and the brain go, so none is
        // delivered to an object that no longer exists.
        GMessenger::ClearPendingMessages();
        m_pWindow.reset();
        TakeBrain();
        Controller().cleanUp();
        // The app controller is a single object shared by the tests in this process, so its window
        // and menu are detached here and do not carry over into the next start.
        Controller().setMainWindowController(nullptr);
        Controller().setMainMenu(MCMenu());
        m_Variable.reset();
    }
    // The program started with one simulated interface; its source once its probe is identified.
    uint64_t StartUp()
    {
        // Set before init and kept until ShutDown, so the simulated unit is asked for during the
        // whole run of the program.
        m_Variable.emplace("TALLYSCOPE_SIMULATED_UNITS", "interface");
        // What init writes to the error stream is captured and dropped, keeping it out of the
        // test's output.
        testing::internal::CaptureStderr();
        Controller().init();
        testing::internal::GetCapturedStderr();
        m_pWindow = GGtkMainWindow::Load();
        if (m_pWindow == nullptr)
            return 0;
        RestartBrain();
        Controller().awakeFromNib();
        m_pWindow->ShowMenus();
        m_pWindow->Show();
        uint64_t nSource = 0;
        // Runs the main loop until an online interface has a sensor on channel 1, because a source
        // can be online before its probe is identified. An ID of 0 stands for failure, both here
        // and when the main window does not load, so callers check for it first.
        const bool bFound = GtkTest::RunLoopUntil(
            [&nSource]
            {
                for (const uint64_t nID : Manager()->GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDHopper))
                    if (Manager()->GetSensorForChannelIndex(nID, 1) != nullptr)
                        nSource = nID;
                return nSource != 0;
            },
            std::chrono::seconds(30));
        return bFound ? nSource : 0;
    }
    static ZIDIInterface* Interface(uint64_t nSource)
    {
        return GetAppBrain()->m_pMainWindow->DevUZAInterface(nSource);
    }
    // Gives null both when the source has no interface and when its controller is of another
    // class, so one check in the caller covers both.
    static MCHopperInterfaceWindowController* WindowOf(uint64_t nSource)
    {
        ZIDIInterface* pInterface = Interface(nSource);
        return pInterface != nullptr
                   ? dynamic_cast<MCHopperInterfaceWindowController*>(pInterface->InterfaceController())
                   : nullptr;
    }
    // The ID of the sensor on channel 1, such as "VP" for the voltage probe or "TMP" for the
    // temperature probe.
    static cppstring SensorOn(uint64_t nSource)
    {
        return MCInterfaceSensorMenus::ChannelContent(nSource, 1, 0).m_sIDName;
    }
    // Shows the window as the sensor-setup entry does, with the channel refreshed.
    static MCHopperInterfaceWindowController* Show(uint64_t nSource)
    {
        MCHopperInterfaceWindowController* pController = WindowOf(nSource);
        if (pController == nullptr)
            return nullptr;
        Interface(nSource)->OSShow();
        Interface(nSource)->OSUpdateSensorDisplays();
        return pController;
    }
    // A readout with a number in it: a live reading has arrived.
    static bool HasReading(GtkWidget* pReadout)
    {
        // One digit is enough; a text without digits counts as no reading yet.
        const std::string s = Label(pReadout);
        return s.find_first_of("0123456789") != std::string::npos;
    }

    // Declared first and so destroyed last, after the main window and the environment variable. It
    // also outlives a ShutDown and StartUp within one test.
    GFakeUSBBackend m_USB;
    std::optional<StEnvironmentVariable> m_Variable;
    std::unique_ptr<GGtkMainWindow> m_pWindow;
};

TEST_F(MCHopperInterfaceWindowTest, TheChannelShowsItsSensorsPictureAndReadingAndTakesADroppedCatalogueRow)
{
    const uint64_t nSource = StartUp();
    ASSERT_NE(nSource, 0u);
    // The starting sensor has to be the voltage probe, or the later change to "TMP" would prove
    // nothing.
    ASSERT_EQ(SensorOn(nSource), L"VP");
    MCHopperInterfaceWindowController* pController = Show(nSource);
    ASSERT_NE(pController, nullptr);
    MCInterfaceSensorView* pView = pController->sensorView_ZipLink();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->supportedDragType(), "QBXAnalogCatalogItemType");
    EXPECT_EQ(pView->pictureName(), "sensor_Voltage");
    EXPECT_EQ(pController->helpPageID(), 92);
    // The reading arrives through the main loop, so the test waits for it before looking at the
    // unit in the text.
    ASSERT_TRUE(GtkTest::RunLoopUntil([pView] { return HasReading(pView->sensorLiveReadoutText()); },
                                      kLoadedMachine))
        << Label(pView->sensorLiveReadoutText());
    EXPECT_NE(Label(pView->sensorLiveReadoutText()).find(" V"), std::string::npos);
    // rfind with position 0 tests for a prefix: the title must begin with this text, whatever
    // follows it.
    EXPECT_EQ(GtkTest::Narrow(pController->WindowTitle()).rfind("Sensor Setup: ", 0), 0u)
        << GtkTest::Narrow(pController->WindowTitle());

    GtkWindow* pWindow = pController->window()->window();
    DialogWindowShot shot(pWindow);
    ASSERT_TRUE(shot.Painted());
    // Live readings keep changing the texts; the layout is settled before each painting.
    const auto paintedWith = [&shot, pWindow, pView](uint32_t nColour)
    {
        // Repaints until the sampled pixel has the colour, since one painting may catch the
        // picture before it has changed. It returns false after the time limit, and the caller
        // then prints the last colour seen.
        return GtkTest::RunLoopUntil(
            [&]
            {
                gtk_container_check_resize(GTK_CONTAINER(pWindow));
                shot.Paint();
                return Near(PictureSample(shot, pView), nColour);
            },
            kLoadedMachine);
    };
    EXPECT_TRUE(paintedWith(kVoltageGreen)) << std::hex << PictureSample(shot, pView);
    // The label's corner pixel serves as the background; more than 20 pixels that differ from it
    // show that text was really drawn.
    const uint32_t nBackground = shot.PixelIn(pView->sensorLiveReadoutText(), 0, 0);
    EXPECT_GT(shot.InkedIn(pView->sensorLiveReadoutText(), nBackground), 20) << "the readout is drawn";

    // The catalogue lists the interface's sensors; the row of the temperature probe dropped on the channel.
    MCSensorCatalogController* pCatalog = pController->sensorCatalogController();
    ASSERT_NE(pCatalog, nullptr);
    EXPECT_EQ(pCatalog->dragType(), "QBXAnalogCatalogItemType");
    // The row is found by sensor ID, so the test does not depend on the catalogue's order. It
    // stays empty if the probe is not listed, and the check below stops the test before the index
    // is used.
    std::optional<int> nRow;
    for (std::size_t i = 0; i < pCatalog->catalogItems().size(); ++i)
        if (pCatalog->catalogItems()[i].sensorID() == L"TMP")
            nRow = static_cast<int>(i);
    ASSERT_TRUE(nRow.has_value());
    // dragData is read after the row is selected, and the tree path takes the item's index as the
    // row number, so the table must list its rows in the order of catalogItems.
    GtkTreeSelection* pSelection = gtk_tree_view_get_selection(pCatalog->catalogTable());
    GtkTreePath* pPath = gtk_tree_path_new_from_indices(*nRow, -1);
    gtk_tree_selection_select_path(pSelection, pPath);
    gtk_tree_path_free(pPath);
    // Entering comes before the drop, as in a real drag, and the drop has to clear the highlight
    // again.
    pView->draggingEntered();
    EXPECT_TRUE(pView->performDragOperation(pCatalog->dragData()));
    EXPECT_FALSE(pView->highlightedForDrag());
    EXPECT_EQ(SensorOn(nSource), L"TMP");
    // The connection is checked first, straight from the channel; the view is then refreshed
    // explicitly before its picture name is read.
    Interface(nSource)->OSUpdateSensorDisplays();
    EXPECT_EQ(pView->pictureName(), "sensor_TMP");
    EXPECT_TRUE(paintedWith(kTemperatureRed))
        << std::hex << PictureSample(shot, pView);
}

// The channel's menu draws a check box only where an item can be checked: the units under their header
// (the one shown checked) and the switches, not the header or the other actions.
TEST_F(MCHopperInterfaceWindowTest, TheChannelsMenuDrawsCheckBoxesOnlyOnItemsThatCanBeChecked)
{
    const uint64_t nSource = StartUp();
    ASSERT_NE(nSource, 0u);
    // Connects the temperature probe in place of the voltage probe before the window is shown. The
    // count below expects at least three check boxes in the menu.
    ASSERT_TRUE(ZIDIInterface::DragSensorToChannel(nSource, 1, L"TMP"));
    MCHopperInterfaceWindowController* pController = Show(nSource);
    ASSERT_NE(pController, nullptr);
    MCInterfaceSensorView* pView = pController->sensorView_ZipLink();
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->sensorMenu(), nullptr);
    // The labels come from the program's own string table, so the comparison holds whatever
    // wording the table has.
    const std::string sUnits =
        GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_SENSOR_MENU_CURRENT_UNITS"));
    const std::string sReverse =
        GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_SENSOR_MENU_REVERSE"));
    std::vector<std::string> vChecks;
    std::vector<std::string> vChecked;
    std::vector<std::string> vPlain;
    bool bHeader = false;
    GList* pItems = gtk_container_get_children(GTK_CONTAINER(pView->sensorMenu()));
    for (GList* p = pItems; p != nullptr; p = p->next)
    {
        // A separator is itself a menu item in GTK and needs its own test. Hidden items are passed
        // over because the user does not see them.
        if (!GTK_IS_MENU_ITEM(p->data) || GTK_IS_SEPARATOR_MENU_ITEM(p->data) ||
            !gtk_widget_get_visible(GTK_WIDGET(p->data)))
            continue;
        const char* pLabel = gtk_menu_item_get_label(GTK_MENU_ITEM(p->data));
        const std::string sLabel = pLabel != nullptr ? pLabel : "";
        const bool bCheck = GTK_IS_CHECK_MENU_ITEM(p->data);
        // bHeader stays false if the header is missing as well as when it draws a box, so the
        // check below covers both.
        if (sLabel == sUnits)
            bHeader = !bCheck;
        else if (bCheck)
        {
            vChecks.push_back(sLabel);
            if (gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(p->data)))
                vChecked.push_back(sLabel);
        }
        else
            vPlain.push_back(sLabel);
    }
    // Frees the list returned by GTK; the menu items in it still belong to the menu.
    g_list_free(pItems);
    EXPECT_TRUE(bHeader) << "the units header draws no check box";
    EXPECT_FALSE(vPlain.empty()) << "the actions draw none";
    EXPECT_EQ(std::find(vPlain.begin(), vPlain.end(), sReverse), vPlain.end()) << "a switch draws one";
    // One box per unit, the units shown checked.
    EXPECT_GE(vChecks.size(), 3u) << testing::PrintToString(vChecks);
    // Exactly one box is checked in the whole menu, the unit shown, so the switches must be off in
    // this state.
    EXPECT_EQ(vChecked.size(), 1u) << testing::PrintToString(vChecked);
}

TEST_F(MCHopperInterfaceWindowTest, DuringACollectionThePopUpIsDisabledAndDropsAreRefusedWhileTheReadingGoesOn)
{
    const uint64_t nSource = StartUp();
    ASSERT_NE(nSource, 0u);
    MCHopperInterfaceWindowController* pController = Show(nSource);
    ASSERT_NE(pController, nullptr);
    MCInterfaceSensorView* pView = pController->sensorView_ZipLink();
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(gtk_widget_get_sensitive(pView->sensorPopupButton()));

    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.1);
    pRecord->SetMaxDuration(30.0);
    // Starts through the menu command, the way a user does, not by a direct call to the manager.
    Controller().performMenuCommand(GDynamicMenus::ksExperimentCollectStop, nullptr);
    ASSERT_TRUE(Manager()->m_bCollecting);
    // The collecting flag is set as soon as the command returns, but the pop-up follows through
    // the main loop and has to be waited for.
    ASSERT_TRUE(GtkTest::RunLoopUntil([pView] { return !gtk_widget_get_sensitive(pView->sensorPopupButton()); }));
    EXPECT_FALSE(pView->isDragTarget());
    // Hands the sensor's ID straight to the view, so the refusal is tested at the drop itself and
    // not merely at the drag target. The sensor must still be "VP" afterwards.
    EXPECT_FALSE(pView->performDragOperation(cppstring(L"TMP")));
    EXPECT_EQ(SensorOn(nSource), L"VP");
    const std::string sBefore = Label(pView->sensorLiveReadoutText());
    // A readout that kept its last text would pass a check for digits alone, so the text must also
    // differ from the one read just before.
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [pView, &sBefore]
        { return HasReading(pView->sensorLiveReadoutText()) && Label(pView->sensorLiveReadoutText()) != sBefore; },
        std::chrono::seconds(20)))
        << sBefore;

    Manager()->StopCollection();
    ASSERT_TRUE(GtkTest::RunLoopUntil([] { return !Manager()->m_bCollecting; }));
    // The controls are refreshed explicitly once the flag has cleared, and the pop-up and the drop
    // target must both be back.
    pController->updateControls();
    EXPECT_TRUE(gtk_widget_get_sensitive(pView->sensorPopupButton()));
    EXPECT_TRUE(pView->isDragTarget());
}

TEST_F(MCHopperInterfaceWindowTest, AMovedWindowReopensAtItsPlaceAfterARestart)
{
    uint64_t nSource = StartUp();
    ASSERT_NE(nSource, 0u);
    MCHopperInterfaceWindowController* pController = Show(nSource);
    ASSERT_NE(pController, nullptr);
    GtkWindow* pWindow = pController->window()->window();
    // The window is moved after it has been mapped, so the move applies to a window that is on the
    // screen.
    ASSERT_TRUE(GtkTest::RunLoopUntil([pWindow] { return gtk_widget_get_mapped(GTK_WIDGET(pWindow)); }));
    gtk_window_move(pWindow, 211, 157);
    std::string sSaved;
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&sSaved]
        {
            // The saved text begins with x and y. The comma after 157 belongs to the comparison,
            // since "211,1570" would otherwise match too.
            return GPlatformSettings::Read(MCHopperInterfaceWindowController::kSavedFrameName, &sSaved) &&
                   sSaved.rfind("211,157,", 0) == 0;
        }))
        << sSaved;

    // Ends the first run completely, so pController and pWindow are stale from here on; the
    // source, controller and window are fetched anew after the second start.
    ShutDown();
    nSource = StartUp();
    ASSERT_NE(nSource, 0u);
    pController = Show(nSource);
    ASSERT_NE(pController, nullptr);
    GGtkWindow* pAgain = pController->window().get();
    // The position is set by the window manager and may arrive late, so the test waits until the
    // window is mapped and stands at 211, 157.
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [pAgain]
        {
            const SWindowFrame frame = pAgain->Frame();
            return gtk_widget_get_mapped(GTK_WIDGET(pAgain->window())) && frame.x == 211 && frame.y == 157;
        }))
        << pAgain->Frame().x << "," << pAgain->Frame().y;
}
} // namespace
