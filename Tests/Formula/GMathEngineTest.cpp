/*
 * Checks the scalar and element-wise maths functions and the text steps that prepare an equation:
 * translating decimal separators, shielding column and function names behind placeholders, and
 * tidying argument lists. The tests run on a document from the fixture, whose angle unit, columns
 * and decimal separator they change to see the engine follow. Column names have to exist in the
 * document before an equation that quotes them is processed. One test compares the fast
 * replacement of function names with a simple reference on generated texts.
 */
#include "FormulaTestSupport.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;
} // namespace

TEST_F(FormulaTest, AngleFunctionsFollowTheDocumentsUnit)
{
    // Runs before SetRadians(false), so it covers radians; the same sine is then taken of 90 in
    // degrees.
    EXPECT_DOUBLE_EQ(GMathEngine::r_sin(kPi / 2), 1.0);
    EXPECT_TRUE(std::isnan(GMathEngine::r_cos(INFINITY)));
    Document()->SetRadians(false);
    EXPECT_FALSE(Document()->IsRadians());
    EXPECT_DOUBLE_EQ(GMathEngine::r_sin(90), 1.0);
    EXPECT_DOUBLE_EQ(GMathEngine::r_asin(1), 90.0);
    // The hyperbolic sine converts its argument as well: 2 degrees become 2 * pi / 180 before sinh
    // is applied.
    EXPECT_DOUBLE_EQ(GMathEngine::r_sinh(2), std::sinh(2 * kPi / 180));
    EXPECT_TRUE(std::isnan(GMathEngine::r_cos(-INFINITY)));
    EXPECT_TRUE(std::isnan(GMathEngine::r_atan(kNaN)));
    EXPECT_TRUE(std::isnan(GMathEngine::r_asin(2)));
}

TEST_F(FormulaTest, ElementWiseFunctionsMapNumbersAndLists)
{
    // One list covers the positive, negative, zero, missing and infinite cases for each function.
    const GTreeValue list(std::vector<double>{4, -4, 0, kNaN, INFINITY});
    // A value outside a function's domain gives NaN, and so does an infinite result or input: ln
    // of 0 is NaN, not minus infinity. tv_integer is the exception and passes infinity through.
    const std::pair<GTreeValue (*)(const GTreeValue&), std::vector<double>> kCases[] = {
        {GMathEngine::tv_sqrt, {2, kNaN, 0, kNaN, kNaN}},
        {GMathEngine::tv_abs, {4, 4, 0, kNaN, kNaN}},
        {GMathEngine::tv_ln, {std::log(4.0), kNaN, kNaN, kNaN, kNaN}},
        {GMathEngine::tv_log, {std::log10(4.0), kNaN, kNaN, kNaN, kNaN}},
        {GMathEngine::tv_exp, {std::exp(4.0), std::exp(-4.0), 1, kNaN, kNaN}},
        {GMathEngine::tv_integer, {4, -4, 0, kNaN, INFINITY}},
    };
    for (const auto& [pFunction, vExpected] : kCases)
    {
        const GTreeValue result = pFunction(list);
        ASSERT_FALSE(result.m_bIsNumber);
        ASSERT_EQ(result.m_vNumbers.size(), vExpected.size());
        for (std::size_t i = 0; i < vExpected.size(); ++i)
        {
            // NaN compares unequal to itself, so expected NaN cells need their own branch.
            if (std::isnan(vExpected[i]))
                EXPECT_TRUE(std::isnan(result.m_vNumbers[i])) << i;
            else
                EXPECT_DOUBLE_EQ(result.m_vNumbers[i], vExpected[i]) << i;
        }
    }
    // Halves round upward, toward plus infinity: 2.5 gives 3 and -2.5 gives -2, where std::round
    // would give -3. tv_integer cuts toward zero instead, so -2.7 gives -2.
    EXPECT_EQ(GMathEngine::tv_round(GTreeValue(2.5)).m_fNumber, 3.0);
    EXPECT_EQ(GMathEngine::tv_round(GTreeValue(-2.5)).m_fNumber, -2.0);
    EXPECT_EQ(GMathEngine::tv_integer(GTreeValue(-2.7)).m_fNumber, -2.0);
    const GTreeValue powers =
        GMathEngine::tv_pow(GTreeValue(std::vector<double>{1, 2, kNaN}), GTreeValue(2.0));
    EXPECT_EQ(powers.m_vNumbers[1], 4.0);
    EXPECT_TRUE(std::isnan(powers.m_vNumbers[2]));
    // Unlike the functions in the table, a power keeps an infinite result.
    EXPECT_TRUE(std::isinf(GMathEngine::tv_pow(GTreeValue(0.0), GTreeValue(-1.0)).m_fNumber));
    // Lists of different lengths are combined up to the shorter one: 2^1 = 2, 3^2 = 9, and the 4
    // is dropped.
    EXPECT_EQ(
        GMathEngine::tv_pow(GTreeValue(std::vector<double>{2, 3, 4}), GTreeValue(std::vector<double>{1, 2}))
            .m_vNumbers,
        (std::vector<double>{2, 9}));
}

TEST_F(FormulaTest, TranslationsShieldColumnNamesAndMoveDecimalCommas)
{
    // The column name itself holds both kinds of comma, so a translation that looked inside quotes
    // would damage it.
    AddColumn(AddDataSet(L"Run 1"), L"Mass, 1,5 kg");
    UseCommaDecimalSeparator();
    // Only a comma between two digits is a decimal comma: 1,5 becomes 1.5, while the comma before
    // a space and the one at the end stay.
    EXPECT_EQ(GMathEngine::TranslateEquationToEnglish(L"\"Mass, 1,5 kg\"*1,5+max2(2, 3),"),
              L"\"Mass, 1,5 kg\"*1.5+max2(2, 3),");
    EXPECT_EQ(GMathEngine::TranslateEquationFromEnglish(L"\"Mass, 1,5 kg\"*1.5"), L"\"Mass, 1,5 kg\"*1,5");
    UseClassicDecimalSeparator();
    // With the classic separator a comma can only separate arguments, so the text comes back
    // unchanged.
    EXPECT_EQ(GMathEngine::TranslateEquationToEnglish(L"sin(1,5)"), L"sin(1,5)");

    // Longer function names come first.
    const std::vector<cppstring> vNames = GMathEngine::GetFunctionNames();
    // "asin(" contains "sin(", so replacing the shorter name first would break the longer one. If
    // "asin(" were missing, its iterator would be the end and the comparison below would fail too.
    const auto asin = std::find(vNames.begin(), vNames.end(), L"asin(");
    const auto sin = std::find(vNames.begin(), vNames.end(), L"sin(");
    ASSERT_NE(sin, vNames.end());
    EXPECT_LT(asin, sin);

    // Placeholder 1 is not part of placeholder 10.
    EXPECT_EQ(
        GMathEngine::RestoreColumnNames(GMathEngine::GetColumnNameReplacementString(10) +
                                            GMathEngine::GetColumnNameReplacementString(1),
                                        {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j", L"k"}),
        L"kb");
}

namespace
{
// Function names that overlap once followed by "(", and names holding a placeholder's characters.
const char* const kOverlappingFunctionNames = "IDSX_sin\t\"ab\"\n"
                                              "IDSX_f1\t\"b\"\n"
                                              "IDSX_f2\t\"(\"\n"
                                              "IDSX_f3\t\"ab(b\"\n"
                                              "IDSX_f4\t\"1\"\n"
                                              "IDSX_last_function\t\"\"\n";
const char* const kQuotingFunctionNames = "IDSX_sin\t\"bb\"\n"
                                          "IDSX_f1\t\"\"\"\n"
                                          "IDSX_f2\t\"?b\"\n"
                                          "IDSX_last_function\t\"\"\n";

// Frees the test's strings when the test ends, also when an ASSERT returns early, so the small
// tables do not stay in place for later tests.
struct StInstalledStringsAfterwards
{
    ~StInstalledStringsAfterwards() { QBXResourceStrings::FreeResourceStrings(); }
};
} // namespace

TEST_F(FormulaTest, FunctionNamesAreShieldedInOneScanAsNameAfterName)
{
    const StInstalledStringsAfterwards reload;
    // Fragments chosen to collide: parts of names, brackets, digits and quotes, and text that
    // looks like a placeholder. Joined at random they form overlapping and broken names.
    static const char* const kPieces[] = {"a", "b", "(", ")", "1", "2", "\"", "?", "\"?1\"", "ab(", "x"};
    for (const char* pTable : {kOverlappingFunctionNames, kQuotingFunctionNames})
    {
        WriteFileBytes(TempFile("Functions.txt"), pTable);
        ASSERT_TRUE(QBXResourceStrings::ReadStringsFromFile(TempPath(L"Functions.txt")));
        const std::vector<cppstring> vNames = GMathEngine::GetFunctionNames();
        // A small generator with a fixed start gives the same 2000 texts on every platform and for
        // both tables. Unsigned overflow wraps by definition, so the arithmetic is well defined.
        uint32_t nState = 777;
        for (int n = 0; n < 2000; ++n)
        {
            std::string sText;
            nState = nState * 1103515245u + 12345u;
            // Takes the upper bits because the low bits of such a generator repeat after short
            // periods. The remainder allows 0 to 9 pieces, so the empty text occurs as well.
            for (uint32_t k = (nState >> 16) % 10; k > 0; --k)
            {
                nState = nState * 1103515245u + 12345u;
                sText += kPieces[(nState >> 16) % std::size(kPieces)];
            }
            cppstring sNameByName = Wide(sText);
            // The reference result: each name is replaced throughout the text before the next, in
            // list order. A later pass can therefore match characters that an earlier placeholder
            // brought in, and the single scan has to reproduce even that.
            for (std::size_t i = 0; i < vNames.size(); ++i)
                GTextUtils::StringReplace(&sNameByName, vNames[i],
                                          GMathEngine::GetFunctionReplacementString(i));
            EXPECT_EQ(Narrow(GMathEngine::ReplaceFunctionNames(Wide(sText))), Narrow(sNameByName)) << sText;
        }
    }
}

TEST_F(FormulaTest, FixupSeparatesArgumentsAndLeavesColumnNamesAlone)
{
    // A name with a comma and trailing dots, both of which the fixup changes outside quotes.
    AddColumn(AddDataSet(L"Run 1"), L"a,b...");
    AddColumn(AddDataSet(L"Run 2"), L"c");
    // A missing space is added after a separating comma but not doubled, two adjacent quoted names
    // get a separator between them, and dots trailing a number are removed.
    const std::pair<const wchar_t*, const wchar_t*> kCases[] = {
        {L"max2(1,2)", L"max2(1, 2)"},
        {L"max2(1, 2)", L"max2(1, 2)"},
        {L"max2(\"a,b...\"\"c\")", L"max2(\"a,b...\", \"c\")"},
        {L"1...+2", L"1+2"},
    };
    for (const auto& [pText, pExpected] : kCases)
    {
        cppstring sText = pText;
        GMathEngine::FixupEquationString(&sText);
        EXPECT_EQ(sText, pExpected) << Narrow(pText);
    }
    UseCommaDecimalSeparator();
    // With a decimal comma, 1,2 is a single number, so no space may be put into it.
    cppstring sComma = L"max2(1,2)";
    GMathEngine::FixupEquationString(&sComma);
    EXPECT_EQ(sComma, L"max2(1,2)");
}
