#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class GAccNode;
class GAccessibleMixin;
class GControlHost;
class GDataBrowser;
class GDeviceRect;
class GDocument;
class GDynamicMenus;
class GGtkWindow;
class GVideoSyncWindow;
class GStdObject;
class GXDrawingContext;
class GXPageElement;
struct SColor;
class GXPrintClient;
class GXView;
class MCDataBrowserSource;
class MCDataBrowserWindowController;
class MCMenu;
struct MCMenuItem;
class MCWindowController;
class MCPageHolderView;
struct SToolBarItem;
typedef struct _GtkTextView GtkTextView;
typedef struct _GtkWindow GtkWindow;
typedef struct _GdkPixbuf GdkPixbuf;

// What the core and its platform halves ask of the application shell: the modal sessions, the commands,
// the document window and the windows made by their controller's class. The shell sets its own before the
// application object exists and resets it after that is gone. Until then (and in tests of the floors below
// the shell) the default answers as a shell with no window: nothing shown, nothing done, null, false, 0.
// Asked on the main thread.
class GShellServices
{
public:
    // The answers of a modal session.
    static constexpr long kModalResponseOK = 1;
    static constexpr long kModalResponseCancel = 0;
    static constexpr long kModalResponseAbort = -1001;

    virtual ~GShellServices();

    // The services set, or the default.
    static GShellServices& Get();
    // Null puts the default back.
    static void Set(GShellServices* pServices);
    static GShellServices& Default();

    // -- Asked from the services floor up
    // A modal session on the window; the code it was stopped with. The default runs none: Abort.
    virtual long RunModalForWindow(GtkWindow* pWindow);
    // Ends the innermost modal session with the code, or with kModalResponseAbort.
    virtual void StopModalWithCode(long nCode);
    virtual void AbortModal();
    virtual bool IsInADialog();
    virtual uint64_t DialogCount();
    // A modal dialog starts or stops showing; the shell counts them.
    virtual void SetIsShowingModalDialog(bool bShowing);
    virtual std::vector<GtkWindow*> VisibleNonMainWindows();
    // The document window's GTK window; null without one.
    virtual GGtkWindow* GetMainGtkWindow();
    // The main screen's frame and its usable part; false, both empty, when it is unknown.
    virtual bool GetMainScreen(GDeviceRect* pFrame, GDeviceRect* pVisible);
    // The application object's document window, which sheets and progress windows sit on; null without
    // one.
    virtual GtkWindow* GetMainDocumentWindow();
    // A toolbar image of the program's images at the height, the caller's reference; null for a name
    // it has not.
    virtual GdkPixbuf* GetToolbarImage(const cppstring& sName, int nHeight);
    // A page element shown in a dialog redraws, its state changed.
    virtual void InvalidatePageElement(GXPageElement* pElement);
    // An object's new accessibility tree goes to the view that presents it (a page element's).
    virtual void PresentAccessibilityTree(GAccessibleMixin& object, GAccNode* pRoot);
    // A window of the core object, made by its controller's class and layout; null for a class the shell
    // does not make.
    virtual std::shared_ptr<GControlHost>
    MakeWindowController(const std::string& sControllerClass, const std::string& sNibName, GStdObject* pCore);
    // --

    // -- Asked from the data floor up
    // The image of a point protector symbol in the colour, the caller's reference; null for none.
    virtual GdkPixbuf* GetPointProtectorImage(int32_t nSymbol, int32_t nWidth, int32_t nHeight,
                                              const SColor& color);
    // --

    // -- Asked from the devices floor up
    virtual void CheckUSBNotifications();
    // --

    // -- Asked from the pages floor up
    virtual void MenuItemChosen(const MCMenu& menu, const MCMenuItem& item);
    // Whether a shown menu's item may be chosen now, its title and check mark brought up to date, as the
    // menu bar's items are; a dynamic submenu is refilled first.
    virtual bool ValidateMenuItem(MCMenuItem& item, const MCMenu& menu);
    virtual void UpdateMenu(MCMenu& menu);
    // True when a command took the key.
    virtual bool PerformHotKey(char32_t cCharacter, uint32_t nModifiers);
    virtual MCPageHolderView* GetPageHolderView();
    // The page's context menu of the menu file's description of the name, less the items of the titles left
    // out; null when the file has none.
    virtual std::unique_ptr<MCMenu> MakeContextMenu(const cppstring& sName,
                                                    const std::vector<cppstring>& vLeftOutTitles);
    // True when the menu file has been read and has no context menu of the name.
    virtual bool IsContextMenuMissing(const cppstring& sName);
    // A text editor's own context menu gets the document window's edit items.
    virtual void UseEditorMenu(GtkTextView* pView, bool bAnnotation);
    // Binds the core object to the document window's video-synchronisation window and answers its
    // controller, with its window in *pWindow; null without one. The window stays the document window's.
    virtual GControlHost* BindVideoSyncWindow(GVideoSyncWindow* pCore, std::shared_ptr<GGtkWindow>* pWindow);
    // The controller while it is still the document window's (the window controller may have been replaced,
    // and its floating controllers with it); null otherwise.
    virtual GControlHost* LiveVideoSyncController(GControlHost* pController);
    // Unbinds the core object from the controller while that is live and still bound to it.
    virtual void UnbindVideoSyncWindow(GControlHost* pController, GVideoSyncWindow* pCore);
    // The print jobs; false when the job did not print.
    virtual bool PrintViewsOnePerPage(const std::vector<GXView*>& vViews);
    virtual bool PrintUsingClient(GXPrintClient* pClient, GXDrawingContext* pContext, GXView* pObjectView);
    // --

    // -- Asked from the application floor up
    virtual void HandleAppQuit();
    // The document window's controller, for the main window object to hold; null without one.
    virtual std::shared_ptr<MCWindowController> GetMainWindowController();
    // The menu file's menus and toolbars; null before it is read.
    virtual GDynamicMenus* GetDynamicMenus();
    // Binds the core object to the document window's data-browser window and answers its controller, with
    // its window in *pWindow; null without one. The window stays the document window's.
    virtual MCDataBrowserWindowController* BindDataBrowser(GDataBrowser* pCore,
                                                           std::shared_ptr<GGtkWindow>* pWindow);
    // Unbinds the core object from the controller while it is still bound to it.
    virtual void UnbindDataBrowser(MCDataBrowserWindowController* pController, GDataBrowser* pCore);
    // The controller's outline model; null without a controller.
    virtual MCDataBrowserSource* GetDataBrowserSource(MCDataBrowserWindowController* pController);
    virtual void CleanUp();
    virtual bool IsPrinting();
    virtual bool PrintDocument(GDocument* pDocument);
    // The document window; each does nothing without one.
    virtual void ShowToolbar();
    virtual void HideToolbar();
    virtual void SetLargeToolbar(bool bLarge);
    virtual void UpdateToolbar();
    virtual void SetToolbarList(std::list<SToolBarItem*>* pItems);
    virtual void AddOptionalToolbarItemsFromList(std::list<SToolBarItem*>* pItems);
    virtual void CreateLiveReadoutButton(int32_t nSourceID);
    virtual void DeleteLiveReadoutButton(int32_t nSourceID);
    // True when the bar changed.
    virtual bool UpdateLiveReadoutToolbar(bool bLarge);
    virtual void SetLiveReadoutsBarSize(bool bLarge);
    virtual void SetViewsNeedDisplay();
    virtual void Display();
    virtual void SetDocumentEdited(bool bEdited);
    virtual void SetTitle(const cppstring& sTitle);
    // --
};
