/*
 * Hands out the opener that capture code opens devices with: the installed one, or else a built-in
 * V4L2 opener, chosen anew on each call to Current so that a change affects later opens only.
 */
#include "Platform/Capture/GCaptureDeviceOpener.h"

#include "Platform/Capture/GFFmpegCaptureStream.h"

namespace
{
GCaptureDeviceOpener*& Installed()
{
    static GCaptureDeviceOpener* s_pOpener = nullptr;
    return s_pOpener;
}
} // namespace

GCaptureDeviceOpener& GCaptureDeviceOpener::Current()
{
    static GV4L2CaptureDeviceOpener s_V4L2;
    GCaptureDeviceOpener* pOpener = Installed();
    return pOpener != nullptr ? *pOpener : s_V4L2;
}

void GCaptureDeviceOpener::SetCurrent(GCaptureDeviceOpener* pOpener)
{
    // Only the pointer is kept, so the opener must stay alive until it is replaced.
    Installed() = pOpener;
}

std::unique_ptr<GCaptureStream> GV4L2CaptureDeviceOpener::Open(const SCaptureDevice& device,
                                                               double fTimeoutSeconds, std::string* pError)
{
    return GFFmpegCaptureStream::Open("video4linux2", device.m_sPath, {}, fTimeoutSeconds, pError);
}
