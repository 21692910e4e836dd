/*
 * Recognises the temperature sensor by the product number in its advertisement, reads the
 * temperature broadcast there and creates the interface object once a peripheral is chosen. The
 * factory holds no state; callers reach its single instance through ZWTempInterface::Factory().
 */
#include "Lumo/ZWTempInterface.h"

#include "Base/GTextUtils.h"

#include <cstdint>

namespace Lumo
{
namespace
{
constexpr size_t kMinimumAdvertLength = 15;
constexpr int kAdvertisedSensorID = 10;

uint16_t UnsignedLittleEndian(const uint8_t* pBytes)
{
    return static_cast<uint16_t>(pBytes[0] | (pBytes[1] << 8));
}

class ZWTempFactory : public HWInterfaceFactory
{
public:
    std::set<HWInterfaceType> HandledTypes() override { return {kHWInterfaceTypeZWTemp}; }

    HWInterfaceType TypeFromAdvertisement(std::shared_ptr<BLEPeripheral>,
                                          BLEAdvertisementPacketData advertisement) override
    {
        const QBXDataProperty* pData = advertisement.m_pManufacturerData.get();
        if (pData == nullptr || pData->Length() < kMinimumAdvertLength)
            return kHWInterfaceTypeUnknown;
        // The product number is the little-endian word in bytes 12 and 13, which the length check
        // above covers: 319 is 0x013F and arrives as 3F 01.
        return UnsignedLittleEndian(pData->Data() + 12) == ZWTempInterface::kProductNumber
                   ? kHWInterfaceTypeZWTemp
                   : kHWInterfaceTypeUnknown;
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
        const QBXDataProperty* pData = advertisement.m_pManufacturerData.get();
        if (pData == nullptr || pData->Length() < 4)
            return kAdvertLiveReadoutDataEmpty;
        // The word in bytes 2 and 3 is signed, in steps of 1/128 degree. The cast to int16_t must
        // come before the division, or temperatures below zero would turn into large positive
        // ones: 0x0C80 is 3200 and gives 25.0, 0xFF80 is -128 and gives -1.0.
        const double fCelsius = static_cast<int16_t>(UnsignedLittleEndian(pData->Data() + 2)) / 128.0;
        return {GTextUtils::RealToCPPString(fCelsius, 1, kFloatStyleFixed) + L" °C",
                {{kAdvertisedSensorID, fCelsius}},
                kAdvertAdditionalFlagsNone};
    }
};
} // namespace

ZWTempInterface::ZWTempInterface(std::shared_ptr<BLEPeripheral> pPeripheral)
    : BluetoothSmartInterface(std::move(pPeripheral))
{
}

HWInterfaceFactory* ZWTempInterface::Factory()
{
    static HWInterfaceFactory* s_pFactory = new ZWTempFactory;
    return s_pFactory;
}
} // namespace Lumo
