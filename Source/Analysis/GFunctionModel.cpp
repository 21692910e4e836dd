/*
 * Evaluates a fitted or user-adjusted model at a given x, and gives the model its short name and
 * its place in the written file. CalculateValue first rules out a failed fit, then shifts x, then
 * picks the wrapper's evaluator by the function kind. The fixed kinds read their coefficients from
 * a six-entry copy padded with NaN, while a user-defined equation gets the model's own vector and
 * its parsed equation's handle. The model owns that handle and releases it on destruction.
 */
#include "Analysis/GFunctionModel.h"

#include "Analysis/GQBXAnalysisWrapper.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GMathEngine.h"

#include <algorithm>
#include <array>
#include <limits>

// The gate stays shut: the data set that adopts the model gives it its own.
GFunctionModel::GFunctionModel(GStdObject* pParent) : GQBXData(kStdObjectTypeFunctionModel, pParent)
{
}

GFunctionModel::~GFunctionModel()
{
    if (m_nEquationHandle != kQBXAnalysis_NoHandle)
        QBXAnalysis_releaseHandle(m_nEquationHandle);
}

cppstring GFunctionModel::GetShortName() const
{
    // The short names are a run of the strings table from "IDSX_SHORT_EQ1", one per kind, up to the
    // end marker.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_SHORT_EQ1");
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_LAST_SHORT_EQU");
    // The sign is tested before the cast because kind -1 would wrap to the entry just before the
    // run and still pass the end test. With the run starting at 100 and its end marker at 122,
    // kind 21 reads entry 121, while kind 1000 gives 1100 and falls through to the fit text.
    if (nFirst != QBXResourceStrings::kNotFound && nEnd != QBXResourceStrings::kNotFound &&
        m_eFunctionType >= 0 && nFirst + static_cast<uint64_t>(m_eFunctionType) < nEnd)
        return QBXResourceStrings::GetStringByIndex(nFirst + static_cast<uint64_t>(m_eFunctionType));
    return QBXResourceStrings::StringValueForKey(L"IDSX_FIT");
}

void GFunctionModel::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagFunctionModel, true);
    // The base class writes between the two tags, so the named-object tags nest inside this
    // element.
    GQBXData::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagFunctionModel, true);
}

double GFunctionModel::CalculateValue(double x) const
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (m_nFitStatus != 0)
        return kNaN;
    // Only the local copy of x moves: with an offset of 2, x = 5 is evaluated at 3.
    if (m_bUseTimeOffset)
        x -= m_fTimeOffset;
    // A model read short of coefficients gives no value rather than reading past them.
    std::array<double, 6> c;
    c.fill(kNaN);
    // At most six values are copied, enough for the quintic; a linear model holding one
    // coefficient leaves c[1] as NaN.
    std::copy_n(m_vCoefficients.begin(), std::min(m_vCoefficients.size(), c.size()), c.begin());
    const bool bRadians = GMathEngine::kbRadians;
    using W = GQBXAnalysisWrapper;
    switch (m_eFunctionType)
    {
    case kFunctionTypeProportional:
        return W::ProportionalEval(x, c[0]);
    case kFunctionTypeLinear:
        return W::LinearEval(x, c[0], c[1]);
    case kFunctionTypeQuadratic:
        return W::QuadraticEval(x, c[0], c[1], c[2]);
    case kFunctionTypeCubic:
        return W::CubicEval(x, c.data());
    case kFunctionTypeQuartic:
        return W::QuarticEval(x, c.data());
    case kFunctionTypeQuintic:
        return W::QuinticEval(x, c.data());
    case kFunctionTypePower:
        return W::PowerEval(x, c[0], c[1]);
    case kFunctionTypeFixedPower:
        // The exponent is the model's setting here, not a coefficient, so one coefficient is
        // enough.
        return W::PowerEval(x, c[0], m_fPower);
    case kFunctionTypeInverse:
        return W::InverseEval(x, c[0]);
    case kFunctionTypeInverseSquare:
        return W::InverseSquaredEval(x, c[0]);
    case kFunctionTypeFixedInversePower:
        return W::NthInverseEval(x, c[0], c[1], m_fPower);
    case kFunctionTypeNaturalExponent:
        // The stored order is rate c[1], then offset c[2], but the evaluator is handed the offset
        // first, hence the swap; kind 15 below does the same, and the base 10 exponent does not.
        return W::NaturalExponentEval(x, c[0], c[2], c[1]);
    case kFunctionTypeNaturalLog:
        return W::NaturalLogEval(x, c[0], c[1]);
    case kFunctionTypeBase10Exponent:
        return W::Base10ExponentEval(x, c[0], c[1], c[2]);
    case kFunctionTypeBase10Log:
        return W::Base10LogEval(x, c[0], c[1]);
    case kFunctionTypeInverseExponent:
        return W::InverseExponentEval(x, c[0], c[2], c[1]);
    case kFunctionTypeSine:
        return W::SineEval(x, c[0], c[1], c[2], c[3], bRadians);
    case kFunctionTypeCosineSquared:
        return W::CosineSquaredEval(x, c[0], c[1], c[2], c[3], bRadians);
    case kFunctionTypeNormalDistribution:
        return W::NormGaussianEval(x, c[0], c[1]);
    case kFunctionTypeGaussian:
        return W::GaussianEval(x, c[0], c[1], c[2], c[3]);
    case kFunctionTypeCosine:
        return W::CosineEval(x, c[0], c[1], c[2], c[3], bRadians);
    case kFunctionTypeDampedHarmonic:
        return W::DampedHarmonicEval(x, c[0], c[1], c[2], c[3], c[4], bRadians);
    case kFunctionTypeUserDefined:
        if (m_nEquationHandle == kQBXAnalysis_NoHandle)
            return kNaN;
        // The whole vector goes with its length, since a user's equation is not bound to the six
        // entries of c.
        return W::UserDefinedEval(x, m_vCoefficients.data(), static_cast<int32_t>(m_vCoefficients.size()),
                                  m_nEquationHandle, bRadians, false);
    default:
        return kNaN;
    }
}
