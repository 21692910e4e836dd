#pragma once

#include "Platform/Time/QBXDateFormatter.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

// Puts ICU's default zone and locale and the POSIX zone (TZ) to the given ones for the life of the guard,
// and back afterwards, so date tests never depend on the machine's settings.
class StTimeZoneAndLocale
{
public:
    StTimeZoneAndLocale(const char* pZoneID, const char* pLocaleID)
        : m_pOldZone(icu::TimeZone::createDefault()), m_OldLocale(icu::Locale::getDefault())
    {
        if (const char* pOldTZ = std::getenv("TZ"))
            m_sOldTZ = pOldTZ;
        Apply(pZoneID, icu::Locale(pLocaleID));
    }

    ~StTimeZoneAndLocale()
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(m_OldLocale, status);
        icu::TimeZone::adoptDefault(m_pOldZone.release());
        if (m_sOldTZ)
            setenv("TZ", m_sOldTZ->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        QBXDateFormatter::DestroyCachedFormatters();
    }

    StTimeZoneAndLocale(const StTimeZoneAndLocale&) = delete;
    StTimeZoneAndLocale& operator=(const StTimeZoneAndLocale&) = delete;

private:
    static void Apply(const char* pZoneID, const icu::Locale& locale)
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(locale, status);
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(pZoneID));
        setenv("TZ", pZoneID, 1);
        tzset();
        QBXDateFormatter::DestroyCachedFormatters();
    }

    std::unique_ptr<icu::TimeZone> m_pOldZone;
    icu::Locale m_OldLocale;
    std::optional<std::string> m_sOldTZ;
};

// Local clock time to seconds by the C library alone, so tests check the code against an independent path.
inline int64_t LocalClockSeconds(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    struct tm t = {};
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMinute;
    t.tm_sec = nSecond;
    t.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&t));
}
