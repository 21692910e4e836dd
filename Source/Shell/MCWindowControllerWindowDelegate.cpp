// The document window's delegate: the resize rule and refitting the pages after a resize or full screen.
#include "Shell/MCWindowController.h"

#include "Shell/MCCoreLink.h"
#include "Shell/TallyscopeAppController.h"

namespace
{
void FitPagesToTheWindow()
{
    MCCoreLink& core = TallyscopeAppController::appController().core();
    if (core.HasAppBrain() && core.HasDocument())
        core.UseEntireWindow();
}
} // namespace

SRealPoint MCWindowController::windowWillResize(const GRealRect& frame, const GRealRect* pVisibleFrame,
                                                SRealPoint proposed) const
{
    if (m_bWindowTransitioningToFromFullscreen || pVisibleFrame == nullptr)
        return proposed;
    if (frame.left + proposed.x > pVisibleFrame->right)
        proposed.x = pVisibleFrame->right - frame.left;
    // The window grows downwards from its top.
    const double fNewBottom = frame.bottom + (proposed.y - frame.Height());
    if (fNewBottom > pVisibleFrame->bottom)
        proposed.y -= fNewBottom - pVisibleFrame->bottom;
    return proposed;
}

void MCWindowController::windowDidEnterFullScreen()
{
    FitPagesToTheWindow();
    m_bWindowTransitioningToFromFullscreen = false;
}

void MCWindowController::windowDidExitFullScreen()
{
    FitPagesToTheWindow();
    m_bWindowTransitioningToFromFullscreen = false;
}

void MCWindowController::windowDidResize()
{
    FitPagesToTheWindow();
}
