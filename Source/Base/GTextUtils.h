#pragma once

#include "Base/QBXTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Style of a formatted real number (GTextUtils::RealToCPPString).
enum EFloatStyle : int32_t
{
    kFloatStyleGeneral = 0,    // 12 significant digits, trailing zeros dropped
    kFloatStyleFixed = 1,      // fixed places; scientific when that is shorter
    kFloatStyleSigDigits = 2,  // exactly that many significant digits
    kFloatStyleAutomatic = 3,  // fixed below 8 places, else general
    kFloatStyleScientific = 4, // d.ddddE+xx
};

// The static text toolbox: numbers to text and back, encodings, replacement.
class GTextUtils
{
public:
    GTextUtils() = delete;

    // Number to text, in the preferences' number locale.
    static cppstring RealToCPPString(double value, int32_t nPlaces = 3,
                                     EFloatStyle eStyle = kFloatStyleGeneral, bool bPointForm = false);
    static cppstring RealToCPPString(double value, int32_t nPlaces, bool bFixed);
    static cppstring RealToCPPStringRoundedToSigDigits(double value, int32_t nDigits);
    static cppstring RealToDisplayCPPString(double value, int32_t nPlaces);

    // Integers to text, classic locale.
    static cppstring LongToCPPString(int64_t nValue);
    static cppstring Size_tToCPPString(uint64_t nValue);
    static std::string LongToString(int64_t nValue);
    static std::string Size_tToString(uint64_t nValue);
    static cppstring HexToCPPString(int64_t nValue);
    static cppstring Size_tToHex(uint64_t nValue);
    static cppstring LongToHex(int64_t nValue, bool bLowByteOnly);

    // Text to number.
    static bool IsStringRealNumber(cppstring sText, double* pValue);
    static bool IsEnglishStringRealNumber(const cppstring& sText, double* pValue);
    static double CPPStringToReal(const cppstring& sText);
    static double StringToReal(const std::string& sText);
    static bool IsStringLong(const cppstring& sText, int64_t* pValue);
    static bool IsStringUnsignedLong(const cppstring& sText, uint64_t* pValue);
    static bool IsNarrowStringLong(const std::string& sText, int64_t* pValue);
    static int64_t CPPStringToLong(const cppstring& sText);
    static uint64_t CPPStringToUnsignedLong(const cppstring& sText);
    static int64_t StringToLong(const std::string& sText);
    static long Gstrtol(const wchar_t* pText, wchar_t** ppEnd, int nBase);
    static unsigned long Gstrtoul(const wchar_t* pText, wchar_t** ppEnd, int nBase);
    static bool StringIsAllDigits(const cppstring& sText);
    static int64_t HexToLong(const cppstring& sText);

    // UTF-8 at the edges.
    static cppstring ConvertUTF8StringToUTF16WideString(const std::string& sUTF8);
    static std::string ConvertUTF16WideStringToUTF8String(const cppstring& sText);
    static cppstring OddCharArrayToCPPString(const char* pBytes, std::size_t nLength);
    static void CPPStringToCharArray(const cppstring& sText, char* pBuffer, std::size_t nLength,
                                     bool bTerminate);

    // Replaces occurrences of sFind whose neighbours are in the before and after sets (an empty set allows
    // any neighbour, and the ends of the text always qualify).
    static cppstring StringReplace(cppstring sSource, const cppstring& sFind, const cppstring& sReplace,
                                   const cppstring& sBefore = cppstring(),
                                   const cppstring& sAfter = cppstring());
    static cppstring StringReplace(cppstring* pSource, const cppstring& sFind, const cppstring& sReplace,
                                   const cppstring& sBefore = cppstring(),
                                   const cppstring& sAfter = cppstring());
    static std::string AsciiStringReplace(std::string sSource, const std::string& sFind,
                                          const std::string& sReplace);

    // "Run 12" gives "Run" and 12.
    static cppstring ExtractBaseName(const cppstring& sName, int32_t* pNumber);
    // The part of sText standing where sMarker stands in sPattern.
    static cppstring MatchSubString(const cppstring& sText, const cppstring& sPattern,
                                    const cppstring& sMarker);

    // Character escapes: "&#" + decimal code + ";" (or "&#x" + lower-case hexadecimal + ";").
    static void ReplaceCharacterEscapesWithCharacters(cppstring& sText);
    static cppstring ReplaceCharacterEscapesWithCharacters(const cppstring& sText);
    // The code of an escape given without its ";"; 0 when it is none.
    static uint16_t GetValueFromCharacterEscape(const cppstring& sEscape);
    static cppstring GetOSNativeCharacterForUTF16Code(uint16_t nCode);

    // Case, by the Unicode rule of each character; needs the application object.
    static cppstring ConvertToUppercase(const cppstring& sText);

    // Wide counterparts of the POSIX functions, independent of the process's locale.
    static bool Gisprint(wchar_t c);
    static bool Gisalpha(wchar_t c);
    static bool Gisspace(wchar_t c);
    // The number at the start of the text with "." as decimal point, 0 when there is none; ppEnd is
    // never written.
    static double Gstrtod(const cppstring& sText, wchar_t** ppEnd);
};
