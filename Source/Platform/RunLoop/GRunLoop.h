#pragma once

#include "Platform/RunLoop/ERunLoopMode.h"
#include "Platform/RunLoop/GRunLoopTimer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

typedef struct _GMainContext GMainContext;
typedef struct _GSource GSource;

// A run loop with modes, on a GLib main context. The main loop is GLib's default context, which the
// application shell's toolkit runs too; its thread is the main thread.
class GRunLoop
{
public:
    // The main thread's loop.
    static GRunLoop& Main();
    // The calling thread's loop: the main loop on the main thread, a loop of the thread's own elsewhere
    // (whose timers fire only while that thread runs it).
    static GRunLoop& Current();
    static bool IsMainThread();

    explicit GRunLoop(GMainContext* pContext);
    ~GRunLoop();

    GRunLoop(const GRunLoop&) = delete;
    GRunLoop& operator=(const GRunLoop&) = delete;

    // Schedules a timer of the given period; first tick one period from now. Call on the loop's thread.
    std::shared_ptr<GRunLoopTimer> ScheduleTimer(double fIntervalSeconds, ERunLoopMode eMode, bool bRepeats,
                                                 GRunLoopTimer::Callback callback, void* pUserInfo = nullptr);

    // Runs the block on the loop's thread at its next pass in a suitable mode. Any thread may call it.
    // Answers the block's place in the queue.
    uint64_t PerformBlock(ERunLoopMode eMode, std::function<void()> block);
    // Whether the block of that place is the last queued so far: work that joins it then keeps the order
    // of everything queued.
    bool IsLastQueued(uint64_t nPlace) const;

    // Runs in the default mode until Stop.
    void Run();
    void Stop();
    // A nested run in the modal mode until StopModal: timers and blocks of the default mode wait meanwhile.
    void RunModal();
    void StopModal();
    // A nested run in the modal mode until the condition holds, checked after every pass: for a modal
    // window whose answer sets it. StopModal never ends such a run, so runs nested inside each other end
    // each by its own answer.
    void RunModalUntil(const std::function<bool()>& done);
    // Runs in the given mode until the condition holds or the time-out ends; the condition's last answer.
    bool RunUntil(const std::function<bool()>& condition, int64_t nTimeoutMs,
                  ERunLoopMode eMode = ERunLoopMode::kDefault);
    // One pass in the given mode, waiting at most the given time for something to do.
    void RunOnce(int64_t nMaxWaitMs, ERunLoopMode eMode = ERunLoopMode::kDefault);

    // -- For a clock that tests move by hand.
    // Whether a block or a timer may run now in the current mode.
    bool HasDueWork();
    // When the earliest timer that may run in the current mode is due, on the clock in place.
    std::optional<int64_t> NextTimerFireMicroseconds() const;
    // Moves every timer's next tick, when the clock in place changes.
    void ShiftTimers(int64_t nDeltaUs);
    // --

    ERunLoopMode CurrentMode() const;
    bool IsInModalRun() const;
    GMainContext* GetContext() const { return m_pContext; }

private:
    friend class GRunLoopTimer;
    struct SBlock
    {
        uint64_t m_nSequence;
        ERunLoopMode m_eMode;
        std::function<void()> m_Block;
    };
    struct SRun
    {
        ERunLoopMode m_eMode;
        bool m_bStop;
        bool m_bStoppable = true;
    };

    static int Prepare(GSource* pSource, int* pTimeoutMs);
    static int Check(GSource* pSource);
    static int Dispatch(GSource* pSource, int (*pCallback)(void*), void* pUserData);

    void RemoveTimer(GRunLoopTimer* pTimer);
    // Whether the calling thread is the one that runs this loop.
    bool IsLoopThread() const;
    bool Allows(ERunLoopMode eItemMode) const;
    // Whether something may run now; else the time to the next allowed timer, or -1.
    bool HasWork(int64_t nNowUs, int* pTimeoutMs, bool bLoopLooks = false);
    void DispatchWork();
    void RunNested(ERunLoopMode eMode);
    void StopInnermost(ERunLoopMode eMode);

    GMainContext* m_pContext;
    GSource* m_pSource;
    mutable std::mutex m_Mutex;
    std::deque<SBlock> m_Blocks;
    uint64_t m_nNextSequence = 0;
    // A wake-up was sent that the loop has not yet answered by looking at its queue.
    bool m_bWakePending = false;
    std::vector<std::shared_ptr<GRunLoopTimer>> m_Timers;
    std::vector<SRun> m_Runs;
};
