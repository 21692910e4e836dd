#pragma once

#include "Base/QBXTypes.h"
#include "Collection/GPortRef.h"
#include "Objects/EStdObjectType.h"

// A source type with its port and a text.
struct ZUZESpec
{
    EStdObjectType m_eSourceType = kStdObjectTypeNone;
    GPortRef m_PortRef;
    cppstring m_sText;
};
