#pragma once

namespace Lumo
{
// The kinds of wireless device the kit knows; documents keep their texts.
enum HWInterfaceType : int
{
    kHWInterfaceTypeUnknown = 0,
    kHWInterfaceTypeZWTemp = 1,
    kHWInterfaceTypeZWEApH = 2,
    kHWInterfaceTypeZWEAmV = 3,
    kHWInterfaceTypeZWLink = 4,
    kHWInterfaceTypePolarHeartRate = 5,
};
} // namespace Lumo
