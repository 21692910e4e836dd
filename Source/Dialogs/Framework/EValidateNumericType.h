#pragma once

#include <cstdint>

// The kind of text a dialog field accepts.
enum EValidateNumericType : int32_t
{
    kValidateRealNumber = 0,
    kValidateWholeNumber = 1,
    kValidateDate0 = 2, // month/day/year
    kValidateDate1 = 3, // month name-day-year
    kValidateDate2 = 4, // day/month/year
    kValidateDate3 = 5, // day-month name-year
    kValidateDate4 = 6, // year/month/day
    kValidateDate5 = 7, // year-month name-day
    kValidateDateTime0 = 8,
    kValidateDateTime1 = 9,
    kValidateDateTime2 = 10,
    kValidateDateTime3 = 11,
    kValidateDateTime4 = 12,
    kValidateDateTime5 = 13,
    kValidateTime0 = 14, // hours:minutes:seconds
    kValidateTime1 = 15, // hours:minutes
    kValidateTime2 = 16, // minutes:seconds
    kValidateNone = 17,
};

// The outcome of a check.
enum EMatchResult : int32_t
{
    kMatchEmpty = 0,
    kMatchWhole = 1,
    kMatchPart = 2, // only while typing: the accepted part is handed back
    kMatchNone = 3,
};
