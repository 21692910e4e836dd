#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// Buffered reading of plain bytes from an open C file. It reads ahead in large blocks and, when it
// goes, puts the file back right after the last byte taken, so that readers of the same file may take
// turns.
class GBinaryFileReader
{
public:
    explicit GBinaryFileReader(FILE* pFile);
    ~GBinaryFileReader();
    GBinaryFileReader(const GBinaryFileReader&) = delete;
    GBinaryFileReader& operator=(const GBinaryFileReader&) = delete;

    // False, taking nothing, when fewer bytes are left. Inline: a snapshot reads millions of small fields.
    bool Get(void* pBytes, std::size_t nSize)
    {
        if (m_vBuffer.size() - m_nNext < nSize)
            return GetAfterFill(pBytes, nSize);
        std::memcpy(pBytes, m_vBuffer.data() + m_nNext, nSize);
        m_nNext += nSize;
        return true;
    }
    template <class T> bool GetValue(T* pValue) { return Get(pValue, sizeof *pValue); }
    // The bytes read ahead and not yet taken, in place: a reader of many small records may take them
    // straight from here and then Skip what it took.
    const unsigned char* Buffered(std::size_t* pSize) const
    {
        *pSize = m_vBuffer.size() - m_nNext;
        return m_vBuffer.data() + m_nNext;
    }
    void Skip(std::size_t nSize) { m_nNext += nSize; }
    // Reads ahead until at least that many bytes are buffered or the file ends; the bytes buffered. A
    // reader that must see a whole record before it takes any of it reads the record ahead in one go.
    std::size_t ReadAhead(std::size_t nWanted);
    // Room for that many more bytes read ahead, so that reading a large record ahead in steps moves
    // nothing.
    void ReserveAhead(std::size_t nBytes);
    // The bytes not yet taken up to the end of the file; for a file of unknown size the largest number.
    uint64_t BytesLeft() const;
    // True when the last failed Get met the end of the file rather than a read error.
    bool AtEnd() const { return !m_bError; }

private:
    // Moves the bytes not yet taken to the front of the buffer.
    void DropTaken();
    bool Fill(std::size_t nWanted);
    bool GetAfterFill(void* pBytes, std::size_t nSize);

    // Bytes read ahead are written by fread only: growing the buffer leaves them uninitialised instead of
    // clearing megabytes that are overwritten at once.
    struct SUninitialisedBytes : std::allocator<unsigned char>
    {
        template <class U> struct rebind
        {
            using other = SUninitialisedBytes;
        };
        void construct(unsigned char*) {}
    };

    FILE* m_pFile;
    std::vector<unsigned char, SUninitialisedBytes> m_vBuffer;
    std::size_t m_nNext = 0;
    uint64_t m_nLeftInFile = 0;
    bool m_bSizeKnown = false;
    bool m_bError = false;
};
