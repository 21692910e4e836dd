/*
 * Declares the single object through which the core reaches the shell's windows, menus, toolbars
 * and printing without including the shell's own classes. Callers see the GShellServices
 * interface, and the overrides are implemented by forwarding. The class declares no data members,
 * so results depend on the controllers that exist at the time of the call. Pointers obtained
 * earlier can therefore go out of date, and the Live and Unbind calls take them back for checking.
 */
#pragma once

#include "Platform/UI/GShellServices.h"

// The shell's answers to the core: each call goes to the application controller and its document window
// controller of the moment, so a test's own window controller (or none) answers as the program's would.
class MCShellServices final : public GShellServices
{
public:
    // The same object on every call; callers get a reference and must not delete it.
    static MCShellServices& Instance();

    long RunModalForWindow(GtkWindow* pWindow) override;
    void StopModalWithCode(long nCode) override;
    void AbortModal() override;
    bool IsInADialog() override;
    uint64_t DialogCount() override;
    void SetIsShowingModalDialog(bool bShowing) override;
    bool GetMainScreen(GDeviceRect* pFrame, GDeviceRect* pVisible) override;
    GtkWindow* GetMainDocumentWindow() override;
    GdkPixbuf* GetToolbarImage(const cppstring& sName, int nHeight) override;
    void InvalidatePageElement(GXPageElement* pElement) override;
    GdkPixbuf* GetPointProtectorImage(int32_t nSymbol, int32_t nWidth, int32_t nHeight,
                                      const SColor& color) override;
    void PresentAccessibilityTree(GAccessibleMixin& object, GAccNode* pRoot) override;
    std::vector<GtkWindow*> VisibleNonMainWindows() override;
    // Null while there is no main window controller; the same holds for GetPageHolderView().
    GGtkWindow* GetMainGtkWindow() override;
    std::shared_ptr<GControlHost> MakeWindowController(const std::string& sControllerClass,
                                                       const std::string& sNibName,
                                                       GStdObject* pCore) override;

    void CheckUSBNotifications() override;

    void MenuItemChosen(const MCMenu& menu, const MCMenuItem& item) override;
    bool ValidateMenuItem(MCMenuItem& item, const MCMenu& menu) override;
    void UpdateMenu(MCMenu& menu) override;
    bool PerformHotKey(char32_t cCharacter, uint32_t nModifiers) override;
    MCPageHolderView* GetPageHolderView() override;
    std::unique_ptr<MCMenu> MakeContextMenu(const cppstring& sName,
                                            const std::vector<cppstring>& vLeftOutTitles) override;
    bool IsContextMenuMissing(const cppstring& sName) override;
    void UseEditorMenu(GtkTextView* pView, bool bAnnotation) override;
    // Returns null, with *pWindow untouched, when there is no synchronisation controller. On
    // success *pWindow shares ownership of the window, while the returned controller is a plain
    // pointer that the caller does not own. pWindow itself must not be null.
    GControlHost* BindVideoSyncWindow(GVideoSyncWindow* pCore, std::shared_ptr<GGtkWindow>* pWindow) override;
    GControlHost* LiveVideoSyncController(GControlHost* pController) override;
    // Does nothing unless the controller is still current and still bound to pCore, so it can be
    // called late or twice.
    void UnbindVideoSyncWindow(GControlHost* pController, GVideoSyncWindow* pCore) override;
    bool PrintViewsOnePerPage(const std::vector<GXView*>& vViews) override;
    bool PrintUsingClient(GXPrintClient* pClient, GXDrawingContext* pContext, GXView* pObjectView) override;

    void HandleAppQuit() override;
    std::shared_ptr<MCWindowController> GetMainWindowController() override;
    GDynamicMenus* GetDynamicMenus() override;
    // Follows the same contract as BindVideoSyncWindow(), but returns the concrete controller
    // type, which GetDataBrowserSource() and UnbindDataBrowser() take.
    MCDataBrowserWindowController* BindDataBrowser(GDataBrowser* pCore,
                                                   std::shared_ptr<GGtkWindow>* pWindow) override;
    // Accepts a null controller; one that is not null must still be alive.
    void UnbindDataBrowser(MCDataBrowserWindowController* pController, GDataBrowser* pCore) override;
    // Null in, null out, so the result of a failed BindDataBrowser() can be passed straight in.
    MCDataBrowserSource* GetDataBrowserSource(MCDataBrowserWindowController* pController) override;
    void CleanUp() override;
    bool IsPrinting() override;
    bool PrintDocument(GDocument* pDocument) override;
    void ShowToolbar() override;
    void HideToolbar() override;
    void SetLargeToolbar(bool bLarge) override;
    void UpdateToolbar() override;
    void SetToolbarList(std::list<SToolBarItem*>* pItems) override;
    void AddOptionalToolbarItemsFromList(std::list<SToolBarItem*>* pItems) override;
    void CreateLiveReadoutButton(int32_t nSourceID) override;
    void DeleteLiveReadoutButton(int32_t nSourceID) override;
    bool UpdateLiveReadoutToolbar(bool bLarge) override;
    void SetLiveReadoutsBarSize(bool bLarge) override;
    void SetViewsNeedDisplay() override;
    void Display() override;
    void SetDocumentEdited(bool bEdited) override;
    void SetTitle(const cppstring& sTitle) override;
};
