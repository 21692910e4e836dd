/*
 * Checks the two directions between a second offset and a time-of-day text:
 * ConvertToTimeOfDayFormat writes base plus offset through a pattern, and ParseTimeOfDayText reads
 * a text back into an offset from the same base. The fixture holds the zone at New York and
 * collects alerts, so that a refused year can be seen. Expected instants come from
 * LocalClockSeconds, which takes local clock fields, and so depend on that zone being in force.
 */
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"

#include "Base/TimeZoneTestGuard.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <vector>

namespace
{
const cppstring kDatePattern = L"MM/DD/YY hh:mm:ss";
const cppstring kClockPattern = L"hh:mm:ss";

class TimeOfDayTest : public BaseTest
{
protected:
    void SetUp() override
    {
        BaseTest::SetUp();
        // The handler captures this, so TearDown has to remove it before the fixture is destroyed.
        // It also answers each alert at once with 0 and keeps both texts joined by a blank.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_Alerts.push_back(request.m_sMessage + L" " + request.m_sInformation);
                return 0;
            });
    }
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        BaseTest::TearDown();
    }

    // ParseTimeOfDayText returns its offset as text, so expected numbers are turned into the same
    // form before comparing.
    cppstring Offset(int64_t nOffset) const { return GTextUtils::LongToCPPString(nOffset); }

    // As a member, the zone is set while the fixture is constructed, before SetUp and the test
    // body work out any local time, and it lasts until after TearDown.
    StTimeZoneAndLocale m_Zone{"America/New_York", "en_US"};
    std::vector<cppstring> m_Alerts;
};
} // namespace

TEST_F(TimeOfDayTest, ConvertToTimeOfDayFormat_WithDateFillsEveryPlaceholder)
{
    const int64_t nBase = LocalClockSeconds(2021, 1, 15, 8, 0, 0);
    // 3600 + 62 seconds is 1:01:02, added to 08:00:00.
    EXPECT_EQ(GTimeUtils::ConvertToTimeOfDayFormat(3600 + 62, kDatePattern, nBase, true),
              L"01/15/21 09:01:02");
    EXPECT_EQ(GTimeUtils::ConvertToTimeOfDayFormat(0, L"DD-Mmm-YY hh:mm", nBase, true), L"15-Jan-21 08:00");
    EXPECT_EQ(GTimeUtils::ConvertToTimeOfDayFormat(0, L"DD Mmm YY",
                                                   LocalClockSeconds(2007, 12, 3, 23, 59, 59), true),
              L"03 Dec 07");
    EXPECT_EQ(GTimeUtils::ConvertToTimeOfDayFormat(0, L"YY", LocalClockSeconds(1999, 6, 1, 0, 0, 0), true),
              L"99");
}

TEST_F(TimeOfDayTest, ConvertToTimeOfDayFormat_WithoutDateDropsDateFieldsAndRemovableDelimiters)
{
    const int64_t nBase = LocalClockSeconds(2021, 1, 15, 8, 0, 0);
    // The slashes and the blank go along with the date fields, so no stray delimiter is left in
    // front of the hour.
    EXPECT_EQ(GTimeUtils::ConvertToTimeOfDayFormat(5, kDatePattern, nBase, false), L"08:00:05");
    EXPECT_EQ(GTimeUtils::ConvertToTimeOfDayFormat(5, L"DD-Mmm-YY hh:mm", nBase, false), L"08:00");
}

TEST_F(TimeOfDayTest, ConvertToTimeOfDayFormat_NegativeSumFormatsTheBaseItself)
{
    const int64_t nBase = 100; // 31 December 1969, 19:01:40 in New York
    // 100 - 200 is below zero, so the offset is ignored and the base is shown. The next line
    // reaches exactly 0, which is still accepted and gives the epoch, 19:00:00 local time.
    EXPECT_EQ(GTimeUtils::ConvertToTimeOfDayFormat(-200, kDatePattern, nBase, true), L"12/31/69 19:01:40");
    EXPECT_EQ(GTimeUtils::ConvertToTimeOfDayFormat(-100, kClockPattern, nBase, true), L"19:00:00");
}

TEST_F(TimeOfDayTest, ConvertToTimeOfDayFormat_OffsetBeyondTheClockFormatsTheBaseItself)
{
    const int64_t nBase = LocalClockSeconds(2021, 1, 15, 8, 0, 0);
    // Adding the largest int64_t to the base would overflow, and the expected text is that of the
    // base alone.
    EXPECT_EQ(
        GTimeUtils::ConvertToTimeOfDayFormat(std::numeric_limits<int64_t>::max(), kDatePattern, nBase, true),
        L"01/15/21 08:00:00");
}

TEST_F(TimeOfDayTest, ParseTimeOfDayText_ReadsBackWhatFormattingWrote)
{
    const int64_t nBase = LocalClockSeconds(2021, 1, 15, 8, 0, 0);
    // The instants lie on both sides of the base, so negative offsets are covered too. Their years
    // stay within 1970 to 2035, which two digits can carry without being refused.
    const int64_t instants[] = {
        LocalClockSeconds(1970, 1, 2, 0, 0, 0),      LocalClockSeconds(1985, 2, 11, 14, 47, 0),
        LocalClockSeconds(1999, 12, 31, 23, 59, 59), LocalClockSeconds(2000, 1, 1, 0, 0, 0),
        LocalClockSeconds(2021, 1, 15, 8, 0, 0),     LocalClockSeconds(2035, 12, 1, 6, 30, 15)};
    for (int64_t nInstant : instants)
    {
        for (const cppstring& sPattern : {kDatePattern, cppstring(L"DD-Mmm-YY hh:mm:ss")})
        {
            const cppstring sText =
                GTimeUtils::ConvertToTimeOfDayFormat(nInstant - nBase, sPattern, nBase, true);
            EXPECT_EQ(GTimeUtils::ParseTimeOfDayText(sText, sPattern, nBase), Offset(nInstant - nBase))
                << std::wstring(sText);
        }
    }
    // An alert here would mean that a year written by the formatter was refused on the way back.
    EXPECT_TRUE(m_Alerts.empty());
}

TEST_F(TimeOfDayTest, ParseTimeOfDayText_FindsFieldsByTheTextsOwnSeparators)
{
    // The minutes and seconds are not zero, so a field kept from the base can be told from one
    // read as 0.
    const int64_t nBase = LocalClockSeconds(2021, 1, 15, 8, 20, 30);
    const int64_t nDay = LocalClockSeconds(2021, 1, 15, 0, 0, 0);
    // 075 minutes is read as 75 and carried, so 10:75:30 becomes 11:15:30. In "9:05" no separator
    // follows the 05, so the minute is not taken and 20:30 stays from the base.
    struct
    {
        const wchar_t* pText;
        int64_t nExpected;
    } const cases[] = {
        {L"9:5:7", nDay + 9 * 3600 + 5 * 60 + 7},
        {L"10:075:30", nDay + 11 * 3600 + 15 * 60 + 30}, // the last field is read past the pattern's width
        {L"9:05", nDay + 9 * 3600 + 20 * 60 + 30},       // only the hour ends in a separator
        {L"", nBase},
        {L"x:y:z", nDay}, // not numbers: zeros
    };
    for (const auto& c : cases)
        EXPECT_EQ(GTimeUtils::ParseTimeOfDayText(c.pText, kClockPattern, nBase), Offset(c.nExpected - nBase))
            << cppstring(c.pText).size();
}

TEST_F(TimeOfDayTest, ParseTimeOfDayText_TwoDigitYearsAndTheRefusedRange)
{
    const int64_t nBase = LocalClockSeconds(2021, 1, 15, 8, 0, 0);
    // Two-digit years 70 and 99 fall in the 1900s, 5 and 35 in the 2000s. The years 36, 50 and 123
    // are refused: the base year 2021 is kept, the rest of the text still counts, and one alert is
    // raised.
    struct
    {
        const wchar_t* pText;
        int nYear;
        bool bRefused;
    } const cases[] = {
        {L"01/15/99 08:00:00", 1999, false},   {L"01/15/70 08:00:00", 1970, false},
        {L"01/15/5 08:00:00", 2005, false},    {L"01/15/35 08:00:00", 2035, false},
        {L"01/15/50 08:00:00", 2021, true},    {L"01/15/36 08:00:00", 2021, true},
        {L"01/15/2024 08:00:00", 2024, false}, // a full year typed out
        {L"01/15/123 08:00:00", 2021, true},
    };
    for (const auto& c : cases)
    {
        // Alerts are counted for each row, so those of the row before must go first.
        m_Alerts.clear();
        EXPECT_EQ(GTimeUtils::ParseTimeOfDayText(c.pText, kDatePattern, nBase),
                  Offset(LocalClockSeconds(c.nYear, 1, 15, 8, 0, 0) - nBase))
            << c.nYear;
        // Stops the test on a wrong count, because m_Alerts[0] is read below.
        ASSERT_EQ(m_Alerts.size(), c.bRefused ? 1u : 0u) << c.nYear;
        if (c.bRefused)
        {
            EXPECT_NE(m_Alerts[0].find(L"year"), cppstring::npos);
        }
    }
}

TEST_F(TimeOfDayTest, ParseTimeOfDayText_MonthNamesMatchWhateverTheirCase)
{
    const int64_t nBase = LocalClockSeconds(2021, 1, 15, 8, 0, 0);
    const cppstring sPattern = L"DD-Mmm-YY hh:mm";
    EXPECT_EQ(GTimeUtils::ParseTimeOfDayText(L"03-mar-21 10:00", sPattern, nBase),
              Offset(LocalClockSeconds(2021, 3, 3, 10, 0, 0) - nBase));
    EXPECT_EQ(GTimeUtils::ParseTimeOfDayText(L"03-DEC-21 10:00", sPattern, nBase),
              Offset(LocalClockSeconds(2021, 12, 3, 10, 0, 0) - nBase));
    // An unknown name keeps the reference month.
    EXPECT_EQ(GTimeUtils::ParseTimeOfDayText(L"03-Foo-21 10:00", sPattern, nBase),
              Offset(LocalClockSeconds(2021, 1, 3, 10, 0, 0) - nBase));
}

TEST_F(TimeOfDayTest, ParseTimeOfDayText_NormalisesOutOfRangeFields)
{
    const int64_t nBase = LocalClockSeconds(2021, 1, 15, 8, 0, 0);
    // Month 13 of 2021 carries over into January 2022 and is not refused.
    EXPECT_EQ(GTimeUtils::ParseTimeOfDayText(L"13/01/21 00:00:00", kDatePattern, nBase),
              Offset(LocalClockSeconds(2022, 1, 1, 0, 0, 0) - nBase));
}

TEST_F(TimeOfDayTest, ParseTimeOfDayText_ClockTimeAcrossDaylightSavingIsTakenAsTyped)
{
    // The reference day is in winter; a summer date typed at 14:00 means 14:00 daylight time.
    const int64_t nBase = LocalClockSeconds(2021, 1, 15, 8, 0, 0);
    // Taking over the winter flag of the base would read 14:00 as standard time and land 3600
    // seconds too late.
    EXPECT_EQ(GTimeUtils::ParseTimeOfDayText(L"07/15/21 14:00:00", kDatePattern, nBase),
              Offset(LocalClockSeconds(2021, 7, 15, 14, 0, 0) - nBase));
    const int64_t nSummerBase = LocalClockSeconds(2021, 7, 1, 12, 0, 0);
    // The reverse case: read as daylight time, 18:30 in December would come out an hour too early.
    EXPECT_EQ(GTimeUtils::ParseTimeOfDayText(L"12/24/21 18:30:00", kDatePattern, nSummerBase),
              Offset(LocalClockSeconds(2021, 12, 24, 18, 30, 0) - nSummerBase));
    // In the repeated hour of the autumn change, the reference's own daylight state decides.
    const int64_t nFirstOneThirty = 1636263000; // 7 November 2021 01:30 EDT
    // Both bases show 01:30 on the clock, first in EDT and then, 3600 seconds later, in EST. An
    // offset of 0 for each shows that neither is moved to the other hour.
    EXPECT_EQ(GTimeUtils::ParseTimeOfDayText(L"01:30:00", kClockPattern, nFirstOneThirty), L"0");
    EXPECT_EQ(GTimeUtils::ParseTimeOfDayText(L"01:30:00", kClockPattern, nFirstOneThirty + 3600), L"0");
}
