/*
 * Runs an export as one pass through a small state machine: a message is looked up in a table, the
 * matching behaviour is made or kept, and the state moves from selected to running to finished,
 * with cancelled possible on the way. The behaviour gets a pointer to the manager and can call
 * back for prompts, collected parameters, progress and message boxes. It must be installed before
 * the selected state is entered, because that state starts the progress monitor from the
 * behaviour's settings.
 */
#include "DataServer/GExportManager.h"

#include "App/Services/GProgressMonitor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "DataServer/GExport.h"
#include "DataServer/GExportBehavior.h"
#include "DataServer/GExportDirectToGoogleDrive.h"
#include "DataServer/GExportDirectToLabArchives.h"
#include "DataServer/GHttpExporter.h"
#include "DataServer/GLocalExporter.h"
#include "DataServer/GWebPageExporter.h"
#include "DataServer/SGUIExportUserOptions.h"
#include "Dialogs/Framework/GDialogs.h"

#include <array>

using namespace GExport;

namespace
{
// Messages may share a type and differ in service alone: kExportPlotlyTemplate and kExportPlotly
// both make chart pages, the first with kWebService4, the second with kWebService2.
struct SSelection
{
    GMsg::EMessage m_eMessage;
    EExportType m_eType;
    EExportWebServiceType m_eService;
};

constexpr std::array<SSelection, 10> kSelections = {{
    {GMsg::kExportText, kExportTypeText, kWebServiceNone},
    {GMsg::kExportGIS, kExportTypeGIS, kWebServiceNone},
    {GMsg::kExportGoogleMaps, kExportTypeMapPage, kWebService4},
    {GMsg::kExportCSV, kExportTypeCSV, kWebServiceNone},
    {GMsg::kExportPlotlyTemplate, kExportTypeChartPage, kWebService4},
    {GMsg::kExportPlotly, kExportTypeChartPage, kWebService2},
    {GMsg::kExportHttp, kExportTypeWebService, kWebService3},
    {GMsg::kSaveToLabArchives, kExportTypeWebService, kWebService2},
    {GMsg::kExportStubHttp, kExportTypeWebService, kWebService1},
    {GMsg::kSaveToGoogleDrive, kExportTypeCloudDrive, kWebService2},
}};

// Indexed by the numeric value of EExportProgressStatus, so the order must follow the enumeration.
// With too few entries it still compiles, but the constructor would pass null keys to Text.
constexpr std::array<const wchar_t*, kProgressStatusCount> kProgressStatusKeys = {
    L"IDSX_EXPORT_AUTHENTICATING",
    L"IDSX_EXPORT_AUTHENTICATE_SUCCEEDED",
    L"IDSX_EXPORT_AUTHENTICATE_FAILED",
    L"IDSX_EXPORT_AUTHORIZING",
    L"IDSX_EXPORT_AUTHORIZATION_SUCCEEDED",
    L"IDSX_EXPORT_AUTHORIZATION_FAILED",
    L"IDSX_EXPORT_TOKENING",
    L"IDSX_EXPORT_TOKENIZATION_SUCCEEDED",
    L"IDSX_EXPORT_TOKENIZATION_FAILED",
    L"IDSX_EXPORT_PACKAGING",
    L"IDSX_EXPORT_PACKAGING_SUCCEEDED",
    L"IDSX_EXPORT_PACKAGING_FAILED",
    L"IDSX_EXPORT_SENDING",
    L"IDSX_EXPORT_SENDING_SUCCEEDED",
    L"IDSX_EXPORT_SENDING_FAILED",
    L"IDSX_EXPORT_COMPLETED",
    L"IDSX_EXPORT_FAILED",
};

// Clears a text's characters before it is freed.
} // namespace

GExportManager* GExportManager::s_pExportManager = nullptr;

GExportManager* GExportManager::GetExportManager()
{
    if (s_pExportManager == nullptr)
        s_pExportManager = new GExportManager();
    return s_pExportManager;
}

// Pointers handed out earlier dangle after this. Clearing the static pointer lets the next
// GetExportManager make a fresh manager.
void GExportManager::DestroyExportManager()
{
    delete s_pExportManager;
    s_pExportManager = nullptr;
}

GExportManager::GExportManager()
{
    SetKXExportInstanceUUID();
    // Only the three types that GLocalExporter writes have an entry. Text and GIS share a file
    // type and differ in encoding.
    m_FileTypes[kExportTypeText] = {kFileTypeText, kEncodingWindows1252};
    m_FileTypes[kExportTypeCSV] = {kFileTypeCSV, kEncodingUTF8};
    m_FileTypes[kExportTypeGIS] = {kFileTypeText, kEncodingUTF8};
    for (int32_t n = 0; n < kProgressStatusCount; ++n)
        m_ProgressStatusTexts[static_cast<EExportProgressStatus>(n)] = Text(kProgressStatusKeys[n]);
}

GExportManager::~GExportManager()
{
    // The behaviour goes first because it was given a pointer to this manager; plain member
    // destruction would free the monitor and the parameters before it.
    m_pBehavior.reset();
    m_pProgressMonitor.reset();
    m_pUserParams.reset();
}

// Called from the constructor alone, so all exports of one manager carry the same ID.
void GExportManager::SetKXExportInstanceUUID()
{
    m_sExportSessionID = GTextUtils::OSGenerateUUIDString();
}

int64_t GExportManager::HandleExportMessage(GMsg::EMessage eMessage)
{
    if (!SetExportBehavior(eMessage))
    {
        // Selection also fails for an unknown message or a pair without a behaviour; with nothing
        // in progress those return -1 without a message box.
        if (m_eCurrentExportType != kExportTypeNone && IsOperationInProgress())
            GUtils::MessageBox(Text(L"IDSX_CANT_EXPORT_OPERATION_IN_PROGRESS"));
        return -1;
    }
    Export();
    return 0;
}

bool GExportManager::SetExportBehavior(GMsg::EMessage eMessage)
{
    if (m_eOperationState == kOperationSelected || m_eOperationState == kOperationRunning)
        return false;
    const SSelection* pFound = nullptr;
    for (const SSelection& selection : kSelections)
    {
        if (selection.m_eMessage == eMessage)
            pFound = &selection;
    }
    if (pFound == nullptr)
        return false;
    // Kept only when type and service both match: a CSV export after a text export gets a new
    // GLocalExporter, while two text exports in a row share one.
    if (m_pBehavior == nullptr || m_eCurrentExportType != pFound->m_eType ||
        m_eCurrentWebService != pFound->m_eService)
    {
        SetExportBehaviorObject(CreateExportBehaviorObject(pFound->m_eType, pFound->m_eService));
        if (m_pBehavior == nullptr)
            return false;
    }
    // Recorded only once a behaviour exists. After a failed creation m_pBehavior is null, so the
    // next selection tries again whatever type is stored.
    m_eCurrentExportType = pFound->m_eType;
    m_eCurrentWebService = pFound->m_eService;
    SetOperationState(kOperationSelected);
    return true;
}

GExportBehavior* GExportManager::CreateExportBehaviorObject(EExportType eType, EExportWebServiceType eService)
{
    switch (eType)
    {
    case kExportTypeText:
    case kExportTypeCSV:
    case kExportTypeGIS:
        return new GLocalExporter(this);
    case kExportTypeMapPage:
    case kExportTypeChartPage:
        return new GWebPageExporter(this);
    case kExportTypeWebService:
        if (eService == kWebService2)
            return new GExportDirectToLabArchives(this);
        if (eService == kWebService3)
            return new GHttpExporter(this);
        // Takes every remaining service, not just kWebService1, so a web-service export never
        // yields null.
        return new GStubHttpExporter(this);
    case kExportTypeCloudDrive:
        return eService == kWebService2 ? new GExportDirectToGoogleDrive(this) : nullptr;
    default:
        return nullptr;
    }
}

void GExportManager::SetExportBehaviorObject(GExportBehavior* pBehavior)
{
    // Refused at the very start (already idle), which is no reason to keep the old behaviour.
    SetOperationState(kOperationIdle);
    // Resetting a unique_ptr to the pointer it already holds would delete the object and keep a
    // dangling pointer.
    if (m_pBehavior.get() == pBehavior)
        return;
    m_pBehavior.reset(pBehavior);
}

void GExportManager::Export()
{
    if (m_pBehavior == nullptr)
        return;
    SetOperationState(kOperationRunning);
    m_pBehavior->ExecuteExportAction();
    // Finished is accepted from cancelled too, so after a cancelled prompt IsOperationCancelled is
    // true only until this line; a behaviour has to ask while it is still executing.
    SetOperationState(kOperationFinished);
}

bool GExportManager::IsOperationInProgress() const
{
    return m_eOperationState == kOperationSelected || m_eOperationState == kOperationRunning;
}

bool GExportManager::IsOperationCancelled() const
{
    return m_eOperationState == kOperationCancelled;
}

// Moves to the state only if the present one allows it; a refused move changes nothing and returns
// false. Finished may go straight to selected, which is how a kept behaviour runs again without
// passing idle. Running may be entered again from running, but not from cancelled or finished.
bool GExportManager::SetOperationState(EExportOperationState eState)
{
    const EExportOperationState eFrom = m_eOperationState;
    bool bAccepted = false;
    switch (eState)
    {
    case kOperationIdle:
        bAccepted = eFrom == kOperationCancelled || eFrom == kOperationFinished;
        break;
    case kOperationSelected:
        bAccepted = eFrom == kOperationIdle || eFrom == kOperationCancelled || eFrom == kOperationFinished;
        break;
    case kOperationRunning:
    case kOperationCancelled:
        bAccepted = eFrom == kOperationSelected || eFrom == kOperationRunning;
        break;
    case kOperationFinished:
        bAccepted = eFrom == kOperationSelected || eFrom == kOperationRunning || eFrom == kOperationCancelled;
        break;
    default:
        break;
    }
    if (!bAccepted)
        return false;
    m_eOperationState = eState;
    // Both ends of an operation drop the monitor, so code that runs after a cancellation must
    // expect it to be null.
    if (UsesProgressMonitor())
    {
        if (eState == kOperationCancelled || eState == kOperationFinished)
            m_pProgressMonitor.reset();
        else if (eState == kOperationSelected)
            StartExportProgressMonitor();
    }
    return true;
}

bool GExportManager::UsesProgressMonitor() const
{
    return m_pBehavior != nullptr && m_pBehavior->m_bUsesProgressMonitor;
}

EFileType GExportManager::GetFileType() const
{
    return m_FileTypes.at(m_eCurrentExportType).first;
}

EncodingType GExportManager::GetEncodingType() const
{
    return m_FileTypes.at(m_eCurrentExportType).second;
}

GExport::ExportUserParams* GExportManager::GetUserParameters()
{
    if (m_pUserParams == nullptr)
        m_pUserParams = std::make_unique<ExportUserParams>();
    return m_pUserParams.get();
}

void GExportManager::PromptForUserLogin()
{
    // m_bWantsLogin decides whether the dialog appears at all; m_bLoginWanted is a separate flag,
    // passed on to the dialog.
    if (m_pBehavior == nullptr || !m_pBehavior->m_bWantsLogin)
        return;
    ExportUserParams* pParams = GetUserParameters();
    SGUIExportUserOptions options;
    options.m_bAskForDataName = m_pBehavior->m_bAskForDataName;
    options.m_bLoginIsEmail = m_pBehavior->m_bLoginIsEmail;
    options.m_bPasswordWanted = m_pBehavior->m_bPasswordWanted;
    options.m_bLoginWanted = m_pBehavior->m_bLoginWanted;
    options.m_sServiceName = m_pBehavior->m_sServiceName;
    options.m_sServiceAddress = m_pBehavior->m_sServiceAddress;
    if (GDialogs::OSExportUserLoginOptionsDialog(&options))
    {
        pParams->m_sLogin = options.m_sLogin;
        // Wiped before the assignment, which may release the old buffer.
        WipeText(&pParams->m_sPassword);
        pParams->m_sPassword = options.m_sPassword;
        pParams->m_sDataName = options.m_sDataName;
    }
    else
        SetOperationState(kOperationCancelled);
    // Reached on both paths, so the dialog's own copy of the password is wiped after a
    // cancellation as well.
    WipeText(&options.m_sPassword);
}

void GExportManager::PromptForAuthorizationCode()
{
    if (m_pBehavior == nullptr || !m_pBehavior->m_bWantsAuthorizationCode)
        return;
    ExportUserParams* pParams = GetUserParameters();
    SGUIRemoteThirdPartyAuthorizationOpts options;
    // The login is whatever the parameters hold by now, so a login prompt has to come before this
    // one to supply it.
    options.m_sLogin = pParams->m_sLogin;
    options.m_sServiceName = m_pBehavior->m_sServiceName;
    if (GDialogs::OSRemoteThirdPartyAuthorizationDialog(&options))
        pParams->m_sAuthorizationCode = options.m_sAuthorizationCode;
    else
        SetOperationState(kOperationCancelled);
}

// Ends the request alone and leaves the operation state as it is. The pointer is not owned, so
// whoever sets it must clear it before the request goes away.
void GExportManager::CancelRunningRequest()
{
    if (m_pRunningRequest != nullptr)
        m_pRunningRequest->Cancel();
}

void GExportManager::StartExportProgressMonitor()
{
    if (!UsesProgressMonitor())
        return;
    const cppstring sMain = GTextUtils::StringReplace(
        Text(L"IDSX_EXPORT_MAIN_MESSAGE"), Text(L"IDSX_EXPORT_STRING_SUB"), m_pBehavior->m_sServiceName);
    // A monitor that still exists is reused with its callback, and only its count and texts start
    // afresh.
    if (m_pProgressMonitor == nullptr)
    {
        m_pProgressMonitor = std::make_unique<GProgressMonitor>(false);
        m_pProgressMonitor->m_OnCancel = [this] { CancelRunningRequest(); };
    }
    m_nProgressValue = 0;
    // Two updates for each step, and one more position for the closing text.
    m_nProgressMaximum = 2 * m_pBehavior->m_nStepCount + 1;
    m_pProgressMonitor->m_sInformationText = sMain;
    m_pProgressMonitor->m_nMaxValue = static_cast<uint32_t>(m_nProgressMaximum);
    m_pProgressMonitor->OSUpdateMaxValue();
}

// Each call advances the count by one. With 3 steps the maximum is 7: the sixth update brings the
// value to 6, shows its own text, then jumps to 7 with the completed text. A failure jumps to 7 at
// once with the failed text. Later calls return early until the count is restarted.
void GExportManager::UpdateProgressStatus(EExportProgressStatus eStatus, bool bFailed)
{
    if (!UsesProgressMonitor() || m_pProgressMonitor == nullptr || m_nProgressValue >= m_nProgressMaximum)
        return;
    const auto found = m_ProgressStatusTexts.find(eStatus);
    const cppstring sStatus = found != m_ProgressStatusTexts.end() ? found->second : cppstring();
    const cppstring sClosing = m_ProgressStatusTexts[bFailed ? kProgressFailed : kProgressCompleted];
    auto show = [this](const cppstring& sText)
    {
        m_pProgressMonitor->SetMonitorProgress(static_cast<uint32_t>(m_nProgressValue));
        m_pProgressMonitor->m_sStatusText = sText;
        m_pProgressMonitor->OSUpdateMonitor();
    };
    ++m_nProgressValue;
    show(sStatus);
    if (bFailed || m_nProgressValue == m_nProgressMaximum - 1)
    {
        m_nProgressValue = m_nProgressMaximum;
        show(sClosing);
    }
}

// Running is accepted from running, so a behaviour can call this in the middle of its action to
// count its steps again from 0.
void GExportManager::RestartProgressMonitor()
{
    SetOperationState(kOperationRunning);
    StartExportProgressMonitor();
}

void GExportManager::ShowProgressMonitor()
{
    if (m_pProgressMonitor != nullptr)
        m_pProgressMonitor->ShowMonitor();
}

void GExportManager::EndExportProgressMonitor()
{
    m_pProgressMonitor.reset();
}

void GExportManager::DisplayErrorMessageBox(const cppstring& sProblem, const cppstring& sAction,
                                            const cppstring& sDetail)
{
    if (sProblem.empty())
        return;
    cppstring sText = Text(L"IDSX_EXPORT_FAILURE") + sProblem;
    if (!sAction.empty())
        sText += L"\n" + Text(L"IDSX_EXPORT_ACTION") + sAction;
    if (!sDetail.empty())
        sText += L"\n" + Text(L"IDSX_EXPORT_ERROR_DETAIL") + sDetail;
    GUtils::MessageBox(sText);
}

void GExportManager::DisplayNetworkSendError(const cppstring& sProblem, const cppstring& sDetail)
{
    // Tested here because the prefix added below would make an empty problem look non-empty to
    // DisplayErrorMessageBox.
    if (sProblem.empty())
        return;
    DisplayErrorMessageBox(Text(L"IDSX_EXPORT_SENDING_PROBLEM_START_MESSAGE") + L" " + sProblem,
                           Text(L"IDSX_EXPORT_CHECK_NETWORK_CONNECTION"), sDetail);
}

void GExportManager::DisplaySuccessfulOperationMessage(const cppstring& sName)
{
    cppstring sText = Text(L"IDSX_EXPORT_SUCCEEDED_BEG") + L" ";
    // Without a name, a single space still separates the two halves of the sentence.
    if (!sName.empty())
        sText += sName + L" ";
    GUtils::MessageBox(sText + Text(L"IDSX_EXPORT_SUCCEEDED_END"));
}
