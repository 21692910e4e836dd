/*
 * Drives a repeating run loop timer through three states and turns its ticks into messages to a
 * target object. Initialize stores interval, target and message; OSStartTimer then schedules the
 * platform timer, and a stop returns to the initialized state, from which it can start again. The
 * platform timer carries a raw pointer to this object, so it is invalidated before that pointer
 * goes stale.
 */
#include "Objects/GQBXTimer.h"

#include "Base/GAutoPool.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GStdObject.h"
#include "Platform/RunLoop/GRunLoop.h"

GQBXTimer::GQBXTimer() = default;

GQBXTimer::~GQBXTimer()
{
    OSStopTimer();
    OSUnInitialize();
    if (m_pPlatformTimer)
        m_pPlatformTimer->Invalidate();
    m_pPlatformTimer.reset();
}

void GQBXTimer::Initialize(int nIntervalMs, GStdObject* pTarget, GMsg::EMessage eMessage, void* pData)
{
    // A platform timer left running here would tick on after the next start, and after this object is gone.
    OSStopTimer();
    m_nInterval = nIntervalMs;
    m_pTarget = pTarget;
    m_eMessage = eMessage;
    m_pData = pData;
    m_nState = kStateInitialized;
    OSInitialize();
}

void GQBXTimer::OSStartTimer()
{
    // A start before Initialize, or a second start while running, does nothing, so one object
    // never drives two platform timers.
    if (m_nState != kStateInitialized)
        return;
    // Milliseconds become seconds here: 250 gives 0.25, where an integer divisor would give 0.
    m_pPlatformTimer = GRunLoop::Current().ScheduleTimer(m_nInterval / 1000.0, ERunLoopMode::kCommon, true,
                                                         &GQBXTimer::OSTimerFireMethod, this);
    m_nState = kStateRunning;
}

void GQBXTimer::OSStopTimer()
{
    if (m_nState != kStateRunning)
        return;
    if (m_pPlatformTimer)
        m_pPlatformTimer->Invalidate();
    m_pPlatformTimer.reset();
    m_nState = kStateInitialized;
}

void GQBXTimer::TimerFired()
{
    if (m_pTarget != nullptr)
        m_pTarget->Message(m_eMessage, m_pData);
}

void GQBXTimer::OSInitialize()
{
}

void GQBXTimer::OSUnInitialize()
{
}

void GQBXTimer::OSTimerFireMethod(GRunLoopTimer& platformTimer)
{
    GAutoPool pool;
    auto* pTimer = static_cast<GQBXTimer*>(platformTimer.GetUserInfo());
    if (!GUtils::AssertPreamble(pTimer != nullptr, __FILE__, __func__, __LINE__,
                                L"Timer tick without its timer"))
        return;
    try
    {
        pTimer->TimerFired();
    }
    catch (...)
    {
        // The timer keeps running.
        GUtils::Trace(QBXResourceStrings::StringValueForKey(L"IDSX_UNHANDLED_EXCEPTION"), __FILE__, __func__,
                      __LINE__);
    }
}
