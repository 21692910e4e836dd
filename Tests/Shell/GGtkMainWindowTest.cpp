#include "Platform/UI/GGtkMainWindow.h"

#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GDocument.h"
#include "Platform/Responder/GAlertResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkAlert.h"
#include "Platform/UI/GGtkMenus.h"
#include "Platform/UI/GGtkPageWidget.h"
#include "Shell/MCWindowController.h"
#include "Shell/ScriptedCoreLink.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

std::string Label(GtkWidget* pItem)
{
    const char* pLabel = gtk_menu_item_get_label(GTK_MENU_ITEM(pItem));
    return pLabel != nullptr ? pLabel : "";
}

std::vector<GtkWidget*> Items(GtkWidget* pShell)
{
    std::vector<GtkWidget*> vItems;
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pShell));
    for (GList* p = pChildren; p != nullptr; p = p->next)
        vItems.push_back(GTK_WIDGET(p->data));
    g_list_free(pChildren);
    return vItems;
}

GtkWidget* ItemWithLabel(GtkWidget* pShell, const std::string& sLabel)
{
    for (GtkWidget* pItem : Items(pShell))
        if (GTK_IS_MENU_ITEM(pItem) && Label(pItem) == sLabel)
            return pItem;
    return nullptr;
}

std::string Text(const wchar_t* pKey)
{
    return GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey));
}

// A key press as the window gets it from the keyboard.
void PressKey(GtkWindow* pWindow, guint nKey, guint nState)
{
    GdkEvent* pEvent = gdk_event_new(GDK_KEY_PRESS);
    pEvent->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(pWindow))));
    pEvent->key.keyval = nKey;
    pEvent->key.state = nState;
    pEvent->key.time = GDK_CURRENT_TIME;
    GdkKeymapKey* pKeys = nullptr;
    gint nKeys = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), nKey, &pKeys,
                                          &nKeys) &&
        nKeys > 0)
        pEvent->key.hardware_keycode = static_cast<guint16>(pKeys[0].keycode);
    g_free(pKeys);
    gdk_event_set_device(pEvent,
                         gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(GTK_WIDGET(pWindow), pEvent);
    gdk_event_free(pEvent);
}

// The program's own start-up with the shipped layout and menu file: the layout first, so that the
// application object takes its window.
class GGtkMainWindowTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GAlertResponder::SetAlertHandler(&GGtkAlert::Run);
        Controller().init();
        m_pWindow = GGtkMainWindow::Load();
        ASSERT_NE(m_pWindow, nullptr);
        RestartBrain();
        Controller().awakeFromNib();
        m_pWindow->ShowMenus();
        m_pWindow->Show();
        GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(m_pWindow->Window())); });
    }
    void TearDown() override
    {
        if (m_pWindow)
        {
            m_pWindow.reset();
            TakeBrain();
            Controller().cleanUp();
            Controller().setMainWindowController(nullptr);
            Controller().setMainMenu(MCMenu());
        }
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }

    std::unique_ptr<GGtkMainWindow> m_pWindow;
};
} // namespace

TEST_F(GGtkMainWindowTest, TheMenuBarHoldsTheFilesMenusInFileOrderWithHelpMergedLast)
{
    std::vector<std::string> vExpected;
    for (const SMenuItem* pMenu : Controller().gDynamicMenusPtr()->GetTopLevelMenus())
        if (pMenu->m_sCommandKey != L"APPL")
            vExpected.push_back(GtkTest::Narrow(pMenu->m_sLabel));
    std::vector<std::string> vShown;
    for (GtkWidget* pItem : Items(m_pWindow->MenuBar()))
        vShown.push_back(Label(pItem));
    EXPECT_EQ(vShown, vExpected);
    ASSERT_FALSE(vShown.empty());
    EXPECT_EQ(vShown.back(), Text(L"IDSX_MENU_HELP"));
    // One Help menu, holding the file's items.
    GtkWidget* pHelp = ItemWithLabel(m_pWindow->MenuBar(), Text(L"IDSX_MENU_HELP"));
    ASSERT_NE(pHelp, nullptr);
    EXPECT_NE(
        ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pHelp)), Text(L"IDSX_MENU_HELP_ABOUT_APP")),
        nullptr);
}

TEST_F(GGtkMainWindowTest, AnActivatedItemAndATypedAcceleratorEachReachTheirRow)
{
    StScriptedCore core;
    GtkWidget* pPage = ItemWithLabel(m_pWindow->MenuBar(), Text(L"IDSX_MENU_PAGE"));
    ASSERT_NE(pPage, nullptr);
    GtkWidget* pAdd =
        ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pPage)), Text(L"IDSX_MENU_PAGE_ADD"));
    ASSERT_NE(pAdd, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(pAdd));
    EXPECT_EQ(core->m_vLog, (std::vector<std::string>{"deliver", "app 598", "app 435"}));

    // File > New is Cmd+N in the file: Ctrl+N here.
    core->Clear();
    PressKey(m_pWindow->Window(), GDK_KEY_n, GDK_CONTROL_MASK);
    EXPECT_EQ(core->m_vLog, (std::vector<std::string>{"deliver", "app 598", "app 126 undelivered"}));

    // A key no accelerator takes goes to the hot keys: Command+Control+Q saves as stationery.
    core->Clear();
    PressKey(m_pWindow->Window(), GDK_KEY_Q, GDK_CONTROL_MASK | GDK_SUPER_MASK | GDK_SHIFT_MASK);
    EXPECT_EQ(core->m_vLog, (std::vector<std::string>{"obj 5: 17"}));
}

TEST_F(GGtkMainWindowTest, ClosingAChangedDocumentAsksAndStaysOnCancelThenQuitsOnDontSave)
{
    Brain()->m_pDocument->m_bDirty = true;
    GRunLoop& loop = GRunLoop::Main();
    for (const int nButton : {1, 2})
    {
        bool bAsked = false;
        GtkTest::WhenModalRunStarts(
            [&]
            {
                GtkWidget* pAlert = GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG);
                ASSERT_NE(pAlert, nullptr);
                bAsked = true;
                GtkTest::Click(pAlert, nButton);
            });
        bool bTimedOut = false;
        auto pGuard = loop.ScheduleTimer(10.0, ERunLoopMode::kDefault, false,
                                         [&](GRunLoopTimer&)
                                         {
                                             bTimedOut = true;
                                             loop.Stop();
                                         });
        // The window's close button, as the window manager sends it.
        loop.PerformBlock(ERunLoopMode::kDefault, [&] { gtk_window_close(m_pWindow->Window()); });
        if (nButton == 1)
        {
            // Cancel: the program stays, and a later system quit asks again.
            EXPECT_TRUE(loop.RunUntil([&] { return bAsked; }, 10000));
            pGuard->Invalidate();
            EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(m_pWindow->Window())));
            EXPECT_FALSE(Controller().isUserQuitting());
            EXPECT_TRUE(Brain()->m_pDocument->m_bDirty);
            continue;
        }
        // Don't Save: the quit message ends the main loop.
        loop.Run();
        pGuard->Invalidate();
        EXPECT_TRUE(bAsked);
        EXPECT_FALSE(bTimedOut);
        EXPECT_TRUE(Controller().isUserQuitting());
    }
}

TEST_F(GGtkMainWindowTest, TheTextEditorsMenuHasTheFilesItemsAndTheCharactersWithoutWritingDirection)
{
    const MCMenu& menu = Controller().mainWindowController()->textObjectEditorContextMenu();
    EXPECT_EQ(menu.IndexOfItemWithTitle(L"Writing Direction"), -1);
    EXPECT_EQ(menu.m_vItems.at(0).m_sTitle, QBXResourceStrings::StringValueForKey(L"IDSX_MENU_OPTIONS_TEXT"));
    const MCMenuItem* pCharacters = nullptr;
    for (const MCMenuItem& item : menu.m_vItems)
        if (item.m_sTitle == QBXResourceStrings::StringValueForKey(L"IDSX_INSERT_CHARACTER"))
            pCharacters = &item;
    ASSERT_NE(pCharacters, nullptr);
    ASSERT_TRUE(pCharacters->m_pSubmenu);
    EXPECT_NE(pCharacters->m_pSubmenu->m_vItems.front().m_sTitle, L"*");

    // Choosing a character while text is selected replaces the selection.
    GtkWidget* pEntry = gtk_entry_new();
    GtkWidget* pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_add(GTK_CONTAINER(pWindow), pEntry);
    gtk_widget_show_all(pWindow);
    gtk_window_present(GTK_WINDOW(pWindow));
    gtk_entry_set_text(GTK_ENTRY(pEntry), "20 C");
    gtk_widget_grab_focus(pEntry);
    GtkTest::RunLoopUntil([&] { return gtk_window_is_active(GTK_WINDOW(pWindow)); });
    gtk_editable_select_region(GTK_EDITABLE(pEntry), 3, 3);
    MCMenuItem degree;
    degree.m_eAction = EMenuAction::kInsertCharacter;
    degree.m_nTag = 0x00B0;
    GGtkMainWindow::Choose(menu, degree);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(pEntry)), "20 \u00B0C");
    gtk_widget_destroy(pWindow);
}

TEST_F(GGtkMainWindowTest, AScreenshotShowsTheMenuBarOverThePageHolder)
{
    GtkWidget* pWindow = GTK_WIDGET(m_pWindow->Window());
    gtk_window_resize(m_pWindow->Window(), 800, 600);
    GtkAllocation bar;
    GtkAllocation holder;
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            gtk_widget_get_allocation(m_pWindow->MenuBar(), &bar);
            return gtk_widget_get_allocated_width(pWindow) == 800 && bar.height > 10;
        }));
    gtk_widget_get_allocation(gtk_widget_get_parent(m_pWindow->PageWidget()->GetWidget()), &holder);
    gtk_widget_queue_draw(pWindow);
    GtkTest::RunLoopUntil([] { return !gtk_events_pending(); });
    GdkPixbuf* pShot = gdk_pixbuf_get_from_window(gtk_widget_get_window(pWindow), 0, 0, 800, 600);
    ASSERT_NE(pShot, nullptr);
    const std::string sPath = TempFile("window.png");
    gdk_pixbuf_save(pShot, sPath.c_str(), "png", nullptr, nullptr);
    const auto Pixel = [&](int x, int y)
    {
        const guchar* p = gdk_pixbuf_get_pixels(pShot) + y * gdk_pixbuf_get_rowstride(pShot) +
                          x * gdk_pixbuf_get_n_channels(pShot);
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // The menu bar is the window's top strip, and its first title is drawn in it.
    EXPECT_EQ(bar.y, 0);
    const int nBackground = Pixel(bar.width - 2, bar.height / 2);
    bool bTitleDrawn = false;
    for (int x = 0; x < 80 && !bTitleDrawn; ++x)
        for (int y = 2; y < bar.height - 2 && !bTitleDrawn; ++y)
            bTitleDrawn = Pixel(x, y) != nBackground;
    EXPECT_TRUE(bTitleDrawn);
    // The page holder's top line is right under the menu bar and the empty toolbar slot.
    EXPECT_EQ(holder.y, bar.y + bar.height);
    EXPECT_GT(holder.height, 400);
    const int nHolder = Pixel(400, holder.y + holder.height / 2);
    EXPECT_EQ(Pixel(400, holder.y + 1), nHolder);
    EXPECT_NE(nHolder, nBackground);
    g_object_unref(pShot);
}
