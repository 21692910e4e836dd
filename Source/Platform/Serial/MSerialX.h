#pragma once

#include "Base/QBXTypes.h"
#include "Platform/Serial/QBXSerialPorts.h"
#include "Platform/Serial/UTermios.h"

#include <string>

// The serial layer as the port devices see it: the port listing and the terminal operations, with a
// status for opening and a polling read with a time-out.
class MSerialX
{
public:
    MSerialX() = delete;

    static bool IsInitialized() { return true; }
    static int32_t InitMSerialX(const void* /*pBundleURL*/) { return 0; }

    static int32_t GetSerialPortSpecs(QBX_SerialPortSpecArray** ppArray)
    {
        return QBX_GetSerialPortSpecs(ppArray);
    }
    static int32_t ReleaseSerialPortSpecArray(QBX_SerialPortSpecArray* pArray)
    {
        return QBX_ReleaseSerialPortSpecArray(pArray);
    }
    // The first port record whose short name is exactly the name.
    static const QBX_IOKitSerialPortSpec* GetSerialSpecFromShortName(const QBX_SerialPortSpecArray* pArray,
                                                                     const std::string& sName);
    static UTermios_SerialPort* PosixSerialPortFromPortSpec(const QBX_IOKitSerialPortSpec* pSpec)
    {
        return QBX_PosixSerialPortFromPortSpec(pSpec);
    }
    static int32_t ReleasePosixSerialPort(UTermios_SerialPort* pPort)
    {
        return QBX_ReleasePosixSerialPort(pPort);
    }

    // 0 for a descriptor below 10000; a larger descriptor comes back as the status; -1 when not opened.
    static int32_t OpenPortForIO(UTermios_SerialPort* pPort);
    // Waits in 1 ms steps until the count is waiting or the time-out has passed, then reads what is
    // there; the length comes back as the count read.
    static int32_t ReadBytes(UTermios_SerialPort* pPort, void* pBuffer, long* pLength, long nTimeoutMs);

    static int SetBaudRate(UTermios_SerialPort* pPort, long nBaud)
    {
        return UTermios_SetBaudRate(pPort, nBaud);
    }
    static int ConfigurePort(UTermios_SerialPort* pPort, int nDataBits, int nParity, int nStopBits)
    {
        return UTermios_ConfigurePort(pPort, nDataBits, nParity, nStopBits);
    }
    static int ResizeBuffer(UTermios_SerialPort* pPort, long nSize)
    {
        return UTermios_ResizeBuffer(pPort, nSize);
    }
    static long BytesAvailable(UTermios_SerialPort* pPort) { return UTermios_BytesAvailable(pPort); }
    static long WriteBytes(UTermios_SerialPort* pPort, const void* pBuffer, long nCount)
    {
        return UTermios_WriteBytes(pPort, pBuffer, nCount);
    }
    static int FlushIO(UTermios_SerialPort* pPort) { return UTermios_FlushIO(pPort); }
    static int SetHWFlowControl(UTermios_SerialPort* pPort, bool bOn)
    {
        return UTermios_SetHWFlowControl(pPort, bOn);
    }
    static int SetSWFlowControl(UTermios_SerialPort* pPort, bool bOn)
    {
        return UTermios_SetSWFlowControl(pPort, bOn);
    }
    static int EnableParityChecking(UTermios_SerialPort* pPort, bool bOn)
    {
        return UTermios_EnableParityChecking(pPort, bOn);
    }
    static int SetXONAndXOFF(UTermios_SerialPort* pPort, char cXON, char cXOFF)
    {
        return UTermios_SetXONAndXOFF(pPort, cXON, cXOFF);
    }
    static int ToggleDTR(UTermios_SerialPort* pPort, unsigned int nSeconds)
    {
        return UTermios_ToggleDTR(pPort, nSeconds);
    }
    static int SendBreak(UTermios_SerialPort* pPort) { return UTermios_SendBreak(pPort); }
    static int NoHang(UTermios_SerialPort* pPort) { return UTermios_NoHang(pPort); }
    static int SetHangOnClose(UTermios_SerialPort* pPort, bool bOn)
    {
        return UTermios_SetHangOnClose(pPort, bOn);
    }
    static int ClosePort(UTermios_SerialPort* pPort) { return UTermios_ClosePort(pPort); }
};

// Ports the choosers leave out: names holding the modem, internal or printer text of the strings files.
bool Mac_IsExcludedPort(const cppstring& sName);
bool Mac_IsExcludedPort(const std::string& sUTF8Name);
