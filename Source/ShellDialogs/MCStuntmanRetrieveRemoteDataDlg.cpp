/*
 * Joins the dialog of stored runs to a GStuntmanRetrieveRemoteDataDlg: setupDialog lets the logic
 * fill the controls from the caller's record, then binds the buttons of each row, the scroll bar
 * and the two buttons for all runs. The record is passed as a pointer and must outlive the
 * dialog's logic.
 */
#include "ShellDialogs/MCStuntmanRetrieveRemoteDataDlg.h"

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

MCStuntmanRetrieveRemoteDataDlg::MCStuntmanRetrieveRemoteDataDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCStuntmanRetrieveRemoteDataDlg")
{
}

void MCStuntmanRetrieveRemoteDataDlg::setupDialog(SStuntmanRetrieveRemoteData* pRecord)
{
    auto* pLogic = new GStuntmanRetrieveRemoteDataDlg();
    SetDialogLogic(pLogic);
    pLogic->Initialize(this, pRecord);
    // Bound after the first fill: the logic's own settings of the controls are no clicks.
    for (int32_t nRow = 0; nRow < GStuntmanRetrieveRemoteDataDlg::kRows; ++nRow)
    {
        // The layout numbers its rows from 0, so row 2 has "mStuntmanRemoteRetrieveDelete2" and
        // calls OnDelete(2). The number is the row's place on screen and carries no scroll
        // position.
        const std::string sRow = std::to_string(nRow);
        Bind(*this, "mStuntmanRemoteRetrieveDelete" + sRow, [pLogic, nRow] { pLogic->OnDelete(nRow); });
        Bind(*this, "mStuntmanRemoteRetrieveRetrieve" + sRow, [pLogic, nRow] { pLogic->OnRetrieve(nRow); });
    }
    Bind(*this, "mStuntmanRemoteRetrieveScroll", [pLogic] { pLogic->OnScroll(); });
    Bind(*this, "mRetrieveAll", [pLogic] { pLogic->OnRetrieveAll(); });
    Bind(*this, "mDeleteAll", [pLogic] { pLogic->OnDeleteAll(); });
}
