#include "Dialogs/GCurveFitDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "App/Services/GPreferences.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SCurveFitDialogOptions.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GPreviewGraphs.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Objects/GTemporaryObjects.h"
#include "Pages/SXMouseState.h"

#include <algorithm>
#include <cmath>
#include <limits>

long GCurveFitDlg::knInitialSelection = 0;
double GCurveFitDlg::kfInitialPower = 2.0;

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

void Assert(bool bCondition, const char* pWhere)
{
    GUtils::AssertPreamble(bCondition, "Source/GCurveFitDlg", pWhere, __LINE__, L"");
}

GControlID RowID(const char* const* pOutlets, std::size_t nRow)
{
    return ControlIDForOutlet(pOutlets[nRow]);
}

const char* const kEquationOutlets[] = {"mCurveFitEquations0Radio", "mCurveFitEquations1Radio",
                                        "mCurveFitEquations2Radio", "mCurveFitEquations3Radio",
                                        "mCurveFitEquations4Radio", "mCurveFitEquations5Radio"};
const char* const kDescriptionOutlets[] = {
    "mCurveFitEquationDescriptions0Tx", "mCurveFitEquationDescriptions1Tx",
    "mCurveFitEquationDescriptions2Tx", "mCurveFitEquationDescriptions3Tx",
    "mCurveFitEquationDescriptions4Tx", "mCurveFitEquationDescriptions5Tx"};
const char* const kParameterOutlets[] = {"mCurveFitParameter0Edit", "mCurveFitParameter1Edit",
                                         "mCurveFitParameter2Edit", "mCurveFitParameter3Edit",
                                         "mCurveFitParameter4Edit", "mCurveFitParameter5Edit"};
const char* const kParameterNameOutlets[] = {"mCurveFitParameterName0Tx", "mCurveFitParameterName1Tx",
                                             "mCurveFitParameterName2Tx", "mCurveFitParameterName3Tx",
                                             "mCurveFitParameterName4Tx", "mCurveFitParameterName5Tx"};
// One stepper per row: its up and down IDs name the same outlet.
const char* const kStepperOutlets[] = {"mCurveFitParameterSpinUpDown0Bt", "mCurveFitParameterSpinUpDown1Bt",
                                       "mCurveFitParameterSpinUpDown2Bt", "mCurveFitParameterSpinUpDown3Bt",
                                       "mCurveFitParameterSpinUpDown4Bt", "mCurveFitParameterSpinUpDown5Bt"};
const char* const kDeltaOutlets[] = {"mCurveFitParameterDelta0Bt", "mCurveFitParameterDelta1Bt",
                                     "mCurveFitParameterDelta2Bt", "mCurveFitParameterDelta3Bt",
                                     "mCurveFitParameterDelta4Bt", "mCurveFitParameterDelta5Bt"};

bool IsVariablePowerType(long nType)
{
    return nType == kFunctionTypeFixedPower || nType == kFunctionTypeFixedInversePower;
}

GApplicationBrain* Brain()
{
    return GetAppBrain();
}
} // namespace

GCurveFitDlg::GCurveFitDlg()
{
    m_nNumBuiltIn = static_cast<unsigned long>(QBXResourceStrings::GetStringIndexByKey(L"IDSX_LAST_EQU") -
                                               QBXResourceStrings::GetStringIndexByKey(L"IDSX_EQ1"));
    m_vSteps.fill(0.1);
    InitControlIDs();
}

void GCurveFitDlg::InitControlIDs()
{
    for (std::size_t i = 0; i < kRows; ++i)
    {
        m_vParameterIDs.push_back(RowID(kParameterOutlets, i));
        m_vParameterNameIDs.push_back(RowID(kParameterNameOutlets, i));
        m_vSpinUpIDs.push_back(RowID(kStepperOutlets, i));
        m_vSpinDownIDs.push_back(RowID(kStepperOutlets, i));
        m_vDeltaIDs.push_back(RowID(kDeltaOutlets, i));
        m_vEquationIDs.push_back(RowID(kEquationOutlets, i));
        m_vEquationDescriptionIDs.push_back(RowID(kDescriptionOutlets, i));
    }
    Assert(m_vEquationIDs.size() == kRows && m_vEquationDescriptionIDs.size() == kRows, "InitControlIDs");
}

GUIHelperDataCurveFit* GCurveFitDlg::Helper() const
{
    return m_pRecord != nullptr ? m_pRecord->m_pFitHelper : nullptr;
}

GFunctionModel* GCurveFitDlg::GetFunctionModelPtr() const
{
    const GUIHelperDataCurveFit* pHelper = Helper();
    return pHelper != nullptr ? GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pHelper->m_nFitModelID)
                              : nullptr;
}

unsigned long GCurveFitDlg::RowCount() const
{
    return m_nNumBuiltIn + static_cast<unsigned long>(m_pRecord->m_vCustomFitEquations.size());
}

long GCurveFitDlg::GetFunctionTypeFromControl() const
{
    return knInitialSelection < static_cast<long>(m_nNumBuiltIn) ? knInitialSelection : kUserFunctionType;
}

void GCurveFitDlg::SetButton(GControlID nID, bool bOn)
{
    GDialogs::OSSetButtonValue(m_pDialogController, nID, bOn);
}

bool GCurveFitDlg::GetButton(GControlID nID) const
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(m_pDialogController, nID, &bOn);
    return bOn;
}

bool GCurveFitDlg::IsAutomaticFit() const
{
    return m_bCurveFit && GetButton(IDC_CURVE_FIT_AUTOMATIC_RB);
}

void GCurveFitDlg::UpdateGraphView()
{
    if (m_pPreviewGraph == nullptr)
        return;
    m_pPreviewGraph->m_bStateChanged = true;
    m_pPreviewGraph->OS_XInvalidate();
    // The preview stands on no page: the dialog's own view of it is drawn again.
    GDialogs::OSUpdate(m_pDialogController, IDC_CURVE_FIT_GRAPH);
}

// ---- Set-up

void GCurveFitDlg::Initialize(GControlHost* pDialog, SCurveFitDialogOptions* pRecord,
                              GUIGraph2D* pPreviewGraph, bool bCurveFit)
{
    const GStWaitCursor wait;
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_pPreviewGraph = pPreviewGraph;
    m_bCurveFit = bCurveFit;
    Assert(m_pRecord != nullptr, "Initialize");
    GDialogs::OSSetDialogTitle(pDialog,
                               Key(bCurveFit ? L"IDSX_CURVE_FIT_DIALOG_TITLE" : L"IDSX_MODEL_DIALOG_TITLE"));

    m_vFitTypeGroup = {IDC_CURVE_FIT_AUTOMATIC_RB, IDC_CURVE_FIT_MANUAL_RB};
    SetButton(IDC_CURVE_FIT_CREATE_COLUMN_CB, pRecord->m_bCreateColumn);
    SetButton(IDC_CURVE_FIT_PLOT_COLUMN_CB, pRecord->m_bPlotColumn);
    SetButton(IDC_CURVE_FIT_SHOW_CURVE_FIT_CB, pRecord->m_bShowCurveFit);
    OnCreateColumn();

    GDialogs::OSSetControlText(pDialog, IDC_CURVE_FIT_POWER_ET,
                               GTextUtils::RealToCPPString(kfInitialPower, 3, kFloatStyleFixed, false));
    ClearErrorValuesText();
    GDialogs::OSSetControlText(pDialog, IDC_CURVE_FIT_RMSE_LABEL, Key(L"IDSX_CURVE_FIT_RMSE"));
    GDialogs::OSSetControlText(pDialog, IDC_CURVE_FIT_COR_LABEL, Key(L"IDSX_CURVE_FIT_CORRELATION"));

    if (pRecord->m_bAllowAutomaticFit && bCurveFit)
    {
        GDialogs::HandleRadioGroup(pDialog, m_vFitTypeGroup, IDC_CURVE_FIT_AUTOMATIC_RB);
        m_bRecalculate = false;
        GDialogs::OSEnableControl(pDialog, IDOK, false);
    }
    else
    {
        m_bRecalculate = true;
        GDialogs::OSEnableControl(pDialog, IDC_CURVE_FIT_AUTOMATIC_RB, false);
        GDialogs::HandleRadioGroup(pDialog, m_vFitTypeGroup, IDC_CURVE_FIT_MANUAL_RB);
        GDialogs::OSEnableControl(pDialog, IDC_CURVE_FIT_TRY_FIT_BT, false);
        GDialogs::OSEnableControl(pDialog, IDOK, true);
    }

    GApplicationBrain* pBrain = Brain();
    GStdObject* pHolder = pBrain != nullptr ? pBrain->GetTemporaryObjects() : nullptr;
    auto* pHelper = dynamic_cast<GUIHelperDataCurveFit*>(
        GDocument::FactoryCreate(kStdObjectTypePageHelperDataCurveFit, pHolder));
    Assert(pHelper != nullptr, "Initialize");
    pRecord->m_pFitHelper = pHelper;
    // A model, or a curve fit without automatic fitting, evaluates the coefficients it shows from the
    // first calculation on; only the automatic radio fits them.
    if (pHelper != nullptr)
        pHelper->SetCurveFitMethod(IsAutomaticFit() ? kCurveFitMethodAutomatic : kCurveFitMethodManual);
    if (pHelper != nullptr && m_pPreviewGraph != nullptr)
    {
        m_pPreviewGraph->AddSubordinateObject(pHelper);
        pHelper->SetInitialBounds();
        pHelper->SetSelected(true);
        const auto range =
            m_pPreviewGraph->GetHelperDataRange(static_cast<unsigned long>(pRecord->m_nTraceID));
        pHelper->SetInitialRange(range.first, range.second, pRecord->m_nTraceID);
    }

    if (knInitialSelection > static_cast<long>(RowCount()) - 1)
        knInitialSelection = 0;
    if (pHelper != nullptr)
    {
        pHelper->m_nFitModelID = CreateFunctionModel(GetFunctionTypeFromControl(), kfInitialPower);
        const GPreferences* pPrefs = pBrain != nullptr ? pBrain->GetPreferences() : nullptr;
        if (pPrefs != nullptr)
        {
            pHelper->SetPrecision(pPrefs->m_nDefaultFitPrecision);
            pHelper->SetPrecisionDecimal(pPrefs->m_bDefaultFitPrecisionDecimal);
        }
    }
    if (GFunctionModel* pModel = GetFunctionModelPtr())
    {
        pModel->SetFunctionVariableName(pHelper->GetShortVariableName());
        RebuildParameterRows();
    }

    const uint64_t nFirstEquation = QBXResourceStrings::GetStringIndexByKey(L"IDSX_EQ1");
    const uint64_t nFirstName = QBXResourceStrings::GetStringIndexByKey(L"IDSX_NAME_EQ1");
    const cppstring sVariable =
        pHelper != nullptr ? pHelper->GetShortVariableName() : Key(L"IDSX_DEFAULT_EQ_VAR_SUB");
    m_vBuiltInTexts.clear();
    m_vBuiltInNames.clear();
    for (unsigned long i = 0; i < m_nNumBuiltIn; ++i)
    {
        m_vBuiltInTexts.push_back(GFunctionModel::GetFunctionStringWithVariable(
            QBXResourceStrings::GetStringByIndex(nFirstEquation + i), sVariable));
        m_vBuiltInNames.push_back(QBXResourceStrings::GetStringByIndex(nFirstName + i));
    }

    GDialogs::OSSetScrollRange(pDialog, IDC_CURVE_FIT_EQUATION_SCROLL, 0,
                               static_cast<int32_t>(RowCount()) - 1, static_cast<int32_t>(kRows));
    Refresh();
    if (QBXResourceStrings::GetRealFromStringsFile(L"IDSX_CURVEFIT_TIME_OFFSET_ENABLED", 1.0) != 1.0)
        GDialogs::OSShowControl(pDialog, IDC_CURVE_FIT_TIME_OFFSET_CB, false);
    ResetEquationScrollBarPosition();
    OnGeneralEquations();
    OnTimeOffset();
    if (!bCurveFit)
        for (GControlID nID :
             {IDC_CURVE_FIT_FIT_TYPE_GROUP, IDC_CURVE_FIT_AUTOMATIC_RB, IDC_CURVE_FIT_MANUAL_RB,
              IDC_CURVE_FIT_TRY_FIT_BT, IDC_CURVE_FIT_RMSE_LABEL, IDC_CURVE_FIT_ERROR_VALUE_RMSE,
              IDC_CURVE_FIT_COR_LABEL, IDC_CURVE_FIT_ERROR_VALUE_COR})
            GDialogs::OSShowControl(pDialog, nID, false);
    SetupWeightControls(bCurveFit);
    DisplayStatusMessage();
}

uint64_t GCurveFitDlg::CreateFunctionModel(long nType, double fPower)
{
    GDataSet* pSet = GDataSet::GetOrCreateCurveFitDataSet();
    if (pSet == nullptr)
        return 0;
    const cppstring sName =
        knInitialSelection < static_cast<long>(m_nNumBuiltIn)
            ? QBXResourceStrings::GetStringByIndex(QBXResourceStrings::GetStringIndexByKey(L"IDSX_NAME_EQ1") +
                                                   static_cast<uint64_t>(knInitialSelection))
            : Key(L"IDSX_FIT");
    GFunctionModel* pModel = pSet->AddNewFunctionModel(sName);
    if (pModel == nullptr)
        return 0;
    GUIHelperDataCurveFit* pHelper = Helper();
    const cppstring sVariable =
        pHelper != nullptr ? pHelper->GetShortVariableName() : Key(L"IDSX_DEFAULT_EQ_VAR_SUB");
    if (nType == kUserFunctionType)
        pModel->ModifyFunctionModel(
            m_pRecord->m_vCustomFitEquations[static_cast<std::size_t>(knInitialSelection) - m_nNumBuiltIn],
            L"x", sVariable);
    else
        pModel->ModifyFunctionModel(static_cast<EFunctionType>(nType), fPower, sVariable);
    return pModel->GetID();
}

// ---- Equation rows

void GCurveFitDlg::Refresh()
{
    Assert(m_pRecord->m_vCustomFitEquations.size() == m_pRecord->m_vCustomFitNames.size(), "Refresh");
    m_vDisplayTexts = m_vBuiltInTexts;
    m_vDisplayDescriptions = m_vBuiltInNames;
    const GUIHelperDataCurveFit* pHelper = Helper();
    const cppstring sVariable = pHelper != nullptr
                                    ? const_cast<GUIHelperDataCurveFit*>(pHelper)->GetShortVariableName()
                                    : Key(L"IDSX_DEFAULT_EQ_VAR_SUB");
    for (std::size_t j = 0; j < m_pRecord->m_vCustomFitEquations.size(); ++j)
    {
        m_vDisplayTexts.push_back(
            GFunctionModel::GetFunctionStringWithVariable(m_pRecord->m_vCustomFitEquations[j], sVariable));
        m_vDisplayDescriptions.push_back(
            j < m_pRecord->m_vCustomFitNames.size() ? m_pRecord->m_vCustomFitNames[j] : cppstring());
    }
    const unsigned long nRows = RowCount();
    for (std::size_t r = 0; r < kRows; ++r)
    {
        const unsigned long g = m_nFirstVisibleEquation + static_cast<unsigned long>(r);
        const bool bShown = g < nRows;
        if (bShown)
        {
            GDialogs::OSSetControlText(m_pDialogController, m_vEquationIDs[r], m_vDisplayTexts[g]);
            SetButton(m_vEquationIDs[r], static_cast<long>(g) == knInitialSelection);
            GDialogs::OSSetControlText(m_pDialogController, m_vEquationDescriptionIDs[r],
                                       m_vDisplayDescriptions[g]);
        }
        GDialogs::OSShowControl(m_pDialogController, m_vEquationIDs[r], bShown);
        GDialogs::OSShowControl(m_pDialogController, m_vEquationDescriptionIDs[r], bShown);
    }
    UpdateGraphView();
}

void GCurveFitDlg::OnClickEquation(unsigned long nRow)
{
    knInitialSelection = static_cast<long>(nRow + m_nFirstVisibleEquation);
    Refresh();
    OnGeneralEquations();
}

void GCurveFitDlg::OnEquationScroll(bool bRefresh)
{
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, IDC_CURVE_FIT_EQUATION_SCROLL, &nPosition);
    m_nFirstVisibleEquation = static_cast<unsigned long>(std::max(nPosition, 0));
    if (bRefresh)
        Refresh();
}

void GCurveFitDlg::ResetEquationScrollBarPosition()
{
    const long nLast = std::max(static_cast<long>(RowCount()) - static_cast<long>(kRows), 0L);
    m_nFirstVisibleEquation = static_cast<unsigned long>(std::clamp(knInitialSelection, 0L, nLast));
    GDialogs::OSSetScrollPosition(m_pDialogController, IDC_CURVE_FIT_EQUATION_SCROLL,
                                  static_cast<int32_t>(m_nFirstVisibleEquation));
    Refresh();
}

void GCurveFitDlg::RebuildParameterRows()
{
    GFunctionModel* pModel = GetFunctionModelPtr();
    if (pModel == nullptr)
        return;
    const std::size_t nCount = pModel->m_vCoefficients.size();
    m_nFirstVisibleParameter = 0;
    InitializeEquationParams(nCount, pModel->GetCoefficientNamesWithTag());
    GDialogs::OSSetScrollRange(m_pDialogController, IDC_CURVE_FIT_PARAMETER_SCROLL, 0,
                               static_cast<int32_t>(nCount) - 1, static_cast<int32_t>(kRows));
    GDialogs::OSSetScrollPosition(m_pDialogController, IDC_CURVE_FIT_PARAMETER_SCROLL, 0);
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_PARAMETER_SCROLL, nCount > kRows);
}

void GCurveFitDlg::OnGeneralEquations()
{
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_POWER_ET, false);
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_POWER_TX, false);
    GUIHelperDataCurveFit* pHelper = Helper();
    GFunctionModel* pModel = GetFunctionModelPtr();
    cppstring sFunction;
    bool bFitAllowed = true;
    if (knInitialSelection >= static_cast<long>(m_nNumBuiltIn))
    {
        const std::size_t nUser = static_cast<std::size_t>(knInitialSelection) - m_nNumBuiltIn;
        Assert(nUser < m_pRecord->m_vCustomFitEquations.size(), "OnGeneralEquations");
        if (pModel != nullptr && nUser < m_pRecord->m_vCustomFitEquations.size())
        {
            pHelper->ModifyFunctionModel(m_pRecord->m_vCustomFitEquations[nUser],
                                         Key(L"IDSX_DEFAULT_EQ_VAR_SUB"), pHelper->GetShortVariableName());
            sFunction = m_vDisplayTexts[static_cast<std::size_t>(knInitialSelection)];
        }
        GDialogs::OSEnableControl(m_pDialogController, IDC_CURVEFIT_DELETE_FUNCTION_BT, true);
    }
    else
    {
        sFunction = m_vBuiltInTexts[static_cast<std::size_t>(knInitialSelection)];
        const long nType = knInitialSelection;
        if (IsVariablePowerType(nType))
        {
            GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_POWER_ET, true);
            GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_POWER_TX, true);
            // The whole text selected, ready to be typed over.
            GDialogs::OSSetFocus(m_pDialogController, IDC_CURVE_FIT_POWER_ET);
            GDialogs::OSEditSetSelectionIndex(m_pDialogController, IDC_CURVE_FIT_POWER_ET, 0, -1);
            bFitAllowed = CheckIfValidVariablePower(nType, GetPowerFromControl());
        }
        if (pModel != nullptr)
            pHelper->ModifyFunctionModel(static_cast<EFunctionType>(nType), GetPowerFromControl(), false);
        GDialogs::OSEnableControl(m_pDialogController, IDC_CURVEFIT_DELETE_FUNCTION_BT, false);
    }
    // The last fit was of another function: its results go until Try Fit, for a user row too.
    HandleDisplayCorrelationLabelAndValueText(IsAutomaticFit());
    ClearErrorValuesText();
    if (IsAutomaticFit())
        m_bRecalculate = false;
    if (pModel != nullptr)
    {
        pModel->SetName(sFunction, false);
        pModel->SetShortName(Key(L"IDSX_FIT"));
        RebuildParameterRows();
    }
    OnTimeOffset();
    SetOKAndTryFitButtons(bFitAllowed);
}

// ---- Power, time offset, weighting

double GCurveFitDlg::GetPowerFromControl() const
{
    return GDialogs::GetInterpretedRealNumber(m_pDialogController, IDC_CURVE_FIT_POWER_ET, true, true);
}

bool GCurveFitDlg::CheckIfValidVariablePower(long nType, double fPower)
{
    if (!IsVariablePowerType(nType))
        return true;
    return std::isfinite(fPower) && fPower != 0.0;
}

void GCurveFitDlg::OnPower()
{
    bool bFocused = false;
    GDialogs::OSGetFocus(m_pDialogController, IDC_CURVE_FIT_POWER_ET, &bFocused);
    if (!bFocused)
        return;
    cppstring sText;
    GDialogs::ValidateNumericFormatOnTheFly(m_pDialogController, IDC_CURVE_FIT_POWER_ET, kValidateRealNumber,
                                            &sText, true, true);
    const double fPower = GDialogs::GetInterpretedRealNumber(sText, true, true);
    const long nType = GetFunctionTypeFromControl();
    const bool bValid = CheckIfValidVariablePower(nType, fPower);
    if (bValid)
    {
        m_bRecalculate = false;
        GDialogs::OSEnableControl(m_pDialogController, IDOK, !m_bCurveFit);
        GDialogs::OSEnableControl(m_pDialogController, IDC_CURVE_FIT_TRY_FIT_BT, true);
        if (GetFunctionModelPtr() != nullptr)
        {
            Helper()->ModifyFunctionModel(static_cast<EFunctionType>(nType), fPower, true);
            RebuildParameterRows();
        }
    }
    SetOKAndTryFitButtons(bValid);
    if (!bValid)
        ClearCurveFitGraph();
}

void GCurveFitDlg::OnTimeOffset()
{
    Assert(m_pRecord != nullptr, "OnTimeOffset");
    const bool bOn = GetButton(IDC_CURVE_FIT_TIME_OFFSET_CB);
    double fOffset = 0.0;
    cppstring sTitle;
    if (!bOn)
    {
        sTitle = Key(L"IDSX_CURVEFIT_TIME_OFFSET_NO_VALUE");
    }
    else
    {
        GApplicationBrain* pBrain = Brain();
        GColumn* pBase = pBrain != nullptr && pBrain->m_pDataWorld != nullptr && m_pPreviewGraph != nullptr
                             ? pBrain->m_pDataWorld->GetColumn(m_pPreviewGraph->GetBaseColumnID())
                             : nullptr;
        Assert(pBase != nullptr, "OnTimeOffset");
        if (m_pPreviewGraph != nullptr && m_pPreviewGraph->m_bHasSelection)
            fOffset = m_pPreviewGraph->m_SelectionRect.left;
        const int32_t nDigits = std::min(pBase != nullptr ? pBase->m_nPrecision + 1 : 1, 5);
        sTitle = Key(L"IDSX_CURVEFIT_TIME_OFFSET_VALUE");
        sTitle = GTextUtils::StringReplace(sTitle, Key(L"IDSX_CURVEFIT_TIME_OFFSET_SUB"),
                                           GTextUtils::RealToCPPString(fOffset, nDigits, kFloatStyleFixed));
        GUIHelperDataCurveFit* pHelper = Helper();
        sTitle =
            GTextUtils::StringReplace(sTitle, Key(L"IDSX_CURVEFIT_TIME_OFFSET_VARIABLE"),
                                      pHelper != nullptr ? pHelper->GetShortVariableName() : cppstring());
        sTitle = GTextUtils::StringReplace(sTitle, Key(L"IDSX_CURVEFIT_TIME_UNITS_SUB"),
                                           pBase != nullptr ? pBase->GetUnits() : cppstring());
    }
    GDialogs::OSSetControlText(m_pDialogController, IDC_CURVE_FIT_TIME_OFFSET_CB, sTitle);
    if (GFunctionModel* pModel = GetFunctionModelPtr())
    {
        pModel->m_bUseTimeOffset = bOn;
        pModel->m_fTimeOffset = fOffset;
        pModel->SetName(pModel->GetFunctionString(true, true), false);
        DisplayEquationText();
        if (m_bRecalculate)
            CalculateFunction();
    }
}

void GCurveFitDlg::SetupWeightControls(bool bAutomatic)
{
    if (bAutomatic)
    {
        m_vWeightCandidates.clear();
        GApplicationBrain* pBrain = Brain();
        if (pBrain != nullptr && pBrain->m_pDataWorld != nullptr)
        {
            std::vector<SStdIDPair> vPairs;
            if (m_pPreviewGraph != nullptr)
                vPairs = m_pPreviewGraph->GetTraceIDPairs();
            for (uint64_t nID : pBrain->m_pDataWorld->GetValidValueColumnIDs())
            {
                const bool bOnGraph = std::any_of(vPairs.begin(), vPairs.end(),
                                                  [nID](const SStdIDPair& p)
                                                  { return p.m_nOldID == nID || p.m_nNewID == nID; });
                if (!bOnGraph && std::find(m_vWeightCandidates.begin(), m_vWeightCandidates.end(), nID) ==
                                     m_vWeightCandidates.end())
                    m_vWeightCandidates.push_back(nID);
            }
        }
        if (!m_vWeightCandidates.empty())
        {
            std::vector<cppstring> vTexts{Key(L"IDSX_NO_VALUE")};
            int32_t nSelect = 0;
            const GUIHelperDataCurveFit* pHelper = Helper();
            for (std::size_t k = 0; k < m_vWeightCandidates.size(); ++k)
            {
                const GColumn* pColumn = pBrain->m_pDataWorld->GetColumn(m_vWeightCandidates[k]);
                vTexts.push_back(pColumn != nullptr ? pColumn->GetName() : cppstring());
                if (pHelper != nullptr && pHelper->m_nWeightColumnID == m_vWeightCandidates[k])
                    nSelect = static_cast<int32_t>(k) + 1;
            }
            GDialogs::OSSetStrings(m_pDialogController, IDC_CURVE_FIT_WEIGHT_COLUMN_CB, vTexts, cppstring(),
                                   nSelect, false);
        }
    }
    const bool bShown = bAutomatic && !m_vWeightCandidates.empty();
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_WEIGHT_COLUMN_CB, bShown);
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_WEIGHT_COLUMN_TX, bShown);
}

bool GCurveFitDlg::IsWeightedColumnSet() const
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_CURVE_FIT_WEIGHT_COLUMN_CB, &nIndex, false);
    return nIndex > 0;
}

void GCurveFitDlg::OnWeightColumnPopUp()
{
    ClearErrorValuesText();
    SetOKAndTryFitButtons(CheckIfValidVariablePower(GetFunctionTypeFromControl(), GetPowerFromControl()));
}

// ---- Fit method

void GCurveFitDlg::OnAuto()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vFitTypeGroup, IDC_CURVE_FIT_AUTOMATIC_RB);
    m_bRecalculate = false;
    GDialogs::OSEnableControl(m_pDialogController, IDOK, !m_bCurveFit);
    GDialogs::OSEnableControl(m_pDialogController, IDC_CURVE_FIT_TRY_FIT_BT, true);
    if (GUIHelperDataCurveFit* pHelper = Helper())
        pHelper->SetCurveFitMethod(kCurveFitMethodAutomatic);
    ToggleAutoManual();
}

void GCurveFitDlg::OnManual()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vFitTypeGroup, IDC_CURVE_FIT_MANUAL_RB);
    if (GUIHelperDataCurveFit* pHelper = Helper())
        pHelper->SetCurveFitMethod(kCurveFitMethodManual);
    ToggleAutoManual();
}

void GCurveFitDlg::ToggleAutoManual()
{
    const bool bAutomatic = IsAutomaticFit();
    HandleDisplayCorrelationLabelAndValueText(bAutomatic);
    const long nType = GetFunctionTypeFromControl();
    bool bOK = IsVariablePowerType(nType) ? CheckIfValidVariablePower(nType, GetPowerFromControl()) : true;
    if (bOK)
        bOK = VerifyAllParametersAreValid();
    if (bAutomatic)
    {
        ClearCurveFitGraph();
        if (!bOK)
            GDialogs::OSEnableControl(m_pDialogController, IDC_CURVE_FIT_TRY_FIT_BT, false);
    }
    else
    {
        GDialogs::OSEnableControl(m_pDialogController, IDC_CURVE_FIT_TRY_FIT_BT, false);
        if (bOK)
        {
            OnTryFit();
        }
        else
        {
            GDialogs::OSEnableControl(m_pDialogController, IDOK, false);
            ClearCurveFitGraph();
        }
    }
    SetupWeightControls(bAutomatic);
}

void GCurveFitDlg::SetOKAndTryFitButtons(bool bFitAllowed)
{
    const bool bAutomatic = IsAutomaticFit();
    m_bRecalculate = false;
    GDialogs::OSEnableControl(m_pDialogController, IDOK, !m_bCurveFit);
    if (!bAutomatic && bFitAllowed)
        OnTryFit();
    GDialogs::OSEnableControl(m_pDialogController, IDC_CURVE_FIT_TRY_FIT_BT, bAutomatic);
    GUIHelperDataCurveFit* pHelper = Helper();
    if (bAutomatic && m_pPreviewGraph != nullptr && pHelper != nullptr)
    {
        m_pPreviewGraph->RemoveTraceID(static_cast<unsigned long>(pHelper->m_nFitModelID));
        UpdateGraphView();
    }
    DisplayEquationText();
    if (!bFitAllowed)
    {
        m_bRecalculate = false;
        GDialogs::OSEnableControl(m_pDialogController, IDOK, false);
        GDialogs::OSEnableControl(m_pDialogController, IDC_CURVE_FIT_TRY_FIT_BT, false);
    }
}

// ---- Fitting

void GCurveFitDlg::OnTryFit()
{
    GUIHelperDataCurveFit* pHelper = Helper();
    Assert(pHelper != nullptr && GetFunctionModelPtr() != nullptr, "OnTryFit");
    if (pHelper == nullptr || GetFunctionModelPtr() == nullptr)
        return;
    pHelper->m_nFitStatus = 2;
    DisplayStatusMessage();
    pHelper->SetCurveFitMethod(GetButton(IDC_CURVE_FIT_MANUAL_RB) ? kCurveFitMethodManual
                                                                  : kCurveFitMethodAutomatic);
    m_bRecalculate = true;
    int32_t nWeight = 0;
    GDialogs::OSGetSelection(m_pDialogController, IDC_CURVE_FIT_WEIGHT_COLUMN_CB, &nWeight, false);
    pHelper->SetWeightColumnID(nWeight >= 1 && static_cast<std::size_t>(nWeight) <= m_vWeightCandidates.size()
                                   ? m_vWeightCandidates[static_cast<std::size_t>(nWeight) - 1]
                                   : GUIHelperDataCurveFit::kNoWeightColumn);
    OnTimeOffset();
}

void GCurveFitDlg::CalculateFunction()
{
    GUIHelperDataCurveFit* pHelper = Helper();
    GFunctionModel* pModel = GetFunctionModelPtr();
    if (pHelper == nullptr || pModel == nullptr || m_pPreviewGraph == nullptr)
        return;
    pHelper->InitializeParameterIncrements();
    const auto range = m_pPreviewGraph->GetHelperDataRange(static_cast<unsigned long>(m_pRecord->m_nTraceID));
    pHelper->SetInitialRange(range.first, range.second, m_pRecord->m_nTraceID);
    if (pHelper->m_bFitValid)
    {
        pHelper->AddCurveFitToGraph(m_pPreviewGraph);
        m_pPreviewGraph->AppendTraceID(static_cast<unsigned long>(pModel->GetID()),
                                       m_pPreviewGraph->GetBaseColumnID());
        UpdateDialogAfterCalculation();
        UpdateGraphView();
        m_bRecalculate = true;
        GDialogs::OSEnableControl(m_pDialogController, IDOK, true);
    }
    else
    {
        // A fit that failed leaves no curve or value that would pass for its result.
        m_bRecalculate = false;
        GDialogs::OSEnableControl(m_pDialogController, IDOK, false);
        ClearCurveFitGraph();
    }
    UpdateGraphView();
    DisplayStatusMessage();
}

void GCurveFitDlg::UpdateDialogAfterCalculation()
{
    if (GetButton(IDC_CURVE_FIT_AUTOMATIC_RB))
    {
        const GFunctionModel* pModel = GetFunctionModelPtr();
        Assert(pModel != nullptr, "UpdateDialogAfterCalculation");
        const std::vector<cppstring> vTexts = Helper()->GetCoefficientStringsWithPrecision();
        const std::size_t nCount = pModel != nullptr ? pModel->m_vCoefficients.size() : 0;
        Assert(vTexts.size() == nCount, "UpdateDialogAfterCalculation");
        for (std::size_t i = 0; i < std::min(nCount, kRows); ++i)
            if (m_nFirstVisibleParameter + i < vTexts.size())
                GDialogs::OSSetControlText(m_pDialogController, m_vParameterIDs[i],
                                           vTexts[m_nFirstVisibleParameter + i]);
    }
    SetErrorValuesText(GetButton(IDC_CURVE_FIT_AUTOMATIC_RB));
}

// ---- Results

void GCurveFitDlg::SetErrorValuesText(bool bAutomatic)
{
    if (!m_bCurveFit)
        return;
    const GUIHelperDataCurveFit* pHelper = Helper();
    if (pHelper == nullptr)
        return;
    GDialogs::OSSetControlText(m_pDialogController, IDC_CURVE_FIT_ERROR_VALUE_RMSE,
                               GTextUtils::RealToCPPString(pHelper->m_fFitError, 6, false));
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_RMSE_LABEL, true);
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_ERROR_VALUE_RMSE, true);
    const double fCorrelation = bAutomatic && !IsWeightedColumnSet() ? pHelper->m_fCorrelation : kNaN;
    if (!std::isfinite(fCorrelation))
    {
        GDialogs::OSSetControlText(m_pDialogController, IDC_CURVE_FIT_ERROR_VALUE_COR, cppstring());
        GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_COR_LABEL, false);
    }
    else
    {
        GDialogs::OSSetControlText(m_pDialogController, IDC_CURVE_FIT_ERROR_VALUE_COR,
                                   GTextUtils::RealToCPPString(fCorrelation, 6, false));
        GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_COR_LABEL, true);
        GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_ERROR_VALUE_COR, true);
    }
}

void GCurveFitDlg::ClearErrorValuesText()
{
    for (GControlID nID : {IDC_CURVE_FIT_ERROR_VALUE_RMSE, IDC_CURVE_FIT_ERROR_VALUE_COR})
        GDialogs::OSSetControlText(m_pDialogController, nID, cppstring());
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_RMSE_LABEL, false);
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_COR_LABEL, false);
}

void GCurveFitDlg::HandleDisplayCorrelationLabelAndValueText(bool bAutomatic)
{
    const bool bShown = bAutomatic && !IsWeightedColumnSet();
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_COR_LABEL, bShown);
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_ERROR_VALUE_COR, bShown);
}

void GCurveFitDlg::DisplayStatusMessage()
{
    const GUIHelperDataCurveFit* pHelper = Helper();
    cppstring sText;
    const int32_t nStatus = pHelper != nullptr ? pHelper->m_nFitStatus : 0;
    if (nStatus == 1)
    {
        const GFunctionModel* pModel = GetFunctionModelPtr();
        if (pModel != nullptr && pModel->m_nFitStatus != 0)
            sText = pModel->GetErrorString();
    }
    else if (nStatus == 2)
    {
        sText = Key(L"IDSX_CURVEFIT_STATUS_WORKING");
    }
    else
    {
        sText = Key(L"IDSX_CURVEFIT_DEFAULTSTATUS");
    }
    GDialogs::OSSetControlText(m_pDialogController, IDC_CURVE_FIT_STATUS_TX, sText);
}

void GCurveFitDlg::DisplayEquationText()
{
    cppstring sText;
    if (const GFunctionModel* pModel = GetFunctionModelPtr())
        sText = pModel->GetFunctionString(true, true);
    else if (knInitialSelection >= 0 && static_cast<std::size_t>(knInitialSelection) < m_vDisplayTexts.size())
        sText = m_vDisplayTexts[static_cast<std::size_t>(knInitialSelection)];
    GDialogs::OSSetControlText(m_pDialogController, IDC_CURVE_FIT_EQUATION_TX,
                               GTextUtils::StringReplace(sText, L"+", L" + "));
}

void GCurveFitDlg::ClearCurveFitGraph()
{
    GUIHelperDataCurveFit* pHelper = Helper();
    if (m_pPreviewGraph != nullptr && pHelper != nullptr)
    {
        m_pPreviewGraph->RemoveTraceID(static_cast<unsigned long>(pHelper->m_nFitModelID));
        UpdateGraphView();
    }
    ClearErrorValuesText();
}

void GCurveFitDlg::OnCreateColumn()
{
    const bool bCreate = GetButton(IDC_CURVE_FIT_CREATE_COLUMN_CB);
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_PLOT_COLUMN_CB, bCreate);
    GDialogs::OSShowControl(m_pDialogController, IDC_CURVE_FIT_SHOW_CURVE_FIT_CB, bCreate);
}

// ---- Closing

bool GCurveFitDlg::OnOK()
{
    GUIHelperDataCurveFit* pHelper = Helper();
    GFunctionModel* pModel = GetFunctionModelPtr();
    // OK is disabled until a fit is tried and valid; a window that calls it anyway gets the same answer: the
    // dialog stays open.
    bool bEnabled = true;
    GDialogs::OSIsControlEnabled(m_pDialogController, IDOK, &bEnabled);
    if (!bEnabled || pHelper == nullptr || pModel == nullptr || !pHelper->m_bFitValid)
        return false;
    bool bResult = true;
    if (pModel->m_eFunctionType == kFunctionTypeSine && GetButton(IDC_CURVE_FIT_AUTOMATIC_RB))
    {
        Assert(pModel->m_vCoefficients.size() >= 2, "OnOK");
        if (pModel->m_vCoefficients.size() >= 2 &&
            GUtils::IsFrequencyGreaterThanNyquist(pModel->m_vCoefficients[1], m_pRecord->m_fBaseDelta))
            bResult = GUtils::YesNo(Key(L"IDSX_SIN_CURVEFIT_NYQUIST_FREQ_ERROR"));
    }
    m_pRecord->m_bCreateColumn = GetButton(IDC_CURVE_FIT_CREATE_COLUMN_CB);
    m_pRecord->m_bPlotColumn = GetButton(IDC_CURVE_FIT_PLOT_COLUMN_CB);
    m_pRecord->m_bShowCurveFit = GetButton(IDC_CURVE_FIT_SHOW_CURVE_FIT_CB);
    kfInitialPower = GetPowerFromControl();
    // Only an accepted OK hands the helper over: after a refused one it stays with the temporary objects,
    // which a Cancel then destroys with the preview graph.
    if (bResult)
    {
        GApplicationBrain* pBrain = Brain();
        GStdObject* pHolder = pBrain != nullptr ? pBrain->GetTemporaryObjects() : nullptr;
        Assert(pHolder != nullptr, "OnOK");
        if (pHolder != nullptr)
            pHolder->RemoveChild(pHelper->GetID());
    }
    return bResult;
}

void GCurveFitDlg::OnCancel()
{
    GUIHelperDataCurveFit* pHelper = Helper();
    if (GFunctionModel* pModel = GetFunctionModelPtr())
        pModel->DeleteSelf();
    if (pHelper != nullptr)
        pHelper->m_nFitModelID = 0;
    // The helper goes with the preview graph; the record names none, as on entry.
    if (m_pRecord != nullptr)
        m_pRecord->m_pFitHelper = nullptr;
}

void GCurveFitDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(m_bCurveFit ? kHelpPageCurveFit : kHelpPageModel));
}

void GCurveFitDlg::HandleHostedPageElementMouseEventAfter(const SXMouseState& state, GXPageElement*)
{
    if (state.m_nButton == 1 && !state.m_bButtonDown)
        OnTimeOffset();
}

// ---- The window's orders

GCurveFitDlgHost::GCurveFitDlgHost(GControlHost* pWindow, SCurveFitDialogOptions* pRecord, bool bCurveFit)
    : m_pWindow(pWindow)
{
    GUIGraph2D* pPreview = GPreviewGraphs::CreatePreviewGraph(
        static_cast<unsigned long>(pRecord->m_nGraphID), static_cast<unsigned long>(pRecord->m_nTraceID),
        pRecord->m_bRightAxis, GRealRect(0, 0, 6.25, 3.5), std::weak_ptr<GXView>(), &m_Dialog);
    m_Dialog.Initialize(pWindow, pRecord, pPreview, bCurveFit);
}

void GCurveFitDlgHost::OnControlAction(const std::string& sOutlet)
{
    GCurveFitDlg& d = m_Dialog;
    for (std::size_t r = 0; r < GCurveFitDlg::kRows; ++r)
    {
        const auto nRow = static_cast<unsigned long>(r);
        if (sOutlet == kEquationOutlets[r])
            return d.OnClickEquation(nRow);
        if (sOutlet == kParameterOutlets[r])
            return d.OnParameter(nRow);
        if (sOutlet == kDeltaOutlets[r])
            return d.OnDelta(nRow);
        if (sOutlet == kStepperOutlets[r])
        {
            // The stepper reports its direction by its value, and goes back to rest.
            int32_t nValue = 0;
            GDialogs::OSGetStepperValue(m_pWindow, d.m_vSpinUpIDs[r], &nValue);
            GDialogs::OSSetStepperValue(m_pWindow, d.m_vSpinUpIDs[r], 0);
            return d.OnSpinUpDown(nRow, nValue > 0);
        }
    }
    const struct
    {
        GControlID nID;
        void (GCurveFitDlg::*pReaction)();
    } reactions[] = {
        {IDC_CURVE_FIT_POWER_ET, &GCurveFitDlg::OnPower},
        {IDC_CURVE_FIT_TIME_OFFSET_CB, &GCurveFitDlg::OnTimeOffset},
        {IDC_CURVE_FIT_WEIGHT_COLUMN_CB, &GCurveFitDlg::OnWeightColumnPopUp},
        {IDC_CURVE_FIT_AUTOMATIC_RB, &GCurveFitDlg::OnAuto},
        {IDC_CURVE_FIT_MANUAL_RB, &GCurveFitDlg::OnManual},
        {IDC_CURVE_FIT_TRY_FIT_BT, &GCurveFitDlg::OnTryFit},
        {IDC_CURVE_FIT_CREATE_COLUMN_CB, &GCurveFitDlg::OnCreateColumn},
        {IDC_CURVEFIT_DEFINE_FUNCTION_BT, &GCurveFitDlg::OnDefineFunction},
        {IDC_CURVEFIT_DELETE_FUNCTION_BT, &GCurveFitDlg::OnDeleteFunction},
        {IDC_CURVE_FIT_AUTOSCALE_BT, &GCurveFitDlg::OnAutoscale},
        {IDC_CURVE_FIT_ZOOM_GRAPH_IN_BT, &GCurveFitDlg::OnZoomGraphIn},
        {IDC_CURVE_FIT_ZOOM_GRAPH_OUT_BT, &GCurveFitDlg::OnZoomGraphOut},
    };
    for (const auto& reaction : reactions)
        if (sOutlet == OutletNameForControlID(reaction.nID))
            return (d.*reaction.pReaction)();
    if (sOutlet == OutletNameForControlID(IDC_CURVE_FIT_EQUATION_SCROLL))
        return d.OnEquationScroll(true);
    if (sOutlet == OutletNameForControlID(IDC_CURVE_FIT_PARAMETER_SCROLL))
        return d.OnParameterScroll(true);
}
