#include "Base/GBinaryFileReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace
{
constexpr std::size_t kBlockSize = 1 << 16;
}

GBinaryFileReader::GBinaryFileReader(FILE* pFile) : m_pFile(pFile)
{
    struct stat info
    {
    };
    const long nPosition = pFile != nullptr ? std::ftell(pFile) : -1;
    if (nPosition >= 0 && fstat(fileno(pFile), &info) == 0 && S_ISREG(info.st_mode))
    {
        m_bSizeKnown = true;
        m_nLeftInFile = info.st_size > nPosition ? static_cast<uint64_t>(info.st_size - nPosition) : 0;
    }
}

GBinaryFileReader::~GBinaryFileReader()
{
    const std::size_t nUnread = m_vBuffer.size() - m_nNext;
    if (m_pFile != nullptr && nUnread > 0)
        std::fseek(m_pFile, -static_cast<long>(nUnread), SEEK_CUR);
}

uint64_t GBinaryFileReader::BytesLeft() const
{
    if (!m_bSizeKnown)
        return std::numeric_limits<uint64_t>::max();
    return m_nLeftInFile + (m_vBuffer.size() - m_nNext);
}

void GBinaryFileReader::DropTaken()
{
    m_vBuffer.erase(m_vBuffer.begin(), m_vBuffer.begin() + static_cast<std::ptrdiff_t>(m_nNext));
    m_nNext = 0;
}

void GBinaryFileReader::ReserveAhead(std::size_t nBytes)
{
    DropTaken();
    // What is left over is less than a block, and the last step of a record may read a block beyond it:
    // records of one size read one after another then keep the room of the first.
    m_vBuffer.reserve(std::max(m_vBuffer.size(), kBlockSize) + nBytes + kBlockSize);
}

bool GBinaryFileReader::Fill(std::size_t nWanted)
{
    if (m_pFile == nullptr)
        return false;
    DropTaken();
    const std::size_t nHave = m_vBuffer.size();
    const std::size_t nMissing = nWanted > nHave ? nWanted - nHave : 0;
    const std::size_t nBlock = nMissing > kBlockSize ? nMissing : kBlockSize;
    m_vBuffer.resize(nHave + nBlock);
    const std::size_t nRead = std::fread(m_vBuffer.data() + nHave, 1, nBlock, m_pFile);
    m_vBuffer.resize(nHave + nRead);
    m_nLeftInFile = m_nLeftInFile > nRead ? m_nLeftInFile - nRead : 0;
    if (nRead < nBlock)
    {
        m_bError = std::ferror(m_pFile) != 0;
        m_nLeftInFile = 0;
    }
    return m_vBuffer.size() >= nWanted;
}

std::size_t GBinaryFileReader::ReadAhead(std::size_t nWanted)
{
    if (m_vBuffer.size() - m_nNext < nWanted)
        Fill(nWanted);
    return m_vBuffer.size() - m_nNext;
}

bool GBinaryFileReader::GetAfterFill(void* pBytes, std::size_t nSize)
{
    if (!Fill(nSize))
        return false;
    std::memcpy(pBytes, m_vBuffer.data() + m_nNext, nSize);
    m_nNext += nSize;
    return true;
}
