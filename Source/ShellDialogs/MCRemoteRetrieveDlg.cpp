/*
 * Hosts the retrieval logic on the caller's record and binds the three destination radios, so a
 * click on one reaches the logic at once.
 */
#include "ShellDialogs/MCRemoteRetrieveDlg.h"

#include "Dialogs/GRemoteRetrieveDlg.h"

#include <memory>

MCRemoteRetrieveDlg::MCRemoteRetrieveDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCRemoteRetrieveDlg") {}

void MCRemoteRetrieveDlg::setupDialog(SRetrieveRemoteData* pRecord)
{
    SetHostedLogic(std::make_unique<GRemoteRetrieveDlgHost>(this, pRecord));
    BindActionsToHostedLogic({"mRetrieveRemoteCurDocRadio", "mRetrieveRemoteOpenDocRadio", "mRetrieveRemoteOpenAndDiscardRadio"});
}
