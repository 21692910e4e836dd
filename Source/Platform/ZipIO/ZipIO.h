#pragma once

#include <cstdint>

// Our own layer in place of the USB sensor library: the functions the system calls. Devices are found on
// the USB layer by vendor and product and named by their USB port names; what answers behind a name is a
// simulated unit (ZipIOSimulation.h). Talking to the real devices is not done.

// Result of a call that the library could not answer.
constexpr int32_t kZipIOErrorNotAvailable = -1;

using ZIPIO_HANDLE = struct ZipIOSensor*;

// Fills the library's version; 0 on success. Fails while no library is present.
int32_t ZipIO_GetDLLVersion(uint16_t* pMajor, uint16_t* pMinor);

// Once at start-up, before any device is looked up; 0 on success (again: nothing more to do).
int32_t ZipIO_Init();
int32_t ZipIO_Uninit();

// The number of attached devices of the pair, listed afresh.
int32_t ZipIO_UpdateListOfAvailableDevices(uint32_t nVendorID, uint32_t nProductID);
// The name of the n-th device of the last listing of the pair, UTF-8; 0 on success.
int32_t ZipIO_GetNthAvailableDeviceName(char* pBuffer, int32_t nBufferSize, uint32_t nVendorID,
                                        uint32_t nProductID, int32_t nIndex);

// Null when no such device answers. A new handle is locked until ZipIO_Sensor_Unlock.
ZIPIO_HANDLE ZipIO_Sensor_Open(const char* pName, uint32_t nVendorID, uint32_t nProductID, int32_t nStrict);
int32_t ZipIO_Sensor_Unlock(ZIPIO_HANDLE hSensor);
int32_t ZipIO_Sensor_Close(ZIPIO_HANDLE hSensor);
// Empties the measurement queue and any unread response.
int32_t ZipIO_Sensor_ClearIO(ZIPIO_HANDLE hSensor);

int32_t ZipIO_Sensor_SendCmd(ZIPIO_HANDLE hSensor, uint8_t nCmd, const void* pParams, uint32_t nParamLength);
// The response of the command last sent with ZipIO_Sensor_SendCmd. In: the buffer's size; out: the
// response's length, never more than the buffer holds.
int32_t ZipIO_Sensor_GetNextResponse(ZIPIO_HANDLE hSensor, void* pResponse, uint32_t* pLength, uint8_t* pCmd,
                                     bool* pError, int32_t nTimeoutMs);
int32_t ZipIO_Sensor_SendCmdAndGetResponse(ZIPIO_HANDLE hSensor, uint8_t nCmd, const void* pParams,
                                           uint32_t nParamLength, void* pResponse, uint32_t* pLength,
                                           int32_t nTimeoutMs);

int32_t ZipIO_Sensor_GetNumMeasurementsAvailable(ZIPIO_HANDLE hSensor);
// Takes up to the count of raw measurements, oldest first; the number taken (negative on failure).
int32_t ZipIO_Sensor_ReadRawMeasurements(ZIPIO_HANDLE hSensor, int32_t* pBuffer, int32_t nCount);

// The sensor memory: a 128-byte record read from the sensor into the library's copy and written back.
constexpr uint32_t kZipIODDSRecordSize = 128;
int32_t ZipIO_Sensor_DDSMem_ReadRecord(ZIPIO_HANDLE hSensor, int32_t nStrict, int32_t nTimeoutMs);
int32_t ZipIO_Sensor_DDSMem_GetRecord(ZIPIO_HANDLE hSensor, void* pRecord);
int32_t ZipIO_Sensor_DDSMem_SetRecord(ZIPIO_HANDLE hSensor, const void* pRecord);
int32_t ZipIO_Sensor_DDSMem_WriteRecord(ZIPIO_HANDLE hSensor, int32_t nTimeoutMs);

int32_t ZipIO_Sensor_SetMeasurementPeriod(ZIPIO_HANDLE hSensor, double fSeconds, int32_t nTimeoutMs);
// Seconds; negative on failure.
double ZipIO_Sensor_GetMeasurementPeriod(ZIPIO_HANDLE hSensor, int32_t nTimeoutMs);
