/*
 * Gives the running copy a private folder and lets it take over one left by a copy that has ended.
 * A lock on a file inside the folder marks it as in use; the kernel drops that lock with the
 * process, so a lock that can be taken has no living holder. Acquire makes and locks a folder,
 * then hands out the same one while it exists. LockAbandoned scans the base and keeps at most one
 * leftover folder locked until ReleaseAbandoned. The chosen paths and their descriptors are
 * globals, read and set under one mutex.
 */
#include "Platform/Base/GInstanceFolder.h"

#include "Platform/Base/GUserFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace
{
std::mutex gMutex;
std::string gsFolder;
int gnLockFD = -1;

// Several copies may start at once: a folder made here can be locked by another copy's look for abandoned
// folders before this copy locks it.
constexpr int kMaxMakeAttempts = 8;

// The path must come without a trailing slash, which would make lstat follow a symbolic link;
// without it a link fails the directory test.
bool IsOwnFolder(const std::string& sPath, struct stat* pInfo)
{
    return lstat(sPath.c_str(), pInfo) == 0 && S_ISDIR(pInfo->st_mode) && pInfo->st_uid == geteuid();
}

// Opens the folder's lock file (made when missing) and takes its lock without waiting; -1 when another
// copy holds it or the file cannot be opened.
int LockFolder(const std::string& sFolder, bool bMustCreate)
{
    const std::string sLock = sFolder + GInstanceFolder::kLockFileName;
    // With O_EXCL the open fails if another copy's scan has already made the lock file. O_CLOEXEC
    // keeps a started program from inheriting the descriptor, which would hold the lock after this
    // process ends.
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
    int m_nLockFD;
};

// Set together by LockAbandoned and cleared together by ReleaseAbandoned; -1 means that no
// leftover folder is held.
std::string gsAbandonedFolder;
int gnAbandonedLockFD = -1;

// Everything in the folder, then the folder; the lock goes last so that no copy takes a half-removed one.
void RemoveFolder(const std::string& sFolder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(sFolder, error))
    {
        if (entry.path().filename() != GInstanceFolder::kLockFileName)
            std::filesystem::remove_all(entry.path(), error);
    }
    unlink((sFolder + GInstanceFolder::kLockFileName).c_str());
    // rmdir takes only an empty folder, so one with an entry that could not be deleted stays.
    rmdir(sFolder.c_str());
}

bool IsStillThere(const std::string& sFolder)
{
    struct stat info
    {
    };
    return !sFolder.empty() && IsOwnFolder(sFolder.substr(0, sFolder.size() - 1), &info);
}
} // namespace

std::string GInstanceFolder::Acquire(const std::string& sBase, bool bSharedBase, std::string* pError)
{
    std::lock_guard<std::mutex> lock(gMutex);
    if (gnLockFD >= 0 && IsStillThere(gsFolder))
        return gsFolder;
    // The folder was deleted while this copy ran: its lock now guards a file nobody can reach, so
    // it is dropped and a new folder made.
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
    int fd = -1;
    for (int nAttempt = 0; fd < 0 && nAttempt < kMaxMakeAttempts; ++nAttempt)
    {
        std::string sTemplate = sFolderBase + kFolderPrefix + "XXXXXX";
        if (mkdtemp(sTemplate.data()) == nullptr)
        {
            *pError = std::strerror(errno);
            return std::string();
        }
        sFolder = sTemplate + "/";
        // mkdtemp has put the real name into sTemplate. If a scanning copy made the lock file
        // first, this fails and the loop tries another new name.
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

std::string GInstanceFolder::LockAbandoned(const std::string& sBase, const std::string& sFileName)
{
    // Keeps a second call from leaking the earlier descriptor; that folder competes again in this
    // scan. This call and Current take gMutex themselves, and it is not recursive, so it is locked
    // here only at the end.
    ReleaseAbandoned(false);
    const std::string sFolderBase = GUserFolders::WithSlash(sBase);
    const std::string sOwn = Current();
    std::vector<SCandidate> vCandidates;
    if (DIR* pDir = opendir(sFolderBase.c_str()))
    {
        while (const dirent* pEntry = readdir(pDir))
        {
            const std::string sName = pEntry->d_name;
            const std::string sFolder = sFolderBase + sName + "/";
            struct stat info
            {
            };
            if (sName.rfind(kFolderPrefix, 0) != 0 || sFolder == sOwn ||
                !IsOwnFolder(sFolderBase + sName, &info))
                continue;
            // A held lock is a running copy's: its folder is never touched.
            const int fd = LockFolder(sFolder, false);
            if (fd < 0)
                continue;
            struct stat file
            {
            };
            const std::string sFile = sFolder + sFileName;
            if (lstat(sFile.c_str(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_size == 0)
            {
                // Nothing to recover here. The descriptor is closed after the removal, so the lock
                // is held while the contents go.
                RemoveFolder(sFolder);
                close(fd);
                continue;
            }
            vCandidates.push_back({sFolder, file.st_mtime, fd});
        }
        closedir(pDir);
    }
    std::stable_sort(vCandidates.begin(), vCandidates.end(),
                     [](const SCandidate& a, const SCandidate& b) { return a.m_nModified > b.m_nModified; });
    // The newest is at index 0 and keeps its lock; closing the others lets a later scan find them.
    for (std::size_t n = 1; n < vCandidates.size(); ++n)
        close(vCandidates[n].m_nLockFD);
    if (vCandidates.empty())
        return std::string();
    std::lock_guard<std::mutex> lock(gMutex);
    gsAbandonedFolder = vCandidates.front().m_sFolder;
    gnAbandonedLockFD = vCandidates.front().m_nLockFD;
    return gsAbandonedFolder;
}

void GInstanceFolder::ReleaseAbandoned(bool bRemove)
{
    std::lock_guard<std::mutex> lock(gMutex);
    if (gnAbandonedLockFD < 0)
        return;
    if (bRemove)
        RemoveFolder(gsAbandonedFolder);
    close(gnAbandonedLockFD);
    gnAbandonedLockFD = -1;
    gsAbandonedFolder.clear();
}
