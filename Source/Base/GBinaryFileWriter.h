#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

// Buffered writing of plain bytes to an open C file: millions of small records go out in large blocks.
// The first failed write sticks; Flush tells whether every byte reached the file.
class GBinaryFileWriter
{
public:
    explicit GBinaryFileWriter(FILE* pFile);
    ~GBinaryFileWriter();
    GBinaryFileWriter(const GBinaryFileWriter&) = delete;
    GBinaryFileWriter& operator=(const GBinaryFileWriter&) = delete;

    // Inline: a snapshot writes millions of small fields.
    void Put(const void* pBytes, std::size_t nSize)
    {
        if (m_nUsed + nSize > m_vBuffer.size())
        {
            PutAfterFlush(pBytes, nSize);
            return;
        }
        std::memcpy(m_vBuffer.data() + m_nUsed, pBytes, nSize);
        m_nUsed += nSize;
    }
    template <class T> void PutValue(const T& value) { Put(&value, sizeof value); }
    // Hands what is buffered to the file; false when any write so far failed.
    bool Flush();
    bool Failed() const { return m_bFailed; }

private:
    void PutAfterFlush(const void* pBytes, std::size_t nSize);

    FILE* m_pFile;
    // A full block; the bytes before m_nUsed wait to be written.
    std::vector<unsigned char> m_vBuffer;
    std::size_t m_nUsed = 0;
    bool m_bFailed = false;
};
