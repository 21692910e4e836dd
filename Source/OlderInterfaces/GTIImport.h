#pragma once

#include <cstdint>

// Import of a graphing calculator's data. The calculator links come with the older-interface family; until
// then nothing is imported.
class GTIImport
{
public:
    GTIImport() = delete;

    // 0 when data was imported, -1 when none was; bThroughOlderInterface takes it through the older
    // interface.
    static int64_t OnFileImportTIImport(bool bThroughOlderInterface);
};
