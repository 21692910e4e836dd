#pragma once

#include "Acquisition/SRemoteColumnInfo.h"
#include "FileFormat/GFileRef.h"

#include <cstdint>
#include <vector>

// One run a device stored on its own: value lists matched by position to the column descriptions
// (calculated columns need none), its name, its start (seconds since 1970, 0 unknown) and, for devices that
// store whole documents, the file holding it.
struct SOneRunOfRemoteData
{
    std::vector<std::vector<double>> m_vData;
    std::vector<SRemoteColumnInfo> m_vColumns;
    cppstring m_sName;
    int64_t m_nStartTime = 0;
    GFileRef m_File;

    // A run carrying a file is when the file is there; otherwise it needs no more value lists than
    // descriptions, and the values of every measured column and of a time column kept in other units than
    // seconds.
    bool IsUsable() const;
};
