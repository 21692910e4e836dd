#pragma once

#include <cstdint>

typedef struct _GDBusConnection GDBusConnection;

// Holds off idle sleep while it is held: the desktop's screen saver is asked to inhibit idling
// (org.freedesktop.ScreenSaver on the session bus, which GNOME, KDE and Xfce honour); without one the login
// manager's idle inhibition lock is taken on the system bus and held by its descriptor. With neither,
// nothing is held and that is traced once. Taking and giving back are idempotent. Main thread only.
class GKeepAwake
{
public:
    GKeepAwake() = delete;

    // The activity kind of the reports (network activity).
    static constexpr int32_t kNetworkActivity = 2;

    static void Acquire();
    static void Release();
    static bool IsHeld();
    // The periodic report of the application controller while work needs the computer awake: Acquire,
    // until neither service could be asked.
    static void UpdateSystemActivity(int32_t nKind);

    // The buses asked (tests give private ones); null for the user's session and the system bus. Anything
    // held is given back first.
    static void SetBuses(GDBusConnection* pSession, GDBusConnection* pSystem);
};
