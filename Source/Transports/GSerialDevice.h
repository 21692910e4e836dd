#pragma once

#include "Collection/GDeviceIO.h"

#include <map>
#include <vector>

struct UTermios_SerialPort;

enum ESerialParity : int32_t
{
    kSerialParityNone = 0,
    kSerialParityOdd = 1,
    kSerialParityEven = 2,
};

// 5 to 8 data bits.
enum ESerialDataBytes : int32_t
{
    kSerialDataBits5 = 0,
    kSerialDataBits6 = 1,
    kSerialDataBits7 = 2,
    kSerialDataBits8 = 3,
};

// 0 and 1 both mean one stop bit.
enum ESerialStopBits : int32_t
{
    kSerialStopBits1 = 0,
    kSerialStopBits1Too = 1,
    kSerialStopBits2 = 2,
};

// A byte-stream serial line on a terminal device. The port handle holds the terminal port record; a
// plain device gets one only for a port the system lists, found by the short name in its location.
class GSerialDevice : public GDeviceIO
{
public:
    GSerialDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef);
    ~GSerialDevice() override;

    bool OSInitialize() override;
    int64_t Open(GPortRef* pPortRef) override;
    void OSDestroy() override;
    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSClose() override;
    int64_t OSBytesAvailable() override;
    // In: the length asked; the third argument caps it. Reads with the device's read time-out.
    int64_t OSRead(void* pBuffer, uint64_t* pCount, uint64_t nMaximum) override;
    int64_t OSWrite(void* pBuffer, uint64_t* pCount) override;
    int64_t OSClearIO() override;
    bool OSIsUSBDevice() override { return false; }
    int64_t OSExpectSubPackets(int16_t /*nCount*/) override { return 0; }
    int64_t OSIgnoreSubPackets() override { return 0; }
    int64_t OSSetModeText(bool /*bText*/) override { return 0; }

    virtual int64_t OSSetBaudRate(long nBaud);
    virtual int64_t OSSetBufferSize(long nSize);
    virtual int64_t OSSetUpPort(ESerialParity eParity, ESerialDataBytes eDataBits, ESerialStopBits eStopBits);

    // The short names of the system's serial ports for the choosers, Ohaus balances renamed.
    static std::vector<cppstring> OSGetAvailablePorts(bool bLeaveOutCalculatorLink);
    static cppstring OSGetDefaultPortName() { return L"Stealth Serial Port"; }

    // Hands a terminal port record to the device, which owns it from then on.
    void AttachPort(UTermios_SerialPort* pPort);
    UTermios_SerialPort* GetPort() const { return static_cast<UTermios_SerialPort*>(m_pPortHandle); }

    // Display name -> system short name, refilled by each listing.
    static std::map<cppstring, cppstring> g_mRenamedOhausPorts;
};
