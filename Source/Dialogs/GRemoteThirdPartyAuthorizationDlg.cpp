/*
 * Asks for an authorisation code, which the user types or which other code delivers while the
 * dialog is up. Initialize registers the dialog in a file-wide pointer, and the static methods
 * reach it through that pointer. Typed codes pass through OnOK; delivered codes and outside
 * cancels go through EndItself, which keeps a result for EndedItself to report.
 */
#include "Dialogs/GRemoteThirdPartyAuthorizationDlg.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "DataServer/SGUIExportUserOptions.h"
#include "Dialogs/Framework/GDialogs.h"

namespace
{
// Not owned. It is null while no dialog is registered, and the static methods then return false.
GRemoteThirdPartyAuthorizationDlg* g_pShown = nullptr;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

constexpr long kEndedOK = 1;
constexpr long kEndedCancel = 0;
} // namespace

GRemoteThirdPartyAuthorizationDlg::~GRemoteThirdPartyAuthorizationDlg()
{
    // A dialog ended by its own OK or Cancel button does not pass through EndItself, so the
    // pointer is cleared here. The comparison keeps a dialog that is no longer registered from
    // clearing another's entry.
    if (g_pShown == this)
        g_pShown = nullptr;
}

void GRemoteThirdPartyAuthorizationDlg::Initialize(GControlHost* pDialog,
                                                   SGUIRemoteThirdPartyAuthorizationOpts* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, "GRemoteThirdPartyAuthorizationDlg",
                           "Initialize", 28, cppstring());
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    if (pDialog == nullptr || pRecord == nullptr)
        return;
    // Registered only after both pointers are known to be set, so DeliverCode finds a window and a
    // record.
    g_pShown = this;
    cppstring sCaption;
    // The A texts end with the service's name; the B texts stand alone when there is no name.
    if (!pRecord->m_sServiceName.empty())
    {
        sCaption = Text(L"IDSX_REMOTE_TP_AUTHORIZATION_DLG_CAPTION_A") + L" " + pRecord->m_sServiceName;
        m_sInstructions = Text(L"IDSX_REMOTE_TP_AUTHORIZATION_INSTRUCTIONS_A") + L" " + pRecord->m_sServiceName;
    }
    else
    {
        sCaption = Text(L"IDSX_REMOTE_TP_AUTHORIZATION_DLG_CAPTION_B");
        m_sInstructions = Text(L"IDSX_REMOTE_TP_AUTHORIZATION_INSTRUCTIONS_B");
    }
    // The full stop is added here and not stored, because OnOK reuses the instructions with its
    // own ending.
    GDialogs::OSSetControlText(pDialog, IDC_STATIC_AUTHORIZATION_CODE_INSTRUCTIONS,
                               m_sInstructions + L". " + Text(L"IDSX_REMOTE_TP_CHECK_BROWSER"));
    GDialogs::OSSetDialogTitle(pDialog, sCaption);
    GDialogs::OSSetControlText(pDialog, IDC_AUTHORIZATION_CODE, cppstring());
    GDialogs::OSSetFocus(pDialog, IDC_AUTHORIZATION_CODE);
}

bool GRemoteThirdPartyAuthorizationDlg::OnOK()
{
    if (m_pRecord == nullptr)
        return true;
    GDialogs::OSGetControlText(m_pDialogController, IDC_AUTHORIZATION_CODE, &m_pRecord->m_sAuthorizationCode);
    // Returning false refuses the OK, so the user can still enter a code.
    if (m_pRecord->m_sAuthorizationCode.empty())
    {
        GUtils::MessageBox(m_sInstructions + L".");
        return false;
    }
    return true;
}

bool GRemoteThirdPartyAuthorizationDlg::EndedItself(long* pResult) const
{
    // The result is left untouched while the dialog runs.
    if (m_bEnded)
        *pResult = m_nEndResult;
    return m_bEnded;
}

void GRemoteThirdPartyAuthorizationDlg::EndItself(long nResult)
{
    m_bEnded = true;
    m_nEndResult = nResult;
    // Cleared before the window is told to end, so a second code or cancel arriving from then on
    // finds no dialog.
    if (g_pShown == this)
        g_pShown = nullptr;
    GDialogs::OSEndDialog(m_pDialogController, nResult == kEndedOK);
}

bool GRemoteThirdPartyAuthorizationDlg::DeliverCode(const cppstring& sCode)
{
    GRemoteThirdPartyAuthorizationDlg* pShown = g_pShown;
    if (pShown == nullptr || pShown->m_pRecord == nullptr || sCode.empty())
        return false;
    GDialogs::OSSetControlText(pShown->m_pDialogController, IDC_AUTHORIZATION_CODE, sCode);
    // The code goes straight into the record, because this path does not run OnOK.
    pShown->m_pRecord->m_sAuthorizationCode = sCode;
    pShown->EndItself(kEndedOK);
    return true;
}

bool GRemoteThirdPartyAuthorizationDlg::CancelShown()
{
    GRemoteThirdPartyAuthorizationDlg* pShown = g_pShown;
    if (pShown == nullptr)
        return false;
    // Drops a code that a refused or earlier step may have left, so a cancelled dialog returns
    // none.
    if (pShown->m_pRecord != nullptr)
        pShown->m_pRecord->m_sAuthorizationCode.clear();
    pShown->EndItself(kEndedCancel);
    return true;
}

bool GRemoteThirdPartyAuthorizationDlg::IsShown()
{
    return g_pShown != nullptr;
}
