#pragma once

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;

// One watched signal on the system bus, or on a bus given (tests give a private one); its callback runs
// on the main thread.
class GBusSignalWatch
{
public:
    using Callback = void (*)(GDBusConnection*, const char* pSender, const char* pPath,
                              const char* pInterface, const char* pMember, GVariant* pParameters,
                              void* pUserData);

    GBusSignalWatch() = default;
    ~GBusSignalWatch() { Stop(); }
    GBusSignalWatch(const GBusSignalWatch&) = delete;
    GBusSignalWatch& operator=(const GBusSignalWatch&) = delete;

    // Any path for none; false, with nothing watched, without a bus.
    bool Start(GDBusConnection* pBus, const char* pInterface, const char* pMember, const char* pPath,
               Callback callback);
    void Stop();

private:
    GDBusConnection* m_pBus = nullptr;
    unsigned m_nSubscription = 0;
};
