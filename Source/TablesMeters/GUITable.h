#pragma once

#include "Graphs/SExamineInfo.h"
#include "Graphs/SSetTableSelectionFromGraph.h"
#include "Objects/GQBXTimer.h"
#include "Pages/GUIObject.h"
#include "Pages/GXEdit.h"
#include "Pages/GXScrollBar.h"
#include "TablesMeters/SGUITableDlgOptions.h"
#include "TablesMeters/Types/STableTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GColumn;
struct SColumnDataChange;
class GXDataTablePrinter;

// The data table page object (type 81): columns of one or more data sets side by side, one row per cell
// index. It keeps the ordered list of its columns (hidden ones included) by ID, their user widths, the
// options record of its dialog, takes dropped columns and data sets, answers its messages and saves
// itself; it scrolls and maximises, keeps a cell selection in step with graphs, copies and pastes text,
// clears, deletes and strikes cells, and edits one cell in place. Drawing, the mouse and printing are
// other halves of the class.
class GUITable : public GUIObject
{
public:
    explicit GUITable(GStdObject* pParent);
    ~GUITable() override;

    static constexpr double kStdColumnWidth = 0.8;
    static constexpr double kStdTimeOfDayColumnWidth = 1.4;
    static constexpr double kVerticalScrollBarWidth = 0.15;
    static constexpr double kHorizontalScrollBarHeight = 0.15;
    static constexpr int kVerticalScrollBarID = 100;
    static constexpr int kHorizontalScrollBarID = 101;
    static constexpr double kTableMinimumColumnWidth = 0.1;
    // Device pixels, before the monitor's scale factor.
    static constexpr double kDataCellPadding = 3.0;

    // -- Object tree and page object.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    void StartRead() override;
    void ValidateObjectIDs() override;
    // The columns shown and what they are calculated from; nothing once the collection says stop.
    bool GetNonPageRefIDs(void* pRequest) override;
    bool CanAcceptDataType(EDataType eType, const SRealPoint& point) override;
    bool ValidateDragData(EDataType eType, const std::vector<uint64_t>* pIDs, const SRealPoint& point);
    bool AcceptDragData(EDataType eType, void* pData, const SRealPoint& point) override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    void ResizeInternalObjects(const GRealRect& oldBounds, const GRealRect& newBounds) override;
    cppstring GetJAWSText() override;
    bool IsEmpty() override { return GetNonHiddenColumnIDVector().empty(); }
    bool IsCopyText(unsigned long) override { return true; }
    bool IsCopyBitmap(unsigned long) override { return false; }
    Size GetDefaultSize() override { return {3.0, 7.0}; }
    Size GetMinimumSize() override;
    Size RecalculateBestSize() override;
    void ResizeElementAreas(GXDrawingContext* pContext) override;

    // Whether the application's target is a table editing a cell, so arrow keys stay with it.
    static bool IsTargetTableActiveForEditing();

    // -- Options.
    static SGUITableDlgOptions GetDefaultSGUITableDlgOptions();
    SGUITableDlgOptions GetSGUITableDlgOptions() const;
    void SetSGUITableDlgOptions(const SGUITableDlgOptions& options);
    // 1 when the record is refused: no columns and the user does not confirm, or a font size below 1.
    static int32_t ValidateTableDlgOptions(const SGUITableDlgOptions& options);

    // -- The column list.
    bool AddColumn(uint64_t nColumnID, uint64_t nBeforeID, bool bRegister);
    bool AddColumn(const cppstring& sName, uint64_t nBeforeID, bool bRegister);
    bool AddDataSet(uint64_t nDataSetID, uint64_t nBeforeID);
    bool AddDataSet(const cppstring& sName, uint64_t nBeforeID);
    void AddAllDataSets();
    bool RemoveColumn(uint64_t nColumnID);
    bool RemoveColumn(const cppstring& sName);
    bool RemoveDataSet(uint64_t nDataSetID);
    bool RemoveDataSet(const cppstring& sName);
    void SetColumnIDList(const std::vector<uint64_t>& vColumnIDs, bool bRegister);
    void MoveColumnsToFront(const std::vector<uint64_t>& vIDs);
    void ChangeOldIDToNewID(const SStdIDPair* pPair);
    void DependentObjectDeleted(uint64_t nID);
    // Columns, and data sets standing for their columns and models; true when any was named.
    bool AddDataObjects(const std::vector<uint64_t>& vIDs, uint64_t nBeforeID);
    void AddNewDataWorldData(const std::vector<uint64_t>& vNewIDs);

    std::vector<uint64_t> GetColumnIDVector() const { return m_vColumnIDs; }
    std::vector<uint64_t> GetDataSetIDVector() const;
    bool TableUsesDataSet(uint64_t nDataSetID) const;
    bool TableUsesColumn(uint64_t nColumnID) const;
    bool IsColumnVisibleInTable(uint64_t nColumnID) const;
    std::vector<cppstring> GetColumnNameVector() const;
    std::vector<cppstring> GetDataSetNameVector() const;
    uint64_t GetColumnIndexByOldID(uint64_t nID) const;
    // The shown columns: existing, visible columns of the list, in order.
    std::vector<uint64_t> GetNonHiddenColumnIDVector() const;
    uint64_t GetFirstColumnID() const;
    uint64_t GetLastColumnID() const;
    uint64_t GetColumnIDByIndex(uint64_t nIndex) const;
    uint64_t GetColumnIndexByID(uint64_t nID) const;
    uint64_t GetMaxRow() const;
    uint64_t GetPreviousColumnID(uint64_t nID) const;
    uint64_t GetNextColumnID(uint64_t nID) const;
    bool IsFirstIDBeforeSecondID(uint64_t nFirst, uint64_t nSecond) const;

    // -- Widths.
    double GetColumnWidth(uint64_t nColumnID) const;
    void SetColumnWidth(uint64_t nColumnID, double fWidth);
    void RemoveColumnOption(uint64_t nColumnID);
    double GetColumnWidthSum(const std::vector<uint64_t>& vIDs) const;

    // -- Layout (the other half's members these need).
    double GetRowNumberWidth() const { return m_fRowNumberWidth; }
    double GetCellDisplayWidth() const;
    // The column names and the data-set names.
    double GetHeaderHeight() const;
    // Positions, among the shown columns, of the first and last column that fit from the left column on;
    // both -1 without columns.
    void GetVisibleIndexRange(uint64_t* pFirst, uint64_t* pLast) const;
    // The columns drawn: from the left column on, up to the first that reaches the cells area's right.
    std::vector<uint64_t> GetDisplayedColumns() const;
    // In device pixels, scaled for the monitor.
    static double DataCellPadding();

    // -- Drawing (GUITableDrawing.cpp).
    void XDrawSelf(GXDrawingContext* pContext) override;
    void XDrawDataSetNames(GXDrawingContext* pContext);
    void XDrawColumnNamesAndUnits(GXDrawingContext* pContext);
    void XDrawRowNumbers(GXDrawingContext* pContext);
    void XDrawCellValues(GXDrawingContext* pContext);
    void XDrawLines(GXDrawingContext* pContext);
    // A number whose text is wider than its cell would lose its sign or leading digits to the cell's left
    // edge and read as another number; it shows instead as the form that fits, by the test given, with
    // the most digits of the value: rounded to fewer places (or significant figures) or in scientific
    // form, never rounded to zero unless it is zero, else as a row of "#". The column's own text when
    // that fits or the cell holds no plain number.
    static cppstring FitNumberText(GColumn* pColumn, uint64_t nRow,
                                   const std::function<bool(const cppstring&)>& fits);
    // The cell's whole text where the last drawing showed it in another form; empty elsewhere.
    cppstring GetShortenedCellText(uint64_t nColumnID, uint64_t nRow) const;

    // -- Mouse, scroll bars and wheel (GUITableMouse.cpp). States in element coordinates.
    void XMouseDown(const SXMouseState& state) override;
    EActionToTake XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& point,
                                      const SRealPoint& lastPoint, bool bFirstMove) override;
    void XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint) override;
    ECursorType XGetCursorTypeFromMouse(const SXMouseState& state) override;
    void HandleDoubleClick(const SXMouseState& state) override;
    void OnXScroll(int nScroll) override;
    void OnXScrollWheel(int nDelta, bool bHorizontal) override;
    cppstring GetContextualMenuString() override;

    // -- Drags of columns (GUITableDrag.cpp).
    void XDragPrepareElementAreas(GDragInfo& drag) override;
    bool XDragOperationAllowedInArea(GDragInfo& drag, const cppstring& sAreaKey,
                                     const SXMouseState& state) override;
    bool XDragPerformDropInArea(GDragInfo& drag, const cppstring& sAreaKey) override;
    void XDragConcludeDropInArea(GDragInfo& drag, const cppstring& sAreaKey) override;
    void XDrawDropHighlight(GXDrawingContext* pContext) override;
    void XCleanupAfterDrag(EDragSourceOperation ePerformed) override;

    // -- View (GUITableView.cpp).
    void SetStartIndex(uint64_t nRow);
    // The whole rows the cells area holds; 0 before the first layout.
    uint64_t GetNumDisplayedRows() const;
    // The row counted from 1; nothing for 0.
    void EnsureRowIsVisible(uint64_t nRowNumber);
    void EnsureColumnIsVisible(uint64_t nColumnID);
    // Points in element coordinates, as the element areas.
    uint64_t XFindColumnUnderMouse(const SRealPoint& point, bool* pOnRightEdge = nullptr,
                                   ETableColumnSide* pSide = nullptr) const;
    uint64_t XFindIndexUnderMouse(const SRealPoint& point) const;
    void DoMaximizeTable();
    void DoRestoreTableSize(bool bRemember);
    bool CalculateIfMaximizeDisabled();
    bool IsResizable() override { return true; }

    // -- Selection (GUITableSelection.cpp). Rows count from 0; -1 stands for none.
    void SetSelectionRange(const SSelectionRange& range, uint64_t nOriginID);
    void SetSelectionRange(int64_t nStartRow, int64_t nEndRow, uint64_t nFirstColumnID,
                           uint64_t nLastColumnID, uint64_t nOriginID);
    void SelectSingleCell(uint64_t nColumnID, int64_t nRow);
    void SelectRow(int64_t nRow) { SelectRows(nRow, nRow); }
    void SelectRows(int64_t nFirst, int64_t nLast);
    bool SetupSingleColumnSelection(uint64_t nColumnID, SSelectionRange* pRange) const;
    void SelectColumn(uint64_t nColumnID);
    void SelectColumns(const std::vector<uint64_t>& vColumnIDs);
    void SelectAll(bool bSelect);
    void SetSelectionInvalid();
    void UpdateSelectionFromGraph(const SSetTableSelectionFromGraph* pRecord);
    void AutoScrollDuringSelection(const SRealPoint& point);
    void BroadcastNewSelection(uint64_t nOriginID);
    // The source of the shared auto-scroll time stamps (milliseconds, monotonic); null restores the clock.
    static void SetAutoScrollStampSource(int64_t (*pSource)());

    // The end of run i, cut to the column's cell count unless raw.
    static uint64_t GetTrueEndSelection(const SColumnSelection& selection, std::size_t i, bool bRaw);
    static void GetNormalizedStartAndEnd(const SColumnSelection& selection, std::size_t i, uint64_t* pFirst,
                                         uint64_t* pLast);
    bool HasSelection() const { return m_bSelectionValid && !m_vSelection.empty(); }
    bool IsCellSelected(uint64_t nRow, uint64_t nColumnID) const;
    bool IsAnyCellInColumnSelected(uint64_t nColumnID) const;
    std::vector<uint64_t> GetColumnIDsInSelection() const;
    uint64_t GetFirstColumnWithSelection() const;
    uint64_t GetLastColumnWithSelection() const;
    uint64_t GetMinSelectedIndex() const;
    uint64_t GetMaxSelectedIndex() const;
    bool GetTopLeftSelectedCell(uint64_t* pRow, uint64_t* pColumnID, bool bRaw) const;
    ESelectionDescription GetSelectionDescription() const;
    bool IsSubselectionOperationValid(ETableOperation eOperation, const SColumnSelection& selection,
                                      ESelectionDescription eDescription) const;
    bool IsSelectionOperationValid(ETableOperation eOperation, cppstring* pLabel = nullptr) const;
    bool IsAnyCellUnselected() const;
    cppstring GetSelectedTabText() override;
    void HandleGraphExamine(const SExamineInfo* pInfo);
    void ClearGraphExamine();
    void EnsureSelectionIsVisible();
    bool IsCellExamined(uint64_t nRow, uint64_t nColumnID) const;
    bool IsAnySelectedCellStruckOutOrNot(bool bStruck) const;

    // -- Editing and paste (GUITableEditing.cpp).
    bool DoEditCut();
    bool DoEditCopy();
    bool DoEditPaste(bool bRespectProtection);
    // False, changing nothing, for text too large for a table (see the limits below).
    bool PasteClipData(const cppstring& sText, bool bRespectProtection);
    int32_t DoEditClearOrDelete(ETableOperation eOperation);
    void ClearOrDeleteSelection(ETableOperation eOperation);
    void DoEditStrikeThroughOrRestore(bool bStrike);
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override;
    // A paste is refused beyond these: the pasteboard is outside input.
    static constexpr uint64_t kMaxPasteNewColumns = 1000;
    static constexpr uint64_t kMaxPasteCells = 10000000;
    static constexpr uint64_t kMaxPasteRowsBelowEnd = 1000000;

    // -- Keyboard and the cell editor (GUITableKeyboard.cpp).
    bool XIsAcceptingKeyboardEvents() const override { return true; }
    bool OnXKeyboardEvent(EKeyboardEvent eEvent) override;
    void OnXSpecialEdit(EKeyboardEvent eEvent) override;
    bool ActivateLocalEdit(cppstring sInitialText) override;
    void DeactivateLocalEdit(bool bKeep) override;
    // The cell's rectangle in element coordinates when it is wholly in the cells area, else empty.
    GRealRect GetCellBounds(uint64_t nColumnID, uint64_t nRow) const;
    bool GetCurrentEditCell(int64_t* pRow, uint64_t* pColumnID) const;
    // Opens the edit a document was saved with again; false, changing nothing, for a cell the table
    // does not have.
    bool ReopenLocalEdit(uint64_t nColumnID, uint64_t nRow);
    // Platform half: an immediate refresh, or at most every half second while collecting rows not shown.
    void OSDataObjectChangedDataRefresh(const SColumnDataChange& change);

    // -- Platform half (Source/Platform/Graphs/GUITableLinux.cpp).
    // True below 3 pages; from 3 on the user is asked whether to print that many.
    static bool OSConfirmTablePrint(int32_t nPages);
    // Hands the table's data to the print layer.
    void PrintTableData();
    // --

    // -- Fields, in order.
    std::vector<uint64_t> m_vColumnIDs;
    bool m_bSelectionValid = false;
    std::vector<SColumnSelection> m_vSelection;
    std::vector<uint64_t> m_vWholeColumnIDs;
    uint64_t m_nStartIndex = 0;
    bool m_bDisplayBlackAndWhite = false;
    int32_t m_nMouseMode = 0;
    std::vector<STableCellRef> m_vDragCells;
    uint64_t m_nRowDragAnchor = ~uint64_t(0);
    std::vector<STableCellRef> m_vExaminedCells;
    // The cells the last drawing showed in a shorter form than their column's.
    std::vector<STableCellRef> m_vShortenedCells;
    double m_fRowHeight = 0.0;
    uint64_t m_nLeftColumnIndex = 0;
    std::vector<STableColumnOptions> m_vColumnOptions;
    bool m_bMaximized = false;
    bool m_bMaximizeDisabled = true;
    GRealRect m_RestoredBounds;
    GRealRect m_SavedMaximizedBounds;
    bool m_bRestoreToMaximized = false;

    GXEdit m_edit{kEditControlSingleLine};
    uint64_t m_nEditColumnID = 0;
    int64_t m_nEditRow = -1;
    cppstring m_sEditStartText;
    GXScrollBar m_VerticalScrollBar;
    GXScrollBar m_HorizontalScrollBar;
    GQBXTimer m_AutoScrollTimer;

    double m_fRowNumberWidth = 0.3;
    // The cell a shift-click extends from (row -1: none), the column whose name is pressed, whether the
    // press in the cells has not moved yet, and where a dragged column would be dropped (0: none or the
    // end).
    STableCellRef m_AnchorCell{0, ~uint64_t(0)};
    uint64_t m_nPressedColumnID = 0;
    bool m_bClickWithoutMove = false;
    uint64_t m_nDropAfterID = 0;
    uint64_t m_nDropBeforeID = 0;

    // The monotonic time of the last refresh while collecting (microseconds, -1: none yet), and whether
    // a change waits for the next one.
    int64_t m_nLastThrottledRefreshUs = -1;
    bool m_bRefreshPending = false;

private:
    void RegisterAt(uint64_t nColumnID);
    // Message 612.
    int64_t HandleKeyboardMessage(const EKeyboardEvent* pEvent);
    // Messages 13, 14, 15 and 20 while focused with a selection.
    int64_t HandleEditMessage(GMsg::EMessage eMessage);
    // Whether the paste would stay within the limits; shows the refusal when not.
    bool IsPasteWithinLimits(const cppstring& sConverted, uint64_t nStartColumnID, uint64_t nStartRow) const;
    // Back to the top, with the vertical bar.
    void ScrollToTop();
    // The bars' ranges from the rows and the shown columns.
    void UpdateScrollRanges();
    // Deactivates the local edit keeping the focus flag.
    void DeactivateKeepingFocus();
    // Marks the drawing stale and asks the view to draw again.
    void Invalidate();
    // The rectangle of an area; empty when the table has none of that name.
    GRealRect AreaOf(const wchar_t* pKey) const;
    // The drag of the pressed column, or of the columns selected by name when it is one of them.
    void BeginColumnDrag(const SXMouseState& state);

public:
    // -- Printing the data, text output and tooltips (GUITablePrinting.cpp; the platform half in
    // Source/Platform/Graphs/GUITablePrintLinux.cpp). The print client's operations pass to the table
    // printer, which exists only while PrintTableData runs.
    unsigned long XPrGetNumberOfPages(GXDrawingContext* pContext, const GRealRect& rect);
    void XPrDrawPage(unsigned long nPage, GXDrawingContext* pContext, const GRealRect& rect);
    cppstring XPrGetFooterString(unsigned long nPage);
    // The table's columns in its order, hidden ones included, through the data world's text export.
    bool WriteToTextStream(std::wostream* pOut);
    cppstring GetXTooltipText(const SXMouseState& state) override;
    static size_t OSEstimateNumberOfPrintedPages(GXDataTablePrinter* pPrinter, GXDrawingContext* pContext,
                                                 const GRealRect& rect);
    // Runs the print operation with the table as its client; false when nothing was printed.
    bool OSPrintTableData(unsigned long nPages);

    GXDataTablePrinter* m_pTablePrinter = nullptr; // owned, while printing
};
