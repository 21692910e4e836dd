// Live readouts between collections, every 500 ms, and the one-second ticks of an averaged keep.
#include "Acquisition/ZIDIBrain.h"

#include "App/Services/GProgressMonitor.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDICollectHandler.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/SChannelReadout.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>

// True as soon as one source qualifies. Placeholders and sources that are collecting are passed
// over, even if they report live readouts, so during a collection on every source the answer is
// false.
bool ZIDIBrain::IsGettingLiveReadouts() const
{
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        const ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource != nullptr && !pSource->IsOfflinePlaceholder() && !pSource->RUDIsCollecting() &&
            pSource->RUDIsGettingLiveReadouts())
            return true;
    }
    return false;
}

void ZIDIBrain::StartLiveReadouts()
{
    // Being static, the setting is read at the first call only and kept while the program runs.
    // Any text other than ON switches live readouts off for everyone, whatever the user chose.
    static const bool bEnabled = QBXResourceStrings::StringValueForKey(L"IDSX_ENABLE_LIVEREADOUTS") == L"ON";
    if (m_bCollecting || m_bRemoteDataCheckPending || !m_bUserLiveReadouts || !bEnabled)
        return;
    const std::vector<uint64_t> vOnline = GetOnlineRUDSourceIDs(kStdObjectTypeNone);
    // While the sensor-conflict dialog runs it asks the devices itself, which a live thread would hold.
    if (!IsAllFirmwareUpdated() || m_bSensorConflictDialogRunning)
        return;
    for (uint64_t nID : vOnline)
        if (ZIDISource* pSource = GetSourceByID(nID, false))
            pSource->RUDStartLiveReadouts();
    // With no source online there is nothing to show, so the timer stays off.
    if (!vOnline.empty())
        StartUIUpdateTimer(true);
}

void ZIDIBrain::StopLiveReadouts()
{
    StopUIUpdateTimer();
    bool bWereReading = false;
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
        if (ZIDISource* pSource = GetSourceByID(nID, false))
        {
            // Asked before the stop, because it tells whether this source was still reading. Once
            // one source has said yes the rest are not asked, but each of them is still stopped.
            bWereReading = bWereReading || pSource->RUDIsGettingLiveReadouts();
            pSource->RUDStopLiveReadouts();
        }
    // Lets the handlers' threads finish a live read and the displays show the stop; with none reading
    // there is nothing to wait for or to show.
    if (!bWereReading)
        return;
    GUtils::OSSleep(50);
    GMessenger::AppMessage(GMsg::kUpdateDisplays, nullptr);
}

void ZIDIBrain::DoLiveReadoutsUIUpdate()
{
    if (!IsGettingLiveReadouts() || !GApplicationServices::Get().CanUpdateUI())
        return;
    // One record is shared by all the sources in the loop, so the set-up below runs at most once
    // per update, however many of them report a change.
    SPollingChange change;
    const std::vector<uint64_t> vOnline = GetOnlineRUDSourceIDs(kStdObjectTypeNone);
    for (uint64_t nID : vOnline)
        if (ZIDISource* pSource = GetSourceByID(nID, false))
            pSource->RUDProcessLiveReadoutData(&change);
    if (!vOnline.empty() && change.m_bChanged)
    {
        if (m_bAutoSetupLiveInterfaces)
            AutoSetupAllLiveInterfaces(false);
        // The readouts may have ended during the processing or the set-up above. They are started
        // again only if the user still wants them, and StartLiveReadouts applies its own checks,
        // such as no collection running.
        if (m_bUserLiveReadouts && !IsGettingLiveReadouts())
            StartLiveReadouts();
    }
    int32_t nWhat = 6;
    GMessenger::AppMessage(GMsg::kUpdateDisplays, &nWhat);
    GMessenger::AppMessage(GMsg::kLiveReadoutsChanged, nullptr);
}

void ZIDIBrain::UserTurnOnLiveReadouts()
{
    // Set before the call, since StartLiveReadouts returns at once while the flag is false. During
    // a collection only the wish is stored.
    m_bUserLiveReadouts = true;
    if (!m_bCollecting)
        StartLiveReadouts();
}

int64_t ZIDIBrain::UserTurnOffLiveReadouts()
{
    if (IsGettingLiveReadouts())
        StopLiveReadouts();
    m_bUserLiveReadouts = false;
    // Both messages go out even when nothing was being read, because the user's choice itself has
    // changed.
    GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateInterfaceLiveReadouts, nullptr);
    return GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
}

void ZIDIBrain::ClearLiveValuesNotReadLive()
{
    // Which columns show readouts is the application's preference: without it there is none to go by.
    GDataSet* pLatest = GetLatestDataSetPtr();
    if (pLatest == nullptr || GApplicationServices::Get().GetApplicationObject() == nullptr)
        return;
    for (const ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeAll, 0))
    {
        const std::vector<uint64_t> vSensorColumns = pSensor->GetSensorColumnIDs();
        // Besides skipping sensors that are still read live, this test guarantees that front()
        // below has an element.
        if (vSensorColumns.empty() ||
            IsChannelDoingLiveReadout(pSensor->m_nSourceID, pSensor->m_nChannelIndex))
            continue;
        // In the data set's order, the sensor's column before those computed from it.
        for (uint64_t nID : pLatest->GetColumnIDs(true))
        {
            GColumn* pColumn = pLatest->GetColumn(nID);
            // A column already at NaN has no live value to clear, so its listeners are spared a
            // message.
            if (pColumn == nullptr || !pColumn->IsDependentOn(vSensorColumns.front()) ||
                std::isnan(pColumn->m_fLiveValue))
                continue;
            pColumn->ClearLiveDataValue();
            SChannelReadout readout;
            // Taken after the clearing, so listeners receive the cleared state and not the last
            // reading.
            readout.m_fValue = pColumn->m_fLiveValue;
            readout.m_nColumnID = nID;
            pColumn->Broadcast(GMsg::kLiveValueChanged, &readout);
        }
    }
}

// Counts down to a single keep. Starting from 3, the calls that find 3 and 2 only move the
// progress on; the call that finds 1 leaves 0 and keeps the value. A call that finds 0 leaves it
// at 0, since the unsigned count would otherwise wrap round, and keeps nothing.
void ZIDIBrain::DoAverageDataTimer()
{
    const uint64_t nTicks = m_nAveragingTicksLeft;
    m_nAveragingTicksLeft = nTicks > 0 ? nTicks - 1 : 0;
    if (nTicks != 1)
    {
        if (m_pAveragingProgress)
        {
            m_pAveragingProgress->SetMonitorProgress(m_pAveragingProgress->GetMonitorProgress() + 1);
            m_pAveragingProgress->OSUpdateMonitor();
        }
        return;
    }
    // The timer and the progress display are gone before the value is kept, while m_bAveraging
    // stays true until KeepValue has returned, so code run from there still sees an averaged keep.
    StopAverageDataTimer();
    KeepValue();
    m_bAveraging = false;
}

// Ends the ticking only: no value is kept, and m_bAveraging and the tick count are left to the
// caller.
void ZIDIBrain::StopAverageDataTimer()
{
    m_AveragingTimer.OSStopTimer();
    m_pAveragingProgress.reset();
}
