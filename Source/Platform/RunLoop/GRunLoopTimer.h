#pragma once

#include "Platform/RunLoop/ERunLoopMode.h"

#include <cstdint>
#include <functional>

class GRunLoop;

// A timer scheduled on a run loop; it repeats on a fixed schedule and skips the ticks it missed.
class GRunLoopTimer
{
public:
    using Callback = std::function<void(GRunLoopTimer&)>;

    GRunLoopTimer(GRunLoop* pLoop, int64_t nIntervalUs, ERunLoopMode eMode, bool bRepeats, Callback callback,
                  void* pUserInfo);

    GRunLoopTimer(const GRunLoopTimer&) = delete;
    GRunLoopTimer& operator=(const GRunLoopTimer&) = delete;

    // Takes the timer off its loop; no tick arrives afterwards. Safe to call more than once.
    void Invalidate();
    bool IsValid() const { return m_bValid; }

    int64_t GetIntervalUs() const { return m_nIntervalUs; }
    ERunLoopMode GetMode() const { return m_eMode; }
    void* GetUserInfo() const { return m_pUserInfo; }
    // How often the callback has run.
    uint64_t GetFireCount() const { return m_nFireCount; }

private:
    friend class GRunLoop;

    GRunLoop* m_pLoop;
    int64_t m_nIntervalUs;
    ERunLoopMode m_eMode;
    bool m_bRepeats;
    Callback m_Callback;
    void* m_pUserInfo;
    int64_t m_nNextFireUs = 0;
    bool m_bValid = true;
    bool m_bFiring = false;
    uint64_t m_nFireCount = 0;
};
