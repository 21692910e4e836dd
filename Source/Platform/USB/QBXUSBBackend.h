#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Status codes of the USB layer. The system's callers test the platform's codes, so the backends map
// their results onto these.
constexpr int32_t kIOReturnSuccess = 0;
constexpr int32_t kIOReturnError = static_cast<int32_t>(0xE00002BC);
constexpr int32_t kIOReturnNoDevice = static_cast<int32_t>(0xE00002C0);
constexpr int32_t kIOReturnExclusiveAccess = static_cast<int32_t>(0xE00002C5);
constexpr int32_t kIOReturnBusy = static_cast<int32_t>(0xE00002D5);
constexpr int32_t kIOReturnOverrun = static_cast<int32_t>(0xE00002E8);
constexpr int32_t kIOReturnNotResponding = static_cast<int32_t>(0xE00002ED);
constexpr int32_t kIOUSBPipeStalled = static_cast<int32_t>(0xE000404F);
constexpr int32_t kIOUSBTransactionTimeout = static_cast<int32_t>(0xE0004051);

constexpr int32_t kQBXNullArgument = -50;
constexpr int32_t kQBXNoMasterPort = 10000;
constexpr int32_t kQBXLookupFailed = 10001;
constexpr int32_t kQBXNoDevice = 10002;
constexpr int32_t kQBXBufferOverflow = 10005;
constexpr int32_t kQBXBadSubPacketSizes = 10008;

enum EUSBTransferType : uint8_t
{
    kUSBTransferControl = 0,
    kUSBTransferIsochronous = 1,
    kUSBTransferBulk = 2,
    kUSBTransferInterrupt = 3,
};

// One pipe of a device's first interface; pipe 0 is the control pipe.
struct SUSBPipe
{
    bool bIn = false;
    uint8_t nNumber = 0;
    EUSBTransferType eTransferType = kUSBTransferControl;
    uint16_t nMaxPacketSize = 0;
    uint8_t nInterval = 0;
};

// A device as the backend lists it. The key is the backend's own way back to it.
struct SUSBDeviceInfo
{
    uint32_t nVendorID = 0;
    uint32_t nProductID = 0;
    uint32_t nLocationID = 0;
    bool bHID = false;
    uint16_t nVersionBCD = 0;
    std::string sManufacturer;
    std::string sProduct;
    std::string sSerialNumber;
    std::string sKey;
};

// An opened device. Reads wait at most their time-out; a read that times out with nothing gives
// kIOUSBTransactionTimeout and length 0.
class QBXUSBHandle
{
public:
    virtual ~QBXUSBHandle() = default;

    virtual std::vector<SUSBPipe> Pipes() = 0;
    virtual int32_t ReadPipe(uint8_t nPipe, void* pBuffer, uint32_t* pLength, uint32_t nTimeoutMs) = 0;
    virtual int32_t WritePipe(uint8_t nPipe, const void* pBuffer, uint32_t nLength, uint32_t nTimeoutMs) = 0;
    virtual int32_t ClearPipeStall(uint8_t nPipe) = 0;
    virtual int32_t ResetPipe(uint8_t nPipe) = 0;
    virtual int32_t ControlRequest(uint8_t nRequestType, uint8_t nRequest, uint16_t nValue, uint16_t nIndex,
                                   void* pData, uint16_t* pLength) = 0;
    // HID: one input report; one output report whose first byte is the report ID.
    virtual int32_t ReadReport(void* pBuffer, uint32_t* pLength, uint32_t nTimeoutMs) = 0;
    virtual int32_t WriteReport(const void* pBuffer, uint32_t nLength) = 0;
    // Whether the device still answers.
    virtual bool StillThere() = 0;
};

// The seam between the USB layer and the system's USB stack.
class QBXUSBBackend
{
public:
    virtual ~QBXUSBBackend() = default;

    virtual int32_t Enumerate(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                              std::vector<SUSBDeviceInfo>* pDevices) = 0;
    // kIOReturnBusy when another process has the device, kIOReturnExclusiveAccess when refused for now.
    virtual int32_t Open(const SUSBDeviceInfo& info, std::unique_ptr<QBXUSBHandle>* pHandle) = 0;

    // Called with every matching device already attached, then with each arrival and removal, on any
    // thread, until deregistered. No call is made once DeregisterHotplug has returned.
    using HotplugCallback = std::function<void(bool bArrived, uint32_t nLocationID)>;
    virtual int32_t RegisterHotplug(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                                    HotplugCallback callback, int64_t* pRegistration) = 0;
    virtual void DeregisterHotplug(int64_t nRegistration) = 0;
};

// The backend in use: the system's (libusb and hidapi) unless a test has set its own; null restores it.
QBXUSBBackend* QBX_GetUSBBackend();
void QBX_SetUSBBackend(QBXUSBBackend* pBackend);
