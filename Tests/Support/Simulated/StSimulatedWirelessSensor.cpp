/*
 * Puts a peripheral straight into the shared connection manager's lists, with no radio scan, and
 * takes it out again on destruction. The paired interface is built on the same peripheral object
 * that is listed as discovered.
 */
#include "Support/Simulated/StSimulatedWirelessSensor.h"

#include "Lumo/HWInterfaceConnectionManager.h"
#include "Platform/Lumo/BLEPeripheralLinux.h"

#include <algorithm>

StSimulatedWirelessSensor::StSimulatedWirelessSensor(const cppstring& sIdentifier, const cppstring& sName,
                                                     bool bPaired, double fBatteryLevel)
    : m_pPeripheral(std::make_shared<Lumo::BLEPeripheralLinux>(sIdentifier, sName))
{
    Lumo::HWInterfaceConnectionManager* pManager = Lumo::HWInterfaceConnectionManager::SharedManager();
    pManager->m_discoveredList.push_back(m_pPeripheral);
    // Unpaired, m_pInterface stays null and the battery level is not used.
    if (!bPaired)
        return;
    m_pInterface = std::make_shared<Lumo::ZWTempInterface>(m_pPeripheral);
    m_pInterface->m_batteryLevel = fBatteryLevel;
    pManager->m_pairedInterfaces.push_back(m_pInterface);
}

StSimulatedWirelessSensor::~StSimulatedWirelessSensor()
{
    Lumo::HWInterfaceConnectionManager* pManager = Lumo::HWInterfaceConnectionManager::SharedManager();
    // Entries are matched by pointer, so another sensor with the same identifier stays listed.
    std::erase(pManager->m_discoveredList, m_pPeripheral);
    std::erase_if(pManager->m_pairedInterfaces, [this](const std::shared_ptr<Lumo::HWInterface>& pInterface)
                  { return pInterface == m_pInterface; });
}
