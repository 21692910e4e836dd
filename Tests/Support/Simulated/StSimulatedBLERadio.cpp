#include "Support/Simulated/StSimulatedBLERadio.h"

#include "Lumo/HWInterfaceConnectionManager.h"
#include "Platform/Lumo/BLECentralLinux.h"

#include <cmath>

namespace
{
Lumo::BLECentralLinux* Central()
{
    return Lumo::BLECentralLinux::SharedLinuxCentral();
}
} // namespace

StSimulatedBLERadio::StSimulatedBLERadio()
{
    Lumo::BLECentralLinux::SetBackend(this);
}

StSimulatedBLERadio::~StSimulatedBLERadio()
{
    Lumo::HWInterfaceConnectionManager* pManager = Lumo::HWInterfaceConnectionManager::SharedManager();
    pManager->StopScanning();
    for (const std::shared_ptr<Lumo::BLEPeripheral>& pPeripheral : Central()->DiscoveredPeripherals())
        Central()->UnadmitPeripheral(pPeripheral);
    Central()->ClearMetaDataMap();
    pManager->m_discoveredList.clear();
    pManager->m_pairedInterfaces.clear();
    pManager->m_factories.clear();
    Lumo::BLECentralLinux::SetBackend(nullptr);
}

void StSimulatedBLERadio::Advertise(const cppstring& sIdentifier, const cppstring& sName,
                                    const Lumo::BLEAdvertisementPacketData& packet)
{
    Central()->RadioDidDiscover(sIdentifier, sName, packet, -60.0);
}

void StSimulatedBLERadio::AnswerConnect(const cppstring& sIdentifier, bool bConnected)
{
    if (bConnected)
        Central()->RadioDidConnect(sIdentifier);
    else
        Central()->RadioDidFailToConnect(sIdentifier);
}

Lumo::BLEAdvertisementPacketData StSimulatedBLERadio::TemperatureAdvert(double fCelsius, uint16_t nProduct)
{
    uint8_t bytes[15] = {};
    const auto nRaw = static_cast<uint16_t>(static_cast<int16_t>(std::lround(fCelsius * 128.0)));
    bytes[2] = static_cast<uint8_t>(nRaw & 0xFF);
    bytes[3] = static_cast<uint8_t>(nRaw >> 8);
    bytes[12] = static_cast<uint8_t>(nProduct & 0xFF);
    bytes[13] = static_cast<uint8_t>(nProduct >> 8);
    Lumo::BLEAdvertisementPacketData packet;
    packet.m_pManufacturerData = std::make_shared<QBXDataProperty>(bytes, sizeof bytes);
    return packet;
}
