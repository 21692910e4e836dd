/*
 * Runs the shared oval and rectangle logic on the caller's record.
 */
#include "ShellDialogs/MCOvalAndRectOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GOvalAndRectOptionsDlg.h"

#include <memory>

MCOvalAndRectOptionsDlg::MCOvalAndRectOptionsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCOvalAndRectOptionsDlg") {}

void MCOvalAndRectOptionsDlg::setupDialog(SGUIOvalAndRectDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GOvalAndRectOptionsDlg>>(this, pRecord));
    // Binding follows SetHostedLogic so that the actions have a logic to reach; these names must
    // match the widget names in the layout.
    BindActionsToHostedLogic({
        "mOvalAndRectOptionsEdgeThickness",
        "mOvalRectOptionsContentColorCombo",
        "mOvalRectOptionsContentColorPicker",
        "mOvalRectOptionsEdgeColorCombo",
        "mOvalRectOptionsEdgeColorPicker"
    });
}
