#pragma once

#include "Base/QBXTypes.h"
#include "DataServer/Property/QBXDataProperty.h"

#include <memory>
#include <set>

namespace Lumo
{
// One received advertisement, from which the device families recognise their devices.
struct BLEAdvertisementPacketData
{
    // Whether it stamps the peripheral's sighting with the time now (else with time 0).
    bool m_bLive = true;
    // The manufacturer-specific bytes; null when the advertisement has none.
    std::shared_ptr<QBXDataProperty> m_pManufacturerData;
    // Lower case.
    std::set<cppstring> m_serviceUUIDs;
};
} // namespace Lumo
