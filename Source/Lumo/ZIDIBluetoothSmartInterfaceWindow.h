#pragma once

#include "Collection/ZIDIInterface.h"

#include <cstdint>

// The sensor-setup window of a wireless sensor device. The platform makes it; until the device kit's
// windows are built it makes none.
class ZIDIBluetoothSmartInterfaceWindow : public ZIDIInterface
{
public:
    ZIDIBluetoothSmartInterfaceWindow(GStdObject* pParent, uint64_t nSourceID);

    // The platform's window for the source, or null.
    static ZIDIInterface* PlatformInterfaceWindow(GStdObject* pParent, uint64_t nSourceID);
};
