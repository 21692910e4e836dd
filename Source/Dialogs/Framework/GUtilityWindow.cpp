/*
 * Turns window messages into show, hide, minimise and expand calls, and limits the size and place
 * a window may be given. Requests reach the OS functions through the virtual methods, or directly
 * for toggling the expanded state and updating the controls. A place given to SetWindowPosition
 * passes through ConstrainSize, which applies the size recorded by SetResize and the edges of the
 * main screen.
 */
#include "Dialogs/Framework/GUtilityWindow.h"

#include "Pages/Types/GDeviceRect.h"
#include "Platform/UI/GShellServices.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{
int32_t Clamped(int64_t nValue)
{
    return static_cast<int32_t>(std::clamp<int64_t>(nValue, INT32_MIN, INT32_MAX));
}
} // namespace

GUtilityWindow::GUtilityWindow(EStdObjectType eType, GStdObject* pParent) : GStdObject(eType, pParent)
{
}

GUtilityWindow::~GUtilityWindow()
{
    // Not virtual, so the call means the same here, where the subclass part is already gone.
    OSDestroy();
}

void GUtilityWindow::SetResize(bool bResizable)
{
    m_bResizable = bResizable;
    if (bResizable)
        return;
    // Only bottom and right of m_FixedSize are used, as height and width. The size is the one
    // reported at this moment, so the window should have its final size before this call.
    const GDeviceRect position = GetWindowPosition();
    m_FixedSize.bottom = Clamped(static_cast<int64_t>(position.bottom) - position.top);
    m_FixedSize.right = Clamped(static_cast<int64_t>(position.right) - position.left);
}

int64_t GUtilityWindow::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kShowUtilityWindow:
    case GMsg::kShowWindow:
        ShowWindow();
        return 0;
    case GMsg::kHideUtilityWindow:
    case GMsg::kHideWindow:
        HideWindow();
        return 0;
    case GMsg::kToggleUtilityWindow:
        if (OSIsWindowVisible())
            HideWindow();
        else
            ShowWindow();
        return 0;
    case GMsg::kMinimizeUtilityWindow:
        MinimizeWindow();
        return 0;
    case GMsg::kExpandUtilityWindow:
        ExpandWindow();
        return 0;
    case GMsg::kToggleUtilityWindowExpanded:
        if (OSIsWindowExpanded())
            OSMinimize();
        else
            OSExpand();
        return 0;
    case GMsg::kUpdateUtilityWindowControls:
        OSUpdateControls();
        return 0;
    default:
        return GStdObject::Message(eMessage, pData);
    }
}

void GUtilityWindow::ShowWindow()
{
    if (!OSIsWindowVisible())
        OSShow();
}

void GUtilityWindow::ShowWindowMinimized()
{
    // The order puts the window in its minimised state before it appears.
    OSMinimize();
    OSShow();
}

void GUtilityWindow::HideWindow()
{
    if (OSIsWindowVisible())
        OSHide();
}

void GUtilityWindow::MinimizeWindow()
{
    OSMinimize();
}

void GUtilityWindow::ExpandWindow()
{
    OSExpand();
}

void GUtilityWindow::EnableWindow()
{
    OSEnable();
}

void GUtilityWindow::DisableWindow()
{
    OSDisable();
}

GDeviceRect GUtilityWindow::GetWindowPosition()
{
    return OSGetWindowPosition();
}

void GUtilityWindow::SetWindowPosition(const GDeviceRect& rect)
{
    OSSetWindowPosition(ConstrainSize(rect));
}

void GUtilityWindow::RestoreWindowPosition(const GDeviceRect& rect)
{
    // With no platform window the place is taken even before a first showing.
    if (m_pWindowController && m_bFirstShowPending && !OSIsWindowVisible())
        return;
    SetWindowPosition(rect);
}

void GUtilityWindow::HandleGraphMouseEvent(const SXMouseState&, GUIGraph2D*)
{
}

GDeviceRect GUtilityWindow::ConstrainSize(const GDeviceRect& rect)
{
    // In 64 bits, then kept to 32: a damaged document's rectangle may reach from one end of the integers
    // to the other, and its span is more than 32 bits hold.
    int64_t nLeft = rect.left;
    int64_t nTop = rect.top;
    int64_t nRight = rect.right;
    int64_t nBottom = rect.bottom;
    if (!m_bResizable)
    {
        nRight = nLeft + m_FixedSize.right;
        nBottom = nTop + m_FixedSize.bottom;
    }
    GDeviceRect frame;
    GDeviceRect screen;
    GShellServices::Get().GetMainScreen(&frame, &screen);
    // On a screen ending at 1080, a window from 900 to 1200 moves to 780 to 1080. A window taller
    // than the screen gets a top above it, since nothing here pulls it down again.
    if (nBottom >= screen.bottom)
    {
        // The absolute value copes with a rectangle whose bottom lies above its top.
        const int64_t nHeight = std::llabs(nBottom - nTop);
        nTop = screen.bottom - nHeight;
        nBottom = screen.bottom;
    }
    if (nRight >= screen.right)
    {
        const int64_t nWidth = std::llabs(nRight - nLeft);
        nLeft = screen.right - nWidth;
        nRight = screen.right;
    }
    return GDeviceRect(Clamped(nLeft), Clamped(nTop), Clamped(nRight), Clamped(nBottom));
}
