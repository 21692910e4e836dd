/*
 * A recursive descent reader that turns JSON text into a property tree, with m_nPosition as the
 * one cursor its methods share. ExtractProperty looks at the next character and hands over to the
 * reader of that kind; containers call it again for their contents. The At... methods skip white
 * space but leave the token unread, while the Extract... methods consume it. Failure has two
 * forms: a scalar that cannot be read gives null or a false flag, and a container turns that into
 * an exception.
 */
#include "DataServer/Property/QBXJSONParser.h"

#include "Base/GCodecvtUTF8.h"
#include "DataServer/Property/QBXArray.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"

#include <charconv>
#include <limits>
#include <memory>
#include <string>

namespace
{
bool IsWhite(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The value 0 to 15 of a hexadecimal digit in either case, or -1 for any other character; "c"
// gives 2 + 10 = 12.
int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// Counts the containers open on the way down, so that the depth is given back however a level ends.
class StDepth
{
public:
    StDepth(uint32_t& nDepth) : m_nDepth(nDepth)
    {
        // The level is counted before the test, so 1000 open containers pass and the 1001st
        // throws.
        if (++m_nDepth > QBXJSONParser::kMaximumNesting)
            throw QBXJSONParseException(L"Nesting is too deep.", -1);
    }
    ~StDepth() { --m_nDepth; }
    StDepth(const StDepth&) = delete;
    StDepth& operator=(const StDepth&) = delete;

private:
    uint32_t& m_nDepth;
};
} // namespace

void QBXJSONParser::SkipWhiteSpace()
{
    while (InBounds() && IsWhite(m_sText[m_nPosition]))
        ++m_nPosition;
}

bool QBXJSONParser::StartsWith(const wchar_t* pWord) const
{
    // compare cuts the range at the end of the text, so a shorter remainder such as "nul" is
    // simply unequal. The position must not lie past the end, where compare throws; the callers
    // test InBounds first.
    return m_sText.compare(m_nPosition, std::char_traits<wchar_t>::length(pWord), pWord) == 0;
}

bool QBXJSONParser::AtNumber()
{
    SkipWhiteSpace();
    return InBounds() && (m_sText[m_nPosition] == L'-' || IsDigit(m_sText[m_nPosition]));
}

bool QBXJSONParser::AtString()
{
    SkipWhiteSpace();
    return InBounds() && m_sText[m_nPosition] == L'"';
}

bool QBXJSONParser::AtNull()
{
    SkipWhiteSpace();
    return InBounds() && StartsWith(L"null");
}

// Sets the value on a match and leaves it untouched otherwise. The word itself stays unread, so
// the caller has to step over it.
bool QBXJSONParser::AtBool(bool& bValue)
{
    SkipWhiteSpace();
    if (!InBounds())
        return false;
    if (StartsWith(L"true"))
    {
        bValue = true;
        return true;
    }
    if (StartsWith(L"false"))
    {
        bValue = false;
        return true;
    }
    return false;
}

bool QBXJSONParser::AtArrayEnd()
{
    SkipWhiteSpace();
    return InBounds() && m_sText[m_nPosition] == L']';
}

bool QBXJSONParser::AtDictionaryEnd()
{
    SkipWhiteSpace();
    return InBounds() && m_sText[m_nPosition] == L'}';
}

void QBXJSONParser::SkipAssociativeSeparator()
{
    SkipWhiteSpace();
    if (InBounds() && m_sText[m_nPosition] == L':')
        ++m_nPosition;
}

// Steps over one comma at most. After the last element this lets a trailing comma pass, so [1,]
// reads as [1]; in [1,,2] the second comma is met where a value is expected, and the array throws.
void QBXJSONParser::SkipElementSeparator()
{
    SkipWhiteSpace();
    if (InBounds() && m_sText[m_nPosition] == L',')
        ++m_nPosition;
}

// Opening brackets are consumed here, so ExtractDictionary and ExtractArray start just behind
// them. A character that starts no known value gives null and is not consumed. Text that ends
// right after an opening bracket also gives null, which an enclosing container turns into an
// exception.
QBXProperty* QBXJSONParser::ExtractProperty()
{
    SkipWhiteSpace();
    if (!InBounds())
        return nullptr;
    const wchar_t c = m_sText[m_nPosition];
    if (c == L'{')
    {
        ++m_nPosition;
        SkipWhiteSpace();
        if (!InBounds())
            return nullptr;
        // Lives until the container has been read in full, so nested calls see this level counted.
        StDepth depth(m_nDepth);
        return ExtractDictionary();
    }
    if (c == L'[')
    {
        ++m_nPosition;
        SkipWhiteSpace();
        if (!InBounds())
            return nullptr;
        StDepth depth(m_nDepth);
        return ExtractArray();
    }
    if (c == L'"')
    {
        bool bOK = false;
        cppstring sText = ExtractString(bOK);
        return bOK ? new QBXValue(sText) : nullptr;
    }
    if (AtNull())
    {
        m_nPosition += 4;
        // The JSON word null becomes a real property object, so containers can tell it from the
        // null pointer that means failure.
        return new QBXValue();
    }
    if (AtNumber())
        return ExtractNumber();
    bool bValue = false;
    if (AtBool(bValue))
    {
        // The lengths of "true" and "false".
        m_nPosition += bValue ? 4 : 5;
        return new QBXValue(bValue);
    }
    return nullptr;
}

QBXProperty* QBXJSONParser::ExtractDictionary()
{
    // Held by a smart pointer until the end, so an exception further down frees the partly built
    // tree.
    auto pDictionary = std::make_unique<QBXDictionary>();
    if (!AtDictionaryEnd())
    {
        do
        {
            bool bOK = false;
            const cppstring sKey = ExtractString(bOK);
            // This also ends the loop on text that stops too early: after {"a":1 the closing brace
            // is not found, the next key cannot be read, and the exception leaves the loop.
            if (!bOK)
                throw QBXJSONParseException(L"Dictionary: could not parse key.", -1);
            SkipAssociativeSeparator();
            QBXProperty* pValue = ExtractProperty();
            if (pValue == nullptr)
                throw QBXJSONParseException(L"Dictionary: could not parse value property.", -1);
            // The dictionary takes ownership. For a repeated key the later value replaces the
            // earlier one.
            pDictionary->SetPropForKey(sKey, pValue);
            SkipElementSeparator();
        } while (!AtDictionaryEnd());
    }
    // The loop ends only at the closing brace, which is stepped over here.
    ++m_nPosition;
    return pDictionary.release();
}

QBXProperty* QBXJSONParser::ExtractArray()
{
    auto pArray = std::make_unique<QBXArray>();
    while (!AtArrayEnd())
    {
        QBXProperty* pElement = ExtractProperty();
        // At the end of the text ExtractProperty gives null, so an array without its closing
        // bracket throws instead of looping on.
        if (pElement == nullptr)
            throw QBXJSONParseException(L"Array: could not parse value property.", -1);
        pArray->PushBack(pElement);
        SkipElementSeparator();
    }
    ++m_nPosition;
    return pArray.release();
}

// The flag turns true only at the closing quotation mark. Text that ends earlier, even just after
// a backslash, returns what was gathered so far with the flag still false.
cppstring QBXJSONParser::ExtractString(bool& bOK)
{
    bOK = false;
    cppstring sText;
    SkipWhiteSpace();
    if (!InBounds() || m_sText[m_nPosition] != L'"')
        return sText;
    ++m_nPosition;
    while (InBounds())
    {
        const wchar_t c = m_sText[m_nPosition++];
        if (c == L'"')
        {
            bOK = true;
            SkipWhiteSpace();
            return sText;
        }
        if (c != L'\\')
        {
            sText.push_back(c);
            continue;
        }
        if (!InBounds())
            break;
        const wchar_t e = m_sText[m_nPosition++];
        switch (e)
        {
        case L'"':
        case L'/':
        case L'\\':
            sText.push_back(e);
            break;
        case L'n':
            sText.push_back(L'\n');
            break;
        case L'r':
            sText.push_back(L'\r');
            break;
        case L't':
            sText.push_back(L'\t');
            break;
        case L'b':
            sText.push_back(L'\b');
            break;
        case L'f':
            sText.push_back(L'\f');
            break;
        case L'u':
        {
            // Four hexadecimal digits; a high surrogate followed by a low one is one character.
            auto readCode = [this](uint32_t& nCode)
            {
                if (m_nPosition + 4 > m_sText.size())
                    return false;
                nCode = 0;
                for (int i = 0; i < 4; ++i)
                {
                    const int d = HexDigit(m_sText[m_nPosition + static_cast<std::size_t>(i)]);
                    if (d < 0)
                        return false;
                    nCode = nCode * 16 + static_cast<uint32_t>(d);
                }
                m_nPosition += 4;
                return true;
            };
            uint32_t nCode = 0;
            if (!readCode(nCode))
                break; // a malformed escape is dropped, like any unknown one
            if (nCode >= 0xD800 && nCode <= 0xDBFF && m_nPosition + 6 <= m_sText.size() &&
                m_sText[m_nPosition] == L'\\' && m_sText[m_nPosition + 1] == L'u')
            {
                const std::size_t nSaved = m_nPosition;
                m_nPosition += 2;
                uint32_t nLow = 0;
                if (readCode(nLow) && nLow >= 0xDC00 && nLow <= 0xDFFF)
                    nCode = 0x10000 + ((nCode - 0xD800) << 10) + (nLow - 0xDC00);
                else
                    m_nPosition = nSaved;
            }
            // A surrogate left alone is no character: no client could read it back.
            if (nCode >= 0xD800 && nCode <= 0xDFFF)
                nCode = static_cast<uint32_t>(GCodecvtUTF8::kReplacementChar);
            sText.push_back(static_cast<wchar_t>(nCode));
            break;
        }
        default:
            break; // dropped with its backslash
        }
    }
    return sText;
}

QBXProperty* QBXJSONParser::ExtractNumber()
{
    SkipWhiteSpace();
    const std::size_t nStart = m_nPosition;
    if (InBounds() && m_sText[m_nPosition] == L'-')
        ++m_nPosition;
    while (InBounds() && IsDigit(m_sText[m_nPosition]))
        ++m_nPosition;
    bool bReal = false;
    if (InBounds() && m_sText[m_nPosition] == L'.')
    {
        // The point alone decides the type: 2.0 becomes a real, 2 an integer.
        bReal = true;
        ++m_nPosition;
        while (InBounds() && IsDigit(m_sText[m_nPosition]))
            ++m_nPosition;
        if (InBounds() && (m_sText[m_nPosition] == L'e' || m_sText[m_nPosition] == L'E'))
        {
            ++m_nPosition;
            if (InBounds() && (m_sText[m_nPosition] == L'+' || m_sText[m_nPosition] == L'-'))
                ++m_nPosition;
            while (InBounds() && IsDigit(m_sText[m_nPosition]))
                ++m_nPosition;
        }
    }
    std::string sNumber;
    // The scan let through just digits, signs, a point and an exponent letter, so narrowing to
    // char loses nothing.
    for (std::size_t i = nStart; i < m_nPosition; ++i)
        sNumber.push_back(static_cast<char>(m_sText[i]));
    if (bReal)
    {
        double fValue = 0.0;
        const auto result = std::from_chars(sNumber.data(), sNumber.data() + sNumber.size(), fValue);
        if (result.ec == std::errc::result_out_of_range)
            fValue =
                sNumber[0] == '-' ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
        return new QBXValue(fValue);
    }
    int64_t nValue = 0;
    const auto result = std::from_chars(sNumber.data(), sNumber.data() + sNumber.size(), nValue);
    // from_chars leaves the value untouched when the number does not fit 64 bits, so the limit is
    // chosen here by the sign. The next two tests then narrow to 32 bits by clamping rather than
    // wrapping: 3000000000 becomes 2147483647.
    if (result.ec == std::errc::result_out_of_range)
        nValue =
            sNumber[0] == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    if (nValue > std::numeric_limits<int32_t>::max())
        nValue = std::numeric_limits<int32_t>::max();
    if (nValue < std::numeric_limits<int32_t>::min())
        nValue = std::numeric_limits<int32_t>::min();
    return new QBXValue(static_cast<int32_t>(nValue));
}
