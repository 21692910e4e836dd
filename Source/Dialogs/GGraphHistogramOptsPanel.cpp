/*
 * Carries the title, legend, new-data and tick settings between the record and the controls of the
 * graph page. SetControls shows what the record's flags mark as known, the handlers raise flags
 * while the user works, and GetControls collects the values at the end. Flags come by two routes:
 * those of the title and colours depend on the handlers, while the tick styles and check boxes get
 * theirs again from the controls in GetControls. Initialize must come before the rest, as they all
 * use the record.
 */
#include "Dialogs/GGraphHistogramOptsPanel.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Dialogs/GGraphOptionsOutlets.h"
#include "Graphs/SGUIGraphHistogramMultiDlgOptions.h"

namespace
{
using C = GGraphOptionsControls;
} // namespace

// Both pointers are kept without ownership, so the window and the record must outlive the panel's
// use of them.
void GGraphHistogramOptsPanel::Initialize(GControlHost* pDialog, SGUIGraphHistogramMultiDlgOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
}

void GGraphHistogramOptsPanel::SetControls()
{
    GControlHost* pDialog = m_pDialogController;
    const SGUIGraphHistogramMultiDlgOptions& r = *m_pRecord;
    C::TriStateSet(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_SHOW_LEGEND, r.m_bShowLegendSet, r.m_bShowLegend);
    C::TriStateSet(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_ADD_NEW_DATA, r.m_bAddNewDataSet, r.m_bAddNewData);
    // An unknown title is not written, so the field does not present one graph's title as common
    // to them all.
    if (r.m_bTitleSet)
        C::SetText(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_GRAPH_TITLE, r.m_sTitle);
    // The last argument is bTickColors: false for the title, true for both tick colours. The
    // handlers below end their calls with the same value for the same popup, and the two places
    // should change together.
    C::SetColor(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_COMBO, IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_PICKER,
                r.m_bTitleColorSet, r.m_titleColor, false);
    C::SetTickStyle(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_STYLE, r.m_bMajorTickStyleSet, r.m_nMajorTickStyle);
    C::SetColor(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_COMBO,
                IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_PICKER, r.m_bMajorTickColorSet, r.m_majorTickColor, true);
    C::SetTickStyle(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_STYLE, r.m_bMinorTickStyleSet, r.m_nMinorTickStyle);
    C::SetColor(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_COMBO,
                IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_PICKER, r.m_bMinorTickColorSet, r.m_minorTickColor, true);
}

void GGraphHistogramOptsPanel::GetControls()
{
    GControlHost* pDialog = m_pDialogController;
    SGUIGraphHistogramMultiDlgOptions& r = *m_pRecord;
    C::TriStateGet(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_SHOW_LEGEND, &r.m_bShowLegendSet, &r.m_bShowLegend);
    C::TriStateGet(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_ADD_NEW_DATA, &r.m_bAddNewDataSet, &r.m_bAddNewData);
    // The title and the three colours are read whatever their flags say, and the flags are not
    // touched here. A value whose flag is still off was not set by the user, so code using the
    // record has to test the flag first.
    r.m_sTitle = C::Text(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_GRAPH_TITLE);
    GDialogs::GetColor(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_COMBO,
                       IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_PICKER, &r.m_titleColor);
    GDialogs::GetColor(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_COMBO,
                       IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_PICKER, &r.m_majorTickColor);
    GDialogs::GetColor(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_COMBO,
                       IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_PICKER, &r.m_minorTickColor);
    // GetSelection sets the flag as well as the value: a popup with nothing selected gives false
    // and keeps the old style number. That is why the tick styles need no handler in the table of
    // OnControlAction.
    C::GetSelection(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_STYLE, &r.m_bMajorTickStyleSet, &r.m_nMajorTickStyle);
    C::GetSelection(pDialog, IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_STYLE, &r.m_bMinorTickStyleSet, &r.m_nMinorTickStyle);
}

// Marks the title as set at the first edit without reading it. A title the user clears therefore
// counts as a set, empty title.
void GGraphHistogramOptsPanel::OnTitle()
{
    m_pRecord->m_bTitleSet = true;
}
// The popup and the picker of a colour share one flag, so touching either marks the colour as set.
// The colour itself waits in the controls until GetControls reads it.
void GGraphHistogramOptsPanel::OnTitleColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_COMBO,
                           IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_PICKER, false, false);
    m_pRecord->m_bTitleColorSet = true;
}
void GGraphHistogramOptsPanel::OnTitleColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_COMBO,
                            IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_PICKER, false, false);
    m_pRecord->m_bTitleColorSet = true;
}
void GGraphHistogramOptsPanel::OnMajorTickColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_COMBO,
                           IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_PICKER, false, true);
    m_pRecord->m_bMajorTickColorSet = true;
}
void GGraphHistogramOptsPanel::OnMajorTickColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_COMBO,
                            IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_PICKER, false, true);
    m_pRecord->m_bMajorTickColorSet = true;
}
void GGraphHistogramOptsPanel::OnMinorTickColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_COMBO,
                           IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_PICKER, false, true);
    m_pRecord->m_bMinorTickColorSet = true;
}
void GGraphHistogramOptsPanel::OnMinorTickColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_COMBO,
                            IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_PICKER, false, true);
    m_pRecord->m_bMinorTickColorSet = true;
}
// Passes the flag's address so that the click can change whether the state is known. The on or off
// value is not stored here but read in GetControls.
void GGraphHistogramOptsPanel::OnShowLegend()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_GRAPH_HISTOGRAM_OPTIONS_SHOW_LEGEND,
                                &m_pRecord->m_bShowLegendSet);
}
void GGraphHistogramOptsPanel::OnAddNewData()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_GRAPH_HISTOGRAM_OPTIONS_ADD_NEW_DATA,
                                &m_pRecord->m_bAddNewDataSet);
}

bool GGraphHistogramOptsPanel::OnControlAction(const std::string& sOutlet)
{
    using Handler = void (GGraphHistogramOptsPanel::*)();
    // Pairs each control with its handler; a new control that needs one gets a row here. The IDs
    // are held by address and looked up when compared, and the table is built anew at each call.
    const struct
    {
        const GControlID* pID;
        Handler handler;
    } kHandlers[] = {
        {&IDC_GRAPH_HISTOGRAM_OPTIONS_GRAPH_TITLE, &GGraphHistogramOptsPanel::OnTitle},
        {&IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_COMBO, &GGraphHistogramOptsPanel::OnTitleColorCombo},
        {&IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_PICKER, &GGraphHistogramOptsPanel::OnTitleColorPicker},
        {&IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_COMBO, &GGraphHistogramOptsPanel::OnMajorTickColorCombo},
        {&IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_PICKER, &GGraphHistogramOptsPanel::OnMajorTickColorPicker},
        {&IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_COMBO, &GGraphHistogramOptsPanel::OnMinorTickColorCombo},
        {&IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_PICKER, &GGraphHistogramOptsPanel::OnMinorTickColorPicker},
        {&IDC_GRAPH_HISTOGRAM_OPTIONS_SHOW_LEGEND, &GGraphHistogramOptsPanel::OnShowLegend},
        {&IDC_GRAPH_HISTOGRAM_OPTIONS_ADD_NEW_DATA, &GGraphHistogramOptsPanel::OnAddNewData},
    };
    for (const auto& entry : kHandlers)
        if (IsOutlet(sOutlet, *entry.pID))
        {
            (this->*entry.handler)();
            // True stops the search and tells the host not to offer the action to the axes page.
            return true;
        }
    return false;
}
