/*
 * Puts the logic on the caller's record first, then routes the actions of the three value fields
 * to it, one field per row.
 */
#include "ShellDialogs/MCEventsWithEntryDlg.h"

#include "Dialogs/GEventsWithEntryDlg.h"

#include <memory>

MCEventsWithEntryDlg::MCEventsWithEntryDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCEventsWithEntryDlg") {}

void MCEventsWithEntryDlg::setupDialog(SEventEntryOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GEventsWithEntryDlgHost>(this, pRecord));
    BindActionsToHostedLogic({"mEventswithentryColumnValue1Et", "mEventswithentryColumnValue2Et", "mEventswithentryColumnValue3Et"});
}
