/*
 * Checks how a time axis gets its ticks, labels and range text. An entry is parsed from a text of
 * key='value' pairs, a table of entries ordered by decreasing span is searched for the one that
 * suits the visible span, and that entry then steps through local clock time to fill the outputs.
 * The tests take these stages one by one and then together. The tick tests share the output
 * members of the fixture.
 */
#include "Base/GAbsoluteTimeHelper.h"

#include "Base/TimeAxisFixture.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace
{
using TimeAxisTest = TimeAxisFixture<BaseTest>;

// Shared by the parser and tick tests, which read or copy it but never change it. Each value
// differs from what an absent key would give, so a key that is not read shows up.
const StIntervalLookupTableEntry kHourly(
    L"span='hour' spanx='6' maj='hour' majx='1' minorcount='3' align='hour' fmt='time24_s' fmtx='date_m'");
} // namespace

TEST(IntervalEntry, ParseEntryString_SetsEveryField)
{
    const StIntervalLookupTableEntry& e = kHourly;
    // The span is the unit times its count, in seconds: 6 * 3600.
    EXPECT_DOUBLE_EQ(e.m_fSpan, 21600);
    EXPECT_EQ(e.m_eMajorUnit, kTimeComponentHour);
    EXPECT_DOUBLE_EQ(e.m_fMajorCount, 1);
    EXPECT_EQ(e.m_nMinorCount, 3);
    EXPECT_EQ(e.m_eAlignment, kTimeAlignHour);
    EXPECT_EQ(e.m_sTickFormat, L"time24_s");
    EXPECT_EQ(e.m_sRangeFormat, L"date_m");
}

// Two sets of start values have to be kept apart. A text that parses gives its absent keys
// defaults such as year and minute, while a keyword that is not known leaves the value from
// construction, which is hour for both the major unit and the alignment.
TEST(IntervalEntry, ParseEntryString_AbsentKeysTakeTheirDefaults)
{
    StIntervalLookupTableEntry e(L"");
    EXPECT_DOUBLE_EQ(e.m_fSpan, 1.0);
    EXPECT_EQ(e.m_eMajorUnit, kTimeComponentYear);
    EXPECT_DOUBLE_EQ(e.m_fMajorCount, 1.0);
    EXPECT_EQ(e.m_nMinorCount, 1);
    EXPECT_EQ(e.m_eAlignment, kTimeAlignMinute);
    EXPECT_EQ(e.m_sTickFormat, L"date_f");
    EXPECT_EQ(e.m_sRangeFormat, L"date_f");

    // Unknown keys are ignored; unknown keywords leave their fields as they were.
    StIntervalLookupTableEntry odd(L"  colour='red'\tspan='fortnight' maj='eon' align='never' spanx='3'  ");
    // With an unknown unit the count is not applied either: the span stays 1 and does not become
    // 3.
    EXPECT_DOUBLE_EQ(odd.m_fSpan, 1.0);
    EXPECT_EQ(odd.m_eMajorUnit, kTimeComponentHour);
    EXPECT_EQ(odd.m_eAlignment, kTimeAlignHour);
}

TEST(IntervalEntry, ParseEntryString_KeywordsAndNumbers)
{
    // Spans of months and years use mean lengths: a year is 365.25 days, so two years are 63115200
    // s, and a month is a twelfth of a year, 2629800 s.
    struct
    {
        const wchar_t* pText;
        double fSpan;
        ETimeComponentID eMajor;
        double fMajorCount;
        // In the row with two align pairs the later 'Hour' is no known keyword because of its
        // capital letter. The expected hour is therefore the value from construction; the earlier
        // 'fiveseconds' has no effect.
        ETimeAlignmentType eAlign;
    } const cases[] = {
        {L"span='year' spanx='2' maj='month' majx='3' align='month'", 63115200, kTimeComponentMonth, 3,
         kTimeAlignMonth},
        {L"span='month' maj='week' align='week'", 2629800, kTimeComponentWeek, 1, kTimeAlignWeek},
        {L"span='week' maj='day' align='day'", 604800, kTimeComponentDay, 1, kTimeAlignDay},
        {L"span='day' spanx='0.5' maj='hour' majx='2' align='quarterhour'", 43200, kTimeComponentHour, 2,
         kTimeAlignQuarterHour},
        {L"span='minute' spanx='5' maj='minute' align='fiveminutes'", 300, kTimeComponentMinute, 1,
         kTimeAlignFiveMinutes},
        {L"span='second' spanx='0.5' maj='ms' majx='100' align='fraction10'", 0.5, kTimeComponentMillisecond,
         100, kTimeAlignTenth},
        {L"span='second' maj='second' align='fraction1000000'", 1, kTimeComponentSecond, 1,
         kTimeAlignMillionth},
        {L"maj='ms' align='halfminute'", 1.0, kTimeComponentMillisecond, 1, kTimeAlignHalfMinute},
        {L"align='fiveseconds'", 1.0, kTimeComponentYear, 1, kTimeAlignFiveSeconds},
        // A later pair replaces an earlier one, and keywords match exactly.
        {L"align='fiveseconds' align='Hour'", 1.0, kTimeComponentYear, 1, kTimeAlignHour},
        {L"key with blank='x' align='quarterminute'", 1.0, kTimeComponentYear, 1, kTimeAlignQuarterMinute},
    };
    for (const auto& c : cases)
    {
        StIntervalLookupTableEntry e(c.pText);
        // The length of the text tells which row failed.
        EXPECT_DOUBLE_EQ(e.m_fSpan, c.fSpan) << cppstring(c.pText).size();
        EXPECT_EQ(e.m_eMajorUnit, c.eMajor) << cppstring(c.pText).size();
        EXPECT_DOUBLE_EQ(e.m_fMajorCount, c.fMajorCount) << cppstring(c.pText).size();
        EXPECT_EQ(e.m_eAlignment, c.eAlign) << cppstring(c.pText).size();
    }
}

// The text holds a, backslash, quote, b. The quote after the backslash does not end the value, and
// both characters stay in the result. The second pair shows that parsing goes on at the right
// place.
TEST(IntervalEntry, ParseEntryString_EscapedQuoteKeepsBackslashAndQuote)
{
    StIntervalLookupTableEntry e(L"fmt='a\\'b' fmtx='x'");
    EXPECT_EQ(e.m_sTickFormat, L"a\\'b");
    EXPECT_EQ(e.m_sRangeFormat, L"x");
}

// The texts lack a closing quote, put the key in quotes, or leave out the key, the equals sign or
// the value. In the last one a valid pair comes before the broken one, and even that pair must not
// be applied: the whole text is checked before a field is set.
TEST(IntervalEntry, ParseEntryString_MalformedTextChangesNothing)
{
    for (const wchar_t* pText :
         {L"fmt='date_s", L"'span'='day'", L"='day'", L"span", L"span=", L"span='day' maj"})
    {
        // A copy of an entry with distinct values, so a field reset to its default would be
        // noticed.
        StIntervalLookupTableEntry fresh(kHourly);
        EXPECT_FALSE(fresh.ParseEntryString(pText)) << cppstring(pText).size();
        EXPECT_DOUBLE_EQ(fresh.m_fSpan, kHourly.m_fSpan);
        EXPECT_EQ(fresh.m_sTickFormat, kHourly.m_sTickFormat);
        EXPECT_EQ(fresh.m_nMinorCount, kHourly.m_nMinorCount);

        // A new entry whose text does not parse keeps the values it had before parsing.
        StIntervalLookupTableEntry bad(pText);
        // These are the values from construction. They differ from the defaults of an empty text,
        // which would give year, a minor count of 1, minute and "date_f".
        EXPECT_DOUBLE_EQ(bad.m_fSpan, 1.0);
        EXPECT_EQ(bad.m_eMajorUnit, kTimeComponentHour);
        EXPECT_EQ(bad.m_nMinorCount, 0);
        EXPECT_EQ(bad.m_eAlignment, kTimeAlignHour);
        EXPECT_TRUE(bad.m_sTickFormat.empty());
    }
    // Blanks alone are a valid text with no pairs, not a malformed one.
    EXPECT_TRUE(StIntervalLookupTableEntry(L"").ParseEntryString(L" \t "));
}

// An entry fits if its span is strictly shorter than the one asked for: 90000 takes the day entry,
// but 86400 is no longer than a day and falls to the hour entry. The sign is ignored. NaN compares
// false with every entry, so none fits.
TEST(IntervalTable, DetermineIntervalsBasedOnSpan_FirstEntryWithAShorterSpanWins)
{
    GAbsoluteTimeHelper::IntervalTable table;
    table.push_back(std::make_unique<StIntervalLookupTableEntry>(L"span='day'"));
    table.push_back(std::make_unique<StIntervalLookupTableEntry>(L"span='hour'"));
    // The table owns its entries; the result is a plain pointer into it and is valid as long as
    // the entry is.
    EXPECT_EQ(GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(table, 90000), table[0].get());
    EXPECT_EQ(GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(table, 86400), table[1].get());
    EXPECT_EQ(GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(table, 3600), nullptr);
    EXPECT_EQ(GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(table, -90000), table[0].get());
    EXPECT_EQ(GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(table, 0), nullptr); // taken as 3600
    EXPECT_EQ(GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(table, std::nan("")), nullptr);
}

TEST_F(TimeAxisTest, ResourceTable_IsOrderedByDecreasingSpanAndCoversEverySpan)
{
    // In decreasing order, from about 32 years down to a tenth of a millisecond, so the entries
    // found must not grow in span from one pass to the next.
    const double spans[] = {1e9, 4e8, 1e8, 3e7, 1e7, 3e6, 1e6, 3e5, 1e5,  4e4,   1e4, 5e3,
                            2e3, 600, 200, 100, 40,  10,  3,   0.5, 0.05, 0.005, 1e-4};
    const StIntervalLookupTableEntry* pPrevious = nullptr;
    for (double fSpan : spans)
    {
        const StIntervalLookupTableEntry* pEntry = GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(fSpan);
        ASSERT_NE(pEntry, nullptr) << fSpan;
        EXPECT_LT(pEntry->m_fSpan, fSpan);
        if (pPrevious)
        {
            // Equality is allowed because neighbouring spans may fall to the same entry.
            EXPECT_LE(pEntry->m_fSpan, pPrevious->m_fSpan) << fSpan;
        }
        pPrevious = pEntry;
    }
    EXPECT_EQ(GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(0),
              GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(3600));
    EXPECT_EQ(GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(-5000),
              GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(5000));
}

// The range is given in seconds from the base, whatever the unit; the unit applies to the ticks
// returned. Here 420 to 3120 s go in and the ticks come out in minutes.
TEST_F(TimeAxisTest, GenerateTicksForEntry_StartsTwoIntervalsBeforeAndEndsPastTheRange)
{
    const int64_t nBase = LocalClockSeconds(2021, 6, 14, 10, 0, 0);
    // 10:07 to 10:52, in minutes from the base.
    ASSERT_TRUE(GAbsoluteTimeHelper::GenerateTicksForEntry(kHourly, kTimeUnitMinutes, nBase, 7 * 60, 52 * 60,
                                                           &m_Ticks, &m_Labels, &m_sRange, &m_nMinor));
    // Two ticks lie before 10:07, at 09:00 and 10:00, and the last is the first one past 10:52.
    EXPECT_EQ(m_Ticks, (std::vector<double>{-60, 0, 60}));
    EXPECT_EQ(m_Labels, (std::vector<cppstring>{L"09:00", L"10:00", L"11:00"}));
    // Start and end give the same date text, so it appears once; where they differ, as in the next
    // test, the two are joined with a dash.
    EXPECT_EQ(m_sRange, L"Jun 14, 2021");
    EXPECT_EQ(m_nMinor, 3u);
}

TEST_F(TimeAxisTest, GenerateTicksForEntry_RangeAcrossMidnightNamesBothDates)
{
    const int64_t nBase = LocalClockSeconds(2021, 6, 14, 23, 0, 0);
    // 1800 to 5400 s after 23:00 is 23:30 to 00:30.
    ASSERT_TRUE(GAbsoluteTimeHelper::GenerateTicksForEntry(kHourly, kTimeUnitSeconds, nBase, 1800, 5400,
                                                           &m_Ticks, &m_Labels, &m_sRange, &m_nMinor));
    EXPECT_EQ(m_sRange, L"Jun 14, 2021 - Jun 15, 2021");
    EXPECT_EQ(m_Labels.front(), L"22:00");
    EXPECT_EQ(m_Labels.back(), L"01:00");
    EXPECT_EQ(m_Ticks.size(), m_Labels.size());
}

// Months differ in length, so adding a fixed number of seconds would drift away from the first of
// the month. The expected ticks are worked out from calendar dates for that reason.
TEST_F(TimeAxisTest, GenerateTicksForEntry_MonthTicksFollowTheCalendar)
{
    const StIntervalLookupTableEntry monthly(
        L"maj='month' majx='1' minorcount='0' align='month' fmt='month_m'");
    const int64_t nBase = LocalClockSeconds(2021, 1, 15, 12, 0, 0);
    // Kept in hours, the unit of the ticks, and turned back into seconds for the call.
    const double fMax = static_cast<double>(LocalClockSeconds(2021, 4, 10, 0, 0, 0) - nBase) / 3600.0;
    ASSERT_TRUE(GAbsoluteTimeHelper::GenerateTicksForEntry(monthly, kTimeUnitHours, nBase, 0, fMax * 3600,
                                                           &m_Ticks, &m_Labels, &m_sRange, &m_nMinor));
    EXPECT_EQ(m_Labels, (std::vector<cppstring>{L"Dec", L"Jan", L"Feb", L"Mar", L"Apr", L"May"}));
    // From 1 January 00:00 to the base on 15 January 12:00 are 14.5 days, so this tick is at -348
    // hours.
    EXPECT_DOUBLE_EQ(m_Ticks[1],
                     static_cast<double>(LocalClockSeconds(2021, 1, 1, 0, 0, 0) - nBase) / 3600.0);
    EXPECT_DOUBLE_EQ(m_Ticks[4],
                     static_cast<double>(LocalClockSeconds(2021, 4, 1, 0, 0, 0) - nBase) / 3600.0);
    EXPECT_EQ(m_nMinor, 0u);
}

// A step of zero stands still, a negative one runs backwards, and half a month is less than the
// whole months the calendar steps by. A thousandth of a millisecond over 30 days would mean
// 2592000000000 ticks. All are refused with empty outputs, not looped over.
TEST_F(TimeAxisTest, GenerateTicksForEntry_RefusesStepsThatNeverReachTheEnd)
{
    for (const wchar_t* pText : {L"maj='hour' majx='0'", L"maj='minute' majx='-5'", L"maj='month' majx='0.5'",
                                 L"maj='ms' majx='0.001' align='second'"})
    {
        StIntervalLookupTableEntry entry(pText);
        EXPECT_FALSE(GAbsoluteTimeHelper::GenerateTicksForEntry(
            entry, kTimeUnitSeconds, 1000000000, 0, 86400 * 30, &m_Ticks, &m_Labels, &m_sRange, &m_nMinor))
            << cppstring(pText).size();
        EXPECT_TRUE(m_Ticks.empty());
        EXPECT_TRUE(m_Labels.empty());
    }
}

// Unlike GenerateTicksForEntry, this takes the range in the axis unit: 3 to 48 are minutes, a span
// of 2700 s for the table.
TEST_F(TimeAxisTest, GenerateTickMarksAndLabels_ChoosesTheEntryForTheSpan)
{
    const int64_t nBase = LocalClockSeconds(2021, 6, 14, 10, 0, 0);
    // 45 minutes: quarter-hour ticks.
    ASSERT_TRUE(GAbsoluteTimeHelper::GenerateTickMarksAndLabels(kTimeUnitMinutes, nBase, 3, 48, &m_Ticks,
                                                                &m_Labels, &m_sRange, &m_nMinor));
    ASSERT_GE(m_Ticks.size(), 4u);
    for (std::size_t i = 1; i < m_Ticks.size(); ++i)
        EXPECT_DOUBLE_EQ(m_Ticks[i] - m_Ticks[i - 1], 15.0);
    EXPECT_LE(m_Ticks.front(), 3.0);
    EXPECT_GT(m_Ticks.back(), 48.0);
    EXPECT_EQ(m_nMinor, 2u);
    EXPECT_EQ(m_sRange, L"June 14, 2021");

    // Half a second in milliseconds: ticks a few hundredths apart with fractional labels.
    ASSERT_TRUE(GAbsoluteTimeHelper::GenerateTickMarksAndLabels(kTimeUnitMilliseconds, nBase, 100, 600,
                                                                &m_Ticks, &m_Labels, &m_sRange, &m_nMinor));
    EXPECT_EQ(m_Labels.size(), m_Ticks.size());
    // The tolerance allows for rounding in the fractions of a second.
    EXPECT_NEAR(m_Ticks[1] - m_Ticks[0], 50.0, 1e-3);
    // The range starts exactly on a tick at 100 ms, and the two ticks before it are at 0 and 50,
    // so the third label belongs to the start itself.
    EXPECT_EQ(m_Labels[2], L"10:00:00.10");
}

// There are two kinds of failure. An empty range or a null output is refused before anything is
// written, so the earlier contents stay. A span that finds no entry is noticed later, and the tick
// and label lists are emptied.
TEST_F(TimeAxisTest, GenerateTickMarksAndLabels_BadArgumentsGiveFalse)
{
    m_Ticks = {1, 2};
    m_Labels = {L"a", L"b"};
    m_sRange = L"kept";
    EXPECT_FALSE(GAbsoluteTimeHelper::GenerateTickMarksAndLabels(kTimeUnitSeconds, 1000, 5, 5, &m_Ticks,
                                                                 &m_Labels, &m_sRange, &m_nMinor));
    EXPECT_EQ(m_Ticks.size(), 2u);
    EXPECT_EQ(m_sRange, L"kept");
    // The test never sets this member, so 99 is the value the fixture gave it.
    EXPECT_EQ(m_nMinor, 99u);
    EXPECT_FALSE(GAbsoluteTimeHelper::GenerateTickMarksAndLabels(kTimeUnitSeconds, 1000, 0, 5, nullptr,
                                                                 &m_Labels, &m_sRange, &m_nMinor));
    EXPECT_FALSE(GAbsoluteTimeHelper::GenerateTickMarksAndLabels(kTimeUnitSeconds, 1000, 0, 5, &m_Ticks,
                                                                 &m_Labels, &m_sRange, nullptr));
    EXPECT_EQ(m_Ticks.size(), 2u);
    // A span no entry covers clears the outputs.
    EXPECT_FALSE(GAbsoluteTimeHelper::GenerateTickMarksAndLabels(kTimeUnitSeconds, 1000, std::nan(""), 5,
                                                                 &m_Ticks, &m_Labels, &m_sRange, &m_nMinor));
    EXPECT_TRUE(m_Ticks.empty());
    EXPECT_TRUE(m_Labels.empty());
}
