#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;
typedef struct _GTestDBus GTestDBus;

// An org.bluez of our own on a private message bus, served on a thread of its own: one adapter (unless
// asked for none), devices with their GATT tables, and the calls the kit makes of them, recorded. Like
// BlueZ it answers a read with both a reply and a change of the characteristic's value, and a connect by
// a connected device whose services resolve after its GATT objects appear.
class FakeBlueZ
{
public:
    struct SCharacteristic
    {
        std::string m_sUUID;
        std::vector<std::string> m_vFlags;
        std::vector<uint8_t> m_vValue;
    };
    struct SService
    {
        std::string m_sUUID;
        std::vector<SCharacteristic> m_vCharacteristics;
    };
    struct SDevice
    {
        std::string m_sAddress;
        std::string m_sName;
        std::string m_sAlias;
        // Company identifier and bytes; none when the device sends none.
        std::map<uint16_t, std::vector<uint8_t>> m_Manufacturer;
        std::vector<std::string> m_vUUIDs;
        std::vector<SService> m_vServices;
        bool m_bFailConnect = false;
        // Paired with the computer, as classic-Bluetooth serial devices are.
        bool m_bPaired = false;
        // What a connection brings and its end takes away, as BlueZ's battery plugin and its GATT client
        // do it: org.bluez.Battery1 on the device object, and the GATT objects of a device whose table
        // BlueZ does not keep. They go before the device says it is no longer connected, or after.
        bool m_bBatteryInterface = false;
        bool m_bGATTGoesWithLink = false;
        bool m_bGoneBeforeDisconnected = true;
    };

    explicit FakeBlueZ(bool bAdapter = true, bool bPowered = true);
    ~FakeBlueZ();
    FakeBlueZ(const FakeBlueZ&) = delete;
    FakeBlueZ& operator=(const FakeBlueZ&) = delete;

    std::string Address() const;
    // A device BlueZ knew before the kit looked: listed, but silent.
    void AddCachedDevice(const SDevice& device);
    // A device found now: it appears as new objects.
    void AddDevice(const SDevice& device);
    // One more advertisement of a known device: its signal strength changes.
    void Advertise(const std::string& sAddress, int16_t nRSSI);
    void SetPowered(bool bPowered);
    // A characteristic's value changes by itself (a notification).
    void ChangeValue(const std::string& sAddress, const std::string& sCharacteristicUUID,
                     const std::vector<uint8_t>& vValue);
    // The link of a connected device goes.
    void DropLink(const std::string& sAddress);
    // BlueZ removes the device object, GATT objects first, saying nothing of its link.
    void RemoveDevice(const std::string& sAddress);
    // An interface of no properties comes to or leaves the device's object (the adapter's with no
    // address), as plugins add and remove theirs.
    void AnnounceInterface(const std::string& sAddress, const std::string& sInterface, bool bAdded);
    // Every call, as "<Method> <object path> <details>", in order.
    std::vector<std::string> Calls() const;
    // Waits up to 10 s for a call whose text begins with the prefix.
    bool WaitForCall(const std::string& sPrefix) const;

private:
    void Serve();
    void OnThread(std::function<void()> job);
    unsigned Publish(const std::string& sPath, const char* pXML);
    void EmitAdded(const std::string& sPath, struct _GVariant* pInterfaces);
    void EmitRemoved(const std::string& sPath, const std::vector<std::string>& vInterfaces);
    void EmitChanged(const std::string& sPath, const char* pInterface, struct _GVariant* pChanged);
    struct _GVariant* DeviceInterfaces(const SDevice& device) const;
    struct _GVariant* ManagedObjects() const;
    std::string DevicePath(const std::string& sAddress) const;
    void ResolveServices(const std::string& sAddress);
    void EndLink(const SDevice& device);
    void RemoveServices(const SDevice& device);
    SDevice* Find(const std::string& sAddress);
    static void OnMethodCall(GDBusConnection*, const char*, const char* pPath, const char* pInterface,
                             const char* pMethod, struct _GVariant* pParameters,
                             struct _GDBusMethodInvocation* pInvocation, void* pSelf);

    const bool m_bAdapter;
    bool m_bPowered;
    GTestDBus* m_pBus = nullptr;
    GDBusConnection* m_pService = nullptr;
    GMainContext* m_pContext = nullptr;
    GMainLoop* m_pLoop = nullptr;
    std::thread m_Thread;
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Changed;
    bool m_bReady = false;
    bool m_bDiscovering = false;
    std::vector<SDevice> m_vDevices;
    std::map<std::string, bool> m_Connected;
    std::map<std::string, unsigned> m_DeviceObjects;
    // The exported characteristic objects of each device, by path.
    std::map<std::string, std::map<std::string, unsigned>> m_GATT;
    std::vector<std::string> m_vCalls;
};
