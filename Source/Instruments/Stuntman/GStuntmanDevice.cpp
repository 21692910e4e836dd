/*
 * Narrows the general Bluetooth device search to units with a given name prefix, and leaves the
 * link itself to the base class.
 */
#include "Instruments/Stuntman/GStuntmanDevice.h"

#include "Base/GUtils.h"

GStuntmanDevice::GStuntmanDevice(GStdObject* pParent, GPortRef* pPortRef)
    : GBluetoothDevice(kStdObjectTypeDeviceIOStuntman, pParent, pPortRef)
{
    // A failure is only traced: the object exists all the same, and the constructor's caller is
    // not told.
    if (!OSInitialize())
        GUtils::Trace(L"Error - GStuntmanDevice constructor, OSInitialize() returned false.");
}

std::vector<GPortRef> GStuntmanDevice::OSGetAvailableDevicesOfType(const cppstring& sPrefix, cppstring* /*pErrorText*/)
{
    // An empty list here means that the system picker has to be used, not that no unit is paired.
    if (OSRequiresSystemDevicePicker())
        return {};
    return GBluetoothDevice::OSGetAvailableDevicesWithNameOrClass(sPrefix, kMatchAnyClass, nullptr);
}

bool GStuntmanDevice::OSRequiresSystemDevicePicker()
{
    return GBluetoothDevice::OSRequiresSystemDevicePicker();
}

bool GStuntmanDevice::OSRunSystemDevicePicker(const cppstring& sPrefix, GPortRef* pPortRef)
{
    return GBluetoothDevice::OSRunSystemDevicePicker(sPrefix, pPortRef);
}
