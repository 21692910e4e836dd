#pragma once

#include <string>
#include <vector>

// Media types of capture devices, as the camera list orders them: cameras first, then devices that
// deliver sound and picture in one stream.
inline constexpr const char* kCaptureMediaTypeVideo = "vide";
inline constexpr const char* kCaptureMediaTypeMuxed = "muxx";
// Sound inputs and the sound of a movie.
inline constexpr const char* kCaptureMediaTypeSound = "soun";

// One capture device of the system: the kernel's name for it (its unique ID), the driver's card name
// (shown to the user) and the node it opens at.
struct SCaptureDevice
{
    std::string m_sUniqueID;
    std::string m_sDisplayName;
    std::string m_sMediaType = kCaptureMediaTypeVideo;
    std::string m_sPath;

    bool operator==(const SCaptureDevice&) const = default;
};

// Cameras are found under "<root>/sys/class/video4linux" and opened under "<root>/dev"; the root is
// empty for the running system, a fixture folder in tests.
void GCaptureSetSystemRoot(const std::string& sRoot);
const std::string& GCaptureGetSystemRoot();

// The capture nodes in number order. A camera's extra nodes (metadata, index other than 0) are left out;
// a node without a card name is shown by its kernel name.
std::vector<SCaptureDevice> GCaptureListVideoDevices();

// The input devices of the video media type followed by those of the muxed media type.
std::vector<SCaptureDevice> qbxVideoInputDevices();
