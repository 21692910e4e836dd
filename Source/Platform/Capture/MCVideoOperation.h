#pragma once

#include "Platform/Capture/Camera.h"
#include "Platform/Capture/GCaptureAudioInput.h"
#include "Platform/Capture/GCaptureDeviceInput.h"
#include "Platform/Capture/GCaptureOutput.h"
#include "Platform/Capture/GCapturePreviewView.h"
#include "Platform/Capture/GCaptureSession.h"
#include "Platform/Capture/SCaptureError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

inline constexpr const char* kVideoOperationStateChangedNotification =
    "VideoOperationStateChangedNotification";

// The states of an operation; 4 is never set.
enum EVideoOperationState : int32_t
{
    kVideoOperationIdle = 0,
    kVideoOperationPreRolling = 1,
    kVideoOperationReady = 2,
    kVideoOperationCapturing = 3,
    kVideoOperationFailed = 5,
};

// A compression preset of the movie operation; the presets' table defines it.
struct SCaptureCompressionPreset;

// A capture operation owns the capture session of the camera capture window: it connects the chosen camera
// and sound input, shows the live picture in the window's preview (the pre-roll) and on request captures
// into the output file. Subclasses capture a movie, one frame or a time lapse. Main thread only; the
// completion actions run there. The state-changed notice (object: the operation) is posted whenever the
// state changes value.
class MCVideoOperation
{
public:
    using CompletionAction =
        std::function<void(MCVideoOperation& operation, const std::optional<SCaptureError>& error)>;
    using CompressionPreset = std::shared_ptr<const SCaptureCompressionPreset>;

    // Keeps the view and follows changes of the cameras' attributes.
    explicit MCVideoOperation(std::shared_ptr<GCapturePreviewView> pCaptureView);
    virtual ~MCVideoOperation();
    MCVideoOperation(const MCVideoOperation&) = delete;
    MCVideoOperation& operator=(const MCVideoOperation&) = delete;

    // Steps driven by the window.
    void beginPreRollCompletingWithBlock(CompletionAction action);
    void endPreRoll();
    void reset();
    // Whether the capture began; the base only logs and completes at once.
    virtual bool beginCaptureCompletingWithBlock(CompletionAction action);
    virtual void endCapture() {}
    bool configureCamera(const std::shared_ptr<Camera>& pCamera, SCaptureError* pError);
    // No device configures none and answers true.
    bool configureAudioInput(const std::shared_ptr<GCaptureAudioInput>& pDevice, SCaptureError* pError);
    virtual bool configureVideoComp(const CompressionPreset& pPreset, SCaptureError* pError);
    virtual bool configureAudioComp(const CompressionPreset& pPreset, SCaptureError* pError);
    void setPreferredSize(SCameraSize size);
    void setDurationSeconds(double fSeconds) { m_fDuration = fSeconds; }
    void setSecondsBetweenFrames(double fSeconds) { m_fTimeBetweenFrames = fSeconds; }
    void setOutputFilePath(const std::string& sPath) { m_sOutputFilePath = sPath; }

    // True when a video input is configured; otherwise runs the action with error -1.
    bool captureAllowedReportingErrorToBlock(const CompletionAction& action);
    // Error -1 with this operation's start text.
    SCaptureError noVideoInputError() const;

    // What the kind of operation answers.
    virtual std::string actionStartString() const { return "Start"; }
    virtual std::string actionStopString() const { return "Stop"; }
    virtual bool captureIsContinuous() const { return false; }
    virtual bool supportsVideoCompression() const { return false; }
    virtual bool supportsAudioCompression() const { return false; }
    virtual CompressionPreset videoCompression() const { return nullptr; }
    virtual CompressionPreset audioCompression() const { return nullptr; }

    // Accessors of the fields.
    const std::shared_ptr<GCaptureSession>& session() const { return m_pSession; }
    const std::shared_ptr<GCapturePreviewView>& captureView() const { return m_pCaptureView; }
    const std::shared_ptr<GCaptureOutput>& output() const { return m_pOutput; }
    const std::shared_ptr<Camera>& camera() const { return m_pCamera; }
    const std::shared_ptr<GCaptureDeviceInput>& videoInput() const { return m_pVideoInput; }
    const std::shared_ptr<GCaptureAudioInput>& audioInput() const { return m_pAudioInput; }
    virtual SCameraSize preferredSize() const { return m_PreferredSize; }
    const std::string& outputFilePath() const { return m_sOutputFilePath; }
    double durationSeconds() const { return m_fDuration; }
    double secondsBetweenFrames() const { return m_fTimeBetweenFrames; }
    int32_t state() const { return m_nState; }
    const CompletionAction& captureCompleteionBlock() const { return m_CaptureCompleteionBlock; }
    double movieStartTime() const { return m_fMovieStartTime; }
    // May be read and written from the capture thread.
    std::optional<SCaptureError> captureError() const;
    void setCaptureError(std::optional<SCaptureError> error);

    // Answers the camera's current resolution against the preferred size (the attributes-changed notice).
    void cameraAttrChange();
    // Lets go of the session and everything in it, the preview view included. A subclass whose outputs
    // call back into it tears down in its own destructor, so that no reader thread reaches a part
    // already gone.
    virtual void tearDown();

protected:
    // Hooks; the base versions do nothing and answer true.
    virtual bool configureOutputPriorToPreoll(SCaptureError* /*pError*/) { return true; }
    virtual bool otherConfigurationTasks(SCaptureError* /*pError*/) { return true; }
    virtual bool resetOutputWithError(SCaptureError* /*pError*/) { return true; }
    virtual void handlePreferredSizeChange() {}
    virtual void reconcileCameraSize(SCameraSize /*size*/) {}

    void setState(int32_t nState);
    void setOutput(std::shared_ptr<GCaptureOutput> pOutput) { m_pOutput = std::move(pOutput); }
    void setCaptureCompleteionBlock(CompletionAction action)
    {
        m_CaptureCompleteionBlock = std::move(action);
    }
    // Runs the kept completion once and drops it.
    void runCaptureCompletion(const std::optional<SCaptureError>& error);
    void setMovieStartTime(double fSeconds) { m_fMovieStartTime = fSeconds; }

private:
    std::shared_ptr<GCaptureSession> m_pSession;
    std::shared_ptr<GCapturePreviewView> m_pCaptureView;
    std::shared_ptr<GCaptureOutput> m_pOutput;
    std::shared_ptr<Camera> m_pCamera;
    std::shared_ptr<GCaptureDeviceInput> m_pVideoInput;
    std::shared_ptr<GCaptureAudioInput> m_pAudioInput;
    SCameraSize m_PreferredSize;
    std::string m_sOutputFilePath;
    double m_fDuration = 0;
    double m_fTimeBetweenFrames = 0;
    int32_t m_nState = kVideoOperationIdle;
    // Stays empty: pre-roll completions are run directly.
    CompletionAction m_PrerollCompletionBlock;
    CompletionAction m_CaptureCompleteionBlock;
    double m_fMovieStartTime = 0;
    mutable std::mutex m_CaptureErrorLock;
    std::optional<SCaptureError> m_CaptureError;
    uint64_t m_nAttributesObserver = 0;
};
