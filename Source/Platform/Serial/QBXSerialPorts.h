#pragma once

#include "Platform/Serial/UTermios.h"

#include <cstdint>
#include <string>
#include <vector>

// One serial port of the system: the kernel's name for it (shown to the user), the device path opened
// for I/O and, for a port on a USB adapter, the adapter's IDs and location (0 otherwise).
struct QBX_IOKitSerialPortSpec
{
    std::string sShortName;
    std::string sCalloutPath;
    uint32_t nVendorID = 0;
    uint32_t nProductID = 0;
    uint32_t nLocationID = 0;
};

using QBX_SerialPortSpecArray = std::vector<QBX_IOKitSerialPortSpec*>;

// The ports are found under "<root>/sys/class/tty" and opened under "<root>/dev"; the root is empty for
// the running system, a fixture folder in tests.
void QBX_SetSerialSystemRoot(const std::string& sRoot);
const std::string& QBX_GetSerialSystemRoot();

// -50 for a null out pointer; 0 with one record per port, in name order.
int32_t QBX_GetSerialPortSpecs(QBX_SerialPortSpecArray** ppArray);
int32_t QBX_ReleaseSerialPortSpecArray(QBX_SerialPortSpecArray* pArray);
// A closed record of the port's callout path; null for a null record or an empty path.
UTermios_SerialPort* QBX_PosixSerialPortFromPortSpec(const QBX_IOKitSerialPortSpec* pSpec);
int32_t QBX_ReleasePosixSerialPort(UTermios_SerialPort* pPort);
