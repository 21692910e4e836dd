/*
 * Hosts the shared movie logic on the caller's record, then binds the three controls that must
 * react before the dialog is confirmed.
 */
#include "ShellDialogs/MCMovieOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GMovieOptionsDlg.h"

#include <memory>

MCMovieOptionsDlg::MCMovieOptionsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCMovieOptionsDlg") {}

void MCMovieOptionsDlg::setupDialog(SGUIQTMovieDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GMovieOptionsDlg>>(this, pRecord));
    BindActionsToHostedLogic({"mQtmovieBrowseButton", "mEditQtmovieRate", "mCheckNewFPS"});
}
