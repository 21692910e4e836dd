#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Pages/GFontSpec.h"

#include <cstddef>
#include <vector>

class GUITable;
class GXDrawingContext;

// A run of rows, counted from 0, both ends included.
struct SPrintTableSegment
{
    unsigned long m_nFirstRow = 0;
    unsigned long m_nLastRow = 0;
};

// One column of one row block.
struct SColumnPrinter : SPrintTableSegment
{
    unsigned long m_nColumnID = 0;
    double m_fWidth = 0.0;
};

// What is drawn for one column of one row block.
struct STableSegmentText
{
    cppstring m_sGroupHeader;
    cppstring m_sColumnName;
    cppstring m_sUnits;
    std::vector<cppstring> m_vCells;
    std::vector<bool> m_vStruck;
    double m_fWidth = 0.0;
    double m_fLeft = 0.0;
    double m_fGroupHeaderWidth = 0.0;
    double m_fGroupHeaderLeft = 0.0;
};

// Lays the data of a data table out over as many sheets as it needs and draws them, through the drawing
// layer only. A sheet shows a row block: row numbers, then per column its data set's name, its name and
// units in a header and its cells, in bands one row high (band 0 empty). A long table is cut into row
// blocks, a narrow one puts several blocks side by side, a wide one continues a block on further sheets.
// Every length is in the context's logical units (inches). One printer serves one print job: the count
// first, then the sheets in increasing order.
class GXDataTablePrinter
{
public:
    explicit GXDataTablePrinter(const GUITable* pTable);
    virtual ~GXDataTablePrinter();

    // Measures the table for the page and answers the number of sheets.
    size_t GetNumberOfPages(GXDrawingContext* pContext, const GRealRect& pageRect);
    // Draws a sheet, numbered from 1; the sheets before it are laid out first when none was yet.
    void XDrawPage(size_t nSheet, GXDrawingContext* pContext, const GRealRect& pageRect);

    void Preflight(GXDrawingContext* pContext, const GRealRect& pageRect);
    // The column's width for the rows, at most the maximum when that is above 0.
    double GetColumnWidth(unsigned long nColumnID, int nFirstRow, int nLastRow, double fMaximum) const;
    // Lays the next sheet out and, with the flag, draws it.
    void DrawPage(size_t nSheet, bool bDraw);
    void DrawRowNumbers(const SPrintTableSegment& rows, double& x, const GRealRect& pageRect) const;
    void MakeSegmentText(unsigned long nColumnID, double fWidth, const SPrintTableSegment& rows, double x,
                         STableSegmentText* pText) const;
    void DrawTableSegment(const STableSegmentText& text, const GRealRect& pageRect) const;

    // -- The layout, for inspection.
    const std::vector<SColumnPrinter>& ColumnPrinters() const { return m_vColumnPrinters; }
    double RowHeight() const { return m_fRowHeight; }
    double RowNumberWidth() const { return m_fRowNumberWidth; }
    bool IsSideBySide() const { return m_bSideBySide; }
    size_t BlocksPerSheet() const { return m_nBlocksPerSheet; }
    double TableWidth() const { return m_fTableWidth; }
    size_t PageCount() const { return m_nPageCount; }
    // The entries the sheet laid out last took, from the first of them.
    size_t LastSheetFirstEntry() const { return m_nConsumed - m_nLastSheetEntries; }
    size_t LastSheetEntries() const { return m_nLastSheetEntries; }
    // The width the sheet laid out last takes on the page, row numbers and gaps included.
    double LastSheetWidth() const { return m_fLastSheetWidth; }
    // --

    // Row blocks side by side are this far apart.
    static constexpr double kfBlockGap = 0.5;
    // Four bands above the rows: empty, data-set names, column names, units.
    static constexpr unsigned long kHeaderBands = 4;

private:
    // Chooses the entries of the next sheet from the first not consumed; answers how many and how wide.
    size_t ChooseSheetEntries(size_t nFirst, double* pWidth) const;

    const GUITable* m_pTable; // not owned
    std::vector<SColumnPrinter> m_vColumnPrinters;
    double m_fRowNumberWidth = 0.0;
    bool m_bSideBySide = false;
    size_t m_nColumnCount = 0;
    size_t m_nBlocksPerSheet = 1;
    double m_fTableWidth = 0.0;
    unsigned long m_nLastColumnID = 0;
    size_t m_nPageCount = 0;
    size_t m_nConsumed = 0;
    size_t m_nLastSheetEntries = 0;
    size_t m_nLastSheet = 0;
    double m_fRowHeight = 0.0;
    GXDrawingContext* m_pContext = nullptr; // not owned
    GRealRect m_PageRect;
    GFontSpec m_TableFont;
    double m_fLastSheetWidth = 0.0;
};
