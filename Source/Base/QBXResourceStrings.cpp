/*
 * Loads quoted key and value lines from the support folder into one flat list of texts, cleans
 * them, and serves them by key, by position or as numbers. A lookup that finds the list empty runs
 * the load, and a flag keeps lookups made during the load from starting another. Positions matter:
 * function and constant names are runs of neighbouring entries, and each local run is paired with
 * its English twin to translate formula texts. Reading a file or freeing the table raises
 * stringsGeneration, which makes the translation caches rebuild on their next use.
 */
#include "Base/QBXResourceStrings.h"

#include "Base/GHostServices.h"
#include "Base/GNameScanner.h"
#include "Base/GQBXStream.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXLocalizableSensorStrings.h"
#include "FileFormat/GFileRef.h"
#include "FileFormat/GQBXStreambuf.h"

#include <atomic>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <istream>
#include <mutex>

// Entries are only appended until the whole list is freed, so a position kept in stringIndices
// stays valid and follows the order of lines in the files.
std::vector<cppstring> QBXResourceStrings::stringData;
std::map<cppstring, uint64_t> QBXResourceStrings::stringIndices;
// FreeResourceStrings does not clear this cache: a number once handed out keeps its value after a
// reload.
std::map<cppstring, double> QBXResourceStrings::stringToReal;

namespace
{
// Set while the files are read and cleaned: lookups then never start another load.
bool gbLoading = false;
// Set while a missing key is being shown, so that the box's own lookups cannot show another.
std::atomic<bool> gbShowingBadKey{false};
// Worker threads fill the number cache too.
std::mutex gRealCacheMutex;

// Reference chains deeper than this are cycles or runaway growth.
constexpr int kMaxEmbeddedExpansions = 64;

void ReplaceAll(cppstring& sText, const cppstring& sFind, const cppstring& sReplace)
{
    if (!sFind.empty())
        GTextUtils::StringReplace(&sText, sFind, sReplace);
}

void EnsureLoaded()
{
    // The flag matters while the list is still empty: a message box shown during the load may look
    // up its own texts, which would otherwise enter the load again.
    if (QBXResourceStrings::stringData.empty() && !gbLoading)
        QBXResourceStrings::OSInitResourceStrings();
}

void ShowProblem(const cppstring& sText)
{
    // The exchange tests and sets in one step, so when two threads have a problem at once, one
    // shows its box and the other's message is dropped.
    if (gbShowingBadKey.exchange(true))
        return;
    GUtils::MessageBox(sText);
    gbShowingBadKey.store(false);
}

void ReportBadKey(const cppstring& sKey)
{
    GUtils::Trace(L"Bad Key: " + sKey, __FILE__, __func__, __LINE__);
    ShowProblem(L"Error finding text string for key: " + sKey + L"\nSupport Folder: " +
                GUtils::OSGetSupportFolder() + L"\nYour installation support files may need to be updated.");
}

// The key: the line up to its first blank or tab.
cppstring KeyOfLine(const cppstring& sLine)
{
    const std::size_t nEnd = sLine.find_first_of(L" \t");
    return nEnd == cppstring::npos ? sLine : cppstring(sLine.substr(0, nEnd));
}

// Cuts the line at the first // outside quotes. Each step looks one character ahead, so that a
// quote is judged together with the character before it and an escaped quote does not switch the
// state. From K "a//b" // c this leaves K "a//b" and a blank.
void RemoveComment(cppstring& sLine)
{
    if (sLine.size() < 2)
        return;
    bool bInQuotes = false;
    for (std::size_t i = 0; i + 1 < sLine.size(); ++i)
    {
        if (sLine[i + 1] == L'"' && sLine[i] != L'\\')
            bInQuotes = !bInQuotes;
        if (!bInQuotes && sLine[i] == L'/' && sLine[i + 1] == L'/')
        {
            sLine.erase(i);
            return;
        }
    }
}

void ReplaceValueEscapes(cppstring& sValue)
{
    ReplaceAll(sValue, L"\\\"", L"\"");
    ReplaceAll(sValue, L"\\n", L"\n");
    ReplaceAll(sValue, L"\\t", L"\t");
    ReplaceAll(sValue, L"\\\\", L"\\");
}

// The raw value of a key as read, without loading or reporting.
cppstring RawValue(const wchar_t* pKey)
{
    const auto it = QBXResourceStrings::stringIndices.find(pKey);
    if (it == QBXResourceStrings::stringIndices.end() || it->second >= QBXResourceStrings::stringData.size())
        return cppstring();
    return QBXResourceStrings::stringData[it->second];
}

// The sensor-strings file fills its own table in the same pass.
bool SensorStringsFileOpens(const cppstring& sPath)
{
    return QBXLocalizableSensorStrings::ReadStringsFromFile(sPath);
}
} // namespace

cppstring QBXResourceStrings::StringValueForKey(const wchar_t* pKey)
{
    EnsureLoaded();
    const cppstring sKey = pKey != nullptr ? pKey : L"";
    const auto it = stringIndices.find(sKey);
    if (it == stringIndices.end())
    {
        ReportBadKey(sKey);
        return sKey;
    }
    if (it->second >= stringData.size())
        return cppstring();
    return stringData[it->second];
}

cppstring QBXResourceStrings::StringValueForKeyOrDefault(const wchar_t* pKey, const cppstring& sDefault)
{
    EnsureLoaded();
    const cppstring sKey = pKey != nullptr ? pKey : L"";
    const auto it = stringIndices.find(sKey);
    if (it == stringIndices.end())
    {
        GUtils::Trace(L"Bad Key with default value: " + sKey, __FILE__, __func__, __LINE__);
        return sDefault;
    }
    if (it->second >= stringData.size())
        return cppstring();
    return stringData[it->second];
}

std::string QBXResourceStrings::GetNarrowStringByKey(const wchar_t* pKey)
{
    EnsureLoaded();
    const cppstring sKey = pKey != nullptr ? pKey : L"";
    const auto it = stringIndices.find(sKey);
    // Tested first, because the end iterator must not be read. Both failures return the key in
    // UTF-8, whereas StringValueForKey returns an empty text for a bad index.
    const bool bMissing = it == stringIndices.end();
    if (bMissing || it->second >= stringData.size())
    {
        const cppstring sProblem =
            sKey + (bMissing ? L": Bad key (not found)" : L": Bad key (index too big)");
        GUtils::Trace(sProblem, __FILE__, __func__, __LINE__);
        ShowProblem(sProblem);
        return GTextUtils::ConvertUTF16WideStringToUTF8String(sKey);
    }
    return GTextUtils::ConvertUTF16WideStringToUTF8String(stringData[it->second]);
}

uint64_t QBXResourceStrings::GetStringIndexByKey(const wchar_t* pKey)
{
    EnsureLoaded();
    const cppstring sKey = pKey != nullptr ? pKey : L"";
    const auto it = stringIndices.find(sKey);
    if (it == stringIndices.end())
    {
        GUtils::Trace(L"Key: {" + sKey + L"} not found in resource strings)", __FILE__, __func__, __LINE__);
        return kNotFound;
    }
    return it->second;
}

cppstring QBXResourceStrings::GetStringByIndex(uint64_t nIndex)
{
    EnsureLoaded();
    if (nIndex >= stringData.size())
    {
        GUtils::Trace(L"Bad Index: " + GTextUtils::Size_tToCPPString(nIndex), __FILE__, __func__, __LINE__);
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Resource string index out of range");
        return cppstring();
    }
    return stringData[nIndex];
}

// The lock is not held over the load, which reads files and may show a box. Two threads can
// therefore work out the same key at once; emplace keeps the first result and gives it to both.
// Defaults are cached too: if the first call passes 5 for a missing key, a later call passing 7
// also gets 5.
double QBXResourceStrings::GetRealFromStringsFile(const cppstring& sKey, double fDefault)
{
    {
        std::lock_guard<std::mutex> lock(gRealCacheMutex);
        const auto it = stringToReal.find(sKey);
        if (it != stringToReal.end())
            return it->second;
    }

    EnsureLoaded();
    double fValue = fDefault;
    if (stringIndices.find(sKey) == stringIndices.end())
    {
        // The coded default stands in: a key's own text would read as no number at all.
        GUtils::Trace(L"Bad Key with default value: " + sKey, __FILE__, __func__, __LINE__);
    }
    else
    {
        fValue = GTextUtils::CPPStringToReal(StringValueForKey(sKey.c_str()));
        if (!std::isfinite(fValue))
            fValue = fDefault;
    }

    std::lock_guard<std::mutex> lock(gRealCacheMutex);
    // A thread that got here first has fixed the number.
    return stringToReal.emplace(sKey, fValue).first->second;
}

// Each round takes the first reference, replaces all its occurrences with the key's text and
// searches again from the start, so references in the inserted text are expanded too. If the text
// of IDSX_A is x followed by a reference to IDSX_B, and IDSX_B holds y, a reference to IDSX_A ends
// as xy after two rounds.
cppstring QBXResourceStrings::ReplaceEmbeddedKeys(const cppstring& sText)
{
    cppstring sResult = sText;
    for (int nExpansions = 0;; ++nExpansions)
    {
        const std::size_t nStart = sResult.find(L"<IDSX_");
        if (nStart == cppstring::npos)
            break;
        const std::size_t nEnd = sResult.find(L'>', nStart);
        if (nEnd == cppstring::npos)
            break;
        // A key whose text refers to itself would never run out of references; after 64 rounds the
        // text is returned as far as it got.
        if (nExpansions >= kMaxEmbeddedExpansions)
        {
            GUtils::Trace(L"Embedded key references nested too deeply: " + sText, __FILE__, __func__,
                          __LINE__);
            break;
        }
        const cppstring sToken = sResult.substr(nStart, nEnd - nStart + 1);
        const cppstring sKey = sToken.substr(1, sToken.size() - 2);
        const cppstring sValue = StringValueForKey(sKey.c_str());
        ReplaceAll(sResult, sToken, sValue);
    }
    return sResult;
}

// Appends to the table without clearing it. A file that cannot be opened changes nothing; a read
// error midway returns false but leaves the entries read so far.
bool QBXResourceStrings::ReadStringsFromFile(const cppstring& sPath)
{
    GFileRef file(sPath);
    file.SetEncoding(kEncodingUTF8);
    if (!file.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeText) ||
        file.GetIStream() == nullptr)
        return false;
    // A file saved by an editor may begin with a byte-order mark, which must not become part of the
    // first key.
    file.GetStream()->rdbuf()->SetMarkState(0);

    std::wistream& in = *file.GetIStream();
    std::wstring sRead;
    while (std::getline(in, sRead, L'\n'))
    {
        cppstring sLine = sRead;
        RemoveComment(sLine);
        if (sLine.empty())
            continue;
        const cppstring sKey = KeyOfLine(sLine);
        if (sKey.find(L"IDSX") == cppstring::npos && sKey.find(L"LINUXSX_") == cppstring::npos)
            continue;
        const std::size_t nFirst = sLine.find(L'"');
        if (nFirst == cppstring::npos)
            continue;
        // The last quote ends the value, so escaped quotes inside belong to it: in IDSX_A "x
        // \"y\"" the outer quotes are at 7 and 15, and the seven characters between them become x
        // "y". A carriage return at the end of the line falls outside.
        const std::size_t nLast = sLine.rfind(L'"');
        if (nLast == nFirst)
        {
            // The strings files are part of the installation: a broken entry means a broken installation.
            GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__,
                                   L"Unterminated value in strings file " + sPath + L": " + sKey);
            continue;
        }
        cppstring sValue = sLine.substr(nFirst + 1, nLast - nFirst - 1);
        ReplaceValueEscapes(sValue);
        // A key met again points to the newer entry, while the old text keeps its slot so that no
        // position shifts.
        stringIndices[sKey] = stringData.size();
        stringData.push_back(sValue);
    }
    ++stringsGeneration;
    const bool bToEnd = in.eof() && !in.bad();
    file.OSCloseFStream();
    return bToEnd;
}

// Runs after the cleaning loop, so that the filter texts and the parts searched for in them have
// had the same replacements. If the target were *.a;*.b and the tight one *.a, the text
// *.a;*.b|*.a would go through ####|*.a, ####|@@@@ and *.a;*.b|@@@@, and only its last part would
// become the all-types text.
void QBXResourceStrings::PostReadStringFixUp()
{
    static const wchar_t* const kFilterKeys[] = {
        L"IDSX_NATIVE_FILE_OPEN_FILTER_PB",   L"IDSX_NATIVE_FILE_OPEN_FILTER_KX",
        L"IDSX_NATIVE_FILE_OPEN_FILTER_PM",   L"IDSX_NATIVE_FILE_SAVE_FILTER_PB",
        L"IDSX_NATIVE_FILE_SAVE_FILTER_KX",   L"IDSX_NATIVE_FILE_SAVE_FILTER_PM",
        L"IDSX_NATIVE_FILE_IMPORT_FILTER_KX", L"IDSX_NATIVE_FILE_IMPORT_FILTER_PB",
        L"IDSX_NATIVE_FILE_IMPORT_FILTER_PM",
    };
    const cppstring sTarget = StringValueForKey(L"IDSX_PMBL_TARGET_FILTER");
    const cppstring sTightTarget = StringValueForKey(L"IDSX_PMBL_TARGET_FILTER_TIGHT");
    const cppstring sAllTight = StringValueForKey(L"IDSX_ALL_PMBL_TYPES_TIGHT");
    for (const wchar_t* pKey : kFilterKeys)
    {
        const auto it = stringIndices.find(pKey);
        if (it == stringIndices.end() || it->second >= stringData.size())
        {
            ReportBadKey(pKey);
            continue;
        }
        cppstring sValue = stringData[it->second];
        // The plain target filter is shielded while the tight one becomes the all-types filter.
        ReplaceAll(sValue, sTarget, L"####");
        ReplaceAll(sValue, sTightTarget, L"@@@@");
        ReplaceAll(sValue, L"####", sTarget);
        ReplaceAll(sValue, L"@@@@", sAllTight);
        stringData[it->second] = sValue;
    }
}

// The reading order decides which file wins for a repeated key: UserSettings over EnglishStrings
// over LocalizableStrings. Nothing is cleared first; FreeResourceStrings empties the table, and
// the next lookup loads it again.
void QBXResourceStrings::OSInitResourceStrings()
{
    const int64_t nStart = GTimeUtils::OSGetTimeStamp();
    gbLoading = true;

    const cppstring sFolder = GUtils::OSGetSupportFolder();
    const cppstring sLocalizable = sFolder + L"LocalizableStrings.txt";
    const cppstring sEnglish = sFolder + L"EnglishStrings.txt";
    const cppstring sUser = sFolder + L"UserSettings.txt";
    const cppstring sSensor = sFolder + L"LocalizableSensorStrings.txt";

    const bool bLocalizable = ReadStringsFromFile(sLocalizable);
    const bool bEnglish = ReadStringsFromFile(sEnglish);
    const bool bUser = ReadStringsFromFile(sUser);
    const bool bSensor = SensorStringsFileOpens(sSensor);
    if (!bLocalizable || !bEnglish || !bUser || !bSensor)
    {
        // The box names one file even if several fail. A failure of the sensor strings alone shows
        // no box and leaves only the assertion below.
        const cppstring* pFailed = !bLocalizable ? &sLocalizable
                                   : !bUser      ? &sUser
                                   : !bEnglish   ? &sEnglish
                                                 : nullptr;
        if (pFailed != nullptr)
        {
            // The box's button title may be missing too; that must not become a box of its own.
            const bool bWasShowing = gbShowingBadKey.exchange(true);
            GUtils::MessageBox(L"Error opening support file: " + *pFailed +
                               L"\nYour installation may be corrupted. Please reinstall this software.");
            gbShowingBadKey.store(bWasShowing);
        }
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Cannot read the strings files");
        // Texts already read stay in the table without the cleaning below; as long as there are
        // some, EnsureLoaded does not try again.
        gbLoading = false;
        return;
    }

    // Copied before the loop, because the loop rewrites the entries that hold these substitutes as
    // well. An absent key gives an empty text, and ReplaceAll skips an empty search text.
    const cppstring sAmpersand = RawValue(L"IDSX_AMPERSAND_SUB");
    const cppstring sOKDone = RawValue(L"IDSX_OK_DONE_SUB");
    const cppstring sDoneReplacement = RawValue(L"IDSX_DONE_REPLACEMENT");
    const cppstring sAppNameSub = RawValue(L"IDSX_APPNAME_SUB");
    const cppstring sProductName = GHostServices::Get().GetApplicationName();
    // The reference into stringData has to stay valid during the loop: ReplaceEmbeddedKeys only
    // reads the list, and gbLoading bars a nested load that would append to it.
    for (cppstring& sValue : stringData)
    {
        cppstring sClean = sValue;
        // 153 is the trademark sign in Windows-1252 but a control character in Unicode, so this
        // escape is replaced before the general pass can take its number as a code point.
        ReplaceAll(sClean, L"&#153;", L"\u2122");
        GTextUtils::ReplaceCharacterEscapesWithCharacters(sClean);
        ReplaceAll(sClean, sAmpersand, cppstring());
        ReplaceAll(sClean, L"...", L"\u2026");
        ReplaceAll(sClean, sAppNameSub, sProductName);
        ReplaceAll(sClean, L"&euro;", L"\u20AC");
        ReplaceAll(sClean, sOKDone, sDoneReplacement);
        sValue = ReplaceEmbeddedKeys(sClean);
    }
    PostReadStringFixUp();
    gbLoading = false;

    const int64_t nElapsed = GTimeUtils::OSGetTimeStamp() - nStart;
    GUtils::Trace(L"Init: Reading strings file: " +
                  GTextUtils::Size_tToCPPString(static_cast<uint64_t>(nElapsed)) + L" ms\r");
}

void QBXResourceStrings::FreeResourceStrings()
{
    // The map goes together with the list, since its positions would point at nothing. The raised
    // generation makes each translation cache rebuild, and so reload the files, on its next use.
    stringData.clear();
    stringIndices.clear();
    ++stringsGeneration;
}

// ---------------------------------------------------------------------------------------------------------
// Local and English names of functions and constants

namespace
{
const cppstring kPlaceholderMark = L"!@#$%^&:|";

// A run of local names from sFirstKey up to sEndKey, and its English twin from sEnglishKey.
struct SNameRun
{
    const wchar_t* pFirstKey;
    const wchar_t* pEndKey;
    const wchar_t* pEnglishKey;
};

// The end key is the entry after the last name and is not translated itself. The English run must
// list the same names in the same order, as pairs are formed by position alone.
const SNameRun kFunctionNames = {L"IDSX_sin", L"IDSX_last_function", L"IDSX_sin_ENGLISH"};
const SNameRun kConstantNames = {L"IDSX_PI", L"IDSX_USER_PARAMETER_LAST", L"IDSX_PI_ENGLISH"};

std::vector<TranslationPair> BuildPairs(const SNameRun& run, bool bSortByEnglish)
{
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(run.pFirstKey);
    if (nFirst == QBXResourceStrings::kNotFound)
        return {};
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(run.pEndKey);
    const uint64_t nEnglish = QBXResourceStrings::GetStringIndexByKey(run.pEnglishKey);
    return QBXResourceStrings::CreateTranslationPairsFromIndexedStrings(nFirst, nEnd, nEnglish,
                                                                        bSortByEnglish);
}

// The pairs of one direction, built again when the strings were read again, with their one-scan form.
struct SPairCache
{
    std::vector<TranslationPair> m_vPairs;
    uint64_t m_nGeneration = 0;
    GNameScanner m_scanner;
    std::vector<cppstring> m_vTargets;
    // Whether no source or target name can form or match a placeholder's characters (see Translate).
    bool m_bScannable = false;
};

bool HasMarkCharacter(const cppstring& sName)
{
    return sName.find_first_of(kPlaceholderMark) != cppstring::npos;
}

// An empty range does not count as digits, so two names that touch, as in sincos, do not force the
// slower passes.
bool IsDigits(const cppstring& sText, std::size_t nFrom, std::size_t nTo)
{
    for (std::size_t i = nFrom; i < nTo; ++i)
        if (sText[i] < L'0' || sText[i] > L'9')
            return false;
    return nTo > nFrom;
}

void BuildCache(SPairCache& cache, const SNameRun& run, bool bFromEnglish, bool bShortNamesBeforeParenthesis)
{
    cache.m_vPairs = BuildPairs(run, bFromEnglish);
    // Taken after BuildPairs, which may itself trigger the load and raise the count; an earlier
    // copy would make the new cache look stale at once.
    cache.m_nGeneration = QBXResourceStrings::stringsGeneration;
    std::vector<GNameScanner::SName> vNames;
    cache.m_vTargets.clear();
    cache.m_bScannable = true;
    for (const TranslationPair& pair : cache.m_vPairs)
    {
        const cppstring& sSource = bFromEnglish ? pair.m_sEnglishName : pair.m_sLocalName;
        const cppstring& sTarget = bFromEnglish ? pair.m_sLocalName : pair.m_sEnglishName;
        // A one-letter local name is a call only before "(" or at the end of the text.
        const bool bCallOnly = bShortNamesBeforeParenthesis && sSource.size() < 2;
        // Entered even when the source is empty, because the scanner's name numbers serve as
        // indices into both m_vPairs and m_vTargets.
        vNames.push_back({sSource, bCallOnly ? cppstring(L"(") : cppstring()});
        cache.m_vTargets.push_back(sTarget);
        if (!sSource.empty() && (HasMarkCharacter(sSource) || IsDigits(sSource, 0, sSource.size()) ||
                                 HasMarkCharacter(sTarget) || IsDigits(sTarget, 0, sTarget.size())))
            cache.m_bScannable = false;
    }
    cache.m_scanner = GNameScanner(vNames);
    cache.m_bScannable = cache.m_bScannable && cache.m_scanner.IsUsable();
}

// The Part's two passes through placeholders, so that a replaced name is never matched by a later one.
cppstring TranslateInPasses(const cppstring& sText, const SPairCache& cache, bool bFromEnglish,
                            bool bShortNamesBeforeParenthesis)
{
    // If pair 0 turned a into b and pair 1 turned b into a, replacing directly would change a to b
    // and back again. Through placeholders a+b becomes M0M+M1M, with M for the mark, and then b+a.
    const std::vector<TranslationPair>& vPairs = cache.m_vPairs;
    cppstring sResult = sText;
    // Most names occur nowhere: they are skipped without making their placeholders.
    std::vector<bool> vReplaced(vPairs.size(), false);
    for (std::size_t i = 0; i < vPairs.size(); ++i)
    {
        const cppstring& sSource = bFromEnglish ? vPairs[i].m_sEnglishName : vPairs[i].m_sLocalName;
        if (sSource.empty())
            continue;
        if (sResult.find(sSource) == cppstring::npos)
            continue;
        vReplaced[i] = true;
        const cppstring sPlaceholder = QBXResourceStrings::GetReplacementString(i);
        if (bShortNamesBeforeParenthesis && sSource.size() < 2)
            GTextUtils::StringReplace(&sResult, sSource, sPlaceholder, cppstring(), L"(");
        else
            GTextUtils::StringReplace(&sResult, sSource, sPlaceholder);
    }
    for (std::size_t i = 0; i < vPairs.size(); ++i)
    {
        if (!vReplaced[i])
            continue;
        const cppstring& sTarget = bFromEnglish ? vPairs[i].m_sLocalName : vPairs[i].m_sEnglishName;
        GTextUtils::StringReplace(&sResult, QBXResourceStrings::GetReplacementString(i), sTarget);
    }
    return sResult;
}

// All names in one scan, where that gives what the two passes give: when no name holds a character of
// the placeholders' mark or is all digits (so none matches into a placeholder or becomes one), the text
// holds no mark, and no two replaced names have only digits between them (the second pass would take
// the marks around those digits for a placeholder).
cppstring Translate(const cppstring& sText, SPairCache& cache, const SNameRun& run, bool bFromEnglish,
                    bool bShortNamesBeforeParenthesis)
{
    if (cache.m_vPairs.empty() || cache.m_nGeneration != QBXResourceStrings::stringsGeneration)
        BuildCache(cache, run, bFromEnglish, bShortNamesBeforeParenthesis);
    if (!cache.m_bScannable || sText.find(kPlaceholderMark) != cppstring::npos)
        return TranslateInPasses(sText, cache, bFromEnglish, bShortNamesBeforeParenthesis);
    const std::vector<GNameScanner::SFound> vFound = cache.m_scanner.Find(sText);
    bool bSame = true;
    for (std::size_t k = 0; k < vFound.size(); ++k)
    {
        // With sin as pair 0 and cos as pair 1, the passes turn sin5cos into M0M5M1M, with M for
        // the mark, and would read the middle M5M as pair 5 if that pair had been replaced too.
        // Such a text goes through the passes to get their exact result.
        if (k > 0 && IsDigits(sText, vFound[k - 1].m_nStart + vFound[k - 1].m_nLength, vFound[k].m_nStart))
            return TranslateInPasses(sText, cache, bFromEnglish, bShortNamesBeforeParenthesis);
        const TranslationPair& pair = cache.m_vPairs[vFound[k].m_nName];
        // Stays true when no name was found, so such a text is also returned as it is.
        bSame = bSame && pair.m_sEnglishName == pair.m_sLocalName;
    }
    // An installation in English translates every name to itself.
    return bSame ? sText : GNameScanner::Replace(sText, vFound, cache.m_vTargets);
}
} // namespace

std::vector<TranslationPair>
QBXResourceStrings::CreateTranslationPairsFromIndexedStrings(uint64_t nFirstLocal, uint64_t nEndLocal,
                                                             uint64_t nFirstEnglish, bool bSortByEnglish)
{
    std::vector<TranslationPair> vPairs;
    // Both positions advance together and the end is excluded: locals 10 to 13 with English from
    // 40 give the pairs 10 with 40, 11 with 41 and 12 with 42.
    for (uint64_t p = nFirstLocal, q = nFirstEnglish; p < nEndLocal; ++p, ++q)
        vPairs.push_back(TranslationPair{GetStringByIndex(q), GetStringByIndex(p)});
    if (vPairs.size() < 2)
        return vPairs;
    // Each outer step below leaves the longest remaining name at g: lengths 3, 4, 5 become 4, 3,
    // 5, then 5, 3, 4 and finally 5, 4, 3. Names of equal length may change places.
    auto chosen = [bSortByEnglish](const TranslationPair& pair) -> const cppstring&
    { return bSortByEnglish ? pair.m_sEnglishName : pair.m_sLocalName; };
    // Longest first, so that a name holding a shorter one is replaced whole.
    for (std::size_t g = 0; g + 1 < vPairs.size(); ++g)
        for (std::size_t j = g + 1; j < vPairs.size(); ++j)
            if (chosen(vPairs[g]).size() < chosen(vPairs[j]).size())
                std::swap(vPairs[g], vPairs[j]);
    return vPairs;
}

cppstring QBXResourceStrings::GetReplacementString(uint64_t nPair)
{
    // Pair 12 gives the mark, 12 and the mark again. The closing mark keeps pair 1 from matching
    // the beginning of pair 12.
    return kPlaceholderMark + GTextUtils::Size_tToCPPString(nPair) + kPlaceholderMark;
}

cppstring QBXResourceStrings::ReplaceEnglishFunctionWithLocalFunction(const cppstring& sText)
{
    // Each direction needs a cache of its own, because Translate checks only the generation and
    // not which names or direction a cache was built for.
    static SPairCache translationPairs;
    return Translate(sText, translationPairs, kFunctionNames, true, false);
}

cppstring QBXResourceStrings::ReplaceLocalFunctionWithEnglishFunction(const cppstring& sText)
{
    static SPairCache translationPairs;
    // Of the four directions only this one limits one-letter names, since the same letter may also
    // stand for something other than a call in a local formula.
    return Translate(sText, translationPairs, kFunctionNames, false, true);
}

cppstring QBXResourceStrings::ReplaceEnglishConstantWithLocalConstant(const cppstring& sText)
{
    static SPairCache translationPairs;
    return Translate(sText, translationPairs, kConstantNames, true, false);
}

cppstring QBXResourceStrings::ReplaceLocalConstantWithEnglishConstant(const cppstring& sText)
{
    static SPairCache translationPairs;
    // The sort follows the side being searched, here the local names, so pair numbers can differ
    // from those of the opposite direction.
    return Translate(sText, translationPairs, kConstantNames, false, false);
}
