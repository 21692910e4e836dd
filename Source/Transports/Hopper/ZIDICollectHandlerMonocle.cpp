#include "Transports/Hopper/ZIDICollectHandlerMonocle.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"
#include "Transports/Hopper/GHopperBaseDevice.h"
#include "Transports/Hopper/GHopperProtocol.h"
#include "Transports/Hopper/ZIDIMonocleSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr uint32_t kMeasurementStatusLength = 6;
constexpr uint32_t kPassWaitMs = 10;

cppstring Hex(uint8_t nByte)
{
    constexpr wchar_t kDigits[] = L"0123456789abcdef";
    cppstring sHex;
    if (nByte >= 16)
        sHex += kDigits[nByte >> 4];
    sHex += kDigits[nByte & 0xF];
    return sHex;
}
} // namespace

ZIDICollectHandlerMonocle::ZIDICollectHandlerMonocle(ZIDIMonocleSource* pSource)
    : ZIDICollectHandlerHopperBase(pSource),
      m_fThresholdPeriod(QBXResourceStrings::GetRealFromStringsFile(
          L"IDSX_MONOCLE_COLLECTION_HOST_COMPUTER_TIMEBASE_THRESHOLD_PERIOD", 1.0)),
      m_fTriggerCheckDelay(
          std::max(QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MONOCLE_TRIGGER_CHECK_DELAY", 2.0),
                   m_fThresholdPeriod))
{
}

int64_t ZIDICollectHandlerMonocle::DoRetrieveData()
{
    GHopperBaseDevice* pDevice = Device();
    if (pDevice == nullptr)
        return -1;
    const uint32_t nNow = NowMs();
    if (!m_bPointTaken)
    {
        m_nPointCount = 0;
        m_nLastCheckMs = nNow;
        m_nStartTimeMs = nNow;
        m_bPointTaken = true;
    }
    int64_t nStatus = 0;
    if (m_fActualDeltaT >= m_fThresholdPeriod)
    {
        const double fElapsed = static_cast<double>(static_cast<uint32_t>(nNow - m_nStartTimeMs)) / 1000.0;
        if (fElapsed >= static_cast<double>(m_nPointCount) * m_fActualDeltaT + m_fTimeOffset)
        {
            double fValue = std::numeric_limits<double>::quiet_NaN();
            nStatus = HopperSource()->QueryForLiveData(0, &fValue) ? 0 : -1;
            ZIDISensor* pSensor = m_vInputSensors.empty() ? nullptr : m_vInputSensors.front();
            if (pSensor != nullptr)
                fValue = pSensor->CalibrateData(fValue);
            if (nStatus == 0)
                nStatus = ProcessFirstSensorValues({fValue});
            ++m_nPointCount;
        }
    }
    else if (m_nPointCount == 0)
    {
        // The detector's own first point comes one interval late: time 0 holds no distance.
        ProcessFirstSensorValues({std::numeric_limits<double>::quiet_NaN()});
        m_nPointCount = 1;
    }
    else
    {
        const std::vector<int32_t> vRaw = pDevice->ReadRawMeasurements(-1);
        if (!vRaw.empty())
        {
            m_nLastCheckMs = nNow;
            std::vector<double> vValues;
            vValues.reserve(vRaw.size());
            for (const int32_t nRaw : vRaw)
                vValues.push_back(Calibrated(nRaw));
            nStatus = ProcessFirstSensorValues(vValues);
            m_nPointCount += vRaw.size();
        }
        else if (static_cast<double>(static_cast<uint32_t>(nNow - m_nLastCheckMs)) / 1000.0 >
                 m_fActualDeltaT + m_fTriggerCheckDelay)
        {
            m_nLastCheckMs = nNow;
            uint8_t status[kMeasurementStatusLength] = {};
            uint32_t nLength = kMeasurementStatusLength;
            nStatus = pDevice->SendCmdAndGetResponse(HOPPER_CMD_ID_GET_MEASUREMENT_STATUS, nullptr, 0, status,
                                                     &nLength, kHopperDefaultTimeoutMs, nullptr);
            if (nStatus == 0)
            {
                GUtils::Trace(L"Monocle trigger button pressed, so stop collection.\n"
                              L"HOPPER_CMD_ID_GET_MEASUREMENT_STATUS flags = " +
                                  Hex(status[0]) + L"h; lsbyteMeasurementCount = " + Hex(status[2]) +
                                  L"h; msbyteMeasurementCount = " + Hex(status[3]) + L"h",
                              __FILE__, __func__, __LINE__);
                GMessenger::PostAsyncMessage(kStdObjectTypeMBLBrain, GMsg::kStopCollection, __FILE__,
                                             __func__, __LINE__);
            }
        }
    }
    if (nStatus != 0)
    {
        m_pSource->HandleTroubleCommunicating();
        return -1;
    }
    WaitOrStop(kPassWaitMs);
    return 0;
}
