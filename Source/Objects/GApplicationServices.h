#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SStdIDPair.h"
#include "Objects/GDocument.h"
#include "Pages/Types/ECursorType.h"

#include <cstdint>
#include <memory>
#include <vector>

class GDataWorld;
class GDeviceRect;
class GPage;
class GPreferences;
class GReplayWindow;
class GStdObject;
class GTemporaryObjects;
class GVideoSyncWindow;
class ZIDIBrain;
class ZIDIInterface;
enum ESound : int32_t;

// What the floors below the application ask of the application object. The application object sets its
// own while it lives (from its constructor to the first half of its teardown); the answers come from the
// application object of the moment. Until then the default answers as "no application object": null,
// false, 0, empty, nothing done. A pointer to a class of a higher floor is for callers on that floor.
class GApplicationServices
{
public:
    virtual ~GApplicationServices();

    // The services set, or the default.
    static GApplicationServices& Get();
    // Null puts the default back.
    static void Set(GApplicationServices* pServices);
    static GApplicationServices& Default();

    // -- Asked from the object floor up
    // The root of the object tree, which routes the application messages.
    virtual GStdObject* GetApplicationObject();
    // The core objects; null while they do not exist. GetAppPrefs() and DevUZABrain(true) are the fatal
    // forms.
    virtual GPreferences* GetPreferences();
    virtual ZIDIBrain* GetAcquisitionManager();
    virtual GDataWorld* GetDataWorld();
    // A missing application object or data world is fatal.
    virtual GDataWorld* GetRequiredDataWorld();
    virtual GDocument* GetDocument();
    // The document's current page; null without a document or a current page.
    virtual GPage* GetCurrentPage();
    virtual GReplayWindow* GetReplayWindow();
    // Object 7, or null.
    virtual GStdObject* GetMainWindowObject();
    // A snapshot of the document for the undo menus, labelled; see GApplicationBrain::RecordComboUndo.
    virtual void RecordComboUndo(const cppstring& sLabel, bool bWithData, bool bEndEdits);
    virtual void SetUndoRedoStackDirty();
    // The document window shows whether the document has changed since it was saved.
    virtual void UpdateUserFileNameDisplay(GDocument& document);
    // --

    // -- Asked from the services floor up
    virtual void ClearUndoAndRedo();
    // 1 selects manual sensor configuration.
    virtual uint32_t GetManualSensorConfig();
    // The preferences' keys of the data server and the accessibility object, which live as long as the
    // application object; nothing read or written without it.
    virtual void ReadDataServicesPreferences(GPreferences& prefs);
    virtual void WriteDataServicesPreferences(GPreferences& prefs);
    virtual void WriteAccessibilityPreferences(GPreferences& prefs);
    // The accessibility object's scale of embossed fonts; 1 without it.
    virtual double GetEmbossingScaleFactor();
    // --

    // -- Asked from the data floor up
    // The source factory and the temporary-objects holder; null while they do not exist.
    virtual GStdObject* GetSourceServer();
    virtual GTemporaryObjects* GetTemporaryObjects();
    // The current page's current target; 0 without a page.
    virtual uint64_t GetCurrentTargetID();
    // The document's current page; 0 without a document or a current page.
    virtual uint64_t GetCurrentPageID();
    // The data sets a new column may go to, in child order.
    virtual std::vector<uint64_t> GetDataSetsForAddingColumn();
    // The reserve freed when memory runs out.
    virtual void FreeLowMemoryBuffer();
    // A change that records an undo step and may fail part-way: before the step is recorded, the redo steps
    // and the oldest undo steps the new step would push out (with bPushes) are kept aside; on failure
    // RollBackUndo takes the new step back and puts the kept steps back in place. Null without an
    // application object.
    struct SUndoRollback;
    virtual std::shared_ptr<SUndoRollback> PrepareUndoRollback(bool bPushes);
    virtual void RollBackUndo(SUndoRollback& rollback, bool bPushes);
    // The data server's model of the document (object 17), told about objects as they come and go.
    virtual GStdObject* GetDataServerModel();
    virtual void ObjectWasCreated(uint64_t nObjectID);
    // Told only while the model exists: at the application's teardown it may be gone already, and is
    // not made again for this.
    virtual void ObjectWasDeleted(uint64_t nObjectID);
    virtual void ObjectWillChangeID(uint64_t nOldID, uint64_t nNewID);
    virtual cppstring ObjectIDToClientID(uint64_t nObjectID);
    virtual cppstring RenewClientIDForObject(uint64_t nObjectID);
    virtual void RemapStoredDataset(uint64_t nLatestID, uint64_t nStoredID);
    virtual void WillStoreLatest();
    virtual void DidStoreLatest();
    virtual void SetModelChanged();
    // --

    // -- Asked from the devices floor up
    // True while a document is read or File New rebuilds it.
    virtual bool IsReadingFile();
    virtual void PreventSleep();
    virtual void RestoreSleep();
    virtual void StartAutoSaveTimerIfEnabled();
    virtual void StopAutoSaveTimerAndSave();
    virtual void EnsureColumnsAreGraphed(const std::vector<SStdIDPair>& vPairs, bool bCreateGraphs);
    // Whether windows may redraw now; nothing holds them back without an application object.
    virtual bool CanUpdateUI();
    virtual bool IsInADialog();
    // The main window object's video capture starts collection when it starts capturing.
    virtual bool IsStartCollectionOnCapture();
    // The sensor-setup window showing the source, or null.
    virtual ZIDIInterface* GetInterfaceWindow(uint64_t nSourceID);
    virtual void DoAudioFeedback();
    // 1 selects manual sensor configuration; nothing is kept without an application object.
    virtual void SetManualSensorConfig(uint32_t nConfig);
    // True while the computer sleeps.
    virtual bool IsSleeping();
    // The document's file work, answered by its members of the same names; nothing is opened, imported,
    // named or saved without an application object.
    virtual bool OpenFile(GDocument& document, const GFileRef* pFileRef, bool bAtStartup,
                          const cppstring& sDisplayName, bool bAddToRecent);
    virtual SImportResult OnFileImportTallyscope(GDocument& document, EFileType eFileType,
                                                 const GFileRef* pFileRef, bool bUnused, bool bRecordUndo,
                                                 bool bKeepColors);
    // The document's window title for the file name.
    virtual void SetFileName(GDocument& document, const cppstring& sFileName);
    virtual void UseEntireWindow(GDocument& document);
    virtual bool SaveFileAs(GDocument& document, GDocument::EFileSaveContext eContext, EFileType eFileType,
                            const GFileRef* pTarget, const cppstring& sDisplayName, bool bAddToRecent);
    virtual bool DoSaveCurrentFile(GDocument& document, GDocument::EFileSaveContext eContext,
                                   bool bStationery, const GFileRef* pTarget, const cppstring& sDisplayName,
                                   bool bShowProgress, bool bClearDirty);
    // --

    // -- Asked from the pages floor up
    virtual GVideoSyncWindow* GetVideoSyncWindow();
    virtual cppstring GetNumberedFooterString(uint64_t nPageNumber, bool bNumberOnly);
    virtual void ClearTopUndo();
    // Whether drawing goes to the printer now.
    virtual bool IsPrinting();
    virtual void SetCursorType(ECursorType eCursor);
    // The accessibility object's sounds; each does nothing (false) without it.
    virtual bool StopAccessibilityThread();
    virtual bool SetToneFrequency(unsigned long nChannel, double fFrequencyHz);
    virtual void StartContinuousToneMeters();
    virtual void PlayAccessibilitySound(ESound eSound);
    // A screen reader's audio feedback is on.
    virtual bool IsAudioFeedback();
    // The main window object's page holder and screen; 1 and empty without it.
    virtual double GetMainWindowScaleFactor();
    virtual bool HasPageHolder();
    virtual GRealRect GetPageHolderClientRect();
    virtual void CalculatePageOffsets();
    // False without a main window object or when its monitor is unknown.
    virtual bool GetMainScreenFrames(GDeviceRect* pFrame, GDeviceRect* pVisible);
    // --
};
