#pragma once

#include "Base/QBXTypes.h"

#include <iostream>
#include <streambuf>
#include <zlib.h>

// The byte layer under the document streams: a file read and written through zlib's gzip file
// functions. Reading takes gzip and plain files alike; writing is gzip (level 1) or plain bytes.
// The three classes are one unit (buffer, base owning the buffer, stream) and live together.
class gzstreambuf : public std::streambuf
{
public:
    gzstreambuf() = default;
    ~gzstreambuf() override;

    gzstreambuf(const gzstreambuf&) = delete;
    gzstreambuf& operator=(const gzstreambuf&) = delete;

    // Null when already open, for append or at-end, for input and output together, or when the file
    // cannot be opened.
    gzstreambuf* open(const cppstring& sPath, std::ios_base::openmode nMode, bool bCompress);
    gzstreambuf* open(const char* pPath, std::ios_base::openmode nMode, bool bCompress);
    // Writes through a descriptor the caller opened; zlib closes it with the stream.
    gzstreambuf* open_descriptor(int nDescriptor, bool bCompress);
    // Null when not open, when zlib reports an error while finishing the file, or after a read error.
    gzstreambuf* close();
    bool is_open() const { return m_bOpened; }
    // Whether reading stopped at damage rather than at the end: a gzip file cut short, without its
    // trailer, with a bad check value or corrupt data, or a failed read. What came before was delivered.
    bool had_read_error() const { return m_bReadError; }

    // Steps the read position back by one byte; false at the start of the kept bytes.
    bool backup();

    // Hands every byte written so far on to the file, out of zlib's buffer too; false when the file
    // refuses them (true when there is nothing to write). On a gzip file each call also ends a deflate block
    // with a sync marker, which is why sync, which runs at every flush of the stream, stops at zlib.
    bool flush_to_file();

protected:
    int_type underflow() override;
    // Large reads go from zlib straight into the caller's memory rather than through the small buffer.
    std::streamsize xsgetn(char* pTo, std::streamsize nCount) override;
    int_type overflow(int_type c) override;
    int sync() override;

private:
    static constexpr int kBufferSize = 303;
    static constexpr int kPutBackSize = 4;

    gzstreambuf* OpenWithModeText(const char* pPath, std::ios_base::openmode nMode, bool bCompress,
                                  bool bLevelDigit, int nDescriptor = -1);
    int FlushBuffer();
    // After a read that gave less than asked: whether zlib stopped at an error rather than at the end.
    void CheckReadError();

    gzFile m_File = nullptr;
    char m_Buffer[kBufferSize] = {};
    bool m_bOpened = false;
    std::ios_base::openmode m_nMode{};
    bool m_bCompress = false;
    bool m_bReadError = false;
};

class gzstreambase : virtual public std::ios
{
public:
    gzstreambase() { init(&m_Buf); }
    ~gzstreambase() override;

    void open(const cppstring& sPath, std::ios_base::openmode nMode, bool bCompress);
    void open(const char* pPath, std::ios_base::openmode nMode, bool bCompress);
    void open_descriptor(int nDescriptor, bool bCompress);
    void close();
    gzstreambuf* rdbuf() { return &m_Buf; }

protected:
    gzstreambuf m_Buf;
};

class gzstream : public gzstreambase, public std::iostream
{
public:
    gzstream() : std::iostream(&m_Buf) {}
    gzstreambuf* rdbuf() { return gzstreambase::rdbuf(); }
};
