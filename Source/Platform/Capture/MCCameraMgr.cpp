/*
 * Keeps the list of cameras, lends each to one borrower at a time and probes a camera's first
 * picture before its first use. checkoutCamera opens the device and starts a probe thread, which
 * reads one picture and posts cameraIsReady to the main run loop; that stores the picture's
 * geometry and calls the borrower. A camera counts as lent while its ready or disconnect block is
 * set. endProbe is the way to break off a probe, and the thread is joined before the device is
 * closed on either path.
 */
#include "Platform/Capture/MCCameraMgr.h"

#include "Base/GUtils.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/System/GNotificationCenter.h"

#include <algorithm>
#include <thread>

// A running probe. Its thread writes only the outcome, which the main thread reads after joining it.
struct MCCameraMgr::SProbe
{
    std::shared_ptr<Camera> m_pCamera;
    std::thread m_Thread;
    bool m_bGotFrame = false;
    SCaptureFrameInfo m_Frame;
    std::string m_sError;
};

MCCameraMgr& MCCameraMgr::sharedMgr()
{
    static MCCameraMgr s_Mgr;
    return s_Mgr;
}

MCCameraMgr::MCCameraMgr() = default;

MCCameraMgr::~MCCameraMgr()
{
    endProbe();
}

void MCCameraMgr::startVideo()
{
    m_bStarted = true;
    for (const SCaptureDevice& device : qbxVideoInputDevices())
        addCameraForDevice(device);
}

void MCCameraMgr::stopVideo()
{
    // The probe's borrower goes with the capture window that stops the video: it is not called back.
    if (std::shared_ptr<Camera> pCamera = endProbe())
    {
        pCamera->setReadyBlock(nullptr);
        pCamera->setDisconnectBlock(nullptr);
    }
    // The list and the cameras already lent stay as they are; only checkForDeviceChanges does
    // nothing until the next start.
    m_bStarted = false;
}

std::vector<cppstring> MCCameraMgr::listOfAvailableCameraNames() const
{
    std::vector<cppstring> vNames;
    for (const auto& pCamera : m_vCameras)
        vNames.push_back(GTextUtils::ConvertUTF8StringToUTF16WideString(pCamera->device().m_sDisplayName));
    return vNames;
}

std::shared_ptr<Camera> MCCameraMgr::cameraWithName(const cppstring& sName) const
{
    // Names need not be unique: of two cameras with the same name, the one listed first is found.
    const std::string sUTF8 = GTextUtils::ConvertUTF16WideStringToUTF8String(sName);
    for (const auto& pCamera : m_vCameras)
        if (pCamera->device().m_sDisplayName == sUTF8)
            return pCamera;
    return nullptr;
}

std::shared_ptr<Camera> MCCameraMgr::cameraForDevice(const SCaptureDevice& device) const
{
    for (const auto& pCamera : m_vCameras)
        if (pCamera->device().m_sUniqueID == device.m_sUniqueID)
            return pCamera;
    return nullptr;
}

void MCCameraMgr::addCameraForDevice(const SCaptureDevice& device)
{
    // Devices are told apart by unique ID, so starting the video again adds no duplicates.
    // Observers are notified once for each camera added.
    if (cameraForDevice(device))
        return;
    auto pCamera = std::make_shared<Camera>(device);
    setupCameraWithCachedInfo(*pCamera);
    m_vCameras.push_back(std::move(pCamera));
    postListChanged();
}

// True means the camera is lent, with the ready action either called already or due when the probe
// ends. False can also follow a call: if the device does not open, readyFailed passes the error to
// the action first. A camera that is already ready is lent even while another is being probed.
bool MCCameraMgr::checkoutCamera(const std::shared_ptr<Camera>& pCamera, Camera::ReadyAction readyAction,
                                 Camera::DisconnectAction disconnectAction)
{
    if (pCamera == nullptr || pCamera->readyBlock() || pCamera->disconnectBlock() || !readyAction)
        return false;
    // One probe at a time: the manager reads one device's first picture.
    if (!pCamera->isReady() && m_pProbe != nullptr)
    {
        GUtils::Trace(L"A camera was asked for while another is being probed.");
        return false;
    }
    pCamera->setReadyBlock(std::move(readyAction));
    pCamera->setDisconnectBlock(std::move(disconnectAction));
    if (pCamera->isReady())
    {
        // The action is called through a copy, because it may check the camera in and so clear the
        // stored block while it is still running.
        const Camera::ReadyAction ready = pCamera->readyBlock();
        ready(*pCamera, std::nullopt);
        return true;
    }
    std::string sError;
    if (!pCamera->open(m_fProbeTimeoutSeconds, &sError))
    {
        readyFailed(*pCamera, sError);
        return false;
    }
    auto pProbe = std::make_shared<SProbe>();
    pProbe->m_pCamera = pCamera;
    m_pProbe = pProbe;
    m_bTrigger = true;
    // The thread uses this stream by plain pointer, so the camera must stay open until the thread
    // is joined.
    GCaptureStream* pStream = pCamera->openDevice();
    const double fTimeout = m_fProbeTimeoutSeconds;
    std::weak_ptr<SProbe> pWeak = pProbe;
    // The thread gets no owning pointer: were it to drop the last one, the probe would destroy the
    // std::thread it is running on. The plain pointer holds because the probe is released only
    // after the join.
    SProbe* pRaw = pProbe.get();
    pProbe->m_Thread = std::thread(
        [this, pRaw, pWeak, pStream, fTimeout]
        {
            SCaptureFrameInfo frame;
            std::string sReason;
            const bool bGot = pStream->ReadFirstFrame(fTimeout, &frame, &sReason);
            // Only the first picture counts.
            const bool bFirst = m_bTrigger.exchange(false);
            pRaw->m_bGotFrame = bGot && bFirst;
            pRaw->m_Frame = frame;
            pRaw->m_sError = bGot || !bFirst ? std::string() : sReason;
            // Posting is the thread's last act, so the join in cameraIsReady is short. The weak
            // pointer turns the block into a no-op if endProbe has released the probe in the
            // meantime.
            GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon,
                                          [this, pWeak]
                                          {
                                              if (std::shared_ptr<SProbe> pDone = pWeak.lock())
                                                  cameraIsReady(pDone);
                                          });
        });
    return true;
}

void MCCameraMgr::readyFailed(Camera& camera, const std::string& sError)
{
    // The blocks are cleared before the call, so the camera is free again when the borrower hears
    // of the failure and may be checked out anew from within the action.
    const Camera::ReadyAction ready = camera.readyBlock();
    camera.setReadyBlock(nullptr);
    camera.setDisconnectBlock(nullptr);
    camera.close();
    if (ready)
        ready(camera, sError.empty() ? std::string("The camera could not be prepared.") : sError);
}

void MCCameraMgr::cameraIsReady(const std::shared_ptr<SProbe>& pProbe)
{
    // A probe that was ended or replaced after its block was posted must not touch the camera.
    if (pProbe != m_pProbe)
        return;
    if (pProbe->m_Thread.joinable())
        pProbe->m_Thread.join();
    // Released before any action is called, so that the borrower can start a probe of another
    // camera from there.
    m_pProbe.reset();
    Camera& camera = *pProbe->m_pCamera;
    if (!pProbe->m_bGotFrame)
    {
        GUtils::Trace(L"Camera probe failed: " +
                      GTextUtils::ConvertUTF8StringToUTF16WideString(pProbe->m_sError));
        readyFailed(camera, pProbe->m_sError);
        return;
    }
    const SCaptureFrameInfo& frame = pProbe->m_Frame;
    // Pixels count as square if either part of the ratio is zero, which also keeps the division
    // below from a zero divisor.
    SCameraSize aspect{1, 1};
    if (frame.m_nAspectHorizontal != 0 && frame.m_nAspectVertical != 0)
        aspect = {static_cast<double>(frame.m_nAspectHorizontal),
                  static_cast<double>(frame.m_nAspectVertical)};
    camera.setPixelAspectRatio(aspect);
    camera.setEncodedSize({static_cast<double>(frame.m_nWidth), static_cast<double>(frame.m_nHeight)});
    // The height is kept and the width stretched: 1440 × 1080 with pixels of 4:3 shows as 1440 × 4
    // / 3 = 1920 by 1080.
    camera.setDisplaySize(
        {frame.m_nWidth * aspect.m_fWidth / aspect.m_fHeight, static_cast<double>(frame.m_nHeight)});
    // V4L2 lends a device's stream to one opener: the borrower's own session opens it again.
    camera.close();
    camera.setIsReady(true);
    if (const Camera::ReadyAction ready = camera.readyBlock())
        ready(camera, std::nullopt);
}

std::shared_ptr<Camera> MCCameraMgr::endProbe()
{
    std::shared_ptr<SProbe> pProbe = std::move(m_pProbe);
    m_pProbe.reset();
    if (pProbe == nullptr)
        return nullptr;
    // The interrupt comes before the join, which could otherwise last until the probe's timeout.
    // Closing has to wait for the join, as the thread reads from the device.
    if (GCaptureStream* pStream = pProbe->m_pCamera->openDevice())
        pStream->Interrupt();
    if (pProbe->m_Thread.joinable())
        pProbe->m_Thread.join();
    m_bTrigger = false;
    pProbe->m_pCamera->close();
    return pProbe->m_pCamera;
}

void MCCameraMgr::checkinCamera(const std::shared_ptr<Camera>& pCamera)
{
    if (pCamera == nullptr)
        return;
    if (m_pProbe != nullptr && m_pProbe->m_pCamera == pCamera)
        endProbe();
    pCamera->setReadyBlock(nullptr);
    pCamera->setDisconnectBlock(nullptr);
    pCamera->close();
}

std::shared_ptr<Camera> MCCameraMgr::cameraBeingReadied() const
{
    return m_pProbe != nullptr ? m_pProbe->m_pCamera : nullptr;
}

void MCCameraMgr::checkForDeviceChanges()
{
    if (!m_bStarted)
        return;
    const std::vector<SCaptureDevice> vDevices = qbxVideoInputDevices();
    // Lost devices are collected first, because deviceDisconnected erases from m_vCameras and
    // would invalidate the loop over it.
    std::vector<SCaptureDevice> vGone;
    for (const auto& pCamera : m_vCameras)
        if (std::none_of(vDevices.begin(), vDevices.end(),
                         [&](const SCaptureDevice& device)
                         { return device.m_sUniqueID == pCamera->device().m_sUniqueID; }))
            vGone.push_back(pCamera->device());
    for (const SCaptureDevice& device : vGone)
        deviceDisconnected(device);
    for (const SCaptureDevice& device : vDevices)
        if (!cameraForDevice(device))
            deviceConnected(device);
}

void MCCameraMgr::deviceConnected(const SCaptureDevice& device)
{
    addCameraForDevice(device);
}

void MCCameraMgr::deviceDisconnected(const SCaptureDevice& device)
{
    std::shared_ptr<Camera> pCamera = cameraForDevice(device);
    if (pCamera == nullptr)
        return;
    // The camera leaves the list before its borrower is told, so a lookup from the disconnect
    // action no longer finds it; the local pointer keeps it alive. If it was being probed, the
    // ready action is not called, only the disconnect action.
    m_vCameras.erase(std::find(m_vCameras.begin(), m_vCameras.end(), pCamera));
    if (m_pProbe != nullptr && m_pProbe->m_pCamera == pCamera)
        endProbe();
    if (const Camera::DisconnectAction disconnect = pCamera->disconnectBlock())
        disconnect(*pCamera);
    postListChanged();
}

void MCCameraMgr::deviceFormatChanged()
{
    // The same notification as for changed attributes: observers cannot tell the two apart by its
    // name.
    GNotificationCenter::defaultCenter().postNotification(kCameraAttributesChangedNotification, this);
}

void MCCameraMgr::deviceAttributesChanged()
{
    GNotificationCenter::defaultCenter().postNotification(kCameraAttributesChangedNotification, this);
}

void MCCameraMgr::postListChanged()
{
    GNotificationCenter::defaultCenter().postNotification(kCameraMgrCameraListChangedNotification, this);
}
