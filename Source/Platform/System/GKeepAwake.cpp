#include "Platform/System/GKeepAwake.h"

#include "Platform/GSystemLog.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>

namespace
{
// The lock's file descriptor; the inhibition lasts while it is open.
int gnLockFD = -1;
bool gbFailureTraced = false;

int TakeLock()
{
    GError* pError = nullptr;
    GDBusConnection* pBus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &pError);
    int nFD = -1;
    if (pBus != nullptr)
    {
        GUnixFDList* pFDs = nullptr;
        GVariant* pReply = g_dbus_connection_call_with_unix_fd_list_sync(
            pBus, "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
            "Inhibit",
            g_variant_new("(ssss)", "idle:sleep", "Tallyscope", "Sleep can cause lost interface connection",
                          "block"),
            G_VARIANT_TYPE("(h)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &pFDs, nullptr, &pError);
        if (pReply != nullptr)
        {
            gint32 nIndex = -1;
            g_variant_get(pReply, "(h)", &nIndex);
            nFD = g_unix_fd_list_get(pFDs, nIndex, &pError);
            g_variant_unref(pReply);
        }
        if (pFDs != nullptr)
            g_object_unref(pFDs);
        g_object_unref(pBus);
    }
    if (nFD < 0 && !gbFailureTraced)
    {
        gbFailureTraced = true;
        GSystemLog::Writef("*** Cannot hold off idle sleep: %s", pError != nullptr ? pError->message : "");
    }
    g_clear_error(&pError);
    return nFD;
}
} // namespace

void GKeepAwake::UpdateSystemActivity(int32_t)
{
    if (gnLockFD < 0 && !gbFailureTraced)
        gnLockFD = TakeLock();
}

void GKeepAwake::Release()
{
    if (gnLockFD >= 0)
        close(gnLockFD);
    gnLockFD = -1;
}

bool GKeepAwake::IsHeld()
{
    return gnLockFD >= 0;
}
