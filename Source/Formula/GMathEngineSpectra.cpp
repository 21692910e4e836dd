#include "Formula/GMathEngine.h"

#include "Analysis/GQBXAnalysisWrapper.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

#include <algorithm>
#include <cmath>

std::pair<std::vector<double>, std::vector<double>> GMathEngine::FFT(std::vector<double> vX,
                                                                     std::vector<double> vY, int32_t nFilter)
{
    std::pair<std::vector<double>, std::vector<double>> result;
    if (vX.size() < 2 || vY.size() < 2)
        return result;
    QBXAnalysis_FFTFilterType eWindow = QBXAnalysis_FFTWindowNone;
    if ((nFilter & kFFTFilterWindow) != 0)
    {
        const cppstring sWindow = QBXResourceStrings::StringValueForKey(L"IDSX_FFT_WINDOW_TYPE");
        if (sWindow == L"Hann")
            eWindow = QBXAnalysis_FFTWindowHann;
        else if (sWindow == L"Bartlett")
            eWindow = QBXAnalysis_FFTWindowBartlett;
        else if (sWindow == L"Welch")
            eWindow = QBXAnalysis_FFTWindowWelch;
    }
    const int32_t nStatus = GQBXAnalysisWrapper::FFT(vX, vY, (nFilter & kFFTFilterHighPass) != 0, eWindow,
                                                     &result.first, &result.second, false);
    if (nStatus != 0)
        GUtils::Trace(L"Error in FFT " + GTextUtils::LongToCPPString(nStatus), __FILE__, __func__, __LINE__);
    return result;
}

std::pair<std::vector<double>, std::vector<double>> GMathEngine::histogram(double fBinSize, double fBinDivide,
                                                                           const std::vector<double>& vValues)
{
    std::pair<std::vector<double>, std::vector<double>> result;
    // A size of 0 or less would divide by zero or count bins backwards.
    if (!std::isfinite(fBinSize) || !std::isfinite(fBinDivide) || !(fBinSize > 0.0))
        return result;
    // Comparisons pass NaN over, and the pass runs as vector code; an infinity found is passed over by a
    // second, careful pass.
    double fMin = std::numeric_limits<double>::infinity();
    double fMax = -std::numeric_limits<double>::infinity();
    for (double fValue : vValues)
    {
        fMin = fValue < fMin ? fValue : fMin;
        fMax = fValue > fMax ? fValue : fMax;
    }
    if (std::isinf(fMin) || std::isinf(fMax))
    {
        fMin = std::numeric_limits<double>::infinity();
        fMax = -std::numeric_limits<double>::infinity();
        for (double fValue : vValues)
        {
            if (!std::isfinite(fValue))
                continue;
            fMin = std::min(fMin, fValue);
            fMax = std::max(fMax, fValue);
        }
    }
    if (!std::isfinite(fMin))
        return result;

    const double fStart = std::floor((fMin - fBinDivide) / fBinSize) * fBinSize + fBinDivide;
    const double fTolerance = fBinSize / 1e9;
    const double q = (fMax - fStart) / fBinSize;
    double fBins = std::ceil(q);
    if (fBins - q < fTolerance)
        fBins += 1.0;
    if (!(fBins < static_cast<double>(kTooManyBins)))
        return result;
    const auto nBins = static_cast<std::size_t>(fBins);
    result.first.resize(nBins);
    result.second.assign(nBins, 0.0);
    for (std::size_t j = 0; j < nBins; ++j)
        result.first[j] = fStart + static_cast<double>(j) * fBinSize + fBinSize / 2.0;
    double* pCounts = result.second.data();
    const double fBinCount = static_cast<double>(nBins);
    for (double fValue : vValues)
    {
        // A finite value gives r from at most a rounding below 0 up to below the bin count, whose conversion
        // is its whole part; its ceiling is that plus one when r has a fraction. NaN and infinities fail
        // the range test.
        const double r = (fValue - fStart) / fBinSize;
        if (!(r > -1.0 && r < fBinCount))
            continue;
        auto nBin = static_cast<std::size_t>(r);
        const double fWhole = static_cast<double>(nBin);
        if (r > fWhole && fWhole + 1.0 - r < fTolerance)
            ++nBin;
        if (nBin < nBins)
            pCounts[nBin] += 1.0;
    }
    GUtils::AssertPreamble(result.first.size() == result.second.size(), __FILE__, __func__, __LINE__,
                           cppstring());
    return result;
}

std::vector<double> GMathEngine::UseSavitskyGolay(const std::vector<double>& vX,
                                                  const std::vector<double>& vY, std::size_t nWindow,
                                                  std::size_t nPolynomialOrder, std::size_t nDerivativeOrder)
{
    // The library takes 32-bit sizes; a larger window would be no window it can use.
    auto ToInt = [](std::size_t n) { return static_cast<int32_t>(std::min<std::size_t>(n, INT32_MAX)); };
    std::vector<double> vOut;
    const int32_t nStatus =
        GQBXAnalysisWrapper::Filter(QBXAnalysis_FilterSavitzkyGolay, vX, vY, &vOut, ToInt(nWindow),
                                    ToInt(nPolynomialOrder), ToInt(nDerivativeOrder), false);
    if (nStatus != 0 && GUtils::IsLogOpen())
        GUtils::WriteToLog(L"Error doing Filter", __FILE__, __func__, __LINE__);
    return vOut;
}
