/*
 * Checks the parts of GTimeUtils that deal with units, durations, clocks and time zones. Unit
 * conversions, unit names and duration texts are compared with fixed tables. Results that depend
 * on the present moment are instead bracketed between two readings, compared with a second source
 * such as ICU, or checked only for their shape. Tests that depend on a zone or locale first create
 * a StTimeZoneAndLocale, which has to stay alive until the last check that relies on it.
 */
#include "Base/GTimeUtils.h"

#include "Base/TimeZoneTestGuard.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace
{
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
// Matches none of the named units, so it drives the fallback path of each function that takes a
// unit.
const ETimeUnit kNotAUnit = static_cast<ETimeUnit>(7);

struct SConversionCase
{
    double fValue;
    ETimeUnit eUnit;
    double fExpected;
};

class GTimeUtilsTest : public BaseTest
{
};
} // namespace

TEST(GTimeUtilsUnits, ConvertTimeToSeconds_ScalesByUnitAndPassesOthersThrough)
{
    // A value in an unknown unit is returned as it is, so 5 stays 5. The sign survives scaling:
    // -90 minutes is -5400 seconds.
    const SConversionCase cases[] = {
        {1500, kTimeUnitMilliseconds, 1.5}, {2, kTimeUnitHours, 7200}, {3, kTimeUnitMinutes, 180},
        {4.25, kTimeUnitSeconds, 4.25},     {5, kNotAUnit, 5},         {-90, kTimeUnitMinutes, -5400},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GTimeUtils::ConvertTimeToSeconds(c.fValue, c.eUnit), c.fExpected) << c.fValue;
    // NaN compares unequal to everything, itself included, so it needs isnan in place of an
    // equality check.
    EXPECT_TRUE(std::isnan(GTimeUtils::ConvertTimeToSeconds(kNaN, kTimeUnitHours)));
    EXPECT_EQ(GTimeUtils::ConvertTimeToSeconds(kInf, kTimeUnitMilliseconds), kInf);
}

TEST(GTimeUtilsUnits, ConvertSecondsToTime_IsTheInverse)
{
    const SConversionCase cases[] = {
        {1.5, kTimeUnitMilliseconds, 1500}, {7200, kTimeUnitHours, 2}, {180, kTimeUnitMinutes, 3},
        {4.25, kTimeUnitSeconds, 4.25},     {5, kNotAUnit, 5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GTimeUtils::ConvertSecondsToTime(c.fValue, c.eUnit), c.fExpected) << c.fValue;
    EXPECT_TRUE(std::isnan(GTimeUtils::ConvertSecondsToTime(kNaN, kTimeUnitMinutes)));
    EXPECT_EQ(GTimeUtils::ConvertSecondsToTime(-kInf, kTimeUnitHours), -kInf);
}

TEST(GTimeUtilsUnits, ConvertRateInSecondsToTime_GivesTheRatePerUnit)
{
    // A rate scales the opposite way to a time: 10 per second is 600 per minute but only 0.01 per
    // millisecond.
    const SConversionCase cases[] = {
        {10, kTimeUnitMinutes, 600}, {10, kTimeUnitMilliseconds, 0.01},
        {2, kTimeUnitHours, 7200},   {10, kTimeUnitSeconds, 10},
        {10, kNotAUnit, 10},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GTimeUtils::ConvertRateInSecondsToTime(c.fValue, c.eUnit), c.fExpected) << c.eUnit;
}

TEST_F(GTimeUtilsTest, GetStringFromTimeUnit_AbbreviationWinsThenPluralThenSingular)
{
    // The plural flag has no effect once the abbreviation is asked for, so "ms" stays "ms". The
    // values -1 and 7 lie on either side of the units, so a lookup has to be bounded at both ends.
    struct
    {
        ETimeUnit eUnit;
        bool bAbbreviated;
        bool bPlural;
        const wchar_t* pExpected;
    } const cases[] = {
        {kTimeUnitMilliseconds, true, true, L"ms"},
        {kTimeUnitSeconds, true, false, L"s"},
        {kTimeUnitMinutes, false, true, L"minutes"},
        {kTimeUnitHours, false, false, L"hour"},
        {kTimeUnitMilliseconds, false, false, L"millisecond"},
        {kNotAUnit, true, true, L""},
        {static_cast<ETimeUnit>(-1), false, true, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GTimeUtils::GetStringFromTimeUnit(c.eUnit, c.bAbbreviated, c.bPlural), c.pExpected)
            << c.eUnit;
}

TEST_F(GTimeUtilsTest, GetTimeUnitStrings_StartsAtTheSmallestUnitAskedFor)
{
    EXPECT_EQ(GTimeUtils::GetTimeUnitStrings(false, true, kTimeUnitMilliseconds),
              (std::vector<cppstring>{L"milliseconds", L"seconds", L"minutes", L"hours"}));
    // A start below the smallest unit gives the whole list, while a start beyond hours, as in the
    // last check of this test, gives an empty one.
    EXPECT_EQ(GTimeUtils::GetTimeUnitStrings(true, false, static_cast<ETimeUnit>(-3)).size(), 4u);
    EXPECT_EQ(GTimeUtils::GetTimeUnitStrings(true, false, kTimeUnitSeconds),
              (std::vector<cppstring>{L"s", L"min", L"h"}));
    EXPECT_EQ(GTimeUtils::GetTimeUnitStrings(false, false, kTimeUnitMinutes),
              (std::vector<cppstring>{L"minute", L"hour"}));
    EXPECT_EQ(GTimeUtils::GetTimeUnitStrings(true, true, kTimeUnitHours), (std::vector<cppstring>{L"h"}));
    EXPECT_TRUE(GTimeUtils::GetTimeUnitStrings(true, true, static_cast<ETimeUnit>(4)).empty());
}

TEST_F(GTimeUtilsTest, GetTimeUnitFromString_MatchesAbbreviationsExactlyElseSeconds)
{
    // The match is exact in case and blanks, and full names are not known. Seconds is also the
    // answer for unknown text, so a caller cannot tell "s" from a text that was not understood.
    struct
    {
        const wchar_t* pText;
        ETimeUnit eExpected;
    } const cases[] = {
        {L"ms", kTimeUnitMilliseconds}, {L"s", kTimeUnitSeconds},   {L"min", kTimeUnitMinutes},
        {L"h", kTimeUnitHours},         {L"MIN", kTimeUnitSeconds}, {L"minutes", kTimeUnitSeconds},
        {L"", kTimeUnitSeconds},        {L" h", kTimeUnitSeconds},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GTimeUtils::GetTimeUnitFromString(c.pText, false), c.eExpected)
            << cppstring(c.pText).size();
        // The second argument is expected to make no difference for these texts.
        EXPECT_EQ(GTimeUtils::GetTimeUnitFromString(c.pText, true), c.eExpected);
    }
}

TEST_F(GTimeUtilsTest, GetTimeColumnHeader_NamesTheTimeColumnWithTheUnitAbbreviation)
{
    SColumnHeader header = GTimeUtils::GetTimeColumnHeader(kTimeUnitMinutes);
    EXPECT_EQ(header.m_sLongName, L"Time");
    EXPECT_EQ(header.m_sShortName, L"t");
    EXPECT_EQ(header.m_sUnits, L"min");
    // An unknown unit still gives a header, only with empty units.
    EXPECT_EQ(GTimeUtils::GetTimeColumnHeader(kNotAUnit).m_sUnits, L"");
}

TEST_F(GTimeUtilsTest, GetStringForTimeInUnitsFromSeconds_WritesValueBlankAndName)
{
    // The value is converted first and then written without trailing zeros: 90 seconds / 60 is
    // "1.5", and 7200 / 3600 is "2".
    EXPECT_EQ(GTimeUtils::GetStringForTimeInUnitsFromSeconds(90, kTimeUnitMinutes, true, false), L"1.5 min");
    EXPECT_EQ(GTimeUtils::GetStringForTimeInUnitsFromSeconds(7200, kTimeUnitHours, false, true), L"2 hours");
    EXPECT_EQ(GTimeUtils::GetStringForTimeInUnitsFromSeconds(0.25, kTimeUnitMilliseconds, false, true),
              L"250 milliseconds");
    // Here an unknown unit does not pass the value through as ConvertSecondsToTime does: 42
    // becomes 0, and the blank stays although the name after it is empty.
    EXPECT_EQ(GTimeUtils::GetStringForTimeInUnitsFromSeconds(42, kNotAUnit, true, true), L"0 ");
}

TEST_F(GTimeUtilsTest, SecondsToTimeCPPString_UsesFixedPlaces)
{
    // Both calls give a plain decimal number whatever the format index. The last argument sets the
    // number of places, so 3 with one place is "3.0".
    EXPECT_EQ(GTimeUtils::SecondsToTimeCPPString(1.23456, kTimeFormatIndexDefault, 2), L"1.23");
    EXPECT_EQ(GTimeUtils::SecondsToTimeCPPString(3, static_cast<ETimeFormatIndex>(5), 1), L"3.0");
}

TEST(GTimeUtilsDuration, ConvertAbsoluteSecondsToTimeFormat_LeavesOutLeadingZeroFields)
{
    // 90061.25 is 86400 + 3600 + 60 + 1.25, hence "1:01:01:01.250"; days are not padded, the other
    // fields have two digits. The fraction is cut, not rounded, so 0.9999 stays "00.999" and does
    // not carry into the seconds. Switching minutes off drops the seconds as well, and the colon
    // after the last field written remains: 3725 gives "01:".
    struct
    {
        double fSeconds;
        bool bFraction;
        bool bSeconds;
        bool bMinutes;
        const wchar_t* pExpected;
    } const cases[] = {
        {59.5, true, true, true, L"59.500"},
        {3725, true, true, true, L"01:02:05.000"},
        {90061.25, true, true, true, L"1:01:01:01.250"},
        {0, true, true, true, L"00.000"},
        {86400, true, true, true, L"1:00:00:00.000"},
        {3725, true, true, false, L"01:"},
        {3725, true, false, true, L"01:02:"},
        {0.9999, true, true, true, L"00.999"},
        {0.0105, true, true, true, L"00.010"},
        {125.5, false, true, true, L"02:05"},
        {60, true, true, true, L"01:00.000"},
        {864000 * 12.5, false, true, true, L"125:00:00:00"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GTimeUtils::ConvertAbsoluteSecondsToTimeFormat(c.fSeconds, false, c.bFraction, c.bSeconds,
                                                                 c.bMinutes),
                  c.pExpected)
            << c.fSeconds;
    }
}

TEST_F(GTimeUtilsTest, ConvertAbsoluteSecondsToTimeFormat_AddsUnitNamesAfterEachField)
{
    // Each name goes between its field and the colon, and the "s" comes after the fraction.
    EXPECT_EQ(GTimeUtils::ConvertAbsoluteSecondsToTimeFormat(90061.25, true, true, true, true),
              L"1d:01h:01m:01.250s");
    EXPECT_EQ(GTimeUtils::ConvertAbsoluteSecondsToTimeFormat(5, true, false, true, true), L"05s");
}

TEST(GTimeUtilsDuration, ConvertAbsoluteSecondsToTimeFormat_NegativeIsSignedMagnitude)
{
    // The split works on the magnitude, 3725 = 3600 + 2 * 60 + 5, and a single minus goes in front
    // of the whole text.
    EXPECT_EQ(GTimeUtils::ConvertAbsoluteSecondsToTimeFormat(-3725, false, false, true, true), L"-01:02:05");
    // NaN is written as zero, without a sign.
    EXPECT_EQ(GTimeUtils::ConvertAbsoluteSecondsToTimeFormat(kNaN, false, true, true, true), L"00.000");
}

TEST(GTimeUtilsClocks, OSTime_IsTheWallClockInWholeSeconds)
{
    // Readings on both sides keep the check true even if the second changes during the call.
    const int64_t nBefore = static_cast<int64_t>(std::time(nullptr));
    const int64_t nNow = GTimeUtils::OSTime();
    const int64_t nAfter = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(nNow, nBefore);
    EXPECT_LE(nNow, nAfter);
}

TEST(GTimeUtilsClocks, OSGetTimeStamp_NeverDecreasesAndMatchesTheEventClock)
{
    const int64_t nStart = GTimeUtils::OSGetTimeStamp();
    int64_t nLast = nStart;
    // The limit comes from a different clock, so a time stamp that stands still ends the loop
    // after five seconds and fails the check below it instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Watch the clock until it has moved on by a few milliseconds.
    while (nLast < nStart + 3 && std::chrono::steady_clock::now() < deadline)
    {
        const int64_t nNow = GTimeUtils::OSGetTimeStamp();
        // Equal readings are allowed, since many calls fall within the same millisecond; only a
        // step back stops the test.
        ASSERT_GE(nNow, nLast);
        nLast = nNow;
        std::this_thread::yield();
    }
    EXPECT_GE(nLast, nStart + 3);
    const double fClock = GTimeUtils::OSGetSystemClockTime();
    const int64_t nStamp = GTimeUtils::OSGetTimeStamp();
    // The stamp is in whole milliseconds and the clock in fractional seconds, so the clock value
    // is floored before comparing. It was read first, so the stamp may only be equal or later.
    EXPECT_GE(nStamp, static_cast<int64_t>(std::floor(fClock * 1000.0)));
    // One second of leeway covers a pause between the two readings on a busy machine.
    EXPECT_LT(nStamp - fClock * 1000.0, 1000.0);
}

TEST(GTimeUtilsClocks, OSLocalTime_NullPointerGivesTheEpoch)
{
    {
        // The inner block ends the UTC setting before the New York one begins, so the two do not
        // overlap.
        StTimeZoneAndLocale zone("UTC", "en_US");
        // The struct is copied out of the returned pointer, so the checks do not depend on how
        // long the pointed-to value lasts.
        const struct tm epoch = *GTimeUtils::OSLocalTime(nullptr);
        EXPECT_EQ(epoch.tm_year, 70);
        EXPECT_EQ(epoch.tm_mon, 0);
        EXPECT_EQ(epoch.tm_mday, 1);
        EXPECT_EQ(epoch.tm_hour, 0);
    }
    StTimeZoneAndLocale zone("America/New_York", "en_US");
    const struct tm epoch = *GTimeUtils::OSLocalTime(nullptr);
    // tm_year counts from 1900. Midnight UTC on 1 January 1970 was 19:00 on 31 December 1969 in
    // New York, five hours behind.
    EXPECT_EQ(epoch.tm_year, 69);
    EXPECT_EQ(epoch.tm_mday, 31);
    EXPECT_EQ(epoch.tm_hour, 19);
}

TEST(GTimeUtilsClocks, OSMkTime_RoundTripsAndHonoursTheDaylightFlag)
{
    StTimeZoneAndLocale zone("America/New_York", "en_US");
    const int64_t nSummer = 1626372000; // 15 July 2021 18:00 UTC, 14:00 EDT
    struct tm local = *GTimeUtils::OSLocalTime(&nSummer);
    EXPECT_EQ(local.tm_hour, 14);
    EXPECT_EQ(local.tm_isdst, 1);
    // OSMkTime takes a pointer it can write through, so it gets a copy and local stays as it was
    // for the second half.
    struct tm copy = local;
    EXPECT_EQ(GTimeUtils::OSMkTime(&copy), nSummer);
    // The same clock time taken as standard time is an hour later.
    struct tm standard = local;
    // 14:00 EDT is 18:00 UTC, but 14:00 EST is 19:00 UTC, which gives the extra 3600 seconds.
    standard.tm_isdst = 0;
    EXPECT_EQ(GTimeUtils::OSMkTime(&standard), nSummer + 3600);
}

TEST(GTimeUtilsTimeZone, OSTimeInfo_GivesStandardOffsetWestAndBothAbbreviations)
{
    // Offsets count seconds west of UTC, so zones to the east are negative: Kolkata at 5:30 ahead
    // is -(5 * 3600 + 1800) = -19800. A zone without daylight saving gives the same abbreviation
    // twice.
    struct
    {
        const char* pZone;
        int64_t nOffset;
        const wchar_t* pStandard;
        const wchar_t* pDaylight;
    } const cases[] = {
        {"America/New_York", 18000, L"EST", L"EDT"},        {"America/Los_Angeles", 28800, L"PST", L"PDT"},
        {"Australia/Sydney", -36000, L"GMT+10", L"GMT+11"}, // southern: daylight saving in January
        {"Asia/Kolkata", -19800, L"GMT+5:30", L"GMT+5:30"}, {"UTC", 0, L"UTC", L"UTC"},
    };
    for (const auto& c : cases)
    {
        StTimeZoneAndLocale zone(c.pZone, "en_US");
        // No row expects an offset of 1, so an output left unwritten is noticed.
        bool bDaylight = true;
        int64_t nOffset = 1;
        cppstring sStandard, sDaylight;
        GTimeUtils::OSTimeInfo(&bDaylight, &nOffset, &sStandard, &sDaylight);
        EXPECT_EQ(nOffset, c.nOffset) << c.pZone;
        EXPECT_EQ(sStandard, c.pStandard) << c.pZone;
        EXPECT_EQ(sDaylight, c.pDaylight) << c.pZone;

        // Whether daylight saving is in force depends on the day the test runs, so it cannot stand
        // in the table and ICU is asked instead. createTimeZone hands over ownership, hence the
        // unique_ptr.
        std::unique_ptr<icu::TimeZone> pZone(icu::TimeZone::createTimeZone(c.pZone));
        UErrorCode status = U_ZERO_ERROR;
        // ICU counts time in milliseconds, so the epoch seconds are multiplied by 1000.
        EXPECT_EQ(bDaylight,
                  pZone->inDaylightTime(QBXDate::OSGetCurrentEpochSeconds() * 1000.0, status) != 0);
    }
}

TEST(GTimeUtilsTimeZone, OSGetTimeZoneInfo_GivesTheZoneIdentifier)
{
    StTimeZoneAndLocale zone("Europe/Berlin", "de_DE");
    bool bDaylight = false;
    int64_t nOffset = 0;
    cppstring sID;
    GTimeUtils::OSGetTimeZoneInfo(&bDaylight, &nOffset, &sID);
    EXPECT_EQ(sID, L"Europe/Berlin");
    // This is the standard offset, so the check also holds in summer, when Berlin is really 7200
    // seconds ahead.
    EXPECT_EQ(nOffset, -3600);
    GTimeUtils::OSGetTimeZoneInfo(nullptr, nullptr, nullptr); // outputs are optional
}

TEST(GTimeUtilsNow, OSGetCurrentStdTexts_WriteNowInTheUserLocale)
{
    StTimeZoneAndLocale zone("UTC", "en_US");
    const cppstring sTime = GTimeUtils::OSGetCurrentStdTimeText();
    // An assertion that stops the test, because the next line indexes into the text. Only the
    // shape can be checked, as the time itself moves on.
    ASSERT_EQ(sTime.size(), 5u);
    EXPECT_EQ(sTime[2], L':');
    const cppstring sDateTime = GTimeUtils::OSGetCurrentStdDateTimeText();
    EXPECT_NE(sDateTime.find(L'/'), cppstring::npos);
    // The text ends in a colon and two minute digits, which also shows that no AM or PM mark
    // follows.
    EXPECT_EQ(sDateTime[sDateTime.size() - 3], L':');
}
