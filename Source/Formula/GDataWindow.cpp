/*
 * Slides a window over a sampled signal and estimates the signal's period inside it. Construction
 * and every change of width or start go through UpdateEndIndex, which rescans the samples from the
 * start index and refreshes the end index, the extremes and the empty flag; the peak search relies
 * on that state. A sweep calls Start, then PeriodInWindow and Next until IsAtEnd is true.
 */
#include "Formula/GDataWindow.h"

#include "Base/GUtils.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double kEmptyMaximum = -1e99;
constexpr double kEmptyMinimum = 1e99;
} // namespace

GDataWindow::GDataWindow(const std::vector<double>* pValues, const std::vector<double>* pTimes)
    : m_pTimes(pTimes), m_pValues(pValues)
{
    const bool bValid =
        pValues != nullptr && pTimes != nullptr && !pTimes->empty() && pTimes->size() == pValues->size();
    GUtils::AssertPreamble(bValid, __FILE__, "GDataWindow", __LINE__, L"");
    if (bValid)
        m_fInterval = (pTimes->back() - pTimes->front()) * 0.1;
    UpdateEndIndex();
}

void GDataWindow::SetTimeInterval(double fInterval)
{
    m_fInterval = fInterval;
    UpdateEndIndex();
}

void GDataWindow::Start()
{
    m_nStart = 0;
    UpdateEndIndex();
}

bool GDataWindow::IsAtEnd() const
{
    const std::vector<double>& t = *m_pTimes;
    if (m_nStart >= t.size())
        return true;
    // With times 0 to 10 in steps of 1 and a width of 3, start 7 still fits, as 10 is not past the
    // last time, but start 8 does not.
    return t[m_nStart] + m_fInterval > t.back();
}

void GDataWindow::Next()
{
    if (m_nStart >= m_pTimes->size())
        return;
    ++m_nStart;
    UpdateEndIndex();
}

void GDataWindow::UpdateEndIndex()
{
    const std::vector<double>& t = *m_pTimes;
    const std::vector<double>& v = *m_pValues;
    const uint64_t n = t.size();
    m_nEnd = n > 0 ? n - 1 : 0;
    m_fMaximum = kEmptyMaximum;
    m_fMinimum = kEmptyMinimum;
    m_bEmpty = true;
    if (m_nStart >= n)
        return;
    const double fLimit = t[m_nStart] + m_fInterval;
    // A negative width gets here. With start 0 the end cannot lie below the start, so m_bEmpty is
    // what tells.
    if (t[m_nStart] > fLimit)
    {
        m_nEnd = m_nStart > 0 ? m_nStart - 1 : 0;
        return;
    }
    m_bEmpty = false;
    for (uint64_t i = m_nStart;; ++i)
    {
        // NaN values change neither extreme; NaN times stay inside the window.
        if (v[i] > m_fMaximum)
            m_fMaximum = v[i];
        if (v[i] < m_fMinimum)
            m_fMinimum = v[i];
        if (i + 1 >= n)
        {
            m_nEnd = n - 1;
            return;
        }
        // Relies on ascending times, since the scan stops at the first one past the limit. A
        // sample exactly on the limit is kept: times 0 to 4, width 2 and start 1 give end 3.
        if (t[i + 1] > fLimit)
        {
            m_nEnd = i;
            return;
        }
    }
}

void GDataWindow::CountPeaksAndValleys(std::vector<uint64_t>& vValleys, std::vector<uint64_t>& vPeaks,
                                       double fValleyFraction, double fPeakFraction) const
{
    if (m_bEmpty)
        return;
    const std::vector<double>& v = *m_pValues;
    // The absolute value moves each threshold inwards whatever the sign: a maximum of 10 with
    // fraction 0.1 gives 9, and one of -2 with 0.5 gives -3.
    const double fPeakThreshold = m_fMaximum - std::fabs(fPeakFraction * m_fMaximum);
    const double fValleyThreshold = m_fMinimum + std::fabs(fValleyFraction * m_fMinimum);
    enum class ERegion
    {
        kNone,
        kPeak,
        kValley
    };
    ERegion eRegion = ERegion::kNone;
    uint64_t nOpener = 0;
    uint64_t nExtreme = 0;
    // Peaks are tested first, so a sample in both bands counts as a peak.
    auto open = [&](uint64_t i, double fValue)
    {
        if (fValue >= fPeakThreshold)
            eRegion = ERegion::kPeak;
        else if (fValue <= fValleyThreshold)
            eRegion = ERegion::kValley;
        else
            return;
        nOpener = i;
        nExtreme = i;
    };
    for (uint64_t i = m_nStart; i <= m_nEnd; ++i)
    {
        const double fValue = v[i];
        if (eRegion == ERegion::kNone)
        {
            open(i, fValue);
            continue;
        }
        const bool bPeak = eRegion == ERegion::kPeak;
        const bool bStays = bPeak ? fValue >= fPeakThreshold : fValue <= fValleyThreshold;
        if (bStays)
        {
            if (bPeak ? fValue > v[nExtreme] : fValue < v[nExtreme])
                nExtreme = i;
            continue;
        }
        // A region whose extreme is its first sample is never counted.
        if (nExtreme != nOpener)
            (bPeak ? vPeaks : vValleys).push_back(nExtreme);
        eRegion = ERegion::kNone;
        // The sample that leaves one region may open the other at once. With fractions of 0.1, the
        // values 0, 9, 10, 9, 0 store peak index 2. A region still open at the window's end is not
        // stored.
        open(i, fValue);
    }
}

double GDataWindow::PeriodInWindow(double fValleyFraction, double fPeakFraction) const
{
    std::vector<uint64_t> vValleys, vPeaks;
    CountPeaksAndValleys(vValleys, vPeaks, fValleyFraction, fPeakFraction);
    const std::vector<uint64_t>& vChosen = vPeaks.size() > vValleys.size() ? vPeaks : vValleys;
    if (vChosen.size() < 2)
        return std::numeric_limits<double>::quiet_NaN();
    const std::vector<double>& t = *m_pTimes;
    double fSum = 0.0;
    // Peaks at times 1, 3 and 6 give (2 + 3) / 2 = 2.5.
    for (std::size_t i = 1; i < vChosen.size(); ++i)
        fSum += t[vChosen[i]] - t[vChosen[i - 1]];
    return fSum / static_cast<double>(vChosen.size() - 1);
}
