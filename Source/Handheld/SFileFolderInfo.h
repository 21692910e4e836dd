#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// One entry of a folder listing on a full-size handheld. The attribute byte is the unit's: 0x02 a file,
// 0x04 a folder, 0x10, 0x20 and 0x40 its access bits (readable, writable or deletable, a folder that may be
// entered), passed on as received.
struct SFileFolderInfo
{
    static constexpr uint8_t kAttributeFile = 0x02;
    static constexpr uint8_t kAttributeFolder = 0x04;
    // The top-level entries made up for the abstract names: a folder with all three access bits.
    static constexpr uint8_t kAttributeTopLevel = 0x74;

    cppstring m_sName;
    uint8_t m_nAttributes = 0;

    bool operator==(const SFileFolderInfo& other) const = default;

    // The names, in list order, of the folders when bFolders is set and of the files when bFiles is set.
    static std::vector<cppstring> GetFileOrFolderNames(const std::vector<SFileFolderInfo>& vList, bool bFiles,
                                                       bool bFolders);
};
