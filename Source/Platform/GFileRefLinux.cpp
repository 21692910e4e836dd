/*
 * Carries out file work on Linux for the path in m_sFilePath: opening streams, testing, measuring,
 * copying, deleting, and making and listing folders. Wide paths become the bytes the system calls
 * take through NativePath, and names read from the system come back through WidePath. Tests about
 * the entry itself use lstat and tests about what it leads to use stat, so a dangling link exists
 * for OSIsFileExists but not for TargetExists. Failures come back as false, zero, null or an empty
 * list, and some are also logged or traced.
 */
#include "FileFormat/GFileRef.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GQBXStream.h"
#include "Base/GUtils.h"
#include "Platform/GSystemLog.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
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

// The caller passes its own function and line, because __func__ and __LINE__ written in here would
// name this helper instead.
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
    // Only a missing file is created beforehand. OSCreateFile truncates, so calling it on an
    // existing file would empty it even when the mode is append.
    if (bOutput && !OSIsFileExists())
        OSCreateFile(eFileType);

    GQBXStreambuf* pBuf = m_pStream->rdbuf();
    // Reading always goes through the gzip layer, which takes plain files as they are.
    pBuf->SetCompression(bOutput ? bCompress : true);
    pBuf->SetEncoding(m_nEncoding);
    // A stream kept from an earlier use may still carry end-of-file or fail bits. They are cleared
    // after a successful open, or the first read or write would fail at once.
    if (pBuf->open(m_sFilePath, nMode))
        m_pStream->clear();
    else
        m_pStream->setstate(std::ios_base::failbit);
    return IsOpen();
}

// Having no stream or no open file counts as success, so closing twice does no harm. The stream
// object is kept for the next open.
bool GFileRef::OSCloseFStream()
{
    if (!m_pStream || !m_pStream->rdbuf()->is_open())
        return true;
    // The close runs before bad() is looked at, so the file is closed even when an earlier error
    // makes the result false.
    return m_pStream->rdbuf()->close() == 0 && !m_pStream->bad();
}

// Leaves an empty file at the path, emptying a regular file already there. With O_NOFOLLOW the
// open fails when the last part of the path is a symbolic link, so a link's target is not
// truncated through it. The process's umask cuts down 0666: 022 gives 0644.
bool GFileRef::OSCreateFile(EFileType)
{
    const std::string sPath = NativePath(m_sFilePath);
    const int fd = ::open(sPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    return ::close(fd) == 0;
}

// Links are followed, so the size is the target's. Zero means either an empty file or a failed
// stat, and only the trace tells them apart.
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

// This needs lstat: stat would describe the target and never report a link.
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
    // For a path with nothing at it remove_all sets no error and returns 0, so that case is made a
    // failure here with the text of ENOENT.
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
    // symlink_status also sees a dangling link at the destination, which a check that follows
    // links would take for a free place. Whatever it leaves in error does not matter, as both
    // branches set it anew.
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
    // create_directories makes missing parents and accepts a folder that is already there. The
    // second test catches a path taken by something other than a folder.
    if (error || !OSIsFileDirectory())
    {
        GSystemLog::Write("*** Error creating folder at " + sPath +
                          ", err=" + (error ? error.message() : std::strerror(ENOTDIR)));
        return false;
    }
    m_bIsFolder = true;
    return true;
}

// Gives bare names without the folder, in the order readdir delivers them, which is not sorted. An
// empty path, an unreadable folder and an empty folder all give an empty list.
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
        // Copied at once, because the next readdir may overwrite the entry.
        const std::string sName = pEntry->d_name;
        if (sName == "." || sName == "..")
            continue;
        vNames.push_back(WidePath(sName));
    }
    return vNames;
}

// Tries the absolute path, then the relative path from the document's folder, then the bare file
// name in that folder. With the folder "/a/b/" and the relative path "../m/x.mov" these last two
// are "/a/m/x.mov" and "/a/b/x.mov". The last candidate is returned even when nothing is there, so
// a caller can't take the result as proof that the file exists.
GFileRef GFileRef::OSGetFileRef(const GFileRef& documentRef, const cppstring& sRelativePath,
                                const cppstring& sAbsolutePath)
{
    GFileRef found(sAbsolutePath);
    if (TargetExists(sAbsolutePath))
        return found;

    const cppstring sFolder = documentRef.GetFileFolder();
    const std::filesystem::path standardised =
        std::filesystem::path(NativePath(sFolder + sRelativePath)).lexically_normal();
    found.Assign(WidePath(standardised.string()));
    if (!sRelativePath.empty() && TargetExists(found.m_sFilePath))
        return found;

    const size_t nLast = sRelativePath.rfind(L'/');
    found.Assign(sFolder + cppstring(sRelativePath.substr(nLast == cppstring::npos ? 0 : nLast + 1)));
    if (!TargetExists(found.m_sFilePath))
        GSystemLog::Write("*** GFileRef::OSGetFileRef failed relative=" + NativePath(sRelativePath) +
                          ", absolute=" + NativePath(sAbsolutePath) + ", experiment=" + NativePath(sFolder));
    return found;
}

// Null when the file cannot be opened; otherwise the caller must close it. Writing empties an
// existing file.
FILE* GFileRef::OSfopenBinary(const cppstring& sPath, bool bWrite)
{
    return std::fopen(NativePath(sPath).c_str(), bWrite ? "wb" : "rb");
}
