#pragma once

#include "Base/QBXTypes.h"
#include "Lumo/BLEPeripheral.h"
#include "Lumo/HWInterface.h"

#include <memory>
#include <vector>

namespace Lumo
{
// The one object through which the application finds wireless devices and the interfaces paired with them,
// used on the main thread only. So far the two lists and their look-ups: recognising advertisements and
// pairing come with the radio's layer, and until then whoever recognises or pairs a device (a simulated one
// in tests) fills the lists.
class HWInterfaceConnectionManager
{
public:
    // Made on the first call, never destroyed.
    static HWInterfaceConnectionManager* SharedManager();

    // The first listed peripheral whose identifier is exactly the text (case counts), or empty.
    std::shared_ptr<BLEPeripheral> PeripheralWithIdentifier(const cppstring& sIdentifier) const;
    // The first paired Bluetooth LE interface bound to that very peripheral object, or empty.
    std::shared_ptr<HWInterface>
    InterfaceAlreadyPairedWithPeripheral(const std::shared_ptr<BLEPeripheral>& pPeripheral) const;

    // Recognised peripherals in order of recognition.
    std::vector<std::shared_ptr<BLEPeripheral>> m_discoveredList;
    // Interfaces whose connection succeeded, in order of success.
    std::vector<std::shared_ptr<HWInterface>> m_pairedInterfaces;

private:
    HWInterfaceConnectionManager() = default;
};
} // namespace Lumo
