/*
 * Builds the stream over its member buffer, then gives that buffer the stream's address.
 */
#include "Base/GQBXStream.h"

GQBXStream::GQBXStream() : std::wiostream(&m_Streambuf)
{
    m_Streambuf.SetOwnerStream(this);
}

GQBXStream::~GQBXStream() = default;
