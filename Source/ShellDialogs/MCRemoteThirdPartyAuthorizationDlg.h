#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIRemoteThirdPartyAuthorizationOpts;

// The authorisation code of an upload export ("RemoteThirdPartyAuthorizationDlg" layout).
class MCRemoteThirdPartyAuthorizationDlg : public MCDlg
{
public:
    explicit MCRemoteThirdPartyAuthorizationDlg(GtkBuilder* pBuilder);
    void setupDialog(SGUIRemoteThirdPartyAuthorizationOpts* pRecord);

    static constexpr const char* kNibName = "RemoteThirdPartyAuthorizationDlg";
};
