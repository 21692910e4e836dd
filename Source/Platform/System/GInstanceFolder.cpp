/*
 * Finds or makes a private temporary folder and marks it as in use with an flock on a file inside
 * it. Acquire first tries the folders that earlier copies left under the base and makes a new one
 * only when none of them can be locked. The descriptor and the path are kept together under one
 * mutex. The kernel drops the lock when the process ends, even by a crash, and that is what frees
 * the folder for a later copy.
 */
#include "Platform/System/GInstanceFolder.h"

#include "Platform/System/GUserFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace
{
std::mutex gMutex;
std::string gsFolder;
int gnLockFD = -1;

// Several copies may start at once: a folder made here can be taken over before this copy locks it.
constexpr int kMaxMakeAttempts = 8;

// lstat does not follow a symbolic link, so a link with a matching name fails the directory test.
// This holds only for a path without a trailing slash.
bool IsOwnFolder(const std::string& sPath, struct stat* pInfo)
{
    return lstat(sPath.c_str(), pInfo) == 0 && S_ISDIR(pInfo->st_mode) && pInfo->st_uid == geteuid();
}

// Opens the folder's lock file (made when missing) and takes its lock without waiting; -1 when another
// copy holds it or the file cannot be opened.
int LockFolder(const std::string& sFolder, bool bMustCreate)
{
    const std::string sLock = sFolder + GInstanceFolder::kLockFileName;
    // O_EXCL makes the open fail when another copy has already put its lock file into a folder
    // just made here. O_CLOEXEC keeps programs started later from inheriting the descriptor and
    // holding the lock beyond this process.
    const int nFlags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (bMustCreate ? O_EXCL : 0);
    const int fd = open(sLock.c_str(), nFlags, 0600);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        close(fd);
        return -1;
    }
    return fd;
}

struct SCandidate
{
    std::string m_sFolder;
    time_t m_nModified;
};

// Folders of earlier copies whose lock nobody holds, newest first.
int TakeOverAbandonedFolder(const std::string& sBase, std::string* pFolder)
{
    std::vector<SCandidate> vCandidates;
    if (DIR* pDir = opendir(sBase.c_str()))
    {
        while (const dirent* pEntry = readdir(pDir))
        {
            const std::string sName = pEntry->d_name;
            if (sName.rfind(GInstanceFolder::kFolderPrefix, 0) != 0)
                continue;
            struct stat info
            {
            };
            const std::string sFolder = sBase + sName + "/";
            if (IsOwnFolder(sBase + sName, &info))
                vCandidates.push_back({sFolder, info.st_mtime});
        }
        closedir(pDir);
    }
    std::stable_sort(vCandidates.begin(), vCandidates.end(),
                     [](const SCandidate& a, const SCandidate& b) { return a.m_nModified > b.m_nModified; });
    for (const SCandidate& candidate : vCandidates)
    {
        const int fd = LockFolder(candidate.m_sFolder, false);
        if (fd >= 0)
        {
            *pFolder = candidate.m_sFolder;
            return fd;
        }
    }
    return -1;
}

bool IsStillThere(const std::string& sFolder)
{
    struct stat info
    {
    };
    // The final slash is cut off because lstat would follow a link through it:
    // "/tmp/tallyscope-ab/" is tested as "/tmp/tallyscope-ab".
    return !sFolder.empty() && IsOwnFolder(sFolder.substr(0, sFolder.size() - 1), &info);
}
} // namespace

std::string GInstanceFolder::Acquire(const std::string& sBase, bool bSharedBase, std::string* pError)
{
    std::lock_guard<std::mutex> lock(gMutex);
    if (gnLockFD >= 0 && IsStillThere(gsFolder))
        return gsFolder;
    // The folder has vanished while its lock file was still open, so the old descriptor protects
    // nothing and is closed before another folder is sought.
    if (gnLockFD >= 0)
        close(gnLockFD);
    gnLockFD = -1;
    gsFolder.clear();

    if (sBase.empty())
    {
        *pError = "no folder for it";
        return std::string();
    }
    const std::string sFolderBase = GUserFolders::WithSlash(sBase);
    if (!GUserFolders::MakeFolders(sFolderBase, pError))
        return std::string();
    struct stat info
    {
    };
    if (!bSharedBase && (stat(sFolderBase.c_str(), &info) != 0 || info.st_uid != geteuid()))
    {
        *pError = "the folder belongs to another user";
        return std::string();
    }

    std::string sFolder;
    int fd = TakeOverAbandonedFolder(sFolderBase, &sFolder);
    // Skipped when a folder was taken over. Otherwise each round makes a fresh folder, and a round
    // is lost when its lock file cannot be created and locked.
    for (int nAttempt = 0; fd < 0 && nAttempt < kMaxMakeAttempts; ++nAttempt)
    {
        std::string sTemplate = sFolderBase + kFolderPrefix + "XXXXXX";
        if (mkdtemp(sTemplate.data()) == nullptr)
        {
            *pError = std::strerror(errno);
            return std::string();
        }
        sFolder = sTemplate + "/";
        fd = LockFolder(sFolder, true);
    }
    if (fd < 0)
    {
        *pError = "every new folder was taken by another copy";
        return std::string();
    }
    gnLockFD = fd;
    gsFolder = sFolder;
    return gsFolder;
}

std::string GInstanceFolder::Current()
{
    std::lock_guard<std::mutex> lock(gMutex);
    return gsFolder;
}
