/*
 * Passes requests on to the application object, its preferences, document and accessibility
 * object, to the main window and to the data server interface. Where a call checks the application
 * object and finds none, it does nothing or returns null, zero, false or an empty value; a few
 * calls go straight through and need the object to exist. Calls that are handed a GDocument act on
 * that one, whether or not it is the current document. PrepareUndoRollback and RollBackUndo form a
 * pair, called before and after an operation that may have to be taken back.
 */
#include "App/GApplicationHostServices.h"

#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "App/SUndo.h"
#include "App/Services/GPreferences.h"
#include "App/Services/GProgressMonitor.h"
#include "DataServer/GDSInterface.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Platform/HBIO/HBIO.h"

#include <deque>
#include <iterator>
#include <memory>

namespace
{
// The value of m_nPlatform that IsPlatformWindows compares against.
constexpr int32_t kPlatformWindows = 2;
} // namespace

// The host is built on the first call, and the language guarantees that this happens once even if
// several threads arrive together.
GApplicationHostServices& GApplicationHostServices::Instance()
{
    static GApplicationHostServices host;
    return host;
}

// Running means no more than that the application object exists; it says nothing about a document
// or window being ready.
bool GApplicationHostServices::IsApplicationRunning() const
{
    return GetAppBrain() != nullptr;
}

// An empty string means that the application object or its preferences are not there yet.
cppstring GApplicationHostServices::GetApplicationVersion() const
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pPreferences == nullptr)
        return cppstring();
    return pBrain->m_pPreferences->m_sVersion;
}

const std::locale& GApplicationHostServices::GetNumberLocale() const
{
    return GetAppPrefs()->GetNumberLocale();
}

// Falls back to a point while there is no application object, so numbers can be formatted before
// the preferences can be asked.
wchar_t GApplicationHostServices::GetDecimalPointChar() const
{
    return GetAppBrain() ? GetAppPrefs()->GetDecimalPointChar() : L'.';
}

// The answer comes from the preferences, not from the build, so it is false on Windows too as long
// as the application object or its preferences are absent.
bool GApplicationHostServices::IsPlatformWindows() const
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr && pBrain->m_pPreferences != nullptr &&
           pBrain->m_pPreferences->m_nPlatform == kPlatformWindows;
}

bool GApplicationHostServices::IsLargeText() const
{
    return GetAppPrefs()->m_bLargeText;
}

bool GApplicationHostServices::IsColorFamilySame() const
{
    return GetAppPrefs()->m_bColorFamilySame;
}

// A threshold given while the library is closed is dropped. Nothing here keeps it for a later
// opening, so it has to be set again then.
void GApplicationHostServices::SetDeviceLibraryTraceThreshold(int32_t nThreshold)
{
    // The interface I/O library gets its threshold only while it is open.
    if (ZIDITrekpadBaseSource::m_HBIOLibraryHandle == nullptr)
        return;
    HBIO_Diags_SetDebugTraceThreshold(ZIDITrekpadBaseSource::m_HBIOLibraryHandle, nThreshold);
}

void GApplicationHostServices::OpenURL(const cppstring& sURL, bool bIsFile)
{
    GDialogs::OSOpenURL(sURL, bIsFile);
}

// Only sends the trace message to the application; the tracing is done by whatever handles
// kDebugTrace.
void GApplicationHostServices::TraceObjectTree()
{
    GMessenger::AppMessage(GMsg::kDebugTrace, nullptr);
}

void GApplicationHostServices::EmergencyExit()
{
    GApplicationBrain::OSEmergencyExit();
}

// The caller owns the monitor returned and ends it with DestroyProgressMonitor. The text is filled
// in before the monitor is shown.
GProgressMonitor* GApplicationHostServices::CreateProgressMonitor(const cppstring& sInformation,
                                                                  uint32_t nMaximum)
{
    auto* pMonitor = new GProgressMonitor(false);
    pMonitor->m_sInformationText = sInformation;
    pMonitor->ShowMonitor();
    pMonitor->m_nMaxValue = nMaximum;
    // Writing m_nMaxValue only changes the field; this call passes the new maximum on to the
    // platform's side of the monitor.
    pMonitor->OSUpdateMaxValue();
    return pMonitor;
}

// A null monitor is accepted, so code that runs with or without a progress display can call this
// unconditionally. Value and text are both stored before the single OSUpdateMonitor call, so one
// update carries the two.
void GApplicationHostServices::UpdateProgressMonitor(GProgressMonitor* pMonitor, uint32_t nProgress,
                                                     const cppstring& sStatus)
{
    if (pMonitor == nullptr)
        return;
    pMonitor->SetMonitorProgress(nProgress);
    pMonitor->m_sStatusText = sStatus;
    pMonitor->OSUpdateMonitor();
}

// Deleting null does nothing, so a caller that never made a monitor may call this as well. The
// pointer must not be used afterwards.
void GApplicationHostServices::DestroyProgressMonitor(GProgressMonitor* pMonitor)
{
    delete pMonitor;
}

// ---- The floors below the application. Each call reads the application object of the moment.

namespace
{
GMainWindow* MainWindowObject()
{
    return GMainWindow::GetMainWindowObject();
}

GDSInterface* DataServerModel()
{
    return GDSInterface::SharedInterface();
}
} // namespace

// What PrepareUndoRollback sets aside so that RollBackUndo can rebuild both stacks. The type is
// completed only here; other code holds it through a shared_ptr, which can release it without
// knowing its members.
struct GApplicationServices::SUndoRollback
{
    // The whole redo stack, taken out of the application object rather than copied.
    std::deque<SUndo> m_RedoBefore;
    // Copies of the oldest undo steps that the coming push would trim away, oldest first.
    std::deque<SUndo> m_Trimmed;
};

// Returned as the GStdObject base, so a caller needs no definition of GApplicationBrain. Null
// while the application does not exist.
GStdObject* GApplicationHostServices::GetApplicationObject()
{
    return GetAppBrain();
}

// Null has two causes here: no application object, or one whose preferences are not set.
GPreferences* GApplicationHostServices::GetPreferences()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pPreferences : nullptr;
}

ZIDIBrain* GApplicationHostServices::GetAcquisitionManager()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pRUDBrain : nullptr;
}

GDataWorld* GApplicationHostServices::GetDataWorld()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pDataWorld : nullptr;
}

// Unlike GetDataWorld, which may return null, this goes through GetRequiredAccessToDataWorld and
// dereferences the application object unchecked. Call it only while the application exists.
GDataWorld* GApplicationHostServices::GetRequiredDataWorld()
{
    return GetAppBrain()->GetRequiredAccessToDataWorld();
}

GDocument* GApplicationHostServices::GetDocument()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pDocument : nullptr;
}

GPage* GApplicationHostServices::GetCurrentPage()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->GetCurrentPage() : nullptr;
}

GReplayWindow* GApplicationHostServices::GetReplayWindow()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->GetReplayWindow() : nullptr;
}

GStdObject* GApplicationHostServices::GetMainWindowObject()
{
    return MainWindowObject();
}

// Without an application object the request is silently dropped and no step is recorded. Otherwise
// the rules of GApplicationBrain::RecordComboUndo apply, above all that it comes before the
// change.
void GApplicationHostServices::RecordComboUndo(const cppstring& sLabel, bool bWithData, bool bEndEdits)
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->RecordComboUndo(sLabel, bWithData, bEndEdits);
}

void GApplicationHostServices::SetUndoRedoStackDirty()
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->SetUndoRedoStackDirty();
}

void GApplicationHostServices::UpdateUserFileNameDisplay(GDocument& document)
{
    document.OSUpdateUserFileNameDisplay();
}

// Empties both stacks without sending kUndoHistoryChanged, so a display of the undo labels is not
// told by this call.
void GApplicationHostServices::ClearUndoAndRedo()
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->ClearUndoAndRedo();
}

// Zero can mean either a stored configuration of zero or no application object; the caller cannot
// tell the two apart.
uint32_t GApplicationHostServices::GetManualSensorConfig()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_nManualSensorConfig : 0;
}

void GApplicationHostServices::ReadDataServicesPreferences(GPreferences& prefs)
{
    prefs.ReadDataServicesPreferences();
}

void GApplicationHostServices::WriteDataServicesPreferences(GPreferences& prefs)
{
    prefs.WriteDataServicesPreferences();
}

void GApplicationHostServices::WriteAccessibilityPreferences(GPreferences& prefs)
{
    prefs.WriteAccessibilityPreferences();
}

// Needs both the application object and its accessibility object, as neither is checked; the sound
// calls further down do check them.
double GApplicationHostServices::GetEmbossingScaleFactor()
{
    return GetAppBrain()->m_pAccessibility->m_fEmbossingScaleFactor;
}

GStdObject* GApplicationHostServices::GetSourceServer()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pSourceServer : nullptr;
}

GTemporaryObjects* GApplicationHostServices::GetTemporaryObjects()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pTemporaryObjects : nullptr;
}

uint64_t GApplicationHostServices::GetCurrentTargetID()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->GetCurrentTargetID() : 0;
}

// Zero stands for no page, whether the application object or only its current page is missing.
uint64_t GApplicationHostServices::GetCurrentPageID()
{
    GApplicationBrain* pBrain = GetAppBrain();
    const GPage* pPage = pBrain != nullptr ? pBrain->GetCurrentPage() : nullptr;
    return pPage != nullptr ? pPage->GetID() : 0;
}

std::vector<uint64_t> GApplicationHostServices::GetDataSetsForAddingColumn()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->GetDataSetsForAddingColumn() : std::vector<uint64_t>();
}

void GApplicationHostServices::FreeLowMemoryBuffer()
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->FreeLowMemoryBuffer();
}

// Call before the operation, with bPushes true if it will record one undo step. Recording clears
// the redo stack and may trim the oldest undo steps, so both are kept here. With 3 levels and
// steps A, B, C, a push of D leaves B, C, D, and A is the step copied. Returns null without an
// application object, so test the result before handing it to RollBackUndo.
std::shared_ptr<GApplicationServices::SUndoRollback>
GApplicationHostServices::PrepareUndoRollback(bool bPushes)
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr)
        return nullptr;
    auto pRollback = std::make_shared<SUndoRollback>();
    // The swap leaves the application's redo stack empty from here on, even if the operation then
    // records nothing. Only RollBackUndo puts it back.
    pRollback->m_RedoBefore.swap(pBrain->m_RedoStack);
    const std::size_t nLevels = pBrain->GetPreferences()->m_nUndoLevels;
    const std::size_t nSize = pBrain->m_UndoStack.size();
    if (bPushes && nSize + 1 > nLevels)
        pRollback->m_Trimmed.assign(pBrain->m_UndoStack.begin(),
                                    pBrain->m_UndoStack.begin() +
                                        static_cast<std::ptrdiff_t>(nSize + 1 - nLevels));
    return pRollback;
}

// Undoes the bookkeeping of a failed operation, not its changes to the document. bPushes must
// match the value given to PrepareUndoRollback. In the example there, D is popped from B, C, D and
// A goes back in front, giving A, B, C.
void GApplicationHostServices::RollBackUndo(SUndoRollback& rollback, bool bPushes)
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr)
        return;
    // The pushed step is the newest, so it sits at the back. It is discarded, not restored.
    if (bPushes && !pBrain->m_UndoStack.empty())
        pBrain->m_UndoStack.pop_back();
    // The trimmed steps are the oldest and are stored oldest first, so inserting them at the front
    // brings back the original order.
    pBrain->m_UndoStack.insert(pBrain->m_UndoStack.begin(),
                               std::make_move_iterator(rollback.m_Trimmed.begin()),
                               std::make_move_iterator(rollback.m_Trimmed.end()));
    // Moving out of the elements leaves emptied steps in the deque; they are removed so that they
    // cannot be inserted as real ones later.
    rollback.m_Trimmed.clear();
    pBrain->m_RedoStack = std::move(rollback.m_RedoBefore);
    rollback.m_RedoBefore.clear();
    // Sent last, when both stacks are complete again, so that a listener asking for the top labels
    // gets the restored ones.
    GMessenger::AppMessage(GMsg::kUndoHistoryChanged, nullptr);
}

GStdObject* GApplicationHostServices::GetDataServerModel()
{
    return DataServerModel();
}

void GApplicationHostServices::ObjectWasCreated(uint64_t nObjectID)
{
    DataServerModel()->ObjectWasCreated(nObjectID);
}

// Tests the static pointer itself instead of going through SharedInterface() as the calls around
// it do, so a deletion while no interface exists is simply ignored.
void GApplicationHostServices::ObjectWasDeleted(uint64_t nObjectID)
{
    if (GDSInterface::s_Interface != nullptr)
        GDSInterface::s_Interface->ObjectWasDeleted(nObjectID);
}

void GApplicationHostServices::ObjectWillChangeID(uint64_t nOldID, uint64_t nNewID)
{
    DataServerModel()->ObjectWillChangeID(nOldID, nNewID);
}

cppstring GApplicationHostServices::ObjectIDToClientID(uint64_t nObjectID)
{
    return DataServerModel()->ObjectIDToClientID(nObjectID);
}

cppstring GApplicationHostServices::RenewClientIDForObject(uint64_t nObjectID)
{
    return DataServerModel()->RenewClientIDForObject(nObjectID);
}

void GApplicationHostServices::RemapStoredDataset(uint64_t nLatestID, uint64_t nStoredID)
{
    DataServerModel()->RemapStoredDataset(nLatestID, nStoredID);
}

void GApplicationHostServices::WillStoreLatest()
{
    DataServerModel()->WillStoreLatest();
}

void GApplicationHostServices::DidStoreLatest()
{
    DataServerModel()->DidStoreLatest();
}

void GApplicationHostServices::SetModelChanged()
{
    DataServerModel()->SetModelChanged();
}

// False also when there is no application object, which counts as not reading.
bool GApplicationHostServices::IsReadingFile()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr && pBrain->m_bReadingFile;
}

// Calls are counted by the application object, so each needs its own RestoreSleep. After two calls
// here and one RestoreSleep the count is 1 and the computer is still held awake.
void GApplicationHostServices::PreventSleep()
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->PreventSleep();
}

// The system is released when the count reaches zero. A surplus call does not push the count below
// zero, so it cannot cancel a later PreventSleep.
void GApplicationHostServices::RestoreSleep()
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->RestoreSleep();
}

void GApplicationHostServices::StartAutoSaveTimerIfEnabled()
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->StartAutoSaveTimerIfEnabled();
}

void GApplicationHostServices::StopAutoSaveTimerAndSave()
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->StopAutoSaveTimerAndSave();
}

void GApplicationHostServices::EnsureColumnsAreGraphed(const std::vector<SStdIDPair>& vPairs,
                                                       bool bCreateGraphs)
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->EnsureColumnsAreGraphed(vPairs, bCreateGraphs);
}

// A static platform call that needs no application object, unlike IsInADialog below.
bool GApplicationHostServices::CanUpdateUI()
{
    return GApplicationBrain::OSCanUpdateUI();
}

bool GApplicationHostServices::IsInADialog()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr && pBrain->OSIsInADialog();
}

// Reads the window through the application object's own m_pMainWindow, which may be null while the
// application already exists, and not through MainWindowObject().
bool GApplicationHostServices::IsStartCollectionOnCapture()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr && pBrain->m_pMainWindow != nullptr &&
           pBrain->m_pMainWindow->IsStartCollectionOnCapture();
}

// Null means either that there is no main window or that the window returned no interface for this
// source.
ZIDIInterface* GApplicationHostServices::GetInterfaceWindow(uint64_t nSourceID)
{
    GMainWindow* pWindow = MainWindowObject();
    return pWindow != nullptr ? pWindow->DevUZAInterface(nSourceID) : nullptr;
}

void GApplicationHostServices::DoAudioFeedback()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain != nullptr && pBrain->m_pAccessibility != nullptr)
        pBrain->m_pAccessibility->DoAudioFeedback();
}

// Without an application object the value is lost, and GetManualSensorConfig goes on returning
// zero.
void GApplicationHostServices::SetManualSensorConfig(uint32_t nConfig)
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->m_nManualSensorConfig = nConfig;
}

// The flag is raised before the sensor layer hears of the sleep and lowered after it has handled
// the wakeup, so this is true throughout both notices.
bool GApplicationHostServices::IsSleeping()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr && pBrain->m_bSleeping;
}

// The result is the document's own; the application object plays no part in this call, nor in the
// import and save calls below.
bool GApplicationHostServices::OpenFile(GDocument& document, const GFileRef* pFileRef, bool bAtStartup,
                                        const cppstring& sDisplayName, bool bAddToRecent)
{
    return document.OpenFile(pFileRef, bAtStartup, sDisplayName, bAddToRecent);
}

SImportResult GApplicationHostServices::OnFileImportTallyscope(GDocument& document, EFileType eFileType,
                                                               const GFileRef* pFileRef, bool bUnused,
                                                               bool bRecordUndo, bool bKeepColors)
{
    return document.OnFileImportTallyscope(eFileType, pFileRef, bUnused, bRecordUndo, bKeepColors);
}

void GApplicationHostServices::SetFileName(GDocument& document, const cppstring& sFileName)
{
    document.OSSetFileName(sFileName);
}

void GApplicationHostServices::UseEntireWindow(GDocument& document)
{
    document.UseEntireWindow();
}

bool GApplicationHostServices::SaveFileAs(GDocument& document, GDocument::EFileSaveContext eContext,
                                          EFileType eFileType, const GFileRef* pTarget,
                                          const cppstring& sDisplayName, bool bAddToRecent)
{
    return document.SaveFileAs(eContext, eFileType, pTarget, sDisplayName, bAddToRecent);
}

bool GApplicationHostServices::DoSaveCurrentFile(GDocument& document, GDocument::EFileSaveContext eContext,
                                                 bool bStationery, const GFileRef* pTarget,
                                                 const cppstring& sDisplayName, bool bShowProgress,
                                                 bool bClearDirty)
{
    return document.DoSaveCurrentFile(eContext, bStationery, pTarget, sDisplayName, bShowProgress,
                                      bClearDirty);
}

GVideoSyncWindow* GApplicationHostServices::GetVideoSyncWindow()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->GetVideoSyncWindow() : nullptr;
}

cppstring GApplicationHostServices::GetNumberedFooterString(uint64_t nPageNumber, bool bNumberOnly)
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->GetNumberedFooterString(nPageNumber, bNumberOnly) : cppstring();
}

// For a step that should not stay in the history: the newest one is removed and the document is
// left as it is.
void GApplicationHostServices::ClearTopUndo()
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->ClearTopUndo();
}

bool GApplicationHostServices::IsPrinting()
{
    return GApplicationBrain::OS_XIsPrinting();
}

void GApplicationHostServices::SetCursorType(ECursorType eCursor)
{
    GApplicationBrain::OSSetCursorType(eCursor);
}

// False covers three cases: no application object, no accessibility object, or StopThread() itself
// returning false. SetToneFrequency reports in the same way.
bool GApplicationHostServices::StopAccessibilityThread()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr && pBrain->m_pAccessibility != nullptr && pBrain->m_pAccessibility->StopThread();
}

bool GApplicationHostServices::SetToneFrequency(unsigned long nChannel, double fFrequencyHz)
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr && pBrain->m_pAccessibility != nullptr &&
           pBrain->m_pAccessibility->SetFrequencyHz(nChannel, fFrequencyHz);
}

void GApplicationHostServices::StartContinuousToneMeters()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain != nullptr && pBrain->m_pAccessibility != nullptr)
        pBrain->m_pAccessibility->StartContinuousToneMeters();
}

// Sounds are optional: without an accessibility object the request is ignored, so callers need not
// check first.
void GApplicationHostServices::PlayAccessibilitySound(ESound eSound)
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain != nullptr && pBrain->m_pAccessibility != nullptr)
        pBrain->m_pAccessibility->OSPlaySound(eSound);
}

bool GApplicationHostServices::IsAudioFeedback()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr && pBrain->m_pAccessibility != nullptr &&
           pBrain->m_pAccessibility->m_bAudioFeedback;
}

// The neutral factor 1.0 stands in while there is no main window, so sizes multiplied by it stay
// unchanged.
double GApplicationHostServices::GetMainWindowScaleFactor()
{
    const GMainWindow* pWindow = MainWindowObject();
    return pWindow != nullptr ? pWindow->GetScaleFactor() : 1.0;
}

bool GApplicationHostServices::HasPageHolder()
{
    const GMainWindow* pWindow = MainWindowObject();
    return pWindow != nullptr && pWindow->m_bHasPageHolder;
}

// Without a main window this is a default-built rectangle; HasPageHolder tells whether there is a
// holder to measure.
GRealRect GApplicationHostServices::GetPageHolderClientRect()
{
    const GMainWindow* pWindow = MainWindowObject();
    return pWindow != nullptr ? pWindow->GetPageHolderClientRect() : GRealRect();
}

void GApplicationHostServices::CalculatePageOffsets()
{
    if (GMainWindow* pWindow = MainWindowObject())
        pWindow->CalculatePageOffsets();
}

// Both pointers must be valid, as they are written without a check. On false neither is touched,
// so the caller has to test the result before reading them.
bool GApplicationHostServices::GetMainScreenFrames(GDeviceRect* pFrame, GDeviceRect* pVisible)
{
    const GMainWindow* pWindow = MainWindowObject();
    // An empty monitor frame is treated like a missing window, so that no caller lays things out
    // in a rectangle without area.
    if (pWindow == nullptr || pWindow->m_MonitorFrame.IsEmpty())
        return false;
    *pFrame = pWindow->m_MonitorFrame;
    *pVisible = pWindow->m_VisibleScreenFrame;
    return true;
}
