#pragma once

#include "Base/GRealRect.h"
#include "Objects/GStdObject.h"
#include "Pages/Types/GDeviceRect.h"

#include "Objects/GMsg.h"

#include <array>
#include <memory>
#include <vector>

class GDataBrowser;
class GGtkWindow;
class GReplayWindow;
class GVideoCaptureWindow;
class GVideoSyncWindow;
class MCWindowController;
class ZIDIInterface;

// A toolbar of the document window: 6 the live-readouts bar, 8 all of them, any other the main toolbar.
enum EToolbar : int32_t
{
    kToolbarLiveReadouts = 6,
    kToolbarAll = 8,
};

// A toolbar record of the window; nothing fills them.
struct SToolbarStruct
{
    int32_t m_nToolbarID = -1;
    std::vector<GMsg::EMessage> m_vMessages;
    bool m_bFlag = false;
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

    // The window messages, the sensor-setup windows' messages and the data browser's; any other message
    // goes to the children, then to the data browser, the replay window, the video capture window and the
    // base, until one answers non-zero.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // -- The sensor-setup windows: one child per data source.
    // The last child showing the source, or null.
    ZIDIInterface* DevUZAInterface(uint64_t nSourceID);
    // Message 560: the window of the source's family, moved by the offset (which then grows by 50 and
    // wraps at the client frame's limits); not shown.
    void CreateSensorSetupWindow(uint64_t nSourceID);
    // Message 566: in rows from the client frame's top left, cascading when rows run off the bottom; each
    // is shown. Sources of other types stay where they are.
    void ArrangeSensorSetupWindows();
    // Message 567: every source's window is hidden; a source without one is traced and skipped.
    void HideAllSensorSetupWindows();
    // More motion detectors than at the last check turn the document's graph-match button on; it is never
    // turned off here.
    void AutomateGraphMatchToolbarButton();
    // --

    // Made on first use when the platform can capture video.
    void CreateVideoCaptureWindow();
    bool IsCapturingVideo();
    bool IsStartCollectionOnCapture();
    void ResetScreenView();
    bool ToolbarIsVisible(EToolbar eToolbar);
    void ShowToolbar(EToolbar eToolbar);
    void HideToolbar(EToolbar eToolbar);
    void ToggleToolbar(EToolbar eToolbar);
    // For toolbar 0 or 1 only.
    SToolbarStruct GetToolbarStruct(EToolbar eToolbar);
    void InitToolbars() {}

    // Object 7, or null while there is none.
    static GMainWindow* GetMainWindowObject();

    // Sets the drawing layer's client page offsets; the page starts at the page holder's corner.
    void CalculatePageOffsets();
    double GetScaleFactor() const { return m_fScaleFactor; }
    // The page holder's bounds less 8 points on every side, from (0, 0); empty without a page holder.
    GRealRect GetPageHolderClientRect() const;

    // -- Platform half (Source/Platform/App/GMainWindowLinux.cpp). Those that assert the controller treat a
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
    // Owned; not a child; null until made.
    GVideoCaptureWindow* m_pVideoCaptureWindow = nullptr;
    std::array<SToolbarStruct, 7> m_vToolbars;
    // Device pixels by which the next sensor-setup window moves from its saved place.
    int32_t m_nInterfaceWindowOffset = 0;
    static constexpr int32_t kInterfaceWindowStep = 50;
    // The motion detectors counted by the last graph-match check.
    int32_t m_nMotionDetectorCount = 0;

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
