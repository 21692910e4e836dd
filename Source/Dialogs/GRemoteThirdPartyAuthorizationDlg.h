#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GControlHost;
struct SGUIRemoteThirdPartyAuthorizationOpts;

inline const GControlID IDC_STATIC_AUTHORIZATION_CODE_INSTRUCTIONS =
    ControlIDForOutlet("_authorizationCodeInstructions");
inline const GControlID IDC_AUTHORIZATION_CODE = ControlIDForOutlet("_authorizationCode");

// Asks for the authorisation code the service gives in the user's browser. The code may also arrive from
// the browser itself, through the sign-in's loopback page: it then fills the field and ends the dialog as
// OK would. Only one such dialog is up at a time.
class GRemoteThirdPartyAuthorizationDlg : public GXPlatformDlg
{
public:
    ~GRemoteThirdPartyAuthorizationDlg() override;

    void Initialize(GControlHost* pDialog, SGUIRemoteThirdPartyAuthorizationOpts* pRecord);
    // Refuses an empty code, repeating the instructions.
    bool OnOK() override;
    void OnHelp() override {}
    void OnControlAction(const std::string& /*sOutlet*/) {}
    bool EndedItself(long* pResult) const;

    // The code from the browser, for the dialog that is up; false when none is.
    static bool DeliverCode(const cppstring& sCode);
    // Ends the dialog that is up as Cancel would (its time ran out); false when none is.
    static bool CancelShown();
    static bool IsShown();

    cppstring m_sInstructions;

private:
    void EndItself(long nResult);

    SGUIRemoteThirdPartyAuthorizationOpts* m_pRecord = nullptr;
    bool m_bEnded = false;
    long m_nEndResult = 0;
};
