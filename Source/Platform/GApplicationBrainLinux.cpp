// The application object's platform half. Until the shell exists the main window is headless: its place is
// only kept here, and quitting ends the main run loop.
#include "App/GApplicationBrain.h"

#include "App/GMainWindow.h"
#include "Objects/GMsg.h"
#include "Pages/GDeviceRect.h"
#include "Platform/GSystemLog.h"
#include "Platform/Graphics/GXScreen.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Shell/TallyscopeAppController.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// The place of the headless main window, in flipped screen coordinates; it starts filling the screen.
GDeviceRect gMainWindowFrame;

bool Contains(const GDeviceRect& outer, const GDeviceRect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The part of the main screen that windows may use, from where the drawing layer takes it too; false
// when there is no screen.
bool GetVisibleScreenFrame(GDeviceRect* pVisible)
{
    GDeviceRect frame;
    return GXScreen::GetMainScreen(&frame, pVisible);
}
} // namespace

bool GApplicationBrain::OSInitialize()
{
    if (m_pMainWindow != nullptr)
        GetVisibleScreenFrame(&gMainWindowFrame);
    return true;
}

void GApplicationBrain::OSUnitialize()
{
}

void GApplicationBrain::OSSetMainWindowPosition(const GDeviceRect* pRect, bool)
{
    if (m_pMainWindow == nullptr || pRect == nullptr || pRect->top == pRect->bottom ||
        pRect->left == pRect->right)
        return;
    GDeviceRect visible;
    // Without a screen there is nothing to fit the place to.
    if (!GetVisibleScreenFrame(&visible) || Contains(visible, *pRect))
    {
        gMainWindowFrame = *pRect;
        return;
    }
    // A place from a larger screen: what does not fit shrinks to 0.8 of the screen, and the window is
    // centred.
    int32_t nWidth = pRect->Width();
    int32_t nHeight = pRect->Height();
    if (nWidth > visible.Width())
        nWidth = static_cast<int32_t>(0.8 * visible.Width());
    if (nHeight > visible.Height())
        nHeight = static_cast<int32_t>(0.8 * visible.Height());
    const int32_t nLeft = visible.left + (visible.Width() - nWidth) / 2;
    const int32_t nTop = visible.top + (visible.Height() - nHeight) / 2;
    gMainWindowFrame.SetRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
}

bool GApplicationBrain::OSGetMainWindowPosition(GDeviceRect* pRect, bool* pbZoomed)
{
    if (m_pMainWindow == nullptr)
        return false;
    *pRect = gMainWindowFrame;
    // A window that fills the screen's visible part is zoomed.
    GDeviceRect visible;
    *pbZoomed = GetVisibleScreenFrame(&visible) && gMainWindowFrame == visible;
    return true;
}

void GApplicationBrain::OSDoQuit()
{
    GRunLoop::Main().Stop();
}

void GApplicationBrain::OSPerformUserQuit()
{
    if (!OSIsInADialog())
        Message(GMsg::kQuit, nullptr);
}

bool GApplicationBrain::OSIsInADialog()
{
    return TallyscopeAppController::appController().isInADialog();
}

void GApplicationBrain::OSLiveReadoutsChanged()
{
}

void GApplicationBrain::OSEmergencyExit()
{
    GSystemLog::Write(std::string("*** Application has fatal error -- exiting now."));
    std::fflush(nullptr);
    // Other threads may still run: no static destructors, no exit handlers.
    std::_Exit(1);
}
