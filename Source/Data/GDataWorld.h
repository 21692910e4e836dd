#pragma once

#include "Base/SRealPoint.h"

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Base/SStdIDPair.h"
#include "Objects/GStdObject.h"
#include "Pages/Types/EPointProtectorStyle.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <list>
#include <vector>

class GColumn;
class GDataSet;
class GFileRef;
class GFunctionModel;
class GQBXData;

// The data world (object 6): the root of all data, parent of every data set in the order they were added
// (new ones always go to the end, under a name no other data set has); made first among the application
// object's core objects. Everything that looks for data comes here: by ID, by plain or qualified name
// ("set|object", split at the first separator) and by name with units. Nothing is indexed: each lookup
// walks the tree, each list is built afresh.
//
// Sources by concern: GDataWorldSnapshot.cpp (the auto-save's column snapshot), GDataWorld.cpp (lifetime,
// lookups, ID lists, the data as a whole), GDataWorldNames.cpp (name lists, unique names, renaming, moving
// columns, colours and styles), GDataWorldMessages.cpp (messages, new data sets, showing and hiding),
// GDataWorldTracePoints.cpp (plottable points of traces), GDataWorldColumnCommands.cpp and
// GDataWorldDeleteCommands.cpp (the data commands), GDataWorldExport.cpp (text exports) and
// GDataWorldPaste.cpp (copy and paste as markup).
class GDataWorld : public GStdObject
{
public:
    explicit GDataWorld(GStdObject* pParent);
    ~GDataWorld() override;

    // Handles the data commands it knows and passes every other message to the data sets in order until
    // one answers non-zero.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // -- Lifetime and factory.
    // Destroys every data set with its columns and function models.
    void DestroyDataWorld();
    // A new, empty column (75), function model (74) or data set (72), not yet on any child list; null for
    // other types.
    static GStdObject* FactoryCreate(EStdObjectType eType, GStdObject* pParent);
    // --

    // -- Single lookups; a missing object gives null, 0, -1 or an empty text.
    // The object with that ID when it is a data set (or column), sought among the descendants first,
    // then among all objects.
    GDataSet* GetDataSet(uint64_t nDataSetID) const;
    GDataSet* GetDataSet(const cppstring& sName) const;
    uint64_t GetDataSetID(const cppstring& sName) const;
    int64_t GetDataSetIndex(uint64_t nDataSetID) const;
    uint64_t GetLatestDataSetID() const;
    // A data object below the data world only.
    GQBXData* GetDataObject(uint64_t nID) const;
    GDataSet* GetDataSetByDataObjectID(uint64_t nID) const;
    GColumn* GetColumn(uint64_t nColumnID) const;
    GFunctionModel* GetFunctionModel(uint64_t nID) const;
    // A plain name, or a qualified one whose data set does not exist, finds the object in the earliest
    // data set that has one; a qualified name of an existing data set looks in that one only.
    GQBXData* GetDataObject(const cppstring& sName) const;
    GQBXData* GetDataObject(const cppstring& sSetName, const cppstring& sObjectName) const;
    GQBXData* GetDataObject(uint64_t nSetID, const cppstring& sObjectName) const;
    // As the matching GetDataObject, when the object found is of that class.
    GColumn* GetColumn(const cppstring& sName) const;
    GColumn* GetColumn(const cppstring& sSetName, const cppstring& sName) const;
    GFunctionModel* GetFunctionModel(const cppstring& sName) const;
    GFunctionModel* GetFunctionModel(const cppstring& sSetName, const cppstring& sName) const;
    // The data object's ID, else the data set's of that name.
    uint64_t GetChildID(const cppstring& sName) const;
    GColumn* GetColumnWithUnits(const cppstring& sNameWithUnits) const;
    GColumn* GetColumnWithUnits(const cppstring& sSetName, const cppstring& sNameWithUnits) const;
    cppstring GetColumnName(uint64_t nID) const;
    cppstring GetColumnShortName(uint64_t nID) const;
    cppstring GetColumnUnits(uint64_t nID) const;
    // Black with index 0 for no column.
    SColor GetColumnColorByID(uint64_t nID) const;
    bool ColumnWithNameExists(const cppstring& sName) const;
    bool ColumnsDataSetIncludesNamedColumn(uint64_t nColumnID, const cppstring& sName) const;
    // At least two data sets have a column of that name with units.
    bool IsNameInMultipleDataSets(const cppstring& sNameWithUnits) const;
    // The cell the data table that is the current page's target edits in place, as the table tells it;
    // false with row -1 and column 0 when no such table edits one.
    bool GetIndexAndColumnOfEditedCell(unsigned long* pRow, unsigned long* pColumnID) const;
    // --

    // -- The auto-save's column snapshot (GDataWorldSnapshot.cpp): the cells of every non-empty,
    // non-calculated column as records of the full name (32-bit characters and a 0) and the column's
    // cells, with no header and no count. Writing answers true only when a column was written and every
    // write succeeded. Reading gives each record to the column of exactly that full name and answers true
    // when the file ends cleanly after a record; an empty file, a name the document lacks, or a damaged
    // or cut record stops it with false, the columns read before keeping their cells and the name of the
    // record it stopped at in *pStoppedAt.
    bool SaveColumnsAsBinaryData(FILE* pFile);
    bool ReadColumnsAsBinaryData(FILE* pFile, cppstring* pStoppedAt = nullptr);
    // --

    // -- Lists of IDs, data set by data set in child order.
    std::vector<uint64_t> GetDataSetIDs() const;
    // The base name is the name before a last blank that is followed by a whole number.
    std::vector<uint64_t> GetDataSetIDsByBaseName(const cppstring& sBase) const;
    // Shown in the data browser, and neither FFT nor histogram output.
    std::vector<uint64_t> GetNormalDataSetIDs() const;
    std::vector<uint64_t> GetAddColumnDataSetIDs() const;
    // Every column child of every data set.
    std::vector<uint64_t> GetColumnIDs() const;
    // Every column (function model) below the data world, depth first: undo gives cells back in this
    // order, so it depends on the tree alone.
    std::vector<uint64_t> GetAllColumnIDs() const;
    std::vector<uint64_t> GetAllFunctionModelIDs() const;
    std::vector<GColumn*> GetAllColumnPtrs() const;
    // That data set's children of the type (0: every type); empty when no data set has the ID.
    std::vector<uint64_t> GetObjectsInDataSetByType(uint64_t nDataSetID, EStdObjectType eType) const;
    std::vector<uint64_t> GetColumnsInDataSet(uint64_t nDataSetID) const;
    std::vector<uint64_t> GetFunctionModelsInDataSet(uint64_t nDataSetID) const;
    std::vector<uint64_t> GetColumnIDs(const cppstring& sName) const;
    std::vector<uint64_t> GetColumnIDs(const cppstring& sName, const cppstring& sUnits) const;
    std::vector<uint64_t> GetColumnIDsFromNameWithUnits(const cppstring& sNameWithUnits) const;
    // At most one column per data set: the one the data set finds by that name.
    std::vector<uint64_t> FindColumnsByName(const cppstring& sName) const;
    std::vector<uint64_t> GetDataSetsWithNamedChild(const cppstring& sNameWithUnits) const;
    // Each such data set's ID followed by its children's.
    std::vector<uint64_t> GetSetsAndObjectsWithNamedChild(const cppstring& sNameWithUnits) const;
    std::vector<uint64_t> GetValidValueColumnIDs() const;
    // -- Plottable points of traces (x column, y column) (GDataWorldTracePoints.cpp). Rows run to the
    // end of the shorter column; a row counts when each column holds a valid number there, or, in a text
    // column, a valid text, which plots at its row from 1. A time-of-day x column is shifted by its start
    // time less the reference time when that is above 0; a graph's reference time is its stored time. On a
    // graph's log axis a row whose stored number is not above 0 is dropped. A range holds x between its
    // ends in either order, and every x when an end is not finite. Missing columns give empty results and
    // rows of all bits one.
    std::vector<SRealPoint> GetValidPoints(uint64_t nXID, uint64_t nYID,
                                           std::vector<uint64_t>* pRows = nullptr,
                                           uint64_t nGraphID = 0) const;
    // Appends from the first row on; the rows are cleared only when the first row lies inside. Each piece
    // of up to kTracePiece points appended, [first, end) in the points, is handed to fetched at once, while
    // it is fresh in the processor's cache.
    static constexpr std::size_t kTracePiece = 1024;
    void TraceGetValidPoints(uint64_t nXID, uint64_t nYID, uint64_t nFirstRow,
                             std::vector<SRealPoint>* pPoints, std::vector<uint64_t>* pRows,
                             uint64_t nGraphID,
                             const std::function<void(std::size_t, std::size_t)>& fetched = {}) const;
    // The rows the trace queries read, counted for measurements of what a drawing fetches.
    mutable uint64_t m_nTraceRowsRead = 0;
    bool IsCellPairInRange(const GColumn* pX, const GColumn* pY, uint64_t nRow, double fA, double fB,
                           long nReferenceTime) const;
    // The first run of valid rows in range; invalid rows inside it neither end it nor count.
    void GetValidIndexRange(uint64_t nXID, uint64_t nYID, double fA, double fB, uint64_t* pFirst,
                            uint64_t* pLast, long nReferenceTime) const;
    void GetValidIndexRange2Traces(uint64_t nXID, uint64_t nY1ID, uint64_t nY2ID, double fA, double fB,
                                   uint64_t* pFirst, uint64_t* pLast) const;
    // Appends every valid point in range (all runs) and its row to the lists given; neither is cleared.
    void GetValidPointsInRange(std::vector<SRealPoint>* pPoints, uint64_t nXID, uint64_t nYID, double fA,
                               double fB, long nReferenceTime, std::vector<uint64_t>* pRows) const;
    void GetValidPointsInRange2Traces(uint64_t nXID, uint64_t nY1ID, uint64_t nY2ID, double fA, double fB,
                                      std::vector<uint64_t>* pRows) const;
    // The points in [low, high] and, for data that only rises or only falls, a point interpolated at
    // each end.
    void GetValidPointsInRangeWithEndPoints(std::vector<SRealPoint>* pPoints, uint64_t nXID, uint64_t nYID,
                                            double fLow, double fHigh, uint64_t nGraphID) const;
    // The reference time those queries shift a time-of-day base by: the stored time of a Cartesian graph,
    // 0 for any other.
    long GetEndPointReferenceTime(uint64_t nGraphID) const;
    // The same points appended to the list, which is not cleared (a caller keeps a point of its own
    // before them). It also tells, from the same pass, whether any valid x rises and whether any falls
    // from the one before.
    void AppendValidPointsInRangeWithEndPoints(std::vector<SRealPoint>* pPoints, uint64_t nXID, uint64_t nYID,
                                               double fLow, double fHigh, uint64_t nGraphID,
                                               bool* pRising = nullptr, bool* pFalling = nullptr) const;
    // Whether the column's valid numbers never fall from row to row (GColumn::IsSorted); a text column
    // does not count.
    bool IsBaseNonDecreasing(uint64_t nXID) const;
    // Where the points of a finite range of a base whose valid numbers never fall lie (the caller has asked
    // IsBaseNonDecreasing, and nothing has changed since), found by halving: the valid rows of
    // [m_nBeginRow, m_nEndRow) in order, after the start point and before the end point when there are
    // end points, are AppendValidPointsInRangeWithEndPoints' points. False for ends that are no finite
    // numbers and for missing columns.
    struct SOrderedRange
    {
        uint64_t m_nBeginRow = 0;
        uint64_t m_nEndRow = 0;
        long m_nReferenceTime = 0;
        bool m_bEndPoints = false;
        SRealPoint m_Start;
        SRealPoint m_End;
        // The first and the last of all those points, when there are any.
        bool m_bAny = false;
        SRealPoint m_First;
        SRealPoint m_Last;
    };
    bool GetOrderedRange(uint64_t nXID, uint64_t nYID, double fLow, double fHigh, uint64_t nGraphID,
                         SOrderedRange* pRange) const;
    // AppendValidPointsInRangeWithEndPoints for a base whose valid numbers never fall (the caller has
    // asked IsBaseNonDecreasing, and nothing has changed since): the same points, found by halving, so
    // that a range of a long run reads only its own rows. With pFound, only the first and the last
    // point are given (pPoints may be null).
    void AppendValidPointsInRangeOfOrderedBase(std::vector<SRealPoint>* pPoints, uint64_t nXID, uint64_t nYID,
                                               double fLow, double fHigh, uint64_t nGraphID,
                                               SRealPoint* pFirst = nullptr, SRealPoint* pLast = nullptr,
                                               bool* pFound = nullptr) const;
    // Takes the row as the best when its x distance to the target is strictly smaller; answers the signed
    // distance of this row.
    double TestIndexForClosestDataPoint(uint64_t nRow, double fX, double fY, double fTarget, double* pBest,
                                        long nReferenceTime, bool bReportShifted, const GColumn* pXColumn,
                                        SRealPoint* pPoint, uint64_t* pRow) const;
    // The row whose x is nearest the target (halving on a sorted x column); true when a row was tested.
    bool GetClosestDataPoint(const SStdIDPair* pTrace, double fTarget, SRealPoint* pPoint, uint64_t* pRow,
                             long nReferenceTime, bool bReportShifted) const;
    // The x and y extents (minimum, maximum) of the traces' valid points, with error bars when asked and
    // stacked y values when asked; true when any point was seen.
    bool GetValidColumnMinMax(const std::vector<SStdIDPair>& vTraces, SRealPoint* pXRange,
                              SRealPoint* pYRange, bool bXErrors, bool bYErrors, bool bStack,
                              uint64_t nGraphID) const;
    // --

    // The given columns that hold a cell before their trailing empty ones.
    std::vector<uint64_t> GetNonEmptyColumnIDs(const std::vector<uint64_t>& vIDs) const;
    // What the data browser lists: each shown data set followed by all its descendants.
    std::vector<uint64_t> GetExposedDeepChildIDVector(bool bWithFFT, bool bWithHistogram) const;
    // --

    // -- Name lists for menus and dialogs (GDataWorldNames.cpp).
    std::vector<cppstring> GetExposedDataSetNames() const;
    std::vector<cppstring> GetShowableDataSetNames() const;
    // The latest data set only while no collection is under way.
    std::vector<cppstring> GetHideableDataSetNames() const;
    std::vector<cppstring> GetSortableDataSetNames() const;
    // A sole deletable data set is withheld unless a latest data set remains or bAllowLast.
    std::vector<cppstring> GetDeletableDataSetNames(bool bAllowLast) const;
    std::vector<cppstring> GetDataSetNamesWithTime() const;
    uint64_t GetNumExposedDataSets() const;
    // Qualified names when there is more than one normal data set.
    std::vector<cppstring> GetSelectableColumnNames() const;
    // Each column name once, the first column of a name giving its place.
    std::vector<cppstring> GetUniqueColumnNames(bool bAllSets, bool bWithUnits, bool bOnlyDeletable) const;
    std::vector<uint64_t> GetUniqueColumnNameIDs(bool bAllSets, bool bWithUnits, bool bOnlyDeletable) const;
    std::vector<cppstring> GetUniqueNonFFTHistogramColumnNames(bool bWithUnits) const;
    // --

    // -- Pruning the ID lists page objects keep.
    std::list<uint64_t> ValidateIDList(std::list<uint64_t> lIDs) const;
    std::vector<uint64_t> ValidateIDVector(const std::vector<uint64_t>& vIDs) const;
    // Keeps (x, y) pairs whose y exists and whose x is a column, or whose y is a function model.
    std::vector<SStdIDPair> ValidateIDPairVector(const std::vector<SStdIDPair>& vPairs) const;
    // --

    // -- The data as a whole.
    // Every normal data set is empty (also when there is none).
    bool IsEmpty() const;
    uint64_t GetTotalColumnPoints() const;
    // The other data sets of the same kind that hold a column of each of its column names.
    std::vector<uint64_t> GetSimilarDataSets(const uint64_t& nSetID) const;
    // The IDs and every column computed row by row from them, directly or through others.
    std::vector<uint64_t> GetAllDependentColumnIDs(const std::vector<uint64_t>& vIDs) const;
    // Removes the first auto-created data set that is empty and deletable; one per call.
    bool DeleteEmptyAutoCreatedDataSets();
    // After pasted objects were read: filter sources are set up again, and histogram and FFT data sets
    // that no graph of their kind shows are deleted.
    void CleanupAfterPaste();
    // Messages 102, 268, 590 and 180 to the application.
    void UpdateDataSetVisibility(uint64_t nSetID);
    // --

    // -- Names, colours and moves (GDataWorldNames.cpp).
    // The base (the data-set text for an empty one, without separators and double quotes) or, while a
    // data set holds that, the base, a space and a number from 2. The name of pFree counts as not taken.
    cppstring GetUniqueDataSetName(const cppstring& sBase, const GDataSet* pFree = nullptr) const;
    // Renames a data set or data object with one undo step; a refusal is explained in a message box.
    bool ChangeObjectName(const cppstring& sNewName, GStdObject* pObject);
    // A column that meets its name in the target data set takes a unique one, with a message box.
    void MoveColumn(const cppstring& sColumnName, const cppstring& sFromSetName, const cppstring& sToSetName);
    // The least used of the styles 1 to 16, the lowest on a tie.
    EPointProtectorStyle GetDefaultNewPPStyle() const;
    // The colour of the data set's next column and the least used style; nothing without the data set.
    void SetColumnColorAndPPStyle(SColor* pColor, EPointProtectorStyle* pStyle, uint64_t nSetID) const;
    // --

    // -- New data sets, showing and hiding (GDataWorldMessages.cpp).
    // The New Data Set command, with one undo step: a plain data set for the next run, shown expanded in
    // the data browser.
    GDataSet* OnNewDataSet();
    // An auto-created data set with the columns X and Y; its ID.
    uint64_t NewDefaultDataSet();
    uint64_t NewEmptyDataSet();
    // Appended under a unique name; no undo step and no message but the name broadcast.
    GDataSet* AddNewDataSet();
    GDataSet* AddNewDataSet(const cppstring& sName);
    // Adopts a data set made elsewhere with the data world as parent.
    GDataSet* AddNewDataSet(GDataSet* pSet);
    GColumn* AddNewColumn(const cppstring& sSetName, const cppstring& sColumnName);
    void ShowOrHideDataSet(const cppstring& sName, bool bShow, bool bRecordUndo);
    // --

    // -- Column and data-set commands (GDataWorldColumnCommands.cpp): a dialog on an options record, then,
    // after OK only, one undo step, the change and the messages. One dialog edits several columns through
    // a merged record whose set flags are cleared where the columns differ.
    int64_t NewCalculatedColumn();
    // Into the given data sets, else those a column may be added to.
    void NewManualColumn(const std::vector<uint64_t>* pSetIDs);
    // 0 does nothing.
    void EditColumn(uint64_t nColumnID);
    // Manual, calculated and FFT or histogram columns each get their own dialog, in this order.
    void EditColumns(const std::vector<uint64_t>* pIDs);
    void EditManualColumns(const std::vector<uint64_t>& vIDs);
    void EditCalculatedColumns(const std::vector<uint64_t>& vIDs);
    void EditFFTHistColumns(const std::vector<uint64_t>& vIDs);
    void EditDataSet(uint64_t nSetID);
    // --

    // -- Sorting, clearing and deleting (GDataWorldDeleteCommands.cpp). Refusals are explained in message
    // boxes and the rest of the command goes on.
    void SortDataSet(const uint64_t* pSetID);
    // Deletes what may be deleted, from the last data set on, and empties the rest, with one undo step.
    void HandleClearAllData();
    void DeleteObjects(const std::vector<uint64_t>& vIDs, bool bRecordUndo);
    // The first deletable data set of the name; the undo step is recorded even when none goes.
    void DeleteDataSet(const cppstring& sName, bool bRecordUndo);
    void DeleteDataObject(const cppstring& sSetName, const cppstring& sObjectName);
    // "set|object", split at the first separator; nothing without a separator.
    void DeleteDataObject(const cppstring& sQualifiedName);
    // --

    // -- Text exports (GDataWorldExport.cpp), lines ending in CR LF. A null list means every data set (or
    // column). Each export flushes the stream and answers whether it took everything.
    // One block per data set: the format line, file name with date and decimal point, the name, then
    // the column block. A document stream gets a byte-order mark.
    bool TextExportDataSets(std::wostream* pOut, const std::vector<uint64_t>* pSetIDs);
    // Long names, short names and units, an empty line, then the rows, tab-separated.
    bool WriteTextExport(std::wostream* pOut, const std::vector<uint64_t>* pColumnIDs);
    // One table of the shown, visible, non-empty data sets; texts quoted as RFC 4180 has them, and so is
    // any other field whose text holds the separator, a double quote or a line break (a date, a time of
    // day, a position or a number in the user's format).
    bool CSVExportDataSets(std::wostream* pOut, const std::vector<uint64_t>* pSetIDs);
    // The same with the caller's texts around each row, every field escaped for a single-quoted script
    // string.
    bool CSVExportDataSetsWithExtraFormatting(std::wostream* pOut, const cppstring& sRowStart,
                                              const cppstring& sRowEnd, const cppstring& sLastRowEnd,
                                              const std::vector<uint64_t>* pSetIDs);
    // Tab-separated, positions in decimal degrees, "-999" for what is missing.
    bool GISExportDataSets(std::wostream* pOut, const std::vector<uint64_t>* pSetIDs);
    // The data sets and loose columns as the text export on the clipboard, beside what is there; 0, or -1
    // when the clipboard refused it.
    int64_t DataObjectsToTextExport(const std::vector<uint64_t>* pIDs);
    // The export of every data set in the form of its message (kExportText, kExportGIS, kExportCSV) into
    // the file, as a document is saved: a new file beside it, every write and the close checked, on the
    // disk before it takes the file's place. A target that cannot be written (no regular file, a folder
    // or file that may not be written) and a failed write are told to the user and leave the file as it
    // was; true when the file is in place.
    bool ExportToFile(GMsg::EMessage eExport, const GFileRef& file);
    // --

    // -- Data objects as markup (GDataWorldPaste.cpp): data sets and columns in the document format, with
    // the sources of the copied calculated columns after a "Stop" element.
    int64_t DataObjectsToTextMarkup(const std::vector<uint64_t>& vIDs, cppstring* pMarkup);
    // -1 for a null list, 0 for an empty one; -1 when the clipboard refused the markup.
    int64_t DataObjectsToClipboard(const std::vector<uint64_t>* pIDs);
    // The markup's data sets are appended under unique names with one undo step, their objects
    // renumbered where their IDs are taken.
    int64_t DataObjectsFromTextMarkup(const cppstring& sMarkup, const cppstring& sUndoLabel);
    // --

    // -- Platform half (Source/Platform/Data/GDataWorldLinux.cpp): copied data sets and columns as their
    // markup text, under a clipboard type of their own.
    static inline const cppstring kPasteboardType_DataObjectsMarkup{L"QBX_pboardType_DataObjectsMarkup"};
    // The markup on the clipboard, as its only entry when asked to clear it first; false when it could not
    // be stored.
    static bool OSDataObjectsMarkupToClipboard(const cppstring& sMarkup, bool bClearFirst);
    static bool OSDataObjectsAvailableInClipboard();
    // False, leaving the text alone, for a null pointer or without the type's entry.
    static bool OSDataObjectsMarkupFromClipboard(cppstring* pMarkup);
    // --

private:
    // The export of every data set in the form of its message; whether the stream took all of it.
    bool WriteExport(GMsg::EMessage eExport, std::wostream* pOut);
    // One undo step of the whole document with all cells, labelled by the resource text of the key.
    static void RecordUndoStep(const wchar_t* pLabelKey);
    // Every child, each asserted to be a data set.
    std::vector<GDataSet*> GetDataSetPtrs() const;
    // Shown in the data browser and neither FFT nor histogram output.
    static bool IsNormal(const GDataSet& set);
};
