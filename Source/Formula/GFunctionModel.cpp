/*
 * Keeps a model function's kind, coefficients and parsed equation in step, and evaluates the
 * function and its slope. Both ways of changing the function reset the model first, then set the
 * kind, then parse the equation, whose handle supplies the coefficient count and names. The kind's
 * value is also the index into a table that tells which library fit supplies the count and how
 * many coefficients evaluation needs. Values pass from CalculateValue, which deals with the fit
 * status and time offset, to the evaluator of the kind; the tangent is built on those same values.
 */
#include "Formula/GFunctionModel.h"

#include "Analysis/GQBXAnalysisWrapper.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataSet.h"
#include "Formula/GMathEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The fit type of each built-in kind, in kind order, with the degree of the polynomial kinds and the
// number of coefficients its evaluator reads.
struct SKindFit
{
    QBXAnalysis_FitType m_eFitType;
    int32_t m_nDegree;
    std::size_t m_nEvaluated;
};
// A row's position is the kind's enum value, so a new kind needs its row at that index. The last
// number must cover the highest coefficient index used in CalculateOtherValue: the damped harmonic
// reads c[0] to c[4], hence 5. Kind 7 needs only 1 because its exponent is in m_fPower, while kind
// 10 reads two besides that exponent.
constexpr std::array<SKindFit, 22> kKindFits = {{{QBXAnalysis_FitProportional, 0, 1},
                                                 {QBXAnalysis_FitLinear, 0, 2},
                                                 {QBXAnalysis_FitQuadratic, 0, 3},
                                                 {QBXAnalysis_FitPolynomial, 3, 4},
                                                 {QBXAnalysis_FitPolynomial, 4, 5},
                                                 {QBXAnalysis_FitPolynomial, 5, 6},
                                                 {QBXAnalysis_FitPower, 0, 2},
                                                 {QBXAnalysis_FitVarPower, 0, 1},
                                                 {QBXAnalysis_FitInverse, 0, 1},
                                                 {QBXAnalysis_FitInverseSquared, 0, 1},
                                                 {QBXAnalysis_FitNthInverse, 0, 2},
                                                 {QBXAnalysis_FitNaturalExponent, 0, 3},
                                                 {QBXAnalysis_FitNaturalLog, 0, 2},
                                                 {QBXAnalysis_FitBase10Exponent, 0, 3},
                                                 {QBXAnalysis_FitBase10Log, 0, 2},
                                                 {QBXAnalysis_FitInverseExponent, 0, 3},
                                                 {QBXAnalysis_FitSine, 0, 4},
                                                 {QBXAnalysis_FitCosineSquared, 0, 4},
                                                 {QBXAnalysis_FitNormalizedGaussian, 0, 2},
                                                 {QBXAnalysis_FitGaussian, 0, 4},
                                                 {QBXAnalysis_FitCosine, 0, 4},
                                                 {QBXAnalysis_FitDampedHarmonic, 0, 5}}};

// Doubles as the bounds check for indexing kKindFits: 0 to 21 pass, while -1 (none) and 1000
// (user-defined) do not.
bool IsBuiltIn(EFunctionType eType)
{
    return eType >= 0 && static_cast<std::size_t>(eType) < kKindFits.size();
}
} // namespace

// The gate stays shut: the data set that adopts the model gives it its own.
GFunctionModel::GFunctionModel(GStdObject* pParent) : GQBXData(kStdObjectTypeFunctionModel, pParent)
{
    Reset();
}

GFunctionModel::~GFunctionModel()
{
    // The handle has a single owner, since copying is deleted, so it is released here and nowhere
    // else on the object's behalf.
    GQBXAnalysisWrapper::ReleaseHandle(&m_nEquationHandle);
}

// Leaves the count at 1 with both arrays empty; count and arrays agree again only after
// InitCoefficients.
void GFunctionModel::Reset()
{
    GQBXAnalysisWrapper::ReleaseHandle(&m_nEquationHandle);
    m_eFunctionType = kFunctionTypeNone;
    m_nNumCoefficients = 1;
    m_vCoefficients.clear();
    m_vUncertainties.clear();
    m_vCoefficientNames.clear();
    m_vCoefficientTags.clear();
    m_sVariableName = Text(L"IDSX_DEFAULT_EQ_VAR_SUB");
    m_fPower = 1.0;
    m_nFitStatus = 0;
    m_bEquationReady = false;
    m_bUseTimeOffset = false;
    m_fTimeOffset = 0.0;
}

void GFunctionModel::InitCoefficients()
{
    m_vCoefficients.clear();
    m_vUncertainties.clear();
    if (m_nNumCoefficients == 0)
        return;
    m_vCoefficients.assign(m_nNumCoefficients, 1.0);
    m_vUncertainties.assign(m_nNumCoefficients, 0.0);
}

// Does not parse anything or touch the handle. For a user-defined function the count of 1 is
// provisional until its equation is parsed; for no function the previous count stays. Tags are
// appended to the list, which both ModifyFunctionModel overloads have emptied through Reset.
void GFunctionModel::SetFunctionType(EFunctionType eType)
{
    m_eFunctionType = eType;
    if (IsBuiltIn(eType))
    {
        const SKindFit& fit = kKindFits[static_cast<std::size_t>(eType)];
        const int64_t nCount =
            GQBXAnalysisWrapper::GetNumCoefficients(fit.m_eFitType, fit.m_nDegree, 0, false);
        // A zero or negative answer becomes 0; a negative one cast directly would turn into a huge
        // unsigned count and array size.
        m_nNumCoefficients = nCount > 0 ? static_cast<uint64_t>(nCount) : 0;
    }
    else if (eType == kFunctionTypeUserDefined)
        m_nNumCoefficients = 1;
    if (eType == kFunctionTypeNormalDistribution)
    {
        m_vCoefficientTags.push_back(Text(L"IDSX_NORMGAUSSIAN_TAG_NAME1"));
        m_vCoefficientTags.push_back(Text(L"IDSX_NORMGAUSSIAN_TAG_NAME2"));
    }
    else if (eType == kFunctionTypeLinear)
    {
        m_vCoefficientTags.push_back(Text(L"IDSX_LINEAR_TAG_NAME1"));
        m_vCoefficientTags.push_back(Text(L"IDSX_LINEAR_TAG_NAME2"));
    }
    InitCoefficients();
    // A model without a parent, or under another kind of object, keeps its name.
    auto* pSet = dynamic_cast<GDataSet*>(m_pParent);
    if (pSet == nullptr)
        return;
    cppstring sName = GetFunctionString(true, true);
    // Finding this model under the name is no conflict, so setting the same kind again does not
    // force a new name. Only another object's claim to it does.
    const GQBXData* pOther = pSet->GetDataObject(sName);
    if (pOther != nullptr && pOther != this)
        sName = pSet->GetUniqueDataObjectName(sName, cppstring());
    SetName(sName, true);
}

void GFunctionModel::ModifyFunctionModel(EFunctionType eType, double fParameter, const cppstring& sVariable)
{
    m_bEquationReady = false;
    // Reset puts back the default variable name and a power of 1.0, so the caller's variable and
    // exponent are stored after it.
    Reset();
    m_sVariableName = sVariable;
    cppstring sText = KXFunctionStringForKXType(eType);
    // The exponent is written into the text before parsing, so that it is a number there and not a
    // symbol. Evaluation does not use this formatted text but the fParameter value kept in
    // m_fPower.
    const bool bFixedExponent = eType == kFunctionTypeFixedPower || eType == kFunctionTypeFixedInversePower;
    if (bFixedExponent)
        GTextUtils::StringReplace(&sText, Text(L"IDSX_CURVE_FIT_N"),
                                  GTextUtils::RealToCPPString(fParameter, 3, kFloatStyleGeneral));
    // Must precede SetFunctionType, which names the model after its function text; Reset leaves
    // the previous text in place.
    m_sFunctionString = sText;
    SetFunctionType(eType);
    if (bFixedExponent)
        m_fPower = fParameter;
    InitCoefficients();
    // Built-in equations are parsed in x whatever sVariable is. Parsing replaces the count but not
    // the arrays, so the equation must have as many coefficients as the kind's fit type. If it
    // fails, the model is not ready but keeps its kind and coefficients, and built-in kinds can
    // still be evaluated because they do not use the handle.
    m_bEquationReady = ParseEquationFromString(sText, L"x");
}

void GFunctionModel::ModifyFunctionModel(const cppstring& sEquation, const cppstring& sParseVariable,
                                         const cppstring& sDisplayVariable)
{
    m_bEquationReady = false;
    Reset();
    SetFunctionType(kFunctionTypeUserDefined);
    // An empty display variable leaves the default name that Reset has set.
    if (!sDisplayVariable.empty())
        m_sVariableName = sDisplayVariable;
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(sEquation, sParseVariable, false);
    // At this point the old equation is already gone, and the model holds a single coefficient of
    // 1.0.
    if (parsed.status != 0)
    {
        GUtils::Trace(L"Error in ModifyFunctionModel (user-defined)", __FILE__, __func__, __LINE__);
        return;
    }
    GQBXAnalysisWrapper::ReleaseHandle(&m_nEquationHandle);
    m_nEquationHandle = parsed.handle;
    const int64_t nCount =
        GQBXAnalysisWrapper::GetNumCoefficients(QBXAnalysis_FitCustom, 0, m_nEquationHandle, false);
    m_nNumCoefficients = nCount > 0 ? static_cast<uint64_t>(nCount) : 0;
    // Needs the new handle, the new count and the display variable, all set above.
    ExtractUserDefinedCoefficientNames();
    // SetFunctionType sized the arrays for one coefficient. An equation with three now gets {1, 1,
    // 1} and uncertainties {0, 0, 0}.
    InitCoefficients();
    m_bEquationReady = true;
}

// Leaves the coefficient arrays and the ready flag to the caller.
bool GFunctionModel::ParseEquationFromString(const cppstring& sEquation, const cppstring& sVariable)
{
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(sEquation, sVariable, false);
    if (parsed.status != 0)
    {
        GUtils::Trace(L"Error making equation", __FILE__, __func__, __LINE__);
        return false;
    }
    // The old handle is given up only once the new equation has parsed, so a failure leaves the
    // former equation usable.
    GQBXAnalysisWrapper::ReleaseHandle(&m_nEquationHandle);
    m_nEquationHandle = parsed.handle;
    const int64_t nCount =
        GQBXAnalysisWrapper::GetNumCoefficients(QBXAnalysis_FitCustom, 0, m_nEquationHandle, false);
    m_nNumCoefficients = nCount > 0 ? static_cast<uint64_t>(nCount) : 0;
    m_vCoefficientNames.clear();
    for (uint64_t i = 0; i < m_nNumCoefficients; ++i)
        m_vCoefficientNames.push_back(GQBXAnalysisWrapper::GetCoefficientName(
            m_nEquationHandle, static_cast<int32_t>(i), sVariable, false));
    return true;
}

// Asks for the names with the display variable, whereas ParseEquationFromString uses the variable
// it parsed with.
void GFunctionModel::ExtractUserDefinedCoefficientNames()
{
    m_vCoefficientNames.clear();
    for (uint64_t i = 0; i < m_nNumCoefficients; ++i)
        m_vCoefficientNames.push_back(GQBXAnalysisWrapper::GetCoefficientName(
            m_nEquationHandle, static_cast<int32_t>(i), m_sVariableName, false));
}

// Replaces single entries and keeps the rest: {2, NaN, infinity} becomes {2, 1, 1}. Uncertainties
// are not touched.
void GFunctionModel::ValidateAndCorrectCoefficients()
{
    for (double& fValue : m_vCoefficients)
    {
        if (!std::isfinite(fValue))
            fValue = 1.0;
    }
}

// Works on the caller's array, not the model's own. For kind 11, {5, 0.2, 1} becomes {5, 1, 0.2},
// and a second call restores it. Arrays with fewer than three entries are left as they are.
void GFunctionModel::SwapCoefficientforQBXAnalysis(std::vector<double>* pCoefficients) const
{
    if (pCoefficients == nullptr || pCoefficients->size() < 3)
        return;
    if (m_eFunctionType == kFunctionTypeNaturalExponent || m_eFunctionType == kFunctionTypeInverseExponent)
        std::swap((*pCoefficients)[1], (*pCoefficients)[2]);
}

// Samples n points on either side of x. With n = 3, x = 10 and a step of 0.5 the seven points run
// from 8.5 to 11.5, and index 3 is x itself. A true result says only that a slope was stored:
// samples may be NaN where the function has no value.
bool GFunctionModel::CalculateTangent(double x, double fStep, double* pSlope) const
{
    GUtils::AssertPreamble(pSlope != nullptr, "Source/GFunctionModel", __func__, __LINE__, L"no slope");
    if (pSlope == nullptr)
        return false;
    const uint64_t n = GMathEngine::DocumentDerivativePoints();
    std::vector<SRealPoint> vPoints(2 * n + 1);
    for (uint64_t i = 0; i < vPoints.size(); ++i)
    {
        // Computed from the index rather than by adding the step repeatedly, so rounding errors do
        // not build up along the points.
        const double fX = x - static_cast<double>(n) * fStep + static_cast<double>(i) * fStep;
        vPoints[i] = SRealPoint{fX, CalculateValue(fX)};
    }
    *pSlope = GMathEngine::FindSlopeAtPoint(vPoints, n, n);
    return true;
}

// Expects x with the time offset already taken off and the fit status already checked. Polynomial
// kinds arrive here from CalculateValue when they are short of coefficients, and the check below
// turns them into NaN.
double GFunctionModel::CalculateOtherValue(double x) const
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // A model short of the coefficients its kind reads gives no value rather than reading past them.
    if (IsBuiltIn(m_eFunctionType) &&
        m_vCoefficients.size() < kKindFits[static_cast<std::size_t>(m_eFunctionType)].m_nEvaluated)
        return kNaN;
    const double* c = m_vCoefficients.data();
    // Read at each evaluation, so a change of angle mode takes effect without touching the model.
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
        return W::CubicEval(x, c);
    case kFunctionTypeQuartic:
        return W::QuarticEval(x, c);
    case kFunctionTypeQuintic:
        return W::QuinticEval(x, c);
    case kFunctionTypePower:
        return W::PowerEval(x, c[0], c[1]);
    case kFunctionTypeFixedPower:
        return W::PowerEval(x, c[0], m_fPower);
    case kFunctionTypeInverse:
        return W::InverseEval(x, c[0]);
    case kFunctionTypeInverseSquare:
        return W::InverseSquaredEval(x, c[0]);
    case kFunctionTypeFixedInversePower:
        return W::NthInverseEval(x, c[0], c[1], m_fPower);
    case kFunctionTypeNaturalExponent:
        // The model stores the rate second and the offset third, but the evaluator takes the
        // offset first: {5, 0.2, 1} is passed as 5, 1, 0.2. This must match
        // SwapCoefficientforQBXAnalysis; kind 15 below does the same.
        return W::NaturalExponentEval(x, c[0], c[2], c[1]);
    case kFunctionTypeNaturalLog:
        return W::NaturalLogEval(x, c[0], c[1]);
    case kFunctionTypeBase10Exponent:
        // Not one of the swapped kinds, so its coefficients go in stored order.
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
        // User-defined functions are outside the table's coefficient check. They need a parsed
        // equation instead, and the evaluator is given the array's size along with it.
        if (m_nEquationHandle == kQBXAnalysis_NoHandle)
            return kNaN;
        return W::UserDefinedEval(x, m_vCoefficients.data(), static_cast<int32_t>(m_vCoefficients.size()),
                                  m_nEquationHandle, bRadians, false);
    default:
        return kNaN;
    }
}
