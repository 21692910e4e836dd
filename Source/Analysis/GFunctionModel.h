#pragma once

#include "Base/QBXTypes.h"
#include "Data/GQBXData.h"

#include <cstdint>
#include <vector>

// The kinds of model function. Any other value is no function.
enum EFunctionType : int32_t
{
    kFunctionTypeNone = -1,
    kFunctionTypeProportional = 0,
    kFunctionTypeLinear = 1,
    kFunctionTypeQuadratic = 2,
    kFunctionTypeCubic = 3,
    kFunctionTypeQuartic = 4,
    kFunctionTypeQuintic = 5,
    kFunctionTypePower = 6,
    kFunctionTypeFixedPower = 7,
    kFunctionTypeInverse = 8,
    kFunctionTypeInverseSquare = 9,
    kFunctionTypeFixedInversePower = 10,
    kFunctionTypeNaturalExponent = 11,
    kFunctionTypeNaturalLog = 12,
    kFunctionTypeBase10Exponent = 13,
    kFunctionTypeBase10Log = 14,
    kFunctionTypeInverseExponent = 15,
    kFunctionTypeSine = 16,
    kFunctionTypeCosineSquared = 17,
    kFunctionTypeNormalDistribution = 18,
    kFunctionTypeGaussian = 19,
    kFunctionTypeCosine = 20,
    kFunctionTypeDampedHarmonic = 21,
    kFunctionTypeUserDefined = 1000,
};

// A model function y = f(x) held by a data set (type 74): a curve fit's result or a model the user
// adjusts. So far a named data object that knows its kind and coefficients and computes its value.
class GFunctionModel : public GQBXData
{
public:
    explicit GFunctionModel(GStdObject* pParent);
    ~GFunctionModel() override;

    // The kind's short name from the strings files; the fit text for a kind without one. Not the
    // object's own short name (GQBXData::GetShortName), which a data set makes unique from this.
    cppstring GetShortName() const;

    // The "FunctionModel" element; so far it holds the named-object tags, and reading passes over the
    // rest of a model's settings.
    void WriteToVODEStream(std::wostream* pOut) override;

    // f(x) by the kind's evaluator, x less the time offset when that is on; NaN for no function, while
    // the fit status reports an error, outside the evaluator's domain and for a missing coefficient.
    // The trigonometric kinds follow the formula engine's angle setting.
    double CalculateValue(double x) const;

    EFunctionType m_eFunctionType = kFunctionTypeNone;
    uint64_t m_nNumCoefficients = 1;
    // In the model's order: kinds 11 and 15 keep the rate before the offset.
    std::vector<double> m_vCoefficients;
    // The fixed exponent of kinds 7 and 10.
    double m_fPower = 1.0;
    // 0 no error, 1 too few points, 2 the fit failed.
    int32_t m_nFitStatus = 0;
    bool m_bUseTimeOffset = false;
    double m_fTimeOffset = 0.0;
    // The parsed equation, owned: released when the model goes. All ones: none.
    uint64_t m_nEquationHandle = ~uint64_t(0);
};
