/*
 * Runs the options dialog of an FFT graph: it shows a record's options, reacts to the controls,
 * and on OK reads everything back and checks it. Initialize fills the controls in an order that
 * matters, since several steps read back a control filled just before. Options carry a known flag,
 * so that what several graphs do not share can remain undecided. Each axis also keeps two pairs of
 * limits, linear and logarithmic, which the log boxes swap in the fields and the limit handlers
 * update. OnOK writes into the record first and validates afterwards, returning false when a check
 * fails or the user declines a question.
 */
#include "Dialogs/GGraphFFTOptionsDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Dialogs/GGraphOptionsOutlets.h"
#include "Graphs/SGUIGraphFFTOptions.h"
#include "Graphs/SGraphRanges.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
using C = GGraphOptionsControls;
using R = SGUIGraphFFTOptions;

// The two choices under which the limit fields can be edited. The checks in
// ValidateGraphFFTOptions are narrower: they compare with kAutoscaleManual alone.
bool IsManual(int32_t nChoice)
{
    return nChoice == kAutoscaleManual || nChoice == kAutoscaleLargerOnly;
}

// Null when there is no application object or it has no data world, so each caller tests the
// result before using it.
GDataWorld* DataWorld()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pDataWorld : nullptr;
}

// Ties a box to its known flag and its value by pointer to member, so that filling and reading
// back can share one table.
struct SBox
{
    const GControlID* pID;
    bool R::*pKnown;
    bool R::*pOn;
};
// Initialize and OnOK both loop over this table, so a row added here is shown and read back; its
// click handler and outlet row are still separate. The two log axis boxes are not listed, because
// they also decide which limits are shown.
const SBox kBoxes[] = {
    {&IDC_FFT_OPTIONS_SHOW_LEGEND, &R::m_bShowLegendSet, &R::m_bShowLegend},
    {&IDC_FFT_OPTIONS_PEAK_FREQUENCY, &R::m_bShowPeakFrequencySet, &R::m_bShowPeakFrequency},
    {&IDC_FFT_OPTIONS_HIGH_PASS_FILTER, &R::m_bHighPassFilterSet, &R::m_bHighPassFilter},
    {&IDC_FFT_OPTIONS_WINDOW, &R::m_bWindowSet, &R::m_bWindow},
};

// A limit read plainly: known exactly when finite. A limit the graphs did not share stays unknown while
// its field is empty.
void ReadLimit(GControlHost* pDialog, GControlID nID, bool* pKnown, double* pValue)
{
    // Three cases: an unknown limit with "5" typed in becomes known as 5; an unknown one left
    // empty returns early, its stored value untouched; a known one whose field was cleared goes on
    // to be read, gives no finite number and so becomes unknown.
    const cppstring sText = C::Text(pDialog, nID);
    if (!*pKnown && sText.empty())
        return;
    *pValue = C::ReadPlain(sText);
    *pKnown = std::isfinite(*pValue);
}

// An axis label: the field's text, known once it holds one.
void ReadLabel(GControlHost* pDialog, GControlID nID, bool* pKnown, cppstring* pLabel)
{
    *pLabel = C::Text(pDialog, nID);
    // An empty field leaves the flag as it was: a label the graphs did not share stays undecided,
    // while a shared one that the user cleared stays known and is now empty.
    if (!pLabel->empty())
        *pKnown = true;
}
} // namespace

// Fills the whole dialog from the record. The two pointers are stored first because the Enable
// methods and ListedDataSets, called further down, work through m_pDialogController. The record is
// not copied, so it has to live as long as the dialog works on it.
void GGraphFFTOptionsDlg::Initialize(GControlHost* pDialog, SGUIGraphFFTOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    R& r = *pRecord;
    if (r.m_bTitleSet)
        C::SetText(pDialog, IDC_FFT_OPTIONS_GRAPH_TITLE, r.m_sTitle);
    // An option the graphs differ in shows mixed, so that OK untouched leaves each graph its own.
    for (const SBox& box : kBoxes)
        C::TriStateSet(pDialog, *box.pID, r.*box.pKnown, r.*box.pOn);
    // Has to follow the loop, as it reads the legend box that the loop has filled.
    EnablePeakFrequency();

    // The region is a plain on or off button without a known flag, so it cannot show a mixed
    // state.
    GDialogs::OSSetButtonValue(pDialog, IDC_FFT_OPTIONS_SELECTED_REGION, r.m_bSelectedRegion);
    if (r.m_bSelectedRegion)
    {
        C::SetText(pDialog, IDC_FFT_OPTIONS_SELECTED_REGION_START, C::Plain(r.m_fRegionStart));
        C::SetText(pDialog, IDC_FFT_OPTIONS_SELECTED_REGION_END, C::Plain(r.m_fRegionEnd));
    }
    // Start and end can be edited just while the region is on; OnSelectedRegion repeats this when
    // the button changes.
    C::Enable(pDialog, IDC_FFT_OPTIONS_SELECTED_REGION_START, r.m_bSelectedRegion);
    C::Enable(pDialog, IDC_FFT_OPTIONS_SELECTED_REGION_END, r.m_bSelectedRegion);

    C::TriStateSet(pDialog, IDC_FFT_OPTIONS_AMPLITUDE_LOGAXIS_CB, r.m_bAmplitudeLogSet, r.m_bAmplitudeLog);
    if (r.m_bFFTLabelSet)
        C::SetText(pDialog, IDC_FFT_FFT_LABEL, r.m_sFFTLabel);
    C::SetAutoscale(pDialog, IDC_FFT_FFT_SCALING, L"IDSX_AUTOSCALE_0", L"IDSX_AUTOSCALE_LAST", r.m_bFFTAutoscaleSet,
                    r.m_nFFTAutoscale);
    if (r.m_bFFTMinSet)
        C::SetText(pDialog, IDC_FFT_FFT_MIN, C::Plain(r.m_fFFTMin));
    if (r.m_bFFTMaxSet)
        C::SetText(pDialog, IDC_FFT_FFT_MAX, C::Plain(r.m_fFFTMax));
    // Reads the scaling choice back from its drop-down, so it must come after SetAutoscale.
    EnableFFTAxisMinMax();
    // Prepares the linear and the logarithmic pair of limits from the record's one pair and its
    // log flag. Without this step the first click on the log box would put unprepared numbers into
    // the fields.
    C::KeepLimits(r.m_bAmplitudeLog, r.m_fFFTMin, r.m_fFFTMax, &m_fFFTLinearMin, &m_fFFTLinearMax, &m_fFFTLogMin,
                  &m_fFFTLogMax);

    if (r.m_bFrequencyLabelSet)
        C::SetText(pDialog, IDC_FFT_FREQ_LABEL, r.m_sFrequencyLabel);
    C::SetAutoscale(pDialog, IDC_FFT_FREQ_SCALING, L"IDSX_AUTOSCALE_0", L"IDSX_AUTOSCALE_LAST",
                    r.m_bFrequencyAutoscaleSet, r.m_nFrequencyAutoscale);
    if (r.m_bFrequencyMinSet)
        C::SetText(pDialog, IDC_FFT_FREQ_MIN, C::Plain(r.m_fFrequencyMin));
    if (r.m_bFrequencyMaxSet)
        C::SetText(pDialog, IDC_FFT_FREQ_MAX, C::Plain(r.m_fFrequencyMax));
    EnableFrequencyAxisMinMax();
    // The log flag comes from the record, not from the box, so it does not matter that the
    // frequency log box is filled after this.
    C::KeepLimits(r.m_bFrequencyLog, r.m_fFrequencyMin, r.m_fFrequencyMax, &m_fFrequencyLinearMin,
                  &m_fFrequencyLinearMax, &m_fFrequencyLogMin, &m_fFrequencyLogMax);
    C::TriStateSet(pDialog, IDC_FFT_OPTIONS_LOGAXIS_CB, r.m_bFrequencyLogSet, r.m_bFrequencyLog);

    C::SetColor(pDialog, IDC_FFT_OPTIONS_TITLE_COLOR_COMBO, IDC_FFT_OPTIONS_TITLE_COLOR_PICKER, r.m_bTitleColorSet,
                r.m_titleColor, false);
    C::SetTickStyle(pDialog, IDC_FFT_OPTIONS_MAJORTICK_STYLE, r.m_bMajorTickStyleSet, r.m_nMajorTickStyle);
    C::SetTickStyle(pDialog, IDC_FFT_OPTIONS_MINORTICK_STYLE, r.m_bMinorTickStyleSet, r.m_nMinorTickStyle);
    C::SetColor(pDialog, IDC_FFT_OPTIONS_MAJORTICK_COLOR_COMBO, IDC_FFT_OPTIONS_MAJORTICK_COLOR_PICKER,
                r.m_bMajorTickColorSet, r.m_majorTickColor, true);
    C::SetColor(pDialog, IDC_FFT_OPTIONS_MINORTICK_COLOR_COMBO, IDC_FFT_OPTIONS_MINORTICK_COLOR_PICKER,
                r.m_bMinorTickColorSet, r.m_minorTickColor, true);

    // The list is kept as a member because the drop-down gives back an index; ListedDataSets and
    // OnOK turn that index into a name again, so list and drop-down must hold the same names in
    // the same order.
    const GDataWorld* pWorld = DataWorld();
    if (pWorld != nullptr)
        m_vBaseNames = pWorld->GetUniqueNonFFTHistogramColumnNames(true);
    GDialogs::OSSetDropDownUnicodeStrings(pDialog, IDC_FFT_OPTIONS_BASE_COLUMN, m_vBaseNames, {}, -1, false);
    // No selection, -1, stands for a base column that the graphs do not share.
    int32_t nBase = -1;
    if (r.m_bBaseColumnSet)
    {
        const auto it = std::find(m_vBaseNames.begin(), m_vBaseNames.end(), r.m_sBaseColumnName);
        // A known name that is no longer listed falls back to the first entry. With the names A
        // and B, a record naming B gives 1 and one naming C gives 0; with an empty list the next
        // test turns that 0 back into -1.
        nBase = it != m_vBaseNames.end() ? static_cast<int32_t>(it - m_vBaseNames.begin()) : 0;
        if (m_vBaseNames.empty())
            nBase = -1;
    }
    GDialogs::OSSetSelection(pDialog, IDC_FFT_OPTIONS_BASE_COLUMN, nBase, false);

    // Comes last because ListedDataSets reads the base column chosen just above. Histograms are
    // left out of this first list, while SetDataBrowser lets them in.
    C::FillBrowser(pDialog, IDC_FFT_OPTIONS_DATA_BROWSER, ListedDataSets(true), r.m_bInputIDsSet, r.m_inputIDs);
}

// Gives the IDs of the data sets to offer for the base column now selected in the drop-down, not
// the one in the record. Without a valid selection the lookup is made with an empty name.
std::vector<uint64_t> GGraphFFTOptionsDlg::ListedDataSets(bool bLeaveOutHistograms) const
{
    const int32_t nBase = C::Selection(m_pDialogController, IDC_FFT_OPTIONS_BASE_COLUMN);
    // The sign is tested before the cast, since -1 as an unsigned index would be huge.
    const cppstring sName = nBase >= 0 && static_cast<std::size_t>(nBase) < m_vBaseNames.size()
                                ? m_vBaseNames[static_cast<std::size_t>(nBase)]
                                : cppstring();
    std::vector<uint64_t> vSets;
    for (uint64_t nID : C::DataSetsFor(sName))
    {
        // The cast gives null for an object of another type, and such IDs are dropped along with
        // data sets that are themselves FFTs.
        const auto* pSet = dynamic_cast<const GDataSet*>(GStdObject::GetStdObjectPtr(nID));
        if (pSet == nullptr || pSet->m_bFFT || (bLeaveOutHistograms && pSet->m_bHistogram))
            continue;
        vSets.push_back(nID);
    }
    return vSets;
}

// Runs when the base column changes and lists the data sets that go with the new one. It passes on
// IDs alone, not the record's checked inputs.
void GGraphFFTOptionsDlg::SetDataBrowser()
{
    GDialogs::OSSetDataBrowserDataSetIDs(m_pDialogController, IDC_FFT_OPTIONS_DATA_BROWSER, ListedDataSets(false));
}

// The peak frequency box can be used just while the legend is on. The state is taken from the
// legend box, because the record's value is not updated until OnOK and would be out of date after
// a click.
void GGraphFFTOptionsDlg::EnablePeakFrequency()
{
    bool bKnown = false;
    bool bOn = false;
    C::TriStateGet(m_pDialogController, IDC_FFT_OPTIONS_SHOW_LEGEND, &bKnown, &bOn);
    C::Enable(m_pDialogController, IDC_FFT_OPTIONS_PEAK_FREQUENCY, bOn);
}

// Called at set-up and on each change of the scaling choice. It changes whether the fields can be
// edited, not their text, so typed limits survive a visit to another choice.
void GGraphFFTOptionsDlg::EnableFrequencyAxisMinMax()
{
    const bool bManual = IsManual(C::Selection(m_pDialogController, IDC_FFT_FREQ_SCALING));
    C::Enable(m_pDialogController, IDC_FFT_FREQ_MIN, bManual);
    C::Enable(m_pDialogController, IDC_FFT_FREQ_MAX, bManual);
}

void GGraphFFTOptionsDlg::EnableFFTAxisMinMax()
{
    const bool bManual = IsManual(C::Selection(m_pDialogController, IDC_FFT_FFT_SCALING));
    C::Enable(m_pDialogController, IDC_FFT_FFT_MIN, bManual);
    C::Enable(m_pDialogController, IDC_FFT_FFT_MAX, bManual);
}

// Swaps the frequency limits shown when the log box changes. With 0 to 100 kept as linear and 1 to
// 100 as logarithmic, ticking the box shows 1 and 100, and clearing it brings 0 and 100 back.
void GGraphFFTOptionsDlg::OnFrequencyLogAxis()
{
    R& r = *m_pRecord;
    // Written to the record at once, unlike the boxes in kBoxes, because the limit handlers choose
    // their pair by this flag. It is set before the texts change, so that edits from here on go to
    // the pair now shown.
    C::TriStateGet(m_pDialogController, IDC_FFT_OPTIONS_LOGAXIS_CB, &r.m_bFrequencyLogSet, &r.m_bFrequencyLog);
    C::SetText(m_pDialogController, IDC_FFT_FREQ_MIN,
               C::Plain(r.m_bFrequencyLog ? m_fFrequencyLogMin : m_fFrequencyLinearMin));
    C::SetText(m_pDialogController, IDC_FFT_FREQ_MAX,
               C::Plain(r.m_bFrequencyLog ? m_fFrequencyLogMax : m_fFrequencyLinearMax));
}

// The same swap for the amplitude axis, with its own flag and its own two pairs.
void GGraphFFTOptionsDlg::OnFFTLogAxis()
{
    R& r = *m_pRecord;
    C::TriStateGet(m_pDialogController, IDC_FFT_OPTIONS_AMPLITUDE_LOGAXIS_CB, &r.m_bAmplitudeLogSet, &r.m_bAmplitudeLog);
    C::SetText(m_pDialogController, IDC_FFT_FFT_MIN, C::Plain(r.m_bAmplitudeLog ? m_fFFTLogMin : m_fFFTLinearMin));
    C::SetText(m_pDialogController, IDC_FFT_FFT_MAX, C::Plain(r.m_bAmplitudeLog ? m_fFFTLogMax : m_fFFTLinearMax));
}

// Stores what was typed in the pair of the current scale, leaving the other scale's limit alone.
// This makes the log box able to restore it later; the record's own limit is not written until
// OnOK. The three handlers below do the same for the other fields.
void GGraphFFTOptionsDlg::OnFrequencyAxisMin()
{
    (m_pRecord->m_bFrequencyLog ? m_fFrequencyLogMin : m_fFrequencyLinearMin) =
        C::ReadPlain(C::Text(m_pDialogController, IDC_FFT_FREQ_MIN));
}
void GGraphFFTOptionsDlg::OnFrequencyAxisMax()
{
    (m_pRecord->m_bFrequencyLog ? m_fFrequencyLogMax : m_fFrequencyLinearMax) =
        C::ReadPlain(C::Text(m_pDialogController, IDC_FFT_FREQ_MAX));
}
void GGraphFFTOptionsDlg::OnFFTAxisMin()
{
    (m_pRecord->m_bAmplitudeLog ? m_fFFTLogMin : m_fFFTLinearMin) =
        C::ReadPlain(C::Text(m_pDialogController, IDC_FFT_FFT_MIN));
}
void GGraphFFTOptionsDlg::OnFFTAxisMax()
{
    (m_pRecord->m_bAmplitudeLog ? m_fFFTLogMax : m_fFFTLinearMax) =
        C::ReadPlain(C::Text(m_pDialogController, IDC_FFT_FFT_MAX));
}

// Marks the title as chosen. OnOK reads the text in any case, so this flag alone tells a title the
// user edited from one the graphs did not share.
void GGraphFFTOptionsDlg::OnGraphTitle()
{
    m_pRecord->m_bTitleSet = true;
}
// GetColor in OnOK returns no known flag, so the colour handlers have to set it; they do so even
// if the same colour is picked again.
void GGraphFFTOptionsDlg::OnTitleColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_FFT_OPTIONS_TITLE_COLOR_COMBO, IDC_FFT_OPTIONS_TITLE_COLOR_PICKER,
                           false, false);
    m_pRecord->m_bTitleColorSet = true;
}
void GGraphFFTOptionsDlg::OnMajorTickColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_FFT_OPTIONS_MAJORTICK_COLOR_COMBO,
                           IDC_FFT_OPTIONS_MAJORTICK_COLOR_PICKER, false, true);
    m_pRecord->m_bMajorTickColorSet = true;
}
void GGraphFFTOptionsDlg::OnMinorTickColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_FFT_OPTIONS_MINORTICK_COLOR_COMBO,
                           IDC_FFT_OPTIONS_MINORTICK_COLOR_PICKER, false, true);
    m_pRecord->m_bMinorTickColorSet = true;
}
void GGraphFFTOptionsDlg::OnTitleColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_FFT_OPTIONS_TITLE_COLOR_COMBO, IDC_FFT_OPTIONS_TITLE_COLOR_PICKER,
                            false, false);
    m_pRecord->m_bTitleColorSet = true;
}
void GGraphFFTOptionsDlg::OnMajorTickColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_FFT_OPTIONS_MAJORTICK_COLOR_COMBO,
                            IDC_FFT_OPTIONS_MAJORTICK_COLOR_PICKER, false, true);
    m_pRecord->m_bMajorTickColorSet = true;
}
void GGraphFFTOptionsDlg::OnMinorTickColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_FFT_OPTIONS_MINORTICK_COLOR_COMBO,
                            IDC_FFT_OPTIONS_MINORTICK_COLOR_PICKER, false, true);
    m_pRecord->m_bMinorTickColorSet = true;
}
// The click is passed on first, since EnablePeakFrequency reads the state it leaves in the box.
void GGraphFFTOptionsDlg::OnShowLegend()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_FFT_OPTIONS_SHOW_LEGEND, &m_pRecord->m_bShowLegendSet);
    EnablePeakFrequency();
}
// Here and in the next two handlers just the known flag is passed along; whether the box is on is
// read in OnOK.
void GGraphFFTOptionsDlg::OnPeakFrequency()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_FFT_OPTIONS_PEAK_FREQUENCY,
                                &m_pRecord->m_bShowPeakFrequencySet);
}
void GGraphFFTOptionsDlg::OnHighPassFilter()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_FFT_OPTIONS_HIGH_PASS_FILTER, &m_pRecord->m_bHighPassFilterSet);
}
void GGraphFFTOptionsDlg::OnWindow()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_FFT_OPTIONS_WINDOW, &m_pRecord->m_bWindowSet);
}
// Adjusts the two fields and leaves the record alone. Their text stays when the region is switched
// off, so switching it on again shows the old numbers.
void GGraphFFTOptionsDlg::OnSelectedRegion()
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_FFT_OPTIONS_SELECTED_REGION, &bOn);
    C::Enable(m_pDialogController, IDC_FFT_OPTIONS_SELECTED_REGION_START, bOn);
    C::Enable(m_pDialogController, IDC_FFT_OPTIONS_SELECTED_REGION_END, bOn);
}

// Reads all controls into the record and returns the result of the checks. The record is already
// changed when a check refuses, and nothing is put back; the next OK simply reads the controls
// again.
bool GGraphFFTOptionsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    R& r = *m_pRecord;
    for (const SBox& box : kBoxes)
        C::TriStateGet(pDialog, *box.pID, &(r.*box.pKnown), &(r.*box.pOn));
    GDialogs::OSGetButtonValue(pDialog, IDC_FFT_OPTIONS_SELECTED_REGION, &r.m_bSelectedRegion);
    // An empty or unreadable field keeps the region's end as it was rather than losing it.
    for (const auto& [nID, pValue] : {std::pair{IDC_FFT_OPTIONS_SELECTED_REGION_START, &r.m_fRegionStart},
                                      std::pair{IDC_FFT_OPTIONS_SELECTED_REGION_END, &r.m_fRegionEnd}})
    {
        // The fields are read whether or not the region is on, so numbers typed before switching
        // it off are kept as well.
        const double fValue = C::ReadPlain(C::Text(pDialog, nID));
        if (!std::isnan(fValue))
            *pValue = fValue;
    }
    C::TriStateGet(pDialog, IDC_FFT_OPTIONS_AMPLITUDE_LOGAXIS_CB, &r.m_bAmplitudeLogSet, &r.m_bAmplitudeLog);
    r.m_sTitle = C::Text(pDialog, IDC_FFT_OPTIONS_GRAPH_TITLE);
    GDialogs::GetColor(pDialog, IDC_FFT_OPTIONS_TITLE_COLOR_COMBO, IDC_FFT_OPTIONS_TITLE_COLOR_PICKER, &r.m_titleColor);

    // The axis labels have no handler, unlike the title, so ReadLabel has to work out from the
    // text whether they are known.
    ReadLabel(pDialog, IDC_FFT_FFT_LABEL, &r.m_bFFTLabelSet, &r.m_sFFTLabel);
    C::GetSelection(pDialog, IDC_FFT_FFT_SCALING, &r.m_bFFTAutoscaleSet, &r.m_nFFTAutoscale);
    ReadLimit(pDialog, IDC_FFT_FFT_MIN, &r.m_bFFTMinSet, &r.m_fFFTMin);
    ReadLimit(pDialog, IDC_FFT_FFT_MAX, &r.m_bFFTMaxSet, &r.m_fFFTMax);

    ReadLabel(pDialog, IDC_FFT_FREQ_LABEL, &r.m_bFrequencyLabelSet, &r.m_sFrequencyLabel);
    C::TriStateGet(pDialog, IDC_FFT_OPTIONS_LOGAXIS_CB, &r.m_bFrequencyLogSet, &r.m_bFrequencyLog);
    C::GetSelection(pDialog, IDC_FFT_FREQ_SCALING, &r.m_bFrequencyAutoscaleSet, &r.m_nFrequencyAutoscale);
    ReadLimit(pDialog, IDC_FFT_FREQ_MIN, &r.m_bFrequencyMinSet, &r.m_fFrequencyMin);
    ReadLimit(pDialog, IDC_FFT_FREQ_MAX, &r.m_bFrequencyMaxSet, &r.m_fFrequencyMax);

    C::GetSelection(pDialog, IDC_FFT_OPTIONS_MAJORTICK_STYLE, &r.m_bMajorTickStyleSet, &r.m_nMajorTickStyle);
    C::GetSelection(pDialog, IDC_FFT_OPTIONS_MINORTICK_STYLE, &r.m_bMinorTickStyleSet, &r.m_nMinorTickStyle);
    GDialogs::GetColor(pDialog, IDC_FFT_OPTIONS_MAJORTICK_COLOR_COMBO, IDC_FFT_OPTIONS_MAJORTICK_COLOR_PICKER,
                       &r.m_majorTickColor);
    GDialogs::GetColor(pDialog, IDC_FFT_OPTIONS_MINORTICK_COLOR_COMBO, IDC_FFT_OPTIONS_MINORTICK_COLOR_PICKER,
                       &r.m_minorTickColor);

    const int32_t nBase = C::Selection(pDialog, IDC_FFT_OPTIONS_BASE_COLUMN);
    // Set in both directions: with nothing selected the base column becomes undecided and the
    // stored name is left as it was.
    r.m_bBaseColumnSet = nBase >= 0 && static_cast<std::size_t>(nBase) < m_vBaseNames.size();
    if (r.m_bBaseColumnSet)
        r.m_sBaseColumnName = m_vBaseNames[static_cast<std::size_t>(nBase)];

    const std::vector<uint64_t> vChecked = C::CheckedIDs(pDialog, IDC_FFT_OPTIONS_DATA_BROWSER);
    // Inputs that were known take the checked list as it is, even an empty one, which the
    // validation then asks about. Inputs the graphs did not share are replaced just when something
    // is checked and differs from the stored list. With 4 and 7 stored, checking 4 and 7 in that
    // order changes nothing, while 4 alone becomes the new choice for the graphs.
    if (r.m_bInputIDsSet || (!vChecked.empty() && vChecked != r.m_inputIDs))
    {
        r.m_bInputIDsSet = true;
        r.m_inputIDs = vChecked;
    }
    return ValidateGraphFFTOptions();
}

// Shows the message, then moves the focus to the field concerned. It returns false in every case,
// so that a check can report and leave in one statement.
bool GGraphFFTOptionsDlg::Refuse(const wchar_t* pKey, GControlID nFocus)
{
    GUtils::MessageBox(QBXResourceStrings::StringValueForKey(pKey));
    GDialogs::OSSetFocus(m_pDialogController, nFocus);
    return false;
}

// Works on the record, so OnOK must have filled it before. The tests run in a fixed order and the
// first that fails ends the run, so the user sees one message at a time.
bool GGraphFFTOptionsDlg::ValidateGraphFFTOptions()
{
    const R& r = *m_pRecord;
    if (r.m_bBaseColumnSet && r.m_sBaseColumnName.empty())
    {
        if (!GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_FFT_NO_BASE_CHOSEN")))
        {
            GDialogs::OSSetFocus(m_pDialogController, IDC_FFT_OPTIONS_BASE_COLUMN);
            return false;
        }
        // The user accepts having no base column, so the limits and the region are not checked on
        // this path.
        return FinalCheck();
    }
    // Asked just for known inputs: an empty list that is undecided means that the graphs keep
    // their own.
    if (r.m_bInputIDsSet && r.m_inputIDs.empty())
    {
        if (!GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_FFT_NO_FFT_CHOSEN")))
        {
            GDialogs::OSSetFocus(m_pDialogController, IDC_FFT_OPTIONS_DATA_BROWSER);
            return false;
        }
        return FinalCheck();
    }
    const struct
    {
        bool bKnown;
        double fValue;
        const wchar_t* pKey;
        GControlID nFocus;
    } limits[] = {
        {r.m_bFrequencyMinSet, r.m_fFrequencyMin, L"IDSX_BAD_AXISMIN", IDC_FFT_FREQ_MIN},
        {r.m_bFrequencyMaxSet, r.m_fFrequencyMax, L"IDSX_BAD_AXISMAX", IDC_FFT_FREQ_MAX},
        {r.m_bFFTMinSet, r.m_fFFTMin, L"IDSX_BAD_AXISMIN", IDC_FFT_FFT_MIN},
        {r.m_bFFTMaxSet, r.m_fFFTMax, L"IDSX_BAD_AXISMAX", IDC_FFT_FFT_MAX},
    };
    for (const auto& limit : limits)
        if (limit.bKnown && !std::isfinite(limit.fValue))
            return Refuse(limit.pKey, limit.nFocus);

    // Puts both axes into one form for the three tests below. An axis counts as known when both
    // limits and the scaling choice are; otherwise the graphs may differ in them and there is no
    // single range to judge.
    const struct
    {
        bool bKnown;
        int32_t nChoice;
        bool bLog;
        double fMin;
        double fMax;
        GControlID nMin;
        GControlID nMax;
        GControlID nScaling;
    } axes[] = {
        {r.m_bFrequencyMinSet && r.m_bFrequencyMaxSet && r.m_bFrequencyAutoscaleSet, r.m_nFrequencyAutoscale,
         r.m_bFrequencyLog, r.m_fFrequencyMin, r.m_fFrequencyMax, IDC_FFT_FREQ_MIN, IDC_FFT_FREQ_MAX,
         IDC_FFT_FREQ_SCALING},
        {r.m_bFFTMinSet && r.m_bFFTMaxSet && r.m_bFFTAutoscaleSet, r.m_nFFTAutoscale, r.m_bAmplitudeLog, r.m_fFFTMin,
         r.m_fFFTMax, IDC_FFT_FFT_MIN, IDC_FFT_FFT_MAX, IDC_FFT_FFT_SCALING},
    };
    // Equal limits, such as 5 and 5, leave an axis without any extent. Each test covers both axes
    // before the next test starts, so an equal pair on the amplitude axis is reported ahead of a
    // logarithm problem on the frequency axis.
    for (const auto& axis : axes)
        if (axis.bKnown && axis.nChoice == kAutoscaleManual && axis.fMin == axis.fMax)
            return Refuse(L"IDSX_BAD_AXISMINMAX", axis.nMin);
    // A logarithmic axis cannot start at zero, so the focus goes to the scaling choice rather than
    // to a limit.
    for (const auto& axis : axes)
        if (axis.bKnown && axis.nChoice == kAutoscaleFromZero && axis.bLog)
            return Refuse(L"IDSX_BAD_LOG_AUTOSCALE", axis.nScaling);
    // Logarithms need limits above zero. With -1 and 100 the focus goes to the minimum, with 1 and
    // 0 to the maximum, and with both at or below zero to the minimum.
    for (const auto& axis : axes)
        if (axis.bKnown && axis.nChoice == kAutoscaleManual && axis.bLog && (axis.fMin <= 0 || axis.fMax <= 0))
            return Refuse(L"IDSX_BAD_LOGAXISMINMAX", axis.fMin <= 0 ? axis.nMin : axis.nMax);

    // The region comes before FinalCheck, so that errors are reported before the user is asked to
    // confirm anything.
    if (!CheckRegion())
        return false;
    return FinalCheck();
}

// Tests that the selected region covers rows in each input data set that has the base column. The
// first data set that fails ends the check; with the region off or no data world there is nothing
// to test and it passes.
bool GGraphFFTOptionsDlg::CheckRegion()
{
    const R& r = *m_pRecord;
    const GDataWorld* pWorld = DataWorld();
    if (!r.m_bSelectedRegion || pWorld == nullptr)
        return true;
    for (uint64_t nID : r.m_inputIDs)
    {
        const GDataSet* pSet = pWorld->GetDataSetByDataObjectID(nID);
        const GColumn* pBase = pSet != nullptr ? pSet->GetColumnWithUnits(r.m_sBaseColumnName) : nullptr;
        // No row can be found in a data set without the base column: it is passed over.
        if (pBase == nullptr)
            continue;
        // A start that is not finite is given -1, the same as a value not found, so one test
        // handles both. The end is treated likewise below.
        const int64_t nStart = std::isfinite(r.m_fRegionStart) ? pBase->GetFirstIndexByValue(r.m_fRegionStart, false) : -1;
        if (nStart < 0)
            return Refuse(L"IDSX_BAD_SELECTED_REGION_FROM", IDC_FFT_OPTIONS_SELECTED_REGION_START);
        const int64_t nEnd = std::isfinite(r.m_fRegionEnd) ? pBase->GetFirstIndexByValue(r.m_fRegionEnd, true) : -1;
        if (nEnd < 0)
            return Refuse(L"IDSX_BAD_SELECTED_REGION_TO", IDC_FFT_OPTIONS_SELECTED_REGION_END);
        // Start must come before end by at least one row: rows 12 and 40 pass, while 12 and 12 are
        // refused.
        if (nStart >= nEnd)
            return Refuse(L"IDSX_BAD_SELECTED_REGION_FROM_TO", IDC_FFT_OPTIONS_SELECTED_REGION_START);
    }
    return true;
}

// Asks for confirmation when the one input appears to be the base column itself. It needs a known
// base column and exactly one known input; with two or more inputs no question is put.
bool GGraphFFTOptionsDlg::FinalCheck()
{
    const R& r = *m_pRecord;
    if (!r.m_bBaseColumnSet || !r.m_bInputIDsSet || r.m_inputIDs.size() != 1)
        return true;
    const GDataWorld* pWorld = DataWorld();
    const GDataSet* pSet = pWorld != nullptr ? pWorld->GetDataSetByDataObjectID(r.m_inputIDs.front()) : nullptr;
    const GColumn* pBase = pSet != nullptr ? pSet->GetColumnWithUnits(r.m_sBaseColumnName) : nullptr;
    // A base column with ID 12 and the input 15 passes silently, while the input 12 leads to the
    // question. So does a base column that cannot be found, since pBase is then null.
    if (pBase != nullptr && pBase->GetID() != r.m_inputIDs.front())
        return true;
    if (GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_SAME_BASETRACENAMES")))
        return true;
    GDialogs::OSSetFocus(m_pDialogController, IDC_FFT_OPTIONS_DATA_BROWSER);
    return false;
}

void GGraphFFTOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(5));
}

// Passes the outlet name on with the table of this dialog's handlers. Nothing is returned, so a
// caller does not learn whether a row matched.
void GGraphFFTOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    // Static, so the table is shared by all instances; it holds just addresses of IDs and member
    // functions, and the object is supplied by the call below. The base column and scaling rows
    // lead straight to the refresh methods, which Initialize or other code can also call without
    // an outlet.
    static const SOutletHandler<GGraphFFTOptionsDlg> kHandlers[] = {
        {&IDC_FFT_OPTIONS_GRAPH_TITLE, &GGraphFFTOptionsDlg::OnGraphTitle},
        {&IDC_FFT_OPTIONS_TITLE_COLOR_COMBO, &GGraphFFTOptionsDlg::OnTitleColorCombo},
        {&IDC_FFT_OPTIONS_MAJORTICK_COLOR_COMBO, &GGraphFFTOptionsDlg::OnMajorTickColorCombo},
        {&IDC_FFT_OPTIONS_MINORTICK_COLOR_COMBO, &GGraphFFTOptionsDlg::OnMinorTickColorCombo},
        {&IDC_FFT_OPTIONS_TITLE_COLOR_PICKER, &GGraphFFTOptionsDlg::OnTitleColorPicker},
        {&IDC_FFT_OPTIONS_MAJORTICK_COLOR_PICKER, &GGraphFFTOptionsDlg::OnMajorTickColorPicker},
        {&IDC_FFT_OPTIONS_MINORTICK_COLOR_PICKER, &GGraphFFTOptionsDlg::OnMinorTickColorPicker},
        {&IDC_FFT_OPTIONS_SHOW_LEGEND, &GGraphFFTOptionsDlg::OnShowLegend},
        {&IDC_FFT_OPTIONS_PEAK_FREQUENCY, &GGraphFFTOptionsDlg::OnPeakFrequency},
        {&IDC_FFT_OPTIONS_HIGH_PASS_FILTER, &GGraphFFTOptionsDlg::OnHighPassFilter},
        {&IDC_FFT_OPTIONS_WINDOW, &GGraphFFTOptionsDlg::OnWindow},
        {&IDC_FFT_OPTIONS_SELECTED_REGION, &GGraphFFTOptionsDlg::OnSelectedRegion},
        {&IDC_FFT_OPTIONS_BASE_COLUMN, &GGraphFFTOptionsDlg::SetDataBrowser},
        {&IDC_FFT_FREQ_SCALING, &GGraphFFTOptionsDlg::EnableFrequencyAxisMinMax},
        {&IDC_FFT_FFT_SCALING, &GGraphFFTOptionsDlg::EnableFFTAxisMinMax},
        {&IDC_FFT_OPTIONS_LOGAXIS_CB, &GGraphFFTOptionsDlg::OnFrequencyLogAxis},
        {&IDC_FFT_OPTIONS_AMPLITUDE_LOGAXIS_CB, &GGraphFFTOptionsDlg::OnFFTLogAxis},
        {&IDC_FFT_FREQ_MIN, &GGraphFFTOptionsDlg::OnFrequencyAxisMin},
        {&IDC_FFT_FREQ_MAX, &GGraphFFTOptionsDlg::OnFrequencyAxisMax},
        {&IDC_FFT_FFT_MIN, &GGraphFFTOptionsDlg::OnFFTAxisMin},
        {&IDC_FFT_FFT_MAX, &GGraphFFTOptionsDlg::OnFFTAxisMax},
    };
    CallOutletHandler(this, sOutlet, kHandlers);
}
