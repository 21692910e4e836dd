// The drawing layer against Cairo and Pango drawing the same things directly, in the same run: 10,000
// point markers of every style onto a 1000 x 1000 image, and 1,000 styled texts of three runs each.
#include "BenchTexts.h"
#include "Pages/GStyledText.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXCairo.h"
#include "Platform/Graphics/GXDrawingTarget.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Fills a grid of 100 x 100 markers, see MarkerCentre.
constexpr int kMarkers = 10000;
constexpr int kTexts = 1000;
constexpr double kfMarkerSize = 0.1; // page units: 7.2 points

// The remainder gives the column and the integer quotient the row: marker 205 is in column 5, row
// 2, at (0.85, 0.46). The last centre is at 0.2 + 99 * 0.13 = 13.07 units, about pixel 941, so the
// whole grid fits the 1000 x 1000 image.
SRealPoint MarkerCentre(int i)
{
    return SRealPoint{0.2 + (i % 100) * 0.13, 0.2 + (i / 100) * 0.13};
}

// Runs through the styles 1 to 16 in turn: marker 0 gets 1, marker 15 gets 16 and marker 16 starts
// again at 1. The value 0 does not occur.
EPointProtectorStyle MarkerStyle(int i)
{
    return EPointProtectorStyle(1 + i % 16);
}

void PointMarkersThroughTheLayer(benchmark::State& state)
{
    // The image and the colour are made before the loop. The image is not cleared between rounds,
    // here or in the direct version, so later rounds paint over the same markers.
    auto pTarget = GXDrawingTarget::MakeImage(1000, 1000);
    const SColor blue = GXColor::GetStandardColor(kColorBlue);
    for (auto _ : state)
    {
        for (int i = 0; i < kMarkers; ++i)
            GXDrawing::XDrawPointProtector(pTarget->GetContext(), MarkerCentre(i), MarkerStyle(i), blue,
                                           kfMarkerSize, 0.0);
    }
    state.SetItemsProcessed(state.iterations() * kMarkers);
}
BENCHMARK(PointMarkersThroughTheLayer)->Unit(benchmark::kMillisecond);

// The same shapes drawn straight on Cairo: whole-point coordinates, one-pixel lines, fill then outline.
void PointMarkersDirectlyOnCairo(benchmark::State& state)
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1000, 1000);
    cairo_t* cr = cairo_create(pSurface);
    // Half and a quarter of the marker's size in whole points: 3.6 becomes h = 4 and 1.8 becomes q
    // = 2.
    const double h = std::nearbyint(kfMarkerSize * 36);
    const double q = std::nearbyint(kfMarkerSize * 18);
    for (auto _ : state)
    {
        for (int i = 0; i < kMarkers; ++i)
        {
            const SRealPoint c = MarkerCentre(i);
            const double x = std::nearbyint(c.x * 72);
            const double y = std::nearbyint(c.y * 72);
            const int nStyle = MarkerStyle(i);
            // Styles 8 to 14 are the outlines of shapes 1 to 7: style 10 is shape 3 without a
            // fill. Styles 15 and 16 keep their numbers and reach the default case, the cross, 15
            // as an outline and 16 filled.
            const bool bFilled = nStyle <= 7 || nStyle == 16;
            const int nShape = nStyle >= 8 && nStyle <= 14 ? nStyle - 7 : nStyle;
            cairo_set_source_rgb(cr, 0, 0, 1);
            cairo_set_line_width(cr, 1.0);
            switch (nShape)
            {
            case 1:
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, h, 0, 2 * M_PI);
                break;
            case 2:
            case 5:
            case 6:
            {
                // Shape 5 is narrow and shape 6 is low. With h = 4 and q = 2 the outer rectangles
                // measure 8 x 8 for shape 2, 5 x 9 for shape 5 and 9 x 5 for shape 6.
                const double w = nShape == 5 ? q : h;
                const double v = nShape == 6 ? q : h;
                cairo_rectangle(cr, x - w, y - v, 2 * w + (nShape == 2 ? 0 : 1),
                                2 * v + (nShape == 2 ? 0 : 1));
                // Filling with preserve keeps the outer rectangle in the path. The inner one is
                // then added, and the even-odd rule paints just the frame between them: for shape
                // 2, 8 x 8 around 6 x 6, one pixel on each side.
                if (bFilled)
                    cairo_fill_preserve(cr);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                cairo_rectangle(cr, x - w + 1, y - v + 1, 2 * w - 2, 2 * v - 2);
                cairo_fill(cr);
                // The fill rule stays set in the context, so it is put back for the markers that
                // follow.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                // Goes on with the next marker, past the common fill and stroke below, because the
                // frame has already been painted.
                continue;
            }
            case 3:
                // An upward triangle around the centre: with h = 4 it runs from y + 2 up to y - 6.
                // The last line returns to the first corner in place of cairo_close_path, as in
                // the other straight-sided shapes here.
                cairo_move_to(cr, x - h, y + h - 2);
                cairo_line_to(cr, x, y - h - 2);
                cairo_line_to(cr, x + h, y + h - 2);
                cairo_line_to(cr, x - h, y + h - 2);
                break;
            case 4:
                cairo_move_to(cr, x - h, y);
                cairo_line_to(cr, x, y - h);
                cairo_line_to(cr, x + h, y);
                cairo_line_to(cr, x, y + h);
                cairo_line_to(cr, x - h, y);
                break;
            case 7:
                // The triangle pointing down, from y - 3 to y + 5 with h = 4.
                cairo_move_to(cr, x - h, y - h + 1);
                cairo_line_to(cr, x, y + h + 1);
                cairo_line_to(cr, x + h, y - h + 1);
                cairo_line_to(cr, x - h, y - h + 1);
                break;
            default: // the cross
            {
                // With h = 4 and q = 2 the arms reach a = 5 from the centre and are 2 * b = 2
                // wide. The table holds the twelve corners and the first one again, to close the
                // outline.
                const double a = h + 1, b = q - 1;
                const double vCross[][2] = {{-a, -b}, {-b, -b}, {-b, -a}, {b, -a}, {b, -b}, {a, -b}, {a, b},
                                            {b, b},   {b, a},   {-b, a},  {-b, b}, {-a, b}, {-a, -b}};
                cairo_move_to(cr, x + vCross[0][0], y + vCross[0][1]);
                for (const auto& p : vCross)
                    cairo_line_to(cr, x + p[0], y + p[1]);
                break;
            }
            }
            // The path must survive the fill, or the stroke would have nothing to draw. The stroke
            // then clears it, so the next marker starts with an empty path.
            if (bFilled)
                cairo_fill_preserve(cr);
            cairo_stroke(cr);
        }
    }
    cairo_surface_flush(pSurface);
    state.SetItemsProcessed(state.iterations() * kMarkers);
    cairo_destroy(cr);
    cairo_surface_destroy(pSurface);
}
BENCHMARK(PointMarkersDirectlyOnCairo)->Unit(benchmark::kMillisecond);

// Places 50 texts below each other, then moves one column to the right: text 57 is in row 7 of
// column 1, at top 1.99 and left 0.79. Columns are 0.69 units apart and rectangles 3 wide, so
// neighbouring columns overlap.
GRealRect TextRect(int i)
{
    const double fTop = 0.1 + (i % 50) * 0.27;
    const double fLeft = 0.1 + (i / 50) * 0.69;
    return GRealRect(fLeft, fTop, fLeft + 3.0, fTop + 0.5);
}

void StyledTextThroughTheTextPen(benchmark::State& state)
{
    auto pTarget = GXDrawingTarget::MakeImage(1000, 1000);
    std::vector<GStyledText> vTexts;
    // The texts are built before the timing in both versions, so the loops measure layout and
    // drawing.
    for (int i = 0; i < kTexts; ++i)
        vTexts.push_back(BenchTexts::ThreeRuns(i));
    const GFontSpec font;
    for (auto _ : state)
    {
        // One pen serves all the texts of a round, and making it is part of the time.
        const GXStTextPen pen(pTarget->GetContext(), &font);
        for (int i = 0; i < kTexts; ++i)
            pen.OSDrawStyledTextInRect(&vTexts[i], TextRect(i), GRealRect());
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(StyledTextThroughTheTextPen)->Unit(benchmark::kMillisecond);

// The same texts as Pango layouts with three runs of attributes, drawn straight on Cairo.
void StyledTextDirectlyWithPango(benchmark::State& state)
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1000, 1000);
    cairo_t* cr = cairo_create(pSurface);
    PangoContext* pContext = GXCairo::GetSharedContext();
    PangoFontDescription* pPlain = pango_font_description_from_string("DejaVu Sans 12");
    PangoFontDescription* pBold = pango_font_description_from_string("DejaVu Sans Bold 14");
    PangoFontDescription* pItalic = pango_font_description_from_string("DejaVu Sans Italic 12");
    std::vector<std::string> vTexts;
    for (int i = 0; i < kTexts; ++i)
        vTexts.push_back("Run " + std::to_string(i) + BenchTexts::ksText);
    for (auto _ : state)
    {
        for (int i = 0; i < kTexts; ++i)
        {
            const std::string& sText = vTexts[i];
            // A new layout for every text, so each round pays for the complete layout work and
            // reuses nothing from the round before.
            PangoLayout* pLayout = pango_layout_new(pContext);
            pango_layout_set_font_description(pLayout, pPlain);
            pango_layout_set_text(pLayout, sText.c_str(), static_cast<int>(sText.size()));
            PangoAttrList* pList = pango_attr_list_new();
            // Sets the range an attribute covers, as byte offsets with the end excluded; without
            // it the attribute would apply to the whole text. The list takes over the attribute,
            // so it is not freed here.
            auto add = [&](PangoAttribute* pAttribute, guint nStart, guint nEnd)
            {
                pAttribute->start_index = nStart;
                pAttribute->end_index = nEnd;
                pango_attr_list_insert(pList, pAttribute);
            };
            // The three runs are the bytes 0 to 3, 4 to 15 and 16 to the end. "Run " takes the
            // first four, so the bold run starts at the number, however many digits that has.
            add(pango_attr_font_desc_new(pPlain), 0, 4);
            add(pango_attr_font_desc_new(pBold), 4, 16);
            add(pango_attr_font_desc_new(pItalic), 16, static_cast<guint>(sText.size()));
            // Covers the same range as the italic font. Colour channels have 16 bits, so 0x3333 is
            // one fifth of full blue.
            add(pango_attr_foreground_new(0xFFFF, 0, 0x3333), 16, static_cast<guint>(sText.size()));
            pango_layout_set_attributes(pLayout, pList);
            // The layout holds its own reference to the list, so this one can be given up at once.
            pango_attr_list_unref(pList);
            pango_layout_set_wrap(pLayout, PANGO_WRAP_WORD_CHAR);
            // The width of TextRect in Pango units: 3.0 page units * 72 = 216 pixels. Wrapping
            // takes effect through this width.
            pango_layout_set_width(pLayout, 216 * PANGO_SCALE);
            const GRealRect r = TextRect(i);
            // Undoes both the shift and the clip after each text. Clips intersect, so without the
            // restore the later texts would be cut away by the earlier rectangles.
            cairo_save(cr);
            cairo_translate(cr, std::nearbyint(r.left * 72), std::nearbyint(r.top * 72));
            // The size of TextRect in pixels, 3.0 * 72 by 0.5 * 72, at the origin because the
            // context has been shifted to the rectangle's corner.
            cairo_rectangle(cr, 0, 0, 216, 36);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_move_to(cr, 0, 0);
            pango_cairo_show_layout(cr, pLayout);
            cairo_restore(cr);
            g_object_unref(pLayout);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
    // The font descriptions were created here and are freed here, while the Pango context is the
    // shared one from GXCairo and is left alone.
    pango_font_description_free(pPlain);
    pango_font_description_free(pBold);
    pango_font_description_free(pItalic);
    cairo_destroy(cr);
    cairo_surface_destroy(pSurface);
}
BENCHMARK(StyledTextDirectlyWithPango)->Unit(benchmark::kMillisecond);
} // namespace
