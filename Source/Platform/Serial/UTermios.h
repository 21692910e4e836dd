#pragma once

#include <cstdint>
#include <cstdio>
#include <termios.h>

// A terminal port: its path, and while open its descriptor and the settings found at open, which closing
// puts back. A closed record holds descriptor -1, since 0 is a valid descriptor.
struct UTermios_SerialPort
{
    char* pPath = nullptr;
    int nFileDescriptor = -1;
    struct termios currentSettings = {};
    struct termios savedSettings = {};
    char* pStreamBuffer = nullptr;
    FILE* pStream = nullptr;
};

// A new closed record of the path (copied); freed by UTermios_ReleasePort.
UTermios_SerialPort* UTermios_MakePort(const char* pPath);
void UTermios_ReleasePort(UTermios_SerialPort* pPort);

// The descriptor, or -1 when the port could not be opened; an open record gives its descriptor.
int UTermios_OpenPortForIO(UTermios_SerialPort* pPort);
int UTermios_SetBaudRate(UTermios_SerialPort* pPort, long nBaud);
// Parity 1 odd, 2 even, else none; data bits 5 to 7, else 8; stop bits 2, else 1.
int UTermios_ConfigurePort(UTermios_SerialPort* pPort, int nDataBits, int nParity, int nStopBits);
int UTermios_FlushIO(UTermios_SerialPort* pPort);
// 1 when the port was not open.
int UTermios_ClosePort(UTermios_SerialPort* pPort);
int UTermios_ResizeBuffer(UTermios_SerialPort* pPort, long nSize);
long UTermios_BytesAvailable(UTermios_SerialPort* pPort);
// Reads until the count has come or the time-out (ms) has passed; the count read (0 on failure).
long UTermios_ReadBytes(UTermios_SerialPort* pPort, void* pBuffer, long nCount, long nTimeoutMs);
// Writes every byte, then waits until they are sent; -1 when the system refuses the write.
long UTermios_WriteBytes(UTermios_SerialPort* pPort, const void* pBuffer, long nCount);
int UTermios_SetHWFlowControl(UTermios_SerialPort* pPort, bool bOn);
int UTermios_SetSWFlowControl(UTermios_SerialPort* pPort, bool bOn);
int UTermios_EnableParityChecking(UTermios_SerialPort* pPort, bool bOn);
int UTermios_SetXONAndXOFF(UTermios_SerialPort* pPort, char cXON, char cXOFF);
int UTermios_ToggleDTR(UTermios_SerialPort* pPort, unsigned int nSeconds);
int UTermios_SendBreak(UTermios_SerialPort* pPort);
int UTermios_NoHang(UTermios_SerialPort* pPort);
int UTermios_SetHangOnClose(UTermios_SerialPort* pPort, bool bOn);

// The speed constant a rate gives: the listed rates as they are, every other one 2400 baud.
speed_t UTermios_SpeedForBaud(long nBaud);
