/*
 * Checks how a table printer cuts a table into blocks of rows, spreads the blocks over sheets and
 * draws them, by reading back what a recording target was asked to draw. The fixture measures one
 * row with a throwaway printer, and page heights in the tests are built from that measure, so the
 * expected block sizes do not depend on font metrics. Tests put columns into the table, call
 * GetNumberOfPages to lay the sheets out, and then draw with XDrawPage. Results come from two
 * places: the printer's own account of its entries and last sheet, and the texts and lines in the
 * recorder.
 */
#include "TablesMeters/GXDataTablePrinter.h"

#include "Data/GCell.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Pages/GXStTextPen.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Graphics/GXDrawingRecorder.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class GXDataTablePrinterTest : public PageFixture<RecordingPage>
{
protected:
    void SetUp() override
    {
        PageFixture<RecordingPage>::SetUp();
        m_pTable = Create<GUITable>(kStdObjectTypePageTable);
        m_pTarget = GXDrawingTarget::MakeRecording(612, 792);
        // One row's height in this context, from a printer's own measuring.
        GXDataTablePrinter probe(m_pTable);
        m_pSet = AddSet(L"Run 1");
        // One cell is needed here, since a table without cells measures no sheet.
        Column(m_pSet, L"X", 1);
        probe.GetNumberOfPages(Context(), GRealRect(0, 0, 7, 10));
        m_fRowHeight = probe.RowHeight();
        m_fRowNumberWidth = probe.RowNumberWidth();
        // Tests start with no column shown. X stays in the data set but is no longer part of the
        // table.
        m_pTable->SetColumnIDList({}, false);
    }
    void TearDown() override
    {
        // The data sets belong to the data world rather than to the fixture, so they are destroyed
        // here, while the base fixture is still up. m_pSet must not be used afterwards.
        Brain()->m_pDataWorld->DestroyAllChildren();
        PageFixture<RecordingPage>::TearDown();
    }
    GXDrawingContext* Context() { return m_pTarget->GetContext(); }
    GDataSet* AddSet(const cppstring& sName) { return Brain()->m_pDataWorld->AddNewDataSet(sName); }
    // A column of values 1, 2, ... shown in the table.
    GColumn* Column(GDataSet* pSet, const cppstring& sName, int nRows, const cppstring& sUnits = L"")
    {
        GColumn* pColumn = pSet->AddNewColumn(sName);
        pColumn->SetUnits(sUnits);
        // Row index i holds i + 1, the same text as its printed row number. Tests that count a
        // number must therefore expect it from both the cell and the row number, unless the cell's
        // text was replaced.
        for (int i = 0; i < nRows; ++i)
            pColumn->AddValueCell(i + 1);
        // SetColumnIDList takes the whole list, so the new ID is appended to the current one to
        // keep the columns added earlier.
        std::vector<uint64_t> vIDs = m_pTable->GetColumnIDVector();
        vIDs.push_back(pColumn->GetID());
        m_pTable->SetColumnIDList(vIDs, false);
        return pColumn;
    }
    // A page as wide as asked and with room for that many rows.
    GRealRect Page(double fWidth, double fRows) const
    {
        // The extra half row keeps rounding from losing a row: asking for 50 gives a height of
        // 50.5 rows, in which 50 whole ones fit. Lengths are in inches. m_fRowHeight must already
        // be measured, or the page has no height.
        return GRealRect(0.5, 0.5, 0.5 + fWidth, 0.5 + (fRows + 0.5) * m_fRowHeight);
    }
    // The texts drawn, in order.
    std::vector<cppstring> Texts() const
    {
        std::vector<cppstring> v;
        for (const SXRecordedPrimitive& p : m_pTarget->GetRecorder()->GetPrimitives())
        {
            if (p.m_eKind == EXRecordedKind::kText)
                v.push_back(p.m_sText);
        }
        return v;
    }
    const SXRecordedPrimitive* TextAt(const cppstring& sText, size_t nOccurrence = 0) const
    {
        for (const SXRecordedPrimitive& p : m_pTarget->GetRecorder()->GetPrimitives())
        {
            // The countdown comes last in the condition, so it runs only for a text that matches.
            // With nOccurrence 2, two matches are passed over and the third is returned. The
            // result points at the recorded primitive itself, so use it before clearing the
            // recorder or drawing more.
            if (p.m_eKind == EXRecordedKind::kText && p.m_sText == sText && nOccurrence-- == 0)
                return &p;
        }
        return nullptr;
    }
    // Compares whole texts, so counting "1" does not pick up "11" or "Run 1".
    size_t Count(const cppstring& sText) const
    {
        const std::vector<cppstring> v = Texts();
        return static_cast<size_t>(std::count(v.begin(), v.end(), sText));
    }

    GUITable* m_pTable = nullptr;
    std::unique_ptr<GXDrawingTarget> m_pTarget;
    GDataSet* m_pSet = nullptr;
    double m_fRowHeight = 0.0;
    double m_fRowNumberWidth = 0.0;
};

// The sheets of a job, one after the other: the entries each took and its width on the page.
struct SSheet
{
    // Zero-based index into the printer's ColumnPrinters().
    size_t m_nFirst;
    size_t m_nEntries;
    double m_fWidth;
};

std::vector<SSheet> PrintAll(GXDataTablePrinter& printer, GXDrawingContext* pContext, const GRealRect& page)
{
    std::vector<SSheet> vSheets;
    const size_t nCount = printer.GetNumberOfPages(pContext, page);
    // Sheets are numbered from 1. The LastSheet values describe only the latest draw, so they are
    // saved before the next one, while the recorder keeps collecting over the whole job.
    for (size_t n = 1; n <= nCount; ++n)
    {
        printer.XDrawPage(n, pContext, page);
        vSheets.push_back(
            SSheet{printer.LastSheetFirstEntry(), printer.LastSheetEntries(), printer.LastSheetWidth()});
    }
    return vSheets;
}
} // namespace

TEST_F(GXDataTablePrinterTest, RowsAreCutIntoBlocksOfTheRowsThatFitLessFourAndATinyPageGivesNoSheet)
{
    Column(m_pSet, L"Y", 100);
    GXDataTablePrinter printer(m_pTable);
    ASSERT_GE(printer.GetNumberOfPages(Context(), Page(7, 50)), 1u);
    std::vector<std::pair<unsigned long, unsigned long>> vBlocks;
    for (const SColumnPrinter& entry : printer.ColumnPrinters())
    {
        // Entries hold zero-based rows. Neighbouring entries with the same first row are columns
        // of one block and are listed once. With 50 rows fitting, a block takes 50 - 4 = 46, so
        // 100 rows give 1-46, 47-92 and 93-100.
        if (vBlocks.empty() || vBlocks.back().first != entry.m_nFirstRow + 1)
            vBlocks.emplace_back(entry.m_nFirstRow + 1, entry.m_nLastRow + 1);
    }
    EXPECT_EQ(vBlocks, (std::vector<std::pair<unsigned long, unsigned long>>{{1, 46}, {47, 92}, {93, 100}}));

    struct SCase
    {
        double m_fRows;
        size_t m_nSheets;
    };
    // Four rows fitting leave 4 - 4 = 0 for data. Below four the difference would be negative, and
    // the answer must still be zero sheets.
    for (const SCase& c : {SCase{4.0, 0}, SCase{3.0, 0}, SCase{0.2, 0}})
        EXPECT_EQ(printer.GetNumberOfPages(Context(), Page(7, c.m_fRows)), c.m_nSheets)
            << c.m_fRows << " rows fit";
    // Five rows fitting leave one row a block: 100 blocks of the one narrow column, many abreast.
    EXPECT_GT(printer.GetNumberOfPages(Context(), Page(7, 5)), 0u);
    EXPECT_EQ(printer.ColumnPrinters().size(), 100u);
}

TEST_F(GXDataTablePrinterTest, ATableWithoutColumnsOrCellsMeasuresNoSheet)
{
    GXDataTablePrinter printer(m_pTable);
    EXPECT_EQ(printer.GetNumberOfPages(Context(), Page(7, 50)), 0u) << "no columns";
    // Covers two cases at once: a column that exists but has no cells, and an ID for which there
    // is no column.
    m_pTable->SetColumnIDList({AddSet(L"Empty")->AddNewColumn(L"E")->GetID(), 999999}, false);
    EXPECT_EQ(printer.GetNumberOfPages(Context(), Page(7, 50)), 0u)
        << "no cells, and an ID that is no column";
    EXPECT_EQ(printer.GetColumnWidth(999999, 0, 5, 0), 0.0);
}

TEST_F(GXDataTablePrinterTest, AColumnIsAsWideAsItsWidestTextAndAtMostHalfTheSheet)
{
    GColumn* pLong = Column(m_pSet, L"Long", 1);
    pLong->SetCellText(0, cppstring(200, L'8'));
    // Added to the data set directly, so it is measured without being shown in the table.
    GColumn* pPlain = m_pSet->AddNewColumn(L"");
    pPlain->AddValueCell(0);
    pPlain->SetCellText(0, L"123456789");
    GXDataTablePrinter printer(m_pTable);
    printer.GetNumberOfPages(Context(), Page(6, 50));
    // The last argument caps the width. 200 digits are far wider than 3 inches, so the cap itself
    // comes back; the calls below pass 0 and get the full text width.
    EXPECT_DOUBLE_EQ(printer.GetColumnWidth(pLong->GetID(), 0, 0, 3.0), 3.0);
    GFontSpec font;
    font.m_nFontSize = 8;
    const GXStTextPen eight(Context(), &font);
    // The expected widths include trailing blanks, one after a cell's text and four after the data
    // set's name. They match only if measured in the same 8-point font as the printer's.
    const double fCell = eight.OSGetDrawAtPointExtent(L"123456789 ").x;
    const double fSetName = eight.OSGetDrawAtPointExtent(L"Run 1    ").x;
    EXPECT_DOUBLE_EQ(printer.GetColumnWidth(pPlain->GetID(), 0, 0, 0), std::max(fCell, fSetName))
        << "no name and no units: the cell or the data set's name";
    EXPECT_DOUBLE_EQ(printer.GetColumnWidth(pPlain->GetID(), 1, 0, 0), 0.0) << "rows the wrong way round";
}

TEST_F(GXDataTablePrinterTest, NarrowBlocksShareASheetHalfAnInchApartEachWithItsRowNumbersAndHeader)
{
    Column(m_pSet, L"Y", 30);
    GXDataTablePrinter printer(m_pTable);
    // 14 rows fit: blocks of 10 rows; the two-column table fits many times across 7 inches.
    ASSERT_EQ(printer.GetNumberOfPages(Context(), Page(7, 14)), 1u);
    EXPECT_TRUE(printer.IsSideBySide());
    EXPECT_GE(printer.BlocksPerSheet(), 3u);
    printer.XDrawPage(1, Context(), Page(7, 14));
    EXPECT_EQ(printer.LastSheetEntries(), 3u) << "three blocks of the one column";
    // "1", "11" and "21" open the three blocks. The first match of each is the same kind of text
    // in its block, so the distance between them is the step from block to block: table width plus
    // gap, times 72 to get points.
    const SXRecordedPrimitive* pFirst = TextAt(L"1");
    const SXRecordedPrimitive* pEleventh = TextAt(L"11");
    const SXRecordedPrimitive* pTwentyFirst = TextAt(L"21");
    ASSERT_TRUE(pFirst != nullptr && pEleventh != nullptr && pTwentyFirst != nullptr);
    const double fBlock = (printer.TableWidth() + GXDataTablePrinter::kfBlockGap) * 72;
    // Texts are placed on whole points.
    EXPECT_NEAR(pEleventh->m_vPoints[0].x - pFirst->m_vPoints[0].x, fBlock, 1.0);
    EXPECT_NEAR(pTwentyFirst->m_vPoints[0].x - pEleventh->m_vPoints[0].x, fBlock, 1.0);
    EXPECT_EQ(Count(L"Run 1"), 3u) << "each block's data-set name";
    // The name spans the block's column.
    const SXRecordedPrimitive* pHeader = TextAt(L"Run 1");
    EXPECT_NEAR((pHeader->m_vPoints[1].x - pHeader->m_vPoints[0].x) / 72,
                printer.TableWidth() - printer.RowNumberWidth(), 1.0 / 72);
}

TEST_F(GXDataTablePrinterTest, TwoDataSetsGetAdjacentHeadersAndAStruckCellItsBlackLine)
{
    Column(m_pSet, L"Y", 3);
    GDataSet* pSecond = AddSet(L"Run 2");
    GColumn* pStruck = Column(pSecond, L"Z", 3, L"m");
    // Row index 1 is the cell showing "2".
    pStruck->SetCellState(1, kCellStateStruck);
    GXDataTablePrinter printer(m_pTable);
    ASSERT_EQ(printer.GetNumberOfPages(Context(), Page(7, 40)), 1u);
    printer.XDrawPage(1, Context(), Page(7, 40));
    const SXRecordedPrimitive* pOne = TextAt(L"Run 1");
    const SXRecordedPrimitive* pTwo = TextAt(L"Run 2");
    ASSERT_TRUE(pOne != nullptr && pTwo != nullptr);
    EXPECT_NEAR(pOne->m_vPoints[1].x, pTwo->m_vPoints[0].x, 1e-6) << "adjacent, each over its own column";
    EXPECT_EQ(Count(L"(m)"), 1u) << "units in parentheses";
    // The struck cell, "2" of Z, has a black line across the middle of its rectangle.
    const SXRecordedPrimitive* pCell = TextAt(L"2", 2);
    ASSERT_NE(pCell, nullptr);
    const double fMiddle = (pCell->m_vPoints[0].y + pCell->m_vPoints[1].y) / 2;
    const SColor black = GXColor::GetStandardColor(kColorBlack);
    const auto& vAll = m_pTarget->GetRecorder()->GetPrimitives();
    // The line is recognised by colour and position, within one point: level with the cell's
    // middle and running from its left edge to its right.
    EXPECT_TRUE(std::any_of(vAll.begin(), vAll.end(),
                            [&](const SXRecordedPrimitive& p)
                            {
                                return p.m_eKind == EXRecordedKind::kPolyline && p.m_LineColor == black &&
                                       p.m_vPoints.size() == 2 &&
                                       std::abs(p.m_vPoints[0].y - fMiddle) <= 1.0 &&
                                       std::abs(p.m_vPoints[0].x - pCell->m_vPoints[0].x) <= 1.0 &&
                                       std::abs(p.m_vPoints[1].x - pCell->m_vPoints[1].x) <= 1.0;
                            }));
}

TEST_F(GXDataTablePrinterTest, AWideTablePrintsEveryColumnOnceOnSheetsThatFitAndTheCountIsWhatTheyFill)
{
    // Three columns whose texts are wider than half the sheet: each prints at half the sheet, so two never
    // share a sheet with the row numbers. Counted from the table's width alone this made two sheets
    // per block and left the third column out.
    m_pTable->SetColumnIDList({}, false);
    for (const wchar_t* sName : {L"A", L"B", L"C"})
    {
        GColumn* pColumn = Column(m_pSet, sName, 60);
        // 24 rows fit, so blocks hold 20, and these are the first rows of the three blocks. Each
        // column thus has a wide text in each block.
        for (const uint64_t nRow : {0, 20, 40})
            pColumn->SetCellText(nRow, cppstring(120, L'8'));
    }
    const GRealRect page = Page(4, 24);
    GXDataTablePrinter printer(m_pTable);
    const std::vector<SSheet> vSheets = PrintAll(printer, Context(), page);
    const size_t nEntries = printer.ColumnPrinters().size();
    EXPECT_EQ(nEntries, 3u * 3u) << "60 rows in blocks of 20";
    ASSERT_EQ(vSheets.size(), nEntries) << "one column a sheet";
    size_t nNext = 0;
    for (const SSheet& sheet : vSheets)
    {
        // The first entry must equal the total taken so far, which catches both a skipped and a
        // repeated entry.
        EXPECT_EQ(sheet.m_nFirst, nNext) << "every entry once, in order";
        EXPECT_GE(sheet.m_nEntries, 1u) << "no empty sheet";
        EXPECT_LE(sheet.m_fWidth, page.Width() + 1e-9) << "within the page, row numbers included";
        nNext += sheet.m_nEntries;
    }
    EXPECT_EQ(nNext, nEntries);
    // The cells of row 1 were overwritten with eights, so "1" can only be a row number: one for
    // each of the three sheets.
    EXPECT_EQ(Count(L"1"), 3u) << "every sheet of the first block repeats its row numbers";

    // A table between one and two sheets wide: its sheets fit too.
    m_pTable->SetColumnIDList({}, false);
    for (int i = 0; i < 9; ++i)
        Column(m_pSet, L"Column " + std::to_wstring(i), 30);
    GXDataTablePrinter wide(m_pTable);
    const GRealRect narrow = Page(2, 40);
    size_t nTaken = 0;
    for (const SSheet& sheet : PrintAll(wide, Context(), narrow))
    {
        EXPECT_GE(sheet.m_nEntries, 1u);
        EXPECT_LE(sheet.m_fWidth, narrow.Width() + 1e-9);
        nTaken += sheet.m_nEntries;
    }
    EXPECT_EQ(nTaken, wide.ColumnPrinters().size());
}

TEST_F(GXDataTablePrinterTest, AskingForTheThirdSheetFirstLaysOutTheFirstTwoAndDrawsTheThirdsRows)
{
    m_pTable->SetColumnIDList({}, false);
    // Wide columns, one block a sheet: rows 1 to 20, 21 to 40, 41 to 60.
    Column(m_pSet, L"A", 60)->SetCellText(0, cppstring(120, L'8'));
    GXDataTablePrinter printer(m_pTable);
    const GRealRect page = Page(4, 24);
    ASSERT_EQ(printer.GetNumberOfPages(Context(), page), 3u);
    // Only what the next call draws may be counted.
    m_pTarget->GetRecorder()->Clear();
    printer.XDrawPage(3, Context(), page);
    EXPECT_GE(Count(L"41"), 1u) << "its first row number";
    EXPECT_EQ(Count(L"21"), 0u) << "nothing of the second sheet is drawn";
    EXPECT_EQ(Count(L"1"), 0u) << "nothing of the first sheet is drawn";
    // Sheets 1 and 2 took entries 0 and 1, although neither was drawn.
    EXPECT_EQ(printer.LastSheetFirstEntry(), 2u);
}
