#include "Sensors/ZIDISensorMap.h"

cppstring ZIDISensorMap::GetShortNameFromLongName(const cppstring&)
{
    return cppstring();
}
