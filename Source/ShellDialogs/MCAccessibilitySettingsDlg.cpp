#include "ShellDialogs/MCAccessibilitySettingsDlg.h"

#include "App/GAccessibilitySettingsDlg.h"
#include "Dialogs/Framework/GControlPeer.h"

#include <array>

MCAccessibilitySettingsDlg::MCAccessibilitySettingsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCAccessibilitySettingsDlg")
{
}

void MCAccessibilitySettingsDlg::setupDialog(SAccessibilitySettings* pSettings)
{
    auto* pLogic = new GAccessibilitySettingsDlg();
    SetDialogLogic(pLogic);
    pLogic->Initialize(this, pSettings);

    // Only the user's clicks and moves are actions: the logic's own changes of the controls are not.
    const std::array<GControlID, 4> vTraceRows = pLogic->m_TraceRowIDs;
    const std::array<GControlID, 4> vMeterRows = pLogic->m_MeterRowIDs;
    for (unsigned long nRow = 0; nRow < 4; ++nRow)
    {
        if (GControlPeer* pRow = ValueForKey(OutletNameForControlID(vTraceRows[nRow])))
            pRow->ConnectAction([pLogic, nRow]
                                { pLogic->OnClickItem(GAccessibilitySettingsDlg::kTraceList, nRow); });
        if (GControlPeer* pRow = ValueForKey(OutletNameForControlID(vMeterRows[nRow])))
            pRow->ConnectAction([pLogic, nRow]
                                { pLogic->OnClickItem(GAccessibilitySettingsDlg::kMeterList, nRow); });
    }
    for (const GControlID nScroller : {IDC_ACCESSIBILITY_TRACE_SCROLLER, IDC_ACCESSIBILITY_METER_SCROLLER})
    {
        if (GControlPeer* pScroller = ValueForKey(OutletNameForControlID(nScroller)))
            pScroller->ConnectAction([pLogic, nScroller] { pLogic->OnScroll(nScroller); });
    }
}
