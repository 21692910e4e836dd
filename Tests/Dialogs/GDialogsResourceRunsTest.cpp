// The runs of resource strings that pop-ups read by index stay contiguous and in order in the strings
// files.
#include "Base/QBXResourceStrings.h"
#include "Support/TallyscopeTest.h"

#include <string>

namespace
{
class GDialogsResourceRunsTest : public TallyscopeTest
{
protected:
    static uint64_t Index(const std::wstring& sKey)
    {
        return QBXResourceStrings::GetStringIndexByKey(sKey.c_str());
    }
    static std::wstring Two(int n) { return (n < 10 ? L"0" : L"") + std::to_wstring(n); }
};

TEST_F(GDialogsResourceRunsTest, EveryRunReadByIndexIsContiguousAndInOrder)
{
    // Precision: automatic, 0, 1, ... up to the last precision, one after the other.
    const uint64_t nAutomatic = Index(L"IDSX_AUTOMATIC");
    const uint64_t nMax = Index(L"IDSX_MAX_PRECISION");
    ASSERT_NE(nAutomatic, QBXResourceStrings::kNotFound);
    ASSERT_NE(nMax, QBXResourceStrings::kNotFound);
    ASSERT_GT(nMax, nAutomatic + 1);
    for (uint64_t n = 0; nAutomatic + 1 + n < nMax; ++n)
        EXPECT_EQ(Index(L"IDSX_" + std::to_wstring(n)), nAutomatic + 1 + n) << n;

    // Insert symbols: the labels up to the end key, with a group's heading ("#count#title") before its
    // members, and one text per symbol label in the same order.
    const uint64_t nFirstLabel = Index(L"IDSX_INSERT_SYMBOL_DISPLAY01");
    const uint64_t nLastLabel = Index(L"IDSX_INSERT_SYMBOL_DISPLAY_LAST");
    const uint64_t nFirstText = Index(L"IDSX_INSERT_SYMBOL01");
    ASSERT_NE(nFirstLabel, QBXResourceStrings::kNotFound);
    ASSERT_NE(nFirstText, QBXResourceStrings::kNotFound);
    ASSERT_LT(nFirstLabel, nLastLabel);
    uint64_t nSymbols = 0;
    for (uint64_t n = nFirstLabel; n < nLastLabel; ++n)
    {
        const int nNumber = static_cast<int>(n - nFirstLabel) + 1;
        EXPECT_EQ(Index(L"IDSX_INSERT_SYMBOL_DISPLAY" + Two(nNumber)), n) << nNumber;
        if (QBXResourceStrings::GetStringByIndex(n).rfind(L"#", 0) != 0)
            ++nSymbols;
    }
    for (uint64_t n = 0; n < nSymbols; ++n)
        EXPECT_EQ(Index(L"IDSX_INSERT_SYMBOL" + Two(static_cast<int>(n) + 1)), nFirstText + n) << n;
    EXPECT_EQ(Index(L"IDSX_INSERT_SYMBOL" + Two(static_cast<int>(nSymbols) + 1)),
              QBXResourceStrings::kNotFound)
        << "one text per symbol label";
}
TEST_F(GDialogsResourceRunsTest, TheColumnDialogsRunsAreContiguousAndInOrder)
{
    // Numbered runs: the first key, then the key with 1, 2, ... appended, up to the count or the end key.
    struct SRun
    {
        const wchar_t* pFirst;
        const wchar_t* pEnd; // nullptr: a run of the count
        uint64_t nCount;
    };
    const SRun runs[] = {
        {L"IDSX_TIME_OF_DAY_FORMAT_DATE", L"IDSX_TIME_OF_DAY_FORMAT_DATE_LAST", 6},
        {L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME", L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME_LAST", 6},
        {L"IDSX_TIME_OF_DAY_FORMAT_TIME", L"IDSX_TIME_OF_DAY_FORMAT_TIME_LAST", 3},
        {L"IDSX_GENERATE_TYPE", nullptr, 8},
        {L"IDSX_MONTH_NAME", nullptr, 12},
        {L"IDSX_SHORT_MONTH_NAME", nullptr, 12},
        {L"IDSX_DAY_OF_WEEK_NAME", nullptr, 7},
        {L"IDSX_SHORT_DAY_OF_WEEK_NAME", nullptr, 7},
    };
    for (const SRun& run : runs)
    {
        const uint64_t nFirst = Index(run.pFirst);
        ASSERT_NE(nFirst, QBXResourceStrings::kNotFound) << std::wstring(run.pFirst);
        for (uint64_t n = 1; n < run.nCount; ++n)
            EXPECT_EQ(Index(run.pFirst + std::to_wstring(n)), nFirst + n) << std::wstring(run.pFirst) << n;
        if (run.pEnd != nullptr)
        {
            EXPECT_EQ(Index(run.pEnd), nFirst + run.nCount) << std::wstring(run.pEnd);
        }
    }

    // The functions menu: every entry between its two keys is a function or a group's heading.
    const uint64_t nFunctions = Index(L"IDSX_FIRST_CALC_COLUMN_FUNCTION");
    const uint64_t nEnd = Index(L"IDSX_CALC_COLUMN_FUNCTION_LAST");
    const uint64_t nInteger = Index(L"IDSX_CALC_COLUMN_FUNCTION_integer");
    ASSERT_NE(nFunctions, QBXResourceStrings::kNotFound);
    ASSERT_NE(nEnd, QBXResourceStrings::kNotFound);
    EXPECT_GT(nInteger, nFunctions);
    EXPECT_LT(nInteger, nEnd);
    EXPECT_EQ(QBXResourceStrings::GetStringByIndex(nInteger), L"integer");
    EXPECT_EQ(QBXResourceStrings::GetStringByIndex(nFunctions + 1).rfind(
                  QBXResourceStrings::StringValueForKey(L"IDSX_FLOATING_MENU_SPECIAL_CHAR"), 0),
              0u)
        << "the menu begins with a heading";
}
} // namespace
