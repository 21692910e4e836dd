#pragma once

#include "Platform/Capture/GCaptureDevice.h"
#include "Platform/Capture/GCaptureStream.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// A size in pixels, or the horizontal and vertical spacing of a pixel aspect ratio.
struct SCameraSize
{
    double m_fWidth = 0;
    double m_fHeight = 0;

    bool operator==(const SCameraSize&) const = default;
};

// The camera manager's record of one capture device. A camera counts as checked out while its ready
// action is set.
class Camera
{
public:
    // The error is empty when the camera is ready.
    using ReadyAction = std::function<void(Camera& camera, const std::optional<std::string>& error)>;
    using DisconnectAction = std::function<void(Camera& camera)>;

    // A camera always has a device.
    explicit Camera(SCaptureDevice device);
    ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    const SCaptureDevice& device() const { return m_Device; }
    // The sizes are set by the probe and may be read from any thread.
    SCameraSize encodedSize() const;
    void setEncodedSize(SCameraSize size);
    SCameraSize displaySize() const;
    void setDisplaySize(SCameraSize size);
    bool isReady() const { return m_bReady; }
    void setIsReady(bool bReady) { m_bReady = bReady; }
    bool isMuxedDevice() const { return m_bMuxed; }
    void setIsMuxedDevice(bool bMuxed) { m_bMuxed = bMuxed; }
    const ReadyAction& readyBlock() const { return m_ReadyBlock; }
    void setReadyBlock(ReadyAction action) { m_ReadyBlock = std::move(action); }
    const DisconnectAction& disconnectBlock() const { return m_DisconnectBlock; }
    void setDisconnectBlock(DisconnectAction action) { m_DisconnectBlock = std::move(action); }
    SCameraSize pixelAspectRatio() const { return m_PixelAspectRatio; }
    void setPixelAspectRatio(SCameraSize ratio) { m_PixelAspectRatio = ratio; }
    bool isCheckedOut() const { return static_cast<bool>(m_ReadyBlock); }

    // The encoded size of the device's pictures as the probe found it; zero before.
    SCameraSize currentResolution() const { return encodedSize(); }

    // The device as the manager's probe holds it open; null when closed.
    GCaptureStream* openDevice() const { return m_pOpenDevice.get(); }
    bool isOpen() const { return m_pOpenDevice != nullptr; }
    // Opens the device through the installed opener; false with the reason.
    bool open(double fTimeoutSeconds, std::string* pError);
    void close() { m_pOpenDevice.reset(); }

private:
    const SCaptureDevice m_Device;
    mutable std::mutex m_SizeLock;
    SCameraSize m_EncodedSize;
    SCameraSize m_DisplaySize;
    bool m_bReady = false;
    bool m_bMuxed = false;
    ReadyAction m_ReadyBlock;
    DisconnectAction m_DisconnectBlock;
    SCameraSize m_PixelAspectRatio{1, 1};
    std::unique_ptr<GCaptureStream> m_pOpenDevice;
};
