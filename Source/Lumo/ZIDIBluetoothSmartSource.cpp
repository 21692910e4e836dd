#include "Lumo/ZIDIBluetoothSmartSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Lumo/BLECentral.h"
#include "Lumo/GBluetoothSmartDiscoveryWindow.h"
#include "Lumo/HWInterfaceConnectionManager.h"
#include "Lumo/IAmTheDiscoverer.h"
#include "Lumo/ZipWireless/ZWTempInterface.h"

ZIDIBluetoothSmartSource::ZIDIBluetoothSmartSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDBLE, pParent)
{
}

void ZIDIBluetoothSmartSource::GetUnusedPorts(bool, std::vector<cppstring>* pNames,
                                              std::vector<int32_t>* pConnectTypes)
{
    if (pNames == nullptr || !Lumo::BLECentral::SharedCentral()->BLEIsAvailableAndEnabled())
        return;
    pNames->push_back(QBXResourceStrings::StringValueForKey(L"IDSX_BLUETOOTH_SMART_CONNECT_ENTRY"));
    if (pConnectTypes != nullptr)
        pConnectTypes->push_back(kConnectNothing);
}

void ZIDIBluetoothSmartSource::BeginScanAndConnectWorkflow(void* pParentWindow, const InterfaceKinds& kinds)
{
    GBluetoothSmartDiscoveryWindow* pWindow = GBluetoothSmartDiscoveryWindow::CreateDiscoveryWindow();
    pWindow->ShowModalWindowWithCompletion([](std::shared_ptr<Lumo::BLEPeripheral> pPeripheral)
                                           { AdmitPeripheralToGWorld(std::move(pPeripheral)); },
                                           pParentWindow, kinds);
}

void ZIDIBluetoothSmartSource::AutoScanAndConnectWorkflow(const GPortRef& portRef)
{
    if (portRef.m_ePortType != kPortTypeBluetoothLE)
        return;
    // At start-up no chooser has registered the family yet, and without it nothing would be recognised.
    Lumo::HWInterfaceConnectionManager::SharedManager()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    auto* pDiscoverer = new IAmTheDiscoverer(portRef.m_sLocation);
    pDiscoverer->Start(kAutoDiscoverySeconds,
                       [pDiscoverer](std::shared_ptr<Lumo::BLEPeripheral> pPeripheral)
                       {
                           if (pPeripheral != nullptr)
                               AdmitPeripheralToGWorld(std::move(pPeripheral));
                           else
                               GUtils::Trace(L"*** Could not auto-discover BLE peripheral.", __FILE__,
                                             __func__, __LINE__);
                           delete pDiscoverer;
                       });
}

void ZIDIBluetoothSmartSource::AdmitPeripheralToGWorld(std::shared_ptr<Lumo::BLEPeripheral> pPeripheral)
{
    if (pPeripheral != nullptr)
        OSAdmitPeripheralToGWorld(std::move(pPeripheral));
}
