#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

    void Put(const void* pBytes, std::size_t nSize);
    template <class T> void PutValue(const T& value) { Put(&value, sizeof value); }
    // Hands what is buffered to the file; false when any write so far failed.
    bool Flush();
    bool Failed() const { return m_bFailed; }

private:
    FILE* m_pFile;
    std::vector<unsigned char> m_vBuffer;
    bool m_bFailed = false;
};
