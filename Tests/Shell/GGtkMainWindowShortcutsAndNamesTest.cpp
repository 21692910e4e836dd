// In the program's window: the menus show the shortcuts the menu file binds, and every toolbar button has a
// name for screen readers, whether or not a collection runs.
#include "Acquisition/ZIDIBrain.h"
#include "App/GDynamicMenus.h"
#include "GGtkMainWindowTest.h"
#include "Platform/Window/GGtkToolbar.h"
#include "Shell/MCWindowController.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// The keys a menu item's label shows beside its title: the one it was given, and its accelerators marked
// to be shown.
std::vector<std::pair<guint, guint>> ShownKeys(GtkWidget* pItem)
{
    // Keys come from two sources, the label's own first and then the item's accelerator closures.
    // Nothing is merged, so a key present in both appears twice in the result.
    std::vector<std::pair<guint, guint>> vKeys;
    GtkWidget* pLabel = gtk_bin_get_child(GTK_BIN(pItem));
    guint nKey = 0;
    GdkModifierType eModifiers = GdkModifierType(0);
    if (pLabel != nullptr && GTK_IS_ACCEL_LABEL(pLabel))
        gtk_accel_label_get_accel(GTK_ACCEL_LABEL(pLabel), &nKey, &eModifiers);
    // A key value of 0 means that the label was given no key of its own, or that the item's child
    // is no accel label and the initial 0 still stands.
    if (nKey != 0)
        vKeys.emplace_back(nKey, eModifiers);
    // The list is newly allocated but its closures still belong to GTK, so only the list itself is
    // freed at the end.
    GList* pClosures = gtk_widget_list_accel_closures(pItem);
    for (GList* p = pClosures; p != nullptr; p = p->next)
    {
        GClosure* pClosure = static_cast<GClosure*>(p->data);
        GtkAccelGroup* pGroup = gtk_accel_group_from_accel_closure(pClosure);
        // A closure does not carry its key, so its group is searched for the entry with this same
        // closure. The lambda captures nothing because GTK takes a plain C callback; the wanted
        // closure reaches it as the user data.
        GtkAccelKey* pKey = pGroup == nullptr ? nullptr
                                              : gtk_accel_group_find(
                                                    pGroup,
                                                    [](GtkAccelKey*, GClosure* pFound, gpointer pWanted)
                                                    { return pFound == pWanted ? TRUE : FALSE; },
                                                    pClosure);
        // An accelerator without the visible flag still works but is not drawn in the label, so it
        // is left out.
        if (pKey != nullptr && (pKey->accel_flags & GTK_ACCEL_VISIBLE) != 0)
            vKeys.emplace_back(pKey->accel_key, pKey->accel_mods);
    }
    g_list_free(pClosures);
    return vKeys;
}

class GGtkMainWindowShortcutsAndNamesTest : public GGtkMainWindowTest
{
protected:
    // The buttons of the toolbar without a name a screen reader could say.
    std::vector<std::string> UnnamedToolbarButtons()
    {
        std::vector<std::string> vUnnamed;
        // Widgets still to visit, used as a stack in place of recursion.
        std::vector<GtkWidget*> vLeft = GtkTest::Children(m_pWindow->Toolbar()->Toolbar());
        while (!vLeft.empty())
        {
            GtkWidget* pWidget = vLeft.back();
            vLeft.pop_back();
            if (GTK_IS_BUTTON(pWidget) && gtk_widget_get_visible(pWidget))
            {
                const char* pName = atk_object_get_name(gtk_widget_get_accessible(pWidget));
                if (pName == nullptr || *pName == '\0')
                {
                    // Climbs to the enclosing tool item, whose index in the toolbar tells a
                    // failing test which button is meant.
                    GtkWidget* pItem = pWidget;
                    while (pItem != nullptr && !GTK_IS_TOOL_ITEM(pItem))
                        pItem = gtk_widget_get_parent(pItem);
                    vUnnamed.push_back(
                        std::string(gtk_widget_get_name(pWidget)) + " in item " +
                        std::to_string(gtk_toolbar_get_item_index(
                            GTK_TOOLBAR(m_pWindow->Toolbar()->Toolbar()), GTK_TOOL_ITEM(pItem))));
                }
            }
            // Buttons are containers too, so the walk goes on inside them, and also below widgets
            // that are hidden.
            if (GTK_IS_CONTAINER(pWidget))
                for (GtkWidget* pChild : GtkTest::Children(pWidget))
                    vLeft.push_back(pChild);
        }
        return vUnnamed;
    }
};
} // namespace

TEST_F(GGtkMainWindowShortcutsAndNamesTest, ThePageMenuShowsTheCtrlPageKeysTheMenuFileBinds)
{
    const struct
    {
        const cppstring* m_pCode;
        guint m_nKey;
    } cases[] = {
        {&GDynamicMenus::ksPagePrevious, GDK_KEY_Page_Up},
        {&GDynamicMenus::ksPageNext, GDK_KEY_Page_Down},
    };
    for (const auto& c : cases)
    {
        GtkWidget* pItem = MenuItem(L"IDSX_MENU_PAGE", *c.m_pCode);
        ASSERT_NE(pItem, nullptr);
        // The whole list is compared: a missing key, a second one or the same key shown twice
        // fails as surely as a wrong modifier.
        EXPECT_EQ(ShownKeys(pItem), (std::vector<std::pair<guint, guint>>{{c.m_nKey, GDK_CONTROL_MASK}}))
            << Label(pItem);
        // Closes the menu and clears the bar's selection, so that the next pass starts with no
        // menu open.
        gtk_menu_popdown(GTK_MENU(gtk_widget_get_parent(pItem)));
        gtk_menu_shell_deselect(GTK_MENU_SHELL(m_pWindow->MenuBar()));
    }
}

TEST_F(GGtkMainWindowShortcutsAndNamesTest, EveryToolbarButtonHasANameForScreenReadersIdleAndCollecting)
{
    MCWindowController& controller = ShowToolbar();
    Brain()->m_pDocument->m_bShowDataMarkOnToolbar = true;
    // The flag set above has to be in place before this update for the toolbar to take it into
    // account.
    controller.updateToolbar();
    ASSERT_NE(m_pWindow->Toolbar()->ItemWidget(L"Coll"), nullptr);
    EXPECT_EQ(UnnamedToolbarButtons(), std::vector<std::string>{});

    ZIDIBrain* pManager = ConnectSimulatedInterface();
    ASSERT_NE(pManager, nullptr);
    // The tool item is only a wrapper; its child is the button. The click is emitted
    // synchronously, so the collecting flag can be checked on the next line without running the
    // loop.
    gtk_button_clicked(GTK_BUTTON(gtk_bin_get_child(GTK_BIN(m_pWindow->Toolbar()->ItemWidget(L"Coll")))));
    ASSERT_TRUE(pManager->m_bCollecting);
    controller.updateToolbar();
    // EXPECT rather than ASSERT, so that a missing name does not return early and the collection
    // is still stopped below.
    EXPECT_EQ(UnnamedToolbarButtons(), std::vector<std::string>{}) << "while collecting";
    pManager->StopCollection();
}
