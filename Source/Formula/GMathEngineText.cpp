/*
 * Translates equation text between the user's language and English, tidies it and checks it for
 * errors. A translation first hides the quoted column names and then the function names behind
 * numbered placeholders, so that replacing constants and decimal separators cannot touch them, and
 * puts them back in reverse order. Function placeholders are numbered by a cached table that is
 * rebuilt when the strings files are loaded again, column placeholders by a list the caller
 * carries from replacing to restoring. The tests return an empty string when the equation passes
 * and a message for the user otherwise.
 */
#include "Formula/GMathEngine.h"

#include "App/Services/GPreferences.h"
#include "Base/GNameScanner.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"

#include <algorithm>

namespace
{
// Every placeholder of the kind ('"', the kind, digits, '"') with an index in the list becomes that
// entry, in one pass. Entries hold no double quote inside, so none of them forms a placeholder again.
cppstring RestorePlaceholders(const cppstring& sText, wchar_t cKind, const std::vector<cppstring>& vEntries)
{
    // Without entries, or without a quote followed by the kind, there is nothing to restore and
    // the copying below is spared.
    if (vEntries.empty() || sText.find(cppstring(L"\"") + cKind) == cppstring::npos)
        return sText;
    cppstring sResult;
    sResult.reserve(sText.size());
    std::size_t i = 0;
    while (i < sText.size())
    {
        // The text up to the next double quote goes over as it is.
        const std::size_t nQuote = std::min(sText.find(L'"', i), sText.size());
        sResult.append(sText, i, nQuote - i);
        i = nQuote;
        if (i == sText.size())
            break;
        // A quote that is not followed by the kind is ordinary text, such as the start of a column
        // name, and is copied below.
        if (i + 1 < sText.size() && sText[i + 1] == cKind)
        {
            std::size_t j = i + 2;
            std::size_t nIndex = 0;
            bool bOverflow = false;
            while (j < sText.size() && sText[j] >= L'0' && sText[j] <= L'9')
            {
                // Checked before the multiplication: once the index is beyond the list, one more
                // digit marks it as overflowed. Without this a long row of digits could wrap round
                // to a small, valid index. With 3 entries, 123 is flagged at its last digit,
                // because 12 is already more than 3.
                bOverflow = bOverflow || nIndex > vEntries.size();
                nIndex = nIndex * 10 + static_cast<std::size_t>(sText[j] - L'0');
                ++j;
            }
            // Placeholders are written without leading zeros.
            const bool bCanonical = j > i + 2 && (sText[i + 2] != L'0' || j == i + 3);
            // With two entries, "?1" becomes the second one, while "?01", "?2" and a "?1 that
            // lacks its closing quote stay as they are.
            if (bCanonical && !bOverflow && j < sText.size() && sText[j] == L'"' && nIndex < vEntries.size())
            {
                sResult += vEntries[nIndex];
                // Going on behind the closing quote means the entry just put in is not scanned
                // itself.
                i = j + 1;
                continue;
            }
        }
        // Only the opening quote is copied, so the search resumes right after it and a later quote
        // can still open a placeholder.
        sResult += sText[i++];
    }
    return sResult;
}

// The localised function names, each followed by "(", longest first, with their one-scan form; built
// once per load of the strings files.
struct SFunctionNames
{
    // Entry n here belongs to entry n of m_vPlaceholders, and n is also the number inside that
    // placeholder.
    std::vector<cppstring> m_vNames;
    GNameScanner m_scanner;
    std::vector<cppstring> m_vPlaceholders;
    // Whether no name holds a character of a placeholder's ends, so that none matches into one.
    bool m_bScannable = true;
};

cppstring Placeholder(wchar_t cKind, std::size_t nIndex);

// The reference stays valid, but its contents are replaced by the first call after another load of
// the strings, so don't hold on to names or indices across a load.
const SFunctionNames& FunctionNameTable()
{
    static SFunctionNames cached;
    static uint64_t nCachedGeneration = ~uint64_t(0);
    // An empty table is not taken as cached, so a call made before the strings are available does
    // not block later ones.
    if (nCachedGeneration == QBXResourceStrings::stringsGeneration && !cached.m_vNames.empty())
        return cached;
    std::vector<cppstring> vNames;
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_sin");
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_last_function");
    // The end key only marks where the names stop and is not a name of the table itself.
    if (nFirst != QBXResourceStrings::kNotFound && nEnd != QBXResourceStrings::kNotFound)
    {
        for (uint64_t i = nFirst; i < nEnd; ++i)
            vNames.push_back(QBXResourceStrings::GetStringByIndex(i) + L"(");
    }
    // Longer names must come first because a short one can be the tail of a long one: replacing
    // "sin(" first would break up "asin(". The swaps may reorder names of equal length, which does
    // no harm because the placeholders are numbered after the sort.
    for (std::size_t g = 0; g + 1 < vNames.size(); ++g)
        for (std::size_t j = g + 1; j < vNames.size(); ++j)
            if (vNames[j].size() > vNames[g].size())
                std::swap(vNames[g], vNames[j]);
    SFunctionNames table;
    std::vector<GNameScanner::SName> vScanned;
    for (std::size_t n = 0; n < vNames.size(); ++n)
    {
        vScanned.push_back({vNames[n], cppstring()});
        table.m_vPlaceholders.push_back(Placeholder(L'?', n));
        // A name containing a quote or a question mark could match across the edge of a
        // placeholder, so one such name sends the whole table down the slower path of
        // ReplaceFunctionNames.
        table.m_bScannable = table.m_bScannable && vNames[n].find_first_of(L"\"?") == cppstring::npos;
    }
    table.m_scanner = GNameScanner(vScanned);
    table.m_bScannable = table.m_bScannable && table.m_scanner.IsUsable();
    table.m_vNames = std::move(vNames);
    // The table is completed before it replaces the cached one, and the generation is noted last.
    cached = std::move(table);
    nCachedGeneration = QBXResourceStrings::stringsGeneration;
    return cached;
}

const std::vector<cppstring>& FunctionNames()
{
    return FunctionNameTable().m_vNames;
}

// Kind ? and index 12 give "?12" with the double quotes included. RestorePlaceholders depends on
// exactly this form.
cppstring Placeholder(wchar_t cKind, std::size_t nIndex)
{
    return L"\"" + cppstring(cKind) + GTextUtils::Size_tToCPPString(nIndex) + L"\"";
}

wchar_t PreferencesDecimalPoint()
{
    const GPreferences* pPrefs = GApplicationServices::Get().GetPreferences();
    return pPrefs != nullptr ? pPrefs->GetDecimalPointChar() : L'.';
}

// The separator that equations being translated to English use for decimals.
wchar_t DecimalSeparatorForEnglish()
{
    // While a document is being saved with decimal commas, its flag overrides the preferences.
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    if (pDocument != nullptr && pDocument->m_bCommaDecimalWhileSaving)
        return L',';
    return PreferencesDecimalPoint();
}

// The result can still be null after the assertion, so callers test it.
GDataWorld* AssertedDataWorld()
{
    GDataWorld* pDataWorld = GApplicationServices::Get().GetDataWorld();
    GUtils::AssertPreamble(pDataWorld != nullptr, __FILE__, "ReplaceColumnNames", __LINE__, L"");
    return pDataWorld;
}

// Replaces one column name, matched with its quotes so that "Time" is not found inside "Time 2".
// Depending on the arguments the name becomes a placeholder or is erased.
void ReplaceQuoted(cppstring* pEquation, std::vector<cppstring>* pNames, bool bMakePlaceholders,
                   const cppstring& sName)
{
    const cppstring sQuoted = L"\"" + sName + L"\"";
    const std::size_t nIndex = pNames ? pNames->size() : 0;
    // The name is listed even if the equation does not use it, so an index depends only on the
    // order of the columns.
    if (pNames != nullptr)
        pNames->push_back(sQuoted);
    if (pEquation->find(sQuoted) == cppstring::npos)
        return;
    const cppstring sReplacement =
        bMakePlaceholders && pNames ? GMathEngine::GetColumnNameReplacementString(nIndex) : cppstring();
    GTextUtils::StringReplace(pEquation, sQuoted, sReplacement);
}
} // namespace

// Unique names are handled first and full names after them, with the indices running on. If Time
// is third in the list, "Time"+1 becomes ";2"+1. The filled list has to go to RestoreColumnNames
// unchanged.
cppstring GMathEngine::ReplaceColumnNames(const cppstring& sEquation, std::vector<cppstring>* pNames,
                                          bool bMakePlaceholders)
{
    // Clearing comes before the early return, so that without a data world the list is empty and
    // restoring leaves the text alone.
    if (pNames != nullptr)
        pNames->clear();
    GDataWorld* pDataWorld = AssertedDataWorld();
    cppstring sResult = sEquation;
    if (pDataWorld == nullptr)
        return sResult;
    for (const cppstring& sName : pDataWorld->GetUniqueColumnNames(true, false, false))
        ReplaceQuoted(&sResult, pNames, bMakePlaceholders, sName);
    for (const uint64_t nID : pDataWorld->GetAllColumnIDs())
    {
        // An ID whose object is not a column is skipped and takes up no index.
        if (const GColumn* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID)))
            ReplaceQuoted(&sResult, pNames, bMakePlaceholders, pColumn->GetFullName());
    }
    return sResult;
}

cppstring GMathEngine::RestoreColumnNames(const cppstring& sEquation, const std::vector<cppstring>& vNames)
{
    return RestorePlaceholders(sEquation, L';', vNames);
}

cppstring GMathEngine::GetColumnNameReplacementString(std::size_t nIndex)
{
    return Placeholder(L';', nIndex);
}

cppstring GMathEngine::GetFunctionReplacementString(std::size_t nIndex)
{
    return Placeholder(L'?', nIndex);
}

std::vector<cppstring> GMathEngine::GetFunctionNames()
{
    return FunctionNames();
}

cppstring GMathEngine::ReplaceFunctionNames(const cppstring& sEquation)
{
    const SFunctionNames& table = FunctionNameTable();
    // In one scan when no name can match into a placeholder put in for a longer one.
    if (table.m_bScannable)
        return GNameScanner::Replace(sEquation, table.m_scanner.Find(sEquation), table.m_vPlaceholders);
    // The fallback replaces name by name, relying on the table being sorted longest first.
    cppstring sResult = sEquation;
    for (std::size_t n = 0; n < table.m_vNames.size(); ++n)
        if (sResult.find(table.m_vNames[n]) != cppstring::npos)
            GTextUtils::StringReplace(&sResult, table.m_vNames[n], GetFunctionReplacementString(n));
    return sResult;
}

// Uses the table as it is now, so the strings must not be loaded again between replacing and
// restoring.
cppstring GMathEngine::RestoreFunctionNames(const cppstring& sEquation)
{
    return RestorePlaceholders(sEquation, L'?', FunctionNames());
}

namespace
{
// The steps of a translation between the two forms of an equation, with its names shielded.
cppstring TranslateShielded(const cppstring& sEquation, cppstring (*pFunctions)(const cppstring&),
                            cppstring (*pConstants)(const cppstring&), void (*pDecimals)(cppstring&))
{
    std::vector<cppstring> vNames;
    // Column names are hidden first because they are free text that may contain function names,
    // constants or decimal points.
    cppstring sText = GMathEngine::ReplaceColumnNames(sEquation, &vNames, true);
    // Functions are translated while their names are still readable; the next step hides them.
    sText = pFunctions(sText);
    sText = GMathEngine::ReplaceFunctionNames(sText);
    // With function names hidden, a constant whose name is also part of a function name cannot
    // match there.
    sText = pConstants(sText);
    pDecimals(sText);
    // Functions go back before columns. In the other order a column named ?1 would return as "?1"
    // and be taken for a function placeholder.
    sText = GMathEngine::RestoreFunctionNames(sText);
    return GMathEngine::RestoreColumnNames(sText, vNames);
}

// A separator directly before a digit is a decimal point; the last character never is.
void DecimalsToEnglish(cppstring& sText)
{
    const wchar_t cSeparator = DecimalSeparatorForEnglish();
    if (cSeparator == L'.')
        return;
    // With a comma as separator, "1,5" becomes "1.5", while the comma in "a, 2" stays because a
    // space follows it. Comparing i + 1 with the size also keeps an empty text out of the loop.
    for (std::size_t i = 0; i + 1 < sText.size(); ++i)
    {
        if (sText[i] == cSeparator && sText[i + 1] >= L'0' && sText[i + 1] <= L'9')
            sText[i] = L'.';
    }
}

// Every point left becomes the user's separator.
void DecimalsFromEnglish(cppstring& sText)
{
    // Only the preferences count here; the document's saving flag is not consulted in this
    // direction.
    const wchar_t cSeparator = PreferencesDecimalPoint();
    if (cSeparator == L'.')
        return;
    for (wchar_t& c : sText)
        if (c == L'.')
            c = cSeparator;
}
} // namespace

cppstring GMathEngine::TranslateEquationToEnglish(const cppstring& sEquation)
{
    return TranslateShielded(sEquation, QBXResourceStrings::ReplaceLocalFunctionWithEnglishFunction,
                             QBXResourceStrings::ReplaceLocalConstantWithEnglishConstant, DecimalsToEnglish);
}

cppstring GMathEngine::TranslateEquationFromEnglish(const cppstring& sEquation)
{
    return TranslateShielded(sEquation, QBXResourceStrings::ReplaceEnglishFunctionWithLocalFunction,
                             QBXResourceStrings::ReplaceEnglishConstantWithLocalConstant,
                             DecimalsFromEnglish);
}

void GMathEngine::FixupEquationString(cppstring* pEquation)
{
    GUtils::AssertPreamble(pEquation != nullptr, __FILE__, "FixupEquationString", __LINE__, L"");
    if (pEquation == nullptr)
        return;
    // Two quoted names that touch get a comma between them: "A""B" becomes "A","B". Doing this
    // first lets the spacing step below treat the new comma like the others.
    GTextUtils::StringReplace(pEquation, L"\"\"", L"\",\"");
    std::vector<cppstring> vNames;
    // The names are hidden so that dots and commas inside them survive the edits that follow.
    cppstring sText = ReplaceColumnNames(*pEquation, &vNames, true);
    GTextUtils::StringReplace(&sText, L"...", cppstring());
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    const bool bSaving = pDocument != nullptr && pDocument->m_bCommaDecimalWhileSaving;
    // When the comma is the decimal separator, spacing would tear numbers apart and turn 1,5 into
    // 1, 5.
    if (PreferencesDecimalPoint() != L',' && !bSaving)
    {
        GTextUtils::StringReplace(&sText, L",", L", ");
        // A comma that already had a space now has two, and this takes one away, so repeated calls
        // do not widen the gap.
        GTextUtils::StringReplace(&sText, L",  ", L", ");
    }
    *pEquation = RestoreColumnNames(sText, vNames);
}

cppstring GMathEngine::TestForMatchingQuotes(const cppstring& sEquation)
{
    // Quotes do not nest, so an odd count is enough to show that one is unpaired. The message ends
    // with the equation up to its first quote.
    if (std::count(sEquation.begin(), sEquation.end(), L'"') % 2 == 0)
        return cppstring();
    return QBXResourceStrings::StringValueForKey(L"IDSX_UNMATCHED_QUOTE") +
           sEquation.substr(0, sEquation.find(L'"') + 1);
}

cppstring GMathEngine::TestForMatchingParens(const cppstring& sEquation)
{
    // Positions of the parentheses still open, outermost first.
    std::vector<std::size_t> vOpen;
    bool bInQuotes = false;
    std::size_t nError = cppstring::npos;
    for (std::size_t i = 0; i < sEquation.size() && nError == cppstring::npos; ++i)
    {
        const wchar_t c = sEquation[i];
        // Parentheses inside quotes belong to column names and are not counted.
        if (c == L'"')
            bInQuotes = !bInQuotes;
        else if (bInQuotes)
            continue;
        else if (c == L'(')
            vOpen.push_back(i);
        else if (c == L')')
        {
            // A closing parenthesis with nothing open is an error at once: "a)+(b" is reported as
            // "a)".
            if (vOpen.empty())
                nError = i;
            else
                vOpen.pop_back();
        }
    }
    // Of those left open the first is reported, so "(a+(b" gives just "(".
    if (nError == cppstring::npos && !vOpen.empty())
        nError = vOpen.front();
    if (nError == cppstring::npos)
        return cppstring();
    return QBXResourceStrings::StringValueForKey(L"IDSX_MISMATCHED_PAREN") + sEquation.substr(0, nError + 1);
}

namespace
{
// The text between the first double quote left and the next one (or the end).
cppstring FirstQuotedRest(const cppstring& sText)
{
    // Callers make sure there is a quote. From 1+"Foo"*2 this takes Foo.
    const std::size_t nOpen = sText.find(L'"');
    const std::size_t nClose = sText.find(L'"', nOpen + 1);
    return sText.substr(nOpen + 1, nClose == cppstring::npos ? cppstring::npos : nClose - nOpen - 1);
}

cppstring Filled(const wchar_t* pKey, const wchar_t* pSubKey, const cppstring& sValue)
{
    // The text under the second key is the marker inside the message that sValue replaces.
    return GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(pKey),
                                     QBXResourceStrings::StringValueForKey(pSubKey), sValue);
}
} // namespace

cppstring GMathEngine::TestColumnNames(const cppstring& sEquation)
{
    // Known names are erased together with their quotes, so a quote that remains belongs to an
    // unknown name. If only A exists, "A"+"Zed" leaves +"Zed" and Zed is reported.
    const cppstring sLeft = ReplaceColumnNames(sEquation, nullptr, false);
    if (sLeft.find(L'"') == cppstring::npos)
        return cppstring();
    return Filled(L"IDSX_ERROR_IN_EXPRESSION_STRING", L"IDSX_ERROR_IN_EXPRESSION_STRING_SUB1",
                  FirstQuotedRest(sLeft));
}

// Stricter than TestColumnNames: a column's full name passes only if the list of unique names
// holds it too.
cppstring GMathEngine::TestForGoodColumnNames(const cppstring& sEquation)
{
    cppstring sLeft = sEquation;
    GDataWorld* pDataWorld = AssertedDataWorld();
    if (pDataWorld != nullptr)
        for (const cppstring& sName : pDataWorld->GetUniqueColumnNames(true, false, false))
            GTextUtils::StringReplace(&sLeft, L"\"" + sName + L"\"", cppstring());
    if (sLeft.find(L'"') == cppstring::npos)
        return cppstring();
    return Filled(L"IDSX_INVALID_COLUMN_NAME", L"IDSX_INVALID_COLUMN_NAME_SUB", FirstQuotedRest(sLeft));
}

cppstring GMathEngine::ParseCalcColumnEquationForErrors(const cppstring& sEquation)
{
    if (sEquation.empty())
        return QBXResourceStrings::StringValueForKey(L"IDSX_EXPRESSION_IS_EMPTY");
    // Quotes are tested first because the other two tests pair them up. The first message found
    // ends the check.
    for (cppstring (*pTest)(const cppstring&) :
         {TestForMatchingQuotes, TestColumnNames, TestForMatchingParens})
    {
        cppstring sMessage = pTest(sEquation);
        if (!sMessage.empty())
            return sMessage;
    }
    return cppstring();
}

bool GMathEngine::IsCharOKBeforeX(wchar_t c)
{
    // An opening parenthesis, a comma and the arithmetic operators are accepted; a space, a digit
    // or a closing parenthesis is not.
    return cppstring(L"(*+,-/^").find(c) != cppstring::npos;
}

bool GMathEngine::IsAlphaNumeric(wchar_t c)
{
    // ASCII only and independent of the locale, so accented letters give false.
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}
