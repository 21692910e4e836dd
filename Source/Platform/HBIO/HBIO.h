#pragma once

#include <cstdint>

// Our own layer in place of the interface I/O library: the functions the system calls. What answers behind
// a device name is a backend (HBIOBackend.h); the program's own finds no unit, since talking to the real
// units is not done. Status results: 0 is success.

// Result of a call that the library could not answer.
constexpr int32_t kHBIOErrorNotAvailable = -1;
// A lock not granted in time, or given back by a thread that holds none.
constexpr int32_t kHBIOErrorLock = -2;
// A command the unit refused or did not answer.
constexpr int32_t kHBIOErrorCommand = -3;

// Device names are UTF-8 in buffers of this size.
constexpr int32_t kHBIOMaxNameBytes = 220;

// The most raw values one channel keeps until they are read, in the unit and the library together: a
// count of waiting values above it is none a working unit gives.
constexpr int32_t kHBIOMaxMeasurementsHeld = 1000000;

using HBIO_DEVICE_HANDLE = struct HBIODevice*;
using HBIO_SNAPSHOT_HANDLE = struct HBIODeviceListSnapshot*;

// Opens the library; its handle, which every other call takes. This layer is always there, so the handle
// is never null.
void* HBIO_Init();
// Closes the library; 0 on success, a failure for a null handle.
int32_t HBIO_Uninit(void* hLibrary);

// Fills the library's version; 0 on success. Fails for a null handle and while no library is present.
int32_t HBIO_GetDLLVersion(void* hLibrary, uint16_t* pMajor, uint16_t* pMinor);

// How much the library traces of its own work: 10 while the trace log is open, 100 otherwise. 0 on
// success; fails for a null handle.
int32_t HBIO_Diags_SetDebugTraceThreshold(void* hLibrary, int32_t nThreshold);
// The threshold set last (100 until one is set), which this layer keeps so that it reads back.
int32_t HBIO_Diags_GetDebugTraceThreshold(void* hLibrary);

// -- Finding units and their child devices by library device type.
int32_t HBIO_SearchForDevices(void* hLibrary, int32_t nDeviceType, int32_t nFlag, int32_t nReserved,
                              uint32_t* pSignature);
// The names of the last search of the type, or null; the count goes out.
HBIO_SNAPSHOT_HANDLE HBIO_OpenDeviceListSnapshot(void* hLibrary, int32_t nDeviceType, int32_t* pCount,
                                                 uint32_t* pSignature);
// The n-th name, UTF-8 and zero-terminated; fails when it does not fit.
int32_t HBIO_DeviceListSnapshot_GetNthEntry(HBIO_SNAPSHOT_HANDLE hSnapshot, int32_t nIndex, char* pName,
                                            int32_t nNameBytes, int32_t* pStatus);
int32_t HBIO_CloseDeviceListSnapshot(HBIO_SNAPSHOT_HANDLE hSnapshot);
// The open unit that the child device belongs to; null (and a failure) when that unit is not open here.
int32_t HBIO_GetParentDeviceHandleFromChildName(const char* pName, HBIO_DEVICE_HANDLE* pParent);
// --

// -- Opening. bChild is 0 for a unit, 1 for a child device.
HBIO_DEVICE_HANDLE HBIO_Device_Open(void* hLibrary, const char* pName, int32_t bChild);
// Gives up the unit's ownership taken through this handle.
int32_t HBIO_Device_Close(HBIO_DEVICE_HANDLE hDevice);
int32_t HBIO_Device_IsRemoteCollectionActive(HBIO_DEVICE_HANDLE hDevice, bool* pActive, int32_t nTimeoutMs);
// Fails while another handle owns the unit.
int32_t HBIO_Device_AcquireExclusiveOwnership(HBIO_DEVICE_HANDLE hDevice, int32_t nTimeoutMs);
// --

// -- The handle's lock, recursive per thread: 0 when granted in time. An unlock by a thread that holds
// nothing fails.
int32_t HBIO_Device_Lock(HBIO_DEVICE_HANDLE hDevice, int32_t nTimeoutMs);
int32_t HBIO_Device_Unlock(HBIO_DEVICE_HANDLE hDevice);
// --

// -- Numbered commands. Reply lengths go in as the buffer's size and come out as the reply's length.
int32_t HBIO_Device_SendCmdAndGetResponse(HBIO_DEVICE_HANDLE hDevice, uint8_t nCmd, const void* pParams,
                                          int32_t nParamBytes, void* pReply, int32_t* pReplyBytes,
                                          int32_t nTimeoutMs);
int32_t HBIO_Device_SendCmd(HBIO_DEVICE_HANDLE hDevice, uint8_t nCmd, const void* pParams, int32_t nParamBytes,
                            uint32_t* pSignature);
// The reply to the command last sent with HBIO_Device_SendCmd.
int32_t HBIO_Device_GetNextResponse(HBIO_DEVICE_HANDLE hDevice, void* pReply, int32_t* pReplyBytes,
                                    uint8_t* pCmd, bool* pError, uint32_t* pSignature, int32_t nTimeoutMs);
// The second output is the status of the last command (0 when it succeeded).
int32_t HBIO_Device_GetLastCmdResponseStatus(HBIO_DEVICE_HANDLE hDevice, uint8_t* pCmd, uint8_t* pStatus,
                                             uint8_t* pFirstByte, uint8_t* pReserved);
// --

// -- Sampling. Channels are signed bytes; -1 is every channel. Seconds; NaN for a handle that cannot
// answer.
double HBIO_Device_GetMeasurementTick(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel);
double HBIO_Device_GetMinimumMeasurementPeriod(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel);
double HBIO_Device_GetMaximumMeasurementPeriod(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel);
int32_t HBIO_Device_SetMeasurementPeriod(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel, int32_t nTimeoutMs,
                                         double fSeconds);
int32_t HBIO_Device_GetMeasurementPeriod(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel, double* pSeconds,
                                         int32_t nTimeoutMs);
// Negative on error.
int32_t HBIO_Device_GetNumMeasurementsAvailable(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel);
// Takes up to nMax raw values, oldest first, with their time stamps when a buffer is given; the number
// taken, negative on error.
int32_t HBIO_Device_ReadRawMeasurements(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel, int32_t* pValues,
                                        int64_t* pTimeStamps, int32_t nMax);
int32_t HBIO_Device_GetLatestRawMeasurement(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel);
int32_t HBIO_Device_ClearIO(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel);
float HBIO_Device_ConvertToVoltage(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel, int32_t nRaw,
                                   int32_t nProbeType);
// --
