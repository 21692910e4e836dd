/*
 * Measures a table's columns, cuts them into row blocks, packs the resulting entries onto sheets
 * and draws the sheets band by band. Preflight builds the entry list and the page count; DrawPage
 * then takes entries from a running position, so the count must come before any drawing and the
 * sheets must follow in order. Counting and drawing both ask ChooseSheetEntries what a sheet
 * holds, which keeps the two in step. For a drawn sheet, each column's texts are first gathered
 * into a segment and then drawn from it.
 */
#include "TablesMeters/GXDataTablePrinter.h"

#include "Base/GUtils.h"
#include "Data/GCell.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"
#include "TablesMeters/GUITable.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kTableFontSize = 8;
constexpr int32_t kJustifyCentre = 1;
constexpr int32_t kJustifyRight = 2;
// Frames dark gray, strike-through lines black.
constexpr EColor kFrameColor = kColorDarkGray;
constexpr EColor kStrikeColor = kColorBlack;

// May be null, so the helpers and methods here test it before looking anything up.
GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

// Null when there is no data world. The layout gives an entry without a column a width of 0, and
// DrawPage moves past it.
GColumn* ColumnOf(unsigned long nID)
{
    GDataWorld* pWorld = DataWorld();
    return pWorld != nullptr ? pWorld->GetColumn(nID) : nullptr;
}

// The data set of a column; 0 for an ID that is no column.
uint64_t DataSetIDOf(unsigned long nID)
{
    GDataWorld* pWorld = DataWorld();
    // The data set is looked up only once the ID has proved to be a column.
    const GDataSet* pSet =
        pWorld != nullptr && ColumnOf(nID) != nullptr ? pWorld->GetDataSetByDataObjectID(nID) : nullptr;
    return pSet != nullptr ? pSet->GetID() : 0;
}

double TextWidth(const GXStTextPen& pen, const cppstring& sText)
{
    return pen.OSGetDrawAtPointExtent(sText).x;
}

// Draws just the outline, so texts already drawn inside the rectangle stay visible.
void Frame(GXDrawingContext* pContext, const GRealRect& rect)
{
    const SColor color = GXColor::GetStandardColor(kFrameColor);
    GXStPen pen(pContext, color, 0.0, kTickStyleSolid, color, kFillStyleOutline);
    pen.OSRectangle(rect);
}
} // namespace

GXDataTablePrinter::GXDataTablePrinter(const GUITable* pTable) : m_pTable(pTable)
{
    // Only the size is set here. Measuring and drawing both start from this font, so a change to
    // it moves the column widths, the row height and the page count together.
    m_TableFont.m_nFontSize = kTableFontSize;
}

GXDataTablePrinter::~GXDataTablePrinter() = default;

// Runs the whole layout again and rewinds the position, so a call in the middle of a job makes the
// next drawn sheet start from the first entry.
size_t GXDataTablePrinter::GetNumberOfPages(GXDrawingContext* pContext, const GRealRect& pageRect)
{
    Preflight(pContext, pageRect);
    return m_nPageCount;
}

void GXDataTablePrinter::XDrawPage(size_t nSheet, GXDrawingContext* pContext, const GRealRect& pageRect)
{
    // Both are stored anew for each sheet, because the pens use the context and the packing uses
    // the page width. A width other than the one counted with can pack the sheets differently from
    // the count.
    m_pContext = pContext;
    m_PageRect = pageRect;
    // The sheets before it take their entries first.
    if (nSheet > 1 && m_nLastSheet == 0)
    {
        for (size_t n = 1; n < nSheet; ++n)
            DrawPage(n, false);
    }
    DrawPage(nSheet, true);
}

// Rebuilds all layout state for one page size. The context and page rectangle are stored before
// anything is measured, since GetColumnWidth and ChooseSheetEntries read them from the members.
// Every early return leaves the page count at 0, and DrawPage then draws nothing.
void GXDataTablePrinter::Preflight(GXDrawingContext* pContext, const GRealRect& pageRect)
{
    GUtils::AssertPreamble(m_pTable != nullptr, __FILE__, __func__, __LINE__,
                           L"A table printer without its table");
    m_pContext = pContext;
    m_PageRect = pageRect;
    m_vColumnPrinters.clear();
    m_nPageCount = 0;
    m_nConsumed = 0;
    m_nLastSheet = 0;
    m_nLastSheetEntries = 0;
    m_fTableWidth = 0.0;
    m_bSideBySide = false;
    m_nBlocksPerSheet = 1;
    if (m_pTable == nullptr)
        return;
    const std::vector<uint64_t> vIDs = m_pTable->GetColumnIDVector();
    m_nColumnCount = vIDs.size();
    if (vIDs.empty())
        return;
    m_nLastColumnID = static_cast<unsigned long>(vIDs.back());

    const GXStTextPen pen(pContext, &m_TableFont);
    // One sample fixes two sizes: the row-number column is as wide as five digits and a letter,
    // and a band is 1.3 times the text height, so text 0.15 high gives bands of 0.195.
    const SRealPoint sample = pen.OSGetDrawAtPointExtent(L"55555y");
    m_fRowNumberWidth = sample.x;
    m_fRowHeight = 1.3 * sample.y;
    const double W = pageRect.Width();
    const double H = pageRect.Height();
    // A row height of 0 would divide by zero; it counts as no fitting row and ends the layout
    // below.
    const unsigned long nFitting =
        m_fRowHeight > 0.0 ? static_cast<unsigned long>(std::floor(H / m_fRowHeight)) : 0;

    // The longest column sets the number of rows for all of them; an ID without a column adds
    // nothing.
    uint64_t nLongest = 0;
    for (const uint64_t nID : vIDs)
    {
        if (const GColumn* pColumn = ColumnOf(static_cast<unsigned long>(nID)))
            nLongest = std::max(nLongest, pColumn->GetNumberOfCellsExcludingTrailingEmpties());
    }
    // No rows to print, or no room for a row under the four header bands.
    if (nLongest == 0 || nFitting <= kHeaderBands)
        return;

    // With a page 10 high and rows of 0.15, 66 bands fit and 62 remain for rows. A table of 100
    // rows then gives the blocks 0 to 61 and 62 to 99.
    const unsigned long nRowsPerBlock = nFitting - kHeaderBands;
    for (unsigned long nFirst = 0; nFirst < nLongest; nFirst += nRowsPerBlock)
    {
        const unsigned long nLast = std::min<unsigned long>(nFirst + nRowsPerBlock - 1, nLongest - 1);
        double x = m_fRowNumberWidth;
        // Entries are stored block by block, with one for each listed ID, even one that is no
        // column. The other methods find block borders by taking the index modulo the column
        // count, so no entry may be left out here.
        for (const uint64_t nID : vIDs)
        {
            SColumnPrinter entry;
            entry.m_nFirstRow = nFirst;
            entry.m_nLastRow = nLast;
            entry.m_nColumnID = static_cast<unsigned long>(nID);
            // Widths are measured per block, so a column can be wider in one block than in
            // another. The cap of half the page keeps one long text from filling a sheet.
            entry.m_fWidth =
                GetColumnWidth(entry.m_nColumnID, static_cast<int>(nFirst), static_cast<int>(nLast), W / 2);
            m_vColumnPrinters.push_back(entry);
            x += entry.m_fWidth;
        }
        // The widest block decides the arrangement for all sheets.
        m_fTableWidth = std::max(m_fTableWidth, x);
    }

    // Arrangement: narrow blocks share a sheet, as many as fit abreast.
    const double T = m_fTableWidth;
    // For a page 7.5 wide and a table of 1.5, the limit is 3.5, so blocks go side by side. The
    // loop allows a gap for every block, the last included: three need 6.0 and fit, four need 8.0
    // and do not, so the result is 3.
    if (T <= (W - kfBlockGap) / 2)
    {
        m_bSideBySide = true;
        m_nBlocksPerSheet = 2;
        while (W > (m_nBlocksPerSheet + 1) * (kfBlockGap + T))
            ++m_nBlocksPerSheet;
    }
    // The count is what the packing fills, row-number columns included, so that no entry is left over and
    // no sheet comes out empty.
    size_t nSheets = 0;
    for (size_t nAt = 0; nAt < m_vColumnPrinters.size(); ++nSheets)
    {
        double fWidth = 0.0;
        nAt += ChooseSheetEntries(nAt, &fWidth);
    }
    m_nPageCount = nSheets;
}

// Takes the widest of the cells, the data set's name, the column's name and its units, each with
// blanks appended as padding. The units count only when the column has a name. An unknown column
// or an empty row range gives 0.
double GXDataTablePrinter::GetColumnWidth(unsigned long nColumnID, int nFirstRow, int nLastRow,
                                          double fMaximum) const
{
    GColumn* pColumn = ColumnOf(nColumnID);
    if (pColumn == nullptr || nLastRow < nFirstRow)
        return 0.0;
    const GXStTextPen pen(m_pContext, &m_TableFont);
    const bool bLimited = fMaximum > 0.0;
    double fWidth = 0.0;
    for (int nRow = nFirstRow; nRow <= nLastRow; ++nRow)
    {
        // Once a cell exceeds the maximum, the result is the maximum whatever follows, so the
        // remaining rows need no measuring.
        fWidth = std::max(fWidth, TextWidth(pen, pColumn->GetCellAsText(static_cast<uint64_t>(nRow)) + L" "));
        if (bLimited && fWidth > fMaximum)
            break;
    }
    GDataWorld* pWorld = DataWorld();
    if (const GDataSet* pSet = pWorld != nullptr ? pWorld->GetDataSetByDataObjectID(nColumnID) : nullptr)
        fWidth = std::max(fWidth, TextWidth(pen, pSet->GetName() + L"    "));
    if (!pColumn->GetName().empty())
    {
        fWidth = std::max(fWidth, TextWidth(pen, pColumn->GetName() + L"    "));
        fWidth = std::max(fWidth, TextWidth(pen, pColumn->GetUnits() + L"    "));
    }
    return bLimited ? std::min(fWidth, fMaximum) : fWidth;
}

// Changes no state, so Preflight can run it over all entries before DrawPage repeats the same
// choices. For example, with a page 7.5 wide, row numbers of 0.5 and one block of three columns
// 3.0 wide, the sums are 3.5 and 6.5; the third column would make 9.5, so it goes to the next
// sheet with its own row numbers.
size_t GXDataTablePrinter::ChooseSheetEntries(size_t nFirst, double* pWidth) const
{
    const double W = m_PageRect.Width();
    double fSum = 0.0;
    size_t nTaken = 0;
    size_t nBlocks = 0;
    bool bBlockStarts = true;
    for (size_t i = nFirst; i < m_vColumnPrinters.size(); ++i)
    {
        // Each block on a sheet, and each sheet, begins with its row numbers.
        const double fAdd = m_vColumnPrinters[i].m_fWidth + (bBlockStarts ? m_fRowNumberWidth : 0.0);
        // An entry that would not fit starts the next sheet; a sheet takes at least one, so that the
        // packing always ends.
        if (nTaken > 0 && fSum + fAdd > W)
            break;
        fSum += fAdd;
        ++nTaken;
        bBlockStarts = false;
        // Tested on the index in the whole list, not on the sheet, so a block continued from an
        // earlier sheet still ends at its true last column.
        const bool bEndsBlock = m_nColumnCount > 0 && (i + 1) % m_nColumnCount == 0;
        if (bEndsBlock)
        {
            // Without the side-by-side arrangement a sheet ends with its block, even if there is
            // room left. Otherwise the block is counted here and the sheet ends at the agreed
            // number.
            if (!m_bSideBySide || ++nBlocks == m_nBlocksPerSheet)
                break;
            // The next block begins past the gap, row numbers first, and only when it fits whole.
            double fNext = m_fRowNumberWidth;
            for (size_t j = i + 1; j < m_vColumnPrinters.size() && j < i + 1 + m_nColumnCount; ++j)
                fNext += m_vColumnPrinters[j].m_fWidth;
            if (fSum + kfBlockGap + fNext > W)
                break;
            fSum += kfBlockGap;
            bBlockStarts = true;
        }
        if (fSum >= W)
            break;
    }
    *pWidth = fSum;
    return nTaken;
}

// The entries come from the running position; the sheet number is only checked against the count
// and recorded. With the flag clear, the position advances exactly as if the sheet had been drawn.
void GXDataTablePrinter::DrawPage(size_t nSheet, bool bDraw)
{
    if (nSheet > m_nPageCount || m_nConsumed >= m_vColumnPrinters.size())
        return;
    double fWidth = 0.0;
    const size_t nTaken = ChooseSheetEntries(m_nConsumed, &fWidth);
    if (bDraw)
    {
        double x = m_PageRect.left;
        double fRunLeft = x;
        double fRunWidth = 0.0;
        for (size_t j = 0; j < nTaken; ++j)
        {
            const size_t i = m_nConsumed + j;
            const SColumnPrinter& entry = m_vColumnPrinters[i];
            const bool bEndsBlock = (i + 1) % m_nColumnCount == 0;
            // Row numbers open each sheet, also where a wide block continues, and each block
            // placed beside another. DrawRowNumbers moves x past its column, so the run's left
            // edge has to be taken after the call.
            if (j == 0 || (m_bSideBySide && i % m_nColumnCount == 0))
            {
                DrawRowNumbers(entry, x, m_PageRect);
                fRunLeft = x;
                fRunWidth = 0.0;
            }
            fRunWidth += entry.m_fWidth;
            const bool bLast = j + 1 == nTaken;
            // A run is a series of neighbouring columns of one data set that share a header. The
            // test for the last entry comes first because the next index may lie past the end of
            // the list.
            const bool bRunEnds =
                bLast ||
                DataSetIDOf(m_vColumnPrinters[i + 1].m_nColumnID) != DataSetIDOf(entry.m_nColumnID) ||
                (m_bSideBySide && bEndsBlock);
            // A listed ID that is no column takes no room and draws nothing.
            if (ColumnOf(entry.m_nColumnID) != nullptr)
            {
                STableSegmentText text;
                MakeSegmentText(entry.m_nColumnID, entry.m_fWidth, entry, x, &text);
                // Only the last column of a run draws the data set's name, since the full width is
                // known only then. Two columns 1.0 and 1.5 wide starting at 0.5 get one header
                // from 0.5 to 3.0.
                if (bRunEnds)
                {
                    text.m_fGroupHeaderLeft = fRunLeft;
                    text.m_fGroupHeaderWidth = fRunWidth;
                }
                else
                    text.m_sGroupHeader.clear();
                DrawTableSegment(text, m_PageRect);
            }
            x += entry.m_fWidth;
            if (m_bSideBySide && bEndsBlock)
                x += kfBlockGap;
            if (bRunEnds)
            {
                fRunLeft = x;
                fRunWidth = 0.0;
            }
        }
    }
    // Position and entry count change together, because LastSheetFirstEntry subtracts one from the
    // other.
    m_nConsumed += nTaken;
    m_nLastSheetEntries = nTaken;
    m_nLastSheet = nSheet;
    m_fLastSheetWidth = fWidth;
}

// Draws the block's row numbers, counted from 1, so row 62 prints as 63. On return x is the left
// edge of the first data column.
void GXDataTablePrinter::DrawRowNumbers(const SPrintTableSegment& rows, double& x,
                                        const GRealRect& pageRect) const
{
    GFontSpec font = m_TableFont;
    font.m_nJustification = kJustifyRight;
    font.m_nVerticalJustification = kJustifyCentre;
    const GXStTextPen pen(m_pContext, &font);
    double y = pageRect.top + kHeaderBands * m_fRowHeight;
    for (unsigned long nRow = rows.m_nFirstRow; nRow <= rows.m_nLastRow; ++nRow, y += m_fRowHeight)
        pen.OSDrawInRect(std::to_wstring(nRow + 1), GRealRect(x, y, x + m_fRowNumberWidth, y + m_fRowHeight),
                         pageRect);
    // The frames with one pen, after the texts.
    const SColor frame = GXColor::GetStandardColor(kFrameColor);
    GXStPen framePen(m_pContext, frame, 0.0, kTickStyleSolid, frame, kFillStyleOutline);
    y = pageRect.top + kHeaderBands * m_fRowHeight;
    for (unsigned long nRow = rows.m_nFirstRow; nRow <= rows.m_nLastRow; ++nRow, y += m_fRowHeight)
        framePen.OSRectangle(GRealRect(x, y, x + m_fRowNumberWidth, y + m_fRowHeight));
    x += m_fRowNumberWidth;
}

// Gathers the texts without drawing. Without a column or data set the target is left as it was
// passed in. The group header's position is not set here, as it depends on the nebouring columns
// that DrawPage knows.
void GXDataTablePrinter::MakeSegmentText(unsigned long nColumnID, double fWidth,
                                         const SPrintTableSegment& rows, double x,
                                         STableSegmentText* pText) const
{
    GColumn* pColumn = ColumnOf(nColumnID);
    GDataWorld* pWorld = DataWorld();
    const GDataSet* pSet = pWorld != nullptr ? pWorld->GetDataSetByDataObjectID(nColumnID) : nullptr;
    GUtils::AssertPreamble(pColumn != nullptr && pSet != nullptr, __FILE__, __func__, __LINE__,
                           L"A printed column without its data set");
    if (pColumn == nullptr || pSet == nullptr)
        return;
    pText->m_sGroupHeader = pSet->GetName();
    pText->m_sColumnName = pColumn->GetName();
    pText->m_sUnits = pColumn->GetUnitsWithParen();
    // The test keeps the unsigned subtraction from wrapping into a huge reservation when the range
    // is reversed.
    const size_t nRows = rows.m_nLastRow >= rows.m_nFirstRow ? rows.m_nLastRow - rows.m_nFirstRow + 1 : 0;
    pText->m_vCells.reserve(nRows);
    pText->m_vStruck.reserve(nRows);
    for (unsigned long nRow = rows.m_nFirstRow; nRow <= rows.m_nLastRow; ++nRow)
    {
        // Both lists grow together; drawing reads the struck flag at the cell's index.
        pText->m_vCells.push_back(pColumn->GetCellAsText(nRow));
        pText->m_vStruck.push_back(pColumn->GetCellState(nRow) == kCellStateStruck);
    }
    pText->m_fLeft = x;
    pText->m_fWidth = fWidth;
}

// With a top of 1.0 and bands of 0.2, the data set's name lies at 1.2 to 1.4, the column's name at
// 1.4 to 1.6, the units at 1.6 to 1.8, and the cells start at 1.8, level with the row numbers.
void GXDataTablePrinter::DrawTableSegment(const STableSegmentText& text, const GRealRect& pageRect) const
{
    GFontSpec headerFont = m_TableFont;
    headerFont.m_nJustification = kJustifyCentre;
    headerFont.m_nVerticalJustification = kJustifyCentre;
    headerFont.m_Styles.m_bBold = true;
    GFontSpec cellFont = m_TableFont;
    cellFont.m_nJustification = kJustifyRight;
    cellFont.m_nVerticalJustification = kJustifyCentre;
    const double h = m_fRowHeight;
    const double fTop = pageRect.top;
    const double fLeft = text.m_fLeft;
    const double fRight = text.m_fLeft + text.m_fWidth;
    {
        const GXStTextPen header(m_pContext, &headerFont);
        // Empty for every column but the last of a run, so the shared header is drawn once.
        if (!text.m_sGroupHeader.empty())
        {
            const GRealRect group(text.m_fGroupHeaderLeft, fTop + h,
                                  text.m_fGroupHeaderLeft + text.m_fGroupHeaderWidth, fTop + 2 * h);
            header.OSDrawInRect(text.m_sGroupHeader, group, pageRect);
            Frame(m_pContext, group);
        }
        header.OSDrawInRect(text.m_sColumnName, GRealRect(fLeft, fTop + 2 * h, fRight, fTop + 3 * h),
                            pageRect);
        if (!text.m_sUnits.empty())
            header.OSDrawInRect(text.m_sUnits, GRealRect(fLeft, fTop + 3 * h, fRight, fTop + 4 * h),
                                pageRect);
        // One frame encloses name and units, and it is drawn even when there are no units.
        Frame(m_pContext, GRealRect(fLeft, fTop + 2 * h, fRight, fTop + 4 * h));
    }
    const GXStTextPen cells(m_pContext, &cellFont);
    const SColor strike = GXColor::GetStandardColor(kStrikeColor);
    double y = fTop + kHeaderBands * h;
    for (size_t i = 0; i < text.m_vCells.size(); ++i, y += h)
    {
        if (y > pageRect.bottom)
            break;
        const GRealRect rect(fLeft, y, fRight, y + h);
        cells.OSDrawInRect(text.m_vCells[i], rect, pageRect);
        // The line crosses the full column width at half the row's height, over the text already
        // drawn.
        if (text.m_vStruck[i])
        {
            GXStPen pen(m_pContext, strike, 0.0, kTickStyleSolid, strike, kFillStyleOutline);
            pen.OSMoveTo(SRealPoint{fLeft, y + h / 2});
            pen.OSLineTo(SRealPoint{fRight, y + h / 2});
        }
    }
}
