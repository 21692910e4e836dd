#pragma once

#include "Platform/Time/QBXDateFormatter.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>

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
