/*
 * Converts between seconds since 1970 and calendar fields through an ICU calendar made afresh for
 * each call, so a changed default locale or zone takes effect at once. Both directions choose the
 * year field by the same test, which keeps a date's year the same there and back. Outputs are
 * written only on success.
 */
#include "Platform/Time/QBXCalendar.h"

#include "Platform/Time/QBXDateFormatter.h"

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>

namespace
{
std::unique_ptr<icu::Calendar> MakeCurrentCalendar()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> pCalendar(icu::Calendar::createInstance(status));
    if (U_FAILURE(status))
        return nullptr;
    pCalendar->setLenient(true);
    return pCalendar;
}

// Gregorian years run on through 0 and below; other calendars count within their present era.
bool UsesExtendedYear(const icu::Calendar& calendar)
{
    return std::strcmp(calendar.getType(), "gregorian") == 0;
}
} // namespace

bool QBXCalendar::ComponentsForDate(double fWholeSeconds, QBXDateComponents* pComponents)
{
    std::unique_ptr<icu::Calendar> pCalendar = MakeCurrentCalendar();
    // NaN and infinity have no date, so they are refused before they reach ICU.
    if (!pCalendar || !pComponents || !std::isfinite(fWholeSeconds))
        return false;
    UErrorCode status = U_ZERO_ERROR;
    // ICU counts in milliseconds: 90 seconds go in as 90000.
    pCalendar->setTime(fWholeSeconds * 1000.0, status);
    QBXDateComponents c;
    c.year = pCalendar->get(UsesExtendedYear(*pCalendar) ? UCAL_EXTENDED_YEAR : UCAL_YEAR, status);
    // ICU numbers months from 0, so January comes out as 0 and is stored as 1.
    c.month = pCalendar->get(UCAL_MONTH, status) + 1;
    c.day = pCalendar->get(UCAL_DATE, status);
    c.hour = pCalendar->get(UCAL_HOUR_OF_DAY, status);
    c.minute = pCalendar->get(UCAL_MINUTE, status);
    c.second = pCalendar->get(UCAL_SECOND, status);
    c.weekday = pCalendar->get(UCAL_DAY_OF_WEEK, status);
    c.weekOfMonth = pCalendar->get(UCAL_WEEK_OF_MONTH, status);
    // One check is enough, since ICU calls do nothing once the status they are given holds a
    // failure.
    if (U_FAILURE(status))
        return false;
    *pComponents = c;
    return true;
}

bool QBXCalendar::DateFromComponents(const QBXDateComponents& c, double* pWholeSeconds)
{
    std::unique_ptr<icu::Calendar> pCalendar = MakeCurrentCalendar();
    if (!pCalendar || !pWholeSeconds)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    bool bExtended = UsesExtendedYear(*pCalendar);
    // Read before clear() wipes the fields. A new calendar stands at the current time, so this is
    // today's era.
    int32_t nEra = pCalendar->get(UCAL_ERA, status); // the present era, for calendars counted by era
    // Without this the current time's milliseconds would stay in the result, along with other
    // fields that could compete with the ones set below.
    pCalendar->clear();
    // In extended years 1 is 1 AD, 0 is 1 BC and -1 is 2 BC, so no era is needed.
    if (bExtended)
        pCalendar->set(UCAL_EXTENDED_YEAR, c.year);
    else
    {
        pCalendar->set(UCAL_ERA, nEra);
        pCalendar->set(UCAL_YEAR, c.year);
    }
    // Lenient fields: month 13 is January of the next year, day 32 of January is 1 February.
    pCalendar->set(UCAL_MONTH, c.month - 1);
    // The calendar carries the excess: month 14, day 1 of 2023 gives 1 February 2024.
    pCalendar->set(UCAL_DATE, c.day);
    pCalendar->set(UCAL_HOUR_OF_DAY, c.hour);
    pCalendar->set(UCAL_MINUTE, c.minute);
    pCalendar->set(UCAL_SECOND, c.second);
    UDate date = pCalendar->getTime(status);
    if (U_FAILURE(status))
        return false;
    *pWholeSeconds = date / 1000.0;
    return true;
}

cppstring QBXCalendar::DescribeComponents(const QBXDateComponents& c)
{
    std::wostringstream out;
    out << L"{year " << c.year << L", month " << c.month << L", day " << c.day << L", hour " << c.hour
        << L", minute " << c.minute << L", second " << c.second << L"}";
    return out.str();
}

cppstring QBXCalendar::DescribeCurrentCalendar()
{
    std::unique_ptr<icu::Calendar> pCalendar = MakeCurrentCalendar();
    if (!pCalendar)
        return L"(none)";
    icu::UnicodeString sZone;
    pCalendar->getTimeZone().getID(sZone);
    std::wostringstream out;
    out << pCalendar->getType() << L" " << QBXDateFormatter::FromUnicodeString(sZone);
    return out.str();
}
