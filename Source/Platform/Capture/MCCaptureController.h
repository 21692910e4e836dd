#pragma once

#include "Base/QBXTypes.h"
#include "Platform/Capture/Camera.h"
#include "Platform/Capture/MCCaptureSettings.h"
#include "Platform/Capture/SCaptureError.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GCapturePreviewView;
class GCaptureAudioInput;
class GRunLoopTimer;
class MCCameraMgr;
class MCVideoOperation;
struct SVideoCaptureDlgOptions;
struct VideoCaptureMovieCreation;
typedef struct _GtkBuilder GtkBuilder;

// The capture types of the window.
enum ECaptureType : int32_t
{
    kCaptureTypeNone = 0,
    kCaptureTypeMovie = 1,
    kCaptureTypeTakePicture = 2,
    kCaptureTypeTimeLapse = 3,
};

// How one control of the capture window is set by the state: left as it is, switched on or off.
enum class ECaptureControl
{
    kUnchanged,
    kOn,
    kOff,
};

// The controls' states and the status word for one state of the window.
struct SCaptureWindowRow
{
    ECaptureControl m_eCaptureButton = ECaptureControl::kUnchanged;
    ECaptureControl m_eCameraMenu = ECaptureControl::kUnchanged;
    ECaptureControl m_eVideoCompression = ECaptureControl::kUnchanged;
    ECaptureControl m_eAudioInput = ECaptureControl::kUnchanged;
    ECaptureControl m_eAudioCompression = ECaptureControl::kUnchanged;
    ECaptureControl m_eTakePhotoButton = ECaptureControl::kUnchanged;
    ECaptureControl m_eOptionsButton = ECaptureControl::kUnchanged;
    ECaptureControl m_eResolutionMenu = ECaptureControl::kUnchanged;
    ECaptureControl m_eTypeRadios = ECaptureControl::kUnchanged;
    // The options button is hidden (gel mode) or shown (normal); unchanged otherwise.
    ECaptureControl m_eOptionsShown = ECaptureControl::kUnchanged;
    // The capture button's title: the operation's start text, its stop text, or unchanged.
    enum class ETitle
    {
        kUnchanged,
        kStart,
        kStop,
    } m_eCaptureTitle = ETitle::kUnchanged;
    cppstring m_sStatusWord;

    bool operator==(const SCaptureWindowRow&) const = default;
};

// The camera capture window: the live picture of the chosen camera, a settings drawer (camera, sound input,
// compressions, resolution), the three capture types, one capture button, the status text and a red dot
// that blinks while recording. It owns one capture operation at a time, borrows its camera from the camera
// manager and puts what it captured on the current page. One per process, made on first use from its
// layout "VideoCaptureWindowNew". Main thread only.
class MCCaptureController
{
public:
    static constexpr const char* kNibName = "VideoCaptureWindowNew";
    // How long the preparation indicator shows after each preparation begins.
    static constexpr double kCameraPrepSeconds = 3.0;
    static constexpr double kRedDotSeconds = 0.5;
    // The movie and picture file counters stay below this.
    static constexpr int32_t kMaxFileCounter = 1000;

    // The one controller, loaded on first use and kept for the life of the process.
    static MCCaptureController& sharedVideoCaptureController();
    // A controller on its own freshly loaded layout, borrowing from the manager and keeping its settings in
    // the file; null (logged) when the layout does not load.
    static std::unique_ptr<MCCaptureController> load(MCCameraMgr& cameraMgr, std::string sSettingsPath);
    ~MCCaptureController();
    MCCaptureController(const MCCaptureController&) = delete;
    MCCaptureController& operator=(const MCCaptureController&) = delete;

    // -- Called from outside.
    void setUserRequestedGelAnalysis(bool bGel);
    bool userRequestedGelAnalysis() const { return m_bUserRequestedGelAnalysis; }
    void open();
    void close();

    // -- The controls' actions.
    void onCapture();
    void onSettings();
    void onOptions();
    void onHelp();
    void onCloseWindowCheck();
    void onAutoArrangeCheck();
    void onVideoSelection();
    void onVideoCompSelection();
    void onAudioSelection();
    void onAudioCompSelection();
    void onChangeResolution();
    void onModeMovie() { setCaptureType(kCaptureTypeMovie); }
    void onModeTimelapse() { setCaptureType(kCaptureTypeTimeLapse); }
    void onModeTakePicture() { setCaptureType(kCaptureTypeTakePicture); }
    void onVDIGDialog() {}

    // -- Window delegate.
    bool windowShouldClose() const;
    void windowWillClose();

    // -- The window's state.
    void syncUIToState();
    void setCaptureType(int32_t nType);
    int32_t captureType() const { return m_nCaptureType; }
    bool enumerateDevicesAndSettingsUpdatingMenus();
    bool chooseVideoDeviceNamed(const std::string& sName);
    bool chooseAudioDeviceNamed(const std::string& sName);
    bool chooseVideoCompNamed(const std::string& sName);
    bool chooseAudioCompName(const std::string& sName);
    void cameraWillPrep();
    void cameraDidPrep() {}
    bool cameraIsPrepping() const { return m_pCameraPrepTimer != nullptr; }
    void setSizes(std::vector<SCameraSize> vSizes);
    const std::vector<SCameraSize>& sizes() const { return m_vSizes; }
    int64_t currentSizeIndex() const { return m_nCurrentSizeIndex; }
    SCameraSize userRequestedSize() const;
    void handleResolutionChange();
    double requestedDurationSeconds() const;
    std::string pathForMovieFile();
    std::string pathForImageFile();
    void tellUserAboutError(const std::optional<SCaptureError>& error);
    void teardownCaptureComponents();

    // -- Settings.
    void setVCSettingsFromDictionary(const Json::Value* pDictionary);
    Json::Value vcSettingsAsDictionary();
    bool prefersDrawerOpen() const { return m_bPrefersDrawerOpen; }
    bool drawerIsOpen() const;
    void setDrawerOpen(bool bOpen);

    // -- For the window's tests.
    MCVideoOperation* operation() const { return m_pOperation.get(); }
    const std::shared_ptr<Camera>& camera() const { return m_pCamera; }
    SVideoCaptureDlgOptions& dlgOptions() { return *m_pDlgOptions; }
    const SCaptureWindowNames& names() const { return m_Names; }
    const VideoCaptureMovieCreation* creationInfo() const { return m_pCreationInfo.get(); }
    GtkBuilder* builder() const { return m_pBuilder; }
    bool redDotShown() const;
    bool isRedDotBlinking() const { return m_pRedDotTimer != nullptr; }
    // The text of the status field.
    std::string statusText() const;
    // Whether a collection was begun with the running capture.
    bool collectionStarted() const { return m_bCollectionStarted; }

    // -- The rules behind the window, apart from it.
    // The capture sizes of a display size: halving while both are whole and at least 160 x 120, ascending.
    static std::vector<SCameraSize> generateSizesForCamera(SCameraSize displaySize);
    // The first matching row of the controls' table; a state of -1 stands for no operation.
    static SCaptureWindowRow rowForState(bool bPrepping, int32_t nState, bool bGel, bool bVideoCompression,
                                         bool bAudioCompression);
    // The capture duration asked of an operation: the collection's when a collection starts with it.
    static double requestedDurationSeconds(const SVideoCaptureDlgOptions& options);
    // The status lines below the status word.
    struct SStatusParts
    {
        cppstring m_sStatusWord;
        std::optional<std::string> m_sVideoSummary;
        std::optional<std::string> m_sAudioSummary;
        bool m_bCamera = false;
        SCameraSize m_RequestedSize;
        SCameraSize m_CurrentResolution;
    };
    static std::string composeStatusText(const SStatusParts& parts);
    // Claims "<base>_<date><ext>", then "<base>_<date>_NN<ext>" in the folder, never following a link, the
    // counter moving on while a name is taken; empty when none is free below kMaxFileCounter.
    static std::string claimCaptureFile(const std::string& sFolder, const std::string& sBase,
                                        const std::string& sDate, const std::string& sExtension,
                                        int32_t* pCounter);

private:
    MCCaptureController(GtkBuilder* pBuilder, MCCameraMgr& cameraMgr, std::string sSettingsPath);
    void connectControls();
    void enumerateOnNotification();
    void swapInCamera(const std::shared_ptr<Camera>& pCamera);
    void cameraIsReady(const std::shared_ptr<Camera>& pCamera, const std::string& sName,
                       const std::optional<std::string>& error);
    void cameraWentAway(Camera& camera);
    void reapplyMenuChoices();
    void captureComplete(const std::optional<SCaptureError>& error);
    void videoCaptureComplete();
    void takePictureComplete();
    void redDotTick(GRunLoopTimer& timer);
    void stopObserving();
    void saveSettings();
    std::string selectedTitle(const char* pOutlet) const;

    GtkBuilder* m_pBuilder;
    MCCameraMgr& m_CameraMgr;
    const std::string m_sSettingsPath;
    std::shared_ptr<GCapturePreviewView> m_pPreviewView;
    std::shared_ptr<GCapturePreviewView> m_pTimelapsePreview;
    std::shared_ptr<MCVideoOperation> m_pOperation;
    bool m_bUserRequestedGelAnalysis = false;
    SCaptureWindowNames m_Names;
    std::unique_ptr<SVideoCaptureDlgOptions> m_pDlgOptions;
    std::unique_ptr<VideoCaptureMovieCreation> m_pCreationInfo;
    double m_fStartTime = 0;
    double m_fMovieStartTime = 0;
    std::shared_ptr<Camera> m_pCamera;
    std::shared_ptr<GRunLoopTimer> m_pCameraPrepTimer;
    std::shared_ptr<GRunLoopTimer> m_pRedDotTimer;
    // Odd ticks show the dot.
    uint64_t m_nRedDotTicks = 0;
    std::shared_ptr<GRunLoopTimer> m_pSyncLaterTimer;
    std::vector<SCameraSize> m_vSizes;
    int64_t m_nCurrentSizeIndex = -1;
    int32_t m_nCaptureType = kCaptureTypeNone;
    bool m_bPrefersDrawerOpen = false;
    bool m_bCollectionStarted = false;
    bool m_bFillingMenus = false;
    std::vector<uint64_t> m_vObservers;
    std::vector<std::shared_ptr<GCaptureAudioInput>> m_vAudioInputs;
    int32_t m_nMovieCounter = 0;
    int32_t m_nImageCounter = 0;
    // Lets callbacks that outlive a capture see that the controller is gone.
    std::shared_ptr<MCCaptureController*> m_pAlive;
};
