/*
 * Keeps a moment as seconds since 1970 and moves it by units or to a boundary. Units of fixed
 * length are plain arithmetic on m_fSeconds. Years, months and alignment to a day or longer go
 * through the calendar, because their length varies. Alignment finer than a second is left to
 * AlignFractionsOfSeconds.
 */
#include "Base/QBXDate.h"

#include "Base/GUtils.h"

#include <cmath>
#include <limits>

namespace
{
// Entry n is 10 to the power -n.
constexpr double sFractionsOfTen[11] = {1.0, 0.1, 0.01, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10};

constexpr double kSecondsPerMinute = 60.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerWeek = 604800.0;
} // namespace

QBXDate::QBXDate() : m_fSeconds(OSGetCurrentEpochSeconds())
{
}

QBXDate::QBXDate(double fSeconds) : m_fSeconds(fSeconds)
{
}

QBXDate::~QBXDate() = default;

void QBXDate::Increment(ETimeComponentID eComponent, double fCount)
{
    switch (eComponent)
    {
    case kTimeComponentWeek:
        m_fSeconds += fCount * kSecondsPerWeek;
        break;
    // A day is 86400 seconds here, so across a daylight-saving change the local time of day
    // shifts.
    case kTimeComponentDay:
        m_fSeconds += fCount * kSecondsPerDay;
        break;
    case kTimeComponentHour:
        m_fSeconds += fCount * kSecondsPerHour;
        break;
    case kTimeComponentMinute:
        m_fSeconds += fCount * kSecondsPerMinute;
        break;
    case kTimeComponentSecond:
        m_fSeconds += fCount;
        break;
    case kTimeComponentMillisecond:
        m_fSeconds += fCount / 1000.0;
        break;
    case kTimeComponentYear:
    case kTimeComponentMonth:
    {
        double fWhole = std::trunc(fCount);
        // Written as a negated comparison so that NaN is refused too; the cast to int32_t below is
        // defined only within this range. Truncation goes towards zero: 1.9 months move by 1, -1.9
        // by -1.
        if (!(std::fabs(fWhole) <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        {
            GUtils::Trace(L"QBXDate::Increment: count out of range", __FILE__, __func__, __LINE__);
            break;
        }
        OSIncrement(eComponent, static_cast<int32_t>(fWhole));
        break;
    }
    default:
        GUtils::Trace(L"QBXDate::Increment: no such component", __FILE__, __func__, __LINE__);
        break;
    }
}

// Goes back to the start of the current step, then one step on. Callers first rule out a date
// already on a boundary, since 0 seconds into the step would still move it a whole step.
void QBXDate::AlignWithinHour(int32_t nSecondsIntoStep, int32_t nStepSeconds)
{
    // Stepping by seconds rather than through components keeps the repeated hour of a daylight-saving
    // change moving forward: both of its halves have the same clock fields.
    m_fSeconds = std::floor(m_fSeconds) - nSecondsIntoStep + nStepSeconds;
}

void QBXDate::Align(ETimeAlignmentType eAlignment)
{
    if (eAlignment >= kTimeAlignTenth && eAlignment <= kTimeAlignMillionth)
    {
        // The digit count comes from the order of the enum: kTimeAlignTenth is 13 and
        // kTimeAlignSecond 12, giving 1 digit. Renumbering the enum would break this.
        m_fSeconds =
            AlignFractionsOfSeconds(m_fSeconds, static_cast<uint32_t>(eAlignment - kTimeAlignSecond));
        return;
    }
    if (eAlignment == kTimeAlignSecond)
    {
        m_fSeconds = std::floor(m_fSeconds);
        return;
    }
    if (!GUtils::AssertPreamble(eAlignment >= kTimeAlignYear && eAlignment < kTimeAlignSecond, __FILE__,
                                __func__, __LINE__, cppstring()))
        return;

    QBXDateComponents c = OSLocaleGetComponents();
    // These tests ignore the fraction, so 12:00:00.4 counts as on the hour and stays.
    const bool bWholeMinute = c.second == 0;
    const bool bWholeHour = bWholeMinute && c.minute == 0;
    const bool bMidnight = bWholeHour && c.hour == 0;
    const int32_t nIntoHour = c.minute * 60 + c.second;

    switch (eAlignment)
    {
    case kTimeAlignYear:
        if (bMidnight && c.month == 1 && c.day == 1)
            return;
        c.year += 1;
        c.month = 1;
        c.day = 1;
        break;
    case kTimeAlignMonth:
        if (bMidnight && c.day == 1)
            return;
        // December gives month 13, which the calendar normalises to January of the next year.
        c.month += 1;
        c.day = 1;
        break;
    case kTimeAlignWeek:
        if (bMidnight && c.weekday == 1)
            return;
        // Leads to the next weekday 1: from weekday 4 it adds 4 days, from weekday 1 after
        // midnight 7. A day past the month's end is normalised as well.
        c.day += 8 - c.weekday;
        break;
    case kTimeAlignDay:
        if (bMidnight)
            return;
        c.day += 1;
        break;
    case kTimeAlignHour:
        if (!bWholeHour)
            AlignWithinHour(nIntoHour, 3600);
        return;
    case kTimeAlignHalfHour:
    case kTimeAlignQuarterHour:
    case kTimeAlignFiveMinutes:
    {
        const int32_t nStep =
            eAlignment == kTimeAlignHalfHour ? 30 : (eAlignment == kTimeAlignQuarterHour ? 15 : 5);
        if (bWholeMinute && c.minute % nStep == 0)
            return;
        // For 10:47:20 and half hours, 47 % 30 is 17, so 1040 seconds of the step have passed; the
        // remaining 760 lead to 11:00:00.
        AlignWithinHour((c.minute % nStep) * 60 + c.second, nStep * 60);
        return;
    }
    case kTimeAlignMinute:
        if (!bWholeMinute)
            AlignWithinHour(c.second, 60);
        return;
    case kTimeAlignHalfMinute:
    case kTimeAlignQuarterMinute:
    case kTimeAlignFiveSeconds:
    {
        const int32_t nStep =
            eAlignment == kTimeAlignHalfMinute ? 30 : (eAlignment == kTimeAlignQuarterMinute ? 15 : 5);
        if (c.second % nStep != 0)
            AlignWithinHour(c.second % nStep, nStep);
        return;
    }
    default:
        return;
    }
    // The calendar kinds start their new unit at midnight.
    c.hour = 0;
    c.minute = 0;
    c.second = 0;
    c.milliseconds = 0.0;
    OSLocaleAssignFromComponents(c);
}

double AlignFractionsOfSeconds(double fSeconds, uint32_t nDigits)
{
    const double fStep =
        nDigits <= 10 ? sFractionsOfTen[nDigits] : std::pow(10.0, -static_cast<double>(nDigits));
    // The remainder is taken upwards from the multiple below, before 1970 too.
    double fRemainder = std::fmod(fSeconds, fStep);
    // fmod keeps the sign of the dividend: for -0.34 and one digit it gives -0.04, corrected to
    // 0.06, and the result is -0.3.
    if (fRemainder < 0.0)
        fRemainder += fStep;
    // The tolerance keeps a value that rounding left just above a multiple from jumping a whole
    // step: with one digit 12.305 stays, while 12.34 becomes 12.4.
    if (fRemainder < fStep / 10.0)
        return fSeconds;
    return fSeconds + fStep - fRemainder;
}
