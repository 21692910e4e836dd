#include "Shell/MCCoreLink.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GDataBrowser.h"
#include "App/GDynamicMenus.h"
#include "App/GHelp.h"
#include "App/GMainWindow.h"
#include "App/GPreferences.h"
#include "Base/GQBXThread.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileRef.h"
#include "Handheld/GTrekpadBrowser.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Platform/QBXBT/QBXBT.h"
#include "Platform/Responder/GAlertResponder.h"
#include "Platform/System/GKeepAwake.h"
#include "Platform/System/GLocaleWatcher.h"
#include "Platform/System/GRunningCopies.h"
#include "Platform/System/GSleepWatcher.h"
#include "Platform/Time/QBXDateFormatter.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/ZipIO/ZipIO.h"
#include "Shell/MCCaptureController.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "TablesMeters/GUITable.h"

namespace
{
GPage* CurrentPage()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->GetCurrentPage() : nullptr;
}

GStdObject* CurrentTarget()
{
    GPage* pPage = CurrentPage();
    return pPage != nullptr ? pPage->GetCurrentTargetPtr() : nullptr;
}

void NotBuiltYet(const char* pFunction, int nLine)
{
    GUtils::Trace(L"*** Method/Function Not Implemented", __FILE__, pFunction, nLine);
}
} // namespace

void MCCoreLink::InitializeUSBLibrary()
{
    ZipIO_Init();
}

bool MCCoreLink::InitializeBluetoothLibrary(const std::string& sResourceFolder)
{
    return QBX_BT_InitializeWithExecutableFolderPath(sResourceFolder.c_str());
}

void MCCoreLink::DeinitializeBluetoothLibrary()
{
    QBX_BT_DeIntialize();
}

bool MCCoreLink::HasAppBrain()
{
    return GetAppBrain() != nullptr;
}

void MCCoreLink::CreateAppBrain(TallyscopeAppController* pController)
{
    new GApplicationBrain(pController);
}

void MCCoreLink::DeleteAppBrain()
{
    delete GetAppBrain();
}

void MCCoreLink::SetAnotherCopyRunning(bool bRunning)
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->m_bAnotherCopyRunning = bRunning;
}

bool MCCoreLink::IsAnotherCopyRunning()
{
    return GRunningCopies::IsAnotherCopyRunning();
}

int32_t MCCoreLink::PreventSleepCount()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_nPreventSleepCount : 0;
}

void MCCoreLink::HandleSleepDemand()
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->HandleSleepDemand();
}

void MCCoreLink::HandleWakeup()
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->HandleWakeup();
}

bool MCCoreLink::HasDocument()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr && pBrain->m_pDocument != nullptr;
}

bool MCCoreLink::DocumentOKToQuit()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain == nullptr || pBrain->m_pDocument == nullptr || pBrain->m_pDocument->OKToQuit();
}

bool MCCoreLink::HasCurrentPage()
{
    return CurrentPage() != nullptr;
}

void MCCoreLink::DeliverAllPendingMessages()
{
    GMessenger::DeliverAllPendingMessages();
}

void MCCoreLink::SetDeliverMessages(bool bDeliver)
{
    GMessenger::g_bDeliverMessages = bDeliver;
}

int64_t MCCoreLink::AppMessage(GMsg::EMessage eMessage, void* pData)
{
    return GMessenger::AppMessage(eMessage, pData);
}

int64_t MCCoreLink::DispatchMessage(uint64_t nTargetID, GMsg::EMessage eMessage, void* pData)
{
    return GMessenger::DispatchMessage(nTargetID, eMessage, pData);
}

void MCCoreLink::PostAsyncMessage(uint64_t nTargetID, GMsg::EMessage eMessage, const char* pFile,
                                  const char* pFunction, int32_t nLine)
{
    GMessenger::PostAsyncMessage(nTargetID, eMessage, pFile, pFunction, nLine);
}

bool MCCoreLink::StartupFilePreference()
{
    return GetAppPrefs()->m_bStartupFile;
}

bool MCCoreLink::StartupFileReadOnlyPreference()
{
    return GetAppPrefs()->m_bStartupFileReadOnly;
}

GFileRef MCCoreLink::StartupFileRefPreference()
{
    return GetAppPrefs()->m_StartupFileRef;
}

bool MCCoreLink::AlwaysShowDialogPreference()
{
    return GetAppPrefs()->m_PrintOptions.m_bAlwaysShowDialog;
}

void MCCoreLink::StoreLargeToolbarsPreference(bool bLarge)
{
    GetAppPrefs()->m_bLargeToolbars = bLarge;
}

void MCCoreLink::StoreToolbarLabelsPreference(bool bLabels)
{
    GetAppPrefs()->m_bToolbarLabels = bLabels;
}

bool MCCoreLink::FileExists(const GFileRef& file)
{
    return GFileRef(file).OSIsFileExists();
}

void MCCoreLink::CreateOnCurrentPage(GMsg::EMessage eCreation, void* pData)
{
    if (GPage* pPage = CurrentPage())
        pPage->UserCreateNewUIObjectWithUndo(eCreation, pData);
}

void MCCoreLink::MessageToCurrentPage(GMsg::EMessage eMessage)
{
    if (GPage* pPage = CurrentPage())
        pPage->Message(eMessage, nullptr);
}

bool MCCoreLink::IsCurrentPageDrawingPrediction()
{
    GPage* pPage = CurrentPage();
    return pPage != nullptr && pPage->m_bDrawPrediction;
}

void MCCoreLink::AutoArrangeCurrentPage()
{
    if (GPage* pPage = CurrentPage())
        pPage->UserAutoArrange();
}

void MCCoreLink::ForceGraphSizeOnCurrentPage()
{
    if (GPage* pPage = CurrentPage())
        pPage->OnForceGraphSize();
}

void MCCoreLink::RefreshCurrentPage()
{
    if (GPage* pPage = CurrentPage())
        pPage->Refresh();
}

void MCCoreLink::UseEntireWindow()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain != nullptr && pBrain->m_pDocument != nullptr)
        pBrain->m_pDocument->UseEntireWindow();
}

bool MCCoreLink::DocumentPrintOptions()
{
    // The document's own print-options question is not built yet: the options dialog opens through the
    // application message, and printing goes on.
    AppMessage(GMsg::kPrintOptions);
    return true;
}

void MCCoreLink::DocumentImportTallyscope()
{
    NotBuiltYet(__func__, __LINE__);
}

bool MCCoreLink::CurrentTargetIsTable()
{
    return dynamic_cast<GUITable*>(CurrentTarget()) != nullptr;
}

bool MCCoreLink::CurrentTargetIsEditing()
{
    auto* pObject = dynamic_cast<GUIObject*>(CurrentTarget());
    return pObject != nullptr && pObject->IsEditActive();
}

bool MCCoreLink::IsDataBrowserVisible()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pMainWindow == nullptr ||
        pBrain->m_pMainWindow->m_pDataBrowser == nullptr)
        return false;
    return pBrain->m_pMainWindow->m_pDataBrowser->OSIsWindowVisible();
}

void MCCoreLink::NewDataSetInDataBrowser()
{
    if (MCDataBrowserWindowController* pController =
            TallyscopeAppController::appController().mainWindowController()->dataBrowserWinController())
        pController->onNewDataSet();
}

bool MCCoreLink::HasAcquisitionManager()
{
    return DevUZABrain(false) != nullptr;
}

bool MCCoreLink::IsWaitingForKeyboardTrigger()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr && pManager->m_bWaitingForKeyboardTrigger;
}

void MCCoreLink::StopLiveReadouts()
{
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pManager->StopLiveReadouts();
}

void MCCoreLink::AddOfflineSource(EStdObjectType eType)
{
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pManager->AddOfflineSource(eType);
}

void MCCoreLink::RemoveAllInterfaces()
{
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pManager->UserRemoveAllInterfaces();
}

void MCCoreLink::ConnectWirelessSensor()
{
    // The wireless sensors' scan-and-connect workflow is not built yet.
    NotBuiltYet(__func__, __LINE__);
}

void MCCoreLink::TrekpadBrowser(ETrekpadBrowserCommand eCommand)
{
    switch (eCommand)
    {
    case ETrekpadBrowserCommand::kOpen:
        GTrekpadBrowser::OnFileTrekpadBrowserOpen();
        break;
    case ETrekpadBrowserCommand::kSaveAs:
        GTrekpadBrowser::OnFileTrekpadBrowserSaveAs();
        break;
    case ETrekpadBrowserCommand::kDelete:
        GTrekpadBrowser::OnFileTrekpadBrowserDelete();
        break;
    case ETrekpadBrowserCommand::kImport:
        GTrekpadBrowser::OnFileTrekpadBrowserImport();
        break;
    }
}

void MCCoreLink::OpenVideoCapture(bool bGelAnalysis)
{
    MCCaptureController& capture = MCCaptureController::sharedVideoCaptureController();
    capture.setUserRequestedGelAnalysis(bGelAnalysis);
    capture.open();
}

void MCCoreLink::DisplayHelpPage(int32_t nPage)
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(nPage));
}

void MCCoreLink::ToggleFullScreen()
{
    MCWindowController& controller = *TallyscopeAppController::appController().mainWindowController();
    GGtkWindow* pWindow = controller.window();
    if (pWindow == nullptr)
        return;
    if (pWindow->IsFullscreen())
        controller.windowWillExitFullScreen();
    else
        controller.windowWillEnterFullScreen();
    pWindow->ToggleFullscreen();
}

void MCCoreLink::UpdateSystemActivity()
{
    GKeepAwake::UpdateSystemActivity(GKeepAwake::kNetworkActivity);
}

void MCCoreLink::ReleaseSystemActivity()
{
    GKeepAwake::Release();
}

bool MCCoreLink::IsLogOpen()
{
    return GUtils::IsLogOpen();
}

cppstring MCCoreLink::OpenLog()
{
    return GUtils::OpenLog();
}

void MCCoreLink::CloseLog()
{
    GUtils::CloseLog();
}

void MCCoreLink::MessageBox(const cppstring& sText)
{
    GUtils::MessageBox(sText);
}

void MCCoreLink::DropCachedFormatters()
{
    QBXDateFormatter::DestroyCachedFormatters();
}

void MCCoreLink::FreeResourceStrings()
{
    QBXResourceStrings::FreeResourceStrings();
}

void MCCoreLink::SetMainThreadPriority()
{
    GQBXThread::OSSetCurrentThreadPriority(kThreadPriorityNormal);
}

void MCCoreLink::Beep()
{
    GAlertResponder::Beep();
}

bool MCCoreLink::IsMenuItemEnabled(const cppstring& sCode)
{
    // Until the menu manager answers for every command, undo and redo follow the core's stacks.
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr)
        return false;
    if (sCode == GDynamicMenus::ksEditUndo)
        return !pBrain->m_UndoStack.empty();
    if (sCode == GDynamicMenus::ksEditRedo)
        return !pBrain->m_RedoStack.empty();
    return true;
}

cppstring MCCoreLink::TextForMenuItem(const cppstring& sCode)
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (sCode == GDynamicMenus::ksEditUndo)
    {
        const cppstring sLabel = pBrain != nullptr && !pBrain->m_UndoStack.empty()
                                     ? pBrain->m_UndoStack.back().m_sLabel
                                     : cppstring();
        return QBXResourceStrings::StringValueForKey(L"IDSX_MENU_EDIT_UNDO") +
               (sLabel.empty() ? L"" : L" " + sLabel);
    }
    if (sCode == GDynamicMenus::ksEditRedo)
    {
        const cppstring sLabel = pBrain != nullptr && !pBrain->m_RedoStack.empty()
                                     ? pBrain->m_RedoStack.back().m_sLabel
                                     : cppstring();
        return QBXResourceStrings::StringValueForKey(L"IDSX_MENU_EDIT_REDO") +
               (sLabel.empty() ? L"" : L" " + sLabel);
    }
    return cppstring();
}

void MCCoreLink::WatchLocaleNotices(TallyscopeAppController* pController)
{
    GLocaleWatcher::Start(nullptr, [pController](const std::string& sNotice)
                          { pController->_localeChanged(sNotice); });
}

void MCCoreLink::WatchSleepNotices(TallyscopeAppController* pController)
{
    GSleepWatcher::Start(nullptr,
                         [pController](bool bSleeping)
                         {
                             if (bSleeping)
                                 pController->receiveSleepNote("PrepareForSleep");
                             else
                                 pController->receiveWakeNote("PrepareForSleep");
                         });
}

void MCCoreLink::StopWatchingNotices()
{
    GLocaleWatcher::Stop();
    GSleepWatcher::Stop();
}
