/*
 * Bridges the program's wide strings and vectors and the analysis library's C calls. Names passed
 * in are converted to UTF-8, and returned text comes back through WholeText, which retries with a
 * larger buffer when needed. Filter and FFT let the library write into local vectors and then swap
 * these into the caller's, handing back the library's status. Equation handles are plain numbers
 * with one reserved value for none, which ReleaseHandle restores after a release.
 */
#include "Analysis/GQBXAnalysisWrapper.h"

#include "Base/GTextUtils.h"

#include <algorithm>
#include <string>

namespace
{
std::string UTF8(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

// One of the library's text calls, asked again with a buffer of the length it reports when the first
// did not hold the whole text.
template <typename Call> cppstring WholeText(std::size_t nFirstSize, Call call)
{
    std::string sBuffer(nFirstSize, '\0');
    std::size_t nLength = 0;
    // A failed call gives an empty text. The retry below relies on a short buffer still being
    // reported as success, with the full length in nLength.
    if (call(sBuffer.data(), sBuffer.size(), &nLength) != QBXAnalysis_StatusSuccess)
        return cppstring();
    // The length leaves out the terminating zero, so a text exactly as long as the buffer did not
    // fit: 64 characters in a 64-byte buffer are asked for again with 65.
    if (nLength >= sBuffer.size())
    {
        sBuffer.assign(nLength + 1, '\0');
        if (call(sBuffer.data(), sBuffer.size(), &nLength) != QBXAnalysis_StatusSuccess)
            return cppstring();
    }
    // Drops the terminator and the unused tail. The buffer has at least one byte here, because a
    // first size of 0 always takes the retry, so the subtraction cannot wrap.
    sBuffer.resize(std::min(nLength, sBuffer.size() - 1));
    return GTextUtils::ConvertUTF8StringToUTF16WideString(sBuffer);
}
} // namespace

cppstring GQBXAnalysisWrapper::GetDisplayVersion()
{
    return GTextUtils::LongToCPPString(QBXAnalysis_get_version_major()) + L"." +
           GTextUtils::LongToCPPString(QBXAnalysis_get_version_minor()) + L"." +
           GTextUtils::LongToCPPString(QBXAnalysis_get_version_minor_minor());
}

void GQBXAnalysisWrapper::ReleaseHandle(uint64_t* pHandle)
{
    if (pHandle == nullptr)
        return;
    // Resetting the caller's handle afterwards makes a second call on the same variable do
    // nothing.
    if (*pHandle != kQBXAnalysis_NoHandle)
        QBXAnalysis_releaseHandle(*pHandle);
    *pHandle = kQBXAnalysis_NoHandle;
}

int64_t GQBXAnalysisWrapper::GetNumCoefficients(QBXAnalysis_FitType eFitType, int32_t nDegree,
                                                uint64_t nHandle, bool bFlag)
{
    return QBXAnalysis_getNumCoefficients(eFitType, nDegree, nHandle, bFlag);
}

cppstring GQBXAnalysisWrapper::GetCoefficientName(uint64_t nHandle, int32_t nIndex,
                                                  const cppstring& sVariable, bool)
{
    // Kept in a local so that the pointer from c_str() stays valid through both calls WholeText
    // may make.
    const std::string sVariable8 = UTF8(sVariable);
    return WholeText(kQBXAnalysis_CoefficientNameBufferSize,
                     [&](char* pBuffer, std::size_t nSize, std::size_t* pLength)
                     {
                         return QBXAnalysis_getCoefficientNameSized(nHandle, sVariable8.c_str(), nIndex,
                                                                    false, pBuffer, nSize, pLength);
                     });
}

cppstring GQBXAnalysisWrapper::GetPrettyEquationEnglish(uint64_t nHandle, const cppstring& sVariable,
                                                        bool bCompact, bool)
{
    const std::string sVariable8 = UTF8(sVariable);
    return WholeText(kQBXAnalysis_PrettyEquationBufferSize,
                     [&](char* pBuffer, std::size_t nSize, std::size_t* pLength)
                     {
                         return QBXAnalysis_getPrettyEquationSized(nHandle, sVariable8.c_str(), bCompact,
                                                                   false, pBuffer, nSize, pLength);
                     });
}

QBXAnalysis_FitInput GQBXAnalysisWrapper::InitFitInput(QBXAnalysis_FitType eFitType, double* pX, double* pY,
                                                       uint64_t nCount, uint64_t nFinalIterations)
{
    QBXAnalysis_FitInput input{};
    QBXAnalysis_initFitInput(&input, eFitType, pX, pY, nCount, nFinalIterations);
    // Set after the library's own initialisation so that its result stands. The zero left by the
    // braces would not do, as zero is not the value for no handle.
    input.equationHandle = kQBXAnalysis_NoHandle;
    return input;
}

QBXAnalysis_FitOutput GQBXAnalysisWrapper::Fit(const QBXAnalysis_FitInput& input, bool bVerbose)
{
    return QBXAnalysis_fit(&input, bVerbose);
}

int32_t GQBXAnalysisWrapper::Filter(QBXAnalysis_FilterType eFilterType, const std::vector<double>& vX,
                                    const std::vector<double>& vY, std::vector<double>* pOut, int32_t nWindow,
                                    int32_t nPolynomialOrder, int32_t nDerivativeOrder, bool bVerbose)
{
    // Rejected arguments return before pOut is touched, so its old contents survive.
    if (vX.empty() || pOut == nullptr || nWindow < 3 || vX.size() != vY.size())
        return QBXAnalysis_StatusBadArguments;
    // A separate result vector lets pOut be the same vector as vX or vY, since the inputs stay
    // intact until the swap.
    std::vector<double> vResult(vX.size());
    const int32_t nStatus = QBXAnalysis_Filter(eFilterType, vX.data(), vY.data(), vX.size(), vResult.data(),
                                               nWindow, nPolynomialOrder, nDerivativeOrder, bVerbose);
    // The swap happens whatever the library's status, so after a library call pOut has as many
    // values as vX, and only the returned status tells whether they are a result.
    pOut->swap(vResult);
    return nStatus;
}

int32_t GQBXAnalysisWrapper::FFT(std::vector<double>& x, std::vector<double>& y, bool bDetrend,
                                 QBXAnalysis_FFTFilterType eWindow, std::vector<double>* pFrequencies,
                                 std::vector<double>* pAmplitudes, bool bVerbose)
{
    // Unequal lengths are cut to the shorter one: 100 x values with 90 y values transform the
    // first 90 pairs.
    const uint64_t n = std::min(x.size(), y.size());
    std::vector<double> vFrequencies(n);
    std::vector<double> vAmplitudes(n);
    QBXAnalysis_FFTInput input;
    QBXAnalysis_initFFTInput(&input, x.data(), y.data(), n, vFrequencies.data(), vAmplitudes.data());
    input.detrend = bDetrend;
    input.window = eWindow;
    const QBXAnalysis_FFTOutput output = QBXAnalysis_fft(&input, bVerbose);
    // The caller's vectors change only on success and only when both are given; otherwise the
    // status is all that comes back.
    if (output.status == 0 && pFrequencies != nullptr && pAmplitudes != nullptr)
    {
        // The outputs were sized for n values, so the bin count is capped at n and the resize can
        // only shrink them. With n = 1024 and 513 bins reported, the 511 unused zeros at the end
        // are dropped.
        const auto nBins = static_cast<std::size_t>(std::min<uint64_t>(output.binCount, n));
        vFrequencies.resize(nBins);
        vAmplitudes.resize(nBins);
        pFrequencies->swap(vFrequencies);
        pAmplitudes->swap(vAmplitudes);
    }
    return output.status;
}

double GQBXAnalysisWrapper::UserDefinedEval(double x, const double* pCoefficients, int32_t nCount,
                                            uint64_t nHandle, bool bRadians, bool bFlag)
{
    // No check for a missing equation is made here; GFunctionModel::CalculateValue tests its
    // handle before calling.
    return QBXAnalysis_custom_eval(x, pCoefficients, nCount, nHandle, bRadians, bFlag);
}
