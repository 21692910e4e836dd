// Live readouts between collections and the auto-identification polled with them.
#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "Collection/ZIDICollectHandler.h"
#include "Collection/ZIDISource.h"
#include "Sensors/ZIDISensor.h"

namespace
{
constexpr uint64_t kLiveReadoutPassMs = 130;
constexpr uint64_t kLiveReadoutWaitMs = 100;
} // namespace

void ZIDICollectHandler::SetAutoIDDuringLiveReadoutInterval(unsigned long nMilliseconds)
{
    m_nAutoIDPassCounter = 0;
    m_nAutoIDInterval = nMilliseconds / kLiveReadoutPassMs;
}

void ZIDICollectHandler::StartLiveReadouts()
{
    // Any source on a port reads live; a USB port's description is only a number, which says nothing
    // about the port itself.
    if (m_pSource == nullptr || m_pSource->GetDevice() == nullptr || m_pSource->IsOfflinePlaceholder() ||
        !m_pSource->GetDevice()->IsOpen() || m_bCollectThreadStarted.load() || m_bLiveThreadStarted.load())
        return;
    m_pManager = DevUZABrain(false);
    m_vLiveSensors.clear();
    if (m_pManager != nullptr)
    {
        for (ZIDISensor* pSensor : m_pManager->GetSensorPtrVector(kSensorTypeLiveReadout, m_pSource->GetID()))
        {
            if (!IsSensorSupportedByCollectHandler(pSensor))
                continue;
            m_pSource->SetupSensor(pSensor);
            m_vLiveSensors.push_back(pSensor);
        }
        m_bAutoIDOn = m_pManager->m_bAutoSetupLiveInterfaces;
    }
    m_bLiveReadoutsRunning.store(true);
    InitCollectionFields();
    m_hPollingChangeMutex = GQBXThread::OSCreateMutex(PollingChangeMutexName(m_pSource));
    StartRetrievalThread(true);
}

int64_t ZIDICollectHandler::DoLiveReadout()
{
    for (ZIDISensor* pSensor : m_vLiveSensors)
    {
        double fRaw = 0;
        if (!m_pSource->QueryForLiveData(static_cast<unsigned long>(pSensor->m_nChannelIndex), &fRaw))
            continue;
        StLockSharedData lock(this, 10);
        if (!lock.IsLocked())
            continue;
        SSharedData* pBlock = nullptr;
        if (!GetSharedDataForSensor(pSensor, &pBlock))
            continue;
        pBlock->m_fLiveRawValue = fRaw;
        pBlock->m_vValues.clear();
        pBlock->m_vValues.push_back(pSensor->CalibrateData(fRaw));
    }
    if (++m_nAutoIDPassCounter >= m_nAutoIDInterval && ResponsibleForAutoID())
    {
        CheckAutoIDValues();
        m_nAutoIDPassCounter = 0;
    }
    GQBXThread::OSYield();
    const int nWaits = m_bSpectrometerSource ? 10 : 1;
    for (int i = 0; i < nWaits; ++i)
        if (WaitOrStop(kLiveReadoutWaitMs))
            break;
    return 0;
}

void ZIDICollectHandler::StopLiveReadouts()
{
    if (!m_bLiveThreadStarted.load())
        return;
    m_bStopLiveReadoutRequest.store(true);
    StopRetrievalThread();
    GQBXThread::OSDestroyMutex(&m_hPollingChangeMutex);
    InitCollectionFields();
    if (ResponsibleForAutoID() && m_pSource != nullptr && m_pSource->GetDevice() != nullptr)
        m_pSource->GetDevice()->ClearIO();
    m_bStopLiveReadoutRequest.store(false);
    m_bLiveReadoutsRunning.store(false);
}

void ZIDICollectHandler::CheckAutoIDValues()
{
    GUtils::AssertPreamble(m_pSource != nullptr, __FILE__, __func__, __LINE__, L"No source");
    if (m_pSource == nullptr || !m_pSource->GetFixedSensorID().empty() || !m_bAutoIDOn)
        return;
    if (!m_pSource->IsSensorPollingAllowed() || !ResponsibleForAutoID())
        return;
    std::vector<ZUZEChannelSensor> vNew;
    m_pSource->AutoIDAllChannels(&vNew, false);
    if (vNew.empty())
        return;
    const std::vector<ZUZEChannelSensor> vOld = m_pSource->GetAutoIDValuesCopy();
    if (m_hPollingChangeMutex == nullptr || !GQBXThread::OSTryLockMutex(m_hPollingChangeMutex, 10))
        return;
    if (vOld.empty())
    {
        m_pSource->SetAutoIDValuesCopy(vNew);
    }
    else if (!m_bAutoIDValuesChanged)
    {
        bool bChanged = vOld.size() != vNew.size();
        for (std::size_t i = 0; !bChanged && i < vNew.size(); ++i)
            bChanged =
                vOld[i].m_nChannel == vNew[i].m_nChannel && vOld[i].m_nAutoIDValue != vNew[i].m_nAutoIDValue;
        if (bChanged)
        {
            m_bAutoIDValuesChanged = true;
            m_pSource->SetAutoIDValuesCopy(vNew);
        }
    }
    GQBXThread::OSUnlockMutex(m_hPollingChangeMutex);
}

void ZIDICollectHandler::TestForChangedAutoIDValues(SPollingChange* pPollingChange)
{
    if (pPollingChange == nullptr || pPollingChange->m_bChanged || !ResponsibleForAutoID() ||
        m_hPollingChangeMutex == nullptr || !GQBXThread::OSTryLockMutex(m_hPollingChangeMutex, 10))
        return;
    if (m_bAutoIDValuesChanged)
    {
        pPollingChange->m_bChanged = true;
        m_bAutoIDValuesChanged = false;
    }
    GQBXThread::OSUnlockMutex(m_hPollingChangeMutex);
}
