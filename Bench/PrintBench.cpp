// Printing against its baselines in the same run: every sheet of a 4-column, 100,000-row table laid out
// and drawn by the table printer onto a PDF surface, against the same cells formatted with GetCellAsText
// and shown with one reused PangoLayout at the same places (target within 1.5x); the clipping mask of a
// 720 x 540 view under 20 opaque views in front, against filling an 8-bit alpha surface with their
// rectangles directly (within 2x).
#include "BenchPage.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Pages/GUIOvalAndRect.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/MCPage.h"
#include "Platform/Views/MCView.h"
#include "TablesMeters/GUITable.h"
#include "TablesMeters/GXDataTablePrinter.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

namespace
{
// The direct baseline also uses this as the number of column entries on a sheet, so it must stay
// small enough for all the columns to fit side by side on one.
constexpr int kColumns = 4;
constexpr int kRows = 100000;
// A letter sheet less half-inch margins and a footer, in inches.
const GRealRect kSheet(0.5, 0.5, 8.0, 10.2);

// Receives the PDF bytes and drops them, so no disk time is measured. Any status other than
// success would put the surface into an error state.
cairo_status_t Discard(void*, const unsigned char*, unsigned int)
{
    return CAIRO_STATUS_SUCCESS;
}

struct STable
{
    GPage* m_pPage;
    GUITable* m_pTable;
    // In the order of the table's column list, which lets the direct baseline find a column from
    // an entry's index.
    std::vector<GColumn*> m_vColumns;
};

STable& Table()
{
    // Built once and kept until the process ends, so the three table benchmarks share one table
    // and none of them times the filling of its 400,000 cells.
    static STable* pTable = []
    {
        auto* p = new STable{MakeBenchPage(GRealRect(0, 0, 10, 7.5)), nullptr, {}};
        GApplicationBrain* pBrain = GetAppBrain();
        // A data world that is already there is kept, and the new data set is added to it.
        if (pBrain->m_pDataWorld == nullptr)
            pBrain->m_pDataWorld = new GDataWorld(pBrain);
        GDataSet* pSet = pBrain->m_pDataWorld->AddNewDataSet(L"Run 1");
        std::vector<uint64_t> vIDs;
        for (int c = 0; c < kColumns; ++c)
        {
            GColumn* pColumn = pSet->AddNewColumn(L"Column " + std::to_wstring(c + 1));
            std::vector<double> vValues(kRows);
            // Values grow by row and by column: row 1000 of the second column holds 1000 x 0.001 x
            // 2 + 0.5 = 2.5.
            for (int r = 0; r < kRows; ++r)
                vValues[r] = r * 0.001 * (c + 1) + 0.5;
            // The row range includes both ends, hence kRows - 1.
            pColumn->AddValueCellVector(vValues, 0, kRows - 1);
            p->m_vColumns.push_back(pColumn);
            vIDs.push_back(pColumn->GetID());
        }
        p->m_pTable = new GUITable(p->m_pPage);
        p->m_pPage->InsertObject(p->m_pTable, 0, false);
        p->m_pTable->SetColumnIDList(vIDs, false);
        return p;
    }();
    return *pTable;
}

void TableSheetsThroughThePrinter(benchmark::State& state)
{
    STable& table = Table();
    size_t nSheets = 0;
    for (auto _ : state)
    {
        // A letter sheet in points: 8.5 x 72 = 612 and 11 x 72 = 792. The surface is made inside
        // the loop here and in the direct baseline, so both pay for producing a whole document.
        cairo_surface_t* pSurface = cairo_pdf_surface_create_for_stream(&Discard, nullptr, 612, 792);
        cairo_t* pCairo = cairo_create(pSurface);
        GXDrawingContext context;
        context.SetGraphicsContext(pCairo);
        // Set before the printer sees the context, so that measuring and drawing both run in the
        // same printing state.
        context.m_nPrinting = 1;
        GXDataTablePrinter printer(table.m_pTable);
        // The count comes first because it bounds the loop below. Sheets are numbered from 1, and
        // the drawing gets the same context and rectangle as the measuring.
        nSheets = printer.GetNumberOfPages(&context, kSheet);
        for (size_t n = 1; n <= nSheets; ++n)
        {
            printer.XDrawPage(n, &context, kSheet);
            cairo_show_page(pCairo);
        }
        // The context outlives the Cairo object by a few lines, so it is detached first and never
        // holds a destroyed pointer.
        context.SetGraphicsContext(nullptr);
        cairo_destroy(pCairo);
        // Destroying the surface finishes the PDF, so writing out the document is part of the
        // measured time.
        cairo_surface_destroy(pSurface);
    }
    state.counters["sheets"] = static_cast<double>(nSheets);
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
// One pass already covers all 100,000 rows, so the count is fixed at one instead of letting the
// library choose it.
BENCHMARK(TableSheetsThroughThePrinter)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same cells at the same places, shown with one layout in the table font.
void TableCellsShownDirectly(benchmark::State& state)
{
    STable& table = Table();
    // The places come from one layout made before timing.
    GXDrawingContext measuring;
    GXDataTablePrinter printer(table.m_pTable);
    // Called for its effect on the printer: the column entries, row height and row number width
    // read afterwards come from this layout. The returned count is not needed.
    printer.GetNumberOfPages(&measuring, kSheet);
    const std::vector<SColumnPrinter> vEntries = printer.ColumnPrinters();
    const double h = printer.RowHeight() * 72;
    for (auto _ : state)
    {
        cairo_surface_t* pSurface = cairo_pdf_surface_create_for_stream(&Discard, nullptr, 612, 792);
        cairo_t* pCairo = cairo_create(pSurface);
        PangoLayout* pLayout = pango_cairo_create_layout(pCairo);
        PangoFontDescription* pFont = pango_font_description_from_string("Sans 8");
        pango_layout_set_font_description(pLayout, pFont);
        // Cells start to the right of the row number strip. The printer's sizes are in inches,
        // hence the factor of 72.
        double x = kSheet.left * 72 + printer.RowNumberWidth() * 72;
        for (size_t i = 0; i < vEntries.size(); ++i)
        {
            const SColumnPrinter& e = vEntries[i];
            // Entries run through the columns sheet by sheet, so entry 5 is the second column on
            // the second sheet.
            GColumn* pColumn = table.m_vColumns[i % kColumns];
            // The first row sits four row heights below the sheet's top. Every entry starts there
            // again, whatever its first row number is.
            double y = kSheet.top * 72 + 4 * h;
            for (unsigned long nRow = e.m_nFirstRow; nRow <= e.m_nLastRow; ++nRow, y += h)
            {
                // Formatting the cell stays inside the timing, since the printer has to turn its
                // values into text as well.
                const std::string sText =
                    QBXStringConversion::utf8StringWithCppString(pColumn->GetCellAsText(nRow));
                pango_layout_set_text(pLayout, sText.c_str(), static_cast<int>(sText.size()));
                cairo_move_to(pCairo, x, y);
                pango_cairo_show_layout(pCairo, pLayout);
            }
            x += e.m_fWidth * 72;
            // After the fourth entry the sheet is complete: it is emitted and x goes back to the
            // first column.
            if ((i + 1) % kColumns == 0)
            {
                cairo_show_page(pCairo);
                x = kSheet.left * 72 + printer.RowNumberWidth() * 72;
            }
        }
        pango_font_description_free(pFont);
        g_object_unref(pLayout);
        cairo_destroy(pCairo);
        cairo_surface_destroy(pSurface);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(TableCellsShownDirectly)->Unit(benchmark::kMillisecond)->Iterations(1);

// A 720 x 540 view under 20 opaque views in front of it, 2 x 1.5 inches each, overlapping its middle.
struct SMasked
{
    GPage* m_pPage;
    MCView* m_pBack;
    // Rectangles in the back view's own coordinates, collected once and filled directly by the
    // baseline.
    std::vector<SXSystemRect> m_vRects;
};

// Five across and four down. Columns step by 1.8 but are 2 wide, so neighbours overlap by 0.2;
// rows leave a gap of 0.1. The last one, i = 19, spans 7.7 to 9.7 by 5.2 to 6.7 and stays on the
// page.
GRealRect FrontRect(int i)
{
    const double x = 0.5 + (i % 5) * 1.8;
    const double y = 0.4 + (i / 5) * 1.6;
    return GRealRect(x, y, x + 2, y + 1.5);
}

// An opaque rectangle, filled, on the page.
GUIOvalAndRect* Rectangle(GPage* pPage)
{
    auto* pObject =
        dynamic_cast<GUIOvalAndRect*>(GDocument::FactoryCreate(kStdObjectTypePageRectangle, pPage));
    pPage->InsertObject(pObject, 0, false);
    // The mask is about opaque views in front, so the rectangles must not count as transparent.
    pObject->m_bContentTransparent = false;
    return pObject;
}

SMasked& Masked()
{
    static SMasked* pMasked = []
    {
        auto* p = new SMasked{MakeBenchPage(GRealRect(0, 0, 10, 7.5)), nullptr, {}};
        auto* pBack = Rectangle(p->m_pPage);
        pBack->OS_XInitializeOSUIObject(p->m_pPage);
        pBack->SetXBounds(GRealRect(0, 0, 10, 7.5));
        p->m_pBack = dynamic_cast<MCView*>(pBack->GetView());
        for (int i = 0; i < 20; ++i)
        {
            auto* pFront = Rectangle(p->m_pPage);
            pFront->OS_XInitializeOSUIObject(p->m_pPage);
            pFront->SetXBounds(FrontRect(i));
        }
        // The fronts lay out their opaque interiors when drawn.
        GXDrawingContext context;
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 720, 540);
        cairo_t* pCairo = cairo_create(pSurface);
        // The order matters here: the page is drawn first, onto a throwaway image, then overlaps
        // are detected, and only then are the opaque rectangles read. Reading them earlier would
        // miss interiors that are not laid out yet.
        p->m_pPage->GetView()->Display(pCairo, SXSystemRect{0, 0, 720, 540});
        cairo_destroy(pCairo);
        cairo_surface_destroy(pSurface);
        dynamic_cast<MCPage*>(p->m_pPage->GetView())->detectOverlap();
        p->m_pBack->overlappingOpaqueLocalRectVector(&p->m_vRects, false);
        return p;
    }();
    return *pMasked;
}

void ClippingMaskOfAViewUnderTwentyOthers(benchmark::State& state)
{
    SMasked& masked = Masked();
    for (auto _ : state)
    {
        // The overlaps were found during setup, so a pass times only the building of the mask for
        // the whole view.
        masked.m_pBack->refreshClippingMask(SXSystemRect{0, 0, 720, 540});
        benchmark::DoNotOptimize(masked.m_pBack->clippingMask());
    }
    // Reports how many rectangles the baseline fills, so a setup that found none shows up in the
    // results.
    state.counters["rectangles"] = static_cast<double>(masked.m_vRects.size());
}
BENCHMARK(ClippingMaskOfAViewUnderTwentyOthers)->Unit(benchmark::kMicrosecond);

void TheSameRectanglesOnAnAlphaSurface(benchmark::State& state)
{
    const std::vector<SXSystemRect> vRects = Masked().m_vRects;
    for (auto _ : state)
    {
        cairo_surface_t* pMask = cairo_image_surface_create(CAIRO_FORMAT_A8, 720, 540);
        cairo_t* pCairo = cairo_create(pMask);
        // The source operator writes alpha as given. With the default operator, the later fill
        // with alpha 0 would change nothing and the mask would stay solid.
        cairo_set_operator(pCairo, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(pCairo, 0, 0, 0, 1);
        cairo_paint(pCairo);
        cairo_set_source_rgba(pCairo, 0, 0, 0, 0);
        for (const SXSystemRect& r : vRects)
            cairo_rectangle(pCairo, r.x, r.y, r.width, r.height);
        // All rectangles are filled as one path. Under Cairo's default winding rule the strips
        // where two of them overlap are still inside, so they are cleared too.
        cairo_fill(pCairo);
        cairo_destroy(pCairo);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(pMask));
        cairo_surface_destroy(pMask);
    }
}
BENCHMARK(TheSameRectanglesOnAnAlphaSurface)->Unit(benchmark::kMicrosecond);
} // namespace

namespace
{
// The measuring alone, for the share of the whole it takes.
void TablePreflightAlone(benchmark::State& state)
{
    STable& table = Table();
    for (auto _ : state)
    {
        // No Cairo object is attached, as nothing is drawn. Context and printer are new in each
        // pass, so no layout held by an earlier printer is reused.
        GXDrawingContext context;
        context.m_nPrinting = 1;
        GXDataTablePrinter printer(table.m_pTable);
        benchmark::DoNotOptimize(printer.GetNumberOfPages(&context, kSheet));
    }
}
BENCHMARK(TablePreflightAlone)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
