#pragma once

#include "Base/QBXTypes.h"

// The seam between the kit's central and a Bluetooth LE radio. The radio answers through the central's
// Radio... operations, from any thread.
class BLERadioBackend
{
public:
    virtual ~BLERadioBackend() = default;
    // Present and switched on.
    virtual bool Available() = 0;
    virtual void StartScan() = 0;
    virtual void StopScan() = 0;
    virtual void Connect(const cppstring& sIdentifier) = 0;
    virtual void Disconnect(const cppstring& sIdentifier) = 0;
};
