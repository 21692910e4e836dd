#include "Base/GNameScanner.h"
#include "Base/GTextUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct SScanCase
{
    std::vector<GNameScanner::SName> vNames;
    const wchar_t* pText;
    // Name n replaced by "<n>".
    const wchar_t* pExpected;
};

class GNameScannerCases : public ::testing::TestWithParam<SScanCase>
{
};
} // namespace

TEST_P(GNameScannerCases, ReplacesAsTheNamesOneAfterTheOtherWould)
{
    const SScanCase& c = GetParam();
    std::vector<cppstring> vReplacements;
    for (std::size_t n = 0; n < c.vNames.size(); ++n)
        vReplacements.push_back(L"<" + GTextUtils::Size_tToCPPString(n) + L">");
    const GNameScanner scanner(c.vNames);
    EXPECT_EQ(GNameScanner::Replace(c.pText, scanner.Find(c.pText), vReplacements), cppstring(c.pExpected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GNameScannerCases,
    ::testing::Values(
        // An earlier name wins an overlap wherever it stands; a later one takes what is left.
        SScanCase{{{L"bc", L""}, {L"ab", L""}}, L"abcab", L"a<0><1>"},
        SScanCase{{{L"ab", L""}, {L"bc", L""}}, L"abcbc", L"<0>c<1>"},
        // A name's own occurrences do not overlap, and the search goes on after each.
        SScanCase{{{L"aa", L""}}, L"aaaaa", L"<0><0>a"},
        // An occurrence with the wrong neighbour is passed over whole.
        SScanCase{{{L"aa", L"b"}}, L"aaab", L"aaab"}, SScanCase{{{L"aa", L"b"}}, L"aab aa", L"<0>b <0>"},
        // A replacement is no neighbour of the after set.
        SScanCase{{{L"(x", L""}, {L"f", L"("}}, L"f(xf(f", L"f<0><1>(<1>"},
        // Empty names are never found; names beyond ASCII are.
        SScanCase{{{L"", L""}, {L"\u00E9t\u00E9", L""}}, L"\u00E9t\u00E9!", L"<1>!"},
        SScanCase{{}, L"abc", L"abc"}));
