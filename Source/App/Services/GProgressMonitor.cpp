/*
 * Keeps the progress figures of a long operation and leaves the window work to the OS methods. The
 * first call of SetMonitorProgress fixes the start time from which CalculateTimeRemaining
 * measures, so an estimate needs an earlier report.
 */
#include "App/Services/GProgressMonitor.h"

#include "Base/GTimeUtils.h"

GProgressMonitor::GProgressMonitor(bool bFlag) : m_bFlag(bFlag)
{
    OSCreate();
    m_nMaxValue = 100;
    OSUpdateMaxValue();
    m_nStartTimeStamp = 0;
}

GProgressMonitor::~GProgressMonitor()
{
    OSDestroy();
}

void GProgressMonitor::ShowMonitor()
{
    OSShowMonitor();
}

void GProgressMonitor::HideMonitor()
{
    OSHideMonitor();
}

void GProgressMonitor::Cancel()
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (m_OnCancel)
        m_OnCancel();
}

void GProgressMonitor::SetMonitorProgress(uint32_t nProgress)
{
    if (m_nStartTimeStamp == 0)
    {
        m_nStartTimeStamp = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()); // wraps at 32 bits
    }
    m_nProgress = nProgress;
}

int64_t GProgressMonitor::CalculateTimeRemaining() const
{
    // Unsigned subtraction stays right across a wrap of the 32-bit time stamp.
    const uint32_t nElapsed = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()) - m_nStartTimeStamp;
    const double fElapsed = static_cast<double>(nElapsed);
    // Keeps the division below defined while the progress is still 0.
    const double fDone = m_nProgress == 0 ? 1.0 : static_cast<double>(m_nProgress);
    // With 25 of 100 done after 10000 ms, the projected total is 40000 ms, which leaves 30
    // seconds.
    return static_cast<int64_t>((static_cast<double>(m_nMaxValue) * (fElapsed / fDone) - fElapsed) / 1000.0);
}

cppstring GProgressMonitor::GetTimeRemainingString(uint32_t) const
{
    return cppstring();
}
