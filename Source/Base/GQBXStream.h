#pragma once

#include "FileFormat/GQBXStreambuf.h"

#include <istream>

// The wide input-output stream of every document and log file, over its own GQBXStreambuf.
class GQBXStream : public std::wiostream
{
public:
    // The stream base only keeps the buffer's address here; the buffer is built right after it.
    GQBXStream();
    // The buffer goes first, closing an open file, then the stream parts.
    ~GQBXStream() override;

    GQBXStream(const GQBXStream&) = delete;
    GQBXStream& operator=(const GQBXStream&) = delete;

    GQBXStreambuf* rdbuf() { return &m_Streambuf; }
    const GQBXStreambuf* rdbuf() const { return &m_Streambuf; }

private:
    GQBXStreambuf m_Streambuf;
};
