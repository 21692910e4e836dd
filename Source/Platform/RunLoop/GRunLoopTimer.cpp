/*
 * Builds a timer from what its loop hands it and takes it off that loop when invalidated.
 */
#include "Platform/RunLoop/GRunLoopTimer.h"

#include "Platform/RunLoop/GRunLoop.h"

GRunLoopTimer::GRunLoopTimer(GRunLoop* pLoop, int64_t nIntervalUs, ERunLoopMode eMode, bool bRepeats,
                             Callback callback, void* pUserInfo)
    : m_pLoop(pLoop), m_nIntervalUs(nIntervalUs), m_eMode(eMode), m_bRepeats(bRepeats),
      m_Callback(std::move(callback)), m_pUserInfo(pUserInfo)
{
}

void GRunLoopTimer::Invalidate()
{
    if (!m_bValid)
        return;
    // Cleared before the loop is called, so a repeated call stops at the check above.
    m_bValid = false;
    if (m_pLoop != nullptr)
        m_pLoop->RemoveTimer(this);
}
