#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <array>
#include <cstdint>
#include <vector>

struct SAccessibilitySettings;

// The controls of the accessibility settings dialog.
inline const GControlID IDC_ACCESSIBILITY_INFO = ControlIDForOutlet("_info");
inline const GControlID IDC_ACCESSIBILITY_PLAYBACK_LENGTH = ControlIDForOutlet("_playbackLength");
inline const GControlID IDC_ACCESSIBILITY_POP_ON_GRID_LINES = ControlIDForOutlet("_popOnGridLines");
inline const GControlID IDC_ACCESSIBILITY_TRACE_ROW_1 = ControlIDForOutlet("_traceRow1");
inline const GControlID IDC_ACCESSIBILITY_TRACE_ROW_2 = ControlIDForOutlet("_traceRow2");
inline const GControlID IDC_ACCESSIBILITY_TRACE_ROW_3 = ControlIDForOutlet("_traceRow3");
inline const GControlID IDC_ACCESSIBILITY_TRACE_ROW_4 = ControlIDForOutlet("_traceRow4");
inline const GControlID IDC_ACCESSIBILITY_TRACE_SCROLLER = ControlIDForOutlet("_traceScroller");
inline const GControlID IDC_ACCESSIBILITY_AUDIO_FEEDBACK = ControlIDForOutlet("_audioFeedback");
inline const GControlID IDC_ACCESSIBILITY_METER_ROW_1 = ControlIDForOutlet("_meterRow1");
inline const GControlID IDC_ACCESSIBILITY_METER_ROW_2 = ControlIDForOutlet("_meterRow2");
inline const GControlID IDC_ACCESSIBILITY_METER_ROW_3 = ControlIDForOutlet("_meterRow3");
inline const GControlID IDC_ACCESSIBILITY_METER_ROW_4 = ControlIDForOutlet("_meterRow4");
inline const GControlID IDC_ACCESSIBILITY_METER_SCROLLER = ControlIDForOutlet("_meterScroller");

// Edits the accessibility settings: the playback length, grid-line pops, feedback beeps, and two lists of
// check boxes (the page's traces and its meters) that show four rows at a time and scroll.
class GAccessibilitySettingsDlg : public GXPlatformDlg
{
public:
    static constexpr long kVisibleRows = 4;
    // The lists: 0 the traces, 1 the meters.
    static constexpr unsigned long kTraceList = 0;
    static constexpr unsigned long kMeterList = 1;

    ~GAccessibilitySettingsDlg() override;

    void Initialize(GControlHost* pDialog, SAccessibilitySettings* pSettings);
    void Refresh();
    // The check box of a visible row (0 to 3) was clicked.
    void OnClickItem(unsigned long nList, unsigned long nRow);
    void OnScroll(GControlID nScrollBarID);
    bool OnOK() override;
    void OnHelp() override;

    std::vector<bool> m_TraceChecks;
    std::vector<bool> m_MeterChecks;
    long m_nTraceTop = 0;
    long m_nMeterTop = 0;
    std::array<GControlID, 4> m_TraceRowIDs{};
    std::array<GControlID, 4> m_MeterRowIDs{};
    SAccessibilitySettings* m_pSettings = nullptr;

private:
    void RefreshList(const std::array<GControlID, 4>& vRowIDs, const std::vector<bool>& vChecks, long nTop,
                     bool bTraces);
};
