/*
 * Chooses clock and calendar ticks for a time axis and writes their labels. Resource texts are
 * parsed once into a table of intervals; the visible span in seconds selects an entry, and that
 * entry drives a QBXDate from an aligned start until it passes the maximum. Tick positions are
 * returned as offsets from the base in the caller's unit, though the work in between is done in
 * seconds. Failures after the argument checks leave the tick and label outputs empty.
 */
#include "Base/GAbsoluteTimeHelper.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXDateFormat.h"
#include "Base/QBXResourceStrings.h"

#include <cmath>

namespace
{
struct SNamedValue
{
    const wchar_t* pName;
    int32_t nValue;
};

// Average lengths in seconds: a year is 365.25 days and a month a twelfth of that. They serve to
// compare spans; the tick steps themselves go through QBXDate::Increment.
const SNamedValue kSpanUnits[] = {
    {L"year", 31557600}, {L"month", 2629800}, {L"week", 604800}, {L"day", 86400},
    {L"hour", 3600},     {L"minute", 60},     {L"second", 1},
};

const SNamedValue kMajorUnits[] = {
    {L"year", kTimeComponentYear},     {L"month", kTimeComponentMonth},    {L"week", kTimeComponentWeek},
    {L"day", kTimeComponentDay},       {L"hour", kTimeComponentHour},      {L"minute", kTimeComponentMinute},
    {L"second", kTimeComponentSecond}, {L"ms", kTimeComponentMillisecond},
};

const SNamedValue kAlignments[] = {
    {L"year", kTimeAlignYear},
    {L"month", kTimeAlignMonth},
    {L"week", kTimeAlignWeek},
    {L"day", kTimeAlignDay},
    {L"hour", kTimeAlignHour},
    {L"halfhour", kTimeAlignHalfHour},
    {L"quarterhour", kTimeAlignQuarterHour},
    {L"fiveminutes", kTimeAlignFiveMinutes},
    {L"minute", kTimeAlignMinute},
    {L"halfminute", kTimeAlignHalfMinute},
    {L"quarterminute", kTimeAlignQuarterMinute},
    {L"fiveseconds", kTimeAlignFiveSeconds},
    {L"second", kTimeAlignSecond},
    {L"fraction10", kTimeAlignTenth},
    {L"fraction100", kTimeAlignHundredth},
    {L"fraction1000", kTimeAlignThousandth},
    {L"fraction10000", kTimeAlignTenThousandth},
    {L"fraction100000", kTimeAlignHundredThousandth},
    {L"fraction1000000", kTimeAlignMillionth},
};

// Matches the exact, case-sensitive name. On a miss *pValue keeps its old contents, so callers
// must test the result before using it.
template <std::size_t N> bool LookUp(const SNamedValue (&table)[N], const cppstring& sName, int32_t* pValue)
{
    for (const SNamedValue& entry : table)
    {
        if (sName == entry.pName)
        {
            *pValue = entry.nValue;
            return true;
        }
    }
    return false;
}

// The pointers must not be null; callers check them first. The minor count is not touched.
void ClearOutputs(std::vector<double>* pTicks, std::vector<cppstring>* pLabels, cppstring* pRangeLabel)
{
    pTicks->clear();
    pLabels->clear();
    pRangeLabel->clear();
}
} // namespace

// The parse result is dropped here: an entry whose text is malformed stays usable with the member
// initialisers, a span of 1 second and hourly ticks.
StIntervalLookupTableEntry::StIntervalLookupTableEntry(const cppstring& sEntry)
{
    ParseEntryString(sEntry);
}

// Reads the text one character at a time and collects the pairs in a map before any field is set,
// which is why a malformed text changes nothing. An empty text is well formed and yields the
// defaults.
bool StIntervalLookupTableEntry::ParseEntryString(const cppstring& sEntry)
{
    enum EState
    {
        kBetweenPairs,
        kInKey,
        kBeforeValue,
        kInValue
    };
    EState eState = kBetweenPairs;
    std::map<cppstring, cppstring> values;
    cppstring sKey;
    cppstring sValue;
    for (std::size_t i = 0; i < sEntry.size(); ++i)
    {
        const wchar_t c = sEntry[i];
        switch (eState)
        {
        case kBetweenPairs:
            if (c == L' ' || c == L'\t')
                break;
            if (c == L'\'')
                return false;
            // The character that ends the gap is already the key's first, so it falls through to
            // be handled there.
            eState = kInKey;
            [[fallthrough]];
        case kInKey:
            // Everything up to the equals sign belongs to the key, blanks included: a blank before
            // the sign makes a key that the lookups below do not find.
            if (c == L'=')
            {
                if (sKey.empty())
                    return false;
                eState = kBeforeValue;
            }
            else
                sKey += c;
            break;
        case kBeforeValue:
            // Anything between the equals sign and the opening quote is skipped.
            if (c == L'\'')
                eState = kInValue;
            break;
        case kInValue:
            // A quote after a backslash belongs to the value, and the backslash stays in the value
            // with it.
            if (c == L'\'' && !(i > 0 && sEntry[i - 1] == L'\\'))
            {
                // A repeated key replaces its earlier value.
                values[sKey] = sValue;
                sKey.clear();
                sValue.clear();
                eState = kBetweenPairs;
            }
            else
                sValue += c;
            break;
        }
    }
    // Ending inside a key or value means the last pair is incomplete.
    if (eState != kBetweenPairs)
        return false;

    using H = GAbsoluteTimeHelper;
    int32_t nValue = 0;
    // For span='hour' spanx='6' this gives 6 * 3600 = 21600 seconds. A missing or unknown unit
    // leaves m_fSpan as it was, whatever spanx says.
    if (LookUp(kSpanUnits, H::Find(values, L"span", cppstring()), &nValue))
        m_fSpan = GTextUtils::CPPStringToReal(H::Find(values, L"spanx", L"1")) * nValue;
    // An absent key means year, but an unknown name keeps the current unit.
    if (LookUp(kMajorUnits, H::Find(values, L"maj", L"year"), &nValue))
        m_eMajorUnit = static_cast<ETimeComponentID>(nValue);
    m_fMajorCount = GTextUtils::CPPStringToReal(H::Find(values, L"majx", L"1"));
    m_nMinorCount = static_cast<int32_t>(GTextUtils::CPPStringToLong(H::Find(values, L"minorcount", L"1")));
    if (LookUp(kAlignments, H::Find(values, L"align", L"minute"), &nValue))
        m_eAlignment = static_cast<ETimeAlignmentType>(nValue);
    m_sTickFormat = H::Find(values, L"fmt", L"date_f");
    m_sRangeFormat = H::Find(values, L"fmtx", L"date_f");
    return true;
}

cppstring GAbsoluteTimeHelper::Find(const std::map<cppstring, cppstring>& values, const cppstring& sKey,
                                    const cppstring& sDefault)
{
    auto it = values.find(sKey);
    return it == values.end() ? sDefault : it->second;
}

const GAbsoluteTimeHelper::IntervalTable& GAbsoluteTimeHelper::GetTable()
{
    // Parsed once per process, in the order of the resource strings.
    static const IntervalTable sTable = []
    {
        IntervalTable table;
        // Keys are numbered from 0, so a count of 3 reads the entries 0, 1 and 2.
        const int64_t nCount =
            GTextUtils::CPPStringToLong(QBXResourceStrings::StringValueForKey(L"IDSX_ILT_ENTRY_COUNT"));
        for (int64_t i = 0; i < nCount; ++i)
        {
            const cppstring sKey = L"IDSX_ILT_ENTRY" + GTextUtils::LongToCPPString(i);
            table.push_back(std::make_unique<StIntervalLookupTableEntry>(
                QBXResourceStrings::StringValueForKey(sKey.c_str())));
        }
        return table;
    }();
    return sTable;
}

const StIntervalLookupTableEntry* GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(double fSpan)
{
    return DetermineIntervalsBasedOnSpan(GetTable(), fSpan);
}

// The result points into the table and is valid as long as the table keeps that entry. A NaN span
// matches nothing and gives null.
const StIntervalLookupTableEntry*
GAbsoluteTimeHelper::DetermineIntervalsBasedOnSpan(const IntervalTable& table, double fSpan)
{
    if (fSpan == 0.0)
    {
        GUtils::Trace(L"*** DetermineIntervalsBasedOnSpan got 0 span. Substituting 3600 seconds.", __FILE__,
                      __func__, __LINE__);
        fSpan = 3600.0;
    }
    else if (fSpan < 0.0)
    {
        GUtils::Trace(L"*** DetermineIntervalsBasedOnSpan got negative span. Substituting absolute value.",
                      __FILE__, __func__, __LINE__);
        fSpan = -fSpan;
    }
    // The first match wins, so the table must run from long spans to short ones to give the
    // closest fit. With entries of 21600 and 3600 seconds, a span of 7200 takes the second; a span
    // of exactly 3600 takes neither.
    for (const auto& pEntry : table)
    {
        if (pEntry->m_fSpan < fSpan)
            return pEntry.get();
    }
    return nullptr;
}

bool GAbsoluteTimeHelper::GenerateTickMarksAndLabels(ETimeUnit eUnit, int64_t nBase, double fMin, double fMax,
                                                     std::vector<double>* pTicks,
                                                     std::vector<cppstring>* pLabels, cppstring* pRangeLabel,
                                                     uint32_t* pMinorCount)
{
    // Checked before anything is cleared, so these failures leave the caller's outputs as they
    // were.
    if (fMin == fMax || !pTicks || !pLabels || !pRangeLabel || !pMinorCount)
        return false;
    const double fMinSeconds = GTimeUtils::ConvertTimeToSeconds(fMin, eUnit);
    const double fMaxSeconds = GTimeUtils::ConvertTimeToSeconds(fMax, eUnit);
    ClearOutputs(pTicks, pLabels, pRangeLabel);
    // The table's spans are in seconds, hence the conversion above.
    const StIntervalLookupTableEntry* pEntry = DetermineIntervalsBasedOnSpan(fMaxSeconds - fMinSeconds);
    if (!pEntry)
        return false;
    return GenerateTicksForEntry(*pEntry, eUnit, nBase, fMinSeconds, fMaxSeconds, pTicks, pLabels,
                                 pRangeLabel, pMinorCount);
}

bool GAbsoluteTimeHelper::GenerateTicksForEntry(const StIntervalLookupTableEntry& entry, ETimeUnit eUnit,
                                                int64_t nBase, double fMinSeconds, double fMaxSeconds,
                                                std::vector<double>* pTicks, std::vector<cppstring>* pLabels,
                                                cppstring* pRangeLabel, uint32_t* pMinorCount)
{
    if (!pTicks || !pLabels || !pRangeLabel || !pMinorCount)
        return false;
    ClearOutputs(pTicks, pLabels, pRangeLabel);
    if (!std::isfinite(fMinSeconds) || !std::isfinite(fMaxSeconds))
        return false;
    // A step that does not move forward would never reach the end of the range.
    const bool bCalendarUnit =
        entry.m_eMajorUnit == kTimeComponentYear || entry.m_eMajorUnit == kTimeComponentMonth;
    // For months and years just the whole part counts as a step here, so half a month is refused
    // as no step at all.
    const double fStepCount = bCalendarUnit ? std::trunc(entry.m_fMajorCount) : entry.m_fMajorCount;
    // Written as a negated comparison so that NaN fails too.
    if (!(fStepCount > 0.0) || !std::isfinite(fStepCount))
    {
        GUtils::Trace(L"*** Interval table entry without a forward step", __FILE__, __func__, __LINE__);
        return false;
    }

    *pMinorCount = entry.m_nMinorCount > 0 ? static_cast<uint32_t>(entry.m_nMinorCount) : 0;

    const double fBase = static_cast<double>(nBase);
    QBXDate date(fBase + fMinSeconds);
    date.Align(entry.m_eAlignment);
    // Starts two major steps before the aligned minimum: from an aligned 08:00 with hourly ticks,
    // the list opens at 06:00.
    date.Increment(entry.m_eMajorUnit, -2.0 * entry.m_fMajorCount);

    const QBXDateFormat tickFormat(entry.m_sTickFormat);
    while (true)
    {
        const double fOffset = date.GetSeconds() - fBase;
        pTicks->push_back(GTimeUtils::ConvertSecondsToTime(fOffset, eUnit));
        pLabels->push_back(date.OSLocaleGetDateStringWithFormat(tickFormat));
        // Tested after the tick is stored, so the list ends with one tick beyond the maximum:
        // hourly ticks up to 10:30 end at 11:00.
        if (fOffset > fMaxSeconds)
            break;
        const double fBefore = date.GetSeconds();
        date.Increment(entry.m_eMajorUnit, entry.m_fMajorCount);
        // Stops a date that no longer advances, for instance when the step is too small to change
        // a large double. A list whose 1000th tick passes the maximum has already left the loop
        // and is kept.
        if (!(date.GetSeconds() > fBefore) || pTicks->size() >= kMaxTicks)
        {
            GUtils::Trace(L"*** Interval table entry makes too many ticks for the range", __FILE__, __func__,
                          __LINE__);
            // A partial list would look like a complete axis, so nothing is returned; *pMinorCount
            // keeps the value set above.
            ClearOutputs(pTicks, pLabels, pRangeLabel);
            return false;
        }
    }

    const QBXDateFormat rangeFormat(entry.m_sRangeFormat);
    const QBXDate first(fBase + fMinSeconds);
    const QBXDate last(fBase + fMaxSeconds);
    const QBXDateComponents a = first.OSLocaleGetComponents();
    const QBXDateComponents b = last.OSLocaleGetComponents();
    *pRangeLabel = first.OSLocaleGetDateStringWithFormat(rangeFormat);
    // Compares calendar days, not elapsed time: 08:00 to 17:00 gives one date, while 23:00 to
    // 01:00 gives two joined by a dash. Month and year are needed because equal day numbers recur.
    if (a.day != b.day || a.month != b.month || a.year != b.year)
        *pRangeLabel += L" - " + last.OSLocaleGetDateStringWithFormat(rangeFormat);
    return true;
}
