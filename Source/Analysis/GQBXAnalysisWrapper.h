#pragma once

#include "Analysis/QBXAnalysis.h"

#include <cstdint>
#include <vector>

// The program's one door into the analysis library: it owns the arrays the library fills and copies the
// results into vectors. So far the FFT; fits, equations and filters come through it later.
class GQBXAnalysisWrapper
{
public:
    GQBXAnalysisWrapper() = delete;

    // The amplitude spectrum of the shorter of x and y, which come back sorted by x. The outputs are
    // replaced on success and left alone on failure; the answer is the library's status.
    static int32_t FFT(std::vector<double>& x, std::vector<double>& y, bool bDetrend,
                       QBXAnalysis_FFTFilterType eWindow, std::vector<double>* pFrequencies,
                       std::vector<double>* pAmplitudes, bool bVerbose);
};
