// Drawing a data table: 4 columns of 10^6 rows drawn into an image surface scrolled to the top, the middle
// and the end, against the same table of 10^3 rows and against a raw baseline that formats the same
// visible cells with snprintf and draws them with Pango into the same surface. The targets per frame: 10^6
// rows within 1.1x of 10^3 rows (only the rows shown are formatted), and within 2x of the baseline.
//
// Undo of a table edit: a document of 10 columns of 100,000 cells; one cell edit recorded with the data,
// undone and redone (three snapshots and two restores), against a baseline of five plain copies of the
// same cell vectors. The target is a ratio within 3x. The memory the undo stack holds when it is full at
// the largest "UndoLevels" setting is reported as a counter.
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "BenchPage.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "TablesMeters/GUITable.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kColumns = 10;
constexpr std::size_t kRows = 100000;

GApplicationBrain* Brain()
{
    static GApplicationBrain* pBrain = new GApplicationBrain();
    return pBrain;
}

// ---- Drawing

constexpr int kDrawColumns = 4;
constexpr int32_t kImageWidth = 432;
constexpr int32_t kImageHeight = 576;

// A table of 4 columns of n rows on a page of the document, laid out on its own image, 6 by 8.
struct STableFixture
{
    GUITable* m_pTable = nullptr;
    std::vector<GColumn*> m_vColumns;
    std::unique_ptr<GXDrawingTarget> m_pTarget;
};

STableFixture& TableOf(std::size_t nRows)
{
    static std::map<std::size_t, STableFixture> fixtures;
    STableFixture& f = fixtures[nRows];
    if (f.m_pTable != nullptr)
        return f;
    GDocument* pDocument = Brain()->m_pDocument;
    GPage* pPage = pDocument->GetCurrentPage();
    if (pPage == nullptr)
    {
        pPage = new GPage(pDocument);
        pDocument->InsertObject(pPage, 0, false);
        pDocument->m_nCurrentPageIndex = pDocument->GetChildIndex(pPage->GetID());
        pPage->SetXBounds(GRealRect(0, 0, 10, 10));
    }
    GDataSet* pSet =
        Brain()->GetRequiredAccessToDataWorld()->AddNewDataSet(L"Rows " + std::to_wstring(nRows));
    std::vector<uint64_t> vIDs;
    for (int nColumn = 0; nColumn < kDrawColumns; ++nColumn)
    {
        GColumn* pColumn = pSet->AddNewColumn(nColumn == 0 ? L"Time" : L"Y" + std::to_wstring(nColumn));
        for (std::size_t i = 0; i < nRows; ++i)
            pColumn->AddValueCell(nColumn == 0 ? 0.02 * static_cast<double>(i)
                                               : nColumn * 1000.0 / (1.0 + static_cast<double>(i)));
        f.m_vColumns.push_back(pColumn);
        vIDs.push_back(pColumn->GetID());
    }
    f.m_pTable = new GUITable(pPage);
    pPage->InsertObject(f.m_pTable, 0, false);
    f.m_pTable->SetColumnIDList(vIDs, true);
    f.m_pTable->SetXBounds(GRealRect(0, 0, 6, 8));
    f.m_pTarget = GXDrawingTarget::MakeImage(kImageWidth, kImageHeight);
    f.m_pTable->ResizeElementAreas(f.m_pTarget->GetContext());
    return f;
}

// Row 0, the middle, or the last screenful.
uint64_t StartFor(GUITable& table, std::size_t nRows, int64_t nPlace)
{
    const uint64_t nShown = table.GetNumDisplayedRows();
    if (nPlace == 0)
        return 0;
    if (nPlace == 1)
        return nRows / 2;
    return nRows > nShown ? nRows - nShown : 0;
}

// Scrolls the table to the place and lays it out again, as the page's next drawing does after the scroll's
// refresh: the row-number column widens to the numbers shown.
void ScrollTo(STableFixture& f, std::size_t nRows, int64_t nPlace)
{
    f.m_pTable->SetStartIndex(StartFor(*f.m_pTable, nRows, nPlace));
    f.m_pTable->ResizeElementAreas(f.m_pTarget->GetContext());
}

// Arguments: rows, place (0 top, 1 middle, 2 end).
void BM_TableDraw(benchmark::State& state)
{
    const auto nRows = static_cast<std::size_t>(state.range(0));
    STableFixture& f = TableOf(nRows);
    ScrollTo(f, nRows, state.range(1));
    for (auto _ : state)
    {
        ClearToWhite(*f.m_pTarget);
        f.m_pTable->XDrawSelf(f.m_pTarget->GetContext());
        cairo_surface_flush(cairo_get_target(f.m_pTarget->GetContext()->GetGraphicsContext()));
    }
    state.counters["rows_shown"] = static_cast<double>(f.m_pTable->GetNumDisplayedRows());
}
BENCHMARK(BM_TableDraw)
    ->ArgsProduct({{1000, 1000000}, {0, 1, 2}})
    ->ArgNames({"rows", "place"})
    ->Unit(benchmark::kMicrosecond);

// The same cells formatted with snprintf and drawn with Pango, right-aligned in their rectangles.
void BM_TableDrawBaseline(benchmark::State& state)
{
    const auto nRows = static_cast<std::size_t>(state.range(0));
    STableFixture& f = TableOf(nRows);
    GUITable& table = *f.m_pTable;
    ScrollTo(f, nRows, state.range(1));
    const GRealRect cells = table.GetElementAreaMap().at(L"GXE_TableCells").m_Rect;
    const double h = table.m_fRowHeight * 72;
    const uint64_t nShown = table.GetNumDisplayedRows() + 1;
    cairo_t* cr = f.m_pTarget->GetContext()->GetGraphicsContext();
    PangoLayout* pLayout = pango_cairo_create_layout(cr);
    const std::string sFont = "Sans " + std::to_string(table.m_fontSpec.m_nFontSize);
    PangoFontDescription* pFont = pango_font_description_from_string(sFont.c_str());
    pango_layout_set_font_description(pLayout, pFont);
    pango_layout_set_alignment(pLayout, PANGO_ALIGN_RIGHT);
    const double w = GUITable::kStdColumnWidth * 72;
    pango_layout_set_width(pLayout, static_cast<int>((w - 6) * PANGO_SCALE));
    char buffer[64];
    for (auto _ : state)
    {
        ClearToWhite(*f.m_pTarget);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int nColumn = 0; nColumn < kDrawColumns; ++nColumn)
        {
            const std::vector<GCell>& vCells = f.m_vColumns[nColumn]->GetCellVector();
            const double x = cells.left * 72 + nColumn * w + 3;
            for (uint64_t i = 0; i < nShown && table.m_nStartIndex + i < vCells.size(); ++i)
            {
                std::snprintf(buffer, sizeof(buffer), "%g", vCells[table.m_nStartIndex + i].m_fValue);
                pango_layout_set_text(pLayout, buffer, -1);
                cairo_move_to(cr, x, cells.top * 72 + static_cast<double>(i) * h);
                pango_cairo_show_layout(cr, pLayout);
            }
        }
        cairo_restore(cr);
        cairo_surface_flush(cairo_get_target(cr));
    }
    pango_font_description_free(pFont);
    g_object_unref(pLayout);
}
BENCHMARK(BM_TableDrawBaseline)
    ->ArgsProduct({{1000, 1000000}, {0, 1, 2}})
    ->ArgNames({"rows", "place"})
    ->Unit(benchmark::kMicrosecond);

// ---- Undo

std::vector<GColumn*> FillDocument()
{
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    pWorld->DestroyDataWorld();
    GDataSet* pSet = pWorld->AddNewDataSet(L"Run 1");
    std::vector<GColumn*> vColumns;
    for (int nColumn = 0; nColumn < kColumns; ++nColumn)
    {
        GColumn* pColumn = pSet->AddNewColumn(nColumn == 0 ? L"Time" : L"Y" + std::to_wstring(nColumn));
        for (std::size_t i = 0; i < kRows; ++i)
            pColumn->AddValueCell(nColumn == 0 ? 0.02 * static_cast<double>(i)
                                               : nColumn / (1.0 + static_cast<double>(i)));
        vColumns.push_back(pColumn);
    }
    Brain()->ClearUndoAndRedo();
    Brain()->m_pDocument->SetDirty(false);
    return vColumns;
}

// The bytes the stack's steps hold: their snapshots and their cells.
double HeldBytes(const std::deque<SUndo>& stack)
{
    double fBytes = 0;
    for (const SUndo& step : stack)
    {
        fBytes += static_cast<double>(step.m_sSnapshot.capacity() * sizeof(wchar_t));
        for (const std::vector<GCell>& vCells : step.m_vCells)
            fBytes += static_cast<double>(vCells.capacity() * sizeof(GCell));
    }
    return fBytes;
}

void BM_UndoCellEdit(benchmark::State& state)
{
    const std::vector<GColumn*> vColumns = FillDocument();
    Brain()->GetPreferences()->m_nUndoLevels = GPreferences::kMaxUndoLevels;
    GColumn* pEdited = vColumns[3];
    double fValue = 0.0;
    for (auto _ : state)
    {
        Brain()->RecordComboUndo(L"Edit", true, false);
        // The document's columns are new objects after each restore: the edit finds its column by name.
        pEdited = Brain()->GetRequiredAccessToDataWorld()->GetColumn(L"Y3");
        pEdited->SetCellValue(kRows / 2, ++fValue);
        Brain()->DoAppUndo();
        Brain()->DoAppRedo();
    }
    pEdited = Brain()->GetRequiredAccessToDataWorld()->GetColumn(L"Y3");
    if (pEdited == nullptr || pEdited->GetCellVector()[kRows / 2].m_fValue != fValue)
        std::abort();
    // Full at 16 levels: the memory the undo stack holds.
    Brain()->ClearUndoAndRedo();
    for (uint64_t i = 0; i < GPreferences::kMaxUndoLevels + 1; ++i)
        Brain()->RecordComboUndo(L"Edit", true, false);
    if (Brain()->m_UndoStack.size() != GPreferences::kMaxUndoLevels)
        std::abort();
    state.counters["undo_levels"] = static_cast<double>(GPreferences::kMaxUndoLevels);
    state.counters["held_MiB"] = HeldBytes(Brain()->m_UndoStack) / (1024.0 * 1024.0);
    Brain()->ClearUndoAndRedo();
}
BENCHMARK(BM_UndoCellEdit)->Unit(benchmark::kMillisecond);

void BM_UndoCellEditBaseline(benchmark::State& state)
{
    const std::vector<GColumn*> vColumns = FillDocument();
    for (auto _ : state)
    {
        for (int nCopy = 0; nCopy < 5; ++nCopy)
        {
            std::vector<std::vector<GCell>> vCopies;
            vCopies.reserve(vColumns.size());
            for (const GColumn* pColumn : vColumns)
                vCopies.push_back(pColumn->GetCellVector());
            benchmark::DoNotOptimize(vCopies.data());
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_UndoCellEditBaseline)->Unit(benchmark::kMillisecond);
} // namespace
