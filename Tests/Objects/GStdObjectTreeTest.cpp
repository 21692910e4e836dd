/*
 * Exercises the object tree: how IDs are given out and looked up, how children are linked,
 * queried, moved and deleted, and how colliding IDs are repaired after a read. The ID map, the
 * counter m_idIncrementor, gvDuplicateIDs and the message queue are shared by the whole process,
 * so tests measure new IDs against the current counter. Passing a parent to a constructor does not
 * link the child; insertion into the parent's list does, and a parent destroys the children it
 * holds. Repair has a fixed order: StartDuplicateIDTracking tags what exists, reads that collide
 * record pairs, and EndDuplicateIDTracking rewrites the references.
 */
#include "Objects/GStdObject.h"

#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GMessenger.h"
#include "Objects/GTemporaryObjects.h"
#include "Objects/ObjectTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Each pointer must be non-null, since its ID is read without a check. GetStdObjectList can return
// null entries, so the lookup test compares pointers instead of using this helper.
std::vector<uint64_t> IDsOf(const std::vector<GStdObject*>& v)
{
    std::vector<uint64_t> vIDs;
    for (const GStdObject* p : v)
        vIDs.push_back(p->GetID());
    return vIDs;
}

std::vector<uint64_t> IDsOf(const std::list<GStdObject*>& l)
{
    return IDsOf(std::vector<GStdObject*>(l.begin(), l.end()));
}

// Core objects pass the tree's bookkeeping messages down to their children, as the application's
// routing does.
int64_t PassDown(RecordingObject& self, GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kSetTagged:
    case GMsg::kCollectUntagged:
    case GMsg::kCollectTagged:
    case GMsg::kRemoveNullListeners:
    case GMsg::kCheckHeldObjectIDs:
    case GMsg::kIDsRenumbered:
        // The qualified call goes straight to the base handling. A plain call to Message would
        // come back to this handler and recurse without end.
        self.GStdObject::Message(eMessage, pData);
        // The last argument asks each child even if an earlier one gives a nonzero answer;
        // otherwise part of the tree could miss the bookkeeping.
        self.MessageToAllChildren(eMessage, pData, true);
        // Zero and not kPassOn, because the base handling has already run. Passing on would run it
        // twice, and kCollectUntagged, for example, would list the object twice.
        return 0;
    default:
        return RecordingObject::kPassOn;
    }
}

std::vector<GMsg::EMessage> WithoutIDPairMessages(std::vector<GMsg::EMessage> v)
{
    // The vector is the function's own copy, so the object's record stays whole. Erasing keeps the
    // order of the remaining messages, and the check on the closing messages depends on that
    // order.
    std::erase_if(v,
                  [](GMsg::EMessage e) { return e == GMsg::kReplaceOldID || e == GMsg::kFollowDuplicate; });
    return v;
}
} // namespace

class GStdObjectTreeTest : public ObjectTreeTest
{
};

// ---- Identity

TEST(GStdObjectIdentityTest, FirstNonSingletonObjectOfTheProcessGets100AndTheNext101)
{
    // A fresh process, so that no earlier test has advanced the counter.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program anew for this statement, where a plain fork
    // would inherit the advanced counter. The child can report only through its exit code: 0 when
    // the IDs are 100 and 101, otherwise 1.
    EXPECT_EXIT(
        {
            GStdObject first(kStdObjectTypeDataSet, nullptr);
            GStdObject second(kStdObjectTypePage, nullptr);
            std::exit(first.GetID() == 100 && second.GetID() == 101 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(GStdObjectTreeTest, NonSingletonIDsGrowByOneAndNextIDAdvancesTheCounter)
{
    GStdObject a(kStdObjectTypeDataColumn, nullptr);
    GStdObject b(kStdObjectTypeDataColumn, nullptr);
    EXPECT_GE(a.GetID(), kFirstNonSingletonID);
    EXPECT_EQ(b.GetID(), a.GetID() + 1);
    // Asking for an ID uses it up even if no object takes it, so the next object made gets the
    // number after it.
    const uint64_t nNext = GStdObject::NextID(kStdObjectTypePage);
    EXPECT_EQ(nNext, b.GetID() + 1);
    // A singleton type answers with its fixed ID and leaves the counter alone, which is why c
    // still gets nNext + 1.
    EXPECT_EQ(GStdObject::NextID(kStdObjectTypeDocument), 5u);
    GStdObject c(kStdObjectTypePage, nullptr);
    EXPECT_EQ(c.GetID(), nNext + 1);
}

TEST_F(GStdObjectTreeTest, SetIDIncrementorOnlyRaisesTheCounter)
{
    const uint64_t nBefore = GStdObject::m_idIncrementor;
    // A lower value is ignored. If the counter could go back, it would hand out IDs that living
    // objects already hold.
    GStdObject::SetIDIncrementor(nBefore - 1);
    EXPECT_EQ(GStdObject::m_idIncrementor, nBefore);
    GStdObject::SetIDIncrementor(nBefore + 50);
    EXPECT_EQ(GStdObject::m_idIncrementor, nBefore + 50);
}

TEST_F(GStdObjectTreeTest, NewObjectHasTheDefaultsOfTheTree)
{
    GStdObject parent(kStdObjectTypeDataSet, nullptr);
    GStdObject object(kStdObjectTypeDataColumn, &parent);
    EXPECT_TRUE(object.m_bWriteFlag);
    EXPECT_TRUE(object.IsVisible());
    EXPECT_TRUE(object.m_bListening);
    EXPECT_FALSE(object.IsTagged());
    EXPECT_EQ(object.m_nBroadcastEnabled, 0);
    EXPECT_EQ(object.GetParentID(), parent.GetID());
    EXPECT_EQ(parent.GetNumChildren(), 0u) << "the creator links the child";
    EXPECT_EQ(GStdObject::GetStdObjectPtr(object.GetID()), &object);
    EXPECT_EQ(GStdObject::GetStdObjectType(object.GetID()), kStdObjectTypeDataColumn);
    EXPECT_STREQ(object.GetClassnameString(), "GStdObject");
}

TEST_F(GStdObjectTreeTest, LookupsOfIDsWithoutObjectsGiveNullAndZero)
{
    uint64_t nGone = 0;
    {
        GStdObject object(kStdObjectTypeDataColumn, nullptr);
        nGone = object.GetID();
    }
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nGone), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectType(nGone), kStdObjectTypeNone);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(0), nullptr);
    GStdObject kept(kStdObjectTypePage, nullptr);
    // An ID without an object keeps its place as a null pointer. The result therefore lines up
    // with the request, and the caller has to check each entry before using it.
    const std::list<GStdObject*> lObjects = GStdObject::GetStdObjectList({kept.GetID(), nGone});
    EXPECT_THAT(std::vector<GStdObject*>(lObjects.begin(), lObjects.end()), ElementsAre(&kept, nullptr));
}

TEST_F(GStdObjectTreeTest, SecondSingletonTakesTheIDAndSurvivesTheDisplacedObjectsDestruction)
{
    auto pFirst = std::make_unique<GStdObject>(kStdObjectTypeDocument, nullptr);
    // A second singleton is not renumbered. It takes over the map entry while both objects carry
    // ID 5, so a destructor may erase the entry only if it still points to the object being
    // destroyed.
    GStdObject second(kStdObjectTypeDocument, nullptr);
    EXPECT_EQ(pFirst->GetID(), 5u);
    EXPECT_EQ(second.GetID(), 5u);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(5), &second);
    pFirst.reset();
    EXPECT_EQ(GStdObject::GetStdObjectPtr(5), &second)
        << "the displaced object must not erase the live entry";
}

TEST_F(GStdObjectTreeTest, ReadingAStoredIDKeepsItAndMovesTheCounterPastIt)
{
    GStdObject::StartDuplicateIDTracking();
    // The larger of 5000 and ten past the counter, so that no object made from the counter holds
    // this ID yet. With the counter at 200 it is 5000, with the counter at 6000 it is 6010.
    const uint64_t nStored = std::max<uint64_t>(5000, GStdObject::m_idIncrementor + 10);
    GStdObject first(kStdObjectTypeDataColumn, nullptr);
    first.SetID(nStored);
    GStdObject::SetIDIncrementor(first.GetID() + 1);
    EXPECT_EQ(first.GetID(), nStored);
    EXPECT_GE(GStdObject::m_idIncrementor, nStored + 1);

    const uint64_t nExpectedNew = GStdObject::m_idIncrementor;
    GStdObject second(kStdObjectTypeDataColumn, nullptr);
    const uint64_t nSecondOld = second.GetID();
    second.SetID(nStored);
    // The second object had already used nExpectedNew when it was made, so the ID it gets on the
    // collision is one higher. With the counter at 5001 it is made as 5001 and ends as 5002.
    EXPECT_EQ(second.GetID(), nExpectedNew + 1);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nStored), &first);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nSecondOld), nullptr) << "the old entry is removed";
    // Only the collision leaves a pair; the first object's move to a free ID left none.
    ASSERT_EQ(GStdObject::gvDuplicateIDs.size(), 1u);
    EXPECT_EQ(GStdObject::gvDuplicateIDs[0].m_nOldID, nStored);
    EXPECT_EQ(GStdObject::gvDuplicateIDs[0].m_nNewID, second.GetID());
    GStdObject::gvDuplicateIDs.clear();
}

TEST_F(GStdObjectTreeTest, ChangeOldIDToNewTakesTheLastMatchingPair)
{
    GStdObject::gvDuplicateIDs.clear();
    GStdObject::PushDuplicateIDPair({7, 100});
    GStdObject::PushDuplicateIDPair({7, 120});
    EXPECT_EQ(GStdObject::ChangeOldIDToNew(7), 120u);
    // An ID without a pair comes back unchanged, so a caller can convert any ID without first
    // asking whether it was renumbered.
    EXPECT_EQ(GStdObject::ChangeOldIDToNew(9), 9u);
    GStdObject::gvDuplicateIDs.clear();
}

// ---- Children

class GStdObjectChildrenTest : public ObjectTreeTest
{
protected:
    void SetUp() override
    {
        ObjectTreeTest::SetUp();
        m_pRoot = std::make_unique<RecordingObject>(kStdObjectTypePage);
        m_pA = AddChild(m_pRoot.get(), kStdObjectTypeDataSet);
        m_pB = AddChild(m_pRoot.get(), kStdObjectTypeDataColumn);
        m_pC = AddChild(m_pRoot.get(), kStdObjectTypeDataSet);
        // IDs rise in the order of these calls, not in tree order. A1x is the newest column
        // although B comes later in a walk through the tree, and the tests of the most recent ID
        // rest on this.
        m_pA1 = AddChild(m_pA, kStdObjectTypeDataColumn);
        m_pA1x = AddChild(m_pA1, kStdObjectTypeDataColumn);
        m_pC1 = AddChild(m_pC, kStdObjectTypeFunctionModel);
    }
    void TearDown() override
    {
        // Destroys the root with everything still linked below it, before the base fixture is torn
        // down. A child that a test has unlinked is no longer reached from here and has to be
        // deleted by that test.
        m_pRoot.reset();
        ObjectTreeTest::TearDown();
    }

    // Owns the whole tree. The raw pointers below only point into it and dangle once their object
    // is deleted, so tests save an ID before the deletion if they need it afterwards.
    std::unique_ptr<RecordingObject> m_pRoot;
    // root: A (set) [A1 (column) [A1x (column)]], B (column), C (set) [C1 (function model)]
    RecordingObject* m_pA = nullptr;
    RecordingObject* m_pB = nullptr;
    RecordingObject* m_pC = nullptr;
    RecordingObject* m_pA1 = nullptr;
    RecordingObject* m_pA1x = nullptr;
    RecordingObject* m_pC1 = nullptr;
};

TEST_F(GStdObjectChildrenTest, IndexAndIDQueriesFollowChildOrder)
{
    EXPECT_THAT(m_pRoot->GetChildIDVector(), ElementsAre(m_pA->GetID(), m_pB->GetID(), m_pC->GetID()));
    EXPECT_EQ(m_pRoot->GetChildIndex(m_pC->GetID()), 2);
    EXPECT_EQ(m_pRoot->GetChildIndex(m_pA1->GetID()), -1);
    EXPECT_EQ(m_pRoot->GetChildPtrByIndex(1), m_pB);
    EXPECT_EQ(m_pRoot->GetChildPtrByIndex(3), nullptr);
    // The plain queries see direct children only, so the grandchild A1 gives null here and -1 as
    // an index. The deep queries search the whole subtree, but an object is not its own deep
    // child.
    EXPECT_EQ(m_pRoot->GetChildPtrByID(m_pA1->GetID()), nullptr);
    EXPECT_EQ(m_pRoot->GetDeepChildPtrByID(m_pA1x->GetID()), m_pA1x);
    EXPECT_TRUE(m_pRoot->IsDeepChild(m_pC1->GetID()));
    EXPECT_FALSE(m_pRoot->IsDeepChild(m_pRoot->GetID()));
    // The order is pre-order: each child is followed at once by its own subtree, which puts A1 and
    // A1x before B.
    EXPECT_THAT(m_pRoot->GetDeepChildIDVector(), ElementsAre(m_pA->GetID(), m_pA1->GetID(), m_pA1x->GetID(),
                                                             m_pB->GetID(), m_pC->GetID(), m_pC1->GetID()));
}

TEST_F(GStdObjectChildrenTest, TypeQueriesDifferInDepthAndOrder)
{
    const uint64_t a = m_pA->GetID(), b = m_pB->GetID(), c = m_pC->GetID();
    const uint64_t a1 = m_pA1->GetID(), a1x = m_pA1x->GetID(), c1 = m_pC1->GetID();
    // The types are named in the opposite order to the first children, A being a set and B a
    // column, so the results show whether a query follows the types or the tree.
    const std::vector<EStdObjectType> vColumnThenSet{kStdObjectTypeDataColumn, kStdObjectTypeDataSet};

    EXPECT_THAT(IDsOf(m_pRoot->GetListOfChildPtrsByType(kStdObjectTypeDataSet)), ElementsAre(a, c));
    // kStdObjectTypeNone acts as a wildcard here and matches a child of whatever type.
    EXPECT_THAT(IDsOf(m_pRoot->GetListOfChildPtrsByType(kStdObjectTypeNone)), ElementsAre(a, b, c));
    // The list query goes type by type: first the column B, then the sets A and C. Its deep form
    // below groups in the same way, with A1, A1x and B ahead of A and C.
    EXPECT_THAT(IDsOf(m_pRoot->GetListOfChildPtrsByTypeVector(vColumnThenSet)), ElementsAre(b, a, c));
    EXPECT_THAT(IDsOf(m_pRoot->GetDeepListOfChildPtrsByType(kStdObjectTypeDataColumn)),
                ElementsAre(a1, a1x, b));
    EXPECT_THAT(IDsOf(m_pRoot->GetDeepListOfChildPtrsByTypeVector(vColumnThenSet)),
                ElementsAre(a1, a1x, b, a, c));
    EXPECT_THAT(IDsOf(m_pRoot->GetVectorOfChildPtrsByType(kStdObjectTypeDataColumn)), ElementsAre(b));
    // The vector query goes child by child instead, so the same types give A, B, C. Callers that
    // depend on order cannot swap the list and vector forms.
    EXPECT_THAT(IDsOf(m_pRoot->GetVectorOfChildPtrsByTypeVector(vColumnThenSet)), ElementsAre(a, b, c));
    // Two levels only: the great-grandchild A1x is missing.
    EXPECT_THAT(IDsOf(m_pRoot->GetDeepVectorOfChildPtrsByType(kStdObjectTypeDataColumn)), ElementsAre(a1, b));
    // A child's own matching children come before the child itself: A1, then A, then B, then C. C1
    // has neither type, and A1x lies too deep for this query.
    EXPECT_THAT(IDsOf(m_pRoot->GetDeepVectorOfChildPtrsByTypeVector(vColumnThenSet)),
                ElementsAre(a1, a, b, c));
    EXPECT_THAT(m_pRoot->GetChildIDVectorByType(kStdObjectTypeDataSet), ElementsAre(a, c));
    EXPECT_THAT(m_pRoot->GetDeepChildIDVectorByType(kStdObjectTypeDataColumn), ElementsAre(a1, a1x, b));
    EXPECT_THAT(m_pRoot->GetDeepChildIDVectorByType(kStdObjectTypeFunctionModel), ElementsAre(c1));
}

TEST_F(GStdObjectChildrenTest, TypesVectorWithWildcardListsAMatchingChildOncePerEntry)
{
    // B matches the wildcard and its own type and is listed twice, while A and C match the
    // wildcard only. A caller that needs distinct objects must not combine the wildcard with other
    // types.
    const std::vector<EStdObjectType> vTypes{kStdObjectTypeNone, kStdObjectTypeDataColumn};
    EXPECT_THAT(IDsOf(m_pRoot->GetVectorOfChildPtrsByTypeVector(vTypes)),
                ElementsAre(m_pA->GetID(), m_pB->GetID(), m_pB->GetID(), m_pC->GetID()));
}

TEST_F(GStdObjectChildrenTest, MostRecentIDByTypeSkipsTheExcludedID)
{
    // Most recent means the highest ID: A1x was made after A1 and B. An excluded ID of 0 excludes
    // nothing, and a result of 0 means that no object matched.
    EXPECT_EQ(m_pRoot->GetMostRecentIDByType(0, kStdObjectTypeDataColumn), m_pA1x->GetID());
    EXPECT_EQ(m_pRoot->GetMostRecentIDByType(0, kStdObjectTypeFunctionModel), m_pC1->GetID());
    EXPECT_EQ(m_pRoot->GetMostRecentIDByType(m_pC1->GetID(), kStdObjectTypeFunctionModel), 0u);
    EXPECT_EQ(m_pRoot->GetMostRecentIDByType(0, kStdObjectTypeSensor), 0u);
}

TEST_F(GStdObjectChildrenTest, MostRecentIDByTypeFollowsTheTreeAsObjectsComeGoAndMove)
{
    const uint64_t nA1x = m_pA1x->GetID();
    // Made outside the tree, in another tree, or held aside with its parent still set: not in the subtree.
    RecordingObject loose(kStdObjectTypeDataColumn, nullptr);
    RecordingObject otherRoot(kStdObjectTypePage, nullptr);
    AddChild(&otherRoot, kStdObjectTypeDataColumn);
    RecordingObject heldAside(kStdObjectTypeDataColumn, m_pC);
    // The three extra columns all have higher IDs than A1x, so a search by type alone or by parent
    // pointer would return one of them. Only membership in the child lists counts, and C lists
    // nothing but C1, hence its 0.
    EXPECT_EQ(m_pRoot->GetMostRecentIDByType(0, kStdObjectTypeDataColumn), nA1x);
    EXPECT_EQ(m_pC->GetMostRecentIDByType(0, kStdObjectTypeDataColumn), 0u);
    EXPECT_EQ(m_pA1->GetMostRecentIDByType(0, kStdObjectTypeDataColumn), nA1x);
    // The object asked is itself a candidate, unlike in the deep child queries: with A1x excluded,
    // A1 answers with its own ID.
    EXPECT_EQ(m_pA1->GetMostRecentIDByType(nA1x, kStdObjectTypeDataColumn), m_pA1->GetID());

    // Held by a parent that never set itself as the parent: in the subtree all the same.
    auto* pUnparented = new RecordingObject(kStdObjectTypeDataColumn, nullptr);
    m_pC->InsertObject(pUnparented, 0, false);
    EXPECT_EQ(m_pRoot->GetMostRecentIDByType(0, kStdObjectTypeDataColumn), pUnparented->GetID());
    // RemoveChild only unlinks, so the object has to be deleted by hand. Unlinking comes first,
    // because C must not be left holding a pointer to freed memory.
    m_pC->RemoveChild(pUnparented->GetID());
    delete pUnparented;
    EXPECT_EQ(m_pRoot->GetMostRecentIDByType(0, kStdObjectTypeDataColumn), nA1x);

    // A newer one in the middle of its parent's children, then gone again.
    auto* pMiddle = new RecordingObject(kStdObjectTypeDataColumn, m_pRoot.get());
    m_pRoot->InsertObject(pMiddle, m_pB->GetID(), false);
    EXPECT_EQ(m_pRoot->GetMostRecentIDByType(0, kStdObjectTypeDataColumn), pMiddle->GetID());
    m_pRoot->RemoveChild(pMiddle->GetID());
    delete pMiddle;
    EXPECT_EQ(m_pRoot->GetMostRecentIDByType(0, kStdObjectTypeDataColumn), nA1x);

    // Destroyed with its parent; an ID read from a document counts by its value.
    m_pA1->RemoveChild(nA1x);
    delete m_pA1x;
    EXPECT_EQ(m_pRoot->GetMostRecentIDByType(0, kStdObjectTypeDataColumn), m_pA1->GetID());
    // B was made before A1 and so had the lower ID. Moved to ten past the counter it has the
    // highest one in the tree and wins.
    m_pB->SetID(GStdObject::m_idIncrementor + 10);
    EXPECT_EQ(m_pRoot->GetMostRecentIDByType(0, kStdObjectTypeDataColumn), m_pB->GetID());
    m_pRoot->RemoveChild(m_pA->GetID());
    delete m_pA;
    // A took A1 with it and B is excluded. C holds no column, so nothing is left and the answer is
    // 0.
    EXPECT_EQ(m_pRoot->GetMostRecentIDByType(m_pB->GetID(), kStdObjectTypeDataColumn), 0u);
}

TEST_F(GStdObjectChildrenTest, InsertObjectPlacesByAnchorAndIgnoresUnknownAnchorsAndKnownObjects)
{
    RecordingObject* pBefore = new RecordingObject(kStdObjectTypePageText, m_pRoot.get());
    // The flag picks the side of the anchor: false puts the object before B, and true in the next
    // insertion puts the other one after C.
    m_pRoot->InsertObject(pBefore, m_pB->GetID(), false);
    RecordingObject* pLast = new RecordingObject(kStdObjectTypePageText, m_pRoot.get());
    m_pRoot->InsertObject(pLast, m_pC->GetID(), true);
    EXPECT_THAT(m_pRoot->GetChildIDVector(),
                ElementsAre(m_pA->GetID(), pBefore->GetID(), m_pB->GetID(), m_pC->GetID(), pLast->GetID()));

    // A refused insertion does not take ownership, so the stray object needs an owner of its own.
    auto pStray = std::make_unique<RecordingObject>(kStdObjectTypePageText, m_pRoot.get());
    m_pRoot->InsertObject(pStray.get(), 987654321, false);
    EXPECT_EQ(m_pRoot->GetChildIndex(pStray->GetID()), -1) << "no child has the anchor";
    m_pRoot->InsertObject(m_pA1x, 0, false);
    EXPECT_EQ(m_pRoot->GetChildIndex(m_pA1x->GetID()), -1) << "already a descendant";
}

TEST_F(GStdObjectChildrenTest, RemoveAndReorderChildrenNeitherCreateNorDestroy)
{
    // The list has to name each child exactly once; anything else ends the process.
    m_pRoot->ReorderChildList({m_pC->GetID(), m_pA->GetID(), m_pB->GetID()});
    EXPECT_THAT(m_pRoot->GetChildIDVector(), ElementsAre(m_pC->GetID(), m_pA->GetID(), m_pB->GetID()));
    const uint64_t nB = m_pB->GetID();
    m_pRoot->RemoveChild(nB);
    EXPECT_EQ(m_pRoot->GetChildIndex(nB), -1);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nB), m_pB) << "unlinked, not destroyed";
    delete m_pB;
}

TEST_F(GStdObjectChildrenTest, DestroyingAParentDestroysTheWholeSubtree)
{
    // The IDs are collected before the destruction, since afterwards the map is the only thing
    // that can still be asked about these objects.
    const std::vector<uint64_t> vAll = m_pRoot->GetDeepChildIDVector();
    m_pRoot->DestroyAllChildren();
    EXPECT_EQ(m_pRoot->GetNumChildren(), 0u);
    for (uint64_t nID : vAll)
        EXPECT_EQ(GStdObject::GetStdObjectPtr(nID), nullptr) << nID;
}

TEST_F(GStdObjectChildrenTest, SetChildPtrListSilencesTheOldChildrenAndAdoptsTheNewOnes)
{
    RecordingObject listener(kStdObjectTypePageTable);
    // An ordinary deletion of A would send kObjectDestroyed to this listener, as the destruction
    // test below shows. A count of 0 therefore proves that replacing the list silences the old
    // children.
    m_pA->RegisterListener(listener.GetID());
    RecordingObject* pNew = new RecordingObject(kStdObjectTypePageText, m_pRoot.get());
    const uint64_t nA = m_pA->GetID();
    // B is named again: it stays alive, with its gate restored.
    m_pRoot->SetChildPtrList({pNew, m_pB});
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nA), nullptr);
    EXPECT_EQ(listener.CountReceived(GMsg::kObjectDestroyed), 0u) << "gate lowered before destruction";
    EXPECT_THAT(m_pRoot->GetChildIDVector(), ElementsAre(pNew->GetID(), m_pB->GetID()));
    EXPECT_EQ(m_pB->m_nBroadcastEnabled, 1);
}

// ---- Deletion

TEST_F(GStdObjectChildrenTest, DeleteObjectFindsAGrandchildAnnouncesAndDestroysIt)
{
    const uint64_t nA1 = m_pA1->GetID();
    const uint64_t nA1x = m_pA1x->GetID();
    bool bAnnounced = false;
    m_pA1->m_Handler = [&bAnnounced](RecordingObject&, GMsg::EMessage eMessage, void*)
    {
        if (eMessage == GMsg::kAboutToBeDeleted)
            bAnnounced = true;
        return RecordingObject::kPassOn;
    };
    // The root is only where the search starts. A1 is unlinked from its own parent A, hence A's
    // child count of 0, and takes A1x with it.
    EXPECT_TRUE(GStdObject::DeleteObject(m_pRoot.get(), nA1));
    EXPECT_TRUE(bAnnounced);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nA1), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nA1x), nullptr);
    EXPECT_EQ(m_pA->GetNumChildren(), 0u);
    EXPECT_FALSE(GStdObject::DeleteObject(m_pRoot.get(), nA1));
    EXPECT_FALSE(GStdObject::DeleteObject(nullptr, nA1));
    EXPECT_FALSE(GStdObject::DeleteObject(m_pB, nA1)) << "no children";
}

TEST_F(GStdObjectChildrenTest, DeleteObjectRemovesOnlyTheFirstMatchInPreOrder)
{
    // A copy sharing A1's ID, as left by a displaced singleton would be; here placed under C.
    RecordingObject* pSecond = AddChild(m_pC, kStdObjectTypeDataColumn);
    const uint64_t nSecondOwn = pSecond->GetID();
    pSecond->m_ID = m_pA1->GetID(); // shares the ID without taking the map entry
    // Both objects now answer to this ID. The walk meets A1 under A before it reaches the second
    // object under C, and it stops after one deletion.
    EXPECT_TRUE(GStdObject::DeleteObject(m_pRoot.get(), pSecond->GetID()));
    EXPECT_EQ(m_pA->GetNumChildren(), 0u);
    EXPECT_EQ(m_pC->GetChildPtrByIndex(1), pSecond);
    // The object gets its own ID back before TearDown destroys it, so that the map entry it was
    // registered under can be found and removed.
    pSecond->m_ID = nSecondOwn;
}

TEST_F(GStdObjectChildrenTest, DeleteMessageAnswersFoundNotFoundAndMissingData)
{
    uint64_t nID = m_pA1x->GetID();
    // The answers are 1 for deleted, 0 for no such descendant and -1 for null data. A caller that
    // tests only for nonzero would take the last for a success.
    EXPECT_EQ(m_pRoot->Message(GMsg::kDeleteDescendant, &nID), 1);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nID), nullptr);
    EXPECT_EQ(m_pRoot->Message(GMsg::kDeleteDescendant, &nID), 0);
    EXPECT_EQ(m_pRoot->Message(GMsg::kDeleteDescendant, nullptr), -1);
}

TEST_F(GStdObjectChildrenTest, DeleteTaggedChildrenGoesDepthFirstAndKeepsUntaggedObjects)
{
    // A1x is tagged below two untagged ancestors, so the search has to go on through untagged
    // objects. The untagged C1 is still destroyed, because its tagged parent C takes its subtree
    // along.
    m_pA1x->SetTagged(true);
    m_pC->SetTagged(true);
    const uint64_t nA1x = m_pA1x->GetID(), nC = m_pC->GetID(), nC1 = m_pC1->GetID();
    m_pRoot->Message(GMsg::kDeleteTaggedChildren, nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nA1x), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nC), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nC1), nullptr);
    EXPECT_THAT(m_pRoot->GetChildIDVector(), ElementsAre(m_pA->GetID(), m_pB->GetID()));
    EXPECT_EQ(m_pA1->GetNumChildren(), 0u);
}

TEST_F(GStdObjectChildrenTest, DestructionDestroysChildrenBeforeAnnouncingItself)
{
    RecordingObject listener(kStdObjectTypePageTable);
    m_pA->RegisterListener(listener.GetID());
    m_pA1->RegisterListener(listener.GetID());
    std::vector<uint64_t> vDestroyed;
    // The message points to the ID of the object that is going away. The handler copies the number
    // at once and does not hold on to the pointer.
    listener.m_Handler = [&vDestroyed](RecordingObject&, GMsg::EMessage eMessage, void* pData)
    {
        if (eMessage == GMsg::kObjectDestroyed)
            vDestroyed.push_back(*static_cast<uint64_t*>(pData));
        return RecordingObject::kPassOn;
    };
    const uint64_t nA = m_pA->GetID(), nA1 = m_pA1->GetID();
    GStdObject::DeleteObject(m_pRoot.get(), nA);
    EXPECT_THAT(vDestroyed, ElementsAre(nA1, nA));
}

TEST_F(GStdObjectChildrenTest, DeleteSelfTakesEffectOnlyWhenTheQueueDelivers)
{
    // The delivery switch and the queue belong to the whole process. Both are put into a known
    // state first, so that the pass below delivers just the two requests made here.
    GMessenger::g_bDeliverMessages = true;
    GMessenger::DeleteAllPendingMessages();
    const uint64_t nA1 = m_pA1->GetID();
    const uint64_t nB = m_pB->GetID();
    // The request is only queued. If it took effect at once, an object that asked for its own
    // deletion inside one of its methods would be gone before that method returned.
    m_pA1->DeleteSelf();
    // The message makes the same request as DeleteSelf. Its 0 says nothing about success, since
    // the object is still alive at this point.
    EXPECT_EQ(m_pB->Message(GMsg::kDeleteYourself, nullptr), 0);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nA1), m_pA1) << "alive until the next delivery pass";
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nB), m_pB);
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nA1), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nB), nullptr);
    EXPECT_EQ(m_pA->GetNumChildren(), 0u);
    EXPECT_THAT(m_pRoot->GetChildIDVector(), ElementsAre(m_pA->GetID(), m_pC->GetID()));
    EXPECT_TRUE(GMessenger::gPendingMessages.empty());
}

TEST_F(GStdObjectTreeTest, DeleteSelfOfARootQueuesNothing)
{
    GMessenger::DeleteAllPendingMessages();
    StTraceCapture trace;
    RecordingObject root(kStdObjectTypePage);
    // Without a parent there is no child list to remove the object from, so nothing is queued.
    // Here the root is also a local variable, which must not be deleted.
    root.DeleteSelf();
    EXPECT_TRUE(GMessenger::gPendingMessages.empty());
    EXPECT_EQ(GStdObject::GetStdObjectPtr(root.GetID()), &root);
}

// ---- Repair of colliding IDs

class GStdObjectDuplicateIDTest : public ObjectTreeTest
{
protected:
    void SetUp() override
    {
        ObjectTreeTest::SetUp();
        // Tracking sends its messages to the application object, and PassDown on it and on the
        // holder carries them to the objects below. Without that handler the objects under the
        // holder would be neither tagged nor repaired.
        m_pApp = std::make_unique<StTestAppRoot>();
        (*m_pApp)->m_Handler = PassDown;
        m_pHolder = AddChild((*m_pApp).get(), kStdObjectTypePage);
        m_pHolder->m_Handler = PassDown;
    }
    void TearDown() override
    {
        m_pApp.reset();
        // Empties the pairs even if a test stopped halfway, so that none is left over for the next
        // one.
        GStdObject::gvDuplicateIDs.clear();
        ObjectTreeTest::TearDown();
    }

    // A new object read under the holder with a stored ID and listeners, as a document reader makes it.
    RecordingObject* ReadObject(const cppstring& sTags)
    {
        // Linking gives the object an automatic ID first. Reading the ID tag then replaces it with
        // the stored one or, if another object holds that, with a further new one, and a pair is
        // recorded.
        RecordingObject* pObject = AddChild(m_pHolder, kStdObjectTypeDataColumn);
        std::wistringstream in(sTags + L"</DataColumn>\n");
        GFileIO reader(&in, 0, L"");
        pObject->ReadFromFile(reader);
        return pObject;
    }

    static cppstring IDTags(uint64_t nID, const std::vector<uint64_t>& vListeners)
    {
        // The ID comes before the listeners, so the object has its final ID by the time its
        // listener list is read.
        return L"<ID>" + std::to_wstring(nID) + L" </ID>\n<BroadcastTo>" +
               GUtils::ConvertIDVectorToString(vListeners, true, false) + L"</BroadcastTo>\n";
    }

    std::unique_ptr<StTestAppRoot> m_pApp;
    // Owned by the tree under m_pApp and destroyed with it.
    RecordingObject* m_pHolder = nullptr;
};

TEST_F(GStdObjectDuplicateIDTest, StartTagsExistingObjectsAndReadObjectsStayUntagged)
{
    RecordingObject* pOld = AddChild(m_pHolder, kStdObjectTypeDataColumn);
    // A leftover pair, which shows that a new round of tracking begins with an empty list.
    GStdObject::PushDuplicateIDPair({1, 2});
    GStdObject::StartDuplicateIDTracking();
    EXPECT_TRUE(GStdObject::gvDuplicateIDs.empty());
    EXPECT_TRUE(pOld->IsTagged());
    EXPECT_TRUE(m_pHolder->IsTagged());
    // An ID 1000 past the counter is free, so the object keeps it and no pair arises.
    RecordingObject* pRead = ReadObject(IDTags(GStdObject::m_idIncrementor + 1000, {}));
    EXPECT_FALSE(pRead->IsTagged());

    // The tag divides the tree: objects that existed at the start carry it, objects read since
    // then do not. The application object and the holder are tagged as well, so the read object is
    // alone in the list.
    std::vector<GStdObject*> vUntagged;
    (*m_pApp)->Message(GMsg::kCollectUntagged, &vUntagged);
    EXPECT_THAT(vUntagged, ElementsAre(pRead));
    GStdObject::EndDuplicateIDTracking();
}

TEST_F(GStdObjectDuplicateIDTest, CollidingReadIsRenumberedAndReferencesFollowThePair)
{
    // Before the read: an original column, an old object that broadcasts to it and follows its copies,
    // and one that does not follow.
    RecordingObject* pOriginal = AddChild(m_pHolder, kStdObjectTypeDataColumn);
    RecordingObject* pFollower = AddChild(m_pHolder, kStdObjectTypePageGraphCartesian);
    pFollower->RegisterListener(pOriginal->GetID());
    pFollower->m_bFollowDuplicates = true;
    RecordingObject* pStayer = AddChild(m_pHolder, kStdObjectTypePageTable);
    pStayer->RegisterListener(pOriginal->GetID());

    GStdObject::StartDuplicateIDTracking();
    const uint64_t nOld = pOriginal->GetID();
    // The copy of the original keeps its stored ID only if free; a second read object refers to it.
    RecordingObject* pCopy = ReadObject(IDTags(nOld, {}));
    // This object's own ID is free. Its listener is still nOld after the read and names the
    // original; the closing step is what turns it into nNew.
    RecordingObject* pUser = ReadObject(IDTags(GStdObject::m_idIncrementor + 500, {nOld}));
    const uint64_t nNew = pCopy->GetID();
    ASSERT_NE(nNew, nOld);
    ASSERT_EQ(GStdObject::gvDuplicateIDs.size(), 1u);
    EXPECT_EQ(GStdObject::gvDuplicateIDs[0].m_nOldID, nOld);
    EXPECT_EQ(GStdObject::gvDuplicateIDs[0].m_nNewID, nNew);
    EXPECT_EQ(GStdObject::ChangeOldIDToNew(nOld), nNew);

    (*m_pApp)->m_vReceived.clear();
    // pUser is untagged and gets kReplaceOldID, so nOld becomes nNew in its list. pFollower is
    // tagged and gets kFollowDuplicate, which keeps nOld and adds nNew. pStayer does not follow
    // duplicates and keeps nOld alone.
    GStdObject::EndDuplicateIDTracking();

    EXPECT_THAT(pUser->GetBroadcastingToVector(), ElementsAre(nNew)) << "574 for the new objects";
    EXPECT_THAT(pFollower->GetBroadcastingToVector(), ElementsAre(nOld, nNew)) << "575 for the old ones";
    EXPECT_THAT(pStayer->GetBroadcastingToVector(), ElementsAre(nOld));
    EXPECT_EQ(pUser->CountReceived(GMsg::kFollowDuplicate), 0u);
    EXPECT_EQ(pFollower->CountReceived(GMsg::kReplaceOldID), 0u);
    // The tags are working marks for the time of the tracking. The closing kSetTagged takes them
    // off, or a later message to tagged objects would still reach these.
    EXPECT_FALSE(pOriginal->IsTagged());
    EXPECT_FALSE(pFollower->IsTagged());
    EXPECT_TRUE(GStdObject::gvDuplicateIDs.empty());
    // The application object hears the closing messages in this order, and so does the whole tree.
    EXPECT_THAT(WithoutIDPairMessages((*m_pApp)->ReceivedNumbers()),
                ElementsAre(GMsg::kSetTagged, GMsg::kIDsRenumbered, GMsg::kRemoveNullListeners,
                            GMsg::kCheckHeldObjectIDs));
    EXPECT_EQ(pStayer->CountReceived(GMsg::kIDsRenumbered), 1u);
}

TEST_F(GStdObjectDuplicateIDTest, SingletonReadTakesItsIDWithoutAPair)
{
    GStdObject::StartDuplicateIDTracking();
    auto pDocument = std::make_unique<GStdObject>(kStdObjectTypeDocument, nullptr);
    GStdObject second(kStdObjectTypeDocument, nullptr);
    // For a singleton an occupied ID is no collision: the new object replaces the old one in the
    // map. With the ID unchanged, references to 5 need no rewriting and no pair is recorded.
    second.SetID(5);
    EXPECT_TRUE(GStdObject::gvDuplicateIDs.empty());
    EXPECT_EQ(GStdObject::GetStdObjectPtr(5), &second);
    GStdObject::EndDuplicateIDTracking();
}

TEST_F(GStdObjectTreeTest, RepairThroughTheApplicationObjectReachesTemporaryObjects)
{
    GStdObject* pHolder = Brain()->GetTemporaryObjects();
    ASSERT_NE(pHolder, nullptr);
    RecordingObject* pOriginal = AddChild(pHolder, kStdObjectTypeDataColumn);
    RecordingObject* pFollower = AddChild(pHolder, kStdObjectTypePageGraphCartesian);
    pFollower->RegisterListener(pOriginal->GetID());
    pFollower->m_bFollowDuplicates = true;

    GStdObject::StartDuplicateIDTracking();
    EXPECT_TRUE(pOriginal->IsTagged());
    RecordingObject* pCopy = AddChild(pHolder, kStdObjectTypeDataColumn);
    // pOriginal holds this ID, so the copy is given another one and the pair is recorded, just as
    // in a read from a document.
    pCopy->SetID(pOriginal->GetID());
    RecordingObject* pUser = AddChild(pHolder, kStdObjectTypePageTable);
    // Registered after the start by an untagged object, this reference counts as one to the copy
    // and is switched to it at the end.
    pUser->RegisterListener(pOriginal->GetID());
    GStdObject::EndDuplicateIDTracking();

    EXPECT_THAT(pFollower->GetBroadcastingToVector(), ElementsAre(pOriginal->GetID(), pCopy->GetID()));
    EXPECT_THAT(pUser->GetBroadcastingToVector(), ElementsAre(pCopy->GetID()));
    EXPECT_FALSE(pOriginal->IsTagged());
    EXPECT_EQ(pUser->CountReceived(GMsg::kIDsRenumbered), 1u);
    EXPECT_EQ(pUser->CountReceived(GMsg::kCheckHeldObjectIDs), 1u);
    EXPECT_TRUE(GStdObject::gvDuplicateIDs.empty());
    for (GStdObject* p : {static_cast<GStdObject*>(pOriginal), static_cast<GStdObject*>(pFollower),
                          static_cast<GStdObject*>(pCopy), static_cast<GStdObject*>(pUser)})
    {
        // The holder comes from the application and not from this test, so the added objects are
        // taken out one by one. Each is unlinked before it is deleted, or the holder would keep a
        // pointer to freed memory.
        pHolder->RemoveChild(p->GetID());
        delete p;
    }
}

TEST(GStdObjectIdentityTest, EndTrackingWithoutApplicationObjectStillEmptiesThePairs)
{
    ASSERT_EQ(GStdObject::GetStdObjectPtr(kStdObjectTypeAppBrain), nullptr)
        << "this test needs no application object in the tree";
    GStdObject::PushDuplicateIDPair({3, 4});
    // With no application object there is nobody to send the repair messages to. The list must
    // still be emptied, or a later ChangeOldIDToNew(3) would answer 4.
    GStdObject::EndDuplicateIDTracking();
    EXPECT_TRUE(GStdObject::gvDuplicateIDs.empty());
}

// ---- Temporary objects

TEST_F(GStdObjectTreeTest, TemporaryObjectsPassMessagesToChildrenWithoutBaseHandling)
{
    GTemporaryObjects holder(nullptr);
    EXPECT_EQ(holder.GetID(), 14u);
    RecordingObject* pFirst = AddChild(&holder, kStdObjectTypePageGraphCartesian);
    RecordingObject* pSecond = AddChild(&holder, kStdObjectTypePageGraphCartesian);
    pSecond->m_Handler = [](RecordingObject&, GMsg::EMessage eMessage, void*) -> int64_t
    { return eMessage == GMsg::kIDsRenumbered ? 9 : RecordingObject::kPassOn; };
    // Both children are asked, and the second one's 9 comes back as the holder's answer.
    EXPECT_EQ(holder.Message(GMsg::kIDsRenumbered, nullptr), 9);
    EXPECT_EQ(pFirst->CountReceived(GMsg::kIDsRenumbered), 1u);

    bool bTag = true;
    holder.Message(GMsg::kSetTagged, &bTag);
    // The holder passes the tag on without applying it to itself, unlike an object with the base
    // handling.
    EXPECT_FALSE(holder.IsTagged());
    EXPECT_TRUE(pFirst->IsTagged());

    uint64_t nFirst = pFirst->GetID();
    // The message goes straight to the children, and each looks only below itself. Neither has a
    // descendant with this ID, so the answer is 0 and pFirst lives on.
    EXPECT_EQ(holder.Message(GMsg::kDeleteDescendant, &nFirst), 0) << "does not delete its direct children";
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nFirst), pFirst);
}

// ---- The data model's lookups used by the tree

TEST_F(GStdObjectTreeTest, DataWorldListsADataSetsObjectsByType)
{
    GDataWorld world(nullptr);
    GDataSet* pSet = new GDataSet(&world);
    // Linking hands each new object to its parent. The world is a local variable and destroys the
    // set, the column and the model at the end of the test.
    world.InsertObject(pSet, 0, false);
    GColumn* pColumn = new GColumn(pSet);
    pSet->InsertObject(pColumn, 0, false);
    GStdObject* pModel = new GStdObject(kStdObjectTypeFunctionModel, pSet);
    // Anchor 0 adds at the end, so the model comes after the column, and the listing below relies
    // on that order.
    pSet->InsertObject(pModel, 0, false);

    EXPECT_EQ(world.GetID(), 6u);
    EXPECT_EQ(world.GetDataSet(pSet->GetID()), pSet);
    // The ID of an object that is not a data set gives null, and the listing further down answers
    // such an ID with an empty vector.
    EXPECT_EQ(world.GetDataSet(pColumn->GetID()), nullptr);
    EXPECT_THAT(world.GetObjectsInDataSetByType(pSet->GetID(), kStdObjectTypeNone),
                ElementsAre(pColumn->GetID(), pModel->GetID()));
    EXPECT_THAT(world.GetObjectsInDataSetByType(pSet->GetID(), kStdObjectTypeFunctionModel),
                ElementsAre(pModel->GetID()));
    EXPECT_TRUE(world.GetObjectsInDataSetByType(pColumn->GetID(), kStdObjectTypeNone).empty());
    EXPECT_EQ(pColumn->m_nBroadcastEnabled, 1);
}
