/*
 * Fills the dialog's text control with the text handed to Initialize, keeps the dialog's host for
 * later use, and opens one fixed help page on request.
 */
#include "ShellDialogs/GPageShowInfoDlg.h"

#include "App/Services/GHelp.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GDialogs.h"

namespace
{
const GControlID kPageInfo = ControlIDForOutlet("mPageInfo");
constexpr EHelpPage kPageOptionsHelp = EHelpPage(15);
} // namespace

void GPageShowInfoDlg::Initialize(GControlHost* pDialog, const cppstring& sText)
{
    m_pDialogController = pDialog;
    GDialogs::OSSetControlText(pDialog, kPageInfo, sText);
}

void GPageShowInfoDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kPageOptionsHelp);
}
