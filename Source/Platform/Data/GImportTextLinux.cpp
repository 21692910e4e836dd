// The import text's pages: anonymous memory of its own, so that parts of it can go back to the system
// while the rest is read, and a file changed meanwhile by another program cannot fault the reading.
#include "FileFormat/TextImport/GImportText.h"

#include "Base/GCodecvtUTF8.h"
#include "FileFormat/GFileRef.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::size_t PageSize()
{
    static const std::size_t nPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return nPage;
}
} // namespace

bool GImportText::OSReadFile(const cppstring& sPath)
{
    Clear();
    const int fd = GFileRef::OSOpenRegularFileForReading(GCodecvtUTF8::WideToFileName(sPath).c_str());
    if (fd < 0)
        return false;
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(fd);
        return false;
    }
    const auto nFile = static_cast<std::size_t>(status.st_size);
    const std::size_t nMapping = (nFile + 1 + PageSize() - 1) / PageSize() * PageSize();
    void* pMapping = ::mmap(nullptr, nMapping, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMapping == MAP_FAILED)
    {
        ::close(fd);
        return false;
    }
    char* pBytes = static_cast<char*>(pMapping);
    std::size_t nRead = 0;
    // A file that shrinks meanwhile gives what it still holds; what it grows by is not read.
    while (nRead < nFile)
    {
        const ssize_t n = ::read(fd, pBytes + nRead, nFile - nRead);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            ::munmap(pMapping, nMapping);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        nRead += static_cast<std::size_t>(n);
    }
    ::close(fd);
    pBytes[nRead] = '\n';
    m_pMapping = pMapping;
    m_nMappingSize = nMapping;
    m_nReleased = 0;
    m_pData = pBytes;
    m_nSize = nRead + 1;
    return true;
}

void GImportText::OSRelease(std::size_t nBefore)
{
    if (m_pMapping == nullptr)
        return;
    char* pStart = static_cast<char*>(m_pMapping);
    const auto nOffset = static_cast<std::size_t>(m_pData - pStart) + std::min(nBefore, m_nSize);
    const std::size_t nUpTo = nOffset / PageSize() * PageSize();
    if (nUpTo <= m_nReleased)
        return;
    ::madvise(pStart + m_nReleased, nUpTo - m_nReleased, MADV_DONTNEED);
    m_nReleased = nUpTo;
}

void GImportText::OSUnmap()
{
    if (m_pMapping != nullptr)
        ::munmap(m_pMapping, m_nMappingSize);
    m_pMapping = nullptr;
    m_nMappingSize = 0;
    m_nReleased = 0;
}
