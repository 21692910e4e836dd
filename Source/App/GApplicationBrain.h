#pragma once

#include "Acquisition/ZIDIBrain.h"
#include "App/SUndo.h"
#include "App/Services/GPreferences.h"
#include "Base/EAppType.h"
#include "Base/QBXTypes.h"
#include "Base/SStdIDPair.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GMsg.h"
#include "Objects/GQBXTimer.h"
#include "Objects/GStdObject.h"
#include "Pages/Types/ECursorType.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <new>
#include <vector>

class GAccessibility;
class GDataWorld;
class GDeviceRect;
class GDocument;
class GMainWindow;
class GPage;
class GPreferences;
class GReplayWindow;
class GTemporaryObjects;
class GVideoSyncWindow;
class TallyscopeAppController;
class ZIDIBrain;

// The application object (object 2): the root of the object tree. It builds the preferences and the
// core objects in a fixed order when it is made, routes every application message, and writes the
// preferences back when the user quits.
class GApplicationBrain : public GStdObject
{
public:
    static constexpr int32_t kObjectType = 2;

    // The whole start-up, in its fixed order.
    explicit GApplicationBrain(TallyscopeAppController* pController = nullptr);
    // The teardown: the objects go in a fixed order, then this copy's temporary folder.
    ~GApplicationBrain() override;

    GApplicationBrain(const GApplicationBrain&) = delete;
    GApplicationBrain& operator=(const GApplicationBrain&) = delete;

    // -- Message routing (GApplicationBrainRouting.cpp). Every message goes to the receiver of its number
    // group, or to MessageToAllObjects, and then to the data server's document model.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // To the data world, the document, the main window object, the source factory and the
    // temporary-objects holder until one answers non-zero, then always to the acquisition manager and the
    // accessibility object. Answers the first non-zero answer of the first five, or 0.
    int64_t MessageToAllObjects(GMsg::EMessage eMessage, void* pData);
    // Down the subtrees of the data world, document, source factory, main window object, temporary-objects
    // holder and acquisition manager, each when it exists; answer 0.
    int64_t MessageToTaggedChildren(GMsg::EMessage eMessage, void* pData) override;
    int64_t MessageToUnTaggedChildren(GMsg::EMessage eMessage, void* pData) override;
    // Reading a document starts here: the "Document" element goes to the document.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    void DebugTrace() override;
    // Dispatches the show (or hide) message to the utility window; -1 when no object has the ID.
    int64_t SetUtilityWindowVisible(uint64_t nWindowID, bool bVisible);
    // --

    // -- Accessors; the ones that are required are fatal when missing.
    GPreferences* GetPreferences();
    GStdObject* GetSourceServer();
    GTemporaryObjects* GetTemporaryObjects();
    GDataWorld* GetRequiredAccessToDataWorld();
    static cppstring GetApplicationName();
    // -- Footers of printed pages, from the footer preferences (GApplicationBrainFooter.cpp).
    // The footer of a page of the document; empty while footers are off.
    cppstring GetFooterString(GPage* pPage);
    // The footer of a numbered printed sheet; while footers are off, the bare page number with the flag,
    // else empty.
    cppstring GetNumberedFooterString(uint64_t nPageNumber, bool bNumberOnly);
    // --
    EAppType GetAppType() const { return kAppTypeTallyscope; }
    // --

    // The document's current page; null without a document or a current page.
    GPage* GetCurrentPage() const;
    // The main window object's replay window, or null.
    GReplayWindow* GetReplayWindow() const;
    // The current page's current target (a page object, or the page); 0 without a page.
    uint64_t GetCurrentTargetID() const;
    // The main window object's video synchronisation window, or null.
    GVideoSyncWindow* GetVideoSyncWindow() const;
    // The data world's data sets, in child order, that are shown in the data browser and are neither
    // histogram nor FFT data sets: those a new column may go to.
    std::vector<uint64_t> GetDataSetsForAddingColumn() const;

    // -- File New, preferences, autoscale and graphing new columns (GApplicationBrainFileNew.cpp).
    // Message 126: the work is saved or given up, then a fresh experiment, or the start-up file, is made.
    void OnFileNew();
    // Message 139.
    void OnFileUserPreferences();
    // Message 643: the data-sharing dialog; the server's settings are saved after it.
    void OnDataServices();
    // Messages 249 and 250.
    void DoHandleAutoscale(bool bFromZero);
    // Each data set (without a list: the newest) with at least two columns shows its second column
    // against its first in a graph of the current page, made when none suits.
    void EnsureImportIsGraphed(const std::vector<uint64_t>* pDataSetIDs = nullptr);
    // Each pair's new column (m_nNewID) joins, against its base column (m_nOldID), the first graph of the
    // document that shows a column of its name and units against such a base, else one of its units,
    // else a graph without base; or a new graph when allowed. Motion-detector columns link the X axes of
    // the graphs that show them.
    void EnsureColumnsAreGraphed(const std::vector<SStdIDPair>& vPairs, bool bCreateGraphs);
    // --

    // Sets the application's cursor; the type last set is kept.
    static void OSSetCursorType(ECursorType eCursor);
    static inline ECursorType s_eCursorType = kCursorArrow;

    // -- Undo. A step is a snapshot of the document taken before a change, labelled for the menus.
    // Nothing is recorded while the document restores a snapshot; otherwise the redo steps go, the
    // document becomes dirty and the change of the undo history is announced (message 585).
    void RecordComboUndo(const cppstring& sLabel, bool bWithData, bool bEndEdits);
    // Every step on both stacks makes the document dirty again when applied.
    void SetUndoRedoStackDirty();
    // Drops the oldest steps beyond the preference's undo levels.
    void TrimUndoStack();
    void ClearUndoAndRedo();
    // Drops the top undo step, when there is one.
    void ClearTopUndo();
    // Messages 581 and 583: the present state goes on the other stack, the top step is restored.
    void DoAppUndo();
    void DoAppRedo();
    // The Undo and Redo menu texts, naming the top step's label (blank for an empty stack).
    cppstring GetTopUndoString() const;
    cppstring GetTopRedoString() const;
    // The back of each is its top.
    std::deque<SUndo> m_UndoStack;
    std::deque<SUndo> m_RedoStack;
    // --

    // Platform half: whether drawing goes to the printer now.
    static bool OS_XIsPrinting();

    // -- Start-up and shutdown.
    void NewCoreObjects();
    void NewDocument();
    // Asserts that every text the system cannot do without is in the strings files.
    void CheckRequiredResourceStrings();
    // -- Keeping the computer awake (GApplicationBrainSleep.cpp). Requests are counted: the first takes the
    // platform's inhibition, the release that brings the count to 0 (again) gives it back.
    void PreventSleep();
    void RestoreSleep();
    // The system's sleep notice and its wake-up reach the acquisition manager.
    void HandleSleepDemand();
    void HandleWakeup();
    // Opens or closes the log file, and says so.
    void OnToggleLog();
    // Platform half.
    void OS_XPreventSleep();
    void OS_XRestoreSleep();
    // --
    // Deletes this copy's temporary folder with everything in it; after a fatal error the folder stays
    // while it holds a recovery file, for the next start to offer.
    void CleanUpTemporaryFolder();
    // Message 1: local edits end, the window's place and every preference are stored, the run loop ends.
    void DoQuit();
    // The recovery file in this copy's temporary folder, rebuilt.
    GFileRef& GetAutoSaveFileRef();
    // -- The recovery file's companion of column cells (GApplicationBrainAutoSave.cpp).
    // After the recovery document is written: the companion is replaced whole, or kept as it was when
    // the write fails; with no cells to keep it goes. True when the companion matches the document.
    bool SaveAutoSaveColumns();
    // After the recovery document opened: the cells go back to its columns. On damage the user hears
    // from which column on cells are missing, the recovery file and companion are moved out of the
    // temporary folder to be kept, and the answer is false. A missing companion leaves the document as
    // opened.
    bool RestoreAutoSaveColumns(const cppstring& sRecoveryPath);
    // Deletes the recovery file and its companion (message 388 retries while the file is open); true
    // when nothing is left.
    bool DeleteAutoSaveFile();
    // While a collection runs: the timer starts when the preference allows it; stopping it queues a last
    // save of unsaved changes.
    void StartAutoSaveTimerIfEnabled();
    void StopAutoSaveTimerAndSave();
    // The timer's tick (message 386) queues the save (133) once the interval has passed.
    void CheckForTimeToAutoSave();
    // Writes the document and its cells as the recovery file and its companion, a pair that replaces the
    // previous pair only when both are written whole; the document keeps its own file and name and stays
    // unsaved. A failed write keeps the previous pair byte for byte and is tried again at the next tick.
    void DoAutoSaveToFile();
    // Message 387: offers to open the recovery file left by a copy that did not end normally; either answer
    // removes that copy's folder.
    void HandleAutoSaveFileOnInit();
    // "IDSX_AUTOSAVE_INTERVAL_MINUTES" (whole minutes) in seconds.
    static int64_t AutoSaveIntervalSeconds();
    // Platform half: the recovery file of the newest folder of a copy that ended without removing it,
    // locked by this copy until released; empty for none. Such folders without a recovery file go.
    cppstring OSLockAbandonedRecovery();
    // The folder goes first when asked.
    void OSReleaseAbandonedRecovery(bool bRemove);
    // --
    // A reserve block freed when memory runs out, so that the message about it can still be shown.
    void AllocateLowMemoryBuffer();
    void FreeLowMemoryBuffer();
    // --

    // -- Platform half (Source/Platform/App/GApplicationBrainLinux.cpp).
    bool OSInitialize() override;
    void OSUnitialize();
    // Placed on the screen holding the rectangle's top left, else the main screen; what does not fit that
    // screen's usable part shrinks to 0.8 of it and is centred. An empty rectangle changes nothing.
    void OSSetMainWindowPosition(const GDeviceRect* pRect, bool bZoomed);
    // False when there is no main window object.
    bool OSGetMainWindowPosition(GDeviceRect* pRect, bool* pbZoomed);
    // Always true in the program; a test holds updates back to see which windows ask first.
    static bool OSCanUpdateUI();
    static void OSHoldUIUpdates(bool bHold);
    // False without an application controller.
    bool OSIsMainWindowVisible();
    bool OSIsVideoCaptureSupported();
    static cppstring OSGetRootRegistryKey();
    // Ends the main run loop.
    void OSDoQuit();
    // Hands the user's quit to the application controller.
    void OSPerformUserQuit();
    bool OSIsInADialog();
    void OSLiveReadoutsChanged();
    // Writes the fatal-error line to the system log, has the application controller tear down and ends the
    // process with status 1.
    [[noreturn]] static void OSEmergencyExit();
    // Set once a fatal error ends the program: the teardown is then no normal end.
    static inline bool sm_bEndingOnFatalError = false;
    // --

    // -- Fields; the owned core objects are null while they do not exist.
    GDocument* m_pDocument = nullptr;
    GDataWorld* m_pDataWorld = nullptr;
    GMainWindow* m_pMainWindow = nullptr;
    GStdObject* m_pSourceServer = nullptr;
    GTemporaryObjects* m_pTemporaryObjects = nullptr;
    GPreferences* m_pPreferences = nullptr;
    GAccessibility* m_pAccessibility = nullptr;
    TallyscopeAppController* m_Controller = nullptr;
    char* m_pLowMemoryReserve = nullptr;
    // From the system's sleep notice to the wake-up.
    bool m_bSleeping = false;
    ZIDIBrain* m_pRUDBrain = nullptr; // the acquisition manager
    GQBXTimer m_AutoSaveTimer;
    // Seconds since 1970 from which the next auto-save interval counts; 0 not started, 1 a save queued.
    int64_t m_nAutoSaveTime = 0;
    GFileRef m_AutoSaveFileRef;
    // Set by the controller right after construction: another copy of the program runs.
    bool m_bAnotherCopyRunning = false;
    int32_t m_nPreventSleepCount = 0;
    // 1 selects manual sensor configuration.
    uint32_t m_nManualSensorConfig = 0;
    // True while a document is read or File New rebuilds it.
    bool m_bReadingFile = false;
    // --

    static constexpr std::size_t kLowMemoryReserveBytes = 10240;
    static constexpr int64_t kAutoSaveQueued = 1;
    static constexpr int kAutoSaveTimerIntervalMs = 60000;
    // Start-up settles before the recovery question.
    static constexpr uint64_t kRecoveryQuestionDelayMs = 200;
    // After start-up the attached sensors may choose the document to open.
    static constexpr int kOpenAutoIDFileDelayMs = 5000;
    static constexpr const wchar_t* kDataServerServiceType = L"_quorbel-data._tcp.";

private:
    SUndo RecordPresentState(const SUndo& model);
    void ApplyUndoStep(SUndo& step);
    void SwapUndoStep(std::deque<SUndo>& from, std::deque<SUndo>& to, bool bTrimTo);
    // What is left of the core objects goes, the reserve is freed for the message about it, the process ends.
    [[noreturn]] void ExitForLackOfMemory(const std::bad_alloc& e);
};

// The one application object; null before it is created and after the first half of its teardown.
GApplicationBrain* GetAppBrain();
