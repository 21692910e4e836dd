/*
 * Checks accessibility nodes and the mixin that builds their tree. A small provider object and a
 * table of rows show where a node's value comes from and when it can be changed. Further tests pin
 * down a new node's defaults, which fields count for equality and hashing, and what a shallow copy
 * leaves out. The last part rebuilds a tree twice through an owner that records each root it is
 * asked to present.
 */
#include "App/Services/GAccNode.h"
#include "App/Services/GAccessibleMixin.h"
#include "Objects/GStdObject.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
// An object of the tree that supplies values: a whole value and items, writable as it is told.
class ValueProvider : public GStdObject, public GAccValueProviderMixin
{
public:
    ValueProvider() : GStdObject(kStdObjectTypeData, nullptr) {}
    cppstring AccGetValue() override { return m_sWhole; }
    // An index that isn't in the map yields an empty string, and operator[] adds an entry for it.
    cppstring AccGetItemValue(long nItemIndex) override { return m_Items[nItemIndex]; }
    // Item 3 stays read-only even when the provider is writable; any other index follows the flag.
    bool AccIsValueReadWritable(long nItemIndex) override { return m_bWritable && nItemIndex != 3; }
    // Neither setter checks whether writing is allowed, so if a read-only value survives SetValue,
    // it was the node that refused.
    void AccSetValue(const cppstring& sValue) override { m_sWhole = sValue; }
    void AccSetItemValue(const cppstring& sValue, long nItemIndex) override { m_Items[nItemIndex] = sValue; }

    cppstring m_sWhole = L"whole";
    std::map<long, cppstring> m_Items{{2, L"two"}, {3, L"three"}};
    bool m_bWritable = true;
};

// One row sets up a node and its provider, then gives the value expected at first, whether it is
// writable, and the value expected after trying to set "new".
struct SValueRow
{
    const char* m_pName;
    int32_t m_nKind;
    long m_nItem;
    bool m_bWritable;
    const wchar_t* m_pValue;
    bool m_bReadWritable;
    const wchar_t* m_pAfterSet;
};

// The fixture base is already a test class, so the parameter comes in through WithParamInterface
// rather than TestWithParam.
class GAccNodeValueTest : public TallyscopeTest, public ::testing::WithParamInterface<SValueRow>
{
};

TEST_P(GAccNodeValueTest, ComesFromItsKindAndProvider)
{
    ValueProvider provider;
    provider.m_bWritable = GetParam().m_bWritable;
    GAccNode node;
    node.m_nValueKind = GetParam().m_nKind;
    // The node refers to its provider by ID, not by pointer, so the provider must stay alive while
    // values are read and set.
    node.m_ProviderID = provider.GetID();
    node.m_nItemIndex = GetParam().m_nItem;
    // Set for each kind, so a provider row that returned "own" would show that the node had
    // ignored its provider.
    node.m_Value = L"own";
    EXPECT_EQ(node.GetValue(), GetParam().m_pValue);
    EXPECT_EQ(node.IsValueReadWritable(), GetParam().m_bReadWritable);
    // Called in read-only rows as well, where the value read back must be the old one.
    node.SetValue(L"new");
    EXPECT_EQ(node.GetValue(), GetParam().m_pAfterSet);
}

// A node's own value can't be changed through SetValue: that row still reads "own" afterwards. The
// unknown kind 7 has a working provider and a valid item, yet reads as empty and ignores the
// write.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GAccNodeValueTest,
    ::testing::Values(SValueRow{"Own", kAccValueOwn, -1, true, L"own", false, L"own"},
                      SValueRow{"Whole", kAccValueProvider, -1, true, L"whole", true, L"new"},
                      SValueRow{"WholeReadOnly", kAccValueProvider, -1, false, L"whole", false, L"whole"},
                      SValueRow{"Item", kAccValueProviderItem, 2, true, L"two", true, L"new"},
                      SValueRow{"ItemReadOnly", kAccValueProviderItem, 3, true, L"three", false, L"three"},
                      SValueRow{"UnknownKind", 7, 2, true, L"", false, L""}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST(GAccNode, NewNodeIsEmpty)
{
    const GAccNode node;
    EXPECT_TRUE(node.m_Title.empty());
    EXPECT_EQ(node.m_nValueKind, kAccValueOwn);
    EXPECT_EQ(node.m_ProviderID, 0u);
    // −1 stands for no item, since 0 could be a real index.
    EXPECT_EQ(node.m_nItemIndex, -1);
    EXPECT_EQ(node.m_pPressHandler, nullptr);
    EXPECT_EQ(node.m_nRole, kAccRoleNone);
    EXPECT_FALSE(node.m_bSelected || node.m_bVisible || node.m_bFlag1 || node.m_bFlag2);
}

TEST(GAccNode, EqualityAndHashCountBoundsProviderAndItemOnly)
{
    GAccNode first;
    first.m_Bounds = GRealRect(1, 2, 3, 4);
    first.m_ProviderID = 5;
    first.m_nItemIndex = 6;
    first.m_Title = L"One";
    GAccNode second = first;
    // Title and role now differ, yet the nodes must remain equal and share a hash.
    second.m_Title = L"Two";
    second.m_nRole = kAccRoleRow;
    EXPECT_TRUE(first.IsEqualTo(second));
    EXPECT_EQ(first.GetHashValue(), second.GetHashValue());
    // top 2 × 2 + left 1 + right 3 × 4 + bottom 4 × 8 + 5 << 4 + 6 << 5 = 4 + 1 + 12 + 32 + 80 + 192.
    EXPECT_EQ(first.GetHashValue(), 321u);

    second.m_nItemIndex = 7;
    EXPECT_FALSE(first.IsEqualTo(second));
    // Starts again from an exact copy so that the bounds are the only difference; half a unit is
    // enough to make the nodes unequal.
    second = first;
    second.m_Bounds.Offset(0.5, 0);
    EXPECT_FALSE(first.IsEqualTo(second));
    // An item index of -1 puts the sum past the integer range; equal nodes still hash alike.
    GAccNode noItem;
    GAccNode alsoNoItem;
    EXPECT_EQ(noItem.GetHashValue(), alsoNoItem.GetHashValue());
}

TEST(GAccNode, ShallowCopyTakesEverythingButTheChildren)
{
    GAccNode child;
    GAccNode node;
    node.m_Title = L"Table";
    node.m_Help = L"Help";
    node.m_nRole = kAccRoleTable;
    node.m_bSelected = true;
    node.m_Children.push_back(&child);
    // The copy is a separate heap object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<GAccNode> pCopy(node.ShallowCopy());
    EXPECT_EQ(pCopy->m_Title, L"Table");
    EXPECT_EQ(pCopy->m_Help, L"Help");
    EXPECT_EQ(pCopy->m_nRole, kAccRoleTable);
    EXPECT_TRUE(pCopy->m_bSelected);
    // The copy starts without children while the original keeps its own, so the two nodes don't
    // share a subtree.
    EXPECT_TRUE(pCopy->m_Children.empty());
    EXPECT_EQ(node.m_Children.size(), 1u);
}

// An owner that builds a one-node tree and counts what the platform was handed.
class CountingOwner : public GAccessibleMixin
{
public:
    GAccNode* AccRebuildTreeSelf() override
    {
        auto* pRoot = new GAccNode();
        // The running number in the title tells one rebuilt tree from the next.
        pRoot->m_Title = L"Tree " + std::to_wstring(++m_nBuilt);
        return pRoot;
    }
    // Only the pointers are recorded. Earlier ones may refer to a root that has since been
    // replaced, so compare them but don't dereference them.
    void OSAccNewTree(GAccNode* pRoot) override { m_vPresented.push_back(pRoot); }
    int m_nBuilt = 0;
    std::vector<GAccNode*> m_vPresented;
};

TEST(GAccessibleMixin, RebuildReplacesTheRootAndPresentsIt)
{
    // Without an override that builds a tree, a rebuild must leave the root null.
    GAccessibleMixin plain;
    plain.AccRebuildTree();
    EXPECT_EQ(plain.m_pAccRoot, nullptr);

    CountingOwner owner;
    owner.AccRebuildTree();
    owner.AccRebuildTree();
    ASSERT_NE(owner.m_pAccRoot, nullptr);
    EXPECT_EQ(owner.m_pAccRoot->m_Title, L"Tree 2");
    ASSERT_EQ(owner.m_vPresented.size(), 2u);
    // The root presented last must be the very object the owner now holds, not a copy or the
    // earlier tree.
    EXPECT_EQ(owner.m_vPresented.back(), owner.m_pAccRoot);
}
} // namespace
