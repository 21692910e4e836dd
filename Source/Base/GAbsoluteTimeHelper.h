#pragma once

#include "Base/GTimeUtils.h"
#include "Base/QBXDate.h"
#include "Base/QBXTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// One row of the interval table of time-of-day axes, read from a resource text of key='value' pairs
// such as: span='hour' spanx='6' maj='hour' majx='1' minorcount='3' align='hour' fmt='time24_s'
class StIntervalLookupTableEntry
{
public:
    explicit StIntervalLookupTableEntry(const cppstring& sEntry);

    // True when the text is well formed; the fields are then set, with defaults for absent keys. A text
    // that does not parse changes nothing.
    bool ParseEntryString(const cppstring& sEntry);

    double m_fSpan = 1.0;                               // applies to visible spans longer than this (s)
    ETimeComponentID m_eMajorUnit = kTimeComponentHour; // the unit of the tick spacing
    double m_fMajorCount = 1.0;                         // major units between two major ticks
    int32_t m_nMinorCount = 0;                          // handed to the axis
    ETimeAlignmentType m_eAlignment = kTimeAlignHour;   // of the first tick
    cppstring m_sTickFormat;                            // QBXDateFormat of each tick label
    cppstring m_sRangeFormat;                           // QBXDateFormat of the range label
};

// Ticks of graph axes that show clock times: calendar boundaries with date or clock labels, spaced
// by the interval table of the resource strings.
class GAbsoluteTimeHelper
{
public:
    GAbsoluteTimeHelper() = delete;

    using IntervalTable = std::vector<std::unique_ptr<StIntervalLookupTableEntry>>;

    // The ticks of a time-of-day column's axis: minimum and maximum are in the column's time unit,
    // offsets from its time-of-day base. False, changing nothing, when the ends are equal, an output is
    // missing or the ID names no data column; false with the outputs cleared when no entry of the table
    // covers the span.
    static bool GenerateTickMarksAndLabels(uint64_t nColumnID, double fMin, double fMax,
                                           std::vector<double>* pTicks, std::vector<cppstring>* pLabels,
                                           cppstring* pRangeLabel, uint32_t* pMinorCount);
    // The same for a column of that time unit and base. False, changing nothing, when the ends are equal or
    // an output is missing; false with the outputs cleared when no entry of the table covers the span.
    static bool GenerateTickMarksAndLabels(ETimeUnit eUnit, int64_t nBase, double fMin, double fMax,
                                           std::vector<double>* pTicks, std::vector<cppstring>* pLabels,
                                           cppstring* pRangeLabel, uint32_t* pMinorCount);
    // The same by a given entry, minimum and maximum in seconds from the base.
    static bool GenerateTicksForEntry(const StIntervalLookupTableEntry& entry, ETimeUnit eUnit, int64_t nBase,
                                      double fMinSeconds, double fMaxSeconds, std::vector<double>* pTicks,
                                      std::vector<cppstring>* pLabels, cppstring* pRangeLabel,
                                      uint32_t* pMinorCount);

    // The first entry of the resource table (built on first use) whose span is shorter than the span.
    static const StIntervalLookupTableEntry* DetermineIntervalsBasedOnSpan(double fSpan);
    static const StIntervalLookupTableEntry* DetermineIntervalsBasedOnSpan(const IntervalTable& table,
                                                                           double fSpan);

    static cppstring Find(const std::map<cppstring, cppstring>& values, const cppstring& sKey,
                          const cppstring& sDefault);

    // Most ticks one call makes; an entry that would make more is refused.
    static constexpr std::size_t kMaxTicks = 1000;

private:
    static const IntervalTable& GetTable();
};
