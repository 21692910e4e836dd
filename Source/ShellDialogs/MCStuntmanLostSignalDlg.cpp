/*
 * Connects the lost-signal dialog's three buttons to a GStuntmanLostSignalDlg, which is created
 * and given to the dialog in setupDialog.
 */
#include "ShellDialogs/MCStuntmanLostSignalDlg.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Instruments/Stuntman/GStuntmanDialogs.h"

#include <functional>
#include <string>
#include <utility>

namespace
{
// Binds the outlet's action, when the layout has the outlet.
void Bind(MCDlg& dialog, const std::string& sOutlet, std::function<void()> action)
{
    // An outlet the layout lacks is skipped silently, so a misspelt name shows up as a button that
    // does nothing.
    if (GControlPeer* pControl = dialog.ValueForKey(sOutlet))
        pControl->ConnectAction(std::move(action));
}
} // namespace

MCStuntmanLostSignalDlg::MCStuntmanLostSignalDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCStuntmanLostSignalDlg")
{
}

void MCStuntmanLostSignalDlg::setupDialog(ZIDISource* pSource)
{
    auto* pLogic = new GStuntmanLostSignalDlg();
    SetDialogLogic(pLogic);
    pLogic->Initialize(this, pSource);
    // The lambdas hold the raw logic pointer, so the logic has to live as long as these buttons
    // can be clicked.
    Bind(*this, "mSmnLostConnectionRetry", [pLogic] { pLogic->OnRetry(); });
    Bind(*this, "mSmnLostConnectionOffline", [pLogic] { pLogic->OnOffline(); });
    Bind(*this, "mSmnLostConnectionRemove", [pLogic] { pLogic->OnRemove(); });
}
