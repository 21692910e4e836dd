/*
 * Drives a Bluetooth LE adapter through BlueZ on a D-Bus connection of its own, served by one
 * worker thread with its own GLib main context. The public operations post jobs to that thread; a
 * job turns the kit's identifiers into BlueZ object paths, makes asynchronous calls, and hands the
 * outcome to the shared central. In the other direction BlueZ's signals keep tables of devices,
 * services and characteristics current and become disconnections, advertisements and value
 * updates. While the worker runs, the tables are touched on its thread alone and need no lock; the
 * adapter state is atomic because callers read it directly. Signals are subscribed before the
 * object list is requested, and shutdown lets outstanding calls finish before the connection
 * closes.
 */
#include "Platform/Lumo/GBlueZRadio.h"

#include "Base/GTextUtils.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Lumo/BLECentralLinux.h"
#include "Platform/QBXBT/GBlueZBus.h"

#include <gio/gio.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace
{
constexpr const char* kBlueZ = "org.bluez";
constexpr const char* kAdapterInterface = "org.bluez.Adapter1";
constexpr const char* kDeviceInterface = "org.bluez.Device1";
constexpr const char* kServiceInterface = "org.bluez.GattService1";
constexpr const char* kCharacteristicInterface = "org.bluez.GattCharacteristic1";
// In milliseconds: a call without a reply after 25 seconds ends with an error, which its handler
// receives like any other refusal.
constexpr int kCallTimeoutMs = 25000;
// Our own namespace of device identifiers.
constexpr uint8_t kIdentifierNamespace[16] = {0x95, 0xcf, 0xe8, 0x95, 0x41, 0x24, 0x4f, 0x80,
                                              0x85, 0xb6, 0x81, 0x7f, 0x52, 0x38, 0x18, 0x5a};
// These 28 characters follow the first 8 of a full UUID text, which makes the 36 that KitUUIDText
// checks for.
constexpr const char* kSIGBaseSuffix = "-0000-1000-8000-00805f9b34fb";

Lumo::BLECentralLinux* Central()
{
    return Lumo::BLECentralLinux::SharedLinuxCentral();
}

cppstring Wide(const std::string& sUTF8)
{
    return GTextUtils::ConvertUTF8StringToUTF16WideString(sUTF8);
}

// Reads a text property whether BlueZ types it as a string or as an object path; a missing key or
// another type gives an empty string. The looked-up pointer belongs to the dictionary, so the text
// is copied out on return.
std::string StringOf(GVariant* pDictionary, const char* pKey)
{
    const char* pValue = nullptr;
    if (g_variant_lookup(pDictionary, pKey, "&s", &pValue) && pValue != nullptr)
        return pValue;
    // "Device" and "Service" properties are object paths, a D-Bus type of their own that the
    // string lookup above does not match.
    if (g_variant_lookup(pDictionary, pKey, "&o", &pValue) && pValue != nullptr)
        return pValue;
    return std::string();
}

// Copies the bytes out, so the result outlives the variant. The caller must pass a byte array; an
// empty one gives an empty vector.
std::vector<uint8_t> BytesOf(GVariant* pBytes)
{
    gsize nLength = 0;
    const auto* pData = static_cast<const uint8_t*>(g_variant_get_fixed_array(pBytes, &nLength, 1));
    return std::vector<uint8_t>(pData, pData + nLength);
}

// Flags to the kit's capability bits.
unsigned FlagsOf(GVariant* pFlags)
{
    // Flags without a kit bit are passed over: "read", "write" and "notify" together give 0x08 |
    // 0x10 = 0x18.
    unsigned nFlags = 0;
    GVariantIter iter;
    g_variant_iter_init(&iter, pFlags);
    const char* pFlag = nullptr;
    while (g_variant_iter_next(&iter, "&s", &pFlag))
    {
        const std::string sFlag = pFlag;
        if (sFlag == "notify")
            nFlags |= BLERadioBackend::kFlagNotify;
        else if (sFlag == "write")
            nFlags |= BLERadioBackend::kFlagWrite;
        else if (sFlag == "write-without-response")
            nFlags |= BLERadioBackend::kFlagWriteWithoutResponse;
    }
    return nFlags;
}
} // namespace

// Everything that belongs to the worker thread: its main context, the bus connection and the
// tables mirroring BlueZ's objects. Jobs and handlers hold plain pointers to it, so it must stay
// alive until Stop has returned.
struct GBlueZRadio::SWorker
{
    // What has been gathered about one device over several signals; BlueZ sends only what changed,
    // so earlier values stay until replaced.
    struct SDevice
    {
        std::string m_sAddress;
        std::string m_sName;
        cppstring m_sIdentifier;
        // Company identifier and data in one run of bytes; empty of value until such data is
        // heard, and again when BlueZ reports an empty dictionary.
        std::optional<std::vector<uint8_t>> m_vManufacturer;
        std::set<cppstring> m_UUIDs;
        // Stands until the first RSSI property arrives.
        double m_fRSSI = -127.0;
        // Set only by a successful reply to our own Connect, so a link that another program opened
        // is not reported as ours, nor is its end.
        bool m_bConnected = false;
        // Follows BlueZ's ServicesResolved: while true, the device's services can be answered from
        // the table at once.
        bool m_bResolved = false;
        // Tells a disconnection the kit asked for from a lost link; its opposite is passed to the
        // central when the link ends.
        bool m_bDisconnectAsked = false;
        // Services asked for before BlueZ resolved them.
        std::optional<std::vector<cppstring>> m_vPendingServices;
    };
    // Refers to its device by path, as a characteristic does to its service. A characteristic's
    // device is found in two steps, and either lookup can fail while objects come and go.
    struct SService
    {
        std::string m_sDevicePath;
        cppstring m_sUUID;
    };
    struct SCharacteristic
    {
        std::string m_sServicePath;
        cppstring m_sUUID;
        unsigned m_nFlags = 0;
    };

    explicit SWorker(std::string sAddress) : m_sAddress(std::move(sAddress)) {}

    // -- Any thread.
    void Start();
    // Call once, after Start, from a thread other than the worker's, since it joins that thread.
    void Stop();
    // Runs the job on the worker's thread: at once if already there, otherwise queued for the main
    // loop. Callers on other threads do not wait for it.
    void Run(std::function<void(SWorker&)> job);
    // --

    // -- The worker's thread only.
    void Connected(GDBusConnection* pBus);
    void SetState(int nState);
    void Reset(int nState);
    void LoadObjects(GVariant* pObjects);
    // bAdvert is false for objects from the initial list and true for those announced by a signal;
    // only the latter may be reported as advertisements.
    void AddInterfaces(const std::string& sPath, GVariant* pInterfaces, bool bAdvert);
    void RemoveInterfaces(const std::string& sPath, const std::set<std::string>& gone);
    void ForgetDevice(const std::string& sPath);
    void UpdateDevice(const std::string& sPath, GVariant* pChanged, bool bAdvert);
    void ChangeProperties(const std::string& sPath, const std::string& sInterface, GVariant* pChanged);
    void Advertise(const SDevice& device);
    void AnswerServices(const std::string& sDevicePath, SDevice& device);
    // Returns an empty string when the device is unknown, as CharacteristicPath does for a
    // characteristic.
    std::string DevicePath(const cppstring& sIdentifier) const;
    std::string CharacteristicPath(const cppstring& sIdentifier, const cppstring& sService,
                                   const cppstring& sCharacteristic) const;
    // A call to BlueZ whose reply (or error) reaches the handler on this thread.
    void Call(const std::string& sPath, const char* pInterface, const char* pMethod, GVariant* pParameters,
              std::function<void(GVariant*, GError*)> handler);
    // --

    const std::string m_sAddress;
    // Written by the worker and read by AdapterState from the caller's thread.
    std::atomic<int> m_nState{kAdapterUnknown};
    GMainContext* m_pContext = nullptr;
    GMainLoop* m_pLoop = nullptr;
    std::thread m_Thread;

    // Shared by the connection attempt and every BlueZ call, so Stop can end them all with one
    // cancellation.
    GCancellable* m_pCancellable = nullptr;
    GDBusConnection* m_pBus = nullptr;
    // Asynchronous operations whose callback has not run yet, the connection attempt included.
    // Stop waits for zero, because each callback still uses this worker.
    int m_nPending = 0;
    guint m_nWatch = 0;
    std::vector<guint> m_vSubscriptions;
    // Empty while there is no adapter; a non-empty path also keeps a second adapter from replacing
    // the first.
    std::string m_sAdapterPath;
    // The three tables are keyed by BlueZ object path.
    std::map<std::string, SDevice> m_Devices;
    std::map<std::string, SService> m_Services;
    std::map<std::string, SCharacteristic> m_Characteristics;
};

void GBlueZRadio::SWorker::Start()
{
    // The context, loop and cancellable exist before the thread does, so Run can queue jobs as
    // soon as Start returns, even if the loop is not yet running.
    m_pContext = g_main_context_new();
    m_pLoop = g_main_loop_new(m_pContext, FALSE);
    m_pCancellable = g_cancellable_new();
    m_Thread = std::thread(
        [this]
        {
            // GLib delivers asynchronous results, signals and name changes to the context that is
            // the thread's default when they are requested. Without this push they would go to the
            // global default context and miss this thread.
            g_main_context_push_thread_default(m_pContext);
            // Balanced in the callback below, whether the connection succeeds or fails.
            ++m_nPending;
            g_dbus_connection_new_for_address(
                m_sAddress.c_str(),
                GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                     G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, m_pCancellable,
                [](GObject*, GAsyncResult* pResult, gpointer pSelf)
                {
                    auto* pWorker = static_cast<SWorker*>(pSelf);
                    --pWorker->m_nPending;
                    GDBusConnection* pBus = g_dbus_connection_new_for_address_finish(pResult, nullptr);
                    if (pBus == nullptr)
                        pWorker->SetState(kAdapterUnsupported);
                    else
                        pWorker->Connected(pBus);
                },
                this);
            // Queued jobs start only once this loop runs, so the quit that Stop posts cannot come
            // before the loop and be lost.
            g_main_loop_run(m_pLoop);
            g_main_context_pop_thread_default(m_pContext);
        });
}

// Shuts down in a fixed order: cancel the calls, wait for their callbacks, drop subscriptions and
// the name watch, close the bus, quit the loop, then join.
void GBlueZRadio::SWorker::Stop()
{
    Run(
        [](SWorker& worker)
        {
            // Cancelling only asks: each callback still has to be dispatched, and it frees its own
            // data. This job occupies the thread, so it must turn the context itself.
            g_cancellable_cancel(worker.m_pCancellable);
            // The cancelled calls answer at once; their handlers go with them.
            while (worker.m_nPending > 0)
                g_main_context_iteration(worker.m_pContext, TRUE);
            // Released after the wait, since a connection attempt that had already succeeded may
            // have added its subscriptions during it.
            for (guint nSubscription : worker.m_vSubscriptions)
                g_dbus_connection_signal_unsubscribe(worker.m_pBus, nSubscription);
            if (worker.m_nWatch != 0)
                g_bus_unwatch_name(worker.m_nWatch);
            if (worker.m_pBus != nullptr)
            {
                g_dbus_connection_close_sync(worker.m_pBus, nullptr, nullptr);
                g_object_unref(worker.m_pBus);
                worker.m_pBus = nullptr;
            }
            g_main_loop_quit(worker.m_pLoop);
        });
    // From here on the context has no thread of its own, so the calling thread can take it over
    // for the remaining callbacks.
    m_Thread.join();
    // What the unsubscriptions and the closing left to run.
    while (g_main_context_iteration(m_pContext, FALSE))
    {
    }
    g_object_unref(m_pCancellable);
    g_main_loop_unref(m_pLoop);
    g_main_context_unref(m_pContext);
}

// Takes the job by value and moves it to the heap, because the caller's stack frame may be gone
// when it runs. The destroy callback frees it after its single run.
void GBlueZRadio::SWorker::Run(std::function<void(SWorker&)> job)
{
    struct SJob
    {
        SWorker* m_pWorker;
        std::function<void(SWorker&)> m_Job;
    };
    g_main_context_invoke_full(
        m_pContext, G_PRIORITY_DEFAULT,
        [](gpointer pData) -> gboolean
        {
            auto* pJob = static_cast<SJob*>(pData);
            pJob->m_Job(*pJob->m_pWorker);
            return G_SOURCE_REMOVE;
        },
        new SJob{this, std::move(job)}, [](gpointer pData) { delete static_cast<SJob*>(pData); });
}

// The handler gets a reply or an error, and both belong to this method, which frees them once the
// handler returns. Without a bus the handler runs before Call returns; otherwise it runs later
// from the main loop, and not at all when Stop cancelled the call.
void GBlueZRadio::SWorker::Call(const std::string& sPath, const char* pInterface, const char* pMethod,
                                GVariant* pParameters, std::function<void(GVariant*, GError*)> handler)
{
    if (m_pBus == nullptr)
    {
        // New variants start with a floating reference that the D-Bus call would have taken over.
        // With no call to make, the reference is sunk and dropped here so the parameters do not
        // leak.
        if (pParameters != nullptr)
            g_variant_unref(g_variant_ref_sink(pParameters));
        GError* pError = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_CONNECTED, "no bus");
        handler(nullptr, pError);
        g_error_free(pError);
        return;
    }
    struct SCall
    {
        SWorker* m_pWorker;
        std::function<void(GVariant*, GError*)> m_Handler;
    };
    ++m_nPending;
    g_dbus_connection_call(
        m_pBus, kBlueZ, sPath.c_str(), pInterface, pMethod, pParameters, nullptr, G_DBUS_CALL_FLAGS_NONE,
        kCallTimeoutMs, m_pCancellable,
        [](GObject* pSource, GAsyncResult* pResult, gpointer pData)
        {
            auto* pCall = static_cast<SCall*>(pData);
            GError* pError = nullptr;
            GVariant* pReply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(pSource), pResult, &pError);
            --pCall->m_pWorker->m_nPending;
            // Only Stop cancels, and during shutdown a handler must neither report to the central
            // nor start a follow-up call.
            if (!g_error_matches(pError, G_IO_ERROR, G_IO_ERROR_CANCELLED))
                pCall->m_Handler(pReply, pError);
            if (pReply != nullptr)
                g_variant_unref(pReply);
            g_clear_error(&pError);
            delete pCall;
        },
        new SCall{this, std::move(handler)});
}

// The exchange stores the new state and yields the old one in a single step, so the central hears
// only of changes: "Powered" reported true twice gives one notification.
void GBlueZRadio::SWorker::SetState(int nState)
{
    if (m_nState.exchange(nState) != nState)
        Central()->RadioStateChanged(nState);
}

// Forgets all BlueZ objects when the adapter or the service goes. Open links are reported as ended
// first, while their identifiers are still in the table, and the state change comes last.
void GBlueZRadio::SWorker::Reset(int nState)
{
    // Links cannot outlast the adapter or BlueZ itself.
    for (const auto& [sPath, device] : m_Devices)
        if (device.m_bConnected)
            Central()->RadioDidDisconnect(device.m_sIdentifier, !device.m_bDisconnectAsked);
    m_sAdapterPath.clear();
    m_Devices.clear();
    m_Services.clear();
    m_Characteristics.clear();
    SetState(nState);
}

void GBlueZRadio::SWorker::Connected(GDBusConnection* pBus)
{
    // Takes over the reference that the finished connection attempt returned; Stop releases it.
    m_pBus = pBus;
    // Filters by sender and signal name but not by object path, because the objects of interest
    // are not known in advance. Each subscription id is kept for Stop.
    const auto Subscribe = [this](const char* pInterface, const char* pMember, GDBusSignalCallback callback)
    {
        m_vSubscriptions.push_back(g_dbus_connection_signal_subscribe(m_pBus, kBlueZ, pInterface, pMember,
                                                                      nullptr, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                                      callback, this, nullptr));
    };
    Subscribe("org.freedesktop.DBus.ObjectManager", "InterfacesAdded",
              [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* pParameters,
                 gpointer pSelf)
              {
                  const char* pPath = nullptr;
                  GVariant* pInterfaces = nullptr;
                  // In these formats "&" borrows from the message and "@" returns a new reference,
                  // which is why only the interfaces are released.
                  g_variant_get(pParameters, "(&o@a{sa{sv}})", &pPath, &pInterfaces);
                  static_cast<SWorker*>(pSelf)->AddInterfaces(pPath, pInterfaces, true);
                  g_variant_unref(pInterfaces);
              });
    Subscribe("org.freedesktop.DBus.ObjectManager", "InterfacesRemoved",
              [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* pParameters,
                 gpointer pSelf)
              {
                  const char* pPath = nullptr;
                  GVariant* pInterfaces = nullptr;
                  g_variant_get(pParameters, "(&o@as)", &pPath, &pInterfaces);
                  std::set<std::string> gone;
                  GVariantIter iter;
                  g_variant_iter_init(&iter, pInterfaces);
                  const char* pInterface = nullptr;
                  while (g_variant_iter_next(&iter, "&s", &pInterface))
                      gone.insert(pInterface);
                  static_cast<SWorker*>(pSelf)->RemoveInterfaces(pPath, gone);
                  g_variant_unref(pInterfaces);
              });
    Subscribe("org.freedesktop.DBus.Properties", "PropertiesChanged",
              [](GDBusConnection*, const char*, const char* pPath, const char*, const char*, GVariant* pParameters,
                 gpointer pSelf)
              {
                  const char* pInterface = nullptr;
                  GVariant* pChanged = nullptr;
                  // The third member, the names of invalidated properties, is skipped; such
                  // properties keep their last value here.
                  g_variant_get(pParameters, "(&s@a{sv}@as)", &pInterface, &pChanged, nullptr);
                  static_cast<SWorker*>(pSelf)->ChangeProperties(pPath, pInterface, pChanged);
                  g_variant_unref(pChanged);
              });
    // Watched after the subscriptions, so an object that appears while the list is being fetched
    // still arrives by signal. The first callback runs whenever BlueZ gains its bus name, a
    // restart included, and loads the objects afresh; the second runs when the name has no owner.
    m_nWatch = g_bus_watch_name_on_connection(
        m_pBus, kBlueZ, G_BUS_NAME_WATCHER_FLAGS_NONE,
        [](GDBusConnection*, const char*, const char*, gpointer pSelf)
        {
            auto* pWorker = static_cast<SWorker*>(pSelf);
            pWorker->Call("/", "org.freedesktop.DBus.ObjectManager", "GetManagedObjects", nullptr,
                          [pWorker](GVariant* pReply, GError*)
                          {
                              if (pReply == nullptr)
                              {
                                  pWorker->Reset(kAdapterUnsupported);
                                  return;
                              }
                              // The reply is a tuple whose single member is the dictionary of
                              // objects.
                              GVariant* pObjects = g_variant_get_child_value(pReply, 0);
                              pWorker->LoadObjects(pObjects);
                              g_variant_unref(pObjects);
                          });
        },
        [](GDBusConnection*, const char*, gpointer pSelf) { static_cast<SWorker*>(pSelf)->Reset(kAdapterUnsupported); },
        this, nullptr);
}

void GBlueZRadio::SWorker::LoadObjects(GVariant* pObjects)
{
    GVariantIter iter;
    g_variant_iter_init(&iter, pObjects);
    const char* pPath = nullptr;
    GVariant* pInterfaces = nullptr;
    // Devices BlueZ knew before count only when they report again.
    while (g_variant_iter_next(&iter, "{&o@a{sa{sv}}}", &pPath, &pInterfaces))
    {
        AddInterfaces(pPath, pInterfaces, false);
        g_variant_unref(pInterfaces);
    }
    // When an adapter was in the list, AddInterfaces has already set the state from its "Powered"
    // property.
    if (m_sAdapterPath.empty())
        SetState(kAdapterUnsupported);
}

// Takes in one object, from the initial list or a signal. Each interface is tested separately,
// since one announcement may carry several, and interfaces not named here are ignored.
void GBlueZRadio::SWorker::AddInterfaces(const std::string& sPath, GVariant* pInterfaces, bool bAdvert)
{
    GVariant* pProperties = nullptr;
    // The first adapter seen is the one used; others are passed over until Reset clears the path.
    if (m_sAdapterPath.empty() &&
        (pProperties = g_variant_lookup_value(pInterfaces, kAdapterInterface, G_VARIANT_TYPE_VARDICT)) != nullptr)
    {
        m_sAdapterPath = sPath;
        gboolean bPowered = FALSE;
        g_variant_lookup(pProperties, "Powered", "b", &bPowered);
        SetState(bPowered ? kAdapterPoweredOn : kAdapterPoweredOff);
        g_variant_unref(pProperties);
    }
    if ((pProperties = g_variant_lookup_value(pInterfaces, kDeviceInterface, G_VARIANT_TYPE_VARDICT)) != nullptr)
    {
        // Creates the entry or refreshes an existing one. The identifier must be set before
        // UpdateDevice, which may advertise the device under it.
        SDevice& device = m_Devices[sPath];
        device.m_sAddress = StringOf(pProperties, "Address");
        device.m_sIdentifier = IdentifierForAddress(device.m_sAddress);
        UpdateDevice(sPath, pProperties, bAdvert);
        g_variant_unref(pProperties);
    }
    if ((pProperties = g_variant_lookup_value(pInterfaces, kServiceInterface, G_VARIANT_TYPE_VARDICT)) != nullptr)
    {
        // The device is stored as a path and looked up only when needed, so a service may be
        // listed before its device.
        m_Services[sPath] = {StringOf(pProperties, "Device"), KitUUIDText(StringOf(pProperties, "UUID"))};
        g_variant_unref(pProperties);
    }
    if ((pProperties = g_variant_lookup_value(pInterfaces, kCharacteristicInterface, G_VARIANT_TYPE_VARDICT)) !=
        nullptr)
    {
        SCharacteristic& characteristic = m_Characteristics[sPath];
        characteristic.m_sServicePath = StringOf(pProperties, "Service");
        characteristic.m_sUUID = KitUUIDText(StringOf(pProperties, "UUID"));
        if (GVariant* pFlags = g_variant_lookup_value(pProperties, "Flags", G_VARIANT_TYPE_STRING_ARRAY))
        {
            characteristic.m_nFlags = FlagsOf(pFlags);
            g_variant_unref(pFlags);
        }
        g_variant_unref(pProperties);
    }
}

void GBlueZRadio::SWorker::RemoveInterfaces(const std::string& sPath, const std::set<std::string>& gone)
{
    // Only what left goes: BlueZ's plugins add and remove interfaces of their own on objects that stay
    // (the battery's at every connection and disconnection of a device).
    if (gone.count(kCharacteristicInterface) != 0)
        m_Characteristics.erase(sPath);
    if (gone.count(kServiceInterface) != 0)
        m_Services.erase(sPath);
    if (gone.count(kDeviceInterface) != 0)
        ForgetDevice(sPath);
    if (gone.count(kAdapterInterface) != 0 && sPath == m_sAdapterPath)
        Reset(kAdapterUnsupported);
}

void GBlueZRadio::SWorker::ForgetDevice(const std::string& sPath)
{
    const auto found = m_Devices.find(sPath);
    if (found == m_Devices.end())
        return;
    // A device that goes while connected takes its link with it, whether or not BlueZ said so first.
    if (found->second.m_bConnected)
        Central()->RadioDidDisconnect(found->second.m_sIdentifier, !found->second.m_bDisconnectAsked);
    m_Devices.erase(found);
    // Its GATT objects live below its path; any left behind must not answer for the device's next object.
    const std::string sBelow = sPath + "/";
    // The trailing slash keeps out paths that merely begin alike: removing /a/dev1 drops
    // /a/dev1/service1 but leaves /a/dev12/service1.
    std::erase_if(m_Services, [&sBelow](const auto& entry) { return entry.first.starts_with(sBelow); });
    std::erase_if(m_Characteristics,
                  [&sBelow](const auto& entry) { return entry.first.starts_with(sBelow); });
}

// Merges a full property set or a partial change into the entry; a property absent from pChanged
// keeps its stored value. Callers ensure that the entry already has its identifier.
void GBlueZRadio::SWorker::UpdateDevice(const std::string& sPath, GVariant* pChanged, bool bAdvert)
{
    SDevice& device = m_Devices[sPath];
    // The device's own name, never the alias the user gave it here.
    const char* pName = nullptr;
    if (g_variant_lookup(pChanged, "Name", "&s", &pName) && pName != nullptr)
        device.m_sName = pName;
    // Becomes true for the properties a received packet brings: signal strength, manufacturer data
    // or service UUIDs. A change of name or connection alone does not count as an advertisement.
    bool bHeard = false;
    gint16 nRSSI = 0;
    if (g_variant_lookup(pChanged, "RSSI", "n", &nRSSI))
    {
        device.m_fRSSI = nRSSI;
        bHeard = true;
    }
    if (GVariant* pData = g_variant_lookup_value(pChanged, "ManufacturerData", G_VARIANT_TYPE("a{qv}")))
    {
        bHeard = true;
        // Cleared first, so an empty dictionary removes the old data instead of leaving it in
        // place.
        device.m_vManufacturer.reset();
        if (g_variant_n_children(pData) > 0)
        {
            guint16 nCompany = 0;
            GVariant* pBytesVariant = nullptr;
            // Only the first company entry is used. Company 0x0102 with data 0A 0B becomes the
            // bytes 02 01 0A 0B.
            g_variant_get_child(pData, 0, "{qv}", &nCompany, &pBytesVariant);
            // The company identifier first, little-endian, as the advertisement carries it.
            std::vector<uint8_t> vBytes{static_cast<uint8_t>(nCompany & 0xFF), static_cast<uint8_t>(nCompany >> 8)};
            if (g_variant_is_of_type(pBytesVariant, G_VARIANT_TYPE_BYTESTRING))
            {
                const std::vector<uint8_t> vData = BytesOf(pBytesVariant);
                vBytes.insert(vBytes.end(), vData.begin(), vData.end());
            }
            g_variant_unref(pBytesVariant);
            device.m_vManufacturer = vBytes;
        }
        g_variant_unref(pData);
    }
    if (GVariant* pUUIDs = g_variant_lookup_value(pChanged, "UUIDs", G_VARIANT_TYPE_STRING_ARRAY))
    {
        bHeard = true;
        // The property carries the whole list, so it replaces the stored set instead of adding to
        // it.
        device.m_UUIDs.clear();
        GVariantIter iter;
        g_variant_iter_init(&iter, pUUIDs);
        const char* pUUID = nullptr;
        while (g_variant_iter_next(&iter, "&s", &pUUID))
            device.m_UUIDs.insert(KitUUIDText(pUUID));
        g_variant_unref(pUUIDs);
    }
    gboolean bConnected = FALSE;
    // Acts only on a link this radio reported as connected, so the "Connected: false" in a newly
    // announced device's properties raises no disconnection.
    if (g_variant_lookup(pChanged, "Connected", "b", &bConnected) && !bConnected && device.m_bConnected)
    {
        device.m_bConnected = false;
        device.m_bResolved = false;
        device.m_vPendingServices.reset();
        // A link that went without being asked carries the platform's error.
        Central()->RadioDidDisconnect(device.m_sIdentifier, !device.m_bDisconnectAsked);
        // Cleared after the report has used it, so that the next link starts without it.
        device.m_bDisconnectAsked = false;
    }
    gboolean bResolved = FALSE;
    if (g_variant_lookup(pChanged, "ServicesResolved", "b", &bResolved))
    {
        device.m_bResolved = bResolved;
        // Answers a DiscoverServices that came before BlueZ had finished; with no request waiting,
        // only the flag is kept.
        if (bResolved && device.m_vPendingServices)
            AnswerServices(sPath, device);
    }
    // Comes last, so the packet carries everything this change brought.
    if (bAdvert && bHeard)
        Advertise(device);
}

void GBlueZRadio::SWorker::ChangeProperties(const std::string& sPath, const std::string& sInterface,
                                            GVariant* pChanged)
{
    // Changes on another adapter are ignored, and a change for an unknown device must not create
    // an entry, since that entry would have no identifier.
    if (sInterface == kAdapterInterface && sPath == m_sAdapterPath)
    {
        gboolean bPowered = FALSE;
        if (g_variant_lookup(pChanged, "Powered", "b", &bPowered))
            SetState(bPowered ? kAdapterPoweredOn : kAdapterPoweredOff);
    }
    else if (sInterface == kDeviceInterface && m_Devices.count(sPath) != 0)
        UpdateDevice(sPath, pChanged, true);
    else if (sInterface == kCharacteristicInterface)
    {
        // Reads and notifications alike: only the value change is the update.
        const auto found = m_Characteristics.find(sPath);
        GVariant* pValue = g_variant_lookup_value(pChanged, "Value", G_VARIANT_TYPE_BYTESTRING);
        if (found != m_Characteristics.end() && pValue != nullptr)
        {
            // Climbs from characteristic to service to device by the stored paths. A device is
            // looked up only through a found service, so a valid device means the service is valid
            // too.
            const auto service = m_Services.find(found->second.m_sServicePath);
            const auto device =
                service != m_Services.end() ? m_Devices.find(service->second.m_sDevicePath) : m_Devices.end();
            if (device != m_Devices.end())
                Central()->RadioDidUpdateValue(device->second.m_sIdentifier, service->second.m_sUUID,
                                               found->second.m_sUUID, BytesOf(pValue), false);
        }
        if (pValue != nullptr)
            g_variant_unref(pValue);
    }
}

// Builds the packet from the stored entry, not from the latest signal alone: a change of RSSI by
// itself still carries the name, manufacturer data and services heard earlier.
void GBlueZRadio::SWorker::Advertise(const SDevice& device)
{
    Lumo::BLEAdvertisementPacketData packet;
    packet.m_bLive = true;
    if (device.m_vManufacturer)
        packet.m_pManufacturerData =
            std::make_shared<QBXDataProperty>(device.m_vManufacturer->data(), device.m_vManufacturer->size());
    packet.m_serviceUUIDs = device.m_UUIDs;
    Central()->RadioDidDiscover(device.m_sIdentifier, Wide(device.m_sName), packet, device.m_fRSSI);
}

void GBlueZRadio::SWorker::AnswerServices(const std::string& sDevicePath, SDevice& device)
{
    // The request is taken out before it is answered, so a later ServicesResolved does not answer
    // it again.
    const std::vector<cppstring> vAsked = *device.m_vPendingServices;
    device.m_vPendingServices.reset();
    // Keeps the order of the request and names each UUID once: asked for 180f and 180a on a device
    // with two 180f services and no 180a, the answer is just 180f.
    std::vector<cppstring> vFound;
    for (const cppstring& sWanted : vAsked)
        for (const auto& [sPath, service] : m_Services)
            if (service.m_sDevicePath == sDevicePath && service.m_sUUID == sWanted &&
                std::find(vFound.begin(), vFound.end(), sWanted) == vFound.end())
                vFound.push_back(sWanted);
    Central()->RadioDidDiscoverServices(device.m_sIdentifier, vFound, false);
}

// An identifier is a hash and cannot be turned back into an address, so the table is searched for
// it.
std::string GBlueZRadio::SWorker::DevicePath(const cppstring& sIdentifier) const
{
    for (const auto& [sPath, device] : m_Devices)
        if (device.m_sIdentifier == sIdentifier)
            return sPath;
    return std::string();
}

// All three must match, because the same characteristic UUID can occur in several services and
// devices. Where several objects match, the first in path order is taken.
std::string GBlueZRadio::SWorker::CharacteristicPath(const cppstring& sIdentifier, const cppstring& sService,
                                                     const cppstring& sCharacteristic) const
{
    const std::string sDevice = DevicePath(sIdentifier);
    for (const auto& [sPath, characteristic] : m_Characteristics)
    {
        const auto service = m_Services.find(characteristic.m_sServicePath);
        if (characteristic.m_sUUID == sCharacteristic && service != m_Services.end() &&
            service->second.m_sUUID == sService && service->second.m_sDevicePath == sDevice)
            return sPath;
    }
    return std::string();
}

BLERadioBackend* GBlueZRadio::Start()
{
    // Created on the first call, which C++ makes safe across threads, and kept for the life of the
    // process; later calls return the same radio.
    static GBlueZRadio* s_pRadio = new GBlueZRadio(GBlueZBus::Address());
    return s_pRadio;
}

GBlueZRadio::GBlueZRadio(const std::string& sBusAddress) : m_pWorker(std::make_unique<SWorker>(sBusAddress))
{
    m_pWorker->Start();
}

GBlueZRadio::~GBlueZRadio()
{
    m_pWorker->Stop();
}

// Returns the last state the worker stored, without a trip to its thread. It is unknown until the
// first report from the bus.
int GBlueZRadio::AdapterState()
{
    return m_pWorker->m_nState;
}

// Without an adapter the request is dropped, not kept for later. Otherwise the filter goes first
// and discovery starts from its reply, even when the filter was refused.
void GBlueZRadio::StartScan()
{
    m_pWorker->Run(
        [](SWorker& worker)
        {
            if (worker.m_sAdapterPath.empty())
                return;
            GVariantBuilder filter;
            g_variant_builder_init(&filter, G_VARIANT_TYPE_VARDICT);
            g_variant_builder_add(&filter, "{sv}", "Transport", g_variant_new_string("le"));
            // Asks BlueZ to report repeated advertisement data as well, which the backend's
            // promise of duplicates relies on.
            g_variant_builder_add(&filter, "{sv}", "DuplicateData", g_variant_new_boolean(TRUE));
            // A copy, because Reset may clear the worker's path before the filter's reply comes.
            const std::string sAdapter = worker.m_sAdapterPath;
            worker.Call(sAdapter, kAdapterInterface, "SetDiscoveryFilter", g_variant_new("(a{sv})", &filter),
                        [&worker, sAdapter](GVariant*, GError* pError)
                        {
                            if (pError != nullptr)
                                GSystemLog::Writef("*** BLE discovery filter refused: %s", pError->message);
                            worker.Call(sAdapter, kAdapterInterface, "StartDiscovery", nullptr,
                                        [](GVariant*, GError* pStartError)
                                        {
                                            // Asked again while scanning: BlueZ says so, and scans on.
                                            gchar* pName = pStartError != nullptr
                                                               ? g_dbus_error_get_remote_error(pStartError)
                                                               : nullptr;
                                            if (pStartError != nullptr &&
                                                g_strcmp0(pName, "org.bluez.Error.InProgress") != 0)
                                                GSystemLog::Writef("*** BLE scan refused: %s",
                                                                   pStartError->message);
                                            g_free(pName);
                                        });
                        });
        });
}

void GBlueZRadio::StopScan()
{
    m_pWorker->Run(
        [](SWorker& worker)
        {
            if (!worker.m_sAdapterPath.empty())
                worker.Call(worker.m_sAdapterPath, kAdapterInterface, "StopDiscovery", nullptr,
                            [](GVariant*, GError*) {});
        });
}

// Reports exactly one outcome for a call that gets its reply: connected, or failed for an unknown
// device, a BlueZ error or a device forgotten in the meantime.
void GBlueZRadio::Connect(const cppstring& sIdentifier)
{
    m_pWorker->Run(
        [sIdentifier](SWorker& worker)
        {
            const std::string sPath = worker.DevicePath(sIdentifier);
            if (sPath.empty())
            {
                Central()->RadioDidFailToConnect(sIdentifier);
                return;
            }
            // A disconnection asked for when no link was up leaves this flag set, and the next
            // lost link would then pass as a requested one.
            worker.m_Devices[sPath].m_bDisconnectAsked = false;
            worker.Call(sPath, kDeviceInterface, "Connect", nullptr,
                        [&worker, sPath, sIdentifier](GVariant*, GError* pError)
                        {
                            if (pError != nullptr)
                            {
                                Central()->RadioDidFailToConnect(sIdentifier);
                                return;
                            }
                            // Forgotten meanwhile: there is no link to report.
                            const auto found = worker.m_Devices.find(sPath);
                            if (found == worker.m_Devices.end())
                            {
                                Central()->RadioDidFailToConnect(sIdentifier);
                                return;
                            }
                            // Set before the report; from now on "Connected: false", the device's
                            // removal or a Reset is reported as a disconnection.
                            found->second.m_bConnected = true;
                            Central()->RadioDidConnect(sIdentifier);
                        });
        });
}

// Reports nothing itself: the disconnection reaches the central when BlueZ changes the device's
// "Connected" property.
void GBlueZRadio::Disconnect(const cppstring& sIdentifier)
{
    m_pWorker->Run(
        [sIdentifier](SWorker& worker)
        {
            const std::string sPath = worker.DevicePath(sIdentifier);
            if (sPath.empty())
                return;
            // Set before the call, since the property change may arrive ahead of the call's reply.
            worker.m_Devices[sPath].m_bDisconnectAsked = true;
            worker.Call(sPath, kDeviceInterface, "Disconnect", nullptr, [](GVariant*, GError*) {});
        });
}

void GBlueZRadio::DiscoverServices(const cppstring& sIdentifier, const std::vector<cppstring>& vServices)
{
    m_pWorker->Run(
        [sIdentifier, vServices](SWorker& worker)
        {
            const std::string sPath = worker.DevicePath(sIdentifier);
            if (sPath.empty())
                return;
            SWorker::SDevice& device = worker.m_Devices[sPath];
            // A new request replaces one still waiting, so the two together get a single answer,
            // for the later list.
            device.m_vPendingServices = vServices;
            // BlueZ discovers every service by itself: the answer waits until it has.
            if (device.m_bResolved)
                worker.AnswerServices(sPath, device);
        });
}

// Answered from the table without a call to BlueZ. Characteristics that are not found are left
// out, and the answer is sent even when the list is empty.
void GBlueZRadio::DiscoverCharacteristics(const cppstring& sIdentifier, const cppstring& sService,
                                          const std::set<cppstring>& characteristics)
{
    m_pWorker->Run(
        [sIdentifier, sService, characteristics](SWorker& worker)
        {
            std::vector<std::pair<cppstring, unsigned>> vFound;
            for (const cppstring& sCharacteristic : characteristics)
            {
                const std::string sPath = worker.CharacteristicPath(sIdentifier, sService, sCharacteristic);
                if (!sPath.empty())
                    vFound.emplace_back(sCharacteristic, worker.m_Characteristics[sPath].m_nFlags);
            }
            Central()->RadioDidDiscoverCharacteristics(sIdentifier, sService, vFound, false);
        });
}

// A successful read reaches the central through ChangeProperties; reporting the reply as well
// would deliver the same value twice. An error is reported with empty bytes.
void GBlueZRadio::ReadValue(const cppstring& sIdentifier, const cppstring& sService, const cppstring& sCharacteristic)
{
    m_pWorker->Run(
        [sIdentifier, sService, sCharacteristic](SWorker& worker)
        {
            const std::string sPath = worker.CharacteristicPath(sIdentifier, sService, sCharacteristic);
            if (sPath.empty())
                return;
            GVariantBuilder options;
            g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
            // The value arrives as a value change too: the reply counts only when it is an error.
            worker.Call(sPath, kCharacteristicInterface, "ReadValue", g_variant_new("(a{sv})", &options),
                        [sIdentifier, sService, sCharacteristic](GVariant*, GError* pError)
                        {
                            if (pError != nullptr)
                                Central()->RadioDidUpdateValue(sIdentifier, sService, sCharacteristic, {}, true);
                        });
        });
}

void GBlueZRadio::WriteValue(const cppstring& sIdentifier, const cppstring& sService,
                             const cppstring& sCharacteristic, const std::vector<uint8_t>& vBytes)
{
    m_pWorker->Run(
        [sIdentifier, sService, sCharacteristic, vBytes](SWorker& worker)
        {
            const std::string sPath = worker.CharacteristicPath(sIdentifier, sService, sCharacteristic);
            if (sPath.empty())
                return;
            GVariantBuilder options;
            g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
            // "request" selects the write that the device acknowledges, so the reply tells whether
            // the write succeeded.
            g_variant_builder_add(&options, "{sv}", "type", g_variant_new_string("request"));
            // The bytes are copied into the variant, and the message built from it takes over its
            // floating reference, so nothing is released here.
            GVariant* pBytes =
                g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, vBytes.data(), vBytes.size(), sizeof(uint8_t));
            worker.Call(sPath, kCharacteristicInterface, "WriteValue",
                        g_variant_new("(@aya{sv})", pBytes, &options),
                        [sIdentifier, sService, sCharacteristic](GVariant*, GError* pError)
                        { Central()->RadioDidWriteValue(sIdentifier, sService, sCharacteristic, pError != nullptr); });
        });
}

// Replies are ignored; the effect shows as value changes, which ChangeProperties forwards the same
// way as reads.
void GBlueZRadio::SetNotify(const cppstring& sIdentifier, const cppstring& sService, const cppstring& sCharacteristic,
                            bool bOn)
{
    m_pWorker->Run(
        [sIdentifier, sService, sCharacteristic, bOn](SWorker& worker)
        {
            const std::string sPath = worker.CharacteristicPath(sIdentifier, sService, sCharacteristic);
            if (!sPath.empty())
                worker.Call(sPath, kCharacteristicInterface, bOn ? "StartNotify" : "StopNotify", nullptr,
                            [](GVariant*, GError*) {});
        });
}

// Forms a name-based UUID: SHA-1 over the namespace followed by the address text, cut to 16 bytes.
// The same address gives the same identifier in every run, so changing the namespace or the
// address's letter case changes the identifiers.
cppstring GBlueZRadio::IdentifierForAddress(const std::string& sAddress)
{
    GChecksum* pChecksum = g_checksum_new(G_CHECKSUM_SHA1);
    g_checksum_update(pChecksum, kIdentifierNamespace, sizeof kIdentifierNamespace);
    g_checksum_update(pChecksum, reinterpret_cast<const guchar*>(sAddress.data()), static_cast<gssize>(sAddress.size()));
    // SHA-1 yields 20 bytes; the last four are not used.
    uint8_t vDigest[20] = {};
    gsize nLength = sizeof vDigest;
    g_checksum_get_digest(pChecksum, vDigest, &nLength);
    g_checksum_free(pChecksum);
    // Version 5, variant 1.
    vDigest[6] = static_cast<uint8_t>((vDigest[6] & 0x0F) | 0x50);
    // Only the marked bits are replaced and the rest of the hash stays: a byte 6 of ab becomes 5b,
    // and a byte 8 of c3 becomes 83.
    vDigest[8] = static_cast<uint8_t>((vDigest[8] & 0x3F) | 0x80);
    // 32 hexadecimal digits, 4 hyphens and the terminating zero.
    char vText[37] = {};
    std::snprintf(vText, sizeof vText, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  vDigest[0], vDigest[1], vDigest[2], vDigest[3], vDigest[4], vDigest[5], vDigest[6], vDigest[7],
                  vDigest[8], vDigest[9], vDigest[10], vDigest[11], vDigest[12], vDigest[13], vDigest[14],
                  vDigest[15]);
    return Wide(vText);
}

// Gives one spelling for each UUID, so texts from BlueZ compare equal to the kit's.
// 0000180F-0000-1000-8000-00805F9B34FB becomes 180f; a UUID on another base, or one whose first
// four digits are not zero, stays whole in lower case.
cppstring GBlueZRadio::KitUUIDText(const std::string& sBlueZUUID)
{
    std::string sLower = sBlueZUUID;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : sLower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The Bluetooth SIG's own: 0000xxxx on the SIG's base.
    if (sLower.size() == 36 && sLower.compare(0, 4, "0000") == 0 && sLower.compare(8, std::string::npos, kSIGBaseSuffix) == 0)
        return Wide(sLower.substr(4, 4));
    return Wide(sLower);
}
