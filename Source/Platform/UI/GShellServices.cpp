/*
 * Gives the program one shared object to ask for windows, modal runs, menus, printing and the
 * toolbar. Get hands out the object last installed with Set, or a built-in default when there is
 * none, so its callers always receive a reference. The bodies here are neutral answers: requests
 * do nothing, and queries return null, empty, zero or false, apart from the abort code of a modal
 * run and the true of menu validation. Callers therefore have to expect null from the calls that
 * return pointers.
 */
#include "Platform/UI/GShellServices.h"

#include "Platform/UI/MCMenu.h"
#include "Pages/Types/GDeviceRect.h"

#include <atomic>

namespace
{
// Not owned: nothing here deletes the installed object, so it must outlive its use through Get.
std::atomic<GShellServices*> gpServices{nullptr};
} // namespace

GShellServices::~GShellServices() = default;

GShellServices& GShellServices::Default()
{
    // Built on the first call, and the language makes that first call safe to race from several
    // threads.
    static GShellServices services;
    return services;
}

GShellServices& GShellServices::Get()
{
    // Pairs with the release in Set: a thread that sees the new pointer also sees the writes made
    // to the object before it was installed.
    GShellServices* pServices = gpServices.load(std::memory_order_acquire);
    return pServices != nullptr ? *pServices : Default();
}

void GShellServices::Set(GShellServices* pServices)
{
    // Null brings the default back. References taken from Get earlier still point to the previous
    // object.
    gpServices.store(pServices, std::memory_order_release);
}

long GShellServices::RunModalForWindow(GtkWindow* /*pWindow*/)
{
    // No loop is run and the window is not touched; the caller gets the abort code at once, as if
    // the dialog had been broken off.
    return kModalResponseAbort;
}

void GShellServices::StopModalWithCode(long /*nCode*/)
{
}

void GShellServices::AbortModal()
{
}

bool GShellServices::IsInADialog()
{
    return false;
}

uint64_t GShellServices::DialogCount()
{
    // Stays constant, so comparing the count before and after a call shows no dialog opened.
    return 0;
}

void GShellServices::SetIsShowingModalDialog(bool /*bShowing*/)
{
}

std::vector<GtkWindow*> GShellServices::VisibleNonMainWindows()
{
    return {};
}

GGtkWindow* GShellServices::GetMainGtkWindow()
{
    return nullptr;
}

// Both rectangles are overwritten even though the result is false, so both pointers must be valid.
bool GShellServices::GetMainScreen(GDeviceRect* pFrame, GDeviceRect* pVisible)
{
    *pFrame = GDeviceRect();
    *pVisible = GDeviceRect();
    return false;
}

GtkWindow* GShellServices::GetMainDocumentWindow()
{
    // In GGtkWorkArea, null here means a window with no realized window or parent of its own is
    // placed by the primary monitor.
    return nullptr;
}

GdkPixbuf* GShellServices::GetToolbarImage(const cppstring& /*sName*/, int /*nHeight*/)
{
    return nullptr;
}

GdkPixbuf* GShellServices::GetPointProtectorImage(int32_t /*nSymbol*/, int32_t /*nWidth*/,
                                                  int32_t /*nHeight*/, const SColor& /*color*/)
{
    return nullptr;
}

void GShellServices::InvalidatePageElement(GXPageElement* /*pElement*/)
{
}

void GShellServices::PresentAccessibilityTree(GAccessibleMixin& /*object*/, GAccNode* /*pRoot*/)
{
}

std::shared_ptr<GControlHost> GShellServices::MakeWindowController(const std::string& /*sControllerClass*/,
                                                                   const std::string& /*sNibName*/,
                                                                   GStdObject* /*pCore*/)
{
    return nullptr;
}

void GShellServices::CheckUSBNotifications()
{
}

void GShellServices::MenuItemChosen(const MCMenu& /*menu*/, const MCMenuItem& /*item*/)
{
}

bool GShellServices::ValidateMenuItem(MCMenuItem& /*item*/, const MCMenu& /*menu*/)
{
    // The one query here that answers true; the item itself is left as it was.
    return true;
}

void GShellServices::UpdateMenu(MCMenu& /*menu*/)
{
}

bool GShellServices::PerformHotKey(char32_t /*cCharacter*/, uint32_t /*nModifiers*/)
{
    return false;
}

MCPageHolderView* GShellServices::GetPageHolderView()
{
    return nullptr;
}

std::unique_ptr<MCMenu> GShellServices::MakeContextMenu(const cppstring& /*sName*/,
                                                        const std::vector<cppstring>& /*vLeftOutTitles*/)
{
    return nullptr;
}

bool GShellServices::IsContextMenuMissing(const cppstring& /*sName*/)
{
    return false;
}

void GShellServices::UseEditorMenu(GtkTextView* /*pView*/, bool /*bAnnotation*/)
{
}

GControlHost* GShellServices::BindVideoSyncWindow(GVideoSyncWindow* /*pCore*/,
                                                  std::shared_ptr<GGtkWindow>* /*pWindow*/)
{
    // The caller's window pointer is not written, so it keeps whatever it held before the call.
    return nullptr;
}

GControlHost* GShellServices::LiveVideoSyncController(GControlHost* /*pController*/)
{
    return nullptr;
}

void GShellServices::UnbindVideoSyncWindow(GControlHost* /*pController*/, GVideoSyncWindow* /*pCore*/)
{
}

bool GShellServices::PrintViewsOnePerPage(const std::vector<GXView*>& /*vViews*/)
{
    return false;
}

bool GShellServices::PrintUsingClient(GXPrintClient* /*pClient*/, GXDrawingContext* /*pContext*/,
                                      GXView* /*pObjectView*/)
{
    return false;
}

void GShellServices::HandleAppQuit()
{
}

std::shared_ptr<MCWindowController> GShellServices::GetMainWindowController()
{
    return nullptr;
}

GDynamicMenus* GShellServices::GetDynamicMenus()
{
    return nullptr;
}

MCDataBrowserWindowController* GShellServices::BindDataBrowser(GDataBrowser* /*pCore*/,
                                                               std::shared_ptr<GGtkWindow>* /*pWindow*/)
{
    // As with the video window, only the null result tells that nothing was bound; the window
    // pointer stays unchanged.
    return nullptr;
}

void GShellServices::UnbindDataBrowser(MCDataBrowserWindowController* /*pController*/,
                                       GDataBrowser* /*pCore*/)
{
}

MCDataBrowserSource* GShellServices::GetDataBrowserSource(MCDataBrowserWindowController* /*pController*/)
{
    return nullptr;
}

void GShellServices::CleanUp()
{
}

bool GShellServices::IsPrinting()
{
    return false;
}

bool GShellServices::PrintDocument(GDocument* /*pDocument*/)
{
    return false;
}

void GShellServices::ShowToolbar()
{
}

void GShellServices::HideToolbar()
{
}

void GShellServices::SetLargeToolbar(bool /*bLarge*/)
{
}

void GShellServices::UpdateToolbar()
{
}

// The list is neither read, kept nor freed, so its ownership does not change with this call.
void GShellServices::SetToolbarList(std::list<SToolBarItem*>* /*pItems*/)
{
}

void GShellServices::AddOptionalToolbarItemsFromList(std::list<SToolBarItem*>* /*pItems*/)
{
}

void GShellServices::CreateLiveReadoutButton(int32_t /*nSourceID*/)
{
}

void GShellServices::DeleteLiveReadoutButton(int32_t /*nSourceID*/)
{
}

bool GShellServices::UpdateLiveReadoutToolbar(bool /*bLarge*/)
{
    return false;
}

void GShellServices::SetLiveReadoutsBarSize(bool /*bLarge*/)
{
}

void GShellServices::SetViewsNeedDisplay()
{
}

void GShellServices::Display()
{
}

void GShellServices::SetDocumentEdited(bool /*bEdited*/)
{
}

void GShellServices::SetTitle(const cppstring& /*sTitle*/)
{
}
