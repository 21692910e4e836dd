#pragma once

#include "Platform/Capture/GCaptureDevice.h"
#include "Platform/Capture/GCaptureStream.h"

#include <memory>
#include <string>

// Opens capture devices. The running system opens cameras through V4L2; tests install an opener of
// their own so that no real camera is ever opened.
class GCaptureDeviceOpener
{
public:
    virtual ~GCaptureDeviceOpener() = default;
    // Null with the reason when the device does not open.
    virtual std::unique_ptr<GCaptureStream> Open(const SCaptureDevice& device, double fTimeoutSeconds,
                                                 std::string* pError) = 0;

    // The installed opener; the V4L2 one when none is.
    static GCaptureDeviceOpener& Current();
    // Installs an opener that stays the caller's; null brings back the V4L2 one. Main thread only.
    static void SetCurrent(GCaptureDeviceOpener* pOpener);
};

// Opens the device's node with libavdevice's "video4linux2" input.
class GV4L2CaptureDeviceOpener : public GCaptureDeviceOpener
{
public:
    std::unique_ptr<GCaptureStream> Open(const SCaptureDevice& device, double fTimeoutSeconds,
                                         std::string* pError) override;
};
