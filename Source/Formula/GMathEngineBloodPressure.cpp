// The oscillometric analysis of a cuff-pressure recording: systolic, diastolic and mean arterial
// pressure, the pulse, and the oscillation signal and its peaks as columns.
#include "Formula/GMathEngine.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SRealPoint.h"
#include "Formula/GMathEngineArguments.h"

#include <algorithm>
#include <cmath>

using namespace MathArguments;

namespace
{
// Settings are looked up on each use and not cached here; the numbers at the calls are the coded
// defaults.
double Tunable(const wchar_t* pKey, double fDefault)
{
    return QBXResourceStrings::GetRealFromStringsFile(pKey, fDefault);
}

// A count tunable cut toward zero; a value below the least usable one takes the coded default.
uint64_t CountTunable(const wchar_t* pKey, double fDefault, double fLeast)
{
    const double fValue = Tunable(pKey, fDefault);
    // The comparison is written so that a NaN setting also takes the default.
    return GUtils::ConvertRealToSizeT(fValue >= fLeast ? fValue : fDefault);
}

// One-sided: anything below the tiny limit counts, negative values included. Flattening leaves the
// smallest value of a block at 0, which is what this finds.
bool IsZeroPoint(double fValue)
{
    return fValue < GUtils::kRealMin;
}

// The recorded pressure at the later row of the first pair of rows whose times bracket t.
double PressureAtTime(const std::vector<double>& P, const std::vector<double>& T, double t)
{
    // No interpolation takes place, and a time that no pair brackets gives NaN.
    for (std::size_t l = 1; l < P.size(); ++l)
        if (GUtils::IsBetween(T[l - 1], t, T[l]))
            return P[l];
    return kNaN;
}

void LineThrough(const std::vector<SRealPoint>& vPoints, double* pSlope, double* pIntercept)
{
    GUtils::CalculateLinearFit(vPoints, pSlope, pIntercept);
}
} // namespace

// Works in stages: choose the deflation segment, flatten it into an oscillation signal, find its
// peaks, drop outliers, then derive each wanted output from the peak envelope. The number outputs
// are set to NaN first, while the column outputs are left untouched on failure, and every false
// return comes before any result is written. True means the analysis ran; a single number can
// still be NaN, for example when its fitted line slopes the wrong way.
bool GMathEngine::FindSystolicAndDiastolic(const GTreeValue& pressure, const GTreeValue& time,
                                           double* pSystolic, double* pDiastolic, double* pPulse,
                                           double* pMeanArterialPressure, std::vector<double>* pOscillations,
                                           std::vector<double>* pPeaks)
{
    for (double* pOutput : {pSystolic, pDiastolic, pPulse, pMeanArterialPressure})
        if (pOutput != nullptr)
            *pOutput = kNaN;
    // Rows without a finite pressure and time take no part; the columns are placed back at their rows.
    std::vector<double> T, P;
    std::vector<uint64_t> vGaps;
    StripOutNANs(time.m_vNumbers, pressure.m_vNumbers, &T, &P, &vGaps);
    const std::size_t n = T.size();
    const double fMinLength = Tunable(L"IDSX_BP_MIN_EXPERIMENT_LENGTH", 40);
    // The empty test must come first, because n - 1 would wrap around.
    if (n == 0 || !(T[n - 1] - T[0] > fMinLength))
        return false;

    // The segment: from a little after the pressure maximum down the deflation ramp.
    const std::size_t iMax = static_cast<std::size_t>(std::max_element(P.begin(), P.end()) - P.begin());
    const double fDelay = Tunable(L"IDSX_BP_DELAY_FROM_MAX", 3);
    // b is the kept row where the segment starts. Later indices into Ts, O and the peak list count
    // from b, so b has to be added to get back to a row of T and P.
    std::size_t b = iMax;
    if (fDelay > 0)
    {
        b = iMax + 1;
        while (b < n && T[b] < T[iMax] + fDelay)
            ++b;
    }
    if (b + 1 >= n)
        return false;
    const double fDrop = Tunable(L"IDSX_BP_ERROR_DROP", 2);
    const uint64_t nDropRows = CountTunable(L"IDSX_BP_ERROR_DROP_NUM", 4, 0);
    const double fLowEnd = Tunable(L"IDSX_BP_LOW_PRESSURE_END", 60);
    std::vector<double> Ts, O;
    for (std::size_t i = b; i < n; ++i)
    {
        // Neither end condition is tested until the minimum length has passed since the first kept
        // row, so an early dip cannot cut the segment short.
        if (T[i] - T[0] > fMinLength)
        {
            // With the defaults, 100 four kept rows ago and 97 now ends the segment, since 100 - 2
            // is above 97; 98 would not.
            if (i >= nDropRows && P[i - nDropRows] - fDrop > P[i])
            {
                // Turns the kept index into a row of the original column by adding all rows
                // dropped up to it, for the trace only.
                uint64_t nRow = i;
                for (std::size_t k = 0; k <= i; ++k)
                    nRow += vGaps[k];
                GUtils::Trace(L"Assume cuff removal at index: " +
                                  GTextUtils::LongToCPPString(static_cast<int64_t>(nRow)),
                              __FILE__, __func__, __LINE__);
                break;
            }
            if (P[i] < fLowEnd)
                break;
        }
        Ts.push_back(T[i]);
        O.push_back(P[i]);
    }
    const std::size_t m = O.size();
    if (m == 0)
        return false;

    // Flattening: each block loses its line and is lifted so that its smallest residual is 0.
    const uint64_t F = CountTunable(L"IDSX_BP_SUBSAMPLE_FLATTEN_SIZE", 200, 1);
    // Removes the slow deflation ramp piece by piece and leaves the pulse oscillation. F must be
    // at least 1, or the block would never advance. The last block may be shorter. Lifting each
    // block to a minimum of 0 also supplies the zero points at which the peak search divides its
    // windows.
    for (std::size_t nBlockStart = 0; nBlockStart < m;)
    {
        const std::size_t nBlockEnd = std::min<std::size_t>(m, nBlockStart + F);
        const std::vector<double> vBlockT(Ts.begin() + nBlockStart, Ts.begin() + nBlockEnd);
        const std::vector<double> vBlockP(O.begin() + nBlockStart, O.begin() + nBlockEnd);
        double fSlope = 0, fIntercept = 0;
        GUtils::CalculateLinearFit(vBlockT, vBlockP, &fSlope, &fIntercept);
        double fSmallest = 0;
        for (std::size_t i = nBlockStart; i < nBlockEnd; ++i)
        {
            O[i] -= fSlope * Ts[i] + fIntercept;
            if (i == nBlockStart || O[i] < fSmallest)
                fSmallest = O[i];
        }
        for (std::size_t i = nBlockStart; i < nBlockEnd; ++i)
            O[i] += std::fabs(fSmallest);
        nBlockStart = nBlockEnd;
    }

    // Peaks, window by window between zero points.
    const double fLow = Tunable(L"IDSX_BP_LOW_THRESHOLD", 0.25);
    const double fHigh = Tunable(L"IDSX_BP_HIGH_THRESHOLD", 0.75);
    const double fNoise = Tunable(L"IDSX_BP_NOISE", 0.1);
    std::vector<std::size_t> vPeakList;
    bool bCandidate = false;
    std::size_t nCandidate = 0;
    std::size_t s = 0;
    std::size_t nScanStart = F;
    // Each window runs from s up to but not including e. The search for a closing zero point
    // starts F rows past the window's start, so windows are at least about a block long and do not
    // cut through a pulse. With m = 500, F = 200 and zeros at 230 and 450, the windows are 0 to
    // 229 and 230 to 498.
    for (;;)
    {
        std::size_t z = nScanStart;
        while (z < m && !IsZeroPoint(O[z]))
            ++z;
        if (z >= m)
            z = nScanStart;
        // When no more than F rows would remain after z, they join this window, which then ends at
        // the last row.
        const std::size_t e = m > z + F ? z : m - 1;
        if (!IsZeroPoint(O[e]))
            GUtils::Trace(L"Possible bad subsample in FindSystolicAndDiastolic", __FILE__, __func__,
                          __LINE__);
        if (s < e)
        {
            // The thresholds follow the largest value of the window, so the search adapts as the
            // oscillations grow and fade. With the defaults a maximum of 2 gives C = 0.5 and D =
            // 1.5; a window whose maximum is 0.2 or less is passed over as noise.
            const double M = *std::max_element(O.begin() + s, O.begin() + e);
            const double C = fLow * M;
            const double D = fHigh * M;
            if (D - C > fNoise)
                for (std::size_t i = s; i < e; ++i)
                {
                    // A peak is the highest row above D before the signal falls below C, so
                    // ripples between the two thresholds do not split one beat into several. The
                    // candidate outlives the window, letting a beat that straddles a boundary
                    // finish in the next one.
                    if (O[i] > D && (!bCandidate || O[i] > O[nCandidate]))
                        bCandidate = true, nCandidate = i;
                    if (O[i] < C && bCandidate)
                    {
                        // Peaks are added in strictly increasing row order, which the peak column
                        // and the pulse rely on. A candidate still open when the segment ends is
                        // not added.
                        vPeakList.push_back(nCandidate);
                        bCandidate = false;
                    }
                }
        }
        if (!(e + F < m))
            break;
        s = e;
        nScanStart = e + F;
    }
    const double fMinPeaks = static_cast<double>(CountTunable(L"IDSX_BP_MIN_PEAKS", 30, 0));
    if (static_cast<double>(vPeakList.size()) < fMinPeaks)
    {
        GUtils::Trace(L"Found less than " + GTextUtils::RealToCPPString(fMinPeaks, 3, kFloatStyleGeneral) +
                          L" peaks.",
                      __FILE__, __func__, __LINE__);
        return false;
    }

    // Outliers: a peak far above the last kept one is removed but keeps its place in the list.
    const double fOutlier = Tunable(L"IDSX_BP_HIGH_OUTLIER_PEAK_INDEX_THRESHOLD", 1.8);
    std::vector<bool> vRemoved(vPeakList.size(), false);
    // The first peak is always kept, and the limit moves only with kept peaks. Heights 1.0, 2.0,
    // 1.5, 2.5 under the default factor lose just the 2.0: it exceeds 1.8, then 1.5 raises the
    // limit to 2.7.
    double fLimit = fOutlier * O[vPeakList[0]];
    for (std::size_t k = 1; k < vPeakList.size(); ++k)
    {
        if (O[vPeakList[k]] > fLimit)
            vRemoved[k] = true;
        else
            fLimit = fOutlier * O[vPeakList[k]];
    }
    bool bHasLargest = false;
    std::size_t K = 0;
    // K indexes the full list, removed peaks included; among equal heights the earliest wins.
    for (std::size_t k = 0; k < vPeakList.size(); ++k)
        if (!vRemoved[k] && (!bHasLargest || O[vPeakList[k]] > O[vPeakList[K]]))
            bHasLargest = true, K = k;
    if (!bHasLargest)
    {
        GUtils::Trace(L"Could not find a good max peak value", __FILE__, __func__, __LINE__);
        return false;
    }
    const double tK = Ts[vPeakList[K]];
    // The largest peak belongs to both sides, so each line is fitted up to and including the top
    // of the envelope.
    std::vector<SRealPoint> vRising, vFalling;
    for (std::size_t k = 0; k < vPeakList.size(); ++k)
    {
        if (vRemoved[k])
            continue;
        const SRealPoint point{Ts[vPeakList[k]], O[vPeakList[k]]};
        if (k <= K)
            vRising.push_back(point);
        if (k >= K)
            vFalling.push_back(point);
    }
    if (vRising.empty() || vFalling.empty())
        return false;

    if (pOscillations != nullptr)
    {
        // The b leading NaN rows bring the signal back to kept-row positions, which SpreadOverRows
        // needs to match the gaps. The column stops where the segment stopped.
        std::vector<double> vColumn(b, kNaN);
        vColumn.insert(vColumn.end(), O.begin(), O.end());
        *pOscillations = SpreadOverRows(vColumn, vGaps);
    }
    if (pPeaks != nullptr)
    {
        std::vector<double> vColumn(b, kNaN);
        for (std::size_t k = 0; k < vPeakList.size(); ++k)
        {
            if (vRemoved[k])
                continue;
            // Fills with NaN up to the peak's row, then appends the peak there. With b = 10 and
            // peaks at 5 and 9, values land on kept rows 15 and 19.
            vColumn.resize(b + vPeakList[k], kNaN);
            vColumn.push_back(O[vPeakList[k]]);
        }
        *pPeaks = SpreadOverRows(vColumn, vGaps);
    }
    if (pSystolic != nullptr)
    {
        double fSlope = 0, fIntercept = 0;
        LineThrough(vRising, &fSlope, &fIntercept);
        if (fSlope > 0)
        {
            // The rising line crosses zero at t0, and the systolic time is where it has reached
            // the set fraction of its height at tK. With t0 = 20, tK = 50 and 0.45 this is 33.5.
            // The pressure is then looked up in the whole recording, as this time may lie before
            // the segment.
            const double t0 = -fIntercept / fSlope;
            const double tSys = t0 + Tunable(L"IDSX_BP_SYSTOLIC_PEAK_FRACTION", 0.45) * (tK - t0);
            *pSystolic = PressureAtTime(P, T, tSys);
        }
        else
            GUtils::Trace(L"Bad slope in systolic calculation", __FILE__, __func__, __LINE__);
    }
    if (pDiastolic != nullptr)
    {
        double fSlope = 0, fIntercept = 0;
        LineThrough(vFalling, &fSlope, &fIntercept);
        if (fSlope < 0)
        {
            // The mirror case on the falling line: t0 is now after tK, and the time is where the
            // line has dropped to the set fraction. With tK = 50, t0 = 100 and 0.78 this is 61.
            const double t0 = -fIntercept / fSlope;
            const double tDia = tK + (1 - Tunable(L"IDSX_BP_DIASTOLIC_PEAK_FRACTION", 0.78)) * (t0 - tK);
            *pDiastolic = PressureAtTime(P, T, tDia);
        }
        else
            GUtils::Trace(L"Bad slope in diastolic calculation", __FILE__, __func__, __LINE__);
    }
    if (pPulse != nullptr)
    {
        // Removed peaks between the two still count as beats.
        std::size_t L = vPeakList.size();
        // Only removed peaks at the end of the list are trimmed, so the interval ends on a kept
        // peak. With none after the largest, the pulse stays NaN.
        while (L > K + 1 && vRemoved[L - 1])
            --L;
        if (L > K + 1)
        {
            const double dt = Ts[vPeakList[L - 1]] - tK;
            // Intervals are counted, not peaks: from peak 4 to peak 8 in 3.2 seconds is 4 beats,
            // or 75 per minute.
            if (dt > GUtils::kRealMin)
                *pPulse = 60.0 * static_cast<double>(L - 1 - K) / dt;
        }
    }
    // Taken where the oscillation is largest.
    if (pMeanArterialPressure != nullptr)
        *pMeanArterialPressure = PressureAtTime(P, T, tK);
    return true;
}

namespace
{
// Selects which single output NumberOutput asks the analysis for.
enum class EOutput
{
    kSystolic,
    kDiastolic,
    kPulse,
    kMeanArterialPressure
};

GTreeValue NumberOutput(const GTreeValue& pressure, const GTreeValue& time, EOutput eOutput)
{
    // The success flag can be ignored, because a failed analysis leaves NaN here. Each call
    // repeats the whole analysis.
    double fValue = kNaN;
    GMathEngine::FindSystolicAndDiastolic(
        pressure, time, eOutput == EOutput::kSystolic ? &fValue : nullptr,
        eOutput == EOutput::kDiastolic ? &fValue : nullptr, eOutput == EOutput::kPulse ? &fValue : nullptr,
        eOutput == EOutput::kMeanArterialPressure ? &fValue : nullptr, nullptr, nullptr);
    return GTreeValue(fValue);
}

// A column output; one missing row when the analysis gave none.
GTreeValue ColumnOutput(const GTreeValue& pressure, const GTreeValue& time, bool bPeaks)
{
    // Must start empty, since emptiness is how a failed analysis is recognised below.
    std::vector<double> vColumn;
    GMathEngine::FindSystolicAndDiastolic(pressure, time, nullptr, nullptr, nullptr, nullptr,
                                          bPeaks ? nullptr : &vColumn, bPeaks ? &vColumn : nullptr);
    if (vColumn.empty())
        vColumn.push_back(kNaN);
    return GTreeValue(std::move(vColumn));
}
} // namespace

GTreeValue GMathEngine::tv_systolic(const GTreeValue& pressure, const GTreeValue& time)
{
    return NumberOutput(pressure, time, EOutput::kSystolic);
}

GTreeValue GMathEngine::tv_diastolic(const GTreeValue& pressure, const GTreeValue& time)
{
    return NumberOutput(pressure, time, EOutput::kDiastolic);
}

GTreeValue GMathEngine::tv_pulse(const GTreeValue& pressure, const GTreeValue& time)
{
    return NumberOutput(pressure, time, EOutput::kPulse);
}

GTreeValue GMathEngine::tv_meanArterialPressure(const GTreeValue& pressure, const GTreeValue& time)
{
    return NumberOutput(pressure, time, EOutput::kMeanArterialPressure);
}

// Gives the flattened signal, not the recorded pressure, with NaN before the segment.
GTreeValue GMathEngine::tv_Oscillations(const GTreeValue& pressure, const GTreeValue& time)
{
    return ColumnOutput(pressure, time, false);
}

// Holds numbers only at kept peaks and ends at the last of them.
GTreeValue GMathEngine::tv_OscillatoryPeaks(const GTreeValue& pressure, const GTreeValue& time)
{
    return ColumnOutput(pressure, time, true);
}
