#include "OlderInterfaces/Benchlink/ZIDICollectHandlerNRT.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GDeviceIO.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkInputStreams.h"
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkNRTMultiQuery.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>

namespace
{
constexpr long kSharedDataLockMs = 100;
constexpr int64_t kRepeatWaitMs = 3000;
constexpr uint64_t kRepeatPollMs = 10;
} // namespace

ZIDICollectHandlerNRT::ZIDICollectHandlerNRT(ZIDIBenchlinkSource* pSource)
    : ZIDICollectHandlerBenchlink(pSource)
{
}

ZIDICollectHandlerNRT::~ZIDICollectHandlerNRT()
{
    if (HasThread())
        StopRetrievalThread();
    m_pQuery.reset();
}

cppstring ZIDICollectHandlerNRT::CheckConfigForCollect(GCollectionRecord* pRecord, bool)
{
    if (pRecord != nullptr && pRecord->m_eUserCollectMode == kUserCollectModeTimeBased &&
        pRecord->m_bTriggerEnabled && pRecord->m_bFastStart)
        return QBXResourceStrings::StringValueForKey(L"IDSX_CANT_NRT_WITH_KEYBOARD_TRIGGER");
    return cppstring();
}

void ZIDICollectHandlerNRT::MakeQuery()
{
    m_pQuery = std::make_unique<ZIDIBenchlinkNRTMultiQuery>(m_pSource, true, m_vInputSensors);
    if (m_nCrashFactor >= 2)
        ConfigureStreamForCrashMode(m_pQuery->GetBinaryInputStream(), m_nCrashFactor);
}

int64_t ZIDICollectHandlerNRT::PrepareForStart()
{
    GUtils::AssertPreamble(m_pSource != nullptr && m_pSource->GetDevice() != nullptr, __FILE__, __func__,
                           __LINE__, L"No device");
    if (ZIDICollectHandler::PrepareForStart() != 0)
        return -1;
    if (!IsReadable())
        return 0;
    ZIDIBenchlinkSource* pSource = BenchlinkSource();
    const GCollectionRecord* pRecord = m_pManager->GetCollectionRecord(true);
    m_nColumns = m_vInputSensors.size();
    const double dt = pSource->GetActualDeltaTUsed(*pRecord);
    m_nPoints = static_cast<uint64_t>(pRecord->m_fMaxDuration / dt + 0.5);
    if (pRecord->m_bSampleAtTimeZero || pRecord->m_bTriggerEnabled)
        ++m_nPoints;
    m_nPreTriggerPoints = pRecord->m_Trigger.m_nPreTriggerPoints;
    pSource->Wakeup();
    m_nCrashFactor = 0;
    uint64_t nCrash = 0;
    if (NeedCrashModeSetup(dt, &nCrash))
    {
        ConfigureMDsForCrashMode(nCrash);
        m_nCrashFactor = nCrash;
    }
    m_bTriggeredStart = pRecord->m_bTriggerEnabled && !pRecord->m_bFastStart &&
                        pRecord->m_Trigger.m_nSourceID == pSource->GetID();
    if (m_bTriggeredStart)
    {
        const uint64_t nChannel =
            static_cast<uint64_t>(std::max<int64_t>(pRecord->m_Trigger.m_nChannelIndex, 0));
        ZIDISensor* pTrigger = m_pManager->GetSensorForChannelIndex(pRecord->m_Trigger.m_nSourceID, nChannel);
        double fLevel = pRecord->m_Trigger.m_fTriggerValue;
        Benchlink::ETriggerType eType = Benchlink::kTriggerRising;
        if (pTrigger != nullptr)
        {
            fLevel = pTrigger->GetCalibration() != nullptr
                         ? pTrigger->GetCalibration()->UnCalibrateData(pTrigger->m_SensorRecord.ProbeType,
                                                                       pRecord->m_Trigger.m_fTriggerValue,
                                                                       false, 0)
                         : fLevel;
            const bool bFalling = pRecord->m_Trigger.m_eTriggerType == kTriggerTypeFalling;
            const bool bKept = pTrigger->IsCalibrationDirectionMaintained();
            eType = bKept == bFalling ? Benchlink::kTriggerFalling : Benchlink::kTriggerRising;
        }
        const double fPercent = pRecord->m_nNumSamples != 0
                                    ? static_cast<double>(m_nPreTriggerPoints) * 100.0 /
                                          static_cast<double>(pRecord->m_nNumSamples)
                                    : 0.0;
        m_nPreTriggerPoints = static_cast<uint64_t>(static_cast<double>(m_nPoints) * fPercent / 100.0);
        m_sStartCommand = Benchlink::MakeStartNonRealtimeCollectCommand(
            dt, static_cast<int64_t>(m_nPoints), eType, nChannel, fLevel, fPercent, false);
    }
    else
        m_sStartCommand = Benchlink::MakeStartNonRealtimeCollectCommand(dt, static_cast<int64_t>(m_nPoints));
    m_fRealDeltaT = dt;
    m_vRetrieved.clear();
    MakeQuery();
    SetupNRTBinaryInput(m_nPoints);
    ClearPortInput();
    return StartRetrievalThread(false) ? 0 : -1;
}

void ZIDICollectHandlerNRT::StopCollection()
{
    ZIDICollectHandler::StopCollection();
    m_pQuery.reset();
}

int64_t ZIDICollectHandlerNRT::DoRetrieveData()
{
    if (!IsReadable() || m_pQuery == nullptr)
    {
        WaitOrStop(1);
        return 0;
    }
    if (!m_sStartCommand.empty())
    {
        m_pSource->RUDCommandToInterface(m_sStartCommand, 0);
        m_pQuery->RequestData(false, m_nColumns, m_nPoints, &m_vRetrieved);
        m_sStartCommand.clear();
    }
    DoProcessCollectBuffer();
    FinishRetrieval();
    HandleDeferredCommands();
    return 0;
}

int64_t ZIDICollectHandlerNRT::DoProcessCollectBuffer()
{
    return m_pQuery != nullptr && m_pQuery->DataReady() ? 1 : 0;
}

bool ZIDICollectHandlerNRT::FinishRetrieval()
{
    if (m_pQuery == nullptr || m_nColumns == 0 || m_pQuery->ColumnsReceived() < m_nColumns ||
        m_vRetrieved.empty())
        return false;
    const double dt = m_fRealDeltaT;
    double t0 = m_Run.m_bSampleAtTimeZero ? 0.0 : dt;
    if (m_Run.m_bTriggerEnabled && !m_Run.m_bFastStart)
        t0 = -(static_cast<double>(m_nPreTriggerPoints) * dt);
    const auto Time = [this](double t)
    { return GTimeUtils::ConvertSecondsToTime(std::fabs(t) < GUtils::kRealMin ? 0.0 : t, m_eTimeUnit); };
    std::vector<double> vTimes(m_nPoints + 1, 0.0);
    for (uint64_t i = 0; i < m_nPoints; ++i)
        vTimes[i] = Time(t0 + static_cast<double>(i) * dt);
    const uint64_t nClose = m_vRetrieved.front().size();
    if (nClose < vTimes.size())
        vTimes[nClose] = Time(t0 + static_cast<double>(m_nPoints + 1) * dt);
    vTimes.resize(nClose + 1);
    StLockSharedData lock(this, kSharedDataLockMs);
    // Not had this pass: the columns wait for the next.
    if (!lock.IsLocked())
        return false;
    std::vector<SSharedData>& vShared = SharedData();
    if (!vShared.empty())
        vShared[0].m_vValues = vTimes;
    for (std::size_t k = 1; k < vShared.size() && k - 1 < m_vRetrieved.size(); ++k)
    {
        ZIDISensor* pSensor = nullptr;
        for (ZIDISensor* pInput : m_vInputSensors)
            if (static_cast<int64_t>(pInput->m_nChannelIndex) == vShared[k].m_nChannelIndex)
                pSensor = pInput;
        if (!GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__,
                                    L"No sensor for the column"))
            continue;
        std::vector<double>& vValues = vShared[k].m_vValues;
        vValues.clear();
        for (double fRaw : m_vRetrieved[k - 1])
            vValues.push_back(pSensor->CalibrateData(fRaw));
        vValues.resize(nClose, std::nan(""));
        vValues.push_back(std::nan(""));
    }
    m_vRetrieved.clear();
    return false;
}

bool ZIDICollectHandlerNRT::WaitForThreadFlag(bool bStop)
{
    if (!HasThread())
        return false;
    bStop ? SetThreadStop() : SetThreadStart();
    const int64_t nEnd = GTimeUtils::OSGetTimeStamp() + kRepeatWaitMs;
    while (GTimeUtils::OSGetTimeStamp() < nEnd)
    {
        if (!(bStop ? IsThreadStop() : IsThreadStart()))
            return true;
        GUtils::OSSleep(kRepeatPollMs);
    }
    return false;
}

void ZIDICollectHandlerNRT::RepeatStop()
{
    if (!WaitForThreadFlag(true))
        GUtils::Trace(L"Hung in RepeatStop!", __FILE__, __func__, __LINE__);
}

int64_t ZIDICollectHandlerNRT::RepeatStart1()
{
    if (!WaitForThreadFlag(false))
    {
        GUtils::Trace(L"Hung in RepeatStart!", __FILE__, __func__, __LINE__);
        return -1;
    }
    return 0;
}

void ZIDICollectHandlerNRT::RepeatStart2()
{
}

void ZIDICollectHandlerNRT::DoThreadRestart()
{
    uint64_t nCrash = 0;
    m_nCrashFactor = NeedCrashModeSetup(m_fRealDeltaT, &nCrash) ? nCrash : 0;
    if (m_nCrashFactor >= 2)
        ConfigureMDsForCrashMode(m_nCrashFactor);
    m_vRetrieved.clear();
    MakeQuery();
    SetupNRTBinaryInput(m_nPoints);
    ClearPortInput();
    m_sStartCommand = Benchlink::k_sRestartWithLastSetup;
}
