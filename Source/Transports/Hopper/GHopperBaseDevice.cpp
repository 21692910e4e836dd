/*
 * Runs a sensor through the ZipIO library behind one handle, m_hSensor, which is null while the
 * device is closed. OSOpen obtains the handle, and commands, measurement reads and memory access
 * pass it on to the library. An operation that needs the device lock and cannot get it returns an
 * error or an empty answer instead of waiting longer. The last raw value and its time are kept as
 * readings are drained, so the latest value can be asked for even when nothing new has come in.
 */
#include "Transports/Hopper/GHopperBaseDevice.h"

#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Transports/Hopper/GHopperProtocol.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace
{
constexpr int64_t kHopperLockTimeoutMs = 1;

// Takes the device lock for one operation; without it the operation touches nothing.
class StHopperLock
{
public:
    explicit StHopperLock(GDeviceIO* pDevice)
        : m_pDevice(pDevice), m_bLocked(pDevice->LockDevice(kHopperLockTimeoutMs))
    {
    }
    ~StHopperLock()
    {
        if (m_bLocked)
            m_pDevice->UnlockDevice();
    }
    StHopperLock(const StHopperLock&) = delete;
    StHopperLock& operator=(const StHopperLock&) = delete;
    explicit operator bool() const { return m_bLocked; }

private:
    GDeviceIO* m_pDevice;
    bool m_bLocked;
};
} // namespace

GHopperBaseDevice::GHopperBaseDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef)
    : GDeviceIO(eType, pParent, pPortRef)
{
}

// Closing has to happen here, since from the base destructor a virtual call no longer reaches this
// class's OSClose.
GHopperBaseDevice::~GHopperBaseDevice()
{
    if (IsOpen())
        Close();
    // A device that could not be closed still lets go of its library handle.
    if (m_hSensor != nullptr)
        ZipIO_Sensor_Close(m_hSensor);
    m_hSensor = nullptr;
    OSDestroy();
}

// Keeps the low 32 bits, so the value wraps: a stamp of 4294967301 gives 5. A larger result is
// therefore not always the later one.
uint32_t GHopperBaseDevice::NowMs()
{
    return static_cast<uint32_t>(static_cast<uint64_t>(GTimeUtils::OSGetTimeStamp()) & 0xFFFFFFFFu);
}

// A second open is refused because it would overwrite the handle and lose the first. A null
// reference opens the port already held in m_PortRef.
int64_t GHopperBaseDevice::OSOpen(GPortRef* pPortRef)
{
    if (m_hSensor != nullptr)
        return -1;
    if (pPortRef != nullptr)
        m_PortRef = *pPortRef;
    const std::string sName = GTextUtils::ConvertUTF16WideStringToUTF8String(m_PortRef.m_sLocation);
    ZIPIO_HANDLE hSensor = ZipIO_Sensor_Open(sName.c_str(), m_PortRef.m_nVendorID, m_PortRef.m_nProductID, 0);
    if (hSensor == nullptr)
        return -1;
    ZipIO_Sensor_Unlock(hSensor);
    m_hSensor = hSensor;
    return 0;
}

int64_t GHopperBaseDevice::OSClose()
{
    if (m_hSensor == nullptr)
        return -1;
    ZipIO_Sensor_Close(m_hSensor);
    m_hSensor = nullptr;
    return 0;
}

void GHopperBaseDevice::OSDestroy()
{
}

int64_t GHopperBaseDevice::OSClearIO()
{
    return ZipIO_Sensor_ClearIO(m_hSensor);
}

int64_t GHopperBaseDevice::OSClearMeasurementPacketQueue()
{
    return ZipIO_Sensor_ClearIO(m_hSensor);
}

int64_t GHopperBaseDevice::SendCmd(uint8_t nCmd, const void* pParams, uint32_t nParamLength)
{
    StHopperLock lock(this);
    if (!lock)
        return -1;
    // Stamped before sending, so the time since the last reading counts from this start and not
    // from an earlier run.
    if (nCmd == kHopperCmdStart)
        m_nLastRawMeasurementTimeMs = NowMs();
    if (ZipIO_Sensor_SendCmd(m_hSensor, nCmd, pParams, nParamLength) != 0)
    {
        GUtils::Trace(L"Error writing " + std::to_wstring(nCmd) + L" cmd to hopper.", __FILE__, __func__,
                      __LINE__);
        return -1;
    }
    return 0;
}

// Null outputs are allowed; a null length counts as a buffer of zero bytes. The outputs are
// written on failure too, so only the return value tells whether they hold a reply.
int64_t GHopperBaseDevice::GetNextResponse(void* pResponse, uint32_t* pResponseLength, uint8_t* pCmd,
                                           bool* pError, int32_t nTimeoutMs)
{
    uint32_t nLength = pResponseLength != nullptr ? *pResponseLength : 0;
    uint8_t nCmd = 0;
    bool bError = false;
    const int32_t nResult =
        ZipIO_Sensor_GetNextResponse(m_hSensor, pResponse, &nLength, &nCmd, &bError, nTimeoutMs);
    if (pResponseLength != nullptr)
        *pResponseLength = nLength;
    if (pCmd != nullptr)
        *pCmd = nCmd;
    if (pError != nullptr)
        *pError = bError;
    return nResult == 0 ? 0 : -1;
}

int64_t GHopperBaseDevice::GetInitCmdResponse()
{
    GUtils::Trace(L"Not Implemented and this shouldn't be called with ZIPIO SDK!!!", __FILE__, __func__,
                  __LINE__);
    return 0;
}

// A failed command is not sent again: even when the recovery below works, the result is -1 and the
// caller has to repeat it.
int64_t GHopperBaseDevice::SendCmdAndGetResponse(uint8_t nCmd, const void* pParams, uint32_t nParamLength,
                                                 void* pResponse, uint32_t* pResponseLength,
                                                 int32_t nTimeoutMs, bool* /*pExitFlag*/)
{
    StHopperLock lock(this);
    if (!lock)
        return -1;
    if (nCmd == kHopperCmdStart)
        m_nLastRawMeasurementTimeMs = NowMs();
    GUtils::OSSleep(1);
    uint32_t nLength = pResponseLength != nullptr ? *pResponseLength : 0;
    const int32_t nResult = ZipIO_Sensor_SendCmdAndGetResponse(m_hSensor, nCmd, pParams, nParamLength,
                                                               pResponse, &nLength, nTimeoutMs);
    if (nResult == 0)
    {
        if (pResponseLength != nullptr)
            *pResponseLength = nLength;
        // Only a start that succeeded is remembered, so recovery does not start a sensor that had
        // not been running.
        if (nCmd == kHopperCmdStart)
            m_bStartSent = true;
        return 0;
    }
    if (pResponseLength != nullptr)
        *pResponseLength = 0;
    // Initialises the sensor and, if it had been started, drops old input and starts it again. The
    // nested calls take the device lock a second time, so it must allow that to the same thread.
    // HopperCommandNeedsRecovery must be false for initialise and start, or a sensor that keeps
    // failing them would recurse without end.
    if (HopperCommandNeedsRecovery(nCmd) &&
        SendCmdAndGetResponse(kHopperCmdInitialise, nullptr, 0, nullptr, nullptr,
                              kHopperInterfaceInitTimeoutMs, nullptr) == 0 &&
        m_bStartSent)
    {
        ZipIO_Sensor_ClearIO(m_hSensor);
        SendCmdAndGetResponse(kHopperCmdStart, nullptr, 0, nullptr, nullptr, kHopperDefaultTimeoutMs,
                              nullptr);
    }
    return -1;
}

int32_t GHopperBaseDevice::MeasurementsAvailable()
{
    StHopperLock lock(this);
    return lock ? ZipIO_Sensor_GetNumMeasurementsAvailable(m_hSensor) : 0;
}

std::vector<int32_t> GHopperBaseDevice::ReadRawMeasurements(int32_t nMaxCount)
{
    return ReadRaw(nMaxCount, true);
}

// A negative nMaxCount asks for all that is waiting; zero gives an empty list. With bStampArrival
// false the last value is updated but its time is left alone.
std::vector<int32_t> GHopperBaseDevice::ReadRaw(int32_t nMaxCount, bool bStampArrival)
{
    StHopperLock lock(this);
    if (!lock)
        return {};
    const int32_t nWanted = nMaxCount < 0 ? ZipIO_Sensor_GetNumMeasurementsAvailable(m_hSensor) : nMaxCount;
    if (nWanted <= 0)
        return {};
    std::vector<int32_t> vValues(static_cast<size_t>(nWanted));
    const int32_t nRead = ZipIO_Sensor_ReadRawMeasurements(m_hSensor, vValues.data(), nWanted);
    // Cuts the list to what was delivered: when 10 were asked for, a result of 4 leaves 4 values,
    // -1 leaves none and 12 leaves 10.
    vValues.resize(static_cast<size_t>(std::max(0, std::min(nRead, nWanted))));
    if (nMaxCount > 0 && nRead > nMaxCount)
        GUtils::Trace(L"ReadRawMeasurements() is returning more measurements than were asked for.", __FILE__,
                      __func__, __LINE__);
    if (!vValues.empty())
    {
        m_nLastRawMeasurement = vValues.back();
        if (bStampArrival)
            m_nLastRawMeasurementTimeMs = NowMs();
    }
    return vValues;
}

void GHopperBaseDevice::FlushDevice()
{
    const int32_t nAvailable = MeasurementsAvailable();
    if (nAvailable > 0)
        ReadRawMeasurements(nAvailable);
}

// Draining passes the waiting readings through ReadRaw, which keeps the last of them. When nothing
// was waiting, the earlier value is returned again.
int32_t GHopperBaseDevice::GetLatestRawMeasurement()
{
    FlushDevice();
    return m_nLastRawMeasurement;
}

// Only the whole record can be read: the address is ignored and any other byte count fails.
// Reading into a local record first leaves the caller's buffer untouched on failure.
int64_t GHopperBaseDevice::ReadNonVolatileMemory(bool /*bLocal*/, void* pBuffer, uint32_t /*nAddress*/,
                                                 uint32_t nByteCount, int32_t /*nTimeoutMs*/,
                                                 bool* /*pExitFlag*/)
{
    StHopperLock lock(this);
    if (!lock)
        return -1;
    std::array<uint8_t, kHopperSensorMemorySize> record = {};
    if (ZipIO_Sensor_DDSMem_GetRecord(m_hSensor, record.data()) != 0 ||
        nByteCount != kHopperSensorMemorySize || pBuffer == nullptr)
        return -1;
    std::memcpy(pBuffer, record.data(), kHopperSensorMemorySize);
    return 0;
}

int64_t GHopperBaseDevice::WriteNonVolatileMemory(bool /*bLocal*/, const void* pBuffer, uint32_t /*nAddress*/,
                                                  uint32_t nByteCount, int32_t nTimeoutMs,
                                                  bool* /*pExitFlag*/)
{
    if (nByteCount != kHopperSensorMemorySize || pBuffer == nullptr)
        return -1;
    if (ZipIO_Sensor_DDSMem_SetRecord(m_hSensor, pBuffer) != 0)
        return -1;
    // SetRecord only hands the record to the library; this call sends it to the sensor, so the
    // order matters. A time-out below the minimum is raised to it.
    return ZipIO_Sensor_DDSMem_WriteRecord(m_hSensor,
                                           std::max(nTimeoutMs, kHopperMinimumMemoryWriteTimeoutMs)) == 0
               ? 0
               : -1;
}

int64_t GHopperBaseDevice::SetMeasurementPeriod(double fPeriod, int32_t /*nChannel*/, int32_t nTimeoutMs)
{
    if (!GUtils::AssertPreamble(fPeriod >= 0, __FILE__, __func__, __LINE__, L"Negative measurement period"))
        return -1;
    StHopperLock lock(this);
    if (!lock)
        return -1;
    return ZipIO_Sensor_SetMeasurementPeriod(m_hSensor, fPeriod, nTimeoutMs) == 0 ? 0 : -1;
}

double GHopperBaseDevice::GetMeasurementPeriod(int32_t /*nChannel*/, int32_t nTimeoutMs)
{
    StHopperLock lock(this);
    // No separate error exists here: without the lock the caller gets this very long period.
    if (!lock)
        return 1000000.0;
    return ZipIO_Sensor_GetMeasurementPeriod(m_hSensor, nTimeoutMs);
}

double GHopperBaseDevice::CalculateNearestLegalMeasurementPeriod(double fPeriod, int32_t /*nChannel*/)
{
    GUtils::AssertPreamble(fPeriod >= 0, __FILE__, __func__, __LINE__, L"Negative measurement period");
    const double fTick = GetMeasurementTickInSeconds();
    const double fMinimum = GetMinimumMeasurementPeriodInSeconds(0);
    const double fMaximum = GetMaximumMeasurementPeriodInSeconds(0);
    // The negated test also sends NaN to the minimum, along with a negative period, which the
    // check above does not stop.
    if (!(fPeriod >= fMinimum))
        return fMinimum;
    if (fPeriod > fMaximum)
        return fMaximum;
    // Rounds to the nearest tick: with a tick of 0.001, a period of 0.0126 is 12.6 ticks, becomes
    // 13 and gives 0.013. The maximum divided by the tick must fit an int32_t.
    const auto nTicks = static_cast<int32_t>(std::floor(fPeriod / fTick + 0.5));
    // The clamp matters when a limit is not a whole number of ticks: with a tick of 0.25 and a
    // maximum of 0.9, a period of 0.9 rounds to 4 ticks, or 1.0, and comes back as 0.9.
    return std::clamp(nTicks * fTick, fMinimum, fMaximum);
}

std::vector<cppstring> GHopperBaseDevice::OSGetAvailableDevicesOfType(uint32_t nVendorID, uint32_t nProductID)
{
    std::vector<cppstring> vNames;
    // Refreshes the list that the indexed calls below walk, so it has to come first. A name that
    // cannot be fetched is skipped, which leaves the result shorter than nCount.
    const int32_t nCount = ZipIO_UpdateListOfAvailableDevices(nVendorID, nProductID);
    for (int32_t i = 0; i < nCount; ++i)
    {
        char name[256] = {};
        if (ZipIO_GetNthAvailableDeviceName(name, sizeof name, nVendorID, nProductID, i) == 0)
            vNames.push_back(GTextUtils::ConvertUTF8StringToUTF16WideString(name));
    }
    return vNames;
}
