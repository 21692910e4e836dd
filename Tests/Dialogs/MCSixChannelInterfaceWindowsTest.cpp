// The older interface's and the handheld's sensor-setup windows in the running program, on offline
// sources: their channels, the choose-sensor submenus that connect to the channel whose pop-up opened
// last, the enhanced-timing box, the output waveform, the handheld models and the built-in sensors.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDIInterface.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Interfaces/MCFunctionGenController.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/Window/GGtkMainWindow.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCBenchlinkInterfaceWindowController.h"
#include "ShellDialogs/MCFunctionGenWindowController.h"
#include "ShellDialogs/MCGPSGarminInterfaceWindowController.h"
#include "ShellDialogs/MCInterfaceFamilyState.h"
#include "ShellDialogs/MCSpectrometerInterfaceWindowController.h"
#include "ShellDialogs/MCTrekpadInterfaceWindowController.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

// Tests the interface windows inside a started application: the fixture loads the main window and
// restarts the brain, and each test adds an offline source and works with it by its ID.
// Interface() and WindowOf() lead from that ID to the window's controller, and Shown() also
// displays and refreshes it. The checks then compare widgets with the model, or act on a widget
// and read the model back. Tests that loop over source types destroy the sources after each pass,
// and TearDown() clears what remains.
bool SetOlderInterfaceWaveform(uint64_t nSourceID, int32_t nWaveform);
MCFunctionGenController* ShowGenerator(uint64_t nSourceID, int32_t nMode);

namespace
{
using namespace MCInterfaceSensorMenus;

TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

// The callers use the result without a null check, so it is for the time between SetUp()
// restarting the brain and TearDown() taking it away.
ZIDIBrain* Manager()
{
    return DevUZABrain(false);
}

using GtkTest::Children;

std::string Title(GtkWidget* pItem)
{
    // A widget that is no menu item, or an item without a label, gives an empty string; building a
    // std::string from the null pointer would be undefined.
    const char* pLabel = GTK_IS_MENU_ITEM(pItem) ? gtk_menu_item_get_label(GTK_MENU_ITEM(pItem)) : nullptr;
    return pLabel != nullptr ? pLabel : "";
}

// Searches this menu level only and returns the first match, or null. The labels are UTF-8 and the
// resource strings wide, hence the conversion.
GtkWidget* ItemTitled(GtkWidget* pMenu, const cppstring& sTitle)
{
    for (GtkWidget* pItem : Children(pMenu))
        if (Title(pItem) == GTextUtils::ConvertUTF16WideStringToUTF8String(sTitle))
            return pItem;
    return nullptr;
}

// The first sensor of a nested menu, in the model and in the built menu, in the same order.
const SNestedItem* FirstSensor(const std::vector<SNestedItem>& vItems)
{
    for (const SNestedItem& item : vItems)
    {
        // Depth first: an item with an action wins, otherwise its submenu is searched before the
        // next item. An empty submenu gives null and the search moves on.
        if (item.HasAction())
            return &item;
        if (const SNestedItem* pSub = FirstSensor(item.m_vSubmenu))
            return pSub;
    }
    return nullptr;
}
GtkWidget* FirstSensorItem(GtkWidget* pMenu)
{
    for (GtkWidget* pItem : Children(pMenu))
    {
        // A built item carries no HasAction(), so one without a submenu counts as the sensor. Both
        // searches must walk in the same order, or the test would compare two different sensors.
        GtkWidget* pSubmenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(pItem));
        if (pSubmenu == nullptr)
            return pItem;
        if (GtkWidget* pFound = FirstSensorItem(pSubmenu))
            return pFound;
    }
    return nullptr;
}

// Opens and closes a pop-up as the user would, which tells every controller it is about to open.
void OpenAndClose(GtkWidget* pPopup)
{
    // The controller keeps the channel after the pop-up closes, and the tests read
    // currentPopupChannel() only then.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pPopup), TRUE);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pPopup), FALSE);
}

class MCSixChannelInterfaceWindowsTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // Answers 0 to an alert, so that none waits for a user.
        GAlertResponder::SetAlertHandler([](const SAlertRequest&) { return 0; });
        Controller().init();
        m_pWindow = GGtkMainWindow::Load();
        ASSERT_NE(m_pWindow, nullptr);
        RestartBrain();
        Controller().awakeFromNib();
        m_pWindow->Show();
    }
    void TearDown() override
    {
        // After a skipped SetUp the window was never loaded, and the steps that need it and the
        // brain are left out.
        if (m_pWindow)
        {
            // The timing test sets this flag by hand; it is cleared before the sources are
            // destroyed.
            Manager()->m_bCollecting = false;
            // The sources go while the main window, through which their interfaces are found,
            // still exists. Pending messages are dropped next, so that none is left for the window
            // released after them.
            Manager()->DestroyAllRUDSources();
            GMessenger::ClearPendingMessages();
            m_pWindow.reset();
            TakeBrain();
            Controller().cleanUp();
            // The application controller is shared by the whole process, so the released window
            // and the menu are taken out of it before the next test.
            Controller().setMainWindowController(nullptr);
            Controller().setMainMenu(MCMenu());
        }
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    // Goes through the application's main window, so it works only while that window is loaded.
    static ZIDIInterface* Interface(uint64_t nSource)
    {
        return GetAppBrain()->m_pMainWindow->DevUZAInterface(nSource);
    }
    template <class T> static T* WindowOf(uint64_t nSource)
    {
        ZIDIInterface* pInterface = Interface(nSource);
        // Null both when the source has no interface and when its controller is of another type,
        // so a caller's null check also checks the window's type.
        return pInterface != nullptr ? dynamic_cast<T*>(pInterface->InterfaceController()) : nullptr;
    }
    static cppstring SensorOn(uint64_t nSource, int32_t nChannel)
    {
        // The tests read an empty name as a channel with no sensor connected.
        return ChannelContent(nSource, static_cast<uint64_t>(nChannel), 0).m_sIDName;
    }
    // The source's window, shown and refreshed as the sensor-setup entry does.
    static MCSixChannelInterfaceWindowBase* Shown(uint64_t nSource)
    {
        auto* pController = WindowOf<MCSixChannelInterfaceWindowBase>(nSource);
        if (pController == nullptr)
            return nullptr;
        // A non-null controller proves that the interface exists, so it is used here without
        // another check.
        Interface(nSource)->OSShow();
        Interface(nSource)->OSUpdateSensorDisplays();
        return pController;
    }

    // Declared before the window, so it is in place before SetUp() and is destroyed after the
    // window.
    GFakeUSBBackend m_USB;
    std::unique_ptr<GGtkMainWindow> m_pWindow;
};

TEST_F(MCSixChannelInterfaceWindowsTest, ASensorChosenFromChannelFivesSubmenuConnectsThereWhicheverPopUpOpenedBefore)
{
    for (const EStdObjectType eType : {kStdObjectTypeSourceRUDBenchlink, kStdObjectTypeSourceRUDTrekpad})
    {
        const uint64_t nSource = Manager()->AddOfflineSource(eType);
        MCSixChannelInterfaceWindowBase* pController = Shown(nSource);
        ASSERT_NE(pController, nullptr) << eType;
        for (int32_t nChannel = 1; nChannel <= 6; ++nChannel)
        {
            MCInterfaceSensorView* pView = pController->sensorViewForChannel(nChannel);
            ASSERT_NE(pView, nullptr) << eType << " " << nChannel;
            // Channels 1 to 4 take analog sensors, and 5 and 6 digital ones.
            EXPECT_EQ(pView->supportedDragType(), nChannel <= 4 ? MCInterfaceSensorView::kAnalogDragType
                                                                : MCInterfaceSensorView::kDigitalDragType);
        }
        // Channel 2's pop-up opens first, then channel 5's, from whose submenu the sensor is chosen.
        OpenAndClose(pController->sensorViewForChannel(2)->sensorPopupButton());
        // Proves that channel 2 was recorded, so that the later switch to 5 is a real change and
        // not the starting state.
        EXPECT_EQ(pController->currentPopupChannel(), 2);
        MCInterfaceSensorView* pDigital = pController->sensorViewForChannel(5);
        OpenAndClose(pDigital->sensorPopupButton());
        EXPECT_EQ(pController->currentPopupChannel(), 5);
        GtkWidget* pChoose = ItemTitled(pDigital->sensorMenu(),
                                        QBXResourceStrings::StringValueForKey(L"IDSX_SENSOR_MENU_CHOOSE_SENSOR"));
        ASSERT_NE(pChoose, nullptr) << eType;
        GtkWidget* pSubmenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(pChoose));
        ASSERT_NE(pSubmenu, nullptr) << eType;
        // The expected sensor comes from the controller's own model, so the test names no
        // particular sensor and still holds if the list changes.
        const SNestedItem* pExpected = FirstSensor(pController->digitalSensorMenu());
        ASSERT_NE(pExpected, nullptr) << eType;
        GtkWidget* pItem = FirstSensorItem(pSubmenu);
        ASSERT_NE(pItem, nullptr) << eType;
        // Confirms that the model and the built menu agree on the first sensor before it is
        // activated.
        EXPECT_EQ(Title(pItem), GTextUtils::ConvertUTF16WideStringToUTF8String(pExpected->m_sTitle));
        gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
        EXPECT_EQ(SensorOn(nSource, 5), pExpected->m_sIDName) << eType;
        // Channel 2 had its pop-up opened first; a sensor there would mean that the choice went to
        // an outdated channel.
        EXPECT_TRUE(SensorOn(nSource, 2).empty()) << eType;
        // The next pass starts with no source of the previous type.
        Manager()->DestroyAllRUDSources();
    }
}

TEST_F(MCSixChannelInterfaceWindowsTest, TheOlderInterfacesTimingBoxAndWaveformFollowTheSourceAndTheCollection)
{
    const uint64_t nSource = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDBenchlink);
    auto* pController = dynamic_cast<MCBenchlinkInterfaceWindowController*>(Shown(nSource));
    ASSERT_NE(pController, nullptr);
    EXPECT_EQ(pController->helpPageID(), 91);
    EXPECT_EQ(pController->savedFrameName(), "BenchlinkIW");
    GtkWidget* pCheckBox = pController->Widget("enhancedTimingCheckbox");
    GtkWidget* pExtra = pController->Widget("enhancedTimingExtraText");
    ASSERT_NE(pCheckBox, nullptr);
    // The interface object reads the box under its control ID.
    EXPECT_EQ(pController->ValueForKey("mIDC_BENCHLINK_ENHANCED_TIMING_CB"),
              pController->ValueForKey("enhancedTimingCheckbox"));

    // The starting state is read instead of assumed, so the test holds whichever way the box
    // begins.
    const bool bBefore = MCInterfaceFamilyState::OlderInterface(nSource).m_bEnhancedTiming;
    pController->updateControls();
    EXPECT_EQ(static_cast<bool>(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pCheckBox))), bBefore);
    gtk_button_clicked(GTK_BUTTON(pCheckBox));
    EXPECT_EQ(MCInterfaceFamilyState::OlderInterface(nSource).m_bEnhancedTiming, !bBefore);
    // The refresh copies the source's state into the box. If the click had changed only the
    // widget, this would put the old state back and the next check would fail.
    pController->updateControls();
    EXPECT_EQ(static_cast<bool>(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pCheckBox))), !bBefore);
    EXPECT_TRUE(gtk_widget_get_sensitive(pCheckBox));

    // Only the flag is set, no collection starts; the controls take notice at the next
    // updateControls().
    Manager()->m_bCollecting = true;
    pController->updateControls();
    EXPECT_FALSE(gtk_widget_get_sensitive(pCheckBox));
    EXPECT_FALSE(gtk_widget_get_sensitive(pExtra));
    EXPECT_TRUE(gtk_style_context_has_class(gtk_widget_get_style_context(pExtra), "dim-label"));
    EXPECT_FALSE(gtk_widget_get_sensitive(pController->sensorViewForChannel(1)->sensorPopupButton()));
    // Cleared again so that the waveform checks run as they would outside a collection.
    Manager()->m_bCollecting = false;

    GtkWidget* pImage = pController->Widget("analogOutWaveformImage");
    // The waveform without a picture stands between two with one, so the image has to be hidden
    // after being shown and then come back with a different picture.
    const struct
    {
        int32_t m_nWaveform;
        const char* m_pPicture;
    } kWaves[] = {{4, "analogOutTriangle"}, {0, nullptr}, {6, "analogOutSine"}};
    for (const auto& c : kWaves)
    {
        ASSERT_TRUE(SetOlderInterfaceWaveform(nSource, c.m_nWaveform));
        pController->updateControls();
        EXPECT_EQ(static_cast<bool>(gtk_widget_get_visible(pImage)), c.m_pPicture != nullptr) << c.m_nWaveform;
        EXPECT_EQ(static_cast<bool>(gtk_widget_get_visible(pController->Widget("analogOutWaveformText"))),
                  c.m_pPicture != nullptr);
        // With no picture expected the image is hidden, and the name it may still carry does not
        // matter.
        if (c.m_pPicture != nullptr)
        {
            // The name is kept on the image widget as object data, which lets the test tell the
            // pictures apart without comparing pixels.
            EXPECT_STREQ(static_cast<const char*>(g_object_get_data(G_OBJECT(pImage), "tallyscope-picture")),
                         c.m_pPicture);
        }
    }
}

TEST_F(MCSixChannelInterfaceWindowsTest, EachHandheldModelShowsItsPictureBuiltInSensorsAndHelpPage)
{
    // One controller class serves all four models, so only the values differ: the Stream and the
    // Mini hide the box of built-in sensors, and the last two share help page 99. The plain
    // Trekpad has an empty picture name.
    const struct
    {
        EStdObjectType m_eType;
        const char* m_pPicture;
        bool m_bBox;
        int32_t m_nHelp;
    } kModels[] = {
        {kStdObjectTypeSourceRUDTrekpadStream, "TrekpadStream", false, 101},
        {kStdObjectTypeSourceRUDTrekpadMini, "TrekpadMini", false, 100},
        {kStdObjectTypeSourceRUDTrekpadTwo, "trekpad2", true, 99},
        {kStdObjectTypeSourceRUDTrekpad, "", true, 99},
    };
    for (const auto& c : kModels)
    {
        // Each model gets a source and window of its own; nothing is carried over from the
        // previous one.
        const uint64_t nSource = Manager()->AddOfflineSource(c.m_eType);
        auto* pController = dynamic_cast<MCTrekpadInterfaceWindowController*>(Shown(nSource));
        ASSERT_NE(pController, nullptr) << c.m_eType;
        EXPECT_EQ(pController->modelPicture(), c.m_pPicture) << c.m_eType;
        EXPECT_EQ(static_cast<bool>(gtk_widget_get_visible(pController->Widget("mInternalSensorsBox"))), c.m_bBox)
            << c.m_eType;
        EXPECT_EQ(pController->helpPageID(), c.m_nHelp) << c.m_eType;
        Manager()->DestroyAllRUDSources();
    }
}

// The temperature pop-up's units entry changes channel 7's units, not those of the channel whose pop-up
// opened last; the microphone's pop-up is built the same way for channel 8.
TEST_F(MCSixChannelInterfaceWindowsTest, ABuiltInPopUpActsOnItsOwnChannelWhicheverPopUpOpenedLast)
{
    const uint64_t nSource = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDTrekpad);
    // Channel 2 gets a sensor too, so that it has a readout of its own that a misdirected units
    // change would alter.
    ASSERT_TRUE(ZIDIInterface::DragSensorToChannel(nSource, 2, L"TMP"));
    ASSERT_TRUE(ZIDIInterface::DragSensorToChannel(nSource, 7, L"HBITMP"));
    ASSERT_TRUE(ZIDIInterface::DragSensorToChannel(nSource, 8, L"HBIMIC"));
    auto* pController = dynamic_cast<MCTrekpadInterfaceWindowController*>(Shown(nSource));
    ASSERT_NE(pController, nullptr);
    for (const auto& [pPopup, nChannel] : {std::pair{"mTemperaturePopup", 7}, std::pair{"mMicPopup", 8}})
    {
        GtkWidget* pButton = pController->Widget(pPopup);
        ASSERT_NE(pButton, nullptr);
        // The cast lets null through, so a button without a menu fails the check below instead of
        // crashing.
        GtkWidget* pMenu = GTK_WIDGET(gtk_menu_button_get_popup(GTK_MENU_BUTTON(pButton)));
        ASSERT_NE(pMenu, nullptr);
        // Its items are the channel's menu, enabled and checked by the flags of the same index.
        std::vector<cppstring> vItems;
        std::vector<bool> vEnabled;
        std::vector<bool> vMarked;
        // Fills three lists of equal order: text, enabled and checked for entry i share the index
        // i.
        ZIDIInterface::GetCalibrationMenuForChannel(nSource, static_cast<uint64_t>(nChannel), &vItems, &vEnabled,
                                                    &vMarked, nullptr);
        const std::vector<GtkWidget*> vRows = Children(pMenu);
        // Row 0 is the pop-up's title item, so entry i stands in row i + 1: the first text is in
        // row 1.
        ASSERT_EQ(vRows.size(), vItems.size() + 1) << "the title item and one row per text";
        for (std::size_t i = 0; i < vItems.size(); ++i)
        {
            // A separator has no text or check mark to compare, but it still takes up a row, so
            // the indices stay in step.
            if (GTK_IS_SEPARATOR_MENU_ITEM(vRows[i + 1]))
                continue;
            EXPECT_EQ(Title(vRows[i + 1]), GTextUtils::ConvertUTF16WideStringToUTF8String(vItems[i]));
            EXPECT_EQ(static_cast<bool>(gtk_widget_get_sensitive(vRows[i + 1])), static_cast<bool>(vEnabled[i]));
            EXPECT_EQ(static_cast<bool>(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(vRows[i + 1]))),
                      static_cast<bool>(vMarked[i]));
        }
    }

    // Holds the whole readout and not just the units; a change of units shows as a changed text.
    const std::string sChannel2Units = GtkTest::Narrow(ChannelContent(nSource, 2, 0).m_sReadout);
    const std::string sChannel7Units = GtkTest::Narrow(ChannelContent(nSource, 7, 0).m_sReadout);
    // Makes channel 2 the last one opened. The temperature menu is then used without opening its
    // pop-up, so an entry that relied on the current channel would act on 2.
    OpenAndClose(pController->sensorViewForChannel(2)->sensorPopupButton());
    ASSERT_EQ(pController->currentPopupChannel(), 2);
    GtkWidget* pMenu =
        GTK_WIDGET(gtk_menu_button_get_popup(GTK_MENU_BUTTON(pController->Widget("mTemperaturePopup"))));
    // An unchecked unit of channel 7, under the units header.
    GtkWidget* pOther = nullptr;
    // Turns true at the units header, so checkable entries above it are passed over. The last
    // unchecked one below it is kept; the checked unit is no use, as choosing it would change
    // nothing.
    bool bUnits = false;
    for (GtkWidget* pItem : Children(pMenu))
    {
        if (Title(pItem) == GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_SENSOR_MENU_CURRENT_UNITS")))
            bUnits = true;
        else if (bUnits && GTK_IS_CHECK_MENU_ITEM(pItem) && !gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(pItem)))
            pOther = pItem;
    }
    ASSERT_NE(pOther, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(pOther));
    // Channel 7 must change and channel 2 must not; either check alone would miss a change that
    // reached both channels.
    EXPECT_NE(GtkTest::Narrow(ChannelContent(nSource, 7, 0).m_sReadout), sChannel7Units);
    EXPECT_EQ(GtkTest::Narrow(ChannelContent(nSource, 2, 0).m_sReadout), sChannel2Units);
}
// The generator window of a handheld opens as the generator or as the amplifier, its controls those of the
// layout's windows.
TEST_F(MCSixChannelInterfaceWindowsTest, TheSignalGeneratorWindowOpensInEitherMode)
{
    const uint64_t nSource = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDTrekpad);
    // The first call makes the window, and later calls with the same source find it again.
    MCFunctionGenController* pController = ShowGenerator(nSource, 1);
    ASSERT_NE(pController, nullptr);
    auto* pWindows = dynamic_cast<MCFunctionGenWindowController*>(pController->windowController());
    ASSERT_NE(pWindows, nullptr);
    EXPECT_EQ(pController->ControlHost(), pWindows);
    // Outlets of both layouts are asked for while only the generator is showing, so the one
    // controller must answer for the amplifier's controls as well.
    for (const char* pOutlet : {"_fgenLeftFreqText", "_fgenRightGainSlider", "_fgenLinkStartStop", "_pampVDCStepper",
                                "_pampStartStop"})
        EXPECT_NE(pWindows->ValueForKey(pOutlet), nullptr) << pOutlet;
    // Covers each mode and ends by going from 0 back to 1, so a window that was hidden has to
    // reappear.
    const struct
    {
        int32_t m_nMode;
        bool m_bGenerator;
        bool m_bAmplifier;
    } kModes[] = {{1, true, false}, {2, false, true}, {0, false, false}, {1, true, false}};
    for (const auto& c : kModes)
    {
        // This call also switches the mode, so the visibility checks below depend on it.
        ASSERT_EQ(ShowGenerator(nSource, c.m_nMode), pController) << "the one window is reused";
        EXPECT_EQ(pWindows->generatorWindow()->IsVisible(), c.m_bGenerator) << c.m_nMode;
        EXPECT_EQ(pWindows->amplifierWindow()->IsVisible(), c.m_bAmplifier) << c.m_nMode;
    }
}
// The spectrometer's window shows the spectrometer's picture on a channel that takes no drops, and keeps
// no saved frame.
TEST_F(MCSixChannelInterfaceWindowsTest, TheSpectrometersWindowShowsItsPictureAndKeepsNoFrame)
{
    const uint64_t nSource = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDSpectrometer);
    // Asks for the spectrometer's own controller type, so a window of another family would give
    // null here.
    auto* pController = WindowOf<MCSpectrometerInterfaceWindowController>(nSource);
    ASSERT_NE(pController, nullptr);
    // Shown and refreshed in the same order as in Shown(), before the channel's view is examined.
    Interface(nSource)->OSShow();
    Interface(nSource)->OSUpdateSensorDisplays();
    EXPECT_EQ(pController->helpPageID(), 96);
    EXPECT_TRUE(pController->savedFrameName().empty());
    MCInterfaceSensorView* pView = pController->sensorViewForChannel(1);
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->supportedDragType().empty());
    EXPECT_EQ(pView->pictureName(), "sensor_oo_full");
    // The logic fills the window's own controls.
    EXPECT_EQ(Interface(nSource)->OSControlHost(), pController);
}
// Each family's window keeps its help page and saved frame, and its logic fills the window's own controls.
TEST_F(MCSixChannelInterfaceWindowsTest, EachFamilysWindowHasItsHelpPageAndSavedFrame)
{
    // The empty frame name marks the spectrometer, the one family here whose window position is
    // not saved.
    const struct
    {
        EStdObjectType m_eType;
        int32_t m_nHelp;
        const char* m_pFrame;
    } kFamilies[] = {
        {kStdObjectTypeSourceRUDBenchlink, 91, "BenchlinkIW"},  {kStdObjectTypeSourceRUDHopper, 92, "ZipLinkIW"},
        {kStdObjectTypeSourceRUDGPSGarmin, 97, "GarminIW"},      {kStdObjectTypeSourceRUDTrekpad, 99, "TrekpadIW"},
        {kStdObjectTypeSourceRUDSpectrometer, 96, ""},
    };
    for (const auto& c : kFamilies)
    {
        const uint64_t nSource = Manager()->AddOfflineSource(c.m_eType);
        // Asks for the common base class, which lets one loop cover families with different
        // controllers.
        auto* pController = WindowOf<MCInterfaceWindowBase>(nSource);
        ASSERT_NE(pController, nullptr) << c.m_eType;
        // Shown without refreshing the sensors, since the checks here concern only the window
        // itself.
        Interface(nSource)->OSShow();
        EXPECT_EQ(pController->helpPageID(), c.m_nHelp) << c.m_eType;
        EXPECT_EQ(pController->savedFrameName(), c.m_pFrame) << c.m_eType;
        EXPECT_EQ(Interface(nSource)->OSControlHost(), pController) << c.m_eType;
        EXPECT_TRUE(pController->window()->IsVisible()) << c.m_eType;
        Manager()->DestroyAllRUDSources();
    }
}
} // namespace
