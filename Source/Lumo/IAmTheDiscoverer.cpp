#include "Lumo/IAmTheDiscoverer.h"

#include "Base/GQBXFunctionTimer.h"

#include <utility>

IAmTheDiscoverer::IAmTheDiscoverer(cppstring sWantedIdentifier)
    : m_sWantedIdentifier(std::move(sWantedIdentifier))
{
}

IAmTheDiscoverer::~IAmTheDiscoverer()
{
    m_pTimeoutTimer.reset();
    m_completion = nullptr;
}

void IAmTheDiscoverer::Start(int nSeconds, Completion completion)
{
    m_completion = std::move(completion);
    Lumo::HWInterfaceConnectionManager* pManager = Lumo::HWInterfaceConnectionManager::SharedManager();
    pManager->AddClient(this);
    pManager->StartScanning(nullptr);
    m_pTimeoutTimer =
        std::make_unique<GQBXFunctionTimer>([this](GQBXFunctionTimer*) { StopEverything(nullptr); });
    m_pTimeoutTimer->OSStart(nSeconds * 1000);
}

void IAmTheDiscoverer::ConnectionManagerDidUpdateListOfDiscoveredPeripherals(
    Lumo::HWInterfaceConnectionManager*, const std::vector<std::shared_ptr<Lumo::BLEPeripheral>>& vList)
{
    for (const std::shared_ptr<Lumo::BLEPeripheral>& pPeripheral : vList)
    {
        if (pPeripheral != nullptr && pPeripheral->Identifier() == m_sWantedIdentifier)
        {
            // A copy: the list may change and this object may go.
            StopEverything(std::shared_ptr<Lumo::BLEPeripheral>(pPeripheral));
            return;
        }
    }
}

void IAmTheDiscoverer::ConnectionManagerDidUpdatePeripheralLiveReadout(
    Lumo::HWInterfaceConnectionManager*, std::shared_ptr<Lumo::BLEPeripheral> pPeripheral)
{
    if (pPeripheral != nullptr && pPeripheral->Identifier() == m_sWantedIdentifier)
        StopEverything(std::move(pPeripheral));
}

void IAmTheDiscoverer::StopEverything(std::shared_ptr<Lumo::BLEPeripheral> pPeripheral)
{
    if (m_pTimeoutTimer != nullptr)
        m_pTimeoutTimer->OSStop();
    m_pTimeoutTimer.reset();
    Lumo::HWInterfaceConnectionManager* pManager = Lumo::HWInterfaceConnectionManager::SharedManager();
    pManager->RemoveClient(this);
    pManager->StopScanning();
    if (Completion completion = std::exchange(m_completion, nullptr))
        completion(std::move(pPeripheral));
}
