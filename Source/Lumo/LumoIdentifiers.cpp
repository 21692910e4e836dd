#include "Lumo/LumoIdentifiers.h"

#include <cwchar>
#include <cwctype>

#ifndef TALLYSCOPE_LUMO_BASE_UUID
#error "The kit's base identifier is a build setting (TALLYSCOPE_LUMO_BASE_UUID)"
#endif

namespace Lumo
{
const cppstring& KitBaseUUID()
{
    // Function-local, so that constants of other files initialised before these still find it.
    static const cppstring s_sBase = []
    {
        cppstring sBase;
        for (const char* p = TALLYSCOPE_LUMO_BASE_UUID; *p != '\0'; ++p)
            sBase += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(static_cast<unsigned char>(*p))));
        return sBase;
    }();
    return s_sBase;
}

cppstring KitUUID(uint32_t k)
{
    const cppstring& sBase = KitBaseUUID();
    const uint32_t nFirst = static_cast<uint32_t>(std::wcstoul(sBase.substr(0, 8).c_str(), nullptr, 16));
    wchar_t vFirst[9] = {};
    std::swprintf(vFirst, 9, L"%08x", static_cast<unsigned>(nFirst + k));
    return cppstring(vFirst) + sBase.substr(8);
}

namespace
{
BLECharacteristicKey Kit(uint32_t nService, uint32_t nCharacteristic)
{
    return {KitUUID(nService), KitUUID(nCharacteristic)};
}
BLECharacteristicKey KitService(uint32_t nService, const wchar_t* pCharacteristic)
{
    return {KitUUID(nService), pCharacteristic};
}
} // namespace

const BLECharacteristicKey kBatteryCharacteristic{L"180f", L"2a19"};
const BLECharacteristicKey kHardwareRevCharacteristic{L"180a", L"2a27"};
const BLECharacteristicKey kSoftwareRevCharacteristic{L"180a", L"2a28"};
const BLECharacteristicKey kModelNumberCharacteristic{L"180a", L"2a24"};
const BLECharacteristicKey kSerialNumberCharacteristic{L"180a", L"2a25"};
const BLECharacteristicKey kHeartRateCharacteristic{L"180d", L"2a37"};
const BLECharacteristicKey kZWTempMeasurementReadingCharacteristic = Kit(0, 8);
const BLECharacteristicKey kZWTempMeasurementEnableCharacteristic = Kit(0, 9);
const BLECharacteristicKey kZWTempMeasurementPeriodCharacteristic = Kit(0, 10);
const BLECharacteristicKey kZWTempNameCharacteristic = KitService(1, L"2a00");
const BLECharacteristicKey kZWTempLED1Characteristic = Kit(1, 16);
const BLECharacteristicKey kZWTempLED2Characteristic = Kit(1, 17);
const BLECharacteristicKey kZWMeasurementReadingCharacteristic = Kit(2, 8);
const BLECharacteristicKey kZWMeasurementEnableCharacteristic = Kit(2, 9);
const BLECharacteristicKey kZWMeasurementPeriodCharacteristic = Kit(2, 10);
const BLECharacteristicKey kZWNameCharacteristic = KitService(3, L"2a00");
const BLECharacteristicKey kZWLED1Characteristic = Kit(3, 16);
const BLECharacteristicKey kZWLED2Characteristic = Kit(3, 17);
const BLECharacteristicKey kZWEApHCalibrationCharacteristic = Kit(3, 27);
const BLECharacteristicKey kZWEAStatusCharacteristic = Kit(3, 23);
const BLECharacteristicKey kZWLinkSensorIDCharacteristic = Kit(2, 29);
const BLECharacteristicKey kZWLinkDDSSeekCharacteristic = Kit(3, 30);
const BLECharacteristicKey kZWLinkDDSDataCharacteristic = Kit(3, 31);
} // namespace Lumo
