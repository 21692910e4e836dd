#pragma once

#include "Base/QBXTypes.h"

class GFileRef;

// The sensor catalogue's queries. The catalogue is not read yet, so it knows no sensor.
class ZIDISensorMap
{
public:
    ZIDISensorMap() = delete;

    // A short column name for a long one; empty when no catalogue sensor names a column so.
    static cppstring GetShortNameFromLongName(const cppstring& sLongName);

    // Platform half: the catalogue's files in the resource folder; false when the file does not exist.
    static bool OSGetMasterSensorMapFileRef(GFileRef* pFileRef);
    static bool OSGetSensorMapExtensionsFileRef(GFileRef* pFileRef);
};
