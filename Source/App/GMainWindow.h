#pragma once

#include "Base/GRealRect.h"
#include "Objects/GStdObject.h"
#include "Pages/GDeviceRect.h"

#include <memory>

class GDataBrowser;
class GGtkWindow;
class GReplayWindow;
class GVideoSyncWindow;
class MCWindowController;

// A toolbar of the document window: 6 the live-readouts bar, 8 all of them, any other the main toolbar.
enum EToolbar : int32_t
{
    kToolbarLiveReadouts = 6,
    kToolbarAll = 8,
};

// The core side of the one document window (object 7). Its platform half binds it to the application
// controller's main window controller; the screen, page-holder and scale values below are plain fields
// that stand in while there is no display.
class GMainWindow : public GStdObject
{
public:
    // Made with the application object as parent; makes the data browser and the replay window, then binds
    // the document window.
    GMainWindow();
    ~GMainWindow() override;

    // The data browser's messages go to it; any other message goes to the children, then to the data
    // browser, then to the base, until one answers non-zero.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // Object 7, or null while there is none.
    static GMainWindow* GetMainWindowObject();

    // Sets the drawing layer's client page offsets; the page starts at the page holder's corner.
    void CalculatePageOffsets();
    double GetScaleFactor() const { return m_fScaleFactor; }
    // The page holder's bounds less 8 points on every side, from (0, 0); empty without a page holder.
    GRealRect GetPageHolderClientRect() const;

    // -- Platform half (Source/Platform/GMainWindowLinux.cpp). Those that assert the controller treat a
    // missing one as fatal.
    void OSCreateMainWindow();
    bool OSIsVisible();
    void OSShow();
    void OSHide();
    bool OSIsMinimized();
    bool OSIsMaximized();
    void OSRefresh();
    void OSRedrawSync();
    // The page holder view's place and client size; all zero without one.
    static GRealRect OSGetPageViewRect();
    static void OSHandleNewSize();
    void OSShowToolbar(EToolbar eToolbar);
    void OSHideToolbar(EToolbar eToolbar);
    // 6 the live-readouts bar, 8 the main toolbar and that bar, any other the main toolbar.
    void OSUpdateToolbar(EToolbar eToolbar);
    // Only for 8: the toolbar sizes from the preferences.
    void OSRefreshToolbar(EToolbar eToolbar);
    bool OSToolbarIsVisible(EToolbar eToolbar);
    void OSCreateLiveReadoutsToolbar(int32_t nSourceID);
    void OSDeleteLiveReadoutsToolbar(int32_t nSourceID);
    int32_t OSGetToolbarHeight();
    void OSUpdateScreenView();
    GDeviceRect OSGetClientFrame();
    void OSAdjustClientToPage();
    bool OSIsFullscreen();
    void OSStartMouseMessages() {}
    void OSStopMouseMessages() {}

    // The application controller's main window controller, taken once; and its window.
    std::shared_ptr<MCWindowController> m_pWindowController;
    static inline GGtkWindow* sMainWindow = nullptr;
    // --

    // Owned; not a child.
    GDataBrowser* m_pDataBrowser = nullptr;
    // Owned; not a child. Headless: it is never on the screen.
    GReplayWindow* m_pReplayWindow = nullptr;
    // Owned; not a child.
    GVideoSyncWindow* m_pVideoSyncWindow = nullptr;

    // -- The headless window, in points with a top-left origin.
    double m_fScaleFactor = 1.0;
    // The main screen's full frame, and its visible part (without menu bar and dock). They stand in for the
    // screen only while no display is open: with one, the screen is the display's (GXScreen).
    GDeviceRect m_MonitorFrame{0, 0, 1280, 800};
    GDeviceRect m_VisibleScreenFrame{0, 0, 1280, 800};
    // The bounds of the view that holds the pages; false when the window has none.
    bool m_bHasPageHolder = true;
    GRealRect m_PageHolderBounds{0, 0, 1024, 700};
    // What the title bar shows: the title, the represented file (empty for none) and the edited mark.
    cppstring m_sTitle;
    cppstring m_sRepresentedFile;
    bool m_bDocumentEdited = false;
    // --
};
