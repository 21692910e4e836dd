#pragma once

#include <cstdint>
#include <vector>

// A window of fixed time width sliding over a signal and its times, which estimates the period of the
// signal inside it from the spacing of its peaks or valleys. It looks at the caller's vectors, which must
// outlive it and stay unchanged.
class GDataWindow
{
public:
    // Both vectors non-empty and of one length; the width starts at a tenth of the time span.
    GDataWindow(const std::vector<double>* pValues, const std::vector<double>* pTimes);

    void SetTimeInterval(double fInterval);
    void Start();
    // True when the window would reach past the data, or once the start has passed the last sample.
    bool IsAtEnd() const;
    // Moves the start on by one sample; nothing once it has passed the last one.
    void Next();
    void CountPeaksAndValleys(std::vector<uint64_t>& vValleys, std::vector<uint64_t>& vPeaks,
                              double fValleyFraction, double fPeakFraction) const;
    // The mean time spacing of the peaks (when they outnumber the valleys) or the valleys; NaN with
    // fewer than two.
    double PeriodInWindow(double fValleyFraction, double fPeakFraction) const;
    void UpdateEndIndex();

    uint64_t GetStart() const { return m_nStart; }
    uint64_t GetEnd() const { return m_nEnd; }
    bool IsEmpty() const { return m_bEmpty; }
    double GetMaximum() const { return m_fMaximum; }
    double GetMinimum() const { return m_fMinimum; }

private:
    const std::vector<double>* m_pTimes;
    const std::vector<double>* m_pValues;
    double m_fInterval = 0.0;
    double m_fMaximum = -1e99;
    double m_fMinimum = 1e99;
    uint64_t m_nStart = 0;
    uint64_t m_nEnd = 0;
    // An empty window (start past the data, or a negative width) holds no samples whatever end says.
    bool m_bEmpty = false;
};
