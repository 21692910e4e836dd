#pragma once

#include "Platform/Capture/GCaptureDevice.h"
#include "Platform/Capture/GCaptureStream.h"
#include "Platform/Capture/SCaptureError.h"

#include <memory>

class Camera;

// A camera's device opened for a capture session. The input owns the open stream, so a camera checked in
// elsewhere never pulls it from under the session's reader thread; dropping the input closes the device.
class GCaptureDeviceInput
{
public:
    // How long opening a device may take.
    static constexpr double kOpenTimeoutSeconds = 10.0;

    // Opens the camera's device through the installed opener; null with the error when it does not open.
    static std::shared_ptr<GCaptureDeviceInput> deviceInputWithCamera(const Camera& camera,
                                                                      SCaptureError* pError);
    ~GCaptureDeviceInput();
    GCaptureDeviceInput(const GCaptureDeviceInput&) = delete;
    GCaptureDeviceInput& operator=(const GCaptureDeviceInput&) = delete;

    const SCaptureDevice& device() const { return m_Device; }
    GCaptureStream& stream() { return *m_pStream; }

private:
    GCaptureDeviceInput(SCaptureDevice device, std::unique_ptr<GCaptureStream> pStream);
    SCaptureDevice m_Device;
    std::unique_ptr<GCaptureStream> m_pStream;
};
