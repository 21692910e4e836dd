#include "Lumo/ZIDIBluetoothSmartCollectHandler.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Lumo/GBluetoothSmartDeviceIO.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint64_t kAfterLiveReadoutsMs = 100;
} // namespace

ZIDIBluetoothSmartCollectHandler::ZIDIBluetoothSmartCollectHandler(ZIDIBluetoothSmartSource* pSource)
    : ZIDICollectHandler(pSource)
{
}

ZIDIBluetoothSmartCollectHandler::~ZIDIBluetoothSmartCollectHandler()
{
    // No sample may arrive at a handler that is gone.
    if (std::shared_ptr<Lumo::HWInterface> pInterface = Interface())
        pInterface->RemoveClient(this);
}

ZIDIBluetoothSmartSource* ZIDIBluetoothSmartCollectHandler::Source() const
{
    return static_cast<ZIDIBluetoothSmartSource*>(m_pSource);
}

GBluetoothSmartDeviceIO* ZIDIBluetoothSmartCollectHandler::Device() const
{
    return m_pSource != nullptr ? dynamic_cast<GBluetoothSmartDeviceIO*>(m_pSource->GetDevice()) : nullptr;
}

std::shared_ptr<Lumo::HWInterface> ZIDIBluetoothSmartCollectHandler::Interface() const
{
    GBluetoothSmartDeviceIO* pDevice = Device();
    return pDevice != nullptr ? pDevice->Interface() : nullptr;
}

double ZIDIBluetoothSmartCollectHandler::SampleInterval() const
{
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(true) : nullptr;
    return pRecord != nullptr && m_pSource != nullptr ? m_pSource->GetActualDeltaTUsed(*pRecord) : 0.0;
}

int64_t ZIDIBluetoothSmartCollectHandler::PrepareForStart()
{
    const int64_t nBase = ZIDICollectHandler::PrepareForStart();
    if (nBase != 0)
        return nBase;
    const bool bEmptied = m_Readings.Access([](Readings& v) { v.clear(); });
    GUtils::AssertPreamble(bEmptied, __FILE__, __func__, __LINE__, L"Reading buffer not locked");
    const double fInterval = SampleInterval();
    std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    if (pInterface == nullptr)
        return -1;
    pInterface->AddClient(this);
    pInterface->PrepareToStartCollecting(fInterval);
    StartRetrievalThread(false);
    DoRetrieveData();
    ClearSharedData();
    m_fTimeOrigin = -1.0;
    m_fHeldTime = -1.0;
    return 0;
}

void ZIDIBluetoothSmartCollectHandler::StartCollection()
{
    const double fInterval = SampleInterval();
    if (std::shared_ptr<Lumo::HWInterface> pInterface = Interface())
        pInterface->StartCollecting(fInterval);
    ZIDICollectHandler::StartCollection();
}

void ZIDIBluetoothSmartCollectHandler::StopCollection()
{
    if (std::shared_ptr<Lumo::HWInterface> pInterface = Interface())
    {
        pInterface->StopCollecting();
        pInterface->RemoveClient(this);
    }
    ZIDICollectHandler::StopCollection();
}

void ZIDIBluetoothSmartCollectHandler::StartLiveReadouts()
{
    if (std::shared_ptr<Lumo::HWInterface> pInterface = Interface())
    {
        pInterface->AddClient(this);
        pInterface->PrepareToStartCollecting(kLiveReadoutPeriod);
        pInterface->StartCollecting(kLiveReadoutPeriod);
    }
    ZIDICollectHandler::StartLiveReadouts();
}

void ZIDIBluetoothSmartCollectHandler::StopLiveReadouts()
{
    ZIDICollectHandler::StopLiveReadouts();
    if (std::shared_ptr<Lumo::HWInterface> pInterface = Interface())
    {
        pInterface->RemoveClient(this);
        pInterface->StopCollecting();
    }
    // The device's last samples settle before anything else is asked of it.
    GUtils::OSSleep(kAfterLiveReadoutsMs);
}

void ZIDIBluetoothSmartCollectHandler::Append(double fSeconds, double fValue)
{
    // The kit's thread is the main thread: it waits only briefly, and a sample it cannot place is lost.
    if (!m_Readings.TryAccess(kAppendTimeoutMs, [fSeconds, fValue](Readings& v) { v.emplace_back(fSeconds, fValue); }))
        GUtils::Trace(L"Wireless sample dropped: reading buffer busy", __FILE__, __func__, __LINE__);
}

void ZIDIBluetoothSmartCollectHandler::DidReadRawVoltage(const std::shared_ptr<Lumo::HWInterface>& pInterface,
                                                         unsigned long, double fVolts, double fSeconds)
{
    if (pInterface != nullptr && pInterface->ReportsRawVoltages())
        Append(fSeconds, fVolts);
}

void ZIDIBluetoothSmartCollectHandler::DidReadCalibratedUnitValue(
    const std::shared_ptr<Lumo::HWInterface>& pInterface, unsigned long, double fValue, double fSeconds)
{
    if (pInterface != nullptr && !pInterface->ReportsRawVoltages())
        Append(fSeconds, fValue);
}

void ZIDIBluetoothSmartCollectHandler::ConvertReadings(const Readings& vReadings, ZIDISensor* pSensor,
                                                       std::vector<double>* pvPoints)
{
    std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    const auto conv = [&pInterface, pSensor](double f)
    {
        return pInterface != nullptr && pInterface->ReportsRawVoltages() ? pSensor->CalibrateData(f)
                                                                         : pSensor->HandleUnitConversion(f);
    };
    const double fStart = m_fStartTime;
    const double fExpected =
        std::max(m_fActualDeltaT, m_pSource != nullptr ? m_pSource->GetFastestPossibleDeltaT(0, false, false) : 0.0);
    for (const auto& [fTime, fValue] : vReadings)
    {
        if (m_fTimeOrigin != -1.0)
        {
            pvPoints->push_back(fTime - m_fTimeOrigin + fStart);
            pvPoints->push_back(conv(fValue));
        }
        else if (m_fHeldTime == -1.0)
        {
            m_fHeldTime = fTime;
            m_fHeldValue = fValue;
        }
        else
        {
            const double fGap = std::fabs(fTime - m_fHeldTime);
            if ((fGap > fExpected - kAlignTolerance && fGap < fExpected + kAlignTolerance) || fGap > kAlignGapLimit)
            {
                m_fTimeOrigin = m_fHeldTime;
                pvPoints->push_back(fStart);
                pvPoints->push_back(conv(m_fHeldValue));
                pvPoints->push_back(fTime - m_fTimeOrigin + fStart);
                pvPoints->push_back(conv(fValue));
            }
            else
            {
                m_fHeldTime = fTime;
                m_fHeldValue = fValue;
            }
        }
    }
}

int64_t ZIDIBluetoothSmartCollectHandler::DoRetrieveData()
{
    // The sensor taken when the run was prepared: the worker does not walk the object tree.
    if (m_vInputSensors.size() != 1)
        return 0;
    ZIDISensor* pSensor = m_vInputSensors.front();
    m_vTakenReadings.clear();
    m_Readings.TryAccess(0, [this](Readings& v) { v.swap(m_vTakenReadings); });
    if (m_vTakenReadings.empty())
        return 0;
    std::vector<double> vPoints;
    vPoints.reserve(m_vTakenReadings.size() * 2 + 2);
    ConvertReadings(m_vTakenReadings, pSensor, &vPoints);
    DoProcessMultiplePoints(vPoints, true, false);
    return 0;
}
