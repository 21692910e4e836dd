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
#include "Platform/Views/MCPageHolderView.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

namespace
{
void NotImplemented(const char* pFunction, int nLine)
{
    GUtils::Trace(L"*** Method/Function Not Implemented", __FILE__, pFunction, nLine);
}

// There is one main window: the page-holder operations go through the application object's.
MCPageHolderView* PageHolderView()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pMainWindow == nullptr || !pBrain->m_pMainWindow->m_pWindowController)
        return nullptr;
    return pBrain->m_pMainWindow->m_pWindowController->pageHolderView();
}
} // namespace

#define ASSERT_CONTROLLER()                                                                                  \
    GUtils::AssertPreamble(m_pWindowController != nullptr, __FILE__, __func__, __LINE__, cppstring());       \
    if (!m_pWindowController)                                                                                \
    return

void GMainWindow::OSCreateMainWindow()
{
    TallyscopeAppController& appController = TallyscopeAppController::appController();
    m_pWindowController = appController.mainWindowController();
    MCWindowController* pController = m_pWindowController.get();
    GUtils::AssertPreamble(pController != nullptr, __FILE__, __func__, __LINE__, cppstring());
    if (pController == nullptr)
        return;
    sMainWindow = pController->window();
    if (sMainWindow != nullptr)
    {
        GDeviceRect frame;
        GDeviceRect visible;
        if (GXScreen::GetMainScreen(&frame, &visible))
            sMainWindow->SetFrame({visible.left, visible.top, visible.Width(), visible.Height()});
    }
    if (GDynamicMenus* pMenus = appController.gDynamicMenusPtr())
    {
        if (std::list<SToolBarItem*>* pList = pMenus->GetApplicationToolBarList())
        {
            pController->setToolbarList(pList);
            pController->addOptionalToolbarItemsFromList(pMenus->GetPebblescopeCompatibilityToolBarList());
        }
    }
    pController->showToolbar();
}

bool GMainWindow::OSIsVisible()
{
    return m_pWindowController && m_pWindowController->window() != nullptr &&
           m_pWindowController->window()->IsVisible();
}

void GMainWindow::OSShow()
{
    if (sMainWindow != nullptr)
        sMainWindow->Present();
}

void GMainWindow::OSHide()
{
    ASSERT_CONTROLLER();
    if (GGtkWindow* pWindow = m_pWindowController->window())
        pWindow->Hide();
}

bool GMainWindow::OSIsMinimized()
{
    GUtils::AssertPreamble(m_pWindowController != nullptr, __FILE__, __func__, __LINE__, cppstring());
    return m_pWindowController && m_pWindowController->window() != nullptr &&
           m_pWindowController->window()->IsIconified();
}

bool GMainWindow::OSIsMaximized()
{
    GUtils::AssertPreamble(m_pWindowController != nullptr, __FILE__, __func__, __LINE__, cppstring());
    return m_pWindowController && m_pWindowController->window() != nullptr &&
           m_pWindowController->window()->IsMaximized();
}

void GMainWindow::OSRefresh()
{
    ASSERT_CONTROLLER();
    m_pWindowController->setViewsNeedDisplay();
}

void GMainWindow::OSRedrawSync()
{
    ASSERT_CONTROLLER();
    m_pWindowController->display();
}

GRealRect GMainWindow::OSGetPageViewRect()
{
    const MCPageHolderView* pView = PageHolderView();
    if (pView == nullptr)
        return GRealRect();
    const GRealRect frame = pView->frame();
    const GRealRect client = pView->clientRect();
    return GRealRect(frame.left, frame.top, frame.left + client.Width(), frame.top + client.Height());
}

void GMainWindow::OSHandleNewSize()
{
    if (MCPageHolderView* pView = PageHolderView())
    {
        pView->adjustForNewPageBounds();
        pView->setNeedsDisplay();
    }
}

void GMainWindow::OSShowToolbar(EToolbar)
{
    ASSERT_CONTROLLER();
    m_pWindowController->showToolbar();
}

void GMainWindow::OSHideToolbar(EToolbar)
{
    ASSERT_CONTROLLER();
    m_pWindowController->hideToolbar();
}

void GMainWindow::OSUpdateToolbar(EToolbar eToolbar)
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || !GApplicationBrain::OSCanUpdateUI() || !m_pWindowController)
        return;
    const GPreferences* pPrefs = pBrain->m_pPreferences;
    const bool bLarge = pPrefs != nullptr && (pPrefs->m_bLargeText || pPrefs->m_bLargeToolbars);
    if (eToolbar != kToolbarLiveReadouts)
    {
        m_pWindowController->updateToolbar();
        if (eToolbar != kToolbarAll)
            return;
    }
    // A bar of another size leaves the page area another size.
    if (m_pWindowController->updateLiveReadoutToolbar(bLarge) && pBrain->m_pDocument != nullptr)
        pBrain->m_pDocument->UseEntireWindow();
}

void GMainWindow::OSRefreshToolbar(EToolbar eToolbar)
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (eToolbar != kToolbarAll || pBrain == nullptr || !m_pWindowController)
        return;
    const GPreferences* pPrefs = pBrain->m_pPreferences;
    if (pPrefs == nullptr)
        return;
    m_pWindowController->setLargeToolbar(pPrefs->m_bLargeToolbars);
    m_pWindowController->setLiveReadoutsBarSize(pPrefs->m_bLargeToolbars || pPrefs->m_bLargeText);
}

bool GMainWindow::OSToolbarIsVisible(EToolbar)
{
    NotImplemented(__func__, __LINE__);
    return false;
}

void GMainWindow::OSCreateLiveReadoutsToolbar(int32_t nSourceID)
{
    if (m_pWindowController)
        m_pWindowController->createLiveReadoutToolbarButtonForSourceID(nSourceID);
}

void GMainWindow::OSDeleteLiveReadoutsToolbar(int32_t nSourceID)
{
    if (m_pWindowController)
        m_pWindowController->deleteLiveReadoutToolbarButtonForSourceID(nSourceID);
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
    const MCPageHolderView* pView = m_pWindowController ? m_pWindowController->pageHolderView() : nullptr;
    return MCDrawingUtils::DeviceRectFromNativeRect(pView != nullptr ? pView->frame() : GRealRect());
}

void GMainWindow::OSAdjustClientToPage()
{
    NotImplemented(__func__, __LINE__);
}

bool GMainWindow::OSIsFullscreen()
{
    return sMainWindow != nullptr && sMainWindow->IsFullscreen();
}
