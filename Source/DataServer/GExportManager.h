#pragma once

#include "Base/QBXTypes.h"
#include "DataServer/GExport.h"
#include "FileFormat/GFileRef.h"
#include "FileFormat/GQBXStreambuf.h"
#include "Objects/GMsg.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class GExportBehavior;
class GProgressMonitor;
namespace GExport
{
class GExportHttpsRequest;
}

// The one object through which every export starts. It turns an export message into an export type and
// a web-service kind, makes (or keeps) the behaviour that does the work, runs it, and keeps the operation
// state that refuses a second export while one is selected or running. It also holds what the behaviours
// share: the progress monitor, the prompts and what they collected, and the standard message boxes.
class GExportManager
{
public:
    GExportManager(const GExportManager&) = delete;
    GExportManager& operator=(const GExportManager&) = delete;

    // The one export manager, made on first use.
    static GExportManager* GetExportManager();
    static void DestroyExportManager();

    // The application object's entry for an export message: selects and runs its export. A selection
    // refused while another export is selected or running is told to the user. 0 when the export ran,
    // -1 when it was refused.
    int64_t HandleExportMessage(GMsg::EMessage eMessage);

    bool SetExportBehavior(GMsg::EMessage eMessage);
    void Export();
    bool IsOperationInProgress() const;
    bool IsOperationCancelled() const;

    bool SetOperationState(GExport::EExportOperationState eState);
    GExport::EExportOperationState GetOperationState() const { return m_eOperationState; }
    GExport::EExportType GetCurrentExportType() const { return m_eCurrentExportType; }
    GExport::EExportWebServiceType GetCurrentWebService() const { return m_eCurrentWebService; }
    GExportBehavior* GetExportBehavior() const { return m_pBehavior.get(); }
    // Throws std::out_of_range for an export type that writes no local file.
    EFileType GetFileType() const;
    EncodingType GetEncodingType() const;
    GExport::ExportUserParams* GetUserParameters();
    cppstring GetExportSessionID() const { return m_sExportSessionID; }

    void PromptForUserLogin();
    void PromptForAuthorizationCode();

    void StartExportProgressMonitor();
    void UpdateProgressStatus(GExport::EExportProgressStatus eStatus, bool bFailed);
    void RestartProgressMonitor();
    void ShowProgressMonitor();
    void EndExportProgressMonitor();
    GProgressMonitor* GetProgressMonitor() const { return m_pProgressMonitor.get(); }
    // The request a behaviour waits for, which the progress window's Cancel ends; null while none runs.
    void SetRunningRequest(GExport::GExportHttpsRequest* pRequest) { m_pRunningRequest = pRequest; }
    void CancelRunningRequest();
    uint64_t GetProgressValue() const { return m_nProgressValue; }
    uint64_t GetProgressMaximum() const { return m_nProgressMaximum; }

    void DisplayErrorMessageBox(const cppstring& sProblem, const cppstring& sAction,
                                const cppstring& sDetail);
    void DisplayNetworkSendError(const cppstring& sProblem, const cppstring& sDetail);
    void DisplaySuccessfulOperationMessage(const cppstring& sName);

    // The behaviour of an export type and web-service kind, owned by the caller; null for a pair that
    // has none.
    GExportBehavior* CreateExportBehaviorObject(GExport::EExportType eType,
                                                GExport::EExportWebServiceType eService);

private:
    GExportManager();
    ~GExportManager();

    void SetKXExportInstanceUUID();
    void SetExportBehaviorObject(GExportBehavior* pBehavior);
    bool UsesProgressMonitor() const;

    GExport::EExportType m_eCurrentExportType = GExport::kExportTypeNone;
    GExport::EExportWebServiceType m_eCurrentWebService = GExport::kWebServiceNone;
    cppstring m_sExportSessionID;
    std::unique_ptr<GExportBehavior> m_pBehavior;
    GExport::EExportOperationState m_eOperationState = GExport::kOperationIdle;
    std::map<GExport::EExportType, std::pair<EFileType, EncodingType>> m_FileTypes;
    std::map<GExport::EExportProgressStatus, cppstring> m_ProgressStatusTexts;
    std::unique_ptr<GExport::ExportUserParams> m_pUserParams;
    std::unique_ptr<GProgressMonitor> m_pProgressMonitor;
    GExport::GExportHttpsRequest* m_pRunningRequest = nullptr;
    uint64_t m_nProgressValue = 0;
    uint64_t m_nProgressMaximum = 0;

    static GExportManager* s_pExportManager;
};
