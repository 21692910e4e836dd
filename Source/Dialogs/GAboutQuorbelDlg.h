/*
 * Declares the logic of the publisher box and the outlet-based IDs of the three texts that
 * Initialize fills; the site button has no ID here and is recognised by its outlet name in
 * OnControlAction.
 */
#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GControlHost;

inline const GControlID IDC_ABOUT_QUORBEL = ControlIDForOutlet("mAboutQuorbel");
inline const GControlID IDC_ABOUT_QUORBEL_MARKETING = ControlIDForOutlet("mAboutQuorbelMarketing");
inline const GControlID IDC_ABOUT_QUORBEL_MORE_INFO = ControlIDForOutlet("mAboutQuorbelMoreInfo");

// The box about the publisher: three texts and the button to its site.
class GAboutQuorbelDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog);
    void OnWWWQuorbel();
    void OnWWWQuorbelIntl();
    bool OnOK() override { return true; }
    void OnHelp() override;
    void OnControlAction(const std::string& sOutlet);
};
