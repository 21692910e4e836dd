/*
 * Checks the translation of function and constant names between a local language and English
 * through QBXResourceStrings. The fixture loads a small table of names, and the first tests
 * compare short formulas with results written out by hand. A later test loads two harder tables
 * and compares the four replace calls with a slow model in this file, InTwoPasses, over fixed and
 * pseudo-random texts. The model takes its pairs from CreateTranslationPairsFromIndexedStrings, so
 * the tests of that function's pairing and order also support the comparison.
 */
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Turns the result into a standard string, so that comparing it with a wide literal compares
// characters.
std::wstring W(const cppstring& s)
{
    return s;
}

// Local names (a made-up language) and their English twins in the same order. The lists are built again
// whenever strings are read, so every test appends this same table before translating.
const char* const kNameTable = "IDSX_sin\t\"sinus\"\n"
                               "IDSX_asin\t\"arcsinus\"\n"
                               "IDSX_ln\t\"L\"\n"
                               "IDSX_abs\t\"abs\"\n"
                               "IDSX_sqrt\t\"wurzel\"\n"
                               "IDSX_last_function\t\"\"\n"
                               "IDSX_sin_ENGLISH\t\"sin\"\n"
                               "IDSX_asin_ENGLISH\t\"asin\"\n"
                               "IDSX_ln_ENGLISH\t\"ln\"\n"
                               "IDSX_abs_ENGLISH\t\"abs\"\n"
                               "IDSX_sqrt_ENGLISH\t\"sqrt\"\n"
                               "IDSX_PI\t\"pi_local\"\n"
                               "IDSX_E_CONSTANT\t\"eulersche\"\n"
                               "IDSX_USER_PARAMETER_LAST\t\"\"\n"
                               "IDSX_PI_ENGLISH\t\"pi\"\n"
                               "IDSX_E_CONSTANT_ENGLISH\t\"e\"\n";
} // namespace

class QBXResourceStringsNamesTest : public BaseTest
{
protected:
    void SetUp() override
    {
        BaseTest::SetUp();
        WriteFileBytes(TempFile("Names.txt"), kNameTable);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // table that failed to load. TearDown still runs and frees the strings.
        ASSERT_TRUE(QBXResourceStrings::ReadStringsFromFile(TempPath(L"Names.txt")));
    }
    void TearDown() override
    {
        QBXResourceStrings::FreeResourceStrings(); // the next test loads the installed strings again
        BaseTest::TearDown();
    }
};

TEST_F(QBXResourceStringsNamesTest, EnglishFunctionsBecomeLocal_LongerNamesFirst)
{
    // "asin" holds "sin", so the order of the names decides the result: with "sin" first,
    // "asin(x)" would turn into "asinus(x)". In "basins" the middle "asin" becomes "arcsinus", and
    // the outer "b" and "s" stay.
    const struct
    {
        const wchar_t* pIn;
        const wchar_t* pOut;
    } cases[] = {
        {L"asin(x)", L"arcsinus(x)"},
        {L"sin(x)+asin(y)", L"sinus(x)+arcsinus(y)"},
        {L"ln(x)", L"L(x)"},
        {L"abs(x)", L"abs(x)"},
        {L"sqrt(sin(x))", L"wurzel(sinus(x))"},
        {L"basins", L"barcsinuss"}, // names inside words are replaced too
        {L"SIN(x)", L"SIN(x)"},     // case matters
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(W(QBXResourceStrings::ReplaceEnglishFunctionWithLocalFunction(c.pIn)), c.pOut);
}

TEST_F(QBXResourceStringsNamesTest, LocalFunctionsBecomeEnglish_OneLetterNamesOnlyAsCalls)
{
    // The local name of ln is the single letter "L", which would also match the start of "Len".
    // These rows fix where it counts as a name: before "(" and at the end of the text.
    const struct
    {
        const wchar_t* pIn;
        const wchar_t* pOut;
    } cases[] = {
        {L"arcsinus(x)", L"asin(x)"},
        {L"sinus(x)+arcsinus(y)", L"sin(x)+asin(y)"},
        {L"L(x)", L"ln(x)"},
        {L"x*L", L"x*ln"},           // at the end of the text
        {L"Len+L(2)", L"Len+ln(2)"}, // not inside a word unless before "("
        {L"wurzel(L(x))", L"sqrt(ln(x))"},
        {L"abs(x)", L"abs(x)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(W(QBXResourceStrings::ReplaceLocalFunctionWithEnglishFunction(c.pIn)), c.pOut);
}

TEST_F(QBXResourceStringsNamesTest, ConstantsTranslateBothWays)
{
    // The local name "pi_local" itself begins with the English "pi", so text already translated
    // must not be searched again.
    EXPECT_EQ(W(QBXResourceStrings::ReplaceEnglishConstantWithLocalConstant(L"2*pi*r")), L"2*pi_local*r");
    EXPECT_EQ(W(QBXResourceStrings::ReplaceLocalConstantWithEnglishConstant(L"2*pi_local*r")), L"2*pi*r");
    EXPECT_EQ(W(QBXResourceStrings::ReplaceLocalConstantWithEnglishConstant(L"eulersche^x")), L"e^x");
    // Every "e" is a name: shielding words is the caller's task.
    EXPECT_EQ(W(QBXResourceStrings::ReplaceEnglishConstantWithLocalConstant(L"e+pie")),
              L"eulersche+pi_localeulersche");
}

TEST_F(QBXResourceStringsNamesTest, Placeholders_AreNumberedBetweenMarks)
{
    // The mark after the number is needed as well as the one before it: without it, placeholder 1
    // would also match the start of placeholder 12.
    EXPECT_EQ(W(QBXResourceStrings::GetReplacementString(0)), L"!@#$%^&:|0!@#$%^&:|");
    EXPECT_EQ(W(QBXResourceStrings::GetReplacementString(12)), L"!@#$%^&:|12!@#$%^&:|");
}

TEST_F(QBXResourceStringsNamesTest, CreateTranslationPairs_PairsTheRunsAndSortsLongestFirst)
{
    // The local names run from nFirst up to but not including nEnd, and the English names stand in
    // the same order from nEnglish on. A name added to one run must be added at the same place in
    // the other.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_sin");
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_last_function");
    const uint64_t nEnglish = QBXResourceStrings::GetStringIndexByKey(L"IDSX_sin_ENGLISH");
    ASSERT_EQ(nEnd - nFirst, 5u);

    // The last argument chooses which name's length decides the order: true for English, false for
    // local. Ties matter here: "sin" precedes "abs" in the table but follows it in the result,
    // because exchanging "sin" with the longer "sqrt" carries it behind "abs". A stable sort would
    // keep "sin" first and fail the check.
    const std::vector<TranslationPair> vByEnglish =
        QBXResourceStrings::CreateTranslationPairsFromIndexedStrings(nFirst, nEnd, nEnglish, true);
    std::vector<std::wstring> vEnglish;
    for (const TranslationPair& pair : vByEnglish)
        vEnglish.push_back(pair.m_sEnglishName);
    // The exchange sort's own order for equal lengths: sin and abs, then ln.
    EXPECT_EQ(vEnglish, (std::vector<std::wstring>{L"asin", L"sqrt", L"abs", L"sin", L"ln"}));
    EXPECT_EQ(W(vByEnglish[0].m_sLocalName), L"arcsinus");

    // The local lengths are 8, 6, 5, 3 and 1, so this order has no ties and holds for any correct
    // sort by length.
    const std::vector<TranslationPair> vByLocal =
        QBXResourceStrings::CreateTranslationPairsFromIndexedStrings(nFirst, nEnd, nEnglish, false);
    std::vector<std::wstring> vLocal;
    for (const TranslationPair& pair : vByLocal)
        vLocal.push_back(pair.m_sLocalName);
    EXPECT_EQ(vLocal, (std::vector<std::wstring>{L"arcsinus", L"wurzel", L"sinus", L"abs", L"L"}));

    const std::vector<TranslationPair> vOne =
        QBXResourceStrings::CreateTranslationPairsFromIndexedStrings(nFirst, nFirst + 1, nEnglish, true);
    ASSERT_EQ(vOne.size(), 1u);
    EXPECT_EQ(W(vOne[0].m_sEnglishName), L"sin");
    EXPECT_EQ(W(vOne[0].m_sLocalName), L"sinus");
    // The bounds are swapped here. The indices are unsigned, so a plain nEnd - nFirst would wrap
    // to a huge count; the expected answer is an empty list.
    EXPECT_TRUE(
        QBXResourceStrings::CreateTranslationPairsFromIndexedStrings(nEnd, nFirst, nEnglish, true).empty());
}

namespace
{
// Names that overlap, contain one another, hold digits, begin or end with "(" or translate to nothing,
// and a table
// whose names hold characters of the placeholders.
const char* const kOverlappingNames = "IDSX_sin\t\"abc\"\n"
                                      "IDSX_f1\t\"ab\"\n"
                                      "IDSX_f2\t\"bc\"\n"
                                      "IDSX_f3\t\"b\"\n"
                                      "IDSX_f4\t\"c(\"\n"
                                      "IDSX_f5\t\"f2\"\n"
                                      "IDSX_f6\t\"ca\"\n"
                                      "IDSX_f7\t\"aa\"\n"
                                      "IDSX_f8\t\"(a\"\n"
                                      "IDSX_last_function\t\"\"\n"
                                      "IDSX_sin_ENGLISH\t\"sin\"\n"
                                      "IDSX_f1_ENGLISH\t\"ba\"\n"
                                      "IDSX_f2_ENGLISH\t\"a\"\n"
                                      "IDSX_f3_ENGLISH\t\"ln\"\n"
                                      "IDSX_f4_ENGLISH\t\"bc(\"\n"
                                      "IDSX_f5_ENGLISH\t\"atan2\"\n"
                                      "IDSX_f6_ENGLISH\t\"\"\n"
                                      "IDSX_f7_ENGLISH\t\"c\"\n"
                                      "IDSX_f8_ENGLISH\t\"x\"\n"
                                      "IDSX_PI\t\"p\"\n"
                                      "IDSX_C1\t\"pq\"\n"
                                      "IDSX_USER_PARAMETER_LAST\t\"\"\n"
                                      "IDSX_PI_ENGLISH\t\"PI\"\n"
                                      "IDSX_C1_ENGLISH\t\"p\"\n";
// "!@" begins every placeholder mark and digits stand between the marks, so a name searched for
// later can match inside a placeholder put in for an earlier one. The model decides what the
// result is then.
const char* const kMarkNames = "IDSX_sin\t\"a|\"\n"
                               "IDSX_f1\t\"12\"\n"
                               "IDSX_f2\t\"b\"\n"
                               "IDSX_last_function\t\"\"\n"
                               "IDSX_sin_ENGLISH\t\"sin\"\n"
                               "IDSX_f1_ENGLISH\t\"!@\"\n"
                               "IDSX_f2_ENGLISH\t\"3\"\n"
                               "IDSX_PI\t\"p\"\n"
                               "IDSX_USER_PARAMETER_LAST\t\"\"\n"
                               "IDSX_PI_ENGLISH\t\"PI\"\n";

// The translation as the two passes through placeholders make it, a replace-all per name, where only
// the names that occur get placeholders.
cppstring InTwoPasses(cppstring sText, const std::vector<TranslationPair>& vPairs, bool bFromEnglish,
                      bool bShortNamesAsCalls)
{
    // Remembers which names occurred, so that a placeholder already standing in the input is left
    // alone when the name with its number was not found.
    std::vector<bool> vUsed(vPairs.size(), false);
    for (std::size_t i = 0; i < vPairs.size(); ++i)
    {
        const cppstring& sSource = bFromEnglish ? vPairs[i].m_sEnglishName : vPairs[i].m_sLocalName;
        // An empty name would be found at offset 0 of any text, hence the separate test. The
        // search looks at the text as changed so far: once "asin" has become a placeholder, its
        // "sin" no longer counts.
        if (sSource.empty() || sText.find(sSource) == cppstring::npos)
            continue;
        vUsed[i] = true;
        const cppstring sAfter = bShortNamesAsCalls && sSource.size() < 2 ? L"(" : L"";
        // Writing the translation at once would expose it to later names. With kOverlappingNames,
        // English "ba" becomes "ab"; the later name "a" would then turn that into "bcb". The
        // placeholder keeps it out of reach until the second loop, which relies on the same index
        // i.
        GTextUtils::StringReplace(&sText, sSource, QBXResourceStrings::GetReplacementString(i), L"", sAfter);
    }
    for (std::size_t i = 0; i < vPairs.size(); ++i)
        if (vUsed[i])
            GTextUtils::StringReplace(&sText, QBXResourceStrings::GetReplacementString(i),
                                      bFromEnglish ? vPairs[i].m_sLocalName : vPairs[i].m_sEnglishName);
    return sText;
}

// The first two keys bound the local names, the end excluded, and the third starts the English
// ones. The indices are looked up on each call, so they belong to the strings loaded at that
// moment.
std::vector<TranslationPair> Pairs(const wchar_t* pFirst, const wchar_t* pEnd, const wchar_t* pEnglish,
                                   bool bByEnglish)
{
    return QBXResourceStrings::CreateTranslationPairsFromIndexedStrings(
        QBXResourceStrings::GetStringIndexByKey(pFirst), QBXResourceStrings::GetStringIndexByKey(pEnd),
        QBXResourceStrings::GetStringIndexByKey(pEnglish), bByEnglish);
}

// Texts strung together from pieces of names, digits, parentheses and placeholder marks.
std::vector<cppstring> MixedTexts()
{
    static const wchar_t* const kPieces[] = {L"a",  L"b",  L"c", L"(",  L"1",   L"2",         L"f",
                                             L"p",  L"q",  L"x", L"!",  L"|",   L"!@#$%^&:|", L"sin",
                                             L"ln", L"12", L"+", L"PI", L"bc(", L"atan2",     L"a|"};
    std::vector<cppstring> vTexts = {L"", L"!@#$%^&:|0!@#$%^&:|", L"ab2bc", L"abc2ca(b"};
    // A fixed seed gives the same texts on every run, so a failure can be repeated. The unsigned
    // arithmetic wraps at 32 bits by definition.
    uint32_t nState = 12345;
    for (int n = 0; n < 3000; ++n)
    {
        cppstring sText;
        nState = nState * 1103515245u + 12345u;
        // Uses the upper bits, since the low bits of such a generator repeat after short periods.
        // The first state shifted down is 54236, whose remainder by 9 is 2, so the first generated
        // text has 3 pieces.
        const uint32_t nPieces = 1 + (nState >> 16) % 9;
        for (uint32_t k = 0; k < nPieces; ++k)
        {
            nState = nState * 1103515245u + 12345u;
            sText += kPieces[(nState >> 16) % std::size(kPieces)];
        }
        vTexts.push_back(sText);
    }
    return vTexts;
}
} // namespace

TEST_F(QBXResourceStringsNamesTest, AllNamesInOneScanGiveWhatTheTwoPassesGive)
{
    const std::vector<cppstring> vTexts = MixedTexts();
    for (const char* pTable : {kOverlappingNames, kMarkNames})
    {
        WriteFileBytes(TempFile("Tricky.txt"), pTable);
        ASSERT_TRUE(QBXResourceStrings::ReadStringsFromFile(TempPath(L"Tricky.txt")));
        // Each direction needs its own order, longest first among the names it searches for. Local
        // "pq" must come before "p": "pq" then becomes "p", where the other order would give
        // "PIq".
        const auto vFunctionsByEnglish = Pairs(L"IDSX_sin", L"IDSX_last_function", L"IDSX_sin_ENGLISH", true);
        const auto vFunctionsByLocal = Pairs(L"IDSX_sin", L"IDSX_last_function", L"IDSX_sin_ENGLISH", false);
        const auto vConstantsByEnglish =
            Pairs(L"IDSX_PI", L"IDSX_USER_PARAMETER_LAST", L"IDSX_PI_ENGLISH", true);
        const auto vConstantsByLocal =
            Pairs(L"IDSX_PI", L"IDSX_USER_PARAMETER_LAST", L"IDSX_PI_ENGLISH", false);
        for (const cppstring& sText : vTexts)
        {
            const std::string sShown = GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
            EXPECT_EQ(W(QBXResourceStrings::ReplaceEnglishFunctionWithLocalFunction(sText)),
                      W(InTwoPasses(sText, vFunctionsByEnglish, true, false)))
                << sShown;
            // This is the one direction where the model treats one-letter names as calls, so the
            // local "b" of kOverlappingNames needs a "(" after it. The constants below pass false
            // both ways, and their "p" is replaced anywhere.
            EXPECT_EQ(W(QBXResourceStrings::ReplaceLocalFunctionWithEnglishFunction(sText)),
                      W(InTwoPasses(sText, vFunctionsByLocal, false, true)))
                << sShown;
            EXPECT_EQ(W(QBXResourceStrings::ReplaceEnglishConstantWithLocalConstant(sText)),
                      W(InTwoPasses(sText, vConstantsByEnglish, true, false)))
                << sShown;
            EXPECT_EQ(W(QBXResourceStrings::ReplaceLocalConstantWithEnglishConstant(sText)),
                      W(InTwoPasses(sText, vConstantsByLocal, false, false)))
                << sShown;
        }
    }
}

TEST_F(QBXResourceStringsNamesTest, MillionCharacterTextTranslatesWhole)
{
    cppstring sLocal;
    cppstring sEnglish;
    // Each round adds 14 local and 13 English characters, so the loop ends after 71429 rounds with
    // 1000006 and 928577. The lengths differ, so the replacement has to shrink the text one way
    // and grow it the other.
    while (sLocal.size() < 1000000)
    {
        sLocal += L"sinus(x)+L(x)*";
        sEnglish += L"sin(x)+ln(x)*";
    }
    EXPECT_EQ(QBXResourceStrings::ReplaceLocalFunctionWithEnglishFunction(sLocal), sEnglish);
    EXPECT_EQ(QBXResourceStrings::ReplaceEnglishFunctionWithLocalFunction(sEnglish), sLocal);
}
