/*
 * Supplies the parts in which the one-channel interface and the USB temperature probe differ:
 * which memory holds the sensor record, and how a raw count becomes volts. The interface passes
 * bLocal as false to the base's memory calls, the probe passes true. Reads on the interface go
 * through its own override, which has the library fetch the record before the base reads from it.
 */
#include "Transports/Hopper/GHopperDevice.h"

#include "Base/GUtils.h"
#include "Sensors/EProbeType.h"

GHopperDevice::GHopperDevice(GStdObject* pParent, GPortRef* pPortRef)
    : GHopperBaseDevice(kStdObjectTypeDeviceIOHopper, pParent, pPortRef)
{
    if (!OSInitialize())
        GUtils::Trace(L"Error - GHopperDevice constructor, OSInitialize() returned false.", __FILE__,
                      __func__, __LINE__);
}

// The record is fetched whichever memory bLocal names, and a failed fetch returns -1 before
// pBuffer is touched. nTimeoutMs goes to both steps in full, not shared between them.
int64_t GHopperDevice::ReadNonVolatileMemory(bool bLocal, void* pBuffer, uint32_t nAddress,
                                             uint32_t nByteCount, int32_t nTimeoutMs, bool* pExitFlag)
{
    if (!LockDevice(1))
        return -1;
    const int32_t nResult = ZipIO_Sensor_DDSMem_ReadRecord(m_hSensor, 0, nTimeoutMs);
    // Unlocked before the result is examined, so the early return cannot leave the device locked.
    UnlockDevice();
    if (nResult != 0)
        return -1;
    return GHopperBaseDevice::ReadNonVolatileMemory(bLocal, pBuffer, nAddress, nByteCount, nTimeoutMs,
                                                    pExitFlag);
}

int64_t GHopperDevice::ReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                           int32_t nTimeoutMs, bool* pExitFlag)
{
    return ReadNonVolatileMemory(false, pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}

int64_t GHopperDevice::WriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                            int32_t nTimeoutMs, bool* pExitFlag)
{
    return WriteNonVolatileMemory(false, pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}

double GHopperDevice::ConvertToVoltage(int32_t nRaw, int32_t nProbeType, bool /*bCalibrated*/)
{
    // Raw 16384 is 5 V on a 10 V probe, but 1.25 + 2.5 = 3.75 V on the 5 V scale, which serves
    // every other probe type.
    if (nProbeType == kProbeTypeAnalog10V)
        return nRaw * kVoltsPerBit_ProbeTypeAnalog10V + kVoltsOffset_ProbeTypeAnalog10V;
    return nRaw * kVoltsPerBit_ProbeTypeAnalog5V + kVoltsOffset_ProbeTypeAnalog5V;
}

GUSBDirectTempDevice::GUSBDirectTempDevice(GStdObject* pParent, GPortRef* pPortRef)
    : GHopperBaseDevice(kStdObjectTypeDeviceIOUSBDirectTemp, pParent, pPortRef)
{
    if (!OSInitialize())
        GUtils::Trace(L"Error - GUSBDirectTempDevice constructor, OSInitialize() returned false.", __FILE__,
                      __func__, __LINE__);
}

int64_t GUSBDirectTempDevice::ReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                                  int32_t nTimeoutMs, bool* pExitFlag)
{
    return ReadNonVolatileMemory(true, pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}

int64_t GUSBDirectTempDevice::WriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress,
                                                   uint32_t nByteCount, int32_t nTimeoutMs, bool* pExitFlag)
{
    return WriteNonVolatileMemory(true, pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}

double GUSBDirectTempDevice::ConvertToVoltage(int32_t nRaw, int32_t /*nProbeType*/, bool /*bCalibrated*/)
{
    // Raw -32768 gives 0 V and raw 0 gives 2.5 V.
    return nRaw * kVoltsPerBit_ProbeTypeAnalog5V + kVoltsOffset_ProbeTypeAnalog5V;
}
