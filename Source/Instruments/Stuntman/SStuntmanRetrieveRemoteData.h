#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// The stored runs of a wireless dynamics sensor unit as its retrieve dialog shows and edits them: one entry
// per run in every list, in the order of the unit's run list.
struct SStuntmanRetrieveRemoteData
{
    std::vector<uint64_t> m_vPoints;
    std::vector<bool> m_vForce;
    std::vector<bool> m_vAccX;
    std::vector<bool> m_vAccY;
    std::vector<bool> m_vAccZ;
    std::vector<bool> m_vAltimeter;
    std::vector<uint64_t> m_vBytes;
    uint64_t m_nMemorySize = 0;
    cppstring m_sUnitName;
    // False when the dialog only manages the unit's memory.
    bool m_bRetrieveMode = true;
    std::vector<bool> m_vDelete;
    std::vector<bool> m_vRetrieve;
};
