#include "Lumo/HWInterfaceConnectionManager.h"

#include "Lumo/BluetoothSmartInterface.h"

#include <algorithm>

namespace Lumo
{
HWInterfaceConnectionManager* HWInterfaceConnectionManager::SharedManager()
{
    static HWInterfaceConnectionManager* s_pManager = new HWInterfaceConnectionManager;
    return s_pManager;
}

std::shared_ptr<BLEPeripheral>
HWInterfaceConnectionManager::PeripheralWithIdentifier(const cppstring& sIdentifier) const
{
    const auto found =
        std::find_if(m_discoveredList.begin(), m_discoveredList.end(),
                     [&sIdentifier](const std::shared_ptr<BLEPeripheral>& pPeripheral)
                     { return pPeripheral != nullptr && pPeripheral->Identifier() == sIdentifier; });
    return found != m_discoveredList.end() ? *found : nullptr;
}

std::shared_ptr<HWInterface> HWInterfaceConnectionManager::InterfaceAlreadyPairedWithPeripheral(
    const std::shared_ptr<BLEPeripheral>& pPeripheral) const
{
    for (const std::shared_ptr<HWInterface>& pInterface : m_pairedInterfaces)
    {
        const auto* pBLE = dynamic_cast<const BluetoothSmartInterface*>(pInterface.get());
        if (pBLE != nullptr && pPeripheral != nullptr && pBLE->Peripheral() == pPeripheral)
            return pInterface;
    }
    return nullptr;
}
} // namespace Lumo
