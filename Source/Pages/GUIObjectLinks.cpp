/*
 * Manages two relations that page objects store as IDs: being subordinate to an object, and
 * sharing an X or Y axis. Subordinates are found by scanning the siblings under the page, and the
 * methods that list, tag, select, resize or re-layer them start from that scan. Axis links are one
 * ID list per axis; the public X and Y methods pass the list or a flag to shared private ones.
 * Both relations also register listeners, so stored IDs and registrations have to change together.
 * For re-layering, BuildTempSubordinateList must run before CollapseTempSubordinateList.
 */
#include "Base/GUtils.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"

#include <algorithm>
#include <sstream>

namespace
{
void Assert(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage)
{
    // Callers here that go on to use the pointer they assert test it again afterwards, so they do
    // not depend on the assertion stopping the program.
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, pMessage);
}

bool Contains(const std::vector<uint64_t>& vIDs, uint64_t nID)
{
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}
} // namespace

GUIObject* GUIObject::LinkedObject(uint64_t nID, const char* pFunction)
{
    // Stored lists come from documents and outlive deletions until they are pruned: an ID whose object is
    // gone is passed over rather than ending the program.
    GUIObject* pObject = dynamic_cast<GUIObject*>(GetStdObjectPtr(nID));
    // The cast gives null both for an ID without an object and for an object of another kind, so
    // callers need only this one test.
    if (pObject == nullptr)
    {
        std::wostringstream text;
        text << L"Skipping the stored ID " << nID << L", which names no page object";
        GUtils::Trace(text.str(), __FILE__, pFunction, 0);
    }
    return pObject;
}

// ---- Subordinates

std::vector<GStdObject*> GUIObject::GetSubordinateObjects(EStdObjectType eType)
{
    std::vector<GStdObject*> vResult;
    // Subordinates are siblings, so an object without a parent has none to find.
    if (GetParent() == nullptr)
        return vResult;
    for (uint64_t nID : GetParent()->GetChildIDVector())
    {
        GUIObject* pChild = dynamic_cast<GUIObject*>(GetStdObjectPtr(nID));
        // Never itself, though a damaged link may name it and its X links have it listen to itself: it
        // would pass its own messages to itself without end.
        if (pChild == nullptr || pChild == this ||
            (eType != kStdObjectTypeNone && pChild->m_eStdType != eType))
            continue;
        // Both halves of the tie must hold: the child names this object, and this object
        // broadcasts to it. A child with only the first half is reported by
        // GetDetachedSubordinateObjects instead.
        if (pChild->m_subordinateToID == GetID() && IsBroadcastingTo(nID))
            vResult.push_back(pChild);
    }
    return vResult;
}

std::vector<uint64_t> GUIObject::GetSubordinateObjectIDs(EStdObjectType eType)
{
    std::vector<uint64_t> vIDs;
    for (GStdObject* pObject : GetSubordinateObjects(eType))
        vIDs.push_back(pObject->GetID());
    return vIDs;
}

std::vector<GStdObject*> GUIObject::GetDetachedSubordinateObjects()
{
    std::vector<GStdObject*> vResult;
    if (GetParent() == nullptr)
        return vResult;
    for (uint64_t nID : GetParent()->GetChildIDVector())
    {
        GUIObject* pChild = dynamic_cast<GUIObject*>(GetStdObjectPtr(nID));
        // The same ID test as in GetSubordinateObjects with the broadcast test reversed, so a
        // child naming this object falls into exactly one of the two lists.
        if (pChild != nullptr && pChild != this && pChild->m_subordinateToID == GetID() &&
            !IsBroadcastingTo(nID))
            vResult.push_back(pChild);
    }
    return vResult;
}

void GUIObject::GetDeepSubordinateObjects(std::vector<GStdObject*>* pObjects)
{
    const std::vector<GStdObject*> vDirect = GetSubordinateObjects(kStdObjectTypeNone);
    // Each level goes in front of what is already there, so deeper objects precede the ones they
    // belong to. If A has B and C, and B has D, the list is B, C and then D, B, C.
    pObjects->insert(pObjects->begin(), vDirect.begin(), vDirect.end());
    for (GStdObject* pObject : vDirect)
    {
        GUIObject* pSubordinate = dynamic_cast<GUIObject*>(pObject);
        Assert(pSubordinate != nullptr, __func__, __LINE__, L"GetDeepSubordinateObjects");
        if (pSubordinate != nullptr)
            pSubordinate->GetDeepSubordinateObjects(pObjects);
    }
}

void GUIObject::GetDeepSubordinateIDs(std::vector<uint64_t>* pIDs)
{
    // Starts from an empty list, whereas GetDeepSubordinateObjects adds to whatever the caller
    // passes.
    pIDs->clear();
    std::vector<GStdObject*> vObjects;
    GetDeepSubordinateObjects(&vObjects);
    for (GStdObject* pObject : vObjects)
        pIDs->push_back(pObject->GetID());
}

void GUIObject::AddAllSubordinateObjects(std::vector<uint64_t>* pIDs)
{
    Assert(pIDs != nullptr, __func__, __LINE__, L"AddAllSubordinateObjects");
    if (pIDs == nullptr)
        return;
    // The list grows while it is walked, so subordinates appended are visited in turn.
    for (std::size_t i = 0; i < pIDs->size(); ++i)
    {
        GUIObject* pObject = LinkedObject((*pIDs)[i], __func__);
        if (pObject == nullptr)
            continue;
        const std::vector<uint64_t> vDirect = pObject->GetSubordinateObjectIDs(kStdObjectTypeNone);
        // Inserting may reallocate the vector, which is why the loop uses an index and reads the
        // size on each pass. Starting with A, which has B and C, where B has D, the list grows to
        // A, B, C and then A, B, C, D. Starting with A and B lists B twice.
        pIDs->insert(pIDs->end(), vDirect.begin(), vDirect.end());
    }
}

void GUIObject::AddSubordinateObject(GUIObject* pChild)
{
    if (pChild == nullptr)
        return;
    const std::vector<uint64_t> vDirect = GetSubordinateObjectIDs(kStdObjectTypeNone);
    // The place is behind the last direct subordinate, or behind this object when it has none. It
    // is worked out before the child is tied, so that the child cannot be taken for its own
    // predecessor.
    const uint64_t nAfterID = vDirect.empty() ? GetID() : vDirect.back();
    Assert(dynamic_cast<GUIObject*>(GetStdObjectPtr(nAfterID)) != nullptr, __func__, __LINE__,
           L"AddSubordinateObject");
    if (GetParent() != nullptr)
        GetParent()->InsertObject(pChild, nAfterID, true);
    // The ID and the listener registration are both needed; with one missing,
    // GetSubordinateObjects would not return the child.
    pChild->m_subordinateToID = GetID();
    RegisterListener(pChild->GetID());
    // The child's parent is this object's parent, not this object, because the two are siblings in
    // the tree.
    pChild->m_pParent = GetParent();
    if (GPage* pPage = GetPage())
        pPage->OSFinishLayering();
    pChild->Refresh();
}

void GUIObject::TagSubordinate(unsigned long nID)
{
    // Done before the lookup, so the listener goes even when the ID no longer names an object. The
    // subordinate's stored ID stays, so until it leaves the page it counts as detached.
    RemoveListener(nID);
    GUIObject* pObject = dynamic_cast<GUIObject*>(GetStdObjectPtr(nID));
    Assert(pObject != nullptr, __func__, __LINE__, L"TagSubordinate");
    if (pObject == nullptr)
        return;
    pObject->Refresh();
    pObject->SetTagged(true);
}

void GUIObject::TagAllSubordinates()
{
    // Tags direct subordinates only and, unlike TagSubordinate, leaves them registered as
    // listeners.
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypeNone))
        pObject->SetTagged(true);
}

void GUIObject::SelectSubordinateObjects(bool bSelect)
{
    std::vector<GStdObject*> vObjects;
    // Takes in subordinates of subordinates; this object's own selection is left alone.
    GetDeepSubordinateObjects(&vObjects);
    for (GStdObject* pObject : vObjects)
    {
        if (GUIObject* pSubordinate = dynamic_cast<GUIObject*>(pObject))
            pSubordinate->SetSelected(bSelect);
    }
}

void GUIObject::ResizeInternalObjects(const GRealRect& oldBounds, const GRealRect& newBounds)
{
    // Offsets scale with the bounds: a width going from 4 to 6 gives 1.5, and an x offset of 2
    // becomes 3. The old width and height must not be zero, since both are divisors. Only the
    // offsets of direct subordinates change here, not their bounds.
    const double rx = newBounds.Width() / oldBounds.Width();
    const double ry = newBounds.Height() / oldBounds.Height();
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypeNone))
    {
        GXPageElement* pSubordinate = dynamic_cast<GXPageElement*>(pObject);
        Assert(pSubordinate != nullptr, __func__, __LINE__, L"ResizeInternalObjects");
        if (pSubordinate == nullptr)
            continue;
        pSubordinate->m_SubordinateOffset.x *= rx;
        pSubordinate->m_SubordinateOffset.y *= ry;
    }
}

void GUIObject::BuildTempSubordinateList()
{
    m_tempSubordinateList.clear();
    // The result is a separate vector, so taking children off the page inside the loop does not
    // disturb the walk.
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypeNone))
    {
        GUIObject* pSubordinate = dynamic_cast<GUIObject*>(pObject);
        Assert(pSubordinate != nullptr, __func__, __LINE__, L"BuildTempSubordinateList");
        if (pSubordinate == nullptr)
            continue;
        // Its own subordinates leave the page's child list first.
        pSubordinate->BuildTempSubordinateList();
        GStdObject* pParent = GetParent();
        Assert(pParent != nullptr, __func__, __LINE__, L"BuildTempSubordinateList");
        if (pParent == nullptr)
            continue;
        Assert(pParent->GetChildPtrByID(pSubordinate->GetID()) != nullptr, __func__, __LINE__,
               L"BuildTempSubordinateList");
        // The object leaves the child list but is kept by pointer in the temporary list, so it
        // must stay alive until CollapseTempSubordinateList has put it back. Each subordinate
        // holds its own list in turn, which preserves the nesting.
        pParent->RemoveChild(pSubordinate->GetID());
        m_tempSubordinateList.push_back(pSubordinate);
    }
}

void GUIObject::CollapseTempSubordinateList(std::list<GStdObject*>* pDisplayList)
{
    Assert(pDisplayList != nullptr, __func__, __LINE__, L"CollapseTempSubordinateList");
    if (pDisplayList == nullptr)
        return;
    for (GStdObject* pObject : m_tempSubordinateList)
    {
        GUIObject* pSubordinate = dynamic_cast<GUIObject*>(pObject);
        Assert(pSubordinate != nullptr, __func__, __LINE__, L"CollapseTempSubordinateList");
        // Each subordinate is followed directly by its own: with B and C here and D under B, the
        // order is B, D, C. This object is not appended; placing it is up to the caller.
        pDisplayList->push_back(pObject);
        if (pSubordinate != nullptr)
            pSubordinate->CollapseTempSubordinateList(pDisplayList);
    }
    // Emptied so that a second call adds nothing twice.
    m_tempSubordinateList.clear();
}

// ---- Links

std::vector<uint64_t> GUIObject::GetXLinkIDs() const
{
    return m_xLinkIDs;
}

std::vector<uint64_t> GUIObject::GetYLinkIDs()
{
    m_yLinkIDs = GUtils::GetPrunedIDVector(&m_yLinkIDs);
    // Returns a copy, so a caller can walk it while links are added or removed.
    return m_yLinkIDs;
}

void GUIObject::SetLinkIDs(std::vector<uint64_t>& vLinks, const std::vector<uint64_t>& vIDs)
{
    // Cleared before vIDs is read, so vIDs must not refer to the very list being set.
    vLinks.clear();
    for (uint64_t nID : vIDs)
    {
        if (nID != GetID())
            vLinks.push_back(nID);
    }
    // Registers the new IDs only; taking listeners away is the work of RemoveLinkIDs.
    RegisterListener(vLinks);
}

void GUIObject::RemoveLinkIDs(std::vector<uint64_t>& vLinks, const std::vector<uint64_t>& vIDs)
{
    // Erases every copy of an ID, which matters because AddLinkIDs can list one more than once: 5,
    // 7, 5 without 5 leaves 7.
    std::erase_if(vLinks, [&vIDs](uint64_t nID) { return Contains(vIDs, nID); });
    RemoveListener(vIDs);
}

void GUIObject::SetXLinkIDs(const std::vector<uint64_t>& vIDs)
{
    SetLinkIDs(m_xLinkIDs, vIDs);
}

void GUIObject::SetYLinkIDs(const std::vector<uint64_t>& vIDs)
{
    SetLinkIDs(m_yLinkIDs, vIDs);
}

void GUIObject::GetAllLinks(std::vector<uint64_t>* pGroup, bool bY)
{
    Assert(pGroup != nullptr, __func__, __LINE__, bY ? L"GetAllYLinks" : L"GetAllXLinks");
    // The group doubles as the record of visited objects, which ends the walk on rings. With 1
    // linked to 2, 2 to 3 and 3 to 1, it grows to 1, 2, 3 and stops. IDs the caller has already
    // put in count as visited, so pass an empty list to get the whole group.
    if (pGroup == nullptr || Contains(*pGroup, GetID()))
        return;
    pGroup->push_back(GetID());
    // On the Y axis this prunes the list of each object visited; dead X links stay stored and are
    // skipped at the lookup below.
    const std::vector<uint64_t> vLinks = bY ? GetYLinkIDs() : m_xLinkIDs;
    for (uint64_t nID : vLinks)
    {
        if (Contains(*pGroup, nID))
            continue;
        // An object enters the group only by adding itself in its own call, so an ID without a
        // page object never gets in.
        if (GUIObject* pLinked = LinkedObject(nID, bY ? "GetAllYLinks" : "GetAllXLinks"))
            pLinked->GetAllLinks(pGroup, bY);
    }
}

void GUIObject::GetAllXLinks(std::vector<uint64_t>* pGroup)
{
    GetAllLinks(pGroup, false);
}

void GUIObject::GetAllYLinks(std::vector<uint64_t>* pGroup)
{
    GetAllLinks(pGroup, true);
}

void GUIObject::AddLinkIDs(const std::vector<uint64_t>& vIDs, bool bY)
{
    std::vector<uint64_t>& vLinks = bY ? m_yLinkIDs : m_xLinkIDs;
    // A copy: walking this object's own list while it grows would never end.
    const std::vector<uint64_t> vToLink = vIDs;
    for (uint64_t nID : vToLink)
    {
        if (nID == GetID())
            continue;
        GUIObject* pLinked = LinkedObject(nID, bY ? "AddYLinkIDs" : "AddXLinkIDs");
        if (pLinked == nullptr)
            continue;
        std::vector<uint64_t> vGroup;
        // Takes everything reachable from the linked object, itself included. If this is 1 and 2
        // is linked to 3, adding 2 appends 2 and 3. Only this object's list grows; those of 2 and
        // 3 stay as they are.
        pLinked->GetAllLinks(&vGroup, bY);
        for (uint64_t nGroupID : GUtils::GetPrunedIDVector(&vGroup))
        {
            // The group contains this object when a linked one already points back to it. IDs
            // already in the list are not filtered out, so it may hold duplicates.
            if (nGroupID != GetID())
                vLinks.push_back(nGroupID);
        }
    }
    RegisterListener(vLinks);
}

void GUIObject::AddXLinkIDs(const std::vector<uint64_t>& vIDs)
{
    AddLinkIDs(vIDs, false);
}

void GUIObject::AddXLinkIDs(unsigned long nID)
{
    // The braces make a list holding this one ID; parentheses would make a list of that many
    // zeros.
    AddLinkIDs(std::vector<uint64_t>{nID}, false);
}

void GUIObject::AddYLinkIDs(const std::vector<uint64_t>& vIDs)
{
    AddLinkIDs(vIDs, true);
}

void GUIObject::AddYLinkIDs(unsigned long nID)
{
    AddLinkIDs(std::vector<uint64_t>{nID}, true);
}

void GUIObject::RemoveXLinkIDs(const std::vector<uint64_t>& vIDs)
{
    RemoveLinkIDs(m_xLinkIDs, vIDs);
}

void GUIObject::RemoveXLinkIDs(unsigned long nID)
{
    RemoveLinkIDs(m_xLinkIDs, std::vector<uint64_t>{nID});
}

void GUIObject::RemoveYLinkIDs(const std::vector<uint64_t>& vIDs)
{
    RemoveLinkIDs(m_yLinkIDs, vIDs);
}

void GUIObject::RemoveYLinkIDs(unsigned long nID)
{
    RemoveLinkIDs(m_yLinkIDs, std::vector<uint64_t>{nID});
}

void GUIObject::Unlink(bool bY)
{
    const std::vector<uint64_t> vLinks = bY ? GetYLinkIDs() : m_xLinkIDs;
    for (uint64_t nID : vLinks)
    {
        GUIObject* pLinked = LinkedObject(nID, bY ? "UnlinkY" : "UnlinkX");
        // The linked object drops this one from its list and stops broadcasting to it. Without
        // this step it would still lead back here after this object's own list is cleared.
        if (pLinked != nullptr)
            pLinked->RemoveLinkIDs(bY ? pLinked->m_yLinkIDs : pLinked->m_xLinkIDs,
                                   std::vector<uint64_t>{GetID()});
    }
    (bY ? m_yLinkIDs : m_xLinkIDs).clear();
}

void GUIObject::UnlinkX()
{
    Unlink(false);
}

void GUIObject::UnlinkY()
{
    Unlink(true);
}

bool GUIObject::IsColumnInYLinks(unsigned long nColumnID)
{
    // Reads the field without pruning and asks only directly linked objects, not the whole group
    // and not this object. The copy keeps the walk steady whatever the virtual call does to the
    // list.
    const std::vector<uint64_t> vLinks = m_yLinkIDs;
    for (uint64_t nID : vLinks)
    {
        GUIObject* pLinked = LinkedObject(nID, "IsColumnInYLinks");
        if (pLinked != nullptr && pLinked->IsColumnUsedInYLinkedAxis(nColumnID))
            return true;
    }
    return false;
}
