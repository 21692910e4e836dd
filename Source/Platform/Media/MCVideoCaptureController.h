#pragma once

#include <memory>

class GGtkWindow;
class GVideoCaptureDlg;
struct SVideoCaptureDlgOptions;

// The process's one camera capture controller: it owns the capture window's logic on its controls, sets
// the camera up and drives the logic with its periodic pulse. The capture window only binds to it. Which
// camera stands behind it is the installed controller's business; without one no capture window is made.
class MCVideoCaptureController
{
public:
    virtual ~MCVideoCaptureController() = default;

    // The shared controller; null while none is installed.
    static std::shared_ptr<MCVideoCaptureController> videoCaptureController();
    // Installs the shared controller (null removes it). Main thread only.
    static void setVideoCaptureController(std::shared_ptr<MCVideoCaptureController> pController);

    // Makes the logic on the controller's controls and the record, which stays the caller's.
    virtual void initializeWithOptions(SVideoCaptureDlgOptions* pOptions) = 0;
    // A camera set-up that asks the user.
    virtual void onSetUpCamera() = 0;
    // The logic; null before initializeWithOptions.
    virtual GVideoCaptureDlg* gVideoCaptureDlg() = 0;
    virtual std::shared_ptr<GGtkWindow> window() = 0;

    // The periodic pulse's work: the logic's pulse task when there is a logic.
    void videoPulse();
};
