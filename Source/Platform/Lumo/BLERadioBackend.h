#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <set>
#include <vector>

// The seam between the kit's central and a Bluetooth LE radio: what the kit asks of the platform's stack.
// The radio answers through the central's Radio... operations, from any one thread of its own (or the
// main thread); the central moves every answer to the main thread. Peripherals are named by the kit's
// identifier texts, services and characteristics by the kit's lower-case identifier texts.
class BLERadioBackend
{
public:
    // The adapter's state in the kit's numbering: 0 not yet known, 1 resetting, 2 unsupported (no
    // adapter), 3 unauthorised, 4 powered off, 5 powered on.
    enum EAdapterState : int
    {
        kAdapterUnknown = 0,
        kAdapterResetting = 1,
        kAdapterUnsupported = 2,
        kAdapterUnauthorized = 3,
        kAdapterPoweredOff = 4,
        kAdapterPoweredOn = 5,
    };
    // A characteristic's capabilities, as the kit tests them.
    enum ECharacteristicFlags : unsigned
    {
        kFlagWriteWithoutResponse = 0x04,
        kFlagWrite = 0x08,
        kFlagNotify = 0x10,
    };

    virtual ~BLERadioBackend() = default;
    virtual int AdapterState() = 0;
    bool Available() { return AdapterState() == kAdapterPoweredOn; }
    // Every advertisement packet is reported, duplicates too.
    virtual void StartScan() = 0;
    virtual void StopScan() = 0;
    virtual void Connect(const cppstring& sIdentifier) = 0;
    virtual void Disconnect(const cppstring& sIdentifier) = 0;
    // Answered by RadioDidDiscoverServices.
    virtual void DiscoverServices(const cppstring& sIdentifier, const std::vector<cppstring>& vServices) = 0;
    // Answered by RadioDidDiscoverCharacteristics.
    virtual void DiscoverCharacteristics(const cppstring& sIdentifier, const cppstring& sService,
                                         const std::set<cppstring>& characteristics) = 0;
    // Answered by RadioDidUpdateValue.
    virtual void ReadValue(const cppstring& sIdentifier, const cppstring& sService,
                           const cppstring& sCharacteristic) = 0;
    // With response; answered by RadioDidWriteValue.
    virtual void WriteValue(const cppstring& sIdentifier, const cppstring& sService,
                            const cppstring& sCharacteristic, const std::vector<uint8_t>& vBytes) = 0;
    // Updates arrive through RadioDidUpdateValue.
    virtual void SetNotify(const cppstring& sIdentifier, const cppstring& sService,
                           const cppstring& sCharacteristic, bool bOn) = 0;
};
