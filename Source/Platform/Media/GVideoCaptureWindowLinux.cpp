// The capture window's and its logic's platform halves, bound to the shared capture controller.
#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GApplicationServices.h"
#include "Platform/Media/MCVideoCaptureController.h"
#include "Platform/UI/GGtkWindow.h"
#include "Video/GVideoCaptureWindow.h"

// Answers true even when no controller is installed; m_pCaptureController then stays null, and the
// other methods test it before use.
bool GVideoCaptureWindow::OSInitialize()
{
    // The preferences' record is copied into the member, since the controller is given the
    // member's address below. m_Options must therefore live as long as the controller works with
    // it.
    if (const GPreferences* pPreferences = GApplicationServices::Get().GetPreferences())
        m_Options = pPreferences->m_VideoCaptureOptions;
    m_pCaptureController = MCVideoCaptureController::videoCaptureController();
    GUtils::AssertPreamble(m_pCaptureController != nullptr, __FILE__, __func__, __LINE__,
                           L"No video capture controller");
    if (!m_pCaptureController)
        return true;
    m_pCaptureController->initializeWithOptions(&m_Options);
    SetWindowController(m_pCaptureController->window());
    return true;
}

void GVideoCaptureWindow::OSShow()
{
    // Only a hidden window sets its camera up, so showing a window that is already visible does
    // not put the questions to the user again. The set-up runs before the base class shows the
    // window.
    if (m_pCaptureController && !OSIsWindowVisible())
        m_pCaptureController->onSetUpCamera();
    GUtilityWindow::OSShow();
}

void GVideoCaptureWindow::OSEnable()
{
    GUtilityWindow::OSEnable();
}

void GVideoCaptureWindow::OSDisable()
{
    GUtilityWindow::OSDisable();
}

GVideoCaptureDlg* GVideoCaptureWindow::OSGetVideoCaptureDlg()
{
    return m_pCaptureController ? m_pCaptureController->gVideoCaptureDlg() : nullptr;
}

bool GVideoCaptureWindow::OSVideoCaptureVersionCheck()
{
    // Binding a window asks for the shared controller, so none is made before a camera controller exists.
    return MCVideoCaptureController::videoCaptureController() != nullptr;
}

// The control is pulsed only while pulses are enabled and the state has left 0. A nonzero answer
// from it ends the capture; the method itself answers 0 either way.
int32_t GVideoCaptureDlg::OSPulseTask()
{
    // The capture control finds the capture done at every pulse.
    if (m_bPulseEnabled && m_StateMachine.m_eCurrentState != kVideoCaptureState0 && m_pControl &&
        m_pControl->PulseTask() != 0)
    {
        // The capture is shut down first, so that the refresh shows the state after it.
        DeinitializeVideoCapture();
        RefreshUI();
    }
    return 0;
}

void GVideoCaptureDlg::OSSetMode(EVidCapWindowMode eMode)
{
    // Asking for the current mode changes nothing and skips the refresh too.
    if (eMode == m_eWindowMode)
        return;
    switch (eMode)
    {
    case kVidCapWindowModeGelPhoto:
        GDialogs::OSShowControl(m_pDialogController, IDC_VIDEOCAPTURE_BUTTON_CAPTURE, false);
        GDialogs::OSSetControlText(
            m_pDialogController, IDC_VIDEOCAPTURE_BUTTON_OPTIONS,
            QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOCAPTURE_OPTIONSBUTTON_TITLE_GELPHOTO"));
        GDialogs::OSSetDialogTitle(m_pDialogController, QBXResourceStrings::StringValueForKey(
                                                            L"IDSX_VIDEOCAPTURE_WINDOWTITLE_GELPHOTO"));
        break;
    case kVidCapWindowModeNormal:
        GDialogs::OSShowControl(m_pDialogController, IDC_VIDEOCAPTURE_BUTTON_CAPTURE, true);
        GDialogs::OSSetControlText(
            m_pDialogController, IDC_VIDEOCAPTURE_BUTTON_OPTIONS,
            QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOCAPTURE_OPTIONSBUTTON_TITLE_NORMAL"));
        GDialogs::OSSetDialogTitle(m_pDialogController, QBXResourceStrings::StringValueForKey(
                                                            L"IDSX_VIDEOCAPTURE_WINDOWTITLE_NORMAL"));
        break;
    default:
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Unknown video capture window mode");
        // Leaves before the mode is stored, so an unknown value keeps the previous mode.
        return;
    }
    // Stored ahead of the refresh, so that RefreshUI already works under the new mode.
    m_eWindowMode = eMode;
    RefreshUI();
}

void GVideoCaptureDlg::OSCloseAfterPhoto()
{
    // The window is only hidden. The logic and its controller stay, ready for the next showing.
    if (m_pDialogController != nullptr)
        m_pDialogController->HideWindow();
}

void GVideoCaptureDlg::OSFixAVIHeader(uint64_t)
{
}

void GVideoCaptureDlg::OSFixDuration(double)
{
}

void GVideoCaptureDlg::OSSetViewerIsCapturing(bool)
{
}

double GVideoCaptureDlg::OSVideoCompressionRatio(bool bDV)
{
    // 1/13 is about 0.077, so the DV ratio of 0.3 is 3.9 times as large.
    return bDV ? 0.3 : 1.0 / 13.0;
}

cppstring GVideoCaptureDlg::OSGetDefaultCompressionString()
{
    static const cppstring sDefault = L"MPEG-4 Video";
    return sDefault;
}

cppstring GVideoCaptureDlg::OSGetDVCompressionString()
{
    // Looked up on the first call and kept for the life of the process; a later change of the
    // string resources does not reach it.
    static const cppstring sDV = QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOCAPTURE_MAC_DVCOMPRESSOR");
    return sDV;
}
