#pragma once

#include "Dialogs/Framework/GUtilityWindow.h"
#include "Video/GVideoCaptureDlg.h"

#include <cstdint>
#include <memory>

class MCVideoCaptureController;

// The camera-capture window (object 15), made by the main window object on first use. Its logic and its
// controls belong to the process's shared capture controller; the window keeps its own copy of the capture
// options, which the controller and the logic work on.
class GVideoCaptureWindow : public GUtilityWindow
{
public:
    // Binds the window to the shared capture controller.
    explicit GVideoCaptureWindow(GStdObject* pParent);
    // The shared controller's window outlives this one.
    ~GVideoCaptureWindow() override;

    // 176 takes a collection's start time stamp for the capture; 377 refreshes the capture controls.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // Whether a capture runs, and whether it starts a collection with it.
    bool IsCapturing();
    bool IsStartCollectionOnCapture();

    // -- Platform half.
    // Copies the preferences' capture options and hands them to the shared controller; true.
    bool OSInitialize() override;
    // The camera is set up when the window is not showing yet.
    void OSShow() override;
    void OSEnable() override;
    void OSDisable() override;
    // The shared controller outlives the window.
    void OSDestroy() {}
    GVideoCaptureDlg* OSGetVideoCaptureDlg();
    // Whether this platform has a capture controller to bind a window to.
    static bool OSVideoCaptureVersionCheck();
    // --

    SVideoCaptureDlgOptions m_Options;
    uint32_t m_nCollectionStartStamp = 0;

private:
    std::shared_ptr<MCVideoCaptureController> m_pCaptureController;
};
