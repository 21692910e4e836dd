/*
 * Subscribes one callback to a D-Bus signal and keeps its own reference to the connection, so that
 * Stop can unsubscribe on the very connection Start used.
 */
#include "Platform/System/GBusSignalWatch.h"

#include <gio/gio.h>

bool GBusSignalWatch::Start(GDBusConnection* pBus, const char* pInterface, const char* pMember,
                            const char* pPath, Callback callback)
{
    // Starting again replaces the earlier watch; without this its subscription id and bus
    // reference would be overwritten and never released.
    Stop();
    m_pBus = pBus != nullptr ? G_DBUS_CONNECTION(g_object_ref(pBus))
                             : g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    if (m_pBus == nullptr)
        return false;
    m_nSubscription =
        g_dbus_connection_signal_subscribe(m_pBus, nullptr, pInterface, pMember, pPath, nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, callback, nullptr, nullptr);
    return true;
}

void GBusSignalWatch::Stop()
{
    if (m_pBus != nullptr)
    {
        g_dbus_connection_signal_unsubscribe(m_pBus, m_nSubscription);
        g_object_unref(m_pBus);
    }
    m_pBus = nullptr;
    m_nSubscription = 0;
}
