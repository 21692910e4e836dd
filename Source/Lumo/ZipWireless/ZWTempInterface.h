#pragma once

#include "Lumo/HWInterfaceFactory.h"
#include "Lumo/ZipWireless/ZipWirelessInterface.h"

namespace Lumo
{
// The wireless temperature sensor: one fixed sensor that reports degrees Celsius (raw / 128), over its
// own set of the family's characteristics, at periods of 0.5 s or longer.
class ZWTempInterface : public ZipWirelessInterface
{
public:
    static constexpr int kProductNumber = 319;
    static constexpr int kSensorID = 319;

    explicit ZWTempInterface(std::shared_ptr<BLEPeripheral> pPeripheral);

    HWInterfaceType Type() const override { return kHWInterfaceTypeZWTemp; }
    cppstring UserDisplayableModelName() const override;
    BLECharacteristicKey ReadingUUID() const override;
    BLECharacteristicKey EnableUUID() const override;
    BLECharacteristicKey PeriodUUID() const override;
    BLECharacteristicKey NameUUID() const override;
    BLECharacteristicKey Led1UUID() const override;
    BLECharacteristicKey Led2UUID() const override;
    double AdjustCollectionDelta(double fSeconds) const override;
    void ProcessCollectedData(unsigned long nChannel, int16_t nRaw, uint64_t nTimestampMs) override;

    // The family's one factory, made on the first call and never destroyed.
    static HWInterfaceFactory* Factory();
};
} // namespace Lumo
