#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GControlHost;
struct SGUIExportUserOptions;

inline const GControlID IDC_STATIC_LOGIN_NAME = ControlIDForOutlet("_loginNameStatic");
inline const GControlID IDC_EXPORT_USER_LOGIN = ControlIDForOutlet("_exportUserLogin");
inline const GControlID IDC_STATIC_PASSWORD = ControlIDForOutlet("_passwordStatic");
inline const GControlID IDC_EXPORT_USER_PASSWORD = ControlIDForOutlet("_exportUserPassword");
inline const GControlID IDC_STATIC_EXPORT_DATA_NAME_INSTRUCTIONS = ControlIDForOutlet("_dataNameInstructionsStatic");
inline const GControlID IDC_EXPORT_DATA_NAME = ControlIDForOutlet("_exportDataName");
inline const GControlID IDC_EXPORT_THIRD_PARTY_LINK_BUTTON = ControlIDForOutlet("_exportThirdPartyLinkButton");

// The sign-in prompt of an upload export: the login, the password and the name the data is saved under
// remotely, each asked only when the service wants it.
class GExportUserLoginOptsDlg : public GXPlatformDlg
{
public:
    ~GExportUserLoginOptsDlg() override;

    void Initialize(GControlHost* pDialog, SGUIExportUserOptions* pRecord);
    // Refuses, with one message naming everything missing, while a wanted field is empty.
    bool OnOK() override;
    void OnHelp() override;
    // The link button: the service's own page.
    void OnWWWThirdParty();
    void OnControlAction(const std::string& sOutlet);

private:
    SGUIExportUserOptions* m_pRecord = nullptr;
};
