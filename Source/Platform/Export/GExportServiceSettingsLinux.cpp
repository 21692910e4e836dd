/*
 * Looks up one named group of settings in an ordered list of key files, the user's own config
 * folder first and then the system config folders. A file is passed over when it is missing, not a
 * regular file, open to other users, unparsable or without the group. Values are taken from a
 * single file and never merged across several.
 */
#include "DataServer/GExportServiceSettings.h"

#include "Base/GUtils.h"
#include "Platform/Base/GUserFolders.h"

#include <glib.h>
#include <string.h>
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

namespace
{
std::vector<std::string> ServiceFiles()
{
    std::vector<std::string> vFiles;
    const std::string sHome = GUserFolders::ConfigHome();
    // The folder is joined as it stands, so it has to end in a slash already.
    if (!sHome.empty())
        vFiles.push_back(sHome + "Tallyscope/services.ini");
    const char* pDirs = std::getenv("XDG_CONFIG_DIRS");
    const std::string sDirs = pDirs != nullptr && pDirs[0] != '\0' ? pDirs : "/etc/xdg";
    std::size_t nStart = 0;
    while (nStart <= sDirs.size())
    {
        // Without a further colon the end is the string's size: "/a:/b" gives "/a" from 0 to 2,
        // then "/b" from 3 to 5, and nStart 6 ends the loop.
        const std::size_t nEnd = std::min(sDirs.find(':', nStart), sDirs.size());
        const std::string sDir = sDirs.substr(nStart, nEnd - nStart);
        // Relative entries are no base folder.
        if (!sDir.empty() && sDir[0] == '/')
            vFiles.push_back(GUserFolders::WithSlash(sDir) + "Tallyscope/services.ini");
        nStart = nEnd + 1;
    }
    return vFiles;
}
} // namespace

bool GExportServiceSettings::OSReadGroup(const std::string& sGroup,
                                         std::map<std::string, std::string>* pValues)
{
    if (pValues == nullptr)
        return false;
    pValues->clear();
    for (const std::string& sFile : ServiceFiles())
    {
        struct stat status
        {
        };
        if (stat(sFile.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        // Mode 0600 passes and 0640 does not; execute bits are not looked at.
        if ((status.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) != 0)
        {
            GUtils::Trace(
                L"*** A services file that others may read or write is ignored; make it private (chmod 600).",
                __FILE__, __func__, __LINE__);
            continue;
        }
        GKeyFile* pKeys = g_key_file_new();
        bool bFound = false;
        if (g_key_file_load_from_file(pKeys, sFile.c_str(), G_KEY_FILE_NONE, nullptr) &&
            g_key_file_has_group(pKeys, sGroup.c_str()))
        {
            // Set before the keys are read, so an empty group also ends the search, with true and
            // an empty map.
            bFound = true;
            gchar** ppKeys = g_key_file_get_keys(pKeys, sGroup.c_str(), nullptr, nullptr);
            for (gchar** ppKey = ppKeys; ppKey != nullptr && *ppKey != nullptr; ++ppKey)
            {
                gchar* pText = g_key_file_get_string(pKeys, sGroup.c_str(), *ppKey, nullptr);
                if (pText != nullptr)
                {
                    (*pValues)[*ppKey] = pText;
                    // Wipes GLib's copy of the value before it is freed; unlike memset,
                    // explicit_bzero is not optimised away.
                    explicit_bzero(pText, strlen(pText));
                    g_free(pText);
                }
            }
            g_strfreev(ppKeys);
        }
        g_key_file_free(pKeys);
        // The first file with the group answers for it.
        if (bFound)
            return true;
    }
    return false;
}
