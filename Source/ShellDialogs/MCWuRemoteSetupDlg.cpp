/*
 * Connects the power meter's logging set-up window to its dialog logic: it creates the logic, has
 * it fill the controls from the caller's record, then routes the bound controls' actions to its
 * handlers. The callbacks capture the bare logic pointer, so they must not run once the logic is
 * gone.
 */
#include "ShellDialogs/MCWuRemoteSetupDlg.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Instruments/WattsUp/GWURemoteSetupDlg.h"

#include <string>

MCWuRemoteSetupDlg::MCWuRemoteSetupDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCWuRemoteSetupDlg")
{
}

void MCWuRemoteSetupDlg::setupDialog(SWURemoteSetupRecord* pRecord)
{
    auto* pLogic = new GWURemoteSetupDlg();
    SetDialogLogic(pLogic);
    pLogic->Initialize(this, pRecord);
    // Connected after the logic filled the controls: the peers fire only on the user's changes anyway.
    if (GControlPeer* pPopup = ValueForKey("mMemoryPopup"))
        pPopup->ConnectAction([pLogic] { pLogic->OnMemoryFullHandlerPopup(); });
    if (GControlPeer* pScroll = ValueForKey("mScrollbar"))
        pScroll->ConnectAction([pLogic] { pLogic->OnChannelCheckboxScroller(); });
    if (GControlPeer* pInterval = ValueForKey("mIntervalEdit"))
        pInterval->ConnectTextChanged([pLogic] { pLogic->OnIntervalSecondsTextEdit(); });
    // Row r is the outlet mChannelCheck0, mChannelCheck1 and so on; a row the layout lacks is
    // skipped.
    for (std::size_t r = 0; r < GWURemoteSetupDlg::kNumRows; ++r)
        if (GControlPeer* pCheck = ValueForKey("mChannelCheck" + std::to_string(r)))
            pCheck->ConnectAction([pLogic, r] { pLogic->OnChannelCheckbox(r); });
}
