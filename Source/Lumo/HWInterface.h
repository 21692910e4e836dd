#pragma once

#include "Base/QBXTypes.h"

#include <memory>

namespace Lumo
{
// A wireless sensor device as the application sees it. So far what the device sources read of it: the
// device-information texts and the battery level, filled when it connects.
class HWInterface : public std::enable_shared_from_this<HWInterface>
{
public:
    HWInterface() = default;
    virtual ~HWInterface() = default;
    HWInterface(const HWInterface&) = delete;
    HWInterface& operator=(const HWInterface&) = delete;

    cppstring m_modelNumber;
    cppstring m_serialNumber;
    cppstring m_softwareRevision;
    cppstring m_hardwareRevision;
    // In percent, as last read.
    double m_batteryLevel = 0.0;
};
} // namespace Lumo
