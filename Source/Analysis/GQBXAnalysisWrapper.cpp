#include "Analysis/GQBXAnalysisWrapper.h"

#include <algorithm>

int32_t GQBXAnalysisWrapper::FFT(std::vector<double>& x, std::vector<double>& y, bool bDetrend,
                                 QBXAnalysis_FFTFilterType eWindow, std::vector<double>* pFrequencies,
                                 std::vector<double>* pAmplitudes, bool bVerbose)
{
    const uint64_t n = std::min(x.size(), y.size());
    std::vector<double> vFrequencies(n);
    std::vector<double> vAmplitudes(n);
    QBXAnalysis_FFTInput input;
    QBXAnalysis_initFFTInput(&input, x.data(), y.data(), n, vFrequencies.data(), vAmplitudes.data());
    input.detrend = bDetrend;
    input.window = eWindow;
    const QBXAnalysis_FFTOutput output = QBXAnalysis_fft(&input, bVerbose);
    if (output.status == 0 && pFrequencies != nullptr && pAmplitudes != nullptr)
    {
        const auto nBins = static_cast<std::size_t>(std::min<uint64_t>(output.binCount, n));
        vFrequencies.resize(nBins);
        vAmplitudes.resize(nBins);
        pFrequencies->swap(vFrequencies);
        pAmplitudes->swap(vAmplitudes);
    }
    return output.status;
}
