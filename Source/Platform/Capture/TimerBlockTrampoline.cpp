/*
 * Runs a block on a main-loop timer: the scheduled handler shares ownership of a trampoline, and
 * both timed firings and the optional immediate run go through timerFired.
 */
#include "Platform/Capture/TimerBlockTrampoline.h"

#include "Platform/RunLoop/GRunLoop.h"

std::shared_ptr<TimerBlockTrampoline> TimerBlockTrampoline::trampolineWithBlock(Block block)
{
    return std::shared_ptr<TimerBlockTrampoline>(new TimerBlockTrampoline(std::move(block)));
}

void TimerBlockTrampoline::timerFired(GRunLoopTimer& timer)
{
    // Calling an empty std::function throws, so a timer without a block fires to no effect.
    if (m_Block)
        m_Block(timer);
}

std::shared_ptr<GRunLoopTimer> TimerBlockTrampoline::scheduledTimerWithTimeInterval(double fSeconds,
                                                                                    bool bRepeats,
                                                                                    Block block,
                                                                                    bool bInvokeImmediately)
{
    std::shared_ptr<TimerBlockTrampoline> pTrampoline = trampolineWithBlock(std::move(block));
    // Capturing the shared pointer by value keeps the trampoline alive after this call returns,
    // for as long as the handler exists.
    std::shared_ptr<GRunLoopTimer> pTimer = GRunLoop::Main().ScheduleTimer(
        fSeconds, ERunLoopMode::kDefault, bRepeats,
        [pTrampoline](GRunLoopTimer& timer) { pTrampoline->timerFired(timer); });
    if (bInvokeImmediately && pTimer)
        pTrampoline->timerFired(*pTimer);
    return pTimer;
}
