/*
 * Compares, assigns and writes a plain list of doubles as a JSON array, with the number format
 * left to StreamReal.
 */
#include "DataServer/Property/QBXRealArray.h"

QBXRealArray::~QBXRealArray() = default;

void QBXRealArray::AssignFromRealArray(const QBXRealArray& other)
{
    if (&other != this)
        m_vValues = other.m_vValues;
}

bool QBXRealArray::Equals(const QBXProperty& other) const
{
    // A QBXArray holding the same numbers is a different kind and so unequal.
    if (other.GetType() != kTypeRealArray)
        return false;
    const auto& otherArray = static_cast<const QBXRealArray&>(other);
    if (otherArray.m_vValues.size() != m_vValues.size())
        return false;
    for (std::size_t i = 0; i < m_vValues.size(); ++i)
        if (!(m_vValues[i] == otherArray.m_vValues[i]))
            return false;
    return true;
}

void QBXRealArray::StreamJSON(cppstring& sOut, uint32_t nLevel, bool bPretty) const
{
    if (bPretty)
    {
        sOut.push_back(L'\n');
        sOut.append(nLevel, L'\t');
    }
    sOut.push_back(L'[');
    // About 20 characters a real, set aside once.
    sOut.reserve(sOut.size() + m_vValues.size() * (bPretty ? nLevel + 23 : 21) + nLevel + 4);
    bool bFirst = true;
    for (const double fValue : m_vValues)
    {
        if (!bFirst)
            sOut.push_back(L',');
        bFirst = false;
        if (bPretty)
        {
            sOut.push_back(L'\n');
            sOut.append(nLevel + 1, L'\t');
        }
        StreamReal(sOut, fValue, 18);
    }
    if (bPretty)
    {
        sOut.push_back(L'\n');
        sOut.append(nLevel, L'\t');
    }
    sOut.push_back(L']');
}
