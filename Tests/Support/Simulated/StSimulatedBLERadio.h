#pragma once

#include "Base/QBXTypes.h"
#include "Lumo/BLEAdvertisementPacketData.h"
#include "Lumo/BLECharacteristic.h"
#include "Platform/Lumo/BLERadioBackend.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class GQBXFunctionTimer;

// While it lives the kit's central has a Bluetooth LE radio that the test plays. The adapter is powered on
// unless the test says otherwise; sensors advertise when the test says so or on a schedule of the main
// loop's (virtual) clock; connects wait for the test's answer unless answered by themselves; a device's
// GATT table answers discovery, reads, writes and notifications on a later turn of the main loop, with
// faults on demand. Going, it leaves the central and the connection manager as it found them: nothing
// scanning, listed, paired or registered.
class StSimulatedBLERadio : public BLERadioBackend
{
public:
    struct SCharacteristic
    {
        unsigned m_nFlags = 0;
        std::vector<uint8_t> m_vValue;
        bool m_bNotifying = false;
        // What a write does beside storing the value.
        std::function<void(const std::vector<uint8_t>&)> m_OnWrite;
    };
    using GATT = std::map<Lumo::BLECharacteristicKey, SCharacteristic>;

    StSimulatedBLERadio();
    ~StSimulatedBLERadio() override;
    StSimulatedBLERadio(const StSimulatedBLERadio&) = delete;
    StSimulatedBLERadio& operator=(const StSimulatedBLERadio&) = delete;

    int AdapterState() override { return m_bOn ? m_nState : kAdapterPoweredOff; }
    void StartScan() override { ++m_nScanStarts; }
    void StopScan() override { ++m_nScanStops; }
    void Connect(const cppstring& sIdentifier) override;
    void Disconnect(const cppstring& sIdentifier) override { m_vDisconnects.push_back(sIdentifier); }
    void DiscoverServices(const cppstring& sIdentifier, const std::vector<cppstring>& vServices) override;
    void DiscoverCharacteristics(const cppstring& sIdentifier, const cppstring& sService,
                                 const std::set<cppstring>& characteristics) override;
    void ReadValue(const cppstring& sIdentifier, const cppstring& sService,
                   const cppstring& sCharacteristic) override;
    void WriteValue(const cppstring& sIdentifier, const cppstring& sService, const cppstring& sCharacteristic,
                    const std::vector<uint8_t>& vBytes) override;
    void SetNotify(const cppstring& sIdentifier, const cppstring& sService, const cppstring& sCharacteristic,
                   bool bOn) override;

    // The adapter changes state and says so.
    void SetAdapterState(int nState);
    // One advertisement; heard only while the central scans.
    void Advertise(const cppstring& sIdentifier, const cppstring& sName,
                   const Lumo::BLEAdvertisementPacketData& packet);
    // The same advertisement every period, on the main loop's clock, until the radio goes.
    void ScheduleAdverts(const cppstring& sIdentifier, const cppstring& sName,
                         const Lumo::BLEAdvertisementPacketData& packet, int nPeriodMs);
    // The radio's answer to the last connect of that peripheral, delivered before it returns.
    void AnswerConnect(const cppstring& sIdentifier, bool bConnected);
    // The link of a connected device goes without being asked, with or without a platform error.
    void DropLink(const cppstring& sIdentifier, bool bPlatformError);
    // A value change of a device's characteristic, told when notifications are on.
    void Notify(const cppstring& sIdentifier, const Lumo::BLECharacteristicKey& key,
                const std::vector<uint8_t>& vValue);
    // Runs the main loop's due blocks at once.
    static void Settle();

    // A wireless temperature sensor's advertisement: 15 bytes, the temperature at bytes 2-3 (1/128 °C),
    // the product number at bytes 12-13.
    static Lumo::BLEAdvertisementPacketData TemperatureAdvert(double fCelsius, uint16_t nProduct = 319);
    // A wireless temperature sensor's table: the battery level and the measurement service, whose reading
    // notifies the given temperatures in turn (10-byte readings), one every period, once 1 is written to
    // its enable characteristic.
    void AddTemperatureSensor(const cppstring& sIdentifier, uint8_t nBatteryPercent,
                              std::vector<double> vCelsius, int nPeriodMs);

    bool m_bOn = true;
    int m_nState = kAdapterPoweredOn;
    // Connects answer themselves, successfully, on a later turn.
    bool m_bAnswerConnects = false;
    bool m_bFailReads = false;
    bool m_bFailWrites = false;
    // Faults of single characteristics: reads or writes that fail, reads never answered.
    std::set<Lumo::BLECharacteristicKey> m_FailReadsOf;
    std::set<Lumo::BLECharacteristicKey> m_FailWritesOf;
    std::set<Lumo::BLECharacteristicKey> m_SilentReadsOf;
    int m_nScanStarts = 0;
    int m_nScanStops = 0;
    std::vector<cppstring> m_vConnects;
    std::vector<cppstring> m_vDisconnects;
    // Each discovery request: the identifier, then the services (or the service and characteristics).
    std::vector<std::vector<cppstring>> m_vServiceRequests;
    std::vector<std::vector<cppstring>> m_vCharacteristicRequests;
    std::vector<std::vector<uint8_t>> m_vWrites;
    // The same writes with the characteristic each went to.
    std::vector<std::pair<Lumo::BLECharacteristicKey, std::vector<uint8_t>>> m_vKeyedWrites;
    int m_nReads = 0;
    // Notifications switched on, of any characteristic.
    int m_nNotifyOns = 0;
    std::map<cppstring, GATT> m_Devices;

private:
    std::vector<std::unique_ptr<GQBXFunctionTimer>> m_vTimers;
};
