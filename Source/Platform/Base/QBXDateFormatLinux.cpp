// The platform half of QBXDateFormat: keys to Unicode date patterns (UTS 35).
#include "Base/QBXDateFormat.h"

#include "Base/GTextUtils.h"
#include "Platform/Time/QBXDateFormatter.h"

namespace
{
// One row of the key table. A fixed pattern is used as it stands; the rows with a null pattern set
// exactly one of the two styles, which says whether the locale's date or time pattern is asked
// for.
struct SFormatKey
{
    const wchar_t* pKey;
    const wchar_t* pPattern; // null: the locale's pattern of the style
    ETimeFormatStyle eDateStyle;
    ETimeFormatStyle eTimeStyle;
};

// Longer keys come before the keys they contain ("day_s" before "day", "sec_f1" before "sec").
const SFormatKey kFormatKeys[] = {
    {L"date_s", nullptr, kTimeFormatStyleShort, kTimeFormatStyleNone},
    {L"date_m", nullptr, kTimeFormatStyleMedium, kTimeFormatStyleNone},
    {L"date_l", nullptr, kTimeFormatStyleLong, kTimeFormatStyleNone},
    {L"date_f", nullptr, kTimeFormatStyleFull, kTimeFormatStyleNone},
    // The short time keeps its seconds: the medium style.
    {L"time_s", nullptr, kTimeFormatStyleNone, kTimeFormatStyleMedium},
    {L"time_l", nullptr, kTimeFormatStyleNone, kTimeFormatStyleLong},
    {L"time24_s", L"HH:mm", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"time24_l", L"HH:mm:ss", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"year_2", L"yy", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"year_4", L"yyyy", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"month_s", L"MMMMM", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"month_m", L"MMM", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"month_l", L"MMMM", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"day_s", L"EEEEE", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"day_m", L"EEE", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"day_l", L"EEEE", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"day", L"dd", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"hour_24", L"HH", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"hour", L"hh", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"ampm", L"a", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"min", L"mm", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"sec_f1", L"S", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"sec_f2", L"SS", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"sec_f3", L"SSS", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"sec_f4", L"SSSS", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"sec_f5", L"SSSSS", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"sec_f6", L"SSSSSS", kTimeFormatStyleNone, kTimeFormatStyleNone},
    {L"sec", L"ss", kTimeFormatStyleNone, kTimeFormatStyleNone},
};
} // namespace

// Works on a copy, so m_sFormat keeps its keys and the locale's patterns are looked up at each
// call. Text that matches no key stays. "day_s hour_24:min" turns into "EEEEE hour_24:min", then
// "EEEEE HH:min", then "EEEEE HH:mm".
cppstring QBXDateFormat::OSGetLocaleFormat() const
{
    cppstring sResult = m_sFormat;
    for (const SFormatKey& key : kFormatKeys)
    {
        // Skips absent keys, which also spares asking the formatter for locale patterns that are
        // not needed.
        if (sResult.find(key.pKey) == cppstring::npos)
            continue;
        cppstring sPattern;
        // The fixed pattern must be tested first, since those rows have both styles at none and
        // would otherwise fall through to the time branch.
        if (key.pPattern)
            sPattern = key.pPattern;
        else if (key.eDateStyle != kTimeFormatStyleNone)
            sPattern = QBXDateFormatter::LocaleAwareDateString(key.eDateStyle);
        else
            sPattern = QBXDateFormatter::LocaleAwareTimeString(key.eTimeStyle);
        // Later rows search the result including the pattern put in here, so a new pattern must
        // not contain a key that stands further down the table.
        GTextUtils::StringReplace(&sResult, key.pKey, sPattern);
    }
    return sResult;
}
