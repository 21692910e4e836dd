#include "Handheld/ZIDICollectHandlerTrekpadAudio.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Data/GDataSet.h"
#include "Handheld/GTrekpadDevice.h"
#include "Handheld/MicrophoneBuiltinSensorSourceImp.h"
#include "Handheld/ZIDITrekpadSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr uint64_t kMicrophoneChannel = 8;
constexpr long kSharedDataLockMs = 1;
} // namespace

ZIDICollectHandlerTrekpadAudio::ZIDICollectHandlerTrekpadAudio(ZIDITrekpadSource* pSource)
    : ZIDICollectHandlerTrekpad(pSource)
{
}

ZIDITrekpadSource* ZIDICollectHandlerTrekpadAudio::FullSizeSource() const
{
    auto* pSource = dynamic_cast<ZIDITrekpadSource*>(m_pSource);
    GUtils::AssertPreamble(pSource != nullptr && pSource->GetMicrophone() != nullptr, __FILE__, __func__,
                           __LINE__, L"Not a full-size handheld with a microphone");
    return pSource;
}

MicrophoneBuiltinSensorSourceImp* ZIDICollectHandlerTrekpadAudio::Microphone() const
{
    ZIDITrekpadSource* pSource = FullSizeSource();
    return pSource != nullptr ? pSource->GetMicrophone() : nullptr;
}

std::vector<ZIDISensor*> ZIDICollectHandlerTrekpadAudio::MicrophoneSensorsOfSource() const
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr && m_pSource != nullptr
               ? pManager->GetSensorPtrVector(cppstring(ZIDICommon::k_sTrekpadAudioIDName),
                                              m_pSource->GetID())
               : std::vector<ZIDISensor*>();
}

int64_t ZIDICollectHandlerTrekpadAudio::PrepareForStart()
{
    if (ZIDICollectHandlerTrekpad::PrepareForStart() == -1)
        return -1;
    MicrophoneBuiltinSensorSourceImp* pMicrophone = Microphone();
    if (pMicrophone == nullptr || !pMicrophone->StopAndClear())
        return -1;
    int64_t nStatus = pMicrophone->SetMeasurementPeriod(m_fActualDeltaT, 1, 1000);
    if (nStatus == 0 && !pMicrophone->SetCollectionMask(true))
        nStatus = -1;
    m_vMicrophoneSensors = MicrophoneSensorsOfSource();
    return nStatus;
}

bool ZIDICollectHandlerTrekpadAudio::ResponsibleForAutoID()
{
    const ZIDITrekpadSource* pSource = FullSizeSource();
    return pSource != nullptr && pSource->TrekpadCollectHandlerAudioPresent() &&
           pSource->m_vCollectHandlers.size() == 1;
}

bool ZIDICollectHandlerTrekpadAudio::IsSensorSupportedByCollectHandler(ZIDISensor* pSensor)
{
    return pSensor != nullptr && pSensor->m_nChannelIndex == kMicrophoneChannel;
}

bool ZIDICollectHandlerTrekpadAudio::Lock(unsigned nTimeoutMs)
{
    GTrekpadDevice* pDevice =
        m_pSource != nullptr ? static_cast<ZIDITrekpadBaseSource*>(m_pSource)->GetTrekpadDevice() : nullptr;
    if (pDevice == nullptr)
        return true;
    if (!pDevice->LockAudioDevice(nTimeoutMs))
        return false;
    // Alone, this handler also keeps the unit itself for the collection.
    if (ResponsibleForAutoID() && !pDevice->LockDevice(nTimeoutMs))
    {
        pDevice->UnlockAudioDevice();
        return false;
    }
    return true;
}

bool ZIDICollectHandlerTrekpadAudio::Unlock()
{
    GTrekpadDevice* pDevice =
        m_pSource != nullptr ? static_cast<ZIDITrekpadBaseSource*>(m_pSource)->GetTrekpadDevice() : nullptr;
    if (pDevice == nullptr)
        return true;
    bool bResult = pDevice->UnlockAudioDevice();
    if (ResponsibleForAutoID())
        bResult = pDevice->UnlockDevice() && bResult;
    return bResult;
}

void ZIDICollectHandlerTrekpadAudio::MakeSharedData()
{
    StLockSharedData lock(this, kSharedDataLockMs);
    if (!lock.IsLocked())
    {
        GUtils::Trace(L"Can't lock the shared data of " + m_pSource->GetDescription(false), __FILE__,
                      __func__, __LINE__);
        return;
    }
    std::vector<SSharedData>& vShared = SharedData();
    vShared.clear();
    const std::vector<ZIDISensor*> vSensors = MicrophoneSensorsOfSource();
    if (!vSensors.empty())
    {
        if (GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr())
        {
            SSharedData block;
            block.m_nColumnID = pLatest->GetTimeColumnID();
            block.m_nChannelIndex = 0;
            vShared.push_back(block);
        }
        for (const ZIDISensor* pSensor : vSensors)
        {
            const bool bHasColumn =
                !pSensor->m_vColumnMatches.empty() && pSensor->m_vColumnMatches.front().m_nColumnID != 0;
            GUtils::AssertPreamble(bHasColumn, __FILE__, __func__, __LINE__, L"Sensor without a column");
            SSharedData block;
            block.m_nColumnID = bHasColumn ? pSensor->m_vColumnMatches.front().m_nColumnID : 0;
            block.m_nChannelIndex = static_cast<int64_t>(pSensor->m_nChannelIndex);
            vShared.push_back(block);
        }
    }
    m_bSharedDataMade = true;
}

void ZIDICollectHandlerTrekpadAudio::SynchronizedStart()
{
    MicrophoneBuiltinSensorSourceImp* pMicrophone = Microphone();
    if (pMicrophone == nullptr ||
        pMicrophone->SendCmd(MicrophoneBuiltinSensorSourceImp::kCmdStartMeasurements, nullptr, 0, nullptr) !=
            0)
        GUtils::Trace(L"Can't send start command on " + m_pSource->GetDescription(false), __FILE__, __func__,
                      __LINE__);
}

void ZIDICollectHandlerTrekpadAudio::SynchronizedStartCleanup()
{
    MicrophoneBuiltinSensorSourceImp* pMicrophone = Microphone();
    long nBytes = 0;
    unsigned char nCmd = 0;
    bool bError = false;
    unsigned int nSignature = 0;
    if (pMicrophone == nullptr || pMicrophone->GetNextResponse(nullptr, &nBytes, &nCmd, &bError, &nSignature,
                                                               kStartResponseTimeoutMs, nullptr) != 0)
        GUtils::Trace(L"Can't Get Response on " + m_pSource->GetDescription(false), __FILE__, __func__,
                      __LINE__);
    StartRetrievalThread(false);
}

void ZIDICollectHandlerTrekpadAudio::SetupSensorCollectionVectors()
{
    m_vAnalogAndMDSensors.clear();
    m_vDigitalSensors.clear();
    m_vInputSensors.clear();
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr || m_pSource == nullptr)
        return;
    const uint64_t nSourceID = m_pSource->GetID();
    for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAnalogInputMDAndCounters, nSourceID))
        if (pSensor->m_nChannelIndex == kMicrophoneChannel)
            m_vAnalogAndMDSensors.push_back(pSensor);
    m_vDigitalSensors = pManager->GetSensorPtrVector(kSensorTypeDigitalInputNotMDNorCounters, nSourceID);
    for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeInput, nSourceID))
        if (pSensor->m_nChannelIndex == kMicrophoneChannel)
            m_vInputSensors.push_back(pSensor);
}

uint64_t ZIDICollectHandlerTrekpadAudio::GetNumberOfInputSensorsForHandler()
{
    return MicrophoneSensorsOfSource().size();
}

bool ZIDICollectHandlerTrekpadAudio::StopAndClear()
{
    MicrophoneBuiltinSensorSourceImp* pMicrophone = Microphone();
    return pMicrophone != nullptr && pMicrophone->StopAndClear();
}

int64_t ZIDICollectHandlerTrekpadAudio::DoRetrieveData()
{
    if (m_vMicrophoneSensors.empty())
        return 0;
    MicrophoneBuiltinSensorSourceImp* pMicrophone = Microphone();
    ZIDITrekpadSource* pSource = FullSizeSource();
    if (pMicrophone == nullptr || pSource == nullptr)
        return -1;
    int64_t nCount = std::numeric_limits<int64_t>::max();
    for (const ZIDISensor* pSensor : m_vMicrophoneSensors)
    {
        const int64_t nAvailable =
            pMicrophone->MeasurementsAvailable(static_cast<int>(pSensor->m_nChannelIndex));
        if (nAvailable <= 0)
            return 0;
        nCount = std::min(nCount, nAvailable);
    }
    std::vector<std::vector<double>> vRows;
    std::vector<int> vValues(static_cast<size_t>(nCount));
    for (ZIDISensor* pSensor : m_vMicrophoneSensors)
    {
        const auto nChannel = static_cast<int>(pSensor->m_nChannelIndex);
        long nGot = 0;
        if (pMicrophone->ReadMeasurements(nChannel, vValues.data(), nullptr, static_cast<long>(nCount),
                                          &nGot) != 0 ||
            nGot != nCount)
        {
            GUtils::Trace(L"Can't get measurements: " + pSource->GetDescription(false), __FILE__, __func__,
                          __LINE__);
            return -1;
        }
        std::vector<double> vRow(vValues.size());
        for (size_t i = 0; i < vValues.size(); ++i)
            vRow[i] = pSensor->CalibrateData(
                pSource->ConvertToVoltage(nChannel, vValues[i], pSensor->m_SensorRecord.ProbeType, true));
        vRows.push_back(std::move(vRow));
    }
    DoProcessMultiplePoints(vRows, false, false);
    return 0;
}
