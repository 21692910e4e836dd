/*
 * Supplies what the kinds of property share: fallbacks for operations a kind does not support, the
 * entry points to and from JSON text, and the writers for quoted texts and reals. Writing starts
 * in GenerateJSONText and descends through the virtual StreamJSON, all appending to one string.
 * Reading hands the text to a QBXJSONParser and turns its exceptions into null.
 */
#include "DataServer/Property/QBXProperty.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "DataServer/Property/QBXJSONParser.h"

#include <charconv>
#include <cmath>
#include <limits>

QBXProperty::~QBXProperty() = default;

QBXProperty* QBXProperty::Copy() const
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"This kind of property cannot be copied");
    return nullptr;
}

bool QBXProperty::Equals(const QBXProperty&) const
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"This kind of property cannot be compared");
    return false;
}

cppstring QBXProperty::GetString() const
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"A container has no text");
    return cppstring();
}

bool QBXProperty::GetBool() const
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"A container has no bool");
    return false;
}

int32_t QBXProperty::GetInt() const
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"A container has no integer");
    return 0;
}

uint32_t QBXProperty::GetUInt() const
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"A container has no integer");
    return 0;
}

double QBXProperty::GetDouble() const
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"A container has no real");
    // Not a number rather than 0, so the result cannot pass for a real reading; StreamReal would
    // write it as null.
    return std::numeric_limits<double>::quiet_NaN();
}

std::string QBXProperty::GetDescription() const
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(GenerateJSONText(this));
}

cppstring QBXProperty::GenerateJSONText(const QBXProperty* pProperty)
{
    cppstring sText;
    if (pProperty != nullptr)
        pProperty->StreamJSON(sText, 0, true);
    return sText;
}

// Reading stops after the first property, so "1 2" gives 1 and the rest is ignored. Empty text
// gives null without a trace; an unclosed "[1" throws inside the parser, is traced here, and gives
// null too.
QBXProperty* QBXProperty::ParseJSONText(const cppstring& sText)
{
    QBXJSONParser parser(sText);
    try
    {
        return parser.ExtractProperty();
    }
    catch (const QBXJSONParseException& e)
    {
        GUtils::Trace(L"*** Got parse exception " + e.m_sMessage, __FILE__, "ParseJSONText", __LINE__);
    }
    return nullptr;
}

void QBXProperty::StreamQuoted(cppstring& sOut, const cppstring& sText)
{
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    sOut.push_back(L'"');
    for (const wchar_t c : sText)
    {
        switch (c)
        {
        case L'"':
            sOut.append(L"\\\"");
            break;
        case L'\\':
            sOut.append(L"\\\\");
            break;
        case L'\n':
            sOut.append(L"\\n");
            break;
        case L'\r':
            sOut.append(L"\\r");
            break;
        case L'\t':
            sOut.append(L"\\t");
            break;
        default:
            // Any other control character would end a client's string; JSON wants it as \u00XX.
            if (static_cast<uint32_t>(c) < 0x20)
            {
                sOut.append(L"\\u00");
                sOut.push_back(kHex[(c >> 4) & 0xF]);
                sOut.push_back(kHex[c & 0xF]);
            }
            else
                sOut.push_back(c);
        }
    }
    sOut.push_back(L'"');
}

void QBXProperty::StreamReal(cppstring& sOut, double fValue, int nDigits)
{
    // JSON has no infinities and no NaN: every client reads null, where a bare inf breaks them all.
    if (!std::isfinite(fValue))
    {
        sOut.append(L"null");
        return;
    }
    char buffer[64];
    // The general style drops trailing zeros and to_chars ignores the locale, so the decimal sign
    // is a point on any system. With 18 digits 0.5 stays 0.5, while 0.1 becomes
    // 0.100000000000000006.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fValue, std::chars_format::general, nDigits);
    for (const char* p = buffer; p != result.ptr; ++p)
        sOut.push_back(static_cast<wchar_t>(*p));
}

// The left side's Equals decides, so a left operand of a kind without its own Equals reports a
// programming error.
bool operator!=(const QBXProperty& a, const QBXProperty& b)
{
    return !a.Equals(b);
}
