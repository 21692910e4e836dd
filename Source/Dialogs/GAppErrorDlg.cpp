/*
 * Puts an application error's message and further information into one text control and opens the
 * error's report file when the report button is used; with a null record it shows nothing and
 * opens nothing.
 */
#include "Dialogs/GAppErrorDlg.h"

#include "Base/SAppError.h"
#include "Dialogs/Framework/GDialogs.h"

void GAppErrorDlg::Initialize(GControlHost* pDialog, SAppError* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    if (m_pRecord != nullptr)
        GDialogs::OSSetControlText(pDialog, IDC_ASSERT_INFO_TEXT,
                                   m_pRecord->m_sMessage + L"\n" + m_pRecord->m_sInformation);
}

void GAppErrorDlg::OnBugsAtQuorbel()
{
    // The report is a file the assertion wrote, not a web address.
    if (m_pRecord != nullptr)
        GDialogs::OSOpenURL(m_pRecord->m_sReport, true);
}

void GAppErrorDlg::OnControlAction(const std::string& sOutlet)
{
    if (sOutlet == kReportOutlet)
        OnBugsAtQuorbel();
}
