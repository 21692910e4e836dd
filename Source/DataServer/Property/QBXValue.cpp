/*
 * Holds one scalar as text plus a type tag, with a double beside it for reals. m_fReal decides
 * where a value is read from: while it is NaN the getters parse m_sText, otherwise they convert
 * the double and leave the text alone. The assignments therefore set all three fields together.
 * Numbers are parsed leniently and integers saturate at the limits of the target type. Comparison
 * and JSON output build on the same getters.
 */
#include "DataServer/Property/QBXValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <limits>
#include <string>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The text from its first character that is not white space, as narrow characters (digits, signs and
// letters of numbers are ASCII; anything else ends the number anyway).
std::string NumberPart(const cppstring& sText)
{
    // from_chars skips no white space itself, so a text such as "  42" would otherwise read as 0.
    std::size_t i = 0;
    while (i < sText.size() && std::iswspace(static_cast<wint_t>(sText[i])))
        ++i;
    std::string sNarrow;
    for (; i < sText.size() && sText[i] < 0x80; ++i)
        sNarrow.push_back(static_cast<char>(sText[i]));
    return sNarrow;
}

int64_t ReadSigned(const cppstring& sText)
{
    const std::string s = NumberPart(sText);
    const char* pBegin = s.data();
    // from_chars accepts a minus but no leading plus, so the plus is stepped over here.
    if (!s.empty() && s[0] == '+')
        ++pBegin;
    int64_t nValue = 0;
    const auto result = std::from_chars(pBegin, s.data() + s.size(), nValue);
    // On overflow from_chars leaves nValue untouched, so the limit is picked by the sign. Trailing
    // characters are ignored: "12.7" gives 12, while a text with no number in front gives 0.
    if (result.ec == std::errc::result_out_of_range)
        return (!s.empty() && s[0] == '-') ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return result.ec == std::errc() ? nValue : 0;
}

uint64_t ReadUnsigned(const cppstring& sText)
{
    const std::string s = NumberPart(sText);
    const char* pBegin = s.data();
    if (!s.empty() && s[0] == '+')
        ++pBegin;
    uint64_t nValue = 0;
    const auto result = std::from_chars(pBegin, s.data() + s.size(), nValue);
    if (result.ec == std::errc::result_out_of_range)
        return std::numeric_limits<uint64_t>::max();
    return result.ec == std::errc() ? nValue : 0;
}

// Reads the longest numeric prefix, so "2.5kg" gives 2.5, whatever the locale. from_chars also
// accepts "nan" and "inf", which is how the text of a NaN real reads back as NaN.
double ReadReal(const cppstring& sText)
{
    const std::string s = NumberPart(sText);
    const char* pBegin = s.data();
    if (!s.empty() && s[0] == '+')
        ++pBegin;
    double fValue = 0.0;
    const auto result = std::from_chars(pBegin, s.data() + s.size(), fValue);
    if (result.ec == std::errc::result_out_of_range)
        return (!s.empty() && s[0] == '-') ? -HUGE_VAL : HUGE_VAL;
    return result.ec == std::errc() ? fValue : 0.0;
}

// Both limits are tested before the cast, because converting a floating value outside the range of
// T is undefined: 3e9 as int32_t gives 2147483647. NaN fails both tests, so callers must not pass
// it.
template <typename T> T Clamp(long double f)
{
    if (f <= static_cast<long double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (f >= static_cast<long double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(f);
}

// Text comparison by character codes; the longer of two texts that share a prefix is greater.
bool TextGreater(const cppstring& a, const cppstring& b)
{
    return a > b;
}
} // namespace

QBXValue::QBXValue(const QBXValue& other)
    : QBXProperty(), m_sText(other.m_sText), m_eNumericType(other.m_eNumericType), m_fReal(other.m_fReal)
{
}

QBXValue::~QBXValue() = default;

void QBXValue::AssignFromString(const cppstring& sText)
{
    m_sText = sText;
    m_eNumericType = kNumericText;
    m_fReal = kNaN;
}

void QBXValue::AssignFromBool(bool bValue)
{
    m_sText = bValue ? L"true" : L"false";
    m_eNumericType = kNumericBool;
    m_fReal = kNaN;
}

void QBXValue::AssignFromInt(int32_t nValue)
{
    m_sText = std::to_wstring(nValue);
    m_eNumericType = kNumericInt;
    m_fReal = kNaN;
}

void QBXValue::AssignFromUInt(uint32_t nValue)
{
    m_sText = std::to_wstring(nValue);
    m_eNumericType = kNumericUInt;
    m_fReal = kNaN;
}

void QBXValue::AssignFromDouble(double fValue)
{
    // A NaN in m_fReal cannot be told from "no real stored", so the text carries it and GetString
    // and GetDouble find it there.
    m_sText = std::isnan(fValue) ? L"nan" : L"";
    m_eNumericType = kNumericReal;
    m_fReal = fValue;
}

void QBXValue::SetNULL()
{
    // A null reads as an empty string, 0 and false through the getters, since the cleared text
    // holds no number.
    m_sText.clear();
    m_eNumericType = kNumericNull;
    m_fReal = kNaN;
}

void QBXValue::AssignFromValue(const QBXValue& other)
{
    m_sText = other.m_sText;
    m_eNumericType = other.m_eNumericType;
    m_fReal = other.m_fReal;
}

cppstring QBXValue::GetString() const
{
    if (std::isnan(m_fReal))
        return m_sText;
    cppstring sText;
    if (std::isfinite(m_fReal))
        StreamReal(sText, m_fReal, 6);
    else
        sText = m_fReal > 0 ? L"inf" : L"-inf";
    return sText;
}

bool QBXValue::GetBool() const
{
    // Agrees with GetUInt() != 0, which cuts the magnitude to a whole number: 0.5 is false, -1.5
    // is true.
    if (!std::isnan(m_fReal))
        return std::fabs(m_fReal) >= 1.0;
    if (m_sText == L"true")
        return true;
    if (m_sText == L"false")
        return false;
    return GetUInt() != 0;
}

int32_t QBXValue::GetInt() const
{
    if (!std::isnan(m_fReal))
        return Clamp<int32_t>(std::trunc(static_cast<long double>(m_fReal)));
    return Clamp<int32_t>(static_cast<long double>(ReadSigned(m_sText)));
}

uint32_t QBXValue::GetUInt() const
{
    if (!std::isnan(m_fReal))
        return Clamp<uint32_t>(std::trunc(std::fabs(static_cast<long double>(m_fReal))));
    return Clamp<uint32_t>(static_cast<long double>(ReadUnsigned(m_sText)));
}

double QBXValue::GetDouble() const
{
    if (!std::isnan(m_fReal))
        return m_fReal;
    return ReadReal(m_sText);
}

bool QBXValue::Equals(const QBXProperty& other) const
{
    if (other.GetType() != kTypeValue)
        return false;
    if (other.GetNumericType() == m_eNumericType)
    {
        switch (m_eNumericType)
        {
        case kNumericBool:
            return GetBool() == other.GetBool();
        case kNumericInt:
            return GetInt() == other.GetInt();
        case kNumericUInt:
            return GetUInt() == other.GetUInt();
        case kNumericReal:
            return GetDouble() == other.GetDouble();
        default:
            return GetString() == other.GetString();
        }
    }
    // Values of different types are equal when their texts match: the integer 1 equals the text
    // "1" but not the bool true, whose text is "true".
    return GetString() == other.GetString();
}

bool QBXValue::operator>(const QBXValue& other) const
{
    if (other.m_eNumericType == m_eNumericType)
    {
        switch (m_eNumericType)
        {
        case kNumericBool:
            return GetBool() && !other.GetBool();
        case kNumericInt:
            return GetInt() > other.GetInt();
        case kNumericUInt:
            return GetUInt() > other.GetUInt();
        case kNumericReal:
            return GetDouble() > other.GetDouble();
        default:
            break;
        }
    }
    // Mixed types and texts are ordered by character codes, not by size: the integer 10 is not
    // greater than the text "9".
    return TextGreater(GetString(), other.GetString());
}

void QBXValue::StreamJSON(cppstring& sOut, uint32_t, bool) const
{
    switch (m_eNumericType)
    {
    case kNumericText:
        StreamQuoted(sOut, m_sText);
        return;
    case kNumericNull:
        sOut.append(L"null");
        return;
    default:
        break;
    }
    if (!std::isnan(m_fReal))
    {
        StreamReal(sOut, m_fReal, 15);
        return;
    }
    // Bools and integers get here, and a real that is NaN. "true" holds no number and reads as
    // 0.0, which is finite, so it is written bare like an integer; "nan" ends as null.
    const double fValue = GetDouble();
    // A number text that reads as no finite number is null too: a bare inf breaks every client.
    if (std::isnan(fValue) || !std::isfinite(fValue) || m_sText == L"nan" || m_sText == L"inf")
        sOut.append(L"null");
    else
        sOut.append(m_sText);
}
