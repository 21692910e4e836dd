// The point-series menu of the video-analysis bar on screen: its items with the separator and the
// active series checked, and the chosen item's index handed to the analysis.
#include "Platform/UI/GGtkPopupMenu.h"
#include "Support/GtkTest.h"
#include "Video/ControllerBarTestSupport.h"
#include "Video/GXVAController.h"

#include <gtest/gtest.h>

namespace
{
// Offers a fixed menu and records the indices handed back, so the test needs no real point series.
class MenuAnalysis : public GVideoAnalysis
{
public:
    std::vector<cppstring> GetPointSeriesMenuStrings(int32_t* pActive) override
    {
        // The index counts the separator: 0 adds a series, 1 is the dash and 2 is "X and Y".
        if (pActive != nullptr)
            *pActive = 2;
        return {L"Add Point Series", L"-", L"X and Y", L"X2 and Y2"};
    }
    bool HandlePointSeriesMenuSelection(int32_t nItem) override
    {
        m_vChosen.push_back(nItem);
        return true;
    }
    std::vector<int32_t> m_vChosen;
};

class GXVAControllerLinuxTest : public ControllerBarTest
{
protected:
    // The movie becomes the owner of the analysis; the plain pointer returned is valid for as long
    // as the movie keeps it. MakeOwner has to run first, because m_pMovie is used right after it.
    MenuAnalysis* UseMenuAnalysis()
    {
        MakeOwner();
        auto* p = new MenuAnalysis();
        p->DefineStates();
        p->Reset();
        p->SetOwner(m_pMovie);
        m_pAnalysis = p;
        m_pMovie->AdoptVideoAnalysis(std::unique_ptr<GVideoAnalysis>(p));
        return p;
    }
};

TEST_F(GXVAControllerLinuxTest, TheMenuShowsTheSeriesWithTheActiveOneCheckedAndHandsTheChosenIndexOver)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    MenuAnalysis* p = UseMenuAnalysis();
    GXVAController bar(m_pMovie, 4.0, 30 * kPt, 4, GXVAController::kVAControllerStandard);
    const SRealPoint at = Centre(bar.GetControlByID(GXVAController::kPointSeriesMenuID));
    bar.HandleMouseEvent(Press(at.x, at.y));
    GtkMenu* pMenu = GGtkPopupMenu::Current();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_TRUE(p->m_bPopUpMark);
    // GTK maps the menu from its main loop, so the loop has to run before the menu counts as
    // shown.
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(pMenu)); }));

    GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
    std::vector<GtkWidget*> vItems;
    for (GList* pEntry = pItems; pEntry != nullptr; pEntry = pEntry->next)
        vItems.push_back(GTK_WIDGET(pEntry->data));
    // This frees the list alone. The widgets belong to the menu, so the pointers in vItems stay
    // usable while it lives.
    g_list_free(pItems);
    ASSERT_EQ(vItems.size(), 4u);
    EXPECT_TRUE(GTK_IS_SEPARATOR_MENU_ITEM(vItems[1]));
    ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(vItems[2]));
    EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(vItems[2])));
    // An inactive series is a plain item, not a check item left unchecked.
    EXPECT_FALSE(GTK_IS_CHECK_MENU_ITEM(vItems[3]));
    EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(vItems[3])), "X2 and Y2");

    // The choice by its index, counting the separator.
    gtk_menu_item_activate(GTK_MENU_ITEM(vItems[3]));
    // Activating an item runs its handler but does not close the menu, so closing is requested
    // separately and awaited below.
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(pMenu));
    ASSERT_TRUE(GtkTest::RunLoopUntil([] { return GGtkPopupMenu::Current() == nullptr; }));
    // One entry of 3: the choice arrives once, as its place in the full list, not as the 2 it
    // would be without the separator.
    EXPECT_EQ(p->m_vChosen, (std::vector<int32_t>{3}));
}
} // namespace
