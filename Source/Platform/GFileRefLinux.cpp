#include "FileFormat/GFileRef.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GQBXStream.h"
#include "Base/GUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string NativePath(const cppstring& sPath)
{
    std::string sUTF8;
    GCodecvtUTF8().UTF16ToUTF8(sUTF8, sPath);
    return sUTF8;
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
        m_pStream = new GQBXStream();
    const bool bReadWrite = (nMode & std::ios_base::in) && (nMode & std::ios_base::out);
    if (bCompress && ((nMode & std::ios_base::app) || bReadWrite))
    {
        TraceHere(__func__, __LINE__, "zlib can not be used with append or read/write modes");
        return false;
    }
    const bool bOutput = (nMode & std::ios_base::out) != 0;
    if (bOutput && !OSIsFileExists())
        OSCreateFile(eFileType);

    GQBXStreambuf* pBuf = m_pStream->rdbuf();
    // Reading recognises gzip input by itself; compression only applies to output.
    pBuf->SetCompression(bCompress && bOutput);
    pBuf->SetEncoding(m_nEncoding);
    if (pBuf->open(m_sFilePath, nMode))
        m_pStream->clear();
    else
        m_pStream->setstate(std::ios_base::failbit);
    return IsOpen();
}

void GFileRef::OSCloseFStream()
{
    if (m_pStream && m_pStream->rdbuf()->is_open())
        m_pStream->rdbuf()->close();
}

bool GFileRef::OSCreateFile(EFileType)
{
    const std::string sPath = NativePath(m_sFilePath);
    const int fd = ::open(sPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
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
    return ::stat(NativePath(m_sFilePath).c_str(), &info) == 0;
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
