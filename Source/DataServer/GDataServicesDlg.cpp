/*
 * Runs the dialog that starts and stops the shared data server and chooses its port and reach. The
 * server object holds the state: handlers change its fields, restart it where the change needs
 * that, and then redraw the controls from what it reports. A typed port takes effect only through
 * OnApplyPortNum, which the OK button also calls while a change is waiting. Initialize must run
 * before the other handlers, since they reach the controls through the host it stores. From then
 * until the dialog closes, collections by clients are disabled.
 */
#include "DataServer/GDataServicesDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/QBXDataServer.h"
#include "Dialogs/Framework/GDialogs.h"

// Static, so the hint appears once per run of the program and not once per dialog.
bool GDataServicesDlg::s_bManualPortHintShown = false;

namespace
{
// Both ends are included, so up to five ports are tried: 8080, 8081, 8082, 8083 and 8084.
constexpr int32_t kFirstFallbackPort = 8080;
constexpr int32_t kLastFallbackPort = 8084;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

void Log(const cppstring& sText)
{
    // __LINE__ here is the line of this helper, so the text itself must tell which caller wrote
    // it.
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(sText, __FILE__, "GDataServicesDlg", __LINE__);
}

// A failed advertisement counts as started, because the server answers requests all the same.
// Comparing with kStarted alone would send callers looking for another port without need.
bool Started(int32_t nStatus)
{
    return nStatus == QBXDataServer::kStarted || nStatus == QBXDataServer::kAdvertisementFailed;
}
} // namespace

GDataServicesDlg::~GDataServicesDlg()
{
    // However the dialog went, a client may start collections again.
    GDSInterface::SetCollectionDisabled(false);
    m_pDialogController = nullptr;
}

QBXDataServer* GDataServicesDlg::Server()
{
    return QBXDataServer::GetSharedServer();
}

void GDataServicesDlg::MessageOfKey(const wchar_t* pKey) const
{
    GUtils::MessageBox(Text(pKey));
}

void GDataServicesDlg::Initialize(GControlHost* pDialog)
{
    // Stored first, because the two Sync methods called below take the host from this member.
    m_pDialogController = pDialog;
    GDialogs::OSShowControl(pDialog, IDC_DS_COPYURL_BUTTON, false);
    SyncControlsToServerState();
    SyncPortNumberControls(false);
    // Undone in OnOK, OnCancel and the destructor, so that each way out of the dialog lifts it.
    GDSInterface::SetCollectionDisabled(true);
}

// The button and m_bApplyPending must change together: OnOK reads the flag to decide whether a
// typed port still has to be applied. Enabling the button by any other route would let OK close
// without applying it.
void GDataServicesDlg::SetApplyButton(bool bOn)
{
    GDialogs::OSEnableControl(m_pDialogController, IDC_DS_APPLY_PORT, bOn);
    m_bApplyPending = bOn;
}

// Redraws everything but the port text from the server's fields and changes nothing on the server,
// so it can follow any operation, failed ones included.
void GDataServicesDlg::SyncControlsToServerState()
{
    GControlHost* pDialog = m_pDialogController;
    QBXDataServer* pServer = Server();
    const bool bRunning = pServer->m_bRunning;
    const bool bNetwork = pServer->m_bServeToNetwork;
    if (bRunning)
    {
        const cppstring sPort = GTextUtils::LongToCPPString(pServer->m_nActualPort);
        const wchar_t* pStatusKey = L"IDSX_DATASERVICES_STATUS_STRING_RUNNING";
        // A missing registration matters only when the network is served; on the loopback address
        // the plain running text stays.
        if (bNetwork && !pServer->IsDNSServiceRegistered())
            pStatusKey = L"IDSX_DATASERVICES_STATUS_STRING_NOT_ADVERTISED";
        GDialogs::OSSetControlText(pDialog, IDC_DS_STATUS_TEXT, Text(pStatusKey));
        GDialogs::OSShowControl(pDialog, IDC_DS_STATUS_TEXT, true);
        if (bNetwork)
        {
            GDialogs::OSSetControlText(pDialog, IDC_DS_IP_TXT, QBXDataServer::OSGetIPAddress());
            GDialogs::OSSetControlText(pDialog, IDC_DS_URL1_TXT, pServer->GetURL1());
            GDialogs::OSSetControlText(pDialog, IDC_DS_URL2_TXT, pServer->GetURL2());
            GDialogs::OSSetControlText(pDialog, IDC_DS_PM_NAME_TXT, pServer->GetBonjourName());
        }
        else
        {
            // Only this computer reaches the server: its loopback address is the one to show.
            GDialogs::OSSetControlText(pDialog, IDC_DS_URL1_TXT, L"http://127.0.0.1:" + sPort);
            GDialogs::OSSetControlText(pDialog, IDC_DS_LOOPBACK_NOTE, Text(L"IDSX_DS_LOOPBACK_ONLY_NOTE"));
        }
        GDialogs::OSShowControl(pDialog, IDC_DS_URL1_TXT, true);
        // These three describe the server as seen from the network, so they give way to the
        // loopback note when it serves this computer alone.
        for (const GControlID nID : {IDC_DS_IP_TXT, IDC_DS_URL2_TXT, IDC_DS_PM_NAME_TXT})
            GDialogs::OSShowControl(pDialog, nID, bNetwork);
        GDialogs::OSShowControl(pDialog, IDC_DS_LOOPBACK_NOTE, !bNetwork);
        GDialogs::OSSetButtonValue(pDialog, IDC_DS_ENABLE_CHECK, true);
    }
    else
    {
        GDialogs::OSSetControlText(pDialog, IDC_DS_STATUS_TEXT, Text(L"IDSX_DATASERVICES_STATUS_STRING_NOT_RUNNING"));
        GDialogs::OSSetButtonValue(pDialog, IDC_DS_ENABLE_CHECK, false);
        GDialogs::OSShowControl(pDialog, IDC_DS_IP_TXT, false);
        GDialogs::OSEnableControl(pDialog, IDC_DS_PORT_NUMBER_EDIT, false);
        SetApplyButton(false);
        for (const GControlID nID : {IDC_DS_URL1_TXT, IDC_DS_URL2_TXT, IDC_DS_PM_NAME_TXT, IDC_DS_LOOPBACK_NOTE})
            GDialogs::OSShowControl(pDialog, nID, false);
    }
    // These two can be changed only while the server runs. The network check box is not among them
    // and can be set beforehand for the next start.
    for (const GControlID nID : {IDC_DS_ALLOWS_RC_CHECK, IDC_DS_USE_DYNAMIC_PORT_CHECK})
        GDialogs::OSEnableControl(pDialog, nID, bRunning);
    GDialogs::OSSetButtonValue(pDialog, IDC_DS_ALLOWS_RC_CHECK, pServer->m_bAllowRemoteControl);
    GDialogs::OSSetButtonValue(pDialog, IDC_DS_USE_DYNAMIC_PORT_CHECK, pServer->m_bUseDynamicPort);
    GDialogs::OSSetButtonValue(pDialog, IDC_DS_SERVE_TO_NETWORK_CHECK, bNetwork);
}

// Puts the port in use into the edit field, replacing whatever the user typed. bKeepEditable
// leaves the field open even in dynamic mode, which OnApplyPortNum needs after a failed port.
void GDataServicesDlg::SyncPortNumberControls(bool bKeepEditable)
{
    GControlHost* pDialog = m_pDialogController;
    QBXDataServer* pServer = Server();
    GDialogs::OSEnableControl(pDialog, IDC_DS_PORT_NUMBER_EDIT, !pServer->m_bUseDynamicPort);
    GDialogs::OSSetControlText(pDialog, IDC_DS_PORT_NUMBER_EDIT, GTextUtils::LongToCPPString(pServer->m_nActualPort));
    GDialogs::OSShowControl(pDialog, IDC_DS_PORT_NUMBER_EDIT, pServer->m_bRunning);
    if (bKeepEditable || !pServer->m_bUseDynamicPort)
    {
        GDialogs::OSEnableControl(pDialog, IDC_DS_PORT_NUMBER_EDIT, true);
        cppstring sText;
        GDialogs::OSGetControlText(pDialog, IDC_DS_PORT_NUMBER_EDIT, &sText);
        // The text was set from m_nActualPort just above, so with 8080 in use it reads back as
        // 8080 and Apply goes off.
        SetApplyButton(GTextUtils::CPPStringToLong(sText) != pServer->m_nActualPort);
    }
    else
    {
        GDialogs::OSEnableControl(pDialog, IDC_DS_PORT_NUMBER_EDIT, false);
        SetApplyButton(false);
    }
}

// Other failures are returned without a message, so the caller can try another port before it
// troubles the user.
int32_t GDataServicesDlg::StartAndReport()
{
    const int32_t nStatus = Server()->StartServerOperation();
    // Unadvertised, the server serves all the same; without its web application it stays stopped.
    if (nStatus == QBXDataServer::kAdvertisementFailed || nStatus == QBXDataServer::kWebApplicationMissing)
        MessageOfKey(L"IDSX_DS_BONJOUR_REGISTRY_ERROR");
    return nStatus;
}

// Acts as a toggle on m_bRunning, and a successful first start or a stop also decides whether the
// server starts at launch.
void GDataServicesDlg::OnStartStopDataServices()
{
    QBXDataServer* pServer = Server();
    if (pServer->m_bRunning)
    {
        pServer->StopServerOperation();
        pServer->m_bStartAtLaunch = false;
    }
    else
    {
        int32_t nStatus = StartAndReport();
        if (Started(nStatus))
        {
            SyncPortNumberControls(true);
            pServer->m_bStartAtLaunch = true;
        }
        else if (nStatus == QBXDataServer::kHTTPServerDidNotStart)
        {
            // The port is taken: the usual ones in turn, then one the system chooses.
            for (int32_t nPort = kFirstFallbackPort; nPort <= kLastFallbackPort && !Started(nStatus); ++nPort)
            {
                // Each try overwrites the manual port, so the one that worked remains: with 8080
                // taken and 8081 free, the loop ends with 8081.
                pServer->m_nManualPort = nPort;
                pServer->m_bUseDynamicPort = false;
                nStatus = StartAndReport();
            }
            if (!Started(nStatus))
            {
                // All five ports failed, so the choice goes to the system; the user sees the
                // failure message only if that fails as well.
                pServer->m_bUseDynamicPort = true;
                if (!Started(StartAndReport()))
                    MessageOfKey(L"IDSX_DS_COULD_NOT_START");
            }
        }
    }
    // Reached on every path, so after a failed start the check box shows the stopped state again.
    SyncControlsToServerState();
    SyncPortNumberControls(false);
}

// Decides whether Apply is offered while the user types. The range is not tested here: 70000 turns
// the button on, and OnApplyPortNum then refuses it.
void GDataServicesDlg::OnPortNumber()
{
    QBXDataServer* pServer = Server();
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_DS_PORT_NUMBER_EDIT, &sText);
    int64_t nPort = 0;
    // An empty field, anything but digits, or a number too long to convert leaves nothing to
    // apply.
    if (sText.empty() || !GTextUtils::StringIsAllDigits(sText) || !GTextUtils::IsStringLong(sText, &nPort))
        SetApplyButton(false);
    else if (nPort == pServer->m_nActualPort)
    {
        // The port in use, whichever way it was chosen: nothing to apply.
        SetApplyButton(false);
    }
    else if (nPort == pServer->m_nManualPort)
        SetApplyButton(pServer->m_nManualPort != pServer->m_nActualPort);
    else
        SetApplyButton(true);
}

// True means that nothing stands in the way of closing; false makes OnOK keep the dialog open.
// False is also returned when the old port is running again, because the port asked for was not
// obtained.
bool GDataServicesDlg::OnApplyPortNum()
{
    QBXDataServer* pServer = Server();
    if (!pServer->m_bRunning)
        return true;
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_DS_PORT_NUMBER_EDIT, &sText);
    const int64_t nPort = GTextUtils::CPPStringToLong(sText);
    // Tested before the server is stopped, so a bad entry does not interrupt it: 65535 is
    // accepted, 65536 is refused.
    if (nPort >= 65536 || nPort < 0)
    {
        MessageOfKey(L"IDSX_DS_PORT_OUT_OF_RANGE");
        GDialogs::OSSetFocus(m_pDialogController, IDC_DS_PORT_NUMBER_EDIT);
        return false;
    }
    // Read before the stop, so that the port in use can be restored if the new one fails.
    const int32_t nRemembered = pServer->m_nActualPort;
    pServer->StopServerOperation();
    pServer->m_bUseDynamicPort = false;
    pServer->m_nManualPort = static_cast<int32_t>(nPort);
    if (Started(pServer->StartServerOperation()))
    {
        SyncControlsToServerState();
        SetApplyButton(false);
        return true;
    }
    Log(L"*** Error starting server with port: " + GTextUtils::LongToCPPString(nPort));
    MessageOfKey(L"IDSX_DS_BAD_PORT");
    GDialogs::OSSetFocus(m_pDialogController, IDC_DS_PORT_NUMBER_EDIT);
    bool bKeepEditable = false;
    // Moving from 8080 to a port that fails puts 8080 back as the manual port, even if the system
    // had chosen it before. With no port remembered the server goes dynamic and the field stays
    // editable for another try.
    if (nRemembered != 0)
        pServer->m_nManualPort = nRemembered;
    else
    {
        pServer->m_bUseDynamicPort = true;
        bKeepEditable = true;
    }
    if (!Started(pServer->StartServerOperation()))
    {
        Log(L"*** Error starting server with port: " + GTextUtils::LongToCPPString(nRemembered) +
            L". I'm going to switch to dynamic port");
        // The last resort, whose result is not tested; the controls below are drawn from whatever
        // state the server is in.
        pServer->m_bUseDynamicPort = true;
        pServer->StartServerOperation();
    }
    SyncControlsToServerState();
    SyncPortNumberControls(bKeepEditable);
    return false;
}

// The two directions differ: going manual just opens the field and waits for Apply, while going
// dynamic restarts the server at once.
void GDataServicesDlg::OnDynamicPortCheck()
{
    QBXDataServer* pServer = Server();
    GControlHost* pDialog = m_pDialogController;
    if (pServer->m_bUseDynamicPort)
    {
        GDialogs::OSEnableControl(pDialog, IDC_DS_PORT_NUMBER_EDIT, true);
        GDialogs::OSSetControlText(pDialog, IDC_DS_PORT_NUMBER_EDIT, GTextUtils::LongToCPPString(pServer->m_nManualPort));
        GDialogs::OSSetFocus(pDialog, IDC_DS_PORT_NUMBER_EDIT);
        // Apply is on even before the user types, so OK alone is enough to move the server to the
        // manual port shown.
        SetApplyButton(true);
        if (!s_bManualPortHintShown)
        {
            s_bManualPortHintShown = true;
            MessageOfKey(L"IDSX_DS_MANUAL_PORT_HINT");
        }
        // The server keeps its port until the user applies one.
        pServer->m_bUseDynamicPort = false;
    }
    else
    {
        pServer->StopServerOperation();
        pServer->m_bUseDynamicPort = true;
        if (!Started(pServer->StartServerOperation()))
        {
            // The dynamic start failed, so the server goes back to m_nManualPort.
            pServer->m_bUseDynamicPort = false;
            if (!Started(pServer->StartServerOperation()))
            {
                Log(L"*** Could not restart server from GDataServicesDlg::OnDynamicPortCheck(). Just bailing.");
                return;
            }
        }
        GDialogs::OSSetControlText(pDialog, IDC_DS_PORT_NUMBER_EDIT, GTextUtils::LongToCPPString(pServer->m_nActualPort));
        GDialogs::OSEnableControl(pDialog, IDC_DS_PORT_NUMBER_EDIT, false);
        SetApplyButton(false);
    }
    // SyncPortNumberControls is not called here: it would replace the manual port just offered
    // with the one in use and turn Apply off.
    SyncControlsToServerState();
}

void GDataServicesDlg::OnAllowRemoteControl()
{
    QBXDataServer* pServer = Server();
    // Takes effect without a restart, unlike the network setting below.
    pServer->m_bAllowRemoteControl = !pServer->m_bAllowRemoteControl;
    SyncControlsToServerState();
}

void GDataServicesDlg::OnServeToNetwork()
{
    QBXDataServer* pServer = Server();
    pServer->m_bServeToNetwork = !pServer->m_bServeToNetwork;
    // For a stopped server only the flag changes.
    if (pServer->m_bRunning)
    {
        // The listening address changes only with a new start, on the same port where it was manual.
        pServer->StopServerOperation();
        // StartAndReport has already shown its message for the other two failures it knows, so
        // this one alone is added.
        if (StartAndReport() == QBXDataServer::kHTTPServerDidNotStart)
            MessageOfKey(L"IDSX_DS_COULD_NOT_START");
    }
    SyncControlsToServerState();
    SyncPortNumberControls(false);
}

bool GDataServicesDlg::OnOK()
{
    // The order of the tests matters: OnApplyPortNum restarts the server, so it must run only in
    // manual mode with a change waiting. If it fails, collections stay disabled, as the dialog
    // remains open.
    if (!Server()->m_bUseDynamicPort && m_bApplyPending && !OnApplyPortNum())
        return false;
    GDSInterface::SetCollectionDisabled(false);
    return true;
}

// Changes already made to the server are kept; cancelling drops just a typed port that was not
// applied.
void GDataServicesDlg::OnCancel()
{
    GDSInterface::SetCollectionDisabled(false);
}

void GDataServicesDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageDataServices);
}
