/*
 * Turns balance reply lines into line kinds, weights, decimal places, units and version numbers,
 * without touching a device or keeping state. A line is first classified, then passed to the
 * parser that fits the question asked; the number parsers share LeadingNumber, so the user's
 * locale has no effect.
 */
#include "Instruments/Balance/OhausScoutPro.h"

#include <charconv>
#include <cmath>

namespace OhausScoutPro
{
namespace
{
// The number at the start of the text after blanks, in the C locale; false when it starts with none.
bool LeadingNumber(const char* pBegin, const char* pEnd, double* pValue)
{
    while (pBegin < pEnd && (*pBegin == ' ' || *pBegin == '\t'))
        ++pBegin;
    // std::from_chars accepts a minus sign but no plus sign, so the plus is stepped over here.
    if (pBegin < pEnd && *pBegin == '+')
        ++pBegin;
    double fValue = 0;
    // The fixed format takes no exponent: "1e5" is read as 1. Text after the number is ignored.
    const auto result = std::from_chars(pBegin, pEnd, fValue, std::chars_format::fixed);
    if (result.ec != std::errc())
        return false;
    *pValue = fValue;
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

// The match covers the whole line with its CR LF, so "ES" followed by LF alone is plain text.
ELine ClassifyLine(const std::string& sLine)
{
    if (sLine == "ES\r\n")
        return kLineError;
    if (sLine == "OK!\r\n")
        return kLineAcknowledged;
    if (sLine == "\r\n")
        return kLineEmpty;
    return kLineText;
}

bool ParseInputBlock(int32_t nKind, const std::string& sLine, double* pWeight)
{
    constexpr std::size_t kReadingWidth = 12;
    double fWeight = 0;
    switch (nKind)
    {
    case kKindScoutPro:
    case kKindScoutSKX:
    case kKindFTXOther:
        if (sLine.size() < kReadingWidth ||
            !LeadingNumber(sLine.data(), sLine.data() + kReadingWidth, &fWeight))
            return false;
        break;
    case kKindAdventurerPro:
        if (!LeadingNumber(sLine.data(), sLine.data() + sLine.size(), &fWeight))
            return false;
        break;
    default:
        return false;
    }
    // std::from_chars also accepts "inf" and "nan", which must not pass as a weight.
    if (!std::isfinite(fWeight))
        return false;
    if (pWeight != nullptr)
        *pWeight = fWeight;
    return true;
}

bool ParseDecimalPlacesAndUnits(const std::string& sLine, int32_t* pPlaces, std::string* pUnits)
{
    if (pPlaces != nullptr)
        *pPlaces = 0;
    if (sLine.empty())
        return false;
    const std::size_t nPoint = sLine.find('.');
    // The index one past the last digit counted.
    std::size_t nAfter = 0;
    if (nPoint != std::string::npos)
    {
        nAfter = nPoint + 1;
        while (nAfter < sLine.size() && IsDigit(sLine[nAfter]))
            ++nAfter;
        // For "    12.345 g" the point is at 6 and the digits end before 10, giving 10 - 6 - 1 = 3
        // places; the units search then starts at 11, on the "g".
        if (pPlaces != nullptr)
            *pPlaces = static_cast<int32_t>(nAfter - nPoint - 1);
    }
    else
    {
        while (nAfter < sLine.size() && IsDigit(sLine[nAfter]))
            ++nAfter;
    }
    // The character after the number is skipped, then the blanks.
    std::size_t nAt = nAfter + 1;
    while (nAt < sLine.size() && sLine[nAt] == ' ')
        ++nAt;
    std::size_t nEnd = nAt;
    // Only lowercase letters count as units, so the scan stops at the CR.
    while (nEnd < sLine.size() && sLine[nEnd] >= 'a' && sLine[nEnd] <= 'z')
        ++nEnd;
    if (nEnd > nAt && pUnits != nullptr)
        *pUnits = sLine.substr(nAt, nEnd - nAt);
    return true;
}

// A result of 0 can mean a missing separator, no number after it, or a real zero. "A:1.5" with ':'
// gives 1.5.
double NumberAfter(const std::string& sLine, char cSeparator)
{
    const std::size_t nAt = sLine.find(cSeparator);
    double fValue = 0;
    if (nAt == std::string::npos ||
        !LeadingNumber(sLine.data() + nAt + 1, sLine.data() + sLine.size(), &fValue))
        return 0;
    return fValue;
}
} // namespace OhausScoutPro
