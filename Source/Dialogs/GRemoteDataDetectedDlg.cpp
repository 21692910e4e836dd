/*
 * Shows a warning that connected devices hold runs and turns the user's reply into one of three
 * answers in the caller's record. Yes and no each store their answer and set the host's flag,
 * which EndedByAction reports, while Cancel stores the answer that leaves the runs on the device.
 */
#include "Dialogs/GRemoteDataDetectedDlg.h"

#include "App/Services/GHelp.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SRemoteDataDetected.h"

namespace
{
constexpr int32_t kHelpPageRetrieveData = 86;
} // namespace

void GRemoteDataDetectedDlg::Initialize(GControlHost* pDialog, SRemoteDataDetected* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    GDialogs::OSSetControlText(pDialog, IDC_REMOTE_DATA_DETECTED_WARNING, pRecord->m_sMessage);
    GDialogs::OSShowControl(pDialog, IDCANCEL, pRecord->m_bCancelAllowed);
}

void GRemoteDataDetectedDlg::OnCancel()
{
    m_pRecord->m_nAnswer = SRemoteDataDetected::kLeaveOnDevice;
}

void GRemoteDataDetectedDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPageRetrieveData));
}

void GRemoteDataDetectedDlgHost::OnControlAction(const std::string& sOutlet)
{
    // Another outlet returns before the flag is set, so it changes neither the answer nor the
    // dialog's state.
    if (IsOutlet(sOutlet, IDC_REMOTE_RETRIEVE_YES))
        m_Dialog.m_pRecord->m_nAnswer = SRemoteDataDetected::kRetrieveNow;
    else if (IsOutlet(sOutlet, IDC_REMOTE_RETRIEVE_NO))
        m_Dialog.m_pRecord->m_nAnswer = SRemoteDataDetected::kDoNotRetrieve;
    else
        return;
    m_bEnded = m_Dialog.OnOK();
}

bool GRemoteDataDetectedDlgHost::EndedByAction(long* pResult) const
{
    // The caller may pass null when it needs just the yes or no of the ending.
    if (m_bEnded && pResult != nullptr)
        *pResult = 1;
    return m_bEnded;
}
