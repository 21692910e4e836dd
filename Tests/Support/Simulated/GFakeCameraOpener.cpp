/*
 * Answers requests to open a camera from a table keyed by unique ID. Open counts the request and
 * then returns an error, a stream that stays silent, or an FFmpeg stream fed by the camera's
 * filter graph. The object makes itself the current opener when built and withdraws when
 * destroyed.
 */
#include "Support/Simulated/GFakeCameraOpener.h"

#include "Platform/Capture/GFFmpegCaptureStream.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace
{
// Open, but no picture ever comes: a read ends only by its time-out or an interrupt.
class GSilentCaptureStream : public GCaptureStream
{
public:
    bool ReadFirstFrame(double fTimeoutSeconds, SCaptureFrameInfo*, std::string* pError) override
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        // The flag is tested before sleeping, so an interrupt that came earlier ends the read at
        // once. It is never reset, so later reads end at once too.
        const bool bInterrupted = m_Changed.wait_for(lock, std::chrono::duration<double>(fTimeoutSeconds),
                                                     [this] { return m_bInterrupted; });
        if (pError != nullptr)
            *pError = bInterrupted ? "The camera was released before its first picture."
                                   : "The camera delivered no picture in time.";
        return false;
    }
    void Interrupt() override
    {
        {
            // Set under the lock, so that a reader cannot miss the change between testing the flag
            // and falling asleep.
            std::lock_guard<std::mutex> lock(m_Lock);
            m_bInterrupted = true;
        }
        m_Changed.notify_all();
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    bool m_bInterrupted = false;
};
} // namespace

GFakeCameraOpener::GFakeCameraOpener()
{
    GCaptureDeviceOpener::SetCurrent(this);
}

GFakeCameraOpener::~GFakeCameraOpener()
{
    GCaptureDeviceOpener::SetCurrent(nullptr);
}

int GFakeCameraOpener::OpenCount(const std::string& sUniqueID) const
{
    const auto it = m_OpenCounts.find(sUniqueID);
    return it == m_OpenCounts.end() ? 0 : it->second;
}

std::unique_ptr<GCaptureStream> GFakeCameraOpener::Open(const SCaptureDevice& device, double fTimeoutSeconds,
                                                        std::string* pError)
{
    // Counted before the outcome is known: two failed opens give an OpenCount of 2.
    ++m_OpenCounts[device.m_sUniqueID];
    const auto it = m_Cameras.find(device.m_sUniqueID);
    // An ID that was never given to SetCamera fails like one marked m_bFailsToOpen, and that mark
    // wins over m_bSilent.
    if (it == m_Cameras.end() || it->second.m_bFailsToOpen)
    {
        if (pError != nullptr)
            *pError = "The camera \"" + device.m_sPath + "\" could not be opened: No such device";
        return nullptr;
    }
    if (it->second.m_bSilent)
        return std::make_unique<GSilentCaptureStream>();
    return GFFmpegCaptureStream::Open("lavfi", it->second.m_sGraph, {}, fTimeoutSeconds, pError);
}
