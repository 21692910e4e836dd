/*
 * Runs the collection worker of one device source, from preparing a run to emptying its last
 * points. The main thread copies the run's settings in PrepareForStart, StartRetrievalThread
 * creates a worker that waits at a gate, and StartCollection opens that gate; this order matters,
 * because creating the thread closes the gate again. The device lock travels with the work: the
 * main thread releases it just before the worker starts and takes it back once the worker has been
 * stopped. Points reach the main thread through per-column blocks guarded by the shared-data
 * mutex, while device commands go the other way through a backlog and a locked queue.
 * StopCollection reverses the sequence and moves leftover rows into the columns before the blocks
 * are emptied.
 */
#include "Collection/ZIDICollectHandler.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GDeviceIO.h"
#include "Collection/ZIDISource.h"
#include "Data/GDataSet.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <exception>

namespace
{
// Builds a mutex name from a base and the source's object ID, so a source with ID 12 gets
// DeferredCommandsMutex12. A null source counts as ID 0, which means that handlers without a
// source share one set of names.
cppstring NameWithSourceID(const wchar_t* pBase, const ZIDISource* pSource)
{
    return cppstring(pBase) +
           GTextUtils::LongToCPPString(pSource != nullptr ? static_cast<int64_t>(pSource->GetID()) : 0);
}

// The common path of both named locks. A missing mutex counts as a failed lock, so callers need no
// check of their own before trying.
bool TryLock(QBXMutexHandle hMutex, long nTimeoutMs, const wchar_t* pForeverTrace)
{
    if (hMutex == nullptr)
        return false;
    // Zero belongs to the timed branch; only a negative time-out reaches the unlimited wait below.
    if (nTimeoutMs >= 0)
        return GQBXThread::OSTryLockMutex(hMutex, nTimeoutMs);
    // Traced before the wait begins, since a deadlocked call would never get to a trace placed
    // after it.
    GUtils::Trace(pForeverTrace, __FILE__, __func__, __LINE__);
    return GQBXThread::OSLockMutex(hMutex);
}

// Runs one of the worker's callbacks. Whatever escapes it is traced with its text and is the source's
// trouble, as a lost unit is; -1 then ends the worker's loop, whose exit still gives the device lock back.
template <class TCall> int64_t Guarded(ZIDISource* pSource, const wchar_t* pCallback, TCall call)
{
    // Declared outside the try block so that both handlers fill the same text and share the trace
    // and the trouble report below.
    cppstring sWhat;
    try
    {
        return call();
    }
    catch (const std::exception& e)
    {
        sWhat = GTextUtils::ConvertUTF8StringToUTF16WideString(e.what());
    }
    catch (...)
    {
        sWhat = L"an exception of unknown type";
    }
    GUtils::Trace(cppstring(L"The collection worker's ") + pCallback + L" ended by an exception (" + sWhat +
                      L") on " + (pSource != nullptr ? pSource->GetDescription(false) : cppstring()),
                  __FILE__, __func__, __LINE__);
    // The trace above copes with a null source as well, so a callback that fails on a handler
    // without one still ends with -1.
    if (pSource != nullptr)
        pSource->HandleTroubleCommunicating();
    return -1;
}
} // namespace

cppstring ZIDICollectHandler::SharedDataMutexName(const ZIDISource* pSource)
{
    return NameWithSourceID(L"DataCollectionProtectionMutex", pSource);
}

cppstring ZIDICollectHandler::DeferredCommandsMutexName(const ZIDISource* pSource)
{
    return NameWithSourceID(L"DeferredCommandsMutex", pSource);
}

cppstring ZIDICollectHandler::PollingChangeMutexName(const ZIDISource* pSource)
{
    return NameWithSourceID(L"PollingChangeMutex", pSource);
}

// Creates two of the three named mutexes. The polling-change mutex stays null here, which is why
// the destructor tests that handle before destroying it.
ZIDICollectHandler::ZIDICollectHandler(ZIDISource* pSource)
    : m_pSource(pSource), m_hSharedDataMutex(GQBXThread::OSCreateMutex(SharedDataMutexName(pSource))),
      m_hDeferredCommandsMutex(GQBXThread::OSCreateMutex(DeferredCommandsMutexName(pSource)))
{
    SetAutoIDDuringLiveReadoutInterval(static_cast<unsigned long>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_LIVE_READOUT_AUTOID_INTERVAL_MS", 250)));
    m_bSpectrometerSource = pSource != nullptr && pSource->m_eStdType == kStdObjectTypeSourceRUDSpectrometer;
}

// The order is stop the worker, run the waiting commands, then destroy the mutexes, because
// running the commands still needs the queue's lock. Virtual calls made from here reach this
// class's versions, the derived part being gone already; that includes the Lock with which
// StopRetrievalThread takes the device back.
ZIDICollectHandler::~ZIDICollectHandler()
{
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pManager->StopWorkerThreads(0);
    // The source has unlinked this handler, so the stop above cannot reach it: its own worker ends here.
    if (m_pThread != nullptr)
        StopRetrievalThread();
    // Commands still waiting (a heater to switch off among them) are carried out before the handler goes;
    // a queue held elsewhere leaves its backlog to run here.
    FlushDeferredCommandBacklog();
    HandleDeferredCommands();
    // The backlog still holds something only if the flush above could not get the queue's lock.
    // Its commands are newer than those in the queue, so running them after HandleDeferredCommands
    // keeps the order in which they were added.
    std::vector<SDeferredCommand> vLeft;
    vLeft.swap(m_vDeferredBacklog);
    for (const SDeferredCommand& command : vLeft)
        if (m_pSource != nullptr)
            m_pSource->ProcessDeferredCommand(command);
    if (m_hPollingChangeMutex != nullptr)
        GQBXThread::OSDestroyMutex(&m_hPollingChangeMutex);
    GQBXThread::OSDestroyMutex(&m_hSharedDataMutex);
    GQBXThread::OSDestroyMutex(&m_hDeferredCommandsMutex);
}

// ---- Locks

bool ZIDICollectHandler::LockSharedData(long nTimeoutMs)
{
    if (!TryLock(m_hSharedDataMutex, nTimeoutMs,
                 L"Someone is trying to lock the list forever -- please use timeout to avoid deadlock"))
        return false;
    // Set by whoever takes the lock, readers included, so true means that there may be new points
    // and false that there are none. The pass that drains the data sets it too by locking, and
    // therefore has to call MarkSharedDataTaken before it unlocks.
    m_bSharedDataLockedSinceTaken.store(true, std::memory_order_relaxed);
    return true;
}

bool ZIDICollectHandler::UnlockSharedData()
{
    return m_hSharedDataMutex != nullptr && GQBXThread::OSUnlockMutex(m_hSharedDataMutex);
}

bool ZIDICollectHandler::LockDeferredCommands(long nTimeoutMs)
{
    return TryLock(
        m_hDeferredCommandsMutex, nTimeoutMs,
        L"Someone is trying to lock deferred commands forever -- please use timeout to avoid deadlock");
}

bool ZIDICollectHandler::UnlockDeferredCommands()
{
    return m_hDeferredCommandsMutex != nullptr && GQBXThread::OSUnlockMutex(m_hDeferredCommandsMutex);
}

bool ZIDICollectHandler::Lock(unsigned nTimeoutMs)
{
    // Reporting success without a device lets the hand-over in StartRetrievalThread and
    // StopRetrievalThread pass its checks when there is nothing to lock.
    if (m_pSource == nullptr || m_pSource->GetDevice() == nullptr)
        return true;
    return m_pSource->GetDevice()->LockDevice(static_cast<int64_t>(nTimeoutMs));
}

bool ZIDICollectHandler::Unlock()
{
    if (m_pSource == nullptr || m_pSource->GetDevice() == nullptr)
        return true;
    return m_pSource->GetDevice()->UnlockDevice();
}

// The constructor may fail to get the lock, and a null handler leaves it unlocked too, so the user
// has to ask IsLocked before touching the shared data.
StLockSharedData::StLockSharedData(ZIDICollectHandler* pHandler, long nTimeoutMs) : m_pHandler(pHandler)
{
    if (m_pHandler != nullptr)
        m_bLocked = m_pHandler->LockSharedData(nTimeoutMs);
}

StLockSharedData::~StLockSharedData()
{
    // Unlocks only what this object locked. A true flag also implies a handler that is not null,
    // so no further test is needed.
    if (m_bLocked)
        m_pHandler->UnlockSharedData();
}

// ---- Shared data

void ZIDICollectHandler::MakeSharedData()
{
    // The lock is really taken inside this argument, not merely checked, so the call has to stay
    // even where the assertion seems dispensable. Without the lock the old blocks remain as they
    // were.
    if (!GUtils::AssertPreamble(LockSharedData(1), __FILE__, __func__, __LINE__, L"Shared data not locked"))
        return;
    // Rebuilding the vector invalidates block pointers that GetSharedDataForSensor handed out
    // earlier.
    m_vSharedData.clear();
    ZIDIBrain* pManager = DevUZABrain(false);
    const std::vector<ZIDISensor*> vSensors =
        pManager != nullptr && m_pSource != nullptr
            ? pManager->GetSensorPtrVector(kSensorTypeInput, m_pSource->GetID())
            : std::vector<ZIDISensor*>();
    // With no input sensors there is no block at all, not even one for time, so code that looks at
    // the first block must allow for an empty vector, as RequestHalving does.
    if (!vSensors.empty())
    {
        GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
        GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set");
        if (pLatest != nullptr)
        {
            const uint64_t nWavelength = pLatest->GetWavelengthColumnID();
            const uint64_t nTime = pLatest->GetTimeColumnID();
            if (nWavelength != 0 || nTime != 0)
            {
                SSharedData block;
                // Wavelength wins when the data set has both columns, and an ID of 0 means that
                // the column is absent. With wavelength 0 and time 41, the first block gets column
                // 41; with both 0, the sensor blocks start at the front.
                block.m_nColumnID = nWavelength != 0 ? nWavelength : nTime;
                block.m_nChannelIndex = 0;
                m_vSharedData.push_back(block);
            }
        }
        for (ZIDISensor* pSensor : vSensors)
        {
            const bool bHasColumn =
                !pSensor->m_vColumnMatches.empty() && pSensor->m_vColumnMatches.front().m_nColumnID != 0;
            GUtils::AssertPreamble(bHasColumn, __FILE__, __func__, __LINE__, L"Sensor without a column");
            SSharedData block;
            // A sensor without a column still gets a block, with column ID 0, so the blocks keep
            // following the order of the sensor list.
            block.m_nColumnID = bHasColumn ? pSensor->m_vColumnMatches.front().m_nColumnID : 0;
            block.m_nChannelIndex = static_cast<int64_t>(pSensor->m_nChannelIndex);
            m_vSharedData.push_back(block);
        }
    }
    UnlockSharedData();
}

void ZIDICollectHandler::ClearSharedData()
{
    // If the lock does not come within a second the old points stay in place, and the trace is the
    // only sign of it, since nothing is returned.
    if (!LockSharedData(1000))
    {
        GUtils::Trace(L"ERROR -- could not lock data list in ClearSharedData!", __FILE__, __func__, __LINE__);
        return;
    }
    // Only the waiting points go. The blocks with their column IDs, averaging points and last raw
    // values are kept, so the next run or readout can fill them without another MakeSharedData.
    for (SSharedData& block : m_vSharedData)
        block.m_vValues.clear();
    UnlockSharedData();
}

// Gives out a pointer into the vector itself, not a copy. The caller should hold the shared-data
// lock for as long as it uses the pointer, and must not keep it across a MakeSharedData.
bool ZIDICollectHandler::GetSharedDataForSensor(ZIDISensor* pSensor, SSharedData** ppData)
{
    GUtils::AssertPreamble(pSensor != nullptr && ppData != nullptr, __FILE__, __func__, __LINE__,
                           cppstring());
    if (pSensor == nullptr || ppData == nullptr)
        return false;
    // The first block with the channel wins. Channel 0 is that of the time or wavelength block,
    // which stands in front when there is one.
    const auto it =
        std::find_if(m_vSharedData.begin(), m_vSharedData.end(),
                     [pSensor](const SSharedData& block)
                     { return block.m_nChannelIndex == static_cast<int64_t>(pSensor->m_nChannelIndex); });
    if (it == m_vSharedData.end())
        return false;
    *ppData = &*it;
    return true;
}

void ZIDICollectHandler::InitCollectionFields()
{
    ClearSharedData();
    // Without a manager or a record the time unit keeps its previous value.
    if (ZIDIBrain* pManager = DevUZABrain(false))
        if (const GCollectionRecord* pRecord = pManager->GetCollectionRecord(false))
            m_eTimeUnit = pRecord->m_eTimeUnit;
}

// Thins the waiting points in place and adjusts the decimation so that later rows fit the new
// spacing. Both happen under one lock; if it does not come, neither changes and the factor stays
// as it was.
void ZIDICollectHandler::RequestHalving(bool bOddParity)
{
    // Served at once: the points the worker appended since the drain took its copy are thinned with the
    // columns, and every row after them is decimated, so the run stays evenly spaced across the cut.
    StLockSharedData lock(this, 1000);
    if (!lock.IsLocked())
    {
        GUtils::Trace(L"ERROR -- could not lock data list to halve it!", __FILE__, __func__, __LINE__);
        return;
    }
    const std::size_t nParity = bOddParity ? 1 : 0;
    // The first block's count stands for all of them, because a row adds a point to each block. It
    // has to be read before the loop below shrinks the blocks.
    const std::size_t nWaiting = m_vSharedData.empty() ? 0 : m_vSharedData.front().m_vValues.size();
    for (SSharedData& block : m_vSharedData)
    {
        std::vector<double>& v = block.m_vValues;
        std::size_t nTo = 0;
        // The write position never passes the read position, so no value is overwritten before it
        // is read. Of the points 10, 11, 12, 13, 14, even parity keeps 10, 12, 14 and odd parity
        // keeps 11, 13.
        for (std::size_t i = nParity; i < v.size(); i += 2)
            v[nTo++] = v[i];
        v.resize(nTo);
    }
    // The last row taken is the last waiting point, or with none the columns' last row (position -1).
    // When it stays, the next row taken lies twice the old spacing after it; when it goes, the old spacing.
    const bool bLastRowStays = (nWaiting + 1) % 2 == nParity;
    // The test above adds 1 instead of subtracting it, which has the same parity but cannot wrap
    // when nothing is waiting. With five points the last position is 4, and (5 + 1) % 2 is 0, so
    // it stays under even parity. Starting from factor 1 and countdown 1, the countdown then
    // becomes 2; had the row gone, it would remain 1, since the last surviving point already lies
    // one old spacing further back.
    if (bLastRowStays)
        m_nDecimationCountdown += m_nDecimationFactor;
    // Doubled after the countdown was adjusted, because that step needs the old spacing.
    m_nDecimationFactor *= 2;
}

// ---- Deferred commands

bool ZIDICollectHandler::MoveBacklogToQueue(long nTimeoutMs)
{
    // An empty backlog counts as success without taking the lock, so frequent flushes cost nothing
    // and do not hold up the worker.
    if (m_vDeferredBacklog.empty())
        return true;
    if (!LockDeferredCommands(nTimeoutMs))
        return false;
    // Appended at the back and cleared only once the lock is held: a queue of A, B and a backlog
    // of C, D become A, B, C, D, while a failed lock leaves C and D waiting untouched.
    m_DeferredCommands.insert(m_DeferredCommands.end(), m_vDeferredBacklog.begin(), m_vDeferredBacklog.end());
    m_vDeferredBacklog.clear();
    UnlockDeferredCommands();
    return true;
}

void ZIDICollectHandler::AddDeferredCommand(const SDeferredCommand& command)
{
    // Behind whatever waits already, so that the commands keep their order.
    m_vDeferredBacklog.push_back(command);
    // May hold the caller up for as long as 100 ms. The count in the trace includes the command
    // just added.
    if (!MoveBacklogToQueue(100))
        GUtils::Trace(L"Deferred commands busy; " +
                          GTextUtils::LongToCPPString(static_cast<int64_t>(m_vDeferredBacklog.size())) +
                          L" command(s) wait for the next try",
                      __FILE__, __func__, __LINE__);
}

void ZIDICollectHandler::FlushDeferredCommandBacklog()
{
    // The result can be ignored, because a failed try leaves the whole backlog for the next add or
    // flush.
    MoveBacklogToQueue(100);
}

void ZIDICollectHandler::HandleDeferredCommands()
{
    // When the queue is busy its commands simply stay there for the next call, so a return from
    // here does not prove that they were carried out.
    if (!LockDeferredCommands(100))
        return;
    // Taken out first, so that the source may queue further commands while it carries these out.
    std::deque<SDeferredCommand> commands;
    commands.swap(m_DeferredCommands);
    UnlockDeferredCommands();
    for (const SDeferredCommand& command : commands)
        if (m_pSource != nullptr)
            m_pSource->ProcessDeferredCommand(command);
}

// ---- Thread control

int64_t ZIDICollectHandler::gCollectThreadFunction(void* pHandler)
{
    auto* pThis = static_cast<ZIDICollectHandler*>(pHandler);
    GUtils::AssertPreamble(pThis != nullptr, __FILE__, __func__, __LINE__, cppstring());
    // The gate that StartCollection opens. The acquire pairs with its release, so a worker that
    // gets through also sees the running time, row number and trigger state written before the
    // signal. The signal stays set, so later passes go straight on.
    while (!pThis->m_bStartSignal.load(std::memory_order_acquire))
    {
        // Waits in 10 ms steps so that a stop is noticed even if the run never starts. Returning 0
        // hands control back to the thread's loop without ending it the way -1 would.
        if (pThis->WaitOrStop(10))
            return 0;
    }
    return Guarded(pThis->m_pSource, L"collection pass", [pThis] { return pThis->DoRetrieveData(); });
}

int64_t ZIDICollectHandler::gLiveReadoutThreadFunction(void* pHandler)
{
    auto* pThis = static_cast<ZIDICollectHandler*>(pHandler);
    GUtils::AssertPreamble(pThis != nullptr, __FILE__, __func__, __LINE__, cppstring());
    // Live readouts have no gate: nothing here waits for StartCollection, so the worker begins to
    // read as soon as it holds the device.
    return Guarded(pThis->m_pSource, L"live-readout pass", [pThis] { return pThis->DoLiveReadout(); });
}

int64_t ZIDICollectHandler::gStopThreadFunction(void* pHandler)
{
    auto* pThis = static_cast<ZIDICollectHandler*>(pHandler);
    GUtils::AssertPreamble(pThis != nullptr, __FILE__, __func__, __LINE__, cppstring());
    return Guarded(pThis->m_pSource, L"stop",
                   [pThis]
                   {
                       // This step returns nothing, so the lambda reports 0 for it; Guarded yields
                       // -1 only when an exception escapes.
                       pThis->DoThreadStop();
                       return int64_t{0};
                   });
}

int64_t ZIDICollectHandler::gStartThreadFunction(void* pHandler)
{
    auto* pThis = static_cast<ZIDICollectHandler*>(pHandler);
    GUtils::AssertPreamble(pThis != nullptr, __FILE__, __func__, __LINE__, cppstring());
    return Guarded(pThis->m_pSource, L"restart",
                   [pThis]
                   {
                       pThis->DoThreadRestart();
                       return int64_t{0};
                   });
}

int64_t ZIDICollectHandler::gLockThreadFunction(void* pHandler)
{
    auto* pThis = static_cast<ZIDICollectHandler*>(pHandler);
    GUtils::AssertPreamble(pThis != nullptr, __FILE__, __func__, __LINE__, cppstring());
    // One short try is enough because StartRetrievalThread let the device go before starting this
    // thread and stays off it until the flag below is set.
    const bool bLocked = pThis->Lock(1);
    {
        // The flag changes under the mutex so that the main thread cannot check it, find it false
        // and then miss the notification. It is set after a failed lock too, because the main
        // thread only needs to know that the try is over.
        const std::lock_guard<std::mutex> lock(pThis->m_HandOverMutex);
        pThis->m_bHandOverDone = true;
    }
    pThis->m_HandOverDone.notify_all();
    return bLocked ? 1 : 0;
}

int64_t ZIDICollectHandler::gUnlockThreadFunction(void* pHandler)
{
    auto* pThis = static_cast<ZIDICollectHandler*>(pHandler);
    GUtils::AssertPreamble(pThis != nullptr, __FILE__, __func__, __LINE__, cppstring());
    // Gives back what gLockThreadFunction took, so that StopRetrievalThread can lock the device
    // for the main thread again.
    return pThis->Unlock() ? 1 : 0;
}

// Expects the calling thread to hold the device lock, which passes to the worker here. It refuses
// while a thread object exists, even one whose worker has already ended; StopRetrievalThread has
// to remove that first.
bool ZIDICollectHandler::StartRetrievalThread(bool bLiveReadout)
{
    if (m_pThread != nullptr)
        return false;
    m_pThread = new GQBXThread(bLiveReadout ? &gLiveReadoutThreadFunction : &gCollectThreadFunction,
                               &gStopThreadFunction, &gStartThreadFunction, &gLockThreadFunction,
                               &gUnlockThreadFunction, this, nullptr, false);
    {
        // Reset before the thread starts, or the report of an earlier worker would end the wait
        // below at once.
        const std::lock_guard<std::mutex> lock(m_HandOverMutex);
        m_bHandOverDone = false;
    }
    const bool bUnlocked = Unlock();
    GUtils::AssertPreamble(bUnlocked, __FILE__, __func__, __LINE__, L"Device lock not handed over");
    if (!bLiveReadout)
    {
        // For a collection the gate is closed before the thread exists. Left open from the
        // previous run, it would let the new worker read the device before StartCollection had
        // reset the running fields.
        SetCollectionComplete(false);
        m_bStartSignal.store(false);
    }
    // If the start fails, the thread object remains and the device lock stays released until
    // StopRetrievalThread cleans up both.
    const bool bStarted = m_pThread->OSStartThread(kThreadPriorityHigh);
    if (bStarted)
        WaitForHandOver();
    (bLiveReadout ? m_bLiveThreadStarted : m_bCollectThreadStarted).store(bStarted);
    return bStarted;
}

void ZIDICollectHandler::WaitForHandOver()
{
    // A worker that starts late on a busy machine must still find the lock free: the main thread's next
    // device call then waits for the worker, as it does when the worker starts at once.
    std::unique_lock<std::mutex> lock(m_HandOverMutex);
    // The predicate covers a worker that reported before this wait began, as well as spurious
    // wake-ups. After kHandOverWaitMs the main thread carries on regardless, so a stuck worker
    // cannot hang it here.
    m_HandOverDone.wait_for(lock, std::chrono::milliseconds(kHandOverWaitMs),
                            [this] { return m_bHandOverDone; });
}

// Ends the worker, deletes its thread object and brings the device lock back to the caller.
// Without a thread the lock is left alone, and only the flags are reset.
void ZIDICollectHandler::StopRetrievalThread()
{
    if (m_pThread != nullptr)
    {
        m_pThread->OSStopThread();
        delete m_pThread;
        m_pThread = nullptr;
        // Comes after the worker has stopped, because until then the worker holds the lock and
        // this brief try would fail.
        const bool bLocked = Lock(1);
        GUtils::AssertPreamble(bLocked, __FILE__, __func__, __LINE__, L"Device lock not taken back");
    }
    // A run stopped while it waits for its trigger would otherwise leave the manager still waiting
    // for one.
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pManager->m_bWaitingForKeyboardTrigger.store(false);
    m_bCollectThreadStarted.store(false);
    m_bLiveThreadStarted.store(false);
}

// Only posts the request and returns; the thread object stays and the device lock does not move.
// StopRetrievalThread is the call that waits and cleans up.
void ZIDICollectHandler::SetThreadStop()
{
    GUtils::AssertPreamble(m_pThread != nullptr, __FILE__, __func__, __LINE__, L"No thread");
    if (m_pThread != nullptr)
        m_pThread->m_bStopPending.store(true);
}

bool ZIDICollectHandler::IsThreadStop() const
{
    GUtils::AssertPreamble(m_pThread != nullptr, __FILE__, __func__, __LINE__, L"No thread");
    // Without a thread this answers false, whereas WaitOrStop answers true in the same case.
    return m_pThread != nullptr && m_pThread->m_bStopPending.load();
}

void ZIDICollectHandler::SetThreadStart()
{
    GUtils::AssertPreamble(m_pThread != nullptr, __FILE__, __func__, __LINE__, L"No thread");
    if (m_pThread != nullptr)
        m_pThread->m_bStartPending.store(true);
}

bool ZIDICollectHandler::IsThreadStart() const
{
    GUtils::AssertPreamble(m_pThread != nullptr, __FILE__, __func__, __LINE__, L"No thread");
    return m_pThread != nullptr && m_pThread->m_bStartPending.load();
}

bool ZIDICollectHandler::WaitOrStop(uint64_t nMilliseconds)
{
    // No thread counts as a stop, so that a loop built on this call ends instead of spinning
    // without a wait.
    if (m_pThread == nullptr)
        return true;
    // The live-readout request is looked at after the wait, so it is noticed at the latest when
    // the time given has run out.
    return m_pThread->OSWaitForStop(nMilliseconds) || m_bStopLiveReadoutRequest.load();
}

// ---- Collection

void ZIDICollectHandler::SetCollectionComplete(bool bComplete)
{
    m_bCollectionComplete.store(bComplete);
}

uint64_t ZIDICollectHandler::GetNumMaxSamples() const
{
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    // 0 also stands for a missing manager or record, so it need not be a setting of the run.
    return pRecord != nullptr ? pRecord->m_nNumSamples : 0;
}

bool ZIDICollectHandler::IsPauseCollectInSelectedEventsMode()
{
    return false;
}

bool ZIDICollectHandler::IsPauseAfterKeep()
{
    return false;
}

// Runs on the main thread before the worker passes its gate and gathers what the run needs. It
// returns -1, with nothing reset, when the manager, record or source is missing, and 0 otherwise.
int64_t ZIDICollectHandler::PrepareForStart()
{
    m_pManager = DevUZABrain(true);
    const GCollectionRecord* pRecord =
        m_pManager != nullptr ? m_pManager->GetCollectionRecord(true) : nullptr;
    if (pRecord == nullptr || m_pSource == nullptr)
        return -1;
    m_bNeedTimeColumn = m_pManager->NeedsTimeColumn();
    // Has to be positive, as it is the divisor when the rows to skip are worked out below.
    m_fActualDeltaT = m_pSource->GetActualDeltaTUsed(*pRecord);
    GUtils::AssertPreamble(m_fActualDeltaT > 0, __FILE__, __func__, __LINE__, L"No delta-t");
    // Factor 1 and countdown 1 undo the halvings of an earlier run, so every row is taken until
    // RequestHalving is called.
    m_nDecimationFactor = 1;
    m_nDecimationCountdown = 1;
    m_nNumInputSensors = GetNumberOfInputSensorsForHandler();

    // What the worker reads of the settings, taken here once.
    m_Run = SRunSettings();
    // The fields are filled in after a reset to their defaults, which also puts the trigger row
    // position back to -1 so that none is carried over from the previous run.
    m_Run.m_eCollectMode = pRecord->m_eUserCollectMode;
    m_Run.m_bSampleAtTimeZero = pRecord->m_bSampleAtTimeZero;
    m_Run.m_bTriggerEnabled = pRecord->m_bTriggerEnabled;
    m_Run.m_bFastStart = pRecord->m_bFastStart;
    m_Run.m_eTriggerType = pRecord->m_Trigger.m_eTriggerType;
    m_Run.m_fTriggerLevel = pRecord->m_Trigger.m_fTriggerValue;
    m_Run.m_fPreTriggerTime = m_pManager->GetPreTriggerTime();
    m_Run.m_nNumSamples = pRecord->m_nNumSamples;
    // No trigger time until a trigger fires: a wait that ends without one is a stop, which keeps nothing.
    if (m_Run.m_bTriggerEnabled)
        m_pManager->m_fKeyboardTriggerTime.store(std::numeric_limits<double>::quiet_NaN());

    // The blocks must exist before InitCollectionFields empties them and sets the time unit.
    MakeSharedData();
    InitCollectionFields();
    InitPreTrigger();

    GDeviceIO* pDevice = m_pSource->GetDevice();
    GUtils::AssertPreamble(pDevice != nullptr, __FILE__, __func__, __LINE__, L"No device");
    if (pDevice != nullptr)
        pDevice->ClearIO();
    GMessenger::AppMessage(GMsg::kCollectionSetupChanged, nullptr);
    SetupSensorCollectionVectors();

    m_nRowsToSkip = 0;
    // Sources can begin at different delays after the common start. One that begins earlier than
    // the slowest drops its first rows, so that the kept rows start together; a handler on the PC
    // clock does not need this.
    if (!IsUsingPCClock())
    {
        uint64_t nLongest = 0;
        for (ZIDISource* pOther : m_pManager->GetCollectionSourcePtrs(nullptr))
            nLongest = std::max(nLongest, pOther->GetStartCollectionSynchDelayMs());
        const uint64_t nOwn = m_pSource->GetStartCollectionSynchDelayMs();
        // The comparison also keeps the unsigned subtraction from wrapping. With a longest delay
        // of 500 ms, an own delay of 100 ms and a step of 0.25 s, 400 / 250 gives 1.6, which is
        // cut to 1 row.
        if (nLongest > nOwn)
            m_nRowsToSkip =
                static_cast<uint64_t>(static_cast<double>(nLongest - nOwn) / (m_fActualDeltaT * 1000.0));
    }
    // An untriggered time-based run that wants no sample at time zero drops one row more, so the 1
    // of the example above becomes 2. This applies on the PC clock as well.
    if (!pRecord->m_bSampleAtTimeZero && !pRecord->m_bTriggerEnabled &&
        pRecord->m_eUserCollectMode == kUserCollectModeTimeBased)
        ++m_nRowsToSkip;
    return 0;
}

// Resets the running state and opens the gate. PrepareForStart, SetStartTime and
// StartRetrievalThread have to come first: the settings and the time origin are read here, and
// creating the thread later would close the gate again.
void ZIDICollectHandler::StartCollection()
{
    ClearSharedData();
    SetCollectionComplete(false);
    m_fRunningTime = m_fTimeOrigin;
    m_nRunningRow = 0;
    // A run without a trigger counts as triggered from its first row.
    m_bTriggered.store(!m_Run.m_bTriggerEnabled);
    if (m_Run.m_bTriggerEnabled && m_pManager != nullptr)
    {
        // Both flags are raised before the gate opens, so that the worker cannot meet its trigger
        // before the manager is waiting for it.
        m_pManager->m_bStartTimePending.store(true);
        m_pManager->m_bWaitingForKeyboardTrigger.store(true);
    }
    m_bFirstPoint = true;
    // Last: everything above happens before the waiting worker sees the signal.
    m_bStartSignal.store(true, std::memory_order_release);
    // Spares the worker the rest of its 10 ms wait; without this it would find the signal at its
    // next look.
    if (m_pThread != nullptr)
        m_pThread->OSWake();
}

void ZIDICollectHandler::StopCollection()
{
    GUtils::AssertPreamble(m_pSource != nullptr, __FILE__, __func__, __LINE__, L"No source");
    if (m_pSource == nullptr)
        return;
    // With no thread the run has already been wound up, so a second stop skips the draining and
    // does only the sensor and command steps below.
    if (m_pThread != nullptr)
    {
        // Must come first: the pending rows belong to the worker while it runs, and the steps
        // below use both them and the device from the main thread.
        StopRetrievalThread();
        m_pSource->Wakeup();
        m_pSource->Stop(this);
        // Comes before the ring is emptied, so that points a derived handler still fetches here
        // are included in the final batch.
        CollectDelayedDataOnStop();
        // The worker has been joined: rows still in the ring and the points since the last tick go into
        // the columns before the shared data empties.
        if (GetPendingDataSize() > 0)
            DoProcessMultiplePoints(std::vector<double>(), m_bLastBatchHasTimes,
                                    m_bLastBatchIncrementalTimes);
        // Takes the last points into the columns, so it has to run before ClearSharedData throws
        // away what is left.
        m_pSource->ProcessCollectedDataOfStoppedHandler(this);
        ClearSharedData();
        if (GDeviceIO* pDevice = m_pSource->GetDevice())
            pDevice->ClearIO();
    }
    if (ZIDIBrain* pManager = DevUZABrain(false))
    {
        for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, m_pSource->GetID()))
        {
            // Only sensors that were marked are changed, and the mark is removed afterwards, so
            // that a repeated stop does not send the setting again.
            if (!pSensor->m_bMDUnderSample)
                continue;
            m_pSource->SetMDUnderSampleForChannelIndex(pSensor->m_nChannelIndex, 1);
            pSensor->m_bMDUnderSample = false;
        }
    }
    // The worker has gone: what waits on the backlog joins the queue and all of it runs now.
    FlushDeferredCommandBacklog();
    HandleDeferredCommands();
}

void ZIDICollectHandler::RepeatStop()
{
    // This also deletes the worker, so a repeat needs a new StartRetrievalThread before
    // RepeatStart2 opens the gate.
    StopCollection();
}

int64_t ZIDICollectHandler::RepeatStart1()
{
    // The first half of a restart. It can fail with -1, in which case the second half has no
    // prepared run to start.
    return PrepareForStart();
}

void ZIDICollectHandler::RepeatStart2()
{
    StartCollection();
}

void ZIDICollectHandler::SynchronizedStart()
{
}

void ZIDICollectHandler::SynchronizedStartCleanup()
{
}

void ZIDICollectHandler::CollectDelayedDataOnStop()
{
}

void ZIDICollectHandler::SetStartTime(double fTime)
{
    // The rows' times count from here: an appended run goes on where the real time elapsed has brought it.
    m_fTimeOrigin = fTime;
    // StartCollection copies the origin into the running time, so a start time of 12.5 set
    // beforehand makes the run count from 12.5 instead of 0.
    m_fStartTime = fTime;
    m_fLatestSampleTime = fTime;
}

// ---- Configuration checks

cppstring ZIDICollectHandler::CheckConfigForCollect(GCollectionRecord* pRecord, bool)
{
    // An empty text means no objection, so a missing record or source passes here.
    if (pRecord == nullptr || m_pSource == nullptr)
        return cppstring();
    const wchar_t* pKey = nullptr;
    if (pRecord->m_eUserCollectMode == kUserCollectModeFullSpectrum)
        pKey = L"IDSX_FULLSPECTRUM_ERROR";
    else if (pRecord->m_eUserCollectMode == kUserCollectModeDigitalEvents)
        pKey = L"IDSX_DIGRT_ERROR_NO_DIGIN_PROBE";
    if (pKey == nullptr)
        return cppstring();
    // The message carries a placeholder for the source, which is replaced by the source's own
    // description.
    return GTextUtils::StringReplace(
        QBXResourceStrings::StringValueForKey(pKey),
        QBXResourceStrings::StringValueForKey(L"IDSX_CHECK_CONFIG_COLLECT_SOURCE_SUB"),
        m_pSource->GetDescription(false));
}

// Checks the digital sensors of this source against the collection mode and returns the message to
// show, or an empty text if nothing is wrong. Each mode reports a single problem, so the order of
// the tests decides which one the user sees.
cppstring ZIDICollectHandler::CheckDigitalConfigForCollect(GCollectionRecord* pRecord)
{
    GUtils::AssertPreamble(m_pSource != nullptr, __FILE__, __func__, __LINE__, L"No source");
    ZIDIBrain* pManager = DevUZABrain(false);
    if (m_pSource == nullptr || pRecord == nullptr || pManager == nullptr)
        return cppstring();
    const uint64_t nSourceID = m_pSource->GetID();
    const std::vector<ZIDISensor*> vDigital =
        pManager->GetSensorPtrVector(kSensorTypeDigitalInputNotMD, nSourceID);
    // Makes a predicate for one probe type, which lets the searches and the count below share a
    // single test.
    auto isProbe = [](EProbeType eType)
    { return [eType](ZIDISensor* p) { return p->m_SensorRecord.ProbeType == eType; }; };
    const bool bPhotogate = std::any_of(vDigital.begin(), vDigital.end(), isProbe(kProbeTypePhotogate));
    const bool bCounter = std::any_of(vDigital.begin(), vDigital.end(), isProbe(kProbeTypeDigitalCount));
    const auto nPhotogates = std::count_if(vDigital.begin(), vDigital.end(), isProbe(kProbeTypePhotogate));
    auto text = [](const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); };

    cppstring sResult;
    switch (pRecord->m_eUserCollectMode)
    {
    case kUserCollectModeTimeBased:
        if (pRecord->m_bContinuous)
        {
            const bool bDigitalOut = !pManager->GetSensorPtrVector(kProbeTypeDigitalOut, nSourceID).empty();
            const bool bHeat = std::any_of(vDigital.begin(), vDigital.end(),
                                           [](ZIDISensor* p) { return p->IsHeatPulser(); });
            if (bDigitalOut || bPhotogate || bHeat)
                sResult = text(L"IDSX_DIGRT_ERROR_CONTINUOUS_NOT_ALLOWED");
        }
        else if (!vDigital.empty())
        {
            for (uint64_t nOtherID : pManager->DevUZASourceIDs(kStdObjectTypeNone))
            {
                ZIDISource* pOther = ZIDIBrain::GetSourceByID(nOtherID, false);
                if (pOther == nullptr || pOther == m_pSource ||
                    pManager->GetNumSensors(kSensorTypeInput, nOtherID) == 0)
                    continue;
                // A digital sensor cannot be in a timed run when another source with input sensors
                // starts later than this one. With an own delay of 0 ms and another of 500 ms the
                // check fails, and the message names that other source; equal delays pass.
                if (m_pSource->GetStartCollectionSynchDelayMs() < pOther->GetStartCollectionSynchDelayMs())
                {
                    sResult = GTextUtils::StringReplace(text(L"IDSX_DIGRT_ERROR_TIME_BASED_BAD_SYNC"),
                                                        text(L"IDSX_DIGITALRT_SECOND_SOURCE_SUB"),
                                                        pOther->GetDescription(false));
                    break;
                }
            }
        }
        // The rate and the device family's own check matter only if nothing above has objected;
        // otherwise they would replace the first message.
        if (sResult.empty())
        {
            // The limit itself is allowed: with 800, a delta-t of 800 passes and 801 is refused.
            // The handler's own check runs only when this one has passed.
            if (bCounter && pRecord->m_fDeltaT > m_nMaxCounterDeltaT)
                sResult = GTextUtils::StringReplace(text(L"IDSX_DIGRT_ERROR_DIGITAL_ONLY_TOO_SLOW"),
                                                    text(L"IDSX_DIGRT_MIN_RATE_SUB"),
                                                    GTextUtils::LongToCPPString(m_nMaxCounterDeltaT));
            else
                sResult = CheckDigitalTimeBasedConfig(pRecord);
        }
        break;
    case kUserCollectModeEventsWithEntry:
        if (bPhotogate)
            sResult = text(L"IDSX_DIGRT_ERROR_EWE");
        break;
    case kUserCollectModeSelectedEvents:
        if (bPhotogate)
            sResult = text(L"IDSX_DIGRT_ERROR_SELECTED_EVENTS");
        break;
    case kUserCollectModeDigitalEvents:
        // Having no digital sensor is reported first, then a counter, then too many photogates.
        // Exactly one photogate passes, two do not.
        if (vDigital.empty())
            sResult = text(L"IDSX_DIGRT_ERROR_NO_DIGIN_PROBE");
        else if (bCounter)
            sResult = text(L"IDSX_DIGRT_ERROR_RAD");
        else if (nPhotogates >= 2)
            sResult = text(L"IDSX_DIGRT_ERROR_TOO_MANY_PG");
        break;
    case kUserCollectModeFullSpectrum:
        sResult = GTextUtils::StringReplace(text(L"IDSX_FULLSPECTRUM_ERROR"),
                                            text(L"IDSX_CHECK_CONFIG_COLLECT_SOURCE_SUB"),
                                            m_pSource->GetDescription(false));
        break;
    default:
        break;
    }
    // Fills in the source's name once for all modes, so the cases above may leave that placeholder
    // in their messages.
    return GTextUtils::StringReplace(sResult, text(L"IDSX_DIGITALRT_SOURCE_SUB"),
                                     m_pSource->GetDescription(false));
}

// ---- Defaults a device family overrides

bool ZIDICollectHandler::ResponsibleForAutoID()
{
    return true;
}

bool ZIDICollectHandler::IsSensorSupportedByCollectHandler(ZIDISensor*)
{
    return true;
}

uint64_t ZIDICollectHandler::GetDefaultPendingDataCirBufSize()
{
    return 5000;
}

int64_t ZIDICollectHandler::DoRetrieveData()
{
    // The base reads nothing and returns 0, which keeps the worker's loop going; a device family
    // supplies the real pass.
    return 0;
}

void ZIDICollectHandler::DoThreadRestart()
{
}

void ZIDICollectHandler::DoThreadStop()
{
}

double ZIDICollectHandler::GetRealDeltaT()
{
    // There is no sensible default, so a call that arrives here is reported as an error. A device
    // family whose step is asked for has to override this.
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"The handler has no real delta-t");
    return 0;
}

bool ZIDICollectHandler::IsNeedRestartOnAnalogOutChange()
{
    return false;
}

bool ZIDICollectHandler::IsBuiltinCollectHandler()
{
    return false;
}

cppstring ZIDICollectHandler::CheckDigitalTimeBasedConfig(GCollectionRecord*)
{
    return cppstring();
}

int64_t ZIDICollectHandler::DoProcessCollectBuffer()
{
    // Unlike the empty steps around it, the base answers -1, so a caller can tell that no buffer
    // was processed.
    return -1;
}

bool ZIDICollectHandler::FinishRetrieval()
{
    return false;
}

int64_t ZIDICollectHandler::DoRequestCollectPoints()
{
    return 0;
}

bool ZIDICollectHandler::IsUsingPCClock()
{
    // False makes PrepareForStart work out the rows to skip from the sources' start delays; an
    // override that returns true turns that off.
    return false;
}

void ZIDICollectHandler::SetupSensorCollectionVectors()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    // On this early return the lists of the previous preparation stay as they were.
    if (pManager == nullptr || m_pSource == nullptr)
        return;
    const uint64_t nSourceID = m_pSource->GetID();
    // The lists hold plain pointers to sensors that the handler does not own, so they are filled
    // anew at each preparation.
    m_vAnalogAndMDSensors = pManager->GetSensorPtrVector(kSensorTypeAnalogInputAndMD, nSourceID);
    m_vDigitalSensors = pManager->GetSensorPtrVector(kSensorTypeDigitalInputNotMD, nSourceID);
    m_vInputSensors = pManager->GetSensorPtrVector(kSensorTypeInput, nSourceID);
}

uint64_t ZIDICollectHandler::GetNumberOfInputSensorsForHandler()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    // Counts by the same sensor type and source ID as MakeSharedData, so an override that collects
    // fewer sensors has to keep the two in step.
    return pManager != nullptr && m_pSource != nullptr
               ? pManager->GetNumSensors(kSensorTypeInput, m_pSource->GetID())
               : 0;
}
