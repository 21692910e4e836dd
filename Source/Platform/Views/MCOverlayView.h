#pragma once

#include "Platform/Views/GXView.h"

class MCView;

// An element view's partner in the overlay layer, drawn above the whole page: it draws the element's top
// layer and, for a view pushed into the overlay, the element itself first.
class MCOverlayView : public GXView
{
public:
    using GXView::GXView;

    const char* ClassName() const override { return "MCOverlayView"; }
    void setParallelView(MCView* pView) { m_pView = pView; }
    MCView* parallelView() const { return m_pView; }
    void drawRect(const SXSystemRect& dirty) override;
    // The layer lets every press through to the page beneath.
    GXView* HitTest(const SRealPoint& /*point*/) override { return nullptr; }

private:
    MCView* m_pView = nullptr; // not owned
};
