// A fresh folder under the system's temporary folder for a benchmark's files, removed when the program
// ends. The first call names it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

inline const std::string& BenchFolder(const char* pName = "Bench")
{
    static const std::string sFolder = [pName]
    {
        std::string sTemplate =
            (std::filesystem::temp_directory_path() / (std::string(pName) + ".XXXXXX")).string();
        if (mkdtemp(sTemplate.data()) == nullptr)
            std::abort();
        std::atexit([] { std::filesystem::remove_all(BenchFolder()); });
        return sTemplate + "/";
    }();
    return sFolder;
}
