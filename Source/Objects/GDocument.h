#pragma once

#include "FileFormat/GFileRef.h"
#include "Objects/GStdObject.h"
#include "Objects/SMathConstant.h"
#include "Pages/GDeviceRect.h"

#include <cstdint>
#include <list>
#include <ostream>
#include <vector>

class GPage;
class GProgressMonitor;

// The one open document (object 5): so far its pages, the factory of pages and page objects, its dirty
// flag, its math constants, its angle unit and the point counts of derivatives and smoothing.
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

    explicit GDocument(GStdObject* pParent);
    ~GDocument() override;

    // The application object's document, or null.
    static GDocument* GetCurrentDocument();

    // A new page, or a page object with its view in the parent's page view; null for other types. The new
    // object is not put into the parent's children: the caller does that.
    static GStdObject* FactoryCreate(EStdObjectType eType, GStdObject* pParent);

    // The base object's answer when it has one, else the pages' in page order until one answers.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // -- Pages: the children, in page order.
    // The page at the index; the first page for any larger index; null without pages.
    GPage* GetPageByIndex(uint64_t nIndex) const;
    GPage* GetCurrentPage() const;
    // A page of the main window's available page size, not yet among the pages.
    GPage* CreatePage();
    // Appends a new page and makes it the current page.
    void CreateDummyFirstPage();

    // -- Changes and undo snapshots.
    // Becoming clean marks every undo and redo step as one that makes the document dirty again.
    void SetDirty(bool bDirty);
    // Ends the edits of the current page's objects that want that (and starts them again afterwards) and
    // writes the snapshot; the data and its cells come with the data world's document elements.
    void CreateUndo(std::wostream* pOut, bool bWithData, bool bHandleEditActive);

    // -- Data in documents (GDocumentData.cpp). The document's own element comes with the document format;
    // so far it reads the data sets and the file's creator, version and ID.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // The data half of a write: the data world writes its data sets, without their cells unless asked.
    void WriteDataToVODEStream(std::wostream* pOut, bool bWithCells);
    // Whether the file read is older than the version given for the program that wrote it (this
    // program's smaller sibling, this program, the sibling analysis application); false without a
    // version or for other writers.
    bool FileVersionOlderThan(const cppstring& sSmallerSibling, const cppstring& sTallyscope,
                              const cppstring& sSiblingAnalysis) const;
    bool FileVersionAtLeast(const cppstring& sSmallerSibling, const cppstring& sTallyscope,
                            const cppstring& sSiblingAnalysis) const;
    // The context of the write in progress, ordinary without a document.
    static EFileSaveContext GetCurrentSaveContext();
    // --

    // -- Math constants. Lookups by name use the last constant of that name.
    void SetMathConstantPI();
    bool GetMathConstant(const cppstring& sName, SMathConstant* pConstant) const;
    int64_t GetMathConstantIndex(const cppstring& sName) const;

    // -- File settings. The angle unit is the formula engine's process-wide flag.
    bool IsRadians() const;
    void SetRadians(bool bRadians);
    // Counts are clamped to the first and last entries of the formula engine's smoothing-points table.
    void SetNumDerivativePoints(int32_t nPoints);
    void SetNumSmoothingPoints(int32_t nPoints);
    int32_t GetNumDerivativePoints() const { return m_nNumDerivativePoints; }
    int32_t GetNumSmoothingPoints() const { return m_nNumSmoothingPoints; }

    // The all-ones value until the first page exists.
    uint64_t m_nCurrentPageIndex = ~uint64_t(0);
    bool m_bDirty = false;
    EFileSaveContext m_nSaveContext = kSaveContextSave;
    // While set, nothing is recorded for undo.
    bool m_bRestoringUndo = false;
    // Set only while a save runs with a user decimal separator other than a point.
    bool m_bCommaDecimalWhileSaving = false;
    int32_t m_nNumDerivativePoints = 7;
    int32_t m_nNumSmoothingPoints = 7;
    std::vector<SMathConstant> m_vMathConstants;

    // -- What the data's readers and writers use of the file.
    // The version text of the program that wrote the file read last.
    cppstring m_sFileVersion;
    cppstring m_sFileIDString;
    // The writer of the file read last (EAppType); -1 for none.
    int32_t m_nCreatorApp = -1;
    // Set before a file is read; a column that carries its live-readout setting clears it.
    bool m_bTurnOnLiveReadouts = false;
    // Shown while a document is written; the columns advance it by their cells.
    GProgressMonitor* m_pProgressMonitor = nullptr;
    // The columns read from a document of the sibling analysis application's version 4, in file order.
    std::list<uint64_t> m_lPM4ColumnIDs;
    // --
    // The screen the document being read was saved on, in pixels; empty when not known.
    GDeviceRect m_SavedScreenRect{0, 0, 0, 0};

    // -- Platform half (Source/Platform/GDocumentLinux.cpp): the main window's title.
    // The blank file name, then the title; runs once when the document is made.
    bool OSInitialize() override;
    // The title becomes the path's last component, or the default file name for an empty one.
    void OSSetFileName(const cppstring& sName);
    // The title from the file (the default name while none exists) and the edited mark from the changed
    // flag; nothing without an application object or main window object.
    void OSUpdateUserFileNameDisplay();
    // The file the document was read from and is saved to.
    GFileRef m_FileRef;
    // --
};
