// The lines of the curve-fit box and the fit's name for the interpolation box.
#include "GraphHelpers/GUIHelperDataCurveFit.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Formula/GFunctionModel.h"
#include "Graphs/GUIGraph2D.h"

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring Replace(const cppstring& sText, const wchar_t* pKey, const cppstring& sValue)
{
    return GTextUtils::StringReplace(sText, Text(pKey), sValue);
}

GColumn* ColumnOfID(uint64_t nID)
{
    // An ID of 0 stands for no column, and the cast also gives null when the ID belongs to an
    // object of another kind, so callers have one null test for both.
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

cppstring NameOf(const GColumn& column)
{
    return column.GetShortName().empty() ? column.GetName() : column.GetShortName();
}
} // namespace

// Builds the lines in a fixed order: title, function, optional time offset, coefficients, then
// correlation and RMSE. GetFirstCoefficientIndex counts on that order, so a line added before the
// coefficients must be counted there too. Without a model the caller's list is left as it was, not
// cleared.
void GUIHelperDataCurveFit::CreateCurveFitDisplayStrings(std::vector<cppstring>* pLines)
{
    const GFunctionModel* pModel = GetModel();
    if (pModel == nullptr || pLines == nullptr)
        return;
    pLines->clear();
    const bool bLinear = pModel->m_eFunctionType == kFunctionTypeLinear;
    if (const auto* pData = dynamic_cast<const GQBXData*>(GetStdObjectPtr(m_nTraceColumnID)))
    {
        // The fit method is tested before the function type, so a moveable line gets the manual
        // title although its function is linear.
        const wchar_t* pTitle = m_nFitMethod == kCurveFitMethodManual || m_nFitMethod == kCurveFitMethodMoveableLinear
                                    ? L"IDSX_MANUAL_CURVE_FIT_FOR"
                                : bLinear ? L"IDSX_LINEAR_FIT_FOR"
                                          : L"IDSX_AUTO_CURVE_FIT_FOR";
        cppstring sTitle = Replace(Text(pTitle), L"IDSX_HELPER_COLUMN_NAME_SUB", pData->GetFullNameWithSpaces());
        cppstring sWeight;
        if (HasWeightColumn())
            sWeight = Replace(Text(L"IDSX_WEIGHT"), L"IDSX_COLUMN_SUB",
                              ColumnOfID(m_nWeightColumnID)->GetFullNameWithSpaces());
        // The weight's place in the title is filled even without a weight column, then with empty
        // text, so that the placeholder itself does not show.
        pLines->push_back(Replace(sTitle, L"IDSX_WEIGHT_SUB", sWeight));
    }
    if (m_bFitValid)
    {
        for (const cppstring& sLine : GetFunctionAndParamString())
            pLines->push_back(sLine);
        // A linear fit shows its correlation only when fitted automatically, weighted or not.
        // Another function shows it only when unweighted and not manual, so a weighted automatic
        // fit of a non-linear function has no such line.
        const bool bCorrelation = (bLinear && m_nFitMethod == kCurveFitMethodAutomatic) ||
                                  (!bLinear && !HasWeightColumn() && m_nFitMethod != kCurveFitMethodManual);
        if (bCorrelation)
            pLines->push_back(Text(L"IDSX_CURVE_FIT_CORRELATION") +
                              GTextUtils::RealToCPPString(m_fCorrelation, GetPrecision(),
                                                          IsPrecisionDecimal() ? kFloatStyleFixed
                                                                               : kFloatStyleSigDigits));
        if (m_bShowRMSE)
        {
            if (GColumn* pTrace = ColumnOfID(m_nTraceColumnID))
                pLines->push_back(Text(L"IDSX_CURVE_FIT_RMSE") + GetCurveFitErrorString() + Text(L"IDSX_SPACE") +
                                  pTrace->GetUnits());
        }
    }
    else
    {
        // An invalid fit shows the model's error in place of the function and its values; with a
        // fit status of 0 this adds no line.
        for (const cppstring& sLine : GetCurveFitErrorInformationString())
            pLines->push_back(sLine);
    }
    OS_SetupContextualMenu();
}

// Gives an empty list unless the model, the trace and the base column all exist, because the lines
// need the names, units and precision of both columns.
std::vector<cppstring> GUIHelperDataCurveFit::GetFunctionAndParamString()
{
    std::vector<cppstring> vLines;
    const GFunctionModel* pModel = GetModel();
    GColumn* pTrace = ColumnOfID(m_nTraceColumnID);
    GColumn* pBase = ColumnOfID(GetBaseColumnID());
    if (pModel == nullptr || pTrace == nullptr || pBase == nullptr)
        return vLines;
    const cppstring sPrefix = NameOf(*pTrace) + Text(L"IDSX_SPACE_EQUALS_SPACE");
    vLines.push_back(sPrefix + pModel->GetFunctionString(true, true));
    if (pModel->m_bUseTimeOffset)
    {
        cppstring sLine = Replace(Text(L"IDSX_CURVEFIT_TIME_OFFSET"), L"IDSX_CURVEFIT_TIME_OFFSET_VARIABLE",
                                  pModel->m_sVariableName);
        // The offset is written with one more digit than the base column shows: a base precision
        // of 2 gives 3 here.
        vLines.push_back(Replace(sLine, L"IDSX_CURVEFIT_TIME_OFFSET_SUB",
                                 GTextUtils::RealToCPPString(pModel->m_fTimeOffset, pBase->GetPrecision() + 1,
                                                             pBase->IsPrecisionDecimal())));
    }
    const std::vector<cppstring> vNames = pModel->GetCoefficientNamesWithTag();
    // Manual and moveable fits get no uncertainties, even with the option switched on.
    const bool bUncertainty = m_bShowUncertainty && m_nFitMethod != kCurveFitMethodManual &&
                              m_nFitMethod != kCurveFitMethodMoveableLinear;
    std::vector<cppstring> vValues =
        pModel->GetCoefficientStringsWithPrecision(GetPrecision(), IsPrecisionDecimal(), bUncertainty);
    if (pModel->m_eFunctionType == kFunctionTypeLinear && vValues.size() >= 2)
    {
        // Value 0 of a linear fit is the slope and value 1 the intercept. With a trace in m over a
        // base in s the slope gets m/s and the intercept m. Without a trace unit neither value
        // gets one, and without a base unit only the intercept does.
        const cppstring sY = pTrace->GetUnits();
        const cppstring sX = pBase->GetUnits();
        if (!sY.empty())
        {
            vValues[1] += Text(L"IDSX_SPACE") + sY;
            if (!sX.empty())
                vValues[0] += Text(L"IDSX_SPACE") + sY + Text(L"IDSX_FORWARDSLASH") + sX;
        }
    }
    // Names and values are paired by position, stopping at the shorter list.
    for (std::size_t i = 0; i < vNames.size() && i < vValues.size(); ++i)
        vLines.push_back(vNames[i] + Text(L"IDSX_LTR_DIRECTIONAL_CHARACTER") + Text(L"IDSX_COLON") +
                         Text(L"IDSX_SPACE") + vValues[i]);
    return vLines;
}

cppstring GUIHelperDataCurveFit::GetCurveFitErrorString() const
{
    if (GetModel() == nullptr)
        return cppstring();
    return GTextUtils::RealToCPPString(m_fFitError, GetPrecision(),
                                       IsPrecisionDecimal() ? kFloatStyleFixed : kFloatStyleSigDigits);
}

std::vector<cppstring> GUIHelperDataCurveFit::GetCurveFitErrorInformationString() const
{
    const GFunctionModel* pModel = GetModel();
    if (pModel == nullptr || pModel->m_nFitStatus == 0)
        return {};
    return {pModel->GetErrorString()};
}

cppstring GUIHelperDataCurveFit::GetCurveFitAndColumnDisplayName()
{
    const GFunctionModel* pModel = GetModel();
    GUtils::AssertPreamble(pModel != nullptr, "Source/GUIHelperDataCurveFit", "GetCurveFitAndColumnDisplayName",
                           __LINE__, L"");
    if (pModel == nullptr)
        return cppstring();
    cppstring sFit;
    if (pModel->m_eFunctionType == kFunctionTypeUserDefined)
        sFit = Text(L"IDSX_INTERPCALC_DISPLAY_CUSTOM_FIT");
    else
    {
        // The names of the built-in functions are found by counting on from the first one's index,
        // so type 0 takes that string itself and type 3 the third after it. The order of the
        // strings and the values of the function types must therefore stay in step.
        const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_NAME_EQ1");
        if (nFirst != QBXResourceStrings::kNotFound && pModel->m_eFunctionType >= 0)
            sFit = QBXResourceStrings::GetStringByIndex(nFirst + static_cast<uint64_t>(pModel->m_eFunctionType));
    }
    const GColumn* pTrace = ColumnOfID(m_nTraceColumnID);
    GUtils::AssertPreamble(pTrace != nullptr, "Source/GUIHelperDataCurveFit", "GetCurveFitAndColumnDisplayName",
                           __LINE__, L"");
    const cppstring sText = Replace(Text(L"IDSX_INTERPCALC_DISPLAY"), L"IDSX_INTERPCALC_DISPLAY_NAME_SUB", sFit);
    return Replace(sText, L"IDSX_INTERPCALC_DISPLAY_COLUMN_SUB",
                   pTrace != nullptr ? pTrace->GetFullNameWithSpaces() : cppstring());
}

std::size_t GUIHelperDataCurveFit::GetFirstCoefficientIndex() const
{
    const GFunctionModel* pModel = GetModel();
    GUtils::AssertPreamble(pModel != nullptr, "Source/GUIHelperDataCurveFit", "GetFirstCoefficientIndex", __LINE__,
                           L"");
    return pModel != nullptr && pModel->m_bUseTimeOffset ? 3 : 2;
}

std::size_t GUIHelperDataCurveFit::GetLastCoefficientIndex()
{
    const std::size_t n = GetDisplayStrings().size();
    if (n == 0)
        return 0;
    const std::size_t nLess = m_bShowRMSE ? 2 : 1;
    // The sizes are unsigned: the test keeps a single line with the RMSE option on from wrapping
    // round to a huge index.
    return n >= nLess ? n - nLess : 0;
}

bool GUIHelperDataCurveFit::IsLineCoefficient(std::size_t nLine)
{
    const std::size_t nFirst = GetFirstCoefficientIndex();
    const std::size_t nLast = GetLastCoefficientIndex();
    // When too few lines exist, the last index falls below the first and no line counts as a
    // coefficient.
    return nLast >= nFirst && nLine >= nFirst && nLine <= nLast;
}

void GUIHelperDataCurveFit::ReCalculateDisplayStrings()
{
    std::vector<cppstring> vLines;
    CreateCurveFitDisplayStrings(&vLines);
    // Without a model the new list is empty, so the box keeps its earlier lines. The fit column
    // and the redraw follow in either case.
    if (GetModel() != nullptr)
        m_vDisplayStrings = vLines;
    if (m_nFitColumnID != 0)
        ReCalculateColumn();
    Refresh();
}

void GUIHelperDataCurveFit::ColumnAttrChanged()
{
    GFunctionModel* pModel = GetModel();
    if (pModel == nullptr)
        return;
    // The model must have its new variable name before the lines are built, since the function and
    // time offset lines are made from the model.
    if (GetGraph2D() != nullptr)
        pModel->SetFunctionVariableName(GetShortVariableName());
    std::vector<cppstring> vLines;
    CreateCurveFitDisplayStrings(&vLines);
    m_vDisplayStrings = vLines;
}
