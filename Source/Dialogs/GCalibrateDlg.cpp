/*
 * Keeps the calibration dialog's window and record, and picks the help page from the active tab.
 */
#include "Dialogs/GCalibrateDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GCalibrateOutlets.h"

void GCalibrateDlg::Initialize(GControlHost* pDialog, SCalibrateOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
}

void GCalibrateDlg::OnHelp()
{
    static const EHelpPage vPages[] = {kHelpPageCalibrateInformation, kHelpPageCalibrateEquation,
                                       kHelpPageCalibrateLive, kHelpPageCalibrateStorage};
    const int32_t nTab = GDialogs::OSGetActivePageIndex(m_pDialogController);
    // Tab 2 opens kHelpPageCalibrateLive; an index outside 0 to 3, such as -1, opens
    // kHelpPageFirst instead of reading past the array.
    GHelp::OSDisplayHTMLHelpPage(nTab >= 0 && nTab < 4 ? vPages[nTab] : kHelpPageFirst);
}
