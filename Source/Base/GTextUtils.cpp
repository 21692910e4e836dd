/*
 * Turns numbers into text and text into numbers, and does the string work around that: UTF-8
 * conversion, replacement, character escapes, file names, trimming, splitting and telling import
 * formats apart. Real numbers are written through FormatReal, which tries to_chars and falls back
 * to a wide stream, and read through ScanReal; whole numbers are read through ScanInteger. Both
 * scanners are templates, so wide and narrow text follow the same grammar. The decimal point,
 * number locale and platform are asked of GHostServices when needed, and display texts of
 * QBXResourceStrings by key. What is kept between calls is built once at first use: the escape
 * tables, the file name texts and two C locales.
 */
#include "Base/GTextUtils.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GHostServices.h"
#include "Base/GStreamTokenizer.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <ios>
#include <limits>
#include <locale.h>
#include <mutex>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <wchar.h>
#include <wctype.h>

namespace
{
// Beyond this many places a double's exact value has only zeros; it also bounds the stream's buffer.
constexpr int32_t kMaxFormatPrecision = 1100;

// The stream's text of a finite value without a stream, for locales that group no digits: the same
// printf conversion, then the locale's decimal point and an upper-case exponent marker. False when the
// stream has to do it.
bool FormatRealDirectly(double value, const std::locale& loc, std::ios_base::fmtflags floatField,
                        int32_t nPrecision, cppstring* pText)
{
    // to_chars gets only finite values and a precision of zero or more; the rest is left to the
    // stream in FormatReal.
    if (!std::isfinite(value) || nPrecision < 0)
        return false;
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(loc);
    const std::string sGrouping = punct.grouping();
    // The first character of the grouping string is the size of the group next to the point. An
    // empty string, a size of zero or less, or CHAR_MAX means no grouping. A size of 3 would need
    // 1234567 written with two separators, which to_chars cannot do.
    if (!sGrouping.empty() && sGrouping[0] > 0 && sGrouping[0] != CHAR_MAX)
        return false;
    // No float flag at all means general notation, as for a stream. Both flags together mean
    // hexadecimal floating point, which falls through to the last test and goes back to the
    // stream.
    std::chars_format eFormat = std::chars_format::general;
    if (floatField == std::ios_base::fixed)
        eFormat = std::chars_format::fixed;
    else if (floatField == std::ios_base::scientific)
        eFormat = std::chars_format::scientific;
    else if (floatField != std::ios_base::fmtflags())
        return false;
    // The longest text is the largest double in fixed notation: a sign, 309 digits, the point and
    // 1100 places make 1411 characters, so 1500 hold it. This counts on FormatReal having limited
    // the precision first.
    char buffer[kMaxFormatPrecision + 400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, eFormat, nPrecision);
    if (result.ec != std::errc())
        return false;
    const wchar_t cPoint = punct.decimal_point();
    pText->resize(static_cast<std::size_t>(result.ptr - buffer));
    // to_chars writes plain ASCII with "." and "e" whatever the locale. The marker must become "E"
    // because RealToCPPStringRoundedToSigDigits searches for that letter to find the end of the
    // mantissa.
    for (std::size_t i = 0; i < pText->size(); ++i)
    {
        const char c = buffer[i];
        (*pText)[i] = c == '.' ? cPoint : c == 'e' ? L'E' : static_cast<wchar_t>(c);
    }
    return true;
}

cppstring FormatReal(double value, const std::locale& loc, std::ios_base::fmtflags floatField,
                     int32_t nPrecision)
{
    // The limit has to be applied before the direct attempt, since the buffer there is sized from
    // it.
    if (nPrecision > kMaxFormatPrecision)
        nPrecision = kMaxFormatPrecision;
    cppstring sText;
    if (FormatRealDirectly(value, loc, floatField, nPrecision, &sText))
        return sText;
    std::wostringstream os;
    os.imbue(loc);
    // flags() replaces the whole set, so a zero floatField leaves general notation. Upper case
    // gives the same "E" as the direct path, so callers cannot tell which path wrote the text.
    os.flags(floatField | std::ios_base::uppercase);
    os.precision(nPrecision > kMaxFormatPrecision ? kMaxFormatPrecision : nPrecision);
    os << value;
    return cppstring(os.str());
}

cppstring NotANumberText()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_NOT_A_NUMBER");
}

// Tells whether fixed-notation text shows anything but zero: "-0.000" does not, "-0.001" does. It
// is meant for text without an exponent, whose digits would count as well.
bool HasNonZeroDigit(const cppstring& s)
{
    return s.find_first_of(L"123456789") != cppstring::npos;
}

// White space of the classic locale.
template <class C> bool IsClassicSpace(C c)
{
    return c == C(' ') || c == C('\t') || c == C('\n') || c == C('\v') || c == C('\f') || c == C('\r');
}

// Accepts the ten ASCII digits only, so subtracting the character "0" afterwards gives 0 to 9, and
// ReadPlainDecimal can narrow a scanned character to char without loss.
template <class C> bool IsDigit(C c)
{
    return c >= C('0') && c <= C('9');
}

// A real number as the strict grammar sees it: sign, digits with at most one point and at least one digit,
// then an optional exponent. Infinity and NaN words and hexadecimal forms are not numbers.
struct SRealScan
{
    enum EKind
    {
        kNothing,   // nothing but white space, or a sign alone
        kNotNumber, // the text does not begin with a number
        kNumber,
    };
    // The starting state is also the answer for blank text: kNothing with NaN. Text that begins
    // with something else gets 0.0 instead, and callers pass that difference on.
    EKind eKind = kNothing;
    double value = std::numeric_limits<double>::quiet_NaN();
    bool bWhole = false; // only white space follows the number
};

// Made once, on first use, and kept for the life of the process. It fixes the decimal point as "."
// even if the process runs in a locale with a comma.
locale_t ClassicCLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// The plain decimal text the scan found, read as strtod in the C locale reads it: correctly rounded,
// infinity beyond the double range and 0 (or a subnormal) below it. Columns read every imported field
// here, so a usual number is read from the stack by from_chars, whose correctly rounded result is
// strtod's; strtod itself takes what from_chars leaves (a range error, a form it does not read).
template <class C> double ReadPlainDecimal(const C* p, std::size_t n)
{
    // Needs at least one character, which holds because ScanReal calls only after it has counted a
    // digit. from_chars takes a leading minus but not a plus, so a plus is stepped over.
    if constexpr (std::is_same_v<C, char>)
    {
        // Bytes are read where they stand.
        const char* pFirst = p[0] == '+' ? p + 1 : p;
        double value = 0.0;
        const std::from_chars_result result = std::from_chars(pFirst, p + n, value);
        if (result.ec == std::errc() && result.ptr == p + n)
            return value;
        // strtod_l needs terminated text, and the bytes after p + n may belong to the next field,
        // hence the copy. For "1e999" from_chars reports a range error and leaves value alone,
        // while strtod_l gives infinity, which AcceptRealNumber then turns down.
        return strtod_l(std::string(p, n).c_str(), nullptr, ClassicCLocale());
    }
    char aShort[64];
    std::string sLong;
    char* pText = aShort;
    // Up to 63 characters use the stack; from 64 on the string supplies the room.
    if (n >= sizeof(aShort))
    {
        sLong.resize(n);
        pText = sLong.data();
    }
    for (std::size_t i = 0; i < n; ++i)
        pText[i] = char(p[i]);
    const char* pFirst = pText[0] == '+' ? pText + 1 : pText;
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(pFirst, pText + n, value);
    if (result.ec == std::errc() && result.ptr == pText + n)
        return value;
    // The stack buffer has no terminator, so the text moves into the string before strtod_l reads
    // it. The long case is already there.
    if (pText == aShort)
        sLong.assign(aShort, n);
    return strtod_l(sLong.c_str(), nullptr, ClassicCLocale());
}

// Walks one index over white space, sign, digits, exponent and trailing white space, and hands the
// part from sign to exponent to ReadPlainDecimal. For " -1.5e3 " nStart is 1 and the number ends
// at 7, so "-1.5e3" is read as -1500; the last blank is skipped and bWhole is true.
template <class C> SRealScan ScanReal(const C* p, std::size_t n)
{
    SRealScan scan;
    std::size_t i = 0;
    while (i < n && IsClassicSpace(p[i]))
        ++i;
    if (i == n)
        return scan;

    const std::size_t nStart = i;
    if (p[i] == C('+') || p[i] == C('-'))
    {
        ++i;
        if (i == n)
            return scan;
    }
    // Digits on both sides of the point go into one count, so "5." and ".5" are numbers while "."
    // is not.
    std::size_t nDigits = 0;
    while (i < n && IsDigit(p[i]))
    {
        ++i;
        ++nDigits;
    }
    if (i < n && p[i] == C('.'))
    {
        ++i;
        while (i < n && IsDigit(p[i]))
        {
            ++i;
            ++nDigits;
        }
    }
    // "abc", "-x" and "." end here with the value 0.0, unlike blank text or a lone sign, which
    // keep NaN.
    if (nDigits == 0)
    {
        scan.eKind = SRealScan::kNotNumber;
        scan.value = 0.0;
        return scan;
    }
    // An exponent counts only with digits.
    if (i < n && (p[i] == C('e') || p[i] == C('E')))
    {
        // A second index looks ahead, and i moves only once a digit is found. In "2e+" the number
        // is therefore 2, with "e+" left over, and bWhole becomes false.
        std::size_t j = i + 1;
        if (j < n && (p[j] == C('+') || p[j] == C('-')))
            ++j;
        if (j < n && IsDigit(p[j]))
        {
            while (j < n && IsDigit(p[j]))
                ++j;
            i = j;
        }
    }

    scan.eKind = SRealScan::kNumber;
    scan.value = ReadPlainDecimal(p + nStart, i - nStart);
    // Trailing white space does not spoil a whole match; anything else after the number does, yet
    // its value is still reported.
    while (i < n && IsClassicSpace(p[i]))
        ++i;
    scan.bWhole = i == n;
    return scan;
}

// Sign and magnitude are kept apart so that one scan serves signed and unsigned results. After an
// overflow nMagnitude no longer stands for the text, so bOverflow has to be looked at first, as
// SignedValue and UnsignedValue do.
struct SIntegerScan
{
    bool bOK = false;
    bool bNegative = false;
    bool bOverflow = false;
    uint64_t nMagnitude = 0;
};

// A whole number at the start of the text: white space, an optional sign, decimal digits.
template <class C> SIntegerScan ScanInteger(const C* p, std::size_t n)
{
    // What follows the digits is ignored: "12abc" scans as 12 with bOK set. A sign without a digit
    // leaves bOK false.
    SIntegerScan scan;
    std::size_t i = 0;
    while (i < n && IsClassicSpace(p[i]))
        ++i;
    if (i < n && (p[i] == C('+') || p[i] == C('-')))
        scan.bNegative = p[i++] == C('-');
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    while (i < n && IsDigit(p[i]))
    {
        const uint64_t digit = uint64_t(p[i++] - C('0'));
        scan.bOK = true;
        // Tests before multiplying, so the product cannot wrap. With 1844674407370955161 read so
        // far, a next digit 5 gives exactly the maximum and is taken, while 6 lowers the limit to
        // 1844674407370955160 and sets the flag. The flag stays set, but the loop still runs to
        // the end of the digits.
        if (scan.nMagnitude > (kMax - digit) / 10)
            scan.bOverflow = true;
        else
            scan.nMagnitude = scan.nMagnitude * 10 + digit;
    }
    return scan;
}

// Clamps to the nearer end of the int64_t range instead of wrapping.
int64_t SignedValue(const SIntegerScan& scan)
{
    constexpr uint64_t kMaxPositive = uint64_t(std::numeric_limits<int64_t>::max());
    if (!scan.bNegative)
        return scan.bOverflow || scan.nMagnitude > kMaxPositive ? std::numeric_limits<int64_t>::max()
                                                                : int64_t(scan.nMagnitude);
    // The negative side reaches one further: the magnitude 9223372036854775808 is too large for a
    // positive value but is exactly the minimum.
    if (scan.bOverflow || scan.nMagnitude > kMaxPositive + 1)
        return std::numeric_limits<int64_t>::min();
    return int64_t(0 - scan.nMagnitude); // two's complement; exact also for the minimum
}

// A minus sign wraps modulo 2 to the 64th, as strtoull does, so "-1" gives 18446744073709551615.
// An overflow gives the maximum whatever the sign.
uint64_t UnsignedValue(const SIntegerScan& scan)
{
    if (scan.bOverflow)
        return std::numeric_limits<uint64_t>::max();
    return scan.bNegative ? 0 - scan.nMagnitude : scan.nMagnitude;
}

wchar_t PreferencesDecimalPoint()
{
    return GHostServices::Get().GetDecimalPointChar();
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Number to text

cppstring GTextUtils::RealToCPPString(double value, int32_t nPlaces, EFloatStyle eStyle, bool bPointForm)
{
    // Settles the style first, then formats with the host's number locale, and last of all swaps
    // the decimal point if bPointForm asks for it.
    const GHostServices& host = GHostServices::Get();
    cppstring sResult;
    if (!std::isfinite(value))
        sResult = NotANumberText();
    else
    {
        // A negative count means no number of places, so it overrides any style, even scientific.
        if (nPlaces < 0)
            eStyle = kFloatStyleGeneral;
        // Automatic is resolved here and does not reach the switch: up to 7 places are written
        // fixed, 8 or more in general notation.
        if (eStyle == kFloatStyleAutomatic)
            eStyle = nPlaces < 8 ? kFloatStyleFixed : kFloatStyleGeneral;

        const std::locale& loc = host.GetNumberLocale();
        switch (eStyle)
        {
        case kFloatStyleGeneral:
            // General notation ignores nPlaces. Its 12 significant digits hide binary noise: 0.1 +
            // 0.2 shows as 0.3.
            sResult = FormatReal(value, loc, std::ios_base::fmtflags(), 12);
            break;
        case kFloatStyleFixed:
            sResult = FormatReal(value, loc, std::ios_base::fixed, nPlaces);
            // No "-0.000": a negative value that rounds to zero loses its sign.
            if (value > -1.0 && value <= 0.0 && !HasNonZeroDigit(sResult))
            {
                // Negative zero gets here too, since -0.0 <= 0.0 holds. With 3 places, -0.0004 is
                // formatted as "-0.000" and leaves as "0.000".
                const std::size_t nMinus = sResult.find(L'-');
                if (nMinus != cppstring::npos)
                    sResult.erase(nMinus, 1);
            }
            // Fixed text of 10 or more characters gives way to scientific text if that is shorter.
            // With 3 places 123456789 is "123456789.000", 13 characters, against "1.235E+08", 9
            // characters, so the second is shown. Grouping separators count towards the length.
            if (sResult.size() >= 10)
            {
                cppstring sScientific = FormatReal(value, loc, std::ios_base::scientific, nPlaces);
                if (sScientific.size() < sResult.size())
                    sResult = std::move(sScientific);
            }
            break;
        case kFloatStyleSigDigits:
            sResult = RealToCPPStringRoundedToSigDigits(value, nPlaces);
            break;
        case kFloatStyleScientific:
            sResult = FormatReal(value, loc, std::ios_base::scientific, nPlaces);
            break;
        default:
            break;
        }
    }

    if (bPointForm)
        StringReplace(&sResult, cppstring(host.GetDecimalPointChar()), L".");
    return sResult;
}

cppstring GTextUtils::RealToCPPString(double value, int32_t nPlaces, bool bFixed)
{
    // Without bFixed, nPlaces counts significant digits, not places after the point.
    return RealToCPPString(value, nPlaces, bFixed ? kFloatStyleFixed : kFloatStyleSigDigits, false);
}

cppstring GTextUtils::RealToCPPStringRoundedToSigDigits(double value, int32_t nDigits)
{
    const GHostServices& host = GHostServices::Get();
    if (!std::isfinite(value))
        return NotANumberText();
    // Bounded like the precision, so that a damaged count cannot ask for gigabytes of zeros.
    if (nDigits > kMaxFormatPrecision)
        nDigits = kMaxFormatPrecision;

    // General notation drops trailing zeros, and the rest of the method puts them back until
    // nDigits are shown. With 4 digits 2.5 becomes "2.500"; with 3 digits 3 becomes "3.00" and
    // 1E+10 becomes "1.00E+10".
    cppstring sText = FormatReal(value, host.GetNumberLocale(), std::ios_base::fmtflags(), nDigits);
    // The digits of the exponent are not significant digits, so counting stops at the mantissa's
    // end, and the zeros are also inserted there.
    std::size_t nMantissaEnd = sText.find(L'E');
    const bool bHasExponent = nMantissaEnd != cppstring::npos;
    if (!bHasExponent)
        nMantissaEnd = sText.size();

    const wchar_t cDecimalPoint = host.GetDecimalPointChar();

    // Leading zeros are not significant: in "0.05" counting starts at the 5. Zero itself has no
    // such digit and is returned without filling.
    const std::size_t nFirst = sText.find_first_of(L"123456789");
    if (nFirst == cppstring::npos || nFirst >= nMantissaEnd)
        return sText;

    // Only digits count, so that a grouping separator is not taken for a digit.
    int32_t nShown = 0;
    for (std::size_t i = nFirst; i < nMantissaEnd; ++i)
        if (IsDigit(sText[i]))
            ++nShown;
    // Also covers a count of zero or less, and makes the difference below positive before it is
    // turned into an unsigned length.
    if (nShown >= nDigits)
        return sText;

    cppstring sFiller;
    // Zeros put after a whole number would change its value, so a point goes in front of them
    // unless the text has one.
    if (sText.find(cDecimalPoint) == cppstring::npos)
        sFiller += cDecimalPoint;
    sFiller.append(std::size_t(nDigits - nShown), L'0');
    if (bHasExponent)
        sText.insert(nMantissaEnd, sFiller);
    else
        sText += sFiller;
    return sText;
}

cppstring GTextUtils::RealToDisplayCPPString(double value, int32_t nPlaces)
{
    // Rounds by scaling, adding one half and taking the floor, so halves go up towards positive
    // infinity: with 0 places 2.5 gives 3 and -2.5 gives -2. A negative nPlaces rounds to tens or
    // hundreds; one far below zero makes the scale 0, in which case the value is kept instead of
    // divided by it.
    const double scale = std::pow(10.0, nPlaces);
    const double scaled = value * scale;
    // A value too large to scale has no digits left to round at those places.
    const double rounded = std::isfinite(scaled) && scale != 0.0 ? std::floor(scaled + 0.5) / scale : value;
    // General style ignores the 3; the text gets up to 12 significant digits.
    return RealToCPPString(rounded, 3, kFloatStyleGeneral, false);
}

cppstring GTextUtils::LongToCPPString(int64_t nValue)
{
    return cppstring(std::to_wstring(nValue));
}

cppstring GTextUtils::Size_tToCPPString(uint64_t nValue)
{
    // Digit by digit: the wide formatting of the library goes through a format parser for each number.
    wchar_t digits[20];
    // The largest value, 18446744073709551615, has exactly 20 digits. They come out lowest first,
    // so the buffer is filled from its end, and the loop tests last so that 0 still writes one
    // digit.
    wchar_t* pEnd = digits + 20;
    wchar_t* pFirst = pEnd;
    do
    {
        *--pFirst = static_cast<wchar_t>(L'0' + nValue % 10);
        nValue /= 10;
    } while (nValue != 0);
    return cppstring(pFirst, pEnd);
}

std::string GTextUtils::LongToString(int64_t nValue)
{
    return std::to_string(nValue);
}

std::string GTextUtils::Size_tToString(uint64_t nValue)
{
    return std::to_string(nValue);
}

cppstring GTextUtils::HexToCPPString(int64_t nValue)
{
    // Unsigned, so that the shift brings in zeros and the loop ends for negative values as well:
    // -1 gives "0xffffffffffffffff".
    uint64_t n = uint64_t(nValue);
    cppstring sDigits;
    do
    {
        // The lowest digit comes first, so each new one goes in front: 255 yields "f", then "ff".
        sDigits.insert(sDigits.begin(), L"0123456789abcdef"[n & 15]);
        n >>= 4;
    } while (n != 0);
    return L"0x" + sDigits;
}

cppstring GTextUtils::Size_tToHex(uint64_t nValue)
{
    // Writes a single digit, 0 to f.
    return cppstring(nValue < 16 ? L"0123456789abcdef"[nValue] : L'0');
}

cppstring GTextUtils::LongToHex(int64_t nValue, bool bLowByteOnly)
{
    // Signed arithmetic on purpose: every digit comes from Size_tToHex, which writes "0" out of range.
    cppstring sLow = Size_tToHex(uint64_t((nValue % 256) / 16)) + Size_tToHex(uint64_t(nValue % 16));
    // For 6699 the four digits are 6699 / 4096 = 1, 2603 / 256 = 10, 43 / 16 = 2 and 6699 % 16 =
    // 11, together "1a2b", with "2b" as the low byte. Above 65535 the first quotient is 16 or
    // more, so that digit shows as 0.
    if (bLowByteOnly)
        return sLow;
    return Size_tToHex(uint64_t(nValue / 4096)) + Size_tToHex(uint64_t((nValue % 4096) / 256)) + sLow;
}

// ---------------------------------------------------------------------------------------------------------
// Text to number

bool GTextUtils::IsStringRealNumber(cppstring sText, double* pValue)
{
    // The user's decimal point is changed to "." in the by-value copy, so the caller's text stays
    // as it is. With a comma as the preference both "1,5" and "1.5" are accepted.
    const wchar_t cDecimalPoint = PreferencesDecimalPoint();
    if (cDecimalPoint != L'.')
        StringReplace(&sText, cppstring(cDecimalPoint), L".");
    return IsEnglishStringRealNumber(sText, pValue);
}

namespace
{
template <class C> bool AcceptRealNumber(const C* p, std::size_t n, double* pValue)
{
    // pValue is written even when the text is refused: NaN for blank text or a lone sign, 0 for
    // "abc", 12 for "12abc", infinity for "1e999". A caller that must tell these from a number has
    // to look at the result.
    double value = std::numeric_limits<double>::quiet_NaN();
    bool bAccepted = false;
    // A sign alone is no number (compared without a text of its own: every imported field passes here).
    if (!(n == 1 && (p[0] == C('-') || p[0] == C('+'))))
    {
        const SRealScan scan = ScanReal(p, n);
        value = scan.value;
        bAccepted = scan.eKind == SRealScan::kNumber && scan.bWhole && std::isfinite(scan.value);
        // Only accepted values are restricted; a refused one goes out as scanned.
        if (bAccepted)
            value = GUtils::RestrictReal(value);
    }
    if (pValue)
        *pValue = value;
    return bAccepted;
}
} // namespace

bool GTextUtils::IsEnglishStringRealNumber(const cppstring& sText, double* pValue)
{
    return AcceptRealNumber(sText.data(), sText.size(), pValue);
}

bool GTextUtils::IsNarrowStringRealNumber(std::string_view sText, double* pValue)
{
    return AcceptRealNumber(sText.data(), sText.size(), pValue);
}

double GTextUtils::CPPStringToReal(const cppstring& sText)
{
    // The starting 0.0 does not survive, because AcceptRealNumber stores a value in every case.
    // Blank text therefore gives NaN here, and "12abc" gives 12.
    double value = 0.0;
    IsStringRealNumber(sText, &value);
    return value;
}

double GTextUtils::StringToReal(const std::string& sText)
{
    // Looser than the tests above: a number at the start is enough, the decimal point is always
    // ".", and blank text gives 0 rather than NaN. The value is not passed through RestrictReal
    // and may be infinite.
    const SRealScan scan = ScanReal(sText.data(), sText.size());
    return scan.eKind == SRealScan::kNumber ? scan.value : 0.0;
}

bool GTextUtils::IsStringLong(const cppstring& sText, int64_t* pValue)
{
    // True as soon as the text starts with a whole number: "3.7" passes with 3. A number too large
    // also passes, with the value clamped to the range. On failure 0 is stored.
    const SIntegerScan scan = ScanInteger(sText.data(), sText.size());
    if (pValue)
        *pValue = scan.bOK ? SignedValue(scan) : 0;
    return scan.bOK;
}

bool GTextUtils::IsStringUnsignedLong(const cppstring& sText, uint64_t* pValue)
{
    // A minus sign is accepted here too, and the value wraps as described at UnsignedValue.
    const SIntegerScan scan = ScanInteger(sText.data(), sText.size());
    if (pValue)
        *pValue = scan.bOK ? UnsignedValue(scan) : 0;
    return scan.bOK;
}

bool GTextUtils::IsNarrowStringLong(const std::string& sText, int64_t* pValue)
{
    const SIntegerScan scan = ScanInteger(sText.data(), sText.size());
    if (pValue)
        *pValue = scan.bOK ? SignedValue(scan) : 0;
    return scan.bOK;
}

// The accepted text's value is what the C conversion gives: it skips the same white space, takes the
// same sign and digits and clamps the same way.
int64_t GTextUtils::CPPStringToLong(const cppstring& sText)
{
    int64_t n = 0;
    return IsStringLong(sText, &n) ? n : 0;
}

uint64_t GTextUtils::CPPStringToUnsignedLong(const cppstring& sText)
{
    uint64_t n = 0;
    return IsStringUnsignedLong(sText, &n) ? n : 0;
}

int64_t GTextUtils::StringToLong(const std::string& sText)
{
    int64_t n = 0;
    return IsNarrowStringLong(sText, &n) ? n : 0;
}

long GTextUtils::Gstrtol(const wchar_t* pText, wchar_t** ppEnd, int nBase)
{
    return std::wcstol(pText, ppEnd, nBase);
}

unsigned long GTextUtils::Gstrtoul(const wchar_t* pText, wchar_t** ppEnd, int nBase)
{
    return std::wcstoul(pText, ppEnd, nBase);
}

bool GTextUtils::StringIsAllDigits(const cppstring& sText)
{
    // Empty text has no digit to show, so it is refused. A sign, blank or decimal point also makes
    // the answer false, which is stricter than IsStringLong.
    if (sText.empty())
        return false;
    for (const wchar_t c : sText)
        if (!IsDigit(c))
            return false;
    return true;
}

int64_t GTextUtils::HexToLong(const cppstring& sText)
{
    // A character that is no hex digit counts as a 0 digit, so the "0x" in front adds nothing:
    // "0x1f" passes through 0, 0, 1 and ends at 31. Beyond 16 digits the upper ones are shifted
    // out, and the final cast turns sixteen "f" into -1, which reverses HexToCPPString.
    uint64_t nValue = 0;
    for (const wchar_t c : sText)
    {
        uint64_t digit = 0;
        if (c >= L'0' && c <= L'9')
            digit = uint64_t(c - L'0');
        else if (c >= L'a' && c <= L'f')
            digit = uint64_t(c - L'a' + 10);
        else if (c >= L'A' && c <= L'F')
            digit = uint64_t(c - L'A' + 10);
        nValue = nValue * 16 + digit;
    }
    return int64_t(nValue);
}

// ---------------------------------------------------------------------------------------------------------
// UTF-8

cppstring GTextUtils::ConvertUTF8StringToUTF16WideString(const std::string& sUTF8)
{
    cppstring sResult;
    if (sUTF8.empty())
        return sResult;
    GCodecvtUTF8 facet;
    facet.UTF8ToUTF16(sResult, sUTF8);
    return sResult;
}

std::string GTextUtils::ConvertUTF16WideStringToUTF8String(const cppstring& sText)
{
    std::string sResult;
    if (sText.empty())
        return sResult;
    GCodecvtUTF8 facet;
    facet.UTF16ToUTF8(sResult, sText);
    return sResult;
}

cppstring GTextUtils::OddCharArrayToCPPString(const char* pBytes, std::size_t nLength)
{
    if (pBytes == nullptr)
        return cppstring();
    // The search is bounded by nLength, so a fixed-size field filled to its last byte needs no
    // terminator. A field holding "ab", a zero byte and leftovers gives "ab".
    const void* pZero = std::memchr(pBytes, 0, nLength);
    const std::size_t n = pZero ? std::size_t(static_cast<const char*>(pZero) - pBytes) : nLength;
    return ConvertUTF8StringToUTF16WideString(std::string(pBytes, n));
}

void GTextUtils::CPPStringToCharArray(const cppstring& sText, char* pBuffer, std::size_t nLength,
                                      bool bTerminate)
{
    if (pBuffer == nullptr || nLength == 0)
        return;
    const std::string sUTF8 = ConvertUTF16WideStringToUTF8String(sText);
    // strncpy pads a shorter text with zero bytes up to nLength and writes no terminator when the
    // text has nLength bytes or more. bTerminate gives up the last byte for it, so a buffer of 8
    // carries at most 7 bytes of text.
    std::strncpy(pBuffer, sUTF8.c_str(), nLength);
    if (bTerminate)
        pBuffer[nLength - 1] = '\0';
}

// ---------------------------------------------------------------------------------------------------------
// Replacement and names

cppstring GTextUtils::StringReplace(cppstring sSource, const cppstring& sFind, const cppstring& sReplace,
                                    const cppstring& sBefore, const cppstring& sAfter)
{
    // Works on its own by-value copy, so the caller's string is unchanged.
    return StringReplace(&sSource, sFind, sReplace, sBefore, sAfter);
}

cppstring GTextUtils::StringReplace(cppstring* pSource, const cppstring& sFind, const cppstring& sReplace,
                                    const cppstring& sBefore, const cppstring& sAfter)
{
    if (pSource == nullptr)
        return cppstring();
    const cppstring& s = *pSource;
    // An empty search text would be found at each position without moving on, so it counts as
    // nothing to replace.
    if (s.empty() || sFind.empty())
        return s;

    // Built in one pass: what is built so far is the text before the search position as replacing in
    // place would leave it, so an occurrence right there has the last character built (perhaps of a
    // replacement) as its left neighbour.
    cppstring sResult;
    // Everything in the source before nPos has already been carried over to sResult. The source
    // itself is only read until the final swap.
    std::size_t nPos = 0;
    bool bReplaced = false;
    while (s.size() - nPos >= sFind.size())
    {
        const std::size_t nFound = s.find(sFind, nPos);
        if (nFound == cppstring::npos)
            break;
        const std::size_t nEnd = nFound + sFind.size();
        // An empty sBefore sets no condition, and the start of the text satisfies any. This test
        // also guarantees that sResult.back() below is not called on an empty string.
        bool bBefore = sBefore.empty() || (nFound == nPos && sResult.empty());
        if (!bBefore)
        {
            // With "aXX", find "X", replace by "a" and sBefore "a", the first X follows the
            // source's "a". The second has no source text left before it, so the replacement just
            // built, again "a", is its neighbour, and the result is "aaa".
            const wchar_t cLeft = nFound > nPos ? s[nFound - 1] : sResult.back();
            bBefore = sBefore.find(cLeft) != cppstring::npos;
        }
        const bool bAfter = nEnd == s.size() || sAfter.empty() || sAfter.find(s[nEnd]) != cppstring::npos;
        if (bBefore && bAfter)
        {
            if (!bReplaced)
                sResult.reserve(s.size());
            bReplaced = true;
            sResult.append(s, nPos, nFound - nPos);
            sResult += sReplace;
        }
        else
            sResult.append(s, nPos, nEnd - nPos);
        // A refused occurrence is stepped over as a whole, so a match overlapping it is not tried.
        nPos = nEnd;
    }
    // Without a replacement the source is not touched, and the copy collected so far is dropped.
    if (!bReplaced)
        return s;
    sResult.append(s, nPos, cppstring::npos);
    pSource->swap(sResult);
    return *pSource;
}

std::string GTextUtils::AsciiStringReplace(std::string sSource, const std::string& sFind,
                                           const std::string& sReplace)
{
    if (sSource.empty() || sFind.empty())
        return sSource;
    std::string sResult;
    std::size_t nPos = 0;
    for (std::size_t nFound = sSource.find(sFind); nFound != std::string::npos;
         nFound = sSource.find(sFind, nPos))
    {
        sResult.append(sSource, nPos, nFound - nPos);
        sResult += sReplace;
        nPos = nFound + sFind.size();
    }
    // Every find moves nPos past 0, because sFind is not empty. Zero therefore means there was no
    // occurrence.
    if (nPos == 0)
        return sSource;
    sResult.append(sSource, nPos, std::string::npos);
    return sResult;
}

cppstring GTextUtils::ExtractBaseName(const cppstring& sName, int32_t* pNumber)
{
    // "Column 12" gives "Column" and 12. Only the text after the last blank is looked at, and it
    // need only begin with a number for IsStringLong to accept it. Otherwise the whole name comes
    // back with the number 0.
    int32_t nNumber = 0;
    cppstring sBase = sName;
    const std::size_t nBlank = sName.rfind(L' ');
    if (nBlank != cppstring::npos)
    {
        const cppstring sTail = sName.substr(nBlank + 1);
        if (!sTail.empty() && IsStringLong(sTail, nullptr))
        {
            sBase = sName.substr(0, nBlank);
            nNumber = int32_t(CPPStringToLong(sTail));
        }
    }
    if (pNumber)
        *pNumber = nNumber;
    return sBase;
}

cppstring GTextUtils::MatchSubString(const cppstring& sText, const cppstring& sPattern,
                                     const cppstring& sMarker)
{
    if (sMarker.size() > sPattern.size())
        return cppstring();
    const std::size_t nMarker = sPattern.find(sMarker);
    if (nMarker == cppstring::npos)
        return cppstring();
    // The marker splits the pattern into the text expected before and after the wanted part. With
    // "Run # of 9", marker "#" and the text "Run 7 of 9", the prefix ends at 4, the suffix starts
    // at 5, and "7" is returned.
    const cppstring sPrefix = sPattern.substr(0, nMarker);
    const cppstring sSuffix = sPattern.substr(nMarker + sMarker.size());

    // The prefix is taken at its first occurrence and the suffix at its last, which gives the
    // widest part between them. The prefix need not stand at the start of the text.
    const std::size_t nPrefix = sText.find(sPrefix);
    if (nPrefix == cppstring::npos)
        return cppstring();
    const std::size_t nSuffix = sSuffix.empty() ? sText.size() : sText.rfind(sSuffix);
    if (nSuffix == cppstring::npos)
        return cppstring();

    const std::size_t nStart = nPrefix + sPrefix.size();
    // If the suffix occurs only before the end of the prefix, everything after the prefix is
    // returned; this also keeps the subtraction below from wrapping.
    if (nSuffix < nStart)
        return sText.substr(nStart);
    return sText.substr(nStart, nSuffix - nStart);
}

// ---------------------------------------------------------------------------------------------------------
// Character escapes

std::vector<uint16_t> GTextUtils::kvUnicodeCharactersToEscape;
std::vector<cppstring> GTextUtils::kvOutgoingSpecialChar;
std::vector<cppstring> GTextUtils::kvOutgoingSpecialCharCode;
// Empty until GetUnicodeCharactersToEscape has run, which is why the lookup by code calls that
// method first.
std::map<uint16_t, cppstring> GTextUtils::kmNonUnicodeSpecialCharacters;

namespace
{
const cppstring kEscapeStart = L"&#";
// The codes of "<" and ">", which the escaping leaves alone when bEscapeAngleBrackets is false.
constexpr uint16_t kLessThanCode = 60;
constexpr uint16_t kGreaterThanCode = 62;

// Classification and case follow Unicode whatever locale the process runs in, so files read the
// same everywhere.
locale_t UnicodeCLocale()
{
    static const locale_t loc = []
    {
        // Where the system has no C.UTF-8 locale, the C locale takes its place, so that the _l
        // functions still get a usable handle.
        locale_t l = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(nullptr));
        return l != locale_t(nullptr) ? l : newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    }();
    return loc;
}

std::once_flag gEscapeTablesOnce;
} // namespace

const std::vector<uint16_t>& GTextUtils::GetUnicodeCharactersToEscape()
{
    // Threads that come at the same time wait until the first one has filled both tables;
    // afterwards the tables are only read here.
    std::call_once(
        gEscapeTablesOnce,
        []
        {
            // "&" first, so that the "&" of the escapes made later is not escaped again.
            kvUnicodeCharactersToEscape = {38,  176, 181, 177, 188, 189, 190, 221,
                                           253, 352, 353, 178, 171, 187, 62,  60};
            // The two tables do not hold the same codes: 183, 960, 169 and 174 have a text here
            // but are not escaped, and 38 is escaped but has no text here.
            kmNonUnicodeSpecialCharacters = {
                {176, kDegreeChar},  {181, kMuChar},         {177, kPlusOrMinusChar}, {188, kOneQuarter},
                {189, kOneHalf},     {190, kThreeQuarters},  {221, kCapYAcute},       {253, kLwYAcute},
                {352, kCapSCaron},   {353, kLwSCaron},       {178, kSuperScriptTwo},  {62, kGreaterThanChar},
                {60, kLessThanChar}, {171, kDoubleLeftChar}, {187, kDoubleRightChar}, {183, kBulletChar},
                {960, kPiChar},      {169, kCopyrightChar},  {174, kRegisteredChar},
            };
        });
    return kvUnicodeCharactersToEscape;
}

cppstring GTextUtils::GetNonUnicodeSpecialCharacterForUTF16Code(uint16_t nCode)
{
    GetUnicodeCharactersToEscape();
    const auto it = kmNonUnicodeSpecialCharacters.find(nCode);
    return it != kmNonUnicodeSpecialCharacters.end() ? it->second : cppstring();
}

cppstring GTextUtils::EncodeCharacterEscape(uint16_t nCode, bool bHexadecimal)
{
    std::wostringstream os;
    // The classic locale groups no digits, so a separator cannot get into the number. 176 gives
    // "&#176;", or "&#xb0;" in hexadecimal.
    os.imbue(std::locale::classic());
    if (bHexadecimal)
        os << L'x' << std::hex << std::nouppercase;
    os << nCode;
    return kEscapeStart + os.str() + L";";
}

uint16_t GTextUtils::GetValueFromCharacterEscape(const cppstring& sEscape)
{
    if (sEscape.size() < 4 || sEscape.compare(0, kEscapeStart.size(), kEscapeStart) != 0)
        return 0;
    cppstring sNumber = sEscape;
    // Blanks the two leading characters so that wcstoul_l skips them as white space. "&#xb0;"
    // turns into " 0xb0;", which base 0 reads as hexadecimal 176, stopping at the semicolon.
    sNumber[0] = L' ';
    sNumber[1] = L' ';
    if (sNumber[2] == L'x')
        sNumber[1] = L'0';
    const unsigned long nValue = wcstoul_l(sNumber.c_str(), nullptr, 0, UnicodeCLocale());
    // Keeps the low 16 bits: 65601 becomes 65.
    return static_cast<uint16_t>(nValue & 0xFFFFu);
}

cppstring GTextUtils::GetOSNativeCharacterForUTF16Code(uint16_t nCode)
{
    return cppstring(static_cast<wchar_t>(nCode));
}

void GTextUtils::ReplaceCharacterEscapesWithCharacters(cppstring& sText)
{
    std::size_t nPos = 0;
    for (;;)
    {
        const std::size_t nStart = sText.find(kEscapeStart, nPos);
        if (nStart == cppstring::npos)
            return;
        const std::size_t nEnd = sText.find(L';', nStart);
        if (nEnd == cppstring::npos)
            return;
        // The candidate leaves out the semicolon, while the replacement below takes one character
        // more to remove it.
        const cppstring sCandidate = sText.substr(nStart, nEnd - nStart);
        for (wchar_t c : sCandidate)
            if (Gisspace(c))
                return; // not an escape: the rest stays as written
        const cppstring sCharacter =
            GetOSNativeCharacterForUTF16Code(GetValueFromCharacterEscape(sCandidate));
        sText.replace(nStart, nEnd - nStart + 1, sCharacter);
        // The search goes on after the new character, so a decoded "&" cannot start another
        // escape. "&#38;#60;" becomes "&#60;" and not "<", which undoes exactly one round of
        // escaping.
        nPos = nStart + sCharacter.size();
    }
}

cppstring GTextUtils::ReplaceCharacterEscapesWithCharacters(const cppstring& sText)
{
    cppstring sCopy = sText;
    ReplaceCharacterEscapesWithCharacters(sCopy);
    return sCopy;
}

void GTextUtils::ReplaceCharactersWithCharacterEscapes(cppstring& sText, bool bEscapeAngleBrackets)
{
    const std::vector<uint16_t>& vCodes = GetUnicodeCharactersToEscape();
    if (!GUtils::AssertPreamble(!vCodes.empty(), __FILE__, __func__, __LINE__, L"No characters to escape"))
        return;
    for (uint16_t nCode : vCodes)
    {
        if (!bEscapeAngleBrackets && (nCode == kLessThanCode || nCode == kGreaterThanCode))
            continue;
        const wchar_t c = static_cast<wchar_t>(nCode);
        std::size_t nPos = sText.find(c);
        if (nPos == cppstring::npos)
            continue;
        // Encoded only when needed: most texts hold none of these, and a document writes thousands.
        const cppstring sEscape = EncodeCharacterEscape(nCode);
        // Moving past the inserted escape is essential for code 38: its escape starts with "&"
        // itself and would otherwise be found again without end.
        for (; nPos != cppstring::npos; nPos = sText.find(c, nPos))
        {
            sText.replace(nPos, 1, sEscape);
            nPos += sEscape.size();
        }
    }
}

cppstring GTextUtils::ReplaceCharactersWithCharacterEscapes(const cppstring& sText, bool bEscapeAngleBrackets)
{
    cppstring sCopy = sText;
    ReplaceCharactersWithCharacterEscapes(sCopy, bEscapeAngleBrackets);
    return sCopy;
}

// ---------------------------------------------------------------------------------------------------------
// Names of data objects

cppstring GTextUtils::GetValidDataWorldName(const cppstring& sName)
{
    // Removes the two things InvalidDataWorldName looks for, the separator text and double quotes.
    // A name that has nothing left, such as one made only of quotes, gets the blank-name text,
    // which is used as the resource gives it.
    cppstring sResult = sName;
    const cppstring sSeparator = QBXResourceStrings::StringValueForKey(L"IDSX_SEPARATOR");
    if (!sSeparator.empty())
        StringReplace(&sResult, sSeparator, cppstring());
    std::erase(sResult, L'"');
    if (sResult.empty())
        sResult = QBXResourceStrings::StringValueForKey(L"IDSX_BLANK_NAME");
    return sResult;
}

bool GTextUtils::InvalidDataWorldName(const cppstring& sName)
{
    const cppstring sSeparator = QBXResourceStrings::StringValueForKey(L"IDSX_SEPARATOR");
    return sName.find(sSeparator) != cppstring::npos || sName.find(L'"') != cppstring::npos;
}

// ---------------------------------------------------------------------------------------------------------
// File names and paths

namespace
{
// Both kinds count on every platform, so a path written on another system is split as well.
const wchar_t* const kFolderSeparators = L"\\/";

// The letter stored in front of a path: W for Windows, M for anything else.
wchar_t PlatformOfPreferences()
{
    return GHostServices::Get().IsPlatformWindows() ? L'W' : L'M';
}

struct SFileNameTexts
{
    cppstring sDisallowed;
    cppstring sReplacement;
    cppstring sRemoteDisallowed;
    cppstring sRemoteReplacement;
};

const SFileNameTexts& FileNameTexts()
{
    // The resources are read once, at the first use, and these copies serve all later calls.
    static const SFileNameTexts texts = []
    {
        SFileNameTexts t;
        t.sDisallowed = QBXResourceStrings::StringValueForKey(L"IDSX_DISALLOWED_FILENAME_CHARACTERS");
        t.sReplacement = QBXResourceStrings::StringValueForKey(L"IDSX_DISALLOWED_FILENAME_REPLACEMENT");
        t.sRemoteDisallowed =
            QBXResourceStrings::StringValueForKey(L"IDSX_DISALLOWED_REMOTE_SAVE_FILENAME_CHARS");
        t.sRemoteReplacement =
            QBXResourceStrings::StringValueForKey(L"IDSX_DISALLOWED_REMOTE_SAVE_FILENAME_REPLACEMENT_CHAR");
        return t;
    }();
    return texts;
}

cppstring ReplaceEachCharacter(const cppstring& sText, const cppstring& sCharacters,
                               const cppstring& sReplacement)
{
    cppstring sResult = sText;
    // Each pass works on the result of the one before, so a replacement containing a character
    // listed later is itself replaced.
    for (wchar_t c : sCharacters)
        GTextUtils::StringReplace(&sResult, cppstring(c), sReplacement);
    return sResult;
}
} // namespace

cppstring GTextUtils::GetFileFolder(const cppstring& sPath)
{
    // The separator stays on the folder: "a/b/c.txt" gives "a/b/". Joined with
    // GetFileNameAndExtension this makes the full path again.
    const std::size_t nLast = sPath.find_last_of(kFolderSeparators);
    return nLast == cppstring::npos ? cppstring() : cppstring(sPath.substr(0, nLast + 1));
}

cppstring GTextUtils::GetFileNameAndExtension(const cppstring& sPath)
{
    const std::size_t nLast = sPath.find_last_of(kFolderSeparators);
    return nLast == cppstring::npos ? sPath : cppstring(sPath.substr(nLast + 1));
}

cppstring GTextUtils::GetFileNameWithoutExtension(const cppstring& sPath)
{
    cppstring sName = GetFileNameAndExtension(sPath);
    // Cuts at the last dot only: "data.tar.gz" becomes "data.tar".
    const std::size_t nDot = sName.rfind(L'.');
    if (nDot != cppstring::npos)
        sName.erase(nDot);
    return sName;
}

cppstring GTextUtils::GetFileExtension(const cppstring& sPath)
{
    // The dot is part of the result: "b.txt" gives ".txt".
    const std::size_t nDot = sPath.rfind(L'.');
    return nDot == cppstring::npos ? cppstring() : cppstring(sPath.substr(nDot));
}

cppstring GTextUtils::TranslatePathToFile(cppstring sPath)
{
    // The letter tells TranslatePathFromFile which platform's separators the path uses; the path
    // itself is stored unchanged.
    return cppstring(PlatformOfPreferences()) + sPath;
}

cppstring GTextUtils::TranslatePathFromFile(cppstring sStoredPath)
{
    // One character can be no more than the platform letter, so there is no path to translate.
    if (sStoredPath.size() <= 1)
        return sStoredPath;
    const bool bWindows = PlatformOfPreferences() == L'W';
    // Separators change only when the path comes from the other platform. Away from Windows the
    // stored "Wa\b" becomes "a/b".
    if (bWindows && sStoredPath[0] == L'M')
        std::replace(sStoredPath.begin(), sStoredPath.end(), L':', L'\\');
    if (!bWindows && sStoredPath[0] == L'W')
        std::replace(sStoredPath.begin(), sStoredPath.end(), L'\\', L'/');
    // The letter goes last, since both tests above read it.
    sStoredPath.erase(0, 1);
    return sStoredPath;
}

double GTextUtils::GetVersionFromBaseName(const cppstring& sFileName, const cppstring& sPattern,
                                          int32_t nDivisor)
{
    const cppstring sName = GetFileNameWithoutExtension(sFileName);
    const cppstring sBase = GetFileNameWithoutExtension(sPattern);
    const std::size_t nStar = sBase.find(L'*');
    cppstring sDigits;
    // The position of the star in the pattern is used as an offset into the file name; the text
    // before it is not compared. Pattern "app*.txt" with "app125.txt" gives the digits "125", and
    // a divisor of 100 makes that 1.25. Without a star, or with too short a name, the digits are
    // empty and the result is 0.
    if (nStar != cppstring::npos && nStar < sName.size())
        sDigits = sName.substr(nStar);
    // Zero or a negative divisor counts as 1, which rules out a division by zero.
    const double fDivisor = nDivisor > 0 ? double(nDivisor) : 1.0;
    return double(CPPStringToLong(sDigits)) / fDivisor;
}

std::string GTextUtils::RemoveSameRoot(std::vector<std::string>& vPaths)
{
    // Compares all folders before any path is changed, so a mismatch at the last path still leaves
    // the vector as it was and returns an empty string. Two files in "C:\d\" are cut to their bare
    // names, and "C:\d\" is returned. Only the backslash counts as a separator here.
    std::string sRoot;
    for (const std::string& sPath : vPaths)
    {
        const std::size_t nLast = sPath.rfind('\\');
        const std::string sFolder = nLast == std::string::npos ? std::string() : sPath.substr(0, nLast + 1);
        if (sRoot.empty())
            sRoot = sFolder;
        if (sFolder != sRoot)
            return std::string();
    }
    if (!sRoot.empty())
    {
        for (std::string& sPath : vPaths)
        {
            const std::size_t nLast = sPath.rfind('\\');
            if (nLast != std::string::npos)
                sPath.erase(0, nLast + 1);
        }
    }
    return sRoot;
}

cppstring GTextUtils::CleanUpStringForFilename(const cppstring& sText)
{
    const SFileNameTexts& texts = FileNameTexts();
    return ReplaceEachCharacter(sText, texts.sDisallowed, texts.sReplacement);
}

cppstring GTextUtils::CleanUpStringForRemoteSavingFilename(const cppstring& sText)
{
    const SFileNameTexts& texts = FileNameTexts();
    return ReplaceEachCharacter(sText, texts.sRemoteDisallowed, texts.sRemoteReplacement);
}

// ---------------------------------------------------------------------------------------------------------
// Cleaning, case and small edits

cppstring GTextUtils::ParenthesizeString(const cppstring& sText)
{
    // Empty text stays empty instead of becoming a pair of brackets. Otherwise the resource is a
    // template, and the substitute text found in it gives way to sText.
    if (sText.empty())
        return cppstring();
    return StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_PARENTHESIZE_STRING"),
                         QBXResourceStrings::StringValueForKey(L"IDSX_PARENTHESIZE_STRING_SUB"), sText);
}

std::string GTextUtils::ParenthesizeNarrowString(const std::string& sText)
{
    return sText.empty() ? std::string() : "(" + sText + ")";
}

cppstring GTextUtils::FilterOutChars(const cppstring& sText, const cppstring& sChars)
{
    cppstring sResult;
    sResult.reserve(sText.size());
    for (wchar_t c : sText)
        if (sChars.find(c) == cppstring::npos)
            sResult.push_back(c);
    return sResult;
}

cppstring GTextUtils::RestrictToVisibleASCII(const cppstring& sText)
{
    // Keeps the codes 32 to 126, blank to tilde; tabs and line breaks are dropped, not turned into
    // blanks.
    cppstring sResult;
    sResult.reserve(sText.size());
    for (wchar_t c : sText)
        if (c >= 32 && c <= 126)
            sResult.push_back(c);
    return sResult;
}

cppstring GTextUtils::ConvertToUppercase(const cppstring& sText)
{
    // The result of the check is not used, so the conversion goes ahead either way.
    GUtils::AssertPreamble(GHostServices::Get().IsApplicationRunning(), __FILE__, __func__, __LINE__,
                           L"Upper case needs the application object");
    cppstring sResult = sText;
    // Works one character at a time, so the length does not change and a letter whose upper case
    // would take two characters cannot grow.
    for (wchar_t& c : sResult)
        c = static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), UnicodeCLocale()));
    return sResult;
}

bool GTextUtils::StringsEqualIgnoringCase(const cppstring& sFirst, const cppstring& sSecond)
{
    return ConvertToUppercase(sFirst) == ConvertToUppercase(sSecond);
}

void GTextUtils::TrimString(cppstring& sText, wchar_t cTrim)
{
    const std::size_t nFirst = sText.find_first_not_of(cTrim);
    if (nFirst == cppstring::npos)
    {
        sText.clear();
        return;
    }
    // The end is cut first: erasing at the front would shift the text and make positions found in
    // it invalid.
    sText.erase(sText.find_last_not_of(cTrim) + 1);
    sText.erase(0, nFirst);
}

void GTextUtils::UpTo(cppstring& sText, const cppstring& sStopChars)
{
    if (sText.empty() || sStopChars.empty())
        return;
    // The stop character goes too: "12;34" with ";" leaves "12". Without one the text stays whole.
    const std::size_t nStop = sText.find_first_of(sStopChars);
    if (nStop != cppstring::npos)
        sText.erase(nStop);
}

cppstring GTextUtils::StringStripTrailingDecimalZeros(const cppstring& sNumber)
{
    // Zeros at the end may be dropped only after a decimal point and without an exponent; in "100"
    // or "1.5E+10" they carry the value.
    if (sNumber.find(PreferencesDecimalPoint()) == cppstring::npos ||
        sNumber.find_first_of(L"Ee") != cppstring::npos)
        return sNumber;
    cppstring sResult = sNumber;
    const std::size_t nLast = sResult.find_last_not_of(L'0');
    sResult.erase(nLast == cppstring::npos ? 0 : nLast + 1);
    // "2.500" ends as "2.5", while "3.000" first becomes "3." and then loses the bare point as
    // well.
    if (!sResult.empty() && sResult.back() == PreferencesDecimalPoint())
        sResult.pop_back();
    return sResult;
}

cppstring GTextUtils::ConvertToCommaSeparatedString(const std::vector<cppstring>& vTexts)
{
    cppstring sResult;
    for (std::size_t i = 0; i < vTexts.size(); ++i)
    {
        if (i > 0)
            sResult += L", ";
        sResult += vTexts[i];
    }
    return sResult;
}

namespace
{
template <class S> void SplitAtCommas(const S& sText, std::vector<S>* pvPieces)
{
    if (pvPieces == nullptr)
        return;
    // There is always one piece more than there are commas: "a,,b" gives "a", an empty piece and
    // "b", and empty text gives one empty piece. Blanks are kept, so text joined with ", " comes
    // back with a blank in front of the later pieces.
    pvPieces->clear();
    std::size_t nStart = 0;
    for (std::size_t nComma = sText.find(','); nComma != S::npos; nComma = sText.find(',', nStart))
    {
        pvPieces->push_back(sText.substr(nStart, nComma - nStart));
        nStart = nComma + 1;
    }
    pvPieces->push_back(sText.substr(nStart));
}
} // namespace

void GTextUtils::ParseCommaSeparatedString(const cppstring& sText, std::vector<cppstring>* pvPieces)
{
    SplitAtCommas(sText, pvPieces);
}

void GTextUtils::ParseCommaSeparatedString(const std::string& sText, std::vector<std::string>* pvPieces)
{
    SplitAtCommas(sText, pvPieces);
}

// ---------------------------------------------------------------------------------------------------------
// Short formatted values

cppstring GTextUtils::ByteToBCDCPPString(uint8_t nByte)
{
    cppstring sResult;
    // The upper half comes first: 0x42 gives "42". A half above 9 is no decimal digit, so 0x4A
    // gives "4" and the question mark text.
    for (const unsigned nHalf : {unsigned(nByte >> 4), unsigned(nByte & 0x0F)})
    {
        if (nHalf > 9)
            sResult += QBXResourceStrings::StringValueForKey(L"IDSX_QUESTIONMARK");
        else
            sResult.push_back(static_cast<wchar_t>(L'0' + nHalf));
    }
    return sResult;
}

cppstring GTextUtils::RealToFileSizeString(double fBytes, bool bAllowGigabytes)
{
    // Units go by 1000, not 1024. The fraction is cut off at the end, so 1999 bytes show as 1 in
    // the kilobyte text.
    const double fMegabytes = fBytes / 1000.0 / 1000.0;
    // Before the cast to uint64_t anything from 1.8e19 up is replaced by the maximum. That limit
    // lies just under 2 to the 64th, beyond which the cast would be undefined.
    double fValue = 0.0;
    const wchar_t* pTemplate = nullptr;
    if (fMegabytes < 1.0)
    {
        fValue = fBytes / 1000.0;
        pTemplate = L"IDSX_FILE_SIZE_KB";
    }
    else if (!bAllowGigabytes || fMegabytes / 1000.0 < 1.0)
    {
        // With 1 added before the fraction is cut, 2500000 bytes become 3.5 and show as 3.
        fValue = fMegabytes + 1.0;
        pTemplate = L"IDSX_FILE_SIZE_MB";
    }
    else
    {
        fValue = fMegabytes / 1000.0;
        pTemplate = L"IDSX_FILE_SIZE_GB";
    }
    // Negative and non-finite sizes have no meaning; they show as 0 rather than wrap.
    const uint64_t nWhole = std::isfinite(fValue) && fValue > 0.0
                                ? (fValue >= 1.8e19 ? std::numeric_limits<uint64_t>::max() : uint64_t(fValue))
                                : 0;
    return StringReplace(QBXResourceStrings::StringValueForKey(pTemplate),
                         QBXResourceStrings::StringValueForKey(L"IDSX_FILE_SIZE_SUB"),
                         Size_tToCPPString(nWhole));
}

int32_t GTextUtils::RecommendedPrecisionForValue(double value)
{
    // Columns ask this of every value they take, so no stream: NaN and infinities write no point, and a
    // whole number writes nine zeros.
    if (!std::isfinite(value))
        return -1;
    if (std::trunc(value) == value)
        return 0;
    // A sign, 309 digits, the point and 9 places make 320 characters at most, so the buffer is
    // large enough for any double.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 9);
    const std::string_view sText(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t nPoint = sText.find('.');
    if (result.ec != std::errc() || nPoint == std::string_view::npos)
        return -1;
    // 0.125 is written "0.125000000"; the last character other than 0 is at 4 and the point at 1,
    // so 3 places are needed. For 1e-12 only zeros are written, the search stops at the point
    // itself, and the answer is 0.
    const std::size_t nLast = sText.find_last_not_of('0');
    return nLast <= nPoint ? 0 : int32_t(nLast - nPoint);
}

EFloatStyle GTextUtils::GetFloatStyle(bool bDecimalPlacesChosen, bool bScientificForced)
{
    // Forced scientific notation wins over chosen decimal places.
    if (bScientificForced)
        return kFloatStyleScientific;
    return bDecimalPlacesChosen ? kFloatStyleFixed : kFloatStyleSigDigits;
}

cppstring GTextUtils::GenerateShortUUIDString(std::size_t nLength)
{
    cppstring sUUID = OSGenerateUUIDString();
    // nLength is an upper limit: a shorter identifier is returned whole and not padded.
    if (sUUID.size() > nLength)
        sUUID.erase(nLength);
    return sUUID;
}

int16_t GTextUtils::AdjustTextSizeByAppPref(int16_t nSize, bool bApply, void* pPlatformTextObject)
{
    int16_t nAdjusted = nSize;
    // Large text raises small sizes in steps: 9 and 10 go to 12, 11 and 12 to 14, 13 and 14 to 16.
    // Sizes above 14 stay as they are.
    if (GHostServices::Get().IsLargeText())
    {
        if (nSize < 7)
            nAdjusted = 8;
        else if (nSize == 7)
            nAdjusted = 9;
        else if (nSize == 8)
            nAdjusted = 10;
        else if (nSize <= 10)
            nAdjusted = 12;
        else if (nSize <= 12)
            nAdjusted = 14;
        else if (nSize <= 14)
            nAdjusted = 16;
    }
    // The size is applied whether or not large text changed it.
    if (bApply)
        OSApplyTextSize(nAdjusted, pPlatformTextObject);
    return nAdjusted;
}

// ---------------------------------------------------------------------------------------------------------
// Regular expressions

namespace
{
void TraceRegexError(const std::regex_error& e, const cppstring& sText)
{
    GUtils::Trace(L"std::regex EXCEPTION " + GTextUtils::ConvertUTF8StringToUTF16WideString(e.what()) +
                      L" in expression : " + sText,
                  __FILE__, __func__, __LINE__);
}
} // namespace

bool GTextUtils::qbx_regex_match(const cppstring& sText, const std::wregex& expression)
{
    try
    {
        // regex_search is content with a match anywhere in the text; an expression that must cover
        // all of it needs its own anchors. Matching itself can throw when it grows too complex,
        // which is traced and then looks like no match.
        return std::regex_search(sText.begin(), sText.end(), expression);
    }
    catch (const std::regex_error& e)
    {
        TraceRegexError(e, sText);
        return false;
    }
}

bool GTextUtils::qbx_regex_match(const cppstring& sText, std::wsmatch& results, const std::wregex& expression)
{
    try
    {
        // results keeps iterators into sText, so the string has to outlive it and stay unchanged
        // while the matches are read. The const iterators are the kind a wsmatch holds.
        return std::regex_search(sText.cbegin(), sText.cend(), results, expression);
    }
    catch (const std::regex_error& e)
    {
        TraceRegexError(e, sText);
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Wide counterparts of the POSIX functions

std::size_t GTextUtils::Gstrlen(const wchar_t* pText)
{
    return std::wcslen(pText);
}

int GTextUtils::Gstrcmp(const wchar_t* pFirst, const wchar_t* pSecond)
{
    return std::wcscmp(pFirst, pSecond);
}

int GTextUtils::Gstrncmp(const wchar_t* pFirst, const wchar_t* pSecond, std::size_t nCount)
{
    return std::wcsncmp(pFirst, pSecond, nCount);
}

wchar_t* GTextUtils::Gstrncpy(wchar_t* pDest, const wchar_t* pSource, std::size_t nCount)
{
    // As with wcsncpy, a source of nCount characters or more leaves pDest without a terminator.
    return std::wcsncpy(pDest, pSource, nCount);
}

bool GTextUtils::Gisprint(wchar_t c)
{
    return iswprint_l(static_cast<wint_t>(c), UnicodeCLocale()) != 0;
}

bool GTextUtils::Gisalpha(wchar_t c)
{
    return iswalpha_l(static_cast<wint_t>(c), UnicodeCLocale()) != 0;
}

bool GTextUtils::Gisalnum(wchar_t c)
{
    return iswalnum_l(static_cast<wint_t>(c), UnicodeCLocale()) != 0;
}

bool GTextUtils::Gisspace(wchar_t c)
{
    return iswspace_l(static_cast<wint_t>(c), UnicodeCLocale()) != 0;
}

bool GTextUtils::Gisdigit(wchar_t c)
{
    // Codes outside 0 to 255 are answered without asking the library.
    return c >= 0 && c <= 255 && iswdigit_l(static_cast<wint_t>(c), UnicodeCLocale()) != 0;
}

double GTextUtils::Gstrtod(const cppstring& sText, wchar_t** /*ppEnd*/)
{
    // The decimal point is "." whatever the user prefers, unlike in CPPStringToReal. wcstod also
    // takes infinity words and hexadecimal forms, which ScanReal refuses.
    return wcstod_l(sText.c_str(), nullptr, UnicodeCLocale());
}

wchar_t* GTextUtils::Gstrtok(wchar_t* /*pText*/, const wchar_t* /*pDelimiters*/, wchar_t** /*ppState*/)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Gstrtok is not provided");
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Import format of text files

namespace
{
const cppstring kLineBreaks = L"\n\r";

// The two counts are kept side by side so that a caller can tell whether every word was made of
// digits: then they are equal.
struct SWordCount
{
    int32_t nWords = 0;
    int32_t nDigitWords = 0;
};

// Words between tabs or commas, up to the first empty one.
SWordCount CountWords(const cppstring& sLine)
{
    SWordCount count;
    std::wistringstream in(sLine);
    GStreamTokenizer words(in, L"\t,");
    for (cppstring sWord = words.NextToken(true); !sWord.empty(); sWord = words.NextToken(true))
    {
        ++count.nWords;
        if (GTextUtils::StringIsAllDigits(sWord))
            ++count.nDigitWords;
    }
    return count;
}
} // namespace

uint32_t GTextUtils::ParseImportFormat(std::wistream* pStream)
{
    if (pStream == nullptr)
        return kImportFormatPlainColumns;
    // Recognises a format by the texts in the first line before it looks at numbers. The lines
    // read are not given back, so a caller that wants them again has to rewind the stream.
    GStreamTokenizer lines(*pStream, kLineBreaks);
    const cppstring sFirst = lines.NextToken(true);
    if (sFirst.find(QBXResourceStrings::StringValueForKey(L"IDSX_QUORBEL_FORMAT2")) != cppstring::npos)
        return kImportFormatOwnVersion2;
    if (sFirst.find(QBXResourceStrings::StringValueForKey(L"IDSX_PM_CONFIGURATION")) != cppstring::npos)
        return kImportFormatSiblingWinVersion2;

    // Only a first line of exactly two all-digit words, such as "120,4", makes the second line
    // worth reading; any other is plain columns.
    const SWordCount first = CountWords(sFirst);
    if (first.nWords != 2 || first.nDigitWords != 2)
        return kImportFormatPlainColumns;
    const SWordCount second = CountWords(lines.NextToken(true));
    // A second line of digits only, or an empty one with both counts 0, means the first was
    // ordinary data. A line with names in it, after two numbers, marks the other format.
    return second.nDigitWords == second.nWords ? kImportFormatPlainColumns : kImportFormatSiblingMacVersion2;
}

int32_t GTextUtils::GetWordsPerLine(std::wistream* pStream)
{
    if (pStream == nullptr)
        return 0;
    // The position is noted so that the caller can read the same line again afterwards.
    const std::wistream::pos_type start = pStream->tellg();
    int32_t nWords = 0;
    {
        // The inner scope ends the tokenizer before the stream is moved back.
        GStreamTokenizer lines(*pStream, kLineBreaks);
        const cppstring sLine = lines.NextToken(true);
        if (!sLine.empty())
        {
            std::wistringstream in(sLine + L"\r");
            GStreamTokenizer words(in, L"\t,\r\n");
            // An empty token ends the count, so an empty first line gives 0 words.
            while (!words.NextToken(true).empty())
                ++nWords;
        }
    }
    // A stream that cannot tell its position reports -1; there is then nothing to go back to, and
    // it stays where reading stopped.
    if (start != std::wistream::pos_type(-1))
        pStream->seekg(start);
    return nWords;
}
