#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Platform/UI/MCMenu.h"
#include "Platform/UI/MCToolbar.h"
#include "Shell/MCLiveReadoutBarButton.h"
#include "Shell/MCToolbarCollectButtonView.h"
#include "Shell/MCToolbarItemRecord.h"
#include "Shell/MCToolbarPageSelectorView.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class GGtkWindow;
class MCDataBrowserWindowController;
class MCPageHolderView;
class MCReplayWindowController;
class MCVideoSyncWindowController;
struct SToolBarItem;
typedef struct _GtkWindow GtkWindow;

// What a toolbar item's click hands to its action: the item's tag, and for the data-mark button the
// press's time stamp in milliseconds on the clock of GTimeUtils::OSGetTimeStamp.
struct SToolbarSender
{
    int64_t m_nTag = 0;
    std::optional<uint64_t> m_nLastTimestamp;
};

// The controller of the document window: the platform window (none while the shell has not built one),
// its title with the edited mark, its toolbars, the page holder view and the controllers of the floating
// windows that belong to it. The toolbars' own widgets come with the shell; until then the controller
// keeps what they would show.
class MCWindowController : public MCToolbarDelegate
{
public:
    explicit MCWindowController(std::shared_ptr<GGtkWindow> pWindow = nullptr);
    virtual ~MCWindowController();
    MCWindowController(const MCWindowController&) = delete;
    MCWindowController& operator=(const MCWindowController&) = delete;

    GGtkWindow* window() const { return m_pWindow.get(); }

    // -- The title. While the document has unsaved changes the window shows it with a leading "*".
    void setTitle(const cppstring& sTitle);
    void setDocumentEdited(bool bEdited);
    const cppstring& title() const { return m_sTitle; }
    bool isDocumentEdited() const { return m_bDocumentEdited; }
    // What the window's title bar shows.
    cppstring shownTitle() const;
    // --

    // -- Redrawing: later, or now.
    virtual void setViewsNeedDisplay();
    virtual void display();
    // --

    // -- The toolbar (MCWindowControllerToolbar.cpp), built from the menu file's toolbar list. Every item
    // carries a command's code as its identifier and the code's number as its tag.
    virtual void setToolbarList(std::list<SToolBarItem*>* pItems);
    // Items the user may add by customising; appended, separators included.
    virtual void addOptionalToolbarItemsFromList(std::list<SToolBarItem*>* pItems);
    virtual void showToolbar();
    virtual void hideToolbar();
    // Null while the toolbar is hidden.
    MCToolbar* toolbar() const { return m_pToolbar.get(); }
    bool isToolbarShown() const { return m_pToolbar != nullptr; }
    void loadGraphicsForCurrentSize();
    virtual void setLargeToolbar(bool bLarge);
    // The conditional items, the page selector and the Collect button follow the state; then every item
    // is validated.
    virtual void updateToolbar();
    void toolbarItemAction(const SToolbarSender& sender);
    void pageIterateItemAction();
    bool validateUserInterfaceItem(const MCToolbarItem& item);
    // Whether the toolbar is in its regular (large) size, and shows labels under its icons.
    bool toolbarIsRegularSize() const { return m_bLargeToolbar; }
    bool toolbarShowsLabels() const { return m_bToolbarLabels; }
    void setToolbarShowsLabels(bool bLabels) { m_bToolbarLabels = bLabels; }

    std::shared_ptr<MCToolbarItem> toolbarItemForItemIdentifier(MCToolbar& toolbar,
                                                                const cppstring& sIdentifier,
                                                                bool bWillBeInserted) override;
    std::vector<cppstring> toolbarDefaultItemIdentifiers(MCToolbar& toolbar) override;
    std::vector<cppstring> toolbarAllowedItemIdentifiers(MCToolbar& toolbar) override;
    void toolbarWillAddItem(MCToolbar& toolbar, const std::shared_ptr<MCToolbarItem>& pItem) override;
    void toolbarDidRemoveItem(MCToolbar& toolbar, const std::shared_ptr<MCToolbarItem>& pItem) override;
    bool validateToolbarItem(const MCToolbarItem& item) override { return validateUserInterfaceItem(item); }

    cppstring nameOfKXStartButtonImageOfCorrectSize() const;
    cppstring nameOfKXStopButtonImageOfCorrectSize() const;
    cppstring nameOfCollectButtonImageOfCorrectSizeCollecting(bool bCollecting) const;
    // "ESwi", "Pred" and "SvRn", which the user adds by customising.
    static bool isSpecialOptionalItem(const SToolBarItem& entry);
    // -1 when the toolbar holds no such item.
    int indexOfToolbarItemWithIdentifier(const cppstring& sIdentifier) const;
    void _makeToolbarItemWithID(const cppstring& sIdentifier, bool bVisible);
    void hideOrShowConditionalToolbarItems();
    void hideConditionalToolbarItemWithIdentifier(const cppstring& sIdentifier);
    void showConditionalToolbarItemWithIdentifier(const cppstring& sIdentifier);
    // Takes "FNew" out and puts it back, which redraws the platform toolbar.
    void forceRedraw();
    // Width (x) and height (y): 64 x 32 with large toolbars, else 48 x 24.
    SRealPoint collectButtonCurrentSize() const;
    void setAndSizePageSelectorButton(MCToolbarItem& item);
    void setAndSizeCollectButton(bool bCollecting);
    void setupCustomViewToolbarItemRecord(MCToolbarItemRecord& record);
    void updateCollectButtonToolbarItem();
    void updatePageSelectorToolbarItem();

    const std::vector<MCToolbarItemRecord>& toolbarItems() const { return m_vToolbarItems; }
    MCToolbarItemRecord* toolbarItemRecord(const cppstring& sIdentifier);
    MCToolbarCollectButtonView& collectButtonView() { return m_CollectButtonView; }
    MCToolbarPageSelectorView& pageSelectorView() { return m_PageSelectorView; }
    MCToolbarPageSelectorView& litePageSelectorView() { return m_LitePageSelectorView; }
    // The platform shows the toolbar given, and none for null.
    std::function<void(MCToolbar*)> m_OnToolbarShown;
    // An application image of that name exists ("Images/<name>.png" in the support folder).
    static bool imageExists(const cppstring& sName);
    // --

    // -- The live-readout bar (MCWindowControllerLiveReadouts.cpp): one button per connected interface
    // along the bar, in four widths, and the no-device text when there is none. Frames are top-down.
    // Lays the buttons out again, large (34 points high) or not (24); true when the bar's height changed,
    // which the page holder takes up.
    virtual bool updateLiveReadoutToolbar(bool bLarge);
    virtual void setLiveReadoutsBarSize(bool bLarge);
    virtual void createLiveReadoutToolbarButtonForSourceID(int32_t nSourceID);
    virtual void deleteLiveReadoutToolbarButtonForSourceID(int32_t nSourceID);
    void setNoDeviceTextSize(bool bLarge) { m_fNoDeviceTextSize = bLarge ? 14.0 : 11.0; }
    // The sum of the buttons' widths for their width types.
    static double
    calculateTotalLiveReadoutsWidthFromMinimums(const std::vector<double>& vMinimums,
                                                const std::vector<double>& vMaximums,
                                                const std::vector<EReadoutsViewWidthType>& vTypes);
    // The widest types that fit the target, earlier buttons first.
    static void calculateReadoutsTypes(std::vector<EReadoutsViewWidthType>* pTypes,
                                       const std::vector<double>& vMinimums,
                                       const std::vector<double>& vMaximums, double fTargetSize);
    const std::vector<std::unique_ptr<MCLiveReadoutBarButton>>& liveReadoutButtons() const
    {
        return m_vLiveReadoutButtons;
    }
    const GRealRect& liveReadoutsBarFrame() const { return m_LiveReadoutsBarFrame; }
    void setLiveReadoutsBarFrame(const GRealRect& frame) { m_LiveReadoutsBarFrame = frame; }
    double pageHolderHeight() const { return m_fPageHolderHeight; }
    void setPageHolderHeight(double fHeight) { m_fPageHolderHeight = fHeight; }
    bool isNoDeviceTextShown() const { return m_bNoDeviceTextShown; }
    double noDeviceTextSize() const { return m_fNoDeviceTextSize; }
    int liveReadoutsBarRedraws() const { return m_nLiveReadoutsBarRedraws; }
    // The platform bar shows the buttons anew after every layout.
    std::function<void()> m_OnLiveReadoutsChanged;
    // Makes the bar's buttons; tests give buttons of their own.
    void setLiveReadoutButtonMaker(std::function<std::unique_ptr<MCLiveReadoutBarButton>()> maker)
    {
        m_MakeLiveReadoutButton = std::move(maker);
    }
    // --

    // -- The window's delegate (MCWindowControllerWindowDelegate.cpp). Frames are top-down screen pixels.
    // The size (x width, y height) the window may take: cut back to the screen's usable area (its right and
    // bottom edges; the top stays), unchanged during a change to or from full screen or without a screen.
    SRealPoint windowWillResize(const GRealRect& frame, const GRealRect* pVisibleFrame,
                                SRealPoint proposed) const;
    void windowWillEnterFullScreen() { m_bWindowTransitioningToFromFullscreen = true; }
    void windowWillExitFullScreen() { m_bWindowTransitioningToFromFullscreen = true; }
    // The document fits its pages to the window again.
    void windowDidEnterFullScreen();
    void windowDidExitFullScreen();
    void windowDidResize();
    bool isTransitioningToFromFullscreen() const { return m_bWindowTransitioningToFromFullscreen; }
    // --

    // -- The field editors' context menus (MCWindowControllerContextMenus.cpp).
    // The text editor's own menu as the platform gives it; its unicode-control item is titled
    // "Writing Direction".
    void setTextObjectEditorMenu(MCMenu menu) { m_TextObjectEditorMenu = std::move(menu); }
    // Once, at start-up: the editor's menu completed by the menu file's text and annotation menus.
    void _setupTextContextMenus();
    void _setupContextMenus_addInsertCharacterItemToContextMenu(MCMenu& menu);
    const MCMenu& textObjectEditorContextMenu() const { return m_TextObjectEditorContextMenu; }
    const MCMenu& textAnnotationEditorContextMenu() const { return m_TextAnnotationEditorContextMenu; }
    // As shown: validation brings the items' enabled states and titles up to date.
    MCMenu& textObjectEditorContextMenu() { return m_TextObjectEditorContextMenu; }
    MCMenu& textAnnotationEditorContextMenu() { return m_TextAnnotationEditorContextMenu; }
    // --

    // The window of the application object's main window object; null without one. Sheets go there when
    // their caller names no window.
    static GtkWindow* mainDocumentWindow();
    // The view of the window that holds the pages, which the window's layout gives (not owned); null when
    // the window has none.
    virtual MCPageHolderView* pageHolderView() { return m_pPageHolderView; }
    void setPageHolderView(MCPageHolderView* pView) { m_pPageHolderView = pView; }
    MCDataBrowserWindowController* dataBrowserWinController() const { return m_pDataBrowserController.get(); }
    MCReplayWindowController* replayWinController() const { return m_pReplayController.get(); }
    MCVideoSyncWindowController* videoSyncWinController() const { return m_pVideoSyncController.get(); }
    // The shell's controllers of the floating windows of its layout, in place of window-less ones.
    void setDataBrowserWinController(std::unique_ptr<MCDataBrowserWindowController> pController);
    void setReplayWinController(std::unique_ptr<MCReplayWindowController> pController);
    void setVideoSyncWinController(std::unique_ptr<MCVideoSyncWindowController> pController);

private:
    // A record for each entry, in order.
    void appendToolbarRecords(std::list<SToolBarItem*>* pItems);

    std::shared_ptr<GGtkWindow> m_pWindow;
    MCPageHolderView* m_pPageHolderView = nullptr;
    cppstring m_sTitle;
    bool m_bDocumentEdited = false;
    std::unique_ptr<MCToolbar> m_pToolbar;
    std::vector<MCToolbarItemRecord> m_vToolbarItems;
    std::map<cppstring, size_t> m_ToolbarItemsByResourceID;
    MCToolbarCollectButtonView m_CollectButtonView;
    MCToolbarPageSelectorView m_PageSelectorView;
    MCToolbarPageSelectorView m_LitePageSelectorView;
    bool m_bLargeToolbar = false;
    bool m_bToolbarLabels = false;
    bool m_bWindowTransitioningToFromFullscreen = false;
    MCMenu m_TextObjectEditorMenu;
    MCMenu m_TextObjectEditorContextMenu;
    MCMenu m_TextAnnotationEditorContextMenu;
    bool m_bLargeLiveReadoutsBar = false;
    GRealRect m_LiveReadoutsBarFrame{0.0, 696.0, 1024.0, 720.0};
    double m_fPageHolderHeight = 640.0;
    bool m_bNoDeviceTextShown = true;
    double m_fNoDeviceTextSize = 11.0;
    int m_nLiveReadoutsBarRedraws = 0;
    std::vector<std::unique_ptr<MCLiveReadoutBarButton>> m_vLiveReadoutButtons;
    std::function<std::unique_ptr<MCLiveReadoutBarButton>()> m_MakeLiveReadoutButton;
    std::unique_ptr<MCDataBrowserWindowController> m_pDataBrowserController;
    std::unique_ptr<MCReplayWindowController> m_pReplayController;
    std::unique_ptr<MCVideoSyncWindowController> m_pVideoSyncController;
};
