#pragma once

#include "Collection/Types/GPortRef.h"
#include "Objects/EStdObjectType.h"

// A kind of source at a port, with a text of its own. Its assignment copies the three.
struct ZUZESpec
{
    EStdObjectType m_eSourceType = kStdObjectTypeNone;
    GPortRef m_PortRef;
    cppstring m_sText;
};
