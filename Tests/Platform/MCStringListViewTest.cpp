/*
 * Checks a string list kept in a GtkTreeView, the conversion of an index set to a vector, and
 * helpers that walk a widget tree. The list tests add rows by title and select by title, by index
 * and through GTK's own selection, reading the selected index back after each step. The walk test
 * builds nested boxes and checks which widgets each helper touches and which it leaves alone.
 */
#include "Platform/UI/MCStringListView.h"
#include "Platform/UI/GGtkEnabling.h"
#include "Support/GtkTest.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <set>
#include <vector>

namespace
{
class MCStringListViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        m_pTree = gtk_tree_view_new();
        // The tree has no parent, so the fixture owns it through this reference and releases it
        // after destroying the widget.
        g_object_ref_sink(m_pTree);
    }
    void TearDown() override
    {
        if (m_pTree != nullptr)
        {
            gtk_widget_destroy(m_pTree);
            g_object_unref(m_pTree);
        }
    }
    GtkWidget* m_pTree = nullptr;
};
} // namespace

TEST_F(MCStringListViewTest, TitlesSelectTheirFirstRowAndRowsThatAreNoneChangeNothing)
{
    MCStringListView list(m_pTree);
    EXPECT_EQ(list.indexOfSelectedItem(), -1);
    for (const wchar_t* pTitle : {L"Run 1", L"Run 2", L"Run 1", L"Latest"})
        list.addItemWithTitle(pTitle);
    EXPECT_EQ(list.numberOfRows(), 4);
    EXPECT_EQ(list.objectValueForRow(3), L"Latest");
    list.selectItemWithTitle(L"Run 1");
    EXPECT_EQ(list.indexOfSelectedItem(), 0) << "the first of two equal strings";
    // A title that no row has leaves the earlier selection in place; it does not clear it.
    list.selectItemWithTitle(L"Missing");
    EXPECT_EQ(list.indexOfSelectedItem(), 0);
    // Four rows have the indexes 0 to 3, so 4 is the first one past the end.
    for (const int32_t nRow : {-1, 4, 100})
    {
        list.selectItemAtIndex(nRow);
        EXPECT_EQ(list.indexOfSelectedItem(), 0) << nRow;
    }
    list.selectItemAtIndex(3);
    EXPECT_EQ(list.indexOfSelectedItem(), 3);

    // With rows 4 and 2 chosen, the lowest is the selected item.
    list.addItemWithTitle(L"Fifth");
    GtkTreeSelection* pSelection = gtk_tree_view_get_selection(GTK_TREE_VIEW(m_pTree));
    // In single mode, selecting the second row would drop the first.
    gtk_tree_selection_set_mode(pSelection, GTK_SELECTION_MULTIPLE);
    for (const int nRow : {4, 2})
    {
        // The -1 ends the list of indexes, giving a path to a top-level row. The caller owns the
        // path and frees it.
        GtkTreePath* pPath = gtk_tree_path_new_from_indices(nRow, -1);
        gtk_tree_selection_select_path(pSelection, pPath);
        gtk_tree_path_free(pPath);
    }
    EXPECT_EQ(list.indexOfSelectedItem(), 2);
    // The rows were chosen as 4, then 2, yet the indexes come out ascending.
    EXPECT_EQ(intVector(list.selectedRowIndexes()), (std::vector<int32_t>{2, 4}));
    list.removeAllItems();
    EXPECT_EQ(list.numberOfRows(), 0);
    EXPECT_EQ(list.indexOfSelectedItem(), -1);
}

TEST(IndexSetVectorTest, AnIndexSetBecomesItsIndexesInAscendingOrder)
{
    EXPECT_EQ(intVector({9, 3, 7}), (std::vector<int32_t>{3, 7, 9}));
    EXPECT_TRUE(intVector({}).empty());
}

TEST_F(MCStringListViewTest, TheWidgetWalksReachNestedControlsAndHideTheWidgetItself)
{
    GtkWidget* pBox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* pInner = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    // The scroll bar sits two levels down, inside the inner box, while the button is a direct
    // child. Reaching both takes a recursive walk.
    GtkWidget* pScrollbar = gtk_scrollbar_new(GTK_ORIENTATION_HORIZONTAL, nullptr);
    GtkWidget* pButton = gtk_button_new_with_label("Go");
    gtk_container_add(GTK_CONTAINER(pBox), pInner);
    gtk_container_add(GTK_CONTAINER(pInner), pScrollbar);
    gtk_container_add(GTK_CONTAINER(pBox), pButton);
    g_object_ref_sink(pBox);
    gtk_widget_show_all(pBox);

    GGtkEnabling::enableSubControls(pBox, false);
    EXPECT_FALSE(gtk_widget_get_sensitive(pScrollbar));
    EXPECT_FALSE(gtk_widget_get_sensitive(pButton));
    EXPECT_TRUE(gtk_widget_get_sensitive(pInner)) << "a plain container has no enabled state";
    GGtkEnabling::enableSubControls(pBox, true);
    EXPECT_TRUE(gtk_widget_get_sensitive(pScrollbar));

    // The class name picks the scroll bar; the boxes on the way to it stay visible.
    GGtkEnabling::setControlsHidden(pBox, true, "GtkScrollbar", true);
    EXPECT_FALSE(gtk_widget_get_visible(pScrollbar));
    EXPECT_TRUE(gtk_widget_get_visible(pInner));
    // Both boxes are a GtkBox, and the nearest one is the answer.
    EXPECT_EQ(GGtkEnabling::superviewWithClassName(pScrollbar, "GtkBox"), pInner);
    // The search starts at the parent: the outer box is a GtkBox itself but is not its own
    // superview.
    EXPECT_EQ(GGtkEnabling::superviewWithClassName(pBox, "GtkBox"), nullptr);

    GGtkEnabling::hideSubControls(pInner, true);
    EXPECT_FALSE(gtk_widget_get_visible(pInner)) << "the widget itself hides too";
    EXPECT_TRUE(gtk_widget_get_visible(pButton));
    gtk_widget_destroy(pBox);
    g_object_unref(pBox);
}
