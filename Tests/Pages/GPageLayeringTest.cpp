#include "Pages/GPage.h"

#include "GraphHelpers/GUIHelper.h"
#include "Graphs/GUIGraph2D.h"
#include "PageTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class GPageLayeringTest : public PageTest
{
protected:
    std::vector<TestPageObject*> AddSelected(const std::vector<GRealRect>& vBounds)
    {
        std::vector<TestPageObject*> vObjects;
        for (const GRealRect& bounds : vBounds)
        {
            vObjects.push_back(AddObject(bounds));
            vObjects.back()->m_bSelected = true;
        }
        return vObjects;
    }
    GUIHelper* AddHelper(GUIObject* pOwner, const GRealRect& bounds)
    {
        auto* pHelper = new GUIHelper(kStdObjectTypePageHelperDataStatistics, Page());
        pOwner->AddSubordinateObject(pHelper);
        pHelper->OS_XInitializeOSUIObject(Page());
        pHelper->SetXBounds(bounds);
        return pHelper;
    }
    // The child order as indexes into the objects.
    std::vector<std::size_t> Order(const std::vector<GStdObject*>& vObjects) const
    {
        std::vector<std::size_t> vOrder;
        for (uint64_t nID : Page()->GetChildIDVector())
        {
            for (std::size_t i = 0; i < vObjects.size(); ++i)
            {
                if (vObjects[i]->GetID() == nID)
                    vOrder.push_back(i);
            }
        }
        return vOrder;
    }
};

struct SAlignCase
{
    const char* m_pName;
    GMsg::EMessage m_eMessage;
    std::vector<GRealRect> m_vBefore;
    std::vector<bool> m_vLocked;
    std::vector<GRealRect> m_vAfter;
};

class GPageAlignTest : public GPageLayeringTest, public testing::WithParamInterface<SAlignCase>
{
};
} // namespace

TEST_P(GPageAlignTest, MovesOrPlacesEachUnlockedObjectByTheReference)
{
    const SAlignCase& c = GetParam();
    std::vector<TestPageObject*> vObjects = AddSelected(c.m_vBefore);
    for (std::size_t i = 0; i < c.m_vLocked.size(); ++i)
        vObjects[i]->m_bLocked = c.m_vLocked[i];
    ASSERT_TRUE(Page()->IsEnabledForMessage(c.m_eMessage));
    Page()->Message(c.m_eMessage, nullptr);
    for (std::size_t i = 0; i < vObjects.size(); ++i)
        ExpectRect(vObjects[i]->GetXBounds(), c.m_vAfter[i], 1e-9);
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GPageAlignTest,
    testing::Values(
        SAlignCase{"tops", GMsg::kAlignTops, {{1, 1, 2, 2}, {3, 2, 4, 4}}, {}, {{1, 1, 2, 2}, {3, 1, 4, 3}}},
        SAlignCase{"lefts",
                   GMsg::kAlignLefts,
                   {{1, 1, 2, 2}, {2, 3, 3, 4}, {3, 4, 5, 5}},
                   {},
                   {{1, 1, 2, 2}, {1, 3, 2, 4}, {1, 4, 3, 5}}},
        SAlignCase{"rights",
                   GMsg::kAlignRights,
                   {{1, 1, 4, 2}, {2, 3, 5, 4}, {3, 4, 6, 5}},
                   {},
                   {{3, 1, 6, 2}, {3, 3, 6, 4}, {3, 4, 6, 5}}},
        SAlignCase{
            "bottoms", GMsg::kAlignBottoms, {{1, 1, 2, 2}, {3, 2, 4, 4}}, {}, {{1, 3, 2, 4}, {3, 2, 4, 4}}},
        SAlignCase{"horizontalCentres",
                   GMsg::kAlignHorizontalCentres,
                   {{1, 1, 2, 2}, {4, 3, 5, 4}},
                   {},
                   {{2.5, 1, 3.5, 2}, {2.5, 3, 3.5, 4}}},
        SAlignCase{"verticalCentres",
                   GMsg::kAlignVerticalCentres,
                   {{1, 1, 2, 2}, {4, 3, 5, 4}},
                   {},
                   {{1, 2, 2, 3}, {4, 2, 5, 3}}},
        // Ordered by their left edges, whatever their order among the children.
        SAlignCase{"spaceAcrossByLeftEdges",
                   GMsg::kSpaceAcross,
                   {{3.05, 1, 4.05, 2}, {0, 2, 1, 3}},
                   {},
                   {{2.05, 1, 4.05, 3}, {0, 1, 2, 3}}},
        SAlignCase{"spaceDown",
                   GMsg::kSpaceDown,
                   {{1, 0, 2, 1}, {1, 3.05, 2, 4.05}},
                   {},
                   {{1, 0, 2, 2}, {1, 2.05, 2, 4.05}}},
        // A locked object keeps its place but still takes its slot.
        SAlignCase{"spaceAcrossLockedKeepsItsSlot",
                   GMsg::kSpaceAcross,
                   {{0, 1, 1, 2}, {1.5, 1, 2, 2}, {3.05, 1, 6.1, 2}},
                   {false, true, false},
                   {{0, 1, 2, 2}, {1.5, 1, 2, 2}, {4.1, 1, 6.1, 2}}},
        SAlignCase{"sameWidthTakesTheFirstInChildOrder",
                   GMsg::kSameWidth,
                   {{1, 1, 2, 2}, {3, 3, 6, 4}},
                   {},
                   {{1, 1, 2, 2}, {3, 3, 4, 4}}},
        SAlignCase{
            "sameHeight", GMsg::kSameHeight, {{1, 1, 2, 3}, {3, 3, 6, 4}}, {}, {{1, 1, 2, 3}, {3, 3, 6, 5}}}),
    [](const testing::TestParamInfo<SAlignCase>& info) { return info.param.m_pName; });

TEST_F(GPageLayeringTest, HelpersOfOneGraphAlignAmongThemselvesAndKeepTheirOffsets)
{
    GUIGraph2D* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    pGraph->SetXBounds(GRealRect(1, 1, 5, 4));
    GUIHelper* pFirst = AddHelper(pGraph, GRealRect(2, 2, 3, 2.5));
    GUIHelper* pSecond = AddHelper(pGraph, GRealRect(3, 3, 3.5, 3.5));
    pGraph->m_bSelected = pFirst->m_bSelected = true;
    // A graph and one helper: no group of two to align.
    EXPECT_FALSE(Page()->IsEnabledForMessage(GMsg::kAlignLefts));
    pSecond->m_bSelected = true;
    ASSERT_TRUE(Page()->IsEnabledForMessage(GMsg::kAlignLefts));
    Page()->Message(GMsg::kAlignLefts, nullptr);
    EXPECT_DOUBLE_EQ(pSecond->GetXBounds().left, 2);
    EXPECT_DOUBLE_EQ(pSecond->m_SubordinateOffset.x, 1);
    EXPECT_DOUBLE_EQ(pSecond->m_SubordinateOffset.y, 2);
    EXPECT_EQ(pGraph->GetXBounds(), GRealRect(1, 1, 5, 4));
}

TEST_F(GPageLayeringTest, AlignmentIsDisabledWhenEverySelectedObjectIsLocked)
{
    std::vector<TestPageObject*> vObjects = AddSelected({{1, 1, 2, 2}, {2, 2, 3, 3}, {3, 3, 4, 4}});
    for (TestPageObject* pObject : vObjects)
        pObject->m_bLocked = true;
    EXPECT_FALSE(Page()->IsEnabledForMessage(GMsg::kAlignTops));
    vObjects[1]->m_bLocked = false;
    EXPECT_TRUE(Page()->IsEnabledForMessage(GMsg::kAlignTops));
}

struct SLayerCase
{
    const char* m_pName;
    GMsg::EMessage m_eMessage;
    // Objects 0 to 3 are plain; the graph 4 owns helpers 5 and 6, in the children after object 1.
    std::vector<std::size_t> m_vSelected;
    std::vector<std::size_t> m_vOrder;
};

class GPageLayerTest : public GPageLayeringTest, public testing::WithParamInterface<SLayerCase>
{
};

TEST_P(GPageLayerTest, ReordersTheSelectionWithSubordinatesFollowingTheirOwner)
{
    const SLayerCase& c = GetParam();
    std::vector<GStdObject*> vObjects;
    for (int i = 0; i < 2; ++i)
        vObjects.push_back(AddObject(GRealRect(i, 1, i + 1, 2)));
    GUIGraph2D* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    for (int i = 2; i < 4; ++i)
        vObjects.push_back(AddObject(GRealRect(i, 1, i + 1, 2)));
    vObjects.push_back(pGraph);
    vObjects.push_back(AddHelper(pGraph, GRealRect(1, 1, 2, 2)));
    vObjects.push_back(AddHelper(pGraph, GRealRect(1, 1, 2, 2)));
    ASSERT_EQ(Order(vObjects), (std::vector<std::size_t>{0, 1, 4, 5, 6, 2, 3}));
    for (std::size_t i : c.m_vSelected)
        dynamic_cast<GUIObject*>(vObjects[i])->m_bSelected = true;
    Page()->Message(c.m_eMessage, nullptr);
    EXPECT_EQ(Order(vObjects), c.m_vOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GPageLayerTest,
    testing::Values(
        SLayerCase{"graphToFrontTakesItsHelpers", GMsg::kLayerToFront, {4}, {0, 1, 2, 3, 4, 5, 6}},
        SLayerCase{"toBack", GMsg::kLayerToBack, {3}, {3, 0, 1, 4, 5, 6, 2}},
        SLayerCase{"forwardPassesOneObject", GMsg::kLayerForward, {0}, {1, 0, 4, 5, 6, 2, 3}},
        SLayerCase{"forwardPassesTheGraphWithItsHelpers", GMsg::kLayerForward, {1}, {0, 4, 5, 6, 1, 2, 3}},
        SLayerCase{"frontmostForwardStays", GMsg::kLayerForward, {3}, {0, 1, 4, 5, 6, 2, 3}},
        SLayerCase{"backmostBackwardStays", GMsg::kLayerBackward, {0}, {0, 1, 4, 5, 6, 2, 3}},
        SLayerCase{"backward", GMsg::kLayerBackward, {2}, {0, 1, 2, 4, 5, 6, 3}},
        SLayerCase{"selectedHelperToTheEndOfItsSiblings", GMsg::kLayerToFront, {5}, {0, 1, 4, 6, 5, 2, 3}}),
    [](const testing::TestParamInfo<SLayerCase>& info) { return info.param.m_pName; });

TEST_F(GPageLayeringTest, ToBackEndsALocalEditAndGivenObjectsMoveWithoutChangingTheSelection)
{
    TestPageObject* pBack = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pText = AddObject(GRealRect(3, 3, 4, 4));
    pText->m_bSelected = true;
    pText->Activate(L"area");
    Page()->Message(GMsg::kLayerToBack, nullptr);
    EXPECT_EQ(pText->m_vDeactivated, std::vector<bool>{true});
    EXPECT_EQ(Page()->GetChildIDVector(), (std::vector<uint64_t>{pText->GetID(), pBack->GetID()}));

    Brain()->m_UndoStack.clear();
    Page()->MoveObjectsToFront({pText->GetID()});
    EXPECT_EQ(Page()->GetChildIDVector(), (std::vector<uint64_t>{pBack->GetID(), pText->GetID()}));
    Page()->MoveObjectsToBack({pText->GetID()});
    EXPECT_EQ(Page()->GetChildIDVector().front(), pText->GetID());
    EXPECT_EQ(Page()->GetSelectedObjectIDs(), std::vector<uint64_t>{pText->GetID()});
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
}
