/*
 * Keeps a tree of objects that are found by ID through a static map and that talk to one another
 * by messages. A parent owns the objects in its child list and deletes them, while listeners are
 * held as plain IDs and looked up at the moment of sending, so a destroyed listener is skipped.
 * Broadcast sends to the listeners, and Message acts on what arrives. Reading a document can bring
 * in an ID that is already taken; SetID then gives a fresh one and records the pair, and the end
 * of tracking passes the pairs through the tree.
 */
#include "Objects/GStdObject.h"

#include "Base/GAutoPool.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/StBroadcastHold.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <sstream>
#include <unordered_map>
#include <utility>

namespace
{
// Every object with an ID, by the type it was given and by ID, so that the most recent object of a type
// is found without walking the tree. Pairs, because a singleton may share its ID with the object it
// displaced. Defined before the ID map so that it outlives it.
std::unordered_map<EStdObjectType, std::set<std::pair<uint64_t, const GStdObject*>>> gObjectsByType;

// The pair must be the one that was inserted, so this has to run before m_ID or m_eIndexedType
// changes. Unlike the ID map, the index has no lock, so calls must come from the one thread that
// makes and destroys objects.
void Unindex(EStdObjectType eType, uint64_t nID, const GStdObject* pObject)
{
    const auto it = gObjectsByType.find(eType);
    if (it != gObjectsByType.end())
        it->second.erase({nID, pObject});
}
} // namespace

uint64_t GStdObject::m_idIncrementor = kFirstNonSingletonID;
std::unordered_map<uint64_t, GStdObject*> GStdObject::m_idToPointerMap;
// Wanted and given IDs of objects that collided, oldest first. SetID adds to it at any time;
// starting to track empties it, so pairs from before do not count.
std::vector<SStdIDPair> GStdObject::gvDuplicateIDs;
bool GStdObject::m_bGlobalBroadcastingEnabled = true;
std::list<SBroadcasters> GStdObject::glBroadcasters;

namespace
{
// Types up to this limit have one fixed ID, the type's own number, so the type can be passed
// straight to GetStdObjectPtr.
bool IsSingletonType(EStdObjectType eType)
{
    return eType <= kLastSingletonType;
}

// kStdObjectTypeNone serves as a wildcard here, so the child queries built on this return objects
// of every type for it.
bool TypeMatches(const GStdObject* pObject, EStdObjectType eType)
{
    return eType == kStdObjectTypeNone || pObject->m_eStdType == eType;
}

// Collection workers look objects up by ID while the main thread makes and destroys them. Never
// destroyed: objects of static lifetime unregister after every other static has gone.
std::shared_mutex& IDMapMutex()
{
    static auto* pMutex = new std::shared_mutex;
    return *pMutex;
}

// Removes the map entry under the ID only while it still names this object: a singleton may have taken
// the ID over, and its entry must survive the displaced object.
void UnregisterID(uint64_t nID, const GStdObject* pObject)
{
    const std::unique_lock lock(IDMapMutex());
    const auto it = GStdObject::m_idToPointerMap.find(nID);
    if (it != GStdObject::m_idToPointerMap.end() && it->second == pObject)
        GStdObject::m_idToPointerMap.erase(it);
}

void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}
} // namespace

// ---- Construction and destruction

GStdObject::GStdObject(EStdObjectType eType, GStdObject* pParent)
{
    // SetID reads the type to choose between taking over an ID and giving way, and to file the
    // object in the index, so the type has to be set first.
    m_eStdType = eType;
    uint64_t nWantedID = 0;
    if (IsSingletonType(eType))
        nWantedID = static_cast<uint64_t>(eType);
    else
        nWantedID = m_idIncrementor++;
    SetID(nWantedID);
    // This is a link upwards only: the parent does not list the object until InsertObject or
    // SetChildPtrList puts it there, and until then does not delete it.
    m_pParent = pParent;
    // Zero keeps a new object quiet. Broadcast wants exactly 1, which a raise or an open message
    // brings.
    m_nBroadcastEnabled = 0;
    m_bListening = true;
    m_bTagged = false;
    m_bVisible = true;
}

GStdObject::~GStdObject()
{
    // Children go while this object is still registered, so what they trigger can still find it by
    // ID.
    DestroyAllChildren();
    uint64_t nID = m_ID;
    // Listeners are told before the ID is taken out of the map, so a lookup still succeeds. The
    // derived part is already destroyed by then, so they may use the object as a plain GStdObject
    // at most. The data is the address of a local copy, valid during the call only.
    Broadcast(GMsg::kObjectDestroyed, &nID);
    UnregisterID(m_ID, this);
    Unindex(m_eIndexedType, m_ID, this);
}

// ---- Identity and lookup

uint64_t GStdObject::NextID(EStdObjectType eType)
{
    if (IsSingletonType(eType))
        return static_cast<uint64_t>(eType);
    return m_idIncrementor++;
}

void GStdObject::SetID(uint64_t nWantedID)
{
    GStdObject* pHolder = GetStdObjectPtr(nWantedID);

    // Both removals use the old ID, so they come before m_ID changes; afterwards the stale entries
    // could no longer be found.
    UnregisterID(m_ID, this);
    Unindex(m_eIndexedType, m_ID, this);

    // Only a non-singleton gives way to the present holder. If 500 is wanted but taken and the
    // incrementor stands at 812, the object gets 812, the pair 500 to 812 is recorded and the
    // incrementor moves to 813. A singleton takes the entry over instead, and setting an object's
    // own ID again is no collision.
    if (pHolder != nullptr && pHolder != this && !IsSingletonType(m_eStdType))
    {
        const uint64_t nNewID = m_idIncrementor++;
        PushDuplicateIDPair(SStdIDPair{nWantedID, nNewID});
        m_ID = nNewID;
    }
    else
    {
        m_ID = nWantedID;
    }

    // ID 0 means no object everywhere, so nothing is ever found under it.
    if (m_ID != 0)
    {
        {
            const std::unique_lock lock(IDMapMutex());
            m_idToPointerMap[m_ID] = this;
        }
        // Untyped helpers are never asked for by type.
        m_eIndexedType = m_eStdType;
        // m_eIndexedType remembers the type the entry is filed under, so that Unindex finds it
        // even if m_eStdType is changed later.
        if (m_eIndexedType != kStdObjectTypeNone)
            gObjectsByType[m_eIndexedType].insert({m_ID, this});
    }
}

void GStdObject::SetIDIncrementor(uint64_t nValue)
{
    // Raises the counter past IDs read from a document and never lowers it, as that could hand out
    // IDs already in use.
    if (m_idIncrementor < nValue)
        m_idIncrementor = nValue;
}

GStdObject* GStdObject::GetStdObjectPtr(uint64_t nID)
{
    // The shared lock covers the lookup alone. The returned pointer is good for as long as nothing
    // destroys the object, so code that runs handlers in between should keep the ID and look it up
    // again.
    const std::shared_lock lock(IDMapMutex());
    const auto it = m_idToPointerMap.find(nID);
    return it != m_idToPointerMap.end() ? it->second : nullptr;
}

EStdObjectType GStdObject::GetStdObjectType(uint64_t nID)
{
    const GStdObject* pObject = GetStdObjectPtr(nID);
    return pObject != nullptr ? pObject->m_eStdType : kStdObjectTypeNone;
}

std::list<GStdObject*> GStdObject::GetStdObjectList(const std::vector<uint64_t>& vIDs)
{
    std::list<GStdObject*> lObjects;
    for (uint64_t nID : vIDs)
        lObjects.push_back(GetStdObjectPtr(nID));
    return lObjects;
}

uint64_t GStdObject::GetParentID() const
{
    return m_pParent != nullptr ? m_pParent->m_ID : 0;
}

namespace
{
// Whether the parent's children hold the child, looked for from both ends: a new object is usually
// the first or the last.
bool HoldsChild(const GStdObject& parent, const GStdObject* pChild)
{
    // For children A, B, C, D the tests run A, D, B, C, and the loop ends where the two iterators
    // meet.
    auto itFront = parent.m_lChildren.begin();
    auto itBack = parent.m_lChildren.end();
    while (itFront != itBack)
    {
        if (*itFront == pChild)
            return true;
        // With a single child the front has now reached the end; going on would move the back past
        // it and the two would never meet.
        if (++itFront == itBack)
            break;
        if (*--itBack == pChild)
            return true;
    }
    return false;
}

// Whether the object is in the root's subtree, known from its chain of parents when every parent holds
// the object below it. An object whose chain breaks off before the root may still be held by one whose
// parent was never set: nothing is known of it then.
enum class EPlace
{
    kInside,
    kUnknown,
};

EPlace PlaceOf(const GStdObject* pObject, const GStdObject* pRoot)
{
    // The root counts as inside itself. If it is no ancestor, the climb stops at the object
    // without a parent, before p can become null.
    for (const GStdObject* p = pObject; p != pRoot; p = p->m_pParent)
    {
        if (p->m_pParent == nullptr || !HoldsChild(*p->m_pParent, p))
            return EPlace::kUnknown;
    }
    return EPlace::kInside;
}
} // namespace

uint64_t GStdObject::GetMostRecentIDByType(uint64_t nExcludedID, EStdObjectType eType)
{
    // Every new column and page object asks: the objects of the type are tried from the highest ID down,
    // and the first in the subtree is the answer. Only an object the chains cannot place needs the walk.
    const auto itType = gObjectsByType.find(eType);
    if (eType == kStdObjectTypeNone || itType == gObjectsByType.end())
        return WalkForMostRecentIDByType(nExcludedID, eType);
    for (auto it = itType->second.rbegin(); it != itType->second.rend(); ++it)
    {
        const auto [nID, pObject] = *it;
        if (nID == nExcludedID || pObject->m_eStdType != eType)
            continue;
        if (PlaceOf(pObject, this) == EPlace::kInside)
            return nID;
        // The newest candidate cannot be placed by its parents, so an older one may not be
        // returned either: if 90 is unplaced and 80 is inside, 80 would be wrong should the tree
        // hold 90 after all.
        return WalkForMostRecentIDByType(nExcludedID, eType);
    }
    return 0;
}

uint64_t GStdObject::WalkForMostRecentIDByType(uint64_t nExcludedID, EStdObjectType eType) const
{
    uint64_t nMostRecent = 0;
    if (m_eStdType == eType && m_ID != nExcludedID)
        nMostRecent = m_ID;
    // The descendants GetDeepListOfChildPtrsByType lists, visited without the list.
    const auto visit = [&](const auto& self, const GStdObject& parent) -> void
    {
        for (const GStdObject* pChild : parent.m_lChildren)
        {
            if (pChild == nullptr)
                continue;
            if (TypeMatches(pChild, eType) && pChild->m_ID != nExcludedID && pChild->m_ID > nMostRecent)
                nMostRecent = pChild->m_ID;
            self(self, *pChild);
        }
    };
    visit(visit, *this);
    return nMostRecent;
}

// ---- Type names

cppstring GStdObject::GetStdTypeName(EStdObjectType eType)
{
    for (const SStdTypeNameKey& entry : kStdTypeNameKeys)
    {
        if (entry.m_eType == eType)
            return QBXResourceStrings::StringValueForKey(entry.m_pKey);
    }
    GUtils::Trace(L"Unknown type: " + GTextUtils::LongToCPPString(eType), __FILE__, __func__, __LINE__);
    return cppstring();
}

EStdObjectType GStdObject::GetStdType(const cppstring& sName)
{
    // The first entry whose resource string equals the name wins, so the order of this table
    // decides if two types share a name.
    for (const SStdTypeNameKey& entry : kStdTypeLookupOrder)
    {
        if (QBXResourceStrings::StringValueForKey(entry.m_pKey) == sName)
            return entry.m_eType;
    }
    GUtils::Trace(L"Unknown name: " + sName, __FILE__, __func__, __LINE__);
    return kStdObjectTypeNone;
}

// ---- Children

void GStdObject::InsertObject(GStdObject* pObject, uint64_t nAnchorID, bool bAfter)
{
    // An object already anywhere below this one is refused, which keeps it from having two places
    // here and being deleted twice. Within 10, 20, 30 the anchor 20 with bAfter puts it before 30,
    // and without bAfter before 20. An anchor that is not a direct child leaves the list
    // unchanged, and m_pParent is not touched in any case.
    if (pObject == nullptr || IsDeepChild(pObject->m_ID))
        return;
    if (nAnchorID == 0)
    {
        m_lChildren.push_back(pObject);
        return;
    }
    for (auto it = m_lChildren.begin(); it != m_lChildren.end(); ++it)
    {
        Assert(*it != nullptr, __func__, __LINE__);
        if ((*it)->m_ID == nAnchorID)
        {
            m_lChildren.insert(bAfter ? std::next(it) : it, pObject);
            return;
        }
    }
}

void GStdObject::RemoveChild(uint64_t nID)
{
    const auto it = std::find_if(m_lChildren.begin(), m_lChildren.end(),
                                 [nID](const GStdObject* p) { return p != nullptr && p->m_ID == nID; });
    if (it != m_lChildren.end())
        m_lChildren.erase(it);
}

void GStdObject::ReorderChildList(const std::vector<uint64_t>& vIDs)
{
    // The new order is built aside and moved in after the checks, so a bad list leaves the
    // children as they were.
    std::list<GStdObject*> lNew;
    for (uint64_t nID : vIDs)
    {
        GStdObject* pChild = GetChildPtrByID(nID);
        Assert(pChild != nullptr, __func__, __LINE__);
        if (pChild == nullptr)
            return;
        lNew.push_back(pChild);
    }
    Assert(lNew.size() == m_lChildren.size(), __func__, __LINE__);
    // A list naming one child twice and another not at all would lose a child.
    for (GStdObject* pChild : m_lChildren)
    {
        const bool bPresent = std::find(lNew.begin(), lNew.end(), pChild) != lNew.end();
        Assert(bPresent, __func__, __LINE__);
        if (!bPresent)
            return;
    }
    // The size test is needed besides the presence test: for children A and B, the list A, B, A
    // names both and yet would hold A twice.
    if (lNew.size() != m_lChildren.size())
        return;
    m_lChildren = std::move(lNew);
}

void GStdObject::SetChildPtrList(const std::list<GStdObject*>& lChildren)
{
    // A child whose count is 1 falls to 0 here, so it sends no kObjectDestroyed when it is deleted
    // below.
    MessageToAllChildren(GMsg::kLowerBroadcastGate, nullptr, false);
    if (&lChildren == &m_lChildren)
    {
        DestroyAllChildren();
        return;
    }
    // Children that the new list names again are kept alive, with their gate restored; destroying them
    // would leave the new list pointing at freed objects.
    const std::list<GStdObject*> lNew = lChildren;
    for (auto it = m_lChildren.begin(); it != m_lChildren.end();)
    {
        if (*it != nullptr && std::find(lNew.begin(), lNew.end(), *it) != lNew.end())
        {
            (*it)->Message(GMsg::kRaiseBroadcastGate, nullptr);
            it = m_lChildren.erase(it);
        }
        else
        {
            ++it;
        }
    }
    DestroyAllChildren();
    m_lChildren = lNew;
}

void GStdObject::DestroyAllChildren()
{
    // The child is unlinked before it is deleted, so code its destructor triggers does not find it
    // in this list. Reading the front afresh on each pass allows for the list changing meanwhile.
    while (!m_lChildren.empty())
    {
        GStdObject* pChild = m_lChildren.front();
        m_lChildren.pop_front();
        delete pChild;
    }
}

int64_t GStdObject::GetChildIndex(uint64_t nID) const
{
    int64_t nIndex = 0;
    for (const GStdObject* pChild : m_lChildren)
    {
        if (pChild != nullptr && pChild->m_ID == nID)
            return nIndex;
        ++nIndex;
    }
    return -1;
}

GStdObject* GStdObject::GetChildPtrByIndex(uint64_t nIndex) const
{
    // The index is unsigned: -1 from GetChildIndex turns into a huge number and gives null here.
    // Null entries count in both methods, so their indices agree.
    if (nIndex >= m_lChildren.size())
        return nullptr;
    return *std::next(m_lChildren.begin(), static_cast<std::ptrdiff_t>(nIndex));
}

GStdObject* GStdObject::GetChildPtrByID(uint64_t nID) const
{
    for (GStdObject* pChild : m_lChildren)
    {
        if (pChild != nullptr && pChild->m_ID == nID)
            return pChild;
    }
    return nullptr;
}

GStdObject* GStdObject::GetDeepChildPtrByID(uint64_t nID) const
{
    // Searches a child, then everything under it, before the next sibling. The object itself is
    // not tested.
    for (GStdObject* pChild : m_lChildren)
    {
        if (pChild == nullptr)
            continue;
        if (pChild->m_ID == nID)
            return pChild;
        if (GStdObject* pFound = pChild->GetDeepChildPtrByID(nID))
            return pFound;
    }
    return nullptr;
}

bool GStdObject::IsDeepChild(uint64_t nID) const
{
    const std::vector<uint64_t> vIDs = GetDeepChildIDVector();
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}

std::vector<uint64_t> GStdObject::GetChildIDVector() const
{
    std::vector<uint64_t> vIDs;
    for (const GStdObject* pChild : m_lChildren)
    {
        Assert(pChild != nullptr, __func__, __LINE__);
        if (pChild != nullptr)
            vIDs.push_back(pChild->m_ID);
    }
    return vIDs;
}

void GStdObject::CollectDeepChildIDs(std::vector<uint64_t>& vIDs) const
{
    for (const GStdObject* pChild : m_lChildren)
    {
        if (pChild == nullptr)
            continue;
        vIDs.push_back(pChild->m_ID);
        pChild->CollectDeepChildIDs(vIDs);
    }
}

std::vector<uint64_t> GStdObject::GetDeepChildIDVector() const
{
    std::vector<uint64_t> vIDs;
    CollectDeepChildIDs(vIDs);
    return vIDs;
}

void GStdObject::CollectDeepChildPtrsByType(EStdObjectType eType, std::list<GStdObject*>& lPtrs) const
{
    for (GStdObject* pChild : m_lChildren)
    {
        if (pChild == nullptr)
            continue;
        if (TypeMatches(pChild, eType))
            lPtrs.push_back(pChild);
        pChild->CollectDeepChildPtrsByType(eType, lPtrs);
    }
}

std::list<GStdObject*> GStdObject::GetListOfChildPtrsByType(EStdObjectType eType) const
{
    std::list<GStdObject*> lPtrs;
    for (GStdObject* pChild : m_lChildren)
    {
        if (pChild != nullptr && TypeMatches(pChild, eType))
            lPtrs.push_back(pChild);
    }
    return lPtrs;
}

std::list<GStdObject*>
GStdObject::GetListOfChildPtrsByTypeVector(const std::vector<EStdObjectType>& vTypes) const
{
    std::list<GStdObject*> lPtrs;
    // Results are grouped by the order of vTypes. With children A of type 1, B of type 2 and C of
    // type 1, asking for 2, 1 gives B, A, C. A type named twice lists its objects twice.
    for (EStdObjectType eType : vTypes)
        lPtrs.splice(lPtrs.end(), GetListOfChildPtrsByType(eType));
    return lPtrs;
}

std::list<GStdObject*> GStdObject::GetDeepListOfChildPtrsByType(EStdObjectType eType) const
{
    std::list<GStdObject*> lPtrs;
    CollectDeepChildPtrsByType(eType, lPtrs);
    return lPtrs;
}

std::list<GStdObject*>
GStdObject::GetDeepListOfChildPtrsByTypeVector(const std::vector<EStdObjectType>& vTypes) const
{
    std::list<GStdObject*> lPtrs;
    for (EStdObjectType eType : vTypes)
        CollectDeepChildPtrsByType(eType, lPtrs);
    return lPtrs;
}

std::vector<GStdObject*> GStdObject::GetVectorOfChildPtrsByType(EStdObjectType eType) const
{
    const std::list<GStdObject*> lPtrs = GetListOfChildPtrsByType(eType);
    return std::vector<GStdObject*>(lPtrs.begin(), lPtrs.end());
}

std::vector<GStdObject*>
GStdObject::GetVectorOfChildPtrsByTypeVector(const std::vector<EStdObjectType>& vTypes) const
{
    std::vector<GStdObject*> vPtrs;
    // Unlike the list version, this keeps the order of the children rather than of the types: the
    // request for 2, 1 on the same children gives A, B, C.
    for (GStdObject* pChild : m_lChildren)
    {
        if (pChild == nullptr)
            continue;
        for (EStdObjectType eType : vTypes)
        {
            if (TypeMatches(pChild, eType))
                vPtrs.push_back(pChild);
        }
    }
    return vPtrs;
}

std::vector<GStdObject*> GStdObject::GetDeepVectorOfChildPtrsByType(EStdObjectType eType) const
{
    return GetDeepVectorOfChildPtrsByTypeVector({eType});
}

std::vector<GStdObject*>
GStdObject::GetDeepVectorOfChildPtrsByTypeVector(const std::vector<EStdObjectType>& vTypes) const
{
    std::vector<GStdObject*> vPtrs;
    // Goes two levels down, to children and grandchildren, while the deep list queries go to the
    // bottom. For child A of type 1 holding b of type 2 and c of type 1, the types 1, 2 give A, c,
    // b.
    for (GStdObject* pChild : m_lChildren)
    {
        if (pChild == nullptr)
            continue;
        for (EStdObjectType eType : vTypes)
        {
            if (TypeMatches(pChild, eType))
                vPtrs.push_back(pChild);
            for (GStdObject* pGrandchild : pChild->m_lChildren)
            {
                if (pGrandchild != nullptr && TypeMatches(pGrandchild, eType))
                    vPtrs.push_back(pGrandchild);
            }
        }
    }
    return vPtrs;
}

std::vector<uint64_t> GStdObject::GetChildIDVectorByType(EStdObjectType eType) const
{
    std::vector<uint64_t> vIDs;
    for (const GStdObject* pChild : GetListOfChildPtrsByType(eType))
        vIDs.push_back(pChild->m_ID);
    return vIDs;
}

std::vector<uint64_t> GStdObject::GetDeepChildIDVectorByType(EStdObjectType eType) const
{
    std::vector<uint64_t> vIDs;
    for (const GStdObject* pChild : GetDeepListOfChildPtrsByType(eType))
        vIDs.push_back(pChild->m_ID);
    return vIDs;
}

// ---- Deletion

void GStdObject::DeleteSelf()
{
    // A root has no owner to ask; its owner destroys it directly.
    if (m_pParent == nullptr)
    {
        GUtils::Trace(L"DeleteSelf without a parent, ID: " + GTextUtils::Size_tToCPPString(m_ID), __FILE__,
                      __func__, __LINE__);
        return;
    }
    // The request names the parent by ID and carries this object's ID in a heap copy of its own,
    // so it does not depend on this object while it waits. The parent's Message then runs
    // DeleteObject.
    SMessage message;
    message.m_nTargetID = m_pParent->m_ID;
    message.m_eMessage = GMsg::kDeleteDescendant;
    message.m_pData = new uint64_t(m_ID);
    message.m_bOwnsData = true;
    GMessenger::PostAsyncMessage(message, __FILE__, __func__, __LINE__);
}

GStdObject* GStdObject::FindDescendant(GStdObject* pStart, uint64_t nID, GStdObject** ppHolder)
{
    // The holder reported is the object whose list contains the match, which need not be the
    // match's m_pParent. It is written on success only.
    for (GStdObject* pChild : pStart->m_lChildren)
    {
        if (pChild == nullptr)
            continue;
        if (pChild->m_ID == nID)
        {
            *ppHolder = pStart;
            return pChild;
        }
        if (GStdObject* pDeep = FindDescendant(pChild, nID, ppHolder))
            return pDeep;
    }
    return nullptr;
}

bool GStdObject::DeleteObject(GStdObject* pStart, uint64_t nID)
{
    if (pStart == nullptr || pStart->m_lChildren.empty())
        return false;
    GStdObject* pHolder = nullptr;
    GStdObject* pVictim = FindDescendant(pStart, nID, &pHolder);
    if (pVictim == nullptr)
        return false;

    // The list that holds the victim is normally its parent's; unlinking from that list keeps the tree
    // free of a dangling entry even when the two differ.
    const uint64_t nHolderID = pHolder->m_ID;
    pVictim->Message(GMsg::kAboutToBeDeleted, nullptr);
    // The announcement may have removed the owner already.
    pHolder = GetStdObjectPtr(nHolderID);
    if (pHolder == nullptr)
        return true;
    // Compares addresses without touching the victim, which the announcement may have deleted. If
    // the holder no longer lists it, it has been dealt with elsewhere and a second delete must not
    // follow.
    const auto it = std::find(pHolder->m_lChildren.begin(), pHolder->m_lChildren.end(), pVictim);
    if (it == pHolder->m_lChildren.end())
        return true;
    pHolder->m_lChildren.erase(it);
    delete pVictim;
    return true;
}

void GStdObject::DeleteTaggedChildren()
{
    for (auto it = m_lChildren.begin(); it != m_lChildren.end();)
    {
        GStdObject* pChild = *it;
        Assert(pChild != nullptr, __func__, __LINE__);
        if (pChild == nullptr)
        {
            ++it;
            continue;
        }
        // Goes down first, so tagged objects under an untagged child are removed too, and those
        // under a tagged one get their own announcement.
        pChild->DeleteTaggedChildren();
        if (pChild->m_bTagged)
        {
            pChild->Message(GMsg::kAboutToBeDeleted, nullptr);
            it = m_lChildren.erase(it);
            delete pChild;
        }
        else
        {
            ++it;
        }
    }
}

// ---- Repair of colliding IDs

void GStdObject::StartDuplicateIDTracking()
{
    gvDuplicateIDs.clear();
    if (GStdObject* pBrain = GetStdObjectPtr(kStdObjectTypeAppBrain))
    {
        // Every existing object at every depth: what stays untagged afterwards was read since.
        bool bTagged = true;
        pBrain->Message(GMsg::kSetTagged, &bTagged);
        pBrain->MessageToUnTaggedChildren(GMsg::kSetTagged, &bTagged);
    }
}

void GStdObject::PushDuplicateIDPair(const SStdIDPair& pair)
{
    gvDuplicateIDs.push_back(pair);
}

uint64_t GStdObject::ChangeOldIDToNew(uint64_t nOldID)
{
    // Newest pair first: with 500 to 812 and later 500 to 930, the answer for 500 is 930. One step
    // only is made, so a pair 812 to 930 would not be followed from 500. An ID without a pair
    // comes back unchanged.
    for (auto it = gvDuplicateIDs.rbegin(); it != gvDuplicateIDs.rend(); ++it)
    {
        if (it->m_nOldID == nOldID)
            return it->m_nNewID;
    }
    return nOldID;
}

void GStdObject::EndDuplicateIDTracking()
{
    if (GStdObject* pBrain = GetStdObjectPtr(kStdObjectTypeAppBrain))
    {
        // A copy: the handlers may create objects whose IDs collide again.
        const std::vector<SStdIDPair> vPairs = gvDuplicateIDs;
        for (SStdIDPair pair : vPairs)
        {
            // Untagged objects arrived since tracking began, and their 500 meant the object now
            // numbered 812, so they swap the ID. Tagged ones existed before and still mean the old
            // 500; in the base handling they may at most add 812 as a further listener.
            pBrain->MessageToUnTaggedChildren(GMsg::kReplaceOldID, &pair);
            pBrain->MessageToTaggedChildren(GMsg::kFollowDuplicate, &pair);
        }
        bool bTagged = false;
        pBrain->Message(GMsg::kSetTagged, &bTagged);
        pBrain->MessageToTaggedChildren(GMsg::kSetTagged, &bTagged);
        pBrain->Message(GMsg::kIDsRenumbered, nullptr);
        pBrain->Message(GMsg::kRemoveNullListeners, nullptr);
        pBrain->Message(GMsg::kCheckHeldObjectIDs, nullptr);
    }
    gvDuplicateIDs.clear();
}

// ---- Listeners and broadcasts

void GStdObject::RegisterListener(uint64_t nID)
{
    // An ID already listed is not added again, so one broadcast does not reach the same listener
    // twice.
    if (!IsBroadcastingTo(nID))
        m_lBroadcastTo.push_back(nID);
}

void GStdObject::RegisterListener(const std::vector<uint64_t>& vIDs)
{
    for (uint64_t nID : vIDs)
        RegisterListener(nID);
}

void GStdObject::RemoveListener(uint64_t nID)
{
    m_lBroadcastTo.remove(nID);
}

void GStdObject::RemoveListener(const std::vector<uint64_t>& vIDs)
{
    for (uint64_t nID : vIDs)
        RemoveListener(nID);
}

void GStdObject::RemoveNullListeners()
{
    // An ID whose object has not been created yet counts as null too, so this must wait until
    // reading is finished.
    m_lBroadcastTo.remove_if([](uint64_t nID) { return GetStdObjectPtr(nID) == nullptr; });
}

void GStdObject::ReplaceBroadcaster(const SStdIDPair* pPair)
{
    if (pPair == nullptr || pPair->m_nOldID == 0)
        return;
    std::replace(m_lBroadcastTo.begin(), m_lBroadcastTo.end(), pPair->m_nOldID, pPair->m_nNewID);
}

bool GStdObject::IsBroadcastingTo(uint64_t nID) const
{
    return std::find(m_lBroadcastTo.begin(), m_lBroadcastTo.end(), nID) != m_lBroadcastTo.end();
}

std::vector<uint64_t> GStdObject::GetBroadcastingToVector() const
{
    return GUtils::ConvertIDListToVector(&m_lBroadcastTo);
}

uint64_t GStdObject::GetFirstBroadcastIDOfType(EStdObjectType eType) const
{
    for (uint64_t nID : m_lBroadcastTo)
    {
        const GStdObject* pObject = GetStdObjectPtr(nID);
        // The type has to be equal; kStdObjectTypeNone is no wildcard in the listener queries.
        if (pObject != nullptr && pObject->m_eStdType == eType)
            return nID;
    }
    return 0;
}

std::list<uint64_t> GStdObject::GetBroadcastIDListOfType(EStdObjectType eType) const
{
    return GetBroadcastIDListOfTypes(std::vector<EStdObjectType>{eType});
}

std::vector<uint64_t> GStdObject::GetBroadcastIDVectorOfType(EStdObjectType eType) const
{
    const std::list<uint64_t> lIDs = GetBroadcastIDListOfType(eType);
    return std::vector<uint64_t>(lIDs.begin(), lIDs.end());
}

std::list<uint64_t> GStdObject::GetBroadcastIDListOfTypes(const std::vector<EStdObjectType>& vTypes) const
{
    std::list<uint64_t> lIDs;
    for (uint64_t nID : m_lBroadcastTo)
    {
        const GStdObject* pObject = GetStdObjectPtr(nID);
        if (pObject == nullptr)
            continue;
        for (EStdObjectType eType : vTypes)
        {
            if (pObject->m_eStdType == eType)
                lIDs.push_back(nID);
        }
    }
    return lIDs;
}

std::vector<uint64_t> GStdObject::GetBroadcastIDVectorOfTypes(const std::vector<EStdObjectType>& vTypes) const
{
    const std::list<uint64_t> lIDs = GetBroadcastIDListOfTypes(vTypes);
    return std::vector<uint64_t>(lIDs.begin(), lIDs.end());
}

void GStdObject::BeginSettingOptions()
{
    --m_nBroadcastEnabled;
}

void GStdObject::EndSettingOptions()
{
    // Pairs of begin and end nest. From 1, two begins lead to 0 and -1; the inner end brings back
    // 0, where Broadcast stays silent, and the outer one 1, so a single kOptionsChanged goes out.
    ++m_nBroadcastEnabled;
    Broadcast(GMsg::kOptionsChanged, this);
}

void GStdObject::Broadcast(GMsg::EMessage eMessage, void* pData)
{
    // The count must be exactly 1: a gate raised to 2 is as silent as one lowered to 0.
    if (m_nBroadcastEnabled != 1 || !m_bGlobalBroadcastingEnabled ||
        GApplicationServices::Get().GetApplicationObject() == nullptr)
        return;

    if (glBroadcasters.size() > kBroadcastDepthWarning)
        GUtils::Trace(L"Broadcast depth reached 100!", __FILE__, __func__, __LINE__);

    // A circle is the same sender, message and data pointer still under way. If A tells B and B
    // causes A to repeat it, the repeat ends here; the same message with another data pointer
    // counts as new and passes.
    for (const SBroadcasters& record : glBroadcasters)
    {
        if (record.m_nSenderID == m_ID && record.m_eMessage == eMessage && record.m_pData == pData)
        {
            std::wostringstream text;
            text << L"Circular broadcasting ID: " << m_ID << L" Message: " << static_cast<int32_t>(eMessage)
                 << L" Size: " << static_cast<int32_t>(glBroadcasters.size());
            GUtils::Trace(text.str(), __FILE__, __func__, __LINE__);
            return;
        }
    }

    if (m_lBroadcastTo.empty())
        return;
    // The sender's ID is taken now: a listener's handling may destroy the sender.
    const uint64_t nSenderID = m_ID;
    // A copy, as a listener may change the list; one block and one record for all listeners, since
    // columns broadcast their live values every 5 ms.
    const std::vector<uint64_t> vListeners(m_lBroadcastTo.begin(), m_lBroadcastTo.end());
    glBroadcasters.push_back(SBroadcasters{nSenderID, eMessage, pData});
    for (uint64_t nListenerID : vListeners)
    {
        // Looked up for each listener in turn, as an earlier one may have destroyed this one.
        GStdObject* pListener = GetStdObjectPtr(nListenerID);
        if (pListener == nullptr || !pListener->m_bListening)
            continue;
        pListener->Message(eMessage, pData);
    }
    glBroadcasters.pop_back();
}

// ---- Messages

int64_t GStdObject::Message(GMsg::EMessage eMessage, void* pData)
{
    // pData carries no type of its own: a case casts it to what that message is agreed to carry,
    // so sender and case must match. The result matters beyond the sender, since
    // MessageToAllChildren can stop on a nonzero one.
    switch (eMessage)
    {
    case GMsg::kDeleteTaggedChildren:
        DeleteTaggedChildren();
        return 0;
    case GMsg::kSetTagged:
        if (pData != nullptr)
            m_bTagged = *static_cast<const bool*>(pData);
        return 0;
    case GMsg::kSetWriteFlag:
        Assert(pData != nullptr, __func__, __LINE__);
        if (pData != nullptr)
            m_bWriteFlag = *static_cast<const bool*>(pData);
        return 0;
    case GMsg::kDeleteDescendant:
        if (pData == nullptr)
            return -1;
        return DeleteObject(this, *static_cast<const uint64_t*>(pData)) ? 1 : 0;
    case GMsg::kDeleteYourself:
        DeleteSelf();
        return 0;
    case GMsg::kCollectUntagged:
        if (pData != nullptr && !m_bTagged)
            static_cast<std::vector<GStdObject*>*>(pData)->push_back(this);
        return 0;
    case GMsg::kCollectTagged:
        if (pData != nullptr && m_bTagged)
            static_cast<std::vector<GStdObject*>*>(pData)->push_back(this);
        return 0;
    case GMsg::kSetVisible:
        Assert(pData != nullptr, __func__, __LINE__);
        if (pData != nullptr)
            SetVisible(*static_cast<const bool*>(pData));
        return 0;
    case GMsg::kAddListener:
        if (pData != nullptr)
            RegisterListener(*static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kRemoveListener:
        if (pData != nullptr)
            RemoveListener(*static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kRemoveNullListeners:
        RemoveNullListeners();
        return 0;
    case GMsg::kRaiseBroadcastGate:
        // Raise and lower move the count and must balance, whereas kOpenBroadcasting sets it to 1
        // whatever it was.
        ++m_nBroadcastEnabled;
        return 0;
    case GMsg::kLowerBroadcastGate:
        --m_nBroadcastEnabled;
        return 0;
    case GMsg::kOpenBroadcasting:
        m_nBroadcastEnabled = 1;
        return 0;
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kAnnounceTaggedChange:
        if (m_bTagged)
        {
            m_nBroadcastEnabled = 1;
            Broadcast(GMsg::kObjectChanged, this);
            m_bTagged = false;
        }
        return 0;
    case GMsg::kReplaceOldID:
        ReplaceBroadcaster(static_cast<const SStdIDPair*>(pData));
        return 0;
    case GMsg::kFollowDuplicate:
    {
        const SStdIDPair* pPair = static_cast<const SStdIDPair*>(pData);
        if (pPair == nullptr || pPair->m_nOldID == 0)
        {
            DebugTrace();
            return 0;
        }
        // The base answer of BroadcastToDuplicateObjects is false, so the duplicate is added only
        // for classes that ask for it. The old listener must be listed and alive; it stays, and
        // the new one joins it.
        if (BroadcastToDuplicateObjects(pPair->m_nOldID) && IsBroadcastingTo(pPair->m_nOldID) &&
            GetStdObjectPtr(pPair->m_nOldID) != nullptr)
            RegisterListener(pPair->m_nNewID);
        return 0;
    }
    default:
        return 0;
    }
}

int64_t GStdObject::DispatchMessage(uint64_t, GMsg::EMessage eMessage, void* pData)
{
    return Message(eMessage, pData);
}

int64_t GStdObject::MessageToAllChildren(GMsg::EMessage eMessage, void* pData, bool bSendToAll)
{
    if (m_lChildren.empty())
        return 0;
    int64_t nResult = 0;
    // The iterator stands on the child being messaged, so its handler must not take that child out
    // of this list; other entries of a std::list can come and go.
    for (auto it = m_lChildren.begin(); it != m_lChildren.end(); ++it)
    {
        GAutoPool pool;
        GStdObject* pChild = *it;
        Assert(pChild != nullptr, __func__, __LINE__);
        if (pChild == nullptr)
            continue;
        nResult = pChild->Message(eMessage, pData);
        // Without bSendToAll the first nonzero result ends the round and is returned; with it, the
        // result is that of the last child messaged.
        if (nResult != 0 && !bSendToAll)
            return nResult;
    }
    return nResult;
}

int64_t GStdObject::MessageToTaggedChildren(GMsg::EMessage eMessage, void* pData)
{
    // Starts with this object itself. An untagged object is passed over but its children are still
    // visited, so tags need not be set along the whole path down.
    if (m_bTagged)
        Message(eMessage, pData);
    for (GStdObject* pChild : m_lChildren)
    {
        if (pChild != nullptr)
            pChild->MessageToTaggedChildren(eMessage, pData);
    }
    return 0;
}

int64_t GStdObject::MessageToUnTaggedChildren(GMsg::EMessage eMessage, void* pData)
{
    if (!m_bTagged)
        Message(eMessage, pData);
    for (GStdObject* pChild : m_lChildren)
    {
        if (pChild != nullptr)
            pChild->MessageToUnTaggedChildren(eMessage, pData);
    }
    return 0;
}

bool GStdObject::IsEnabledForMessage(GMsg::EMessage)
{
    return false;
}

// ---- Document element

void GStdObject::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr)
        return;
    // A stream of its own with the classic locale keeps digit grouping out of the number: 12345
    // must not become 12,345. The locale of pOut stays as it is.
    std::wostringstream id;
    id.imbue(std::locale::classic());
    id << m_ID << L' ';
    GFileIO::WriteStartTag(pOut, kTagID, false);
    *pOut << id.str();
    GFileIO::WriteEndTag(pOut, kTagID, false);

    GFileIO::WriteStartTag(pOut, kTagBroadcastTo, false);
    *pOut << GUtils::ConvertIDListToString(GUtils::GetPrunedIDList(m_lBroadcastTo));
    GFileIO::WriteEndTag(pOut, kTagBroadcastTo, false);

    GFileIO::WriteStartTag(pOut, kTagVisible, false);
    *pOut << (IsVisible() ? L"1" : L"0");
    GFileIO::WriteEndTag(pOut, kTagVisible, false);
}

bool GStdObject::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    // True means the tag has been dealt with, even if its content was rejected; false leaves it to
    // the caller.
    switch (eTag)
    {
    case kTagID:
    {
        const cppstring sContent = reader.GetTagContent(eTag);
        int64_t nStored = 0;
        // A damaged ID keeps the object's own: ID 0 would make it unreachable, and a huge one would push
        // the IDs of every later object past what reads back as a number.
        constexpr int64_t kLargestStoredID = int64_t(1) << 62;
        if (!GTextUtils::IsStringLong(sContent, &nStored) || nStored <= 0 || nStored > kLargestStoredID)
        {
            GUtils::Trace(L"Bad ID: " + sContent, __FILE__, __func__, __LINE__);
            return true;
        }
        SetID(static_cast<uint64_t>(nStored));
        // Uses m_ID rather than the stored number, since SetID may have given another one. After
        // reading 500 the next new object gets at least 501.
        SetIDIncrementor(m_ID + 1);
        return true;
    }
    case kTagBroadcastTo:
        for (uint64_t nID : GUtils::ConvertStringToIDVector(reader.GetTagContent(eTag)))
            RegisterListener(nID);
        return true;
    case kTagVisible:
        SetVisible(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1);
        return true;
    case kTagReadEndTag:
        Broadcast(GMsg::kObjectChanged, this);
        return true;
    default:
        return false;
    }
}

// ---- The object's dump

void GStdObject::DebugTrace()
{
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text << GetStdTypeName(m_eStdType) << L" ID: " << m_ID << L" Address: " << static_cast<const void*>(this)
         << L'\r';
    text << L"    Broadcast Enabled: " << m_nBroadcastEnabled << L" Tagged " << (m_bTagged ? 1 : 0)
         << L" WriteOn " << (m_bWriteFlag ? 1 : 0) << L" Visible " << (IsVisible() ? 1 : 0) << L'\r';
    if (!m_lBroadcastTo.empty())
    {
        text << L" Broadcasting to:";
        for (uint64_t nID : m_lBroadcastTo)
        {
            // A listener that no longer exists is shown with its ID instead of being skipped, so
            // stale entries can be seen.
            const GStdObject* pListener = GetStdObjectPtr(nID);
            if (pListener != nullptr)
                text << GetStdTypeName(pListener->m_eStdType) << L'(' << nID << L") ";
            else
                text << L"NULL object (" << nID << L") ";
        }
    }
    text << L'\r';
    if (m_bTagged)
        text << L"    Tagged 1\r";
    if (m_pParent != nullptr)
        text << L"    Parent " << GetStdTypeName(m_pParent->m_eStdType) << L" (" << m_pParent->m_ID << L")\r";
    GUtils::Trace(text.str(), nullptr, nullptr, 0);
}

// ---- Base answers of the remaining virtual operations

const char* GStdObject::GetClassnameString() const
{
    return "GStdObject";
}

bool GStdObject::IsVisible() const
{
    // The dump and the document writer ask through this method instead of reading the field, so an
    // override shows in both.
    return m_bVisible;
}

void GStdObject::SetVisible(bool bVisible)
{
    m_bVisible = bVisible;
}

bool GStdObject::BroadcastToDuplicateObjects(uint64_t)
{
    return false;
}

bool GStdObject::IsDraggable()
{
    return false;
}

bool GStdObject::CanAcceptDataType(EDataType, const SRealPoint&)
{
    return false;
}

bool GStdObject::AcceptDragData(EDataType, void*, const SRealPoint&)
{
    // A plain object takes no dropped or pasted data and does not touch the pointers it is given.
    return false;
}

bool GStdObject::AcceptClipData(EDataType, void*)
{
    return false;
}

bool GStdObject::IsOSInitialized()
{
    // Stays false even after the base OSInitialize, which reports success without doing anything.
    return false;
}

bool GStdObject::OSInitialize()
{
    return true;
}

bool GStdObject::IsDependentOnNonPageObjs()
{
    return false;
}

bool GStdObject::GetNonPageRefIDs(void*)
{
    return false;
}
