#include "Base/GBinaryFileWriter.h"

#include <cstring>

namespace
{
constexpr std::size_t kBlockSize = 1 << 16;
}

GBinaryFileWriter::GBinaryFileWriter(FILE* pFile) : m_pFile(pFile)
{
    m_vBuffer.reserve(kBlockSize);
    m_bFailed = pFile == nullptr;
}

GBinaryFileWriter::~GBinaryFileWriter()
{
    Flush();
}

void GBinaryFileWriter::Put(const void* pBytes, std::size_t nSize)
{
    if (m_bFailed)
        return;
    if (m_vBuffer.size() + nSize > kBlockSize && !Flush())
        return;
    if (nSize > kBlockSize)
    {
        m_bFailed = std::fwrite(pBytes, 1, nSize, m_pFile) != nSize;
        return;
    }
    const std::size_t nOld = m_vBuffer.size();
    m_vBuffer.resize(nOld + nSize);
    std::memcpy(m_vBuffer.data() + nOld, pBytes, nSize);
}

bool GBinaryFileWriter::Flush()
{
    if (!m_bFailed && !m_vBuffer.empty())
        m_bFailed = std::fwrite(m_vBuffer.data(), 1, m_vBuffer.size(), m_pFile) != m_vBuffer.size();
    m_vBuffer.clear();
    return !m_bFailed;
}
