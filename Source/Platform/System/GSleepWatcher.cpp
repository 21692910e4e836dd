#include "Platform/System/GSleepWatcher.h"

#include <gio/gio.h>

namespace
{
GDBusConnection* gpBus = nullptr;
guint gnSubscription = 0;
GSleepWatcher::Handler gHandler;

void OnPrepareForSleep(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                       GVariant* pParameters, gpointer)
{
    if (!g_variant_is_of_type(pParameters, G_VARIANT_TYPE("(b)")) || !gHandler)
        return;
    gboolean bSleeping = FALSE;
    g_variant_get(pParameters, "(b)", &bSleeping);
    gHandler(bSleeping != FALSE);
}
} // namespace

bool GSleepWatcher::Start(GDBusConnection* pBus, Handler handler)
{
    Stop();
    gpBus = pBus != nullptr ? G_DBUS_CONNECTION(g_object_ref(pBus))
                            : g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    if (gpBus == nullptr)
        return false;
    gHandler = std::move(handler);
    gnSubscription = g_dbus_connection_signal_subscribe(
        gpBus, nullptr, "org.freedesktop.login1.Manager", "PrepareForSleep", "/org/freedesktop/login1",
        nullptr, G_DBUS_SIGNAL_FLAGS_NONE, OnPrepareForSleep, nullptr, nullptr);
    return true;
}

void GSleepWatcher::Stop()
{
    if (gpBus != nullptr)
    {
        g_dbus_connection_signal_unsubscribe(gpBus, gnSubscription);
        g_object_unref(gpBus);
    }
    gpBus = nullptr;
    gnSubscription = 0;
    gHandler = nullptr;
}
