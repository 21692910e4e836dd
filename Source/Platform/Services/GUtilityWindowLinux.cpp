#include "Base/GUtils.h"
#include "Dialogs/Framework/GUtilityWindow.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/QBXStringConversion.h"

#include <algorithm>
#include <optional>
#include <string>

GGtkWindow* GUtilityWindow::Window(const char* pFunction)
{
    if (m_pWindowController && m_pWindowController->window() != nullptr)
        return m_pWindowController.get();
    GUtils::Trace(L"*** " + QBXStringConversion::cppString(pFunction) +
                      L": the utility window has no window.",
                  __FILE__, pFunction, __LINE__);
    return nullptr;
}

bool GUtilityWindow::OSIsWindowVisible()
{
    // Without a window it is not visible; no trace, as every show asks first.
    return m_pWindowController && m_pWindowController->IsVisible();
}

void GUtilityWindow::OSShow()
{
    GGtkWindow* pWindow = Window(__func__);
    if (pWindow == nullptr)
        return;
    pWindow->Present();
    if (m_bFirstShowPending)
    {
        m_bFirstShowPending = false;
        // A window placed before it first shows (Show All arranges the set-up windows, then shows them)
        // shows where it was put; any other is centred.
        const std::optional<GDeviceRect> place = m_PlaceWhenShown;
        if (!place)
            pWindow->Centre();
        // Kept on the usable area: no taller or wider than it, the top left inside it.
        GDeviceRect screen;
        GDeviceRect usable;
        GShellServices::Get().GetMainScreen(&screen, &usable);
        SWindowFrame frame =
            place ? SWindowFrame{place->left, place->top, place->Width(), place->Height()} : pWindow->Frame();
        frame.width = std::min(frame.width, usable.Width());
        frame.height = std::min(frame.height, usable.Height());
        frame.x = std::clamp(frame.x, usable.left, std::max(usable.left, usable.right - frame.width));
        frame.y = std::clamp(frame.y, usable.top, std::max(usable.top, usable.bottom - frame.height));
        pWindow->SetFrame(frame);
        if (!place)
            pWindow->Centre();
    }
    else if (m_PlaceWhenShown)
        OSSetWindowPosition(*m_PlaceWhenShown);
    m_PlaceWhenShown.reset();
    OSUpdateControls();
}

void GUtilityWindow::OSHide()
{
    GGtkWindow* pWindow = Window(__func__);
    if (pWindow == nullptr)
        return;
    // The toolkit keeps no place for a hidden window: it reports its corner and may show it there again.
    if (pWindow->IsVisible())
    {
        const SWindowFrame frame = pWindow->Frame();
        m_PlaceWhenShown = GDeviceRect(frame.x, frame.y, frame.x + frame.width, frame.y + frame.height);
    }
    pWindow->Hide();
}

void GUtilityWindow::OSEnable()
{
    // A shown window becomes the key one; a hidden one stays hidden.
    if (GGtkWindow* pWindow = Window(__func__); pWindow != nullptr && pWindow->IsVisible())
        pWindow->Present();
}

void GUtilityWindow::OSDisable()
{
    Window(__func__);
}

GDeviceRect GUtilityWindow::OSGetWindowPosition()
{
    if (!m_pWindowController)
        return m_WindowlessPosition;
    if (m_PlaceWhenShown && !m_pWindowController->IsVisible())
        return *m_PlaceWhenShown;
    const SWindowFrame frame = m_pWindowController->Frame();
    return GDeviceRect(frame.x, frame.y, frame.x + frame.width, frame.y + frame.height);
}

void GUtilityWindow::OSSetWindowPosition(const GDeviceRect& rect)
{
    if (m_pWindowController)
    {
        m_pWindowController->SetFrame({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
        if (!m_pWindowController->IsVisible())
            m_PlaceWhenShown = rect;
    }
    else
        m_WindowlessPosition = rect;
}

void GUtilityWindow::OSDestroy()
{
    if (!m_pWindowController)
        return;
    m_pWindowController->Close();
    m_pWindowController.reset();
}
