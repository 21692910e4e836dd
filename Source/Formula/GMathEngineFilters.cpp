// Filters of sampled columns: the analysis library's Chebyshev filters on the kept rows, and a peak hold
// that decays with time. Outputs line up with the input rows.
#include "Formula/GMathEngine.h"

#include "Analysis/filter.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GMathEngineArguments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace MathArguments;

namespace
{
// The checks of the filters: two columns, then single numbers; false after an argument error.
bool CheckFilterArguments(const GTreeValue& data, const GTreeValue& time, const GTreeValue& third,
                          const GTreeValue* pFourth, const wchar_t* pName, GTreeValue* pRejected)
{
    constexpr const wchar_t* kColumn = L"IDSX_ARGUMENT_SHOULD_BE_COLUMN";
    constexpr const wchar_t* kReal = L"IDSX_ARGUMENT_SHOULD_BE_REAL";
    if (!IsColumn(data))
        *pRejected = RejectArgument(kColumn, L"IDSX_FIRST", pName, 0.0);
    else if (!IsColumn(time))
        *pRejected = RejectArgument(kColumn, L"IDSX_SECOND_NUM", pName, 0.0);
    else if (IsColumn(third))
        *pRejected = RejectArgument(kReal, L"IDSX_THIRD", pName, 0.0);
    // These functions name their fourth argument by the ordinal of their own key.
    else if (pFourth != nullptr && IsColumn(*pFourth))
        *pRejected = RejectArgument(kReal, L"IDSX_FORTH", pName, 0.0);
    else
        return true;
    return false;
}

struct SKeptRows
{
    std::vector<double> vTimes, vData;
    std::vector<uint64_t> vGaps;
};

SKeptRows KeepRows(const GTreeValue& data, const GTreeValue& time)
{
    SKeptRows kept;
    GMathEngine::StripOutNANs(time.m_vNumbers, data.m_vNumbers, &kept.vTimes, &kept.vData, &kept.vGaps);
    return kept;
}

// The library takes 32-bit counts; longer columns are filtered up to that many rows.
int32_t LibraryCount(std::size_t n)
{
    return static_cast<int32_t>(std::min<std::size_t>(n, std::numeric_limits<int32_t>::max()));
}

// The steps every filter shares: the checks, the kept rows (fewer than two give an empty column), one
// output value per kept row from the filter, spread back onto the input rows.
template <typename Filter>
GTreeValue FilterKeptRows(const GTreeValue& data, const GTreeValue& time, const GTreeValue& third,
                          const GTreeValue* pFourth, const wchar_t* pName, Filter filter)
{
    GTreeValue rejected;
    if (!CheckFilterArguments(data, time, third, pFourth, pName, &rejected))
        return rejected;
    const SKeptRows kept = KeepRows(data, time);
    if (kept.vData.size() < 2)
        return GTreeValue(std::vector<double>{});
    std::vector<double> vOut(kept.vData.size(), 0.0);
    filter(kept, vOut);
    return GTreeValue(SpreadOverRows(std::move(vOut), kept.vGaps));
}

// The sampling interval, from the first two kept rows, for the whole column.
double SamplingInterval(const SKeptRows& kept)
{
    return kept.vTimes[1] - kept.vTimes[0];
}
} // namespace

GTreeValue GMathEngine::tv_lowhighPassFilter(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c,
                                             const GTreeValue& d, bool bHighPass)
{
    return FilterKeptRows(a, b, c, &d, bHighPass ? L"IDSX_highPassFilter" : L"IDSX_lowPassFilter",
                          [&](const SKeptRows& kept, std::vector<double>& vOut)
                          {
                              const double dt = SamplingInterval(kept);
                              qbx_filter_apply_cheby_2pole_lowhigh(kept.vData.data(), vOut.data(),
                                                                   LibraryCount(vOut.size()), bHighPass,
                                                                   d.m_fNumber / (1.0 / dt), c.m_fNumber);
                          });
}

GTreeValue GMathEngine::tv_bandPassFilter(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c,
                                          const GTreeValue& d, bool bBandStop)
{
    return FilterKeptRows(a, b, c, &d, bBandStop ? L"IDSX_bandStopFilter" : L"IDSX_bandPassFilter",
                          [&](const SKeptRows& kept, std::vector<double>& vOut)
                          {
                              const double dt = SamplingInterval(kept);
                              const double fRipple =
                                  QBXResourceStrings::GetRealFromStringsFile(L"IDSX_FILTER_PASS_RIPPLE", 0.5);
                              qbx_filter_apply_cheby_4pole_stoppass(
                                  kept.vData.data(), vOut.data(), LibraryCount(vOut.size()), bBandStop,
                                  c.m_fNumber / (1.0 / dt), d.m_fNumber / (1.0 / dt), fRipple);
                          });
}

GTreeValue GMathEngine::tv_timeDecayFilter(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c)
{
    return FilterKeptRows(a, b, c, nullptr, L"IDSX_timeDecayFilter",
                          [&](const SKeptRows& kept, std::vector<double>& vOut)
                          {
                              const double fTau = c.m_fNumber;
                              double fHeld = kept.vData[0];
                              double fHeldTime = kept.vTimes[0];
                              for (std::size_t k = 0; k < vOut.size(); ++k)
                              {
                                  const double fDecayed =
                                      fHeld * std::exp(-(kept.vTimes[k] - fHeldTime) / fTau);
                                  if (fDecayed > kept.vData[k])
                                      vOut[k] = fDecayed;
                                  else
                                  {
                                      vOut[k] = kept.vData[k];
                                      fHeld = kept.vData[k];
                                      fHeldTime = kept.vTimes[k];
                                  }
                              }
                          });
}
