// Pens, bitmaps and text measuring against Cairo and Pango doing the same work directly, in the same run, on
// a 1000 x 1000 ARGB image: a million points of a dashed polyline through one pen, a thousand bitmaps of
// 256 x 256 drawn into 64 x 64 rectangles, and ten thousand single-line extents.
#include "Pages/GXBitmap.h"
#include "Pages/GXStPen.h"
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
// Each count is shared by a benchmark and its baseline, so changing one here keeps the pair doing
// equal work.
constexpr int kPoints = 1000000;
constexpr int kBitmaps = 1000;
constexpr int kExtents = 10000;
// Taken from the pen so that the baseline's strokes are as long as the pen's. It must be at least
// 2, because the baseline steps by kBatch - 1 and would not advance otherwise.
constexpr size_t kBatch = GXStPen::kMaxBatchPoints;

// The fonts of the tests, so that every machine measures the same faces.
const bool gbFonts = []
{
    // This runs during static initialization, before any benchmark makes Fontconfig read its
    // configuration. The directory macro has to end in a slash, since the relative path is
    // appended as it is.
    const std::string sPath = std::string(TALLYSCOPE_RESOURCES_DIR) + "../Tests/Support/TestFonts.conf";
    return setenv("FONTCONFIG_FILE", sPath.c_str(), 1) == 0;
}();

// A trace that sweeps back and forth across the image, in page units.
const std::vector<SRealPoint>& TracePoints()
{
    // Built on the first call and kept. Callers fetch it before their timed loops, so the million
    // sines are not measured.
    static const std::vector<SRealPoint> vPoints = []
    {
        std::vector<SRealPoint> v;
        v.reserve(kPoints);
        for (int i = 0; i < kPoints; ++i)
        {
            const int nColumn = i % 1960;
            // x climbs from 20 to 999 over 980 points and comes back over the next 980: columns
            // 979 and 980 both give 999, columns 0 and 1959 both give 20. The sine repeats about
            // every 1698 points, not 1960, so successive sweeps take different paths. y stays
            // within 50 to 950.
            const double x = 20 + (nColumn < 980 ? nColumn : 1959 - nColumn);
            const double y = 500 + 450 * std::sin(i * 0.0037);
            v.push_back(SRealPoint{x / 72, y / 72});
        }
        return v;
    }();
    return vPoints;
}

void LinesThroughThePen(benchmark::State& state)
{
    auto pTarget = GXDrawingTarget::MakeImage(1000, 1000);
    const SColor blue = GXColor::GetStandardColor(kColorBlue);
    const std::vector<SRealPoint>& vPoints = TracePoints();
    for (auto _ : state)
    {
        // The pen is made anew in each pass, so its setup and teardown are timed, as the save,
        // line settings and restore are in the baseline.
        GXStPen pen(pTarget->GetContext(), blue, 1.0 / 72, kTickStyleDash, blue, kFillStyleOutline);
        pen.OSMoveTo(vPoints[0]);
        for (int i = 1; i < kPoints; ++i)
            pen.OSLineTo(vPoints[i]);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(LinesThroughThePen)->Unit(benchmark::kMillisecond);

// The same points converted beforehand, stroked in batches of the pen's size that share their joints.
void LinesDirectlyOnCairo(benchmark::State& state)
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1000, 1000);
    cairo_t* cr = cairo_create(pSurface);
    std::vector<SRealPoint> vConverted;
    // Page units become whole pixels ahead of timing. Point 1 is x = 21 and y = 501.66 before the
    // division by 72, and ends as (21, 502).
    for (const SRealPoint& p : TracePoints())
        vConverted.push_back(
            SRealPoint{std::rint(static_cast<float>(p.x * 72)), std::rint(static_cast<float>(p.y * 72))});
    const double kDash[] = {6, 2};
    for (auto _ : state)
    {
        cairo_save(cr);
        cairo_set_line_width(cr, 1.0);
        // With a limit of 1 every real corner exceeds it, so the default mitre join falls back to
        // a bevel.
        cairo_set_miter_limit(cr, 1.0);
        cairo_set_dash(cr, kDash, 2, 0);
        cairo_set_source_rgba(cr, 0, 0, 1, 1);
        // Each batch starts on the last point of the one before, so the line has no gap: with a
        // batch of 5 the points are 0 to 4, then 4 to 8. The test on nStart + 1 avoids a final
        // batch of a single point, which would have no segment.
        for (size_t nStart = 0; nStart + 1 < vConverted.size(); nStart += kBatch - 1)
        {
            const size_t nEnd = std::min(nStart + kBatch, vConverted.size());
            cairo_move_to(cr, vConverted[nStart].x, vConverted[nStart].y);
            for (size_t i = nStart + 1; i < nEnd; ++i)
                cairo_line_to(cr, vConverted[i].x, vConverted[i].y);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    cairo_surface_flush(pSurface);
    state.SetItemsProcessed(state.iterations() * kPoints);
    cairo_destroy(cr);
    cairo_surface_destroy(pSurface);
}
BENCHMARK(LinesDirectlyOnCairo)->Unit(benchmark::kMillisecond);

// A 256 x 256 picture of coloured bands.
cairo_surface_t* MakePicture()
{
    // The caller owns the returned surface and must destroy it. The 16 bands are 16 wide and go
    // from green to red while alpha rises from 0.5 to 1, so the picture is partly transparent.
    cairo_surface_t* pImage = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 256);
    cairo_t* cr = cairo_create(pImage);
    for (int i = 0; i < 16; ++i)
    {
        cairo_set_source_rgba(cr, i / 15.0, 1 - i / 15.0, 0.5, 0.5 + i / 30.0);
        cairo_rectangle(cr, i * 16, 0, 16, 256);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return pImage;
}

// A grid of 15 by 15 cells, 66 pixels apart with a gap of 2. The last cell ends at 14 x 66 + 64 =
// 988, inside the image. Bitmap 225 lands on cell 0 again, so a pass of 1000 covers the grid more
// than four times.
GRealRect BitmapRect(int i)
{
    const double x = (i % 15) * 66;
    const double y = ((i / 15) % 15) * 66;
    return GRealRect(x / 72, y / 72, (x + 64) / 72, (y + 64) / 72);
}

void BitmapsThroughTheLayer(benchmark::State& state)
{
    auto pTarget = GXDrawingTarget::MakeImage(1000, 1000);
    cairo_surface_t* pImage = MakePicture();
    // The cache must keep its own reference, because the local one is released on the next line.
    // The name has to match the one the bitmap is made with.
    GXBitmap::AddToCache(L"bench picture", GXPlatformImageRef(pImage));
    cairo_surface_destroy(pImage);
    GXBitmap bitmap(L"bench picture", nullptr);
    for (auto _ : state)
    {
        for (int i = 0; i < kBitmaps; ++i)
            bitmap.OSDrawBitmap(pTarget->GetContext(), BitmapRect(i), 0);
    }
    state.SetItemsProcessed(state.iterations() * kBitmaps);
    GXBitmap::OSClearCache();
}
BENCHMARK(BitmapsThroughTheLayer)->Unit(benchmark::kMillisecond);

// The same pictures painted at a quarter of their size with the copy operator, limited to their rectangles.
void BitmapsDirectlyOnCairo(benchmark::State& state)
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1000, 1000);
    cairo_t* cr = cairo_create(pSurface);
    cairo_surface_t* pImage = MakePicture();
    for (auto _ : state)
    {
        for (int i = 0; i < kBitmaps; ++i)
        {
            const GRealRect r = BitmapRect(i);
            const double x = std::rint(r.left * 72);
            const double y = std::rint(r.top * 72);
            // A clip can only shrink, so without the save and restore the second bitmap would be
            // limited to the first one's rectangle and vanish.
            cairo_save(cr);
            cairo_rectangle(cr, x, y, 64, 64);
            cairo_clip(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 0.25, 0.25);
            // Set after the scale because Cairo fixes a source to the coordinates in force at that
            // moment: 256 x 0.25 = 64.
            cairo_set_source_surface(cr, pImage, 0, 0);
            // Padding repeats the border pixels, so samples at the edges do not mix with
            // transparency from outside the picture.
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            // With the source operator this replaces every pixel inside the clip, alpha included.
            // The clip alone protects the neighbouring bitmaps.
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    cairo_surface_flush(pSurface);
    state.SetItemsProcessed(state.iterations() * kBitmaps);
    cairo_surface_destroy(pImage);
    cairo_destroy(cr);
    cairo_surface_destroy(pSurface);
}
BENCHMARK(BitmapsDirectlyOnCairo)->Unit(benchmark::kMillisecond);

// The trial number makes every text different: 100 gives "Trial 100: 3.9 m/s".
std::wstring Label(int i)
{
    return L"Trial " + std::to_wstring(i) + L": " + std::to_wstring(i % 97) + L"." + std::to_wstring(i % 13) +
           L" m/s";
}

void ExtentsThroughTheTextPen(benchmark::State& state)
{
    auto pTarget = GXDrawingTarget::MakeImage(1000, 1000);
    std::vector<cppstring> vTexts;
    for (int i = 0; i < kExtents; ++i)
        vTexts.push_back(Label(i));
    // The default font has to stay the face and size that the Pango baseline names, or the two
    // measure different glyphs.
    const GFontSpec font;
    const GXStTextPen pen(pTarget->GetContext(), &font);
    double fTotal = 0;
    for (auto _ : state)
    {
        for (const cppstring& sText : vTexts)
            fTotal += pen.OSGetDrawAtPointExtent(sText).x;
    }
    benchmark::DoNotOptimize(fTotal);
    state.SetItemsProcessed(state.iterations() * kExtents);
}
BENCHMARK(ExtentsThroughTheTextPen)->Unit(benchmark::kMillisecond);

// The same texts measured in one Pango layout of the same context and font.
void ExtentsDirectlyWithPango(benchmark::State& state)
{
    std::vector<std::string> vTexts;
    for (int i = 0; i < kExtents; ++i)
        vTexts.push_back(GXCairo::ToUTF8(Label(i)));
    PangoFontDescription* pFont = pango_font_description_from_string("DejaVu Sans 12");
    PangoLayout* pLayout = pango_layout_new(GXCairo::GetSharedContext());
    pango_layout_set_font_description(pLayout, pFont);
    double fTotal = 0;
    for (auto _ : state)
    {
        for (const std::string& sText : vTexts)
        {
            pango_layout_set_text(pLayout, sText.c_str(), static_cast<int>(sText.size()));
            PangoRectangle logical;
            pango_layout_get_extents(pLayout, nullptr, &logical);
            // Pango units become points, 4 points are added, and the sum becomes inches: 102400
            // units are 100 points, giving 104 / 72 = 1.44.
            fTotal += (logical.width / static_cast<double>(PANGO_SCALE) + 4) / 72;
        }
    }
    // Using the total keeps the compiler from dropping the measurements.
    benchmark::DoNotOptimize(fTotal);
    state.SetItemsProcessed(state.iterations() * kExtents);
    g_object_unref(pLayout);
    pango_font_description_free(pFont);
}
BENCHMARK(ExtentsDirectlyWithPango)->Unit(benchmark::kMillisecond);
} // namespace
