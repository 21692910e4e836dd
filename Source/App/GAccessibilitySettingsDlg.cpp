/*
 * Moves the accessibility settings into the dialog's controls and, on OK, back again. Initialize
 * copies the check marks of traces and meters into two vectors, and clicks change these copies
 * alone, so closing without OK leaves the settings untouched. Each list shows a window of four
 * rows that starts at its top index; scrolling moves that index and Refresh redraws the rows.
 * Initialize must run before any other handler, since they use the dialog and settings pointers it
 * stores.
 */
#include "App/GAccessibilitySettingsDlg.h"

#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"

namespace
{
// The first row with its flag set, or -1.
long FirstChecked(const std::vector<bool>& vChecks)
{
    for (std::size_t n = 0; n < vChecks.size(); ++n)
    {
        if (vChecks[n])
            return static_cast<long>(n);
    }
    return -1;
}
} // namespace

GAccessibilitySettingsDlg::~GAccessibilitySettingsDlg()
{
    // The controller and the settings are borrowed, so nothing is deleted here.
    m_pDialogController = nullptr;
}

void GAccessibilitySettingsDlg::Initialize(GControlHost* pDialog, SAccessibilitySettings* pSettings)
{
    m_pDialogController = pDialog;
    // Kept for RefreshList and OnOK, so the caller's settings must outlive the dialog's use of
    // them.
    m_pSettings = pSettings;
    GDialogs::OSSetControlText(pDialog, IDC_ACCESSIBILITY_INFO,
                               QBXResourceStrings::StringValueForKey(L"IDSX_ACCESSIBILITY_INFO"));

    std::vector<cppstring> vLengths;
    if (GApplicationBrain* pBrain = GetAppBrain(); pBrain != nullptr && pBrain->m_pAccessibility != nullptr)
    {
        // The rows keep the order of m_PlaybackLengths, because the selected row number is itself
        // stored as the playback length index.
        for (const int32_t nLength : pBrain->m_pAccessibility->m_PlaybackLengths)
            vLengths.push_back(GTextUtils::LongToCPPString(nLength));
    }
    GDialogs::OSSetStrings(pDialog, IDC_ACCESSIBILITY_PLAYBACK_LENGTH, vLengths, cppstring(),
                           pSettings->m_nPlaybackLengthIndex, true);
    GDialogs::OSSetButtonValue(pDialog, IDC_ACCESSIBILITY_POP_ON_GRID_LINES, pSettings->m_bPopOnGridLines);

    // Check n belongs to entry n of the settings list. RefreshList and OnOK depend on both having
    // the same order.
    m_TraceChecks.clear();
    for (const SAudioGraphTrace& trace : pSettings->m_Traces)
        m_TraceChecks.push_back(trace.m_bAudio);
    m_MeterChecks.clear();
    for (const SContinuousTone& tone : pSettings->m_Tones)
        m_MeterChecks.push_back(tone.m_bAudio);
    // Each list opens with its first checked row in its last visible row.
    auto setUpList = [pDialog](const std::vector<bool>& vChecks, GControlID nScrollBarID, long* pTop)
    {
        const long nFirst = FirstChecked(vChecks);
        *pTop = nFirst + 1 > kVisibleRows ? nFirst - (kVisibleRows - 1) : 0;
        const auto nRows = static_cast<int32_t>(vChecks.size());
        GDialogs::OSSetScrollRange(pDialog, nScrollBarID, 0, nRows - 1, static_cast<int32_t>(kVisibleRows));
        if (nFirst + 1 > kVisibleRows)
            GDialogs::OSSetScrollPosition(pDialog, nScrollBarID, static_cast<int32_t>(*pTop));
        // Four entries or fewer fit without scrolling, so the bar appears from five on.
        GDialogs::OSShowControl(pDialog, nScrollBarID, nRows > kVisibleRows);
    };
    setUpList(m_TraceChecks, IDC_ACCESSIBILITY_TRACE_SCROLLER, &m_nTraceTop);
    setUpList(m_MeterChecks, IDC_ACCESSIBILITY_METER_SCROLLER, &m_nMeterTop);

    GDialogs::OSSetButtonValue(pDialog, IDC_ACCESSIBILITY_AUDIO_FEEDBACK, pSettings->m_bAudioFeedback);
    // Both row arrays must be filled before Refresh, which addresses the controls through them.
    m_TraceRowIDs = {IDC_ACCESSIBILITY_TRACE_ROW_1, IDC_ACCESSIBILITY_TRACE_ROW_2,
                     IDC_ACCESSIBILITY_TRACE_ROW_3, IDC_ACCESSIBILITY_TRACE_ROW_4};
    m_MeterRowIDs = {IDC_ACCESSIBILITY_METER_ROW_1, IDC_ACCESSIBILITY_METER_ROW_2,
                     IDC_ACCESSIBILITY_METER_ROW_3, IDC_ACCESSIBILITY_METER_ROW_4};
    Refresh();
    // Clears any earlier request to play, so the flag is false unless something sets it after the
    // dialog has opened.
    pSettings->m_bPlayNow = false;
}

// Maps each of the four row controls to entry nTop + row, setting its text and check mark. Rows
// beyond the end of the list are hidden: with two entries, rows 2 and 3 disappear.
void GAccessibilitySettingsDlg::RefreshList(const std::array<GControlID, 4>& vRowIDs,
                                            const std::vector<bool>& vChecks, long nTop, bool bTraces)
{
    for (long nRow = 0; nRow < kVisibleRows; ++nRow)
    {
        const long nIndex = nTop + nRow;
        const bool bShown = nIndex >= 0 && nIndex < static_cast<long>(vChecks.size());
        const GControlID nID = vRowIDs[static_cast<std::size_t>(nRow)];
        if (bShown)
        {
            const auto nAt = static_cast<std::size_t>(nIndex);
            GDialogs::OSSetControlText(m_pDialogController, nID,
                                       bTraces ? m_pSettings->m_Traces[nAt].m_Name
                                               : m_pSettings->m_Tones[nAt].m_Name);
            GDialogs::OSSetButtonValue(m_pDialogController, nID, vChecks[nAt]);
        }
        GDialogs::OSShowControl(m_pDialogController, nID, bShown);
        GDialogs::OSUpdate(m_pDialogController, nID);
    }
}

void GAccessibilitySettingsDlg::Refresh()
{
    RefreshList(m_TraceRowIDs, m_TraceChecks, m_nTraceTop, true);
    RefreshList(m_MeterRowIDs, m_MeterChecks, m_nMeterTop, false);
}

// Adds the list's top index to the row to find the entry: row 1 with a top of 3 flips entry 4. Any
// list number other than kTraceList means the meters.
void GAccessibilitySettingsDlg::OnClickItem(unsigned long nList, unsigned long nRow)
{
    std::vector<bool>& vChecks = nList == kTraceList ? m_TraceChecks : m_MeterChecks;
    const long nIndex = static_cast<long>(nRow) + (nList == kTraceList ? m_nTraceTop : m_nMeterTop);
    // A click on a row with no entry behind it is ignored.
    if (nIndex < 0 || nIndex >= static_cast<long>(vChecks.size()))
        return;
    vChecks[static_cast<std::size_t>(nIndex)] = !vChecks[static_cast<std::size_t>(nIndex)];
    for (const GControlID nID : nList == kTraceList ? m_TraceRowIDs : m_MeterRowIDs)
        GDialogs::OSUpdate(m_pDialogController, nID);
    Refresh();
}

void GAccessibilitySettingsDlg::OnScroll(GControlID nScrollBarID)
{
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, nScrollBarID, &nPosition);
    // Any bar other than the trace scroller moves the meter list.
    if (nScrollBarID != IDC_ACCESSIBILITY_TRACE_SCROLLER)
        m_nMeterTop = nPosition;
    else
        m_nTraceTop = nPosition;
    Refresh();
}

// Writes the controls and both check vectors to the caller's settings and accepts every input.
// Graphs and meters are not touched here; the caller applies the settings to them.
bool GAccessibilitySettingsDlg::OnOK()
{
    int32_t nLength = 0;
    GDialogs::OSGetSelection(m_pDialogController, IDC_ACCESSIBILITY_PLAYBACK_LENGTH, &nLength, false);
    m_pSettings->m_nPlaybackLengthIndex = nLength;
    // The second bound keeps the index inside the check vector should the two sizes differ.
    for (std::size_t n = 0; n < m_pSettings->m_Traces.size() && n < m_TraceChecks.size(); ++n)
        m_pSettings->m_Traces[n].m_bAudio = m_TraceChecks[n];
    bool bOn = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_ACCESSIBILITY_POP_ON_GRID_LINES, &bOn);
    m_pSettings->m_bPopOnGridLines = bOn;
    for (std::size_t n = 0; n < m_pSettings->m_Tones.size() && n < m_MeterChecks.size(); ++n)
        m_pSettings->m_Tones[n].m_bAudio = m_MeterChecks[n];
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_ACCESSIBILITY_AUDIO_FEEDBACK, &bOn);
    m_pSettings->m_bAudioFeedback = bOn;
    return true;
}

void GAccessibilitySettingsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageAccessibility);
}
