#include "Sensors/GUnitConversions.h"

std::shared_ptr<GTreeNode> GUnitConversions::ParseConversionEquation(const cppstring&)
{
    // No formula parser is built into this program yet: no equation parses, so every family that holds a
    // conversion is refused as the file's fault.
    return nullptr;
}
