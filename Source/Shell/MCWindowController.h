#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Shell/MCLiveReadoutBarButton.h"
#include "Shell/MCMenu.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

class GGtkWindow;
class MCDataBrowserWindowController;
class MCPageHolderView;
class MCReplayWindowController;
class MCVideoSyncWindowController;
struct SToolBarItem;

// The controller of the document window: the platform window (none while the shell has not built one),
// its title with the edited mark, its toolbars, the page holder view and the controllers of the floating
// windows that belong to it. The toolbars' own widgets come with the shell; until then the controller
// keeps what they would show.
class MCWindowController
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

    // -- Toolbars.
    virtual void setToolbarList(std::list<SToolBarItem*>* pItems) { m_pToolbarList = pItems; }
    virtual void addOptionalToolbarItemsFromList(std::list<SToolBarItem*>* pItems)
    {
        m_pOptionalItems = pItems;
    }
    virtual void showToolbar() { m_bToolbarShown = true; }
    virtual void hideToolbar() { m_bToolbarShown = false; }
    // Re-validates the main toolbar's items.
    virtual void updateToolbar() {}
    virtual void setLargeToolbar(bool bLarge) { m_bLargeToolbar = bLarge; }
    bool isToolbarShown() const { return m_bToolbarShown; }
    // Whether the toolbar is in its regular (large) size, and shows labels under its icons.
    bool toolbarIsRegularSize() const { return m_bLargeToolbar; }
    bool toolbarShowsLabels() const { return m_bToolbarLabels; }
    void setToolbarShowsLabels(bool bLabels) { m_bToolbarLabels = bLabels; }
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
    // --

    // Null when the window has none.
    virtual MCPageHolderView* pageHolderView() { return nullptr; }
    MCDataBrowserWindowController* dataBrowserWinController() const { return m_pDataBrowserController.get(); }
    MCReplayWindowController* replayWinController() const { return m_pReplayController.get(); }
    MCVideoSyncWindowController* videoSyncWinController() const { return m_pVideoSyncController.get(); }
    // The shell's controllers of the floating windows of its layout, in place of window-less ones.
    void setReplayWinController(std::unique_ptr<MCReplayWindowController> pController);
    void setVideoSyncWinController(std::unique_ptr<MCVideoSyncWindowController> pController);

private:
    std::shared_ptr<GGtkWindow> m_pWindow;
    cppstring m_sTitle;
    bool m_bDocumentEdited = false;
    std::list<SToolBarItem*>* m_pToolbarList = nullptr;
    std::list<SToolBarItem*>* m_pOptionalItems = nullptr;
    bool m_bToolbarShown = false;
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
