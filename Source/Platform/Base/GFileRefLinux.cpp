#include "FileFormat/GFileRef.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GQBXStream.h"
#include "Base/GUtils.h"
#include "Platform/Base/GSystemLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace
{
std::string NativePath(const cppstring& sPath)
{
    return GCodecvtUTF8::WideToFileName(sPath);
}

cppstring WidePath(const std::string& sNative)
{
    return cppstring(GCodecvtUTF8::FileNameToWide(sNative));
}

// Whether the path leads to something: a link only when what it points to exists.
bool TargetExists(const cppstring& sPath)
{
    struct stat info
    {
    };
    return !sPath.empty() && ::stat(NativePath(sPath).c_str(), &info) == 0;
}

void TraceHere(const char* pFunction, int nLine, const std::string& sMessage)
{
    std::wstring sWide;
    GCodecvtUTF8().UTF8ToUTF16(sWide, sMessage);
    GUtils::Trace(cppstring(sWide), __FILE__, pFunction, nLine);
}
} // namespace

bool GFileRef::OSOpenFStream(std::ios_base::openmode nMode, bool bCompress, EFileType eFileType)
{
    if (!m_pStream)
    {
        const bool bReadWrite = (nMode & std::ios_base::in) && (nMode & std::ios_base::out);
        if (bCompress && ((nMode & (std::ios_base::app | std::ios_base::ate)) || bReadWrite))
        {
            TraceHere(__func__, __LINE__, "zlib can not be used with append or read/write modes");
            return false;
        }
        m_pStream = new GQBXStream();
    }
    const bool bOutput = (nMode & std::ios_base::out) != 0;
    if (bOutput && !OSIsFileExists())
        OSCreateFile(eFileType);

    GQBXStreambuf* pBuf = m_pStream->rdbuf();
    // Reading always goes through the gzip layer, which takes plain files as they are.
    pBuf->SetCompression(bOutput ? bCompress : true);
    pBuf->SetEncoding(m_nEncoding);
    if (pBuf->open(m_sFilePath, nMode))
        m_pStream->clear();
    else
        m_pStream->setstate(std::ios_base::failbit);
    return IsOpen();
}

bool GFileRef::OSCloseFStream()
{
    if (!m_pStream || !m_pStream->rdbuf()->is_open())
        return true;
    return m_pStream->rdbuf()->close() == 0 && !m_pStream->bad();
}

namespace
{
// The permission bits a new file gets from the process's mask.
mode_t NewFileMode()
{
    const mode_t nMask = ::umask(0);
    ::umask(nMask);
    return 0666 & ~nMask;
}

std::string FolderOf(const std::string& sPath)
{
    const size_t nSlash = sPath.find_last_of('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? std::string("/") : sPath.substr(0, nSlash);
}

bool SyncFolder(const std::string& sFolder)
{
    const int fd = ::open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool bSynced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && bSynced;
}

// The file a save of a path replaces: the path's own, or the one a symbolic link there leads to.
struct SSaveTarget
{
    std::string m_sPath;
    bool m_bExists = false;
    struct stat m_Info
    {
    };
};

// Only a regular file, or nothing yet, can be replaced: a new file renamed over a device, a FIFO or a
// socket would put a plain file in its place, and a folder is no file at all.
std::optional<SSaveTarget> ResolveSaveTarget(const std::string& sPath)
{
    SSaveTarget target;
    target.m_sPath = sPath;
    if (sPath.empty())
        return std::nullopt;
    target.m_bExists = ::lstat(sPath.c_str(), &target.m_Info) == 0;
    if (!target.m_bExists)
    {
        // Only a name that is free can be made: one too long for its folder, or under no folder, cannot.
        if (errno == ENOENT)
            return target;
        TraceHere(__func__, __LINE__,
                  "*** No file can be made at " + sPath + ", err=" + std::strerror(errno));
        return std::nullopt;
    }
    if (S_ISLNK(target.m_Info.st_mode))
    {
        // Saved through to the file the link names; a link that leads nowhere is refused.
        std::unique_ptr<char, decltype(&std::free)> pResolved(::realpath(sPath.c_str(), nullptr), &std::free);
        if (!pResolved || ::stat(pResolved.get(), &target.m_Info) != 0)
        {
            TraceHere(__func__, __LINE__, "*** A link that leads to no file is not saved through: " + sPath);
            return std::nullopt;
        }
        target.m_sPath = pResolved.get();
    }
    if (!S_ISREG(target.m_Info.st_mode) ||
        ::faccessat(AT_FDCWD, target.m_sPath.c_str(), W_OK, AT_EACCESS) != 0)
    {
        TraceHere(__func__, __LINE__, "*** The file may not be written: " + target.m_sPath);
        return std::nullopt;
    }
    return target;
}

// The program's own temporary files in a document's folder: a save's new file and an old file's second
// name, each the prefix and the six letters or digits mkostemp puts in place of "XXXXXX".
constexpr const char* kTemporaryPrefixes[] = {".tallyscope-save-", ".tallyscope-kept-"};

bool IsOwnTemporaryName(const std::string& sName)
{
    const auto IsLetterOrDigit = [](char c)
    { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    for (const std::string_view sPrefix : kTemporaryPrefixes)
    {
        if (sName.size() == sPrefix.size() + 6 && sName.starts_with(sPrefix) &&
            std::all_of(sName.begin() + static_cast<std::ptrdiff_t>(sPrefix.size()), sName.end(),
                        IsLetterOrDigit))
            return true;
    }
    return false;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whoever makes one of those files holds an exclusive lock on it until it is renamed or removed, so that a
// file of that name with no lock was left by a copy of the program that ended first (killed during a
// save). The lock is taken once the file has its name; true when the name is still the file's then, as
// another copy may have removed the file before it was locked.
bool LockAtName(int fd, const std::string& sPath)
{
    while (::flock(fd, LOCK_EX) != 0)
    {
        if (errno != EINTR)
            return false;
    }
    struct stat opened
    {
    };
    struct stat named
    {
    };
    return ::fstat(fd, &opened) == 0 && ::lstat(sPath.c_str(), &named) == 0 && SameFile(opened, named);
}

// Removes the program's temporary files in the folder that no running copy holds; nothing else is touched.
void RemoveAbandonedTemporaryFiles(const std::string& sFolder)
{
    std::unique_ptr<DIR, int (*)(DIR*)> pFolder(::opendir(sFolder.c_str()), ::closedir);
    if (!pFolder)
        return;
    while (const dirent* pEntry = ::readdir(pFolder.get()))
    {
        const std::string sName = pEntry->d_name;
        if (!IsOwnTemporaryName(sName))
            continue;
        const std::string sPath = sFolder + "/" + sName;
        struct stat named
        {
        };
        if (::lstat(sPath.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
            continue;
        const int fd = ::open(sPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened
        {
        };
        if (::fstat(fd, &opened) == 0 && SameFile(opened, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(sPath.c_str(), &named) == 0 && SameFile(opened, named))
        {
            if (::unlink(sPath.c_str()) == 0)
                TraceHere(__func__, __LINE__,
                          "A temporary file no save writes any more is removed: " + sPath);
        }
        ::close(fd);
    }
}

// A new file made exclusively beside the target, locked, with the permissions (and owner, where that may be
// given) of the file it replaces; its descriptor, or -1. The folder loses the temporary files that copies of
// the program left behind.
int MakeFileBeside(const SSaveTarget& target, std::string* pPath)
{
    RemoveAbandonedTemporaryFiles(FolderOf(target.m_sPath));
    int fd = -1;
    for (int nTry = 0; nTry < 8 && fd < 0; ++nTry)
    {
        *pPath = FolderOf(target.m_sPath) + "/.tallyscope-save-XXXXXX";
        fd = ::mkostemp(pPath->data(), O_CLOEXEC);
        if (fd < 0)
        {
            TraceHere(__func__, __LINE__,
                      "*** No new file can be made beside " + target.m_sPath +
                          ", err=" + std::strerror(errno));
            return -1;
        }
        if (!LockAtName(fd, *pPath))
        {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0)
        return -1;
    if (target.m_bExists)
    {
        if (::fchown(fd, target.m_Info.st_uid, target.m_Info.st_gid) != 0)
            TraceHere(__func__, __LINE__, "The saved file could not keep its owner: " + target.m_sPath);
        ::fchmod(fd, target.m_Info.st_mode & 07777);
    }
    else
        ::fchmod(fd, NewFileMode());
    return fd;
}

// A second descriptor of a locked file, which keeps its lock while it lives after the first is closed.
class StLockKept
{
public:
    explicit StLockKept(int fd) : m_nDescriptor(fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1) {}
    ~StLockKept()
    {
        if (m_nDescriptor >= 0)
            ::close(m_nDescriptor);
    }
    StLockKept(const StLockKept&) = delete;
    StLockKept& operator=(const StLockKept&) = delete;

private:
    int m_nDescriptor;
};

// Puts a finished new file in the target's place and the name on the disk; the new file goes when it fails.
bool RenameIntoPlace(const std::string& sNew, const std::string& sTarget)
{
    if (::rename(sNew.c_str(), sTarget.c_str()) != 0)
    {
        TraceHere(__func__, __LINE__,
                  "*** The new file could not take the place of " + sTarget +
                      ", err=" + std::strerror(errno));
        ::unlink(sNew.c_str());
        return false;
    }
    // The new name is in place; a folder that cannot be synced is noted, the file itself is complete.
    if (!SyncFolder(FolderOf(sTarget)))
        TraceHere(__func__, __LINE__, "The folder could not be synced after writing " + sTarget);
    return true;
}

// A second name of the file in its folder, kept while other files change beside it and locked through
// *pLock, which the caller closes once the name is gone; empty when the file system gives none.
std::string SecondName(const std::string& sPath, int* pLock)
{
    *pLock = -1;
    for (int nTry = 0; nTry < 8; ++nTry)
    {
        std::string sName = FolderOf(sPath) + "/.tallyscope-kept-XXXXXX";
        const int fd = ::mkostemp(sName.data(), O_CLOEXEC);
        if (fd < 0)
            return std::string();
        ::close(fd);
        ::unlink(sName.c_str());
        if (::link(sPath.c_str(), sName.c_str()) != 0)
        {
            if (errno != EEXIST)
                return std::string();
            continue;
        }
        const int nLock = ::open(sName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (nLock >= 0 && LockAtName(nLock, sName))
        {
            *pLock = nLock;
            return sName;
        }
        if (nLock >= 0)
            ::close(nLock);
        ::unlink(sName.c_str());
    }
    return std::string();
}
} // namespace

bool GFileRef::OSOpenReplacingFStream(bool bCompress)
{
    OSAbandonReplacingFStream();
    if (m_pStream != nullptr && m_pStream->rdbuf()->is_open())
        return false;
    const std::optional<SSaveTarget> target = ResolveSaveTarget(NativePath(m_sFilePath));
    if (!target)
        return false;
    std::string sTemporary;
    const int fd = MakeFileBeside(*target, &sTemporary);
    if (fd < 0)
        return false;
    const int nStreamDescriptor = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (!m_pStream)
        m_pStream = new GQBXStream();
    GQBXStreambuf* pBuf = m_pStream->rdbuf();
    pBuf->SetCompression(bCompress);
    pBuf->SetEncoding(m_nEncoding);
    if (nStreamDescriptor < 0 || !pBuf->open_descriptor(nStreamDescriptor))
    {
        ::close(fd);
        ::unlink(sTemporary.c_str());
        m_pStream->setstate(std::ios_base::failbit);
        return false;
    }
    m_pStream->clear();
    m_sReplacingTemporary = sTemporary;
    m_sReplacingTarget = target->m_sPath;
    m_nReplacingDescriptor = fd;
    return true;
}

bool GFileRef::OSCommitReplacingFStream()
{
    if (m_sReplacingTemporary.empty())
        return false;
    bool bWritten = m_pStream != nullptr && !m_pStream->fail();
    if (m_pStream != nullptr)
    {
        m_pStream->flush();
        bWritten = !m_pStream->fail() && bWritten;
        bWritten = m_pStream->rdbuf()->close() == 0 && bWritten;
    }
    bWritten = ::fsync(m_nReplacingDescriptor) == 0 && bWritten;
    // The new file stays locked until it has its place, so that no other save takes it for a left one.
    const StLockKept lock(m_nReplacingDescriptor);
    bWritten = ::close(m_nReplacingDescriptor) == 0 && bWritten;
    m_nReplacingDescriptor = -1;
    const std::string sTemporary = std::move(m_sReplacingTemporary);
    const std::string sTarget = std::move(m_sReplacingTarget);
    m_sReplacingTemporary.clear();
    m_sReplacingTarget.clear();
    if (!bWritten)
    {
        TraceHere(__func__, __LINE__, "*** The file could not be written; it stays as it was: " + sTarget);
        ::unlink(sTemporary.c_str());
        return false;
    }
    return RenameIntoPlace(sTemporary, sTarget);
}

void GFileRef::OSAbandonReplacingFStream()
{
    if (m_sReplacingTemporary.empty())
        return;
    if (m_pStream != nullptr)
        m_pStream->rdbuf()->close();
    if (m_nReplacingDescriptor >= 0)
        ::close(m_nReplacingDescriptor);
    m_nReplacingDescriptor = -1;
    ::unlink(m_sReplacingTemporary.c_str());
    m_sReplacingTemporary.clear();
    m_sReplacingTarget.clear();
}

bool GFileRef::OSCreateFile(EFileType)
{
    const std::string sPath = NativePath(m_sFilePath);
    const int fd = ::open(sPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    return ::close(fd) == 0;
}

uint64_t GFileRef::OSGetFileSize() const
{
    const std::string sPath = NativePath(m_sFilePath);
    struct stat info
    {
    };
    if (::stat(sPath.c_str(), &info) != 0)
    {
        TraceHere(__func__, __LINE__,
                  "*** Could not get size of file at " + sPath + ", err=" + std::strerror(errno));
        return 0;
    }
    return static_cast<uint64_t>(info.st_size);
}

bool GFileRef::OSIsFileExists() const
{
    if (m_sFilePath.empty())
        return false;
    struct stat info
    {
    };
    return ::lstat(NativePath(m_sFilePath).c_str(), &info) == 0;
}

bool GFileRef::OSIsFileDirectory() const
{
    if (m_sFilePath.empty())
        return false;
    struct stat info
    {
    };
    return ::stat(NativePath(m_sFilePath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool GFileRef::OSIsSymbolicLink() const
{
    if (m_sFilePath.empty())
        return false;
    struct stat info
    {
    };
    return ::lstat(NativePath(m_sFilePath).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool GFileRef::OSDeleteFile()
{
    const std::string sPath = NativePath(m_sFilePath);
    std::error_code error;
    // remove_all looks at the link, not its target, so a link to a folder goes without its contents.
    const std::uintmax_t nRemoved = std::filesystem::remove_all(sPath, error);
    if (error || nRemoved == 0)
    {
        const std::string sWhy = error ? error.message() : std::strerror(ENOENT);
        GSystemLog::Write("*** Could not delete " + sPath + " because: " + sWhy);
        return false;
    }
    return true;
}

bool GFileRef::OSCopyFile(const GFileRef* pDestination) const
{
    if (pDestination == nullptr)
        return false;
    const std::string sSource = NativePath(m_sFilePath);
    const std::string sDestination = NativePath(pDestination->m_sFilePath);
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(sDestination, error)))
        error = std::make_error_code(std::errc::file_exists);
    else
        std::filesystem::copy(
            sSource, sDestination,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, error);
    if (error)
    {
        GSystemLog::Write("*** OSCopyFile failed: src=" + sSource + " ==> dest=" + sDestination +
                          ", err=" + error.message());
        return false;
    }
    return true;
}

bool GFileRef::OSCreateFolder()
{
    const std::string sPath = NativePath(m_sFilePath);
    std::error_code error;
    std::filesystem::create_directories(sPath, error);
    if (error || !OSIsFileDirectory())
    {
        GSystemLog::Write("*** Error creating folder at " + sPath +
                          ", err=" + (error ? error.message() : std::strerror(ENOTDIR)));
        return false;
    }
    m_bIsFolder = true;
    return true;
}

std::vector<cppstring> GFileRef::OSGetFilesInFolder() const
{
    std::vector<cppstring> vNames;
    if (m_sFilePath.empty())
        return vNames;
    std::unique_ptr<DIR, int (*)(DIR*)> pFolder(::opendir(NativePath(m_sFilePath).c_str()), ::closedir);
    if (!pFolder)
        return vNames;
    while (const dirent* pEntry = ::readdir(pFolder.get()))
    {
        const std::string sName = pEntry->d_name;
        if (sName == "." || sName == "..")
            continue;
        vNames.push_back(WidePath(sName));
    }
    return vNames;
}

GFileRef GFileRef::OSGetFileRef(const GFileRef& documentRef, const cppstring& sRelativePath,
                                const cppstring& sAbsolutePath)
{
    GFileRef found(sAbsolutePath);
    if (TargetExists(sAbsolutePath))
        return found;

    // A document not saved yet has no folder to look in.
    const cppstring sFolder = documentRef.GetFileFolder();
    if (!sFolder.empty() && !sRelativePath.empty())
    {
        const std::filesystem::path standardised =
            std::filesystem::path(NativePath(sFolder + sRelativePath)).lexically_normal();
        found.Assign(WidePath(standardised.string()));
        if (TargetExists(found.m_sFilePath))
            return found;
    }

    // The file's own name beside the document: a save that copies the file there may leave no relative
    // path, so the absolute path's name counts as well.
    const auto LastPart = [](const cppstring& sPath)
    {
        const size_t nLast = sPath.rfind(L'/');
        return cppstring(sPath.substr(nLast == cppstring::npos ? 0 : nLast + 1));
    };
    cppstring sFirstBeside;
    for (const cppstring& sName : {LastPart(sRelativePath), LastPart(sAbsolutePath)})
    {
        if (sFolder.empty() || sName.empty())
            continue;
        if (sFirstBeside.empty())
            sFirstBeside = sFolder + sName;
        if (TargetExists(sFolder + sName))
        {
            found.Assign(sFolder + sName);
            return found;
        }
    }
    found.Assign(sFirstBeside.empty() ? sAbsolutePath : sFirstBeside);
    GSystemLog::Write("*** GFileRef::OSGetFileRef failed relative=" + NativePath(sRelativePath) +
                      ", absolute=" + NativePath(sAbsolutePath) + ", experiment=" + NativePath(sFolder));
    return found;
}

FILE* GFileRef::OSfopenBinary(const cppstring& sPath, bool bWrite)
{
    if (bWrite)
        return std::fopen(NativePath(sPath).c_str(), "wb");
    const int fd = OSOpenRegularFileForReading(NativePath(sPath).c_str());
    if (fd < 0)
        return nullptr;
    FILE* pFile = ::fdopen(fd, "rb");
    if (pFile == nullptr)
        ::close(fd);
    return pFile;
}

int GFileRef::OSOpenRegularFileForReading(const char* pNativePath)
{
    // Looked at before opening, as opening a device can act on it; opened without waiting, as opening a
    // FIFO waits for a writer; and looked at again once open, in case the name changed meanwhile.
    struct stat info
    {
    };
    if (pNativePath == nullptr || ::stat(pNativePath, &info) != 0)
        return -1;
    if (!S_ISREG(info.st_mode))
    {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const int fd = ::open(pNativePath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int nFlags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || nFlags < 0 ||
        ::fcntl(fd, F_SETFL, nFlags & ~O_NONBLOCK) != 0)
    {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool GFileRef::OSWriteBinaryFileAtomically(const cppstring& sPath, const std::function<bool(FILE*)>& writer)
{
    const std::optional<SSaveTarget> target = ResolveSaveTarget(NativePath(sPath));
    if (!target)
        return false;
    std::string sTemporary;
    const int nFile = MakeFileBeside(*target, &sTemporary);
    if (nFile < 0)
        return false;
    FILE* pFile = ::fdopen(nFile, "wb");
    if (pFile == nullptr)
    {
        ::close(nFile);
        ::unlink(sTemporary.c_str());
        return false;
    }
    bool bWritten = writer(pFile);
    bWritten = std::fflush(pFile) == 0 && bWritten && std::ferror(pFile) == 0;
    bWritten = ::fsync(::fileno(pFile)) == 0 && bWritten;
    const StLockKept lock(::fileno(pFile));
    bWritten = std::fclose(pFile) == 0 && bWritten;
    if (!bWritten)
    {
        ::unlink(sTemporary.c_str());
        return false;
    }
    return RenameIntoPlace(sTemporary, target->m_sPath);
}

cppstring GFileRef::OSMakeTemporaryFileBeside(const cppstring& sPath)
{
    std::string sNew = NativePath(sPath) + ".new-XXXXXX";
    const int fd = ::mkostemp(sNew.data(), O_CLOEXEC);
    if (fd < 0)
    {
        TraceHere(__func__, __LINE__,
                  "*** No new file can be made as " + sNew + ", err=" + std::strerror(errno));
        return cppstring();
    }
    ::close(fd);
    return WidePath(sNew);
}

bool GFileRef::OSReplaceFilesTogether(const std::vector<std::pair<cppstring, cppstring>>& vNewAndTarget)
{
    struct SStep
    {
        std::string m_sNew;
        std::string m_sTarget;
        // The old file under a second name, while the steps run, and the lock that marks it as in use.
        std::string m_sKept;
        int m_nKeptLock = -1;
        bool m_bOldExists = false;
        bool m_bDone = false;
    };
    std::vector<SStep> vSteps;
    bool bReady = true;
    for (const auto& [sNew, sTarget] : vNewAndTarget)
    {
        SStep step;
        step.m_sNew = NativePath(sNew);
        const std::optional<SSaveTarget> target = ResolveSaveTarget(NativePath(sTarget));
        if (!target)
        {
            bReady = false;
            break;
        }
        step.m_sTarget = target->m_sPath;
        step.m_bOldExists = target->m_bExists;
        if (step.m_bOldExists)
        {
            step.m_sKept = SecondName(step.m_sTarget, &step.m_nKeptLock);
            if (step.m_sKept.empty())
                TraceHere(__func__, __LINE__,
                          "No second name for " + step.m_sTarget + ": it cannot be put back");
        }
        vSteps.push_back(std::move(step));
    }
    if (bReady)
    {
        for (SStep& step : vSteps)
        {
            step.m_bDone = step.m_sNew.empty() ? !step.m_bOldExists ||
                                                     ::unlink(step.m_sTarget.c_str()) == 0 || errno == ENOENT
                                               : ::rename(step.m_sNew.c_str(), step.m_sTarget.c_str()) == 0;
            if (!step.m_bDone)
            {
                TraceHere(__func__, __LINE__,
                          "*** " + step.m_sTarget + " could not be replaced, err=" + std::strerror(errno));
                bReady = false;
                break;
            }
        }
    }
    for (SStep& step : vSteps)
    {
        if (!bReady && step.m_bDone)
        {
            // Put back: the old file from its second name, or nothing where there was nothing.
            if (!step.m_sKept.empty())
                ::rename(step.m_sKept.c_str(), step.m_sTarget.c_str());
            else if (!step.m_bOldExists)
                ::unlink(step.m_sTarget.c_str());
            else
                TraceHere(__func__, __LINE__, "*** " + step.m_sTarget + " keeps its new file");
        }
        else if (!step.m_sKept.empty())
            ::unlink(step.m_sKept.c_str());
        if (step.m_nKeptLock >= 0)
            ::close(step.m_nKeptLock);
        if (!step.m_bDone && !step.m_sNew.empty())
            ::unlink(step.m_sNew.c_str());
    }
    // New files of steps that never ran.
    for (std::size_t i = vSteps.size(); i < vNewAndTarget.size(); ++i)
    {
        if (!vNewAndTarget[i].first.empty())
            ::unlink(NativePath(vNewAndTarget[i].first).c_str());
    }
    std::vector<std::string> vFolders;
    for (const SStep& step : vSteps)
    {
        if (step.m_bDone &&
            std::find(vFolders.begin(), vFolders.end(), FolderOf(step.m_sTarget)) == vFolders.end())
            vFolders.push_back(FolderOf(step.m_sTarget));
    }
    for (const std::string& sFolder : vFolders)
    {
        if (!SyncFolder(sFolder))
            TraceHere(__func__, __LINE__,
                      "The folder could not be synced after replacing files in " + sFolder);
    }
    return bReady;
}

bool GFileRef::OSAssignCFTypeRef(const cppstring& sValue)
{
    // The key file holds text only, so no alias record of another system can be stored here.
    Assign(sValue);
    return true;
}
