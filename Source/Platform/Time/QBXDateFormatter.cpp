/*
 * Formats and parses dates with an ICU pattern that comes either from a pair of styles or straight
 * from the caller. Whichever was set last decides, as both routes end in applyPattern on the same
 * ICU object. One locale-aware instance is shared behind a mutex and reached through a locking
 * handle; canonical instances belong to their caller. An empty pattern is tracked by a flag, and
 * then nothing is formatted or parsed.
 */
#include "Platform/Time/QBXDateFormatter.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>

namespace
{
// Recursive, so that a thread already holding a handle can call LocaleAwareDateString, which takes
// another, without blocking itself.
std::recursive_mutex sFormatterMutex;
// The cached locale-aware formatter; null until first use and after DestroyCachedFormatters.
std::unique_ptr<QBXDateFormatter> sLocaleAwareFormatter;

// Relies on the styles being numbered in sequence from None to Full, as does the loop in
// IterativeDateFromString.
bool IsValidStyle(ETimeFormatStyle eStyle)
{
    return eStyle >= kTimeFormatStyleNone && eStyle <= kTimeFormatStyleFull;
}

// Copies the entries from nFirst up to nCount; a null array gives an empty list.
std::vector<cppstring> SymbolList(const icu::UnicodeString* pSymbols, int32_t nCount, int32_t nFirst)
{
    std::vector<cppstring> list;
    for (int32_t i = nFirst; pSymbols && i < nCount; ++i)
        list.push_back(QBXDateFormatter::FromUnicodeString(pSymbols[i]));
    return list;
}
} // namespace

QBXDateFormatter::QBXDateFormatter(const icu::Locale& locale, std::unique_ptr<icu::TimeZone> pZone)
{
    UErrorCode status = U_ZERO_ERROR;
    m_pLocale = std::make_unique<icu::Locale>(locale);
    // Starts with an empty pattern, matching m_bEmptyPattern, so StringFromDate answers an empty
    // text until a style or pattern is set.
    m_pFormat = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), *m_pLocale, status);
    if (U_FAILURE(status))
    {
        // A locale without data still formats by its root patterns.
        status = U_ZERO_ERROR;
        *m_pLocale = icu::Locale::getRoot();
        m_pFormat = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), *m_pLocale, status);
    }
    // The ICU formatter takes ownership, hence release(). Without a zone it stays on ICU's
    // default.
    if (pZone)
        m_pFormat->adoptTimeZone(pZone.release());
}

// Defined here because the header only forward-declares the ICU types, and the unique_ptr members
// need them complete to delete them.
QBXDateFormatter::~QBXDateFormatter() = default;

// The lock is taken in the initialiser, before the body looks at the shared formatter, so two
// threads cannot both build it.
QBXDateFormatter::StLockedFormatter::StLockedFormatter(std::recursive_mutex& mtx) : m_Lock(mtx)
{
    if (!sLocaleAwareFormatter)
    {
        // The system's zone is read afresh, so that a change of zone since start-up is seen here and
        // by the calendar.
        icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
        sLocaleAwareFormatter = std::make_unique<QBXDateFormatter>(
            icu::Locale::getDefault(), std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault()));
    }
    m_pFormatter = sLocaleAwareFormatter.get();
}

QBXDateFormatter::StLockedFormatter QBXDateFormatter::LocaleAwareFormatter()
{
    return StLockedFormatter(sFormatterMutex);
}

// Waits for handles held by other threads. The calling thread must have let go of its own first:
// the recursive mutex lets it through, and its handle would then point to a destroyed formatter.
void QBXDateFormatter::DestroyCachedFormatters()
{
    std::lock_guard<std::recursive_mutex> lock(sFormatterMutex);
    sLocaleAwareFormatter.reset();
}

std::unique_ptr<QBXDateFormatter> QBXDateFormatter::CanonicalFormatter()
{
    return std::make_unique<QBXDateFormatter>(
        icu::Locale("en", "US"), std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone("PST")));
}

int32_t QBXDateFormatter::FormatForQBXFormatStyle(ETimeFormatStyle eStyle)
{
    switch (eStyle)
    {
    case kTimeFormatStyleShort:
        return icu::DateFormat::kShort;
    case kTimeFormatStyleMedium:
        return icu::DateFormat::kMedium;
    case kTimeFormatStyleLong:
        return icu::DateFormat::kLong;
    case kTimeFormatStyleFull:
        return icu::DateFormat::kFull;
    // None and values outside the enumeration both end here.
    default:
        return icu::DateFormat::kNone;
    }
}

ETimeFormatStyle QBXDateFormatter::QBXFormatStyleForFormat(int32_t nICUStyle)
{
    switch (nICUStyle)
    {
    case icu::DateFormat::kShort:
        return kTimeFormatStyleShort;
    case icu::DateFormat::kMedium:
        return kTimeFormatStyleMedium;
    case icu::DateFormat::kLong:
        return kTimeFormatStyleLong;
    case icu::DateFormat::kFull:
        return kTimeFormatStyleFull;
    default:
        return kTimeFormatStyleNone;
    }
}

void QBXDateFormatter::SetQBXDateStyle(ETimeFormatStyle eStyle)
{
    // An unknown style counts as None. The rebuild below uses both styles and replaces a pattern
    // given to SetDateFormat.
    m_eDateStyle = IsValidStyle(eStyle) ? eStyle : kTimeFormatStyleNone;
    ApplyStyles();
}

void QBXDateFormatter::SetQBXTimeStyle(ETimeFormatStyle eStyle)
{
    m_eTimeStyle = IsValidStyle(eStyle) ? eStyle : kTimeFormatStyleNone;
    ApplyStyles();
}

// Asks ICU for the locale's pattern for both styles and moves only the pattern over, so m_pFormat
// keeps its time zone. With both styles None, or when ICU gives no SimpleDateFormat, the pattern
// ends up empty.
void QBXDateFormatter::ApplyStyles()
{
    icu::UnicodeString sPattern;
    if (m_eDateStyle != kTimeFormatStyleNone || m_eTimeStyle != kTimeFormatStyleNone)
    {
        std::unique_ptr<icu::DateFormat> pStyled(icu::DateFormat::createDateTimeInstance(
            static_cast<icu::DateFormat::EStyle>(FormatForQBXFormatStyle(m_eDateStyle)),
            static_cast<icu::DateFormat::EStyle>(FormatForQBXFormatStyle(m_eTimeStyle)), *m_pLocale));
        if (auto* pSimple = dynamic_cast<icu::SimpleDateFormat*>(pStyled.get()))
            pSimple->toPattern(sPattern);
    }
    m_pFormat->applyPattern(sPattern);
    m_bEmptyPattern = sPattern.isEmpty();
}

void QBXDateFormatter::SetDateFormat(const cppstring& sPattern)
{
    icu::UnicodeString sICUPattern = ToUnicodeString(sPattern);
    m_pFormat->applyPattern(sICUPattern);
    // The styles keep their old values, so they no longer describe the pattern, and the next style
    // setter overwrites it.
    m_bEmptyPattern = sICUPattern.isEmpty();
}

cppstring QBXDateFormatter::DateFormat() const
{
    icu::UnicodeString sPattern;
    m_pFormat->toPattern(sPattern);
    return FromUnicodeString(sPattern);
}

cppstring QBXDateFormatter::StringFromDate(double fSeconds) const
{
    if (m_bEmptyPattern)
        return cppstring();
    // Whole microseconds first: a tick at x.1 s held as x.0999999 must still write .1.
    icu::UnicodeString sText;
    // 12.0999999 s becomes 12099999.9, rounds to 12100000 microseconds and reaches ICU as 12100.0
    // ms.
    m_pFormat->format(static_cast<UDate>(std::round(fSeconds * 1e6) / 1000.0), sText);
    return FromUnicodeString(sText);
}

bool QBXDateFormatter::DateFromString(const cppstring& sText, double* pSeconds) const
{
    if (m_bEmptyPattern || sText.empty())
        return false;
    icu::ParsePosition pos(0);
    UDate date = m_pFormat->parse(ToUnicodeString(sText), pos);
    // A successful parse moves the index past the text it used and leaves the error index at -1.
    // Trailing text is therefore accepted, and pSeconds is not touched on failure.
    if (pos.getIndex() <= 0 || pos.getErrorIndex() >= 0)
        return false;
    if (pSeconds)
        *pSeconds = date / 1000.0;
    return true;
}

bool QBXDateFormatter::IterativeDateFromString(const cppstring& sText, double* pSeconds)
{
    bool bFound = false;
    double fFound = 0.0;
    // There is no early exit: later matches must overwrite earlier ones, and the loops must run
    // out to leave both styles at Full. The None and None pair never matches, because its pattern
    // is empty.
    for (int32_t nTime = kTimeFormatStyleNone; nTime <= kTimeFormatStyleFull; ++nTime)
    {
        for (int32_t nDate = kTimeFormatStyleNone; nDate <= kTimeFormatStyleFull; ++nDate)
        {
            // Set directly rather than through the setters, which would rebuild the pattern twice
            // for each pair.
            m_eDateStyle = static_cast<ETimeFormatStyle>(nDate);
            m_eTimeStyle = static_cast<ETimeFormatStyle>(nTime);
            ApplyStyles();
            double fSeconds = 0.0;
            if (DateFromString(sText, &fSeconds))
            {
                bFound = true;
                fFound = fSeconds;
            }
        }
    }
    if (bFound && pSeconds)
        *pSeconds = fFound;
    return bFound;
}

cppstring QBXDateFormatter::LocaleAwareDateString(ETimeFormatStyle eStyle)
{
    StLockedFormatter pFormatter = LocaleAwareFormatter();
    // Cleared without a rebuild, since the setter on the next line makes one. A time style left by
    // an earlier user would otherwise join the pattern. The answer is the pattern itself, such as
    // "M/d/yy" for the short style in US English, not a formatted date.
    pFormatter->m_eTimeStyle = kTimeFormatStyleNone;
    pFormatter->SetQBXDateStyle(eStyle);
    return pFormatter->DateFormat();
}

cppstring QBXDateFormatter::LocaleAwareTimeString(ETimeFormatStyle eStyle)
{
    StLockedFormatter pFormatter = LocaleAwareFormatter();
    // The same in reverse: a leftover date style would put a date before the time.
    pFormatter->m_eDateStyle = kTimeFormatStyleNone;
    pFormatter->SetQBXTimeStyle(eStyle);
    return pFormatter->DateFormat();
}

std::vector<cppstring> QBXDateFormatter::WeekdaySymbols() const
{
    int32_t nCount = 0;
    const icu::UnicodeString* pSymbols = m_pFormat->getDateFormatSymbols()->getWeekdays(
        nCount, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    return SymbolList(pSymbols, nCount, 1); // ICU's entry 0 is empty; 1 is Sunday
}

std::vector<cppstring> QBXDateFormatter::ShortWeekdaySymbols() const
{
    int32_t nCount = 0;
    const icu::UnicodeString* pSymbols = m_pFormat->getDateFormatSymbols()->getWeekdays(
        nCount, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
    // Skips the empty entry 0, as WeekdaySymbols does, so both lists have Sunday at index 0.
    return SymbolList(pSymbols, nCount, 1);
}

std::vector<cppstring> QBXDateFormatter::MonthSymbols() const
{
    int32_t nCount = 0;
    const icu::UnicodeString* pSymbols = m_pFormat->getDateFormatSymbols()->getMonths(
        nCount, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    // Months have no empty first entry, so index 0 is the first month.
    return SymbolList(pSymbols, nCount, 0);
}

std::vector<cppstring> QBXDateFormatter::ShortMonthSymbols() const
{
    int32_t nCount = 0;
    const icu::UnicodeString* pSymbols = m_pFormat->getDateFormatSymbols()->getMonths(
        nCount, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
    return SymbolList(pSymbols, nCount, 0);
}

icu::UnicodeString QBXDateFormatter::ToUnicodeString(const cppstring& sText)
{
    // Reading the text as UTF-32 needs a four-byte wchar_t, as on Linux.
    return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(sText.data()),
                                         static_cast<int32_t>(sText.size()));
}

cppstring QBXDateFormatter::FromUnicodeString(const icu::UnicodeString& sText)
{
    cppstring sResult;
    sResult.reserve(static_cast<std::size_t>(sText.length()));
    // Steps by code point, not by UTF-16 unit: U+1F600 takes two units, so i goes from 0 to 2 and
    // one wchar_t is added.
    for (int32_t i = 0; i < sText.length(); i = sText.moveIndex32(i, 1))
        sResult.push_back(static_cast<wchar_t>(sText.char32At(i)));
    return sResult;
}
