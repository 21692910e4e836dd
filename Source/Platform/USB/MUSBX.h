#pragma once

#include "Base/QBXTypes.h"
#include "Platform/USB/QBXUSB.h"

#include <vector>

// USB locations as the port names the user sees: the "0x" text, the location in lower-case hexadecimal
// and the USB suffix text. The name is also the port's location in documents.
class MUSBX
{
public:
    MUSBX() = delete;

    // The leading number of the text, in the base its prefix gives; 0 when it does not start with one.
    static uint32_t StringToUSBRef(const cppstring& sText);
    static void USBRefToString(uint32_t nLocationID, cppstring& sName);
    // The port names of the attached plain USB devices of the pair, in the backend's order.
    static std::vector<cppstring> LookupUSBDevices(int32_t nVendorID, int32_t nProductID);
    static QBX_USBSpec* GetUSBSpecByIndex(const QBX_USBSpecArray* pArray, int32_t nIndex);
    // A record of the pair's device at the location, made in up to that many tries; null when there is
    // none or it cannot be made.
    static QBX_USBBulkDevice* MakeDeviceAtLocation(uint32_t nVendorID, uint32_t nProductID, uint32_t nLocationID,
                                                   int nTries);
    // Reads that overran or timed out with what came are complete reads.
    static bool IsReadComplete(int32_t nResult)
    {
        return nResult == 0 || nResult == kIOReturnOverrun || nResult == kIOUSBTransactionTimeout;
    }
};

// Owns one device record and offers its buffered input.
class MUSBXPort
{
public:
    MUSBXPort(QBX_USBBulkDevice* pDevice, const std::string& sPortName);
    virtual ~MUSBXPort();
    MUSBXPort(const MUSBXPort&) = delete;
    MUSBXPort& operator=(const MUSBXPort&) = delete;

    virtual int32_t ReadBytes(void* pDestination, uint32_t* pLength, uint32_t nTimeoutMs, int32_t nSelector);
    virtual int32_t ClearInputBuffer(int32_t nSelector);
    virtual uint32_t BytesAvailable(int32_t nSelector);
    virtual int32_t SetTextMode(bool bText);
    virtual int32_t ExpectSubPackets(uint16_t nSubPacketSize, uint16_t nDataBytes);
    virtual int32_t NoSubPackets();

    QBX_USBBulkDevice* GetDevice() const { return m_pDevice; }
    const std::string& GetPortName() const { return m_sPortName; }

private:
    QBX_USBBulkDevice* m_pDevice;
    std::string m_sPortName;
};
