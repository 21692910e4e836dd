#pragma once

#include "Platform/USB/QBXUSBBackend.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class ZipIOSimulatedUnit;

// The USB layer with simulated units of the one-channel family plugged in beside the devices of the stack
// beneath it (the system's, or a test's): their devices are listed and reported to the hot-plug
// registrations like any other, and the units answer behind them through the sensor library layer. It is
// the layer in use while it lives, and puts the stack beneath back when it goes, its units unplugged.
class ZipIOSimulatedBus : public QBXUSBBackend
{
public:
    ZipIOSimulatedBus();
    ~ZipIOSimulatedBus() override;
    ZipIOSimulatedBus(const ZipIOSimulatedBus&) = delete;
    ZipIOSimulatedBus& operator=(const ZipIOSimulatedBus&) = delete;

    // A HID device of the unit's product under the vendor at the location, with the unit behind it.
    void Plug(std::shared_ptr<ZipIOSimulatedUnit> pUnit, uint32_t nVendorID, uint32_t nLocationID);
    // The device goes and the unit vanishes: what still holds it fails from then on.
    void Unplug(uint32_t nLocationID);
    std::vector<uint32_t> PluggedLocations() const;

    int32_t Enumerate(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                      std::vector<SUSBDeviceInfo>* pDevices) override;
    // A simulated unit has no pipes of its own to open: it answers through the sensor library layer.
    int32_t Open(const SUSBDeviceInfo& info, std::unique_ptr<QBXUSBHandle>* pHandle) override;
    int32_t RegisterHotplug(uint32_t nVendorID, uint32_t nProductID, bool bHID, HotplugCallback callback,
                            int64_t* pRegistration) override;
    void DeregisterHotplug(int64_t nRegistration) override;

private:
    struct SRegistration
    {
        uint32_t m_nVendorID = 0;
        uint32_t m_nProductID = 0;
        bool m_bHID = false;
        HotplugCallback m_Callback;
        // The same registration with the stack beneath, when it took it.
        bool m_bBeneath = false;
        int64_t m_nBeneath = 0;
    };
    void Notify(const SUSBDeviceInfo& info, bool bArrived);
    bool IsSimulated(uint32_t nLocationID) const;

    QBXUSBBackend* m_pBeneath;
    mutable std::mutex m_Mutex;
    // The devices listed and the units behind them, in parallel.
    std::vector<SUSBDeviceInfo> m_vDevices;
    std::vector<std::shared_ptr<ZipIOSimulatedUnit>> m_vUnits;
    // Held while a registration is called, so that none is called once it is deregistered.
    std::mutex m_HotplugMutex;
    std::map<int64_t, SRegistration> m_mRegistrations;
    int64_t m_nNextRegistration = 0;
};
