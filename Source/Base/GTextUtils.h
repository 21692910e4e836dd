#pragma once

#include "Base/QBXTypes.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

class GDeviceRect;

// Style of a formatted real number (GTextUtils::RealToCPPString).
enum EFloatStyle : int32_t
{
    kFloatStyleGeneral = 0,    // 12 significant digits, trailing zeros dropped
    kFloatStyleFixed = 1,      // fixed places; scientific when that is shorter
    kFloatStyleSigDigits = 2,  // exactly that many significant digits
    kFloatStyleAutomatic = 3,  // fixed below 8 places, else general
    kFloatStyleScientific = 4, // d.ddddE+xx
};

// Layouts of imported text files (GTextUtils::ParseImportFormat).
enum EImportFormat : uint32_t
{
    kImportFormatOwnVersion2 = 1,        // this program's version-2 text export
    kImportFormatSiblingMacVersion2 = 2, // the sibling analysis application's Macintosh export
    kImportFormatSiblingWinVersion2 = 3, // the same application's Windows export
    kImportFormatPlainColumns = 4,
};

// Special characters in the platform's legacy (non-Unicode) character set.
inline constexpr wchar_t kDegreeChar[] = L"\u00A1";
inline constexpr wchar_t kMuChar[] = L"\u00B5";
inline constexpr wchar_t kPlusOrMinusChar[] = L"\u00B1";
inline constexpr wchar_t kOneQuarter[] = L"1/4";
inline constexpr wchar_t kOneHalf[] = L"1/2";
inline constexpr wchar_t kThreeQuarters[] = L"3/4";
inline constexpr wchar_t kCapYAcute[] = L"Y^";
inline constexpr wchar_t kLwYAcute[] = L"y^";
inline constexpr wchar_t kCapSCaron[] = L"S^";
inline constexpr wchar_t kLwSCaron[] = L"s^";
inline constexpr wchar_t kSuperScriptTwo[] = L"^2";
inline constexpr wchar_t kGreaterThanChar[] = L">";
inline constexpr wchar_t kLessThanChar[] = L"<";
inline constexpr wchar_t kDoubleLeftChar[] = L"\u00C7";
inline constexpr wchar_t kDoubleRightChar[] = L"\u00C8";
inline constexpr wchar_t kBulletChar[] = L"\u00A5";
inline constexpr wchar_t kPiChar[] = L"\u00B9";
inline constexpr wchar_t kCopyrightChar[] = L"\u00A9";
inline constexpr wchar_t kRegisteredChar[] = L"\u00AE";
inline constexpr wchar_t kTrademarkChar[] = L"\u2122";
inline constexpr wchar_t kDeltaChar[] = L"\u00C6";
inline constexpr wchar_t kSumChar[] = L"\u00B7";
inline constexpr wchar_t kOmegaChar[] = L"\u00BD";
inline constexpr wchar_t kMathrootChar[] = L"\u00C3";
inline constexpr wchar_t kNotEqualChar[] = L"\u00AD";
inline constexpr wchar_t kIntegralChar[] = L"\u00BA";
inline constexpr wchar_t kAmpersandChar[] = L"&";
// The platform's line end (a carriage return) and the line end inside a multi-line edit control.
inline constexpr wchar_t kOSNewlineChar[] = L"\r";
inline constexpr wchar_t kOSEditControlNewLine[] = L"\n";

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
    // The same over bytes, read where they stand (the text import's fields).
    static bool IsNarrowStringRealNumber(std::string_view sText, double* pValue);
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
    // Escapes the characters of GetUnicodeCharactersToEscape; "<" and ">" only with bEscapeAngleBrackets
    // (every document writer sets it).
    static void ReplaceCharactersWithCharacterEscapes(cppstring& sText, bool bEscapeAngleBrackets);
    static cppstring ReplaceCharactersWithCharacterEscapes(const cppstring& sText, bool bEscapeAngleBrackets);
    static cppstring EncodeCharacterEscape(uint16_t nCode, bool bHexadecimal = false);
    // The code of an escape given without its ";"; 0 when it is none.
    static uint16_t GetValueFromCharacterEscape(const cppstring& sEscape);
    static cppstring GetOSNativeCharacterForUTF16Code(uint16_t nCode);
    // The escaped characters in the order they are replaced ("&" first).
    static const std::vector<uint16_t>& GetUnicodeCharactersToEscape();
    // The legacy-character-set text of a special character; empty for any other code.
    static cppstring GetNonUnicodeSpecialCharacterForUTF16Code(uint16_t nCode);

    // Names of data objects: no separator text, no double quote.
    static cppstring GetValidDataWorldName(const cppstring& sName);
    static bool InvalidDataWorldName(const cppstring& sName);

    // File names and paths; backslash and "/" both separate folders.
    static cppstring GetFileFolder(const cppstring& sPath);
    static cppstring GetFileNameAndExtension(const cppstring& sPath);
    static cppstring GetFileNameWithoutExtension(const cppstring& sPath);
    static cppstring GetFileExtension(const cppstring& sPath);
    // The stored form of a path: "M" (this platform) or "W" (Windows) and the path as that platform writes
    // it.
    static cppstring TranslatePathToFile(cppstring sPath);
    static cppstring TranslatePathFromFile(cppstring sStoredPath);
    // The number standing where "*" stands in the pattern, divided by nDivisor ("fw_*.bin", "fw_123.bin",
    // 100 give 1.23).
    static double GetVersionFromBaseName(const cppstring& sFileName, const cppstring& sPattern,
                                         int32_t nDivisor);
    // The folder (backslash separated) that all paths share, removed from each; empty and nothing changed
    // when they differ.
    static std::string RemoveSameRoot(std::vector<std::string>& vPaths);
    static cppstring CleanUpStringForFilename(const cppstring& sText);
    static cppstring CleanUpStringForRemoteSavingFilename(const cppstring& sText);

    // Cleaning, case and small edits.
    static cppstring ParenthesizeString(const cppstring& sText);
    static std::string ParenthesizeNarrowString(const std::string& sText);
    static cppstring FilterOutChars(const cppstring& sText, const cppstring& sChars);
    static cppstring RestrictToVisibleASCII(const cppstring& sText);
    // Case, by the Unicode rule of each character; needs the application object.
    static cppstring ConvertToUppercase(const cppstring& sText);
    static bool StringsEqualIgnoringCase(const cppstring& sFirst, const cppstring& sSecond);
    static void TrimString(cppstring& sText, wchar_t cTrim);
    // Cuts the text before its first stop character.
    static void UpTo(cppstring& sText, const cppstring& sStopChars);
    static cppstring StringStripTrailingDecimalZeros(const cppstring& sNumber);
    static cppstring ConvertToCommaSeparatedString(const std::vector<cppstring>& vTexts);
    // The pieces between commas, untrimmed; the piece after the last comma is always added.
    static void ParseCommaSeparatedString(const cppstring& sText, std::vector<cppstring>* pvPieces);
    static void ParseCommaSeparatedString(const std::string& sText, std::vector<std::string>* pvPieces);

    // Short formatted values.
    static cppstring ByteToBCDCPPString(uint8_t nByte);
    // Decimal units (1000, not 1024).
    static cppstring RealToFileSizeString(double fBytes, bool bAllowGigabytes);
    // Decimals worth showing of the value written with nine decimals; -1 for NaN and infinities.
    static int32_t RecommendedPrecisionForValue(double value);
    static EFloatStyle GetFloatStyle(bool bDecimalPlacesChosen, bool bScientificForced);
    static cppstring GenerateShortUUIDString(std::size_t nLength);
    // The size for the preferences' large-text setting; applied to the platform text object with bApply.
    static int16_t AdjustTextSizeByAppPref(int16_t nSize, bool bApply, void* pPlatformTextObject);
    static GDeviceRect GetBestRectForText(const cppstring& sText, const GDeviceRect& bounds,
                                          int32_t nLineHeight, int32_t nMinWidth);

    // Regular expressions: true when the expression matches somewhere in the text. An error of the
    // expression library is traced and gives false.
    static bool qbx_regex_match(const cppstring& sText, const std::wregex& expression);
    static bool qbx_regex_match(const cppstring& sText, std::wsmatch& results, const std::wregex& expression);
    // The results would point into a destroyed text.
    static bool qbx_regex_match(const cppstring&& sText, std::wsmatch& results,
                                const std::wregex& expression) = delete;

    // Wide counterparts of the POSIX functions; classification is by Unicode, independent of the
    // process's locale.
    static std::size_t Gstrlen(const wchar_t* pText);
    static int Gstrcmp(const wchar_t* pFirst, const wchar_t* pSecond);
    static int Gstrncmp(const wchar_t* pFirst, const wchar_t* pSecond, std::size_t nCount);
    static wchar_t* Gstrncpy(wchar_t* pDest, const wchar_t* pSource, std::size_t nCount);
    static bool Gisprint(wchar_t c);
    static bool Gisalpha(wchar_t c);
    static bool Gisalnum(wchar_t c);
    static bool Gisspace(wchar_t c);
    // Digits of codes up to 255 only.
    static bool Gisdigit(wchar_t c);
    static constexpr bool IsEOF(int32_t c) { return c == -1; }
    static constexpr int32_t GEOF() { return -1; }
    // The number at the start of the text with "." as decimal point, 0 when there is none; ppEnd is
    // never written.
    static double Gstrtod(const cppstring& sText, wchar_t** ppEnd);
    // Not provided: a failed assertion, null.
    static wchar_t* Gstrtok(wchar_t* pText, const wchar_t* pDelimiters, wchar_t** ppState);

    // Import format of a text file read into a stream (GTextUtils import formats).
    static uint32_t ParseImportFormat(std::wistream* pStream);
    // The words of the first line from the read position, which is restored.
    static int32_t GetWordsPerLine(std::wistream* pStream);

    // The characters that outgoing text carries as character codes ("&", ">", "<"), and those codes,
    // paired by index; the platform half fills them on first use.
    static std::vector<cppstring> kvOutgoingSpecialChar;
    static std::vector<cppstring> kvOutgoingSpecialCharCode;

    // Platform half.
    static void OSApplyTextSize(int16_t nSize, void* pPlatformTextObject);
    static cppstring OSGenerateUUIDString();
    static int32_t OSGetTextLength(const cppstring& sText);
    // Reads up to the next line feed (consumed, not kept) and drops every carriage return from the line;
    // false when nothing could be read. A last line without an end still counts.
    static bool OSGetLine(std::wistream* pStream, cppstring* pLine);
    // Every line end made this machine's line feed: "\n\n\r", then "\r\n", then every other "\r" becomes
    // "\n".
    static cppstring OSConvertReturnLineFeed(cppstring sText);
    // Every "\n\r" becomes "\n".
    static cppstring OSReplace2CharReturnWith1Char(const cppstring& sText);
    // Texts already have the byte order of the PC.
    static void OSMakeWideStringPCByteOrder(cppstring* pText);
    static std::vector<cppstring>& GetOSOutgoingSpecialChars();
    static std::vector<cppstring>& GetOSOutgoingSpecialCharCodes();
    // The plain-text clipboard, emptied first when asked; otherwise entries of other types stay beside the
    // text. False when the clipboard cannot hold the text.
    static bool OSTextDataToClipboard(const cppstring& sText, bool bClearFirst);
    // The length is not written.
    static bool OSIsTextClipDataAvailable(long* pLength);
    // False, and the empty text, when the clipboard offers no text.
    static bool OSGetTextClipData(cppstring* pText);
    // Styled text is not exchanged on this platform: all false.
    static bool OSStyledTextToClipboard(const cppstring& sText, bool bClearFirst);
    static bool OSIsStyledTextClipDataAvailable(long* pLength);
    static bool OSGetStyledTextClipData(cppstring* pText);

private:
    static std::vector<uint16_t> kvUnicodeCharactersToEscape;
    static std::map<uint16_t, cppstring> kmNonUnicodeSpecialCharacters;
};
