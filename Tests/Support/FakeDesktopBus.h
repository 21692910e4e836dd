#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;
typedef struct _GTestDBus GTestDBus;

// A private message bus with stand-ins for the desktop's screen saver and the login manager, served on a
// thread of their own: the calls under test wait on the main thread. The services record every call, and
// each lock descriptor the login manager hands out is the read end of a pipe whose write end it keeps, so
// that a test sees when the receiver closed it.
class FakeDesktopBus
{
public:
    FakeDesktopBus(bool bScreenSaver, bool bLoginManager);
    ~FakeDesktopBus();
    FakeDesktopBus(const FakeDesktopBus&) = delete;
    FakeDesktopBus& operator=(const FakeDesktopBus&) = delete;

    // A new client connection of a test bus; the caller owns it.
    static GDBusConnection* Connect(GTestDBus* pBus);
    // A client connection of the bus, for the code under test; owned by the bus.
    GDBusConnection* Client() const { return m_pClient; }
    // "Inhibit <who>", "UnInhibit <cookie>", "login1.Inhibit <what> <mode>", in order.
    std::vector<std::string> Calls() const;
    std::size_t LocksHandedOut() const;
    bool IsLockClosed(std::size_t nIndex) const;
    // The bus library may let go of its own copy of a descriptor a little later: waits up to 10 s.
    bool WaitForLockClosed(std::size_t nIndex) const;
    // The login manager's notice before sleep (true) and after waking (false); the client's match rules
    // are made to reach the bus first.
    void EmitPrepareForSleep(bool bSleeping);

private:
    void Serve(bool bScreenSaver, bool bLoginManager);
    static void OnMethodCall(GDBusConnection*, const char*, const char*, const char* pInterface,
                             const char* pMethod, struct _GVariant* pParameters,
                             struct _GDBusMethodInvocation* pInvocation, void* pSelf);

    GTestDBus* m_pBus = nullptr;
    GDBusConnection* m_pClient = nullptr;
    GDBusConnection* m_pService = nullptr;
    GMainContext* m_pContext = nullptr;
    GMainLoop* m_pLoop = nullptr;
    std::thread m_Thread;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Ready;
    int m_nNamesOwned = 0;
    int m_nNamesWanted = 0;
    std::vector<std::string> m_vCalls;
    std::vector<int> m_vLockWriteEnds;
    unsigned m_nNextCookie = 41;
};
