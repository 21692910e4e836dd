#pragma once

#include "Base/GRealRect.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GStdObject.h"
#include "Objects/SMathConstant.h"
#include "Objects/SMathConstantUse.h"
#include "Pages/Types/GDeviceRect.h"
#include "Pages/Types/SPageDlgOptions.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <list>
#include <ostream>
#include <vector>

class GCell;
class GPage;
class GProgressMonitor;
class GDataSet;
class GFileIO;

// What importing another document added: its data sets in file order, and the column its graph plotted
// against (under the ID the column got here; 0 for none). Both empty: nothing was imported.
struct SImportResult
{
    std::vector<uint64_t> m_vDataSetIDs;
    uint64_t m_nBaseColumnID = 0;
};

// The settings exchanged with the file-settings dialog, in the dialog's order.
struct SFileSettings
{
    bool m_bRadians = true;
    int32_t m_nNumDerivativePoints = 7;
    int32_t m_nNumSmoothingPoints = 7;
    bool m_bShowZeroOnToolbar = false;
    bool m_bShowDataMarkOnToolbar = false;
    bool m_bSensorConflictEnabled = true;
    bool m_bShowGraphMatchOnToolbar = false;
    bool m_bGraphMatchUseConstant = true;
    bool m_bGraphMatchUseLinear = true;
    bool m_bGraphMatchUseQuadratic = true;
    uint64_t m_nGraphMatchNumSections = 0;

    bool operator==(const SFileSettings& other) const = default;
};

// The record of the add-page dialog.
struct SAddNewPage
{
    enum EKind : int32_t
    {
        kBlank = 0,
        kStandardDefault = 1,
        kCopyOfCurrent = 2,
    };
    int32_t m_nKind = kBlank;
    SPageDlgOptions m_NewPageOptions;
    // Offered when the user chooses to copy the current page.
    SPageDlgOptions m_CurrentPageOptions;
    // After the current page; false: before it.
    bool m_bAfter = true;
};

class GDocument;

// While it lives, the document's readers take what they read as written by the writer given (a version
// and an application kind), by default this program at its running version: an undo step, a paste or an
// imported file is read in its own writer's forms, whatever file the document was opened from.
class StReadingWrittenBy
{
public:
    explicit StReadingWrittenBy(GDocument* pDocument);
    StReadingWrittenBy(GDocument* pDocument, const cppstring& sVersion, int32_t nCreatorApp);
    ~StReadingWrittenBy();
    StReadingWrittenBy(const StReadingWrittenBy&) = delete;
    StReadingWrittenBy& operator=(const StReadingWrittenBy&) = delete;

private:
    GDocument* m_pDocument;
    cppstring m_sVersion;
    int32_t m_nCreatorApp = -1;
};

// The one open document (object 5), child of the application object from start-up to the end: its pages
// (its children, in page order), the factory of pages and page objects, the file settings, the toolbar
// flags, the math constants, the custom curve fits and the dirty state; it writes and reads its "Document"
// element and repairs documents of the handheld interface and of the sibling analysis application.
//
// Sources by concern: GDocument.cpp (members, settings, messages, factory, queries), GDocumentPages.cpp,
// GDocumentMathConstants.cpp, GDocumentRepairs.cpp, GDocumentFile.cpp (the element) and GDocumentData.cpp
// (the data half of writing, file versions).
class GDocument : public GStdObject
{
public:
    // What a write of the document is for; the writers read it.
    enum EFileSaveContext : int32_t
    {
        kSaveContextSave = 0,
        kSaveContextAutoSave = 1,
        kSaveContextHandheldTransfer = 2,
        kSaveContextUndo = 3,
    };

    // With bMakeFirstPage the document starts with one shown page and its window's title.
    explicit GDocument(GStdObject* pParent, bool bMakeFirstPage = false);
    ~GDocument() override;

    // The application object's document, or null.
    static GDocument* GetCurrentDocument();

    // A new page, or a page object with its view in the parent's page view; null for other types. The new
    // object is not put into the parent's children: the caller does that.
    static GStdObject* FactoryCreate(EStdObjectType eType, GStdObject* pParent);

    // The document's own messages; what it does not handle goes to the base object and then, while there
    // is a current page, to the pages in page order until one answers.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    // The window's file name becomes blank and the title is shown.
    bool OSInitialize() override;

    // -- File settings. The angle unit is the formula engine's process-wide flag.
    void ResetFileSettings();
    void DoFileSettings();
    SFileSettings GetFileSettings() const;
    bool IsRadians() const;
    void SetRadians(bool bRadians);
    // Counts are clamped to the first and last entries of the formula engine's smoothing-points table.
    void SetNumDerivativePoints(int32_t nPoints);
    void SetNumSmoothingPoints(int32_t nPoints);
    int32_t GetNumDerivativePoints() const { return m_nNumDerivativePoints; }
    int32_t GetNumSmoothingPoints() const { return m_nNumSmoothingPoints; }
    // Automatic: put there by the system, so that it can be taken away again.
    void SetShowZeroOnToolbar(bool bShow, bool bAutomatic);
    void SetShowDataMarkOnToolbar(bool bShow, bool bAutomatic);
    // Whether the acquisition manager may set up columns, graphs and meters by itself.
    bool IsAutomaticEnabled() const;
    void CreateNewSessionInfo(bool bUnused);
    void AppendCustomCurveFit(const cppstring& sEquation, const cppstring& sDescription);
    void ClearCustomCurveFits();
    // For documents of the sibling analysis application's version 4 only: the screen and page now in use.
    void SetPageLayoutDefaults();
    // Asked before quitting: false while firmware is updated, a collection is kept or the user cancels.
    bool OKToQuit();

    // -- Queries over every page, in page order.
    std::vector<uint64_t> GetDeepOfType(EStdObjectType eType) const;
    // The first page holding the object at any depth; 0 for none.
    uint64_t GetPageForObject(uint64_t nID) const;
    void DeleteGUIObjects(const std::vector<uint64_t>& vIDs);
    void DeleteVideoForDataSet(uint64_t nDataSetID);

    // -- Pages: the children, in page order (GDocumentPages.cpp).
    // The page at the index; the first page for any larger index; null without pages.
    GPage* GetPageByIndex(uint64_t nIndex) const;
    GPage* GetCurrentPage() const;
    uint64_t GetCurrentPageID() const;
    // One-based; the page count + 1 for an ID that is no page's.
    int64_t GetPageNumber(uint64_t nPageID) const;
    // The page's name in the page selector, numbered from the index given.
    cppstring GetPageDisplayString(uint64_t nIndex) const;
    // A page of the main window's available page size, not yet among the pages.
    GPage* CreatePage();
    // Appends a new page, makes it the current page and shows it; sends nothing.
    void CreateDummyFirstPage();
    // An index of -1 or past the pages is ignored. With notify, the old page hides and the new one shows,
    // announced before and after.
    void SetCurrentPageIndex(uint64_t nIndex, bool bNotify);
    void DoGoToPage(const int32_t* pIndex);
    void AddNewPage();
    // The last page cannot be deleted.
    void DoDeleteCurrentPage();
    // Fits every page to the main window's page view; nothing while an open's pages await their fit.
    void UseEntireWindow();
    // The page area of the main window in inches, as UseEntireWindow sizes the pages; empty without one.
    GRealRect GetWindowPageBounds() const;
    void FitObjectsIntoPossibleResizedWindow(const GRealRect& oldPageBounds);
    void AllPageTablesToRestoredSize();
    void AllPageTablesRevertToMax();

    // -- Changes and undo snapshots.
    // Becoming clean marks every undo and redo step as one that makes the document dirty again.
    void SetDirty(bool bDirty);
    // Ends the edits of the current page's objects that want that (and starts them again afterwards) and
    // writes the snapshot; the data and its cells come with the data world's document elements.
    // The cells of the columns, in the data world's column order, kept beside the snapshot's text.
    using CellMatrix = std::vector<std::vector<GCell>>;
    // The snapshot (GDocumentUndo.cpp): pages, optionally the data (its cells into the matrix), the
    // sources, the selection, the math constants, the sensors' units and the trigger.
    void CreateUndo(std::wostream* pOut, CellMatrix* pCellMatrix, bool bWithData, bool bHandleEditActive);
    // Replaces the document's content by the snapshot; the document's own settings stay.
    void RestoreUndo(std::wistream* pIn, CellMatrix* pCellMatrix, bool bWithData, bool bNotifyAcquisition);
    // Platform half: the title shows the file name or the default name, and the edited mark.
    void OSSetFileName(const cppstring& sFileName);
    void OSUpdateUserFileNameDisplay();

    // -- The "Document" element (GDocumentFile.cpp).
    void WriteToVODEStream(std::wostream* pOut) override;
    void WriteMathConstants(std::wostream* pOut);
    // One constant's elements (GDocumentMathConstants.cpp), which a copy onto the clipboard writes too.
    static void WriteMathConstant(std::wostream* pOut, const SMathConstant& constant);
    // The significant digits a saved document keeps of every number its stream writes (GDocument.cpp).
    static std::streamsize GetFileNumberPrecision();
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // The element, then the pages finish their layering and the current page redraws.
    void ReadFromFile(GFileIO& reader) override;
    // The reader's record of the constant being read, back to its first-use values; a document read
    // starts with it so that no file inherits another file's fields.
    static void ResetPendingMathConstant();

    // -- Data in documents (GDocumentData.cpp).
    // The data half of a write: the data world writes its data sets, without their cells unless asked.
    void WriteDataToVODEStream(std::wostream* pOut, bool bWithCells);
    // Whether the file read is older than the version given for the program that wrote it (this
    // program's smaller sibling, this program, the sibling analysis application); false without a
    // version or for other writers.
    bool FileVersionOlderThan(const cppstring& sSmallerSibling, const cppstring& sTallyscope,
                              const cppstring& sSiblingAnalysis) const;
    bool FileVersionAtLeast(const cppstring& sSmallerSibling, const cppstring& sTallyscope,
                            const cppstring& sSiblingAnalysis) const;
    // The version the readers of older forms compare with: the file's, but the running program's for a
    // file this program wrote before its version came above every reader's threshold.
    cppstring GetReadersFileVersion() const;
    // The context of the write in progress, ordinary without a document.
    static EFileSaveContext GetCurrentSaveContext();
    // The file whose folder the relative paths of a write start from: the file a save is writing, else the
    // document's own.
    cppstring GetPathOfFileWritten() const
    {
        return m_sFileBeingWritten.empty() ? m_FileRef.GetFilePath() : m_sFileBeingWritten;
    }

    // -- Math constants (GDocumentMathConstants.cpp). Lookups by name use the last constant of that name;
    // changes the first.
    void SetMathConstantPI();
    bool GetMathConstant(const cppstring& sName, SMathConstant* pConstant) const;
    int64_t GetMathConstantIndex(const cppstring& sName) const;
    // False only for π at position 0; a position past the end throws std::out_of_range.
    static bool IsConstantUserDeletable(const std::vector<SMathConstant>* pConstants, std::size_t nIndex);
    void SetMathConstant(const cppstring& sName, double fValue, double fIncrement, const cppstring& sUnits);
    // Appends under a name no constant has yet; the name used.
    cppstring AddMathConstant(cppstring sName, double fValue, double fIncrement, const cppstring& sUnits);
    // The first user-parameter name no constant has.
    cppstring GetPhotogateConstantName() const;
    // Drops the user-parameter constants no calculation uses and renames the rest in sequence.
    void DeleteUnusedPhotogateConstants();
    static std::vector<cppstring> GetUserParameterNames();
    void DoEditMathConstants();

    // -- Repairs of documents of other applications (GDocumentRepairs.cpp).
    void CleanupTrekpadDifferences(const cppstring& sFileName);
    void FixupPMMBLIssues();
    void FixupLatestDataSettingsPM4();
    void FixupGraphLayoutIssues();
    void FixupColumnNames(GDataSet* pDataSet);
    static void PlacePM4Objects();

    // -- Opening (GDocumentOpen.cpp).
    // A tag the version pre-check looks for, with what it found.
    struct TagOfInterest
    {
        explicit TagOfInterest(ETagType eTag);
        ETagType m_eTag;
        bool m_bFound = false;
        cppstring m_sContent;
    };
    // True when the open went through (also when the user kept a running collection, and when an
    // unreadable file gave way to a new document); false when nothing was opened.
    bool OpenFile(const GFileRef* pFileRef, bool bAtStartup, const cppstring& sDisplayName,
                  bool bAddToRecent);
    // Whether the file (its stream open for reading) may be read by this program's version.
    static bool PreCheckVersion(GFileRef* pFileRef);
    static void PrereadTags(GFileIO& reader, ETagType eStopTag, std::vector<TagOfInterest>& vInterests);
    // Empties the document and everything it holds.
    void ClearCurrentFile();
    bool IsFileLoaded() const;
    cppstring GetUserFileName() const;

    // -- Saving (GDocumentSave.cpp). A file is replaced only by a document written whole.
    // False when the user cancelled the save panel or the document could not be saved.
    bool SaveFileAs(EFileSaveContext eContext, EFileType eFileType, const GFileRef* pTarget,
                    const cppstring& sDisplayName, bool bAddToRecent);
    // Whether the document was written (to the target, or after a failure where the user then chose).
    bool DoSaveCurrentFile(EFileSaveContext eContext, bool bStationery, const GFileRef* pTarget,
                           const cppstring& sDisplayName, bool bShowProgress, bool bClearDirty);
    void SaveAsStationery();

    // -- Importing another document's data sets and calculated columns (GDocumentImport.cpp).
    SImportResult OnFileImportTallyscope(EFileType eFileType, const GFileRef* pFileRef, bool bUnused,
                                         bool bRecordUndo, bool bKeepColors);

    // -- Printing (GDocumentPrint.cpp).
    // True for OK: the options are stored in the preferences.
    bool OnFilePrintOptions();
    void OnFilePrint(bool bAskForOptions);
    void OnFilePrintTableData();
    void OnFilePrintGraph();
    // Platform half: the options first when asked, then the document to the print layer.
    void OSOnFilePrint(bool bAskForOptions);

    // A fatal assertion from "GDocument", shared by the document's sources.
    static void AssertDocument(bool bCondition, const char* pFunction, int32_t nLine,
                               const wchar_t* pMessage = L"");

    // -- Members, in the order of the document's table.
    cppstring m_sFileVersion;
    cppstring m_sRequiredVersion;
    cppstring m_sFileName;
    cppstring m_sFileIDString;
    cppstring m_sAbsoluteVersion;
    int32_t m_nNumDerivativePoints = 7;
    int32_t m_nNumSmoothingPoints = 7;
    bool m_bShowZeroOnToolbar = false;
    bool m_bShowDataMarkOnToolbar = false;
    bool m_bShowGraphMatchOnToolbar = false;
    bool m_bGraphMatchUseConstant = true;
    bool m_bGraphMatchUseLinear = true;
    bool m_bGraphMatchUseQuadratic = true;
    uint64_t m_nGraphMatchNumSections = 0;
    // A template that is not written back.
    bool m_bStationery = false;
    cppstring m_sCreationDateTime;
    // Stored only.
    int32_t m_nMathType = 0;
    bool m_bAllowOptionsDialogs = true;
    bool m_bAllowAutoCurveFit = true;
    bool m_bSensorConflictEnabled = true;
    std::vector<SMathConstant> m_vMathConstants;
    std::vector<cppstring> m_vCustomCurveFits;
    // Always as long as the equations.
    std::vector<cppstring> m_vCustomCurveFitDescriptions;
    // The all-ones value until the first page exists.
    uint64_t m_nCurrentPageIndex = ~uint64_t(0);
    GFileRef m_FileRef;
    bool m_bDirty = false;
    bool m_bOpenedAtStartup = false;
    bool m_bStartupReadOnly = false;
    bool m_bOpenedByUser = false;
    EFileSaveContext m_nSaveContext = kSaveContextSave;
    // Set only while a save runs with a user decimal separator other than a point.
    bool m_bCommaDecimalWhileSaving = false;
    // The file a save is writing, while it writes; a first save or Save As has not made it the
    // document's own yet.
    cppstring m_sFileBeingWritten;
    int32_t m_nCreatorOS = 0;
    // The writer of the file read last (EAppType); -1 for none.
    int32_t m_nCreatorApp = -1;
    uint8_t m_nAutoscaleMode = 0;
    bool m_bForceAutomatic = false;
    GRealRect m_PageBounds;
    // The screen the document being read was saved on, in pixels; empty when not known.
    GDeviceRect m_ScreenResolution{0, 0, 0, 0};
    uint64_t m_nEditActiveTableID = 0;
    uint64_t m_nEditActiveRow = ~uint64_t(0);
    uint64_t m_nEditActiveColumnID = 0;
    bool m_bZeroOnToolbarAutomatic = false;
    bool m_bDataMarkOnToolbarAutomatic = false;
    // Set before a file is read; a column that carries its live-readout setting clears it.
    bool m_bTurnOnLiveReadouts = false;
    cppstring m_sApplicationBuildDateTime;
    // Inverted by every "FileCoherence" read: false after a file cut off between its two copies.
    bool m_bFileCoherent = true;
    // Shown while a document is written; the columns advance it by their cells.
    GProgressMonitor* m_pProgressMonitor = nullptr;
    cppstring m_sLastOpenFolder;
    cppstring m_sLastSaveFolder;
    // While set, nothing is recorded for undo.
    bool m_bRestoringUndo = false;
    cppstring m_sSessionID;
    cppstring m_sSessionFileName;
    // The columns read from a document of the sibling analysis application's version 4, in file order.
    std::list<uint64_t> m_lPM4ColumnIDs;
    // --
    // The screen the document being read was saved on, in pixels; empty when not known.
    GDeviceRect m_SavedScreenRect{0, 0, 0, 0};
    // A problem a reader met in the file being opened (the last one); told to the user after opening.
    cppstring m_sFileParsingProblem;

private:
    enum class ESaveOutcome
    {
        kFailed,
        kWritten,
        // The target could not be written, and the user saved the document elsewhere.
        kWrittenElsewhere,
    };
    ESaveOutcome SaveDocument(EFileSaveContext eContext, bool bStationery, const GFileRef* pTarget,
                              const cppstring& sDisplayName, bool bShowProgress, bool bClearDirty);
    // The save's steps after the edited objects were deactivated: the checks of the target, then the
    // write.
    ESaveOutcome SaveInto(EFileSaveContext eContext, GFileRef& target, const cppstring& sDisplayName,
                          bool bShowProgress, bool bClearDirty);
    // The tables and the edited objects as they were before the save, whatever ended it.
    void RestoreAfterSave(const std::vector<uint64_t>& vDeactivated);
    ESaveOutcome WriteDocument(GFileRef& target, const cppstring& sDisplayName, bool bShowProgress,
                               bool bClearDirty);
    // The save offered before quitting, opening or File New.
    bool SaveForQuitOrOpen();
    void ReportOpenFailure(const GFileRef& fileRef);
    // Runs a read: out of memory ends the program after its report, a bad exception is shown and reading
    // ends.
    static void ReadReportingExceptions(const std::function<void()>& read);
    bool ReadOpenedFile(GFileRef& fileRef, bool bAtStartup, cppstring sDisplayName, bool bAddToRecent);
    void FinishOpening(GFileRef& fileRef, bool bAtStartup, const cppstring& sDisplayName);
    bool HandleUnreadableFile(GFileRef& fileRef, bool bAtStartup);

    // From the clearing before a read until the pages read are fitted from the saved page: their objects
    // lie as they were saved, not as their pages' bounds say.
    bool m_bPagesAwaitFit = false;
};
