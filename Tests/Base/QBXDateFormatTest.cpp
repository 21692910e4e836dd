/*
 * Checks how QBXDateFormat turns key words such as time24_s or date_l into a date pattern for the
 * user's locale, and the example text made from it. Each test sets a zone and locale first,
 * because the patterns for several keys depend on the locale.
 */
#include "Base/QBXDateFormat.h"

#include "Base/TimeZoneTestGuard.h"

#include <gtest/gtest.h>

TEST(QBXDateFormat, OSGetLocaleFormat_ReplacesLongerKeysBeforeTheKeysTheyContain)
{
    StTimeZoneAndLocale zone("America/New_York", "en_US");
    // Some keys begin with shorter ones. If hour were replaced first, hour_24 would become hh_24
    // and not HH; sec and sec_f1 clash in the same way.
    struct
    {
        const wchar_t* pFormat;
        const wchar_t* pPattern;
    } const cases[] = {
        {L"time24_s", L"HH:mm"},
        {L"time24_l", L"HH:mm:ss"},
        {L"hour_24", L"HH"},
        {L"hour:min ampm", L"hh:mm a"},
        {L"day_s day_m day_l day", L"EEEEE EEE EEEE dd"},
        {L"month_s month_m month_l", L"MMMMM MMM MMMM"},
        {L"year_2 year_4", L"yy yyyy"},
        {L"sec.sec_f1.sec_f2.sec_f3.sec_f4.sec_f5.sec_f6", L"ss.S.SS.SSS.SSSS.SSSSS.SSSSSS"},
        {L"date_s", L"M/d/yy"},
        {L"date_m", L"MMM d, y"},
        {L"date_l", L"MMMM d, y"},
        {L"date_f", L"EEEE, MMMM d, y"},
        {L"date_s time24_s", L"M/d/yy HH:mm"},
        {L"'at' ", L"'at' "},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QBXDateFormat(c.pFormat).OSGetLocaleFormat(), c.pPattern) << cppstring(c.pFormat).size();
}

TEST(QBXDateFormat, OSGetLocaleFormat_TimeKeysUseTheLocaleStylesWithSeconds)
{
    StTimeZoneAndLocale zone("America/New_York", "en_US");
    // time_s maps to the medium style, not the short one, which is why its pattern contains
    // seconds.
    EXPECT_EQ(QBXDateFormat(L"time_s").OSGetLocaleFormat(),
              QBXDateFormatter::LocaleAwareTimeString(kTimeFormatStyleMedium));
    EXPECT_EQ(QBXDateFormat(L"time_l").OSGetLocaleFormat(),
              QBXDateFormatter::LocaleAwareTimeString(kTimeFormatStyleLong));
    EXPECT_NE(QBXDateFormat(L"time_s").OSGetLocaleFormat().find(L"ss"), cppstring::npos);
    {
        StTimeZoneAndLocale german("Europe/Berlin", "de_DE");
        EXPECT_EQ(QBXDateFormat(L"date_s time_s").OSGetLocaleFormat(), L"dd.MM.yy HH:mm:ss");
    }
}

TEST(QBXDateFormat, GetUserDisplayableExample_WritesNowInTheFormat)
{
    StTimeZoneAndLocale zone("UTC", "en_US");
    EXPECT_EQ(QBXDateFormat(L"'fixed text'").GetUserDisplayableExample(), L"fixed text");
    const cppstring sExample = QBXDateFormat(L"time24_l").GetUserDisplayableExample();
    // HH:mm:ss gives two digits per field, so the length and the colon at index 2 hold at whatever
    // time the test runs.
    ASSERT_EQ(sExample.size(), 8u);
    EXPECT_EQ(sExample[2], L':');
    EXPECT_EQ(QBXDateFormat(L"year_4").GetUserDisplayableExample(),
              QBXDate().OSLocaleGetDateStringWithFormat(QBXDateFormat(L"year_4")));
}
