/*
 * Exercises QBXDate, which holds seconds since 1970 as a double and converts them to calendar
 * fields and text and back. Expected moments come mostly from Local(), which relies on the C
 * library, so the date code is not checked against itself. The locale calls follow the zone and
 * locale set by the guard, while the canonical calls must give the same result under each setting.
 * Tests on the fixture run in New York with US English; the others set up their own guard.
 */
#include "Base/QBXDate.h"

#include "Base/QBXDateFormat.h"
#include "Base/TimeZoneTestGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>

namespace
{
// Local clock time to seconds, by the C library alone (TZ is set by the guard).
double Local(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, double fFraction = 0.0)
{
    // The fraction is added after the conversion because clock fields carry whole seconds only.
    return static_cast<double>(LocalClockSeconds(nYear, nMonth, nDay, nHour, nMinute, nSecond)) + fFraction;
}

class QBXDateTest : public ::testing::Test
{
protected:
    // Held as a member so that the zone and locale last for the whole test body and are put back
    // when the fixture is destroyed.
    StTimeZoneAndLocale m_Zone{"America/New_York", "en_US"};
};

// This is 22:47 UTC, so the tests below expect 23:47 in Berlin, 17:47 in New York and 07:47 on the
// next day in Tokyo.
const double kValentines1985 = 477010020.0; // 11 February 1985 14:47 Pacific time
} // namespace

TEST_F(QBXDateTest, Components_SplitTheDateInTheUserZone)
{
    QBXDate date(Local(2021, 6, 14, 9, 5, 7, 0.25));
    QBXDateComponents c = date.OSLocaleGetComponents();
    EXPECT_EQ(c.year, 2021);
    EXPECT_EQ(c.month, 6);
    EXPECT_EQ(c.day, 14);
    EXPECT_EQ(c.hour, 9);
    EXPECT_EQ(c.minute, 5);
    EXPECT_EQ(c.second, 7);
    // The fraction of a second is carried in milliseconds: 0.25 becomes 250.
    EXPECT_DOUBLE_EQ(c.milliseconds, 250.0);
    // Weekdays count from Sunday as 1.
    EXPECT_EQ(c.weekday, 2); // Monday
    // Weeks begin on Sunday here and 1 June 2021 was a Tuesday, so days 1 to 5 are week 1, 6 to 12
    // week 2, and the 14th falls in week 3.
    EXPECT_EQ(c.weekOfMonth, 3);
}

TEST_F(QBXDateTest, Components_RoundTripBefore1970WithAPositiveFraction)
{
    // Half a second before the epoch is 18:59:59.5 on 31 December 1969 in New York. The whole
    // second has to be rounded down to -1, leaving a fraction of +0.5; cutting toward zero would
    // give second 0 and a negative fraction.
    QBXDate date(-0.5);
    QBXDateComponents c = date.OSLocaleGetComponents();
    EXPECT_EQ(c.year, 1969);
    EXPECT_EQ(c.hour, 18);
    EXPECT_EQ(c.second, 59);
    EXPECT_DOUBLE_EQ(c.milliseconds, 500.0);
    // Starts from an unrelated value to show that the assignment replaces it entirely.
    QBXDate back(12345.0);
    back.OSLocaleAssignFromComponents(c);
    EXPECT_DOUBLE_EQ(back.GetSeconds(), -0.5);
}

TEST_F(QBXDateTest, AssignFromComponents_NormalisesOutOfRangeFields)
{
    // An excess carries into the next larger field: month 13 of 2021 is January 2022, 32 January
    // is 1 February, and 10:75 is 11:15. Month 0 steps back to December of the year before.
    struct
    {
        QBXDateComponents in;
        double fExpected;
    } const cases[] = {
        {{2021, 13, 1, 0, 0, 0, 0.0, 0, 0}, Local(2022, 1, 1, 0, 0, 0)},
        {{2021, 1, 32, 0, 0, 0, 0.0, 0, 0}, Local(2021, 2, 1, 0, 0, 0)},
        {{2021, 3, 1, 10, 75, 0, 0.0, 0, 0}, Local(2021, 3, 1, 11, 15, 0)},
        {{2021, 3, 1, 10, 0, 0, 125.0, 0, 0}, Local(2021, 3, 1, 10, 0, 0, 0.125)},
        {{2021, 0, 1, 0, 0, 0, 0.0, 0, 0}, Local(2020, 12, 1, 0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        QBXDate date(0.0);
        date.OSLocaleAssignFromComponents(c.in);
        EXPECT_DOUBLE_EQ(date.GetSeconds(), c.fExpected) << c.in.month << "/" << c.in.day;
    }
}

TEST_F(QBXDateTest, CopiesCompareBySeconds)
{
    QBXDate date(1000.5);
    QBXDate copy = date;
    EXPECT_TRUE(copy == date);
    // The copy moves alone and the original keeps its value. 1000.5 and 1001.5 are exact as
    // doubles, so stepping back restores strict equality.
    copy.Increment(kTimeComponentSecond, 1);
    EXPECT_TRUE(copy > date);
    EXPECT_TRUE(date < copy);
    EXPECT_TRUE(copy != date);
    copy.Increment(kTimeComponentSecond, -1);
    EXPECT_TRUE(copy == date);
    EXPECT_TRUE(copy <= date && copy >= date);
}

TEST_F(QBXDateTest, DefaultDateIsNow)
{
    // The two clock readings bracket the construction, so the default date must lie between them
    // however slow the run is.
    const double fBefore = QBXDate::OSGetCurrentEpochSeconds();
    QBXDate now;
    const double fAfter = QBXDate::OSGetCurrentEpochSeconds();
    EXPECT_GE(now.GetSeconds(), fBefore);
    EXPECT_LE(now.GetSeconds(), fAfter);
    // std::time gives whole seconds, so it can lag by almost a second; the tolerance of 2 covers
    // that.
    EXPECT_NEAR(fBefore, static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(QBXDateTest, Increment_FixedLengthsAndCalendarMonthsAndYears)
{
    const double fStart = Local(2021, 1, 31, 10, 0, 0);
    // Weeks down to milliseconds are fixed lengths and accept fractions, so -1.5 days is 36 hours
    // back. Months and years go through the calendar with the count cut to its whole part: 1.9
    // months counts as 1 and 0.9 years as 0. A day that the target month lacks runs on into the
    // next month: 31 February 2021 is three days past the 28th, hence 3 March, while in leap year
    // 2020 it is 2 March.
    struct
    {
        double fFrom;
        ETimeComponentID eComponent;
        double fCount;
        double fExpected;
    } const cases[] = {
        {fStart, kTimeComponentWeek, 2, fStart + 2 * 604800},
        {fStart, kTimeComponentDay, -1.5, fStart - 1.5 * 86400},
        {fStart, kTimeComponentHour, 3, fStart + 3 * 3600},
        {fStart, kTimeComponentMinute, 0.5, fStart + 30},
        {fStart, kTimeComponentSecond, 7, fStart + 7},
        {fStart, kTimeComponentMillisecond, 250, fStart + 0.25},
        {fStart, kTimeComponentMonth, 1, Local(2021, 3, 3, 10, 0, 0)}, // 31 February
        {Local(2020, 1, 31, 10, 0, 0), kTimeComponentMonth, 1.9,
         Local(2020, 3, 2, 10, 0, 0)},                                   // truncated, leap
        {fStart, kTimeComponentMonth, -2, Local(2020, 12, 1, 10, 0, 0)}, // 31 November
        {Local(2020, 2, 29, 8, 0, 0, 0.75), kTimeComponentYear, 1, Local(2021, 3, 1, 8, 0, 0, 0.75)},
        {fStart, kTimeComponentYear, 0.9, fStart},
        {fStart, static_cast<ETimeComponentID>(9), 1, fStart}, // not a component: unchanged
    };
    for (const auto& c : cases)
    {
        QBXDate date(c.fFrom);
        date.Increment(c.eComponent, c.fCount);
        EXPECT_DOUBLE_EQ(date.GetSeconds(), c.fExpected) << c.eComponent << " by " << c.fCount;
    }
}

TEST_F(QBXDateTest, Increment_DaysAreFixedLengthsAcrossDaylightSaving)
{
    QBXDate date(Local(2021, 3, 13, 12, 0, 0)); // the day before the spring change
    // Adds 86400 seconds, not a calendar day. The clock skips an hour during the night of 14
    // March, so noon becomes 13:00.
    date.Increment(kTimeComponentDay, 1);
    QBXDateComponents c = date.OSLocaleGetComponents();
    EXPECT_EQ(c.day, 14);
    EXPECT_EQ(c.hour, 13);
}

// Align moves a date up to the next boundary in local time and leaves one that is already on a
// boundary. Weeks begin on Sunday at midnight: 13 June 2021 at 00:00 stays, but 09:00 on that same
// Sunday goes on to 20 June.
TEST_F(QBXDateTest, Align_MovesToTheNextBoundaryOfEachKind)
{
    // For the kinds from year down to half minute, the rows with a fraction show that whole
    // seconds decide whether a date is on a boundary. 10:00:00.5 counts as on the hour and keeps
    // its half second, while 10:07:30.5 is not on a minute and becomes 10:08:00 with the fraction
    // dropped. The second kind only drops the fraction, so 30.7 goes back to 30 and not up to 31.
    struct
    {
        double fFrom;
        ETimeAlignmentType eType;
        double fExpected;
    } const cases[] = {
        {Local(2021, 6, 14, 10, 30, 0), kTimeAlignDay, Local(2021, 6, 15, 0, 0, 0)},
        {Local(2021, 6, 14, 0, 0, 0), kTimeAlignDay, Local(2021, 6, 14, 0, 0, 0)},
        {Local(2021, 6, 30, 0, 0, 1), kTimeAlignDay, Local(2021, 7, 1, 0, 0, 0)},
        {Local(2021, 6, 14, 10, 30, 15), kTimeAlignHalfHour, Local(2021, 6, 14, 11, 0, 0)},
        {Local(2021, 6, 14, 10, 29, 59), kTimeAlignHalfHour, Local(2021, 6, 14, 10, 30, 0)},
        {Local(2021, 6, 14, 10, 30, 0), kTimeAlignHalfHour, Local(2021, 6, 14, 10, 30, 0)},
        {Local(2021, 6, 14, 10, 7, 0), kTimeAlignQuarterHour, Local(2021, 6, 14, 10, 15, 0)},
        {Local(2021, 6, 14, 10, 59, 0), kTimeAlignQuarterHour, Local(2021, 6, 14, 11, 0, 0)},
        {Local(2021, 6, 14, 10, 7, 30), kTimeAlignFiveMinutes, Local(2021, 6, 14, 10, 10, 0)},
        {Local(2021, 6, 13, 0, 0, 0), kTimeAlignWeek, Local(2021, 6, 13, 0, 0, 0)}, // a Sunday
        {Local(2021, 6, 14, 9, 0, 0), kTimeAlignWeek, Local(2021, 6, 20, 0, 0, 0)},
        {Local(2021, 6, 13, 9, 0, 0), kTimeAlignWeek, Local(2021, 6, 20, 0, 0, 0)},
        {Local(2021, 1, 1, 0, 0, 0, 0.5), kTimeAlignYear, Local(2021, 1, 1, 0, 0, 0, 0.5)},
        {Local(2021, 6, 14, 9, 0, 0), kTimeAlignYear, Local(2022, 1, 1, 0, 0, 0)},
        {Local(2021, 1, 31, 10, 0, 0), kTimeAlignMonth, Local(2021, 2, 1, 0, 0, 0)},
        {Local(2021, 12, 1, 0, 0, 1), kTimeAlignMonth, Local(2022, 1, 1, 0, 0, 0)},
        {Local(2021, 12, 1, 0, 0, 0), kTimeAlignMonth, Local(2021, 12, 1, 0, 0, 0)},
        {Local(2021, 6, 14, 10, 0, 0, 0.5), kTimeAlignHour, Local(2021, 6, 14, 10, 0, 0, 0.5)},
        {Local(2021, 6, 14, 10, 0, 1), kTimeAlignHour, Local(2021, 6, 14, 11, 0, 0)},
        {Local(2021, 6, 14, 23, 59, 0), kTimeAlignHour, Local(2021, 6, 15, 0, 0, 0)},
        {Local(2021, 6, 14, 10, 7, 30, 0.5), kTimeAlignMinute, Local(2021, 6, 14, 10, 8, 0)},
        {Local(2021, 6, 14, 10, 7, 31), kTimeAlignHalfMinute, Local(2021, 6, 14, 10, 8, 0)},
        {Local(2021, 6, 14, 10, 7, 30, 0.5), kTimeAlignHalfMinute, Local(2021, 6, 14, 10, 7, 30, 0.5)},
        {Local(2021, 6, 14, 10, 7, 16), kTimeAlignQuarterMinute, Local(2021, 6, 14, 10, 7, 30)},
        {Local(2021, 6, 14, 10, 7, 59), kTimeAlignFiveSeconds, Local(2021, 6, 14, 10, 8, 0)},
        {Local(2021, 6, 14, 10, 7, 30, 0.7), kTimeAlignSecond, Local(2021, 6, 14, 10, 7, 30)},
        {Local(2021, 6, 14, 10, 7, 30), kTimeAlignSecond, Local(2021, 6, 14, 10, 7, 30)},
    };
    for (const auto& c : cases)
    {
        QBXDate date(c.fFrom);
        date.Align(c.eType);
        // Without std::fixed the stream would shorten these ten-digit values to six significant
        // digits, and rows would look alike.
        EXPECT_DOUBLE_EQ(date.GetSeconds(), c.fExpected)
            << "type " << c.eType << " from " << std::fixed << c.fFrom;
    }
}

TEST_F(QBXDateTest, Align_FractionsStayWithinATenthOfAStepElseMoveUp)
{
    // An excess of up to a tenth of the step is left alone. For tenths that limit is 0.01, so
    // 1000.004 stays while 1000.05 moves up to 1000.1. For hundredths the limit is 0.001, so the
    // 0.003 in 1000.123 moves it to 1000.13. Up means later in time for negative values as well:
    // -0.95 becomes -0.9, not -1.0.
    struct
    {
        double fFrom;
        ETimeAlignmentType eType;
        double fExpected;
    } const cases[] = {
        {1000.004, kTimeAlignTenth, 1000.004},
        {1000.05, kTimeAlignTenth, 1000.1},
        {1000.0, kTimeAlignTenth, 1000.0},
        {1000.123, kTimeAlignHundredth, 1000.13},
        {1000.1234, kTimeAlignThousandth, 1000.124},
        {2.00005, kTimeAlignTenThousandth, 2.0001},
        {2.000005, kTimeAlignHundredThousandth, 2.00001},
        {2.0000005, kTimeAlignMillionth, 2.000001},
        {-0.95, kTimeAlignTenth, -0.9}, // before 1970 too
    };
    for (const auto& c : cases)
    {
        QBXDate date(c.fFrom);
        date.Align(c.eType);
        // The tolerance absorbs rounding in the doubles yet is far below the smallest step in the
        // table, a millionth.
        EXPECT_NEAR(date.GetSeconds(), c.fExpected, 1e-9) << "type " << c.eType << " from " << c.fFrom;
    }
    // The second argument is the number of decimal places: 11 gives a step of 1e-11. With 0 the
    // step is a whole second and 3.5 moves up to 4, unlike kTimeAlignSecond, which drops the
    // fraction.
    EXPECT_NEAR(AlignFractionsOfSeconds(1.5e-11, 11), 2e-11, 1e-22);
    EXPECT_DOUBLE_EQ(AlignFractionsOfSeconds(3.5, 0), 4.0);
}

TEST_F(QBXDateTest, Align_AtDaylightSavingChangesStillMovesForward)
{
    // Spring: 01:30 standard time to the next hour, which begins at 03:00 daylight time.
    QBXDate spring(Local(2021, 3, 14, 1, 30, 0));
    spring.Align(kTimeAlignHour);
    EXPECT_DOUBLE_EQ(spring.GetSeconds(), Local(2021, 3, 14, 1, 30, 0) + 1800);
    EXPECT_EQ(spring.OSLocaleGetComponents().hour, 3);

    // Autumn: both 01:30s move on by half an hour, the first to 01:00 standard time.
    const double fFirst = 1636263000.0; // 7 November 2021 01:30 EDT
    // The clock reads 01:30 twice in this night, an hour apart in real time, so the test works
    // from raw seconds, which tell the two apart. An alignment that went through clock fields
    // alone could pick the wrong one of the two and land an hour off.
    for (double fFrom : {fFirst, fFirst + 3600})
    {
        QBXDate autumn(fFrom);
        autumn.Align(kTimeAlignHour);
        EXPECT_DOUBLE_EQ(autumn.GetSeconds(), fFrom + 1800);
        // Runs for both passes of the repeated hour: 01:10 must reach 01:15 of the same pass, five
        // minutes on.
        QBXDate quarter(fFrom - 20 * 60); // 01:10
        quarter.Align(kTimeAlignQuarterHour);
        EXPECT_DOUBLE_EQ(quarter.GetSeconds(), fFrom - 15 * 60);
    }

    // The day kind lands on the next midnight across the change.
    QBXDate night(Local(2021, 3, 13, 23, 0, 0));
    night.Align(kTimeAlignDay);
    EXPECT_DOUBLE_EQ(night.GetSeconds(), Local(2021, 3, 14, 0, 0, 0));
}

TEST_F(QBXDateTest, LocaleDateString_FollowsTheUserLocaleStyles)
{
    QBXDate date(Local(2021, 6, 14, 9, 5, 7));
    EXPECT_EQ(date.OSLocaleGetDateString(kTimeFormatStyleShort, kTimeFormatStyleNone), L"6/14/21");
    EXPECT_EQ(date.OSLocaleGetDateString(kTimeFormatStyleMedium, kTimeFormatStyleNone), L"Jun 14, 2021");
    EXPECT_EQ(date.OSLocaleGetDateString(kTimeFormatStyleLong, kTimeFormatStyleNone), L"June 14, 2021");
    EXPECT_EQ(date.OSLocaleGetDateString(kTimeFormatStyleFull, kTimeFormatStyleNone),
              L"Monday, June 14, 2021");
    // With neither a date nor a time style the result is empty text.
    EXPECT_EQ(date.OSLocaleGetDateString(kTimeFormatStyleNone, kTimeFormatStyleNone), L"");
    const cppstring sTime = date.OSLocaleGetDateString(kTimeFormatStyleNone, kTimeFormatStyleMedium);
    // The comparison stops before the AM mark, since the space in front of it is not the same
    // character in all ICU locale data.
    EXPECT_EQ(sTime.substr(0, 7), L"9:05:07");
    EXPECT_EQ(date.OSLocaleGetDateStringWithFormat(QBXDateFormat(L"date_f")),
              date.OSLocaleGetDateString(kTimeFormatStyleFull, kTimeFormatStyleNone));
    // Characters between the keys are copied through, and a whole second still prints three zeros
    // for sec_f3.
    EXPECT_EQ(date.OSLocaleGetDateStringWithFormat(QBXDateFormat(L"year_4-day time24_l.sec_f3")),
              L"2021-14 09:05:07.000");
}

TEST_F(QBXDateTest, LocaleDateString_FollowsAChangedLocaleAndZone)
{
    QBXDate date(kValentines1985);
    {
        // Overrides the fixture's zone and locale until the end of this block.
        StTimeZoneAndLocale german("Europe/Berlin", "de_DE");
        EXPECT_EQ(date.OSLocaleGetDateString(kTimeFormatStyleShort, kTimeFormatStyleNone), L"11.02.85");
        EXPECT_EQ(date.OSLocaleGetDateStringWithFormat(QBXDateFormat(L"time24_l")), L"23:47:00");
        EXPECT_EQ(date.OSLocaleGetMonthString(kTimeComponentStyleFull), L"Februar");
    }
    // The fixture's settings are back in force. A formatter kept from the German block would still
    // write 23:47.
    EXPECT_EQ(date.OSLocaleGetDateStringWithFormat(QBXDateFormat(L"time24_l")), L"17:47:00");
}

TEST_F(QBXDateTest, LocaleDateString_SeesAChangeOfTheSystemZoneOnceTheFormatterIsRebuilt)
{
    QBXDate date(kValentines1985);
    setenv("TZ", "Asia/Tokyo", 1); // the guard puts the zone back
    // A formatter built earlier may still hold the New York zone, so the cached ones are dropped
    // before the new TZ value is expected to show.
    QBXDateFormatter::DestroyCachedFormatters();
    EXPECT_EQ(date.OSLocaleGetDateStringWithFormat(QBXDateFormat(L"time24_l")), L"07:47:00");
    // The moment is already 12 February in Tokyo, so splitting into fields has to see the new zone
    // too.
    EXPECT_EQ(date.OSLocaleGetComponents().day, 12);
}

TEST_F(QBXDateTest, DayAndMonthNames_ByStyle)
{
    QBXDate date(Local(2021, 6, 14, 9, 0, 0));
    // The style is a plain integer so that the table can hold 3 and -1, which are not handled as
    // styles and give empty text. Styles 1 and 2 give the same abbreviations in English.
    struct
    {
        int32_t nStyle;
        const wchar_t* pDay;
        const wchar_t* pMonth;
    } const cases[] = {
        {0, L"Monday", L"June"}, {1, L"Mon", L"Jun"}, {2, L"Mon", L"Jun"}, {3, L"", L""}, {-1, L"", L""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(date.OSLocaleGetDayOfWeekString(static_cast<ETimeComponentStyle>(c.nStyle)), c.pDay)
            << c.nStyle;
        EXPECT_EQ(date.OSLocaleGetMonthString(static_cast<ETimeComponentStyle>(c.nStyle)), c.pMonth)
            << c.nStyle;
    }
}

TEST(QBXDateReading, LocaleAssignFromString_ReadsTextInAnyStyleOfTheLocale)
{
    StTimeZoneAndLocale zone("America/Los_Angeles", "en_US");
    QBXDate date(0.0);
    // 77 is a marker that a successful read must leave in place.
    uint64_t nStart = 77, nEnd = 77;
    EXPECT_TRUE(date.OSLocaleAssignFromString(L"February 11, 1985 02:47 PM PST", &nStart, &nEnd));
    EXPECT_DOUBLE_EQ(date.GetSeconds(), kValentines1985);
    EXPECT_EQ(nStart, 77u); // outputs are only for failures
    EXPECT_EQ(nEnd, 77u);
    EXPECT_EQ(date.OSLocaleGetDateStringWithFormat(QBXDateFormat(L"date_f")), L"Monday, February 11, 1985");

    EXPECT_TRUE(date.OSLocaleAssignFromString(L"2/11/85"));
    // Text without a time is read as local midnight, which is 14 hours and 47 minutes before the
    // reference moment.
    EXPECT_DOUBLE_EQ(date.GetSeconds(), kValentines1985 - (14 * 3600 + 47 * 60));
    EXPECT_TRUE(date.OSLocaleAssignFromString(L"Feb 11, 1985"));
    EXPECT_DOUBLE_EQ(date.GetSeconds(), kValentines1985 - (14 * 3600 + 47 * 60));
}

TEST(QBXDateReading, LocaleAssignFromString_UnreadableTextGivesTheEpochAndItsRange)
{
    StTimeZoneAndLocale zone("America/New_York", "en_US");
    for (const wchar_t* pText : {L"no date here", L"", L"13 o'clock"})
    {
        QBXDate date(12345.0);
        uint64_t nStart = 77, nEnd = 77;
        EXPECT_FALSE(date.OSLocaleAssignFromString(pText, &nStart, &nEnd));
        // A failed read does not keep the old 12345 but resets the date to the epoch, so callers
        // must look at the return value.
        EXPECT_EQ(date.GetSeconds(), 0.0);
        EXPECT_EQ(nStart, 0u);
        // The reported range spans the whole input, from 0 to its length; for empty text both ends
        // are 0.
        EXPECT_EQ(nEnd, cppstring(pText).size());
        QBXDate other(12345.0);
        EXPECT_FALSE(other.OSLocaleAssignFromString(pText)); // no outputs to touch
        EXPECT_EQ(other.GetSeconds(), 0.0);
    }
}

TEST(QBXDateCanonical, CanonicalFormIsTheSameWhateverTheUserLocale)
{
    const char* const settings[][2] = {{"Europe/Berlin", "de_DE"}, {"Asia/Tokyo", "ja_JP"}, {"UTC", "en_GB"}};
    for (const auto& setting : settings)
    {
        StTimeZoneAndLocale zone(setting[0], setting[1]);
        QBXDate date(kValentines1985);
        // The canonical form is English and in Pacific time, so the day stays the 11th even with
        // the zone set to Tokyo, where it is already the 12th.
        EXPECT_EQ(date.OSCanonicalGetDateString(kTimeFormatStyleLong, kTimeFormatStyleNone),
                  L"February 11, 1985")
            << setting[1];
        EXPECT_EQ(date.OSCanonicalGetDateStringWithFormat(QBXDateFormat(L"time24_l")), L"14:47:00")
            << setting[1];
        const cppstring sWritten =
            date.OSCanonicalGetDateString(kTimeFormatStyleMedium, kTimeFormatStyleMedium);
        QBXDate back(0.0);
        // Reading must assume the same fixed zone as writing, or the result would be off by the
        // zone difference. The medium styles lose nothing here because the moment has no fraction
        // of a second.
        EXPECT_TRUE(back.OSCanonicalAssignFromString(sWritten)) << setting[1];
        EXPECT_DOUBLE_EQ(back.GetSeconds(), kValentines1985) << setting[1];
    }
}

TEST(QBXDateCanonical, CanonicalAssignFromString_FailureGivesTheEpochAndTheRange)
{
    StTimeZoneAndLocale zone("UTC", "en_US");
    QBXDate date(5.0);
    uint64_t nStart = 9, nEnd = 9;
    EXPECT_FALSE(date.OSCanonicalAssignFromString(L"garbage", &nStart, &nEnd));
    EXPECT_EQ(date.GetSeconds(), 0.0);
    EXPECT_EQ(nStart, 0u);
    // The length of the seven-letter input.
    EXPECT_EQ(nEnd, 7u);
}

TEST(QBXDateTimeZone, OffsetFromGMT_WithAndWithoutDaylightSaving)
{
    // Offsets are in seconds and positive to the east: -18000 is five hours behind GMT and 19800
    // is five and a half hours ahead.
    struct
    {
        const char* pZone;
        double fStandard;
    } const cases[] = {
        {"UTC", 0}, {"America/New_York", -18000}, {"Asia/Kolkata", 19800}, {"Europe/Berlin", 3600}};
    for (const auto& c : cases)
    {
        StTimeZoneAndLocale zone(c.pZone, "en_US");
        // With false the standard offset is expected all year round.
        EXPECT_EQ(QBXDate::OSGetCurrentTimezoneOffsetFromGMTSeconds(false), c.fStandard) << c.pZone;
        std::unique_ptr<icu::TimeZone> pZone(icu::TimeZone::createTimeZone(c.pZone));
        // ICU calls return at once if the status already holds an error, so it has to start as
        // U_ZERO_ERROR.
        UErrorCode status = U_ZERO_ERROR;
        // The test may run in any season, so ICU is asked whether daylight time is in force now.
        // It takes milliseconds, hence the factor of 1000.
        const bool bDaylight = pZone->inDaylightTime(QBXDate::OSGetCurrentEpochSeconds() * 1000.0, status);
        EXPECT_EQ(QBXDate::OSGetCurrentTimezoneOffsetFromGMTSeconds(true),
                  c.fStandard + (bDaylight ? 3600 : 0))
            << c.pZone;
        // The range constructor widens the name one char at a time, which is correct because zone
        // names are plain ASCII.
        EXPECT_EQ(QBXDate::OSGetCurrentTimezoneID(), cppstring(c.pZone, c.pZone + std::strlen(c.pZone)));
    }
}
