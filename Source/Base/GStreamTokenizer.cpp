#include "Base/GStreamTokenizer.h"

GStreamTokenizer::GStreamTokenizer(std::wistream& in, const cppstring& sDelimiters)
    : m_Position(in.rdbuf()), m_sDelimiters(sDelimiters)
{
}

GStreamTokenizer::~GStreamTokenizer() = default;

bool GStreamTokenizer::IsFinished() const
{
    return m_Position == m_End;
}

void GStreamTokenizer::SkipDelimiters(bool bSkipRepeated)
{
    if (IsFinished())
        return;
    ++m_Position;
    if (bSkipRepeated)
        while (!IsFinished() && IsDelimiter(*m_Position))
            ++m_Position;
}

cppstring GStreamTokenizer::NextToken(bool bSkipRepeated)
{
    cppstring sToken;
    while (!IsFinished() && !IsDelimiter(*m_Position))
    {
        sToken.push_back(*m_Position);
        ++m_Position;
    }
    SkipDelimiters(bSkipRepeated);
    return sToken;
}

cppstring GStreamTokenizer::NextCSVToken(bool bSkipRepeated)
{
    if (IsFinished() || *m_Position != L'"')
        return NextToken(bSkipRepeated);

    cppstring sToken;
    while (!IsFinished())
    {
        if (IsDelimiter(*m_Position))
            break;
        while (!IsFinished() && *m_Position != L'"')
        {
            sToken.push_back(*m_Position);
            ++m_Position;
        }
        if (IsFinished())
            break;
        sToken.push_back(L'"');
        ++m_Position;
    }
    SkipDelimiters(bSkipRepeated);
    return sToken;
}
