/*
 * Carries out the capture control's operations with no device behind them. The start calls ignore
 * their arguments and return fixed codes, while the three timing and counting queries answer only
 * when the mode field names the matching capture. No method of the class changes that mode, so
 * those queries return false with their output set to zero. Capture requests are signalled through
 * flags on the request object, which its holder has to look at.
 */
#include "Video/VideoCaptureControl.h"

#include "Video/StringUtils.h"

#include <chrono>

VideoCaptureControl::VideoCaptureControl()
{
    // The array has no initialiser of its own, so this fill is what gives its seven doubles a
    // defined value.
    m_vLevels.fill(kLevelNotSaved);
}

uint64_t VideoCaptureControl::NowMilliseconds()
{
    // The steady clock never jumps with the wall clock, but its epoch is arbitrary, so only
    // differences between two readings mean anything.
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Integer division drops the fraction: 1999 microseconds count as 1 millisecond.
    return static_cast<uint64_t>(micro.count()) / 1000;
}

int32_t VideoCaptureControl::Initialize(void*, int16_t, int16_t, VideoConfiguration*)
{
    return 1;
}

int32_t VideoCaptureControl::StartCapture(VideoCaptureRequest*, bool, CaptureDoneCallback*)
{
    return 0;
}

bool VideoCaptureControl::GetCaptureElapsedTime(uint64_t& nMilliseconds) const
{
    if (m_nMode != kModeContinuous)
    {
        nMilliseconds = 0;
        return false;
    }
    nMilliseconds = NowMilliseconds() - m_nCaptureStart;
    return true;
}

int32_t VideoCaptureControl::StartTimeLapseCapture(VideoCaptureRequest*, uint64_t, uint64_t, CaptureDoneCallback*)
{
    return 1;
}

bool VideoCaptureControl::GetTimeLapseCaptureCount(uint64_t& nCount) const
{
    if (m_nMode != kModeTimeLapse)
    {
        nCount = 0;
        return false;
    }
    nCount = m_nTimeLapseFrames;
    return true;
}

bool VideoCaptureControl::GetTimeLapseCountDown(int64_t& nMilliseconds) const
{
    if (m_nMode != kModeTimeLapse)
    {
        nMilliseconds = 0;
        return false;
    }
    // Both sides become signed before the subtraction, so an overdue frame gives a negative
    // number: last 1000, interval 500 and now 1600 give -100 instead of a huge unsigned value.
    nMilliseconds = static_cast<int64_t>(m_nTimeLapseLast + m_nTimeLapseInterval) -
                    static_cast<int64_t>(NowMilliseconds());
    return true;
}

int32_t VideoCaptureControl::RestoreLevels()
{
    m_vLevels.fill(kLevelNotSaved);
    return 0;
}

void VideoCaptureControl::CaptureTimeExpired()
{
    // There may be no current request; the expiry is recorded on the control either way.
    if (m_pCurrentRequest != nullptr)
        m_pCurrentRequest->bFinished = true;
    m_bCaptureTimeExpired = true;
}

void VideoCaptureControl::TerminateCapture(VideoCaptureRequest* pRequest)
{
    // Only asks for the stop: bFinished is left as it was, and a null request is ignored.
    if (pRequest != nullptr)
        pRequest->bStopRequested = true;
}

void VideoCaptureControl::GetErrorString(int32_t nCode, std::wstring& sText) const
{
    // This text stands for any code the switch does not list, because the default case leaves it
    // in place.
    const char* pText = "unknown error, refer to MacErrors.h.";
    switch (nCode)
    {
    case 0: pText = "No error."; break;
    case -9408: pText = "Device cannot meet your request."; break;
    case -9407: pText = "Sequence grab info not available."; break;
    case -9406: pText = "Bad SGChannel."; break;
    case -9405: pText = "Could not get the required component."; break;
    case -9404: pText = "Not enough disk space to perform grab."; break;
    case -9403: pText = "Not enough memory to perform grab."; break;
    case -9402: pText = "Cannnot perform the operation in the current mode."; break;
    case -9401: pText = "Grab time complete."; break;
    case -9400: pText = "No device available for the channel."; break;
    case -108: pText = "Not enough room in the heap zone."; break;
    default: break;
    }
    StringUtils::string2wstring(pText, sText);
}
