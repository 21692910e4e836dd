/*
 * Counts live copies by probing lock files and keeps no state between calls. The instances folders
 * are worked out from the user's cache folder, every matching entry in each is probed, and the
 * counts are added up. A missing folder, or a lock file that cannot be opened, counts as no copy
 * rather than as an error.
 */
#include "Platform/System/GRunningCopies.h"

#include "Platform/Base/GInstanceFolder.h"
#include "Platform/Base/GUserFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace
{
constexpr const char* kApplicationIDs[] = {TALLYSCOPE_APPLICATION_ID, TALLYSCOPE_SECOND_EDITION_ID,
                                           TALLYSCOPE_SIBLING_ID};

// Asked through a description of its own, so that this copy's own lock counts as held too.
bool IsLockHeld(const std::string& sFolder)
{
    const std::string sLock = sFolder + GInstanceFolder::kLockFileName;
    const int fd = open(sLock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only a refusal with EWOULDBLOCK means that a copy holds the lock exclusively. If the shared
    // lock is granted instead, the close below gives it back.
    const bool bHeld = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return bHeld;
}
} // namespace

std::vector<std::string> GRunningCopies::ApplicationInstancesFolders()
{
    const std::string sCache = GUserFolders::CacheHome();
    std::vector<std::string> vFolders;
    if (sCache.empty())
        return vFolders;
    // The ID follows the cache path directly, so that path must bring its own closing slash.
    for (const char* pID : kApplicationIDs)
        vFolders.push_back(sCache + pID + "/instances/");
    return vFolders;
}

std::size_t GRunningCopies::CountRunningCopies(const std::string& sInstancesFolder)
{
    const std::string sBase = GUserFolders::WithSlash(sInstancesFolder);
    DIR* pDir = opendir(sBase.c_str());
    if (pDir == nullptr)
        return 0;
    std::size_t nCount = 0;
    while (const dirent* pEntry = readdir(pDir))
    {
        const std::string sName = pEntry->d_name;
        if (sName.rfind(GInstanceFolder::kFolderPrefix, 0) == 0 && IsLockHeld(sBase + sName + "/"))
            ++nCount;
    }
    closedir(pDir);
    return nCount;
}

bool GRunningCopies::IsAnotherCopyRunning()
{
    return IsAnotherCopyRunningIn(ApplicationInstancesFolders());
}

bool GRunningCopies::IsAnotherCopyRunningIn(const std::vector<std::string>& vInstancesFolders)
{
    std::size_t nCount = 0;
    for (const std::string& sFolder : vInstancesFolders)
        nCount += CountRunningCopies(sFolder);
    // This copy's own lock is in the sum: 1 means alone, 2 means one other copy.
    return nCount > 1;
}
