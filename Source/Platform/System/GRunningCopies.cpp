#include "Platform/System/GRunningCopies.h"

#include "Platform/System/GInstanceFolder.h"
#include "Platform/System/GUserFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace
{
bool IsLockHeld(const std::string& sFolder)
{
    const std::string sLock = sFolder + GInstanceFolder::kLockFileName;
    const int fd = open(sLock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool bHeld = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return bHeld;
}
} // namespace

bool GRunningCopies::IsAnotherCopyRunning()
{
    const std::string sCache = GUserFolders::CacheHome();
    if (sCache.empty())
        return false;
    return IsAnotherCopyRunningIn(sCache + "Tallyscope/instances/", GInstanceFolder::Current());
}

bool GRunningCopies::IsAnotherCopyRunningIn(const std::string& sBase, const std::string& sOwnFolder)
{
    const std::string sFolderBase = GUserFolders::WithSlash(sBase);
    DIR* pDir = opendir(sFolderBase.c_str());
    if (pDir == nullptr)
        return false;
    bool bFound = false;
    while (const dirent* pEntry = readdir(pDir))
    {
        const std::string sName = pEntry->d_name;
        const std::string sFolder = sFolderBase + sName + "/";
        if (sName.rfind(GInstanceFolder::kFolderPrefix, 0) == 0 && sFolder != sOwnFolder &&
            IsLockHeld(sFolder))
        {
            bFound = true;
            break;
        }
    }
    closedir(pDir);
    return bFound;
}
