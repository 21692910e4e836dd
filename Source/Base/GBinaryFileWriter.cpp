#include "Base/GBinaryFileWriter.h"

namespace
{
constexpr std::size_t kBlockSize = 1 << 16;
}

GBinaryFileWriter::GBinaryFileWriter(FILE* pFile) : m_pFile(pFile), m_vBuffer(kBlockSize)
{
    m_bFailed = pFile == nullptr;
}

GBinaryFileWriter::~GBinaryFileWriter()
{
    Flush();
}

void GBinaryFileWriter::PutAfterFlush(const void* pBytes, std::size_t nSize)
{
    if (!Flush())
        return;
    if (nSize > m_vBuffer.size())
    {
        m_bFailed = std::fwrite(pBytes, 1, nSize, m_pFile) != nSize;
        return;
    }
    std::memcpy(m_vBuffer.data(), pBytes, nSize);
    m_nUsed = nSize;
}

bool GBinaryFileWriter::Flush()
{
    if (!m_bFailed && m_nUsed > 0)
        m_bFailed = std::fwrite(m_vBuffer.data(), 1, m_nUsed, m_pFile) != m_nUsed;
    m_nUsed = 0;
    return !m_bFailed;
}
