#pragma once

#include "Base/QBXTypes.h"

// A key and its value, such as one attribute of an XML element.
struct SKeyValue
{
    cppstring key;
    cppstring value;

    bool operator==(const SKeyValue& other) const = default;
};
