// The source's firmware version and update thread, heat pulses and the control-unit lines.
#include "Acquisition/GFirmwareUpdater.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "Collection/ZIDICollectHandler.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "FileFormat/GFileRef.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
constexpr uint32_t kQueuedCommandTimeoutMs = 10;
constexpr uint64_t kDefaultPulseMs = 1000;

double RoundToSixDigits(double fValue)
{
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out << fValue;
    std::wistringstream in(out.str());
    in.imbue(std::locale::classic());
    double fRounded = fValue;
    in >> fRounded;
    return fRounded;
}

// Without bAssert a missing column is no fault: a source going away may outlive its sensors' columns.
GColumn* HeatColumn(const ZIDISource& source, uint64_t nChannelIndex, bool bAssert = true)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    // A null manager turns into the ID 0, and the cast below gives null for an object that is no
    // column, so callers have just one failure to test for.
    const uint64_t nColumnID =
        pManager != nullptr ? pManager->GetDataObjectIDByChannelIndex(source.GetID(), nChannelIndex) : 0;
    auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
    if (bAssert)
        GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"No heat column");
    return pColumn;
}

void AnnounceRow(GColumn* pColumn, uint64_t nRow)
{
    SColumnDataChange change;
    // First and last row are the same, a range of one row. The record lives on the stack, so its
    // address is good only until Broadcast returns.
    change.m_nColumnID = pColumn->GetID();
    change.m_nFirstRow = nRow;
    change.m_nLastRow = nRow;
    change.m_bRangeOnly = true;
    pColumn->Broadcast(GMsg::kColumnRangeChanged, &change);
}

// The primary column of the latest data set while the manager collects; null otherwise.
GColumn* CollectingPrimaryColumn()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr || !pManager->m_bCollecting)
        return nullptr;
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    if (!GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set"))
        return nullptr;
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(pLatest->GetPrimaryColumnID()));
}

std::vector<ZIDISensor*> HeatPulsers(const ZIDISource& source)
{
    // Without a manager the list is empty, so the loops over it simply do nothing.
    ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr ? pManager->GetSensorPtrVector(
                                     cppstring(ZIDICommon::k_sHeatPulserSensorIDName), source.GetID())
                               : std::vector<ZIDISensor*>();
}
} // namespace

// ---- Firmware

void ZIDISource::SetFirmwareVersion(double fVersion)
{
    // Rounded before the text is made, so the number and the string come from the same value.
    m_fFirmwareVersion = RoundToSixDigits(fVersion);
    m_sFirmwareVersion = GTextUtils::RealToCPPString(m_fFirmwareVersion, 3, kFloatStyleGeneral, false);
}

cppstring ZIDISource::FindFirmwareFileName(const cppstring& sPattern)
{
    const GFileRef folder(GUtils::OSGetSupportFolder());
    const int32_t nDivisor = static_cast<int32_t>(GetFirmwareVersionDivisor());
    cppstring sBest;
    double fBest = 0.0;
    for (const cppstring& sName : folder.GetMatchingFiles(sPattern, false))
    {
        const double fVersion = GTextUtils::GetVersionFromBaseName(sName, sPattern, nDivisor);
        // Starting from 0 with a strict comparison means a file whose version reads as 0 is never
        // chosen, the first of two equal versions stays, and no match leaves the name empty.
        // Versions 1.02, 1.1 and 1.1 give the second file.
        if (fVersion > fBest)
        {
            fBest = fVersion;
            sBest = sName;
        }
    }
    return sBest;
}

double ZIDISource::FindFirmwareFileVersion(const cppstring& sPattern)
{
    // The name comes from GetFirmwareFileName, not from a search with sPattern; the pattern only
    // serves to read the version out of that name. The result is rounded as in SetFirmwareVersion,
    // so the two can be compared.
    const cppstring sName = GetFirmwareFileName();
    if (sName.empty())
        return 0.0;
    return RoundToSixDigits(GTextUtils::GetVersionFromBaseName(
        sName, sPattern, static_cast<int32_t>(GetFirmwareVersionDivisor())));
}

// Expects the caller to hold the device lock, which passes to the updater's thread and comes back
// in FinishFirmwareUpdate, or here when the thread does not start. A second call during an update
// does nothing.
void ZIDISource::StartFirmwareUpdate()
{
    if (m_pFirmwareUpdaterThread != nullptr)
        return;
    if (!GUtils::AssertPreamble(m_pDevice != nullptr, __FILE__, __func__, __LINE__, L"No device"))
        return;
    m_pFirmwareUpdateManager = DevUZABrain(true);
    // One pass, the whole update, even when a stop is asked for before it begins: joining the thread
    // then waits for the update instead of skipping it.
    m_pFirmwareUpdaterThread = new GQBXThread(&GFirmwareUpdater::gThreadMainFunction, nullptr, nullptr,
                                              &GFirmwareUpdater::gLockThreadFunction,
                                              &GFirmwareUpdater::gUnlockThreadFunction, this, nullptr, true);
    // The updater's thread takes the device from here on.
    m_pDevice->UnlockDevice();
    m_bFirmwareUpdating = true;
    // Counted before the thread starts, so that a quick update cannot be over before it has been
    // counted.
    if (m_pFirmwareUpdateManager != nullptr)
        m_pFirmwareUpdateManager->m_nFirmwareUpdatesRunning.fetch_add(1);
    if (!m_pFirmwareUpdaterThread->OSStartThread(kThreadPriorityNormal))
    {
        // The thread never ran, so each step above is undone here: the count, the thread object,
        // the device lock and the flag.
        if (m_pFirmwareUpdateManager != nullptr)
            m_pFirmwareUpdateManager->m_nFirmwareUpdatesRunning.fetch_sub(1);
        delete m_pFirmwareUpdaterThread;
        m_pFirmwareUpdaterThread = nullptr;
        m_pDevice->LockDevice(1);
        m_bFirmwareUpdating = false;
    }
}

void ZIDISource::FinishFirmwareUpdate()
{
    if (m_pFirmwareUpdaterThread == nullptr)
        return;
    // Cleared before the join, since OSStopThread does not return until the thread has ended.
    m_pFirmwareUpdaterThread->m_bRunning.store(false);
    // Joins: a thread still updating is waited for to the end of its one pass, the whole update.
    m_pFirmwareUpdaterThread->OSStopThread();
    delete m_pFirmwareUpdaterThread;
    // A null pointer is what lets StartFirmwareUpdate begin another update.
    m_pFirmwareUpdaterThread = nullptr;
    if (GUtils::AssertPreamble(m_pDevice != nullptr, __FILE__, __func__, __LINE__, L"No device"))
        m_pDevice->LockDevice(1);
    // Falls only after the device lock has been asked for again, in the same order as after a
    // failed start.
    m_bFirmwareUpdating = false;
}

// ---- Device commands

void ZIDISource::RunDeviceCommand(SDeferredCommand command)
{
    // During a collection the command is queued on the first handler that is not built in. With no
    // run, or only built-in handlers, it is carried out here before the function returns.
    ZIDICollectHandler* pHandler = RUDIsCollecting() ? RUDGetFirstNonBuiltinCollectHandlerPtr() : nullptr;
    if (pHandler != nullptr)
    {
        command.m_nTimeoutMs = kQueuedCommandTimeoutMs;
        pHandler->AddDeferredCommand(command);
        return;
    }
    // A named object, so it lives to the end of the function and spans the direct call below.
    StStopRUDActivity stopActivity;
    command.m_nTimeoutMs = static_cast<uint32_t>(RUDGetWakeupTimeout());
    ProcessDeferredCommand(command);
}

void ZIDISource::SetSWBLineConfiguration(unsigned long nChannelIndex, unsigned long nConfiguration)
{
    SDeferredCommand command;
    command.m_nKind = kCommandLineConfiguration;
    command.m_nChannelIndex = nChannelIndex;
    command.m_nValue = static_cast<int64_t>(nConfiguration);
    RunDeviceCommand(command);
}

void ZIDISource::TurnOffAllSWBLines(unsigned long nChannelIndex)
{
    SDeferredCommand command;
    command.m_nKind = kCommandPowerOff;
    command.m_nChannelIndex = nChannelIndex;
    // Carried out at once on the calling thread, also during a collection, and with the command's
    // default timeout. DoHeatOff sends the same kind of command through RunDeviceCommand, which
    // may queue it.
    ProcessDeferredCommand(command);
}

// ---- Heat pulser

void ZIDISource::OnHeat()
{
    for (ZIDISensor* pSensor : HeatPulsers(*this))
    {
        const uint64_t nChannel = pSensor->m_nChannelIndex;
        bool bQueued = false;
        for (SHeatPulserTimerInfo& info : m_vHeatPulserTimers)
        {
            if (info.m_nChannelIndex == nChannel)
            {
                // The channel is already pulsing, so the request is only counted; OnTurnHeatOff
                // starts the extra pulse when the current one ends.
                ++info.m_nPulsesLeft;
                bQueued = true;
                break;
            }
        }
        if (bQueued)
            continue;
        const std::vector<double> vCoefficients = pSensor->GetCalibrationCoefficients();
        uint64_t nPulseMs = kDefaultPulseMs;
        // The first coefficient is the pulse length in seconds: 2.5 gives 2500 ms, and 0.2505
        // gives 250 ms as the fraction is cut off. A missing, zero or negative one leaves 1000 ms.
        if (!vCoefficients.empty() && vCoefficients[0] > 0)
            nPulseMs = static_cast<uint64_t>(static_cast<int32_t>(1000.0 * vCoefficients[0]));
        DoHeatPulse(static_cast<unsigned long>(nChannel));
        // The reference holds only until the vector next grows, so it is not kept beyond this pass
        // of the loop. The timer is on the heap and keeps its address when entries move.
        SHeatPulserTimerInfo& info = m_vHeatPulserTimers.emplace_back();
        info.m_nChannelIndex = nChannel;
        info.m_pPulseTimer = std::make_unique<GQBXTimer>();
        // The channel number itself travels in the pointer argument. It is not an address and must
        // not be dereferenced, and nothing has to outlive the timer for it.
        info.m_pPulseTimer->Initialize(static_cast<int>(nPulseMs), this, GMsg::kHeatPulseTimer,
                                       reinterpret_cast<void*>(static_cast<uintptr_t>(nChannel)));
        info.m_pPulseTimer->OSStartTimer();
    }
}

void ZIDISource::OnTurnHeatOff(unsigned long nChannelIndex)
{
    const uint64_t nChannel = nChannelIndex;
    // A default-constructed entry's index stands for no channel. TurnOffHeatPulsers can pass it
    // for an entry already spent, and then no command goes to the device.
    if (nChannel != SHeatPulserTimerInfo().m_nChannelIndex)
        DoHeatOff(nChannelIndex);
    for (SHeatPulserTimerInfo& info : m_vHeatPulserTimers)
    {
        if (info.m_nChannelIndex != nChannel)
            continue;
        // With 2 pulses left, three calls run off and on (1 left), off and on (0 left), then off
        // for good. The timer is left alone until that last call.
        if (info.m_nPulsesLeft < 1)
        {
            if (info.m_pPulseTimer)
                info.m_pPulseTimer->OSStopTimer();
            info.m_pPulseTimer.reset();
            // The entry stays in the list but no longer matches its channel, so the next OnHeat
            // starts a fresh pulse instead of adding to a stopped one.
            info.m_nChannelIndex = SHeatPulserTimerInfo().m_nChannelIndex;
        }
        else
        {
            DoHeatPulse(nChannelIndex);
            --info.m_nPulsesLeft;
        }
        break;
    }
}

void ZIDISource::TurnOffHeatPulsers()
{
    while (!m_vHeatPulserTimers.empty())
    {
        // Zeroed first, or OnTurnHeatOff would switch the heat on again for a waiting pulse. That
        // method takes the first match, which is this front entry.
        m_vHeatPulserTimers.front().m_nPulsesLeft = 0;
        OnTurnHeatOff(static_cast<unsigned long>(m_vHeatPulserTimers.front().m_nChannelIndex));
        m_vHeatPulserTimers.erase(m_vHeatPulserTimers.begin());
    }
}

void ZIDISource::DoHeatPulse(unsigned long nChannelIndex)
{
    GColumn* pHeat = HeatColumn(*this, nChannelIndex);
    // The live value shows the heat as on even outside a collection, and the command below is sent
    // whether or not the column was found.
    if (pHeat != nullptr)
        pHeat->SetLiveDataValue(1.0);
    SDeferredCommand command;
    command.m_nKind = kCommandPowerOn;
    command.m_nChannelIndex = nChannelIndex;
    RunDeviceCommand(command);
    const GColumn* pPrimary = CollectingPrimaryColumn();
    if (pPrimary == nullptr || pHeat == nullptr)
        return;
    // The pulse is booked on the newest row of the primary column. The test keeps the unsigned
    // subtraction from wrapping when there are no rows yet, and row 0 is used.
    const uint64_t nRow = pPrimary->GetNumCells() > 0 ? pPrimary->GetNumCells() - 1 : 0;
    double fCount = 0.0;
    // A cell without a valid value counts as 0, so the first pulse in a row stores 1 and a second
    // one in the same row stores 2.
    if (!pHeat->GetValidCellValue(nRow, &fCount, true))
        fCount = 0.0;
    pHeat->SetCellValue(nRow, fCount + 1.0);
    AnnounceRow(pHeat, nRow);
}

void ZIDISource::DoHeatOff(unsigned long nChannelIndex)
{
    SDeferredCommand command;
    command.m_nKind = kCommandPowerOff;
    command.m_nChannelIndex = nChannelIndex;
    RunDeviceCommand(command);
    // Only the live value returns to 0; the pulse counts stored in the rows stay.
    if (GColumn* pHeat = HeatColumn(*this, nChannelIndex, false))
        pHeat->SetLiveDataValue(0.0);
}

void ZIDISource::InitializeHeatColumnsForCollection()
{
    if (CollectingPrimaryColumn() == nullptr)
        return;
    for (ZIDISensor* pSensor : HeatPulsers(*this))
    {
        GColumn* pHeat = HeatColumn(*this, pSensor->m_nChannelIndex);
        // A pulse already counted in the first row is kept; only a cell without a valid value is
        // filled with NaN.
        if (pHeat == nullptr || pHeat->IsCellValidValue(0))
            continue;
        pHeat->SetCellValue(0, std::numeric_limits<double>::quiet_NaN());
        AnnounceRow(pHeat, 0);
    }
}

void ZIDISource::PostProcessHeatColumnsAfterCollection()
{
    // Gives null once the manager's collecting flag is down, so this has to run while the flag is
    // still set.
    const GColumn* pPrimary = CollectingPrimaryColumn();
    if (pPrimary == nullptr || pPrimary->GetNumCells() == 0)
        return;
    // The row count is known to be above zero here, so this cannot wrap: 120 rows give row 119. A
    // count already in that row is kept.
    const uint64_t nRow = pPrimary->GetNumCells() - 1;
    for (ZIDISensor* pSensor : HeatPulsers(*this))
    {
        GColumn* pHeat = HeatColumn(*this, pSensor->m_nChannelIndex);
        if (pHeat == nullptr || pHeat->IsCellValidValue(nRow))
            continue;
        pHeat->SetCellValue(nRow, std::numeric_limits<double>::quiet_NaN());
        AnnounceRow(pHeat, nRow);
    }
}
