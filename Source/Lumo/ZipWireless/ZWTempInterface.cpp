/*
 * Recognises the wireless temperature sensor, shows its temperature straight from the
 * advertisement and, once connected, reports calibrated degrees. Connection and collection run in
 * the base class, which calls back here for the characteristic keys, the shortest period and the
 * conversion of each sample. The advertised and the collected readings use the same scale of 128
 * steps per degree.
 */
#include "Lumo/ZipWireless/ZWTempInterface.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Lumo/LumoIdentifiers.h"

#include <algorithm>
#include <cstdint>

namespace Lumo
{
namespace
{
// Tags the readout taken from an advertisement; a connected interface lists its sensor under
// kSensorID instead.
constexpr int kAdvertisedSensorID = 10;
constexpr double kStepsPerDegree = 128.0;
constexpr double kShortestPeriodSeconds = 0.5;

class ZWTempFactory : public HWInterfaceFactory
{
public:
    std::set<HWInterfaceType> HandledTypes() override { return {kHWInterfaceTypeZWTemp}; }

    HWInterfaceType TypeFromAdvertisement(std::shared_ptr<BLEPeripheral>,
                                          BLEAdvertisementPacketData advertisement) override
    {
        uint16_t nProduct = 0;
        // Longer manufacturer data is accepted too, unlike for the link, which insists on the
        // exact length.
        if (ZipWirelessInterface::AdvertLength(advertisement) < ZipWirelessInterface::kAdvertLength ||
            !ZipWirelessInterface::AdvertWord(advertisement, ZipWirelessInterface::kAdvertProductOffset,
                                              &nProduct))
            return kHWInterfaceTypeUnknown;
        return nProduct == ZWTempInterface::kProductNumber ? kHWInterfaceTypeZWTemp : kHWInterfaceTypeUnknown;
    }

    std::shared_ptr<HWInterface> CreateHWInterfaceFromType(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                           HWInterfaceType eType) override
    {
        if (eType != kHWInterfaceTypeZWTemp)
            return nullptr;
        return std::make_shared<ZWTempInterface>(std::move(pPeripheral));
    }

    // Too short to hold the temperature: no readout rather than a made-up one.
    AdvertLiveReadoutData LiveReadoutFromAdvertisement(std::shared_ptr<BLEPeripheral>,
                                                       BLEAdvertisementPacketData advertisement) override
    {
        uint16_t nRaw = 0;
        if (!ZipWirelessInterface::AdvertWord(advertisement, ZipWirelessInterface::kAdvertReadingOffset,
                                              &nRaw))
            return kAdvertLiveReadoutDataEmpty;
        // The cast restores the sign before scaling: the word FF80 (hex) is -128 steps, or -1.0
        // °C, where the unsigned value would give 511 °C.
        const double fCelsius = static_cast<int16_t>(nRaw) / kStepsPerDegree;
        // Only the text is rounded: 3219 steps show as "25.1 °C", while the number passed beside
        // it stays 25.1484375.
        return {GTextUtils::RealToCPPString(fCelsius, 1, kFloatStyleFixed) + L" °C",
                {{kAdvertisedSensorID, fCelsius}},
                kAdvertAdditionalFlagsNone};
    }
};
} // namespace

ZWTempInterface::ZWTempInterface(std::shared_ptr<BLEPeripheral> pPeripheral)
    : ZipWirelessInterface(std::move(pPeripheral))
{
    // The sensor is built in, so its ID is known before any connection and does not change with
    // what the device reports.
    m_channelSensorIDs[1] = kSensorID;
}

cppstring ZWTempInterface::UserDisplayableModelName() const
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_ZWTEMP_NAME");
}

// The base class asks for this key and the five below when it registers characteristics, which
// puts this device's own set in place of the general one. The battery key is not overridden and
// stays the family's.
BLECharacteristicKey ZWTempInterface::ReadingUUID() const
{
    return kZWTempMeasurementReadingCharacteristic;
}
BLECharacteristicKey ZWTempInterface::EnableUUID() const
{
    return kZWTempMeasurementEnableCharacteristic;
}
BLECharacteristicKey ZWTempInterface::PeriodUUID() const
{
    return kZWTempMeasurementPeriodCharacteristic;
}
BLECharacteristicKey ZWTempInterface::NameUUID() const
{
    return kZWTempNameCharacteristic;
}
BLECharacteristicKey ZWTempInterface::Led1UUID() const
{
    return kZWTempLED1Characteristic;
}
BLECharacteristicKey ZWTempInterface::Led2UUID() const
{
    return kZWTempLED2Characteristic;
}

double ZWTempInterface::AdjustCollectionDelta(double fSeconds) const
{
    // A request for 0.1 s becomes 0.5 s, so the base class writes 500 ms to the device.
    return std::max(fSeconds, kShortestPeriodSeconds);
}

void ZWTempInterface::ProcessCollectedData(unsigned long, int16_t nRaw, uint64_t nTimestampMs)
{
    // The divisor is a double, so fractions of a degree survive: raw 3200 gives 25.0 and raw -64
    // gives -0.5. The value goes out on channel 0 whatever channel was passed in.
    SendCalibratedValue(0, nRaw / kStepsPerDegree, static_cast<double>(nTimestampMs) / 1000.0);
}

HWInterfaceFactory* ZWTempInterface::Factory()
{
    static HWInterfaceFactory* s_pFactory = new ZWTempFactory;
    return s_pFactory;
}
} // namespace Lumo
