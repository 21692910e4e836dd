#include "Base/QBXResourceStrings.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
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
    EXPECT_EQ(W(QBXResourceStrings::ReplaceEnglishConstantWithLocalConstant(L"2*pi*r")), L"2*pi_local*r");
    EXPECT_EQ(W(QBXResourceStrings::ReplaceLocalConstantWithEnglishConstant(L"2*pi_local*r")), L"2*pi*r");
    EXPECT_EQ(W(QBXResourceStrings::ReplaceLocalConstantWithEnglishConstant(L"eulersche^x")), L"e^x");
    // Every "e" is a name: shielding words is the caller's task.
    EXPECT_EQ(W(QBXResourceStrings::ReplaceEnglishConstantWithLocalConstant(L"e+pie")),
              L"eulersche+pi_localeulersche");
}

TEST_F(QBXResourceStringsNamesTest, Placeholders_AreNumberedBetweenMarks)
{
    EXPECT_EQ(W(QBXResourceStrings::GetReplacementString(0)), L"!@#$%^&:|0!@#$%^&:|");
    EXPECT_EQ(W(QBXResourceStrings::GetReplacementString(12)), L"!@#$%^&:|12!@#$%^&:|");
}

TEST_F(QBXResourceStringsNamesTest, CreateTranslationPairs_PairsTheRunsAndSortsLongestFirst)
{
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_sin");
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_last_function");
    const uint64_t nEnglish = QBXResourceStrings::GetStringIndexByKey(L"IDSX_sin_ENGLISH");
    ASSERT_EQ(nEnd - nFirst, 5u);

    const std::vector<TranslationPair> vByEnglish =
        QBXResourceStrings::CreateTranslationPairsFromIndexedStrings(nFirst, nEnd, nEnglish, true);
    std::vector<std::wstring> vEnglish;
    for (const TranslationPair& pair : vByEnglish)
        vEnglish.push_back(pair.m_sEnglishName);
    // The exchange sort's own order for equal lengths: sin and abs, then ln.
    EXPECT_EQ(vEnglish, (std::vector<std::wstring>{L"asin", L"sqrt", L"abs", L"sin", L"ln"}));
    EXPECT_EQ(W(vByEnglish[0].m_sLocalName), L"arcsinus");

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
    EXPECT_TRUE(
        QBXResourceStrings::CreateTranslationPairsFromIndexedStrings(nEnd, nFirst, nEnglish, true).empty());
}
