#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColumnHeader.h"

#include <cstdint>
#include <ctime>
#include <vector>

// The unit of a time column, a sampling rate or a collection length.
enum ETimeUnit : int32_t
{
    kTimeUnitMilliseconds = 0,
    kTimeUnitSeconds = 1,
    kTimeUnitMinutes = 2,
    kTimeUnitHours = 3,
};

// Accepted by SecondsToTimeCPPString for its callers; selects nothing.
enum ETimeFormatIndex : int32_t
{
    kTimeFormatIndexDefault = 0,
};

// The static toolbox of times: units and durations, clock times of day, build dates and the clocks.
class GTimeUtils
{
public:
    GTimeUtils() = delete;

    // Units. A value in anything but the four units is left unchanged.
    static double ConvertTimeToSeconds(double fValue, ETimeUnit eUnit);
    static double ConvertSecondsToTime(double fSeconds, ETimeUnit eUnit);
    static double ConvertRateInSecondsToTime(double fRatePerSecond, ETimeUnit eUnit);

    // Names from the resource strings: the abbreviation, else the plural or singular name.
    static cppstring GetStringFromTimeUnit(ETimeUnit eUnit, bool bAbbreviated, bool bPlural);
    // From the smallest unit asked for up to hours (a menu position is then the unit's value).
    static std::vector<cppstring> GetTimeUnitStrings(bool bAbbreviated, bool bPlural, ETimeUnit eSmallest);
    // The unit whose abbreviation is the text, exactly; seconds for any other text.
    static ETimeUnit GetTimeUnitFromString(const cppstring& sText, bool bUnused = false);
    static SColumnHeader GetTimeColumnHeader(ETimeUnit eUnit);

    // "1.5 min": the value in the unit (3 places, general style), a blank and the unit's name.
    static cppstring GetStringForTimeInUnitsFromSeconds(double fSeconds, ETimeUnit eUnit, bool bAbbreviated,
                                                        bool bPlural);
    static cppstring SecondsToTimeCPPString(double fSeconds, ETimeFormatIndex eIndex, int32_t nPlaces);
    // Colon-separated days, hours, minutes and seconds, leading zero fields left out: 3725 gives
    // 01:02:05.000. Defined for 0 up to 2^63 seconds.
    static cppstring ConvertAbsoluteSecondsToTimeFormat(double fSeconds, bool bWithUnitNames,
                                                        bool bWithFraction, bool bWithSeconds,
                                                        bool bWithMinutes);

    // Clock times of day by a resource format pattern, in the local time zone.
    static cppstring ConvertToTimeOfDayFormat(int64_t nOffset, cppstring sPattern, int64_t nBase,
                                              bool bWithDate);
    // The typed clock time minus the base, in whole seconds, as decimal text.
    static cppstring ParseTimeOfDayText(const cppstring& sText, const cppstring& sPattern, int64_t nBase);

    // Build dates ("Apr 13 2018 10:17:06") and the handheld's version-control stamps ("svn20120315").
    static cppstring GetBuildDateTimeText();
    static bool ConvertBuildDateTime(const cppstring& sText, int32_t* pYear, int32_t* pMonth, int32_t* pDay,
                                     int32_t* pHour, int32_t* pMinute, int32_t* pSecond);
    // -1 when a is earlier or either is not valid, 0 when equal, 1 when a is later.
    static int32_t CompareBuildDateTimes(const cppstring& sA, const cppstring& sB);
    static cppstring CleanUpTMBLDate(const cppstring& sText);

    // Now, in the user's locale: "date_s time24_s" and "time24_s".
    static cppstring OSGetCurrentStdDateTimeText();
    static cppstring OSGetCurrentStdTimeText();

    // Clocks. The wall clock jumps when the user sets it; the event clock never does.
    static int64_t OSTime();
    static int64_t OSGetTimeStamp();
    static double OSGetSystemClockTime();
    // A record per thread, overwritten by the thread's next conversion: copy it at once.
    static struct tm* OSLocalTime(const int64_t* pSeconds);
    static int64_t OSMkTime(struct tm* pTime);

    // The default time zone for a device that keeps its own clock: the offset of standard time in
    // seconds west of Greenwich and the abbreviations of standard and daylight time.
    static void OSTimeInfo(bool* pDaylight, int64_t* pOffset, cppstring* pStandardName,
                           cppstring* pDaylightName);
    static void OSGetTimeZoneInfo(bool* pDaylight, int64_t* pOffset, cppstring* pZoneID);

private:
    static std::vector<cppstring> GetResourceRun(const wchar_t* pFirstKey, const wchar_t* pEndKey);
    static std::vector<cppstring> GetShortMonthNames();
    static cppstring PadNumber(int64_t nValue);
};
