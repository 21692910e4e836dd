/*
 * Turns times into text and back: values in milliseconds to hours, durations split into days,
 * hours, minutes and seconds, clock times written through placeholder patterns, and build dates.
 * Unit names, month names, placeholders and delimiters come from the string resources, so much of
 * the behaviour depends on the content of that table and, where a run of strings is read, on its
 * order. Clock times are stored as whole-second offsets from a base instant; formatting adds the
 * offset to the base, and parsing works the offset out again from the same pattern. Calendar work
 * goes through OSLocalTime and OSMkTime. Build dates pass through one reader that accepts two
 * layouts, and the comparison and the display form both rely on it.
 */
#include "Base/GTimeUtils.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

#include <array>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
// One row of resource keys for a time unit. The abbreviation has a single form; only the full name
// has separate plural and singular texts.
struct SUnitKeys
{
    double fSecondsPerUnit;
    const wchar_t* pAbbreviation;
    const wchar_t* pPlural;
    const wchar_t* pSingular;
};

// The unit's enumerator value is the index into this table, so the rows must stay in enumerator
// order, milliseconds first and hours last.
const SUnitKeys kUnitKeys[] = {
    {0.001, L"IDSX_MILLISECONDS_ABBREVIATION", L"IDSX_MILLISECONDS", L"IDSX_MILLISECOND"},
    {1.0, L"IDSX_SECONDS_ABBREVIATION", L"IDSX_SECONDS", L"IDSX_SECOND"},
    {60.0, L"IDSX_MINUTES_ABBREVIATION", L"IDSX_MINUTES", L"IDSX_MINUTE"},
    {3600.0, L"IDSX_HOURS_ABBREVIATION", L"IDSX_HOURS", L"IDSX_HOUR"},
};

// Must hold before a unit is used as an index into kUnitKeys, because enumerator values can arrive
// through casts.
bool IsTimeUnit(ETimeUnit eUnit)
{
    return eUnit >= kTimeUnitMilliseconds && eUnit <= kTimeUnitHours;
}

cppstring Resource(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Two digits, a zero before values under 10.
cppstring TwoDigits(uint64_t nValue)
{
    cppstring s = GTextUtils::Size_tToCPPString(nValue);
    return nValue < 10 ? L"0" + s : s;
}

// Build-date month names, English whatever the user's language: they are part of the stored form.
const std::array<cppstring, 12>& BuildMonthNames()
{
    static const std::array<cppstring, 12> kNames = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                                     L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
    return kNames;
}

// The index lookup returns this for an unknown key. It must be tested before two indexes are
// compared or looped over, since it is a marker and not a position.
constexpr uint64_t kNoIndex = QBXResourceStrings::kNotFound;

// These keys serve both ConvertToTimeOfDayFormat and ParseTimeOfDayText, so a pattern that can be
// written can also be read with the same placeholders.
const wchar_t* const kTimeOfDayYearSub = L"IDSX_TIME_OF_DAY_FORMAT_YEAR_SUB";
const wchar_t* const kTimeOfDayMonthSub = L"IDSX_TIME_OF_DAY_FORMAT_MONTH_SUB";
const wchar_t* const kTimeOfDayMonthAbbrSub = L"IDSX_TIME_OF_DAY_FORMAT_MONTH_ABBR_SUB";
const wchar_t* const kTimeOfDayDaySub = L"IDSX_TIME_OF_DAY_FORMAT_DAY_SUB";
const wchar_t* const kTimeOfDayHourSub = L"IDSX_TIME_OF_DAY_FORMAT_HOUR_SUB";
const wchar_t* const kTimeOfDayMinuteSub = L"IDSX_TIME_OF_DAY_FORMAT_MINUTE_SUB";
const wchar_t* const kTimeOfDaySecondSub = L"IDSX_TIME_OF_DAY_FORMAT_SECOND_SUB";
} // namespace

// ---------------------------------------------------------------------------------------------------
// Units and durations

double GTimeUtils::ConvertTimeToSeconds(double fValue, ETimeUnit eUnit)
{
    // NaN and infinities go back unchanged, whatever the unit.
    if (!std::isfinite(fValue))
        return fValue;
    switch (eUnit)
    {
    case kTimeUnitMilliseconds:
        return fValue / 1000.0;
    case kTimeUnitMinutes:
        return fValue * 60.0;
    case kTimeUnitHours:
        return fValue * 3600.0;
    // Seconds need no conversion, and a value outside the enumeration is treated as seconds too.
    default:
        return fValue;
    }
}

// The inverse of ConvertTimeToSeconds: 90 seconds give 1.5 in minutes and 90000 in milliseconds.
double GTimeUtils::ConvertSecondsToTime(double fSeconds, ETimeUnit eUnit)
{
    if (!std::isfinite(fSeconds))
        return fSeconds;
    switch (eUnit)
    {
    case kTimeUnitMilliseconds:
        return fSeconds * 1000.0;
    case kTimeUnitMinutes:
        return fSeconds / 60.0;
    case kTimeUnitHours:
        return fSeconds / 3600.0;
    default:
        return fSeconds;
    }
}

// A rate scales the opposite way to a duration, because the unit is in the denominator: 2 per
// second is 120 per minute, and 0.002 per millisecond.
double GTimeUtils::ConvertRateInSecondsToTime(double fRatePerSecond, ETimeUnit eUnit)
{
    switch (eUnit)
    {
    case kTimeUnitMilliseconds:
        return fRatePerSecond / 1000.0;
    case kTimeUnitMinutes:
        return fRatePerSecond * 60.0;
    case kTimeUnitHours:
        return fRatePerSecond * 3600.0;
    default:
        return fRatePerSecond;
    }
}

// bPlural counts only for full names, as an abbreviation is the same for one and for many. An
// invalid unit gives the empty text.
cppstring GTimeUtils::GetStringFromTimeUnit(ETimeUnit eUnit, bool bAbbreviated, bool bPlural)
{
    if (!IsTimeUnit(eUnit))
        return cppstring();
    const SUnitKeys& keys = kUnitKeys[eUnit];
    if (bAbbreviated)
        return Resource(keys.pAbbreviation);
    return Resource(bPlural ? keys.pPlural : keys.pSingular);
}

std::vector<cppstring> GTimeUtils::GetTimeUnitStrings(bool bAbbreviated, bool bPlural, ETimeUnit eSmallest)
{
    std::vector<cppstring> names;
    // A smallest unit below milliseconds starts the list at milliseconds, and one above hours
    // gives an empty list. Entry i of the result is unit nFirst + i, so a caller that maps a list
    // position back to a unit must add the starting unit.
    const int32_t nFirst = eSmallest < kTimeUnitMilliseconds ? kTimeUnitMilliseconds : eSmallest;
    for (int32_t nUnit = nFirst; nUnit <= kTimeUnitHours; ++nUnit)
        names.push_back(GetStringFromTimeUnit(static_cast<ETimeUnit>(nUnit), bAbbreviated, bPlural));
    return names;
}

// Compares with the abbreviations only, exactly and with case, so a full unit name is not
// recognised. Any text that matches none gives seconds, which makes a failed match look the same
// as the seconds abbreviation.
ETimeUnit GTimeUtils::GetTimeUnitFromString(const cppstring& sText, bool /*bUnused*/)
{
    for (int32_t nUnit = kTimeUnitMilliseconds; nUnit <= kTimeUnitHours; ++nUnit)
    {
        if (sText == GetStringFromTimeUnit(static_cast<ETimeUnit>(nUnit), true, false))
            return static_cast<ETimeUnit>(nUnit);
    }
    return kTimeUnitSeconds;
}

SColumnHeader GTimeUtils::GetTimeColumnHeader(ETimeUnit eUnit)
{
    SColumnHeader header;
    header.m_sLongName = Resource(L"IDSX_TIME");
    header.m_sShortName = Resource(L"IDSX_SHORT_TIME");
    header.m_sUnits = GetStringFromTimeUnit(eUnit, true, false);
    return header;
}

cppstring GTimeUtils::GetStringForTimeInUnitsFromSeconds(double fSeconds, ETimeUnit eUnit, bool bAbbreviated,
                                                         bool bPlural)
{
    // An invalid unit is written as the value zero followed by a space and no name, because the
    // name lookup gives the empty text as well.
    const double fValue = IsTimeUnit(eUnit) ? ConvertSecondsToTime(fSeconds, eUnit) : 0.0;
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral, false) + L" " +
           GetStringFromTimeUnit(eUnit, bAbbreviated, bPlural);
}

// The format index has no effect: the result is plain seconds with nPlaces fixed decimals. Passing
// true as the third argument selects the bool overload of RealToCPPString rather than the one
// taking a style.
cppstring GTimeUtils::SecondsToTimeCPPString(double fSeconds, ETimeFormatIndex /*eIndex*/, int32_t nPlaces)
{
    return GTextUtils::RealToCPPString(fSeconds, nPlaces, true);
}

// Writes days:hours:minutes:seconds and leaves out leading fields that are zero. Without unit
// names, 93784.5 with all parts asked for gives "1:02:03:04.500", 65 gives "01:05" when no
// fraction is wanted, and 5 gives "05".
cppstring GTimeUtils::ConvertAbsoluteSecondsToTimeFormat(double fSeconds, bool bWithUnitNames,
                                                         bool bWithFraction, bool bWithSeconds,
                                                         bool bWithMinutes)
{
    cppstring sText;
    if (std::isnan(fSeconds))
        fSeconds = 0.0;
    if (fSeconds < 0.0)
    {
        // A negative duration is written as its magnitude after a minus sign.
        sText = L"-";
        fSeconds = -fSeconds;
    }

    constexpr double kTwoTo64 = 18446744073709551616.0;
    // Converting a double of 2^64 or more to a 64-bit integer is undefined in C++, so larger
    // durations are held at the largest integer.
    const uint64_t nWhole = fSeconds >= kTwoTo64 ? std::numeric_limits<uint64_t>::max()
                                                 : static_cast<uint64_t>(std::trunc(fSeconds));
    const double fThousandths = fSeconds * 1000.0;
    // Thousandths are cut off, not rounded: 3.2509 becomes 3250 after truncation, and the
    // remainder by 1000 leaves 250.
    const uint64_t nThousandths =
        fThousandths < kTwoTo64 ? static_cast<uint64_t>(std::trunc(fThousandths)) % 1000
                                : static_cast<uint64_t>(std::trunc(std::fmod(fSeconds, 1.0) * 1000.0)) % 1000;

    // Each field is the whole seconds divided by its unit, reduced by the size of the next larger
    // unit. For 93784 that is 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds. Days
    // have no upper limit.
    const uint64_t nDays = nWhole / 86400;
    const uint64_t nHours = (nWhole / 3600) % 24;
    const uint64_t nMinutes = (nWhole / 60) % 60;
    const uint64_t nSecs = nWhole % 60;
    const bool bShowDays = nWhole >= 86400;

    if (bShowDays)
    {
        sText += GTextUtils::Size_tToCPPString(nDays);
        if (bWithUnitNames)
            sText += Resource(L"IDSX_DAYS_ABBREVIATION");
        sText += L":";
    }
    // Once a larger field has been written, the smaller ones must follow even when zero, or the
    // reader could not tell which field is which: one day exactly still shows its "00" hours.
    if (bShowDays || nHours != 0)
    {
        sText += TwoDigits(nHours);
        if (bWithUnitNames)
            sText += Resource(L"IDSX_HOURS_ABBREVIATION");
        sText += L":";
    }
    // Stops after days and hours; bWithSeconds and bWithFraction then have no effect.
    if (!bWithMinutes)
        return sText;
    if (bShowDays || nHours != 0 || nMinutes != 0)
    {
        sText += TwoDigits(nMinutes);
        if (bWithUnitNames)
            sText += Resource(L"IDSX_MINUTES_ABBREVIATION_SHORT");
        sText += L":";
    }
    if (!bWithSeconds)
        return sText;
    sText += TwoDigits(nSecs);
    if (bWithFraction)
    {
        cppstring sFraction = GTextUtils::Size_tToCPPString(nThousandths);
        // Pads on the left to three digits, so 7 thousandths read ".007" and not ".7". The
        // remainder by 1000 keeps the number at three digits or fewer, so the padding length
        // cannot go below zero.
        sText += L"." + cppstring(3 - sFraction.size(), L'0') + sFraction;
    }
    if (bWithUnitNames)
        sText += Resource(L"IDSX_SECONDS_ABBREVIATION");
    return sText;
}

// ---------------------------------------------------------------------------------------------------
// Clock times of day

std::vector<cppstring> GTimeUtils::GetResourceRun(const wchar_t* pFirstKey, const wchar_t* pEndKey)
{
    // Collects the strings from the first key up to, but not including, the end key, which is only
    // a marker. Every string lying between the two in the resource table becomes part of the run,
    // so inserting an unrelated one there changes the result. A missing or misplaced key is traced
    // and gives an empty list.
    std::vector<cppstring> run;
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(pFirstKey);
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(pEndKey);
    if (nFirst == kNoIndex || nEnd == kNoIndex || nEnd < nFirst)
    {
        GUtils::Trace(cppstring(L"Resource run missing or out of order: ") + pFirstKey, __FILE__, __func__,
                      __LINE__);
        return run;
    }
    for (uint64_t i = nFirst; i < nEnd; ++i)
        run.push_back(QBXResourceStrings::GetStringByIndex(i));
    return run;
}

std::vector<cppstring> GTimeUtils::GetShortMonthNames()
{
    std::vector<cppstring> names;
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_SHORT_MONTH_NAME");
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(L"IDSX_SHORT_MONTH_NAME11");
    if (nFirst == kNoIndex || nLast == kNoIndex || nLast < nFirst)
    {
        GUtils::Trace(L"Short month names missing or out of order", __FILE__, __func__, __LINE__);
        return names;
    }
    // Unlike GetResourceRun, the last key here is a real month and is included. The limit of 12
    // keeps extra strings between the keys from lengthening the list, whose index is used as
    // tm_mon.
    for (uint64_t i = nFirst; i <= nLast && names.size() < 12; ++i)
        names.push_back(QBXResourceStrings::GetStringByIndex(i));
    return names;
}

// Meant for values of zero or more, such as clock fields: 7 becomes "07", while a negative number
// would get the zero before its minus sign.
cppstring GTimeUtils::PadNumber(int64_t nValue)
{
    cppstring s = GTextUtils::LongToCPPString(nValue);
    return nValue < 10 ? Resource(L"IDSX_0") + s : s;
}

cppstring GTimeUtils::ConvertToTimeOfDayFormat(int64_t nOffset, cppstring sPattern, int64_t nBase,
                                               bool bWithDate)
{
    // A sum beyond the clock's range is as meaningless as a negative one.
    int64_t nInstant = 0;
    if (__builtin_add_overflow(nBase, nOffset, &nInstant) || nInstant < 0)
        nInstant = nBase;
    // A bad sum has already been replaced by nBase, so this fails only when nBase itself is
    // negative, and the result is then empty.
    if (!GUtils::AssertPreamble(nInstant >= 0, __FILE__, __func__, __LINE__, cppstring()))
        return cppstring();

    const struct tm local = *OSLocalTime(&nInstant);
    // tm_year counts from 1900, so 124 stands for 2024 and is written as "24". ParseTimeOfDayText
    // has to guess the century back from these two digits.
    const cppstring sYear = PadNumber((local.tm_year + 1900) % 100);

    if (bWithDate)
    {
        const std::vector<cppstring> months = GetShortMonthNames();
        // The list is empty when the month names could not be found in the resources; the
        // placeholder is then replaced by nothing instead of reading past the end.
        const cppstring sMonthName = local.tm_mon >= 0 && local.tm_mon < static_cast<int>(months.size())
                                         ? months[local.tm_mon]
                                         : cppstring();
        GTextUtils::StringReplace(&sPattern, Resource(kTimeOfDayYearSub), sYear);
        GTextUtils::StringReplace(&sPattern, Resource(kTimeOfDayMonthSub), PadNumber(local.tm_mon + 1));
        GTextUtils::StringReplace(&sPattern, Resource(kTimeOfDayMonthAbbrSub), sMonthName);
        GTextUtils::StringReplace(&sPattern, Resource(kTimeOfDayDaySub), PadNumber(local.tm_mday));
    }
    else
    {
        GTextUtils::StringReplace(&sPattern, Resource(kTimeOfDayYearSub), cppstring());
        GTextUtils::StringReplace(&sPattern, Resource(kTimeOfDayMonthSub), cppstring());
        GTextUtils::StringReplace(&sPattern, Resource(kTimeOfDayMonthAbbrSub), cppstring());
        GTextUtils::StringReplace(&sPattern, Resource(kTimeOfDayDaySub), cppstring());
        // With the date placeholders gone, the separators that stood between them are replaced by
        // the blank text. This runs before the clock fields are filled in, so it works on the
        // pattern and not on the digits of the time.
        const cppstring sBlank = Resource(L"IDSX_BLANK");
        for (const cppstring& sDelimiter :
             GetResourceRun(L"IDSX_TIME_OF_DAY_FORMAT_REMOVABLE_DELIMITER",
                            L"IDSX_TIME_OF_DAY_FORMAT_REMOVABLE_DELIMITER_LAST"))
            GTextUtils::StringReplace(&sPattern, sDelimiter, sBlank);
    }
    // tm_hour runs from 0 to 23, so the clock is written in 24-hour form.
    GTextUtils::StringReplace(&sPattern, Resource(kTimeOfDayHourSub), PadNumber(local.tm_hour));
    GTextUtils::StringReplace(&sPattern, Resource(kTimeOfDayMinuteSub), PadNumber(local.tm_min));
    GTextUtils::StringReplace(&sPattern, Resource(kTimeOfDaySecondSub), PadNumber(local.tm_sec));
    return sPattern;
}

// Reads a clock time by walking the pattern and the text side by side, field by field, and returns
// its distance from nBase in seconds. A negative nBase gives "0".
cppstring GTimeUtils::ParseTimeOfDayText(const cppstring& sText, const cppstring& sPattern, int64_t nBase)
{
    if (!GUtils::AssertPreamble(nBase >= 0, __FILE__, __func__, __LINE__, cppstring()))
        return L"0";

    // Starting from the local time of nBase means that a field absent from the pattern or the text
    // keeps its base value. A pattern with only hours and minutes therefore stays on the base day
    // and keeps the base seconds.
    struct tm record = *OSLocalTime(&nBase);
    const int nBaseIsDST = record.tm_isdst;

    const std::vector<cppstring> delimiterSets =
        GetResourceRun(L"IDSX_TIME_OF_DAY_FORMAT_DELIMITER", L"IDSX_TIME_OF_DAY_FORMAT_DELIMITER_LAST");
    // The position in this array is the case number in the switch below, so the two must change
    // together.
    const cppstring placeholders[] = {Resource(kTimeOfDayYearSub),      Resource(kTimeOfDayMonthSub),
                                      Resource(kTimeOfDayMonthAbbrSub), Resource(kTimeOfDayDaySub),
                                      Resource(kTimeOfDayHourSub),      Resource(kTimeOfDayMinuteSub),
                                      Resource(kTimeOfDaySecondSub)};

    std::size_t nPatternPos = 0;
    std::size_t nTextPos = 0;
    while (nPatternPos < sPattern.size())
    {
        // The first delimiter set found in the rest of the pattern ends both fields.
        std::size_t nPatternEnd = sPattern.size();
        std::size_t nTextEnd = sText.size();
        for (const cppstring& sSet : delimiterSets)
        {
            if (sSet.empty())
                continue;
            // Each resource entry is a set of single characters, any of which ends the field. The
            // order of the entries decides, not the position in the pattern: a set listed earlier
            // wins even if a character of a later set comes sooner.
            const std::size_t nFound = sPattern.find_first_of(sSet, nPatternPos);
            if (nFound != cppstring::npos)
            {
                nPatternEnd = nFound;
                // The text has to contain a character of the same set, though not necessarily the
                // same one. In "9:05", with ":" in the set, the first field is "9" and the next
                // starts at position 2.
                nTextEnd = nTextPos <= sText.size() ? sText.find_first_of(sSet, nTextPos) : cppstring::npos;
                break;
            }
        }
        // The text ran out before the pattern did. The fields read so far are kept, and the rest
        // stay at their base values.
        if (nTextEnd == cppstring::npos || nTextPos > nTextEnd)
            break;

        const cppstring sPatternField = sPattern.substr(nPatternPos, nPatternEnd - nPatternPos);
        const cppstring sTextField = sText.substr(nTextPos, nTextEnd - nTextPos);
        if (!sPatternField.empty() && !sTextField.empty())
        {
            int nPlaceholder = 0;
            // A field must equal a placeholder exactly; ending at 7 means that none matched.
            while (nPlaceholder < 7 && sPatternField != placeholders[nPlaceholder])
                ++nPlaceholder;
            const int64_t nNumber = GTextUtils::CPPStringToLong(sTextField);
            switch (nPlaceholder)
            {
            case 0: // year
                // Two-digit years 70 to 99 mean 1970 to 1999, and 0 to 35 mean 2000 to 2035, so 24
                // is stored as 124. Anything else outside 1000 to 9999, such as 50, brings up the
                // message and leaves the base year in place, and parsing goes on.
                if (nNumber >= 70 && nNumber <= 99)
                    record.tm_year = static_cast<int>(nNumber);
                else if (nNumber >= 0 && nNumber <= 35)
                    record.tm_year = static_cast<int>(nNumber) + 100;
                else if (nNumber >= 1000 && nNumber <= 9999)
                    record.tm_year = static_cast<int>(nNumber) - 1900; // a full year typed out
                else
                    GUtils::MessageBox(Resource(L"IDSX_TIME_OF_DAY_INVALID_YEAR"));
                break;
            case 1: // month
                // tm_mon counts from 0, so a typed 3 is stored as 2.
                record.tm_mon = static_cast<int>(nNumber) - 1;
                break;
            case 2: // month name
            {
                // Both sides are put in upper case, so the user may type the month in any case. A
                // name that matches none leaves the base month unchanged.
                const cppstring sUpper = GTextUtils::ConvertToUppercase(sTextField);
                const std::vector<cppstring> months = GetShortMonthNames();
                for (std::size_t i = 0; i < months.size(); ++i)
                {
                    if (GTextUtils::ConvertToUppercase(months[i]) == sUpper)
                    {
                        record.tm_mon = static_cast<int>(i);
                        break;
                    }
                }
                break;
            }
            case 3: // day
                record.tm_mday = static_cast<int>(nNumber);
                break;
            case 4:
                record.tm_hour = static_cast<int>(nNumber);
                break;
            case 5:
                record.tm_min = static_cast<int>(nNumber);
                break;
            case 6:
                record.tm_sec = static_cast<int>(nNumber);
                break;
            default: // literal text of the pattern
                break;
            }
        }
        nPatternPos = nPatternEnd + 1;
        nTextPos = nTextEnd + 1;
    }

    // The reference day's daylight-saving flag holds while it fits the clock time read; a time on the
    // other side of a daylight-saving change is taken in the time then in force.
    struct tm withBaseFlag = record;
    int64_t nInstant = OSMkTime(&withBaseFlag);
    // OSMkTime works on a copy and leaves in it the flag really in force, so a difference here
    // shows that the forced flag did not suit this time. The untouched record then serves for the
    // second attempt.
    if (withBaseFlag.tm_isdst != nBaseIsDST)
    {
        struct tm withZoneRule = record;
        // A flag of -1 asks mktime to decide from the zone's rules whether daylight saving
        // applies.
        withZoneRule.tm_isdst = -1;
        nInstant = OSMkTime(&withZoneRule);
    }
    // The result is the nOffset that ConvertToTimeOfDayFormat expects along with the same nBase;
    // it is negative for a time before the base.
    return GTextUtils::LongToCPPString(nInstant - nBase);
}

// ---------------------------------------------------------------------------------------------------
// Build dates

cppstring GTimeUtils::GetBuildDateTimeText()
{
    // The compiler's date is an English month abbreviation, the day and the year, and its time is
    // separated by colons. That is the layout ConvertBuildDateTime reads when there is no "svn"
    // stamp.
    static const std::string kBuildDate = __DATE__;
    static const std::string kBuildTime = __TIME__;
    return GTextUtils::ConvertUTF8StringToUTF16WideString(kBuildDate + " " + kBuildTime);
}

// Reads either an "svn" stamp with a packed date or the compiler's date and time. All six pointers
// are required. They are zeroed first, and on a false return they may hold part of what was read,
// so the values count only when the result is true.
bool GTimeUtils::ConvertBuildDateTime(const cppstring& sText, int32_t* pYear, int32_t* pMonth, int32_t* pDay,
                                      int32_t* pHour, int32_t* pMinute, int32_t* pSecond)
{
    const bool bAllGiven = pYear && pMonth && pDay && pHour && pMinute && pSecond;
    if (!GUtils::AssertPreamble(bAllGiven, __FILE__, __func__, __LINE__, cppstring()))
        return false;
    *pYear = *pMonth = *pDay = *pHour = *pMinute = *pSecond = 0;

    // The stamp may stand anywhere in the text. After its three letters come four digits of year,
    // two of month and two of day, hence the offsets 3, 7 and 9. Hour, minute and second stay 0.
    const std::size_t nStamp = sText.find(L"svn");
    if (nStamp != cppstring::npos)
    {
        // What lies beyond the end of the text reads as 0.
        auto number = [&sText](std::size_t nPos, std::size_t nLength) -> int32_t
        {
            if (nPos >= sText.size())
                return 0;
            return static_cast<int32_t>(GTextUtils::CPPStringToLong(sText.substr(nPos, nLength)));
        };
        *pYear = number(nStamp + 3, 4);
        *pMonth = number(nStamp + 7, 2);
        *pDay = number(nStamp + 9, 2);
    }
    else
    {
        // With the colons turned into spaces, the stream can read the time as three separate
        // integers, and it skips the double space before a one-digit day.
        std::wistringstream in(GTextUtils::StringReplace(sText, L":", L" "));
        in.imbue(std::locale::classic());
        std::wstring sMonth;
        if (in >> sMonth)
        {
            const auto& names = BuildMonthNames();
            for (std::size_t i = 0; i < names.size(); ++i)
            {
                if (sMonth == names[i])
                    *pMonth = static_cast<int32_t>(i) + 1;
            }
            // The order follows the compiler's layout, with the day before the year. Reading stops
            // at the first field that fails, and the later ones keep their 0.
            int32_t* const fields[] = {pDay, pYear, pHour, pMinute, pSecond};
            for (int32_t* pField : fields)
            {
                int32_t nValue = 0;
                if (!(in >> nValue))
                    break;
                *pField = nValue;
            }
        }
    }

    // The zeros of an unread year, month or day fail this test, while zeros in the time pass as
    // midnight. A text with a date but no time is therefore valid.
    const bool bValid = *pYear >= 2001 && *pMonth >= 1 && *pMonth <= 12 && *pDay >= 1 && *pDay <= 31 &&
                        *pHour >= 0 && *pHour <= 24 && *pMinute >= 0 && *pMinute <= 59 && *pSecond >= 0 &&
                        *pSecond <= 59;
    if (!bValid)
        GUtils::Trace(sText + L" was NOT valid!", __FILE__, __func__, __LINE__);
    return bValid;
}

// Gives -1, 0 or 1 for earlier, equal or later. A text that cannot be read also gives -1, on
// either side, so that value alone does not prove that sA is earlier.
int32_t GTimeUtils::CompareBuildDateTimes(const cppstring& sA, const cppstring& sB)
{
    int32_t a[6] = {};
    int32_t b[6] = {};
    if (!ConvertBuildDateTime(sA, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]))
        return -1;
    if (!ConvertBuildDateTime(sB, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]))
        return -1;
    // Year, month and day are compared in that order, and the first difference decides.
    for (int i = 0; i < 3; ++i)
    {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    // On equal dates the time is compared as one number of seconds: 14:07:09 is 50400 + 420 + 9 =
    // 50829.
    const int32_t nTimeA = a[3] * 3600 + a[4] * 60 + a[5];
    const int32_t nTimeB = b[3] * 3600 + b[4] * 60 + b[5];
    if (nTimeA == nTimeB)
        return 0;
    return nTimeA < nTimeB ? -1 : 1;
}

cppstring GTimeUtils::CleanUpTMBLDate(const cppstring& sText)
{
    // Only stamped texts are rewritten; others go back as they came. A stamp whose date is invalid
    // gives the empty text.
    if (sText.find(L"svn") == cppstring::npos)
        return sText;
    int32_t nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
    if (!ConvertBuildDateTime(sText, &nYear, &nMonth, &nDay, &nHour, &nMinute, &nSecond))
        return cppstring();
    const std::vector<cppstring> months = GetShortMonthNames();
    // A successful conversion guarantees a month of 1 to 12, so the index cannot be negative. The
    // upper check covers a month list that came back empty or short from the resources.
    const cppstring sMonth =
        nMonth - 1 < static_cast<int32_t>(months.size()) ? months[nMonth - 1] : cppstring();
    cppstring sDate = Resource(L"IDSX_TMBL_DATE");
    GTextUtils::StringReplace(&sDate, Resource(L"IDSX_TMBL_DATE_YEAR_SUB"),
                              GTextUtils::LongToCPPString(nYear));
    GTextUtils::StringReplace(&sDate, Resource(L"IDSX_TMBL_DATE_MONTH_SUB"), sMonth);
    GTextUtils::StringReplace(&sDate, Resource(L"IDSX_TMBL_DATE_DAY_SUB"), GTextUtils::LongToCPPString(nDay));
    return sDate;
}
