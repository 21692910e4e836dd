/*
 * Passes login1's sleep signal to a handler and holds a delay inhibitor in between. Start
 * subscribes, keeps the handler and a bus reference, then takes the inhibitor; every signal runs
 * the handler first and changes the inhibitor afterwards. The state is one set of globals, so a
 * second Start replaces the first watch.
 */
#include "Platform/System/GSleepWatcher.h"

#include "Platform/System/GBusSignalWatch.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>

namespace
{
GBusSignalWatch gWatch;
GSleepWatcher::Handler gHandler;
GDBusConnection* gpBus = nullptr;
// The login manager waits for this descriptor to close before the system sleeps.
int gnDelayFD = -1;

void ReleaseDelay()
{
    if (gnDelayFD >= 0)
        close(gnDelayFD);
    gnDelayFD = -1;
}

void TakeDelay()
{
    // A lock already held is kept: taking a second would overwrite the descriptor and leave the
    // first open, holding up every sleep.
    if (gnDelayFD >= 0 || gpBus == nullptr)
        return;
    GUnixFDList* pFDs = nullptr;
    // The reply holds an index into the descriptor list, not a descriptor. If the call fails or
    // takes over 2000 ms, gnDelayFD stays -1 and the watch goes on without a delay.
    GVariant* pReply = g_dbus_connection_call_with_unix_fd_list_sync(
        gpBus, "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
        "Inhibit",
        g_variant_new("(ssss)", "sleep", "Tallyscope", "Collections stop before the system sleeps", "delay"),
        G_VARIANT_TYPE("(h)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &pFDs, nullptr, nullptr);
    if (pReply != nullptr)
    {
        gint32 nIndex = -1;
        g_variant_get(pReply, "(h)", &nIndex);
        // The list hands out a duplicate, which outlives the list and is ours to close in
        // ReleaseDelay.
        if (pFDs != nullptr)
            gnDelayFD = g_unix_fd_list_get(pFDs, nIndex, nullptr);
        g_variant_unref(pReply);
    }
    if (pFDs != nullptr)
        g_object_unref(pFDs);
}

void OnPrepareForSleep(GDBusConnection*, const char*, const char*, const char*, const char*,
                       GVariant* pParameters, gpointer)
{
    if (!g_variant_is_of_type(pParameters, G_VARIANT_TYPE("(b)")) || !gHandler)
        return;
    gboolean bSleeping = FALSE;
    g_variant_get(pParameters, "(b)", &bSleeping);
    gHandler(bSleeping != FALSE);
    // The handler has stopped what must stop; now the system may sleep, and after it the next sleep is
    // held up again.
    if (bSleeping)
        ReleaseDelay();
    else
        TakeDelay();
}
} // namespace

bool GSleepWatcher::Start(GDBusConnection* pBus, Handler handler)
{
    Stop();
    if (!gWatch.Start(pBus, "org.freedesktop.login1.Manager", "PrepareForSleep", "/org/freedesktop/login1",
                      OnPrepareForSleep))
        return false;
    gHandler = std::move(handler);
    // Either branch yields a reference of our own, which matches the single unref in Stop.
    gpBus = pBus != nullptr ? G_DBUS_CONNECTION(g_object_ref(pBus))
                            : g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    TakeDelay();
    return true;
}

void GSleepWatcher::Stop()
{
    gWatch.Stop();
    gHandler = nullptr;
    ReleaseDelay();
    if (gpBus != nullptr)
        g_object_unref(gpBus);
    gpBus = nullptr;
}

bool GSleepWatcher::IsDelayingSleep()
{
    return gnDelayFD >= 0;
}
