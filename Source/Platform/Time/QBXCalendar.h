#pragma once

#include "Base/QBXDate.h"
#include "Base/QBXTypes.h"

// The user's current calendar (ICU's default locale and time zone), between whole seconds since 1970
// and date components.
class QBXCalendar
{
public:
    QBXCalendar() = delete;

    // Year to second, weekday and week of month of the whole second; milliseconds 0.
    static bool ComponentsForDate(double fWholeSeconds, QBXDateComponents* pComponents);
    // Year to second (milliseconds not consulted), normalised by the calendar; false when the calendar
    // makes no date.
    static bool DateFromComponents(const QBXDateComponents& components, double* pWholeSeconds);

    // Texts for the log.
    static cppstring DescribeComponents(const QBXDateComponents& components);
    static cppstring DescribeCurrentCalendar();
};
