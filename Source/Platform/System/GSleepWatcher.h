#pragma once

#include <functional>

typedef struct _GDBusConnection GDBusConnection;

// The login manager's notices before the system sleeps and after it woke (its PrepareForSleep signal),
// each handed on once, on the main thread.
class GSleepWatcher
{
public:
    GSleepWatcher() = delete;

    // True before sleep, false after waking.
    using Handler = std::function<void(bool bSleeping)>;

    // On the given bus, or the system bus for none; false, with nothing watched, without one.
    static bool Start(GDBusConnection* pBus, Handler handler);
    static void Stop();
};
