/*
 * Keeps one collection's elapsed time, either by summing the intervals handed in or by reading the
 * millisecond clock against a start stamp. AddTime, AddTimes and AddEvents are the entry points,
 * and on the internal clock they first refresh the time from it. TestFinalTime then compares the
 * result with the final time and sets the reached and passed flags.
 */
#include "Collection/ZIDIRunningTime.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTimeUtils.h"

namespace
{
uint32_t Now()
{
    return static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
}

// While a trigger is awaited the run has not begun, so no final time can come.
bool IsWaitingForTrigger()
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr && pManager->m_bWaitingForKeyboardTrigger.load();
}
} // namespace

ZIDIRunningTime::ZIDIRunningTime() : m_nStartTimeStamp(Now())
{
}

void ZIDIRunningTime::Reset(bool bUseInternalClock)
{
    *this = ZIDIRunningTime();
    // The assignment above also puts the final time and event limit back to their "none" defaults,
    // so set those after Reset.
    m_bUseInternalClock = bUseInternalClock;
}

void ZIDIRunningTime::Restart()
{
    m_bFinalTimeReached = false;
    m_bFinalTimePassed = false;
    m_nSampleCount = 0;
    m_nEventCount = 0;
    m_nStartTimeStamp = Now();
}

void ZIDIRunningTime::SetTime(double fTime)
{
    m_fCurrentTime = fTime;
    m_bFirstSample = false;
}

void ZIDIRunningTime::TestFinalTime(bool bPassedToo)
{
    // Zero or a negative final time, such as kNoFinalTime, means no end.
    if (m_fFinalTime <= 0 || IsWaitingForTrigger())
        return;
    if (bPassedToo)
    {
        // With a final time of 10, a sample at 10 sets reached only, and one at 10.5 sets passed
        // too.
        m_bFinalTimeReached = m_fCurrentTime >= m_fFinalTime;
        m_bFinalTimePassed = m_fCurrentTime > m_fFinalTime;
        return;
    }
    if (m_fCurrentTime > m_fFinalTime)
        m_fCurrentTime = m_fFinalTime;
    if (m_fCurrentTime >= m_fFinalTime)
    {
        m_bFinalTimeReached = true;
        m_bFinalTimePassed = true;
    }
}

void ZIDIRunningTime::UpdateCurrentTimeFromInternalClock()
{
    // Once the final time is reached, the time stays frozen at it.
    if (!m_bUseInternalClock || m_bFinalTimeReached)
        return;
    // Unsigned subtraction survives a wrap of the 32-bit stamp: start 4294967000 and now 704 give
    // 1000 ms, or 1.0 s.
    m_fCurrentTime = static_cast<double>(static_cast<uint32_t>(Now() - m_nStartTimeStamp)) / 1000.0;
    TestFinalTime(false);
}

double ZIDIRunningTime::AddTime(double fInterval)
{
    if (m_bUseInternalClock)
    {
        UpdateCurrentTimeFromInternalClock();
        return m_fCurrentTime;
    }
    if (m_bFirstSample)
    {
        // The first sample marks time zero and its interval is dropped: 0.5, 0.5, 0.5 become 0,
        // 0.5, 1.0.
        m_fCurrentTime = 0;
        m_bFirstSample = false;
    }
    else
    {
        m_fCurrentTime += fInterval;
    }
    TestFinalTime(true);
    ++m_nSampleCount;
    return m_fCurrentTime;
}

uint64_t ZIDIRunningTime::AddTimes(std::vector<double>* pvIntervals)
{
    if (m_bUseInternalClock)
    {
        UpdateCurrentTimeFromInternalClock();
        return 0;
    }
    if (pvIntervals == nullptr)
        return 0;
    for (double& fInterval : *pvIntervals)
        fInterval = AddTime(fInterval);
    return pvIntervals->size();
}

uint64_t ZIDIRunningTime::AddEvents(unsigned long nEvents)
{
    if (m_bUseInternalClock)
        UpdateCurrentTimeFromInternalClock();
    const uint64_t nOld = m_nEventCount;
    m_nEventCount += nEvents;
    if (m_nEventLimit != 0)
        m_bFinalTimeReached = m_nEventCount >= m_nEventLimit;
    // With a limit of 100 and 90 counted, 25 more make 115, and 10 is returned.
    return m_bFinalTimeReached ? m_nEventLimit - nOld : nEvents;
}
