/*
 * Hosts the shared picture logic on the caller's record and binds the analysis radios and the
 * browse button, whose clicks need an answer while the dialog is open.
 */
#include "ShellDialogs/MCPictureOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GPictureOptionsDlg.h"

#include <memory>

MCPictureOptionsDlg::MCPictureOptionsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCPictureOptionsDlg") {}

void MCPictureOptionsDlg::setupDialog(SGUIQTPictureDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GPictureOptionsDlg>>(this, pRecord));
    BindActionsToHostedLogic({
        "mNoAnalysisRadio",
        "mStdAnalysisRadio",
        "mGelAnalysisRadio",
        "mBrowseForFileButton"
    });
}
