#pragma once

#include "Collection/ZIDISource.h"

#include <vector>

// A Bluetooth LE sensor: it stands in for its family, whose own source comes later, so that the factory
// makes it offline, from a document or on a port, and it answers as the base does.
class ZIDIBluetoothSmartSource : public ZIDISource
{
public:
    explicit ZIDIBluetoothSmartSource(GStdObject* pParent);

    // The scan-and-connect that the sensor library runs; until it comes, each request is only kept, in
    // order, for whoever looks.
    static void AutoScanAndConnectWorkflow(const GPortRef& portRef);
    static std::vector<GPortRef> s_vAutoConnectRequests;
};
