#include "ShellDialogs/MCWaitForDisconnectDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GWaitForDisconnectDlg.h"

#include <memory>

MCWaitForDisconnectDlg::MCWaitForDisconnectDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCWaitForDisconnectDlg") {}

void MCWaitForDisconnectDlg::setupDialog(ZIDISource* pSource, const cppstring& sText)
{
    auto pHost = std::make_unique<GDialogLogicHost<GWaitForDisconnectDlg>>(this, pSource, sText);
    m_pWait = &pHost->m_Dialog;
    SetHostedLogic(std::move(pHost));
}

void MCWaitForDisconnectDlg::onCancel()
{
    // A poll must not end the dialog a second time while Cancel ends it.
    if (m_pWait != nullptr)
        m_pWait->StopPolling();
    MCDlg::onCancel();
}
