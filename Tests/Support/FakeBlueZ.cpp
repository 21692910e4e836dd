/*
 * Plays the BlueZ service on a private D-Bus bus, so that Bluetooth code can be tested without
 * hardware. The constructor starts the bus and a service thread, then waits until the name
 * org.bluez is owned. The control methods hand jobs to that thread through OnThread, where they
 * change the device list and send the matching signals, while OnMethodCall answers clients on the
 * same thread and logs their calls. Connection states and exported objects are therefore handled
 * on one thread; m_Mutex covers what the test's thread shares with it, such as the call log and
 * the ready flag.
 */
#include "Support/FakeBlueZ.h"

#include <gio/gio.h>

#include <chrono>
#include <cstdio>

namespace
{
constexpr const char* kAdapterPath = "/org/bluez/hci0";
// GDBus checks incoming calls against these descriptions, so a method must be declared here before
// OnMethodCall can receive it. No properties are declared: their values reach clients in the
// GetManagedObjects reply and in signals built by hand.
constexpr const char* kObjectManagerXML =
    "<node><interface name='org.freedesktop.DBus.ObjectManager'>"
    "<method name='GetManagedObjects'><arg type='a{oa{sa{sv}}}' direction='out'/></method>"
    "</interface></node>";
constexpr const char* kAdapterXML =
    "<node><interface name='org.bluez.Adapter1'>"
    "<method name='SetDiscoveryFilter'><arg type='a{sv}' direction='in'/></method>"
    "<method name='StartDiscovery'/><method name='StopDiscovery'/>"
    "</interface></node>";
constexpr const char* kDeviceXML =
    "<node><interface name='org.bluez.Device1'><method name='Connect'/><method name='Disconnect'/>"
    "</interface></node>";
constexpr const char* kCharacteristicXML =
    "<node><interface name='org.bluez.GattCharacteristic1'>"
    "<method name='ReadValue'><arg type='a{sv}' direction='in'/><arg type='ay' direction='out'/></method>"
    "<method name='WriteValue'><arg type='ay' direction='in'/><arg type='a{sv}' direction='in'/></method>"
    "<method name='StartNotify'/><method name='StopNotify'/>"
    "</interface></node>";

// Returns a floating reference, which the builder or g_variant_new call that takes it consumes. An
// empty vector gives an empty array of type "ay".
GVariant* Bytes(const std::vector<uint8_t>& vBytes)
{
    return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, vBytes.data(), vBytes.size(), 1);
}

// The array type is fixed up front, so an empty list is still a valid "as"; EmitChanged relies on
// that.
GVariant* Strings(const std::vector<std::string>& vTexts)
{
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE_STRING_ARRAY);
    for (const std::string& s : vTexts)
        g_variant_builder_add(&builder, "s", s.c_str());
    return g_variant_builder_end(&builder);
}

// Two lower-case digits for each byte without separators: the bytes 10 and 255 become "0aff".
std::string Hex(const uint8_t* pBytes, gsize nLength)
{
    std::string s;
    char v[4];
    for (gsize n = 0; n < nLength; ++n)
    {
        std::snprintf(v, sizeof v, "%02x", pBytes[n]);
        s += v;
    }
    return s;
}

// Numbers start at one and are written as four hex digits: index 0 gives "/service0001" and index
// 9 gives "/service000a". The path follows from the position alone, so the order of a device's
// services must stay fixed while they are exported.
std::string ServicePath(const std::string& sDevice, size_t nService)
{
    char v[32];
    std::snprintf(v, sizeof v, "/service%04zx", nService + 1);
    return sDevice + v;
}

// Same scheme below the service: index 15 gives "/char0010".
std::string CharacteristicPath(const std::string& sService, size_t nCharacteristic)
{
    char v[32];
    std::snprintf(v, sizeof v, "/char%04zx", nCharacteristic + 1);
    return sService + v;
}
} // namespace

// The ready flag is set from inside the running main loop, so once it is seen, the context,
// connection and loop that OnThread and the destructor use all exist. The wait ends after ten
// seconds at the latest.
FakeBlueZ::FakeBlueZ(bool bAdapter, bool bPowered) : m_bAdapter(bAdapter), m_bPowered(bPowered)
{
    m_pBus = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(m_pBus);
    m_Thread = std::thread([this] { Serve(); });
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_bReady; });
}

// The loop is quit on its own thread, and the join lets Serve close its connection before the bus
// is stopped.
FakeBlueZ::~FakeBlueZ()
{
    OnThread([this] { g_main_loop_quit(m_pLoop); });
    m_Thread.join();
    g_test_dbus_down(m_pBus);
    g_object_unref(m_pBus);
}

std::string FakeBlueZ::Address() const
{
    return g_test_dbus_get_bus_address(m_pBus);
}

// Runs a job on the service thread and waits up to ten seconds for it, so a test can go on knowing
// that the job's signals have been sent.
void FakeBlueZ::OnThread(std::function<void()> job)
{
    struct SJob
    {
        std::function<void()> m_Job;
        FakeBlueZ* m_pSelf;
        bool m_bDone = false;
    };
    SJob task{std::move(job), this};
    g_main_context_invoke(
        m_pContext,
        [](gpointer pData) -> gboolean
        {
            auto* pTask = static_cast<SJob*>(pData);
            // Runs before the mutex is taken, because several jobs lock it themselves and it is
            // not recursive.
            pTask->m_Job();
            // Flushing before the job is marked done puts its signals on the bus before the caller
            // continues.
            g_dbus_connection_flush_sync(pTask->m_pSelf->m_pService, nullptr, nullptr);
            std::lock_guard<std::mutex> lock(pTask->m_pSelf->m_Mutex);
            pTask->m_bDone = true;
            pTask->m_pSelf->m_Changed.notify_all();
            return G_SOURCE_REMOVE;
        },
        &task);
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait_for(lock, std::chrono::seconds(10), [&task] { return task.m_bDone; });
}

void FakeBlueZ::Serve()
{
    m_pContext = g_main_context_new();
    // GDBus delivers method calls and name callbacks to the context that is the thread's default
    // at registration, so this must come before the connection and everything published on it.
    g_main_context_push_thread_default(m_pContext);
    // The message bus flag makes GDBus register with the bus daemon, without which the connection
    // could not own a name.
    m_pService = g_dbus_connection_new_for_address_sync(
        g_test_dbus_get_bus_address(m_pBus),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    // Objects are published before the name is requested, so a client that sees org.bluez appear
    // can call them at once.
    Publish("/", kObjectManagerXML);
    if (m_bAdapter)
        Publish(kAdapterPath, kAdapterXML);
    g_bus_own_name_on_connection(
        m_pService, "org.bluez", G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const char*, gpointer pSelf)
        {
            auto* pBlueZ = static_cast<FakeBlueZ*>(pSelf);
            std::lock_guard<std::mutex> lock(pBlueZ->m_Mutex);
            pBlueZ->m_bReady = true;
            pBlueZ->m_Changed.notify_all();
        },
        nullptr, this, nullptr);
    m_pLoop = g_main_loop_new(m_pContext, FALSE);
    g_main_loop_run(m_pLoop);
    g_main_loop_unref(m_pLoop);
    g_dbus_connection_close_sync(m_pService, nullptr, nullptr);
    g_object_unref(m_pService);
    // Runs whatever closing the connection left queued, before the context is released.
    while (g_main_context_iteration(m_pContext, FALSE))
    {
    }
    g_main_context_pop_thread_default(m_pContext);
    g_main_context_unref(m_pContext);
}

// Registers the first interface of the description at the path and returns the registration id,
// which is needed to unregister it later. Calls arrive at OnMethodCall with this object as user
// data. The registration holds its own reference to the interface description, so the node can be
// released here.
unsigned FakeBlueZ::Publish(const std::string& sPath, const char* pXML)
{
    static const GDBusInterfaceVTable vtable{&FakeBlueZ::OnMethodCall, nullptr, nullptr, {}};
    GDBusNodeInfo* pInfo = g_dbus_node_info_new_for_xml(pXML, nullptr);
    const unsigned nID = g_dbus_connection_register_object(m_pService, sPath.c_str(), pInfo->interfaces[0],
                                                           &vtable, this, nullptr, nullptr);
    g_dbus_node_info_unref(pInfo);
    return nID;
}

// Colons are not allowed in D-Bus object paths, so an address beginning "A1:B2" gives a path
// beginning "/org/bluez/hci0/dev_A1_B2".
std::string FakeBlueZ::DevicePath(const std::string& sAddress) const
{
    std::string sPath = std::string(kAdapterPath) + "/dev_" + sAddress;
    for (char& c : sPath)
        if (c == ':')
            c = '_';
    return sPath;
}

// Builds the interface map used both in the object listing and in InterfacesAdded. An empty name,
// manufacturer table or UUID list is left out rather than sent empty, while the alias is sent even
// when empty.
GVariant* FakeBlueZ::DeviceInterfaces(const SDevice& device) const
{
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&properties, "{sv}", "Address", g_variant_new_string(device.m_sAddress.c_str()));
    if (!device.m_sName.empty())
        g_variant_builder_add(&properties, "{sv}", "Name", g_variant_new_string(device.m_sName.c_str()));
    g_variant_builder_add(&properties, "{sv}", "Alias", g_variant_new_string(device.m_sAlias.c_str()));
    g_variant_builder_add(&properties, "{sv}", "RSSI", g_variant_new_int16(-55));
    g_variant_builder_add(&properties, "{sv}", "Paired", g_variant_new_boolean(device.m_bPaired));
    if (!device.m_Manufacturer.empty())
    {
        GVariantBuilder data;
        g_variant_builder_init(&data, G_VARIANT_TYPE("a{qv}"));
        for (const auto& [nCompany, vBytes] : device.m_Manufacturer)
            g_variant_builder_add(&data, "{qv}", nCompany, Bytes(vBytes));
        g_variant_builder_add(&properties, "{sv}", "ManufacturerData", g_variant_builder_end(&data));
    }
    if (!device.m_vUUIDs.empty())
        g_variant_builder_add(&properties, "{sv}", "UUIDs", Strings(device.m_vUUIDs));
    // Looked up with find because the method is const; a device without an entry counts as not
    // connected.
    const auto connected = m_Connected.find(device.m_sAddress);
    const bool bConnected = connected != m_Connected.end() && connected->second;
    g_variant_builder_add(&properties, "{sv}", "Connected", g_variant_new_boolean(bConnected));
    GVariantBuilder interfaces;
    g_variant_builder_init(&interfaces, G_VARIANT_TYPE("a{sa{sv}}"));
    // Passing the builder for "a{sv}" ends it, so properties cannot be used after this line.
    g_variant_builder_add(&interfaces, "{sa{sv}}", "org.bluez.Device1", &properties);
    return g_variant_builder_end(&interfaces);
}

// Lists the adapter, if there is one, and the devices. Services and characteristics are not in it:
// clients learn of them from the signals ResolveServices sends. With nothing to list the result is
// an empty array of the right type.
GVariant* FakeBlueZ::ManagedObjects() const
{
    GVariantBuilder objects;
    g_variant_builder_init(&objects, G_VARIANT_TYPE("a{oa{sa{sv}}}"));
    if (m_bAdapter)
    {
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&properties, "{sv}", "Address", g_variant_new_string("00:11:22:33:44:55"));
        g_variant_builder_add(&properties, "{sv}", "Powered", g_variant_new_boolean(m_bPowered));
        GVariantBuilder interfaces;
        g_variant_builder_init(&interfaces, G_VARIANT_TYPE("a{sa{sv}}"));
        g_variant_builder_add(&interfaces, "{sa{sv}}", "org.bluez.Adapter1", &properties);
        // The "@" takes a finished value, unlike the plain format above, which takes a builder.
        g_variant_builder_add(&objects, "{o@a{sa{sv}}}", kAdapterPath, g_variant_builder_end(&interfaces));
    }
    for (const SDevice& device : m_vDevices)
        g_variant_builder_add(&objects, "{o@a{sa{sv}}}", DevicePath(device.m_sAddress).c_str(),
                              DeviceInterfaces(device));
    return g_variant_builder_end(&objects);
}

// The signal comes from "/", where the object manager is published, and goes to every listener
// since no destination is given. It consumes the floating pInterfaces.
void FakeBlueZ::EmitAdded(const std::string& sPath, GVariant* pInterfaces)
{
    g_dbus_connection_emit_signal(m_pService, nullptr, "/", "org.freedesktop.DBus.ObjectManager", "InterfacesAdded",
                                  g_variant_new("(o@a{sa{sv}})", sPath.c_str(), pInterfaces), nullptr);
}

void FakeBlueZ::EmitRemoved(const std::string& sPath, const std::vector<std::string>& vInterfaces)
{
    g_dbus_connection_emit_signal(m_pService, nullptr, "/", "org.freedesktop.DBus.ObjectManager",
                                  "InterfacesRemoved",
                                  g_variant_new("(o@as)", sPath.c_str(), Strings(vInterfaces)), nullptr);
}

// The empty string list is the signal's list of invalidated properties: changes are sent with
// their values.
void FakeBlueZ::EmitChanged(const std::string& sPath, const char* pInterface, GVariant* pChanged)
{
    g_dbus_connection_emit_signal(m_pService, nullptr, sPath.c_str(), "org.freedesktop.DBus.Properties",
                                  "PropertiesChanged",
                                  g_variant_new("(s@a{sv}@as)", pInterface, pChanged, Strings({})), nullptr);
}

// Adds the device without a signal, so a client finds it only by asking for the managed objects.
void FakeBlueZ::AddCachedDevice(const SDevice& device)
{
    OnThread(
        [this, device]
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_vDevices.push_back(device);
            m_DeviceObjects[device.m_sAddress] = Publish(DevicePath(device.m_sAddress), kDeviceXML);
        });
}

void FakeBlueZ::AddDevice(const SDevice& device)
{
    OnThread(
        [this, device]
        {
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_vDevices.push_back(device);
            }
            // Published before it is announced, so a client that reacts to the signal by calling
            // Connect finds the object there.
            m_DeviceObjects[device.m_sAddress] = Publish(DevicePath(device.m_sAddress), kDeviceXML);
            EmitAdded(DevicePath(device.m_sAddress), DeviceInterfaces(device));
        });
}

// Sends a new signal strength without storing it, so a later listing still reports -55.
void FakeBlueZ::Advertise(const std::string& sAddress, int16_t nRSSI)
{
    OnThread(
        [this, sAddress, nRSSI]
        {
            GVariantBuilder changed;
            g_variant_builder_init(&changed, G_VARIANT_TYPE_VARDICT);
            g_variant_builder_add(&changed, "{sv}", "RSSI", g_variant_new_int16(nRSSI));
            EmitChanged(DevicePath(sAddress), "org.bluez.Device1", g_variant_builder_end(&changed));
        });
}

void FakeBlueZ::SetPowered(bool bPowered)
{
    OnThread(
        [this, bPowered]
        {
            // Stored on the service thread before the signal, so a listing asked for in response
            // already shows the new state.
            m_bPowered = bPowered;
            GVariantBuilder changed;
            g_variant_builder_init(&changed, G_VARIANT_TYPE_VARDICT);
            g_variant_builder_add(&changed, "{sv}", "Powered", g_variant_new_boolean(bPowered));
            EmitChanged(kAdapterPath, "org.bluez.Adapter1", g_variant_builder_end(&changed));
        });
}

// Stores the value and signals it for each characteristic of the device with that UUID. The signal
// depends neither on a connection nor on an earlier StartNotify. An unknown address or UUID
// changes nothing.
void FakeBlueZ::ChangeValue(const std::string& sAddress, const std::string& sCharacteristicUUID,
                            const std::vector<uint8_t>& vValue)
{
    OnThread(
        [this, sAddress, sCharacteristicUUID, vValue]
        {
            for (SDevice& device : m_vDevices)
            {
                if (device.m_sAddress != sAddress)
                    continue;
                for (size_t s = 0; s < device.m_vServices.size(); ++s)
                    for (size_t c = 0; c < device.m_vServices[s].m_vCharacteristics.size(); ++c)
                        if (device.m_vServices[s].m_vCharacteristics[c].m_sUUID == sCharacteristicUUID)
                        {
                            device.m_vServices[s].m_vCharacteristics[c].m_vValue = vValue;
                            GVariantBuilder changed;
                            g_variant_builder_init(&changed, G_VARIANT_TYPE_VARDICT);
                            g_variant_builder_add(&changed, "{sv}", "Value", Bytes(vValue));
                            EmitChanged(CharacteristicPath(ServicePath(DevicePath(sAddress), s), c),
                                        "org.bluez.GattCharacteristic1", g_variant_builder_end(&changed));
                        }
            }
        });
}

// Ends the link from the device's side, with the same signals as a Disconnect call. It does
// nothing for an unknown or unconnected device.
void FakeBlueZ::DropLink(const std::string& sAddress)
{
    OnThread(
        [this, sAddress]
        {
            if (const SDevice* pDevice = Find(sAddress))
                EndLink(*pDevice);
        });
}

// Withdraws a device from the leaves up: its characteristics and services first, then the device
// object. It sends no change of Connected on the way, and an unknown address is ignored.
void FakeBlueZ::RemoveDevice(const std::string& sAddress)
{
    OnThread(
        [this, sAddress]
        {
            const SDevice* pDevice = Find(sAddress);
            if (pDevice == nullptr)
                return;
            RemoveServices(*pDevice);
            std::vector<std::string> vInterfaces{"org.freedesktop.DBus.Introspectable",
                                                 "org.freedesktop.DBus.Properties", "org.bluez.Device1"};
            // The battery interface is announced only on connecting, so it is listed as removed
            // only while connected. This must be read before the connection entry is erased below.
            if (pDevice->m_bBatteryInterface && m_Connected[sAddress])
                vInterfaces.push_back("org.bluez.Battery1");
            EmitRemoved(DevicePath(sAddress), vInterfaces);
            g_dbus_connection_unregister_object(m_pService, m_DeviceObjects[sAddress]);
            m_DeviceObjects.erase(sAddress);
            m_Connected.erase(sAddress);
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Last, because pDevice points into this vector.
            std::erase_if(m_vDevices,
                          [&sAddress](const SDevice& device) { return device.m_sAddress == sAddress; });
        });
}

// Sends only the signal, with no properties when adding; no object is registered or removed and
// the device list stays as it is. An empty address stands for the adapter.
void FakeBlueZ::AnnounceInterface(const std::string& sAddress, const std::string& sInterface, bool bAdded)
{
    OnThread(
        [this, sAddress, sInterface, bAdded]
        {
            const std::string sPath = sAddress.empty() ? std::string(kAdapterPath) : DevicePath(sAddress);
            if (!bAdded)
            {
                EmitRemoved(sPath, {sInterface});
                return;
            }
            GVariantBuilder interfaces;
            g_variant_builder_init(&interfaces, G_VARIANT_TYPE("a{sa{sv}}"));
            g_variant_builder_add(&interfaces, "{s@a{sv}}", sInterface.c_str(),
                                  g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0));
            EmitAdded(sPath, g_variant_builder_end(&interfaces));
        });
}

// The pointer goes into m_vDevices, so it is valid only until a device is added or removed.
FakeBlueZ::SDevice* FakeBlueZ::Find(const std::string& sAddress)
{
    for (SDevice& device : m_vDevices)
        if (device.m_sAddress == sAddress)
            return &device;
    return nullptr;
}

// Marks the device unconnected and sends the signals that follow. m_bGoneBeforeDisconnected
// decides whether the battery and service removals come before or after the change of Connected,
// so that tests can cover both orders.
void FakeBlueZ::EndLink(const SDevice& device)
{
    const auto Leave = [this, &device]
    {
        if (device.m_bBatteryInterface)
            EmitRemoved(DevicePath(device.m_sAddress), {"org.bluez.Battery1"});
        // Without this flag the table stays exported after the link ends, and ResolveServices will
        // not announce it again on the next connection.
        if (device.m_bGATTGoesWithLink)
            RemoveServices(device);
    };
    // A link that has already ended sends nothing, so a repeated Disconnect is silent.
    if (!m_Connected[device.m_sAddress])
        return;
    m_Connected[device.m_sAddress] = false;
    if (device.m_bGoneBeforeDisconnected)
        Leave();
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&changed, "{sv}", "Connected", g_variant_new_boolean(FALSE));
    g_variant_builder_add(&changed, "{sv}", "ServicesResolved", g_variant_new_boolean(FALSE));
    EmitChanged(DevicePath(device.m_sAddress), "org.bluez.Device1", g_variant_builder_end(&changed));
    if (!device.m_bGoneBeforeDisconnected)
        Leave();
}

// Unregisters the characteristics and announces their removal, then that of the services above
// them. Services have no registered object of their own, so a signal is enough. Erasing the entry
// makes a second call return early, as when RemoveDevice follows a link end that already dropped
// the table.
void FakeBlueZ::RemoveServices(const SDevice& device)
{
    const auto exported = m_GATT.find(device.m_sAddress);
    if (exported == m_GATT.end())
        return;
    for (const auto& [sPath, nObject] : exported->second)
    {
        g_dbus_connection_unregister_object(m_pService, nObject);
        EmitRemoved(sPath, {"org.bluez.GattCharacteristic1"});
    }
    for (size_t s = 0; s < device.m_vServices.size(); ++s)
        EmitRemoved(ServicePath(DevicePath(device.m_sAddress), s), {"org.bluez.GattService1"});
    m_GATT.erase(exported);
}

// Announces a device's GATT table after it connects, then reports ServicesResolved.
void FakeBlueZ::ResolveServices(const std::string& sAddress)
{
    for (const SDevice& device : m_vDevices)
    {
        if (device.m_sAddress != sAddress)
            continue;
        const std::string sDevice = DevicePath(sAddress);
        // A table BlueZ still holds is not announced again.
        const bool bExported = m_GATT.count(sAddress) != 0;
        for (size_t s = 0; s < device.m_vServices.size() && !bExported; ++s)
        {
            const SService& service = device.m_vServices[s];
            const std::string sService = ServicePath(sDevice, s);
            GVariantBuilder properties;
            g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
            g_variant_builder_add(&properties, "{sv}", "UUID", g_variant_new_string(service.m_sUUID.c_str()));
            g_variant_builder_add(&properties, "{sv}", "Device", g_variant_new_object_path(sDevice.c_str()));
            GVariantBuilder interfaces;
            g_variant_builder_init(&interfaces, G_VARIANT_TYPE("a{sa{sv}}"));
            g_variant_builder_add(&interfaces, "{sa{sv}}", "org.bluez.GattService1", &properties);
            // The service comes before its characteristics because each of them refers to it by
            // path in its Service property.
            EmitAdded(sService, g_variant_builder_end(&interfaces));
            for (size_t c = 0; c < service.m_vCharacteristics.size(); ++c)
            {
                const SCharacteristic& characteristic = service.m_vCharacteristics[c];
                const std::string sPath = CharacteristicPath(sService, c);
                // Registered before it is announced, and the id is kept under its path so that
                // RemoveServices can withdraw it.
                m_GATT[sAddress][sPath] = Publish(sPath, kCharacteristicXML);
                GVariantBuilder charProperties;
                g_variant_builder_init(&charProperties, G_VARIANT_TYPE_VARDICT);
                g_variant_builder_add(&charProperties, "{sv}", "UUID",
                                      g_variant_new_string(characteristic.m_sUUID.c_str()));
                g_variant_builder_add(&charProperties, "{sv}", "Service", g_variant_new_object_path(sService.c_str()));
                g_variant_builder_add(&charProperties, "{sv}", "Flags", Strings(characteristic.m_vFlags));
                g_variant_builder_add(&charProperties, "{sv}", "Value", Bytes(characteristic.m_vValue));
                GVariantBuilder charInterfaces;
                g_variant_builder_init(&charInterfaces, G_VARIANT_TYPE("a{sa{sv}}"));
                g_variant_builder_add(&charInterfaces, "{sa{sv}}", "org.bluez.GattCharacteristic1", &charProperties);
                EmitAdded(sPath, g_variant_builder_end(&charInterfaces));
            }
        }
        GVariantBuilder changed;
        g_variant_builder_init(&changed, G_VARIANT_TYPE_VARDICT);
        // Sent even when the table was already held, and after all the objects, so a client can
        // take it as the sign that the table is complete.
        g_variant_builder_add(&changed, "{sv}", "ServicesResolved", g_variant_new_boolean(TRUE));
        EmitChanged(sDevice, "org.bluez.Device1", g_variant_builder_end(&changed));
    }
}

// Returns a copy made under the lock, because the service thread may append to the log at any
// time.
std::vector<std::string> FakeBlueZ::Calls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vCalls;
}

// Searches the whole log, so a call made before the wait began counts too. "WriteValue" matches
// any write, and a longer prefix can also pin the UUID and the bytes. Returns false when ten
// seconds pass without a match.
bool FakeBlueZ::WaitForCall(const std::string& sPrefix) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Changed.wait_for(lock, std::chrono::seconds(10),
                              [&]
                              {
                                  for (const std::string& sCall : m_vCalls)
                                      if (sCall.compare(0, sPrefix.size(), sPrefix) == 0)
                                          return true;
                                  return false;
                              });
}

// Answers the methods of all the published interfaces on the service thread. Calls are logged
// before they are answered, so a client that has its reply can rely on finding the call in the
// log; GetManagedObjects is answered without being logged.
void FakeBlueZ::OnMethodCall(GDBusConnection*, const char*, const char* pPath, const char* pInterface,
                             const char* pMethod, GVariant* pParameters, GDBusMethodInvocation* pInvocation,
                             void* pSelf)
{
    auto* pBlueZ = static_cast<FakeBlueZ*>(pSelf);
    const std::string sMethod = pMethod;
    const std::string sPath = pPath;
    std::string sCall = sMethod + " " + sPath;
    // Takes the mutex itself, so it must not be called with the mutex held.
    const auto Record = [pBlueZ](const std::string& sText)
    {
        std::lock_guard<std::mutex> lock(pBlueZ->m_Mutex);
        pBlueZ->m_vCalls.push_back(sText);
        pBlueZ->m_Changed.notify_all();
    };
    if (sMethod == "GetManagedObjects")
    {
        g_dbus_method_invocation_return_value(pInvocation, g_variant_new("(@a{oa{sa{sv}}})", pBlueZ->ManagedObjects()));
        return;
    }
    if (sMethod == "StartDiscovery" || sMethod == "StopDiscovery")
    {
        const bool bStart = sMethod == "StartDiscovery";
        Record(sCall);
        // A second start gets BlueZ's "in progress" error but is still logged. Stopping succeeds
        // whether or not discovery was running.
        if (bStart && pBlueZ->m_bDiscovering)
        {
            g_dbus_method_invocation_return_dbus_error(pInvocation, "org.bluez.Error.InProgress", "Operation already in progress");
            return;
        }
        pBlueZ->m_bDiscovering = bStart;
        g_dbus_method_invocation_return_value(pInvocation, nullptr);
        return;
    }
    if (sMethod == "SetDiscoveryFilter")
    {
        GVariant* pFilter = g_variant_get_child_value(pParameters, 0);
        const char* pTransport = "";
        gboolean bDuplicates = FALSE;
        // "&s" borrows the text from pFilter, which is why the filter is released only after the
        // log line is built. A key that is absent keeps the default set above. The line ends like
        // "Transport=le DuplicateData=true", and is logged at the end of the method.
        g_variant_lookup(pFilter, "Transport", "&s", &pTransport);
        g_variant_lookup(pFilter, "DuplicateData", "b", &bDuplicates);
        sCall += std::string(" Transport=") + pTransport + " DuplicateData=" + (bDuplicates ? "true" : "false");
        g_variant_unref(pFilter);
    }
    // The device of a device's or characteristic's path.
    SDevice* pDevice = nullptr;
    SCharacteristic* pCharacteristic = nullptr;
    // Finds the target by rebuilding each possible path and comparing it, since paths are derived
    // from addresses and positions. A characteristic's path sets both pointers.
    for (SDevice& device : pBlueZ->m_vDevices)
    {
        const std::string sDevice = pBlueZ->DevicePath(device.m_sAddress);
        if (sPath == sDevice)
            pDevice = &device;
        for (size_t s = 0; s < device.m_vServices.size(); ++s)
            for (size_t c = 0; c < device.m_vServices[s].m_vCharacteristics.size(); ++c)
                if (sPath == CharacteristicPath(ServicePath(sDevice, s), c))
                {
                    pDevice = &device;
                    pCharacteristic = &device.m_vServices[s].m_vCharacteristics[c];
                }
    }
    if (std::string(pInterface) == "org.bluez.Device1" && pDevice != nullptr)
    {
        // Logged by address rather than path, as in "Connect " followed by the address, and before
        // the failure check so that refused attempts show up as well.
        Record(sMethod + " " + pDevice->m_sAddress);
        if (sMethod == "Connect" && pDevice->m_bFailConnect)
        {
            g_dbus_method_invocation_return_dbus_error(pInvocation, "org.bluez.Error.Failed", "le-connection-abort-by-local");
            return;
        }
        if (sMethod == "Disconnect")
        {
            // The signals of the lost link go out before the reply.
            pBlueZ->EndLink(*pDevice);
            g_dbus_method_invocation_return_value(pInvocation, nullptr);
            return;
        }
        // Connecting again while connected succeeds without repeating any signals.
        if (pBlueZ->m_Connected[pDevice->m_sAddress])
        {
            g_dbus_method_invocation_return_value(pInvocation, nullptr);
            return;
        }
        pBlueZ->m_Connected[pDevice->m_sAddress] = true;
        GVariantBuilder changed;
        g_variant_builder_init(&changed, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&changed, "{sv}", "Connected", g_variant_new_boolean(TRUE));
        pBlueZ->EmitChanged(sPath, "org.bluez.Device1", g_variant_builder_end(&changed));
        // The reply follows the Connected change but precedes the battery and the services, so a
        // client must wait for ServicesResolved rather than expect the table when Connect returns.
        g_dbus_method_invocation_return_value(pInvocation, nullptr);
        if (pDevice->m_bBatteryInterface)
        {
            GVariantBuilder battery;
            g_variant_builder_init(&battery, G_VARIANT_TYPE_VARDICT);
            g_variant_builder_add(&battery, "{sv}", "Percentage", g_variant_new_byte(87));
            GVariantBuilder interfaces;
            g_variant_builder_init(&interfaces, G_VARIANT_TYPE("a{sa{sv}}"));
            g_variant_builder_add(&interfaces, "{sa{sv}}", "org.bluez.Battery1", &battery);
            pBlueZ->EmitAdded(sPath, g_variant_builder_end(&interfaces));
        }
        pBlueZ->ResolveServices(pDevice->m_sAddress);
        return;
    }
    if (pCharacteristic != nullptr)
    {
        // Logged by UUID, so tests need not know the generated paths.
        sCall = sMethod + " " + pCharacteristic->m_sUUID;
        if (sMethod == "ReadValue")
        {
            Record(sCall);
            // As BlueZ does: the value changes and the call answers with it.
            GVariantBuilder changed;
            g_variant_builder_init(&changed, G_VARIANT_TYPE_VARDICT);
            g_variant_builder_add(&changed, "{sv}", "Value", Bytes(pCharacteristic->m_vValue));
            pBlueZ->EmitChanged(sPath, "org.bluez.GattCharacteristic1", g_variant_builder_end(&changed));
            g_dbus_method_invocation_return_value(pInvocation, g_variant_new("(@ay)", Bytes(pCharacteristic->m_vValue)));
            return;
        }
        if (sMethod == "WriteValue")
        {
            GVariant* pBytes = g_variant_get_child_value(pParameters, 0);
            GVariant* pOptions = g_variant_get_child_value(pParameters, 1);
            gsize nLength = 0;
            const auto* pData = static_cast<const uint8_t*>(g_variant_get_fixed_array(pBytes, &nLength, 1));
            // Stays empty when the options carry no type, and the log line then ends in "type=".
            const char* pType = "";
            g_variant_lookup(pOptions, "type", "&s", &pType);
            // Kept so that a later ReadValue returns what was written; a write sends no change of
            // Value.
            pCharacteristic->m_vValue.assign(pData, pData + nLength);
            // Writing the bytes 1 and 255 as a command logs "WriteValue", the UUID and "01ff
            // type=command". The bytes and the type are borrowed from the two variants, so these
            // are released afterwards.
            sCall += " " + Hex(pData, nLength) + " type=" + pType;
            g_variant_unref(pBytes);
            g_variant_unref(pOptions);
        }
    }
    // Reached by SetDiscoveryFilter, WriteValue and the notify methods, which are logged and
    // answered with an empty reply. StartNotify and StopNotify change no state here.
    Record(sCall);
    g_dbus_method_invocation_return_value(pInvocation, nullptr);
}
