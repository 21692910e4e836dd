// In the running program with its shipped layout and menu file, File > Preferences… and Help > About open
// their dialogs' windows.
#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/GGtkAlert.h"
#include "Platform/UI/GGtkMainWindow.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace
{
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

std::string Text(const wchar_t* pKey)
{
    return GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey));
}

GtkWidget* ItemWithLabel(GtkWidget* pShell, const std::string& sLabel)
{
    GtkWidget* pFound = nullptr;
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pShell));
    for (GList* p = pChildren; p != nullptr && pFound == nullptr; p = p->next)
    {
        const char* pLabel = GTK_IS_MENU_ITEM(p->data) ? gtk_menu_item_get_label(GTK_MENU_ITEM(p->data)) : nullptr;
        if (pLabel != nullptr && sLabel == pLabel)
            pFound = GTK_WIDGET(p->data);
    }
    g_list_free(pChildren);
    return pFound;
}

class MCAppDialogMenusTest : public TallyscopeTest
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
        ASSERT_TRUE(
            GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(m_pWindow->Window())); }));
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

TEST_F(MCAppDialogMenusTest, PreferencesAndAboutOpenTheirWindows)
{
    struct SCase
    {
        const wchar_t* m_pMenu;
        const wchar_t* m_pItem;
        const char* m_pShownOutlet;
        const char* m_pCloseButton;
    };
    for (const SCase& c : {SCase{L"IDSX_MENU_FILE", L"IDSX_MENU_FILE_PREFERENCES", "mPrefsLargeText", "mCancelButton"},
                           SCase{L"IDSX_MENU_HELP", L"IDSX_MENU_HELP_ABOUT_APP", "mAboutCopyright", "mOKButton"}})
    {
        SCOPED_TRACE(GtkTest::Narrow(c.m_pItem));
        GtkWidget* pMenu = ItemWithLabel(m_pWindow->MenuBar(), Text(c.m_pMenu));
        ASSERT_NE(pMenu, nullptr);
        GtkWidget* pItem = ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pMenu)), Text(c.m_pItem));
        ASSERT_NE(pItem, nullptr);
        ModalDriver::SSeen seen;
        ModalDriver::WhenNextModalWindowShows({ModalDriver::Read(c.m_pShownOutlet), ModalDriver::Press(c.m_pCloseButton)},
                                              &seen);
        gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
        EXPECT_TRUE(seen.m_bWindowShown);
        EXPECT_TRUE(seen.m_vMissing.empty());
        EXPECT_FALSE(seen.m_Shown[c.m_pShownOutlet].empty());
        EXPECT_FALSE(Controller().isInADialog()) << "the dialog has ended";
    }
}
} // namespace
