#pragma once

#include "Analysis/GQBXAnalysisWrapper.h"
#include "Base/QBXTypes.h"
#include "Data/GQBXData.h"

#include <cstddef>
#include <cstdint>
#include <limits>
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

// The function kinds of the sibling analysis application's version 4 documents.
enum EPM4FunctionType : int32_t
{
    kPM4FunctionTypeProportional = 0,
    kPM4FunctionTypeLinear = 1,
    kPM4FunctionTypeQuadratic = 2,
    kPM4FunctionTypePower = 3,
    kPM4FunctionTypeInverse = 4,
    kPM4FunctionTypeInverseSquare = 5,
    kPM4FunctionTypeNaturalExponent = 6,
    kPM4FunctionTypeNaturalLog = 7,
    kPM4FunctionTypeUserDefined = 1000,
};

// A model function y = f(x) held by a data set (type 74): a curve fit's result, a model the user adjusts
// or one read from a document. Every kind keeps its equation parsed behind a handle of the analysis
// library, for its coefficient names and texts; built-in kinds evaluate through the library's evaluators,
// user-defined ones through the handle.
class GFunctionModel : public GQBXData
{
public:
    explicit GFunctionModel(GStdObject* pParent);
    ~GFunctionModel() override;
    GFunctionModel(const GFunctionModel&) = delete;
    GFunctionModel& operator=(const GFunctionModel&) = delete;

    // -- Life cycle and kind (GFunctionModel.cpp).
    // Releases the handle and resets every field as after construction but the function text.
    void Reset();
    // Count coefficients of 1.0 and uncertainties of 0.0.
    void InitCoefficients();
    // Kind, count and tags, fresh coefficients, and (under a data set) the function's text as the name.
    void SetFunctionType(EFunctionType eType);
    // A built-in kind from its equation in the strings files; kinds 7 and 10 take fParameter as exponent.
    void ModifyFunctionModel(EFunctionType eType, double fParameter, const cppstring& sVariable);
    // A user-defined equation; on a parse failure the model stays reset, user-defined and not ready.
    void ModifyFunctionModel(const cppstring& sEquation, const cppstring& sParseVariable,
                             const cppstring& sDisplayVariable);
    // Adopts the equation's handle, count and names; false (nothing changed) when it does not parse.
    bool ParseEquationFromString(const cppstring& sEquation, const cppstring& sVariable);
    void ExtractUserDefinedCoefficientNames();
    void SetFunctionVariableName(const cppstring& sVariable) { m_sVariableName = sVariable; }
    // Non-finite coefficients become 1.0.
    void ValidateAndCorrectCoefficients();
    // Kinds 11 and 15 keep the rate before the offset, the library the other way round: swaps the second
    // and third entries, either way.
    void SwapCoefficientforQBXAnalysis(std::vector<double>* pCoefficients) const;

    // f(x) by the kind's evaluator, x less the time offset when that is on; NaN for no function, while
    // the fit status reports an error, outside the evaluator's domain and for a missing coefficient.
    // The trigonometric kinds follow the formula engine's angle setting.
    double CalculateValue(double x) const
    {
        // Every field read up front, so a caller's loop over points can read them once; x less +0.0
        // is x.
        const int32_t nFitStatus = m_nFitStatus;
        const double fOffset = m_bUseTimeOffset ? m_fTimeOffset : 0.0;
        const EFunctionType eType = m_eFunctionType;
        const double* c = m_vCoefficients.data();
        const std::size_t nCount = m_vCoefficients.size();
        if (nFitStatus != 0)
            return std::numeric_limits<double>::quiet_NaN();
        x -= fOffset;
        // The polynomial kinds are evaluated here, without a call per point; the others and a model
        // short of coefficients take the full road.
        using W = GQBXAnalysisWrapper;
        switch (eType)
        {
        case kFunctionTypeProportional:
            if (nCount >= 1)
                return W::ProportionalEval(x, c[0]);
            break;
        case kFunctionTypeLinear:
            if (nCount >= 2)
                return W::LinearEval(x, c[0], c[1]);
            break;
        case kFunctionTypeQuadratic:
            if (nCount >= 3)
                return W::QuadraticEval(x, c[0], c[1], c[2]);
            break;
        case kFunctionTypeCubic:
            if (nCount >= 4)
                return W::CubicEval(x, c);
            break;
        case kFunctionTypeQuartic:
            if (nCount >= 5)
                return W::QuarticEval(x, c);
            break;
        case kFunctionTypeQuintic:
            if (nCount >= 6)
                return W::QuinticEval(x, c);
            break;
        default:
            break;
        }
        return CalculateOtherValue(x);
    }
    // The slope at x from 2N + 1 values step apart, N the document's number of derivative points.
    bool CalculateTangent(double x, double fStep, double* pSlope) const;

    // -- Texts (GFunctionModelText.cpp).
    // The equation for display in the user's language; with the time offset on, the variable less t0
    // (symbolic) or less the offset's value.
    cppstring GetFunctionString(bool bCompact, bool bSymbolicOffset) const;
    // The equation in English as files hold it.
    cppstring GetFileOutputFunctionString(bool bCompact, bool bFlag) const;
    static cppstring GetFunctionStringWithVariable(const cppstring& sEquation, const cppstring& sVariable);
    std::vector<cppstring> GetCoefficientStringsWithPrecision(int32_t nPrecision, bool bFixed,
                                                              bool bWithUncertainty) const;
    std::vector<cppstring> GetCoefficientNamesWithTag() const;
    // The kind's short name from the strings files; the fit text for a kind without one. Not the
    // object's own short name (GQBXData::GetShortName), which a data set makes unique from this.
    cppstring GetShortName() const;
    cppstring GetErrorString() const;
    static EFunctionType KXFunctionTypeFromPM4FunctionType(EPM4FunctionType eType);
    // The kind's equation from the strings files; empty for user-defined, none and unknown kinds.
    static cppstring KXFunctionStringForKXType(EFunctionType eType);

    // -- Document (GFunctionModelDocument.cpp): the "FunctionModel" element. Writers put the function
    // text before the kind and the kind before the arrays, which reading relies on.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // -- Fields.
    EFunctionType m_eFunctionType = kFunctionTypeNone;
    uint64_t m_nNumCoefficients = 1;
    // In the model's order: kinds 11 and 15 keep the rate before the offset.
    std::vector<double> m_vCoefficients;
    std::vector<double> m_vUncertainties;
    std::vector<cppstring> m_vCoefficientNames;
    // Display suffixes of the names (kinds 1 and 18).
    std::vector<cppstring> m_vCoefficientTags;
    // The equation in the user's language; user-defined models show theirs through the handle.
    cppstring m_sFunctionString;
    cppstring m_sVariableName;
    // The fixed exponent of kinds 7 and 10.
    double m_fPower = 1.0;
    // 0 no error, 1 too few points, 2 the fit failed.
    int32_t m_nFitStatus = 0;
    // Parsed by ModifyFunctionModel or read from a file; only ready models are fitted.
    bool m_bEquationReady = false;
    bool m_bUseTimeOffset = false;
    double m_fTimeOffset = 0.0;
    // The parsed equation, owned: released when it is replaced, on reset and when the model goes. All
    // ones: none.
    uint64_t m_nEquationHandle = ~uint64_t(0);

private:
    // CalculateValue past the fit status and the time offset. Without side effects, so a caller's loop
    // keeps the model's fields out of memory from point to point.
    [[gnu::pure]] double CalculateOtherValue(double x) const;
    void ReadCoefficientArray(GFileIO& reader, ETagType eTag, std::vector<double>* pValues,
                              double fNonFinite);
    void ReadFunctionType(GFileIO& reader, ETagType eTag);
    void ReadFunctionString(GFileIO& reader, ETagType eTag);
};
