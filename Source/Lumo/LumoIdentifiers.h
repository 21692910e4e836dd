#pragma once

#include "Base/QBXTypes.h"
#include "Lumo/BLECharacteristic.h"

#include <cstdint>

// The (service, characteristic) identifier pairs of every characteristic the kit's device interfaces use.
// Standard services keep their four-digit identifiers; the kit's own are the base identifier B plus k
// (k added to B's first 32 bits, modulo 2^32), all in the kit's lower-case text form.
namespace Lumo
{
// B+k as text; B itself is B+0.
cppstring KitUUID(uint32_t k);
// The kit's base identifier B, a build setting.
const cppstring& KitBaseUUID();

extern const BLECharacteristicKey kBatteryCharacteristic;
extern const BLECharacteristicKey kHardwareRevCharacteristic;
extern const BLECharacteristicKey kSoftwareRevCharacteristic;
extern const BLECharacteristicKey kModelNumberCharacteristic;
extern const BLECharacteristicKey kSerialNumberCharacteristic;
extern const BLECharacteristicKey kHeartRateCharacteristic;
extern const BLECharacteristicKey kZWTempMeasurementReadingCharacteristic;
extern const BLECharacteristicKey kZWTempMeasurementEnableCharacteristic;
extern const BLECharacteristicKey kZWTempMeasurementPeriodCharacteristic;
extern const BLECharacteristicKey kZWTempNameCharacteristic;
extern const BLECharacteristicKey kZWTempLED1Characteristic;
extern const BLECharacteristicKey kZWTempLED2Characteristic;
extern const BLECharacteristicKey kZWMeasurementReadingCharacteristic;
extern const BLECharacteristicKey kZWMeasurementEnableCharacteristic;
extern const BLECharacteristicKey kZWMeasurementPeriodCharacteristic;
extern const BLECharacteristicKey kZWNameCharacteristic;
extern const BLECharacteristicKey kZWLED1Characteristic;
extern const BLECharacteristicKey kZWLED2Characteristic;
extern const BLECharacteristicKey kZWEApHCalibrationCharacteristic;
extern const BLECharacteristicKey kZWEAStatusCharacteristic;
extern const BLECharacteristicKey kZWLinkSensorIDCharacteristic;
extern const BLECharacteristicKey kZWLinkDDSSeekCharacteristic;
extern const BLECharacteristicKey kZWLinkDDSDataCharacteristic;
} // namespace Lumo
