#pragma once

#include <string>

typedef struct _GDBusConnection GDBusConnection;

// The message bus on which BlueZ serves, shared by the classic serial port and the Bluetooth LE radio: the
// system bus, unless a test puts the address of a bus of its own in place.
class GBlueZBus
{
public:
    GBlueZBus() = delete;

    // The address in place, or the system bus's.
    static std::string Address();
    // Empty puts the system bus back.
    static void SetAddress(const std::string& sAddress);
    // A new connection to the bus, made here and now; null when there is none. The caller owns it.
    static GDBusConnection* ConnectSync();
};
