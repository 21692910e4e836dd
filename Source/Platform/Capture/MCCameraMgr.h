#pragma once

#include "Base/GTextUtils.h"
#include "Platform/Capture/Camera.h"
#include "Platform/Capture/GCaptureDevice.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

inline constexpr const char* kCameraMgrCameraListChangedNotification =
    "CameraMgrCameraListChangedNotification";
inline constexpr const char* kCameraAttributesChangedNotification = "CameraAttributesChangedNotification";

// Keeps the list of cameras, follows them being plugged in and out, and lends each to one borrower at a
// time. Before a camera is first reported ready it is probed once: opened and its first picture read on
// a thread of the probe's own, for the picture's sizes and pixel aspect ratio. Main thread only; ready
// actions and disconnection actions run there.
class MCCameraMgr
{
public:
    // How long a probe waits for the device to open and deliver its first picture.
    static constexpr double kProbeTimeoutSeconds = 10.0;

    // The process's one manager.
    static MCCameraMgr& sharedMgr();

    MCCameraMgr();
    ~MCCameraMgr();
    MCCameraMgr(const MCCameraMgr&) = delete;
    MCCameraMgr& operator=(const MCCameraMgr&) = delete;

    // Adds a camera for every capture device and follows plugging from then on.
    void startVideo();
    // Ends a running probe (its camera is left not checked out) and stops following plugging.
    void stopVideo();
    bool isStarted() const { return m_bStarted; }

    const std::vector<std::shared_ptr<Camera>>& cameras() const { return m_vCameras; }
    std::vector<cppstring> listOfAvailableCameraNames() const;
    // The first camera of that display name in list order.
    std::shared_ptr<Camera> cameraWithName(const cppstring& sName) const;
    std::shared_ptr<Camera> cameraForDevice(const SCaptureDevice& device) const;
    void addCameraForDevice(const SCaptureDevice& device);

    // Lends the camera: false, running no action, when it is null or already lent, when the ready action
    // is empty, or when it needs a probe while another camera's runs. A ready camera reports ready before the call returns; any other
    // is probed, and reports through its ready action when the probe ends, with an error when the device
    // does not open or gives no picture in time (the camera is then no longer lent).
    bool checkoutCamera(const std::shared_ptr<Camera>& pCamera, Camera::ReadyAction readyAction,
                        Camera::DisconnectAction disconnectAction);
    // Clears the camera's actions and closes its device, ending its probe if one runs. The camera stays
    // ready with its sizes.
    void checkinCamera(const std::shared_ptr<Camera>& pCamera);

    // The device notices: plugging compares the device list with the cameras.
    void checkForDeviceChanges();
    void deviceConnected(const SCaptureDevice& device);
    void deviceDisconnected(const SCaptureDevice& device);
    void deviceFormatChanged();
    void deviceAttributesChanged();

    std::shared_ptr<Camera> cameraBeingReadied() const;
    bool trigger() const { return m_bTrigger; }
    void setTrigger(bool bArmed) { m_bTrigger = bArmed; }
    // For tests of the probe's time-out.
    void setProbeTimeoutSeconds(double fSeconds) { m_fProbeTimeoutSeconds = fSeconds; }

    // The camera's details are learnt afresh each time: nothing is cached.
    void setupCameraWithCachedInfo(Camera&) {}
    void cacheCameraInfo() {}

private:
    struct SProbe;

    void readyFailed(Camera& camera, const std::string& sError);
    void cameraIsReady(const std::shared_ptr<SProbe>& pProbe);
    // Interrupts and joins the running probe, closes its camera's device; the probe's camera, or null.
    std::shared_ptr<Camera> endProbe();
    void postListChanged();

    std::vector<std::shared_ptr<Camera>> m_vCameras;
    std::shared_ptr<SProbe> m_pProbe;
    std::atomic<bool> m_bTrigger{false};
    bool m_bStarted = false;
    double m_fProbeTimeoutSeconds = kProbeTimeoutSeconds;
};
