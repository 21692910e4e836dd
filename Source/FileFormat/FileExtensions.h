#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// The file-name extensions that the open and save panels allow for a kind of file (EFileType).
class FileExtensions
{
public:
    FileExtensions() = delete;

    // The kind's list in its order; empty for a kind outside the table, whose panels allow every file.
    static std::vector<cppstring> arrayWithFileType(int32_t nFileType);
};
