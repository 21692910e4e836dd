#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One classic-Bluetooth device as the system knows it.
struct QBX_BT_Device
{
    std::string sAddress; // "12:34:56:AB:CD:EF"
    std::string sName;
    // The name the user gave the device in the system; empty when it is the device's own.
    std::string sUserName = {};
};

// The seam between the classic-Bluetooth layer and the system's Bluetooth stack.
class QBXBTBackend
{
public:
    virtual ~QBXBTBackend() = default;
    // Whether an adapter is there and powered.
    virtual bool Available() = 0;
    // Whether the layer can list devices itself.
    virtual bool InquiryEnabled() = 0;
    // The known (paired) devices.
    virtual std::vector<QBX_BT_Device> Devices() = 0;
    // A connected stream socket to the device's serial port service; -1 when it cannot be reached.
    virtual int Connect(const std::string& sAddress) = 0;
};

// The backend in use: BlueZ's unless a test has set its own; null restores it.
QBXBTBackend* QBX_BT_GetBackend();
void QBX_BT_SetBackend(QBXBTBackend* pBackend);
