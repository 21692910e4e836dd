// The function model's texts: its equation for display and for files, its coefficients, its kind's names
// from the strings files, and its fit error.
#include "Formula/GFunctionModel.h"

#include "Analysis/GQBXAnalysisWrapper.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GMathEngine.h"

#include <array>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The entry `nOffset` places after the first key of a run that ends before the end key; empty (and
// false) when either key is missing or the entry lies outside the run.
bool RunEntry(const wchar_t* pFirstKey, const wchar_t* pEndKey, int64_t nOffset, cppstring* pText)
{
    // With the first key at index 100 and the end key at 120, offset 19 gives entry 119 and offset
    // 20 fails. On failure *pText is left as the caller set it.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(pFirstKey);
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(pEndKey);
    // The negative test has to precede the cast: as uint64_t, -1 would wrap and the sum could land
    // just before the run.
    if (nFirst == QBXResourceStrings::kNotFound || nEnd == QBXResourceStrings::kNotFound || nOffset < 0 ||
        nFirst + static_cast<uint64_t>(nOffset) >= nEnd)
        return false;
    *pText = QBXResourceStrings::GetStringByIndex(nFirst + static_cast<uint64_t>(nOffset));
    return true;
}
} // namespace

// Without a parsed equation the stored text is returned as it is, so neither the variable's name
// nor the time offset appears in it.
cppstring GFunctionModel::GetFunctionString(bool bCompact, bool bSymbolicOffset) const
{
    if (m_nEquationHandle == kQBXAnalysis_NoHandle)
        return m_sFunctionString;
    cppstring sVariable = m_sVariableName;
    // The offset is shown by replacing the variable with a bracketed difference. For variable t
    // and offset 2 that is (t-2), or (t-t0) when bSymbolicOffset is set. The brackets keep powers
    // and products applying to the whole difference.
    if (m_bUseTimeOffset)
    {
        const cppstring sOffset = bSymbolicOffset
                                      ? m_sVariableName + L"0"
                                      : GTextUtils::RealToCPPString(m_fTimeOffset, 3, kFloatStyleGeneral);
        sVariable = L"(" + m_sVariableName + L"-" + sOffset + L")";
    }
    return GQBXAnalysisWrapper::GetPrettyEquationLocalized(m_nEquationHandle, sVariable, bCompact, false);
}

// Always uses x and leaves the time offset out, because WriteToVODEStream stores the offset in
// elements of its own. The second flag has no effect.
cppstring GFunctionModel::GetFileOutputFunctionString(bool bCompact, bool) const
{
    if (m_nEquationHandle != kQBXAnalysis_NoHandle)
        return GQBXAnalysisWrapper::GetPrettyEquationEnglish(m_nEquationHandle, L"x", bCompact, false);
    return GMathEngine::TranslateEquationToEnglish(m_sFunctionString);
}

// Parses the equation just for this call and prints it with the new variable. An equation that
// does not parse gives an empty string.
cppstring GFunctionModel::GetFunctionStringWithVariable(const cppstring& sEquation,
                                                        const cppstring& sVariable)
{
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(sEquation, L"x", false);
    if (parsed.status != 0)
        return cppstring();
    const cppstring sText =
        GQBXAnalysisWrapper::GetPrettyEquationLocalized(parsed.handle, sVariable, true, false);
    // The handle belongs to this function, so it is released here, after the text has been made
    // from it.
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
    return sText;
}

// bFixed makes nPrecision count decimals; otherwise it counts significant digits. The loop stops
// at the shorter of the count and the list, since the two can differ after reading a document.
std::vector<cppstring> GFunctionModel::GetCoefficientStringsWithPrecision(int32_t nPrecision, bool bFixed,
                                                                          bool bWithUncertainty) const
{
    const EFloatStyle eStyle = bFixed ? kFloatStyleFixed : kFloatStyleSigDigits;
    std::vector<cppstring> vTexts;
    for (uint64_t i = 0; i < m_nNumCoefficients && i < m_vCoefficients.size(); ++i)
    {
        cppstring sText = GTextUtils::RealToCPPString(m_vCoefficients[i], nPrecision, eStyle);
        if (bWithUncertainty && i < m_vUncertainties.size())
            sText += L" +/- " + GTextUtils::RealToCPPString(m_vUncertainties[i], nPrecision, eStyle);
        vTexts.push_back(sText);
    }
    return vTexts;
}

// The names alone set the length. A name without a tag is returned plain, so the two lists may
// differ in size.
std::vector<cppstring> GFunctionModel::GetCoefficientNamesWithTag() const
{
    std::vector<cppstring> vTexts;
    for (std::size_t i = 0; i < m_vCoefficientNames.size(); ++i)
        vTexts.push_back(m_vCoefficientNames[i] +
                         (i < m_vCoefficientTags.size() ? m_vCoefficientTags[i] : cppstring()));
    return vTexts;
}

// The kind's number is the offset into the run of short names, so the strings must stay in the
// order of EFunctionType. A kind outside the run gets the general fit name.
cppstring GFunctionModel::GetShortName() const
{
    cppstring sName;
    if (RunEntry(L"IDSX_SHORT_EQ1", L"IDSX_LAST_SHORT_EQU", m_eFunctionType, &sName))
        return sName;
    return Text(L"IDSX_FIT");
}

// Status 1 is too few points and 2 a general failure; any other value gives an empty text.
cppstring GFunctionModel::GetErrorString() const
{
    if (m_nFitStatus == 1)
        return Text(L"IDSX_CURVEFIT_ERROR_TOO_FEW_POINTS");
    if (m_nFitStatus == 2)
        return Text(L"IDSX_CURVEFIT_ERROR_GENERIC");
    return cppstring();
}

EFunctionType GFunctionModel::KXFunctionTypeFromPM4FunctionType(EPM4FunctionType eType)
{
    if (eType == kPM4FunctionTypeUserDefined)
        return kFunctionTypeUserDefined;
    // The position in this table is the EPM4FunctionType number: 0 is proportional, 1 linear, 7
    // natural logarithm. Reordering it would change the kinds of converted models.
    constexpr std::array<EFunctionType, 8> kKinds = {kFunctionTypeProportional,    kFunctionTypeLinear,
                                                     kFunctionTypeQuadratic,       kFunctionTypePower,
                                                     kFunctionTypeInverse,         kFunctionTypeInverseSquare,
                                                     kFunctionTypeNaturalExponent, kFunctionTypeNaturalLog};
    cppstring sUnused;
    // RunEntry serves as a second range check and its text is dropped: a number must lie in both
    // the table and the run of strings to be converted.
    if (eType < 0 || static_cast<std::size_t>(eType) >= kKinds.size() ||
        !RunEntry(L"IDSX_PM4_START_CURVEFIT_FUNCTION_TYPE", L"IDSX_PM4_END_CURVEFIT_FUNCTION_TYPE", eType,
                  &sUnused))
        return kFunctionTypeNone;
    return kKinds[static_cast<std::size_t>(eType)];
}

cppstring GFunctionModel::KXFunctionStringForKXType(EFunctionType eType)
{
    cppstring sText;
    if (eType == kFunctionTypeUserDefined || eType == kFunctionTypeNone)
        return sText;
    // The return value can be ignored because a failed lookup leaves sText empty, the same answer
    // as for a kind without a fixed equation.
    RunEntry(L"IDSX_EQ1", L"IDSX_LAST_EQU", eType, &sText);
    return sText;
}
