/*
 * Builds small trees of GAccNode, wraps them in ATK objects through GAtkAccessible::Create, and
 * questions them through ATK's own calls for role, state, text, extents, actions, tables and hit
 * tests. The fixture owns both sides: Node() records each node and Present() each root element
 * until TearDown. Values come from a provider that a node names by ID, while presses go to a
 * handler the node points to. Lengths grow tenfold on the way to the screen, so 2 inches are
 * expected at pixel 20.
 */
#include "Platform/Accessibility/GAtkAccessible.h"

#include "App/Services/GAccNode.h"
#include "App/Services/GAccessibleMixin.h"
#include "Objects/GStdObject.h"
#include "Platform/UI/GMenuItemIndex.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class Provider : public GStdObject, public GAccValueProviderMixin
{
public:
    Provider() : GStdObject(kStdObjectTypeData, nullptr) {}
    cppstring AccGetValue() override { return m_sValue; }
    cppstring AccGetItemValue(long) override { return m_sValue; }
    bool AccIsValueReadWritable(long) override { return m_bWritable; }
    // Stores without looking at m_bWritable, so when a write to a read-only value changes nothing,
    // it is the element that held it back.
    void AccSetValue(const cppstring& sValue) override { m_sValue = sValue; }
    void AccSetItemValue(const cppstring& sValue, long) override { m_sValue = sValue; }
    cppstring m_sValue = L"12.5";
    bool m_bWritable = false;
};

class PressRecorder : public GAccessibleMixin
{
public:
    void AccOnPressed(const GAccNode& node) override { m_vPressed.push_back(node.m_nItemIndex); }
    std::vector<long> m_vPressed;
};

// The elements are asked directly; no accessibility bus is needed. Pages are 10 pixels to the inch.
class GAtkAccessibleTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        // The elements go before the nodes they were built from. Each node made by Node() is
        // deleted here, children too, so a test must not delete one itself.
        for (AtkObject* pRoot : m_vRoots)
            g_object_unref(pRoot);
        for (GAccNode* pNode : m_vNodes)
            delete pNode;
        TallyscopeTest::TearDown();
    }
    GAccNode* Node(int32_t nRole, GRealRect bounds = GRealRect())
    {
        auto* pNode = new GAccNode();
        pNode->m_nRole = nRole;
        pNode->m_Bounds = bounds;
        m_vNodes.push_back(pNode);
        return pNode;
    }
    AtkObject* Present(const GAccNode& root)
    {
        auto pHost = std::make_shared<SAtkAccessibleHost>();
        pHost->m_ToScreen = [](const GRealRect& r)
        { return GRealRect(r.left * 10, r.top * 10, r.right * 10, r.bottom * 10); };
        AtkObject* pRoot = GAtkAccessible::Create(root, nullptr, pHost);
        m_vRoots.push_back(pRoot);
        return pRoot;
    }
    // ATK returns a new reference, which is dropped at once so that callers have nothing to
    // release. The pointer is then good only while the tree itself holds the child, and the
    // comparisons in the tests need repeated calls to give the same object.
    static AtkObject* Child(AtkObject* pObject, int nIndex)
    {
        AtkObject* pChild = atk_object_ref_accessible_child(pObject, nIndex);
        g_object_unref(pChild);
        return pChild;
    }

    std::vector<GAccNode*> m_vNodes;
    std::vector<AtkObject*> m_vRoots;
};

struct SRoleRow
{
    int32_t m_nRole;
    bool m_bWritable;
    AtkRole m_eRole;
};

class GAtkRoleTest : public GAtkAccessibleTest, public ::testing::WithParamInterface<SRoleRow>
{
};

// Role and provider decide together: a text node is a static label while its value is read-only
// and an entry once it can be written. The editable state follows the provider, so an
// editable-text node with a read-only value is an entry without that state.
TEST_P(GAtkRoleTest, RolesFollowTheNodeAndAWritableValue)
{
    Provider provider;
    provider.m_bWritable = GetParam().m_bWritable;
    GAccNode* pNode = Node(GetParam().m_nRole);
    pNode->m_nValueKind = kAccValueProvider;
    pNode->m_ProviderID = provider.GetID();
    AtkObject* pObject = Present(*pNode);
    EXPECT_EQ(atk_object_get_role(pObject), GetParam().m_eRole);
    AtkStateSet* pStates = atk_object_ref_state_set(pObject);
    EXPECT_EQ(atk_state_set_contains_state(pStates, ATK_STATE_EDITABLE) != FALSE, GetParam().m_bWritable);
    g_object_unref(pStates);
}

INSTANTIATE_TEST_SUITE_P(Roles, GAtkRoleTest,
                         ::testing::Values(SRoleRow{kAccRoleText, false, ATK_ROLE_STATIC},
                                           SRoleRow{kAccRoleText, true, ATK_ROLE_ENTRY},
                                           SRoleRow{kAccRoleTable, false, ATK_ROLE_TABLE},
                                           SRoleRow{kAccRoleRow, false, ATK_ROLE_TABLE_ROW},
                                           SRoleRow{kAccRoleEditableText, false, ATK_ROLE_ENTRY},
                                           SRoleRow{kAccRoleColumn, false, ATK_ROLE_COLUMN_HEADER},
                                           SRoleRow{9, false, ATK_ROLE_UNKNOWN}));

TEST_F(GAtkAccessibleTest, TextsValueAndBoundsComeFromTheNode)
{
    Provider provider;
    provider.m_bWritable = true;
    GAccNode* pNode = Node(kAccRoleText, GRealRect(1, 2, 4, 3));
    pNode->m_Title = L"Temperature";
    pNode->m_Description = L"Meter";
    pNode->m_nValueKind = kAccValueProvider;
    pNode->m_ProviderID = provider.GetID();
    AtkObject* pObject = Present(*pNode);
    EXPECT_STREQ(atk_object_get_name(pObject), "Temperature");
    EXPECT_STREQ(atk_object_get_description(pObject), "Meter");

    // An end offset of -1 means up to the end of the text. The string is a copy that the caller
    // frees.
    gchar* pText = atk_text_get_text(ATK_TEXT(pObject), 0, -1);
    EXPECT_STREQ(pText, "12.5");
    g_free(pText);
    // The value is asked of the provider each time, and written through it.
    atk_editable_text_set_text_contents(ATK_EDITABLE_TEXT(pObject), "20");
    EXPECT_EQ(provider.m_sValue, L"20");
    provider.m_bWritable = false;
    atk_editable_text_set_text_contents(ATK_EDITABLE_TEXT(pObject), "30");
    EXPECT_EQ(provider.m_sValue, L"20");

    gint nX = 0, nY = 0, nWidth = 0, nHeight = 0;
    atk_component_get_extents(ATK_COMPONENT(pObject), &nX, &nY, &nWidth, &nHeight, ATK_XY_SCREEN);
    // Bounds are left, top, right, bottom: (1, 2, 4, 3) scales to (10, 20, 40, 30). ATK reports
    // sizes instead of far edges, so width is 40 - 10 = 30 and height 30 - 20 = 10.
    EXPECT_EQ((std::vector<gint>{nX, nY, nWidth, nHeight}), (std::vector<gint>{10, 20, 30, 10}));
}

TEST_F(GAtkAccessibleTest, PressNeedsAHandler)
{
    PressRecorder recorder;
    GAccNode* pWith = Node(kAccRoleText);
    pWith->m_pPressHandler = &recorder;
    pWith->m_PressDescription = L"Opens the options";
    pWith->m_nItemIndex = 4;
    AtkObject* pObject = Present(*pWith);
    ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(pObject)), 1);
    EXPECT_STREQ(atk_action_get_name(ATK_ACTION(pObject), 0), "press");
    EXPECT_STREQ(atk_action_get_description(ATK_ACTION(pObject), 0), "Opens the options");
    EXPECT_TRUE(atk_action_do_action(ATK_ACTION(pObject), 0));
    EXPECT_EQ(recorder.m_vPressed, std::vector<long>{4});

    AtkObject* pWithout = Present(*Node(kAccRoleText));
    EXPECT_EQ(atk_action_get_n_actions(ATK_ACTION(pWithout)), 0);
    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(pWithout), 0));
}

TEST_F(GAtkAccessibleTest, ElementsAreEqualByNodeAndHashWithTheirParent)
{
    GAccNode* pFirst = Node(kAccRoleText, GRealRect(0, 0, 1, 1));
    pFirst->m_Title = L"A";
    GAccNode* pSecond = Node(kAccRoleRow, GRealRect(0, 0, 1, 1));
    pSecond->m_Title = L"B";
    AtkObject* pA = Present(*pFirst);
    AtkObject* pB = Present(*pSecond);
    // The two nodes differ in role and title but have the same bounds, and still count as equal.
    EXPECT_TRUE(GAtkAccessible::IsEqual(pA, pB));
    EXPECT_EQ(GAtkAccessible::Hash(pA), pFirst->GetHashValue());

    GAccNode* pRoot = Node(kAccRoleTable, GRealRect(0, 0, 5, 5));
    pRoot->m_Children.push_back(pFirst);
    AtkObject* pTree = Present(*pRoot);
    // The same node hashes differently inside a tree: a child adds its parent's hash to its own,
    // while a root, as checked above, has just its node's.
    EXPECT_EQ(GAtkAccessible::Hash(Child(pTree, 0)), pFirst->GetHashValue() + pRoot->GetHashValue());
    EXPECT_EQ(atk_object_get_parent(Child(pTree, 0)), pTree);
    EXPECT_EQ(atk_object_get_index_in_parent(Child(pTree, 0)), 0);
}

TEST_F(GAtkAccessibleTest, TableCountsAndSelectsItsRowsAndColumns)
{
    // Row and column numbers count only the children of that role, not places among all children.
    // The selected row is the third child but the second row, hence index 1 below; the selected
    // text node counts as neither.
    GAccNode* pTable = Node(kAccRoleTable);
    for (const auto& [nRole, bSelected] : std::vector<std::pair<int32_t, bool>>{{kAccRoleRow, false},
                                                                                {kAccRoleColumn, true},
                                                                                {kAccRoleRow, true},
                                                                                {kAccRoleText, true},
                                                                                {kAccRoleRow, false}})
    {
        GAccNode* pChild = Node(nRole);
        pChild->m_bSelected = bSelected;
        pTable->m_Children.push_back(pChild);
    }
    AtkObject* pObject = Present(*pTable);
    EXPECT_EQ(atk_object_get_n_accessible_children(pObject), 5);
    EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(pObject)), 3);
    EXPECT_EQ(atk_table_get_n_columns(ATK_TABLE(pObject)), 1);
    gint* pSelected = nullptr;
    // An ASSERT, since the array is read next. ATK hands the array over to the caller, so it is
    // freed here.
    ASSERT_EQ(atk_table_get_selected_rows(ATK_TABLE(pObject), &pSelected), 1);
    EXPECT_EQ(pSelected[0], 1);
    g_free(pSelected);
    EXPECT_TRUE(atk_table_is_column_selected(ATK_TABLE(pObject), 0));
    // A text node answers the same questions about its children.
    GAccNode* pText = Node(kAccRoleText);
    pText->m_Children.push_back(Node(kAccRoleRow));
    EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(Present(*pText))), 1);
}

TEST_F(GAtkAccessibleTest, HitTestFindsTheDeepestElementOrItself)
{
    GAccNode* pRoot = Node(kAccRoleTable, GRealRect(0, 0, 10, 10));
    GAccNode* pRow = Node(kAccRoleRow, GRealRect(1, 1, 9, 3));
    GAccNode* pCell = Node(kAccRoleText, GRealRect(2, 1, 4, 3));
    pRow->m_Children.push_back(pCell);
    pRoot->m_Children.push_back(pRow);
    AtkObject* pTree = Present(*pRoot);
    AtkObject* pRowObject = Child(pTree, 0);
    AtkObject* pCellObject = Child(pRowObject, 0);

    // The hit comes back with a reference, dropped at once because the tree keeps the element and
    // only its address is compared.
    auto at = [](AtkObject* pObject, gint nX, gint nY)
    {
        AtkObject* pHit =
            atk_component_ref_accessible_at_point(ATK_COMPONENT(pObject), nX, nY, ATK_XY_SCREEN);
        g_object_unref(pHit);
        return pHit;
    };
    // In pixels the cell spans 20 to 40 across and 10 to 30 down, and the row 10 to 90 across at
    // the same height. So (25, 15) is in the cell, (70, 15) in the row beside the cell, and (50,
    // 80) in the table alone.
    EXPECT_EQ(at(pTree, 25, 15), pCellObject);
    EXPECT_EQ(at(pTree, 70, 15), pRowObject);
    EXPECT_EQ(at(pTree, 50, 80), pTree);
}

TEST_F(GAtkAccessibleTest, MenuItemIndexIsItsPlaceInTheMenu)
{
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    GtkWidget* pLoose = gtk_menu_item_new_with_label("Loose");
    // A new widget starts with a floating reference. Sinking it makes it the test's own, so the
    // unref below lets the item go.
    g_object_ref_sink(pLoose);
    EXPECT_EQ(IndexInParentMenu(pLoose), -1);
    g_object_unref(pLoose);

    GtkWidget* pMenu = gtk_menu_new();
    g_object_ref_sink(pMenu);
    std::vector<GtkWidget*> vItems;
    for (const char* pLabel : {"One", "Two", "Three"})
    {
        vItems.push_back(gtk_menu_item_new_with_label(pLabel));
        // The menu takes over the item's floating reference, so the pointers in vItems are good
        // until the menu is destroyed.
        gtk_menu_shell_append(GTK_MENU_SHELL(pMenu), vItems.back());
    }
    EXPECT_EQ(IndexInParentMenu(vItems[2]), 2);
    EXPECT_EQ(IndexInParentMenu(vItems[0]), 0);
    gtk_widget_destroy(pMenu);
    g_object_unref(pMenu);
}
} // namespace
