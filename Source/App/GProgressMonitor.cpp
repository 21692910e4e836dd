/*
 * Keeps a progress value and the time of its first report, where 0 means none yet; OS methods
 * create, show and destroy the display itself.
 */
#include "App/GProgressMonitor.h"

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

void GProgressMonitor::SetMonitorProgress(uint32_t nProgress)
{
    if (m_nStartTimeStamp == 0)
    {
        m_nStartTimeStamp = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()); // wraps at 32 bits
    }
    m_nProgress = nProgress;
}
