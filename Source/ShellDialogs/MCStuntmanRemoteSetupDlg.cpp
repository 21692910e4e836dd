/*
 * Creates the logic of the remote set-up dialog, fills the dialog through it and binds the memory
 * button.
 */
#include "ShellDialogs/MCStuntmanRemoteSetupDlg.h"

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
    if (GControlPeer* pControl = dialog.ValueForKey(sOutlet))
        pControl->ConnectAction(std::move(action));
}
} // namespace

MCStuntmanRemoteSetupDlg::MCStuntmanRemoteSetupDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCStuntmanRemoteSetupDlg")
{
}

void MCStuntmanRemoteSetupDlg::setupDialog(ZIDIStuntmanSource* pSource)
{
    auto* pLogic = new GStuntmanRemoteSetupDlg();
    // The dialog gets its logic before Initialize runs, since Initialize is handed this dialog and
    // works on it. The button is bound last, when the logic is ready to take a click.
    SetDialogLogic(pLogic);
    pLogic->Initialize(this, pSource);
    Bind(*this, "mStuntmanRemoteSetupExamine", [pLogic] { pLogic->OnExamineMemory(); });
}
