#pragma once

#include "Base/QBXDate.h"
#include "Base/QBXTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Locale;
class SimpleDateFormat;
class TimeZone;
class UnicodeString;
U_NAMESPACE_END

// The date formatter behind QBXDate: an ICU formatter with a locale, a calendar and a time zone, a
// pair of styles and a pattern. Setting a style rebuilds the pattern from the locale, the way the
// styles and the pattern of a platform formatter interact.
class QBXDateFormatter
{
public:
    QBXDateFormatter(const icu::Locale& locale, std::unique_ptr<icu::TimeZone> pZone);
    ~QBXDateFormatter();

    QBXDateFormatter(const QBXDateFormatter&) = delete;
    QBXDateFormatter& operator=(const QBXDateFormatter&) = delete;

    // The shared locale-aware formatter, held locked for as long as the handle lives (operations set
    // styles or patterns before each use, so two uses must not overlap).
    class StLockedFormatter
    {
    public:
        explicit StLockedFormatter(std::recursive_mutex& mtx);
        QBXDateFormatter* operator->() const { return m_pFormatter; }
        QBXDateFormatter& operator*() const { return *m_pFormatter; }

    private:
        std::unique_lock<std::recursive_mutex> m_Lock;
        QBXDateFormatter* m_pFormatter = nullptr;
    };

    // Made on first use with the default locale, calendar and time zone.
    static StLockedFormatter LocaleAwareFormatter();
    // The next use of the locale-aware formatter builds a new one (after a change of locale or zone).
    static void DestroyCachedFormatters();
    // A new formatter on every call: English (United States), Pacific time, the same on every computer.
    static std::unique_ptr<QBXDateFormatter> CanonicalFormatter();

    // The one-to-one mapping between our styles and the ICU formatter's.
    static int32_t FormatForQBXFormatStyle(ETimeFormatStyle eStyle);
    static ETimeFormatStyle QBXFormatStyleForFormat(int32_t nICUStyle);

    void SetQBXDateStyle(ETimeFormatStyle eStyle);
    void SetQBXTimeStyle(ETimeFormatStyle eStyle);
    ETimeFormatStyle QBXDateStyle() const { return m_eDateStyle; }
    ETimeFormatStyle QBXTimeStyle() const { return m_eTimeStyle; }

    // The Unicode date pattern (UTS 35) in use.
    void SetDateFormat(const cppstring& sPattern);
    cppstring DateFormat() const;

    cppstring StringFromDate(double fSeconds) const;
    // Reads a date from the start of the text with the present pattern; the whole text need not be used.
    bool DateFromString(const cppstring& sText, double* pSeconds) const;
    // Tries every pair of styles, time style outermost; the last pair that reads the text wins. Leaves
    // the formatter with both styles full.
    bool IterativeDateFromString(const cppstring& sText, double* pSeconds);

    // The locale's pattern for a date style alone or a time style alone (changes the shared formatter).
    static cppstring LocaleAwareDateString(ETimeFormatStyle eStyle);
    static cppstring LocaleAwareTimeString(ETimeFormatStyle eStyle);

    std::vector<cppstring> WeekdaySymbols() const;
    std::vector<cppstring> ShortWeekdaySymbols() const;
    std::vector<cppstring> MonthSymbols() const;
    std::vector<cppstring> ShortMonthSymbols() const;

    static icu::UnicodeString ToUnicodeString(const cppstring& sText);
    static cppstring FromUnicodeString(const icu::UnicodeString& sText);

private:
    void ApplyStyles();

    std::unique_ptr<icu::Locale> m_pLocale;
    std::unique_ptr<icu::SimpleDateFormat> m_pFormat;
    ETimeFormatStyle m_eDateStyle = kTimeFormatStyleNone;
    ETimeFormatStyle m_eTimeStyle = kTimeFormatStyleNone;
    bool m_bEmptyPattern = true;
};
