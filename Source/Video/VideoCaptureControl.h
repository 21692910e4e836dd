/*
 * Declares a capture control that answers a full capture interface without hardware, with the
 * rectangle and request types it takes. Most operations are inline constants, so a caller learns
 * from the return code alone that nothing happened. The preview bounds are the one setting that
 * can be stored and read back. The private mode, time stamps and counters feed the elapsed-time,
 * frame-count and countdown queries, which depend on the mode.
 */
#pragma once

#include "Video/GVideoCaptureCallbacks.h"
#include "Video/VideoConfiguration.h"

#include <array>
#include <cstdint>
#include <string>

// A preview or video rectangle in pixels.
struct VideoRect
{
    // The order is top, left, bottom, right, not x before y: {10, 20, 110, 220} is 200 wide and
    // 100 high.
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
    bool operator==(const VideoRect&) const = default;
};

// What a capture was asked to do, and whether it is over.
struct VideoCaptureRequest
{
    // Set by CaptureTimeExpired on the current request; TerminateCapture sets only the other flag.
    bool bFinished = false;
    bool bStopRequested = false;
};

// The capture control of the legacy capture paths. No camera stands behind it: it never becomes
// initialised and never captures, and every operation has a fixed answer (0 is success).
class VideoCaptureControl
{
public:
    static constexpr int32_t kModeNone = -1;
    static constexpr int32_t kModeContinuous = 2;
    static constexpr int32_t kModeTimeLapse = 3;
    // A negative marker, so that a level of 0 stays distinct from one that was not saved.
    static constexpr double kLevelNotSaved = -1.0;

    VideoCaptureControl();

    bool IsInitialized() const { return m_bInitialized; }
    int32_t Initialize(void* pWindow, int16_t nX, int16_t nY, VideoConfiguration* pConfiguration);
    int32_t DeInitialize() { return 0; }
    int32_t VideoSettingsDialog() { return 1; }
    int32_t AudioSettingsDialog() { return 1; }
    int32_t Start() { return 1; }
    int32_t Pause() { return 1; }
    int32_t UnPause() { return 1; }
    int32_t PauseForMenu() { return 1; }
    int32_t Stop() { return 1; }
    void SetPreviewBounds(const VideoRect& rect) { m_PreviewBounds = rect; }
    VideoRect GetPreviewBounds() const { return m_PreviewBounds; }
    // The rectangle is not written, so after this non-zero answer the caller still holds whatever
    // it passed in.
    int32_t GetVideoBounds(VideoRect&) const { return 1; }
    int32_t Snapshot(void*) { return 0; }
    // Nothing starts, and the callback is never called.
    int32_t StartCapture(VideoCaptureRequest* pRequest, bool bFlag, CaptureDoneCallback* pCallback);
    int32_t StopCapture() { return 1; }
    bool GetCaptureElapsedTime(uint64_t& nMilliseconds) const;
    // Answers 1 where StartCapture answers 0, so a caller that checks the code sees that no time
    // lapse began.
    int32_t StartTimeLapseCapture(VideoCaptureRequest* pRequest, uint64_t nFirst, uint64_t nSecond,
                                  CaptureDoneCallback* pCallback);
    void TimeLapseCaptureFrame() {}
    int32_t StopTimeLapseCapture() { return 1; }
    bool GetTimeLapseCaptureCount(uint64_t& nCount) const;
    bool GetTimeLapseCountDown(int64_t& nMilliseconds) const;

    int32_t SetBrightness(double) { return 1; }
    int32_t SetContrast(double) { return 1; }
    int32_t SetSharpness(double) { return 1; }
    int32_t SetHue(double) { return 1; }
    int32_t SetSaturation(double) { return 1; }
    int32_t SetBlackLevel(double) { return 1; }
    int32_t SetWhiteLevel(double) { return 1; }
    int32_t SetProperty(uint32_t, double) { return 1; }
    // This getter and those after it leave their output untouched; the non-zero code is the only
    // sign that no value was delivered.
    int32_t GetBrightness(double&) const { return 1; }
    int32_t GetContrast(double&) const { return 1; }
    int32_t GetSharpness(double&) const { return 1; }
    int32_t GetHue(double&) const { return 1; }
    int32_t GetSaturation(double&) const { return 1; }
    int32_t GetBlackLevel(double&) const { return 1; }
    int32_t GetWhiteLevel(double&) const { return 1; }
    int32_t GetProperty(uint32_t, double&) const { return 1; }
    // Reports success but stores nothing, so Levels() still shows the not-saved marker in every
    // entry afterwards.
    int32_t SaveLevels() { return 0; }
    int32_t RestoreLevels();
    int32_t Scale(double) { return 0; }
    int32_t SetSize(int16_t, int16_t) { return 1; }
    int32_t SetLocation(int16_t, int16_t) { return 0; }
    int32_t SetBounds(const VideoRect&) { return 0; }
    int32_t UpdateNotify(void*) { return 0; }
    // A non-zero answer ends the capture for the caller: with no camera there is none to go on with.
    int32_t PulseTask() { return 1; }
    void SetToPreviewRes() {}
    void SetToCaptureRes() {}
    void MonitorStorageSpaceRemaining() {}
    void ResetFrameGrab() {}
    void CaptureTimeExpired();
    void TerminateCapture(VideoCaptureRequest* pRequest);
    void GetErrorString(int32_t nCode, std::wstring& sText) const;

    const std::array<double, 7>& Levels() const { return m_vLevels; }
    int32_t Mode() const { return m_nMode; }
    bool TimeExpired() const { return m_bCaptureTimeExpired; }

private:
    // The stored start and last-frame stamps are compared with this clock, so they have to be
    // taken from it too.
    static uint64_t NowMilliseconds();

    std::array<double, 7> m_vLevels;
    int32_t m_nMode = kModeNone;
    // Not owned: the class never deletes it, so a request set here must outlive its use by
    // CaptureTimeExpired.
    VideoCaptureRequest* m_pCurrentRequest = nullptr;
    uint64_t m_nCaptureStart = 0;
    // Added to the interval below, this gives the moment the next frame is due.
    uint64_t m_nTimeLapseLast = 0;
    uint64_t m_nTimeLapseInterval = 0;
    uint64_t m_nTimeLapseFrames = 0;
    bool m_bInitialized = false;
    bool m_bCaptureTimeExpired = false;
    VideoRect m_PreviewBounds;
};
