/*
 * Turns property changes of two system services into the notices the handler takes, telling the
 * services apart by object path alone.
 */
#include "Platform/System/GLocaleWatcher.h"

#include "Platform/System/GBusSignalWatch.h"

#include <gio/gio.h>

#include <cstring>

namespace
{
GBusSignalWatch gWatch;
GLocaleWatcher::Handler gHandler;

void OnPropertiesChanged(GDBusConnection*, const char*, const char* pPath, const char*, const char*,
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
    // The null path lets one subscription cover both services.
    if (!gWatch.Start(pBus, "org.freedesktop.DBus.Properties", "PropertiesChanged", nullptr,
                      OnPropertiesChanged))
        return false;
    // Stored only once the watch runs, so a failed start leaves no handler behind.
    gHandler = std::move(handler);
    return true;
}

void GLocaleWatcher::Stop()
{
    gWatch.Stop();
    gHandler = nullptr;
}
