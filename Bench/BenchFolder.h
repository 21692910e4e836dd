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
        return sTemplate + "/";
    }();
    // Registered once the name is made, so that the handler runs before the name is destroyed.
    static const bool bRemovedAtExit = []
    {
        std::atexit(
            []
            {
                std::error_code error;
                std::filesystem::remove_all(sFolder, error);
            });
        return true;
    }();
    (void)bRemovedAtExit;
    return sFolder;
}
