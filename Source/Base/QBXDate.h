#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

class QBXDateFormat;

// Formatter styles; the same numbers as the platform formatter's styles.
enum ETimeFormatStyle : int32_t
{
    kTimeFormatStyleNone = 0,
    kTimeFormatStyleShort = 1,
    kTimeFormatStyleMedium = 2,
    kTimeFormatStyleLong = 3,
    kTimeFormatStyleFull = 4,
};

// Names of weekdays and months: 0 the full name, 1 and 2 the short name, anything else no name.
enum ETimeComponentStyle : int32_t
{
    kTimeComponentStyleFull = 0,
    kTimeComponentStyleShort = 1,
    kTimeComponentStyleAbbreviated = 2,
};

enum ETimeComponentID : int32_t
{
    kTimeComponentYear = 0,
    kTimeComponentMonth = 1,
    kTimeComponentWeek = 2,
    kTimeComponentDay = 3,
    kTimeComponentHour = 4,
    kTimeComponentMinute = 5,
    kTimeComponentSecond = 6,
    kTimeComponentMillisecond = 7,
};

enum ETimeAlignmentType : int32_t
{
    kTimeAlignYear = 0,
    kTimeAlignMonth = 1,
    kTimeAlignWeek = 2,
    kTimeAlignDay = 3,
    kTimeAlignHour = 4,
    kTimeAlignHalfHour = 5,
    kTimeAlignQuarterHour = 6,
    kTimeAlignFiveMinutes = 7,
    kTimeAlignMinute = 8,
    kTimeAlignHalfMinute = 9,
    kTimeAlignQuarterMinute = 10,
    kTimeAlignFiveSeconds = 11,
    kTimeAlignSecond = 12,
    kTimeAlignTenth = 13,
    kTimeAlignHundredth = 14,
    kTimeAlignThousandth = 15,
    kTimeAlignTenThousandth = 16,
    kTimeAlignHundredThousandth = 17,
    kTimeAlignMillionth = 18,
};

// A date split into the fields of the user's calendar and time zone.
struct QBXDateComponents
{
    int32_t year = 0;
    int32_t month = 0; // 1 to 12
    int32_t day = 0;
    int32_t hour = 0; // 0 to 23
    int32_t minute = 0;
    int32_t second = 0;
    double milliseconds = 0.0; // the fraction of the second times 1000
    int32_t weekday = 0;       // 1 to 7, 1 being Sunday in the Gregorian calendar
    int32_t weekOfMonth = 0;
};

// A calendar date and time: seconds since 1 January 1970 00:00:00 UTC, with a fraction.
class QBXDate
{
public:
    // Now.
    QBXDate();
    explicit QBXDate(double fSeconds);
    QBXDate(const QBXDate&) = default;
    QBXDate& operator=(const QBXDate&) = default;
    virtual ~QBXDate();

    double GetSeconds() const { return m_fSeconds; }
    void SetSeconds(double fSeconds) { m_fSeconds = fSeconds; }

    bool operator==(const QBXDate& other) const { return m_fSeconds == other.m_fSeconds; }
    bool operator!=(const QBXDate& other) const { return m_fSeconds != other.m_fSeconds; }
    bool operator<(const QBXDate& other) const { return m_fSeconds < other.m_fSeconds; }
    bool operator>(const QBXDate& other) const { return m_fSeconds > other.m_fSeconds; }
    bool operator<=(const QBXDate& other) const { return m_fSeconds <= other.m_fSeconds; }
    bool operator>=(const QBXDate& other) const { return m_fSeconds >= other.m_fSeconds; }

    static double OSGetCurrentEpochSeconds();

    // Components in the current calendar and time zone; all 0 when the calendar gives none.
    QBXDateComponents OSLocaleGetComponents() const;
    // From year to second plus milliseconds; the calendar normalises out-of-range fields.
    void OSLocaleAssignFromComponents(const QBXDateComponents& components);

    // Moves the date by count units: weeks, days and smaller are fixed lengths of seconds; years and
    // months go through the calendar with the count truncated to a whole number.
    void Increment(ETimeComponentID eComponent, double fCount);
    void OSIncrement(ETimeComponentID eComponent, int32_t nCount);
    // Moves the date forward to the next boundary of the kind (a date on one stays), except that the
    // second kind rounds down to a whole second.
    void Align(ETimeAlignmentType eAlignment);

    cppstring OSLocaleGetDateString(ETimeFormatStyle eDateStyle, ETimeFormatStyle eTimeStyle) const;
    cppstring OSLocaleGetDateStringWithFormat(const QBXDateFormat& format) const;
    cppstring OSLocaleGetDayOfWeekString(ETimeComponentStyle eStyle) const;
    cppstring OSLocaleGetMonthString(ETimeComponentStyle eStyle) const;
    // True and the date set when the text reads in any style of the user's locale; otherwise the date
    // becomes the epoch and the given outputs receive 0 and the text's length.
    bool OSLocaleAssignFromString(const cppstring& sText, uint64_t* pStart = nullptr,
                                  uint64_t* pEnd = nullptr);

    // The fixed canonical form: English (United States), Pacific time.
    cppstring OSCanonicalGetDateString(ETimeFormatStyle eDateStyle, ETimeFormatStyle eTimeStyle) const;
    cppstring OSCanonicalGetDateStringWithFormat(const QBXDateFormat& format) const;
    bool OSCanonicalAssignFromString(const cppstring& sText, uint64_t* pStart = nullptr,
                                     uint64_t* pEnd = nullptr);

    // Offset of the default time zone now, seconds east of Greenwich.
    static double OSGetCurrentTimezoneOffsetFromGMTSeconds(bool bIncludeDaylightSaving);
    static cppstring OSGetCurrentTimezoneID();

private:
    void AlignWithinHour(int32_t nSecondsIntoStep, int32_t nStepSeconds);

    double m_fSeconds = 0.0;
};

// The seconds moved up to the next multiple of 10 to the power -digits; a value within a tenth of a
// step above a multiple stays as it is.
double AlignFractionsOfSeconds(double fSeconds, uint32_t nDigits);
