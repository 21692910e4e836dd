/*
 * Fills the publisher box with three texts looked up by resource key and passes its site button on
 * to the page opener in GAboutDlg. Initialize keeps the controller and sets the texts once; the
 * handlers after it use no state of the dialog.
 */
#include "Dialogs/GAboutQuorbelDlg.h"

#include "App/Services/GHelp.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GAboutDlg.h"

void GAboutQuorbelDlg::Initialize(GControlHost* pDialog)
{
    m_pDialogController = pDialog;
    GDialogs::OSSetControlText(pDialog, IDC_ABOUT_QUORBEL,
                               QBXResourceStrings::StringValueForKey(L"IDSX_ABOUT_QUORBEL"));
    GDialogs::OSSetControlText(pDialog, IDC_ABOUT_QUORBEL_MARKETING,
                               QBXResourceStrings::StringValueForKey(L"IDSX_ABOUT_MARKETING"));
    GDialogs::OSSetControlText(pDialog, IDC_ABOUT_QUORBEL_MORE_INFO,
                               QBXResourceStrings::StringValueForKey(L"IDSX_ABOUT_MORE_INFO"));
}

void GAboutQuorbelDlg::OnWWWQuorbel()
{
    GAboutDlg::OpenPublisherSite(false);
}

void GAboutQuorbelDlg::OnWWWQuorbelIntl()
{
    GAboutDlg::OpenPublisherSite(true);
}

void GAboutQuorbelDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(EHelpPage(18));
}

void GAboutQuorbelDlg::OnControlAction(const std::string& sOutlet)
{
    // The outlet name is GAboutDlg's constant, so both boxes' buttons must carry it; other outlets
    // are ignored.
    if (sOutlet == GAboutDlg::kWebSiteOutlet)
        OnWWWQuorbel();
}
