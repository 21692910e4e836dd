#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"

#include <algorithm>
#include <vector>

namespace
{
// The gap left between objects spaced across or down.
constexpr double kfSpacingGap = 0.05;

GUIObject* AsObject(GStdObject* pObject, const char* pFunction)
{
    GUIObject* pGUIObject = dynamic_cast<GUIObject*>(pObject);
    GPage::AssertPage(pGUIObject != nullptr, pFunction, __LINE__, L"A page child that is not a page object");
    return pGUIObject;
}

bool IsSelected(GStdObject* pObject)
{
    const GUIObject* pGUIObject = AsObject(pObject, __func__);
    return pGUIObject != nullptr && pGUIObject->m_bSelected;
}

// The object followed by its lifted subordinates, at every depth.
void AppendWithSubordinates(std::list<GStdObject*>* pList, GStdObject* pObject)
{
    pList->push_back(pObject);
    if (GUIObject* pGUIObject = AsObject(pObject, __func__))
        pGUIObject->CollapseTempSubordinateList(pList);
}

using Reorder = void (*)(std::list<GStdObject*>*);

// To front or to back: the selected objects leave the list and come back at its end or its start; an
// unselected owner's subordinates are reordered by the same rule among themselves.
void MoveSelectedToEnd(std::list<GStdObject*>* pList, bool bFront, Reorder sameRule)
{
    if (pList == nullptr)
        return;
    std::list<GStdObject*> taken;
    std::list<GStdObject*> rest;
    for (GStdObject* pObject : *pList)
    {
        GUIObject* pGUIObject = AsObject(pObject, __func__);
        if (pGUIObject == nullptr)
            continue;
        if (pGUIObject->m_bSelected)
        {
            if (!bFront)
                pGUIObject->Deactivate(true);
            AppendWithSubordinates(&taken, pObject);
            continue;
        }
        if (!pGUIObject->m_tempSubordinateList.empty())
            sameRule(&pGUIObject->m_tempSubordinateList);
        AppendWithSubordinates(&rest, pObject);
    }
    if (bFront)
        rest.splice(rest.end(), taken);
    else
        rest.splice(rest.begin(), taken);
    *pList = rest;
}

// Forward or backward by one place past one unselected object, owners and subordinates alike.
void MoveSelectedOnePlace(std::list<GStdObject*>* pList, bool bForward, Reorder sameRule)
{
    if (pList == nullptr)
        return;
    std::vector<GStdObject*> v(pList->begin(), pList->end());
    const std::size_t n = v.size();
    if (bForward)
    {
        for (std::size_t i = n >= 2 ? n - 1 : 0; i-- > 0;)
        {
            const bool bUnselectedAfter = std::any_of(v.begin() + static_cast<std::ptrdiff_t>(i) + 1, v.end(),
                                                      [](GStdObject* p) { return !IsSelected(p); });
            if (IsSelected(v[i]) && bUnselectedAfter)
                std::swap(v[i], v[i + 1]);
        }
    }
    else
    {
        for (std::size_t i = 1; i < n; ++i)
        {
            const bool bUnselectedBefore = std::any_of(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i),
                                                       [](GStdObject* p) { return !IsSelected(p); });
            if (IsSelected(v[i]) && bUnselectedBefore)
            {
                if (GUIObject* pGUIObject = AsObject(v[i], __func__))
                    pGUIObject->Deactivate(true);
                std::swap(v[i], v[i - 1]);
            }
        }
    }
    std::list<GStdObject*> result;
    for (GStdObject* pObject : v)
    {
        GUIObject* pGUIObject = AsObject(pObject, __func__);
        if (pGUIObject != nullptr && !pGUIObject->m_bSelected && !pGUIObject->m_tempSubordinateList.empty())
            sameRule(&pGUIObject->m_tempSubordinateList);
        AppendWithSubordinates(&result, pObject);
    }
    *pList = result;
}
} // namespace

// ---- Layering

void GPage::MoveSelectedToFront(std::list<GStdObject*>* pList)
{
    MoveSelectedToEnd(pList, true, &GPage::MoveSelectedToFront);
}

void GPage::MoveSelectedToBack(std::list<GStdObject*>* pList)
{
    MoveSelectedToEnd(pList, false, &GPage::MoveSelectedToBack);
}

void GPage::MoveSelectedForward(std::list<GStdObject*>* pList)
{
    MoveSelectedOnePlace(pList, true, &GPage::MoveSelectedForward);
}

void GPage::MoveSelectedBackward(std::list<GStdObject*>* pList)
{
    MoveSelectedOnePlace(pList, false, &GPage::MoveSelectedBackward);
}

void GPage::BuildDisplayListForLayering()
{
    // Lifting changes the child list: walk a copy, skipping objects already lifted by their owner.
    const std::list<GStdObject*> children = GetChildPtrList();
    for (GStdObject* pChild : children)
    {
        GUIObject* pObject = AsObject(pChild, __func__);
        if (pObject != nullptr && GetChildPtrByID(pObject->GetID()) != nullptr)
            pObject->BuildTempSubordinateList();
    }
}

void GPage::LayerObjects(GMsg::EMessage eMessage, bool bWithUndo)
{
    if (bWithUndo)
        GPage::RecordPageUndo(L"IDSX_LAYEROBJECTS", false);
    BuildDisplayListForLayering();
    std::list<GStdObject*> order = GetChildPtrList();
    switch (eMessage)
    {
    case GMsg::kLayerToFront:
        MoveSelectedToFront(&order);
        break;
    case GMsg::kLayerForward:
        MoveSelectedForward(&order);
        break;
    case GMsg::kLayerBackward:
        MoveSelectedBackward(&order);
        break;
    default:
        MoveSelectedToBack(&order);
        break;
    }
    SetChildPtrList(order);
    OSFinishLayering();
    Refresh();
}

void GPage::MoveObjectsToEnd(const std::vector<uint64_t>& vIDs, bool bFront)
{
    const std::vector<uint64_t> vSelected = GetSelectedObjectIDs();
    SelectAll(false);
    SelectObjectsByID(vIDs);
    std::list<GStdObject*> order = GetChildPtrList();
    if (bFront)
        MoveSelectedToFront(&order);
    else
        MoveSelectedToBack(&order);
    SetChildPtrList(order);
    SelectAll(false);
    SelectObjectsByID(vSelected);
    OSFinishLayering();
}

// ---- Locking and arrangement

void GPage::LockUnlockSelectedObjects(bool bLock)
{
    GPage::RecordPageUndo(L"IDSX_LOCKUNLOCK", false);
    for (GUIObject* pObject : GetListOfSelected(kStdObjectTypeNone))
    {
        pObject->m_bLocked = bLock;
        pObject->Refresh();
    }
}

void GPage::AutoArrange()
{
    m_bArrangePending = true;
    Refresh();
}

// ---- Alignment

void GPage::AlignObjects(GMsg::EMessage eMessage)
{
    GPage::RecordPageUndo(L"IDSX_ALIGNOBJECTS", false);
    std::vector<GUIObject*> vOwners;
    std::vector<GUIObject*> vSubordinates;
    for (GUIObject* pObject : GetListOfSelected(kStdObjectTypeNone))
        (pObject->IsSubordinate() ? vSubordinates : vOwners).push_back(pObject);
    const bool bSubordinates = vOwners.size() < 2;
    std::vector<GUIObject*> vGroup = bSubordinates ? vSubordinates : vOwners;
    if (vGroup.empty())
    {
        Refresh();
        return;
    }
    GRealRect reference = vGroup.front()->GetXBounds();
    for (GUIObject* pObject : vGroup)
        reference = reference.Union(pObject->GetXBounds());
    const double n = static_cast<double>(vGroup.size());
    if (eMessage == GMsg::kSpaceAcross)
        std::stable_sort(vGroup.begin(), vGroup.end(),
                         [](GUIObject* a, GUIObject* b)
                         { return a->GetXBounds().left < b->GetXBounds().left; });
    else if (eMessage == GMsg::kSpaceDown)
        std::stable_sort(vGroup.begin(), vGroup.end(),
                         [](GUIObject* a, GUIObject* b)
                         { return a->GetXBounds().top < b->GetXBounds().top; });

    for (std::size_t i = 0; i < vGroup.size(); ++i)
    {
        GUIObject* pObject = vGroup[i];
        const GRealRect b = pObject->GetXBounds();
        double dx = 0.0;
        double dy = 0.0;
        bool bPlace = false;
        GRealRect placed = b;
        switch (eMessage)
        {
        case GMsg::kAlignTops:
            dy = reference.top - b.top;
            break;
        case GMsg::kAlignLefts:
            dx = reference.left - b.left;
            break;
        case GMsg::kAlignRights:
            dx = reference.right - b.right;
            break;
        case GMsg::kAlignBottoms:
            dy = reference.bottom - b.bottom;
            break;
        case GMsg::kAlignHorizontalCentres:
            dx = (reference.left + reference.right) / 2 - (b.left + b.right) / 2;
            break;
        case GMsg::kAlignVerticalCentres:
            dy = (reference.top + reference.bottom) / 2 - (b.top + b.bottom) / 2;
            break;
        case GMsg::kSpaceAcross:
        {
            const double w = (reference.Width() - (n - 1) * kfSpacingGap) / n;
            placed.left = reference.left + static_cast<double>(i) * (w + kfSpacingGap);
            placed.right = placed.left + w;
            placed.top = reference.top;
            placed.bottom = reference.top + reference.Height();
            bPlace = true;
            break;
        }
        case GMsg::kSpaceDown:
        {
            const double h = (reference.Height() - (n - 1) * kfSpacingGap) / n;
            placed.top = reference.top + static_cast<double>(i) * (h + kfSpacingGap);
            placed.bottom = placed.top + h;
            placed.left = reference.left;
            placed.right = reference.left + reference.Width();
            bPlace = true;
            break;
        }
        case GMsg::kSameWidth:
        case GMsg::kSameHeight:
            if (i == 0)
            {
                reference = b;
                break;
            }
            if (eMessage == GMsg::kSameWidth)
                placed.right = placed.left + reference.Width();
            else
                placed.bottom = placed.top + reference.Height();
            bPlace = true;
            break;
        default:
            break;
        }
        if (pObject->m_bLocked)
            continue;
        if (bPlace)
            pObject->Reposition(placed, true);
        pObject->Move(dx, dy);
        if (bSubordinates)
        {
            GUIObject* pOwner = pObject->GetSubordinateToPtr();
            GPage::AssertPage(pOwner != nullptr, __func__, __LINE__, L"A subordinate without its object");
            if (pOwner != nullptr)
            {
                const GRealRect bounds = pObject->GetXBounds();
                const GRealRect owner = pOwner->GetXBounds();
                pObject->m_SubordinateOffset = SRealPoint{bounds.left - owner.left, bounds.top - owner.top};
            }
        }
        pObject->ConstrainToPage();
    }
    Refresh();
}
