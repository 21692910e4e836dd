#pragma once

#include "Collection/ZIDISource.h"
#include "Lumo/BLEPeripheral.h"
#include "Lumo/HWInterfaceType.h"

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// A Bluetooth LE sensor: it stands in for its family, whose own source comes later, so that the factory
// makes it offline, from a document or on a port, and it answers as the base does. Its static part brings
// a wireless sensor in: chosen by the user, or found again at start-up, then paired and announced with
// message 329 and a port reference of port type 4.
class ZIDIBluetoothSmartSource : public ZIDISource
{
public:
    using InterfaceKinds = std::set<std::pair<Lumo::HWInterfaceType, int>>;

    explicit ZIDIBluetoothSmartSource(GStdObject* pParent);

    // The connect-menu entry, while Bluetooth LE is there and switched on. The flag is not used.
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes = nullptr);
    // The chooser on the window (a GtkWindow, or none for the document window); returns at once. The
    // kinds do not restrict the list.
    static void BeginScanAndConnectWorkflow(void* pParentWindow, const InterfaceKinds& kinds);
    // Only for port type 4: the port's peripheral is searched for 10 s and connected without asking.
    static void AutoScanAndConnectWorkflow(const GPortRef& portRef);
    // Nothing for an empty pointer.
    static void AdmitPeripheralToGWorld(std::shared_ptr<Lumo::BLEPeripheral> pPeripheral);
    // The progress sheet while the connection manager pairs; on success message 329 goes to the
    // application object.
    static void OSAdmitPeripheralToGWorld(std::shared_ptr<Lumo::BLEPeripheral> pPeripheral);

    static constexpr int kAutoDiscoverySeconds = 10;
};
