#pragma once

#include "Base/QBXTypes.h"
#include "Base/TranslationPair.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The table of user-visible texts and numeric tunables, read from the strings files of the
// resource folder on the first lookup and then looked up by key or by position.
class QBXResourceStrings
{
public:
    QBXResourceStrings() = delete;

    static constexpr uint64_t kNotFound = ~uint64_t(0);

    // The key's text; a missing key is reported and the key itself returned.
    static cppstring StringValueForKey(const wchar_t* pKey);
    // The key's text, or the default (traced only) when it is missing.
    static cppstring StringValueForKeyOrDefault(const wchar_t* pKey, const cppstring& sDefault);
    static std::string GetNarrowStringByKey(const wchar_t* pKey);
    // The position of the key's entry, kNotFound when missing.
    static uint64_t GetStringIndexByKey(const wchar_t* pKey);
    static cppstring GetStringByIndex(uint64_t nIndex);
    // The key's text as a number, fixed by the first call for the key; the default when the key is
    // missing or its text is no finite number.
    static double GetRealFromStringsFile(const cppstring& sKey, double fDefault);
    // Expands every "<IDSX_...>" reference in the text, to any depth.
    static cppstring ReplaceEmbeddedKeys(const cppstring& sText);

    static bool ReadStringsFromFile(const cppstring& sPath);
    static void PostReadStringFixUp();
    static void OSInitResourceStrings();
    static void FreeResourceStrings();

    // Formula texts between the English names of functions and constants and the installed language's.
    static cppstring ReplaceEnglishFunctionWithLocalFunction(const cppstring& sText);
    static cppstring ReplaceLocalFunctionWithEnglishFunction(const cppstring& sText);
    static cppstring ReplaceEnglishConstantWithLocalConstant(const cppstring& sText);
    static cppstring ReplaceLocalConstantWithEnglishConstant(const cppstring& sText);
    // Pairs of the local names at [nFirstLocal, nEndLocal) and the English names from nFirstEnglish,
    // longest first by the chosen name.
    static std::vector<TranslationPair> CreateTranslationPairsFromIndexedStrings(uint64_t nFirstLocal,
                                                                                 uint64_t nEndLocal,
                                                                                 uint64_t nFirstEnglish,
                                                                                 bool bSortByEnglish);
    static cppstring GetReplacementString(uint64_t nPair);

    static std::vector<cppstring> stringData;
    static std::map<cppstring, uint64_t> stringIndices;
    static std::map<cppstring, double> stringToReal;
    // Counts the loads and frees of the table, so that caches built from it can tell they are stale.
    static inline uint64_t stringsGeneration = 0;
};
