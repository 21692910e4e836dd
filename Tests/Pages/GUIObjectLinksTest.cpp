/*
 * Checks the ties between page objects: subordination, which places an object directly above the
 * one it belongs to, and the X and Y links, which are lists of IDs. Both depend on broadcasting: a
 * subordinate is found only while its object broadcasts to it, and linking registers the linked
 * objects as listeners. Ties are held as IDs and looked up during a walk, so an ID can outlast its
 * object and has to be skipped. X and Y links share one table of cases, and separate tests cover
 * where they differ, mainly in when a list is pruned.
 */
#include "Pages/GUIObject.h"

#include "PageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class GUIObjectLinksTest : public PageObjectTest
{
protected:
    // A new object made subordinate to the parent.
    TestPageObject* Subordinate(GUIObject* pParent)
    {
        auto* pChild = new TestPageObject(Page());
        pParent->AddSubordinateObject(pChild);
        // The view is set up only after the object has joined the page's children, whose order the
        // views are later compared with.
        pChild->OS_XInitializeOSUIObject(Page());
        return pChild;
    }

    // Turns objects into IDs for comparison. Entries are dereferenced, so the list must not hold
    // null.
    static std::vector<uint64_t> IDs(const std::vector<GStdObject*>& vObjects)
    {
        std::vector<uint64_t> vIDs;
        for (GStdObject* pObject : vObjects)
            vIDs.push_back(pObject->GetID());
        return vIDs;
    }
};
} // namespace

TEST_F(GUIObjectLinksTest, SubordinatesStackDirectlyAboveTheirObjectInOrder)
{
    TestPageObject* pParent = AddObject(GRealRect(1, 1, 2, 2));
    // Added before the subordinates, this object must still end up above them: they are inserted
    // right after their parent, not at the end of the page's list.
    TestPageObject* pAbove = AddObject(GRealRect(3, 3, 4, 4));
    EXPECT_TRUE(pParent->GetSubordinateObjects(kStdObjectTypeNone).empty());
    TestPageObject* pFirst = Subordinate(pParent);
    TestPageObject* pSecond = Subordinate(pParent);
    EXPECT_EQ(Page()->GetChildIDVector(),
              (std::vector<uint64_t>{pParent->GetID(), pFirst->GetID(), pSecond->GetID(), pAbove->GetID()}));
    // kStdObjectTypeNone does not filter by type, while the query for text objects further down
    // finds none among the same subordinates.
    EXPECT_EQ(pParent->GetSubordinateObjectIDs(kStdObjectTypeNone),
              (std::vector<uint64_t>{pFirst->GetID(), pSecond->GetID()}));
    // Subordination does not change ownership in the tree: the page remains the parent, and the
    // subordinate relation is held beside it.
    EXPECT_EQ(pFirst->GetParent(), Page());
    EXPECT_TRUE(pFirst->IsSubordinate());
    EXPECT_EQ(pFirst->GetSubordinateToPtr(), pParent);
    EXPECT_TRUE(pParent->GetSubordinateObjects(kStdObjectTypePageText).empty());

    // Restacked, the page's views follow the child order.
    const int32_t nRestackings = Page()->GetView()->m_nRestackings;
    EXPECT_GT(nRestackings, 0);
    Page()->OSFinishLayering();
    EXPECT_EQ(Page()->GetView()->m_nRestackings, nRestackings + 1);
    EXPECT_EQ(
        Page()->GetView()->GetSubviews(),
        (std::vector<GXView*>{pParent->GetView(), pFirst->GetView(), pSecond->GetView(), pAbove->GetView()}));
}

TEST_F(GUIObjectLinksTest, TaggedSubordinateIsDetachedAndAllSubordinatesCanBeTagged)
{
    TestPageObject* pParent = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pFirst = Subordinate(pParent);
    TestPageObject* pSecond = Subordinate(pParent);
    // Tagging one subordinate also ends the broadcasting to it. It drops out of the ordinary list
    // and is then reported as detached.
    pParent->TagSubordinate(pFirst->GetID());
    EXPECT_TRUE(pFirst->IsTagged());
    EXPECT_EQ(IDs(pParent->GetSubordinateObjects(kStdObjectTypeNone)),
              (std::vector<uint64_t>{pSecond->GetID()}));
    EXPECT_EQ(IDs(pParent->GetDetachedSubordinateObjects()), (std::vector<uint64_t>{pFirst->GetID()}));
    // Here the tag is set without touching the broadcasting, so the second object remains a proper
    // subordinate.
    pParent->TagAllSubordinates();
    EXPECT_TRUE(pSecond->IsTagged());
    EXPECT_TRUE(pParent->IsBroadcastingTo(pSecond->GetID())) << "tagging them all detaches none";
}

TEST_F(GUIObjectLinksTest, DeepSubordinatesListEachLevelBeforeTheOnesFoundEarlier)
{
    TestPageObject* pParent = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pA = Subordinate(pParent);
    TestPageObject* pB = Subordinate(pParent);
    TestPageObject* pC = Subordinate(pA);
    // The two numbers must be gone afterwards: the call replaces the contents of the vector and
    // does not append to them.
    std::vector<uint64_t> vIDs{999, 998};
    pParent->GetDeepSubordinateIDs(&vIDs);
    // A and B form the first level. C, found below A, is put in front of them, so deeper objects
    // come first.
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{pC->GetID(), pA->GetID(), pB->GetID()}));

    // The closure walks what it appends, and an ID listed twice is followed twice.
    std::vector<uint64_t> vClosure{pParent->GetID(), pA->GetID()};
    GUIObject::AddAllSubordinateObjects(&vClosure);
    EXPECT_EQ(vClosure, (std::vector<uint64_t>{pParent->GetID(), pA->GetID(), pA->GetID(), pB->GetID(),
                                               pC->GetID(), pC->GetID()}));

    // Selection reaches subordinates at any depth, C included, but leaves the object that was
    // asked alone.
    pParent->SelectSubordinateObjects(true);
    EXPECT_TRUE(pA->m_bSelected && pB->m_bSelected && pC->m_bSelected);
    EXPECT_FALSE(pParent->m_bSelected);
    bool bDeselect = false;
    // The message carries the wanted state as a pointer to bool.
    pParent->Message(GMsg::kSelectSubordinates, &bDeselect);
    EXPECT_FALSE(pA->m_bSelected || pB->m_bSelected || pC->m_bSelected);
}

TEST_F(GUIObjectLinksTest, ReLayeringLiftsSubordinatesOutAndPutsThemBehindTheirObject)
{
    TestPageObject* pParent = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pA = Subordinate(pParent);
    TestPageObject* pB = Subordinate(pParent);
    TestPageObject* pC = Subordinate(pA);
    // Subordinates of both levels leave the page's child list and wait in temporary lists held by
    // the objects.
    pParent->BuildTempSubordinateList();
    EXPECT_EQ(Page()->GetChildIDVector(), (std::vector<uint64_t>{pParent->GetID()}));
    std::list<GStdObject*> lDisplay{pParent};
    // The walk goes depth first: C follows A directly and so comes before B, although B is one
    // level higher.
    pParent->CollapseTempSubordinateList(&lDisplay);
    EXPECT_EQ(std::vector<GStdObject*>(lDisplay.begin(), lDisplay.end()),
              (std::vector<GStdObject*>{pParent, pA, pC, pB}));
    EXPECT_TRUE(pParent->m_tempSubordinateList.empty());
    // The lifted objects are in none of the page's lists until the rebuilt order is handed back,
    // so this step has to follow.
    Page()->SetChildPtrList(lDisplay);
}

TEST_F(GUIObjectLinksTest, ScalingTheObjectScalesItsSubordinatesOffsets)
{
    TestPageObject* pParent = AddObject(GRealRect(1, 1, 3, 2));
    TestPageObject* pChild = Subordinate(pParent);
    pChild->m_SubordinateOffset = SRealPoint{0.5, 0.25};
    // The width grows from 2 to 4 and the height from 1 to 3, so the offset is scaled by 2 and by
    // 3: 0.5 becomes 1.0 and 0.25 becomes 0.75.
    pParent->ResizeInternalObjects(GRealRect(1, 1, 3, 2), GRealRect(1, 1, 5, 4));
    EXPECT_EQ(pChild->m_SubordinateOffset, (SRealPoint{1.0, 0.75}));
}

TEST_F(GUIObjectLinksTest, ReadSubordinateNeedsItsParentToListen)
{
    TestPageObject* pParent = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pChild = AddObject(GRealRect(1, 1, 2, 2));
    // Storing the ID in the child is only half of the relation. The parent does not broadcast to
    // the child yet and so does not list it.
    pChild->m_subordinateToID = pParent->GetID();
    EXPECT_TRUE(pParent->GetSubordinateObjects(kStdObjectTypeNone).empty());
    pChild->ValidateObjectIDs();
    // Validation keeps the ID because its object exists.
    EXPECT_EQ(pChild->m_subordinateToID, pParent->GetID());
}

// X and Y links behave alike: one table runs each case for both.
struct SLinkKind
{
    const char* m_pName;
    std::function<void(GUIObject*, const std::vector<uint64_t>&)> m_Set;
    std::function<void(GUIObject*, const std::vector<uint64_t>&)> m_Add;
    std::function<void(GUIObject*, const std::vector<uint64_t>&)> m_Remove;
    std::function<void(GUIObject*)> m_Unlink;
    // Reads the member directly, since GetYLinkIDs would prune the list and hide what was really
    // stored.
    std::function<std::vector<uint64_t>(GUIObject*)> m_Stored;
};

const SLinkKind kLinkKinds[] = {
    {"X", [](GUIObject* p, const std::vector<uint64_t>& v) { p->SetXLinkIDs(v); },
     [](GUIObject* p, const std::vector<uint64_t>& v) { p->AddXLinkIDs(v); },
     [](GUIObject* p, const std::vector<uint64_t>& v) { p->RemoveXLinkIDs(v); },
     [](GUIObject* p) { p->UnlinkX(); }, [](GUIObject* p) { return p->m_xLinkIDs; }},
    {"Y", [](GUIObject* p, const std::vector<uint64_t>& v) { p->SetYLinkIDs(v); },
     [](GUIObject* p, const std::vector<uint64_t>& v) { p->AddYLinkIDs(v); },
     [](GUIObject* p, const std::vector<uint64_t>& v) { p->RemoveYLinkIDs(v); },
     [](GUIObject* p) { p->UnlinkY(); }, [](GUIObject* p) { return p->m_yLinkIDs; }},
};

class GUIObjectLinkKindTest : public GUIObjectLinksTest, public testing::WithParamInterface<SLinkKind>
{
};

TEST_P(GUIObjectLinkKindTest, SettingDropsTheOwnIDAndListensToTheRest)
{
    const SLinkKind& kind = GetParam();
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pOther = AddObject(GRealRect(3, 3, 4, 4));
    kind.m_Set(pObject, {pObject->GetID(), pOther->GetID(), 12345});
    // 12345 stays: setting links filters out the own ID but does not check that the others name an
    // object.
    EXPECT_EQ(kind.m_Stored(pObject), (std::vector<uint64_t>{pOther->GetID(), 12345}));
    EXPECT_TRUE(pObject->IsBroadcastingTo(pOther->GetID()));
    EXPECT_FALSE(pObject->IsBroadcastingTo(pObject->GetID()));
}

TEST_P(GUIObjectLinkKindTest, LinkingToOneMemberOfAChainLinksToTheWholeChain)
{
    const SLinkKind& kind = GetParam();
    TestPageObject* pA = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pB = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pC = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pNew = AddObject(GRealRect(1, 1, 2, 2));
    kind.m_Set(pA, {pB->GetID()});
    kind.m_Set(pB, {pC->GetID()});
    // The group is gathered by following links from B, which yields B and then C. A is not found,
    // because links are followed in their own direction only.
    kind.m_Add(pNew, {pB->GetID()});
    EXPECT_EQ(kind.m_Stored(pNew), (std::vector<uint64_t>{pB->GetID(), pC->GetID()}))
        << "B's group reaches C; A links to B but B not back to A";
    // Now B links to A as well, so the walk from B reaches all three. The new object's list is
    // emptied first to make the result independent of the earlier links.
    kind.m_Set(pB, {pA->GetID(), pC->GetID()});
    kind.m_Set(pNew, {});
    kind.m_Add(pNew, {pB->GetID()});
    // The group is pruned before it is added, which orders it by ID.
    EXPECT_EQ(kind.m_Stored(pNew), (std::vector<uint64_t>{pA->GetID(), pB->GetID(), pC->GetID()}));
    for (TestPageObject* pMember : {pA, pB, pC})
        EXPECT_TRUE(pNew->IsBroadcastingTo(pMember->GetID()));
    // Adding a group is one-sided: the members' own lists stay as they were.
    EXPECT_TRUE(kind.m_Stored(pA) == std::vector<uint64_t>{pB->GetID()})
        << "only the object asked gains links";
}

TEST_P(GUIObjectLinkKindTest, RemovingUnregistersEvenIDsTheListDidNotHold)
{
    const SLinkKind& kind = GetParam();
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pLinked = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pListener = AddObject(GRealRect(1, 1, 2, 2));
    kind.m_Set(pObject, {pLinked->GetID()});
    // The listener is registered without being in the link list, which sets up the case of
    // removing an ID that the list does not hold.
    pObject->RegisterListener(pListener->GetID());
    kind.m_Remove(pObject, {pListener->GetID()});
    EXPECT_EQ(kind.m_Stored(pObject), (std::vector<uint64_t>{pLinked->GetID()}));
    EXPECT_FALSE(pObject->IsBroadcastingTo(pListener->GetID()));

    // Unlinking takes this object out of every object it is linked to.
    kind.m_Set(pLinked, {pObject->GetID(), pListener->GetID()});
    // The objects to visit come from this object's own list, so the linked object is reached
    // because it is still listed there. Its other link, to the listener, must survive.
    kind.m_Unlink(pObject);
    EXPECT_TRUE(kind.m_Stored(pObject).empty());
    EXPECT_EQ(kind.m_Stored(pLinked), (std::vector<uint64_t>{pListener->GetID()}));
    EXPECT_FALSE(pLinked->IsBroadcastingTo(pObject->GetID()));
}

TEST_P(GUIObjectLinkKindTest, AnIDWhoseObjectIsGoneIsSkippedWithATrace)
{
    const SLinkKind& kind = GetParam();
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pLinked = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pGone = AddObject(GRealRect(1, 1, 2, 2));
    // The ID is copied now because the pointer must not be used once the object has been deleted.
    const uint64_t nGone = pGone->GetID();
    kind.m_Set(pObject, {nGone, pLinked->GetID()});
    kind.m_Set(pLinked, {nGone});
    // Deletion comes after the links are set, which leaves the ID dangling in the lists.
    GStdObject::DeleteObject(Page(), nGone);

    StTraceCapture trace;
    TestPageObject* pNew = AddObject(GRealRect(1, 1, 2, 2));
    kind.m_Add(pNew, {nGone, pObject->GetID()});
    std::vector<uint64_t> vGroup;
    // Wrapping the name in a string compares characters; comparing two char pointers would compare
    // addresses.
    if (std::string(kind.m_pName) == "X")
        pObject->GetAllXLinks(&vGroup);
    else
        pObject->GetAllYLinks(&vGroup);
    // The group begins with the object asked, followed by what its links reach, without the ID
    // that names nothing.
    EXPECT_EQ(vGroup, (std::vector<uint64_t>{pObject->GetID(), pLinked->GetID()}));
    kind.m_Unlink(pObject);
    // Stored X links keep a dangling ID until they are pruned, and every walk passes over it; Y links are
    // pruned as they are read, so only the list handed in holds one.
    EXPECT_GE(trace.Count(L"names no page object"), std::string(kind.m_pName) == "X" ? 4u : 1u);
    EXPECT_TRUE(kind.m_Stored(pObject).empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, GUIObjectLinkKindTest, testing::ValuesIn(kLinkKinds),
                         [](const testing::TestParamInfo<SLinkKind>& info) { return info.param.m_pName; });

TEST_F(GUIObjectLinksTest, YLinksArePrunedWhenReadAndXLinksKeptAsStored)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pLinked = AddObject(GRealRect(1, 1, 2, 2));
    pObject->m_xLinkIDs = {pLinked->GetID(), pLinked->GetID(), 424242};
    pObject->m_yLinkIDs = {pLinked->GetID(), pLinked->GetID(), 424242};
    EXPECT_EQ(pObject->GetXLinkIDs().size(), 3u);
    // The getter also rewrites the stored list: the duplicate and 424242 are gone from the member
    // afterwards.
    EXPECT_EQ(pObject->GetYLinkIDs(), (std::vector<uint64_t>{pLinked->GetID()}));
    EXPECT_EQ(pObject->m_yLinkIDs.size(), 1u);
}

TEST_F(GUIObjectLinksTest, ColumnQueryStopsAtTheFirstLinkedObjectUsingTheColumn)
{
    TestPageObject* pMeter = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pFirst = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pSecond = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pGone = AddObject(GRealRect(1, 1, 2, 2));
    pFirst->m_nColumnID = 77;
    pSecond->m_nColumnID = 77;
    EXPECT_FALSE(pMeter->IsColumnInYLinks(77));
    // The order matters: the deleted object comes first and must be passed over, then the first
    // match has to end the search before the second object is asked.
    pMeter->m_yLinkIDs = {pGone->GetID(), pFirst->GetID(), pSecond->GetID()};
    GStdObject::DeleteObject(Page(), pGone->GetID());
    StTraceCapture trace;
    EXPECT_TRUE(pMeter->IsColumnInYLinks(77));
    EXPECT_EQ(pFirst->m_nColumnQueries, 1);
    EXPECT_EQ(pSecond->m_nColumnQueries, 0);
    // No object uses column 78, so the search goes through the whole list and asks the second
    // object for the first time.
    EXPECT_FALSE(pMeter->IsColumnInYLinks(78));
    EXPECT_EQ(pSecond->m_nColumnQueries, 1);
    // One trace for each of the two searches shows that the query does not prune the dangling ID
    // from the list.
    EXPECT_EQ(trace.Count(L"names no page object"), 2u);
}

TEST_F(GUIObjectLinksTest, ClosureOfSubordinatesSkipsAnIDWhoseObjectIsGone)
{
    TestPageObject* pParent = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pChild = Subordinate(pParent);
    StTraceCapture trace;
    std::vector<uint64_t> vIDs{31337, pParent->GetID()};
    GUIObject::AddAllSubordinateObjects(&vIDs);
    // The unknown ID stays in its place and contributes nothing, and the walk goes on to the
    // parent behind it.
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{31337, pParent->GetID(), pChild->GetID()}));
    EXPECT_EQ(trace.Count(L"names no page object"), 1u);
}

TEST_F(GUIObjectLinksTest, LinkingAnObjectToItsOwnListEnds)
{
    TestPageObject* pA = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pB = AddObject(GRealRect(1, 1, 2, 2));
    pA->SetXLinkIDs({pB->GetID()});
    pB->SetXLinkIDs({pA->GetID()});
    // B's group is A and B; A gains B once more and the walk ends with the list it was given.
    pA->AddXLinkIDs(pA->m_xLinkIDs);
    EXPECT_EQ(pA->m_xLinkIDs, (std::vector<uint64_t>{pB->GetID(), pB->GetID()}));
}
