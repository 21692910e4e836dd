/*
 * Shows, hides, minimizes, expands and places a utility window by passing each request to methods
 * prefixed OS. Message turns the window messages into these calls and hands the others to
 * GStdObject. A new rectangle given to SetWindowPosition first goes through ConstrainSize; for a
 * window that may not be resized, the size stored by SetResize replaces the one asked for.
 */
#include "Dialogs/GUtilityWindow.h"

#include "Pages/GDrawing.h"

GUtilityWindow::GUtilityWindow(EStdObjectType eType, GStdObject* pParent) : GStdObject(eType, pParent)
{
}

GUtilityWindow::~GUtilityWindow()
{
    OSDestroy();
}

void GUtilityWindow::SetResize(bool bResizable)
{
    m_bResizable = bResizable;
    if (bResizable)
        return;
    const GDeviceRect position = GetWindowPosition();
    // Though a rectangle, m_FixedSize holds extents: bottom is the height and right the width. A
    // window from left 100 to right 400 stores right = 300, which ConstrainSize adds to the new
    // left edge.
    m_FixedSize.bottom = position.bottom - position.top;
    m_FixedSize.right = position.right - position.left;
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
    // Minimized before it is shown, so that it does not first appear at full size.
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

void GUtilityWindow::HandleGraphMouseEvent(const SXMouseState&, GUIGraph2D*)
{
}

GDeviceRect GUtilityWindow::ConstrainSize(const GDeviceRect& rect)
{
    GDeviceRect result = rect;
    if (!m_bResizable)
    {
        result.right = result.left + m_FixedSize.right;
        result.bottom = result.top + m_FixedSize.bottom;
    }
    // The size is settled before the edges are tested, since the shifts below keep it. With a
    // screen bottom of 1000, a rectangle from 900 to 1100 moves to 800 to 1000.
    const GDeviceRect screen = GDrawing::OSGetPixelScreenRect();
    if (result.bottom >= screen.bottom)
    {
        const int32_t nHeight = result.Height();
        result.top = screen.bottom - nHeight;
        result.bottom = screen.bottom;
    }
    if (result.right >= screen.right)
    {
        const int32_t nWidth = result.Width();
        result.left = screen.right - nWidth;
        result.right = screen.right;
    }
    return result;
}
