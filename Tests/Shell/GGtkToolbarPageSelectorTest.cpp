/*
 * Opens the toolbar's page selector with a click, chooses a page by keyboard and checks that list,
 * document and selector agree. The helpers find GTK's inner widgets and the pop-up menu, which
 * lives in a toplevel of its own, and send keys to it. The test first builds three pages and
 * renames one behind the toolbar's back, then waits in the main loop after each action, since the
 * menu and the page change may come later. Critical messages logged from the click onwards are
 * collected and must be none.
 */
#include "Platform/Window/GGtkToolbar.h"

#include "GGtkMainWindowTest.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/GtkTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace
{
// The toolkit's complaints while it lives: a misused widget logs a critical message and goes on.
class StCriticalMessages
{
public:
    // The handlers receive this object's address, so it must stay in place until the destructor
    // removes them.
    StCriticalMessages()
    {
        for (const char* pDomain : {"Gtk", "Gdk", "GLib-GObject"})
            m_vHandlers.emplace_back(pDomain, g_log_set_handler(pDomain, G_LOG_LEVEL_CRITICAL, &Keep, this));
    }
    ~StCriticalMessages()
    {
        for (const auto& [pDomain, nHandler] : m_vHandlers)
            g_log_remove_handler(pDomain, nHandler);
    }
    // A copy would remove the same handlers a second time, while they would still write to the
    // first object.
    StCriticalMessages(const StCriticalMessages&) = delete;
    StCriticalMessages& operator=(const StCriticalMessages&) = delete;

    std::vector<std::string> m_vMessages;

private:
    // Static because GLib calls a plain function; the object comes back through the user data
    // pointer.
    static void Keep(const gchar*, GLogLevelFlags, const gchar* pMessage, gpointer pThis)
    {
        static_cast<StCriticalMessages*>(pThis)->m_vMessages.emplace_back(pMessage);
    }
    // GLib needs both the domain and the id to remove a handler. The domain pointers are to string
    // literals, which outlive the object.
    std::vector<std::pair<const char*, guint>> m_vHandlers;
};

// The first widget of the type inside a container, its internal children (the combo box's button)
// included.
GtkWidget* InnerWidgetOfType(GtkWidget* pContainer, GType type)
{
    // The callback gets a single pointer, so the wanted type and the result travel together in
    // this pair.
    std::pair<GType, GtkWidget*> found{type, nullptr};
    gtk_container_forall(
        GTK_CONTAINER(pContainer),
        [](GtkWidget* pChild, gpointer pData)
        {
            auto* p = static_cast<std::pair<GType, GtkWidget*>*>(pData);
            // The walk can't be stopped early, so later children are passed over to keep the first
            // match.
            if (p->second != nullptr)
                return;
            // Derived types match too. A child is tested before its own children, and the
            // container passed in is not tested itself.
            if (G_TYPE_CHECK_INSTANCE_TYPE(pChild, p->first))
                p->second = pChild;
            else if (GTK_IS_CONTAINER(pChild))
                p->second = InnerWidgetOfType(pChild, p->first);
        },
        &found);
    return found.second;
}

// A key event to the open menu, which holds the keyboard.
void SendToMenu(GtkWidget* pMenu, guint nKey)
{
    GdkEvent* pEvent = GtkTest::NewKeyEvent(gtk_widget_get_window(gtk_widget_get_toplevel(pMenu)), nKey);
    // Dispatches the event at once instead of queueing it, and leaves the event to the caller to
    // free.
    gtk_main_do_event(pEvent);
    gdk_event_free(pEvent);
}

// The combo box's open list: the menu attached to it.
GtkWidget* ListOf(GtkWidget* pCombo)
{
    GtkWidget* pList = nullptr;
    GList* pWindows = gtk_window_list_toplevels();
    for (GList* p = pWindows; p != nullptr && pList == nullptr; p = p->next)
    {
        // Each toplevel is a GtkWindow and thus a GtkBin, but it may have no child yet.
        GtkWidget* pChild = gtk_bin_get_child(GTK_BIN(p->data));
        if (pChild != nullptr && GTK_IS_MENU(pChild) &&
            gtk_menu_get_attach_widget(GTK_MENU(pChild)) == pCombo)
            pList = pChild;
    }
    // Only the list belongs to the caller, not the windows in it.
    g_list_free(pWindows);
    // Null if no menu is attached. A menu found here may still be hidden, so callers also check
    // that it is mapped.
    return pList;
}

std::vector<std::string> Rows(GtkComboBox* pCombo)
{
    return GtkTest::FirstColumnTexts(gtk_combo_box_get_model(pCombo));
}
} // namespace

// Three pages, the second titled after the toolbar listed them.
TEST_F(GGtkMainWindowTest, ThePageSelectorsListOpensWithEveryPagesTitleAndTheChosenPageShows)
{
    MCWindowController& controller = ShowToolbar();
    // Answers the new page's dialog in place of a user, by writing the kind of page into the
    // request's record and returning 1.
    GDialogResponder::SetModalDialogHandler(
        [](const SModalDialogRequest& request) -> long
        {
            static_cast<SAddNewPage*>(request.m_pRecord)->m_nKind = SAddNewPage::kStandardDefault;
            return 1;
        });
    GDocument* pDocument = Brain()->m_pDocument;
    pDocument->AddNewPage();
    pDocument->AddNewPage();
    // Takes the handler away, as it captures nothing of this test and would otherwise answer later
    // dialogs as well.
    GDialogResponder::SetModalDialogHandler(nullptr);
    ASSERT_EQ(pDocument->GetNumChildren(), 3u);
    // The toolbar is updated before the title changes. In the other order a list still holding old
    // titles would go unnoticed.
    controller.updateToolbar();
    pDocument->GetPageByIndex(1)->m_sTitle = L"Data";

    // Looks the combo box up anew on each call, so that the check after the choice does not rely
    // on the earlier pointer.
    const auto PageCombo = [&]() -> GtkWidget*
    {
        GtkWidget* pItem = m_pWindow->Toolbar()->ItemWidget(L"Page");
        GtkWidget* pCombo =
            pItem != nullptr ? GtkTest::Children(gtk_bin_get_child(GTK_BIN(pItem))).at(0) : nullptr;
        return pCombo != nullptr && GTK_IS_COMBO_BOX(pCombo) ? pCombo : nullptr;
    };
    GtkWidget* pCombo = PageCombo();
    ASSERT_NE(pCombo, nullptr);
    GtkWidget* pButton = InnerWidgetOfType(pCombo, GTK_TYPE_TOGGLE_BUTTON);
    ASSERT_NE(pButton, nullptr);
    ASSERT_TRUE(GtkTest::Activate(m_pWindow->Window()));

    // Created after the set-up, so only messages from the click onwards count. The destructor also
    // runs when an ASSERT leaves the test early.
    StCriticalMessages complaints;
    GtkTest::ClickOn(pButton, m_nTime += 100);
    GtkWidget* pList = nullptr;
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            // Assigned by reference, so the menu found by the last poll is still at hand after the
            // wait.
            pList = ListOf(pCombo);
            return pList != nullptr && gtk_widget_get_mapped(pList);
        }));
    std::vector<std::string> vTitles;
    for (uint64_t i = 0; i < 3; ++i)
        vTitles.push_back(GtkTest::Narrow(pDocument->GetPageDisplayString(i)));
    // The rows are read from the model, and the next check counts the menu's own items, so both
    // have to keep up with the pages.
    EXPECT_EQ(Rows(GTK_COMBO_BOX(pCombo)), vTitles);
    EXPECT_EQ(GtkTest::Children(pList).size(), 3u);

    // The third page is shown: one up and Return choose the second.
    ASSERT_EQ(pDocument->m_nCurrentPageIndex, 2u);
    // Index 2 is current, so Up moves to index 1 and Return activates it.
    SendToMenu(pList, GDK_KEY_Up);
    SendToMenu(pList, GDK_KEY_Return);
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return pDocument->m_nCurrentPageIndex == 1; }));
    EXPECT_EQ(Page(), pDocument->GetPageByIndex(1));
    // The list closes, and the selector shows the page chosen.
    EXPECT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            GtkWidget* pShown = PageCombo();
            GtkWidget* pShownList = pShown != nullptr ? ListOf(pShown) : nullptr;
            return pShown != nullptr && (pShownList == nullptr || !gtk_widget_get_mapped(pShownList)) &&
                   gtk_combo_box_get_active(GTK_COMBO_BOX(pShown)) == 1;
        }));
    // Comparing with an empty vector, rather than testing for emptiness, makes a failure print the
    // messages themselves.
    EXPECT_EQ(complaints.m_vMessages, std::vector<std::string>{});
}
