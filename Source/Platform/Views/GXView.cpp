#include "Platform/Views/GXView.h"

#include "Pages/GXPageElement.h"

#include <algorithm>

GXView::GXView(const SXSystemRect& frame) : m_Frame(frame)
{
}

GXView::~GXView()
{
    RemoveFromSuperview();
    for (GXView* pSubview : m_vSubviews)
        pSubview->m_pSuperview = nullptr;
}

// ---- The tree

void GXView::AddSubview(GXView* pView)
{
    if (pView == nullptr || pView == this)
        return;
    pView->RemoveFromSuperview();
    m_vSubviews.push_back(pView);
    pView->m_pSuperview = this;
}

void GXView::RemoveFromSuperview()
{
    if (m_pSuperview == nullptr)
        return;
    // The window forgets a view that leaves it.
    GXView* pWindow = GetWindow();
    if (pWindow->m_pFirstResponder == this)
        pWindow->m_pFirstResponder = nullptr;
    if (pWindow->m_pMouseCapture == this)
        pWindow->m_pMouseCapture = nullptr;
    std::erase(m_pSuperview->m_vSubviews, this);
    m_pSuperview = nullptr;
}

void GXView::ReorderSubviews(const std::vector<GXView*>& vOrder)
{
    std::vector<GXView*> vReordered;
    for (GXView* pView : vOrder)
    {
        if (std::find(m_vSubviews.begin(), m_vSubviews.end(), pView) != m_vSubviews.end() &&
            std::find(vReordered.begin(), vReordered.end(), pView) == vReordered.end())
            vReordered.push_back(pView);
    }
    std::vector<GXView*> vBehind;
    for (GXView* pView : m_vSubviews)
    {
        if (std::find(vReordered.begin(), vReordered.end(), pView) == vReordered.end())
            vBehind.push_back(pView);
    }
    vBehind.insert(vBehind.end(), vReordered.begin(), vReordered.end());
    m_vSubviews = std::move(vBehind);
    ++m_nRestackings;
}

GXView* GXView::GetWindow()
{
    GXView* pView = this;
    while (pView->m_pSuperview != nullptr)
        pView = pView->m_pSuperview;
    return pView;
}

// ---- Frame and display

void GXView::SetFrame(const SXSystemRect& frame)
{
    m_Frame = frame;
}

void GXView::SetHidden(bool bHidden)
{
    m_bHidden = bHidden;
}

void GXView::SetNeedsDisplay()
{
    ++m_nFullRedraws;
}

void GXView::SetNeedsDisplayInRect(const SXSystemRect& rect)
{
    m_vInvalidRects.push_back(rect);
}

void GXView::ClearNeedsDisplay()
{
    m_nFullRedraws = 0;
    m_vInvalidRects.clear();
}

// ---- Focus and mouse

bool GXView::MakeFirstResponder(const void* pResponder)
{
    GetWindow()->m_pFirstResponder = pResponder;
    return true;
}

const void* GXView::GetFirstResponder()
{
    return GetWindow()->m_pFirstResponder;
}

void GXView::SetMouseCapture(bool bCapture)
{
    GXView* pWindow = GetWindow();
    if (bCapture)
        pWindow->m_pMouseCapture = this;
    else if (pWindow->m_pMouseCapture == this)
        pWindow->m_pMouseCapture = nullptr;
}

bool GXView::HasMouseCapture()
{
    return GetWindow()->m_pMouseCapture == this;
}

// ---- The element

void GXView::RebuildTrackingAreas(const GXDrawingContext* pContext)
{
    m_TrackingAreas.clear();
    ++m_nTrackingRebuilds;
    if (m_pElement == nullptr || pContext == nullptr)
        return;
    for (const auto& [sKey, area] : m_pElement->GetElementAreaMap())
        m_TrackingAreas[sKey] = pContext->OSConvertRectToSystemRect(area.m_Rect);
}

void GXView::RecomputeOverlaps()
{
    ++GetWindow()->m_nOverlapRecomputations;
}
