#pragma once

#include "Base/GStateMachine.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXTypes.h"
#include "Dialogs/GControlID.h"
#include "Dialogs/GXPlatformDlg.h"
#include "Video/GVideoStates.h"

#include <cstdint>

// The options of a camera capture. The preferences keep one record of them as the capture defaults.
struct SVideoCaptureDlgOptions
{
    cppstring sMovieBaseName;
    double fCaptureDuration = 10.0;
    bool bAddMovieObject = false;
    bool bTimeLapseMode = false;
    double fCaptureInterval = 5.0;
    ETimeUnit eCaptureIntervalUnits = kTimeUnitSeconds;
    ETimeUnit eCaptureDurationUnits = kTimeUnitSeconds;
    double fCameraLatency = 0.0;
    double fDataSourceLatency = 0.0;
    bool bStartCollectionOnCapture = false;
    int64_t nResWidth = 320;
    int64_t nResHeight = 240;
    cppstring sSoundSource;
    // -1 a picture only, 0 a picture with video analysis, 1 a picture with gel analysis.
    int32_t eTakePhotoType = -1;
    bool bCloseWindowAfterPhoto = false;
    bool bAutoArrangeAfterPhoto = false;
};

// A capture's frame size in pixels.
struct VideoSize
{
    uint16_t width = 0;
    uint16_t height = 0;
};

// The capture window's two modes; no other value is valid.
enum EVidCapWindowMode : int32_t
{
    kVidCapWindowModeNormal = 0,
    kVidCapWindowModeGelPhoto = 1,
};

// The capture window's control of the camera. No camera records through this window: it never starts a
// capture, and every pulse finds the capture done.
class VideoCaptureControl
{
public:
    bool IsInitialized() const { return false; }
    bool PulseTask() { return true; }
};

// The logic of the capture window, on the controls of the shared capture controller, which owns it.
class GVideoCaptureDlg : public GXPlatformDlg
{
public:
    static const GControlID IDC_VIDEOCAPTURE_BUTTON_CAPTURE;
    static const GControlID IDC_VIDEOCAPTURE_BUTTON_OPTIONS;
    static const GControlID IDC_VIDEOCAPTURE_BUTTON_SETUP_CAMERA;
    static const GControlID IDC_VIDEOCAPTURE_BUTTON_TAKE_PHOTO;
    static const GControlID IDC_VIDEOCAPTURE_BUTTON_HELP;
    static const GControlID IDC_VIDEOCAPTURE_CLOSE_WINDOW_CHECK;
    static const GControlID IDC_VIDEOCAPTURE_AUTO_ARRANGE_CHECK;
    static const GControlID IDC_VIDEOCAPTURE_PHOTO_ANALYSIS_BOX;

    GVideoCaptureDlg();

    // Writes the preference defaults into every field of the record.
    static void GetDefaultSVideoCaptureDlgOptions(SVideoCaptureDlgOptions* pOptions);
    // The bytes a capture of the duration takes, compressed as the platform compresses: one frame when the
    // interval is not shorter than the duration.
    static double EstimatedVideoSize(VideoSize size, double fDuration, double fFrameInterval, bool bDV);

    // Keeps the controller and the window's record, takes the record's choices and fills the controls.
    void Initialize(GControlHost* pController, SVideoCaptureDlgOptions* pOptions);
    // The buttons' titles, enabled states and the gel-photo controls from the state and the mode.
    void RefreshUI();
    // Ends a running capture; the machine is back to "camera not set up".
    void DeinitializeVideoCapture();
    bool IsCapturing() const { return m_StateMachine.m_eCurrentState == kVideoCaptureState8; }
    bool IsStartCollectionOnCapture() const { return m_bStartCollectionOnCapture; }
    void SetCollectionTimeStamp(uint32_t nStamp) { m_nCollectionTimeStamp = nStamp; }
    uint32_t CollectionTimeStamp() const { return m_nCollectionTimeStamp; }
    EVidCapWindowMode WindowMode() const { return m_eWindowMode; }

    // -- Platform half.
    // The capture controller's periodic pulse: a capture the control reports done is ended. Answers 0.
    int32_t OSPulseTask();
    void OSSetMode(EVidCapWindowMode eMode);
    void OSCloseAfterPhoto();
    void OSFixAVIHeader(uint64_t nByteCount);
    void OSFixDuration(double fDuration);
    void OSSetViewerIsCapturing(bool bCapturing);
    // The share of the uncompressed size a compressed capture takes.
    static double OSVideoCompressionRatio(bool bDV);
    static cppstring OSGetDefaultCompressionString();
    static cppstring OSGetDVCompressionString();
    // --

    VideoCaptureControl m_CaptureControl;
    GStateMachine<EVideoCaptureState> m_StateMachine;
    // Cleared while a dialog of the window runs, so that no pulse acts meanwhile.
    bool m_bPulseEnabled = true;
    EVidCapWindowMode m_eWindowMode = kVidCapWindowModeNormal;
    SVideoCaptureDlgOptions* m_pOptions = nullptr;

private:
    bool m_bStartCollectionOnCapture = false;
    bool m_bCloseWindowAfterPhoto = false;
    bool m_bAutoArrangeAfterPhoto = false;
    uint32_t m_nCollectionTimeStamp = 0;
};
