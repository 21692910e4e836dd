#include "Base/GTextUtils.h"

#include "App/GApplicationBrain.h"
#include "App/GPreferences.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GMsg.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <ios>
#include <limits>
#include <locale.h>
#include <sstream>
#include <wchar.h>
#include <wctype.h>

namespace
{
// Beyond this many places a double's exact value has only zeros; it also bounds the stream's buffer.
constexpr int32_t kMaxFormatPrecision = 1100;

// Magnitude limits of stored reals.
constexpr double kRealMax = 1e+99;
constexpr double kRealMin = 1.1e-99;

double RestrictReal(double x)
{
    if (std::isnan(x) || x == 0.0)
        return x;
    if (x > kRealMax)
        return kRealMax;
    if (x < -kRealMax)
        return -kRealMax;
    if (std::fabs(x) < kRealMin)
        return kRealMin;
    return x;
}

cppstring FormatReal(double value, const std::locale& loc, std::ios_base::fmtflags floatField,
                     int32_t nPrecision)
{
    std::wostringstream os;
    os.imbue(loc);
    os.flags(floatField | std::ios_base::uppercase);
    os.precision(nPrecision > kMaxFormatPrecision ? kMaxFormatPrecision : nPrecision);
    os << value;
    return cppstring(os.str());
}

cppstring NotANumberText()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_NOT_A_NUMBER");
}

bool HasNonZeroDigit(const cppstring& s)
{
    return s.find_first_of(L"123456789") != cppstring::npos;
}

// White space of the classic locale.
template <class C> bool IsClassicSpace(C c)
{
    return c == C(' ') || c == C('\t') || c == C('\n') || c == C('\v') || c == C('\f') || c == C('\r');
}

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
    EKind eKind = kNothing;
    double value = std::numeric_limits<double>::quiet_NaN();
    bool bWhole = false; // only white space follows the number
};

locale_t ClassicCLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

template <class C> SRealScan ScanReal(const C* p, std::size_t n)
{
    SRealScan scan;
    std::size_t i = 0;
    while (i < n && IsClassicSpace(p[i]))
        ++i;
    if (i == n)
        return scan;

    std::string sNumber;
    if (p[i] == C('+') || p[i] == C('-'))
    {
        sNumber += char(p[i]);
        ++i;
        if (i == n)
            return scan;
    }
    std::size_t nDigits = 0;
    while (i < n && IsDigit(p[i]))
    {
        sNumber += char(p[i++]);
        ++nDigits;
    }
    if (i < n && p[i] == C('.'))
    {
        sNumber += '.';
        ++i;
        while (i < n && IsDigit(p[i]))
        {
            sNumber += char(p[i++]);
            ++nDigits;
        }
    }
    if (nDigits == 0)
    {
        scan.eKind = SRealScan::kNotNumber;
        scan.value = 0.0;
        return scan;
    }
    if (i < n && (p[i] == C('e') || p[i] == C('E')))
    {
        std::size_t j = i + 1;
        std::string sExponent = "e";
        if (j < n && (p[j] == C('+') || p[j] == C('-')))
            sExponent += char(p[j++]);
        if (j < n && IsDigit(p[j]))
        {
            while (j < n && IsDigit(p[j]))
                sExponent += char(p[j++]);
            sNumber += sExponent;
            i = j;
        }
    }

    // The text is plain decimal now; strtod in the C locale rounds it correctly and gives
    // infinity beyond the double range and 0 (or a subnormal) below it.
    scan.eKind = SRealScan::kNumber;
    scan.value = strtod_l(sNumber.c_str(), nullptr, ClassicCLocale());
    while (i < n && IsClassicSpace(p[i]))
        ++i;
    scan.bWhole = i == n;
    return scan;
}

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
        if (scan.nMagnitude > (kMax - digit) / 10)
            scan.bOverflow = true;
        else
            scan.nMagnitude = scan.nMagnitude * 10 + digit;
    }
    return scan;
}

int64_t SignedValue(const SIntegerScan& scan)
{
    constexpr uint64_t kMaxPositive = uint64_t(std::numeric_limits<int64_t>::max());
    if (!scan.bNegative)
        return scan.bOverflow || scan.nMagnitude > kMaxPositive ? std::numeric_limits<int64_t>::max()
                                                                : int64_t(scan.nMagnitude);
    if (scan.bOverflow || scan.nMagnitude > kMaxPositive + 1)
        return std::numeric_limits<int64_t>::min();
    return int64_t(0 - scan.nMagnitude); // two's complement; exact also for the minimum
}

uint64_t UnsignedValue(const SIntegerScan& scan)
{
    if (scan.bOverflow)
        return std::numeric_limits<uint64_t>::max();
    return scan.bNegative ? 0 - scan.nMagnitude : scan.nMagnitude;
}

wchar_t PreferencesDecimalPoint()
{
    return GetAppBrain() ? GetAppPrefs()->GetDecimalPointChar() : L'.';
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Number to text

cppstring GTextUtils::RealToCPPString(double value, int32_t nPlaces, EFloatStyle eStyle, bool bPointForm)
{
    GPreferences* pPrefs = GetAppPrefs();
    cppstring sResult;
    if (!std::isfinite(value))
        sResult = NotANumberText();
    else
    {
        if (nPlaces < 0)
            eStyle = kFloatStyleGeneral;
        if (eStyle == kFloatStyleAutomatic)
            eStyle = nPlaces < 8 ? kFloatStyleFixed : kFloatStyleGeneral;

        const std::locale& loc = pPrefs->GetNumberLocale();
        switch (eStyle)
        {
        case kFloatStyleGeneral:
            sResult = FormatReal(value, loc, std::ios_base::fmtflags(), 12);
            break;
        case kFloatStyleFixed:
            sResult = FormatReal(value, loc, std::ios_base::fixed, nPlaces);
            // No "-0.000": a negative value that rounds to zero loses its sign.
            if (value > -1.0 && value <= 0.0 && !HasNonZeroDigit(sResult))
            {
                const std::size_t nMinus = sResult.find(L'-');
                if (nMinus != cppstring::npos)
                    sResult.erase(nMinus, 1);
            }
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
        StringReplace(&sResult, cppstring(pPrefs->GetDecimalPointChar()), L".");
    return sResult;
}

cppstring GTextUtils::RealToCPPString(double value, int32_t nPlaces, bool bFixed)
{
    return RealToCPPString(value, nPlaces, bFixed ? kFloatStyleFixed : kFloatStyleSigDigits, false);
}

cppstring GTextUtils::RealToCPPStringRoundedToSigDigits(double value, int32_t nDigits)
{
    GPreferences* pPrefs = GetAppPrefs();
    if (!std::isfinite(value))
        return NotANumberText();

    cppstring sText = FormatReal(value, pPrefs->GetNumberLocale(), std::ios_base::fmtflags(), nDigits);
    std::size_t nMantissaEnd = sText.find(L'E');
    const bool bHasExponent = nMantissaEnd != cppstring::npos;
    if (!bHasExponent)
        nMantissaEnd = sText.size();

    wchar_t cDecimalPoint = L'.';
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->Message(GMsg::kGetDecimalPointChar, &cDecimalPoint);

    const std::size_t nFirst = sText.find_first_of(L"123456789");
    if (nFirst == cppstring::npos || nFirst >= nMantissaEnd)
        return sText;

    // Only digits count, so that a grouping separator is not taken for a digit.
    int32_t nShown = 0;
    for (std::size_t i = nFirst; i < nMantissaEnd; ++i)
        if (IsDigit(sText[i]))
            ++nShown;
    if (nShown >= nDigits)
        return sText;

    cppstring sFiller;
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
    const double scale = std::pow(10.0, nPlaces);
    const double scaled = value * scale;
    // A value too large to scale has no digits left to round at those places.
    const double rounded = std::isfinite(scaled) && scale != 0.0 ? std::floor(scaled + 0.5) / scale : value;
    return RealToCPPString(rounded, 3, kFloatStyleGeneral, false);
}

cppstring GTextUtils::LongToCPPString(int64_t nValue)
{
    return cppstring(std::to_wstring(nValue));
}

cppstring GTextUtils::Size_tToCPPString(uint64_t nValue)
{
    return cppstring(std::to_wstring(nValue));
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
    uint64_t n = uint64_t(nValue);
    cppstring sDigits;
    do
    {
        sDigits.insert(sDigits.begin(), L"0123456789abcdef"[n & 15]);
        n >>= 4;
    } while (n != 0);
    return L"0x" + sDigits;
}

cppstring GTextUtils::Size_tToHex(uint64_t nValue)
{
    return cppstring(nValue < 16 ? L"0123456789abcdef"[nValue] : L'0');
}

cppstring GTextUtils::LongToHex(int64_t nValue, bool bLowByteOnly)
{
    // Signed arithmetic on purpose: every digit comes from Size_tToHex, which writes "0" out of range.
    cppstring sLow = Size_tToHex(uint64_t((nValue % 256) / 16)) + Size_tToHex(uint64_t(nValue % 16));
    if (bLowByteOnly)
        return sLow;
    return Size_tToHex(uint64_t(nValue / 4096)) + Size_tToHex(uint64_t((nValue % 4096) / 256)) + sLow;
}

// ---------------------------------------------------------------------------------------------------------
// Text to number

bool GTextUtils::IsStringRealNumber(cppstring sText, double* pValue)
{
    const wchar_t cDecimalPoint = PreferencesDecimalPoint();
    if (cDecimalPoint != L'.')
        StringReplace(&sText, cppstring(cDecimalPoint), L".");
    return IsEnglishStringRealNumber(sText, pValue);
}

bool GTextUtils::IsEnglishStringRealNumber(const cppstring& sText, double* pValue)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    bool bAccepted = false;
    if (sText != L"-" && sText != L"+")
    {
        const SRealScan scan = ScanReal(sText.data(), sText.size());
        value = scan.value;
        bAccepted = scan.eKind == SRealScan::kNumber && scan.bWhole && std::isfinite(scan.value);
        if (bAccepted)
            value = RestrictReal(value);
    }
    if (pValue)
        *pValue = value;
    return bAccepted;
}

double GTextUtils::CPPStringToReal(const cppstring& sText)
{
    double value = 0.0;
    IsStringRealNumber(sText, &value);
    return value;
}

double GTextUtils::StringToReal(const std::string& sText)
{
    const SRealScan scan = ScanReal(sText.data(), sText.size());
    return scan.eKind == SRealScan::kNumber ? scan.value : 0.0;
}

bool GTextUtils::IsStringLong(const cppstring& sText, int64_t* pValue)
{
    const SIntegerScan scan = ScanInteger(sText.data(), sText.size());
    if (pValue)
        *pValue = scan.bOK ? SignedValue(scan) : 0;
    return scan.bOK;
}

bool GTextUtils::IsStringUnsignedLong(const cppstring& sText, uint64_t* pValue)
{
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
    if (sText.empty())
        return false;
    for (const wchar_t c : sText)
        if (!IsDigit(c))
            return false;
    return true;
}

int64_t GTextUtils::HexToLong(const cppstring& sText)
{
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
    std::strncpy(pBuffer, sUTF8.c_str(), nLength);
    if (bTerminate)
        pBuffer[nLength - 1] = '\0';
}

// ---------------------------------------------------------------------------------------------------------
// Replacement and names

cppstring GTextUtils::StringReplace(cppstring sSource, const cppstring& sFind, const cppstring& sReplace,
                                    const cppstring& sBefore, const cppstring& sAfter)
{
    return StringReplace(&sSource, sFind, sReplace, sBefore, sAfter);
}

cppstring GTextUtils::StringReplace(cppstring* pSource, const cppstring& sFind, const cppstring& sReplace,
                                    const cppstring& sBefore, const cppstring& sAfter)
{
    if (pSource == nullptr)
        return cppstring();
    cppstring& s = *pSource;
    if (s.empty() || sFind.empty())
        return s;

    std::size_t nPos = 0;
    while (s.size() - nPos >= sFind.size())
    {
        const std::size_t nFound = s.find(sFind, nPos);
        if (nFound == cppstring::npos)
            break;
        const std::size_t nEnd = nFound + sFind.size();
        const bool bBefore = nFound == 0 || sBefore.empty() || sBefore.find(s[nFound - 1]) != cppstring::npos;
        const bool bAfter = nEnd == s.size() || sAfter.empty() || sAfter.find(s[nEnd]) != cppstring::npos;
        if (bBefore && bAfter)
        {
            s.replace(nFound, sFind.size(), sReplace);
            nPos = nFound + sReplace.size();
        }
        else
            nPos = nEnd;
    }
    return s;
}

std::string GTextUtils::AsciiStringReplace(std::string sSource, const std::string& sFind,
                                           const std::string& sReplace)
{
    if (sSource.empty() || sFind.empty())
        return sSource;
    std::size_t nPos = 0;
    while ((nPos = sSource.find(sFind, nPos)) != std::string::npos)
    {
        sSource.replace(nPos, sFind.size(), sReplace);
        nPos += sReplace.size();
    }
    return sSource;
}

cppstring GTextUtils::ExtractBaseName(const cppstring& sName, int32_t* pNumber)
{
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
    const cppstring sPrefix = sPattern.substr(0, nMarker);
    const cppstring sSuffix = sPattern.substr(nMarker + sMarker.size());

    const std::size_t nPrefix = sText.find(sPrefix);
    if (nPrefix == cppstring::npos)
        return cppstring();
    const std::size_t nSuffix = sSuffix.empty() ? sText.size() : sText.rfind(sSuffix);
    if (nSuffix == cppstring::npos)
        return cppstring();

    const std::size_t nStart = nPrefix + sPrefix.size();
    if (nSuffix < nStart)
        return sText.substr(nStart);
    return sText.substr(nStart, nSuffix - nStart);
}

// ---------------------------------------------------------------------------------------------------------
// Character escapes

namespace
{
const cppstring kEscapeStart = L"&#";

// Classification and case follow Unicode whatever locale the process runs in, so files read the
// same everywhere.
locale_t UnicodeCLocale()
{
    static const locale_t loc = []
    {
        locale_t l = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(nullptr));
        return l != locale_t(nullptr) ? l : newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    }();
    return loc;
}
} // namespace

uint16_t GTextUtils::GetValueFromCharacterEscape(const cppstring& sEscape)
{
    if (sEscape.size() < 4 || sEscape.compare(0, kEscapeStart.size(), kEscapeStart) != 0)
        return 0;
    cppstring sNumber = sEscape;
    sNumber[0] = L' ';
    sNumber[1] = L' ';
    if (sNumber[2] == L'x')
        sNumber[1] = L'0';
    const unsigned long nValue = wcstoul_l(sNumber.c_str(), nullptr, 0, UnicodeCLocale());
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
        const cppstring sCandidate = sText.substr(nStart, nEnd - nStart);
        for (wchar_t c : sCandidate)
            if (Gisspace(c))
                return; // not an escape: the rest stays as written
        const cppstring sCharacter =
            GetOSNativeCharacterForUTF16Code(GetValueFromCharacterEscape(sCandidate));
        sText.replace(nStart, nEnd - nStart + 1, sCharacter);
        nPos = nStart + sCharacter.size();
    }
}

cppstring GTextUtils::ReplaceCharacterEscapesWithCharacters(const cppstring& sText)
{
    cppstring sCopy = sText;
    ReplaceCharacterEscapesWithCharacters(sCopy);
    return sCopy;
}

// ---------------------------------------------------------------------------------------------------------
// Case

cppstring GTextUtils::ConvertToUppercase(const cppstring& sText)
{
    GUtils::AssertPreamble(GetAppBrain() != nullptr, __FILE__, __func__, __LINE__,
                           L"Upper case needs the application object");
    cppstring sResult = sText;
    for (wchar_t& c : sResult)
        c = static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), UnicodeCLocale()));
    return sResult;
}

// ---------------------------------------------------------------------------------------------------------
// Wide counterparts of the POSIX functions

bool GTextUtils::Gisprint(wchar_t c)
{
    return iswprint_l(static_cast<wint_t>(c), UnicodeCLocale()) != 0;
}

bool GTextUtils::Gisalpha(wchar_t c)
{
    return iswalpha_l(static_cast<wint_t>(c), UnicodeCLocale()) != 0;
}

bool GTextUtils::Gisspace(wchar_t c)
{
    return iswspace_l(static_cast<wint_t>(c), UnicodeCLocale()) != 0;
}

double GTextUtils::Gstrtod(const cppstring& sText, wchar_t** /*ppEnd*/)
{
    return wcstod_l(sText.c_str(), nullptr, UnicodeCLocale());
}
