/*
 * Holds one value and converts it on demand. A NaN in m_fValue tells the getters to read m_sText;
 * any other number is used directly.
 */
#include "DataServer/QBXValue.h"

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <sstream>

QBXValue::QBXValue(const cppstring& sText) : m_eNumericType(kNumericText), m_sText(sText)
{
}

QBXValue::QBXValue(double fValue) : m_eNumericType(kNumericReal), m_fValue(fValue)
{
    // A NaN real takes the text branch of the getters, so it needs a text; GetDouble parses it
    // back to NaN.
    if (std::isnan(fValue))
        m_sText = L"nan";
}

QBXValue::QBXValue(bool bValue) : m_eNumericType(kNumericBool), m_sText(bValue ? L"true" : L"false")
{
}

QBXValue::QBXValue(int32_t nValue) : m_eNumericType(kNumericInt), m_sText(std::to_wstring(nValue))
{
}

QBXValue::QBXValue(uint32_t nValue) : m_eNumericType(kNumericUInt), m_sText(std::to_wstring(nValue))
{
}

QBXValue::QBXValue(uint64_t nValue) : QBXValue(static_cast<uint32_t>(nValue))
{
}

QBXValue::~QBXValue() = default;

cppstring QBXValue::GetString() const
{
    if (std::isnan(m_fValue))
        return m_sText;
    std::wostringstream out;
    out.precision(6);
    out << m_fValue;
    return out.str();
}

bool QBXValue::GetBool() const
{
    // Agrees with GetUInt, which drops sign and fraction: 0.9 is false, -1.5 is true.
    if (!std::isnan(m_fValue))
        return std::fabs(m_fValue) >= 1.0;
    if (m_sText == L"true")
        return true;
    if (m_sText == L"false")
        return false;
    return GetUInt() != 0;
}

uint32_t QBXValue::GetUInt() const
{
    if (!std::isnan(m_fValue))
    {
        // Beyond the 32-bit range (infinities included) the largest value.
        const double fWhole = std::trunc(std::fabs(m_fValue));
        // The range test precedes the cast, since converting a too large double is undefined. -3.7
        // gives 3.
        return fWhole >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(fWhole);
    }
    // Negative text wraps: "-5" gives 4294967291, while the real -5.0 gives 5.
    return static_cast<uint32_t>(std::wcstoul(m_sText.c_str(), nullptr, 10));
}

double QBXValue::GetDouble() const
{
    if (!std::isnan(m_fValue))
        return m_fValue;
    return std::wcstod(m_sText.c_str(), nullptr);
}
