#pragma once

#include <functional>

typedef struct _GDBusConnection GDBusConnection;

// The login manager's notices before the system sleeps and after it woke (its PrepareForSleep signal),
// each handed on once, on the main thread. While watching, a sleep delay lock is held, given back once the
// handler has had the sleep notice and taken again after the wake, so that the handler runs before the
// system sleeps.
class GSleepWatcher
{
public:
    GSleepWatcher() = delete;

    // True before sleep, false after waking.
    using Handler = std::function<void(bool bSleeping)>;

    // On the given bus, or the system bus for none; false, with nothing watched, without one.
    static bool Start(GDBusConnection* pBus, Handler handler);
    static void Stop();
    static bool IsDelayingSleep();
};
