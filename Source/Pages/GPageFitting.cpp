#include "Base/GAutoPool.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Graphs/GUIGraph.h"
#include "Pages/GPage.h"
#include "Pages/GUIArrowhead.h"
#include "Pages/GUIObject.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// A pasted object on an identical one moves this far right and down.
constexpr double kfOffset = 0.25;
constexpr double kfIdenticalTolerance = 0.001;

void Normalized(GRealRect& rect)
{
    rect.Normalize();
}
} // namespace

GRealRect GPage::GetBoundsOfGUIObjects(const std::vector<GUIObject*>& vObjects) const
{
    bool bAny = false;
    GRealRect united(0, 0, 0, 0);
    for (GUIObject* pObject : vObjects)
    {
        if (pObject == nullptr || !pObject->IsCountForUnionBounds() || !pObject->IsVisible())
            continue;
        united = bAny ? united.Union(pObject->GetXBounds()) : pObject->GetXBounds();
        bAny = true;
    }
    return united;
}

namespace
{
struct SScale
{
    double x;
    double y;
};

SScale ScaleBetween(const GRealRect& from, const GRealRect& to)
{
    return {from.Width() != 0 ? to.Width() / from.Width() : 1.0,
            from.Height() != 0 ? to.Height() / from.Height() : 1.0};
}

// The child (normalised) placed by the scale about the page origin and sized by it, or, when it keeps its
// aspect, by fKept in both directions with the insets it ignores left as they are.
GRealRect Scaled(const GRealRect& child, SScale scale, bool bKeepAspect, double fKept,
                 const GRealRect& ignore)
{
    GRealRect inset(0, 0, child.Width(), child.Height());
    if (bKeepAspect)
    {
        inset.left += ignore.left;
        inset.top += ignore.top;
        inset.right -= ignore.right;
        inset.bottom -= ignore.bottom;
    }
    const double fWidth = inset.Width() * (bKeepAspect ? fKept : scale.x);
    const double fHeight = inset.Height() * (bKeepAspect ? fKept : scale.y);
    GRealRect result;
    result.left = inset.left + scale.x * child.left;
    result.top = inset.top + scale.y * child.top;
    result.right = result.left + fWidth;
    result.bottom = result.top + fHeight;
    if (bKeepAspect)
    {
        result.left -= ignore.left;
        result.top -= ignore.top;
        result.right += ignore.right;
        result.bottom += ignore.bottom;
    }
    return result;
}

using AspectFits = std::map<uint64_t, GPage::SAspectFit>;

// The object's top-left with the size of the part that keeps its aspect: bars that an object adds and
// takes away at its right and bottom edges (a movie's or picture's, rebuilt when the text size changes)
// leave it as it is, a user's move or resize does not.
GRealRect AspectKeptPart(GUIObject& object)
{
    GRealRect b = object.GetXBounds();
    Normalized(b);
    const GRealRect ignore = object.IgnoreInConstraint();
    return GRealRect(b.left, b.top, b.left + b.Width() - ignore.left - ignore.right,
                     b.top + b.Height() - ignore.top - ignore.bottom);
}

bool IsSamePart(const GRealRect& a, const GRealRect& b)
{
    // Bars taken off and put back leave the last digits of the sums as they come.
    constexpr double kfSame = 1e-9;
    return std::fabs(a.left - b.left) < kfSame && std::fabs(a.top - b.top) < kfSame &&
           std::fabs(a.right - b.right) < kfSame && std::fabs(a.bottom - b.bottom) < kfSame;
}

// Fits the group from its union to the target. With pEarlier, an object that keeps its aspect takes up
// what an earlier refit held back (the factors by which it would be wider and higher), as long as its
// place and aspect-kept part are still those that refit left; pNow takes what this one holds back.
void FitGroup(const GRealRect& united, const GRealRect& target, const std::vector<GUIObject*>& vObjects,
              const AspectFits* pEarlier, AspectFits* pNow)
{
    GRealRect from = united;
    Normalized(from);
    GRealRect to = target;
    Normalized(to);
    const SScale scale = ScaleBetween(from, to);
    for (GUIObject* pObject : vObjects)
    {
        GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"Not a page object");
        if (pObject == nullptr)
            continue;
        GAutoPool pool;
        const GRealRect b = pObject->GetXBounds();
        if (auto* pArrowhead = dynamic_cast<GUIArrowhead*>(pObject))
        {
            // Scaled with its group, as every member is; one that can follow its anchor goes to it below,
            // once the object it points into is fitted. Set without the check of a user's drag, which
            // would refuse a place outside that object's area before the fit has moved it.
            GRealRect child = b;
            Normalized(child);
            const GRealRect n = Scaled(child, scale, false, 1.0, GRealRect(0, 0, 0, 0));
            pArrowhead->SetFittedBounds(n);
            pObject->ResizeInternalObjects(b, n);
            continue;
        }
        const bool bKeepAspect = pObject->ConstraintAspectByDefault();
        SScale heldBefore{1.0, 1.0};
        if (pEarlier != nullptr && bKeepAspect)
        {
            const auto it = pEarlier->find(pObject->GetID());
            if (it != pEarlier->end() && IsSamePart(it->second.m_KeptPart, AspectKeptPart(*pObject)))
                heldBefore = {it->second.m_fHeldX, it->second.m_fHeldY};
        }
        const double fKept = std::min(heldBefore.x * scale.x, heldBefore.y * scale.y);
        GRealRect child = b;
        Normalized(child);
        const GRealRect n = Scaled(child, scale, bKeepAspect, fKept, pObject->IgnoreInConstraint());
        pObject->Reposition(n, false);
        pObject->ResizeInternalObjects(b, n);
        if (pNow == nullptr || !bKeepAspect || !(fKept > 0) || !std::isfinite(fKept))
            continue;
        const SScale heldNow{heldBefore.x * scale.x / fKept, heldBefore.y * scale.y / fKept};
        if (heldNow.x != 1.0 || heldNow.y != 1.0)
            (*pNow)[pObject->GetID()] = GPage::SAspectFit{AspectKeptPart(*pObject), heldNow.x, heldNow.y};
    }
    for (GUIObject* pObject : vObjects)
        if (pObject != nullptr)
            pObject->MoveArrowheadsToAnchors();
}
} // namespace

GRealRect GPage::RecalcThisChildRect(GRealRect child, GRealRect from, GRealRect to, bool bKeepAspect,
                                     const GRealRect& ignore)
{
    Normalized(child);
    Normalized(from);
    Normalized(to);
    const SScale scale = ScaleBetween(from, to);
    return Scaled(child, scale, bKeepAspect, std::min(scale.x, scale.y), ignore);
}

void GPage::FitObjectsToRect(const GRealRect& target, const std::vector<GUIObject*>& vObjects)
{
    FitGroup(GetBoundsOfGUIObjects(vObjects), target, vObjects, nullptr, nullptr);
}

void GPage::FitObjectsToResizedPage(const GRealRect& target, const std::vector<GUIObject*>& vObjects)
{
    AspectFits mNow;
    FitGroup(GetBoundsOfGUIObjects(vObjects), target, vObjects, &m_mAspectFits, &mNow);
    m_mAspectFits = std::move(mNow);
}

void GPage::FitObjectsFromExtentToPage(const GRealRect& oldExtent, const std::vector<GUIObject*>& vObjects)
{
    GRealRect from = oldExtent;
    Normalized(from);
    GRealRect page = GetXBounds();
    Normalized(page);
    const SScale scale = ScaleBetween(from, page);
    if (!(from.Width() != 0) || !(from.Height() != 0) || !std::isfinite(scale.x) || !std::isfinite(scale.y))
    {
        FitObjectsToResizedPage(page, vObjects);
        return;
    }
    // The objects' extent goes where the old extent's scale takes it, not onto the page: an object whose
    // bounds reach past the old extent (an edge at the page's, read back rounded up) would otherwise
    // narrow every object of the page at every open.
    const GRealRect united = GetBoundsOfGUIObjects(vObjects);
    const auto X = [&](double x) { return page.left + (x - from.left) * scale.x; };
    const auto Y = [&](double y) { return page.top + (y - from.top) * scale.y; };
    FitObjectsToResizedPage(GRealRect(X(united.left), Y(united.top), X(united.right), Y(united.bottom)),
                            vObjects);
}

void GPage::FitObjectsIntoPossibleResizedWindow(const GRealRect& oldPage, const std::vector<uint64_t>& vIDs)
{
    const GRealRect page = GetXBounds();
    if (page == oldPage)
        return;
    // Markup pasted without page bounds has an empty old page: there is no scale to fit by.
    if (!(oldPage.Width() != 0) || !(oldPage.Height() != 0))
        return;
    const double sx = page.Width() / oldPage.Width();
    const double sy = page.Height() / oldPage.Height();
    if (!std::isfinite(sx) || !std::isfinite(sy))
        return;
    std::vector<GUIObject*> vObjects;
    for (uint64_t nID : vIDs)
    {
        auto* pObject = dynamic_cast<GUIObject*>(GStdObject::GetStdObjectPtr(nID));
        GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"Not a page object");
        if (pObject != nullptr)
            vObjects.push_back(pObject);
    }
    const GRealRect united = GetBoundsOfGUIObjects(vObjects);
    const GRealRect target(sx * united.left, sy * united.top, sx * united.left + sx * united.Width(),
                           sy * united.top + sy * united.Height());
    FitObjectsToRect(target, vObjects);
}

void GPage::FitObjectsToPage()
{
    const std::vector<GUIObject*> vObjects = GetGUIObjectPtrVector();
    if (vObjects.empty())
        return;
    GRealRect target = GetXBounds();
    target.Resize(-kfOffset, -kfOffset, kAnchorCenter, 0, 0, false);
    FitObjectsToRect(target, vObjects);
}

void GPage::ResetIdenticalBounds()
{
    const std::vector<GUIObject*> vObjects = GetGUIObjectPtrVector();
    for (std::size_t p = 0; p < vObjects.size(); ++p)
    {
        GUIObject* pObject = vObjects[p];
        if (pObject->IsTagged())
            continue;
        for (std::size_t q = 0; q < p; ++q)
        {
            const GRealRect a = pObject->GetXBounds();
            const GRealRect b = vObjects[q]->GetXBounds();
            if (vObjects[q]->m_eStdType != pObject->m_eStdType ||
                std::fabs(a.left - b.left) >= kfIdenticalTolerance ||
                std::fabs(a.top - b.top) >= kfIdenticalTolerance)
                continue;
            GRealRect moved = a;
            moved.left += kfOffset;
            moved.right += kfOffset;
            moved.top += kfOffset;
            moved.bottom += kfOffset;
            pObject->Reposition(moved, true);
            if (pObject->GetXBounds() == a)
            {
                GUtils::Trace(L"Warning: GPage::ResetIdenticalBounds() is cycling. Exiting.", __FILE__,
                              __func__, __LINE__);
                return;
            }
            // Examined again from the first object.
            q = static_cast<std::size_t>(-1);
        }
    }
}

void GPage::OnForceGraphSize()
{
    const double fHeight =
        std::trunc(QBXResourceStrings::GetRealFromStringsFile(L"IDSX_FORCE_GRAPH_SIZE_HEIGHT", 500));
    const double fWidth =
        std::trunc(QBXResourceStrings::GetRealFromStringsFile(L"IDSX_FORCE_GRAPH_SIZE_WIDTH", 800));
    const double fPoint = m_DrawingContext.OSConvertSystemDistanceToLogicalDistance(1.0);
    for (uint64_t nID : GetAllSelectedGraphs(true))
    {
        auto* pGraph = dynamic_cast<GUIGraph*>(GetChildPtrByID(nID));
        GPage::AssertPage(pGraph != nullptr, __func__, __LINE__, L"Not a graph");
        if (pGraph == nullptr)
            continue;
        GRealRect bounds = pGraph->GetXBounds();
        bounds.right = bounds.left + fWidth * fPoint;
        bounds.bottom = bounds.top + fHeight * fPoint;
        pGraph->SetXBounds(bounds);
    }
    Refresh();
}

void GPage::AllTablesToRestoredSize(bool bRedraw)
{
    for (GStdObject* pTable : GetDeepListOfChildPtrsByType(kStdObjectTypePageTable))
        pTable->Message(GMsg::kTableToRestoredSize, &bRedraw);
}

void GPage::AllTablesRevertToMax()
{
    for (GStdObject* pTable : GetDeepListOfChildPtrsByType(kStdObjectTypePageTable))
        pTable->Message(GMsg::kTableRevertToMax, nullptr);
}
