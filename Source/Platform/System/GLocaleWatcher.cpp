#include "Platform/System/GLocaleWatcher.h"

#include <gio/gio.h>

#include <cstring>

namespace
{
GDBusConnection* gpBus = nullptr;
guint gnSubscription = 0;
GLocaleWatcher::Handler gHandler;

void OnPropertiesChanged(GDBusConnection*, const gchar*, const gchar* pPath, const gchar*, const gchar*,
                         GVariant*, gpointer)
{
    if (!gHandler || pPath == nullptr)
        return;
    if (std::strcmp(pPath, "/org/freedesktop/locale1") == 0)
        gHandler(GLocaleWatcher::kLanguageNotice);
    else if (std::strcmp(pPath, "/org/freedesktop/timedate1") == 0)
        gHandler(GLocaleWatcher::kTimeZoneNotice);
}
} // namespace

bool GLocaleWatcher::Start(GDBusConnection* pBus, Handler handler)
{
    Stop();
    gpBus = pBus != nullptr ? G_DBUS_CONNECTION(g_object_ref(pBus))
                            : g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    if (gpBus == nullptr)
        return false;
    gHandler = std::move(handler);
    gnSubscription = g_dbus_connection_signal_subscribe(
        gpBus, nullptr, "org.freedesktop.DBus.Properties", "PropertiesChanged", nullptr, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, OnPropertiesChanged, nullptr, nullptr);
    return true;
}

void GLocaleWatcher::Stop()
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
