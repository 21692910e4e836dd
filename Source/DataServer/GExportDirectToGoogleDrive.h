#pragma once

#include "DataServer/GExportBehavior.h"
#include "DataServer/GExportGoogleDriveRequestAbstract.h"

#include <memory>
#include <string>

class GRunLoopTimer;

namespace GExport
{
class GExportLoopbackReceiver;
}

// Saves the open document as a file in the user's cloud drive. The user signs in and allows access in
// the web browser; the provider sends the browser back to a loopback page of ours with the authorisation
// code (typing it into the dialog works too). The code is traded for an access token, the document saved
// into a working folder and uploaded in one multipart request. Tokens are not kept: every export asks for
// consent again.
class GExportDirectToGoogleDrive : public GExportBehavior
{
public:
    explicit GExportDirectToGoogleDrive(GExportManager* pManager);
    ~GExportDirectToGoogleDrive() override;

    void ExecuteExportAction() override;

    static bool IsUserParametersValid(const GExport::ExportUserParams* pParams);
    void ContinueExportFromStageTwo(const cppstring& sCode);
    void ContinueExportFromStageThree(const std::string& sAccessToken, const std::string& sRefreshToken,
                                      const std::string& sTokenType);
    bool PackageGDContainer(cppstring* pFolder, cppstring* pFileName, bool bFirst, bool bSecond);

    cppstring m_sDataName;
    cppstring m_sWorkFolderName = L"exportGD";
    bool m_bRestartExport = false;
    // How long the browser's answer is waited for.
    double m_fConsentTimeoutSeconds = 300.0;
    // Read from the services file at the start of each export.
    GExport::SCloudDriveSettings m_Settings;
    // This sign-in's verifier, state and loopback address.
    GExport::SCloudDriveConsent m_Consent;

private:
    // One pass of the flow; false when it ended for good.
    void RunOnePass();
    // The authorisation code: from the browser through the loopback page, or typed; empty when none came.
    cppstring AskForAuthorizationCode();

    std::unique_ptr<GExport::GExportLoopbackReceiver> m_pReceiver;
    std::shared_ptr<GRunLoopTimer> m_pConsentTimer;
    bool m_bConsentTimedOut = false;
};
