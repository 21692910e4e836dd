/*
 * Reads tokens straight from the stream's buffer, one character of lookahead at a time. A token
 * method collects characters up to a delimiter or the end, leaves the position there, and
 * SkipDelimiters then steps over it for the next call.
 */
#include "Base/GStreamTokenizer.h"

GStreamTokenizer::GStreamTokenizer(std::wistream& in, const cppstring& sDelimiters)
    : m_pBuffer(in.rdbuf()), m_sDelimiters(sDelimiters)
{
}

GStreamTokenizer::~GStreamTokenizer() = default;

bool GStreamTokenizer::IsFinished() const
{
    return IsEnd(Peek());
}

void GStreamTokenizer::SkipDelimiters(bool bSkipRepeated)
{
    // This also covers a null buffer, which Peek reports as the end.
    if (IsFinished())
        return;
    Traits::int_type c = m_pBuffer->snextc();
    // With a comma as delimiter, "a,,b" gives a, an empty token and b; skipping repeats gives a
    // and b.
    if (bSkipRepeated)
        while (!IsEnd(c) && IsDelimiter(Traits::to_char_type(c)))
            c = m_pBuffer->snextc();
}

cppstring GStreamTokenizer::NextToken(bool bSkipRepeated)
{
    cppstring sToken;
    NextToken(bSkipRepeated, &sToken);
    return sToken;
}

cppstring GStreamTokenizer::NextCSVToken(bool bSkipRepeated)
{
    cppstring sToken;
    NextCSVToken(bSkipRepeated, &sToken);
    return sToken;
}

void GStreamTokenizer::NextToken(bool bSkipRepeated, cppstring* pToken)
{
    cppstring& sToken = *pToken;
    sToken.clear();
    for (Traits::int_type c = Peek(); !IsEnd(c) && !IsDelimiter(Traits::to_char_type(c));
         c = m_pBuffer->snextc())
        sToken.push_back(Traits::to_char_type(c));
    SkipDelimiters(bSkipRepeated);
}

void GStreamTokenizer::NextCSVToken(bool bSkipRepeated, cppstring* pToken)
{
    if (IsEnd(Peek()) || Traits::to_char_type(Peek()) != L'"')
    {
        NextToken(bSkipRepeated, pToken);
        return;
    }

    cppstring& sToken = *pToken;
    sToken.clear();
    Traits::int_type c = Peek();
    while (!IsEnd(c))
    {
        // Delimiters are tested only here, just after a quote; the inner loop takes them as text.
        // For "a,b",c the comma after a is kept, and the one after the closing quote ends the
        // token.
        if (IsDelimiter(Traits::to_char_type(c)))
            break;
        for (; !IsEnd(c) && Traits::to_char_type(c) != L'"'; c = m_pBuffer->snextc())
            sToken.push_back(Traits::to_char_type(c));
        if (IsEnd(c))
            break;
        sToken.push_back(L'"');
        c = m_pBuffer->snextc();
    }
    SkipDelimiters(bSkipRepeated);
}
