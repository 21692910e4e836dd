#pragma once

#include "Platform/Capture/GCaptureDeviceOpener.h"

#include <map>
#include <memory>
#include <string>

// Cameras for tests: each kernel name opens as a libavdevice "lavfi" filter graph (a live solid colour,
// non-square pixels through "setsar"), as a device that never delivers a picture, or as one that does not
// open. Installed while it lives, so that no real camera is ever opened.
class GFakeCameraOpener : public GCaptureDeviceOpener
{
public:
    struct SFakeCamera
    {
        std::string m_sGraph = "color=c=red:s=320x240:r=25";
        bool m_bSilent = false;
        bool m_bFailsToOpen = false;
    };

    GFakeCameraOpener();
    ~GFakeCameraOpener() override;

    void SetCamera(const std::string& sUniqueID, SFakeCamera camera)
    {
        m_Cameras[sUniqueID] = std::move(camera);
    }
    // How often the device was opened.
    int OpenCount(const std::string& sUniqueID) const;

    std::unique_ptr<GCaptureStream> Open(const SCaptureDevice& device, double fTimeoutSeconds,
                                         std::string* pError) override;

private:
    std::map<std::string, SFakeCamera> m_Cameras;
    std::map<std::string, int> m_OpenCounts;
};
