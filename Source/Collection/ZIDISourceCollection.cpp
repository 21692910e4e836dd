// A source's collection control: each step fanned out to its collect handlers in list order.
#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "Collection/ZIDICollectHandler.h"
#include "Collection/ZIDISource.h"
#include "Data/GQBXData.h"
#include "Objects/GMessenger.h"

#include <algorithm>
#include <cmath>

namespace
{
// Both the name and the line are passed in, so a failed check is reported at the calling method
// and not at this helper.
void AssertHandler(const ZIDICollectHandler* pHandler, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(pHandler != nullptr, __FILE__, pFunction, nLine, L"Null collect handler");
}
} // namespace

bool ZIDISource::RUDIsCollecting() const
{
    // The empty-list test must stay ahead of the front() call below, because front() on an empty
    // vector is undefined. The device pointer is likewise tested before IsOpen() is called on it.
    if (m_PortRef.m_ePortType == kPortTypeNone || m_pDevice == nullptr || !m_pDevice->IsOpen() ||
        m_vCollectHandlers.empty())
        return false;
    // The first handler speaks for the whole source and the loop asserts that the others agree, so
    // handlers have to be started and stopped as a group. If one differs, the assertion reports it
    // and the first handler's state is still the answer.
    const bool bFirst = m_vCollectHandlers.front()->IsCollectThreadStarted();
    for (const ZIDICollectHandler* pHandler : m_vCollectHandlers)
        GUtils::AssertPreamble(pHandler->IsCollectThreadStarted() == bFirst, __FILE__, __func__, __LINE__,
                               L"Collect handlers disagree");
    return bFirst;
}

bool ZIDISource::RUDIsGettingLiveReadouts() const
{
    if (m_PortRef.m_ePortType == kPortTypeNone || m_pDevice == nullptr || !m_pDevice->IsOpen() ||
        m_vCollectHandlers.empty())
        return false;
    const bool bFirst = m_vCollectHandlers.front()->IsLiveReadoutsRunning();
    for (const ZIDICollectHandler* pHandler : m_vCollectHandlers)
        GUtils::AssertPreamble(pHandler->IsLiveReadoutsRunning() == bFirst, __FILE__, __func__, __LINE__,
                               L"Collect handlers disagree");
    return bFirst;
}

// Returns the result of the last handler prepared here. The initial -1 survives when the list is
// empty or when every handler's thread is already started, since such handlers are skipped.
int64_t ZIDISource::RUDPrepareToStart()
{
    m_bEWEDisplayRefreshed = false;
    int64_t nResult = -1;
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        AssertHandler(pHandler, __func__, __LINE__);
        if (!pHandler->IsCollectThreadStarted())
            nResult = pHandler->PrepareForStart();
    }
    SetZeroAtCollection();
    return nResult;
}

void ZIDISource::RUDSynchronizedStart()
{
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        AssertHandler(pHandler, __func__, __LINE__);
        pHandler->SynchronizedStart();
    }
}

void ZIDISource::RUDSynchronizedStartCleanup()
{
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        AssertHandler(pHandler, __func__, __LINE__);
        pHandler->SynchronizedStartCleanup();
    }
}

void ZIDISource::SetStartTime(double fTime)
{
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        AssertHandler(pHandler, __func__, __LINE__);
        pHandler->SetStartTime(fTime);
    }
}

// The heat columns and the discard flag are reset before any handler starts, so a discard left
// from an earlier run can't apply to the first points of this one.
void ZIDISource::RUDStartCollection()
{
    InitializeHeatColumnsForCollection();
    m_bDiscardCollectedData = false;
    StartCollection();
}

void ZIDISource::StartCollection()
{
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        AssertHandler(pHandler, __func__, __LINE__);
        pHandler->StartCollection();
    }
}

void ZIDISource::RUDStopCollection()
{
    PostProcessHeatColumnsAfterCollection();
    // The handlers' last points are discarded too when the run's are.
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
        if (pHandler != nullptr)
            pHandler->StopCollection();
    // Cleared only after the loop. If it were reset earlier, handlers still stopping would see a
    // run whose data is to be kept.
    m_bDiscardCollectedData = false;
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    // Only the two event modes announce the stop, and they do so once the handlers have been told
    // to stop.
    if (pRecord != nullptr && (pRecord->m_eUserCollectMode == kUserCollectModeEventsWithEntry ||
                               pRecord->m_eUserCollectMode == kUserCollectModeSelectedEvents))
        GMessenger::AppMessage(GMsg::kSourceCollectionStopped, nullptr);
}

// The first unfinished handler settles the answer. An empty handler list counts as complete.
bool ZIDISource::IsCollectionComplete() const
{
    for (const ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        AssertHandler(pHandler, __func__, __LINE__);
        if (!pHandler->IsCollectionComplete())
            return false;
    }
    return true;
}

void ZIDISource::RepeatStop()
{
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        AssertHandler(pHandler, __func__, __LINE__);
        pHandler->RepeatStop();
    }
}

// A handler returning 0 ends the pass: later handlers are not asked, while earlier ones have
// already done their first step. RepeatStart2 has no such check, so the result has to be looked at
// between the two. An empty list gives true.
bool ZIDISource::RepeatStart1()
{
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        AssertHandler(pHandler, __func__, __LINE__);
        if (pHandler->RepeatStart1() == 0)
            return false;
    }
    return true;
}

void ZIDISource::RepeatStart2()
{
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        AssertHandler(pHandler, __func__, __LINE__);
        pHandler->RepeatStart2();
    }
}

// A false answer can also mean that a busy handler's lock was not obtained within 25 ms, so it
// does not prove that there is no data. Handlers after that one are not examined in that call.
bool ZIDISource::RUDIsCollectedDataAvailable()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    const bool bWaiting = pManager != nullptr && pManager->m_bWaitingForKeyboardTrigger.load();
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        if (pHandler == nullptr)
            continue;
        // The state is sampled once and reused for the unlock. Asking the handler again later
        // could give another answer if its thread ended in between, leaving a lock held or
        // releasing one that was not taken.
        const bool bBusy =
            pHandler->IsCollectThreadStarted() || bWaiting || pHandler->IsLiveReadoutsRunning();
        if (bBusy && !pHandler->LockSharedData(25))
            return false;
        bool bFound = false;
        for (const SSharedData& block : pHandler->SharedData())
            if (!block.m_vValues.empty())
            {
                // Leaves the block loop without returning, so that the lock is given back below
                // before the result goes out.
                bFound = true;
                break;
            }
        if (bBusy)
            pHandler->UnlockSharedData();
        if (bFound)
            return true;
    }
    return false;
}

// Does nothing during a collection or when readouts already run, so repeated calls are harmless to
// a running worker. The device is switched to text mode and its pending input and output cleared
// before the first handler starts.
void ZIDISource::RUDStartLiveReadouts()
{
    if (RUDIsCollecting() || RUDIsGettingLiveReadouts())
        return;
    if (!GUtils::AssertPreamble(m_pDevice != nullptr, __FILE__, __func__, __LINE__, L"No device"))
        return;
    bool bText = true;
    // The message carries the address of a local, which is valid only until this method returns.
    m_pDevice->Message(GMsg::kSetDeviceTextMode, &bText);
    m_pDevice->ClearIO();
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        if (pHandler == nullptr)
            continue;
        // The shared blocks must exist before the readouts that fill them are started.
        pHandler->MakeSharedData();
        pHandler->StartLiveReadouts();
    }
}

void ZIDISource::RUDStartCalibrationLiveReadouts()
{
    // Set ahead of the start so that the flag is already in place when the handlers begin. It
    // stays set even if the start returns early, until RUDStopLiveReadouts clears it.
    m_bCalibrationLiveReadouts = true;
    RUDStartLiveReadouts();
}

void ZIDISource::RUDStopLiveReadouts()
{
    // Cleared before the early return, so calibration mode ends even when no readouts are running.
    m_bCalibrationLiveReadouts = false;
    if (!RUDIsGettingLiveReadouts())
        return;
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
        if (pHandler != nullptr)
            pHandler->StopLiveReadouts();
    // The pause sits between stopping the handlers and clearing the device, so input that arrives
    // while a family waits here is cleared too.
    RUDSleepAfterStoppingLiveReadouts();
    if (m_pDevice != nullptr)
        m_pDevice->ClearIO();
}

double ZIDISource::RUDGetLastReadoutForChannel(unsigned long nChannelIndex)
{
    StStopRUDActivity pause;
    for (const SChannelReadout& readout : m_vLastReadouts)
    {
        // The sign test comes first because the cast would turn -1 into a huge index, 4294967295
        // where unsigned long has 32 bits.
        if (readout.m_nChannel < 0 || static_cast<unsigned long>(readout.m_nChannel) != nChannelIndex)
            continue;
        // A column's live value takes precedence; the value stored with the readout serves when
        // the ID leads to no such column.
        if (const auto* pColumn = dynamic_cast<const GQBXData*>(GetStdObjectPtr(readout.m_nColumnID)))
            return pColumn->m_fLiveValue;
        return readout.m_fValue;
    }
    // NaN marks a channel without a readout. It compares unequal even to itself, so callers need
    // std::isnan to detect it.
    return std::nan("");
}

// The timeout applies to each handler separately: three handlers at 100 ms can take up to 300 ms.
// On failure the locks already taken stay held and recorded, so UnlockAllSharedData must follow a
// false result as well. If the second of three times out, only the first is on the list.
bool ZIDISource::LockAllSharedData(unsigned long nTimeoutMs)
{
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        if (pHandler == nullptr)
            continue;
        if (!pHandler->LockSharedData(static_cast<long>(nTimeoutMs)))
            return false;
        m_vSharedDataLocked.push_back(pHandler);
    }
    return true;
}

void ZIDISource::UnlockAllSharedData()
{
    // A lock that was never taken is not the caller's to give back, and may be a worker's: only the ones
    // taken here are unlocked, of the handlers the source still has.
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
        if (std::find(m_vSharedDataLocked.begin(), m_vSharedDataLocked.end(), pHandler) !=
            m_vSharedDataLocked.end())
            pHandler->UnlockSharedData();
    m_vSharedDataLocked.clear();
}

void ZIDISource::ClearSharedData()
{
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        AssertHandler(pHandler, __func__, __LINE__);
        pHandler->ClearSharedData();
    }
}

bool ZIDISource::IsPauseAfterKeep()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    if (pRecord == nullptr || (pRecord->m_eUserCollectMode != kUserCollectModeEventsWithEntry &&
                               pRecord->m_eUserCollectMode != kUserCollectModeSelectedEvents))
        return false;
    // The manager needs no null test here, because a record can only have come from a non-null
    // manager.
    return !pManager->GetSensorPtrVector(kProbeTypeDigitalCount, GetID()).empty();
}

// The stop has to come first: RUDPrepareToStart passes over handlers whose thread is still
// started. The remaining calls then repeat the normal start sequence.
void ZIDISource::ResumeAfterKeep()
{
    RUDStopCollection();
    RUDPrepareToStart();
    RUDSynchronizedStart();
    RUDSynchronizedStartCleanup();
    RUDStartCollection();
}

void ZIDISource::ProcessDeferredCommand(const SDeferredCommand&)
{
}
