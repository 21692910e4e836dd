#include "Video/GVideoCaptureDlg.h"

#include "Base/QBXResourceStrings.h"
#include "Dialogs/GDialogs.h"

void GVideoCaptureDlg::GetDefaultSVideoCaptureDlgOptions(SVideoCaptureDlgOptions* pOptions)
{
    pOptions->sMovieBaseName = QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOCAPTURE_MOVIE_BASE_NAME");
    pOptions->fCaptureDuration = 10.0;
    pOptions->bAddMovieObject = false;
    pOptions->bTimeLapseMode = false;
    pOptions->fCaptureInterval = 5.0;
    pOptions->eCaptureIntervalUnits = kTimeUnitSeconds;
    pOptions->eCaptureDurationUnits = kTimeUnitSeconds;
    pOptions->fCameraLatency = 0.0;
    pOptions->fDataSourceLatency = 0.0;
    pOptions->bStartCollectionOnCapture = false;
    pOptions->nResWidth = 320;
    pOptions->nResHeight = 240;
    pOptions->sSoundSource.clear();
    pOptions->eTakePhotoType = -1;
    pOptions->bCloseWindowAfterPhoto = true;
    pOptions->bAutoArrangeAfterPhoto = true;
}

const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_BUTTON_CAPTURE = ControlIDForOutlet("mCaptureButton");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_BUTTON_OPTIONS = ControlIDForOutlet("mOptionsButton");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_BUTTON_SETUP_CAMERA =
    ControlIDForOutlet("mSetupCameraButton");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_BUTTON_TAKE_PHOTO =
    ControlIDForOutlet("mTakePhotoButton");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_BUTTON_HELP = ControlIDForOutlet("mHelpButton");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_CLOSE_WINDOW_CHECK =
    ControlIDForOutlet("mCloseWindowCheck");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_AUTO_ARRANGE_CHECK =
    ControlIDForOutlet("mAutoArrangeCheck");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_PHOTO_ANALYSIS_BOX =
    ControlIDForOutlet("mPhotoAnalysisBox");

double GVideoCaptureDlg::EstimatedVideoSize(VideoSize size, double fDuration, double fFrameInterval, bool bDV)
{
    const double fBytesPerPixel = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_VIDEO_BYTES_PER_PIXEL", 2.0);
    const double fPixels = static_cast<double>(int64_t(size.width) * int64_t(size.height));
    const double fFrames = fFrameInterval >= fDuration ? 1.0 : fDuration / fFrameInterval;
    return fBytesPerPixel * fPixels * fFrames * OSVideoCompressionRatio(bDV);
}

GVideoCaptureDlg::GVideoCaptureDlg()
{
    GVideoStates::DefineVideoCaptureStates(&m_StateMachine);
}

void GVideoCaptureDlg::Initialize(GControlHost* pController, SVideoCaptureDlgOptions* pOptions)
{
    m_pDialogController = pController;
    m_pOptions = pOptions;
    if (pOptions != nullptr)
    {
        m_bStartCollectionOnCapture = pOptions->bStartCollectionOnCapture;
        m_bCloseWindowAfterPhoto = pOptions->bCloseWindowAfterPhoto;
        m_bAutoArrangeAfterPhoto = pOptions->bAutoArrangeAfterPhoto;
    }
    RefreshUI();
}

void GVideoCaptureDlg::RefreshUI()
{
    GControlHost* pDialog = m_pDialogController;
    if (pDialog == nullptr)
        return;
    const EVideoCaptureState eState = m_StateMachine.m_eCurrentState;
    const wchar_t* pCaptureTitle = L"IDSX_VIDEOCAPTURE_STARTCAPTURE";
    if (eState == kVideoCaptureState5)
        pCaptureTitle = L"IDSX_VIDEOCAPTURE_START_TIMELAPSE";
    else if (eState == kVideoCaptureState7)
        pCaptureTitle = L"IDSX_VIDEOCAPTURE_STOP_TIMELAPSE";
    else if (eState == kVideoCaptureState8)
        pCaptureTitle = L"IDSX_VIDEOCAPTURE_STOPCAPTURE";
    GDialogs::OSSetControlText(pDialog, IDC_VIDEOCAPTURE_BUTTON_CAPTURE,
                               QBXResourceStrings::StringValueForKey(pCaptureTitle));
    GDialogs::OSEnableControl(pDialog, IDC_VIDEOCAPTURE_BUTTON_SETUP_CAMERA,
                              m_StateMachine.IsTransitionAllowed(kVideoCaptureState1));
    GDialogs::OSEnableControl(pDialog, IDC_VIDEOCAPTURE_BUTTON_CAPTURE, eState > kVideoCaptureState1);
    const bool bReady = eState >= kVideoCaptureState2 && eState <= kVideoCaptureState6;
    GDialogs::OSEnableControl(pDialog, IDC_VIDEOCAPTURE_BUTTON_OPTIONS, bReady);
    GDialogs::OSEnableControl(pDialog, IDC_VIDEOCAPTURE_BUTTON_TAKE_PHOTO, bReady);
    GDialogs::OSEnableControl(pDialog, IDC_VIDEOCAPTURE_BUTTON_HELP, true);
    const bool bGel = m_eWindowMode == kVidCapWindowModeGelPhoto;
    GDialogs::OSShowControl(pDialog, IDC_VIDEOCAPTURE_CLOSE_WINDOW_CHECK, bGel);
    GDialogs::OSShowControl(pDialog, IDC_VIDEOCAPTURE_AUTO_ARRANGE_CHECK, bGel);
    GDialogs::OSShowControl(pDialog, IDC_VIDEOCAPTURE_PHOTO_ANALYSIS_BOX, bGel);
    if (bGel)
    {
        GDialogs::OSSetButtonValue(pDialog, IDC_VIDEOCAPTURE_CLOSE_WINDOW_CHECK, m_bCloseWindowAfterPhoto);
        GDialogs::OSSetButtonValue(pDialog, IDC_VIDEOCAPTURE_AUTO_ARRANGE_CHECK, m_bAutoArrangeAfterPhoto);
    }
}

void GVideoCaptureDlg::DeinitializeVideoCapture()
{
    // The control of this window never starts a capture, so there is none to stop before the reset.
    m_StateMachine.m_eCurrentState = kVideoCaptureState0;
}
