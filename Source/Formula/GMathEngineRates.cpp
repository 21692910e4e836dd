// Rates, beats per minute, period and amplitude of periodic signals in time windows.
#include "Formula/GMathEngine.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Formula/GDataWindow.h"
#include "Formula/GMathEngineArguments.h"

#include <algorithm>
#include <cmath>

using namespace MathArguments;

namespace
{
// Measures periodic signals window by window and writes the results into columns that line up with
// the input rows. Rate and beatsPerMinute share a path: check arguments, drop gaps, cut the time
// axis into windows, count peaks in each with FindRateOnInterval, then spread the results back
// over the rows. Amplitude cuts its own windows but takes the range from the same peak finder,
// while period leaves windowing to GDataWindow. Rows without a result hold NaN.
constexpr const wchar_t* kColumn = L"IDSX_ARGUMENT_SHOULD_BE_COLUMN";
constexpr const wchar_t* kReal = L"IDSX_ARGUMENT_SHOULD_BE_REAL";

// Checks the seven arguments of rate and beatsPerMinute in order; true after an argument error.
bool RejectRateArguments(const GTreeValue* pArguments[7], const wchar_t* pName, GTreeValue* pResult)
{
    static constexpr const wchar_t* kOrdinals[7] = {L"IDSX_FIRST",  L"IDSX_SECOND_NUM", L"IDSX_THIRD",
                                                    L"IDSX_FOURTH", L"IDSX_FIFTH",      L"IDSX_SIXTH",
                                                    L"IDSX_SEVENTH"};
    for (int i = 0; i < 7; ++i)
    {
        // The first two arguments, signal and time, must be columns and the other five must not
        // be; the first mismatch ends the check.
        const bool bColumn = i < 2;
        if (IsColumn(*pArguments[i]) != bColumn)
        {
            *pResult = RejectArgument(bColumn ? kColumn : kReal, kOrdinals[i], pName);
            return true;
        }
    }
    return false;
}

// The windowed rates over kept rows, at kept-row positions: a window's rate lands at the row that
// closed it, or at the end when overlapping windows have passed that row.
std::vector<double> RatesOverKeptRows(const std::vector<double>& y, const std::vector<double>& t,
                                      double fWindow, double fPercentA, double fPercentB,
                                      double fMinimumAmplitude, double fStep)
{
    std::vector<double> vRates;
    const std::size_t n = t.size();
    if (n == 0)
        return vRates;
    // The span comes from the extremes, not from the first and last row.
    const auto [itMin, itMax] = std::minmax_element(t.begin(), t.end());
    const double fSpan = *itMax - *itMin;
    double w = fWindow;
    if (w <= 0.0)
        w = std::fabs(fSpan) / 10.0;
    // Written as a negation so that a NaN width ends here too, along with the zero width that a
    // tenth of a zero span gives. A span shorter than one window yields an empty result.
    if (!(w > 0.0) || fSpan < w)
        return vRates;
    // A step of 0, of at least the window or of NaN gives windows that do not overlap.
    const bool bSliding = fStep != 0.0 && fStep < w;
    std::size_t s = 0;
    while (s < n)
    {
        // Stops once the time left to the last row cannot fill a window.
        if (t[n - 1] - t[s] < w)
            break;
        // e becomes the first row at least w away from the start. It closes the window without
        // belonging to it, hence e - 1 as the last row measured.
        std::size_t e = s + 1;
        while (e < n && std::fabs(t[e] - t[s]) < w)
            ++e;
        if (e >= n)
            break;
        const double r =
            GMathEngine::FindRateOnInterval(y, t, fPercentA, fPercentB, fMinimumAmplitude, s, e - 1);
        // Pads with NaN so that the rate lands at index e. For times 0 to 10 and a window of 3,
        // rows 0 to 2 give the rate at row 3. With times 0, 1, 10, 20, a window of 5 and a step of
        // 1, the first two windows both close at row 2, so the second rate goes to index 3.
        if (vRates.size() < e)
            vRates.resize(e, kNaN);
        vRates.push_back(r);
        if (bSliding)
        {
            // Starting at s + 1 moves the window on by at least one row, even when the step is
            // smaller than the sampling interval or negative; otherwise the loop would not end.
            std::size_t k = s + 1;
            while (k < n && std::fabs(t[k] - t[s]) < fStep)
                ++k;
            s = k;
        }
        else
            s = e + 1;
    }
    return vRates;
}

// Rates placed at the rows of the signal and time they were measured at.
std::vector<double> RatesAtRows(const std::vector<double>& vSignal, const std::vector<double>& vTimes,
                                double fWindow, double fPercentA, double fPercentB, double fMinimumAmplitude,
                                double fStep)
{
    // Paired columns without a gap are their own kept rows: no copies.
    const auto IsFinite = [](double v) { return std::isfinite(v); };
    if (vSignal.size() == vTimes.size() && std::all_of(vSignal.begin(), vSignal.end(), IsFinite) &&
        std::all_of(vTimes.begin(), vTimes.end(), IsFinite))
        return RatesOverKeptRows(vSignal, vTimes, fWindow, fPercentA, fPercentB, fMinimumAmplitude, fStep);
    std::vector<double> t, y;
    std::vector<uint64_t> vGaps;
    // StripOutNANs takes and returns time before signal, whereas RatesOverKeptRows takes signal
    // before time; mixing them up would compile silently.
    GMathEngine::StripOutNANs(vTimes, vSignal, &t, &y, &vGaps);
    return SpreadOverRows(RatesOverKeptRows(y, t, fWindow, fPercentA, fPercentB, fMinimumAmplitude, fStep),
                          vGaps);
}
} // namespace

double GMathEngine::FindRateOnInterval(const std::vector<double>& vY, const std::vector<double>& vT,
                                       double fPercentA, double fPercentB, double fMinimumRange, uint64_t s,
                                       uint64_t e, std::vector<uint64_t>* pPeaks, double* pAmplitude)
{
    // Both s and e are inclusive. On this return and the next one pPeaks and pAmplitude are left
    // untouched, so callers must initialise what they point to.
    if (s > e || e >= vY.size() || e >= vT.size())
        return 0.0;
    double fMinimum = vY[s];
    double fMaximum = vY[s];
    for (uint64_t i = s + 1; i <= e; ++i)
    {
        fMinimum = std::min(fMinimum, vY[i]);
        fMaximum = std::max(fMaximum, vY[i]);
    }
    const double fRange = fMaximum - fMinimum;
    // A range equal to the minimum is rejected, so a flat window fails even with a minimum of 0; a
    // NaN range fails as well.
    if (!(fRange > fMinimumRange))
        return 0.0;
    // The thresholds are percentages of the window's own range, and the two may come in either
    // order. A signal from 2 to 12 with 20 and 80 gives a low of 4 and a high of 10.
    const double fHigh = std::max(fPercentA, fPercentB) * fRange / 100.0 + fMinimum;
    const double fLow = std::min(fPercentA, fPercentB) * fRange / 100.0 + fMinimum;
    std::vector<uint64_t> vPeaks;
    // Two thresholds keep noise from counting twice: after a peak the signal must fall to fLow
    // before another can start, and values in between change nothing. Starting armed lets a window
    // that opens high count that first excursion.
    bool bArmed = true;
    double p = 0.0;
    for (uint64_t i = s; i <= e; ++i)
    {
        const double v = vY[i];
        if (v >= fHigh)
        {
            if (bArmed)
            {
                vPeaks.push_back(i);
                p = v;
                bArmed = false;
            }
            // The peak moves to the highest sample of the excursion.
            if (v > p)
            {
                // vPeaks cannot be empty here: the first sample to reach fHigh finds bArmed set
                // and is pushed above.
                vPeaks.back() = i;
                p = v;
            }
        }
        else if (v <= fLow)
            bArmed = true;
    }
    double fRate = 0.0;
    if (vPeaks.size() >= 2)
    {
        // Counts intervals between peaks, not peaks: three peaks at times 1, 3 and 5 give 2 / 4 =
        // 0.5 per time unit. Fewer than two peaks, or no time between them, leave the rate at 0.
        const double dt = vT[vPeaks.back()] - vT[vPeaks.front()];
        if (dt != 0.0)
            fRate = static_cast<double>(vPeaks.size() - 1) / dt;
    }
    // The indices refer to the whole of vY, not to s. The move empties vPeaks, so it has to follow
    // the rate calculation.
    if (pPeaks != nullptr)
        *pPeaks = std::move(vPeaks);
    if (pAmplitude != nullptr)
        *pAmplitude = std::fabs(fMaximum - fMinimum);
    return fRate;
}

GTreeValue GMathEngine::tv_rate(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c,
                                const GTreeValue& d, const GTreeValue& e, const GTreeValue& f,
                                const GTreeValue& g)
{
    const GTreeValue* pArguments[7] = {&a, &b, &c, &d, &e, &f, &g};
    GTreeValue result(kNaN);
    if (RejectRateArguments(pArguments, L"IDSX_rate", &result))
        return result;
    // After the two columns come the window, the two percentages, the minimum amplitude and the
    // step.
    return GTreeValue(RatesAtRows(a.m_vNumbers, b.m_vNumbers, c.m_fNumber, d.m_fNumber, e.m_fNumber,
                                  f.m_fNumber, g.m_fNumber));
}

GTreeValue GMathEngine::tv_beatsPerMinute(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c,
                                          const GTreeValue& d, const GTreeValue& e, const GTreeValue& f,
                                          const GTreeValue& g)
{
    const GTreeValue* pArguments[7] = {&a, &b, &c, &d, &e, &f, &g};
    GTreeValue result(kNaN);
    if (RejectRateArguments(pArguments, L"IDSX_beatsPerMinute", &result))
        return result;
    // The time column gives only its unit; its rows stay paired with the signal's.
    GColumn* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(b.m_nSourceColumnID));
    // Without a source column there is no unit to convert from, and the result stays the single
    // NaN set above.
    if (pColumn == nullptr)
        return result;
    const ETimeUnit eUnit = GTimeUtils::GetTimeUnitFromString(pColumn->GetUnits());
    // Works on a copy because the argument is const. The window and the step are compared with
    // these converted times, so they count in seconds whatever the column's unit.
    std::vector<double> vSeconds = b.m_vNumbers;
    if (eUnit != kTimeUnitSeconds)
        for (double& fTime : vSeconds)
            fTime = GTimeUtils::ConvertTimeToSeconds(fTime, eUnit);
    std::vector<double> vRates =
        RatesAtRows(a.m_vNumbers, vSeconds, c.m_fNumber, d.m_fNumber, e.m_fNumber, f.m_fNumber, g.m_fNumber);
    // From per second to per minute: 1.2 becomes 72, and NaN rows stay NaN.
    for (double& fRate : vRates)
        fRate *= 60.0;
    return GTreeValue(std::move(vRates));
}

namespace
{
// data, time, then the fifth, fourth and third argument: the order the two window functions check.
bool RejectWindowArguments(const GTreeValue& data, const GTreeValue& time, const GTreeValue& third,
                           const GTreeValue& fourth, const GTreeValue& fifth, const wchar_t* pName,
                           GTreeValue* pResult)
{
    const wchar_t* pArgument = nullptr;
    const wchar_t* pOrdinal = nullptr;
    if (!IsColumn(data))
        pArgument = kColumn, pOrdinal = L"IDSX_FIRST";
    else if (!IsColumn(time))
        pArgument = kColumn, pOrdinal = L"IDSX_SECOND_NUM";
    else if (IsColumn(fifth))
        pArgument = kReal, pOrdinal = L"IDSX_FIFTH";
    else if (IsColumn(fourth))
        pArgument = kReal, pOrdinal = L"IDSX_FOURTH";
    else if (IsColumn(third))
        pArgument = kReal, pOrdinal = L"IDSX_THIRD";
    // On success pResult is left as it was.
    if (pArgument == nullptr)
        return false;
    *pResult = RejectArgument(pArgument, pOrdinal, pName, 0.0);
    return true;
}
} // namespace

GTreeValue GMathEngine::tv_period(const GTreeValue& values, const GTreeValue& times, const GTreeValue& a,
                                  const GTreeValue& b, const GTreeValue& c)
{
    GTreeValue result(0.0);
    if (RejectWindowArguments(values, times, a, b, c, L"IDSX_period", &result))
        return result;
    const std::vector<double>& y = values.m_vNumbers;
    const std::vector<double>& t = times.m_vNumbers;
    // Rows are paired by index without removing gaps, so columns of unequal length give a single
    // NaN.
    if (y.empty() || y.size() != t.size())
        return GTreeValue(kNaN);
    std::vector<double> vPeriods;
    // A window that does not reach forward never moves on: no periods.
    if (!(c.m_fNumber > 0.0))
        return GTreeValue(std::move(vPeriods));
    GDataWindow window(&y, &t);
    window.SetTimeInterval(c.m_fNumber);
    const uint64_t e0 = window.GetEnd();
    if (e0 == 0)
        return GTreeValue(std::move(vPeriods));
    // Fills the rows before the first window's end with NaN, so that the first period lands at
    // index e0 and later windows append one value apiece.
    vPeriods.assign(e0, kNaN);
    // The third argument is the valley percentage and the fourth the peak percentage; 20 becomes
    // 0.2.
    const double fValleyFraction = a.m_fNumber / 100.0;
    const double fPeakFraction = b.m_fNumber / 100.0;
    for (window.Start(); !window.IsAtEnd(); window.Next())
        vPeriods.push_back(window.PeriodInWindow(fValleyFraction, fPeakFraction));
    return GTreeValue(std::move(vPeriods));
}

GTreeValue GMathEngine::tv_amplitude(const GTreeValue& values, const GTreeValue& times, const GTreeValue& a,
                                     const GTreeValue& b, const GTreeValue& c)
{
    GTreeValue result(0.0);
    if (RejectWindowArguments(values, times, a, b, c, L"IDSX_amplitude", &result))
        return result;
    std::vector<double> t, y;
    std::vector<uint64_t> vGaps;
    StripOutNANs(times.m_vNumbers, values.m_vNumbers, &t, &y, &vGaps);
    std::vector<double> vAmplitudes;
    const std::size_t n = t.size();
    if (n == 0)
        return GTreeValue(std::move(vAmplitudes));
    double w = c.m_fNumber;
    const double fRange = GUtils::Max(t, nullptr) - GUtils::Min(t, nullptr);
    // A width of 0 or less means a tenth of the time span: times covering 50 give windows of 5.
    if (w <= 0.0)
        w = std::fabs(fRange) / 10.0;
    if (!(w > 0.0) || fRange < w)
        return GTreeValue(std::move(vAmplitudes));
    std::size_t u = 0;
    while (u < n && t[n - 1] - t[u] >= w)
    {
        std::size_t j = u + 1;
        while (j < n && std::fabs(t[j] - t[u]) < w)
            ++j;
        if (j >= n)
            break;
        // Stays 0 for a flat window, where FindRateOnInterval returns before writing the
        // amplitude.
        double fAmplitude = 0.0;
        FindRateOnInterval(y, t, a.m_fNumber / 100.0, b.m_fNumber / 100.0, 0.0, u, j - 1, nullptr,
                           &fAmplitude);
        // This only ever grows the vector, because windows do not overlap. For times 0 to 10 and a
        // width of 4, rows 0 to 3 give the value at row 4 and rows 5 to 8 the one at row 9.
        vAmplitudes.resize(j, kNaN);
        vAmplitudes.push_back(fAmplitude);
        // The row that closed a window belongs to none.
        u = j + 1;
    }
    // Indices so far count kept rows; the gaps bring them back to the input's rows.
    return GTreeValue(SpreadOverRows(vAmplitudes, vGaps));
}
