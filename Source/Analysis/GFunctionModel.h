#pragma once

#include "Base/QBXTypes.h"
#include "Data/GQBXData.h"

#include <cstdint>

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
// adjusts. So far a named data object that knows its kind.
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

    EFunctionType m_eFunctionType = kFunctionTypeNone;
};
