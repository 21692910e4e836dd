#include "Base/GQBXStream.h"

GQBXStream::GQBXStream() : std::wiostream(&m_Streambuf)
{
}

GQBXStream::~GQBXStream() = default;
