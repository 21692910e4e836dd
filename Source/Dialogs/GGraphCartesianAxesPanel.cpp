/*
 * Fills the dialog's axes page from the options record, keeps it consistent while the user works,
 * and reads it back at the end. Initialize must run first and SetControls second, because the
 * handlers work through the stored dialog and record pointers. OnControlAction then routes each
 * control's action to its handler, and GetControls makes the final pass. Some handlers already
 * write flags, scale choices and column lists into the record while the page is open. Typed limits
 * wait in the panel's linear and log pairs, so a log box can swap which pair the fields show.
 */
#include "Dialogs/GGraphCartesianAxesPanel.h"

#include "App/Services/GHelp.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Dialogs/GGraphOptionsOutlets.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"
#include "Graphs/SGraphRanges.h"

#include <cmath>

namespace
{
using C = GGraphOptionsControls;

// The two choices under which the user's own limits count, so the limit fields are enabled for
// them. The strip chart is left out because its single field holds a width, and callers test for
// it separately.
bool IsManual(int32_t nChoice)
{
    return nChoice == kAutoscaleManual || nChoice == kAutoscaleLargerOnly;
}

// A field read into a limit. A limit the graphs did not agree on stays unknown while its field is empty:
// the field shows nothing for it, and reading nothing must not make the first graph's value everyone's.
void ReadLimit(GControlHost* pDialog, GControlID nID, const SColumnUserDisplayFormat& format, bool* pKnown,
               double* pValue)
{
    // Four cases: unknown and empty leaves both outputs alone; unknown with a readable 5 stores 5
    // and makes the limit known; unknown with a result that is not finite stays unknown; an
    // already known limit is parsed whatever the field holds and stays known.
    const cppstring sText = C::Text(pDialog, nID);
    if (!*pKnown && sText.empty())
        return;
    *pValue = C::Parse(sText, format, *pValue);
    // A known flag is not cleared here, so a limit can only go from unknown to known.
    if (!*pKnown)
        *pKnown = std::isfinite(*pValue);
}

} // namespace

// Only stores the pointers and adjusts formats; no control is touched until SetControls. The
// record is dereferenced at once, so it must not be null, and it must outlive the panel's use
// because the handlers write straight into it.
void GGraphCartesianAxesPanel::Initialize(GControlHost* pDialog, SCartesianAxesOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    SYAxis& y = pRecord->m_yAxis;
    SYAxis& r = pRecord->m_doubleYAxis;
    // The left format has to be settled before the right axis may copy it. With both trace lists
    // known and empty, the right axis therefore also ends up with precision 7.
    if (y.m_bTraceIDsSet && y.m_traceIDs.empty())
        y.m_displayFormat.m_nPrecision = 7;
    // A right axis without traces has no format of its own: its limits show as the left axis's do.
    if (r.m_bTraceIDsSet && r.m_traceIDs.empty())
        r.m_displayFormat = y.m_displayFormat;
}

// The order matters: the Enable methods read the combos and boxes back, some of them into the
// record, so each control must be filled before the method that reads it runs.
void GGraphCartesianAxesPanel::SetControls()
{
    GControlHost* pDialog = m_pDialogController;
    SXAxis& x = m_pRecord->m_xAxis;
    SYAxis& y = m_pRecord->m_yAxis;
    SYAxis& r = m_pRecord->m_doubleYAxis;

    GDialogs::OSSetDropDownUnicodeStrings(pDialog, IDC_AXISOPTIONS_XAXIS_COLUMN_COMBO, x.m_columnNames,
                                          x.m_bColumnSet ? x.m_sColumnNameWithUnits : cppstring(), -1, false);
    // Graphs with different x columns show no selection. The -1 is what SetYAxisDataBrowsers and
    // GetControls later take as "no column".
    if (!x.m_bColumnSet)
        GDialogs::OSSetSelection(pDialog, IDC_AXISOPTIONS_XAXIS_COLUMN_COMBO, -1, false);

    // The pairs must be filled before EnableXAxisMinMax, which shows limits from them and not from
    // the record.
    C::KeepLimits(x.m_bLog, x.m_fMin, x.m_fMax, &m_fXLinearMin, &m_fXLinearMax, &m_fXLogMin, &m_fXLogMax);
    // Outside strip chart mode the linear range gives the starting width, so switching to a strip
    // chart has something to show. Limits 2 and 10 give 8, and so do the reversed limits 10 and 2.
    m_fXWidth = x.m_nAutoscale == kAutoscaleStripChart ? x.m_fStripChartWidth : std::fabs(m_fXLinearMax - m_fXLinearMin);
    // Must precede EnableXAxisMinMax, which copies the combo's selection into the record; run
    // earlier, it would overwrite the record's choice with that of an unfilled combo.
    C::SetAutoscale(pDialog, IDC_AXISOPTIONS_XAXIS_AUTOSCALE_COMBO, L"IDSX_AUTOSCALE_SC_0", L"IDSX_AUTOSCALE_SC_LAST",
                    x.m_bAutoscaleSet, x.m_nAutoscale);
    // The x log box is also read back into the record, by XLogChanged inside EnableXAxisMinMax, so
    // it has to show the record's state before that call.
    C::TriStateSet(pDialog, IDC_AXISOPTIONS_XAXIS_LOG_CB, x.m_bLogSet, x.m_bLog);
    C::TriStateSet(pDialog, IDC_AXISOPTIONS_YAXIS_LOG_CB, y.m_bLogSet, y.m_bLog);
    C::TriStateSet(pDialog, IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB, r.m_bLogSet, r.m_bLog);
    EnableXAxisMinMax();
    SetRotatedAngleComboBox();
    C::TriStateSet(pDialog, IDC_AXISOPTIONS_XAXIS_SHOW_ALL_CB, x.m_bShowAllValuesAsMajorTicksSet,
                   x.m_bShowAllValuesAsMajorTicks);
    if (x.m_bLog)
    {
        C::Enable(pDialog, IDC_AXISOPTIONS_XAXIS_SHOW_ALL_CB, false);
        C::Enable(pDialog, IDC_AXISOPTIONS_XAXIS_ROTATED_COMBO, false);
    }

    C::KeepLimits(y.m_bLog, y.m_fMin, y.m_fMax, &m_fYLinearMin, &m_fYLinearMax, &m_fYLogMin, &m_fYLogMax);
    // A label or limit that the graphs do not share is not written, so its field shows no single
    // graph's value as if it were common to them.
    if (y.m_bLabelSet)
        C::SetText(pDialog, IDC_AXISOPTIONS_YLABEL_ED, y.m_sLabel);
    C::SetAutoscale(pDialog, IDC_AXISOPTIONS_YAXIS_AUTOSCALE_COMBO, L"IDSX_AUTOSCALE_0", L"IDSX_AUTOSCALE_LAST",
                    y.m_bAutoscaleSet, y.m_nAutoscale);
    if (y.m_bMinSet)
        C::SetText(pDialog, IDC_AXISOPTIONS_YAXIS_MIN_ED, C::Formatted(y.m_fMin, y.m_displayFormat));
    if (y.m_bMaxSet)
        C::SetText(pDialog, IDC_AXISOPTIONS_YAXIS_MAX_ED, C::Formatted(y.m_fMax, y.m_displayFormat));
    EnableYAxisMinMax();

    // The box comes first because EnableDoubleYAxisControls decides by it. The browsers are filled
    // after that call, since it clears the right browser's checks when the axis is off.
    C::TriStateSet(pDialog, IDC_AXISOPTIONS_DOUBLEYAXIS_CB, r.m_bDoubleYAxisSet, r.m_bDoubleYAxis);
    EnableDoubleYAxisControls();
    SetYAxisDataBrowsers();

    C::KeepLimits(r.m_bLog, r.m_fMin, r.m_fMax, &m_fRightLinearMin, &m_fRightLinearMax, &m_fRightLogMin,
               &m_fRightLogMax);
    if (r.m_bLabelSet)
        C::SetText(pDialog, IDC_AXISOPTIONS_DOUBLE_YLABEL_ED, r.m_sLabel);
    C::SetAutoscale(pDialog, IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO, L"IDSX_AUTOSCALE_0",
                    L"IDSX_AUTOSCALE_LAST", r.m_bAutoscaleSet, r.m_nAutoscale);
    if (r.m_bMinSet)
        C::SetText(pDialog, IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED, C::Formatted(r.m_fMin, r.m_displayFormat));
    if (r.m_bMaxSet)
        C::SetText(pDialog, IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED, C::Formatted(r.m_fMax, r.m_displayFormat));
    // EnableDoubleYAxisControls has already run this once, but before the right autoscale combo
    // was filled; only now does the combo hold the choice that decides about the limit fields.
    EnableDoubleYAxisMinMax();
}

// Arranges the x fields for the chosen autoscale mode. It runs on filling the page and on each
// change of the combo, and the record's mode follows the combo at once because XLogChanged depends
// on it.
void GGraphCartesianAxesPanel::EnableXAxisMinMax()
{
    GControlHost* pDialog = m_pDialogController;
    SXAxis& x = m_pRecord->m_xAxis;
    x.m_nAutoscale = C::Selection(pDialog, IDC_AXISOPTIONS_XAXIS_AUTOSCALE_COMBO);
    const bool bFields = IsManual(x.m_nAutoscale) || x.m_nAutoscale == kAutoscaleStripChart;
    C::Enable(pDialog, IDC_AXISOPTIONS_XAXIS_MIN_ED, bFields);
    C::Enable(pDialog, IDC_AXISOPTIONS_XAXIS_MAX_ED, bFields);
    // A strip chart reuses the min field for its width, so the caption changes and the max field
    // with its caption disappears.
    if (x.m_nAutoscale == kAutoscaleStripChart)
    {
        C::SetText(pDialog, IDC_AXISOPTIONS_XAXIS_MIN_TEXT, QBXResourceStrings::StringValueForKey(L"IDSX_WIDTH_LABEL"));
        GDialogs::OSShowControl(pDialog, IDC_AXISOPTIONS_XAXIS_MAX_ED, false);
        GDialogs::OSShowControl(pDialog, IDC_AXISOPTIONS_XAXIS_MAX_TEXT, false);
        // The gate keeps OnXAxisMin from taking the panel's own text for the user's typing.
        m_bGate = false;
        C::SetText(pDialog, IDC_AXISOPTIONS_XAXIS_MIN_ED, C::Plain(m_fXWidth));
        m_bGate = true;
        // The log box is passed false and locked while a strip chart is chosen. XLogChanged then
        // reads the box into the record and updates the tick controls; it leaves the width in the
        // min field alone because the mode is already stored.
        C::TriStateSet(pDialog, IDC_AXISOPTIONS_XAXIS_LOG_CB, x.m_bLogSet, false);
        C::Enable(pDialog, IDC_AXISOPTIONS_XAXIS_LOG_CB, false);
        XLogChanged(false);
        return;
    }
    C::SetText(pDialog, IDC_AXISOPTIONS_XAXIS_MIN_TEXT, QBXResourceStrings::StringValueForKey(L"IDSX_LEFT_LABEL"));
    C::SetText(pDialog, IDC_AXISOPTIONS_XAXIS_MAX_TEXT, QBXResourceStrings::StringValueForKey(L"IDSX_RIGHT_LABEL"));
    GDialogs::OSShowControl(pDialog, IDC_AXISOPTIONS_XAXIS_MAX_ED, true);
    GDialogs::OSShowControl(pDialog, IDC_AXISOPTIONS_XAXIS_MAX_TEXT, true);
    C::Enable(pDialog, IDC_AXISOPTIONS_XAXIS_LOG_CB, true);
    // Must come before the formatted writes below. XLogChanged may put plain numbers into the
    // fields, and the later writes replace them with the column's display format.
    XLogChanged(false);
    m_bGate = false;
    // Each limit is judged by itself: with a shared minimum and differing maxima, only the left
    // field is written.
    if (x.m_bMinSet)
        C::SetText(pDialog, IDC_AXISOPTIONS_XAXIS_MIN_ED,
                   C::Formatted(x.m_bLog ? m_fXLogMin : m_fXLinearMin, x.m_displayFormat));
    if (x.m_bMaxSet)
        C::SetText(pDialog, IDC_AXISOPTIONS_XAXIS_MAX_ED,
                   C::Formatted(x.m_bLog ? m_fXLogMax : m_fXLinearMax, x.m_displayFormat));
    m_bGate = true;
}

void GGraphCartesianAxesPanel::OnXAxisAutoscale()
{
    EnableXAxisMinMax();
}

void GGraphCartesianAxesPanel::SetRotatedAngleComboBox()
{
    const SXAxis& x = m_pRecord->m_xAxis;
    C::SetAngles(m_pDialogController, IDC_AXISOPTIONS_XAXIS_ROTATED_COMBO, x.m_bTicksRotatedAngleSet,
                 x.m_fTicksRotatedAngle);
}

// Writes both x fields without the column's display format, with the gate closed so that
// OnXAxisMin and OnXAxisMax do not parse the text back into the pairs. The gate is opened at the
// end whatever it was before, so a caller must not rely on it staying closed across this call.
void GGraphCartesianAxesPanel::ShowXLimitsPlainly(double fMin, double fMax)
{
    m_bGate = false;
    C::SetText(m_pDialogController, IDC_AXISOPTIONS_XAXIS_MIN_ED, C::Plain(fMin));
    C::SetText(m_pDialogController, IDC_AXISOPTIONS_XAXIS_MAX_ED, C::Plain(fMax));
    m_bGate = true;
}

void GGraphCartesianAxesPanel::OnLogXAxis()
{
    XLogChanged(true);
}

// Brings the record, the limit fields and the tick controls in line with the x log box. With
// bClick false it only follows a state set by the panel; with true it first lets the click settle
// a mixed box.
void GGraphCartesianAxesPanel::XLogChanged(bool bClick)
{
    GControlHost* pDialog = m_pDialogController;
    SXAxis& x = m_pRecord->m_xAxis;
    // The click has to be handled before the box is read, since the read below takes the state the
    // click leaves.
    if (bClick)
        GDialogs::OSTriStateOnClick(pDialog, IDC_AXISOPTIONS_XAXIS_LOG_CB, &x.m_bLogSet);
    C::TriStateGet(pDialog, IDC_AXISOPTIONS_XAXIS_LOG_CB, &x.m_bLogSet, &x.m_bLog);
    // Without the user's click the fields of limits the graphs do not share stay empty.
    const bool bShowLimits = bClick || (x.m_bMinSet && x.m_bMaxSet);
    if (x.m_bLog)
    {
        // A logarithmic axis has neither the all-values ticks nor rotated labels, so both are
        // reset here and disabled below.
        C::TriStateSet(pDialog, IDC_AXISOPTIONS_XAXIS_SHOW_ALL_CB, x.m_bShowAllValuesAsMajorTicksSet, false);
        if (bShowLimits)
            ShowXLimitsPlainly(m_fXLogMin, m_fXLogMax);
        // The angle is reset in the record because SetRotatedAngleComboBox shows the record's
        // value. The former angle is not kept, so switching back to linear does not bring it back.
        x.m_fTicksRotatedAngle = 0;
        SetRotatedAngleComboBox();
    }
    else if (x.m_nAutoscale != kAutoscaleStripChart && bShowLimits)
    {
        // Strip chart mode is kept out of this branch because the min field would lose its width
        // to the linear minimum.
        ShowXLimitsPlainly(m_fXLinearMin, m_fXLinearMax);
    }
    C::Enable(pDialog, IDC_AXISOPTIONS_XAXIS_SHOW_ALL_CB, !x.m_bLog);
    C::Enable(pDialog, IDC_AXISOPTIONS_XAXIS_ROTATED_COMBO, !x.m_bLog);
}

// Stores what the user typed in the slot the field currently stands for: the log or linear minimum
// in a manual mode, the width for a strip chart, nothing in other modes. With a manual mode and
// the log box on, typing 10 changes m_fXLogMin and leaves m_fXLinearMin as it was.
void GGraphCartesianAxesPanel::OnXAxisMin()
{
    if (!m_bGate)
        return;
    SXAxis& x = m_pRecord->m_xAxis;
    const int32_t nChoice = C::Selection(m_pDialogController, IDC_AXISOPTIONS_XAXIS_AUTOSCALE_COMBO);
    const cppstring sText = C::Text(m_pDialogController, IDC_AXISOPTIONS_XAXIS_MIN_ED);
    const double fValue = C::Parse(sText, x.m_displayFormat, x.m_fMin);
    if (IsManual(nChoice))
        (x.m_bLog ? m_fXLogMin : m_fXLinearMin) = fValue;
    else if (nChoice == kAutoscaleStripChart)
        m_fXWidth = C::ReadPlain(sText);
}

// This field never stands for a width, so the log flag alone picks the slot.
void GGraphCartesianAxesPanel::OnXAxisMax()
{
    if (!m_bGate)
        return;
    SXAxis& x = m_pRecord->m_xAxis;
    (x.m_bLog ? m_fXLogMax : m_fXLinearMax) =
        C::Parse(C::Text(m_pDialogController, IDC_AXISOPTIONS_XAXIS_MAX_ED), x.m_displayFormat, x.m_fMax);
}

// Updates only the pair of the current scale; the record's own limit is not written until
// GetControls. There is no gate here, as m_bGate covers the x fields only.
void GGraphCartesianAxesPanel::OnYAxisMin()
{
    SYAxis& y = m_pRecord->m_yAxis;
    (y.m_bLog ? m_fYLogMin : m_fYLinearMin) =
        C::Parse(C::Text(m_pDialogController, IDC_AXISOPTIONS_YAXIS_MIN_ED), y.m_displayFormat, y.m_fMin);
}

void GGraphCartesianAxesPanel::OnYAxisMax()
{
    SYAxis& y = m_pRecord->m_yAxis;
    (y.m_bLog ? m_fYLogMax : m_fYLinearMax) =
        C::Parse(C::Text(m_pDialogController, IDC_AXISOPTIONS_YAXIS_MAX_ED), y.m_displayFormat, y.m_fMax);
}

// Works as the left axis does, with the right axis's own format, log flag and pair.
void GGraphCartesianAxesPanel::OnDoubleYAxisMin()
{
    SYAxis& r = m_pRecord->m_doubleYAxis;
    (r.m_bLog ? m_fRightLogMin : m_fRightLinearMin) =
        C::Parse(C::Text(m_pDialogController, IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED), r.m_displayFormat, r.m_fMin);
}

void GGraphCartesianAxesPanel::OnDoubleYAxisMax()
{
    SYAxis& r = m_pRecord->m_doubleYAxis;
    (r.m_bLog ? m_fRightLogMax : m_fRightLinearMax) =
        C::Parse(C::Text(m_pDialogController, IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED), r.m_displayFormat, r.m_fMax);
}

// Swaps the left fields to the pair of the newly chosen scale. With 0 to 100 kept for linear and 1
// to 1000 for log, ticking shows 1 and 1000, and unticking shows 0 and 100 again.
void GGraphCartesianAxesPanel::OnLogYAxis()
{
    GControlHost* pDialog = m_pDialogController;
    SYAxis& y = m_pRecord->m_yAxis;
    GDialogs::OSTriStateOnClick(pDialog, IDC_AXISOPTIONS_YAXIS_LOG_CB, &y.m_bLogSet);
    // The flag must be updated before the fields are written: should a write reach OnYAxisMin or
    // OnYAxisMax, the value then goes to the pair it came from.
    C::TriStateGet(pDialog, IDC_AXISOPTIONS_YAXIS_LOG_CB, &y.m_bLogSet, &y.m_bLog);
    C::SetText(pDialog, IDC_AXISOPTIONS_YAXIS_MIN_ED, C::Plain(y.m_bLog ? m_fYLogMin : m_fYLinearMin));
    C::SetText(pDialog, IDC_AXISOPTIONS_YAXIS_MAX_ED, C::Plain(y.m_bLog ? m_fYLogMax : m_fYLinearMax));
}

void GGraphCartesianAxesPanel::OnLogRightYAxis()
{
    GControlHost* pDialog = m_pDialogController;
    SYAxis& r = m_pRecord->m_doubleYAxis;
    // Same order as for the left axis: settle the click, read the flag, then show that scale's
    // pair.
    GDialogs::OSTriStateOnClick(pDialog, IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB, &r.m_bLogSet);
    C::TriStateGet(pDialog, IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB, &r.m_bLogSet, &r.m_bLog);
    C::SetText(pDialog, IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED, C::Plain(r.m_bLog ? m_fRightLogMin : m_fRightLinearMin));
    C::SetText(pDialog, IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED, C::Plain(r.m_bLog ? m_fRightLogMax : m_fRightLinearMax));
}

// Also serves as the combo's handler. It goes by the combo and not by the record, whose left
// autoscale choice is updated only in GetControls.
void GGraphCartesianAxesPanel::EnableYAxisMinMax()
{
    const bool bManual = IsManual(C::Selection(m_pDialogController, IDC_AXISOPTIONS_YAXIS_AUTOSCALE_COMBO));
    C::Enable(m_pDialogController, IDC_AXISOPTIONS_YAXIS_MIN_ED, bManual);
    C::Enable(m_pDialogController, IDC_AXISOPTIONS_YAXIS_MAX_ED, bManual);
}

void GGraphCartesianAxesPanel::OnDoubleYAxis()
{
    SYAxis& r = m_pRecord->m_doubleYAxis;
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_AXISOPTIONS_DOUBLEYAXIS_CB, &r.m_bDoubleYAxisSet);
    C::TriStateGet(m_pDialogController, IDC_AXISOPTIONS_DOUBLEYAXIS_CB, &r.m_bDoubleYAxisSet, &r.m_bDoubleYAxis);
    EnableDoubleYAxisControls();
}

// Follows the right axis box, which is read into locals so that the record stays as it is. bOn
// starts false, so the controls stay off unless the box reports the axis as on.
void GGraphCartesianAxesPanel::EnableDoubleYAxisControls()
{
    GControlHost* pDialog = m_pDialogController;
    SYAxis& r = m_pRecord->m_doubleYAxis;
    bool bKnown = false;
    bool bOn = false;
    C::TriStateGet(pDialog, IDC_AXISOPTIONS_DOUBLEYAXIS_CB, &bKnown, &bOn);
    if (!bOn)
    {
        GDialogs::OSSetDataBrowserCheckedIDs(pDialog, IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER, {});
        // Clears the box on screen only; the record's log flag is read from it in GetControls.
        C::TriStateSet(pDialog, IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB, r.m_bLogSet, false);
    }
    C::Enable(pDialog, IDC_AXISOPTIONS_DOUBLE_YLABEL_ED, bOn);
    GDialogs::OSEnableDataBrowser(pDialog, IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER, bOn);
    C::Enable(pDialog, IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO, bOn);
    C::Enable(pDialog, IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB, bOn);
    // The limit fields depend on this box as well as on the autoscale combo, so they are worked
    // out again here.
    EnableDoubleYAxisMinMax();
}

void GGraphCartesianAxesPanel::EnableDoubleYAxisMinMax()
{
    GControlHost* pDialog = m_pDialogController;
    bool bKnown = false;
    bool bOn = false;
    C::TriStateGet(pDialog, IDC_AXISOPTIONS_DOUBLEYAXIS_CB, &bKnown, &bOn);
    // Both conditions are needed: a right axis that is on but scales itself has nothing to type,
    // and a manual choice means nothing while the axis is off.
    const bool bEnabled = bOn && IsManual(C::Selection(pDialog, IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO));
    for (GControlID nID :
         {IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED, IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED, IDC_AXISOPTIONS_DOUBLE_YLABEL_ED_STATIC,
          IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER_STATIC, IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO_STATIC,
          IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED_STATIC, IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED_STATIC})
        C::Enable(pDialog, nID, bEnabled);
}

// Both browsers list the same data sets, those found for the chosen x column, and differ only in
// their checks, which come from the record. Checks not yet read into the record are therefore
// replaced by this call.
void GGraphCartesianAxesPanel::SetYAxisDataBrowsers()
{
    GControlHost* pDialog = m_pDialogController;
    const cppstring sName = C::Selection(pDialog, IDC_AXISOPTIONS_XAXIS_COLUMN_COMBO) >= 0
                                ? C::Text(pDialog, IDC_AXISOPTIONS_XAXIS_COLUMN_COMBO)
                                : cppstring();
    const std::vector<uint64_t> vSets = C::DataSetsFor(sName);
    const SYAxis& y = m_pRecord->m_yAxis;
    const SYAxis& r = m_pRecord->m_doubleYAxis;
    C::FillBrowser(pDialog, IDC_AXISOPTIONS_DATA_BROWSER, vSets, y.m_bTraceIDsSet, y.m_traceIDs);
    C::FillBrowser(pDialog, IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER, vSets, r.m_bTraceIDsSet, r.m_traceIDs);
}

void GGraphCartesianAxesPanel::OnXAxisColumn()
{
    // The checks are read into the record first, because the refill takes them from there;
    // refilling first would lose what the user ticked since the last read.
    GetYAxisColumns();
    GetDoubleYAxisColumns();
    SetYAxisDataBrowsers();
}

void GGraphCartesianAxesPanel::GetYAxisColumns()
{
    SYAxis& y = m_pRecord->m_yAxis;
    C::ReadBrowser(m_pDialogController, IDC_AXISOPTIONS_DATA_BROWSER, &y.m_bTraceIDsSet, &y.m_traceIDs);
}

void GGraphCartesianAxesPanel::GetDoubleYAxisColumns()
{
    SYAxis& r = m_pRecord->m_doubleYAxis;
    C::ReadBrowser(m_pDialogController, IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER, &r.m_bTraceIDsSet, &r.m_traceIDs);
}

// Reads the whole page into the record. Only the limits in the fields go there; the pair of the
// other scale stays in the panel's members.
void GGraphCartesianAxesPanel::GetControls()
{
    GControlHost* pDialog = m_pDialogController;
    SXAxis& x = m_pRecord->m_xAxis;
    SYAxis& y = m_pRecord->m_yAxis;
    SYAxis& r = m_pRecord->m_doubleYAxis;

    const int32_t nColumn = C::Selection(pDialog, IDC_AXISOPTIONS_XAXIS_COLUMN_COMBO);
    // With three names, selections 0 to 2 are accepted, while -1 or 3 marks the column as not set
    // and leaves the former name in place.
    x.m_bColumnSet = nColumn >= 0 && static_cast<std::size_t>(nColumn) < x.m_columnNames.size();
    if (x.m_bColumnSet)
        x.m_sColumnNameWithUnits = x.m_columnNames[static_cast<std::size_t>(nColumn)];
    // Has to be read before the strip chart test below, which goes by the record.
    C::GetSelection(pDialog, IDC_AXISOPTIONS_XAXIS_AUTOSCALE_COMBO, &x.m_bAutoscaleSet, &x.m_nAutoscale);

    if (x.m_nAutoscale == kAutoscaleStripChart)
    {
        const double fWidth = C::ReadPlain(C::Text(pDialog, IDC_AXISOPTIONS_XAXIS_MIN_ED));
        // A width that is not a finite number is dropped, and the record keeps its former one.
        if (std::isfinite(fWidth))
            x.m_fStripChartWidth = fWidth;
    }
    ReadLimit(pDialog, IDC_AXISOPTIONS_XAXIS_MIN_ED, x.m_displayFormat, &x.m_bMinSet, &x.m_fMin);
    ReadLimit(pDialog, IDC_AXISOPTIONS_XAXIS_MAX_ED, x.m_displayFormat, &x.m_bMaxSet, &x.m_fMax);

    const cppstring sAngle = C::Text(pDialog, IDC_AXISOPTIONS_XAXIS_ROTATED_COMBO);
    // An empty angle means the graphs differ and the user chose none, so the record's angle and
    // its flag are left alone.
    if (!sAngle.empty())
    {
        x.m_bTicksRotatedAngleSet = true;
        x.m_fTicksRotatedAngle = C::ReadPlain(sAngle);
    }
    C::TriStateGet(pDialog, IDC_AXISOPTIONS_XAXIS_SHOW_ALL_CB, &x.m_bShowAllValuesAsMajorTicksSet,
                   &x.m_bShowAllValuesAsMajorTicks);

    GetYAxisColumns();
    C::GetSelection(pDialog, IDC_AXISOPTIONS_YAXIS_AUTOSCALE_COMBO, &y.m_bAutoscaleSet, &y.m_nAutoscale);
    ReadLimit(pDialog, IDC_AXISOPTIONS_YAXIS_MIN_ED, y.m_displayFormat, &y.m_bMinSet, &y.m_fMin);
    ReadLimit(pDialog, IDC_AXISOPTIONS_YAXIS_MAX_ED, y.m_displayFormat, &y.m_bMaxSet, &y.m_fMax);
    y.m_sLabel = C::Text(pDialog, IDC_AXISOPTIONS_YLABEL_ED);

    C::TriStateGet(pDialog, IDC_AXISOPTIONS_XAXIS_LOG_CB, &x.m_bLogSet, &x.m_bLog);
    C::TriStateGet(pDialog, IDC_AXISOPTIONS_YAXIS_LOG_CB, &y.m_bLogSet, &y.m_bLog);
    C::TriStateGet(pDialog, IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB, &r.m_bLogSet, &r.m_bLog);
    // Must be read before the block below, which depends on it.
    C::TriStateGet(pDialog, IDC_AXISOPTIONS_DOUBLEYAXIS_CB, &r.m_bDoubleYAxisSet, &r.m_bDoubleYAxis);

    // With the right axis off, its columns, autoscale, limits and label are not read, so the
    // record keeps what it held.
    if (r.m_bDoubleYAxis)
    {
        GetDoubleYAxisColumns();
        C::GetSelection(pDialog, IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO, &r.m_bAutoscaleSet, &r.m_nAutoscale);
        ReadLimit(pDialog, IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED, r.m_displayFormat, &r.m_bMinSet, &r.m_fMin);
        ReadLimit(pDialog, IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED, r.m_displayFormat, &r.m_bMaxSet, &r.m_fMax);
        r.m_sLabel = C::Text(pDialog, IDC_AXISOPTIONS_DOUBLE_YLABEL_ED);
    }

    // These checks come last because they need the column name, the traces and the log flags read
    // above. A linear axis, or a y axis without traces, is not checked and keeps its earlier
    // m_bColumnsNumeric.
    if (x.m_bLog)
        x.m_bColumnsNumeric = C::ColumnAllowsLog(x.m_sColumnNameWithUnits);
    if (y.m_bLog && !y.m_traceIDs.empty())
        y.m_bColumnsNumeric = C::TracesAllowLog(y.m_traceIDs, false);
    if (r.m_bLog && !r.m_traceIDs.empty())
        r.m_bColumnsNumeric = C::TracesAllowLog(r.m_traceIDs, true);
}

void GGraphCartesianAxesPanel::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(2));
}

bool GGraphCartesianAxesPanel::OnControlAction(const std::string& sOutlet)
{
    using Handler = void (GGraphCartesianAxesPanel::*)();
    // Pairs each control with a parameterless member function. The entries hold the addresses of
    // the IDs, so the IDs must be objects that outlive the call, and a new handler needs the same
    // signature.
    const struct
    {
        const GControlID* pID;
        Handler handler;
    } kHandlers[] = {
        {&IDC_AXISOPTIONS_XAXIS_COLUMN_COMBO, &GGraphCartesianAxesPanel::OnXAxisColumn},
        {&IDC_AXISOPTIONS_XAXIS_AUTOSCALE_COMBO, &GGraphCartesianAxesPanel::OnXAxisAutoscale},
        {&IDC_AXISOPTIONS_XAXIS_MIN_ED, &GGraphCartesianAxesPanel::OnXAxisMin},
        {&IDC_AXISOPTIONS_XAXIS_MAX_ED, &GGraphCartesianAxesPanel::OnXAxisMax},
        {&IDC_AXISOPTIONS_XAXIS_LOG_CB, &GGraphCartesianAxesPanel::OnLogXAxis},
        {&IDC_AXISOPTIONS_YAXIS_AUTOSCALE_COMBO, &GGraphCartesianAxesPanel::EnableYAxisMinMax},
        {&IDC_AXISOPTIONS_YAXIS_MIN_ED, &GGraphCartesianAxesPanel::OnYAxisMin},
        {&IDC_AXISOPTIONS_YAXIS_MAX_ED, &GGraphCartesianAxesPanel::OnYAxisMax},
        {&IDC_AXISOPTIONS_YAXIS_LOG_CB, &GGraphCartesianAxesPanel::OnLogYAxis},
        {&IDC_AXISOPTIONS_DOUBLEYAXIS_CB, &GGraphCartesianAxesPanel::OnDoubleYAxis},
        {&IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO, &GGraphCartesianAxesPanel::EnableDoubleYAxisMinMax},
        {&IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED, &GGraphCartesianAxesPanel::OnDoubleYAxisMin},
        {&IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED, &GGraphCartesianAxesPanel::OnDoubleYAxisMax},
        {&IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB, &GGraphCartesianAxesPanel::OnLogRightYAxis},
    };
    // The first matching entry wins and ends the search.
    for (const auto& entry : kHandlers)
        if (IsOutlet(sOutlet, *entry.pID))
        {
            (this->*entry.handler)();
            return true;
        }
    // These controls need no immediate reaction beyond noting that the user has touched them;
    // their values are read in GetControls. The data browsers are not listed at all: their checks
    // are picked up by OnXAxisColumn and GetControls.
    SXAxis& x = m_pRecord->m_xAxis;
    if (IsOutlet(sOutlet, IDC_AXISOPTIONS_XAXIS_ROTATED_COMBO))
        x.m_bTicksRotatedAngleSet = true;
    else if (IsOutlet(sOutlet, IDC_AXISOPTIONS_XAXIS_SHOW_ALL_CB))
        GDialogs::OSTriStateOnClick(m_pDialogController, IDC_AXISOPTIONS_XAXIS_SHOW_ALL_CB,
                                    &x.m_bShowAllValuesAsMajorTicksSet);
    else if (IsOutlet(sOutlet, IDC_AXISOPTIONS_YLABEL_ED))
        m_pRecord->m_yAxis.m_bLabelSet = true;
    else if (IsOutlet(sOutlet, IDC_AXISOPTIONS_DOUBLE_YLABEL_ED))
        m_pRecord->m_doubleYAxis.m_bLabelSet = true;
    else
        return false;
    return true;
}
