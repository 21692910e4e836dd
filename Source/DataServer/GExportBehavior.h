#pragma once

#include "Base/QBXTypes.h"
#include "DataServer/GExport.h"
#include "DataServer/GExportHttpsRequest.h"

#include <cstdint>

class GExportManager;

// One kind of export, carried out for the export manager. The settings tell the manager which prompts
// the behaviour wants and how its progress is counted; the services forward to the manager and do
// nothing without one.
class GExportBehavior
{
public:
    explicit GExportBehavior(GExportManager* pManager);
    GExportBehavior(const GExportBehavior&) = delete;
    GExportBehavior& operator=(const GExportBehavior&) = delete;

    // Called only by GExportManager::Export, on the main thread, while the operation runs.
    virtual void ExecuteExportAction() = 0;
    virtual ~GExportBehavior();

    bool SetOperationState(GExport::EExportOperationState eState);
    void PromptForUserLogin();
    void PromptForAuthorizationCode();
    void UpdateProgressStatus(GExport::EExportProgressStatus eStatus, bool bFailed);
    void RestartProgressMonitor();
    void ShowProgressMonitor();
    void DisplayErrorMessageBox(cppstring sProblem, cppstring sAction, cppstring sDetail);
    void DisplayNetworkSendError(cppstring sProblem, cppstring sDetail);
    void DisplaySuccessfulOperationMessage(cppstring sName);
    // Saves the open document as the name with the document extension into the folder (which ends with
    // its separator) and returns that file name; false, with the save's own message shown, when the
    // document could not be written.
    bool PackageDataForExport(const cppstring& sName, const cppstring& sFolder, cppstring* pFileName,
                              bool bUnused);
    // Empties the named working folder in the application's temporary folder (made when missing) and
    // saves the document into it under the name; the folder, with its separator, and the file name.
    bool PackageIntoWorkFolder(const cppstring& sWorkFolderName, const cppstring& sDataName,
                               cppstring* pFolder, cppstring* pFileName, bool bFirst);
    // Starts the request and waits for its response, the progress window's Cancel ending it meanwhile.
    GExport::GExportHttpsRequest::Response SendAndWait(GExport::GExportHttpsRequest* pRequest);

    GExportManager* m_pManager = nullptr;
    cppstring m_sServiceName;
    cppstring m_sServiceAddress;
    bool m_bWantsLogin = false;
    bool m_bLoginIsEmail = false;
    bool m_bAskForDataName = false;
    bool m_bPasswordWanted = false;
    bool m_bLoginWanted = false;
    bool m_bWantsAuthorizationCode = false;
    bool m_bUsesProgressMonitor = false;
    uint64_t m_nStepCount = 0;
};
