/*
 * Passes the shell's requests on to the core: the application object, its document and current
 * page, the acquisition manager, the data world, preferences and device libraries. The objects are
 * looked up anew at the call through the small helpers below, so a caller holds no core pointer
 * that could go stale, and an absent object mostly turns into false, zero, an empty list or no
 * action. Menu and toolbar code gets plain values back, such as names, IDs and flags.
 * CreateAppBrain has to run before calls that need the application object, and DeleteAppBrain ends
 * that period. Notices that were being watched keep a bare controller pointer until
 * StopWatchingNotices.
 */
#include "Shell/MCCoreLink.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/GDataBrowser.h"
#include "App/GDynamicMenus.h"
#include "App/GMainWindow.h"
#include "App/Services/GHelp.h"
#include "App/Services/GPreferences.h"
#include "Base/GQBXThread.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/ZIDIInterface.h"
#include "Collection/ZIDISource.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GModalDialogHost.h"
#include "FileFormat/GFileRef.h"
#include "GPS/GMBLGPSSource.h"
#include "GPS/GMBLQGPSSource.h"
#include "Graphs/GUIGraph.h"
#include "Handheld/GTrekpadBrowser.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Instruments/Balance/ZIDIOhausScoutProSource.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Instruments/WattsUp/ZIDIWattsUpSource.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Capture/MCCaptureController.h"
#include "Platform/QBXBT/QBXBT.h"
#include "Platform/Spectrometry/GSpectrometerLibrary.h"
#include "Platform/System/GKeepAwake.h"
#include "Platform/System/GLocaleWatcher.h"
#include "Platform/System/GRunningCopies.h"
#include "Platform/System/GSleepWatcher.h"
#include "Platform/Time/QBXDateFormatter.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/ZipIO/ZipIO.h"
#include "Sensors/ZIDISensor.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCShellServices.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCInterfaceWindowFactory.h"
#include "ShellDialogs/MCModalDialogs.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "TablesMeters/GUITable.h"
#include "Transports/Hopper/ZIDIHopperSource.h"
#include "Transports/Hopper/ZIDIMonocleSource.h"
#include "Transports/Probebox/ZIDIProbeboxSource.h"

namespace
{
// Null both before the application object exists and while it has no current page, so callers need
// a single test.
GPage* CurrentPage()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->GetCurrentPage() : nullptr;
}

// Builds on CurrentPage, so null can mean no application object, no page or no target on the page.
GStdObject* CurrentTarget()
{
    GPage* pPage = CurrentPage();
    return pPage != nullptr ? pPage->GetCurrentTargetPtr() : nullptr;
}

// Asks for the manager only once the application object exists; during start and shutdown the
// answer is null. HasAcquisitionManager and some commands below ask DevUZABrain directly, without
// that first test.
ZIDIBrain* Acquisition()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? DevUZABrain(false) : nullptr;
}

// The pointer belongs to the application object and is only borrowed here; it may be null even
// when that object exists.
GDataWorld* DataWorld()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pDataWorld : nullptr;
}
} // namespace

void MCCoreLink::InitializeUSBLibrary()
{
    ZipIO_Init();
}

// The result is the library's own, and the caller has to look at it to learn whether Bluetooth
// came up. The character pointer passed on is valid only as long as the string argument lives.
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

// Installs the shell's answers, the dialog host and the window maker first, and constructs the
// application object last, so that its constructor can already call on them.
void MCCoreLink::CreateAppBrain(TallyscopeAppController* pController)
{
    // The shell answers the core from before the application object exists until after it is gone.
    GShellServices::Set(&MCShellServices::Instance());
    GModalDialogHost::Set(&MCModalDialogs::Instance());
    // The families' maker is code, not state: it stays for an application object made again, and makes
    // nothing while no document window shows.
    MCInterfaceWindowController::setMaker(MakeShellInterfaceWindowController);
    // The pointer is not kept here: later calls find the object through GetAppBrain, and
    // DeleteAppBrain deletes what that returns.
    new GApplicationBrain(pController);
}

// Undoes CreateAppBrain in reverse: the application object goes first, while the dialog host and
// the shell services still answer its destructor. Deleting null does nothing, so a call without an
// application object only clears the two pointers. The window maker stays set.
void MCCoreLink::DeleteAppBrain()
{
    delete GetAppBrain();
    GModalDialogHost::Set(nullptr);
    GShellServices::Set(nullptr);
}

// Stores the flag in the application object, so it has to follow CreateAppBrain; earlier calls are
// dropped. IsAnotherCopyRunning does not read this flag but asks the system side afresh.
void MCCoreLink::SetAnotherCopyRunning(bool bRunning)
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->m_bAnotherCopyRunning = bRunning;
}

bool MCCoreLink::IsAnotherCopyRunning()
{
    return GRunningCopies::IsAnotherCopyRunning();
}

// Zero stands both for no outstanding requests and for no application object.
int32_t MCCoreLink::PreventSleepCount()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_nPreventSleepCount : 0;
}

// Without an application object there is nothing to prepare for sleep, and the demand is dropped.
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

// With no application object or no document nothing can object to quitting, so the answer is true.
// The order of the tests matters: OKToQuit is reached only with a document in hand.
bool MCCoreLink::DocumentOKToQuit()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain == nullptr || pBrain->m_pDocument == nullptr || pBrain->m_pDocument->OKToQuit();
}

bool MCCoreLink::HasCurrentPage()
{
    return CurrentPage() != nullptr;
}

// Runs the messenger's queue now instead of waiting for its usual turn; PostAsyncMessage is the
// call that posts without waiting.
void MCCoreLink::DeliverAllPendingMessages()
{
    GMessenger::DeliverAllPendingMessages();
}

// Sets one flag shared by the whole messenger, not one per caller. Whoever turns it off has to
// turn it on again, as nothing here restores it.
void MCCoreLink::SetDeliverMessages(bool bDeliver)
{
    GMessenger::g_bDeliverMessages = bDeliver;
}

int64_t MCCoreLink::AppMessage(GMsg::EMessage eMessage, void* pData)
{
    return GMessenger::AppMessage(eMessage, pData);
}

// Goes to the one target named by the ID, whereas AppMessage takes no target. The messenger's
// answer is returned unchanged.
int64_t MCCoreLink::DispatchMessage(uint64_t nTargetID, GMsg::EMessage eMessage, void* pData)
{
    return GMessenger::DispatchMessage(nTargetID, eMessage, pData);
}

// The file, function and line are the caller's, passed through so that the post carries the place
// it came from and not this wrapper's.
void MCCoreLink::PostAsyncMessage(uint64_t nTargetID, GMsg::EMessage eMessage, const char* pFile,
                                  const char* pFunction, int32_t nLine)
{
    GMessenger::PostAsyncMessage(nTargetID, eMessage, pFile, pFunction, nLine);
}

// The preferences must exist by the time this is called: they are read without a null test, as in
// the other start-up and print preferences and the two toolbar setters. The getters further down
// that test for null can be asked earlier.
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

// Changes the value in memory only; LargeToolbarsPreference reads the same field back.
void MCCoreLink::StoreLargeToolbarsPreference(bool bLarge)
{
    GetAppPrefs()->m_bLargeToolbars = bLarge;
}

void MCCoreLink::StoreToolbarLabelsPreference(bool bLabels)
{
    GetAppPrefs()->m_bToolbarLabels = bLabels;
}

// The test runs on a temporary copy, so the caller's const reference stays as it was.
bool MCCoreLink::FileExists(const GFileRef& file)
{
    return GFileRef(file).OSIsFileExists();
}

// The creation goes through the page's undoable path. pData is passed on untouched, and its
// meaning depends on the creation message; without a page nothing is created.
void MCCoreLink::CreateOnCurrentPage(GMsg::EMessage eCreation, void* pData)
{
    if (GPage* pPage = CurrentPage())
        pPage->UserCreateNewUIObjectWithUndo(eCreation, pData);
}

// Calls the page directly and not through GMessenger, and drops the page's answer.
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

// The document carries this out, not the current page, so it works even when no page is current.
void MCCoreLink::UseEntireWindow()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain != nullptr && pBrain->m_pDocument != nullptr)
        pBrain->m_pDocument->UseEntireWindow();
}

// False means either that there is no document or that the document itself answered false; callers
// cannot tell the two apart.
bool MCCoreLink::DocumentPrintOptions()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr && pBrain->m_pDocument != nullptr && pBrain->m_pDocument->OnFilePrintOptions();
}

void MCCoreLink::DocumentImportTallyscope()
{
    // The user chooses the file; the import is one undo step and keeps the file's colours.
    if (GApplicationBrain* pBrain = GetAppBrain(); pBrain != nullptr && pBrain->m_pDocument != nullptr)
        pBrain->m_pDocument->OnFileImportTallyscope(kFileTypeImportable, nullptr, false, true, true);
}

// A dynamic_cast of null gives null, so having no target needs no separate test and answers false.
bool MCCoreLink::CurrentTargetIsTable()
{
    return dynamic_cast<GUITable*>(CurrentTarget()) != nullptr;
}

// The target may be an object that is not a GUIObject; the cast then gives null and the answer is
// false.
bool MCCoreLink::CurrentTargetIsEditing()
{
    auto* pObject = dynamic_cast<GUIObject*>(CurrentTarget());
    return pObject != nullptr && pObject->IsEditActive();
}

// Both tests look at the same current target, so an edit in progress in some other object does not
// count.
bool MCCoreLink::CurrentTargetIsEditingTable()
{
    return CurrentTargetIsTable() && CurrentTargetIsEditing();
}

// The tests run from the outside in, application object, main window, browser, since each pointer
// is reached through the one before it.
bool MCCoreLink::IsDataBrowserVisible()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pMainWindow == nullptr ||
        pBrain->m_pMainWindow->m_pDataBrowser == nullptr)
        return false;
    return pBrain->m_pMainWindow->m_pDataBrowser->OSIsWindowVisible();
}

// The main window controller is dereferenced untested and so has to exist; its data browser
// controller may be missing, and then nothing happens.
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

// False also when there is no acquisition manager, so a key press is then free for its ordinary
// use.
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

// Starts the scan through the source class itself, without first asking for an acquisition
// manager.
void MCCoreLink::ConnectWirelessSensor()
{
    ZIDIBluetoothSmartSource::BeginScanAndConnectWorkflow(nullptr, {});
}

// Maps the shell's command values to the browser's handlers. There is no default branch, so a
// command added to the enumeration needs its own case here or it does nothing.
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

void MCCoreLink::Accessibility(EAccessibilityCommand eCommand)
{
    GApplicationBrain* pBrain = GetAppBrain();
    // Folds two absences into one null, no application object or no accessibility object, so that
    // the switch can use the pointer freely.
    GAccessibility* pAccessibility = pBrain != nullptr ? pBrain->m_pAccessibility : nullptr;
    if (pAccessibility == nullptr)
        return;
    switch (eCommand)
    {
    case EAccessibilityCommand::kSettings:
        pAccessibility->OnSettings();
        break;
    case EAccessibilityCommand::kAudioGraphs:
        pAccessibility->OnAudioGraphs();
        break;
    case EAccessibilityCommand::kTimer:
        pAccessibility->OnTimer();
        break;
    }
}

void MCCoreLink::OpenVideoCapture(bool bGelAnalysis)
{
    // The mode has to be set before opening, because open reads it. It is written on every call,
    // so a plain opening after a gel-photo one, true and then false, does not inherit the earlier
    // mode.
    MCCaptureController& capture = MCCaptureController::sharedVideoCaptureController();
    capture.setUserRequestedGelAnalysis(bGelAnalysis);
    capture.open();
}

// The number is cast without a range check, so the caller must pass a value that EHelpPage
// defines.
void MCCoreLink::DisplayHelpPage(int32_t nPage)
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(nPage));
}

// The controller has to exist, but its window may not, and then nothing changes.
void MCCoreLink::ToggleFullScreen()
{
    MCWindowController& controller = *TallyscopeAppController::appController().mainWindowController();
    GGtkWindow* pWindow = controller.window();
    if (pWindow == nullptr)
        return;
    // The controller is told while the window still has its old state. IsFullscreen read here is
    // the state being left: true means that the toggle below will leave full screen, and after the
    // toggle the test could no longer choose the right notice.
    if (pWindow->IsFullscreen())
        controller.windowWillExitFullScreen();
    else
        controller.windowWillEnterFullScreen();
    pWindow->ToggleFullscreen();
}

// Keeps the computer awake on account of network activity; ReleaseSystemActivity is the
// counterpart that lets go.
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

// Returns the text GUtils gives for the opening; IsLogOpen tells afterwards whether a log is open.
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

// Formatters are kept between uses, so ones made under the former locale settings have to be
// dropped for new settings to show.
void MCCoreLink::DropCachedFormatters()
{
    QBXDateFormatter::DestroyCachedFormatters();
}

// ZUZESensorRecord's constructor and the undo and redo texts below look strings up by key, so this
// belongs after their last use.
void MCCoreLink::FreeResourceStrings()
{
    QBXResourceStrings::FreeResourceStrings();
}

// Acts on the thread that calls it, so it has to be called from the main thread to do what its
// name says.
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
    // Without an application object no command is enabled, whatever its code, and the stacks below
    // can be read without another test.
    if (pBrain == nullptr)
        return false;
    if (sCode == GDynamicMenus::ksEditUndo)
        return !pBrain->m_UndoStack.empty();
    if (sCode == GDynamicMenus::ksEditRedo)
        return !pBrain->m_RedoStack.empty();
    return GDynamicMenus::IsMenuItemEnabled(sCode);
}

// Undo and redo texts are put together here from a resource string and the label of the newest
// step; other texts come from the dynamic menus. The application object may be null: undo and redo
// then show the bare resource string.
cppstring MCCoreLink::TextForMenuItem(const cppstring& sCode)
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (sCode == GDynamicMenus::ksEditUndo)
    {
        // The step to be undone next is at the back of the stack. The emptiness test comes first
        // because back() on an empty vector is undefined.
        const cppstring sLabel = pBrain != nullptr && !pBrain->m_UndoStack.empty()
                                     ? pBrain->m_UndoStack.back().m_sLabel
                                     : cppstring();
        // The space is added only together with a label. A label "Paste" gives the resource text
        // followed by " Paste", while an empty label leaves no trailing blank.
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
    // Null when the controller has no dynamic menus, in which case the item gets an empty text.
    const GDynamicMenus* pMenus = TallyscopeAppController::appController().gDynamicMenusPtr();
    return pMenus != nullptr ? pMenus->GetTextForMenuItem(sCode) : cppstring();
}

// True only when all four are present: application object, data world, document and acquisition
// manager. One missing part is enough for false.
bool MCCoreLink::HasCoreObjects()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr && pBrain->m_pDataWorld != nullptr && pBrain->m_pDocument != nullptr &&
           DevUZABrain(false) != nullptr;
}

bool MCCoreLink::IsCollecting()
{
    ZIDIBrain* pManager = Acquisition();
    return pManager != nullptr && pManager->m_bCollecting;
}

bool MCCoreLink::IsUpdatingFirmware()
{
    ZIDIBrain* pManager = Acquisition();
    return pManager != nullptr && pManager->IsUpdatingFirmware();
}

bool MCCoreLink::LiveReadoutsOn()
{
    ZIDIBrain* pManager = Acquisition();
    return pManager != nullptr && pManager->m_bUserLiveReadouts;
}

// Empty both when there is no manager and when the manager has no collection record to ask.
cppstring MCCoreLink::ExtendCollectionText()
{
    ZIDIBrain* pManager = Acquisition();
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(true) : nullptr;
    return pRecord != nullptr ? pRecord->GetExtendCollection() : cppstring();
}

bool MCCoreLink::IsFullscreen()
{
    GMainWindow* pWindow = GMainWindow::GetMainWindowObject();
    return pWindow != nullptr && pWindow->OSIsFullscreen();
}

// Gives one set of flags per graph that the page reports as selected, in the page's order. The
// flags are copies taken now, so they do not follow later changes in the graphs.
std::vector<SGraphDisplayFlags> MCCoreLink::ConsideredGraphs()
{
    std::vector<SGraphDisplayFlags> vFlags;
    GPage* pPage = CurrentPage();
    if (pPage == nullptr)
        return vFlags;
    for (const uint64_t nID : pPage->GetAllSelectedGraphs(true))
    {
        auto* pGraph = dynamic_cast<GUIGraph*>(GStdObject::GetStdObjectPtr(nID));
        // An ID that does not lead to a graph is reported here, under the given file and function
        // names, and the test below then skips it. The other graphs still get their entries.
        GUtils::AssertPreamble(pGraph != nullptr, "Source/Mac/MSource/TallyscopeAppController",
                               "-[TallyscopeAppController validateMenuItem:]", __LINE__, cppstring());
        if (pGraph == nullptr)
            continue;
        // The values fill the structure by position, so their order must match the order of the
        // fields in SGraphDisplayFlags. The third tells whether a tangent can be shown, the fourth
        // whether it is shown.
        vFlags.push_back({pGraph->m_bShowExamine, pGraph->m_bShowLegend, pGraph->IsShowTangentPossible(),
                          pGraph->m_bShowTangent, pGraph->m_bShowInterpolate});
    }
    return vFlags;
}

bool MCCoreLink::GraphMatchMode()
{
    // The document keeps no graph-match mode yet.
    return false;
}

// Tolerates missing preferences and then answers false, so a menu can be checked before they are
// loaded.
bool MCCoreLink::ShowMostRecentFilesPreference()
{
    const GPreferences* pPrefs = GetAppPrefs();
    return pPrefs != nullptr && pPrefs->m_bShowMostRecentFiles;
}

std::vector<cppstring> MCCoreLink::RecentFileNames()
{
    const GPreferences* pPrefs = GetAppPrefs();
    return pPrefs != nullptr ? pPrefs->GetRecentFileNames() : std::vector<cppstring>();
}

// Each entry carries a name, a source ID and a channel index instead of the sensor pointer, so the
// list remains usable as plain data after the sensors change.
std::vector<SNamedObject> MCCoreLink::CalibrateSensors()
{
    std::vector<SNamedObject> vSensors;
    ZIDIBrain* pManager = Acquisition();
    if (pManager == nullptr)
        return vSensors;
    const std::vector<ZIDISensor*> vPtrs = pManager->GetSensorsForCalibrateMenu();
    const std::vector<cppstring> vNames = ZIDIBrain::GetSensorNames(vPtrs);
    // Names and sensors are paired by position, and the loop stops at the shorter list. With three
    // sensors and two names, two entries result and neither vector is read past its end.
    for (size_t i = 0; i < vPtrs.size() && i < vNames.size(); ++i)
        vSensors.push_back({vNames[i], vPtrs[i]->m_nSourceID, vPtrs[i]->m_nChannelIndex});
    return vSensors;
}

std::vector<cppstring> MCCoreLink::ChangeUnitsItems()
{
    return GDynamicMenus::GetChangeUnitsSubmenuItems();
}

// pnCurrent is handed on as it is, so the menu code below decides what is written there.
std::vector<cppstring> MCCoreLink::UnitsForChangeUnitsItem(const cppstring& sEntry, size_t* pnCurrent)
{
    return GDynamicMenus::GetUnitsForSubMenuItem(sEntry, pnCurrent);
}

void MCCoreLink::ChangeUnits(const cppstring& sEntry, size_t nIndex)
{
    GDynamicMenus::HandleChangeUnitsMenu(sEntry, nIndex);
}

// Collects the names for one list; null is passed in place of the other results that the families
// offer. The position of a name matters: ConnectGPS compares a position with the length of such a
// list, so entries must not be sorted or filtered here.
std::vector<cppstring> MCCoreLink::PortNames(EPortList eList)
{
    std::vector<cppstring> vNames;
    switch (eList)
    {
    case EPortList::kHopper:
        ZIDIHopperSource::GetUnusedPorts(true, &vNames, nullptr);
        break;
    case EPortList::kMonocle:
        ZIDIMonocleSource::GetUnusedPorts(true, &vNames, nullptr);
        break;
    case EPortList::kZipTemp:
        GMBLUSBDirectTempSource::GetUnusedPorts(true, &vNames, nullptr);
        break;
    case EPortList::kBenchlink:
        ZIDIBenchlinkSource::GetUnusedPorts(true, &vNames, nullptr);
        break;
    case EPortList::kOhaus:
        ZIDIOhausScoutProSource::GetUnusedPorts(true, &vNames, nullptr);
        break;
    case EPortList::kWattsUp:
        ZIDIWattsUpSource::GetUnusedPorts(true, &vNames, nullptr);
        break;
    case EPortList::kSpectrometer:
        ZIDISpectrometerSource::GetUnusedPorts(true, &vNames, nullptr);
        break;
    case EPortList::kTrekpadModel0:
    case EPortList::kTrekpadModel1:
    case EPortList::kTrekpadModel2:
    case EPortList::kTrekpadModel3:
        // The device type is the distance from kTrekpadModel0: kTrekpadModel0 itself gives 0, and
        // the third of four consecutive values gives 2. This holds only while the four list values
        // stay consecutive and in the order of ETrekpadDeviceType.
        ZIDITrekpadBaseSource::GetUnusedPortsOfType(
            static_cast<ETrekpadDeviceType>(static_cast<int>(eList) -
                                            static_cast<int>(EPortList::kTrekpadModel0)),
            true, &vNames, nullptr);
        break;
    case EPortList::kZipWireless:
        ZIDIBluetoothSmartSource::GetUnusedPorts(true, &vNames, nullptr);
        break;
    case EPortList::kProbebox:
        ZIDIProbeboxSource::GetUnusedPorts(true, &vNames, nullptr);
        break;
    case EPortList::kGPS:
        GMBLGPSSource::GetConsolidatedUnusedPorts(true, &vNames, nullptr);
        break;
    case EPortList::kRemoteGPS:
    {
        std::vector<cppstring> vDescriptions;
        // Names and descriptions arrive in two vectors and are joined into one, names first. Two
        // names and two descriptions make four entries, with the descriptions at positions 2 and
        // 3.
        GMBLGPSSource::GetRemoteRetrievalNames(true, &vNames, nullptr, &vDescriptions, nullptr);
        vNames.insert(vNames.end(), vDescriptions.begin(), vDescriptions.end());
        break;
    }
    case EPortList::kRemoteCartwheel:
    {
        // The call fills the IDs along with the names; only the names are returned, and the IDs
        // are dropped at the end of this case.
        std::vector<uint64_t> vSourceIDs;
        ZIDIStuntmanSource::GetRemoteRetrievalNames(&vNames, &vSourceIDs);
        break;
    }
    default:
        // The wireless dynamics sensor's ports, the handheld's Bluetooth link and the handheld's stored
        // data list nothing here yet.
        break;
    }
    return vNames;
}

std::vector<SNamedObject> MCCoreLink::Sources()
{
    std::vector<SNamedObject> vSources;
    ZIDIBrain* pManager = Acquisition();
    if (pManager == nullptr)
        return vSources;
    // An ID whose source can no longer be found is skipped, so the result can be shorter than the
    // manager's list. The channel is filled with 0, since an entry here stands for a whole source.
    for (const uint64_t nID : pManager->DevUZASourceIDs(kStdObjectTypeNone))
        if (ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false))
            vSources.push_back({pSource->GetDescription(false), nID, 0});
    return vSources;
}

std::vector<SNamedObject> MCCoreLink::RemoteSetupCapableSources()
{
    std::vector<SNamedObject> vSources;
    for (const SNamedObject& source : Sources())
    {
        // Sources returns IDs and not pointers, so the source is looked up again, and tested
        // again, before it is asked.
        ZIDISource* pSource = ZIDIBrain::GetSourceByID(source.m_nID, false);
        if (pSource != nullptr && pSource->IsRemoteSetupCapable())
            vSources.push_back(source);
    }
    return vSources;
}

// Gets the names for the chosen list first and then finds the ID for each name. A list value
// without a case leaves the names empty, and so the result.
std::vector<SNamedObject> MCCoreLink::DataSets(EDataSetList eList)
{
    std::vector<SNamedObject> vSets;
    const GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr)
        return vSets;
    std::vector<cppstring> vNames;
    switch (eList)
    {
    case EDataSetList::kShowable:
        vNames = pWorld->GetShowableDataSetNames();
        break;
    case EDataSetList::kHideable:
        vNames = pWorld->GetHideableDataSetNames();
        break;
    case EDataSetList::kExposed:
        vNames = pWorld->GetExposedDataSetNames();
        break;
    case EDataSetList::kDeletable:
        vNames = pWorld->GetDeletableDataSetNames(false);
        break;
    }
    // The ID is found by name alone, so it is whatever the data world answers for that name; the
    // channel field has no use here and is 0.
    for (const cppstring& sName : vNames)
        vSets.push_back({sName, pWorld->GetDataSetID(sName), 0});
    return vSets;
}

// bOnlyDeletable narrows the list in the data world itself; without a data world the list is
// empty.
std::vector<cppstring> MCCoreLink::ColumnNames(bool bOnlyDeletable)
{
    const GDataWorld* pWorld = DataWorld();
    return pWorld != nullptr ? pWorld->GetUniqueColumnNames(false, false, bOnlyDeletable)
                             : std::vector<cppstring>();
}

// One name can belong to several columns, hence a list of IDs and not a single one.
std::vector<uint64_t> MCCoreLink::ColumnsByName(const cppstring& sName)
{
    const GDataWorld* pWorld = DataWorld();
    return pWorld != nullptr ? pWorld->FindColumnsByName(sName) : std::vector<uint64_t>();
}

std::vector<SNamedObject> MCCoreLink::Pages()
{
    std::vector<SNamedObject> vPages;
    GApplicationBrain* pBrain = GetAppBrain();
    const GDocument* pDocument = pBrain != nullptr ? pBrain->m_pDocument : nullptr;
    if (pDocument == nullptr)
        return vPages;
    // Entries follow the document's own page order, so an entry's place in the result is the
    // page's index, the same counting as in CurrentPageIndex.
    for (uint64_t i = 0; i < pDocument->GetNumChildren(); ++i)
        vPages.push_back({pDocument->GetPageDisplayString(i), pDocument->GetPageByIndex(i)->GetID(), 0});
    return vPages;
}

void MCCoreLink::AddOnlineSourceOrCheckForRemoteData(int32_t nPosition, EStdObjectType eKind)
{
    // The sign is tested before the cast to an unsigned type. Otherwise -1 would turn into
    // 18446744073709551615 and pass for an enormous position.
    if (ZIDIBrain* pManager = Acquisition(); pManager != nullptr && nPosition >= 0)
        pManager->AddOnlineSourceOrCheckForRemoteData(static_cast<uint64_t>(nPosition), eKind);
}

void MCCoreLink::ConnectGPS(int32_t nPosition)
{
    // A position inside the receivers' ports names a receiver's port; one past them, the maker's GPS sensor.
    if (nPosition < 0)
        return;
    // With two receiver ports, positions 0 and 1 become the Garmin kind and position 2 the other
    // GPS kind. The position is passed on unchanged in both cases, not counted again from zero.
    // The negative test above has to come first, or the cast would make -1 look like a position
    // past the ports.
    const bool bReceiverPort = static_cast<size_t>(nPosition) < PortNames(EPortList::kGPS).size();
    AddOnlineSourceOrCheckForRemoteData(nPosition, bReceiverPort ? kStdObjectTypeSourceRUDGPSGarmin
                                                                 : kStdObjectTypeSourceRUDQGPS);
}

void MCCoreLink::RemoveInterface(uint64_t nSourceID)
{
    if (ZIDIBrain* pManager = Acquisition())
        pManager->UserRemoveInterface(nSourceID);
}

// Addressed to the acquisition manager by its fixed ID through the messenger, so no pointer to it
// is needed here.
void MCCoreLink::AutoSetupAllLiveInterfaces()
{
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kAutoSetupLiveInterfaces, nullptr);
}

// An application-wide message and not a loop over the windows, so this code need not know which
// setup windows exist.
void MCCoreLink::HideAllSensorSetupWindows()
{
    GMessenger::AppMessage(GMsg::kHideAllSensorSetups, nullptr);
}

// The result tells whether the source has a setup window at all, not whether it is visible now:
// hiding one returns true just as showing one does.
bool MCCoreLink::ToggleSensorSetupWindow(uint64_t nSourceID)
{
    GApplicationBrain* pBrain = GetAppBrain();
    ZIDIInterface* pWindow = pBrain != nullptr && pBrain->m_pMainWindow != nullptr
                                 ? pBrain->m_pMainWindow->DevUZAInterface(nSourceID)
                                 : nullptr;
    if (pWindow == nullptr)
        return false;
    if (pWindow->OSIsWindowVisible())
        pWindow->HideWindow();
    else
        pWindow->ShowWindow();
    return true;
}

// Asks for more than ToggleSensorSetupWindow does: the interface object must exist and must also
// have a window controller.
bool MCCoreLink::HasSensorSetupWindow(uint64_t nSourceID)
{
    GApplicationBrain* pBrain = GetAppBrain();
    ZIDIInterface* pWindow = pBrain != nullptr && pBrain->m_pMainWindow != nullptr
                                 ? pBrain->m_pMainWindow->DevUZAInterface(nSourceID)
                                 : nullptr;
    return pWindow != nullptr && pWindow->WindowController() != nullptr;
}

void MCCoreLink::DeleteDataSet(const cppstring& sName)
{
    if (GDataWorld* pWorld = DataWorld())
        pWorld->DeleteDataSet(sName, true);
}

// The callback keeps the bare controller pointer, so the controller must live until
// StopWatchingNotices has been called.
void MCCoreLink::WatchLocaleNotices(TallyscopeAppController* pController)
{
    GLocaleWatcher::Start(nullptr, [pController](const std::string& sNotice)
                          { pController->_localeChanged(sNotice); });
}

void MCCoreLink::WatchSleepNotices(TallyscopeAppController* pController)
{
    // The same lifetime rule holds as for the locale notices: the captured pointer is used
    // whenever a notice arrives.
    GSleepWatcher::Start(nullptr,
                         [pController](bool bSleeping)
                         {
                             // Going to sleep and waking share one notice name, "PrepareForSleep";
                             // only the flag tells them apart, true before sleep and false after
                             // waking.
                             if (bSleeping)
                                 pController->receiveSleepNote("PrepareForSleep");
                             else
                                 pController->receiveWakeNote("PrepareForSleep");
                         });
}

// Has to be called before the controller given to the two watchers is destroyed, since their
// callbacks hold its address.
void MCCoreLink::StopWatchingNotices()
{
    GLocaleWatcher::Stop();
    GSleepWatcher::Stop();
}

int64_t MCCoreLink::CurrentPageIndex()
{
    GApplicationBrain* pBrain = GetAppBrain();
    const GDocument* pDocument = pBrain != nullptr ? pBrain->m_pDocument : nullptr;
    // Turns the document's page number into an index from zero: page number 3 gives 2. Without a
    // document the answer is -1, which is no valid index.
    return pDocument != nullptr ? pDocument->GetPageNumber(pDocument->GetCurrentPageID()) - 1 : -1;
}

bool MCCoreLink::LargeToolbarsPreference()
{
    const GPreferences* pPrefs = GetAppPrefs();
    return pPrefs != nullptr && pPrefs->m_bLargeToolbars;
}

bool MCCoreLink::ToolbarLabelsPreference()
{
    const GPreferences* pPrefs = GetAppPrefs();
    return pPrefs != nullptr && pPrefs->m_bToolbarLabels;
}

// Gathers what decides which toolbar buttons appear. If the application object, the document or
// the manager is missing, the structure goes back with its default values.
SToolbarConditions MCCoreLink::ToolbarConditions()
{
    SToolbarConditions conditions;
    GApplicationBrain* pBrain = GetAppBrain();
    ZIDIBrain* pManager = Acquisition();
    if (pBrain == nullptr || pBrain->m_pDocument == nullptr || pManager == nullptr)
        return conditions;
    const GDocument& document = *pBrain->m_pDocument;
    conditions.m_bShowZero = document.m_bShowZeroOnToolbar;
    conditions.m_bShowGraphMatch = document.m_bShowGraphMatchOnToolbar;
    // One matching sensor is enough; the exact count does not matter.
    conditions.m_bHeatPulser = pManager->GetNumSensors(cppstring(L"HP"), 0) > 0;
    // The manager answers through the pointer sent with the message. Starting from false makes the
    // result definite even if nothing writes to it.
    bool bAnswer = false;
    pManager->Message(GMsg::kQuerySpectrometerPresent, &bAnswer);
    conditions.m_bSpectrometer = bAnswer;
    const GCollectionRecord* pRecord = pManager->GetCollectionRecord(false);
    // Without a collection record the mode counts as 0, which leaves the Keep condition false;
    // only modes 1 and 2 make it true.
    const int32_t nMode = pRecord != nullptr ? static_cast<int32_t>(pRecord->m_eUserCollectMode) : 0;
    conditions.m_bKeep = nMode == 1 || nMode == 2;
    // What the acquisition manager answers for the data-mark button: the document's setting.
    conditions.m_bShowDataMark = document.m_bShowDataMarkOnToolbar;
    return conditions;
}

bool MCCoreLink::LiveReadoutStrings(uint64_t nSourceID, std::vector<cppstring>* pLong,
                                    std::vector<cppstring>* pShort)
{
    // The cast covers two cases at once: an ID with no object and an ID of an object that is not a
    // source. In both, the caller's vectors are left untouched and the result is false.
    ZIDISource* pSource = dynamic_cast<ZIDISource*>(GStdObject::GetStdObjectPtr(nSourceID));
    if (pSource == nullptr)
        return false;
    pSource->GetLiveReadoutStrings(pLong, pShort);
    return true;
}

EStdObjectType MCCoreLink::ObjectType(uint64_t nID)
{
    // The object is looked up first, so an ID without an object gives kStdObjectTypeNone and the
    // type query runs only for an existing one.
    return GStdObject::GetStdObjectPtr(nID) != nullptr ? GStdObject::GetStdObjectType(nID)
                                                       : kStdObjectTypeNone;
}

int32_t MCCoreLink::GPSSignalAccuracy(uint64_t)
{
    // The GPS family comes with its own sources; until then no source is one.
    return -1;
}

void MCCoreLink::PollGPSSensors()
{
    GMBLQGPSSource::PollForNewDevices();
}

// True means that a source already occupies this port, so a caller can avoid adding a second one
// there.
bool MCCoreLink::SourceWithPortRefExists(const GPortRef& port)
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr && pManager->GetSourceByPortRef(port) != nullptr;
}

// Called for its effect on the list of devices; whatever it returns is not used.
void MCCoreLink::RefreshSpectrometers()
{
    ZIDISpectrometerSource::GetAvailableDevices();
}

// Returns the library's status, and writes *pSerial only when that status is kSpec_StatusOK. On
// failure the caller's string keeps its former content; pSerial may be null when only the status
// is wanted.
int32_t MCCoreLink::SpectrometerSerialNumber(uint32_t nLocation, std::string* pSerial)
{
    // Zero-filled, so the buffer holds a valid empty string even before the library writes to it.
    // Its full size is passed on as the limit.
    char buffer[256] = {};
    const int32_t nStatus = Spec_GetSerialNumberByLocation(nLocation, buffer, sizeof buffer);
    if (nStatus == kSpec_StatusOK && pSerial != nullptr)
        *pSerial = buffer;
    return nStatus;
}

void MCCoreLink::WarnIfSpectrometerMutexLockFailed(int32_t nStatus)
{
    ZIDISpectrometerSource::WarnIfMutexLockFailed(nStatus);
}

std::vector<cppstring> MCCoreLink::UnusedTrekpadPorts(int32_t nDeviceType)
{
    std::vector<cppstring> vNames;
    // Passes false where PortNames passes true for the same parameter, so the two lists need not
    // agree. nDeviceType is cast unchecked and must be a value of ETrekpadDeviceType.
    ZIDITrekpadBaseSource::GetUnusedPortsOfType(static_cast<ETrekpadDeviceType>(nDeviceType), false, &vNames,
                                                nullptr);
    return vNames;
}

std::vector<GPortRef> MCCoreLink::TrekpadSourcePorts()
{
    std::vector<GPortRef> vPorts;
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return vPorts;
    // The ports come out grouped by source type in the order written here. A further Trekpad
    // source type has to be added to this list, or its ports will be missing from the result.
    for (EStdObjectType eType : {kStdObjectTypeSourceRUDTrekpad, kStdObjectTypeSourceRUDTrekpadMini,
                                 kStdObjectTypeSourceRUDTrekpadStream, kStdObjectTypeSourceRUDTrekpadTwo})
    {
        for (uint64_t nID : pManager->DevUZASourceIDs(eType))
        {
            // An ID that no longer leads to a source is passed over, so no empty port enters the
            // list on its account.
            if (const ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false))
                vPorts.push_back(pSource->GetPortRef());
        }
    }
    return vPorts;
}
