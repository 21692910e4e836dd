#include "Platform/ZipIO/ZipIOSimulation.h"

#include "Base/GTimeUtils.h"
#include "Base/StClassicNumbers.h"
#include "Instruments/Elutor/ElutorRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
constexpr uint32_t kChromatographProduct = 7;
constexpr double kAmbientCelsius = 25.0;
} // namespace

ZipIOSimulatedUnit::ZipIOSimulatedUnit(uint32_t nProductID)
    : m_nProductID(nProductID), m_Clock([] { return GTimeUtils::OSGetTimeStamp(); }),
      m_Signal([](uint64_t nSample) { return static_cast<int32_t>(nSample % 1000); })
{
    // A plain default period: 0.1 s on the 1 ms tick, 7813 ticks (about 1 s) on the probe's.
    m_nTicks = nProductID == 2 ? 7813 : 100;
    if (nProductID == kChromatographProduct)
    {
        m_Record[kElutorOffsetVersion] = 3;
        ElutorPutCommand(m_Record, k_sElutorStop);
        ElutorPutFloat(m_Record, kElutorOffsetOvenTemp, kAmbientCelsius);
    }
}

void ZipIOSimulatedUnit::SetClock(Clock clock)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Clock = std::move(clock);
}

void ZipIOSimulatedUnit::SetSignal(std::function<int32_t(uint64_t)> signal)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Signal = std::move(signal);
    m_TimedSignal = nullptr;
}

void ZipIOSimulatedUnit::SetTimedSignal(TimedSignal signal)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TimedSignal = std::move(signal);
}

void ZipIOSimulatedUnit::SetFault(EFault eFault)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_eFault = eFault;
}

void ZipIOSimulatedUnit::SetStatus(const std::array<uint8_t, 5>& status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Status = status;
}

void ZipIOSimulatedUnit::SetDeviceID(const std::array<uint8_t, 6>& id)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DeviceID = id;
}

void ZipIOSimulatedUnit::SetAutoID(int32_t nAutoID)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nAutoID = nAutoID;
}

void ZipIOSimulatedUnit::SetRecord(const std::array<uint8_t, 128>& record)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Record = record;
}

uint64_t ZipIOSimulatedUnit::ArmedPoints() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nArmedPoints;
}

void ZipIOSimulatedUnit::SetStoredRun(const std::vector<int32_t>& vRun, uint8_t nSignature)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vStoredRun = vRun;
    m_nSignature = nSignature;
}

void ZipIOSimulatedUnit::SetTrigger(uint64_t nPoints)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nTrigger = nPoints;
}

double ZipIOSimulatedUnit::TickSeconds() const
{
    return m_nProductID == 2 ? 0.000128 : 0.001;
}

std::array<uint8_t, 2> ZipIOSimulatedUnit::LED() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LED;
}

std::array<uint8_t, 128> ZipIOSimulatedUnit::Record() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nProductID == kChromatographProduct ? ChromatographRecord() : m_Record;
}

void ZipIOSimulatedUnit::SetReadyAfterMs(int64_t nMs)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nReadyAfterMs = nMs;
}

void ZipIOSimulatedUnit::SetRecordFault(bool bFault)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bRecordFault = bFault;
}

bool ZipIOSimulatedUnit::RecordFault() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bRecordFault;
}

void ZipIOSimulatedUnit::HostWritesRecord(const std::array<uint8_t, 128>& record)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Record = record;
    if (m_nProductID != kChromatographProduct)
        return;
    const std::string sCommand = ElutorGetStateText(record);
    if (sCommand == k_sElutorGetReady)
        m_eChromatograph = kChromatographHeating;
    else if (sCommand == k_sElutorRunFromManager || sCommand == k_sElutorRunFromHandler)
        m_eChromatograph = kChromatographRun;
    else if (sCommand == k_sElutorStop)
        m_eChromatograph = kChromatographStop;
    else
        return;
    m_nStateSinceMs = m_Clock();
}

std::array<uint8_t, 128> ZipIOSimulatedUnit::ChromatographRecord() const
{
    std::array<uint8_t, 128> record = m_Record;
    const double fStart = ElutorGetFloat(record, kElutorOffsetStartTemp);
    const double fSeconds = static_cast<double>(m_Clock() - m_nStateSinceMs) / 1000.0;
    const char* pState = k_sElutorStop;
    double fOven = kAmbientCelsius;
    switch (m_eChromatograph)
    {
    case kChromatographStop:
        break;
    case kChromatographHeating:
    {
        const double fHeatSeconds = static_cast<double>(m_nReadyAfterMs) / 1000.0;
        const bool bReady = fSeconds >= fHeatSeconds;
        pState = bReady ? "READY" : "NOTRDY";
        fOven = bReady || fHeatSeconds <= 0 ? fStart
                                            : kAmbientCelsius + (fStart - kAmbientCelsius) * fSeconds / fHeatSeconds;
        break;
    }
    case kChromatographRun:
    {
        // The program: the start temperature held, then the ramp up to the final temperature.
        const double fHold = ElutorGetFloat(record, kElutorOffsetHoldTime);
        const double fRate = ElutorGetFloat(record, kElutorOffsetRampRate);
        const double fFinal = ElutorGetFloat(record, kElutorOffsetFinalTemp);
        pState = "RUN";
        fOven = std::min(fFinal, fStart + std::max(0.0, fSeconds - fHold) * fRate / 60.0);
        break;
    }
    }
    ElutorPutCommand(record, pState);
    ElutorPutFloat(record, kElutorOffsetOvenTemp, fOven);
    // The pressure settles on its set-point as soon as the program is taken.
    const double fPressure =
        m_eChromatograph == kChromatographStop ? 0.0 : ElutorGetFloat(record, kElutorOffsetPressureSetPoint);
    char vText[8] = {};
    {
        // The unit's field has a decimal point, whatever the desktop's language.
        StClassicNumbers classic;
        std::snprintf(vText, sizeof vText, "%4.1f", std::clamp(fPressure, 0.0, 99.9));
    }
    for (uint32_t i = 0; i < kElutorPressureFieldSize; ++i)
        record[kElutorOffsetPressure + i] = static_cast<uint8_t>(vText[i]);
    return record;
}

std::vector<uint8_t> ZipIOSimulatedUnit::CommandsReceived() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vCommands;
}

bool ZipIOSimulatedUnit::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bRunning;
}

uint8_t ZipIOSimulatedUnit::AnalogInput() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nAnalogInput;
}

bool ZipIOSimulatedUnit::Working() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_eFault != kFaultVanished;
}

ZipIOSimulatedUnit::EFault ZipIOSimulatedUnit::Fault() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_eFault;
}

void ZipIOSimulatedUnit::Produce()
{
    if (!m_bRunning)
        return;
    const double fPeriodMs = m_nTicks * TickSeconds() * 1000.0;
    // A clock read before the start has nothing due yet.
    const auto nDue = static_cast<uint64_t>(
        std::floor(static_cast<double>(std::max<int64_t>(m_Clock() - m_nStartMs, 0)) / fPeriodMs));
    for (; m_nProduced < nDue; ++m_nProduced)
    {
        // The unit's memory is full: later measurements wait until these are read.
        if (m_vQueue.size() >= kMemoryMeasurements)
            break;
        if ((m_nTrigger > 0 && m_nProduced >= m_nTrigger) ||
            (m_nRunPoints > 0 && m_nProduced >= m_nRunPoints))
        {
            m_bRunning = false;
            break;
        }
        // Measurement n is taken when its period ends.
        if (m_TimedSignal)
            m_vQueue.push_back(m_TimedSignal(
                (static_cast<double>(m_nStartMs) + static_cast<double>(m_nProduced + 1) * fPeriodMs) / 1000.0,
                m_nProduced));
        else
            m_vQueue.push_back(m_Signal(m_nProduced));
    }
}

bool ZipIOSimulatedUnit::Answer(uint8_t nCmd, const uint8_t* pParams, uint32_t nParamLength,
                                std::vector<uint8_t>* pResponse)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    pResponse->clear();
    if (m_eFault == kFaultVanished || m_eFault == kFaultSilent)
        return false;
    m_vCommands.push_back(nCmd);
    auto Param = [&](uint32_t i) { return i < nParamLength && pParams != nullptr ? pParams[i] : uint8_t(0); };
    switch (nCmd)
    {
    case 16:
        pResponse->assign(m_Status.begin(), m_Status.end());
        break;
    case 24:
        Produce();
        m_vQueue.clear();
        m_bRunning = true;
        m_nStartMs = m_Clock();
        m_nProduced = 0;
        // The detector: mode 0 is a live run of the given number of points, fetched with 48 and 49.
        m_bLiveRun = m_nProductID == 4 && Param(0) == 0;
        m_nRunPoints = m_nProductID == 4 ? static_cast<uint64_t>(Param(1) | Param(2) << 8) : 0;
        // Mode 1 arms a stored run, which the detector records away from the computer.
        if (m_nProductID == 4 && Param(0) == 1)
        {
            m_nArmedPoints = m_nRunPoints;
            m_bRunning = false;
        }
        break;
    case 25:
        Produce();
        m_bRunning = false;
        break;
    case 26:
        m_bRunning = false;
        m_bLiveRun = false;
        // The detector's 02 01 forgets its stored run.
        if (m_nProductID == 4 && Param(0) == 2 && Param(1) == 1)
        {
            m_vStoredRun.clear();
            m_nArmedPoints = 0;
        }
        break;
    case 29:
        m_LED = {Param(0), Param(1)};
        break;
    case 30:
        pResponse->assign(m_LED.begin(), m_LED.end());
        break;
    case 32:
        pResponse->assign(m_DeviceID.begin(), m_DeviceID.end());
        break;
    case 40:
        for (int i = 0; i < 4; ++i)
            pResponse->push_back(static_cast<uint8_t>(static_cast<uint32_t>(m_nAutoID) >> (8 * i)));
        break;
    case 41:
        m_nAnalogInput = Param(0);
        break;
    case 48:
    {
        if (m_nProductID != 4)
            return false;
        Produce();
        const size_t nCount = m_bLiveRun ? m_vQueue.size() : m_vStoredRun.size();
        const bool bNone = !m_bLiveRun && m_vStoredRun.empty();
        *pResponse = {static_cast<uint8_t>(bNone ? 0x10 : 0),
                      0,
                      static_cast<uint8_t>(nCount & 0xFF),
                      static_cast<uint8_t>(nCount >> 8),
                      m_nSignature,
                      0};
        break;
    }
    case 49:
    {
        if (m_nProductID != 4)
            return false;
        const size_t nWanted = static_cast<size_t>(Param(2) | Param(3) << 8);
        Produce();
        std::vector<int32_t>& vSource = m_bLiveRun ? m_vQueue : m_vStoredRun;
        const size_t nGiven = std::min(nWanted, vSource.size());
        pResponse->push_back(m_nSignature);
        for (size_t i = 0; i < nGiven; ++i)
            for (int b = 0; b < 4; ++b)
                pResponse->push_back(static_cast<uint8_t>(static_cast<uint32_t>(vSource[i]) >> (8 * b)));
        if (m_bLiveRun)
            m_vQueue.erase(m_vQueue.begin(), m_vQueue.begin() + static_cast<long>(nGiven));
        break;
    }
    default:
        return false;
    }
    if (m_eFault == kFaultBabbling)
        pResponse->insert(pResponse->end(), 300, 0xA5);
    if (m_eFault == kFaultTruncated && !pResponse->empty())
        pResponse->pop_back();
    return true;
}

int32_t ZipIOSimulatedUnit::Available()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_eFault == kFaultVanished)
        return 0;
    Produce();
    return static_cast<int32_t>(m_vQueue.size());
}

int32_t ZipIOSimulatedUnit::Take(int32_t* pBuffer, int32_t nCount)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_eFault == kFaultVanished || pBuffer == nullptr)
        return -1;
    Produce();
    const auto nTaken =
        static_cast<size_t>(std::max(0, std::min<int32_t>(nCount, static_cast<int32_t>(m_vQueue.size()))));
    std::copy(m_vQueue.begin(), m_vQueue.begin() + static_cast<long>(nTaken), pBuffer);
    m_vQueue.erase(m_vQueue.begin(), m_vQueue.begin() + static_cast<long>(nTaken));
    return static_cast<int32_t>(nTaken);
}

void ZipIOSimulatedUnit::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Produce();
    m_vQueue.clear();
}

bool ZipIOSimulatedUnit::SetPeriod(double fSeconds)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_eFault != kFaultNone || !(fSeconds > 0))
        return false;
    m_nTicks = static_cast<uint32_t>(std::max(1.0, std::floor(fSeconds / TickSeconds() + 0.5)));
    return true;
}

double ZipIOSimulatedUnit::Period() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nTicks * TickSeconds();
}
