/*
 * Edits one x axis record through the controls of a window. Initialize fills the controls, the
 * handlers keep typed limits in members of their own for the linear and the logarithmic scale, and
 * OnOK reads the controls into the record and has it validated. The autoscale choice drives the
 * rest: EnableXAxisMinMax turns the minimum field into a width for a strip chart and back into a
 * limit for the others. While the dialog writes into the limit fields m_bGate is closed, so its
 * own text is not taken for typing.
 */
#include "Dialogs/GXOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/QBXResourceStrings.h"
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

bool IsManual(int32_t nChoice)
{
    return nChoice == kAutoscaleManual || nChoice == kAutoscaleLargerOnly;
}
} // namespace

void GXOptionsDlg::Initialize(GControlHost* pDialog, SXAxis* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    SXAxis& x = *pRecord;
    GDialogs::OSSetDropDownUnicodeStrings(pDialog, IDC_XAXIS_COLUMN, x.m_columnNames,
                                          x.m_bColumnSet ? x.m_sColumnNameWithUnits : cppstring(), -1, false);
    // No column set must show as no choice, so the selection is cleared rather than left on an
    // entry of the list.
    if (!x.m_bColumnSet)
        GDialogs::OSSetSelection(pDialog, IDC_XAXIS_COLUMN, -1, false);
    // The kept limits and the autoscale choice must both be in place before EnableXAxisMinMax,
    // which writes the fields from the former and reads the latter back from its control.
    C::KeepLimits(x.m_bLog, x.m_fMin, x.m_fMax, &m_fLinearMin, &m_fLinearMax, &m_fLogMin, &m_fLogMax);
    // For a choice other than a strip chart the linear span serves as the width to start from:
    // limits of 2 and 12 give 10, and so do 12 and 2.
    m_fWidth = x.m_nAutoscale == kAutoscaleStripChart ? x.m_fStripChartWidth : std::fabs(m_fLinearMax - m_fLinearMin);
    C::SetAutoscale(pDialog, IDC_XAXIS_AUTOSCALE, L"IDSX_AUTOSCALE_SC_0", L"IDSX_AUTOSCALE_SC_LAST", x.m_bAutoscaleSet,
                    x.m_nAutoscale);
    EnableXAxisMinMax();
    SetRotatedAngleComboBox();
    // Comes after EnableXAxisMinMax, which for a strip chart runs OnLogXAxis and so may change
    // x.m_bLog.
    C::TriStateSet(pDialog, IDC_XAXIS_LOG_CB, x.m_bLogSet, x.m_bLog);
    C::TriStateSet(pDialog, IDC_XAXIS_SHOW_ALL_CB, x.m_bShowAllValuesAsMajorTicksSet, x.m_bShowAllValuesAsMajorTicks);
    C::Enable(pDialog, IDC_XAXIS_SHOW_ALL_CB, !x.m_bLog);
}

void GXOptionsDlg::SetRotatedAngleComboBox()
{
    C::SetAngles(m_pDialogController, IDC_XAXIS_ROTATED_ANGLE_COMBO, m_pRecord->m_bTicksRotatedAngleSet,
                 m_pRecord->m_fTicksRotatedAngle);
}

void GXOptionsDlg::EnableXAxisMinMax()
{
    GControlHost* pDialog = m_pDialogController;
    SXAxis& x = *m_pRecord;
    // Stored at once and not on OK, since OnLogXAxis goes by it.
    x.m_nAutoscale = C::Selection(pDialog, IDC_XAXIS_AUTOSCALE);
    const bool bFields = IsManual(x.m_nAutoscale) || x.m_nAutoscale == kAutoscaleStripChart;
    C::Enable(pDialog, IDC_XAXIS_MIN, bFields);
    C::Enable(pDialog, IDC_XAXIS_MAX, bFields);
    // A handler run by the writes below would take the shown text, perhaps rounded by the display
    // format, back into the kept limits.
    m_bGate = false;
    if (x.m_nAutoscale == kAutoscaleStripChart)
    {
        C::SetText(pDialog, IDC_XAXIS_MIN_TEXT, QBXResourceStrings::StringValueForKey(L"IDSX_WIDTH_LABEL"));
        GDialogs::OSShowControl(pDialog, IDC_XAXIS_MAX, false);
        GDialogs::OSShowControl(pDialog, IDC_XAXIS_MAX_TEXT, false);
        C::SetText(pDialog, IDC_XAXIS_MIN, C::Plain(m_fWidth));
        m_bGate = true;
        // The box is switched off first, and OnLogXAxis then reads it into the record. With the
        // box off and a strip chart chosen, that handler leaves the width in the minimum field
        // alone.
        C::TriStateSet(pDialog, IDC_XAXIS_LOG_CB, x.m_bLogSet, false);
        C::Enable(pDialog, IDC_XAXIS_LOG_CB, false);
        OnLogXAxis();
        return;
    }
    C::SetText(pDialog, IDC_XAXIS_MIN_TEXT, QBXResourceStrings::StringValueForKey(L"IDSX_LEFT_LABEL"));
    C::SetText(pDialog, IDC_XAXIS_MAX_TEXT, QBXResourceStrings::StringValueForKey(L"IDSX_RIGHT_LABEL"));
    GDialogs::OSShowControl(pDialog, IDC_XAXIS_MAX, true);
    GDialogs::OSShowControl(pDialog, IDC_XAXIS_MAX_TEXT, true);
    C::Enable(pDialog, IDC_XAXIS_LOG_CB, true);
    // A limit that is not set leaves its field as it is.
    if (x.m_bMinSet)
        C::SetText(pDialog, IDC_XAXIS_MIN, C::Formatted(x.m_bLog ? m_fLogMin : m_fLinearMin, x.m_displayFormat));
    if (x.m_bMaxSet)
        C::SetText(pDialog, IDC_XAXIS_MAX, C::Formatted(x.m_bLog ? m_fLogMax : m_fLinearMax, x.m_displayFormat));
    m_bGate = true;
}

void GXOptionsDlg::OnLogXAxis()
{
    GControlHost* pDialog = m_pDialogController;
    SXAxis& x = *m_pRecord;
    C::TriStateGet(pDialog, IDC_XAXIS_LOG_CB, &x.m_bLogSet, &x.m_bLog);
    m_bGate = false;
    if (x.m_bLog)
    {
        // Showing all values as major ticks is not offered on a logarithmic scale, so its box is
        // cleared here and disabled below.
        C::TriStateSet(pDialog, IDC_XAXIS_SHOW_ALL_CB, x.m_bShowAllValuesAsMajorTicksSet, false);
        C::SetText(pDialog, IDC_XAXIS_MIN, C::Plain(m_fLogMin));
        C::SetText(pDialog, IDC_XAXIS_MAX, C::Plain(m_fLogMax));
    }
    else if (x.m_nAutoscale != kAutoscaleStripChart)
    {
        C::SetText(pDialog, IDC_XAXIS_MIN, C::Plain(m_fLinearMin));
        C::SetText(pDialog, IDC_XAXIS_MAX, C::Plain(m_fLinearMax));
    }
    m_bGate = true;
    C::Enable(pDialog, IDC_XAXIS_SHOW_ALL_CB, !x.m_bLog);
}

// Stores the typed number for the scale in use and leaves the other scale's alone. Typing 10 with
// the log box on sets m_fLogMin, and switching the box off shows m_fLinearMin again.
void GXOptionsDlg::OnXAxisMin()
{
    if (!m_bGate)
        return;
    SXAxis& x = *m_pRecord;
    const double fValue = C::Parse(C::Text(m_pDialogController, IDC_XAXIS_MIN), x.m_displayFormat, x.m_fMin);
    if (C::Selection(m_pDialogController, IDC_XAXIS_AUTOSCALE) == kAutoscaleStripChart)
        m_fWidth = fValue;
    else
        (x.m_bLog ? m_fLogMin : m_fLinearMin) = fValue;
}

void GXOptionsDlg::OnXAxisMax()
{
    if (!m_bGate)
        return;
    SXAxis& x = *m_pRecord;
    (x.m_bLog ? m_fLogMax : m_fLinearMax) =
        C::Parse(C::Text(m_pDialogController, IDC_XAXIS_MAX), x.m_displayFormat, x.m_fMax);
}

bool GXOptionsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    SXAxis& x = *m_pRecord;
    const int32_t nColumn = C::Selection(pDialog, IDC_XAXIS_COLUMN);
    // Without a selection the index is -1, and the record keeps its old name, marked as not set.
    x.m_bColumnSet = nColumn >= 0 && static_cast<std::size_t>(nColumn) < x.m_columnNames.size();
    if (x.m_bColumnSet)
        x.m_sColumnNameWithUnits = x.m_columnNames[static_cast<std::size_t>(nColumn)];
    // Read before the minimum field, whose text is a width or a limit depending on this choice.
    C::GetSelection(pDialog, IDC_XAXIS_AUTOSCALE, &x.m_bAutoscaleSet, &x.m_nAutoscale);
    const cppstring sMin = C::Text(pDialog, IDC_XAXIS_MIN);
    if (x.m_nAutoscale == kAutoscaleStripChart)
        x.m_fStripChartWidth = C::ReadPlain(sMin);
    else
        x.m_fMin = C::Parse(sMin, x.m_displayFormat, x.m_fMin);
    // An infinite or NaN limit counts as not set.
    x.m_bMinSet = std::isfinite(x.m_fMin);
    x.m_fMax = C::Parse(C::Text(pDialog, IDC_XAXIS_MAX), x.m_displayFormat, x.m_fMax);
    x.m_bMaxSet = std::isfinite(x.m_fMax);
    const cppstring sAngle = C::Text(pDialog, IDC_XAXIS_ROTATED_ANGLE_COMBO);
    // An empty angle field leaves the record's angle as it was.
    if (!sAngle.empty())
    {
        x.m_bTicksRotatedAngleSet = true;
        x.m_fTicksRotatedAngle = C::ReadPlain(sAngle);
    }
    C::TriStateGet(pDialog, IDC_XAXIS_SHOW_ALL_CB, &x.m_bShowAllValuesAsMajorTicksSet, &x.m_bShowAllValuesAsMajorTicks);
    C::TriStateGet(pDialog, IDC_XAXIS_LOG_CB, &x.m_bLogSet, &x.m_bLog);
    if (x.m_bLog)
        x.m_bColumnsNumeric = C::ColumnAllowsLog(x.m_sColumnNameWithUnits);
    // The record has been written by now, even when validation refuses it with a value other than
    // 0.
    return GUIGraphCartesian::ValidateXAxisDlgOptions(x) == 0;
}

void GXOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(3));
}

void GXOptionsDlgHost::OnControlAction(const std::string& sOutlet)
{
    // The angle and show-all controls are just marked as set here; OnOK reads their values.
    SXAxis& x = *m_Dialog.m_pRecord;
    if (IsOutlet(sOutlet, IDC_XAXIS_AUTOSCALE))
        m_Dialog.EnableXAxisMinMax();
    else if (IsOutlet(sOutlet, IDC_XAXIS_LOG_CB))
        m_Dialog.OnLogXAxis();
    else if (IsOutlet(sOutlet, IDC_XAXIS_MIN))
        m_Dialog.OnXAxisMin();
    else if (IsOutlet(sOutlet, IDC_XAXIS_MAX))
        m_Dialog.OnXAxisMax();
    else if (IsOutlet(sOutlet, IDC_XAXIS_ROTATED_ANGLE_COMBO))
        x.m_bTicksRotatedAngleSet = true;
    else if (IsOutlet(sOutlet, IDC_XAXIS_SHOW_ALL_CB))
        x.m_bShowAllValuesAsMajorTicksSet = true;
}
