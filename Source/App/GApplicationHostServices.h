/*
 * Declares one object that implements two abstract interfaces at once, so that lower code can call
 * up into the application through a base reference without knowing this class. It declares no data
 * members, so anything an answer depends on is held elsewhere. Objects mostly travel as raw
 * pointers, and the signatures alone do not say which of them may be null. Some methods belong
 * together: a progress monitor is created, updated and destroyed through three calls, and an undo
 * rollback is prepared by one call and handed back to another.
 */
#pragma once

#include "Base/GHostServices.h"
#include "Objects/GApplicationServices.h"

// The application's answers to the floors below it: to the ground floor its preferences, its dialogs, its
// device library and its object tree; to the others its core objects, undo, pages and windows, each read
// from the application object at the time of the call. The application object sets it while it lives.
class GApplicationHostServices final : public GHostServices, public GApplicationServices
{
public:
    // Returns a reference, so callers need no null test. The class is final, so nothing derived
    // from it can stand behind that reference.
    static GApplicationHostServices& Instance();

    bool IsApplicationRunning() const override;
    cppstring GetApplicationVersion() const override;
    // Handed out by reference, so the locale has to outlive the call. A caller that wants to keep
    // it can copy it cheaply, since copies of a std::locale share their facets.
    const std::locale& GetNumberLocale() const override;
    wchar_t GetDecimalPointChar() const override;
    bool IsPlatformWindows() const override;
    bool IsLargeText() const override;
    bool IsColorFamilySame() const override;
    void SetDeviceLibraryTraceThreshold(int32_t nThreshold) override;
    void OpenURL(const cppstring& sURL, bool bIsFile) override;
    void TraceObjectTree() override;
    // The attribute lets the compiler drop whatever follows a call, so an implementation must not
    // return on any path.
    [[noreturn]] void EmergencyExit() override;

    // The raw pointer returned here is what the update and destroy calls take, so the caller has
    // to keep it between them.
    GProgressMonitor* CreateProgressMonitor(const cppstring& sInformation, uint32_t nMaximum) override;
    void UpdateProgressMonitor(GProgressMonitor* pMonitor, uint32_t nProgress,
                               const cppstring& sStatus) override;
    void DestroyProgressMonitor(GProgressMonitor* pMonitor) override;

    // Typed as the common base class; a caller that needs more than GStdObject offers has to cast.
    GStdObject* GetApplicationObject() override;
    GPreferences* GetPreferences() override;
    ZIDIBrain* GetAcquisitionManager() override;
    GDataWorld* GetDataWorld() override;
    GDataWorld* GetRequiredDataWorld() override;
    GDocument* GetDocument() override;
    GPage* GetCurrentPage() override;
    GReplayWindow* GetReplayWindow() override;
    GStdObject* GetMainWindowObject() override;
    // Two flags stand side by side here; swapping them at a call still compiles.
    void RecordComboUndo(const cppstring& sLabel, bool bWithData, bool bEndEdits) override;
    void SetUndoRedoStackDirty() override;
    void UpdateUserFileNameDisplay(GDocument& document) override;
    void ClearUndoAndRedo() override;
    uint32_t GetManualSensorConfig() override;
    void ReadDataServicesPreferences(GPreferences& prefs) override;
    void WriteDataServicesPreferences(GPreferences& prefs) override;
    void WriteAccessibilityPreferences(GPreferences& prefs) override;
    double GetEmbossingScaleFactor() override;
    GStdObject* GetSourceServer() override;
    GTemporaryObjects* GetTemporaryObjects() override;
    uint64_t GetCurrentTargetID() override;
    uint64_t GetCurrentPageID() override;
    std::vector<uint64_t> GetDataSetsForAddingColumn() override;
    void FreeLowMemoryBuffer() override;
    // The record comes back under shared ownership while RollBackUndo takes only a reference, so
    // the caller must hold the pointer until that call has returned.
    std::shared_ptr<SUndoRollback> PrepareUndoRollback(bool bPushes) override;
    void RollBackUndo(SUndoRollback& rollback, bool bPushes) override;
    GStdObject* GetDataServerModel() override;
    void ObjectWasCreated(uint64_t nObjectID) override;
    void ObjectWasDeleted(uint64_t nObjectID) override;
    // Old ID first, new ID second; both are uint64_t, so the compiler does not notice a swap.
    void ObjectWillChangeID(uint64_t nOldID, uint64_t nNewID) override;
    cppstring ObjectIDToClientID(uint64_t nObjectID) override;
    cppstring RenewClientIDForObject(uint64_t nObjectID) override;
    // The latest ID comes first and the stored one second, again two values of one type.
    void RemapStoredDataset(uint64_t nLatestID, uint64_t nStoredID) override;
    void WillStoreLatest() override;
    void DidStoreLatest() override;
    void SetModelChanged() override;
    bool IsReadingFile() override;
    void PreventSleep() override;
    void RestoreSleep() override;
    void StartAutoSaveTimerIfEnabled() override;
    void StopAutoSaveTimerAndSave() override;
    void EnsureColumnsAreGraphed(const std::vector<SStdIDPair>& vPairs, bool bCreateGraphs) override;
    bool CanUpdateUI() override;
    bool IsInADialog() override;
    bool IsStartCollectionOnCapture() override;
    ZIDIInterface* GetInterfaceWindow(uint64_t nSourceID) override;
    void DoAudioFeedback() override;
    void SetManualSensorConfig(uint32_t nConfig) override;
    bool IsSleeping() override;
    bool OpenFile(GDocument& document, const GFileRef* pFileRef, bool bAtStartup,
                  const cppstring& sDisplayName, bool bAddToRecent) override;
    // The override keyword ties this parameter list to the interface: dropping bUnused here alone
    // would no longer compile.
    SImportResult OnFileImportTallyscope(GDocument& document, EFileType eFileType, const GFileRef* pFileRef,
                                         bool bUnused, bool bRecordUndo, bool bKeepColors) override;
    void SetFileName(GDocument& document, const cppstring& sFileName) override;
    void UseEntireWindow(GDocument& document) override;
    // The save context is an enum nested in GDocument, so a forward declaration of that class
    // would not be enough for this header.
    bool SaveFileAs(GDocument& document, GDocument::EFileSaveContext eContext, EFileType eFileType,
                    const GFileRef* pTarget, const cppstring& sDisplayName, bool bAddToRecent) override;
    bool DoSaveCurrentFile(GDocument& document, GDocument::EFileSaveContext eContext, bool bStationery,
                           const GFileRef* pTarget, const cppstring& sDisplayName, bool bShowProgress,
                           bool bClearDirty) override;
    GVideoSyncWindow* GetVideoSyncWindow() override;
    cppstring GetNumberedFooterString(uint64_t nPageNumber, bool bNumberOnly) override;
    void ClearTopUndo() override;
    bool IsPrinting() override;
    void SetCursorType(ECursorType eCursor) override;
    bool StopAccessibilityThread() override;
    bool SetToneFrequency(unsigned long nChannel, double fFrequencyHz) override;
    void StartContinuousToneMeters() override;
    void PlayAccessibilitySound(ESound eSound) override;
    bool IsAudioFeedback() override;
    double GetMainWindowScaleFactor() override;
    bool HasPageHolder() override;
    // Returned by value with no sign of failure, which makes HasPageHolder the question to ask
    // first.
    GRealRect GetPageHolderClientRect() override;
    void CalculatePageOffsets() override;
    // The rectangles come back through the pointers and success through the bool, so test it
    // before reading either.
    bool GetMainScreenFrames(GDeviceRect* pFrame, GDeviceRect* pVisible) override;
};
