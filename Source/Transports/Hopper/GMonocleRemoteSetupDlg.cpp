/*
 * Fills the remote setup dialog from its source and arms the detector while the dialog is being
 * initialised, so the outcome is known before the user can press OK.
 */
#include "Transports/Hopper/GMonocleRemoteSetupDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Transports/Hopper/ZIDIMonocleSource.h"

namespace
{
const GControlID IDC_MONOCLE_INSTRUCTIONS = ControlIDForOutlet("mMonocleRemoteSetupInstructions1");
const GControlID IDC_MONOCLE_SETTINGS = ControlIDForOutlet("mMonocleRemoteSetupSettings");
} // namespace

void GMonocleRemoteSetupDlg::Initialize(GControlHost* pWindow, ZIDIMonocleSource* pSource)
{
    m_pDialogController = pWindow;
    // Stored before the null check: with a null source GetSource returns null, no text is set and
    // nothing is armed.
    m_pSource = pSource;
    if (pSource == nullptr)
        return;
    GDialogs::OSSetControlText(pWindow, IDC_MONOCLE_INSTRUCTIONS, pSource->GetRemoteInstructions());
    GDialogs::OSSetControlText(pWindow, IDC_MONOCLE_SETTINGS, pSource->GetDescriptionForRemoteSettings());
    if (!pSource->DoRemoteSetup())
    {
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_REMOTE_SETUP_ERROR"));
        // Only OK is disabled; Initialize does not close the dialog.
        GDialogs::OSEnableControl(pWindow, IDOK, false);
    }
}

void GMonocleRemoteSetupDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}
