// A 10 x 7.5 page with graph paper and 50 objects (rectangles, ovals and text boxes of three style runs)
// drawn by the page view onto a 720 x 540 image: once with every cached image rebuilt, once from the
// caches. The baseline is Cairo and Pango drawing the same primitives directly, in the same run; the
// targets are a first draw within twice the baseline and a redraw faster than it.
#include "App/GApplicationBrain.h"
#include "BenchPage.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXCairo.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Views/GXPageView.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace BenchFiftyObjects;

// Both view benchmarks draw this page, while the direct baseline never touches it: that one works
// from kObjects, ObjectRect, IsText, kfSpacing and ksText. A change to how the page looks has to
// be repeated in the baseline, or the times stop being comparable.
GPage* BenchPage()
{
    return FiftyObjectPage();
}

void PageFirstDrawThroughTheView(benchmark::State& state)
{
    GPage* pPage = BenchPage();
    // The image is the page at 72 pixels an inch: 10 x 72 = 720 and 7.5 x 72 = 540.
    auto pTarget = GXDrawingTarget::MakeImage(720, 540);
    for (auto _ : state)
    {
        // The refresh belongs inside the loop. Done once before it, only the first pass would
        // rebuild the cached images and the rest would measure redraws.
        pPage->Refresh();
        GXPageView::Draw(pPage, pTarget->GetContext());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(PageFirstDrawThroughTheView)->Unit(benchmark::kMillisecond);

void PageRedrawFromTheCaches(benchmark::State& state)
{
    GPage* pPage = BenchPage();
    auto pTarget = GXDrawingTarget::MakeImage(720, 540);
    pPage->Refresh();
    // This untimed draw fills the caches that the refresh emptied, so the loop sees redraws only.
    GXPageView::Draw(pPage, pTarget->GetContext());
    for (auto _ : state)
        GXPageView::Draw(pPage, pTarget->GetContext());
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(PageRedrawFromTheCaches)->Unit(benchmark::kMillisecond);

// The same page straight on Cairo and Pango: the background, the ruled lines, each shape filled and
// framed, each text laid out with its three runs.
void PageDirectlyOnCairoAndPango(benchmark::State& state)
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 720, 540);
    cairo_t* cr = cairo_create(pSurface);
    PangoContext* pContext = GXCairo::GetSharedContext();
    PangoFontDescription* pPlain = pango_font_description_from_string("DejaVu Sans 12");
    std::vector<std::string> vTexts;
    // The strings are built before timing, so the baseline pays for layout and drawing but not for
    // putting text together.
    for (int i = 0; i < kObjects; ++i)
        vTexts.push_back("Run " + std::to_string(i) + BenchTexts::ksText);
    for (auto _ : state)
    {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, 0, 0, 720, 540);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.7, 0.8, 1);
        cairo_set_line_width(cr, 1.0);
        // Starting one spacing in and stopping short of 540 keeps lines off the page's edges. The
        // added 0.5 centres a line of width 1 on a pixel row: at y = 18 it covers 18 to 19 exactly
        // instead of blurring over two rows.
        for (double y = kfSpacing * 72; y < 540; y += kfSpacing * 72)
        {
            cairo_move_to(cr, 0, y + 0.5);
            cairo_line_to(cr, 720, y + 0.5);
        }
        for (double x = kfSpacing * 72; x < 720; x += kfSpacing * 72)
        {
            cairo_move_to(cr, x + 0.5, 0);
            cairo_line_to(cr, x + 0.5, 540);
        }
        // One stroke draws all the ruled lines gathered in the path, and it empties the path for
        // the objects that follow.
        cairo_stroke(cr);
        for (int i = 0; i < kObjects; ++i)
        {
            const GRealRect r = ObjectRect(i);
            // Position and size are rounded to whole pixels separately. Object 0, at 0.2 inches
            // and 1.8 x 0.68, gives x = 14 (from 14.4), w = 130 (from 129.6) and h = 49 (from
            // 48.96).
            const double x = std::nearbyint(r.left * 72);
            const double y = std::nearbyint(r.top * 72);
            const double w = std::nearbyint(r.Width() * 72);
            const double h = std::nearbyint(r.Height() * 72);
            if (IsText(i))
            {
                PangoLayout* pLayout = pango_layout_new(pContext);
                pango_layout_set_font_description(pLayout, pPlain);
                const std::string& sText = vTexts[i];
                pango_layout_set_text(pLayout, sText.c_str(), static_cast<int>(sText.size()));
                pango_layout_set_width(pLayout, static_cast<int>(w * PANGO_SCALE));
                PangoAttrList* pList = pango_attr_list_new();
                PangoAttribute* pBold = pango_attr_weight_new(PANGO_WEIGHT_BOLD);
                // Pango counts attribute ranges in bytes, with the end excluded. "Run " takes
                // bytes 0 to 3, so the bold 14-point run starts at the object's number and ends
                // before byte 16, where the red italic run takes over.
                pBold->start_index = 4;
                pBold->end_index = 16;
                // The list takes ownership of each inserted attribute, so none of them is freed
                // here.
                pango_attr_list_insert(pList, pBold);
                PangoAttribute* pSize = pango_attr_size_new(14 * PANGO_SCALE);
                pSize->start_index = 4;
                pSize->end_index = 16;
                pango_attr_list_insert(pList, pSize);
                PangoAttribute* pItalic = pango_attr_style_new(PANGO_STYLE_ITALIC);
                pItalic->start_index = 16;
                pItalic->end_index = static_cast<guint>(sText.size());
                pango_attr_list_insert(pList, pItalic);
                PangoAttribute* pRed = pango_attr_foreground_new(0xFFFF, 0, 0);
                pRed->start_index = 16;
                pRed->end_index = static_cast<guint>(sText.size());
                pango_attr_list_insert(pList, pRed);
                pango_layout_set_attributes(pLayout, pList);
                // The layout holds its own reference to the list, so this gives up only the local
                // one.
                pango_attr_list_unref(pList);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_move_to(cr, x, y);
                pango_cairo_show_layout(cr, pLayout);
                g_object_unref(pLayout);
                continue;
            }
            // A text object leaves its current point behind, and cairo_arc would join that point
            // to the oval with a line.
            cairo_new_path(cr);
            if (i % 3 == 0)
            {
                // Inset by half a pixel, the frame's outer edge falls on the rounded bounds: x =
                // 14 and w = 130 stroke from 14 to 144.
                cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
            }
            else
            {
                cairo_save(cr);
                cairo_translate(cr, x + w / 2, y + h / 2);
                cairo_scale(cr, w / 2, h / 2);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                // The unit circle is already in the path as an ellipse. Restoring before the
                // stroke keeps the frame's line from being stretched with it.
                cairo_restore(cr);
            }
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
        }
    }
    pango_font_description_free(pPlain);
    cairo_destroy(cr);
    cairo_surface_destroy(pSurface);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(PageDirectlyOnCairoAndPango)->Unit(benchmark::kMillisecond);
} // namespace
