/*
 * Answers the core's requests for windows, menus, toolbars, printing and modal state by forwarding
 * them to the shell and platform classes that do the work. Small helpers walk from the application
 * controller to its main window controller and on to the video synchronisation controller, and
 * they repeat the walk on each call, so no controller is cached here. The window controller and
 * what hangs off it can be null: void calls then do nothing, and queries return null or false. The
 * Bind and Unbind pairs depend on order, since they attach a core object to a shell controller by
 * raw pointer and later detach it.
 */
#include "Shell/MCShellServices.h"

#include "App/GDynamicMenus.h"
#include "Platform/UI/MCMenu.h"
#include "Platform/Window/GGtkMainWindow.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCMenuUtils.h"
#include "App/Services/GAccessibleMixin.h"
#include "Pages/GXPageElement.h"
#include "Platform/Graphics/GXScreen.h"
#include "Platform/Graphics/MCDrawingUtils.h"
#include "Platform/Views/MCView.h"
#include "Platform/Window/GGtkToolbar.h"
#include "Shell/MCPrinting.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCFamilyWindowMakers.h"

namespace
{
// Hands out a reference, so callers use it without a null check; the tests for null begin one step
// later, at the window controller.
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

// The raw pointer is taken from a shared one and adds no ownership, so use it within the current
// call and do not store it. GetMainWindowController() returns the shared pointer for code that has
// to keep the controller alive.
MCWindowController* MainWindowController()
{
    return Controller().mainWindowController().get();
}

// Null has two causes that callers cannot tell apart: no main window controller, or one without a
// synchronisation controller.
MCVideoSyncWindowController* VideoSyncController()
{
    MCWindowController* pMain = MainWindowController();
    return pMain != nullptr ? pMain->videoSyncWinController() : nullptr;
}

// The document window's synchronisation controller, when it is still the one given.
MCVideoSyncWindowController* LiveVideoSync(GControlHost* pController)
{
    MCVideoSyncWindowController* pSync = VideoSyncController();
    // The argument is only compared, not dereferenced, so it may point to a controller that has
    // since been destroyed. The cast brings both sides to the GControlHost base, whose address can
    // differ from that of the derived object. A match returns the freshly looked-up pointer with
    // its derived type.
    return pController != nullptr && pSync != nullptr && static_cast<GControlHost*>(pSync) == pController
               ? pSync
               : nullptr;
}
} // namespace

MCShellServices& MCShellServices::Instance()
{
    // Built on the first call and kept until the program exits; C++ guarantees that concurrent
    // first calls still construct it once.
    static MCShellServices services;
    return services;
}

// Running, stopping and aborting a modal window are static calls on the controller class, so these
// three do not go through Controller() as the dialog state queries after them do.
long MCShellServices::RunModalForWindow(GtkWindow* pWindow)
{
    return TallyscopeAppController::runModalForWindow(pWindow);
}

void MCShellServices::StopModalWithCode(long nCode)
{
    TallyscopeAppController::stopModalWithCode(nCode);
}

void MCShellServices::AbortModal()
{
    TallyscopeAppController::abortModal();
}

bool MCShellServices::IsInADialog()
{
    return Controller().isInADialog();
}

uint64_t MCShellServices::DialogCount()
{
    return Controller().dialogCount();
}

void MCShellServices::SetIsShowingModalDialog(bool bShowing)
{
    Controller().setIsShowingModalDialog(bShowing);
}

std::vector<GtkWindow*> MCShellServices::VisibleNonMainWindows()
{
    return Controller().visibleNonMainWindows();
}

bool MCShellServices::GetMainScreen(GDeviceRect* pFrame, GDeviceRect* pVisible)
{
    return GXScreen::GetMainScreen(pFrame, pVisible);
}

GtkWindow* MCShellServices::GetMainDocumentWindow()
{
    return MCWindowController::mainDocumentWindow();
}

GdkPixbuf* MCShellServices::GetToolbarImage(const cppstring& sName, int nHeight)
{
    return GGtkToolbar::Image(sName, nHeight);
}

GdkPixbuf* MCShellServices::GetPointProtectorImage(int32_t nSymbol, int32_t nWidth, int32_t nHeight,
                                                   const SColor& color)
{
    return MCDrawingUtils::ImageForPointProtector(nSymbol, nWidth, nHeight, color);
}

void MCShellServices::InvalidatePageElement(GXPageElement* pElement)
{
    if (pElement == nullptr)
        return;
    // The flag goes up before the invalidation, so whatever the invalidation sets off already sees
    // the element as changed.
    pElement->m_bStateChanged = true;
    pElement->OS_XInvalidate();
}

void MCShellServices::PresentAccessibilityTree(GAccessibleMixin& object, GAccNode* pRoot)
{
    // A page element hands its new tree to its view, which presents it as its child.
    const auto* pElement = dynamic_cast<GXPageElement*>(&object);
    // An object that is no page element, an element without a view, or a view that is not an
    // MCView ends here without an error. A dynamic_cast of null gives null, so GetView() may
    // return null. In these cases pRoot is left as it came and is not freed here.
    if (auto* pView = pElement != nullptr ? dynamic_cast<MCView*>(pElement->GetView()) : nullptr)
        pView->setAccTreeRoot(pRoot);
}

GGtkWindow* MCShellServices::GetMainGtkWindow()
{
    MCWindowController* pController = MainWindowController();
    return pController != nullptr ? pController->window() : nullptr;
}

// Unlike the Bind calls, which attach a core object to a controller the main window already has,
// this asks the makers for a controller and shares its ownership with the caller.
std::shared_ptr<GControlHost> MCShellServices::MakeWindowController(const std::string& sControllerClass,
                                                                    const std::string& sNibName,
                                                                    GStdObject* pCore)
{
    return MCFamilyWindowMakers::Make(sControllerClass, sNibName, pCore);
}

void MCShellServices::CheckUSBNotifications()
{
    Controller().checkUSBNotifications();
}

void MCShellServices::MenuItemChosen(const MCMenu& menu, const MCMenuItem& item)
{
    Controller().menuItemChosen(menu, item);
}

bool MCShellServices::ValidateMenuItem(MCMenuItem& item, const MCMenu& menu)
{
    return Controller().validateMenuItem(item, menu);
}

void MCShellServices::UpdateMenu(MCMenu& menu)
{
    Controller().menuNeedsUpdate(menu);
}

bool MCShellServices::PerformHotKey(char32_t cCharacter, uint32_t nModifiers)
{
    return Controller().performHotKey(cCharacter, nModifiers);
}

MCPageHolderView* MCShellServices::GetPageHolderView()
{
    MCWindowController* pController = MainWindowController();
    return pController != nullptr ? pController->pageHolderView() : nullptr;
}

std::unique_ptr<MCMenu> MCShellServices::MakeContextMenu(const cppstring& sName,
                                                         const std::vector<cppstring>& vLeftOutTitles)
{
    return MCMenuUtils::contextMenuFromCrossPlatformDescriptionName(sName, vLeftOutTitles);
}

bool MCShellServices::IsContextMenuMissing(const cppstring& sName)
{
    // Before the menu file is read there is nothing to hold the name against.
    const GDynamicMenus* pMenus = Controller().gDynamicMenusPtr();
    // True needs both a loaded menu set and a failed lookup. False therefore does not prove that
    // the menu exists, as it is also the answer before loading.
    return pMenus != nullptr && pMenus->GetRMBMenuByName(sName) == nullptr;
}

void MCShellServices::UseEditorMenu(GtkTextView* pView, bool bAnnotation)
{
    GGtkMainWindow::UseEditorMenu(pView, bAnnotation);
}

GControlHost* MCShellServices::BindVideoSyncWindow(GVideoSyncWindow* pCore,
                                                   std::shared_ptr<GGtkWindow>* pWindow)
{
    MCVideoSyncWindowController* pSync = VideoSyncController();
    // The caller's *pWindow is written only on success; when null is returned it keeps its old
    // value.
    if (pSync == nullptr)
        return nullptr;
    // The new core object replaces the one bound before without any check, which is why unbinding
    // compares before it clears.
    pSync->setGVideoSyncWindow(pCore);
    *pWindow = pSync->window();
    return pSync;
}

// Lets the holder of a pointer from BindVideoSyncWindow() test it before use: the same controller
// comes back while it is current, and null once the main window controller is gone or has a
// different one.
GControlHost* MCShellServices::LiveVideoSyncController(GControlHost* pController)
{
    return LiveVideoSync(pController);
}

void MCShellServices::UnbindVideoSyncWindow(GControlHost* pController, GVideoSyncWindow* pCore)
{
    // Both tests matter when windows overlap. If core A is bound, then core B, and A unbinds last,
    // the controller is still live but holds B, so B stays attached.
    if (MCVideoSyncWindowController* pSync = LiveVideoSync(pController);
        pSync != nullptr && pSync->gVideoSyncWindow() == pCore)
        pSync->setGVideoSyncWindow(nullptr);
}

bool MCShellServices::PrintViewsOnePerPage(const std::vector<GXView*>& vViews)
{
    return MCPrinting::printViewsOnePerPage(vViews);
}

bool MCShellServices::PrintUsingClient(GXPrintClient* pClient, GXDrawingContext* pContext,
                                       GXView* pObjectView)
{
    return MCPrinting::printUsingClient(pClient, pContext, pObjectView);
}

void MCShellServices::HandleAppQuit()
{
    Controller().handleAppQuit();
}

std::shared_ptr<MCWindowController> MCShellServices::GetMainWindowController()
{
    return Controller().mainWindowController();
}

// Can be null, as IsContextMenuMissing() allows for, so check the result before looking up a menu.
GDynamicMenus* MCShellServices::GetDynamicMenus()
{
    return Controller().gDynamicMenusPtr();
}

MCDataBrowserWindowController* MCShellServices::BindDataBrowser(GDataBrowser* pCore,
                                                                std::shared_ptr<GGtkWindow>* pWindow)
{
    MCWindowController* pMain = MainWindowController();
    MCDataBrowserWindowController* pController =
        pMain != nullptr ? pMain->dataBrowserWinController() : nullptr;
    if (pController == nullptr)
        return nullptr;
    // As with video synchronisation, binding replaces any earlier core object, and *pWindow is set
    // only once a controller has been found.
    pController->setGDataBrowser(pCore);
    *pWindow = pController->window();
    return pController;
}

void MCShellServices::UnbindDataBrowser(MCDataBrowserWindowController* pController, GDataBrowser* pCore)
{
    // The controller is read through the caller's pointer, with no lookup as in
    // UnbindVideoSyncWindow(), so it must still exist when this is called. The comparison keeps a
    // late unbind from detaching a newer core object.
    if (pController != nullptr && pController->coreWindow() == pCore)
        pController->setGDataBrowser(nullptr);
}

MCDataBrowserSource* MCShellServices::GetDataBrowserSource(MCDataBrowserWindowController* pController)
{
    return pController != nullptr ? pController->outlineViewSource() : nullptr;
}

void MCShellServices::CleanUp()
{
    Controller().cleanUp();
}

// Asks the application controller, not MCPrinting, although the print jobs themselves are started
// through MCPrinting.
bool MCShellServices::IsPrinting()
{
    return Controller().isPrinting();
}

bool MCShellServices::PrintDocument(GDocument* pDocument)
{
    return MCPrinting::printDocument(pDocument);
}

// From here to the end, a request made while there is no main window controller is dropped, not
// queued. Callers have to repeat it once a window exists if the state matters.
void MCShellServices::ShowToolbar()
{
    if (MCWindowController* pController = MainWindowController())
        pController->showToolbar();
}

void MCShellServices::HideToolbar()
{
    if (MCWindowController* pController = MainWindowController())
        pController->hideToolbar();
}

void MCShellServices::SetLargeToolbar(bool bLarge)
{
    if (MCWindowController* pController = MainWindowController())
        pController->setLargeToolbar(bLarge);
}

void MCShellServices::UpdateToolbar()
{
    if (MCWindowController* pController = MainWindowController())
        pController->updateToolbar();
}

// Without a window controller the list is neither read nor freed here, so its items stay as the
// caller left them.
void MCShellServices::SetToolbarList(std::list<SToolBarItem*>* pItems)
{
    if (MCWindowController* pController = MainWindowController())
        pController->setToolbarList(pItems);
}

void MCShellServices::AddOptionalToolbarItemsFromList(std::list<SToolBarItem*>* pItems)
{
    if (MCWindowController* pController = MainWindowController())
        pController->addOptionalToolbarItemsFromList(pItems);
}

void MCShellServices::CreateLiveReadoutButton(int32_t nSourceID)
{
    if (MCWindowController* pController = MainWindowController())
        pController->createLiveReadoutToolbarButtonForSourceID(nSourceID);
}

void MCShellServices::DeleteLiveReadoutButton(int32_t nSourceID)
{
    if (MCWindowController* pController = MainWindowController())
        pController->deleteLiveReadoutToolbarButtonForSourceID(nSourceID);
}

// False also stands for having no window controller, so it does not by itself mean that the
// toolbar was asked.
bool MCShellServices::UpdateLiveReadoutToolbar(bool bLarge)
{
    MCWindowController* pController = MainWindowController();
    return pController != nullptr && pController->updateLiveReadoutToolbar(bLarge);
}

void MCShellServices::SetLiveReadoutsBarSize(bool bLarge)
{
    if (MCWindowController* pController = MainWindowController())
        pController->setLiveReadoutsBarSize(bLarge);
}

void MCShellServices::SetViewsNeedDisplay()
{
    if (MCWindowController* pController = MainWindowController())
        pController->setViewsNeedDisplay();
}

void MCShellServices::Display()
{
    if (MCWindowController* pController = MainWindowController())
        pController->display();
}

void MCShellServices::SetDocumentEdited(bool bEdited)
{
    if (MCWindowController* pController = MainWindowController())
        pController->setDocumentEdited(bEdited);
}

void MCShellServices::SetTitle(const cppstring& sTitle)
{
    if (MCWindowController* pController = MainWindowController())
        pController->setTitle(sTitle);
}
