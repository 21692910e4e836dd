#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <cstdint>

class QBXDataServer;

// The controls of the data-services dialog, by outlet name.
inline const GControlID IDC_DS_STATUS_TEXT = ControlIDForOutlet("_statusText");
inline const GControlID IDC_DS_ENABLE_CHECK = ControlIDForOutlet("_enableCheck");
inline const GControlID IDC_DS_PORT_NUMBER_EDIT = ControlIDForOutlet("_manualPortEdit");
inline const GControlID IDC_DS_IP_TXT = ControlIDForOutlet("_statusIP");
inline const GControlID IDC_DS_URL1_TXT = ControlIDForOutlet("_statusURL1");
inline const GControlID IDC_DS_URL2_TXT = ControlIDForOutlet("_statusURL2");
inline const GControlID IDC_DS_PM_NAME_TXT = ControlIDForOutlet("_pmName");
inline const GControlID IDC_DS_ALLOWS_RC_CHECK = ControlIDForOutlet("_allowRCCheck");
inline const GControlID IDC_DS_COPYURL_BUTTON = ControlIDForOutlet("_copyURLButton");
inline const GControlID IDC_DS_USE_DYNAMIC_PORT_CHECK = ControlIDForOutlet("_useDynamicPortCheck");
inline const GControlID IDC_DS_APPLY_PORT = ControlIDForOutlet("_applyPortNum");
// Serving to other devices; off, the server listens on this computer's loopback address only.
inline const GControlID IDC_DS_SERVE_TO_NETWORK_CHECK = ControlIDForOutlet("_serveToNetworkCheck");
// The line that says other devices cannot reach a server that serves this computer only.
inline const GControlID IDC_DS_LOOPBACK_NOTE = ControlIDForOutlet("_loopbackNote");

// The data-services dialog: starts and stops the shared data server, shows how other devices reach it,
// switches between a dynamic and a manual port, and allows or forbids remote control of collection.
// Every action acts on the server at once; while the dialog is open a client cannot start a collection.
class GDataServicesDlg : public GXPlatformDlg
{
public:
    ~GDataServicesDlg() override;

    void Initialize(GControlHost* pDialog);
    void SyncControlsToServerState();
    void SyncPortNumberControls(bool bKeepEditable);
    void SetApplyButton(bool bOn);

    void OnStartStopDataServices();
    void OnPortNumber();
    bool OnApplyPortNum();
    void OnDynamicPortCheck();
    void OnAllowRemoteControl();
    void OnServeToNetwork();
    void OnCopyURL() {}
    bool OnOK() override;
    void OnCancel() override;
    void OnHelp() override;

    bool m_bApplyPending = false;
    // The manual-port hint is shown once per run of the application.
    static bool s_bManualPortHintShown;

private:
    static QBXDataServer* Server();
    // Starts the server, telling the user when it is not advertised or has no web application; the status.
    int32_t StartAndReport();
    void MessageOfKey(const wchar_t* pKey) const;
};
