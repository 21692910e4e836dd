#pragma once

#include "Base/GRealRect.h"

#include <algorithm>

// The view of the main window that holds the current page. The window's controller owns it; its frame
// is in points within the window, top-down.
class MCPageHolderView
{
public:
    static constexpr double kfClientInset = 8.0;

    virtual ~MCPageHolderView() = default;

    virtual GRealRect frame() const = 0;
    // The frame where the holder is on the screen, in pixels; the frame itself for a holder off screen.
    virtual GRealRect frameOnScreen() const { return frame(); }
    // The holder's bounds (from 0, 0) inset by 8 points on every side. Empty while the holder is no larger
    // than its insets, as before its window is first laid out: the inset edges would cross, and the
    // rectangle would turn round into a small page area that pages are then fitted to.
    GRealRect clientRect() const
    {
        const GRealRect bounds = frame();
        return GRealRect(kfClientInset, kfClientInset,
                         std::max(kfClientInset, bounds.Width() - kfClientInset),
                         std::max(kfClientInset, bounds.Height() - kfClientInset));
    }
    // Lays the holder out again after a page changed size.
    virtual void adjustForNewPageBounds() = 0;
    virtual void setNeedsDisplay() = 0;
};
