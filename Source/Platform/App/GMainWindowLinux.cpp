// The main window object's platform half: each operation asks the document window's controller, or its
// window, for one thing.
#include "App/GMainWindow.h"

#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Objects/GDocument.h"
#include "Platform/Graphics/GXScreen.h"
#include "Platform/Graphics/MCDrawingUtils.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/Views/MCPageHolderView.h"

namespace
{
// Callers pass their own __func__ and __LINE__, so the trace names the method that was called and
// not this helper.
void NotImplemented(const char* pFunction, int nLine)
{
    GUtils::Trace(L"*** Method/Function Not Implemented", __FILE__, pFunction, nLine);
}

// There is one main window: the page-holder operations go through the application object's.
MCPageHolderView* PageHolderView()
{
    GApplicationBrain* pBrain = GetAppBrain();
    // Null tells callers that there is no page area yet: no application object, no main window, or
    // a main window that has not taken its controller.
    if (pBrain == nullptr || pBrain->m_pMainWindow == nullptr || !pBrain->m_pMainWindow->m_pWindowController)
        return nullptr;
    return GShellServices::Get().GetPageHolderView();
}
} // namespace

// Without a controller the method reports the failed assertion and returns. The caller's semicolon
// completes the trailing return, so this fits only methods that return void, and because it
// expands to two statements it must not be the body of an if without braces.
#define ASSERT_CONTROLLER()                                                                                  \
    GUtils::AssertPreamble(m_pWindowController != nullptr, __FILE__, __func__, __LINE__, cppstring());       \
    if (!m_pWindowController)                                                                                \
    return

void GMainWindow::OSCreateMainWindow()
{
    GShellServices& shell = GShellServices::Get();
    // A core without its shell (the application floor alone, a benchmark) has no document window to take.
    if (&shell == &GShellServices::Default())
        return;
    m_pWindowController = shell.GetMainWindowController();
    GUtils::AssertPreamble(m_pWindowController != nullptr, __FILE__, __func__, __LINE__, cppstring());
    if (m_pWindowController == nullptr)
        return;
    // OSShow and OSIsFullscreen use this stored pointer; the other window queries ask the shell
    // again each time.
    sMainWindow = shell.GetMainGtkWindow();
    if (sMainWindow != nullptr)
    {
        GDeviceRect frame;
        GDeviceRect visible;
        // The window starts out filling the visible part of the main screen. If the screen can't
        // be read, it keeps the frame it has.
        if (GXScreen::GetMainScreen(&frame, &visible))
            sMainWindow->SetFrame({visible.left, visible.top, visible.Width(), visible.Height()});
    }
    // The items are handed over before the toolbar is shown. Without menus or an application list
    // the toolbar is still shown, just without this step.
    if (GDynamicMenus* pMenus = shell.GetDynamicMenus())
    {
        if (std::list<SToolBarItem*>* pList = pMenus->GetApplicationToolBarList())
        {
            shell.SetToolbarList(pList);
            shell.AddOptionalToolbarItemsFromList(pMenus->GetPebblescopeCompatibilityToolBarList());
        }
    }
    shell.ShowToolbar();
}

bool GMainWindow::OSIsVisible()
{
    // Having no controller is an ordinary "not visible" here, whereas OSIsMinimized and
    // OSIsMaximized also report it as a failed assertion.
    const GGtkWindow* pWindow = m_pWindowController ? GShellServices::Get().GetMainGtkWindow() : nullptr;
    return pWindow != nullptr && pWindow->IsVisible();
}

void GMainWindow::OSShow()
{
    // Does nothing while sMainWindow is unset, as when OSCreateMainWindow returned early.
    if (sMainWindow != nullptr)
        sMainWindow->Present();
}

void GMainWindow::OSHide()
{
    ASSERT_CONTROLLER();
    if (GGtkWindow* pWindow = GShellServices::Get().GetMainGtkWindow())
        pWindow->Hide();
}

bool GMainWindow::OSIsMinimized()
{
    // Only reports the missing controller; the next line still has to handle it, and the answer is
    // then false.
    GUtils::AssertPreamble(m_pWindowController != nullptr, __FILE__, __func__, __LINE__, cppstring());
    const GGtkWindow* pWindow = m_pWindowController ? GShellServices::Get().GetMainGtkWindow() : nullptr;
    return pWindow != nullptr && pWindow->IsIconified();
}

bool GMainWindow::OSIsMaximized()
{
    GUtils::AssertPreamble(m_pWindowController != nullptr, __FILE__, __func__, __LINE__, cppstring());
    const GGtkWindow* pWindow = m_pWindowController ? GShellServices::Get().GetMainGtkWindow() : nullptr;
    return pWindow != nullptr && pWindow->IsMaximized();
}

void GMainWindow::OSRefresh()
{
    ASSERT_CONTROLLER();
    GShellServices::Get().SetViewsNeedDisplay();
}

void GMainWindow::OSRedrawSync()
{
    ASSERT_CONTROLLER();
    GShellServices::Get().Display();
}

GRealRect GMainWindow::OSGetPageViewRect()
{
    const MCPageHolderView* pView = PageHolderView();
    if (pView == nullptr)
        return GRealRect();
    // The corner comes from the frame and the size from the client rectangle, so whatever the
    // client area leaves out of the frame is not counted. A frame starting at left 10 with a
    // client width of 500 gives a right edge of 510.
    const GRealRect frame = pView->frame();
    const GRealRect client = pView->clientRect();
    return GRealRect(frame.left, frame.top, frame.left + client.Width(), frame.top + client.Height());
}

void GMainWindow::OSHandleNewSize()
{
    if (MCPageHolderView* pView = PageHolderView())
    {
        // The bounds are adjusted before the redraw is requested, so that the view is drawn with
        // its new layout.
        pView->adjustForNewPageBounds();
        pView->setNeedsDisplay();
    }
}

void GMainWindow::OSShowToolbar(EToolbar)
{
    // The toolbar argument is ignored: whichever bar is named, the same shell call is made.
    // OSHideToolbar does likewise.
    ASSERT_CONTROLLER();
    GShellServices::Get().ShowToolbar();
}

void GMainWindow::OSHideToolbar(EToolbar)
{
    ASSERT_CONTROLLER();
    GShellServices::Get().HideToolbar();
}

void GMainWindow::OSUpdateToolbar(EToolbar eToolbar)
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || !GApplicationBrain::OSCanUpdateUI() || !m_pWindowController)
        return;
    const GPreferences* pPrefs = pBrain->m_pPreferences;
    // Either preference makes the live readouts bar large; without preferences it is the normal
    // size.
    const bool bLarge = pPrefs != nullptr && (pPrefs->m_bLargeText || pPrefs->m_bLargeToolbars);
    // kToolbarLiveReadouts skips this block, kToolbarAll runs it and goes on to the live readouts,
    // and every other value stops after the main toolbar.
    if (eToolbar != kToolbarLiveReadouts)
    {
        GShellServices::Get().UpdateToolbar();
        if (eToolbar != kToolbarAll)
            return;
    }
    // A bar of another size leaves the page area another size.
    if (GShellServices::Get().UpdateLiveReadoutToolbar(bLarge) && pBrain->m_pDocument != nullptr)
        pBrain->m_pDocument->UseEntireWindow();
}

void GMainWindow::OSRefreshToolbar(EToolbar eToolbar)
{
    GApplicationBrain* pBrain = GetAppBrain();
    // Sizes are applied only in a request for all toolbars; a request for a single bar changes
    // nothing.
    if (eToolbar != kToolbarAll || pBrain == nullptr || !m_pWindowController)
        return;
    const GPreferences* pPrefs = pBrain->m_pPreferences;
    if (pPrefs == nullptr)
        return;
    // The main toolbar follows the large-toolbars preference alone, while the live readouts bar
    // also grows for large text. With only large text set, the first call gets false and the
    // second true.
    GShellServices::Get().SetLargeToolbar(pPrefs->m_bLargeToolbars);
    GShellServices::Get().SetLiveReadoutsBarSize(pPrefs->m_bLargeToolbars || pPrefs->m_bLargeText);
}

bool GMainWindow::OSToolbarIsVisible(EToolbar)
{
    NotImplemented(__func__, __LINE__);
    return false;
}

void GMainWindow::OSCreateLiveReadoutsToolbar(int32_t nSourceID)
{
    // Without a controller there is no bar to hold the button, so the request is dropped without
    // an assertion.
    if (m_pWindowController)
        GShellServices::Get().CreateLiveReadoutButton(nSourceID);
}

void GMainWindow::OSDeleteLiveReadoutsToolbar(int32_t nSourceID)
{
    if (m_pWindowController)
        GShellServices::Get().DeleteLiveReadoutButton(nSourceID);
}

int32_t GMainWindow::OSGetToolbarHeight()
{
    NotImplemented(__func__, __LINE__);
    return 0;
}

void GMainWindow::OSUpdateScreenView()
{
    NotImplemented(__func__, __LINE__);
}

GDeviceRect GMainWindow::OSGetClientFrame()
{
    // On the screen: the sensor-setup windows are placed from its corner.
    const MCPageHolderView* pView = m_pWindowController ? GShellServices::Get().GetPageHolderView() : nullptr;
    // Without a view, a default rectangle is converted, so callers get a value either way.
    return MCDrawingUtils::DeviceRectFromNativeRect(pView != nullptr ? pView->frameOnScreen() : GRealRect());
}

void GMainWindow::OSAdjustClientToPage()
{
    NotImplemented(__func__, __LINE__);
}

bool GMainWindow::OSIsFullscreen()
{
    return sMainWindow != nullptr && sMainWindow->IsFullscreen();
}
