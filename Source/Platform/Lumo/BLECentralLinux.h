#pragma once

#include "Lumo/BLECentral.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

class BLERadioBackend;

namespace Lumo
{
// The central over a radio backend. This machine has no radio the kit can use, so without a backend (a
// simulated one in tests) Bluetooth LE is unavailable: nothing is scanned and nothing connects.
class BLECentralLinux : public BLECentral
{
public:
    BLECentralLinux() = default;

    static BLECentralLinux* SharedLinuxCentral();
    // Null: no radio. Set on the main thread while nothing is scanning.
    static void SetBackend(BLERadioBackend* pBackend);
    static BLERadioBackend* Backend();

    bool BLEIsAvailableAndEnabled() const override;
    void StartScanning() override;
    void StopScanning() override;
    bool IsScanning() const override { return m_bScanning; }

    // The radio's reports. A sighting counts only while scanning.
    void RadioDidDiscover(const cppstring& sIdentifier, const cppstring& sName,
                          const BLEAdvertisementPacketData& packet, double fRSSI);
    void RadioDidConnect(const cppstring& sIdentifier);
    void RadioDidFailToConnect(const cppstring& sIdentifier);
    void RadioStateChanged(bool bAvailable);

private:
    // Every peripheral the radio reported, also those the list has forgotten since.
    std::shared_ptr<BLEPeripheral> KnownPeripheral(const cppstring& sIdentifier);

    std::atomic<bool> m_bScanning{false};
    std::mutex m_KnownMutex;
    std::map<cppstring, std::weak_ptr<BLEPeripheral>> m_known;
};
} // namespace Lumo
