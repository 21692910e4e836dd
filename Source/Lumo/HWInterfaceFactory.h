#pragma once

#include "Lumo/BLEAdvertisementPacketData.h"
#include "Lumo/BLEPeripheral.h"
#include "Lumo/HWInterface.h"
#include "Lumo/HWInterfaceType.h"

#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace Lumo
{
enum AdvertAdditionalFlags : int
{
    kAdvertAdditionalFlagsNone = 0,
};

// What an advertisement says of the device's reading: a text ready to show (may be empty), (sensor ID,
// value) pairs, flags.
using AdvertLiveReadoutData =
    std::tuple<cppstring, std::vector<std::pair<int, double>>, AdvertAdditionalFlags>;

inline const AdvertLiveReadoutData kAdvertLiveReadoutDataEmpty{cppstring(), {}, kAdvertAdditionalFlagsNone};

// One family's recogniser and maker of interfaces; each family has one, never destroyed.
class HWInterfaceFactory
{
public:
    virtual std::set<HWInterfaceType> HandledTypes() = 0;
    // 0 when the advertisement is not of this family.
    virtual HWInterfaceType TypeFromAdvertisement(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                  BLEAdvertisementPacketData advertisement) = 0;
    // Empty for a kind this family does not make.
    virtual std::shared_ptr<HWInterface> CreateHWInterfaceFromType(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                                   HWInterfaceType eType) = 0;
    virtual AdvertLiveReadoutData LiveReadoutFromAdvertisement(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                               BLEAdvertisementPacketData advertisement) = 0;
    virtual ~HWInterfaceFactory() = default;
};
} // namespace Lumo
