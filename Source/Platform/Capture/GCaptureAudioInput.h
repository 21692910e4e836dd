#pragma once

#include <string>

// A sound input device as the capture operations see it: the sound-input layer makes one per device it
// lists. Main thread only.
class GCaptureAudioInput
{
public:
    virtual ~GCaptureAudioInput() = default;

    virtual std::string uniqueID() const = 0;
    virtual std::string localizedDisplayName() const = 0;
    // False with the reason when the device does not open.
    virtual bool open(std::string* pError) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
};
