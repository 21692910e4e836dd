/*
 * Runs the life of a capture session: the pre-roll builds the session, lets the subclass add its
 * output through hooks, connects the camera and starts the picture, and tearDown takes it all
 * apart again. The state gates the steps: a pre-roll starts from Idle or Failed and ends from
 * Ready, and subclasses set Capturing in between. Camera and sound input are exchanged in the
 * running session, the old one leaving before the new one is tried. Subclasses keep a completion
 * here and run it through runCaptureCompletion; the capture error has a lock because other threads
 * may set it.
 */
#include "Platform/Capture/MCVideoOperation.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Platform/Capture/MCCameraMgr.h"
#include "Platform/System/GNotificationCenter.h"

#include <cstdio>

namespace
{
void Log(const std::string& sText)
{
    GUtils::Trace(GTextUtils::ConvertUTF8StringToUTF16WideString(sText));
}

// An error without a description is logged by its code, for example "error -1".
std::string Describe(const SCaptureError& error)
{
    return error.m_sDescription.empty() ? "error " + std::to_string(error.m_nCode) : error.m_sDescription;
}

// Both sides must be 0; a size of 0 x 480 does not count as zero.
bool IsZero(SCameraSize size)
{
    return size.m_fWidth == 0 && size.m_fHeight == 0;
}
} // namespace

MCVideoOperation::MCVideoOperation(std::shared_ptr<GCapturePreviewView> pCaptureView)
    : m_pCaptureView(std::move(pCaptureView))
{
    // The observer holds a plain pointer to this operation, so the destructor has to remove it.
    // Notices are not filtered by sender: a change of another camera also gets here, and
    // cameraAttrChange then looks at this operation's own camera.
    m_nAttributesObserver = GNotificationCenter::defaultCenter().addObserver(
        kCameraAttributesChangedNotification,
        [this](const void*, const GNotificationCenter::UserInfo&) { cameraAttrChange(); });
}

MCVideoOperation::~MCVideoOperation()
{
    // The subclass part is already gone here, so only the base's tear-down can run.
    MCVideoOperation::tearDown();
    GNotificationCenter::defaultCenter().removeObserver(m_nAttributesObserver);
}

void MCVideoOperation::setState(int32_t nState)
{
    if (m_nState == nState)
        return;
    // Set before posting, so that observers who ask for state() get the new value.
    m_nState = nState;
    GNotificationCenter::defaultCenter().postNotification(kVideoOperationStateChangedNotification, this);
}

void MCVideoOperation::beginPreRollCompletingWithBlock(CompletionAction action)
{
    // Refused while pre-rolling, ready or capturing, with the running session left untouched.
    // After a failure a new attempt is allowed.
    if (m_nState != kVideoOperationIdle && m_nState != kVideoOperationFailed)
    {
        if (action)
            action(*this, SCaptureError::WithCode(kCaptureErrorPreRollRefused));
        return;
    }
    setState(kVideoOperationPreRolling);
    // The session comes first because the output hook and configureCamera both add to it.
    m_pSession = std::make_shared<GCaptureSession>();
    SCaptureError error;
    bool bConfigured = configureOutputPriorToPreoll(&error);
    if (bConfigured && m_pCamera != nullptr)
        bConfigured = configureCamera(m_pCamera, &error);
    if (bConfigured)
        bConfigured = otherConfigurationTasks(&error);
    if (!bConfigured)
    {
        // Torn down before the action runs, so that the action may begin the next pre-roll.
        setState(kVideoOperationFailed);
        tearDown();
        if (action)
            action(*this, error);
        return;
    }
    // The view can be null here, as tearDown lets go of it; reset is the way to end a pre-roll and
    // keep it.
    if (m_pCaptureView != nullptr)
        m_pCaptureView->setCaptureSession(m_pSession);
    m_pSession->startRunning();
    // Ready is set before the action runs, so the action may already begin a capture or end the
    // pre-roll.
    setState(kVideoOperationReady);
    if (action)
        action(*this, std::nullopt);
}

void MCVideoOperation::endPreRoll()
{
    if (m_nState != kVideoOperationReady)
        return;
    // Torn down before the state changes, so observers of Idle find no session left.
    tearDown();
    setState(kVideoOperationIdle);
}

void MCVideoOperation::reset()
{
    // Put aside because endPreRoll tears down, which drops the view; putting it back lets the next
    // pre-roll show its picture.
    std::shared_ptr<GCapturePreviewView> pView = m_pCaptureView;
    if (m_nState == kVideoOperationCapturing)
        endCapture();
    // The state is read again, since endCapture may have changed it. A capture that is still
    // finishing stays Capturing and is not torn down here.
    if (m_nState == kVideoOperationReady)
        endPreRoll();
    m_pCaptureView = std::move(pView);
}

bool MCVideoOperation::beginCaptureCompletingWithBlock(CompletionAction action)
{
    Log("*** Capture is unimplemented in this subclass (MCVideoOperation)...");
    if (action)
        action(*this, std::nullopt);
    return true;
}

// Each part leaves the session before it is released, and the session itself goes last. Each step
// tests for null, so a second call, or one after a half-finished pre-roll, does nothing for parts
// that are not there.
void MCVideoOperation::tearDown()
{
    if (m_pVideoInput != nullptr)
    {
        // Joins the camera's reader before the device goes.
        if (m_pSession != nullptr)
            m_pSession->removeInput(m_pVideoInput);
        m_pVideoInput.reset();
    }
    if (m_pAudioInput != nullptr)
    {
        if (m_pSession != nullptr)
            m_pSession->removeAudioInput(m_pAudioInput);
        m_pAudioInput->close();
        m_pAudioInput.reset();
    }
    if (m_pOutput != nullptr)
    {
        // The delegate is cleared while the output is still held, so later reports do not reach
        // the operation.
        if (m_pOutput->hasDelegate())
            m_pOutput->clearDelegate();
        if (m_pSession != nullptr)
            m_pSession->removeOutput(m_pOutput);
        m_pOutput.reset();
    }
    if (m_pCamera != nullptr)
    {
        m_pCamera->close();
        m_pCamera.reset();
    }
    if (m_pSession != nullptr)
    {
        m_pSession->stopRunning();
        // The view is cleared only while it still shows this session; one that has since been
        // given another session keeps it.
        if (m_pCaptureView != nullptr && m_pCaptureView->captureSession() == m_pSession.get())
            m_pCaptureView->setCaptureSession(nullptr);
        m_pSession.reset();
    }
    m_pCaptureView.reset();
}

// The old input is removed first, so after a failure no video input is left and captures are
// refused. The camera passed in is closed on failure, and the caller gets the first reason that
// applied.
bool MCVideoOperation::configureCamera(const std::shared_ptr<Camera>& pCamera, SCaptureError* pError)
{
    if (m_pVideoInput != nullptr)
    {
        if (m_pSession != nullptr)
            m_pSession->removeInput(m_pVideoInput);
        if (m_pCamera != nullptr)
            m_pCamera->close();
        m_pVideoInput.reset();
    }
    SCaptureError error;
    std::shared_ptr<GCaptureDeviceInput> pInput;
    bool bAdded = false;
    if (pCamera == nullptr)
        error = SCaptureError::Platform("No camera was chosen.");
    else if (!pCamera->isReady())
        error = SCaptureError::Platform("The camera is not ready.");
    else if (m_pSession == nullptr)
        error = SCaptureError::Platform("The camera's picture is not being shown.");
    else if (resetOutputWithError(&error))
    {
        pInput = GCaptureDeviceInput::deviceInputWithCamera(*pCamera, &error);
        bAdded = pInput != nullptr && m_pSession->addInput(pInput, &error);
    }
    if (bAdded)
    {
        // Kept only once the session has accepted the input, so a set m_pVideoInput means a
        // connected camera; captureAllowedReportingErrorToBlock relies on this.
        m_pVideoInput = std::move(pInput);
        m_pCamera = pCamera;
        return true;
    }
    Log("*** Could not configure camera " + Describe(error));
    // The input was made from the camera, so it is released before the camera closes.
    pInput.reset();
    if (pCamera != nullptr)
        pCamera->close();
    if (pError != nullptr)
        *pError = error;
    return false;
}

// The old device is closed even if the new one then fails, which leaves no sound input. The
// session is checked before the device is opened, so a call ahead of the pre-roll does not open
// it.
bool MCVideoOperation::configureAudioInput(const std::shared_ptr<GCaptureAudioInput>& pDevice,
                                           SCaptureError* pError)
{
    if (m_pAudioInput != nullptr)
    {
        if (m_pSession != nullptr)
            m_pSession->removeAudioInput(m_pAudioInput);
        m_pAudioInput->close();
        m_pAudioInput.reset();
    }
    if (pDevice == nullptr)
        return true;
    std::string sReason;
    SCaptureError error;
    bool bAdded = false;
    if (m_pSession == nullptr)
        error =
            SCaptureError::Platform("The sound input cannot be used before the camera's picture is shown.");
    else if (!pDevice->open(&sReason))
        error = SCaptureError::Platform(sReason.empty() ? "The sound input could not be opened." : sReason);
    else
        bAdded = m_pSession->addAudioInput(pDevice, &error);
    if (bAdded)
    {
        m_pAudioInput = pDevice;
        return true;
    }
    Log("*** Config audio FAILED. Err=" + Describe(error));
    // The device may have failed to open or been refused by the session afterwards; only an open
    // one needs closing.
    if (pDevice->isOpen())
        pDevice->close();
    if (pError != nullptr)
        *pError = error;
    return false;
}

bool MCVideoOperation::configureVideoComp(const CompressionPreset&, SCaptureError*)
{
    return true;
}

bool MCVideoOperation::configureAudioComp(const CompressionPreset&, SCaptureError*)
{
    return true;
}

void MCVideoOperation::setPreferredSize(SCameraSize size)
{
    if (size == m_PreferredSize)
        return;
    // Stored before the hook runs, because subclasses read preferredSize() in it. Setting the same
    // size again does not reach them.
    m_PreferredSize = size;
    handlePreferredSizeChange();
}

bool MCVideoOperation::captureAllowedReportingErrorToBlock(const CompletionAction& action)
{
    if (m_pVideoInput != nullptr)
        return true;
    // Runs the action passed in, not the kept one, so a caller that gets false must not complete
    // again.
    if (action)
        action(*this, noVideoInputError());
    return false;
}

SCaptureError MCVideoOperation::noVideoInputError() const
{
    // The text follows the subclass: "Cannot Start Video Capture. Please select a Video Input
    // first." for a movie.
    return SCaptureError::WithCode(kCaptureErrorNoVideoInput,
                                   "Cannot " + actionStartString() + ". Please select a Video Input first.");
}

std::optional<SCaptureError> MCVideoOperation::captureError() const
{
    // Returned as a copy made under the lock, so the caller never holds a reference to a value
    // another thread may replace.
    std::lock_guard<std::mutex> lock(m_CaptureErrorLock);
    return m_CaptureError;
}

void MCVideoOperation::setCaptureError(std::optional<SCaptureError> error)
{
    std::lock_guard<std::mutex> lock(m_CaptureErrorLock);
    m_CaptureError = std::move(error);
}

void MCVideoOperation::runCaptureCompletion(const std::optional<SCaptureError>& error)
{
    // Dropped before it runs: the action may begin the next capture.
    const CompletionAction action = std::move(m_CaptureCompleteionBlock);
    // A moved-from std::function may still hold something, so it is emptied explicitly; otherwise
    // a second call could run the action again.
    m_CaptureCompleteionBlock = nullptr;
    if (action)
        action(*this, error);
}

void MCVideoOperation::cameraAttrChange()
{
    if (m_pCamera == nullptr)
        return;
    const SCameraSize current = m_pCamera->currentResolution();
    const SCameraSize preferred = preferredSize();
    // A size of 0 x 0 is not treated as a difference. With 640 x 480 preferred, a camera at 1280 x
    // 720 is logged and passed to the subclass.
    if (IsZero(current) || current == preferred)
        return;
    char sText[160];
    std::snprintf(sText, sizeof sText,
                  "### Camera size (%0.0f x %0.0f) differs from requested size (%0.0f x %0.0f)",
                  current.m_fWidth, current.m_fHeight, preferred.m_fWidth, preferred.m_fHeight);
    Log(sText);
    reconcileCameraSize(current);
}
