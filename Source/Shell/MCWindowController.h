#pragma once

#include "Base/QBXTypes.h"
#include "Shell/MCMenu.h"

#include <cstdint>
#include <list>
#include <memory>

class GGtkWindow;
class MCDataBrowserWindowController;
class MCPageHolderView;
class MCReplayWindowController;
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
    // Rebuilds the live-readouts bar, large or not; true when its size changed.
    virtual bool updateLiveReadoutToolbar(bool bLarge);
    virtual void setLargeToolbar(bool bLarge) { m_bLargeToolbar = bLarge; }
    virtual void setLiveReadoutsBarSize(bool bLarge) { m_bLargeLiveReadoutsBar = bLarge; }
    virtual void createLiveReadoutToolbarButtonForSourceID(int32_t /*nSourceID*/) {}
    virtual void deleteLiveReadoutToolbarButtonForSourceID(int32_t /*nSourceID*/) {}
    bool isToolbarShown() const { return m_bToolbarShown; }
    // Whether the toolbar is in its regular (large) size, and shows labels under its icons.
    bool toolbarIsRegularSize() const { return m_bLargeToolbar; }
    bool toolbarShowsLabels() const { return m_bToolbarLabels; }
    void setToolbarShowsLabels(bool bLabels) { m_bToolbarLabels = bLabels; }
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

private:
    std::shared_ptr<GGtkWindow> m_pWindow;
    cppstring m_sTitle;
    bool m_bDocumentEdited = false;
    std::list<SToolBarItem*>* m_pToolbarList = nullptr;
    std::list<SToolBarItem*>* m_pOptionalItems = nullptr;
    bool m_bToolbarShown = false;
    bool m_bLargeToolbar = false;
    bool m_bToolbarLabels = false;
    MCMenu m_TextObjectEditorMenu;
    MCMenu m_TextObjectEditorContextMenu;
    MCMenu m_TextAnnotationEditorContextMenu;
    bool m_bLargeLiveReadoutsBar = false;
    // The size the live-readouts bar was last built at.
    bool m_bLiveReadoutsBarBuiltLarge = false;
    std::unique_ptr<MCDataBrowserWindowController> m_pDataBrowserController;
    std::unique_ptr<MCReplayWindowController> m_pReplayController;
};
