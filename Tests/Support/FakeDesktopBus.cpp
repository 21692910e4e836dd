/*
 * Serves fake desktop services over a test D-Bus daemon, with the work split between the test's
 * thread and one service thread. The constructor starts the daemon and the client connection, then
 * waits for the service loop and the wanted names. Method calls are answered on the service
 * thread, which appends to the call list and the pipe write ends; the accessors read both under
 * the same mutex. The destructor stops the loop and joins the thread before it frees what they
 * shared.
 */
#include "Support/FakeDesktopBus.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

namespace
{
// GDBus checks incoming calls against this description and refuses undeclared methods and wrong
// argument types before OnMethodCall, so the g_variant_get formats there must match the signatures
// here.
constexpr const char* kScreenSaverXML =
    "<node><interface name='org.freedesktop.ScreenSaver'>"
    "<method name='Inhibit'><arg type='s' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='u' direction='out'/></method>"
    "<method name='UnInhibit'><arg type='u' direction='in'/></method>"
    "</interface></node>";
constexpr const char* kLoginManagerXML =
    "<node><interface name='org.freedesktop.login1.Manager'>"
    "<method name='Inhibit'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='h' direction='out'/></method>"
    "<signal name='PrepareForSleep'><arg type='b'/></signal>"
    "</interface></node>";

// The bus handles the messages of one connection in order, so once GetId is answered, match rules
// sent earlier on this connection are in force. The answer itself is not used.
void RoundTrip(GDBusConnection* pConnection)
{
    GVariant* pReply = g_dbus_connection_call_sync(
        pConnection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
        nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    if (pReply != nullptr)
        g_variant_unref(pReply);
}
} // namespace

// Opens a private connection rather than the process-wide shared one, so client and service are
// separate peers. The message-bus flag makes GDBus say Hello, which the daemon requires before
// other calls.
GDBusConnection* FakeDesktopBus::Connect(GTestDBus* pBus)
{
    return g_dbus_connection_new_for_address_sync(
        g_test_dbus_get_bus_address(pBus),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
}

FakeDesktopBus::FakeDesktopBus(bool bScreenSaver, bool bLoginManager)
{
    m_pBus = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(m_pBus);
    m_pClient = Connect(m_pBus);
    m_nNamesWanted = (bScreenSaver ? 1 : 0) + (bLoginManager ? 1 : 0);
    m_Thread = std::thread([this, bScreenSaver, bLoginManager] { Serve(bScreenSaver, bLoginManager); });
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Ready.wait_for(lock, std::chrono::seconds(10),
                     [this] { return m_pLoop != nullptr && m_nNamesOwned == m_nNamesWanted; });
}

FakeDesktopBus::~FakeDesktopBus()
{
    {
        // Serve clears m_pLoop under this mutex before dropping its reference, so a loop seen here
        // stays valid while the quit is queued.
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_pLoop != nullptr)
            g_main_context_invoke(
                m_pContext,
                [](gpointer pLoop) -> gboolean
                {
                    g_main_loop_quit(static_cast<GMainLoop*>(pLoop));
                    return G_SOURCE_REMOVE;
                },
                m_pLoop);
    }
    // After the join no method call can add to m_vLockWriteEnds, so the descriptors are closed
    // without the mutex.
    m_Thread.join();
    for (int fd : m_vLockWriteEnds)
        close(fd);
    g_object_unref(m_pClient);
    g_test_dbus_down(m_pBus);
    g_object_unref(m_pBus);
}

void FakeDesktopBus::Serve(bool bScreenSaver, bool bLoginManager)
{
    m_pContext = g_main_context_new();
    // GDBus delivers method calls and name callbacks to the context that is the thread's default
    // at registration, so this must come before publish; otherwise they would go to the main
    // context, where the test may be blocked.
    g_main_context_push_thread_default(m_pContext);
    m_pService = Connect(m_pBus);
    static const GDBusInterfaceVTable vtable{&FakeDesktopBus::OnMethodCall, nullptr, nullptr, {}};
    auto publish = [this](const char* pXML, const char* pPath, const char* pName)
    {
        GDBusNodeInfo* pInfo = g_dbus_node_info_new_for_xml(pXML, nullptr);
        g_dbus_connection_register_object(m_pService, pPath, pInfo->interfaces[0], &vtable, this, nullptr,
                                          nullptr);
        g_dbus_node_info_unref(pInfo);
        // The callback that counts the name runs from the loop below and takes m_Mutex, so the
        // loop must not be run with the mutex held.
        g_bus_own_name_on_connection(
            m_pService, pName, G_BUS_NAME_OWNER_FLAGS_NONE,
            [](GDBusConnection*, const char*, gpointer pSelf)
            {
                auto* pBus = static_cast<FakeDesktopBus*>(pSelf);
                std::lock_guard<std::mutex> lock(pBus->m_Mutex);
                ++pBus->m_nNamesOwned;
                pBus->m_Ready.notify_all();
            },
            nullptr, this, nullptr);
    };
    if (bScreenSaver)
        publish(kScreenSaverXML, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver");
    if (bLoginManager)
        publish(kLoginManagerXML, "/org/freedesktop/login1", "org.freedesktop.login1");
    GMainLoop* pLoop = g_main_loop_new(m_pContext, FALSE);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_pLoop = pLoop;
        m_Ready.notify_all();
    }
    g_main_loop_run(pLoop);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_pLoop = nullptr;
    }
    g_main_loop_unref(pLoop);
    g_dbus_connection_close_sync(m_pService, nullptr, nullptr);
    g_object_unref(m_pService);
    g_main_context_pop_thread_default(m_pContext);
    g_main_context_unref(m_pContext);
}

// Both interfaces have an Inhibit: the screen saver's is matched by interface first, which leaves
// the login manager's for the bare method test. Every path answers the invocation exactly once.
void FakeDesktopBus::OnMethodCall(GDBusConnection*, const char*, const char*, const char* pInterface,
                                  const char* pMethod, GVariant* pParameters,
                                  GDBusMethodInvocation* pInvocation, void* pSelf)
{
    auto* pBus = static_cast<FakeDesktopBus*>(pSelf);
    const std::string sInterface = pInterface;
    const std::string sMethod = pMethod;
    std::lock_guard<std::mutex> lock(pBus->m_Mutex);
    if (sInterface == "org.freedesktop.ScreenSaver" && sMethod == "Inhibit")
    {
        const char* pWho = nullptr;
        const char* pWhy = nullptr;
        g_variant_get(pParameters, "(&s&s)", &pWho, &pWhy);
        // The counter starts at 41, so the first Inhibit gets 41 and the next 42; releasing the
        // first is recorded as "UnInhibit 41".
        const unsigned nCookie = pBus->m_nNextCookie++;
        pBus->m_vCalls.push_back(std::string("Inhibit ") + pWho);
        g_dbus_method_invocation_return_value(pInvocation, g_variant_new("(u)", nCookie));
    }
    else if (sInterface == "org.freedesktop.ScreenSaver" && sMethod == "UnInhibit")
    {
        guint32 nCookie = 0;
        g_variant_get(pParameters, "(u)", &nCookie);
        pBus->m_vCalls.push_back("UnInhibit " + std::to_string(nCookie));
        g_dbus_method_invocation_return_value(pInvocation, nullptr);
    }
    else if (sMethod == "Inhibit")
    {
        const char* pWhat = nullptr;
        const char* pWho = nullptr;
        const char* pWhy = nullptr;
        const char* pMode = nullptr;
        g_variant_get(pParameters, "(&s&s&s&s)", &pWhat, &pWho, &pWhy, &pMode);
        pBus->m_vCalls.push_back(std::string("login1.Inhibit ") + pWhat + " " + pMode);
        int vPipe[2] = {-1, -1};
        if (pipe(vPipe) != 0)
        {
            g_dbus_method_invocation_return_dbus_error(pInvocation, "org.freedesktop.DBus.Error.Failed",
                                                       "pipe");
            return;
        }
        GUnixFDList* pList = g_unix_fd_list_new();
        // The list duplicates the descriptor, and the reply's 'h' value is an index into that
        // list, 0 here. The read end kept on this side must then be closed, or the pipe would
        // never report that the receiver let go.
        const int nIndex = g_unix_fd_list_append(pList, vPipe[0], nullptr);
        close(vPipe[0]);
        pBus->m_vLockWriteEnds.push_back(vPipe[1]);
        g_dbus_method_invocation_return_value_with_unix_fd_list(pInvocation, g_variant_new("(h)", nIndex),
                                                                pList);
        g_object_unref(pList);
    }
    else
        g_dbus_method_invocation_return_dbus_error(pInvocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                                   pMethod);
}

std::vector<std::string> FakeDesktopBus::Calls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vCalls;
}

std::size_t FakeDesktopBus::LocksHandedOut() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vLockWriteEnds.size();
}

bool FakeDesktopBus::IsLockClosed(std::size_t nIndex) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (nIndex >= m_vLockWriteEnds.size())
        return false;
    // The write end of a pipe whose every read end is closed reports an error.
    pollfd entry{m_vLockWriteEnds[nIndex], POLLOUT, 0};
    // An open lock also makes poll return 1, for POLLOUT, so only POLLERR tells that it was
    // closed. The zero time-out makes this a snapshot.
    return poll(&entry, 1, 0) == 1 && (entry.revents & POLLERR) != 0;
}

bool FakeDesktopBus::WaitForLockClosed(std::size_t nIndex) const
{
    int fd = -1;
    {
        // Only the lookup is under the mutex: holding it through the wait would block the service
        // thread's answers.
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (nIndex >= m_vLockWriteEnds.size())
            return false;
        fd = m_vLockWriteEnds[nIndex];
    }
    // With no events asked, the poll returns only for the error of a pipe nobody reads any more.
    pollfd entry{fd, 0, 0};
    return poll(&entry, 1, 10000) == 1 && (entry.revents & POLLERR) != 0;
}

void FakeDesktopBus::EmitPrepareForSleep(bool bSleeping)
{
    RoundTrip(m_pClient);
    GDBusConnection* pService = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        pService = m_pService;
    }
    g_dbus_connection_emit_signal(pService, nullptr, "/org/freedesktop/login1",
                                  "org.freedesktop.login1.Manager", "PrepareForSleep",
                                  g_variant_new("(b)", bSleeping ? TRUE : FALSE), nullptr);
    // Emitting only queues the signal; the flush returns once it is written out to the bus, though
    // the client has still to dispatch it.
    g_dbus_connection_flush_sync(pService, nullptr, nullptr);
}
