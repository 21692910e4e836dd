/*
 * Reads and changes the chromatograph's record over the Hopper USB layer. The public record
 * methods take the device lock, work on a local copy of the record and release the lock on every
 * path, while the encoding of fields is left to the ElutorRecord functions. Changes go through
 * ChangeRecord, which reads, edits and writes back under one lock. Status 0 is success, -1 means
 * the lock was not obtained in time, and other values come from the library calls.
 */
#include "Instruments/Elutor/GElutorDevice.h"

#include "Base/GUtils.h"
#include "Sensors/EProbeType.h"
#include "Transports/Hopper/GHopperDevice.h"
#include "Transports/Hopper/GHopperProtocol.h"

#include <cstring>

std::vector<cppstring> GElutorDevice::m_snapshotOfAvailableDevices;

namespace
{
// The record sequence waits this long for the device that a worker may be reading.
constexpr int64_t kRecordLockTimeoutMs = 1000;
} // namespace

GElutorDevice::GElutorDevice(GStdObject* pParent, GPortRef* pPortRef)
    : GHopperBaseDevice(kStdObjectTypeDeviceIOElutor, pParent, pPortRef)
{
    // A failure is only traced; the object is still constructed.
    if (!OSInitialize())
        GUtils::Trace(L"Error - GElutorDevice constructor, OSInitialize() returned false.", __FILE__, __func__,
                      __LINE__);
}

int64_t GElutorDevice::SendCmdAndGetResponse(uint8_t nCmd, const void* pParams, uint32_t nParamLength,
                                             void* pResponse, uint32_t* pResponseLength, int32_t nTimeoutMs,
                                             bool* pExitFlag)
{
    return GHopperBaseDevice::SendCmdAndGetResponse(nCmd, pParams, nParamLength, pResponse, pResponseLength,
                                                    nTimeoutMs, pExitFlag);
}

// Has the library read the record from the sensor first, and only then copies the requested range
// out through the base class. When that first read fails, the buffer is not touched.
int64_t GElutorDevice::ReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                           int32_t nTimeoutMs, bool* pExitFlag)
{
    if (!LockDevice(kRecordLockTimeoutMs))
        return -1;
    const int32_t nRead = ZipIO_Sensor_DDSMem_ReadRecord(m_hSensor, 1, nTimeoutMs);
    UnlockDevice();
    if (nRead != 0)
        return nRead;
    return ReadNonVolatileMemory(false, pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}

int64_t GElutorDevice::WriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                            int32_t nTimeoutMs, bool* pExitFlag)
{
    return WriteNonVolatileMemory(false, pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}

double GElutorDevice::GetMinimumMeasurementPeriodInSeconds(int32_t /*nChannel*/)
{
    return k_fHopperMinDeltaT;
}

double GElutorDevice::GetMaximumMeasurementPeriodInSeconds(int32_t /*nChannel*/)
{
    return k_fHopperMaxDeltaT;
}

// A straight line from raw count to volts, with a scale and offset for each input range. The
// calibrated flag has no effect.
double GElutorDevice::ConvertToVoltage(int32_t nRaw, int32_t nProbeType, bool /*bCalibrated*/)
{
    if (nProbeType == kProbeTypeAnalog10V)
        return nRaw * kVoltsPerBit_ProbeTypeAnalog10V + kVoltsOffset_ProbeTypeAnalog10V;
    return nRaw * kVoltsPerBit_ProbeTypeAnalog5V + kVoltsOffset_ProbeTypeAnalog5V;
}

// Expects the caller to hold the device lock. The first library call fetches the record from the
// sensor and the second copies it into the caller's array, so without the first the copy would not
// reflect the sensor's present content.
int64_t GElutorDevice::ReadRecord(SElutorRecord* pRecord)
{
    if (m_hSensor == nullptr)
        return kZipIOErrorNotAvailable;
    if (const int32_t nRead = ZipIO_Sensor_DDSMem_ReadRecord(m_hSensor, 1, kElutorRecordTimeoutMs); nRead != 0)
        return nRead;
    return ZipIO_Sensor_DDSMem_GetRecord(m_hSensor, pRecord->data());
}

// The lock spans reading, changing and writing, so no other user of the lock can alter the record
// in between and have its change overwritten by the older copy. A failed step skips the ones after
// it, and the change is not applied to a record that could not be read.
template <class TChange> int64_t GElutorDevice::ChangeRecord(TChange change)
{
    if (!LockDevice(kRecordLockTimeoutMs))
        return -1;
    SElutorRecord record = {};
    int64_t nStatus = ReadRecord(&record);
    if (nStatus == 0)
    {
        change(record);
        // Setting the record only hands the bytes to the library; the write call below sends them
        // to the sensor.
        nStatus = ZipIO_Sensor_DDSMem_SetRecord(m_hSensor, record.data());
    }
    if (nStatus == 0)
        nStatus = ZipIO_Sensor_DDSMem_WriteRecord(m_hSensor, kElutorRecordTimeoutMs);
    UnlockDevice();
    return nStatus;
}

int64_t GElutorDevice::SetGCParameters(double fStartTemp, double fHoldTimeSeconds, double fRampRate,
                                       double fFinalTemp, double fFinalHoldTimeSeconds, double fPressure,
                                       uint8_t nSensitivity)
{
    // Filled by position, so the order must match the members of SElutorProgram. Six of them are
    // doubles, and swapping two would still compile.
    const SElutorProgram program{fStartTemp, fHoldTimeSeconds,      fRampRate,   fFinalTemp,
                                 fFinalHoldTimeSeconds, fPressure, nSensitivity};
    return ChangeRecord([&](SElutorRecord& record) { ElutorPutProgram(record, program); });
}

int64_t GElutorDevice::WriteGCCommand(const std::string& sCommand)
{
    return ChangeRecord([&](SElutorRecord& record) { ElutorPutCommand(record, sCommand); });
}

int64_t GElutorDevice::GetGCState(double* pTemperature, double* pPressure, char* pStateText)
{
    if (!LockDevice(kRecordLockTimeoutMs))
        return -1;
    SElutorRecord record = {};
    const int64_t nStatus = ReadRecord(&record);
    // The record is a local copy, so the lock can be released before decoding. Each output pointer
    // may be null when the caller doesn't want that value.
    UnlockDevice();
    if (nStatus != 0)
        return nStatus;
    if (pTemperature != nullptr)
        *pTemperature = ElutorGetFloat(record, kElutorOffsetOvenTemp);
    if (pPressure != nullptr)
        *pPressure = ElutorGetPressure(record);
    if (pStateText != nullptr)
    {
        // Copies all seven bytes and adds a zero at index 7, which is why the buffer needs eight
        // characters and the text ends even if the field itself holds no zero.
        std::memcpy(pStateText, record.data() + kElutorOffsetCommand, kElutorCommandFieldSize);
        pStateText[kElutorCommandFieldSize] = '\0';
    }
    return 0;
}

int64_t GElutorDevice::GetGCVersion(uint8_t* pVersion)
{
    if (!LockDevice(kRecordLockTimeoutMs))
        return -1;
    SElutorRecord record = {};
    const int64_t nStatus = ReadRecord(&record);
    UnlockDevice();
    // The output is written only after a successful read, so on failure the caller's value stays.
    if (nStatus == 0 && pVersion != nullptr)
        *pVersion = record[kElutorOffsetVersion];
    return nStatus;
}
