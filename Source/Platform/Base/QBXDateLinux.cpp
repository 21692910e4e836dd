// The platform half of QBXDate: ICU's calendar, time zone and date formatter.
#include "Base/QBXDate.h"

#include "Base/QBXDateFormat.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Time/QBXCalendar.h"
#include "Platform/Time/QBXDateFormatter.h"

#include <unicode/timezone.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
cppstring NameFromList(const std::vector<cppstring>& names, int32_t nNumber)
{
    if (names.empty())
        return cppstring();
    const int32_t nIndex = nNumber - 1;
    if (nIndex < 0 || nIndex >= static_cast<int32_t>(names.size()))
        return names.front();
    return names[static_cast<std::size_t>(nIndex)];
}

using SymbolList = std::vector<cppstring> (QBXDateFormatter::*)() const;

// Full or short name of a weekday or month by the locale-aware formatter; other styles have none.
cppstring LocaleNameForStyle(ETimeComponentStyle eStyle, int32_t nNumber, SymbolList pFullNames,
                             SymbolList pShortNames)
{
    QBXDateFormatter::StLockedFormatter pFormatter = QBXDateFormatter::LocaleAwareFormatter();
    if (eStyle == kTimeComponentStyleFull)
        return NameFromList(((*pFormatter).*pFullNames)(), nNumber);
    if (eStyle == kTimeComponentStyleShort || eStyle == kTimeComponentStyleAbbreviated)
        return NameFromList(((*pFormatter).*pShortNames)(), nNumber);
    return cppstring();
}

// Both readings take what the formatter read, or else 0 with the whole text marked as unread.
bool AcceptReadDate(bool bRead, double fRead, const cppstring& sText, double* pSeconds, uint64_t* pStart,
                    uint64_t* pEnd)
{
    *pSeconds = bRead ? fRead : 0.0;
    if (!bRead)
    {
        if (pStart)
            *pStart = 0;
        if (pEnd)
            *pEnd = sText.size();
    }
    return bRead;
}
} // namespace

double QBXDate::OSGetCurrentEpochSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

QBXDateComponents QBXDate::OSLocaleGetComponents() const
{
    // The calendar sees the whole second at or below the date, so that the fraction is never negative
    // and assigning the components back gives the same date, before 1970 too.
    const double fWhole = std::floor(m_fSeconds);
    QBXDateComponents c;
    if (!QBXCalendar::ComponentsForDate(fWhole, &c))
        c = QBXDateComponents();
    if (std::isfinite(m_fSeconds))
        c.milliseconds = (m_fSeconds - fWhole) * 1000.0;
    return c;
}

void QBXDate::OSLocaleAssignFromComponents(const QBXDateComponents& components)
{
    double fWhole = 0.0;
    if (!QBXCalendar::DateFromComponents(components, &fWhole))
    {
        GSystemLog::Write(L"*** Got nil date from -[NSCalendar dateFromComponents:], components = " +
                          QBXCalendar::DescribeComponents(components) + L", calendar = " +
                          QBXCalendar::DescribeCurrentCalendar());
        fWhole = 0.0;
    }
    m_fSeconds = fWhole + components.milliseconds / 1000.0;
}

void QBXDate::OSIncrement(ETimeComponentID eComponent, int32_t nCount)
{
    if (eComponent != kTimeComponentYear && eComponent != kTimeComponentMonth)
        return;
    QBXDateComponents c = OSLocaleGetComponents();
    if (eComponent == kTimeComponentYear)
        c.year += nCount;
    else
        c.month += nCount;
    OSLocaleAssignFromComponents(c);
}

cppstring QBXDate::OSLocaleGetDateString(ETimeFormatStyle eDateStyle, ETimeFormatStyle eTimeStyle) const
{
    QBXDateFormatter::StLockedFormatter pFormatter = QBXDateFormatter::LocaleAwareFormatter();
    pFormatter->SetQBXDateStyle(eDateStyle);
    pFormatter->SetQBXTimeStyle(eTimeStyle);
    return pFormatter->StringFromDate(m_fSeconds);
}

cppstring QBXDate::OSLocaleGetDateStringWithFormat(const QBXDateFormat& format) const
{
    QBXDateFormatter::StLockedFormatter pFormatter = QBXDateFormatter::LocaleAwareFormatter();
    pFormatter->SetDateFormat(format.OSGetLocaleFormat());
    return pFormatter->StringFromDate(m_fSeconds);
}

cppstring QBXDate::OSLocaleGetDayOfWeekString(ETimeComponentStyle eStyle) const
{
    return LocaleNameForStyle(eStyle, OSLocaleGetComponents().weekday, &QBXDateFormatter::WeekdaySymbols,
                              &QBXDateFormatter::ShortWeekdaySymbols);
}

cppstring QBXDate::OSLocaleGetMonthString(ETimeComponentStyle eStyle) const
{
    return LocaleNameForStyle(eStyle, OSLocaleGetComponents().month, &QBXDateFormatter::MonthSymbols,
                              &QBXDateFormatter::ShortMonthSymbols);
}

bool QBXDate::OSLocaleAssignFromString(const cppstring& sText, uint64_t* pStart, uint64_t* pEnd)
{
    double fSeconds = 0.0;
    bool bRead = false;
    {
        QBXDateFormatter::StLockedFormatter pFormatter = QBXDateFormatter::LocaleAwareFormatter();
        bRead = pFormatter->IterativeDateFromString(sText, &fSeconds);
    }
    return AcceptReadDate(bRead, fSeconds, sText, &m_fSeconds, pStart, pEnd);
}

cppstring QBXDate::OSCanonicalGetDateString(ETimeFormatStyle eDateStyle, ETimeFormatStyle eTimeStyle) const
{
    std::unique_ptr<QBXDateFormatter> pFormatter = QBXDateFormatter::CanonicalFormatter();
    pFormatter->SetQBXDateStyle(eDateStyle);
    pFormatter->SetQBXTimeStyle(eTimeStyle);
    return pFormatter->StringFromDate(m_fSeconds);
}

cppstring QBXDate::OSCanonicalGetDateStringWithFormat(const QBXDateFormat& format) const
{
    // The keys of the format stand for the user's locale's patterns; the canonical formatter writes
    // them in its own locale and zone.
    std::unique_ptr<QBXDateFormatter> pFormatter = QBXDateFormatter::CanonicalFormatter();
    pFormatter->SetDateFormat(format.OSGetLocaleFormat());
    return pFormatter->StringFromDate(m_fSeconds);
}

bool QBXDate::OSCanonicalAssignFromString(const cppstring& sText, uint64_t* pStart, uint64_t* pEnd)
{
    // A new canonical formatter has no styles of its own, so it reads by every pair of styles, as the
    // locale-aware reading does: whatever the canonical writing wrote reads back.
    std::unique_ptr<QBXDateFormatter> pFormatter = QBXDateFormatter::CanonicalFormatter();
    double fSeconds = 0.0;
    const bool bRead = pFormatter->IterativeDateFromString(sText, &fSeconds);
    return AcceptReadDate(bRead, fSeconds, sText, &m_fSeconds, pStart, pEnd);
}

double QBXDate::OSGetCurrentTimezoneOffsetFromGMTSeconds(bool bIncludeDaylightSaving)
{
    std::unique_ptr<icu::TimeZone> pZone(icu::TimeZone::createDefault());
    UErrorCode status = U_ZERO_ERROR;
    int32_t nRaw = 0;
    int32_t nDaylight = 0;
    pZone->getOffset(OSGetCurrentEpochSeconds() * 1000.0, false, nRaw, nDaylight, status);
    if (U_FAILURE(status))
        return 0.0;
    // The zone's own daylight-saving amount comes off (an hour nearly everywhere, half an hour in a few).
    const int32_t nOffset = bIncludeDaylightSaving ? nRaw + nDaylight : nRaw;
    return nOffset / 1000.0;
}

cppstring QBXDate::OSGetCurrentTimezoneID()
{
    std::unique_ptr<icu::TimeZone> pZone(icu::TimeZone::createDefault());
    icu::UnicodeString sID;
    pZone->getID(sID);
    return QBXDateFormatter::FromUnicodeString(sID);
}
