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

// The program's own folders (settings, caches, data, state) go into the benchmark's folder.
inline void UseBenchFolders(const char* pName)
{
    const std::string& sRoot = BenchFolder(pName);
    setenv("XDG_CONFIG_HOME", (sRoot + "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (sRoot + "cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (sRoot + "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (sRoot + "state").c_str(), 1);
}
