/*
 * Finds the user's folders from environment variables or the password database, and creates
 * folders on demand. The four XDG getters share FolderFromVariable, which joins a default to Home
 * when the variable gives no absolute path. Home returns its value as it stands, perhaps without a
 * final slash, so the other code passes it through WithSlash before appending a name. The getters
 * create nothing; a caller that wants to write must call MakeFolders first.
 */
#include "Platform/Base/GUserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
std::string FolderFromVariable(const char* pVariable, const char* pDefaultUnderHome)
{
    const char* pValue = std::getenv(pVariable);
    // Relative paths are invalid in these variables and are ignored.
    if (pValue != nullptr && pValue[0] == '/')
        return GUserFolders::WithSlash(pValue);
    const std::string sHome = GUserFolders::Home();
    if (sHome.empty())
        return std::string();
    return GUserFolders::WithSlash(GUserFolders::WithSlash(sHome) + pDefaultUnderHome);
}
} // namespace

std::string GUserFolders::Home()
{
    const char* pHome = std::getenv("HOME");
    if (pHome != nullptr && pHome[0] == '/')
        return pHome;
    const passwd* pUser = getpwuid(getuid());
    return pUser != nullptr && pUser->pw_dir != nullptr ? pUser->pw_dir : "";
}

std::string GUserFolders::ConfigHome()
{
    return FolderFromVariable("XDG_CONFIG_HOME", ".config");
}

std::string GUserFolders::CacheHome()
{
    return FolderFromVariable("XDG_CACHE_HOME", ".cache");
}

std::string GUserFolders::DataHome()
{
    return FolderFromVariable("XDG_DATA_HOME", ".local/share");
}

std::string GUserFolders::StateHome()
{
    return FolderFromVariable("XDG_STATE_HOME", ".local/state");
}

std::vector<std::string> GUserFolders::DataDirs()
{
    // A variable that is set but holds only relative entries gives an empty list, not the two
    // defaults.
    std::vector<std::string> vFolders;
    const char* pValue = std::getenv("XDG_DATA_DIRS");
    const std::string sValue =
        pValue != nullptr && pValue[0] != '\0' ? pValue : "/usr/local/share:/usr/share";
    std::size_t nStart = 0;
    while (nStart <= sValue.size())
    {
        // The min turns npos into the text's length, so the step past the colon cannot wrap to 0
        // and start over. "/x:/y" gives 0 to 2, then 3 to 5, and the next start, 6, ends the loop.
        const std::size_t nColon = std::min(sValue.find(':', nStart), sValue.size());
        const std::string sFolder = sValue.substr(nStart, nColon - nStart);
        if (!sFolder.empty() && sFolder[0] == '/')
            vFolders.push_back(WithSlash(sFolder));
        nStart = nColon + 1;
    }
    return vFolders;
}

std::string GUserFolders::Documents()
{
    const char* pValue = std::getenv("XDG_DOCUMENTS_DIR");
    if (pValue != nullptr && pValue[0] == '/')
        return WithSlash(pValue);
    const std::string sHome = Home();
    if (sHome.empty())
        return std::string();
    const std::string sDocuments = WithSlash(sHome) + "Documents/";
    struct stat info
    {
    };
    if (stat(sDocuments.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return sDocuments;
    return WithSlash(sHome);
}

bool GUserFolders::MakeFolders(const std::string& sFolder, std::string* pError)
{
    std::string sPartial;
    std::size_t nStart = 0;
    while (nStart < sFolder.size())
    {
        // The search starts one past the last slash, so "/a/b" makes "/a", then "/a/b".
        const std::size_t nSlash = sFolder.find('/', nStart + 1);
        sPartial = sFolder.substr(0, nSlash == std::string::npos ? sFolder.size() : nSlash);
        nStart = nSlash == std::string::npos ? sFolder.size() : nSlash;
        if (sPartial.empty() || sPartial == "/")
            continue;
        if (mkdir(sPartial.c_str(), 0700) != 0 && errno != EEXIST)
        {
            *pError = std::strerror(errno);
            return false;
        }
    }
    // EEXIST was accepted above for a plain file too, so the last word belongs to this check.
    struct stat info
    {
    };
    if (stat(sFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        *pError = "not a folder";
        return false;
    }
    return true;
}

std::string GUserFolders::WithSlash(std::string sFolder)
{
    if (sFolder.empty() || sFolder.back() != '/')
        sFolder += '/';
    return sFolder;
}
