#pragma once

#include "Base/GStateMachine.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Video/GVideoCaptureCallbacks.h"
#include "Video/GVideoStates.h"
#include "Video/Types/SVideoCaptureDlgOptions.h"
#include "Video/VideoCaptureControl.h"
#include "Video/VideoConfiguration.h"

#include <cstdint>
#include <memory>
#include <vector>

class GFileRef;

// Opens a camera's own settings in place of the capture control's settings dialog.
class AlternateCameraSettingsDialogInvocation
{
public:
    virtual ~AlternateCameraSettingsDialogInvocation() = default;
    virtual void OpenCameraSettingsDialog() = 0;
};

// Handed with message 421 to the page, which makes a movie object of the path.
struct VideoCaptureMovieCreation
{
    cppstring sMoviePath;
    double fDataSourceLatency = 0.0;
    double fCameraLatency = 0.0;
    bool bTimeLapse = false;
    bool bSecondFlag = true;
    uint64_t nDataSetID = 0;
    bool bThirdFlag = false;
    bool bFourthFlag = false;
};

// Handed with message 419 to the page, which makes a picture object of the file.
struct VideoCapturePictureCreation
{
    int32_t nPhotoType = -1;
    bool bAutoArrange = false;
    GFileRef* pPictureFile = nullptr;
};

// The capture window's two modes; no other value is valid.
enum EVidCapWindowMode : int32_t
{
    kVidCapWindowModeNormal = 0,
    kVidCapWindowModeGelPhoto = 1,
};

// The logic of the capture utility window, on the controls of the shared capture controller, which owns
// it. Its capture control has no camera behind it, so a set-up ends at the first pulse.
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
    static const GControlID IDC_VIDEOCAPTURE_TEXT;

    // The chooser's answers.
    static constexpr int32_t kChoiceNone = 0;
    static constexpr int32_t kChoiceTaken = 1;
    static constexpr int32_t kChoiceCancelled = 2;
    // Capture file names are claimed below this counter.
    static constexpr int32_t kMaxCaptureFileCounter = 1000;

    GVideoCaptureDlg();
    ~GVideoCaptureDlg() override;

    // -- Services of every capture path.
    // Starts a time-based collection for a capture; the new data set's ID through the pointer. False (with
    // the message) when the collection settings do not allow one, or when it could not start with sensors.
    static bool StartRUDDataCollection(unsigned long* pDataSetID);
    static int64_t StopRUDDataCollection();
    // Writes the preference defaults into the record; the device fields stay as they are.
    static void GetDefaultSVideoCaptureDlgOptions(SVideoCaptureDlgOptions* pOptions);
    // The bytes a capture of the duration takes, compressed as the platform compresses: one frame when the
    // interval is not shorter than the duration.
    static double EstimatedVideoSize(VideoSize size, double fDuration, double fFrameInterval, bool bDV);
    // 1 over the interval in seconds; 1 for a zero interval.
    static double GetFPSFromCaptureDelta(double fInterval, ETimeUnit eUnit);
    // The shortest capture in seconds: the tunable, at least 2.
    static double GetMinimumDuration();
    // -- The size list offered for a camera: a large first size is replaced by 1024 x 768 with 800 x 600 and
    // 400 x 300 after the others, and any other but the DV width gets its half and quarter sizes.
    static void AddScaledSizes(std::vector<VideoSize>& vSizes, int32_t nCount);
    static bool TestForDVCamera(const std::vector<VideoSize>& vSizes);
    // The movie file's name from its parts, at most 30 characters when it can be.
    static cppstring MakeMovieFileName(const cppstring& sBase, const cppstring& sStamp, const cppstring& sExtension);
    // -- Captures onto the current page (both capture windows).
    // Marks the document changed and makes a movie object of the record's path on the current page. With
    // a collection the movie follows the record's data set, offset by the preferences' capture sync when
    // that is on, else by the given offset; without, it follows none and takes the given offset. The
    // movie's ID, 0 when there is no current page or no movie was made.
    static uint64_t PlaceCapturedMovie(const VideoCaptureMovieCreation& record, bool bWithCollection,
                                       double fOffset);
    // Makes a picture object of the file on the current page (photo type: -1 none, 0 standard video
    // analysis, 1 gel analysis); its ID, 0 when none was made.
    static uint64_t PlaceCapturedPicture(const VideoCapturePictureCreation& record);

    // Keeps the controller and the window's record, takes the record's choices and fills the controls.
    void Initialize(GControlHost* pController, SVideoCaptureDlgOptions* pOptions);
    // The buttons' titles, enabled states, the status text and the gel-photo controls.
    void RefreshUI();
    cppstring GetCurrentInfoString() const;
    int32_t GetCameraName(cppstring* pName);
    int32_t GetCameraSize(const cppstring& sCamera, bool bUsePreferences, VideoSize preferred, VideoSize* pChosen);
    int32_t GetSoundString(bool bUsePreferences, cppstring* pName);
    void OnOptions();
    void OnStartStopCaptureButton();
    bool StartVideoCaptureWithDataCollection(unsigned long nDataSetID, uint32_t nTimeStamp, double fLatency);
    // A new private file for a grabbed picture or a movie; an empty reference when none can be claimed.
    GFileRef MakeGrabImageFilePath();
    GFileRef GetNewFileRef();
    void CreateNewPictureObject(GFileRef* pFile);
    void OnAddMovie();
    void CaptureDone(VideoCaptureResult& result);
    void OnCloseWindowAfterPhoto();
    void OnAutoArrangeAfterPhoto();
    void GetControlValues();
    void SVideoCaptureDlgSetOptionValues(SVideoCaptureDlgOptions* pOptions);
    void SVideoCaptureDlgGetOptionValues(const SVideoCaptureDlgOptions& options);
    void UpdateVideoCapturePreferences();
    void ResetVideoConfiguration();
    // Ends a running capture; the machine is back to "camera not set up".
    void DeinitializeVideoCapture();
    void OnDestroy();
    void UpdateDialogTitle();
    void OnHelp() override;
    void OnCancel() override {}

    bool IsCapturing() const { return m_StateMachine.m_eCurrentState == kVideoCaptureState8; }
    bool IsStartCollectionOnCapture() const { return m_bStartCollectionOnCapture; }
    void SetCollectionTimeStamp(uint32_t nStamp) { m_nCollectionTimeStamp = nStamp; }
    uint32_t CollectionTimeStamp() const { return m_nCollectionTimeStamp; }
    EVidCapWindowMode WindowMode() const { return m_eWindowMode; }
    bool IsDV() const { return m_bDV; }
    int32_t DisplayWidthHint() const { return m_nDisplayWidthHint; }
    VideoConfiguration* Configuration() const { return m_pConfiguration.get(); }
    VideoCaptureControl* Control() const { return m_pControl.get(); }
    const VideoCaptureMovieCreation& MovieCreation() const { return m_MovieCreation; }
    VideoCaptureMovieCreation& MovieCreation() { return m_MovieCreation; }
    bool IsCapturePending() const { return m_bCaptureWithCollectionPending; }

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
    // The private folder of capture files, made when missing; empty (with the reason) when it cannot be.
    static cppstring OSCaptureFolder(cppstring* pError);
    // Claims a new file "<base><counter><extension>" in the folder (none for the first), never following
    // a link; empty when every name below the limit is taken or the folder refuses.
    static cppstring OSClaimCaptureFile(const cppstring& sFolder, const cppstring& sBase, const cppstring& sExtension);
    // --

    GStateMachine<EVideoCaptureState> m_StateMachine;
    // Cleared while a dialog of the window runs, so that no pulse acts meanwhile.
    bool m_bPulseEnabled = true;
    EVidCapWindowMode m_eWindowMode = kVidCapWindowModeNormal;
    SVideoCaptureDlgOptions* m_pOptions = nullptr;
    bool m_bAddMovieAfterCapture = true;

private:
    // The capture length as the status text shows it, and its unit.
    double StatusDuration(ETimeUnit* pUnit) const;
    double StatusFrameInterval() const;

    bool m_bDV = false;
    std::unique_ptr<VideoConfiguration> m_pConfiguration;
    std::unique_ptr<VideoCaptureControl> m_pControl;
    std::unique_ptr<CaptureDoneClassCallback<GVideoCaptureDlg>> m_pCallback;
    double m_fCaptureDuration = 10.0;
    bool m_bAddMovieObject = false;
    cppstring m_sMovieBaseName;
    double m_fCaptureInterval = 5.0;
    bool m_bTimeLapseMode = false;
    bool m_bRemoveWhiteFrames = false;
    ETimeUnit m_eCaptureDurationUnits = kTimeUnitSeconds;
    ETimeUnit m_eCaptureIntervalUnits = kTimeUnitSeconds;
    double m_fCameraLatency = 0.0;
    double m_fDataSourceLatency = 0.0;
    bool m_bStartCollectionOnCapture = false;
    bool m_bCloseWindowAfterPhoto = false;
    bool m_bAutoArrangeAfterPhoto = false;
    bool m_bRecordSound = false;
    uint64_t m_nCollectionDataSetID = 0;
    uint32_t m_nCollectionTimeStamp = 0;
    bool m_bCaptureWithCollectionPending = false;
    bool m_bMovieCaptured = false;
    cppstring m_sLastMoviePath;
    int32_t m_nDisplayWidthHint = 0;
    VideoCaptureMovieCreation m_MovieCreation;
};
