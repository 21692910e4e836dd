/*
 * Forwards one dirty rectangle to the parallel view, and draws nothing without one.
 */
#include "Platform/Views/MCOverlayView.h"

#include "Platform/Views/MCView.h"

void MCOverlayView::drawRect(const SXSystemRect& dirty)
{
    if (m_pView == nullptr)
        return;
    if (m_pView->pushIntoOverlay())
        m_pView->drawContentRect(dirty);
    m_pView->drawOverlayRect(dirty);
}
