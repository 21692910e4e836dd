#include "Platform/System/GSleepWatcher.h"

#include "Platform/System/GBusSignalWatch.h"

#include <gio/gio.h>

namespace
{
GBusSignalWatch gWatch;
GSleepWatcher::Handler gHandler;

void OnPrepareForSleep(GDBusConnection*, const char*, const char*, const char*, const char*,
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
    if (!gWatch.Start(pBus, "org.freedesktop.login1.Manager", "PrepareForSleep", "/org/freedesktop/login1",
                      OnPrepareForSleep))
        return false;
    gHandler = std::move(handler);
    return true;
}

void GSleepWatcher::Stop()
{
    gWatch.Stop();
    gHandler = nullptr;
}
