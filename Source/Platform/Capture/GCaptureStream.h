#pragma once

#include <string>

struct AVFrame;

// What the first decoded picture of a device tells: its encoded size and its pixel aspect ratio
// (horizontal and vertical spacing, 0 when the device gives none).
struct SCaptureFrameInfo
{
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nAspectHorizontal = 0;
    int m_nAspectVertical = 0;
};

// An open capture device. Reading happens on a thread of its own; Interrupt may come from any other
// thread and ends a read that is waiting.
class GCaptureStream
{
public:
    virtual ~GCaptureStream() = default;
    // Decodes pictures until one arrives, the time-out passes or Interrupt is called; false with the
    // reason otherwise.
    virtual bool ReadFirstFrame(double fTimeoutSeconds, SCaptureFrameInfo* pInfo, std::string* pError) = 0;
    virtual void Interrupt() = 0;
    // Reading may go on after an interrupt; called while no read runs.
    virtual void ResumeAfterInterrupt() {}

    // Decodes the next picture into the caller's frame, waiting at most the time-out for it; false with
    // the reason when the device ends, fails, is interrupted or the time passes (then *pTimedOut is set).
    // A stream that cannot deliver pictures says so.
    virtual bool ReadVideoFrame(double /*fTimeoutSeconds*/, AVFrame* /*pFrame*/, bool* pTimedOut,
                                std::string* pError)
    {
        if (pTimedOut != nullptr)
            *pTimedOut = false;
        if (pError != nullptr)
            *pError = "The camera delivers no pictures.";
        return false;
    }
};
