#pragma once

#include "Base/QBXTypes.h"

#include <istream>
#include <streambuf>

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
    // The same into the caller's text, whose room is kept for the next token.
    void NextToken(bool bSkipRepeated, cppstring* pToken);
    void NextCSVToken(bool bSkipRepeated, cppstring* pToken);

    void SetDelimiters(const cppstring& sDelimiters) { m_sDelimiters = sDelimiters; }
    const cppstring& GetDelimiters() const { return m_sDelimiters; }

private:
    // Asked of every character: the few delimiters are compared one by one.
    bool IsDelimiter(wchar_t c) const
    {
        for (const wchar_t d : m_sDelimiters)
        {
            if (d == c)
                return true;
        }
        return false;
    }
    using Traits = std::wstreambuf::traits_type;
    static bool IsEnd(Traits::int_type c) { return Traits::eq_int_type(c, Traits::eof()); }
    // The character at the read position, or the end.
    Traits::int_type Peek() const { return m_pBuffer != nullptr ? m_pBuffer->sgetc() : Traits::eof(); }
    void SkipDelimiters(bool bSkipRepeated);

    std::wstreambuf* m_pBuffer;
    cppstring m_sDelimiters;
};
