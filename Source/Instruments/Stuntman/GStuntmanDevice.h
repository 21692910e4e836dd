#pragma once

#include "Transports/Bluetooth/GBluetoothDevice.h"

#include <vector>

// The serial link of a wireless dynamics sensor unit over classic Bluetooth.
class GStuntmanDevice : public GBluetoothDevice
{
public:
    GStuntmanDevice(GStdObject* pParent, GPortRef* pPortRef);

    cppstring DeviceNamePrefix() override { return ksCartwheelDeviceName; }

    // The paired units; empty when the system picker must be used. The error text is left as it was.
    static std::vector<GPortRef> OSGetAvailableDevicesOfType(const cppstring& sPrefix, cppstring* pErrorText);
    static bool OSRequiresSystemDevicePicker();
    static bool OSRunSystemDevicePicker(const cppstring& sPrefix, GPortRef* pPortRef);

    static constexpr const wchar_t* ksCartwheelDeviceName = L"QuorbelCartwheel";
    static constexpr int32_t kChannelCount = 8;
    int32_t m_nChannelCount = kChannelCount;
};
