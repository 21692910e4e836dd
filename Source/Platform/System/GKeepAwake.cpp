/*
 * Asks the session's screen saver service to inhibit idling and, if that fails, takes an idle lock
 * from the login manager. The first answers with a cookie, the second with a file descriptor; the
 * one obtained is kept in the variables below and decides how Release gives it back. When both
 * fail, one line is logged, and the same flag stops the periodic reports from asking again until
 * SetBuses clears it.
 */
#include "Platform/System/GKeepAwake.h"

#include "Platform/Base/GSystemLog.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <string>

namespace
{
constexpr const char* kApplication = "Tallyscope";
constexpr const char* kReason = "Sleep can cause lost interface connection";
constexpr int kCallTimeoutMs = 2000;

GDBusConnection* gpSessionBus = nullptr;
GDBusConnection* gpSystemBus = nullptr;
// What is held: the screen saver's cookie, or the login manager's lock descriptor.
bool gbCookieHeld = false;
guint32 gnCookie = 0;
GDBusConnection* gpCookieBus = nullptr;
int gnLockFD = -1;
bool gbFailureTraced = false;

// Either way the caller gets a reference of its own and must drop it, whether the bus was given or
// looked up.
GDBusConnection* Bus(GDBusConnection* pGiven, GBusType eType)
{
    if (pGiven != nullptr)
        return G_DBUS_CONNECTION(g_object_ref(pGiven));
    return g_bus_get_sync(eType, nullptr, nullptr);
}

bool InhibitScreenSaver(std::string* pError)
{
    GDBusConnection* pBus = Bus(gpSessionBus, G_BUS_TYPE_SESSION);
    if (pBus == nullptr)
    {
        *pError = "no session bus";
        return false;
    }
    GError* pCallError = nullptr;
    // With NO_AUTO_START the call does not launch a service that isn't running; it fails instead,
    // and Acquire goes on to the login manager.
    GVariant* pReply = g_dbus_connection_call_sync(
        pBus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
        "Inhibit", g_variant_new("(ss)", kApplication, kReason), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr, &pCallError);
    if (pReply == nullptr)
    {
        *pError = pCallError != nullptr ? pCallError->message : "";
        g_clear_error(&pCallError);
        g_object_unref(pBus);
        return false;
    }
    g_variant_get(pReply, "(u)", &gnCookie);
    g_variant_unref(pReply);
    // The reference moves to gpCookieBus instead of being dropped, because Release sends UnInhibit
    // over the same connection.
    gpCookieBus = pBus;
    gbCookieHeld = true;
    return true;
}

bool InhibitIdleThroughLoginManager(std::string* pError)
{
    GDBusConnection* pBus = Bus(gpSystemBus, G_BUS_TYPE_SYSTEM);
    if (pBus == nullptr)
    {
        *pError += "; no system bus";
        return false;
    }
    GError* pCallError = nullptr;
    GUnixFDList* pFDs = nullptr;
    GVariant* pReply = g_dbus_connection_call_with_unix_fd_list_sync(
        pBus, "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
        "Inhibit", g_variant_new("(ssss)", "idle", kApplication, kReason, "block"), G_VARIANT_TYPE("(h)"),
        G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &pFDs, nullptr, &pCallError);
    if (pReply != nullptr)
    {
        gint32 nIndex = -1;
        // The reply carries an index into the descriptor list, not a descriptor: 0 means the first
        // entry. g_unix_fd_list_get duplicates that entry, so the list can be freed below while
        // gnLockFD stays open.
        g_variant_get(pReply, "(h)", &nIndex);
        if (pFDs != nullptr)
            gnLockFD = g_unix_fd_list_get(pFDs, nIndex, &pCallError);
        g_variant_unref(pReply);
    }
    // Appended to the screen saver's reason, so that the log shows both, as in "no session bus; no
    // lock".
    if (gnLockFD < 0)
        *pError += std::string("; ") + (pCallError != nullptr ? pCallError->message : "no lock");
    g_clear_error(&pCallError);
    if (pFDs != nullptr)
        g_object_unref(pFDs);
    g_object_unref(pBus);
    return gnLockFD >= 0;
}
} // namespace

void GKeepAwake::Acquire()
{
    if (IsHeld())
        return;
    std::string sError;
    if (InhibitScreenSaver(&sError) || InhibitIdleThroughLoginManager(&sError))
        return;
    if (!gbFailureTraced)
    {
        gbFailureTraced = true;
        GSystemLog::Writef("*** Cannot hold off idle sleep: %s", sError.c_str());
    }
}

void GKeepAwake::Release()
{
    if (gbCookieHeld)
    {
        // The reply is not checked: the cookie counts as given back even when the call fails or
        // runs into its timeout.
        GVariant* pReply = g_dbus_connection_call_sync(
            gpCookieBus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
            "org.freedesktop.ScreenSaver", "UnInhibit", g_variant_new("(u)", gnCookie), nullptr,
            G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr, nullptr);
        if (pReply != nullptr)
            g_variant_unref(pReply);
        g_object_unref(gpCookieBus);
        gpCookieBus = nullptr;
        gbCookieHeld = false;
    }
    // Closing the descriptor is itself the release; the login manager needs no call.
    if (gnLockFD >= 0)
        close(gnLockFD);
    gnLockFD = -1;
}

bool GKeepAwake::IsHeld()
{
    return gbCookieHeld || gnLockFD >= 0;
}

void GKeepAwake::UpdateSystemActivity(int32_t)
{
    // The report comes twice a second: once neither service answered, only a request asks them again.
    if (!gbFailureTraced)
        Acquire();
}

void GKeepAwake::SetBuses(GDBusConnection* pSession, GDBusConnection* pSystem)
{
    // Anything still held would make IsHeld true and keep the next Acquire from asking the new
    // buses.
    Release();
    if (gpSessionBus != nullptr)
        g_object_unref(gpSessionBus);
    if (gpSystemBus != nullptr)
        g_object_unref(gpSystemBus);
    gpSessionBus = pSession != nullptr ? G_DBUS_CONNECTION(g_object_ref(pSession)) : nullptr;
    gpSystemBus = pSystem != nullptr ? G_DBUS_CONNECTION(g_object_ref(pSystem)) : nullptr;
    gbFailureTraced = false;
}
