#pragma once

#include "Platform/USB/QBXUSBBackend.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The flat USB and HID layer: look devices up by vendor and product, make a record of one, open it
// (which starts its reader thread), move bytes, close, release.

struct QBX_USBSpec
{
    uint32_t nProductID = 0;
    uint32_t nVendorID = 0;
    bool bHID = false;
    SUSBDeviceInfo service;
};

using QBX_USBSpecArray = std::vector<QBX_USBSpec*>;

// Input a reader thread takes off the device; a capacity of 0 means closed.
struct SQBXInputBuffer
{
    std::unique_ptr<uint8_t[]> pBytes;
    uint32_t nCount = 0;
    uint32_t nCapacity = 0;
};

using QBXDataCallback = int32_t (*)(const void* pBytes, uint32_t nLength, void* pUserData);

enum EQBXReadMode : int32_t
{
    kQBXReadModePackets = 0,
    kQBXReadModeLengthPrefixed = 1,
    kQBXReadModeDirect = 2,
    kQBXReadModeGarmin = 3,
};

// One device. The reader thread and the callers share the flags through atomics and the buffers under
// the one mutex.
struct QBX_USBBulkDevice
{
    uint32_t nProductID = 0;
    uint32_t nVendorID = 0;
    bool bInUse = false;
    bool bHID = false;
    std::atomic<bool> bTextMode{false};
    // Sticky: once kIOReturnNotResponding, every read, write and clear refuses at once.
    std::atomic<int32_t> nLastError{0};
    std::atomic<int32_t> nReadMode{kQBXReadModePackets};
    std::atomic<bool> bWriteWait{false};
    std::atomic<bool> bSessionStarted{false};

    bool bHasService = false;
    SUSBDeviceInfo service;
    // The open interface; null while closed.
    std::unique_ptr<QBXUSBHandle> pHandle;

    uint8_t nEndpoints = 0;
    uint8_t nControlPipe = 0;
    uint8_t nBulkInPipe = 0;
    uint8_t nBulkOutPipe = 0;
    uint8_t nInterruptInPipe = 0;
    uint16_t nBulkInMaxPacketSize = 0;
    uint16_t nBulkOutMaxPacketSize = 0;
    uint16_t nInterruptInMaxPacketSize = 0;
    uint8_t nBulkInInterval = 0;
    uint8_t nBulkOutInterval = 0;
    uint8_t nInterruptInInterval = 0;

    std::atomic<uint16_t> nSubPacketSize{0};
    std::atomic<uint16_t> nSubPacketDataBytes{0};
    std::atomic<bool> bExpectSubPackets{false};

    std::atomic<uint8_t> nLastMeasurementCount{0};
    std::atomic<uint8_t> nLastMeasurementSecondByte{0};

    std::thread readerThread;
    std::atomic<bool> bReaderRunning{false};
    std::atomic<bool> bStopReader{false};
    std::mutex bufferMutex;
    std::atomic<uint32_t> nPauseMicroseconds{0};

    SQBXInputBuffer hidMeasurementBuffer;
    SQBXInputBuffer hidResponseBuffer;
    SQBXInputBuffer bulkBuffer;

    int32_t nHIDInputCookie = -1;
    int32_t nHIDOutputCookie = -1;
    std::atomic<bool> bWantsHIDInputFiltering{true};

    QBXDataCallback pfDataCallback = nullptr;
    void* pCallbackUserData = nullptr;
};

constexpr uint32_t kQBXHIDMeasurementBufferSize = 8192;
constexpr uint32_t kQBXHIDResponseBufferSize = 4096;
constexpr uint32_t kQBXBulkBufferSize = 32768;
constexpr uint32_t kQBXMaxLengthPrefixedMessage = 30000;

int32_t QBX_GetUSBSpecsForDevice(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                                 QBX_USBSpecArray** ppArray);
int32_t QBX_ReleaseUSBSpecArray(QBX_USBSpecArray* pArray);
int32_t QBX_GetUSBSpecByLocation(uint32_t nVendorID, uint32_t nProductID, uint32_t nLocationID, bool bHID,
                                 QBX_USBSpec** ppSpec);
int32_t QBX_GetUSBSpecLocation(const QBX_USBSpec* pSpec, uint32_t* pLocationID);
void QBX_ReleaseUSBSpec(QBX_USBSpec* pSpec);

QBX_USBBulkDevice* QBX_MakeUSBBulkDeviceFromSpec(const QBX_USBSpec* pSpec);
int32_t QBX_ReleaseUSBBulkDevice(QBX_USBBulkDevice* pDevice);
bool QBX_IsDeviceInUse(const QBX_USBBulkDevice* pDevice);
bool QBX_IsDeviceHID(const QBX_USBBulkDevice* pDevice);
uint16_t QBX_GetMaxPacketSize(const QBX_USBBulkDevice* pDevice);
uint8_t QBX_GetNumberOfMeasurementsInLastPacket(const QBX_USBBulkDevice* pDevice);
int32_t QBX_SetBulkUSBDeviceDirectRead(QBX_USBBulkDevice* pDevice, bool bDirect);
int32_t QBX_SetBulkReadMode(QBX_USBBulkDevice* pDevice, int32_t nMode);
int32_t QBX_SetBulkUSBDataCallback(QBX_USBBulkDevice* pDevice, QBXDataCallback pfCallback, void* pUserData);
int32_t QBX_SetUSBHIDInputCookie(QBX_USBBulkDevice* pDevice, int32_t nCookie);
int32_t QBX_SetUSBHIDOutputCookie(QBX_USBBulkDevice* pDevice, int32_t nCookie);
int32_t QBX_SetWantsHIDInputFiltering(QBX_USBBulkDevice* pDevice, bool bFilter);

int32_t QBX_OpenUSBPortForIO(QBX_USBBulkDevice* pDevice);
int32_t QBX_CloseUSBPort(QBX_USBBulkDevice* pDevice);
int32_t QBX_WriteBytes(QBX_USBBulkDevice* pDevice, const void* pBytes, uint32_t nLength);
// Selector 1 is the HID measurement buffer, any other the response buffer; bulk devices have one. In
// read mode 2 the selector is the pipe, -1 the bulk-in pipe.
int32_t QBX_ReadBytes(QBX_USBBulkDevice* pDevice, void* pDestination, uint32_t* pLength, uint32_t nTimeoutMs,
                      int32_t nSelector);
uint32_t QBX_BytesAvailable(QBX_USBBulkDevice* pDevice, int32_t nSelector);
int32_t QBX_ClearInput(QBX_USBBulkDevice* pDevice, int32_t nSelector);
int32_t QBX_SetTextMode(QBX_USBBulkDevice* pDevice, bool bText);
int32_t QBX_ExpectSubPackets(QBX_USBBulkDevice* pDevice, uint16_t nSubPacketSize, uint16_t nDataBytes);
int32_t QBX_NoSubPackets(QBX_USBBulkDevice* pDevice);

int32_t QBX_GetManufactureString(QBX_USBBulkDevice* pDevice, char* pText, uint32_t nSize);
int32_t QBX_GetProductString(QBX_USBBulkDevice* pDevice, char* pText, uint32_t nSize);
int32_t QBX_GetSerialNumberString(QBX_USBBulkDevice* pDevice, char* pText, uint32_t nSize);
int32_t QBX_GetVersionNumberString(QBX_USBBulkDevice* pDevice, char* pText, uint32_t nSize);
bool QBX_IsDeviceStillValid(QBX_USBBulkDevice* pDevice);
int32_t QBX_ControlRequest(QBX_USBBulkDevice* pDevice, uint8_t nRequestType, uint8_t nRequest,
                           uint16_t nValue, uint16_t nIndex, void* pData, uint16_t nLength);

// Input shaping, in place; each returns the bytes kept. Text mode drops trailing zero bytes.
uint32_t QBX_ShapeTextInput(const uint8_t* pBytes, uint32_t nLength);
// Keeps the first data bytes of each whole sub-packet, drops all-zero ones, packs the rest together.
uint32_t QBX_CompactSubPackets(uint8_t* pBytes, uint32_t nLength, uint16_t nSubPacketSize,
                               uint16_t nDataBytes);
// Sorts one HID input report into the measurement or response buffer.
void QBX_SortHIDReport(QBX_USBBulkDevice* pDevice, const uint8_t* pReport, uint32_t nLength);

// Started by the open, ended by the close or when the device goes.
void local_input_listen_thread(QBX_USBBulkDevice* pDevice);
void local_hid_listen_thread(QBX_USBBulkDevice* pDevice);
void local_garmin_protocol_thread(QBX_USBBulkDevice* pDevice);
// The pipe read the threads share.
int32_t local_ReadBytes(QBX_USBBulkDevice* pDevice, void* pDestination, uint32_t* pLength, uint8_t nPipe);

// How long a reader's pipe read waits before it looks whether it is to stop.
constexpr uint32_t kQBXReaderPollMs = 5;
