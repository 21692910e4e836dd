/*
 * Solves one coordinate from the other along a chosen curve fit while the user types. Initialize
 * lists the graph's fits and shows the stored y; after that, a change in either value field
 * recalculates the other. m_bCalculateX remembers which side was solved last, and
 * m_bCalculationGuard keeps one calculation from starting another. Objects are looked up by ID at
 * each use, starting from the selected fit, which leads to the trace column and from there to the
 * base column. OnOK checks the typed side before it stores the result.
 */
#include "Dialogs/GHelperInterpCalcOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "GraphHelpers/GUIHelperDataInterpCalc.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Graphs/GUIGraph2D.h"

#include <cmath>
#include <limits>

namespace
{
// Gives null for ID 0 and for an object of another type, so callers test a single result.
GColumn* ColumnOfID(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

GUIHelperDataCurveFit* FitOfID(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GUIHelperDataCurveFit*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

cppstring Text(GControlHost* pDialog, GControlID nID)
{
    cppstring sText;
    GDialogs::OSGetControlText(pDialog, nID, &sText);
    return sText;
}
} // namespace

void GHelperInterpCalcOptionsDlg::Initialize(GControlHost* pDialog,
                                             SGUIHelperDataInterpCalcDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"The interpolation dialog needs its window and record.");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // True means free: OnValueY and OnValueX calculate only while it is set.
    m_bCalculationGuard = true;
    m_bCalculateX = pRecord->m_bCalculateX;

    m_vFitIDs.clear();
    std::vector<cppstring> vNames;
    int32_t nSelected = -1;
    if (GUIGraph2D* pGraph = Graph())
        for (uint64_t nID : pGraph->GetSubordinateObjectIDs(kStdObjectTypePageHelperDataCurveFit))
        {
            GUIHelperDataCurveFit* pFit = FitOfID(nID);
            // A fit without a model is left out of both lists, which keeps pop-up index and
            // m_vFitIDs in step. With fits A, B and C and no model in B, C gets index 1.
            if (pFit == nullptr || pFit->GetModel() == nullptr)
                continue;
            // Tested before the ID is added, while the size of the list is still the index this
            // fit will get.
            if (nID == pRecord->m_nCurveFitHelperID)
                nSelected = static_cast<int32_t>(m_vFitIDs.size());
            m_vFitIDs.push_back(nID);
            vNames.push_back(pFit->GetCurveFitAndColumnDisplayName());
        }
    GDialogs::OSSetStrings(pDialog, IDC_INTERPCALC_CURVE_FIT, vNames, {}, nSelected, false);
    // The selection has to be in place before the columns are looked up, because GetTraceID starts
    // from the pop-up. It stays -1 when the stored fit is not listed.
    GDialogs::OSSetSelection(pDialog, IDC_INTERPCALC_CURVE_FIT, nSelected, false);

    if (GColumn* pY = ColumnOfID(GetTraceID()))
    {
        GDialogs::OSSetControlText(pDialog, IDC_INTERPCALC_COLUMN_NAMEY, pY->GetFullNameWithSpaces());
        cppstring sValue;
        GColumn::SGenerateFormattedTextForValue(pRecord->m_fYValue, &sValue,
                                                pY->GetColumnUserDisplayFormat());
        // OnValueY below solves from this text, not from m_fYValue, so the field must be filled
        // first and the solution starts from the value as formatted.
        GDialogs::OSSetControlText(pDialog, IDC_INTERPCALC_VALUEY, sValue);
        GDialogs::OSSetControlText(pDialog, IDC_INTERPCALC_COLUMN_UNITSY, pY->GetUnits());
    }
    // The dialog opens solving x from the stored y, whichever way the helper solves.
    OnValueY();
    if (GColumn* pX = ColumnOfID(GetBaseID()))
    {
        GDialogs::OSSetControlText(pDialog, IDC_INTERPCALC_COLUMN_NAMEX, pX->GetFullNameWithSpaces());
        GDialogs::OSSetControlText(pDialog, IDC_INTERPCALC_COLUMN_UNITSX, pX->GetUnits());
    }
}

GUIGraph2D* GHelperInterpCalcOptionsDlg::Graph() const
{
    return m_pRecord->m_nGraphID != 0
               ? dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(m_pRecord->m_nGraphID))
               : nullptr;
}

// Turns the pop-up index into an object ID. No selection, or an index past the list, gives 0,
// which the callers take as no fit.
uint64_t GHelperInterpCalcOptionsDlg::SelectedFitID() const
{
    int32_t nSelected = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_INTERPCALC_CURVE_FIT, &nSelected, false);
    return nSelected >= 0 && static_cast<std::size_t>(nSelected) < m_vFitIDs.size()
               ? m_vFitIDs[static_cast<std::size_t>(nSelected)]
               : 0;
}

uint64_t GHelperInterpCalcOptionsDlg::GetTraceID() const
{
    const GUIHelperDataCurveFit* pFit = FitOfID(SelectedFitID());
    return pFit != nullptr ? pFit->m_nTraceColumnID : 0;
}

uint64_t GHelperInterpCalcOptionsDlg::GetBaseID() const
{
    GUIGraph2D* pGraph = Graph();
    const uint64_t nTrace = GetTraceID();
    return pGraph != nullptr && nTrace != 0 ? pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(nTrace))
                                            : 0;
}

// Time-of-day columns read the text in their own way, with NaN as the fallback; other columns, or
// none, read it as a number. NaN matters to the callers, which test with isfinite before they
// allow OK.
double GHelperInterpCalcOptionsDlg::ColumnValueFromString(const cppstring& sText, const GColumn* pColumn)
{
    if (pColumn != nullptr && pColumn->IsTimeOfDayDataType())
        return pColumn->ConvertTextToTimeOfDay(std::numeric_limits<double>::quiet_NaN(), sText);
    // Text that is no number gives no value (and no result), never the one at 0.
    return GDialogs::GetInterpretedRealNumber(sText, true, true);
}

double GHelperInterpCalcOptionsDlg::GetRealValueFromYControl() const
{
    return ColumnValueFromString(Text(m_pDialogController, IDC_INTERPCALC_VALUEY), ColumnOfID(GetTraceID()));
}

double GHelperInterpCalcOptionsDlg::GetRealValueFromXControl() const
{
    GUIGraph2D* pGraph = Graph();
    return ColumnValueFromString(Text(m_pDialogController, IDC_INTERPCALC_VALUEX),
                                 pGraph != nullptr ? ColumnOfID(pGraph->GetBaseColumnID()) : nullptr);
}

// Solves x from the typed y. Without a fit, or when called during a running calculation, it only
// disables OK.
void GHelperInterpCalcOptionsDlg::OnValueY()
{
    const uint64_t nFit = SelectedFitID();
    if (nFit == 0 || !m_bCalculationGuard)
    {
        GDialogs::OSEnableControl(m_pDialogController, IDOK, false);
        return;
    }
    // Lowered while the other field is written, so a change action from that field cannot solve
    // back and overwrite what the user is typing.
    m_bCalculationGuard = false;
    const double y = GetRealValueFromYControl();
    // Starts as a text from the resources, which is what the field shows if the calculation leaves
    // it unchanged.
    cppstring sX = QBXResourceStrings::StringValueForKey(L"IDSX_INTERPCALC_COLUMN_DLG");
    GUIHelperDataInterpCalc::CalculateXFromYFunctionModel(&sX, GetTraceID(), nFit, Graph(), y,
                                                          m_pRecord->m_fRangeStart, m_pRecord->m_fRangeEnd);
    GDialogs::OSSetControlText(m_pDialogController, IDC_INTERPCALC_VALUEX, sX);
    m_bCalculateX = true;
    m_bCalculationGuard = true;
    // Comes last because a nested call would have disabled OK. It depends on the typed y alone: a
    // y that the fit does not reach can still be accepted.
    GDialogs::OSEnableControl(m_pDialogController, IDOK, std::isfinite(y));
}

// The mirror of OnValueY: x is typed, y is solved, and m_bCalculateX turns false so that OnOK
// tests x.
void GHelperInterpCalcOptionsDlg::OnValueX()
{
    const uint64_t nFit = SelectedFitID();
    if (nFit == 0 || !m_bCalculationGuard)
    {
        GDialogs::OSEnableControl(m_pDialogController, IDOK, false);
        return;
    }
    m_bCalculationGuard = false;
    const double x = GetRealValueFromXControl();
    cppstring sY = QBXResourceStrings::StringValueForKey(L"IDSX_INTERPCALC_COLUMN_DLG");
    GUIHelperDataInterpCalc::CalculateYFromXFunctionModel(&sY, GetTraceID(), nFit, Graph(), x,
                                                          m_pRecord->m_fRangeStart, m_pRecord->m_fRangeEnd);
    GDialogs::OSSetControlText(m_pDialogController, IDC_INTERPCALC_VALUEY, sY);
    m_bCalculateX = false;
    m_bCalculationGuard = true;
    GDialogs::OSEnableControl(m_pDialogController, IDOK, std::isfinite(x));
}

// Fills the fields after a change of fit. The y value comes from the column's live value, so it
// replaces what was typed; Initialize shows the stored y instead.
void GHelperInterpCalcOptionsDlg::ShowColumns()
{
    GControlHost* pDialog = m_pDialogController;
    if (GColumn* pY = ColumnOfID(GetTraceID()))
    {
        GDialogs::OSSetControlText(pDialog, IDC_INTERPCALC_COLUMN_NAMEY, pY->GetFullNameWithSpaces());
        GDialogs::OSSetControlText(pDialog, IDC_INTERPCALC_COLUMN_UNITSY, pY->GetUnits());
        // One digit more than the column shows, in its own style.
        GDialogs::OSSetControlText(
            pDialog, IDC_INTERPCALC_VALUEY,
            GTextUtils::RealToCPPString(pY->m_fLiveValue, pY->GetPrecision() + 1, pY->IsPrecisionDecimal()));
    }
    if (GColumn* pX = ColumnOfID(GetBaseID()))
    {
        GDialogs::OSSetControlText(pDialog, IDC_INTERPCALC_COLUMN_NAMEX, pX->GetFullNameWithSpaces());
        GDialogs::OSSetControlText(pDialog, IDC_INTERPCALC_COLUMN_UNITSX, pX->GetUnits());
    }
}

void GHelperInterpCalcOptionsDlg::OnCurveFit()
{
    // Must precede the calculation, which reads the y text written here.
    ShowColumns();
    OnValueY();
}

void GHelperInterpCalcOptionsDlg::OnAppearance()
{
    SAppearance appearance = m_pRecord->m_Appearance;
    if (GDialogs::OSAppearanceDlg(2, &appearance))
        m_pRecord->m_Appearance = appearance;
}

// Only the typed side has to be a finite number. With y typed as 2.5 and no number in the x field,
// OK is accepted and x is stored as not finite; m_bCalculateX tells which value was the input.
bool GHelperInterpCalcOptionsDlg::OnOK()
{
    const double fY = GetRealValueFromYControl();
    const double fX = GetRealValueFromXControl();
    // OK is disabled without a fit or a typed number; a window that calls it anyway gets the same answer.
    if (SelectedFitID() == 0 || !std::isfinite(m_bCalculateX ? fY : fX))
        return false;
    // Written only after the check, so a refused OK leaves these four fields of the record
    // unchanged.
    m_pRecord->m_nCurveFitHelperID = SelectedFitID();
    m_pRecord->m_fYValue = fY;
    m_pRecord->m_fXValue = fX;
    m_pRecord->m_bCalculateX = m_bCalculateX;
    return true;
}

void GHelperInterpCalcOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

// Routes a control's action by its outlet name; other outlets are ignored.
void GHelperInterpCalcOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, IDC_INTERPCALC_CURVE_FIT))
        OnCurveFit();
    else if (IsOutlet(sOutlet, IDC_INTERPCALC_VALUEY))
        OnValueY();
    else if (IsOutlet(sOutlet, IDC_INTERPCALC_VALUEX))
        OnValueX();
    else if (IsOutlet(sOutlet, IDC_INTERPCALC_APPEARANCE_BN))
        OnAppearance();
}
