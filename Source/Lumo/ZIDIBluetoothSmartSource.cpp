#include "Lumo/ZIDIBluetoothSmartSource.h"

ZIDIBluetoothSmartSource::ZIDIBluetoothSmartSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDBLE, pParent)
{
}

std::vector<GPortRef> ZIDIBluetoothSmartSource::s_vAutoConnectRequests;

void ZIDIBluetoothSmartSource::AutoScanAndConnectWorkflow(const GPortRef& portRef)
{
    s_vAutoConnectRequests.push_back(portRef);
}
