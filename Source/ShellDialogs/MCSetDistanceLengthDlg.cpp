/*
 * Hosts the distance logic on the caller's record, binds its four controls and sets up one
 * insert-symbol pop-up. The pop-up's notification is overridden with an empty body, so the focused
 * field keeps the focus.
 */
#include "ShellDialogs/MCSetDistanceLengthDlg.h"

#include "Dialogs/GSetDistanceLengthDlg.h"

#include <memory>

MCSetDistanceLengthDlg::MCSetDistanceLengthDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCSetDistanceLengthDlg") {}

void MCSetDistanceLengthDlg::setupDialog(SSetDistance* pRecord)
{
    SetHostedLogic(std::make_unique<GSetDistanceLengthDlgHost>(this, pRecord));
    BindActionsToHostedLogic(
        {"mSetDistanceDistance", "mSetDistanceEdit", "mSetDistanceUnitsEdit", "mSetDistanceUnitsPopup"});
    SetUpInsertSymbolPopups(1);
}

void MCSetDistanceLengthDlg::handlePopupNotification(const std::string& /*sOutlet*/, int32_t /*nTag*/) {}
