/*
 * Runs a thread's timers and queued blocks through one custom GLib source. GLib calls Prepare and
 * Check, which ask HasWork whether something may run, and then Dispatch, where DispatchWork runs
 * blocks first and due timers after them. A stack of runs gives the current mode, and the mode
 * decides which items may fire; others stay queued. The mutex guards the timer list and the block
 * queue, and is released before a callout so that the callout may schedule, queue or start a
 * nested run.
 */
#include "Platform/RunLoop/GRunLoop.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Platform/Time/GClock.h"

#include <glib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <exception>

namespace
{
// The GSource must stay the first member: GLib allocates the whole struct but hands back a GSource
// pointer, which the callbacks cast to this type.
struct SLoopSource
{
    GSource m_Source;
    GRunLoop* m_pLoop;
};

// Timers shorter than this would spin the loop.
constexpr int64_t kMinimumIntervalUs = 1000;

// Only serves to end a blocking wait in RunOnce, which destroys the source itself.
int NoOpTimeout(void*)
{
    return G_SOURCE_CONTINUE;
}

void TraceEscapedException(const char* pWhat)
{
    cppstring sMessage = L"*** Unhandled exception in a run-loop callout";
    if (pWhat != nullptr)
        sMessage += L": " + GTextUtils::ConvertUTF8StringToUTF16WideString(pWhat);
    GUtils::Trace(sMessage, __FILE__, __func__, __LINE__);
}

// Exceptions must not unwind through GLib's C frames.
template <typename F> void RunGuarded(F&& function)
{
    try
    {
        function();
    }
    catch (const std::exception& e)
    {
        TraceEscapedException(e.what());
    }
    catch (...)
    {
        TraceEscapedException(nullptr);
    }
}

// Made by the first Current() on a thread other than the main one, and destroyed when that thread
// ends.
thread_local std::unique_ptr<GRunLoop> tlpThreadLoop;
} // namespace

GRunLoop& GRunLoop::Main()
{
    // Lives to the end of the process: timers and blocks may be touched from static destructors.
    static GRunLoop* pMain = new GRunLoop(g_main_context_default());
    return *pMain;
}

GRunLoop& GRunLoop::Current()
{
    if (IsMainThread())
        return Main();
    if (!tlpThreadLoop)
        tlpThreadLoop = std::make_unique<GRunLoop>(g_main_context_new());
    return *tlpThreadLoop;
}

bool GRunLoop::IsMainThread()
{
    // Asked several times a tick; a thread's answer never changes, so the two system calls are made once.
    thread_local const bool tlbMain = static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
    return tlbMain;
}

GRunLoop::GRunLoop(GMainContext* pContext) : m_pContext(pContext)
{
    // Static because GLib keeps the pointer to this table for as long as the source exists.
    static GSourceFuncs sourceFuncs = {
        &GRunLoop::Prepare, &GRunLoop::Check, &GRunLoop::Dispatch, nullptr, nullptr, nullptr};
    m_pSource = g_source_new(&sourceFuncs, sizeof(SLoopSource));
    // Set before the attach, since Prepare may read it as soon as the source belongs to a context.
    reinterpret_cast<SLoopSource*>(m_pSource)->m_pLoop = this;
    // A timer or block may open a modal run; the source must keep serving it.
    g_source_set_can_recurse(m_pSource, TRUE);
    g_source_attach(m_pSource, m_pContext);
}

GRunLoop::~GRunLoop()
{
    // The source goes first, so GLib cannot dispatch into a loop that is being taken apart.
    g_source_destroy(m_pSource);
    g_source_unref(m_pSource);
    std::vector<std::shared_ptr<GRunLoopTimer>> timers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        timers.swap(m_Timers);
    }
    // Callers may still hold these timers; they are left invalid and without a pointer to the dead
    // loop.
    for (const auto& pTimer : timers)
    {
        pTimer->m_pLoop = nullptr;
        pTimer->m_bValid = false;
    }
    // The default context belongs to GLib; one made in Current() carries a reference that this
    // loop must give back.
    if (m_pContext != g_main_context_default())
        g_main_context_unref(m_pContext);
}

std::shared_ptr<GRunLoopTimer> GRunLoop::ScheduleTimer(double fIntervalSeconds, ERunLoopMode eMode,
                                                       bool bRepeats, GRunLoopTimer::Callback callback,
                                                       void* pUserInfo)
{
    // 0.25 s gives 250000 µs, while 0.0002 s gives 200 µs and is raised to 1000. The first tick
    // comes one full interval from now.
    const int64_t nIntervalUs =
        std::max<int64_t>(kMinimumIntervalUs, static_cast<int64_t>(fIntervalSeconds * 1e6));
    auto pTimer =
        std::make_shared<GRunLoopTimer>(this, nIntervalUs, eMode, bRepeats, std::move(callback), pUserInfo);
    pTimer->m_nNextFireUs = GClock::NowMicroseconds() + nIntervalUs;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Timers.push_back(pTimer);
    }
    // A sleeping loop worked out its wait without this timer; waking it makes it work out a new
    // one.
    g_main_context_wakeup(m_pContext);
    return pTimer;
}

void GRunLoop::RemoveTimer(GRunLoopTimer* pTimer)
{
    std::shared_ptr<GRunLoopTimer> pRemoved;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = std::find_if(m_Timers.begin(), m_Timers.end(),
                                     [pTimer](const auto& pEntry) { return pEntry.get() == pTimer; });
        if (it == m_Timers.end())
            return;
        pRemoved = std::move(*it);
        m_Timers.erase(it);
    }
    // pRemoved may hold the last reference; it goes with the lock released.
}

// Returns the block's place in the queue's numbering, which IsLastQueued takes. Three blocks
// queued by another thread before the loop looks again cause one wake-up, from the first.
uint64_t GRunLoop::PerformBlock(ERunLoopMode eMode, std::function<void()> block)
{
    bool bWake = false;
    uint64_t nPlace = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        nPlace = m_nNextSequence++;
        m_Blocks.push_back(SBlock{nPlace, eMode, std::move(block)});
        // One wake-up serves every block queued before the loop looks at its queue again, and the loop's
        // own thread needs none: it looks before it sleeps.
        if (!m_bWakePending && !IsLoopThread())
        {
            m_bWakePending = true;
            bWake = true;
        }
    }
    if (bWake)
        g_main_context_wakeup(m_pContext);
    return nPlace;
}

bool GRunLoop::IsLastQueued(uint64_t nPlace) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // True until another block is queued, even if this one has already run: place 7 is the last
    // while the next number is 8.
    return m_nNextSequence == nPlace + 1;
}

bool GRunLoop::IsLoopThread() const
{
    return this == &Main() ? IsMainThread() : tlpThreadLoop.get() == this;
}

ERunLoopMode GRunLoop::CurrentMode() const
{
    // The innermost run decides. With no run on the stack, as when GLib's context is driven from
    // elsewhere, the mode is the default one.
    return m_Runs.empty() ? ERunLoopMode::kDefault : m_Runs.back().m_eMode;
}

bool GRunLoop::IsInModalRun() const
{
    // Looks at the whole stack, so a default run nested in a modal one still answers true.
    return std::any_of(m_Runs.begin(), m_Runs.end(),
                       [](const SRun& run) { return run.m_eMode == ERunLoopMode::kModal; });
}

bool GRunLoop::Allows(ERunLoopMode eItemMode) const
{
    // A default run inside a modal run lets default items fire again and holds back the modal ones
    // until it ends.
    return eItemMode == ERunLoopMode::kCommon || eItemMode == CurrentMode();
}

bool GRunLoop::HasWork(int64_t nNowUs, int* pTimeoutMs, bool bLoopLooks)
{
    // The flag is cleared under the same lock as the queue is read, so a block queued by another
    // thread is either seen here or wakes the loop.
    std::lock_guard<std::mutex> lock(m_Mutex);
    // From here on the loop has looked at its queue: a block queued later wakes it again.
    if (bLoopLooks)
        m_bWakePending = false;
    *pTimeoutMs = -1;
    for (const SBlock& block : m_Blocks)
    {
        if (Allows(block.m_eMode))
        {
            *pTimeoutMs = 0;
            return true;
        }
    }
    int64_t nBestUs = -1;
    for (const auto& pTimer : m_Timers)
    {
        // A timer whose callback is still running is left out. Otherwise a nested run would find
        // it due again and again, while DispatchWork refuses to fire it, and the loop would spin.
        if (!pTimer->m_bValid || pTimer->m_bFiring || !Allows(pTimer->m_eMode))
            continue;
        const int64_t nWaitUs = pTimer->m_nNextFireUs - nNowUs;
        if (nWaitUs <= 0)
        {
            *pTimeoutMs = 0;
            return true;
        }
        if (nBestUs < 0 || nWaitUs < nBestUs)
            nBestUs = nWaitUs;
    }
    // Rounded up: 1500 µs gives 2 ms. With 1 ms the loop would wake before the timer is due and
    // find nothing to do.
    if (nBestUs >= 0)
        *pTimeoutMs = static_cast<int>((nBestUs + 999) / 1000);
    return false;
}

// True lets GLib dispatch without sleeping; otherwise the time-out limits how long it polls.
int GRunLoop::Prepare(GSource* pSource, int* pTimeoutMs)
{
    return reinterpret_cast<SLoopSource*>(pSource)->m_pLoop->HasWork(GClock::NowMicroseconds(), pTimeoutMs,
                                                                     true);
}

// Asks again after the poll, as a timer may have come due or a block arrived meanwhile. The
// time-out is of no use by then.
int GRunLoop::Check(GSource* pSource)
{
    int nTimeoutMs = 0;
    return reinterpret_cast<SLoopSource*>(pSource)->m_pLoop->HasWork(GClock::NowMicroseconds(), &nTimeoutMs,
                                                                     true);
}

int GRunLoop::Dispatch(GSource* pSource, int (*)(void*), void*)
{
    reinterpret_cast<SLoopSource*>(pSource)->m_pLoop->DispatchWork();
    // Any other answer would remove the source, and the loop would serve nothing more.
    return G_SOURCE_CONTINUE;
}

void GRunLoop::DispatchWork()
{
    // Blocks queued while these run wait for the next pass.
    uint64_t nLimit = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // If the next number is 12, this pass runs blocks up to 11. A block that queues itself
        // again gets 12 or more and so cannot keep the timers below from their turn.
        nLimit = m_nNextSequence;
    }
    for (;;)
    {
        std::function<void()> block;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            const auto allowed = [this, nLimit](const SBlock& entry)
            { return entry.m_nSequence < nLimit && Allows(entry.m_eMode); };
            // Mostly the oldest block may run: taken from the front without searching.
            if (!m_Blocks.empty() && allowed(m_Blocks.front()))
            {
                // Taken off the queue before it runs, so a nested run started by the block cannot
                // run it a second time.
                block = std::move(m_Blocks.front().m_Block);
                m_Blocks.pop_front();
            }
            else
            {
                // Reached when the front block has to wait for another mode; blocks behind it may
                // overtake it, and it keeps its place.
                const auto it = std::find_if(m_Blocks.begin(), m_Blocks.end(), allowed);
                if (it == m_Blocks.end())
                    break;
                block = std::move(it->m_Block);
                m_Blocks.erase(it);
            }
        }
        RunGuarded([&block] { block(); });
    }

    // Read after the blocks, so timers that came due while they ran are served in this pass.
    const int64_t nNowUs = GClock::NowMicroseconds();
    // Shared pointers in a separate list: callbacks may add or remove timers in m_Timers, and a
    // removed one stays alive until the pass ends.
    std::vector<std::shared_ptr<GRunLoopTimer>> due;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& pTimer : m_Timers)
        {
            if (pTimer->m_bValid && !pTimer->m_bFiring && Allows(pTimer->m_eMode) &&
                pTimer->m_nNextFireUs <= nNowUs)
                due.push_back(pTimer);
        }
    }
    std::sort(due.begin(), due.end(),
              [](const auto& pA, const auto& pB) { return pA->m_nNextFireUs < pB->m_nNextFireUs; });
    for (const auto& pTimer : due)
    {
        // The callback of an earlier timer in this pass may have invalidated this one.
        if (!pTimer->m_bValid || pTimer->m_bFiring)
            continue;
        // Fixed schedule: the next tick is the first of the timer's own ticks that is still ahead.
        pTimer->m_nNextFireUs += pTimer->m_nIntervalUs;
        if (pTimer->m_nNextFireUs <= nNowUs)
        {
            // Missed ticks are dropped, not made up. With an interval of 100, a tick due at 1000
            // and the time at 1350, the step above gives 1100, nMissed is 250 / 100 + 1 = 3, and
            // the next tick is 1400.
            const int64_t nMissed = (nNowUs - pTimer->m_nNextFireUs) / pTimer->m_nIntervalUs + 1;
            pTimer->m_nNextFireUs += nMissed * pTimer->m_nIntervalUs;
        }
        pTimer->m_bFiring = true;
        ++pTimer->m_nFireCount;
        RunGuarded([&pTimer] { pTimer->m_Callback(*pTimer); });
        // Reached even when the callback throws, because RunGuarded catches it; the timer would
        // otherwise never fire again.
        pTimer->m_bFiring = false;
        if (!pTimer->m_bRepeats)
            pTimer->Invalidate();
    }
}

void GRunLoop::RunNested(ERunLoopMode eMode)
{
    m_Runs.push_back(SRun{eMode, false, true});
    const std::size_t nIndex = m_Runs.size() - 1;
    // Looked up by index each time, since a callout may push further runs and move the entries.
    // The flag is read between iterations, so an outer run that is stopped ends only after the
    // runs inside it have returned.
    while (!m_Runs[nIndex].m_bStop)
        g_main_context_iteration(m_pContext, TRUE);
    m_Runs.pop_back();
}

void GRunLoop::StopInnermost(ERunLoopMode eMode)
{
    for (auto it = m_Runs.rbegin(); it != m_Runs.rend(); ++it)
    {
        // Runs already told to stop are passed over, so two StopModal calls from one callout end
        // two nested modal runs, the inner and then the outer.
        if (it->m_eMode == eMode && it->m_bStoppable && !it->m_bStop)
        {
            it->m_bStop = true;
            break;
        }
    }
    // Makes a blocking iteration return, so that the run gets to read its flag.
    g_main_context_wakeup(m_pContext);
}

void GRunLoop::Run()
{
    RunNested(ERunLoopMode::kDefault);
}

void GRunLoop::Stop()
{
    StopInnermost(ERunLoopMode::kDefault);
}

void GRunLoop::RunModal()
{
    RunNested(ERunLoopMode::kModal);
}

void GRunLoop::StopModal()
{
    StopInnermost(ERunLoopMode::kModal);
}

void GRunLoop::RunModalUntil(const std::function<bool()>& done)
{
    // Marked as not stoppable: StopModal passes over this run to one further out, and only the
    // predicate ends it. As that is asked between blocking iterations, a change made outside the
    // loop's callouts must also wake the loop.
    m_Runs.push_back(SRun{ERunLoopMode::kModal, false, false});
    while (!done())
        g_main_context_iteration(m_pContext, TRUE);
    m_Runs.pop_back();
}

void GRunLoop::RunOnce(int64_t nMaxWaitMs, ERunLoopMode eMode)
{
    m_Runs.push_back(SRun{eMode, false, true});
    // With no wait allowed, one pass serves what is ready and returns at once.
    if (nMaxWaitMs <= 0)
        g_main_context_iteration(m_pContext, FALSE);
    else
    {
        // Bounds the wait when nothing else wakes the loop.
        GSource* pTimeout = g_timeout_source_new(static_cast<guint>(nMaxWaitMs));
        g_source_set_callback(pTimeout, &NoOpTimeout, nullptr, nullptr);
        g_source_attach(pTimeout, m_pContext);
        g_main_context_iteration(m_pContext, TRUE);
        // Whatever ended the wait, the time-out must be taken off the context, or it would go on
        // waking later runs.
        g_source_destroy(pTimeout);
        g_source_unref(pTimeout);
    }
    m_Runs.pop_back();
}

bool GRunLoop::RunUntil(const std::function<bool()>& condition, int64_t nTimeoutMs, ERunLoopMode eMode)
{
    // The time-out is real time even under a virtual clock, so that a wait always ends.
    const int64_t nDeadlineUs = g_get_monotonic_time() + nTimeoutMs * 1000;
    while (!condition())
    {
        // Whole milliseconds: with 900 µs left this is 0, and the condition is asked one last time
        // so that a late change still counts.
        const int64_t nRemainingMs = (nDeadlineUs - g_get_monotonic_time()) / 1000;
        if (nRemainingMs <= 0)
            return condition();
        // Short steps, so that a condition changed by another thread is seen soon.
        RunOnce(std::min<int64_t>(nRemainingMs, 10), eMode);
    }
    return true;
}

bool GRunLoop::HasDueWork()
{
    int nTimeoutMs = 0;
    // Only asks, without running anything, and counts just the items the current mode allows.
    return HasWork(GClock::NowMicroseconds(), &nTimeoutMs);
}

// Empty when no timer may fire in the current mode. The time may already be past if a timer is
// overdue.
std::optional<int64_t> GRunLoop::NextTimerFireMicroseconds() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::optional<int64_t> nNext;
    for (const auto& pTimer : m_Timers)
    {
        if (pTimer->m_bValid && !pTimer->m_bFiring && Allows(pTimer->m_eMode) &&
            (!nNext || pTimer->m_nNextFireUs < *nNext))
            nNext = pTimer->m_nNextFireUs;
    }
    return nNext;
}

// When the clock is moved by the same amount, the wait left on each timer stays as it was.
void GRunLoop::ShiftTimers(int64_t nDeltaUs)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& pTimer : m_Timers)
        pTimer->m_nNextFireUs += nDeltaUs;
}
