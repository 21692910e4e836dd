// The platform half of GTimeUtils: the clocks, POSIX local time and ICU's default time zone.
#include "Base/GTimeUtils.h"

#include "Platform/Time/GClock.h"

#include "Base/QBXDate.h"
#include "Base/QBXDateFormat.h"
#include "Platform/Time/QBXDateFormatter.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <time.h>

namespace
{
// The defaults, no daylight saving and offset 0, are the answer when ICU reports an error.
struct SZoneNow
{
    bool bDaylight = false;
    int64_t nStandardOffsetWest = 0;
};

SZoneNow DescribeZoneNow(const icu::TimeZone& zone)
{
    SZoneNow now;
    UErrorCode status = U_ZERO_ERROR;
    int32_t nRaw = 0;
    int32_t nDaylight = 0;
    // ICU counts milliseconds, hence the factor 1000; false says that the time given is UTC, not
    // local.
    zone.getOffset(QBXDate::OSGetCurrentEpochSeconds() * 1000.0, false, nRaw, nDaylight, status);
    if (U_FAILURE(status))
        return now;
    // ICU returns the daylight shift apart from nRaw. At five hours behind UTC nRaw is -18000000,
    // so the offset below is 18000 in summer and winter alike.
    now.bDaylight = nDaylight != 0;
    // Standard time's offset, west positive, whether or not daylight saving is in force.
    now.nStandardOffsetWest = -static_cast<int64_t>(nRaw / 1000);
    return now;
}

// Midnight of a day of the present year in the current calendar, in milliseconds since 1970.
UDate DayOfThisYear(const icu::TimeZone& zone, int32_t nMonth, int32_t nDay)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> pCalendar(icu::Calendar::createInstance(zone, status));
    if (U_FAILURE(status))
        return 0.0;
    pCalendar->setTime(QBXDate::OSGetCurrentEpochSeconds() * 1000.0, status);
    const int32_t nYear = pCalendar->get(UCAL_YEAR, status);
    // Drops the present time of day, which set() with three fields would leave in place; the
    // result is then midnight.
    pCalendar->clear();
    pCalendar->set(nYear, nMonth, nDay);
    UDate date = pCalendar->getTime(status);
    return U_FAILURE(status) ? 0.0 : date;
}

cppstring AbbreviationOn(const icu::TimeZone& zone, UDate date)
{
    // English abbreviations: the text goes to a device, not to the user.
    UErrorCode status = U_ZERO_ERROR;
    // "zzz" gives the short name in force on the date: for New York, EST in January and EDT in
    // June.
    icu::SimpleDateFormat format(icu::UnicodeString(u"zzz"), icu::Locale("en", "US"), status);
    if (U_FAILURE(status))
        return cppstring();
    format.setTimeZone(zone);
    icu::UnicodeString sName;
    format.format(date, sName);
    return QBXDateFormatter::FromUnicodeString(sName);
}
} // namespace

cppstring GTimeUtils::OSGetCurrentStdDateTimeText()
{
    return QBXDate().OSLocaleGetDateStringWithFormat(QBXDateFormat(L"date_s time24_s"));
}

cppstring GTimeUtils::OSGetCurrentStdTimeText()
{
    return QBXDate().OSLocaleGetDateStringWithFormat(QBXDateFormat(L"time24_s"));
}

int64_t GTimeUtils::OSTime()
{
    return GClock::Current().WallSeconds();
}

int64_t GTimeUtils::OSGetTimeStamp()
{
    // Microseconds to whole milliseconds: 1234567 gives 1234.
    return GClock::NowMicroseconds() / 1000;
}

double GTimeUtils::OSGetSystemClockTime()
{
    struct timespec now = {};
    // This clock does not follow changes to the wall clock and has no calendar meaning, so only
    // differences between two readings count.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct tm* GTimeUtils::OSLocalTime(const int64_t* pSeconds)
{
    // One record for each thread: the caller must not free it, and the thread's next call
    // overwrites it.
    thread_local struct tm record;
    // A null pointer is read as second 0; a failed conversion below gives an all-zero record.
    const time_t nSeconds = pSeconds ? static_cast<time_t>(*pSeconds) : 0;
    if (!localtime_r(&nSeconds, &record))
        std::memset(&record, 0, sizeof(record));
    return &record;
}

int64_t GTimeUtils::OSMkTime(struct tm* pTime)
{
    // mktime also normalises the caller's fields in place. Its own failure value is -1, the same
    // as for a null pointer.
    return pTime ? static_cast<int64_t>(mktime(pTime)) : -1;
}

void GTimeUtils::OSTimeInfo(bool* pDaylight, int64_t* pOffset, cppstring* pStandardName,
                            cppstring* pDaylightName)
{
    std::unique_ptr<icu::TimeZone> pZone(icu::TimeZone::createDefault());
    const SZoneNow now = DescribeZoneNow(*pZone);
    if (pDaylight)
        *pDaylight = now.bDaylight;
    if (pOffset)
        *pOffset = now.nStandardOffsetWest;

    const UDate january = DayOfThisYear(*pZone, UCAL_JANUARY, 1);
    const UDate june = DayOfThisYear(*pZone, UCAL_JUNE, 1);
    UErrorCode status = U_ZERO_ERROR;
    // Daylight time in June marks the northern pattern: standard name from January, daylight name
    // from June. For Sydney the two swap. A zone without daylight saving takes the second branch,
    // where both dates normally give the same name.
    const bool bNorthern = pZone->inDaylightTime(june, status) && U_SUCCESS(status);
    const cppstring sJanuary = AbbreviationOn(*pZone, january);
    const cppstring sJune = AbbreviationOn(*pZone, june);
    if (pStandardName)
        *pStandardName = bNorthern ? sJanuary : sJune;
    if (pDaylightName)
        *pDaylightName = bNorthern ? sJune : sJanuary;
}

void GTimeUtils::OSGetTimeZoneInfo(bool* pDaylight, int64_t* pOffset, cppstring* pZoneID)
{
    std::unique_ptr<icu::TimeZone> pZone(icu::TimeZone::createDefault());
    const SZoneNow now = DescribeZoneNow(*pZone);
    if (pDaylight)
        *pDaylight = now.bDaylight;
    if (pOffset)
        *pOffset = now.nStandardOffsetWest;
    if (pZoneID)
    {
        // The identifier names the zone itself, such as "Europe/Paris", and does not change with
        // the season as the abbreviations do.
        icu::UnicodeString sID;
        pZone->getID(sID);
        *pZoneID = QBXDateFormatter::FromUnicodeString(sID);
    }
}
