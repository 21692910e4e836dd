#pragma once

#include <functional>
#include <string>

typedef struct _GDBusConnection GDBusConnection;

// Changes of the system's language and formats (locale1) and of its time zone (timedate1), handed on by
// the names of the notices the application controller acts on, on the main thread.
class GLocaleWatcher
{
public:
    GLocaleWatcher() = delete;

    using Handler = std::function<void(const std::string& sNotice)>;

    static constexpr const char* kLanguageNotice = "AppleLanguagePreferencesChangedNotification";
    static constexpr const char* kTimeZoneNotice = "NSSystemTimeZoneDidChangeDistributedNotification";

    // On the given bus, or the system bus for none; false, with nothing watched, without one.
    static bool Start(GDBusConnection* pBus, Handler handler);
    static void Stop();
};
