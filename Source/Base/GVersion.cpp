#include "Base/GVersion.h"

#include <cwchar>
#include <iomanip>
#include <sstream>

GVersion::GVersion(const cppstring& sVersion)
{
    SetString(sVersion);
}

GVersion::~GVersion() = default;

bool GVersion::SetString(const cppstring& sVersion)
{
    unsigned int parts[4] = {0, 0, 0, 0};
    const int nRead =
        std::swscanf(sVersion.c_str(), L"%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]);
    m_nMajor = parts[0];
    m_nMinor = parts[1];
    m_nThird = parts[2];
    m_nFourth = parts[3];
    if (nRead < 4)
        m_sText = sVersion;
    return true;
}

bool GVersion::operator==(const GVersion& other) const
{
    return m_nMajor == other.m_nMajor && m_nMinor == other.m_nMinor && m_nThird == other.m_nThird &&
           m_nFourth == other.m_nFourth;
}

bool GVersion::operator>(const GVersion& other) const
{
    if (m_nMajor != other.m_nMajor)
        return m_nMajor > other.m_nMajor;
    if (m_nMinor != other.m_nMinor)
        return m_nMinor > other.m_nMinor;
    if (m_nThird != other.m_nThird)
        return m_nThird > other.m_nThird;
    return m_nFourth > other.m_nFourth;
}

cppstring GVersion::PartsString(int nParts, unsigned int nFieldWidth) const
{
    const uint32_t values[4] = {m_nMajor, m_nMinor, m_nThird, m_nFourth};
    std::wostringstream out;
    out << values[0];
    for (int i = 1; i < nParts; ++i)
        out << L'.' << std::setfill(L'0') << std::setw(static_cast<int>(nFieldWidth)) << values[i];
    return cppstring(out.str());
}

cppstring GVersion::GetString(unsigned int nFieldWidth) const
{
    if (!m_sText.empty())
        return m_sText;
    return PartsString(4, nFieldWidth);
}

cppstring GVersion::GetTruncatedString(unsigned int nFieldWidth) const
{
    if (m_nFourth != 0)
        return PartsString(4, nFieldWidth);
    if (m_nThird != 0)
        return PartsString(3, nFieldWidth);
    return PartsString(2, nFieldWidth);
}
