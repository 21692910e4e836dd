/*
 * Keeps the shared capture controller in a function static, which one method reads and another
 * replaces, and passes each pulse on to the dialog logic.
 */
#include "Platform/Media/MCVideoCaptureController.h"

#include "Video/GVideoCaptureDlg.h"

namespace
{
std::shared_ptr<MCVideoCaptureController>& SharedController()
{
    static std::shared_ptr<MCVideoCaptureController> pShared;
    return pShared;
}
} // namespace

std::shared_ptr<MCVideoCaptureController> MCVideoCaptureController::videoCaptureController()
{
    return SharedController();
}

void MCVideoCaptureController::setVideoCaptureController(
    std::shared_ptr<MCVideoCaptureController> pController)
{
    SharedController() = std::move(pController);
}

void MCVideoCaptureController::videoPulse()
{
    // Asked for at each pulse, since the logic is null before initializeWithOptions.
    if (GVideoCaptureDlg* pDlg = gVideoCaptureDlg())
        pDlg->OSPulseTask();
}
