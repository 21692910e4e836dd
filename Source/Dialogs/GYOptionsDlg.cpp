/*
 * Edits one y axis record through controls whose IDs come from m_Outlets, so that a derived dialog
 * can run the same code on other controls. SetUp fills them, the handlers keep typed limits per
 * scale, and OnOK reads the traces, then the rest through ReadAxis, and validates the record.
 */
#include "Dialogs/GYOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Dialogs/GGraphOptionsOutlets.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"
#include "Graphs/SGraphRanges.h"

#include <cmath>

namespace
{
using C = GGraphOptionsControls;
} // namespace

GYOptionsDlg::SOutlets GYOptionsDlg::DefaultOutlets()
{
    // The order is that of the members of SOutlets. All of them are GControlIDs, so two swapped
    // entries would compile and drive the wrong controls.
    return {IDC_YAXIS_AUTOSCALE_COMBO, IDC_YAXIS_MIN_ED, IDC_YAXIS_MAX_ED,
            IDC_YAXIS_LOG_CB,          IDC_YAXIS_DATA_BROWSER, IDC_YAXIS_LABEL_ED};
}

void GYOptionsDlg::Initialize(GControlHost* pDialog, SYAxis* pRecord)
{
    SetUp(pDialog, pRecord);
}

void GYOptionsDlg::SetUp(GControlHost* pDialog, SYAxis* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    SYAxis& y = *pRecord;
    C::FillBrowser(pDialog, m_Outlets.m_nBrowser, C::DataSetsFor(y.m_sBaseColumnNameWithUnits), y.m_bTraceIDsSet,
                   y.m_traceIDs);
    C::SetAutoscale(pDialog, m_Outlets.m_nAutoscale, L"IDSX_AUTOSCALE_0", L"IDSX_AUTOSCALE_LAST", y.m_bAutoscaleSet,
                    y.m_nAutoscale);
    if (y.m_bMinSet)
        C::SetText(pDialog, m_Outlets.m_nMin, C::Formatted(y.m_fMin, y.m_displayFormat));
    if (y.m_bMaxSet)
        C::SetText(pDialog, m_Outlets.m_nMax, C::Formatted(y.m_fMax, y.m_displayFormat));
    // Filled before the user can switch the scale, since OnLogYAxis shows these members.
    C::KeepLimits(y.m_bLog, y.m_fMin, y.m_fMax, &m_fLinearMin, &m_fLinearMax, &m_fLogMin, &m_fLogMax);
    // Reads the choice back from the autoscale control, so it must follow SetAutoscale.
    EnableYAxisMinMax();
    if (y.m_bLabelSet)
        C::SetText(pDialog, m_Outlets.m_nLabel, y.m_sLabel);
    C::TriStateSet(pDialog, m_Outlets.m_nLog, y.m_bLogSet, y.m_bLog);
}

void GYOptionsDlg::EnableYAxisMinMax()
{
    const int32_t nChoice = C::Selection(m_pDialogController, m_Outlets.m_nAutoscale);
    const bool bManual = nChoice == kAutoscaleManual || nChoice == kAutoscaleLargerOnly;
    C::Enable(m_pDialogController, m_Outlets.m_nMin, bManual);
    C::Enable(m_pDialogController, m_Outlets.m_nMax, bManual);
}

void GYOptionsDlg::OnLogYAxis()
{
    SYAxis& y = *m_pRecord;
    // The box is read first, so the fields below show the limits of the scale just chosen; those
    // of the other scale stay in their members.
    C::TriStateGet(m_pDialogController, m_Outlets.m_nLog, &y.m_bLogSet, &y.m_bLog);
    C::SetText(m_pDialogController, m_Outlets.m_nMin, C::Plain(y.m_bLog ? m_fLogMin : m_fLinearMin));
    C::SetText(m_pDialogController, m_Outlets.m_nMax, C::Plain(y.m_bLog ? m_fLogMax : m_fLinearMax));
}

// Replaces the limit of the scale in use alone; the record's own minimum takes the text on OK.
void GYOptionsDlg::OnYAxisMin()
{
    SYAxis& y = *m_pRecord;
    (y.m_bLog ? m_fLogMin : m_fLinearMin) =
        C::Parse(C::Text(m_pDialogController, m_Outlets.m_nMin), y.m_displayFormat, y.m_fMin);
}

void GYOptionsDlg::OnYAxisMax()
{
    SYAxis& y = *m_pRecord;
    (y.m_bLog ? m_fLogMax : m_fLinearMax) =
        C::Parse(C::Text(m_pDialogController, m_Outlets.m_nMax), y.m_displayFormat, y.m_fMax);
}

void GYOptionsDlg::ReadAxis(bool bMissingTraceClears)
{
    GControlHost* pDialog = m_pDialogController;
    SYAxis& y = *m_pRecord;
    C::GetSelection(pDialog, m_Outlets.m_nAutoscale, &y.m_bAutoscaleSet, &y.m_nAutoscale);
    y.m_fMin = C::Parse(C::Text(pDialog, m_Outlets.m_nMin), y.m_displayFormat, y.m_fMin);
    // A limit that came out infinite or NaN is marked as not set.
    y.m_bMinSet = std::isfinite(y.m_fMin);
    y.m_fMax = C::Parse(C::Text(pDialog, m_Outlets.m_nMax), y.m_displayFormat, y.m_fMax);
    y.m_bMaxSet = std::isfinite(y.m_fMax);
    y.m_sLabel = C::Text(pDialog, m_Outlets.m_nLabel);
    C::TriStateGet(pDialog, m_Outlets.m_nLog, &y.m_bLogSet, &y.m_bLog);
    // Tested just for a logarithmic axis with traces; otherwise m_bColumnsNumeric keeps its value.
    if (y.m_bLog && !y.m_traceIDs.empty())
        y.m_bColumnsNumeric = C::TracesAllowLog(y.m_traceIDs, bMissingTraceClears);
}

bool GYOptionsDlg::OnOK()
{
    SYAxis& y = *m_pRecord;
    // The traces come first, because ReadAxis tests them for a logarithmic scale.
    C::ReadBrowser(m_pDialogController, m_Outlets.m_nBrowser, &y.m_bTraceIDsSet, &y.m_traceIDs);
    ReadAxis(true);
    // The record is already changed here, whether or not it is accepted; 0 means accepted.
    return GUIGraphCartesian::ValidateYAxisDlgOptions(y) == 0;
}

void GYOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(4));
}

void GYOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    // Typing a label just marks it as set; ReadAxis takes the text on OK.
    if (IsOutlet(sOutlet, m_Outlets.m_nAutoscale))
        EnableYAxisMinMax();
    else if (IsOutlet(sOutlet, m_Outlets.m_nLog))
        OnLogYAxis();
    else if (IsOutlet(sOutlet, m_Outlets.m_nMin))
        OnYAxisMin();
    else if (IsOutlet(sOutlet, m_Outlets.m_nMax))
        OnYAxisMax();
    else if (IsOutlet(sOutlet, m_Outlets.m_nLabel))
        m_pRecord->m_bLabelSet = true;
}
