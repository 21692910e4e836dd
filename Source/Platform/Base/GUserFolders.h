#pragma once

#include <string>
#include <vector>

// The user's base folders after the XDG base-directory rules, as UTF-8 paths ending in "/". Each call reads
// the environment afresh (GLib's own lookups keep their first answer for the life of the process).
class GUserFolders
{
public:
    GUserFolders() = delete;

    // $HOME, else the password database's home folder; empty when neither names one.
    static std::string Home();
    // $XDG_CONFIG_HOME, $XDG_CACHE_HOME, $XDG_DATA_HOME, $XDG_STATE_HOME; a variable that is unset or not an
    // absolute path gives the default under the home folder. Empty when there is no home folder either.
    static std::string ConfigHome();
    static std::string CacheHome();
    static std::string DataHome();
    static std::string StateHome();
    // The machine's data folders, $XDG_DATA_DIRS in order (relative entries skipped), else /usr/local/share/
    // and /usr/share/.
    static std::vector<std::string> DataDirs();
    // $XDG_DOCUMENTS_DIR, else "Documents" in the home folder when it exists, else the home folder.
    static std::string Documents();

    // Creates the folder and any missing parents, new ones readable by the user alone; false (with the
    // reason) when a part cannot be made or the path is no folder.
    static bool MakeFolders(const std::string& sFolder, std::string* pError);
    static std::string WithSlash(std::string sFolder);
};
