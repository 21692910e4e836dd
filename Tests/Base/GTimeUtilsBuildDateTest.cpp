/*
 * Pins down how GTimeUtils reads, compares and rewrites build stamps in two text forms: a month
 * name with day, year and clock time, and "svn" followed by the digits of a date. Tables feed
 * texts to ConvertBuildDateTime and CompareBuildDateTimes, and CleanUpTMBLDate is checked text by
 * text. The plain tests need no set-up, while the one that expects a localised date runs on the
 * BaseTest fixture.
 */
#include "Base/GTimeUtils.h"

#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
class BuildDateTest : public BaseTest
{
};

struct SBuildDateCase
{
    const wchar_t* pText;
    bool bValid;
    // These are checked for refused texts too. "apr 13 2018 10:17:06" is invalid because of its
    // month, yet the day, year and time around the 0 month are still expected.
    int32_t fields[6]; // year, month, day, hour, minute, second
};
} // namespace

TEST(BuildDate, GetBuildDateTimeText_IsInTheProgramsFormAndValid)
{
    const cppstring sText = GTimeUtils::GetBuildDateTimeText();
    // The day may be padded with a blank instead of a zero, as in "Jan  5 2001".
    EXPECT_TRUE(std::regex_match(
        sText, std::wregex(L"[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << sText.size();
    int32_t y, m, d, h, mi, s;
    EXPECT_TRUE(GTimeUtils::ConvertBuildDateTime(sText, &y, &m, &d, &h, &mi, &s));
    EXPECT_EQ(GTimeUtils::CompareBuildDateTimes(sText, sText), 0);
}

TEST(BuildDate, ConvertBuildDateTime_ReadsBothFormsAndChecksRanges)
{
    // The rows mark the edges: hour 24 passes and 25 does not, year 2001 passes and 2000 does not.
    // An svn stamp has no clock time, so its last three fields are 0.
    const SBuildDateCase cases[] = {
        {L"Apr 13 2018 10:17:06", true, {2018, 4, 13, 10, 17, 6}},
        {L"Jan  5 2001 00:00:00", true, {2001, 1, 5, 0, 0, 0}},
        {L"Dec 31 2030 23:59:59", true, {2030, 12, 31, 23, 59, 59}},
        {L"Apr 13 2018 24:00:00", true, {2018, 4, 13, 24, 0, 0}},
        {L"Feb 31 2018 10:00:00", true, {2018, 2, 31, 10, 0, 0}}, // the day is not held to the month
        {L"apr 13 2018 10:17:06", false, {2018, 0, 13, 10, 17, 6}},
        {L"Apr 13 2000 10:17:06", false, {2000, 4, 13, 10, 17, 6}},
        {L"Apr 13 2018 10:60:06", false, {2018, 4, 13, 10, 60, 6}},
        {L"Apr 13 2018 25:00:00", false, {2018, 4, 13, 25, 0, 0}},
        {L"Apr 32 2018 10:17:06", false, {2018, 4, 32, 10, 17, 6}},
        {L"Apr 13 2018 10:xx:06", true, {2018, 4, 13, 10, 0, 0}}, // reading stops at the first non-number
        {L"Apr 13", false, {0, 4, 13, 0, 0, 0}},
        {L"", false, {0, 0, 0, 0, 0, 0}},
        {L"build 4.1 svn20120315 (handheld)", true, {2012, 3, 15, 0, 0, 0}},
        {L"svn19991231", false, {1999, 12, 31, 0, 0, 0}},
        {L"version svn2012", false, {2012, 0, 0, 0, 0, 0}},
        {L"svn201203", false, {2012, 3, 0, 0, 0, 0}},
        {L"svn", false, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        // No row expects -1, so an output that the call leaves unwritten shows up as a mismatch.
        int32_t f[6] = {-1, -1, -1, -1, -1, -1};
        EXPECT_EQ(GTimeUtils::ConvertBuildDateTime(c.pText, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]),
                  c.bValid)
            << cppstring(c.pText).size() << " chars";
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(f[i], c.fields[i])
                << "field " << i << " of case with " << cppstring(c.pText).size() << " chars";
    }
}

TEST(BuildDate, CompareBuildDateTimes_OrdersByDateThenTimeAndInvalidIsEarlier)
{
    // An unreadable text on either side gives -1, so swapping the arguments does not flip the sign
    // and two empty texts do not compare equal. The date is compared before the time: Apr 14
    // 00:00:00 is later than Apr 13 24:00:00.
    struct
    {
        const wchar_t* pA;
        const wchar_t* pB;
        int32_t nExpected;
    } const cases[] = {
        {L"Apr 13 2018 10:17:06", L"Apr 13 2018 10:17:06", 0},
        {L"Apr 13 2018 10:17:05", L"Apr 13 2018 10:17:06", -1},
        {L"Apr 13 2018 10:17:06", L"Apr 13 2018 10:17:05", 1},
        {L"Dec 31 2017 23:59:59", L"Jan  1 2018 00:00:00", -1},
        {L"May  1 2018 00:00:00", L"Apr 30 2018 23:59:59", 1},
        {L"Apr 14 2018 00:00:00", L"Apr 13 2018 24:00:00", 1},
        {L"svn20120315", L"Mar 15 2012 00:00:00", 0},
        {L"Apr 13 2018 10:17:06", L"not a date", -1},
        {L"not a date", L"Apr 13 2018 10:17:06", -1},
        {L"", L"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GTimeUtils::CompareBuildDateTimes(c.pA, c.pB), c.nExpected)
            << cppstring(c.pA).size() << "/" << cppstring(c.pB).size();
}

TEST_F(BuildDateTest, CleanUpTMBLDate_RewritesStampsIntoTheLocalisedDate)
{
    // Text without an svn stamp comes back unchanged, whether or not it is a date.
    EXPECT_EQ(GTimeUtils::CleanUpTMBLDate(L"Apr 13 2018 10:17:06"), L"Apr 13 2018 10:17:06");
    EXPECT_EQ(GTimeUtils::CleanUpTMBLDate(L"anything at all"), L"anything at all");
    EXPECT_EQ(GTimeUtils::CleanUpTMBLDate(L"4.1.0 svn20120315"), L"Mar 15, 2012");
    EXPECT_EQ(GTimeUtils::CleanUpTMBLDate(L"svn20201201"), L"Dec 1, 2020");
    // A stamp that is found but invalid gives an empty text, not the input: 1999 is too early, and
    // "svn2012" has no month or day.
    EXPECT_EQ(GTimeUtils::CleanUpTMBLDate(L"svn19990101"), L"");
    EXPECT_EQ(GTimeUtils::CleanUpTMBLDate(L"svn2012"), L"");
}
