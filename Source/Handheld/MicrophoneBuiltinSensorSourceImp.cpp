/*
 * Runs the built-in microphone's commands and reads on the owning source's audio child device. The
 * operations fetch the device handle for each call, hand it to the HBIO library, and report a
 * failure to the owner through Trouble. Once the owner is marked as in trouble, StopAndClear,
 * StartMeasurements and QueryForLiveData refuse at once. Live readouts need a fixed order, which
 * QueryForLiveData keeps: stop and clear, set the period, send the mask, start, and then read the
 * latest value.
 */
#include "Handheld/MicrophoneBuiltinSensorSourceImp.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Handheld/ZIDITrekpadSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <limits>

namespace
{
constexpr int8_t kAllChannels = -1;
constexpr int32_t kPeriodTimeoutMs = 1000;
// Seconds between samples: 1 / 0.000125 gives 8000 samples a second.
constexpr double kDefaultLivePeriod = 0.000125;

double LivePeriod()
{
    // The strings file is read on the first call only, and C++ makes that first initialization
    // safe between threads. A later change of the entry has no effect while the program runs.
    static const double s_fPeriod = QBXResourceStrings::GetRealFromStringsFile(
        L"IDSX_TREKPAD_LIVEREADOUTS_PERIOD_AUDIO", kDefaultLivePeriod);
    return s_fPeriod;
}
} // namespace

bool MicrophoneBuiltinSensorSourceImp::IsUsable() const
{
    // The null test must come first. Callers that pass this check go on to use m_pSource without
    // testing it again.
    return m_pSource != nullptr && !m_pSource->m_bTroubleCommunicating.load();
}

HBIO_DEVICE_HANDLE MicrophoneBuiltinSensorSourceImp::Audio() const
{
    // Passes false for the open flag that GetHBIOBuiltinDeviceHandle lets its caller choose, so
    // ordinary operations do not ask for the device to be opened.
    return m_pSource != nullptr ? m_pSource->GetHBIOAudioDeviceHandle(false) : nullptr;
}

void MicrophoneBuiltinSensorSourceImp::Trouble()
{
    if (m_pSource != nullptr)
        m_pSource->HandleTroubleCommunicating();
}

HBIO_DEVICE_HANDLE MicrophoneBuiltinSensorSourceImp::GetHBIOBuiltinDeviceHandle(bool bOpen)
{
    return m_pSource != nullptr ? m_pSource->GetHBIOAudioDeviceHandle(bOpen) : nullptr;
}

int64_t MicrophoneBuiltinSensorSourceImp::SendCmdAndGetResponseAudio(unsigned char nCmd, void* pParams,
                                                                     long nParamBytes, void* pResponse,
                                                                     long* pResponseBytes, long nTimeoutMs)
{
    if (m_pSource == nullptr)
        return -1;
    // Any nonzero library status becomes -1 here, so callers can test for 0 but cannot learn the
    // library's own code.
    if (ZIDITrekpadBaseSource::HBIOSendCmdAndGetResponse(Audio(), nCmd, pParams, nParamBytes, pResponse,
                                                         pResponseBytes, nTimeoutMs) == 0)
        return 0;
    Trouble();
    return -1;
}

bool MicrophoneBuiltinSensorSourceImp::StopAndClear()
{
    if (!IsUsable())
        return false;
    // The stop comes first so that a running microphone does not refill what is then cleared. The
    // chain ends at the first failure, and the later steps are skipped.
    return SendCmdAndGetResponseAudio(kCmdStopMeasurements, nullptr, 0, nullptr, nullptr, kStopTimeoutMs) ==
               0 &&
           ClearIO() == 0 && ClearMeasurementBuffer(-1) == 0 && ClearCmdRespQueue() == 0;
}

int64_t MicrophoneBuiltinSensorSourceImp::ClearIO()
{
    if (m_pSource == nullptr)
        return -1;
    if (HBIO_Device_ClearIO(Audio(), kAllChannels) == 0)
        return 0;
    Trouble();
    return -1;
}

bool MicrophoneBuiltinSensorSourceImp::StartMeasurements(bool bAllSensors)
{
    // The mask goes out before the start command, and if it fails no start is sent.
    if (!IsUsable() || !SetCollectionMask(bAllSensors))
        return false;
    return SendCmdAndGetResponseAudio(kCmdStartMeasurements, nullptr, 0, nullptr, nullptr,
                                      kCommandTimeoutMs) == 0;
}

bool MicrophoneBuiltinSensorSourceImp::SetCollectionMask(bool /*bAllSensors*/)
{
    if (m_pSource == nullptr)
        return false;
    // Bit n stands for audio channel n, so audio channel 1 gives 1u << 1 = 0x02. Without a manager
    // or a microphone sensor the mask stays zero and is still sent.
    uint8_t mask[4] = {0, 0, 0, 0};
    if (const ZIDIBrain* pManager = DevUZABrain(false))
        for (const ZIDISensor* pSensor :
             pManager->GetSensorPtrVector(cppstring(ZIDICommon::k_sTrekpadAudioIDName), m_pSource->GetID()))
        {
            const int nChannel =
                ConvertTallyscopeChannelToAudioChannel(static_cast<unsigned long>(pSensor->m_nChannelIndex));
            // Keeps the shift within the first byte; the other three bytes stay zero.
            if (nChannel >= 0 && nChannel < 8)
                mask[0] = static_cast<uint8_t>(mask[0] | (1u << nChannel));
        }
    return SendCmdAndGetResponseAudio(kCmdSetSensorMask, mask, sizeof mask, nullptr, nullptr,
                                      kCommandTimeoutMs) == 0;
}

int64_t MicrophoneBuiltinSensorSourceImp::SetMeasurementPeriod(double fSeconds, int /*nChannel*/,
                                                               long /*nTimeoutMs*/)
{
    if (m_pSource == nullptr)
        return -1;
    // The period is set for all channels with a fixed timeout, whatever channel and timeout the
    // caller passed. The library's status is returned as it is, not reduced to -1.
    const int32_t nStatus =
        HBIO_Device_SetMeasurementPeriod(Audio(), kAllChannels, kPeriodTimeoutMs, fSeconds);
    if (nStatus != 0)
        Trouble();
    return nStatus;
}

int64_t MicrophoneBuiltinSensorSourceImp::SendCmd(unsigned char nCmd, void* pParams, long nParamBytes,
                                                  unsigned int* pSignature)
{
    if (m_pSource == nullptr)
        return -1;
    uint32_t nSignature = 0;
    const int32_t nStatus =
        HBIO_Device_SendCmd(Audio(), nCmd, pParams, static_cast<int32_t>(nParamBytes), &nSignature);
    // Written before the status is tested, so the caller's signature is overwritten on failure
    // too.
    if (pSignature != nullptr)
        *pSignature = nSignature;
    if (nStatus == 0)
        return 0;
    Trouble();
    return -1;
}

int64_t MicrophoneBuiltinSensorSourceImp::GetNextResponse(void* pResponse, long* pResponseBytes,
                                                          unsigned char* pCmd, bool* pStatusOnly,
                                                          unsigned int* pSignature, long nTimeoutMs,
                                                          bool* /*pExitFlag*/)
{
    if (m_pSource == nullptr)
        return -1;
    // The exit flag is not consulted, so setting it does not cut this wait short; nTimeoutMs is
    // the limit handed on.
    if (ZIDITrekpadBaseSource::HBIOGetNextResponse(Audio(), pResponse, pResponseBytes, pCmd, pStatusOnly,
                                                   pSignature, nTimeoutMs) == 0)
        return 0;
    Trouble();
    return -1;
}

int64_t MicrophoneBuiltinSensorSourceImp::MeasurementsAvailable(int nChannel)
{
    if (m_pSource == nullptr)
        return 0;
    // The library is asked by audio channel, while the source's own check below takes the
    // unconverted channel.
    const int32_t nCount = HBIO_Device_GetNumMeasurementsAvailable(
        Audio(),
        static_cast<int8_t>(ConvertTallyscopeChannelToAudioChannel(static_cast<unsigned long>(nChannel))));
    // A negative count is reported and still returned, and a count the source does not accept
    // becomes -1. Callers must therefore treat anything below 0 as a failure; 0 also stands for a
    // missing source.
    if (nCount < 0)
        Trouble();
    else if (!m_pSource->IsMeasurementCountHeld(nCount, nChannel))
    {
        Trouble();
        return -1;
    }
    return nCount;
}

int64_t MicrophoneBuiltinSensorSourceImp::ReadMeasurements(int nChannel, int* pValues, long long* /*pTimes*/,
                                                           long nCount, long* pGot)
{
    // Zeroed before the argument checks, so an early return also leaves a defined count.
    if (pGot != nullptr)
        *pGot = 0;
    if (m_pSource == nullptr || nCount <= 0 || pValues == nullptr)
        return -1;
    const int32_t nGot = HBIO_Device_ReadRawMeasurements(
        Audio(),
        static_cast<int8_t>(ConvertTallyscopeChannelToAudioChannel(static_cast<unsigned long>(nChannel))),
        pValues, nullptr, static_cast<int32_t>(nCount));
    // A negative result is no count, so the caller sees 0 instead.
    if (pGot != nullptr)
        *pGot = nGot > 0 ? nGot : 0;
    // Only a full read succeeds. With 100 asked for and 80 received, *pGot is 80, but the call
    // reports trouble and returns -1.
    if (nGot == nCount)
    {
        // The last element is kept as the most recent value, as a raw reading and not in volts.
        // The index is valid because nCount is above 0 here.
        m_pSource->SetMostRecentValue(static_cast<unsigned long>(nChannel),
                                      static_cast<double>(pValues[nCount - 1]));
        return 0;
    }
    GUtils::Trace(L"ReadMeasurements got: " + std::to_wstring(nGot) + L" But expected: " +
                      std::to_wstring(nCount),
                  __FILE__, __func__, __LINE__);
    Trouble();
    return -1;
}

int MicrophoneBuiltinSensorSourceImp::ConvertTallyscopeChannelToAudioChannel(unsigned long nChannelIndex)
{
    return m_pSource != nullptr ? ZIDITrekpadSource::ConvertTallyscopeChannelToAudioChannel(nChannelIndex)
                                : 0;
}

bool MicrophoneBuiltinSensorSourceImp::QueryForLiveData(unsigned long nChannelIndex, double* pValue)
{
    if (!GUtils::AssertPreamble(pValue != nullptr, __FILE__, __func__, __LINE__, L"No value"))
        return false;
    *pValue = std::numeric_limits<double>::quiet_NaN();
    const double fLivePeriod = LivePeriod();
    if (!IsUsable())
        return false;
    if (m_bNeedToStartLiveReadouts.load())
    {
        // The channel and timeout arguments are ignored by SetMeasurementPeriod. A failed start is
        // only traced, and the query still goes on to read a value.
        if (!StopAndClear() || SetMeasurementPeriod(fLivePeriod, 1, 1000) != 0 || !StartMeasurements(false))
            GUtils::Trace(L"Can't start the microphone's live readouts on " +
                              m_pSource->GetDescription(false),
                          __FILE__, __func__, __LINE__);
        // One attempt per start, as the unit's own channels do: a started microphone is not restarted by
        // every later query.
        m_bNeedToStartLiveReadouts = false;
    }
    const ZIDIBrain* pManager = DevUZABrain(false);
    // The sensor is looked up by the source's channel index; its probe type is needed to turn the
    // raw reading into volts.
    ZIDISensor* pSensor =
        pManager != nullptr ? pManager->GetSensorForChannelIndex(m_pSource->GetID(), nChannelIndex) : nullptr;
    if (!GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__,
                                L"No sensor on the channel"))
        return false;
    // Both the library read and the voltage conversion take the audio channel.
    const int nAudioChannel = ConvertTallyscopeChannelToAudioChannel(nChannelIndex);
    const int32_t nRaw = HBIO_Device_GetLatestRawMeasurement(Audio(), static_cast<int8_t>(nAudioChannel));
    *pValue = m_pSource->ConvertToVoltage(nAudioChannel, nRaw, pSensor->m_SensorRecord.ProbeType, true);
    return true;
}
