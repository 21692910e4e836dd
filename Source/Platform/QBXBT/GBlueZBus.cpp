/*
 * Chooses the bus address, one set by SetAddress ahead of GLib's system-bus address, and opens
 * connections to it.
 */
#include "Platform/QBXBT/GBlueZBus.h"

#include <gio/gio.h>

#include <mutex>

namespace
{
std::mutex gMutex;
std::string gAddress;
} // namespace

std::string GBlueZBus::Address()
{
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gAddress.empty())
            return gAddress;
    }
    // The GLib lookup runs without the lock and its result is not stored, so gAddress stays empty
    // until SetAddress fills it.
    gchar* pAddress = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    std::string sAddress = pAddress != nullptr ? pAddress : "";
    g_free(pAddress);
    return sAddress;
}

void GBlueZBus::SetAddress(const std::string& sAddress)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gAddress = sAddress;
}

GDBusConnection* GBlueZBus::ConnectSync()
{
    const std::string sAddress = Address();
    if (sAddress.empty())
        return nullptr;
    // The message-bus flag makes GLib send the Hello call that a bus daemon requires first.
    return g_dbus_connection_new_for_address_sync(
        sAddress.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
}
