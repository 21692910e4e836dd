#pragma once

#include "Lumo/BLECentral.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class BLERadioBackend;

namespace Lumo
{
class BLEPeripheralLinux;

// The central over a radio backend: BlueZ in the program, a simulated radio in tests. Without a backend
// Bluetooth LE is unsupported: nothing is scanned and nothing connects. The radio's reports arrive on its
// own thread; advertisements are handled there under the central's locks, everything else crosses to the
// main thread before a peripheral or characteristic sees it.
class BLECentralLinux : public BLECentral
{
public:
    using BackendFactory = std::function<BLERadioBackend*()>;

    BLECentralLinux();

    static BLECentralLinux* SharedLinuxCentral();
    // Before the first SharedCentral(): what makes its backend (BlueZ unless set; an empty one, none).
    static void SetBackendFactory(BackendFactory factory);
    // Null: no radio. Set on the main thread while nothing is scanning; the caller keeps ownership.
    static void SetBackend(BLERadioBackend* pBackend);
    static BLERadioBackend* Backend();

    bool BLEIsAvailableAndEnabled() const override;
    void StartScanning() override;
    void StopScanning() override;
    bool IsScanning() const override { return m_bScanning; }

    // The admitted peripheral of the platform's object, or one in use that a new scan has unadmitted; none
    // otherwise.
    std::shared_ptr<BLEPeripheralLinux> PeripheralMatching(const cppstring& sIdentifier) const;
    // A peripheral asked to connect stays reachable by the radio's reports while it is in use, since the
    // next scan empties the discovered list.
    void RememberConnecting(const std::shared_ptr<BLEPeripheralLinux>& pPeripheral);

    // -- The radio's reports, from its thread.
    // Numbered as BLERadioBackend::EAdapterState.
    void RadioStateChanged(int nState);
    void RadioStateChanged(bool bAvailable);
    // Counts only while scanning and only for a named device.
    void RadioDidDiscover(const cppstring& sIdentifier, const cppstring& sName,
                          const BLEAdvertisementPacketData& packet, double fRSSI);
    void RadioDidConnect(const cppstring& sIdentifier);
    void RadioDidFailToConnect(const cppstring& sIdentifier);
    void RadioDidDisconnect(const cppstring& sIdentifier, bool bPlatformError);
    void RadioDidDiscoverServices(const cppstring& sIdentifier, const std::vector<cppstring>& vServices,
                                  bool bError);
    // Each characteristic with its flags.
    void RadioDidDiscoverCharacteristics(const cppstring& sIdentifier, const cppstring& sService,
                                         const std::vector<std::pair<cppstring, unsigned>>& vCharacteristics,
                                         bool bError);
    // With an error the value stays as it was.
    void RadioDidUpdateValue(const cppstring& sIdentifier, const cppstring& sService,
                             const cppstring& sCharacteristic, const std::vector<uint8_t>& vValue, bool bError);
    void RadioDidWriteValue(const cppstring& sIdentifier, const cppstring& sService,
                            const cppstring& sCharacteristic, bool bError);
    // --

private:
    std::atomic<bool> m_bScanning{false};
    mutable std::mutex m_ConnectingMutex;
    std::map<cppstring, std::weak_ptr<BLEPeripheralLinux>> m_Connecting;
};
} // namespace Lumo
