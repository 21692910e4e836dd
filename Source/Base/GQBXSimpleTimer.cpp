/*
 * Drives a client object from a repeating run loop timer. OSStart schedules a platform timer that
 * carries this object as its user information; each tick enters the static fire method, which
 * finds the object again and calls SimpleTimerFired, and that calls the client. The held platform
 * timer doubles as the running state, so OSStop invalidates it before letting it go.
 */
#include "Base/GQBXSimpleTimer.h"

#include "Base/GAutoPool.h"
#include "Base/GUtils.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <exception>

GQBXSimpleTimer::~GQBXSimpleTimer()
{
    try
    {
        OSStop();
    }
    catch (...)
    {
        std::terminate();
    }
    m_pPlatformTimer.reset();
}

void GQBXSimpleTimer::OSStart(int nIntervalMs, GRunLoop* pRunLoop)
{
    if (m_pPlatformTimer)
        return;
    GRunLoop& loop = pRunLoop != nullptr ? *pRunLoop : GRunLoop::Current();
    // Dividing by 1000.0 keeps fractions of a second: 250 ms becomes 0.25. The platform timer gets
    // a bare pointer to this object, so it must be invalidated before the object goes.
    m_pPlatformTimer = loop.ScheduleTimer(nIntervalMs / 1000.0, ERunLoopMode::kCommon, true,
                                          &GQBXSimpleTimer::OSSimpleTimerFireMethod, this);
}

void GQBXSimpleTimer::OSStop()
{
    if (m_pPlatformTimer)
        m_pPlatformTimer->Invalidate();
    m_pPlatformTimer.reset();
}

void GQBXSimpleTimer::SimpleTimerFired()
{
    // Without a client a tick does nothing.
    if (m_pClient != nullptr)
        m_pClient->TimerFired(this, m_pUserData);
}

void GQBXSimpleTimer::OSSimpleTimerFireMethod(GRunLoopTimer& platformTimer)
{
    GAutoPool pool;
    auto* pTimer = static_cast<GQBXSimpleTimer*>(platformTimer.GetUserInfo());
    if (!GUtils::AssertPreamble(pTimer != nullptr, __FILE__, __func__, __LINE__,
                                L"Timer tick without its timer"))
        return;
    // An exception from the client is caught here and reported as a failed assertion.
    try
    {
        pTimer->SimpleTimerFired();
    }
    catch (...)
    {
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, cppstring());
    }
}
