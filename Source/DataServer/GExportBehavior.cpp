/*
 * Gives the concrete exports their common services: prompts, state, progress and messages go on to
 * the manager, while packaging and sending are done here. The manager is held as a plain pointer
 * and is not deleted by the behaviour. Without one the forwarding calls do nothing, yet packaging
 * and sending still run. A derived export first packages the document, then builds a request from
 * the returned folder and file name and passes it to SendAndWait.
 */
#include "DataServer/GExportBehavior.h"

#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "DataServer/GExportManager.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"

GExportBehavior::GExportBehavior(GExportManager* pManager) : m_pManager(pManager)
{
}

GExportBehavior::~GExportBehavior() = default;

// False means either that there is no manager or that the manager returned false; the caller
// cannot tell which.
bool GExportBehavior::SetOperationState(GExport::EExportOperationState eState)
{
    return m_pManager != nullptr && m_pManager->SetOperationState(eState);
}

void GExportBehavior::PromptForUserLogin()
{
    if (m_pManager != nullptr)
        m_pManager->PromptForUserLogin();
}

void GExportBehavior::PromptForAuthorizationCode()
{
    if (m_pManager != nullptr)
        m_pManager->PromptForAuthorizationCode();
}

void GExportBehavior::UpdateProgressStatus(GExport::EExportProgressStatus eStatus, bool bFailed)
{
    if (m_pManager != nullptr)
        m_pManager->UpdateProgressStatus(eStatus, bFailed);
}

void GExportBehavior::RestartProgressMonitor()
{
    if (m_pManager != nullptr)
        m_pManager->RestartProgressMonitor();
}

void GExportBehavior::ShowProgressMonitor()
{
    if (m_pManager != nullptr)
        m_pManager->ShowProgressMonitor();
}

void GExportBehavior::DisplayErrorMessageBox(cppstring sProblem, cppstring sAction, cppstring sDetail)
{
    if (m_pManager != nullptr)
        m_pManager->DisplayErrorMessageBox(sProblem, sAction, sDetail);
}

void GExportBehavior::DisplayNetworkSendError(cppstring sProblem, cppstring sDetail)
{
    if (m_pManager != nullptr)
        m_pManager->DisplayNetworkSendError(sProblem, sDetail);
}

void GExportBehavior::DisplaySuccessfulOperationMessage(cppstring sName)
{
    if (m_pManager != nullptr)
        m_pManager->DisplaySuccessfulOperationMessage(sName);
}

bool GExportBehavior::PackageDataForExport(const cppstring& sName, const cppstring& sFolder,
                                           cppstring* pFileName, bool /*bUnused*/)
{
    // The path is plain concatenation: the name Survey and a folder ending in exportGD/ give
    // exportGD/Survey.vavu. Without the trailing separator the folder name would run into the file
    // name.
    const cppstring sFileName = sName + L".vavu";
    // Filled before the save is tried, so a file name here does not prove that a file exists; only
    // the return value does.
    if (pFileName != nullptr)
        *pFileName = sFileName;
    GApplicationBrain* pBrain = GetAppBrain();
    GDocument* pDocument = pBrain != nullptr ? pBrain->m_pDocument : nullptr;
    if (pDocument == nullptr)
        return false;
    const GFileRef target(sFolder + sFileName);
    // A document that could not be written is no package to send.
    return pDocument->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, sFileName, true, false);
}

bool GExportBehavior::PackageIntoWorkFolder(const cppstring& sWorkFolderName, const cppstring& sDataName,
                                            cppstring* pFolder, cppstring* pFileName, bool bFirst)
{
    // Both results stay empty until the save has succeeded, so a caller may test either the return
    // value or the empty texts.
    pFolder->clear();
    pFileName->clear();
    const cppstring sFolder = GUtils::OSGetApplicationTemporaryFolder() + sWorkFolderName + L"/";
    // What an earlier export left goes first.
    GFileRef::RecursiveDeleteAll(sFolder);
    GFileRef folder(sFolder);
    if (!folder.OSIsFileDirectory() && !folder.OSCreateFolder())
        return false;
    cppstring sFileName;
    if (!PackageDataForExport(sDataName, sFolder, &sFileName, bFirst))
        return false;
    *pFolder = sFolder;
    *pFileName = sFileName;
    return true;
}

GExport::GExportHttpsRequest::Response GExportBehavior::SendAndWait(GExport::GExportHttpsRequest* pRequest)
{
    // Registered before the start so that a Cancel during the wait finds the request, and taken
    // back afterwards because the request belongs to the caller, who may destroy it right after
    // this returns.
    if (m_pManager != nullptr)
        m_pManager->SetRunningRequest(pRequest);
    std::future<GExport::GExportHttpsRequest::Response> reply = pRequest->GetAsync();
    GExport::GExportHttpsRequest::Response response = GExport::GExportHttpsRequest::WaitForResponse(&reply);
    if (m_pManager != nullptr)
        m_pManager->SetRunningRequest(nullptr);
    return response;
}
