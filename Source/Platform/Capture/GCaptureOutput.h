#pragma once

#include "Platform/Capture/GCaptureVideoFrame.h"

#include <memory>
#include <string>

// Where a capture session sends its camera's pictures: the decompressed video output of the frame
// grabber and the movie file output. The session calls the two delivery functions on its reader thread,
// never on the main thread, one call at a time; once the output is removed from the session no call
// reaches it any more.
class GCaptureOutput
{
public:
    virtual ~GCaptureOutput() = default;

    // Capture thread: a decoded picture of the session's camera.
    virtual void
    captureOutputDidOutputVideoFrame(const std::shared_ptr<const GCaptureVideoFrame>& pFrame) = 0;
    // Capture thread: the camera stopped delivering pictures (unplugged or failed); no more follow.
    virtual void captureOutputDidStopWithError(const std::string& /*sError*/) {}

    // Whether the output reports to a delegate, and letting go of it; after clearDelegate returns, the
    // delegate is not called again.
    virtual bool hasDelegate() const { return false; }
    virtual void clearDelegate() {}
};
