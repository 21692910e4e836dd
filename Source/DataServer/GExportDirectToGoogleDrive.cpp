/*
 * Uploads the document to Google Drive as a chain of stages, each started only when the one before
 * succeeded: prompt, browser consent, token exchange, packaging, upload. ExecuteExportAction
 * repeats RunOnePass for as long as stage two sets m_bRestartExport. The consent stage fills
 * m_Settings and m_Consent, and the token request reads them again, so the stages cannot be
 * reordered. A cancelled request or an expired consent timer is turned into the manager's
 * cancelled state, which ends the pass.
 */
#include "DataServer/GExportDirectToGoogleDrive.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "DataServer/GExport.h"
#include "DataServer/GExportGDFileUploadRequest.h"
#include "DataServer/GExportGDTokenAccessRequest.h"
#include "DataServer/GExportLoopbackReceiver.h"
#include "DataServer/GExportManager.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GRemoteThirdPartyAuthorizationDlg.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <string.h>

using namespace GExport;

namespace
{
// The page the browser shows once the code has come back.
std::string ReturnPage()
{
    // Our own text, no markup in it.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Tallyscope</title></head><body><p>" +
           Narrow(Text(L"IDSX_REMOTE_TP_RETURN_PAGE")) + "</p></body></html>";
}
} // namespace

// The four steps correspond to the phases that report progress below: authorizing, tokening,
// packaging and sending.
GExportDirectToGoogleDrive::GExportDirectToGoogleDrive(GExportManager* pManager) : GExportBehavior(pManager)
{
    m_sServiceName = L"Google Drive";
    m_sServiceAddress = Text(L"IDSX_WWW_GOOGLE_DRIVE_HELP_COM");
    m_bWantsLogin = true;
    m_bLoginIsEmail = true;
    m_bAskForDataName = true;
    m_bWantsAuthorizationCode = true;
    m_bUsesProgressMonitor = true;
    m_nStepCount = 4;
}

// The timer's callback captures this object, so a timer still pending must not outlive it.
GExportDirectToGoogleDrive::~GExportDirectToGoogleDrive()
{
    if (m_pConsentTimer != nullptr)
        m_pConsentTimer->Invalidate();
}

// Only the data name is required; the login is not checked, since the user signs in through the
// browser.
bool GExportDirectToGoogleDrive::IsUserParametersValid(const ExportUserParams* pParams)
{
    return pParams != nullptr && !pParams->m_sDataName.empty();
}

void GExportDirectToGoogleDrive::ExecuteExportAction()
{
    if (m_pManager == nullptr)
        return;
    // Runs at least once and has no limit on passes. Looping here, instead of calling the first
    // stage again from stage two, lets each pass unwind and wipe its tokens before the next
    // begins.
    do
        RunOnePass();
    while (m_bRestartExport);
}

void GExportDirectToGoogleDrive::RunOnePass()
{
    // Cleared first, so that every early return below ends the export; only a refused token reply
    // later in the pass sets it again.
    m_bRestartExport = false;
    PromptForUserLogin();
    if (m_pManager->IsOperationCancelled())
        return;
    const ExportUserParams* pParams = m_pManager->GetUserParameters();
    if (!IsUserParametersValid(pParams))
        return;
    ShowProgressMonitor();
    UpdateProgressStatus(kProgressAuthorizing, false);
    m_sDataName = pParams->m_sDataName;
    const cppstring sCode = AskForAuthorizationCode();
    if (m_pManager->IsOperationCancelled() || sCode.empty())
        return;
    UpdateProgressStatus(kProgressAuthorizationSucceeded, false);
    ContinueExportFromStageTwo(sCode);
}

// Returns an empty text on failure, Cancel and timeout alike; in the first and last case the
// operation is also marked cancelled, so RunOnePass stops without a further message.
cppstring GExportDirectToGoogleDrive::AskForAuthorizationCode()
{
    m_Settings = SCloudDriveSettings::Read();
    m_pReceiver = std::make_unique<GExportLoopbackReceiver>();
    std::string sURL;
    // The order of the conditions matters: the receiver is started with the state that MakeSecrets
    // has just produced, and nothing is opened when the settings are incomplete.
    if (m_Settings.IsComplete() && m_Consent.MakeSecrets() &&
        m_pReceiver->Start(m_Consent.m_sState, ReturnPage(),
                           [](const std::string& sCode)
                           { GRemoteThirdPartyAuthorizationDlg::DeliverCode(Wide(sCode)); }))
    {
        // Known only once the receiver is running. It is kept in m_Consent because OAuth wants the
        // same redirect address in the consent URL and in the later token request.
        m_Consent.m_sRedirectURI = m_pReceiver->RedirectURI();
        sURL = GExportGDUserConsentRequest::ComposeUserConsentURL(m_Settings, m_Consent);
    }
    // Incomplete settings, missing secrets and a receiver that did not start all end up here,
    // since each leaves the URL empty.
    if (sURL.empty())
    {
        m_pReceiver.reset();
        SetOperationState(kOperationCancelled);
        DisplayErrorMessageBox(Text(L"IDSX_EXPORT_URL_EMPTY"), cppstring(), cppstring());
        return cppstring();
    }
    GDialogs::OSOpenURL(Wide(sURL), false);
    WipeText(&sURL);
    // The browser's answer, the user's typing, Cancel or the time limit ends the dialog.
    m_bConsentTimedOut = false;
    // Must be scheduled before the prompt, because the lines after the prompt run only when the
    // dialog has closed. The default of 300 seconds gives the user five minutes to finish in the
    // browser.
    m_pConsentTimer = GRunLoop::Main().ScheduleTimer(m_fConsentTimeoutSeconds, ERunLoopMode::kCommon, false,
                                                     [this](GRunLoopTimer&)
                                                     {
                                                         m_bConsentTimedOut = true;
                                                         GRemoteThirdPartyAuthorizationDlg::CancelShown();
                                                     });
    PromptForAuthorizationCode();
    // Stopped as soon as the dialog is gone; a late firing would otherwise mark this sign-in as
    // timed out or cancel a dialog shown later.
    m_pConsentTimer->Invalidate();
    m_pConsentTimer.reset();
    m_pReceiver.reset();
    // The callback only notes the timeout and closes the dialog; the operation state is changed
    // here, after the prompt has returned.
    if (m_bConsentTimedOut)
        SetOperationState(kOperationCancelled);
    if (m_pManager->IsOperationCancelled())
        return cppstring();
    // A code from the browser and a typed one are both read from the manager's parameters. It can
    // still be empty, which the caller checks.
    return m_pManager->GetUserParameters()->m_sAuthorizationCode;
}

void GExportDirectToGoogleDrive::ContinueExportFromStageTwo(const cppstring& sCode)
{
    if (sCode.empty())
        return;
    UpdateProgressStatus(kProgressTokening, false);
    std::string sNarrowCode = Narrow(sCode);
    // The verifier and redirect address must be those of the consent that produced this code, or
    // the provider refuses the exchange.
    GExportGDTokenAccessRequest request(m_Settings, sNarrowCode, m_Consent.m_sVerifier, m_Consent.m_sRedirectURI);
    WipeText(&sNarrowCode);
    const GExportHttpsRequest::Response response = SendAndWait(&request);
    // Tested before m_bSuccess so that the user's own Cancel is not reported as a network error.
    if (response.m_bCancelled)
    {
        SetOperationState(kOperationCancelled);
        return;
    }
    // No restart here: m_bRestartExport stays false, so a request that failed to get through ends
    // the export, while a refused token reply below leads to another pass.
    if (!response.m_bSuccess)
    {
        UpdateProgressStatus(kProgressTokenizationFailed, true);
        DisplayNetworkSendError(m_sServiceName, Wide(response.m_sData));
        return;
    }
    std::string sError;
    std::string sAccessToken;
    std::string sRefreshToken;
    std::string sTokenType;
    // The parser returns true for failure, the opposite of most checks in this class.
    const bool bFailed = GExportGDTokenAccessRequest::ParseTokenAccessResponse(
        response.m_sData, response.m_nHTTPStatus, &sError, &sAccessToken, &sRefreshToken, &sTokenType);
    // A reply that parses without error but carries no access token is treated as a refusal too.
    if (!bFailed && !sAccessToken.empty())
    {
        UpdateProgressStatus(kProgressTokenizationSucceeded, false);
        ContinueExportFromStageThree(sAccessToken, sRefreshToken, sTokenType);
    }
    else
    {
        UpdateProgressStatus(kProgressTokenizationFailed, true);
        DisplayErrorMessageBox(Text(L"IDSX_EXPORT_TOKEN_ACCESS_FAILED"), cppstring(), Wide(sError));
        // An authorization code is good for one exchange only, so a retry has to start over with a
        // new prompt and a new consent. The flag takes effect once this method and RunOnePass have
        // returned.
        m_bRestartExport = true;
        RestartProgressMonitor();
    }
    // Wiped only now because stage three receives the tokens by reference and needs them until its
    // upload is over. On the failure path this clears whatever the parser had filled in.
    WipeText(&sAccessToken);
    WipeText(&sRefreshToken);
}

// Packages only after the token is in hand, so a refused sign-in never writes the document to the
// working folder. Each failure from here on ends the export without setting m_bRestartExport.
void GExportDirectToGoogleDrive::ContinueExportFromStageThree(const std::string& sAccessToken,
                                                              const std::string& sRefreshToken,
                                                              const std::string& sTokenType)
{
    UpdateProgressStatus(kProgressPackaging, false);
    cppstring sFolder;
    cppstring sFileName;
    if (!PackageGDContainer(&sFolder, &sFileName, false, false) || sFolder.empty() || sFileName.empty())
    {
        UpdateProgressStatus(kProgressPackagingFailed, true);
        DisplayErrorMessageBox(Text(L"IDSX_EXPORT_PACKAGING_ERROR"),
                               Text(L"IDSX_EXPORT_USER_RETRY_INSTRUCTIONS"), cppstring());
        return;
    }
    UpdateProgressStatus(kProgressPackagingSucceeded, false);
    UpdateProgressStatus(kProgressSending, false);
    GExportGDFileUploadRequest request(m_Settings, Narrow(sFileName), Narrow(sFolder), sAccessToken,
                                       sRefreshToken, sTokenType);
    const GExportHttpsRequest::Response response = SendAndWait(&request);
    const cppstring sProblem = Text(L"IDSX_EXPORT_SENDING_PROBLEM_START_MESSAGE") + L" " + m_sServiceName;
    if (response.m_bCancelled)
    {
        SetOperationState(kOperationCancelled);
        return;
    }
    if (!response.m_bSuccess)
    {
        UpdateProgressStatus(kProgressSendingFailed, true);
        DisplayErrorMessageBox(sProblem, cppstring(), Wide(response.m_sData));
        return;
    }
    std::string sMessage;
    std::string sTitle;
    int nCode = 200;
    // True means the service refused the upload, even though the request itself got its reply.
    if (GExportGDFileUploadRequest::ParseFileUploadResponse(response.m_sData, response.m_nHTTPStatus, &sMessage,
                                                            &sTitle, &nCode))
    {
        UpdateProgressStatus(kProgressSendingFailed, true);
        // Code 401 gets a text of its own; other codes are shown with the service's message, so
        // code 403 with the message Denied reads "403 Denied".
        const cppstring sDetail = nCode == 401 ? Text(L"IDSX_EXPORT_GOOGLE_DRIVE_401_MSG")
                                               : Wide(std::to_string(nCode) + " " + sMessage);
        DisplayErrorMessageBox(sProblem, Text(L"IDSX_EXPORT_USER_RETRY_INSTRUCTIONS"), sDetail);
        return;
    }
    UpdateProgressStatus(kProgressSendingSucceeded, false);
    // The name shown is the title from the service's reply, not the local file name.
    DisplaySuccessfulOperationMessage(Wide(sTitle));
}

// With the default folder name and a document called Survey, the results are the exportGD/ folder
// inside the temporary folder and Survey.vavu. The last parameter has no effect.
bool GExportDirectToGoogleDrive::PackageGDContainer(cppstring* pFolder, cppstring* pFileName, bool bFirst,
                                                    bool /*bSecond*/)
{
    return PackageIntoWorkFolder(m_sWorkFolderName, m_sDataName, pFolder, pFileName, bFirst);
}
