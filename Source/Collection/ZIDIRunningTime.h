#pragma once

#include <cstdint>
#include <vector>

// The elapsed time of one channel's collection, for a collect handler whose samples or events carry no
// time stamps: it sums the intervals it is given, or reads the computer's millisecond clock, tells when
// the final time is reached or passed, and counts events against a limit. On the handler's worker.
class ZIDIRunningTime
{
public:
    static constexpr double kNoFinalTime = -999.9;
    static constexpr uint64_t kNoEventLimit = ~uint64_t(0) - 998;

    ZIDIRunningTime();
    virtual ~ZIDIRunningTime() = default;

    void Reset(bool bUseInternalClock);
    // A new start of the clock; the time, final time and clock choice stay.
    void Restart();
    void SetTime(double fTime);
    void SetFinalTime(double fFinalTime) { m_fFinalTime = fFinalTime; }
    void UpdateCurrentTimeFromInternalClock();
    // One sample interval; the current time.
    double AddTime(double fInterval);
    // Each interval becomes the time it ends at; the number converted (0 on the internal clock).
    uint64_t AddTimes(std::vector<double>* pvIntervals);
    // How many of the events fit under the limit.
    uint64_t AddEvents(unsigned long nEvents);

    bool m_bFirstSample = true;
    bool m_bFinalTimeReached = false;
    bool m_bFinalTimePassed = false;
    bool m_bUseInternalClock = false;
    uint32_t m_nStartTimeStamp = 0;
    double m_fCurrentTime = 0.0;
    double m_fFinalTime = kNoFinalTime;
    uint64_t m_nSampleCount = 0;
    uint64_t m_nEventCount = 0;
    uint64_t m_nEventLimit = kNoEventLimit;

private:
    void TestFinalTime(bool bPassedToo);
};
