#pragma once

#include "Base/QBXTypes.h"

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

// The kind's text; empty outside the kinds.
cppstring HWInterfaceTypeToString(HWInterfaceType eType);
// The kind whose text is exactly this one (case counts), else unknown.
HWInterfaceType StringToHWInterfaceType(const cppstring& sText);
} // namespace Lumo
