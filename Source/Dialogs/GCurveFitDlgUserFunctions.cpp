// The curve-fit dialog's user functions: defined through the custom-function dialog, kept in the record.
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SCurveFitDialogOptions.h"
#include "Dialogs/GCurveFitDlg.h"
#include "Dialogs/SCustomCurveFit.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"

// Opens the definition dialog on the selected row's function, then selects the row that already
// holds the result or adds a new one. Cancelling leaves the record and the selection as they were.
void GCurveFitDlg::OnDefineFunction()
{
    GUIHelperDataCurveFit* pHelper = Helper();
    const cppstring sVariable = pHelper != nullptr
                                    ? pHelper->GetShortVariableName()
                                    : QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_EQ_VAR_SUB");
    // A negative selection becomes a huge index here, so the size checks below give an empty
    // description and no equation body.
    const auto nSelected = static_cast<std::size_t>(knInitialSelection);
    SCustomCurveFit custom;
    custom.m_sVariable = sVariable;
    custom.m_sDescription =
        nSelected < m_vDisplayDescriptions.size() ? m_vDisplayDescriptions[nSelected] : cppstring();
    const cppstring sForm = GTextUtils::StringReplace(
        QBXResourceStrings::StringValueForKey(L"IDSX_FUNCTION_FORM"),
        QBXResourceStrings::StringValueForKey(L"IDSX_FUNCTION_FORM_SUB"), sVariable);
    custom.m_sEquation =
        sForm + (nSelected < m_vDisplayTexts.size() ? m_vDisplayTexts[nSelected] : cppstring());
    if (!GDialogs::OSCustomCurveFitDialog(&custom))
        return;
    // The search below compares texts, so the equation is first rewritten in the variable the rows
    // are shown with.
    const cppstring sNewText = GFunctionModel::GetFunctionStringWithVariable(custom.m_sEquation, sVariable);
    bool bFound = false;
    // Text and description must both match; the same equation under another description becomes a
    // row of its own.
    for (std::size_t i = 0; i < m_vDisplayTexts.size() && !bFound; ++i)
        if (m_vDisplayTexts[i] == sNewText && i < m_vDisplayDescriptions.size() &&
            m_vDisplayDescriptions[i] == custom.m_sDescription)
        {
            knInitialSelection = static_cast<long>(i);
            bFound = true;
        }
    if (!bFound)
    {
        // These two lists run in parallel. OnDeleteFunction erases the same index from both, so
        // they must grow together.
        m_pRecord->m_vCustomFitEquations.push_back(custom.m_sEquation);
        m_pRecord->m_vCustomFitNames.push_back(custom.m_sDescription);
        GDialogs::OSSetScrollRange(m_pDialogController, IDC_CURVE_FIT_EQUATION_SCROLL, 0,
                                   static_cast<int32_t>(RowCount()) - 1, static_cast<int32_t>(kRows));
        Refresh();
        // User functions follow the built-in ones, so the one just added is the last row.
        knInitialSelection = static_cast<long>(RowCount()) - 1;
    }
    ResetEquationScrollBarPosition();
    OnGeneralEquations();
}

// Removes the selected user function and selects the row above, which is the last built-in one
// when the first user function goes.
void GCurveFitDlg::OnDeleteFunction()
{
    // Built-in rows come first and stay; a selection of -1 is turned away here too.
    if (knInitialSelection < static_cast<long>(m_nNumBuiltIn))
        return;
    GUtils::AssertPreamble(knInitialSelection != 0, "Source/GCurveFitDlg", "OnDeleteFunction", __LINE__, L"");
    // With 10 built-in rows, row 12 is user function 2.
    const std::size_t nUser = static_cast<std::size_t>(knInitialSelection) - m_nNumBuiltIn;
    if (nUser >= m_pRecord->m_vCustomFitEquations.size())
        return;
    m_pRecord->m_vCustomFitEquations.erase(m_pRecord->m_vCustomFitEquations.begin() +
                                           static_cast<long>(nUser));
    // Checked separately, so a name list shorter than the equation list is not erased past its
    // end.
    if (nUser < m_pRecord->m_vCustomFitNames.size())
        m_pRecord->m_vCustomFitNames.erase(m_pRecord->m_vCustomFitNames.begin() + static_cast<long>(nUser));
    GDialogs::OSSetScrollRange(m_pDialogController, IDC_CURVE_FIT_EQUATION_SCROLL, 0,
                               static_cast<int32_t>(RowCount()) - 1, static_cast<int32_t>(kRows));
    // The rows no longer show the deleted function before the selection moves up to the row above it.
    --knInitialSelection;
    Refresh();
    ResetEquationScrollBarPosition();
    OnGeneralEquations();
}
