#pragma once

#include "Base/QBXTypes.h"
#include "Data/GMetadataObject.h"
#include "Data/SDataSetOptions.h"
#include "Objects/GStdObject.h"
#include "Pages/Types/ECursorType.h"

#include <cstdint>
#include <vector>

class GColumn;
class GFunctionModel;
class GQBXData;
struct SCalcColumnMultiDlgOptions;
struct SDevicePoint;

// The data of message 100: a name to look up and the ID found for it (left as it was when nothing has
// that name).
struct SObjectIDByName
{
    uint64_t m_nID = 0;
    cppstring m_sName;
};

// A data set (type 72): one run of data, owner of its columns and function models in the order they
// were added (new children always go to the end). Names of its data objects are unique within it; it
// chooses the colour and point-marker style of each new column and sorts, clears and erases rows
// across its columns. Lookups walk the children and compare whole names, case-sensitively.
class GDataSet : public GStdObject
{
public:
    // The parent is the data world; the creator adds the set to the data world's list.
    explicit GDataSet(GStdObject* pParent);
    ~GDataSet() override;

    // -- Slots of the object tree.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    bool IsDraggable() override;
    // Only lists of data-object IDs, wherever they are dropped.
    bool CanAcceptDataType(EDataType eType, const SRealPoint& point) override;
    // Takes empty copies of the dropped columns and function models (a dropped data set stands for all
    // its children), with one undo step.
    bool AcceptDragData(EDataType eType, void* pData, const SRealPoint& point) override;
    // Platform half: the cursor over a data set while something is dragged onto it.
    virtual ECursorType OSGetCursorForDrop(const SDevicePoint& point, bool bOption);
    // The data world's and the data sets' way with a message they do not handle themselves: the tree's
    // own handling, then, unless that answered, the children in order until one answers. Undo and redo
    // stay with the tree's handling.
    static int64_t PassTreeMessage(GStdObject& object, GMsg::EMessage eMessage, void* pData);
    // --

    // -- Names. Stores the name and broadcasts message 91.
    void SetName(const cppstring& sName);
    const cppstring& GetName() const { return m_sName; }
    // Stores the number and broadcasts message 644.
    void SetPosition(int32_t nPosition);
    int32_t GetPosition() const { return m_nPosition; }
    // The base (the data-object text for an empty one, separators made blank) or, while a child data
    // object holds that, the base, a space and a number from 2; sFreeName counts as not taken.
    cppstring GetUniqueDataObjectName(const cppstring& sBase, const cppstring& sFreeName) const;
    // --

    // -- Lookups; not found gives null, 0 or an empty text.
    // The first child data object with exactly that name.
    GQBXData* GetDataObject(const cppstring& sName) const;
    // The descendant with that ID when it is a data object.
    GQBXData* GetDataObject(uint64_t nID) const;
    cppstring GetDataObjectName(uint64_t nID) const;
    GColumn* GetColumn(const cppstring& sName) const;
    GColumn* GetColumn(uint64_t nID) const;
    GFunctionModel* GetFunctionModel(const cppstring& sName) const;
    GFunctionModel* GetFunctionModel(uint64_t nID) const;
    // The first column whose name with units equals the text.
    GColumn* GetColumnWithUnits(const cppstring& sNameWithUnits) const;
    // The columns in order; calculated ones only with bWithCalculated.
    std::vector<uint64_t> GetColumnIDs(bool bWithCalculated) const;
    // Every column, calculated ones too, in the order of GetColumnIDs.
    std::vector<GColumn*> GetColumnPtrs() const;
    // The n-th column, calculated ones counted.
    GColumn* GetColumnByIndex(uint64_t n) const;
    // One name per column: the full name (data set, separator, name) and/or the name with units.
    std::vector<cppstring> GetColumnNames(bool bFullName, bool bWithUnits) const;
    // The first column with that match tag; an empty tag finds the first column without one.
    uint64_t GetColumnIDByMatchTag(const cppstring& sTag) const;
    // By match tag, else (time and row index) by the resource name.
    uint64_t GetTimeColumnID() const;
    uint64_t GetRowIndexColumnID() const;
    uint64_t GetWavelengthColumnID() const;
    // The time column, else the first events-with-entry column, else the first column.
    uint64_t GetPrimaryColumnID() const;
    std::vector<uint64_t> GetNonUserCreatedColumns() const;
    uint64_t GetNumColumnsByDataSource(uint64_t nSourceID) const;
    // The column with the most cells (a later one wins a tie); without bAll user-editable columns take no
    // part.
    GColumn* GetLongestColumn(bool bAll) const;
    // No function model and no column cell with a text.
    bool IsEmpty() const;
    // Not FFT, histogram, hidden or latest, and every column allows deleting.
    bool IsDataSetDeletableByUser() const;
    // The hidden data set of curve-fit models; a missing one is fatal with bMustExist.
    static GDataSet* GetCurveFitDataSet(bool bMustExist);
    static GDataSet* GetOrCreateCurveFitDataSet();
    // --

    // -- Adding and removing children; every child added takes a name unique in the set.
    GColumn* AddNewColumn();
    // A new manual column; null when the data world makes none.
    GColumn* AddNewColumn(const cppstring& sName);
    GColumn* AddNewColumn(const cppstring& sName, const cppstring& sShortName, const cppstring& sUnits,
                          bool bProtected, bool bUserEditable);
    // Adopts the column, which follows the latest run's thick lines and, with bChooseColor, gets a colour
    // and point-marker style.
    GColumn* AddNewColumn(GColumn* pColumn, bool bChooseColor);
    GFunctionModel* AddNewFunctionModel(const cppstring& sName);
    // Adopts the model with a unique name and short name; with bChooseColor the colour of its place.
    GFunctionModel* AddNewFunctionModel(GFunctionModel* pModel, bool bChooseColor);
    // Adopts any data object under a unique name.
    void AddGData(GQBXData* pData);
    // Empty copies of other sets' columns and function models (calculated columns and own children are
    // passed over); the IDs become the new objects'. 0, or -1 without IDs or application object.
    int64_t AddNewSimilarDataObjects(std::vector<uint64_t>* pIDs, bool bRecordUndo);
    // Copies of the other set's children, with their cells when asked; false when not every child could
    // be copied.
    bool CopyColumnsFromDataSet(GDataSet* pOther, bool bCopyCells);
    void MoveColumnToFront(uint64_t nID);
    // Deletes the first child of that name, unless it is a column the user may not delete.
    void DeleteDataObject(const cppstring& sName);
    // Sets the colour and point-marker style of a new column; it need not be a child yet.
    void ChooseColumnColor(GColumn* pColumn);
    // A new calculated column and its source, from the default calculated-column record with these
    // texts or from a record (GDataSetCalcColumns.cpp).
    GColumn* AddNewCalcColumn(const cppstring& sName, const cppstring& sShortName, const cppstring& sUnits,
                              const cppstring& sEquation);
    GColumn* AddNewCalcColumn(SCalcColumnMultiDlgOptions options);
    // --

    // -- Rows and cells.
    // Every column loses its cells and its live value.
    void ClearAllColumnData();
    void DeleteAllCells();
    // Reorders the listed columns by the key column's cells; unstable, so equal keys may swap.
    void Sort(uint64_t nKeyColumnID, const std::vector<uint64_t>& vColumnIDs, bool bAscending);
    // Blanks the time of every row whose cell in the column holds exactly the number; the rows changed.
    uint64_t EraseTimeForColAndValue(uint64_t nColumnID, double fValue);
    // Clears the row in the listed columns and, with bDeleteEmptyRow, removes it from every column when no
    // column but the time column keeps a valid cell there.
    void DeleteRowDataAtIndexForColumns(uint64_t nRow, const std::vector<uint64_t>& vColumnIDs,
                                        bool bDeleteEmptyRow, bool bWithCalculated);
    // --

    // -- Event marks and tags, kept by the metadata object (GDataSetDocument.cpp).
    uint64_t AddMetadataElement(const GMetadataElement& element);
    uint64_t AddMetadataElement(uint64_t nRowIndex, const std::vector<uint64_t>& vColumnIDs, bool bIsMark);
    bool ReplaceMetadataElementbyKey(uint64_t nKey, const GMetadataElement& element);
    // An element removed makes the document's graphs revalidate.
    bool DeleteMetadataElement(uint64_t nKey);
    GMetadataObject& GetMetadata() { return m_Metadata; }
    const GMetadataObject& GetMetadata() const { return m_Metadata; }
    // --

    // -- Options record and document element (GDataSetDocument.cpp).
    SDataSetOptions GetDataSetOptions();
    // A name another data set holds becomes the data world's unique form of it.
    void SetDataSetOptions(const SDataSetOptions& options);
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // --

    // The name of the curve-fit functions' data set.
    static inline const cppstring k_sCurveFitDataSetName{L"&&^% CurveFitFunctions %^&&"};
    // Shown as the plain arrow.
    static constexpr ECursorType kDropCursor = static_cast<ECursorType>(29);

    // -- Fields, in declaration order; the nine flags are one run.
    cppstring m_sName;
    cppstring m_sComments;
    cppstring m_sSourceName;
    // False for hidden sets such as the curve-fit functions.
    bool m_bShownInDataBrowser = true;
    bool m_bHistogram = false;
    bool m_bFFT = false;
    // The run collection writes into.
    bool m_bLatest = false;
    // Made automatically, not by the user; removed again, still empty, when real data arrives.
    bool m_bAutoCreated = false;
    bool m_bStoredRun = false;
    bool m_bPrediction = false;
    bool m_bVideoAnalysis = false;
    bool m_bGraphMatch = false;
    GMetadataObject m_Metadata;
    int32_t m_nPosition = 0;
    // --

    // Each data set made takes the next number; deleting data sets never lowers it.
    static int32_t s_nPositionCounter;
};
