/*
 * Lets the user choose how a spectrum is collected and at which wavelengths, with check boxes and
 * a preview graph that show the same choice. The record's selection bits are the shared state: box
 * clicks, graph clicks and mode changes edit them, and Refresh then redraws the boxes, caption,
 * graph marks and enabled states from them. Bits, sample mode and the contiguous flag change in
 * the record as the user works, while the collection mode and the event column's texts are written
 * in OnOK. The host creates the graph, initialises the dialog and routes each outlet to its
 * reaction.
 */
#include "Dialogs/GSelectWavelengthsDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Graphs/GPreviewGraphs.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Pages/SXMouseState.h"
#include "Spectrometers/SSelectWavelengthsDialogOptions.h"

#include <algorithm>
#include <cmath>

namespace
{
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The text of the key with the token (the text of the token's key) replaced by the value.
cppstring Replace(const cppstring& sText, const wchar_t* pTokenKey, const cppstring& sValue)
{
    return GTextUtils::StringReplace(sText, Key(pTokenKey), sValue);
}

// The file and line reported are those of this helper, so pWhere is what tells the callers apart.
bool Assert(bool bCondition, const char* pWhere, const wchar_t* pWhat)
{
    return GUtils::AssertPreamble(bCondition, __FILE__, pWhere, __LINE__, pWhat);
}

// A control ID names its outlet by the text it points at, which must last.
const char* const kWaveOutlets[] = {
    "mSelectWavelengthsWave00",
    "mSelectWavelengthsWave01",
    "mSelectWavelengthsWave02",
    "mSelectWavelengthsWave03",
    "mSelectWavelengthsWave04",
    "mSelectWavelengthsWave05",
    "mSelectWavelengthsWave06",
    "mSelectWavelengthsWave07",
    "mSelectWavelengthsWave08",
    "mSelectWavelengthsWave09",
    "mSelectWavelengthsWave10",
    "mSelectWavelengthsWave11",
    "mSelectWavelengthsWave12",
    "mSelectWavelengthsWave13",
    "mSelectWavelengthsWave14",
    "mSelectWavelengthsWave15",
    "mSelectWavelengthsWave16",
    "mSelectWavelengthsWave17",
    "mSelectWavelengthsWave18",
    "mSelectWavelengthsWave19"};

// Paired by position with the event fields below: symbol menu i inserts into field i, so both
// arrays must keep the same order and length.
const GControlID kInsertSymbolIDs[] = {ControlIDForOutlet("mIDC_GENERIC_INSERT_SYMBOL1"),
                                       ControlIDForOutlet("mIDC_GENERIC_INSERT_SYMBOL2"),
                                       ControlIDForOutlet("mIDC_GENERIC_INSERT_SYMBOL3")};
const GControlID kEventFieldIDs[] = {IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME,
                                     IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_SHORTNAME,
                                     IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_UNITS};
} // namespace

// ---- Helpers

bool GSelectWavelengthsDlg::IsOn(GControlID nID) const
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(m_pDialogController, nID, &bOn);
    return bOn;
}

// The row labels define how many points there are; the selection and range bits are separate
// vectors, so their readers check the index against their own sizes.
unsigned long GSelectWavelengthsDlg::NumPoints() const
{
    return static_cast<unsigned long>(m_pRecord->m_vRowLabels.size());
}

bool GSelectWavelengthsDlg::IsSelected(unsigned long p) const
{
    return p < m_pRecord->m_vSelected.size() && m_pRecord->m_vSelected[p];
}

// A point without a range bit counts as not selectable.
bool GSelectWavelengthsDlg::IsSelectable(unsigned long p) const
{
    return p < m_pRecord->m_vInRange.size() && m_pRecord->m_vInRange[p];
}

unsigned long GSelectWavelengthsDlg::NumSelected() const
{
    return static_cast<unsigned long>(
        std::count(m_pRecord->m_vSelected.begin(), m_pRecord->m_vSelected.end(), true));
}

// Counts chosen points, or runs of neighbouring points when contiguous. A run is counted at its
// last point, the one whose right neighbour is not chosen. For the bits 1, 1, 1, 0, 1 the result
// is 4 without contiguous and 2 with it.
unsigned long GSelectWavelengthsDlg::CountChoices(const std::vector<bool>& vSelected, bool bContiguous)
{
    unsigned long nCount = 0;
    for (std::size_t i = 0; i < vSelected.size(); ++i)
        if (vSelected[i] && !(bContiguous && i + 1 < vSelected.size() && vSelected[i + 1]))
            ++nCount;
    return nCount;
}

// The boxes start at the point, kept so that the last page is full.
void GSelectWavelengthsDlg::ScrollTo(unsigned long nIndex)
{
    const unsigned long nPoints = NumPoints();
    // With 100 points and 20 boxes, index 95 is pulled back to 80, so the boxes show points 80 to
    // 99. The test also keeps the unsigned subtraction from wrapping when there are fewer points
    // than boxes.
    if (nPoints >= m_nNumWavelengthCheckboxes)
        nIndex = std::min(nIndex, nPoints - m_nNumWavelengthCheckboxes);
    m_nFirstVisibleWavelength = nIndex;
    GDialogs::OSSetScrollPosition(m_pDialogController, IDC_SELECT_WAVELENGTHS_SCROLL,
                                  static_cast<int32_t>(nIndex));
}

void GSelectWavelengthsDlg::UpdateGraphMarks()
{
    // The dialog can run without a graph, so its users here test the pointer first. Setting the
    // marks does not redraw; RedrawGraph does that.
    if (m_pPreviewGraph != nullptr)
        m_pPreviewGraph->m_vPointMarks = m_pRecord->m_vSelected;
}

void GSelectWavelengthsDlg::RedrawGraph()
{
    if (m_pPreviewGraph == nullptr)
        return;
    // The graph is flagged as changed before it is invalidated, so the flag is already set when it
    // next draws.
    m_pPreviewGraph->m_bStateChanged = true;
    m_pPreviewGraph->OS_XInvalidate();
}

cppstring GSelectWavelengthsDlg::EWERadioTitle(const cppstring& sEventName) const
{
    // The event name goes in last, since the user types it: a name that happened to contain the
    // first token would otherwise be altered by the short name's replacement.
    const cppstring sTitle = Replace(Key(L"IDSX_SPECTROMETER_EWE_RADIO"), L"IDSX_SPECTROMETER_EWE_RADIO_SUB",
                                     m_sYShortName);
    return Replace(sTitle, L"IDSX_SPECTROMETER_EWE_RADIO_SUB1", sEventName);
}

// ---- Set-up

void GSelectWavelengthsDlg::Initialize(GControlHost* pDialog, SSelectWavelengthsDialogOptions* pRecord,
                                       GUIGraph2D* pPreviewGraph)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_pPreviewGraph = pPreviewGraph;
    // Everything below reads the record, so without one the set-up stops with just the three
    // pointers stored.
    if (!Assert(pRecord != nullptr, __func__, L"No record"))
        return;
    GDialogs::OSSetDialogTitle(pDialog, Replace(Key(L"IDSX_SELECT_WAVELENGTHS_DLG_TITLEBAR"),
                                                L"IDSX_SELECT_WAVELENGTHS_DLG_TITLEBAR_SUB",
                                                pRecord->m_sSourceDescription));

    m_vModeRadioGroup = {IDC_SELECT_WAVELENGTHS_FULL_SPECTRUM, IDC_SELECT_WAVELENGTHS_EWE,
                         IDC_SELECT_WAVELENGTHS_TIME_BASED};
    m_vWavelengthIDs.clear();
    // Bounded by the outlet table as well as by the wanted number, so a larger number cannot read
    // past the table.
    for (unsigned long k = 0; k < m_nNumWavelengthCheckboxes && k < kNumWavelengthBoxes; ++k)
        m_vWavelengthIDs.push_back(ControlIDForOutlet(kWaveOutlets[k]));

    switch (pRecord->m_eCollectMode)
    {
    case kUserCollectModeTimeBased:
        GDialogs::HandleRadioGroup(pDialog, m_vModeRadioGroup, IDC_SELECT_WAVELENGTHS_TIME_BASED);
        break;
    case kUserCollectModeEventsWithEntry:
        GDialogs::HandleRadioGroup(pDialog, m_vModeRadioGroup, IDC_SELECT_WAVELENGTHS_EWE);
        break;
    case kUserCollectModeFullSpectrum:
        GDialogs::HandleRadioGroup(pDialog, m_vModeRadioGroup, IDC_SELECT_WAVELENGTHS_FULL_SPECTRUM);
        break;
    // A mode without a radio button of its own leaves all three off. The dialog then waits for the
    // user to pick one, and NoRadioButtonsSet reports this state to the other methods.
    default:
        for (GControlID nID : m_vModeRadioGroup)
            GDialogs::OSSetButtonValue(pDialog, nID, false);
        break;
    }
    // Remembers the mode that the controls now show, so a later click on the same radio button can
    // be told from a real change.
    m_nCurrentMode = pRecord->m_eCollectMode;
    if (m_nCurrentMode == kUserCollectModeSelectedEvents || m_nCurrentMode == kUserCollectModeDigitalEvents)
        GDialogs::OSEnableControl(pDialog, IDOK, false);
    // Must follow the radio set-up, because it reads the buttons and not the mode.
    EnableGraph();

    // Column 1 holds the measured values, as in the preview data, and its short name goes into all
    // three radio titles. With fewer than two columns the name is left as it is.
    if (Assert(pRecord->m_vPreviewColumnOptions.size() >= 2, __func__, L"Fewer than two column options"))
        m_sYShortName = pRecord->m_vPreviewColumnOptions[1].m_Definition.m_sShortName;
    GDialogs::OSSetControlText(pDialog, IDC_SELECT_WAVELENGTHS_FULL_SPECTRUM,
                               Replace(Key(L"IDSX_SPECTROMETER_FULL_SPECTRUM_RADIO"),
                                       L"IDSX_SPECTROMETER_FULL_SPECTRUM_RADIO_SUB", m_sYShortName));
    GDialogs::OSSetControlText(pDialog, IDC_SELECT_WAVELENGTHS_EWE, EWERadioTitle(pRecord->m_sEventColumnName));
    GDialogs::OSSetControlText(pDialog, IDC_SELECT_WAVELENGTHS_TIME_BASED,
                               Replace(Key(L"IDSX_SPECTROMETER_TIME_BASED_RADIO"),
                                       L"IDSX_SPECTROMETER_TIME_BASED_RADIO_SUB", m_sYShortName));

    GDialogs::OSSetControlText(pDialog, IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME, pRecord->m_sEventColumnName);
    GDialogs::OSSetControlText(pDialog, IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_SHORTNAME,
                               pRecord->m_sEventColumnShortName);
    GDialogs::OSSetControlText(pDialog, IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_UNITS, pRecord->m_sEventColumnUnits);
    EnableEventColumn();
    GDialogs::OSSetButtonValue(pDialog, IDC_SELECT_WAVELENGTHS_CONTIGUOUS, pRecord->m_bContiguous);

    // The range runs over point indices, so 100 points give 0 to 99; the floor of 0 covers an
    // empty list.
    const auto nPoints = static_cast<int32_t>(NumPoints());
    GDialogs::OSSetScrollRange(pDialog, IDC_SELECT_WAVELENGTHS_SCROLL, 0, std::max(nPoints - 1, 0),
                               static_cast<int32_t>(kNumWavelengthBoxes));
    m_nFirstVisibleWavelength = 0;
    // Opens at the first chosen point so that the user sees the current choice; with nothing
    // chosen the boxes start at point 0. The scroll range is set before this, since ScrollTo sets
    // a position in it.
    const auto itFirst = std::find(pRecord->m_vSelected.begin(), pRecord->m_vSelected.end(), true);
    if (itFirst != pRecord->m_vSelected.end())
        ScrollTo(static_cast<unsigned long>(itFirst - pRecord->m_vSelected.begin()));

    // The menu shows the full width, twice the stored value: 5 gives 10. The cast drops any
    // fraction, and a value that is not finite shows as 0 instead of going through an undefined
    // cast.
    const double fBandWidth = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SPECTROMETER_WAVELENGTH_BAND_WIDTH", 5);
    const cppstring sBand = GTextUtils::StringReplace(
        Key(L"IDSX_SPECTROMETER_SAMPLEMODENAME_BAND"), L"%d",
        GTextUtils::LongToCPPString(std::isfinite(fBandWidth) ? static_cast<int64_t>(2 * fBandWidth) : 0));
    // The order must match the sample mode values, because the mode serves as index here and the
    // menu's index is stored as the mode later.
    const std::vector<cppstring> vModes = {Key(L"IDSX_SPECTROMETER_SAMPLEMODENAME_INDIVIDUAL"), sBand};
    // Guards the use of the mode as an index into two entries; an unknown mode opens the menu with
    // nothing selected.
    const bool bKnownMode =
        pRecord->m_nSampleMode == kSampleModeIndividual || pRecord->m_nSampleMode == kSampleModeBand;
    GDialogs::OSSetStrings(pDialog, IDC_SELECT_WAVELENGTHS_SAMPLE_MODE_POPUP, vModes,
                           bKnownMode ? vModes[static_cast<std::size_t>(pRecord->m_nSampleMode)] : cppstring(),
                           bKnownMode ? pRecord->m_nSampleMode : -1, false);
    if (!bKnownMode)
        GDialogs::OSSetSelection(pDialog, IDC_SELECT_WAVELENGTHS_SAMPLE_MODE_POPUP, -1, false);
    UpdateGraphMarks();
    Refresh();
}

// Also true while the group is empty, so the group must be filled before this answer means
// anything.
bool GSelectWavelengthsDlg::NoRadioButtonsSet() const
{
    return std::none_of(m_vModeRadioGroup.begin(), m_vModeRadioGroup.end(),
                        [this](GControlID nID) { return IsOn(nID); });
}

void GSelectWavelengthsDlg::EnableGraph()
{
    // The graph serves to pick wavelengths, so it is off both for the full spectrum and before a
    // mode is chosen.
    const bool bEnable = !NoRadioButtonsSet() && !IsOn(IDC_SELECT_WAVELENGTHS_FULL_SPECTRUM);
    for (GControlID nID : {IDC_SELECT_WAVELENGTHS_GRAPH, IDC_SELECT_WAVELENGTHS_AUTOSCALE_BT,
                           IDC_SELECT_WAVELENGTHS_ZOOM_GRAPH_IN_BT, IDC_SELECT_WAVELENGTHS_ZOOM_GRAPH_OUT_BT})
        GDialogs::OSEnableControl(m_pDialogController, nID, bEnable);
}

void GSelectWavelengthsDlg::EnableEventColumn()
{
    // The event column's fields, captions and symbol menus belong to the events mode and follow
    // its radio button, so this has to run after each change of the group.
    const bool bEnable = IsOn(IDC_SELECT_WAVELENGTHS_EWE);
    for (GControlID nID :
         {IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME, IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_SHORTNAME,
          IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_UNITS, IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME_TEXT,
          IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_SHORTNAME_TEXT, IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_UNITS_TEXT,
          kInsertSymbolIDs[0], kInsertSymbolIDs[1], kInsertSymbolIDs[2]})
        GDialogs::OSEnableControl(m_pDialogController, nID, bEnable);
}

// Redraws everything that depends on the mode and the selection. It reads the radio buttons, the
// record's bits and the first visible point, so callers change those first and call this last.
void GSelectWavelengthsDlg::Refresh()
{
    const bool bNoRadio = NoRadioButtonsSet();
    // With no mode chosen the boxes look as they do for the full spectrum: clear and disabled.
    const bool bFull = bNoRadio || IsOn(IDC_SELECT_WAVELENGTHS_FULL_SPECTRUM);
    const unsigned long nPoints = NumPoints();
    for (std::size_t k = 0; k < m_vWavelengthIDs.size(); ++k)
    {
        const GControlID nID = m_vWavelengthIDs[k];
        // Box k stands for the point k places after the first visible one. With the first at 40,
        // box 3 shows point 43.
        const unsigned long p = m_nFirstVisibleWavelength + static_cast<unsigned long>(k);
        const bool bPoint = p < nPoints;
        if (bPoint)
        {
            GDialogs::OSSetControlText(m_pDialogController, nID, m_pRecord->m_vRowLabels[p]);
            // In the full spectrum the boxes are drawn clear, but the record's bits are not
            // changed.
            GDialogs::OSSetButtonValue(m_pDialogController, nID, !bFull && IsSelected(p));
        }
        // A point outside the allowed range keeps its box and label but cannot be clicked; a box
        // without a point is hidden altogether.
        GDialogs::OSEnableControl(m_pDialogController, nID, !bFull && bPoint && IsSelectable(p));
        GDialogs::OSShowControl(m_pDialogController, nID, bPoint);
        GDialogs::OSUpdate(m_pDialogController, nID);
    }
    const unsigned long n = NumSelected();
    GDialogs::OSSetControlText(m_pDialogController, IDC_SELECT_WAVELENGTHS_CHECKBOX_CAPTION,
                               bFull ? Key(L"IDSX_SPECTROMETER_FULL_SPECTRUM")
                                     : Replace(Key(L"IDSX_SELECT_WAVELENGTHS_CHECKBOX_CAPTION"),
                                               L"IDSX_SELECT_WAVELENGTHS_CHECKBOX_CAPTION_SUB",
                                               GTextUtils::LongToCPPString(static_cast<int64_t>(n))));
    UpdateGraphMarks();
    if (bNoRadio)
    {
        GDialogs::OSEnableControl(m_pDialogController, IDOK, false);
        GDialogs::OSEnableControl(m_pDialogController, IDC_SELECT_WAVELENGTHS_CLEAR, false);
    }
    else
    {
        // The full spectrum needs no chosen wavelength, while the other two modes need at least
        // one.
        GDialogs::OSEnableControl(m_pDialogController, IDOK, n > 0 || bFull);
        GDialogs::OSEnableControl(m_pDialogController, IDC_SELECT_WAVELENGTHS_CLEAR, n > 0);
    }
    UpdateSelectionModeControls();
}

void GSelectWavelengthsDlg::UpdateSelectionModeControls()
{
    // Reads the remembered mode and not the buttons, so a mode change must store it before it
    // calls Refresh.
    const bool bWavelengths = m_nCurrentMode == kUserCollectModeTimeBased ||
                              m_nCurrentMode == kUserCollectModeEventsWithEntry;
    GDialogs::OSEnableControl(m_pDialogController, IDC_SELECT_WAVELENGTHS_SAMPLE_MODE_POPUP, bWavelengths);
    // Joining neighbours makes sense for individually chosen wavelengths, so the box is off in
    // band mode; its value is still shown from the record.
    GDialogs::OSEnableControl(m_pDialogController, IDC_SELECT_WAVELENGTHS_CONTIGUOUS,
                              bWavelengths && m_pRecord->m_nSampleMode == kSampleModeIndividual);
    GDialogs::OSSetButtonValue(m_pDialogController, IDC_SELECT_WAVELENGTHS_CONTIGUOUS, m_pRecord->m_bContiguous);
}

// ---- Choosing

void GSelectWavelengthsDlg::OnWavelength(unsigned long nBox)
{
    // A band has a single wavelength, so the old choice is dropped first and the click always sets
    // its point. In individual mode a click toggles the point and leaves the others alone.
    const bool bBand = m_pRecord->m_nSampleMode == kSampleModeBand;
    if (bBand)
        std::fill(m_pRecord->m_vSelected.begin(), m_pRecord->m_vSelected.end(), false);
    const unsigned long p = m_nFirstVisibleWavelength + nBox;
    // Checks the index against the labels, the bits and the range, since the box number comes from
    // the window and the three vectors need not be equally long.
    if (p < NumPoints() && p < m_pRecord->m_vSelected.size() && IsSelectable(p))
        m_pRecord->m_vSelected[p] = bBand ? true : !m_pRecord->m_vSelected[p];
    UpdateGraphMarks();
    RedrawGraph();
    Refresh();
}

void GSelectWavelengthsDlg::OnScroll()
{
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, IDC_SELECT_WAVELENGTHS_SCROLL, &nPosition);
    // Clamped at 0 because a negative position would turn into a huge unsigned index.
    m_nFirstVisibleWavelength = static_cast<unsigned long>(std::max(nPosition, 0));
    Refresh();
}

void GSelectWavelengthsDlg::OnClear()
{
    std::fill(m_pRecord->m_vSelected.begin(), m_pRecord->m_vSelected.end(), false);
    UpdateGraphMarks();
    RedrawGraph();
    Refresh();
}

// The box is the record's flag from the click on, as the choice and the sample mode are, so that the
// refreshes that follow show what the user set.
void GSelectWavelengthsDlg::OnContiguous()
{
    m_pRecord->m_bContiguous = IsOn(IDC_SELECT_WAVELENGTHS_CONTIGUOUS);
    Refresh();
}

// Adds the peak of the spectrum to the selection without clearing what is there, so callers that
// want it alone clear the bits first.
void GSelectWavelengthsDlg::SelectWavelengthWithMaxValue()
{
    if (!Assert(m_pRecord->m_vvPreviewData.size() >= 2, __func__, L"No spectrum"))
        return;
    // Starts as an index no vector can hold, so if no maximum is found the size test below fails
    // and nothing is selected.
    uint64_t nIndex = ~uint64_t(0);
    GUtils::Max(m_pRecord->m_vvPreviewData[1], &nIndex);
    if (nIndex < m_pRecord->m_vSelected.size())
        m_pRecord->m_vSelected[nIndex] = true;
}

// Shared by the two modes that use chosen wavelengths; the selection survives a switch between
// them. The radio group is set first, because the enabling calls read it, and the mode is stored
// before Refresh, which reads it for the sample mode controls.
void GSelectWavelengthsDlg::SwitchToChosenMode(GControlID nRadio, int32_t nMode)
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vModeRadioGroup, nRadio);
    EnableEventColumn();
    UpdateGraphMarks();
    EnableGraph();
    RedrawGraph();
    m_nCurrentMode = nMode;
    Refresh();
}

void GSelectWavelengthsDlg::OnTimeBased()
{
    // A repeated click on the current mode does nothing; the same test opens the other two radio
    // reactions.
    if (m_nCurrentMode != kUserCollectModeTimeBased)
        SwitchToChosenMode(IDC_SELECT_WAVELENGTHS_TIME_BASED, kUserCollectModeTimeBased);
}

void GSelectWavelengthsDlg::OnEWE()
{
    if (m_nCurrentMode != kUserCollectModeEventsWithEntry)
        SwitchToChosenMode(IDC_SELECT_WAVELENGTHS_EWE, kUserCollectModeEventsWithEntry);
}

// Goes its own way because it discards the choice: the bits and the graph's selection rectangle
// are cleared, and the peak alone is chosen. Switching back to a wavelength mode therefore starts
// with the peak selected.
void GSelectWavelengthsDlg::OnFullSpectrum()
{
    if (m_nCurrentMode == kUserCollectModeFullSpectrum)
        return;
    GDialogs::HandleRadioGroup(m_pDialogController, m_vModeRadioGroup, IDC_SELECT_WAVELENGTHS_FULL_SPECTRUM);
    EnableEventColumn();
    // This already refreshes, but with the old mode still stored, so the Refresh at the end is
    // needed to set the sample mode controls for the new one.
    OnClear();
    if (m_pPreviewGraph != nullptr)
        m_pPreviewGraph->SetSelectionRect(GRealRect(), false);
    SelectWavelengthWithMaxValue();
    EnableGraph();
    RedrawGraph();
    m_nCurrentMode = kUserCollectModeFullSpectrum;
    Refresh();
}

void GSelectWavelengthsDlg::OnWavelengthSampleModePopup()
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_SELECT_WAVELENGTHS_SAMPLE_MODE_POPUP, &nIndex, false);
    // The menu's index is the mode itself; -1 means that nothing is selected and matches neither
    // mode.
    m_pRecord->m_nSampleMode = nIndex;
    // Band mode needs exactly one wavelength. One already chosen is kept; with none or several the
    // choice is replaced by the peak.
    if (nIndex == kSampleModeBand && NumSelected() != 1)
    {
        std::fill(m_pRecord->m_vSelected.begin(), m_pRecord->m_vSelected.end(), false);
        SelectWavelengthWithMaxValue();
        UpdateGraphMarks();
        RedrawGraph();
    }
    Refresh();
}

// Keeps the radio button's title in step with the name being edited. The record gets the name in
// OnOK, so the text is read from the field here.
void GSelectWavelengthsDlg::OnEventColumnName()
{
    cppstring sName;
    GDialogs::OSGetControlText(m_pDialogController, IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME, &sName);
    GDialogs::OSSetControlText(m_pDialogController, IDC_SELECT_WAVELENGTHS_EWE, EWERadioTitle(sName));
}

// ---- The preview graph

void GSelectWavelengthsDlg::OnAutoscale()
{
    if (m_pPreviewGraph == nullptr)
        return;
    const GApplicationBrain* pBrain = GetAppBrain();
    // The document's autoscale setting decides whether the axis starts at zero; without an
    // application or a document the graph scales to the data.
    const bool bFromZero =
        pBrain != nullptr && pBrain->m_pDocument != nullptr && pBrain->m_pDocument->m_nAutoscaleMode != 0;
    m_pPreviewGraph->DoAutoscale(bFromZero ? kAutoscaleFromZero : kAutoscaleToData, nullptr);
    RedrawGraph();
}

void GSelectWavelengthsDlg::OnZoomGraphIn()
{
    if (m_pPreviewGraph == nullptr)
        return;
    m_pPreviewGraph->DoZoomIn(true, true, true);
    RedrawGraph();
}

void GSelectWavelengthsDlg::OnZoomGraphOut()
{
    if (m_pPreviewGraph == nullptr)
        return;
    m_pPreviewGraph->DoZoomOut();
    RedrawGraph();
}

// Turns a finished mouse action on the graph into a choice. A dragged range adds all its
// selectable points, and a plain click adds the nearest point. In band mode the click position is
// used even if a range was dragged, and it replaces the choice.
void GSelectWavelengthsDlg::HandleHostedPageElementMouseEventAfter(const SXMouseState& state,
                                                                   GXPageElement* pElement)
{
    if (!Assert(pElement != nullptr, __func__, L"No page element"))
        return;
    auto* pGraph = dynamic_cast<GUIGraph2D*>(pElement);
    if (!Assert(pGraph != nullptr, __func__, L"Not a graph"))
        return;
    // Acts on the release of button 1, when the graph's selection rectangle is complete, and not
    // on the press or on movement.
    if (NoRadioButtonsSet() || IsOn(IDC_SELECT_WAVELENGTHS_FULL_SPECTRUM) ||
        !(state.m_nButton == 1 && !state.m_bButtonDown))
        return;
    std::vector<bool>& vSelected = m_pRecord->m_vSelected;
    const std::vector<double>& vWavelengths = m_pRecord->m_vWavelengths;
    const bool bBand = m_pRecord->m_nSampleMode == kSampleModeBand;
    bool bFound = false;
    std::size_t nFound = 0;
    if (pGraph->m_bHasSelection && !bBand)
    {
        // The user may drag either way, so the edges are sorted: a drag from 600 to 450 covers 450
        // to 600, both ends included.
        const double fLeft = std::min(pGraph->m_SelectionRect.left, pGraph->m_SelectionRect.right);
        const double fRight = std::max(pGraph->m_SelectionRect.left, pGraph->m_SelectionRect.right);
        // The loop uses one index for both vectors, so they must be equally long.
        if (!Assert(vWavelengths.size() == vSelected.size(), __func__, L"Wavelengths and bits differ"))
            return;
        for (std::size_t i = 0; i < vWavelengths.size(); ++i)
            if (IsSelectable(static_cast<unsigned long>(i)) && vWavelengths[i] >= fLeft && vWavelengths[i] <= fRight)
            {
                vSelected[i] = true;
                // Remembers the first point of the range, which the boxes scroll to afterwards.
                if (!bFound)
                    nFound = i;
                bFound = true;
            }
    }
    else
    {
        const SRealPoint data = pGraph->XConvertLogicalToDataPoint(state.m_Point, false);
        // The axis limits may come in either order, so the test sorts them itself. Clicks outside
        // the plotted area, such as on an axis label, choose nothing.
        const auto Within = [](double f, double a, double b) { return f >= std::min(a, b) && f <= std::max(a, b); };
        const std::vector<double>* pY =
            m_pRecord->m_vvPreviewData.size() >= 2 ? &m_pRecord->m_vvPreviewData[1] : nullptr;
        if (Within(data.x, pGraph->m_fBaseMin, pGraph->m_fBaseMax) &&
            Within(data.y, pGraph->m_fLeftMin, pGraph->m_fLeftMax) && !vWavelengths.empty() && pY != nullptr)
        {
            double fBest = 0.0;
            // Stops at the shorter of the two vectors, since both are read at the same index.
            for (std::size_t i = 0; i < vWavelengths.size() && i < pY->size(); ++i)
            {
                const double fDistance = std::fabs(vWavelengths[i] - data.x);
                // Looks for the nearest wavelength with a finite value. For 400, 410, 420 and a
                // click at 413 the distances are 13, 3 and 7, so 410 wins. At equal distance the
                // earlier point stays, because the comparison is strict.
                if (std::isfinite((*pY)[i]) && (!bFound || fDistance < fBest))
                {
                    fBest = fDistance;
                    nFound = i;
                    bFound = true;
                }
            }
            // The nearest point is tested after the search, so a click next to a point outside the
            // range does not jump to another one, and in band mode the old choice survives.
            if (bFound && nFound < vSelected.size() && IsSelectable(static_cast<unsigned long>(nFound)))
            {
                if (bBand)
                    std::fill(vSelected.begin(), vSelected.end(), false);
                vSelected[nFound] = true;
            }
        }
    }
    // Brings the point found into view among the boxes, also when it could not be selected.
    if (bFound)
        ScrollTo(static_cast<unsigned long>(nFound));
    UpdateGraphMarks();
    RedrawGraph();
    Refresh();
}

// ---- OK and Help

bool GSelectWavelengthsDlg::OnOK()
{
    // OK is disabled in these states; a window that calls it anyway gets the same answer.
    const bool bFull = IsOn(IDC_SELECT_WAVELENGTHS_FULL_SPECTRUM);
    // Comes first, so that the mode below can be derived: once one button is known to be on, what
    // is neither full spectrum nor time based must be events with entry.
    if (NoRadioButtonsSet() || (!bFull && NumSelected() == 0))
        return false;
    m_pRecord->m_eCollectMode = bFull                                     ? kUserCollectModeFullSpectrum
                                : IsOn(IDC_SELECT_WAVELENGTHS_TIME_BASED) ? kUserCollectModeTimeBased
                                                                          : kUserCollectModeEventsWithEntry;
    // Read into the record before the check, so a refusal from here on leaves the new mode and
    // name there. The window stays open, and the next OK reads them again.
    GDialogs::OSGetControlText(m_pDialogController, IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME,
                               &m_pRecord->m_sEventColumnName);
    // The name is required just for the events mode, whose column it labels; the other modes
    // accept an empty one.
    if (m_pRecord->m_eCollectMode == kUserCollectModeEventsWithEntry && m_pRecord->m_sEventColumnName.empty())
    {
        GUtils::MessageBox(Key(L"IDSX_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME_EMPTY"));
        GDialogs::OSSetFocus(m_pDialogController, IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME);
        return false;
    }
    GDialogs::OSGetControlText(m_pDialogController, IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_SHORTNAME,
                               &m_pRecord->m_sEventColumnShortName);
    GDialogs::OSGetControlText(m_pDialogController, IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_UNITS,
                               &m_pRecord->m_sEventColumnUnits);
    m_pRecord->m_bContiguous = IsOn(IDC_SELECT_WAVELENGTHS_CONTIGUOUS);
    // Counts runs instead of points when contiguous is on, so the limit applies to the resulting
    // choices and not to the boxes ticked.
    const unsigned long nCount = CountChoices(m_pRecord->m_vSelected, m_pRecord->m_bContiguous);
    const double fMax =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SPECTROMETER_MAX_WAVELENGTHS_NO_WARNING", 11);
    // The limit itself is still accepted. With a limit of 11, twelve separate wavelengths are
    // refused, but twelve neighbours in contiguous mode count as one and pass.
    if (static_cast<double>(nCount) <= fMax)
        return true;
    const cppstring sText = Replace(
        Key(m_pRecord->m_bContiguous ? L"IDSX_LOTS_OF_WAVELENGTHS_RANGES" : L"IDSX_LOTS_OF_WAVELENGTHS"),
        L"IDSX_LOTS_OF_WAVELENGTHS_SUB", GTextUtils::LongToCPPString(static_cast<int64_t>(nCount)));
    GUtils::MessageBox(Replace(sText, L"IDSX_LOTS_OF_WAVELENGTHS_MAX_SUB",
                               GTextUtils::RealToCPPString(fMax, 0, kFloatStyleGeneral, false)));
    // The message is no mere notice: the dialog stays open until the user reduces the choice.
    return false;
}

void GSelectWavelengthsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

// ---- The window's orders

GSelectWavelengthsDlgHost::GSelectWavelengthsDlgHost(GControlHost* pWindow, SSelectWavelengthsDialogOptions* pRecord)
    : m_pWindow(pWindow)
{
    // Must be set before Initialize, which creates that many box IDs, and before ScrollTo, which
    // uses it to keep the last page full.
    m_Dialog.m_nNumWavelengthCheckboxes = GSelectWavelengthsDlg::kNumWavelengthBoxes;
    // The spectrum's own ranges: the axes are set once from the data, and the user's zoom stays.
    GUIGraph2D* pPreview = GPreviewGraphs::CreatePreviewGraph(pRecord->m_vvPreviewData, pRecord->m_vPreviewColumnOptions,
                                                              GRealRect(0, 0, 6.25, 3.5), {}, &m_Dialog,
                                                              kAutoscaleToData);
    for (GControlID nID : kInsertSymbolIDs)
        GDialogs::SetInsertSymbolStrings(pWindow, nID, 0, 0, 0);
    // Comes after the graph is created, because the set-up already puts the marks of the current
    // selection on it.
    m_Dialog.Initialize(pWindow, pRecord, pPreview);
}

void GSelectWavelengthsDlgHost::OnControlAction(const std::string& sOutlet)
{
    GSelectWavelengthsDlg& d = m_Dialog;
    // Boxes are searched first, and their place in the list is the box number that OnWavelength
    // adds to the first visible point.
    for (unsigned long k = 0; k < d.m_vWavelengthIDs.size(); ++k)
        if (sOutlet == OutletNameForControlID(d.m_vWavelengthIDs[k]))
            return d.OnWavelength(k);
    for (std::size_t i = 0; i < 3; ++i)
        if (sOutlet == OutletNameForControlID(kInsertSymbolIDs[i]))
        {
            int32_t nSymbol = -1;
            GDialogs::OSGetSelection(m_pWindow, kInsertSymbolIDs[i], &nSymbol, false);
            d.HandleInsertSymbolPopUp(kEventFieldIDs[i], static_cast<unsigned long>(nSymbol));
            // Inserting a symbol changes the name field from code, so the radio title is updated
            // here. The short name and units do not appear in that title.
            if (i == 0)
                d.OnEventColumnName();
            return;
        }
    // The remaining outlets map one to one to methods without arguments, so a new control needs
    // just one more row here.
    const struct
    {
        GControlID nID;
        void (GSelectWavelengthsDlg::*pReaction)();
    } reactions[] = {
        {IDC_SELECT_WAVELENGTHS_FULL_SPECTRUM, &GSelectWavelengthsDlg::OnFullSpectrum},
        {IDC_SELECT_WAVELENGTHS_EWE, &GSelectWavelengthsDlg::OnEWE},
        {IDC_SELECT_WAVELENGTHS_TIME_BASED, &GSelectWavelengthsDlg::OnTimeBased},
        {IDC_SELECT_WAVELENGTHS_SCROLL, &GSelectWavelengthsDlg::OnScroll},
        {IDC_SELECT_WAVELENGTHS_CLEAR, &GSelectWavelengthsDlg::OnClear},
        {IDC_SELECT_WAVELENGTHS_CONTIGUOUS, &GSelectWavelengthsDlg::OnContiguous},
        {IDC_SELECT_WAVELENGTHS_SAMPLE_MODE_POPUP, &GSelectWavelengthsDlg::OnWavelengthSampleModePopup},
        {IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME, &GSelectWavelengthsDlg::OnEventColumnName},
        {IDC_SELECT_WAVELENGTHS_AUTOSCALE_BT, &GSelectWavelengthsDlg::OnAutoscale},
        {IDC_SELECT_WAVELENGTHS_ZOOM_GRAPH_IN_BT, &GSelectWavelengthsDlg::OnZoomGraphIn},
        {IDC_SELECT_WAVELENGTHS_ZOOM_GRAPH_OUT_BT, &GSelectWavelengthsDlg::OnZoomGraphOut},
    };
    // The first matching row runs and ends the search; an outlet in none of the lists has no
    // effect.
    for (const auto& reaction : reactions)
        if (sOutlet == OutletNameForControlID(reaction.nID))
            return (d.*reaction.pReaction)();
}
