/*
 * Opens a stream of its own for a camera's device, apart from any the camera holds, and wraps it
 * in an input that owns it.
 */
#include "Platform/Capture/GCaptureDeviceInput.h"

#include "Platform/Capture/Camera.h"
#include "Platform/Capture/GCaptureDeviceOpener.h"

std::shared_ptr<GCaptureDeviceInput> GCaptureDeviceInput::deviceInputWithCamera(const Camera& camera,
                                                                                SCaptureError* pError)
{
    std::string sReason;
    std::unique_ptr<GCaptureStream> pStream =
        GCaptureDeviceOpener::Current().Open(camera.device(), kOpenTimeoutSeconds, &sReason);
    if (pStream == nullptr)
    {
        // An opener may fail without giving a reason; the error still gets a text.
        if (pError != nullptr)
            *pError = SCaptureError::Platform(sReason.empty() ? "The camera could not be opened." : sReason);
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. The device is copied and does
    // not depend on the camera's lifetime.
    return std::shared_ptr<GCaptureDeviceInput>(new GCaptureDeviceInput(camera.device(), std::move(pStream)));
}

GCaptureDeviceInput::GCaptureDeviceInput(SCaptureDevice device, std::unique_ptr<GCaptureStream> pStream)
    : m_Device(std::move(device)), m_pStream(std::move(pStream))
{
}

GCaptureDeviceInput::~GCaptureDeviceInput() = default;
