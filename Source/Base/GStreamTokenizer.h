#pragma once

#include "Base/QBXTypes.h"

#include <istream>
#include <iterator>

// Cuts a wide stream into tokens at delimiter characters, reading its buffer directly (the stream's
// state flags stay as they are). The stream must outlive the tokenizer.
class GStreamTokenizer
{
public:
    GStreamTokenizer(std::wistream& in, const cppstring& sDelimiters);
    virtual ~GStreamTokenizer();

    GStreamTokenizer(const GStreamTokenizer&) = delete;
    GStreamTokenizer& operator=(const GStreamTokenizer&) = delete;

    bool IsFinished() const;
    // The characters up to the next delimiter, which is skipped (with bSkipRepeated, the whole run). An empty
    // token is the end of the stream or a delimiter at the position.
    cppstring NextToken(bool bSkipRepeated);
    // As NextToken, but a token beginning with a double quote runs on over delimiters until one
    // directly follows a double quote; the quotes are kept.
    cppstring NextCSVToken(bool bSkipRepeated);

    void SetDelimiters(const cppstring& sDelimiters) { m_sDelimiters = sDelimiters; }
    const cppstring& GetDelimiters() const { return m_sDelimiters; }

private:
    bool IsDelimiter(wchar_t c) const { return m_sDelimiters.find(c) != cppstring::npos; }
    void SkipDelimiters(bool bSkipRepeated);

    std::istreambuf_iterator<wchar_t> m_Position;
    std::istreambuf_iterator<wchar_t> m_End;
    cppstring m_sDelimiters;
};
