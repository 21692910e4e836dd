/*
 * Moves the drawing options of a Cartesian graph between a record and the dialog's controls.
 * Initialize takes the dialog and the record, SetControls fills the controls, the handlers run
 * while the user works, and GetControls writes the final values back. Each option is a pair in the
 * record, a value and a flag saying that the value is known, so an option in which the graphs
 * differ can stay undecided. The handlers work on the flags, while the values wait for
 * GetControls. OnControlAction leads from an outlet name to its handler.
 */
#include "Dialogs/GGraphCartesianOptsPanel.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Dialogs/GGraphOptionsOutlets.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"


namespace
{
using C = GGraphOptionsControls;
using R = SGraphCartesianOptions;

// Ties one box to the two record members behind it. They are pointers to members, so the tables
// hold no record of their own and one loop serves whichever record m_pRecord points to.
struct SBox
{
    // The address of the ID, not a copy: the ID is read when a loop reaches the box, not when the
    // table is built.
    const GControlID* pID;
    // The flag that the option has one value; false stands for the mixed state, in which the value
    // behind pOn settles nothing.
    bool R::*pKnown;
    bool R::*pOn;
};

// The boxes in the order set-up fills them (interpolate twice, as the window expects).
const SBox kSetOrder[] = {
    {&IDC_GRAPH_CARTESIAN_OPTIONS_INTERPOLATE_CB, &R::m_bInterpolateSet, &R::m_bInterpolate},
    {&IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_CURSOR_STATUS_CB, &R::m_bShowCursorStatusSet, &R::m_bShowCursorStatus},
    {&IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_LEGEND_CB, &R::m_bShowLegendSet, &R::m_bShowLegend},
    {&IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_TRACE_ERROR_BARS_CB, &R::m_bShowTraceErrorBarsSet, &R::m_bShowTraceErrorBars},
    {&IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_BASE_ERROR_BARS_CB, &R::m_bShowBaseErrorBarsSet, &R::m_bShowBaseErrorBars},
    {&IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_PP_CB, &R::m_bShowPointProtectorsSet, &R::m_bShowPointProtectors},
    {&IDC_GRAPH_CARTESIAN_OPTIONS_CONNECTING_LINES_CB, &R::m_bConnectLinesSet, &R::m_bConnectLines},
    {&IDC_GRAPH_CARTESIAN_OPTIONS_BAR_GRAPH_CB, &R::m_bBarGraphSet, &R::m_bBarGraph},
    {&IDC_GRAPH_CARTESIAN_OPTIONS_ADD_NEW_DATA_CB, &R::m_bAddNewDataSet, &R::m_bAddNewData},
    {&IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_UNCERTAINTY_BOXES_CB, &R::m_bShowUncertaintyBoxesSet,
     &R::m_bShowUncertaintyBoxes},
    {&IDC_GRAPH_CARTESIAN_OPTIONS_INTERPOLATE_CB, &R::m_bInterpolateSet, &R::m_bInterpolate},
    {&IDC_GRAPH_CARTESIAN_OPTIONS_DRAW_RAINBOW, &R::m_bDrawRainbowSet, &R::m_bDrawRainbow},
};

// The order for reading back, picked by index from kSetOrder, so inserting or moving a row there
// silently changes what is read here. It visits the same eleven boxes, with interpolate again read
// twice (first and tenth), but takes the rainbow box, row 11, before the uncertainty boxes, row 9.
// The rows are copied, so kSetOrder has to be defined first.
const SBox kGetOrder[] = {
    kSetOrder[0], kSetOrder[1], kSetOrder[2], kSetOrder[3], kSetOrder[4], kSetOrder[5],
    kSetOrder[6], kSetOrder[7], kSetOrder[8], kSetOrder[0], kSetOrder[11], kSetOrder[9],
};
} // namespace

// Keeps both pointers and touches no control. It has to run before the other methods that use the
// record, since they dereference m_pRecord, null until then, without a test. The record stays the
// caller's and must outlive the panel's use of it.
void GGraphCartesianOptsPanel::Initialize(GControlHost* pDialog, SGraphCartesianOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
}

// Fills the page from the record without changing any known flag itself; each flag is passed along
// with its value so that the control can show an undecided option.
void GGraphCartesianOptsPanel::SetControls()
{
    GControlHost* pDialog = m_pDialogController;
    R& r = *m_pRecord;
    for (const SBox& box : kSetOrder)
        C::TriStateSet(pDialog, *box.pID, r.*box.pKnown, r.*box.pOn);
    // This follows the loop because it overrides one box the loop has just filled. The box keeps
    // its state when disabled and GetControls still reads it.
    const GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain != nullptr && pBrain->m_nManualSensorConfig == 1)
        C::Enable(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_ADD_NEW_DATA_CB, false);
    // With differing titles the field is left alone, so that no graph's title is put forward as
    // the common one.
    if (r.m_bTitleSet)
        C::SetText(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_GRAPH_TITLE_ED, r.m_sTitle);
    // The last argument is false for the title colour and true for both tick colours; the combo
    // and picker handlers below pass the same values and have to stay in step.
    C::SetColor(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_COMBO, IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_PICKER,
                r.m_bTitleColorSet, r.m_titleColor, false);
    C::SetTickStyle(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_STYLE, r.m_bMajorTickStyleSet, r.m_nMajorTickStyle);
    C::SetColor(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_COMBO,
                IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_PICKER, r.m_bMajorTickColorSet, r.m_majorTickColor, true);
    C::SetTickStyle(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_STYLE, r.m_bMinorTickStyleSet, r.m_nMinorTickStyle);
    C::SetColor(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_COMBO,
                IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_PICKER, r.m_bMinorTickColorSet, r.m_minorTickColor, true);
}

// Writes the state of the page into the record. Boxes and tick styles give back both flag and
// value, but title and colours give a value alone: their flags come from the handlers, so a caller
// has to look at the flag before using the value.
void GGraphCartesianOptsPanel::GetControls()
{
    GControlHost* pDialog = m_pDialogController;
    R& r = *m_pRecord;
    // Flag and value are both overwritten from the box, so a box still mixed here is what keeps
    // its option undecided.
    for (const SBox& box : kGetOrder)
        C::TriStateGet(pDialog, *box.pID, &(r.*box.pKnown), &(r.*box.pOn));
    // Read even when the title is undecided, in which case m_bTitleSet is still false. A title the
    // user has cleared is different: OnTitle has set the flag, so the empty text counts as the
    // chosen title.
    r.m_sTitle = C::Text(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_GRAPH_TITLE_ED);
    GDialogs::GetColor(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_COMBO,
                       IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_PICKER, &r.m_titleColor);
    // Tick styles have no handler on this page, so their known flag has to come from the selection
    // itself.
    C::GetSelection(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_STYLE, &r.m_bMajorTickStyleSet,
                    &r.m_nMajorTickStyle);
    GDialogs::GetColor(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_COMBO,
                       IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_PICKER, &r.m_majorTickColor);
    C::GetSelection(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_STYLE, &r.m_bMinorTickStyleSet,
                    &r.m_nMinorTickStyle);
    GDialogs::GetColor(pDialog, IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_COMBO,
                       IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_PICKER, &r.m_minorTickColor);
}

void GGraphCartesianOptsPanel::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(1));
}

// Shared by the box handlers: passes the click on with the option's known flag, which the call can
// update. The on or off value is not handed over; it stays in the box until GetControls reads it.
void GGraphCartesianOptsPanel::Click(GControlID nID, bool* pKnown)
{
    GDialogs::OSTriStateOnClick(m_pDialogController, nID, pKnown);
}

// This handler and the similar ones below differ just in the box and the flag, which must belong
// to the same option as in kSetOrder.
void GGraphCartesianOptsPanel::OnInterpolate()
{
    Click(IDC_GRAPH_CARTESIAN_OPTIONS_INTERPOLATE_CB, &m_pRecord->m_bInterpolateSet);
}
void GGraphCartesianOptsPanel::OnShowCursorStatus()
{
    Click(IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_CURSOR_STATUS_CB, &m_pRecord->m_bShowCursorStatusSet);
}
void GGraphCartesianOptsPanel::OnShowLegend()
{
    Click(IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_LEGEND_CB, &m_pRecord->m_bShowLegendSet);
}
void GGraphCartesianOptsPanel::OnShowTraceErrorBars()
{
    Click(IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_TRACE_ERROR_BARS_CB, &m_pRecord->m_bShowTraceErrorBarsSet);
}
void GGraphCartesianOptsPanel::OnShowBaseErrorBars()
{
    Click(IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_BASE_ERROR_BARS_CB, &m_pRecord->m_bShowBaseErrorBarsSet);
}
void GGraphCartesianOptsPanel::OnShowPointProtectors()
{
    Click(IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_PP_CB, &m_pRecord->m_bShowPointProtectorsSet);
}
void GGraphCartesianOptsPanel::OnConnectingLines()
{
    Click(IDC_GRAPH_CARTESIAN_OPTIONS_CONNECTING_LINES_CB, &m_pRecord->m_bConnectLinesSet);
}
void GGraphCartesianOptsPanel::OnAddNewData()
{
    Click(IDC_GRAPH_CARTESIAN_OPTIONS_ADD_NEW_DATA_CB, &m_pRecord->m_bAddNewDataSet);
}
void GGraphCartesianOptsPanel::OnDrawRainbow()
{
    Click(IDC_GRAPH_CARTESIAN_OPTIONS_DRAW_RAINBOW, &m_pRecord->m_bDrawRainbowSet);
}
void GGraphCartesianOptsPanel::OnShowUncertaintyBoxes()
{
    Click(IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_UNCERTAINTY_BOXES_CB, &m_pRecord->m_bShowUncertaintyBoxesSet);
}

// Unlike the other boxes, this one changes two more options when it is switched on. Switching it
// off returns early, so lines and point protectors stay off until the user ticks them again.
void GGraphCartesianOptsPanel::OnBarGraph()
{
    // The click is handled first, because the state read back below has to be the one after it.
    Click(IDC_GRAPH_CARTESIAN_OPTIONS_BAR_GRAPH_CB, &m_pRecord->m_bBarGraphSet);
    // Locals take the result, so the record's bar graph value is left for GetControls to write.
    bool bKnown = false;
    bool bOn = false;
    C::TriStateGet(m_pDialogController, IDC_GRAPH_CARTESIAN_OPTIONS_BAR_GRAPH_CB, &bKnown, &bOn);
    if (!bOn)
        return;
    // Bars hide the lines and point protectors, also where the graphs differed in them.
    C::TriStateSet(m_pDialogController, IDC_GRAPH_CARTESIAN_OPTIONS_CONNECTING_LINES_CB, true, false);
    C::TriStateSet(m_pDialogController, IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_PP_CB, true, false);
    // The flags now agree with the two boxes, known and off. The values themselves are not stored
    // here: GetControls reads them as off from the boxes.
    m_pRecord->m_bConnectLinesSet = true;
    m_pRecord->m_bShowPointProtectorsSet = true;
}

// Marks the title as the user's choice; the text is not read until GetControls, so running this at
// each keystroke costs nothing more.
void GGraphCartesianOptsPanel::OnTitle()
{
    m_pRecord->m_bTitleSet = true;
}

// The flag is set whatever the user picks, even the colour already shown, and this matters because
// GetColor in GetControls returns no flag. The two tick combos and the three pickers below follow
// the same pattern.
void GGraphCartesianOptsPanel::OnTitleColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_COMBO,
                           IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_PICKER, false, false);
    m_pRecord->m_bTitleColorSet = true;
}
void GGraphCartesianOptsPanel::OnMajorTickColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_COMBO,
                           IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_PICKER, false, true);
    m_pRecord->m_bMajorTickColorSet = true;
}
void GGraphCartesianOptsPanel::OnMinorTickColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_COMBO,
                           IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_PICKER, false, true);
    m_pRecord->m_bMinorTickColorSet = true;
}
void GGraphCartesianOptsPanel::OnTitleColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_COMBO,
                            IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_PICKER, false, false);
    m_pRecord->m_bTitleColorSet = true;
}
void GGraphCartesianOptsPanel::OnMajorTickColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_COMBO,
                            IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_PICKER, false, true);
    m_pRecord->m_bMajorTickColorSet = true;
}
void GGraphCartesianOptsPanel::OnMinorTickColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_COMBO,
                            IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_PICKER, false, true);
    m_pRecord->m_bMinorTickColorSet = true;
}

// Searches the table in order and stops at the first match, so each control should have a single
// row. A new control needs a row here besides its handler, otherwise its actions end in false.
bool GGraphCartesianOptsPanel::OnControlAction(const std::string& sOutlet)
{
    using Handler = void (GGraphCartesianOptsPanel::*)();
    // Pairs a control with a member function that takes no arguments; the handler therefore has to
    // know its own control and flag.
    const struct
    {
        const GControlID* pID;
        Handler handler;
    } kHandlers[] = {
        {&IDC_GRAPH_CARTESIAN_OPTIONS_INTERPOLATE_CB, &GGraphCartesianOptsPanel::OnInterpolate},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_CURSOR_STATUS_CB, &GGraphCartesianOptsPanel::OnShowCursorStatus},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_LEGEND_CB, &GGraphCartesianOptsPanel::OnShowLegend},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_TRACE_ERROR_BARS_CB, &GGraphCartesianOptsPanel::OnShowTraceErrorBars},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_BASE_ERROR_BARS_CB, &GGraphCartesianOptsPanel::OnShowBaseErrorBars},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_PP_CB, &GGraphCartesianOptsPanel::OnShowPointProtectors},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_CONNECTING_LINES_CB, &GGraphCartesianOptsPanel::OnConnectingLines},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_BAR_GRAPH_CB, &GGraphCartesianOptsPanel::OnBarGraph},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_ADD_NEW_DATA_CB, &GGraphCartesianOptsPanel::OnAddNewData},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_UNCERTAINTY_BOXES_CB, &GGraphCartesianOptsPanel::OnShowUncertaintyBoxes},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_DRAW_RAINBOW, &GGraphCartesianOptsPanel::OnDrawRainbow},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_GRAPH_TITLE_ED, &GGraphCartesianOptsPanel::OnTitle},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_COMBO, &GGraphCartesianOptsPanel::OnTitleColorCombo},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_COMBO, &GGraphCartesianOptsPanel::OnMajorTickColorCombo},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_COMBO, &GGraphCartesianOptsPanel::OnMinorTickColorCombo},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_PICKER, &GGraphCartesianOptsPanel::OnTitleColorPicker},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_PICKER, &GGraphCartesianOptsPanel::OnMajorTickColorPicker},
        {&IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_PICKER, &GGraphCartesianOptsPanel::OnMinorTickColorPicker},
    };
    for (const auto& entry : kHandlers)
        if (IsOutlet(sOutlet, *entry.pID))
        {
            (this->*entry.handler)();
            // Says that the outlet was handled here, not that anything in the record changed.
            return true;
        }
    return false;
}
