#pragma once

#include "FileFormat/GFileIO.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

namespace FileIOTestSupport
{
// A stream buffer that hands its text out a few characters at a time, so that tags, names, values and end
// tags are cut at every place.
class ChunkedBuf : public std::wstreambuf
{
public:
    ChunkedBuf(std::wstring sText, size_t nChunk) : m_sText(std::move(sText)), m_nChunk(nChunk) {}

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (m_nPos >= m_sText.size())
            return traits_type::eof();
        const size_t n = std::min(m_nChunk, m_sText.size() - m_nPos);
        wchar_t* p = m_sText.data() + m_nPos;
        setg(p, p, p + n);
        m_nPos += n;
        return traits_type::to_int_type(*p);
    }

private:
    std::wstring m_sText;
    size_t m_nChunk;
    size_t m_nPos = 0;
};

// What a reader makes of a text: every tag with its name and count, and the content of every element but
// the two containers.
inline std::vector<std::wstring> ReadAll(std::wistream& in, uint64_t nExpectedSize)
{
    GFileIO reader(&in, nExpectedSize, L"doc.vavu");
    std::vector<std::wstring> results;
    for (int i = 0; i < 1000; ++i)
    {
        const ETagType eTag = reader.GetNextTag();
        results.push_back(std::to_wstring(eTag) + L" <" + reader.GetCurrentTagName() + L"> " +
                          std::to_wstring(reader.GetCharactersRead()));
        if (eTag == kTagReadEndOfStream)
            break;
        if (eTag != kTagReadEndTag && eTag != kTagDataSet && eTag != kTagDataColumn)
            results.push_back(L"[" + reader.GetTagContent(eTag) + L"] " +
                              std::to_wstring(reader.GetCharactersRead()) + L" " +
                              std::to_wstring(reader.GetEndOfStreamCount()));
    }
    return results;
}
} // namespace FileIOTestSupport
