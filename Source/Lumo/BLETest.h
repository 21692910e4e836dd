#pragma once

#include "Lumo/BLECentral.h"
#include "Lumo/BLECharacteristic.h"

#include <memory>

// A developer's check of the kit end to end against one wireless temperature sensor of the target name:
// it scans, connects, discovers the battery level and the measurement's characteristics, reads the
// battery, switches measuring on and prints every temperature. Nothing in the program runs it; its lines
// go to standard output and standard error.
class BLETest : public Lumo::BLECentralClientProtocol
{
public:
    enum EState : int
    {
        kStateIdle = 0,
        kStateScanning = 1,
        kStateConnected = 3,
    };

    // The developer's test device.
    static constexpr const wchar_t* kTargetName = L"BLETest Temp";

    void CentralBecameAvailable(Lumo::BLECentral* pCentral) override;
    void CentralBecameUnavailable(Lumo::BLECentral* pCentral) override;
    void CentralDidReceiveAdvertisement(Lumo::BLECentral* pCentral, std::shared_ptr<Lumo::BLEPeripheral> pPeripheral,
                                        Lumo::BLEAdvertisementPacketData packet, double fRSSI) override;
    void CentralDidConnectPeripheral(Lumo::BLECentral*, std::shared_ptr<Lumo::BLEPeripheral>) override {}
    void CentralDidFailToConnectPeripheral(Lumo::BLECentral*, std::shared_ptr<Lumo::BLEPeripheral>,
                                           LumoErrorCode) override
    {
    }
    void CentralDidDisconnectPeripheral(Lumo::BLECentral*, std::shared_ptr<Lumo::BLEPeripheral>,
                                        LumoErrorCode) override
    {
    }

    void RunDiscoveryTest();
    void StopDiscoveryTest();
    void BeginScanning();
    void BeginConnection(const std::shared_ptr<Lumo::BLEPeripheral>& pPeripheral);
    void BeginDiscovery(const std::shared_ptr<Lumo::BLEPeripheral>& pPeripheral);
    void BeginFetchingData();
    void DisconnectLastConnectedPeripheral();
    void ReconnectLastConnectedPeripheral();

    EState State() const { return m_eState; }

private:
    void ConnectionDone(LumoResult result);

    EState m_eState = kStateIdle;
    std::shared_ptr<Lumo::BLEPeripheral> m_pLastConnected;
    std::shared_ptr<Lumo::BLECharacteristic> m_pReading;
    std::shared_ptr<Lumo::BLECharacteristic> m_pEnable;
    std::shared_ptr<Lumo::BLECharacteristic> m_pPeriod;
};

// Makes the one routine on the first call and starts it scanning.
void RunBLETest();
void StopBLETest();
// The one routine, or none before the first run.
BLETest* SharedBLETest();
