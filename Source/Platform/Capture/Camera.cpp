/*
 * Guards a camera's two sizes with one lock, so a width never pairs with another update's height,
 * and holds at most one open stream for its device, released on destruction.
 */
#include "Platform/Capture/Camera.h"

#include "Platform/Capture/GCaptureDeviceOpener.h"

Camera::Camera(SCaptureDevice device) : m_Device(std::move(device))
{
}

Camera::~Camera()
{
    close();
}

SCameraSize Camera::encodedSize() const
{
    std::lock_guard<std::mutex> lock(m_SizeLock);
    return m_EncodedSize;
}

void Camera::setEncodedSize(SCameraSize size)
{
    std::lock_guard<std::mutex> lock(m_SizeLock);
    m_EncodedSize = size;
}

SCameraSize Camera::displaySize() const
{
    std::lock_guard<std::mutex> lock(m_SizeLock);
    return m_DisplaySize;
}

void Camera::setDisplaySize(SCameraSize size)
{
    std::lock_guard<std::mutex> lock(m_SizeLock);
    m_DisplaySize = size;
}

bool Camera::open(double fTimeoutSeconds, std::string* pError)
{
    // An already open camera keeps its stream; the timeout and pError then go unused.
    if (m_pOpenDevice)
        return true;
    m_pOpenDevice = GCaptureDeviceOpener::Current().Open(m_Device, fTimeoutSeconds, pError);
    return m_pOpenDevice != nullptr;
}
