// The curve-fit dialog's coefficient rows and the preview graph's buttons.
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SCurveFitDialogOptions.h"
#include "Dialogs/GCurveFitDlg.h"
#include "Dialogs/SSetDelta.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"

#include <algorithm>
#include <cmath>

// Fills the rows with coefficients from m_nFirstVisibleParameter onwards and hides the rows left
// over. With nCount 8 and a first index of 3, rows 0 to 4 show coefficients 3 to 7, while row 5
// would be index 8 and is hidden.
void GCurveFitDlg::InitializeEquationParams(std::size_t nCount, const std::vector<cppstring>& vNames)
{
    const GUIHelperDataCurveFit* pHelper = m_pRecord != nullptr ? m_pRecord->m_pFitHelper : nullptr;
    // Without a record or helper the list is empty. Rows below nCount are still shown then, with a
    // blank value.
    const std::vector<cppstring> vTexts =
        pHelper != nullptr ? pHelper->GetCoefficientStringsWithPrecision() : std::vector<cppstring>();
    for (std::size_t i = 0; i < kRows; ++i)
    {
        const std::size_t b = m_nFirstVisibleParameter + i;
        const bool bShown = b < nCount;
        // The size test comes before the indexing, so a list shorter than nCount gives an empty
        // text instead of a read past its end. Hidden rows are emptied too and keep no old number.
        GDialogs::OSSetControlText(m_pDialogController, m_vParameterIDs[i],
                                   bShown && b < vTexts.size() ? vTexts[b] : cppstring());
        GDialogs::OSSetControlText(m_pDialogController, m_vParameterNameIDs[i],
                                   bShown && b < vNames.size() ? vNames[b] : cppstring());
        m_vSteps[i] = 0.1;
        for (GControlID nID :
             {m_vParameterIDs[i], m_vParameterNameIDs[i], m_vSpinUpIDs[i], m_vSpinDownIDs[i], m_vDeltaIDs[i]})
            GDialogs::OSShowControl(m_pDialogController, nID, bShown);
    }
}

// Takes over the scroll position and, if bRefresh is set and there is a model, fills the rows
// again. With bRefresh false only the index changes and the texts stay as they are.
void GCurveFitDlg::OnParameterScroll(bool bRefresh)
{
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, IDC_CURVE_FIT_PARAMETER_SCROLL, &nPosition);
    // The clamp has to come before the cast: -1 turned into an unsigned long would be a huge
    // index, and every row would be hidden.
    m_nFirstVisibleParameter = static_cast<unsigned long>(std::max(nPosition, 0));
    const GFunctionModel* pModel = GetFunctionModelPtr();
    if (bRefresh && pModel != nullptr)
        InitializeEquationParams(pModel->m_vCoefficients.size(), pModel->GetCoefficientNamesWithTag());
}

// Carries a typed value into the model and switches the dialog to manual mode.
void GCurveFitDlg::OnParameter(unsigned long nRow)
{
    if (nRow >= kRows)
        return;
    // Only the user's typing counts; texts the dialog writes itself change nothing.
    bool bFocused = false;
    GDialogs::OSGetFocus(m_pDialogController, m_vParameterIDs[nRow], &bFocused);
    if (!bFocused)
        return;
    cppstring sText;
    GDialogs::ValidateNumericFormatOnTheFly(m_pDialogController, m_vParameterIDs[nRow], kValidateRealNumber,
                                            &sText, true, true);
    const double fValue = GDialogs::GetInterpretedRealNumber(sText, true, true);
    GFunctionModel* pModel = GetFunctionModelPtr();
    const std::size_t nCoefficient = m_nFirstVisibleParameter + nRow;
    // A text that doesn't give a finite number leaves the coefficient at its last value, but the
    // switch to manual below still takes place.
    if (std::isfinite(fValue) && pModel != nullptr && nCoefficient < pModel->m_vCoefficients.size())
        pModel->m_vCoefficients[nCoefficient] = fValue;
    // Both radios are set before the two calls, so whatever those calls read from them already
    // says manual.
    SetButton(IDC_CURVE_FIT_MANUAL_RB, true);
    SetButton(IDC_CURVE_FIT_AUTOMATIC_RB, false);
    Refresh();
    OnManual();
}

// Moves one coefficient up or down by its row's step, starting from the text on screen and not
// from the model. With 2.5 in the field and a step of 0.1, down gives 2.4. If the text isn't a
// finite number, nothing changes.
void GCurveFitDlg::OnSpinUpDown(unsigned long nRow, bool bUp)
{
    GUtils::AssertPreamble(nRow < kRows, "Source/GCurveFitDlg", "OnSpinUpDown", __LINE__, L"");
    // The assertion above reports a bad row; this return is what keeps it from indexing the
    // vectors.
    if (nRow >= kRows)
        return;
    const double fValue =
        GDialogs::GetInterpretedRealNumber(m_pDialogController, m_vParameterIDs[nRow], true, true);
    if (!std::isfinite(fValue))
        return;
    const double fNew = bUp ? fValue + m_vSteps[nRow] : fValue - m_vSteps[nRow];
    // The field gets a fixed-style text with precision 3, while the model below gets the unrounded
    // double.
    GDialogs::OSSetControlText(m_pDialogController, m_vParameterIDs[nRow],
                               GTextUtils::RealToCPPString(fNew, 3, kFloatStyleFixed, false));
    // The model is written here directly, because OnParameter ignores a text change in a field
    // without focus.
    GFunctionModel* pModel = GetFunctionModelPtr();
    const std::size_t nCoefficient = m_nFirstVisibleParameter + nRow;
    if (pModel != nullptr && nCoefficient < pModel->m_vCoefficients.size())
        pModel->m_vCoefficients[nCoefficient] = fNew;
    OnManual();
    Refresh();
}

// Lets the user edit the step of one row. The coefficient itself isn't changed.
void GCurveFitDlg::OnDelta(unsigned long nRow)
{
    const GFunctionModel* pModel = GetFunctionModelPtr();
    GUtils::AssertPreamble(nRow < kRows && pModel != nullptr, "Source/GCurveFitDlg", "OnDelta", __LINE__,
                           L"");
    if (nRow >= kRows || pModel == nullptr)
        return;
    const std::vector<cppstring> vNames = pModel->GetCoefficientNamesWithTag();
    const std::size_t nCoefficient = m_nFirstVisibleParameter + nRow;
    // The structure carries data both ways: name and present step go in, the new step comes out.
    // It is copied back only when the dialog returns true, so otherwise the old step stays.
    SSetDelta delta;
    delta.m_sName = nCoefficient < vNames.size() ? vNames[nCoefficient] : cppstring();
    delta.m_fDelta = m_vSteps[nRow];
    if (GDialogs::OSSetDeltaDialog(&delta))
        m_vSteps[nRow] = delta.m_fDelta;
    UpdateGraphView();
}

// Checks the texts on screen and not the model, since OnParameter leaves the model untouched when
// a text can't be read and a bad entry wouldn't show there. No model, or one without coefficients,
// counts as valid.
bool GCurveFitDlg::VerifyAllParametersAreValid()
{
    const GFunctionModel* pModel = GetFunctionModelPtr();
    if (pModel == nullptr || pModel->m_vCoefficients.empty())
        return true;
    // A model with 3 coefficients has 3 rows checked, one with 8 has 6. Coefficients scrolled out
    // of view aren't looked at.
    const std::size_t nShown = std::min(pModel->m_vCoefficients.size(), kRows);
    for (std::size_t i = 0; i < nShown; ++i)
        if (!std::isfinite(
                GDialogs::GetInterpretedRealNumber(m_pDialogController, m_vParameterIDs[i], true, true)))
            return false;
    return true;
}

void GCurveFitDlg::OnAutoscale()
{
    if (m_pPreviewGraph == nullptr)
        return;
    const GApplicationBrain* pBrain = GetAppBrain();
    // Any mode other than 0 is passed on as 1. Without an application object or document the
    // result is 0.
    const bool bFromZero =
        pBrain != nullptr && pBrain->m_pDocument != nullptr && pBrain->m_pDocument->m_nAutoscaleMode != 0;
    m_pPreviewGraph->DoAutoscale(bFromZero ? 1 : 0, nullptr);
    UpdateGraphView();
}

void GCurveFitDlg::OnZoomGraphIn()
{
    if (m_pPreviewGraph == nullptr)
        return;
    m_pPreviewGraph->DoZoomIn(true, true, true);
    UpdateGraphView();
}

void GCurveFitDlg::OnZoomGraphOut()
{
    if (m_pPreviewGraph == nullptr)
        return;
    m_pPreviewGraph->DoZoomOut();
    UpdateGraphView();
}
