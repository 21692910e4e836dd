#pragma once

#include "Platform/RunLoop/GRunLoopTimer.h"

#include <functional>
#include <memory>

// The action of a block timer: the timer holds the trampoline, whose timerFired runs the block with the
// timer at each firing.
class TimerBlockTrampoline
{
public:
    using Block = std::function<void(GRunLoopTimer&)>;

    static std::shared_ptr<TimerBlockTrampoline> trampolineWithBlock(Block block);
    void timerFired(GRunLoopTimer& timer);
    const Block& block() const { return m_Block; }
    void setBlock(Block block) { m_Block = std::move(block); }

    // A timer on the main loop in the default mode whose every firing runs the block; with
    // bInvokeImmediately the block also runs once with the new timer before the call returns.
    static std::shared_ptr<GRunLoopTimer> scheduledTimerWithTimeInterval(double fSeconds, bool bRepeats,
                                                                         Block block,
                                                                         bool bInvokeImmediately = false);

private:
    explicit TimerBlockTrampoline(Block block) : m_Block(std::move(block)) {}
    Block m_Block;
};
