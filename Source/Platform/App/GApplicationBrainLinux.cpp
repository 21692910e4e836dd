// The application object's platform half: the main window's place over the window layer (only kept here
// while the window has none), quitting through the application controller, the fatal-error exit.
#include "App/GApplicationBrain.h"

#include "App/GMainWindow.h"
#include "App/Services/GPreferences.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Pages/Types/GDeviceRect.h"
#include "Platform/Base/GInstanceFolder.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Graphics/GXScreen.h"
#include "Platform/Graphics/MCDrawingUtils.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/System/GKeepAwake.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/GShellServices.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// The place of the main window while it has no platform window, in flipped screen coordinates.
GDeviceRect gWindowlessFrame;

bool Contains(const GDeviceRect& outer, const GDeviceRect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool ContainsPoint(const GDeviceRect& frame, int32_t x, int32_t y)
{
    return x >= frame.left && x < frame.right && y >= frame.top && y < frame.bottom;
}

// The usable part of the first screen whose frame holds the point, else of the main screen; false
// without any screen.
bool GetVisibleFrameForPoint(int32_t x, int32_t y, GDeviceRect* pVisible)
{
    for (const SXScreen& screen : GXScreen::GetScreens())
    {
        if (!screen.m_Frame.IsEmpty() && ContainsPoint(screen.m_Frame, x, y))
        {
            *pVisible = screen.m_Visible;
            return true;
        }
    }
    GDeviceRect frame;
    return GXScreen::GetMainScreen(&frame, pVisible);
}

GGtkWindow* MainWindow(const GApplicationBrain& brain)
{
    if (brain.m_pMainWindow == nullptr || !brain.m_pMainWindow->m_pWindowController)
        return nullptr;
    return GShellServices::Get().GetMainGtkWindow();
}
} // namespace

bool GApplicationBrain::OSInitialize()
{
    if (m_pMainWindow != nullptr)
    {
        GDeviceRect frame;
        GXScreen::GetMainScreen(&frame, &gWindowlessFrame);
    }
    return true;
}

void GApplicationBrain::OSUnitialize()
{
}

namespace
{
// Main thread only, like every update it holds back.
bool gbUIUpdatesHeld = false;
} // namespace

bool GApplicationBrain::OSCanUpdateUI()
{
    return !gbUIUpdatesHeld;
}

void GApplicationBrain::OSHoldUIUpdates(bool bHold)
{
    gbUIUpdatesHeld = bHold;
}

bool GApplicationBrain::OSIsMainWindowVisible()
{
    if (m_Controller == nullptr)
        return false;
    const GGtkWindow* pWindow = GShellServices::Get().GetMainGtkWindow();
    return pWindow != nullptr && pWindow->IsVisible();
}

bool GApplicationBrain::OSIsVideoCaptureSupported()
{
    return m_pPreferences != nullptr && m_pPreferences->m_bQuickTimeAvailable;
}

cppstring GApplicationBrain::OSGetRootRegistryKey()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_BLANK");
}

void GApplicationBrain::OSSetCursorType(ECursorType eCursor)
{
    s_eCursorType = eCursor;
    MCDrawingUtils::SetCursorForType(eCursor);
}

void GApplicationBrain::OSSetMainWindowPosition(const GDeviceRect* pRect, bool)
{
    if (m_pMainWindow == nullptr || pRect == nullptr || pRect->top == pRect->bottom ||
        pRect->left == pRect->right)
        return;
    GDeviceRect frame = *pRect;
    GDeviceRect visible;
    // Without a screen there is nothing to fit the place to.
    const bool bHasScreen = GetVisibleFrameForPoint(pRect->left, pRect->top, &visible);
    const bool bFits = !bHasScreen || Contains(visible, frame);
    if (!bFits)
    {
        // A place from a larger or detached screen: what does not fit shrinks to 0.8 of the screen, and
        // the window is centred on it.
        int32_t nWidth = frame.Width();
        int32_t nHeight = frame.Height();
        if (nWidth > visible.Width())
            nWidth = static_cast<int32_t>(0.8 * visible.Width());
        if (nHeight > visible.Height())
            nHeight = static_cast<int32_t>(0.8 * visible.Height());
        const int32_t nLeft = visible.left + (visible.Width() - nWidth) / 2;
        const int32_t nTop = visible.top + (visible.Height() - nHeight) / 2;
        frame.SetRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
    }
    if (GGtkWindow* pWindow = MainWindow(*this))
    {
        // Already centred on its screen when it did not fit.
        pWindow->SetFrame({frame.left, frame.top, frame.Width(), frame.Height()});
        pWindow->SetNeedsDisplay();
    }
    else
    {
        gWindowlessFrame = frame;
    }
    if (m_pDocument != nullptr)
        m_pDocument->UseEntireWindow();
}

bool GApplicationBrain::OSGetMainWindowPosition(GDeviceRect* pRect, bool* pbZoomed)
{
    if (m_pMainWindow == nullptr)
        return false;
    if (const GGtkWindow* pWindow = MainWindow(*this))
    {
        const SWindowFrame frame = pWindow->Frame();
        pRect->SetRect(frame.x, frame.y, frame.x + frame.width, frame.y + frame.height);
        *pbZoomed = pWindow->IsMaximized();
        return true;
    }
    *pRect = gWindowlessFrame;
    // A window-less window that fills the screen's usable part counts as zoomed.
    GDeviceRect screen;
    GDeviceRect visible;
    *pbZoomed = GXScreen::GetMainScreen(&screen, &visible) && gWindowlessFrame == visible;
    return true;
}

void GApplicationBrain::OSDoQuit()
{
    GRunLoop::Main().Stop();
}

void GApplicationBrain::OSPerformUserQuit()
{
    GShellServices::Get().HandleAppQuit();
}

cppstring GApplicationBrain::OSLockAbandonedRecovery()
{
    // The copies' folders sit side by side: the others are beside this copy's own.
    std::string sOwn = GCodecvtUTF8::WideToFileName(GUtils::OSGetApplicationTemporaryFolder());
    if (sOwn.size() < 2)
        return cppstring();
    sOwn.pop_back();
    const std::string sBase = sOwn.substr(0, sOwn.rfind('/') + 1);
    const std::string sName =
        GCodecvtUTF8::WideToFileName(QBXResourceStrings::StringValueForKey(L"IDSX_KX_AUTOSAVE_FILE_NAME"));
    const std::string sFolder = GInstanceFolder::LockAbandoned(sBase, sName);
    return sFolder.empty() ? cppstring() : GCodecvtUTF8::FileNameToWide(sFolder + sName);
}

void GApplicationBrain::OSReleaseAbandonedRecovery(bool bRemove)
{
    GInstanceFolder::ReleaseAbandoned(bRemove);
}

void GApplicationBrain::OS_XPreventSleep()
{
    GKeepAwake::Acquire();
}

void GApplicationBrain::OS_XRestoreSleep()
{
    GKeepAwake::Release();
}

bool GApplicationBrain::OSIsInADialog()
{
    return GShellServices::Get().IsInADialog();
}

void GApplicationBrain::OSLiveReadoutsChanged()
{
}

void GApplicationBrain::OSEmergencyExit()
{
    GSystemLog::Write(std::string("*** Application has fatal error -- exiting now."));
    // A failure inside the teardown below comes back here: end at once then.
    static bool s_bExiting = false;
    if (!s_bExiting)
    {
        s_bExiting = true;
        sm_bEndingOnFatalError = true;
        GShellServices::Get().CleanUp();
    }
    std::fflush(nullptr);
    // Other threads may still run: no static destructors, no exit handlers.
    std::_Exit(1);
}
