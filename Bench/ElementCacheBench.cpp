// A partial redraw of 10 x 10 points from the cached picture of a 100 x 100 and of a 1,000 x 1,000 point
// element, against a raw clip and paint of the same rectangle (grown by the 2-point margin) from the same
// picture: the two sizes within 1.2x of each other and within 2x of the raw copy. And the clipboard picture
// of 20 objects at scale 4 with LZW, against drawing them into a surface of that size and writing its
// pixels with TIFFWriteEncodedStrip: within 1.3x.
#include "BenchPage.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Pages/GUIOvalAndRect.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Views/GXClipboardPicture.h"
#include "Platform/Views/GXView.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <tiffio.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kObjects = 20;

GPage* BenchPage()
{
    static GPage* pPage = MakeBenchPage(GRealRect(0, 0, 20, 20));
    return pPage;
}

GUIObject* MakeObject(EStdObjectType eType, const GRealRect& bounds)
{
    GPage* pPage = BenchPage();
    auto* pObject = dynamic_cast<GUIObject*>(GDocument::FactoryCreate(eType, pPage));
    pPage->InsertObject(pObject, 0, false);
    pObject->SetXBounds(bounds);
    return pObject;
}

// A rectangle of the side in points, its picture made; one per side for the whole run.
GUIObject* CachedElement(double fSide)
{
    static std::map<double, GUIObject*> elements;
    GUIObject*& pObject = elements[fSide];
    if (pObject != nullptr)
        return pObject;
    pObject = MakeObject(kStdObjectTypePageRectangle, GRealRect(0, 0, fSide / 72, fSide / 72));
    auto pTarget = GXDrawingTarget::MakeImage(static_cast<int>(fSide), static_cast<int>(fSide));
    pObject->XDraw(pTarget->GetContext());
    return pObject;
}

void PartialRedrawFromTheCachedPicture(benchmark::State& state)
{
    const double fSide = static_cast<double>(state.range(0));
    GUIObject* pObject = CachedElement(fSide);
    auto pTarget = GXDrawingTarget::MakeImage(static_cast<int>(fSide), static_cast<int>(fSide));
    GXDrawingContext* pContext = pTarget->GetContext();
    pContext->m_UpdateRect = GRealRect(40.0 / 72, 40.0 / 72, 50.0 / 72, 50.0 / 72);
    for (auto _ : state)
    {
        pContext->Save();
        pObject->XDraw(pContext);
        pContext->Restore();
    }
}
BENCHMARK(PartialRedrawFromTheCachedPicture)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void RawClipAndPaintOfTheRectangle(benchmark::State& state)
{
    const double fSide = static_cast<double>(state.range(0));
    GUIObject* pObject = CachedElement(fSide);
    cairo_surface_t* pSurface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(fSide), static_cast<int>(fSide));
    cairo_t* cr = cairo_create(pSurface);
    for (auto _ : state)
    {
        cairo_save(cr);
        cairo_rectangle(cr, 38, 38, 14, 14);
        cairo_clip(cr);
        cairo_set_source_surface(cr, pObject->GetOffscreenBitmap(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(pSurface);
}
BENCHMARK(RawClipAndPaintOfTheRectangle)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Twenty rectangles and ovals of 1 x 0.75 inches in a grid of five columns.
std::vector<GUIObject*> CopiedObjects()
{
    static std::vector<GUIObject*> vObjects = []
    {
        std::vector<GUIObject*> v;
        for (int i = 0; i < kObjects; ++i)
        {
            const double fLeft = 10 + (i % 5) * 1.1;
            const double fTop = 10 + (i / 5) * 0.85;
            v.push_back(MakeObject(i % 2 == 0 ? kStdObjectTypePageRectangle : kStdObjectTypePageOval,
                                   GRealRect(fLeft, fTop, fLeft + 1, fTop + 0.75)));
        }
        return v;
    }();
    return vObjects;
}

void ClipboardPictureOfTwentyObjects(benchmark::State& state)
{
    const std::vector<GUIObject*> vObjects = CopiedObjects();
    std::size_t nBytes = 0;
    for (auto _ : state)
    {
        const auto sTIFF = GXClipboardPicture::MakeTIFF(vObjects);
        nBytes = sTIFF ? sTIFF->size() : 0;
        benchmark::DoNotOptimize(nBytes);
    }
    state.counters["bytes"] = static_cast<double>(nBytes);
}
BENCHMARK(ClipboardPictureOfTwentyObjects)->Unit(benchmark::kMillisecond);

// The same objects drawn for the clipboard into a surface of the picture's size, and its pixels written
// as LZW strips as they are.
void DrawAndWriteEncodedStrips(benchmark::State& state)
{
    const std::vector<GUIObject*> vObjects = CopiedObjects();
    const SXSystemRect bounds = GXClipboardPicture::Bounds(vObjects);
    const double fScale = 4.0;
    const int nWidth = static_cast<int>(std::ceil(bounds.width * fScale));
    const int nHeight = static_cast<int>(std::ceil(bounds.height * fScale));
    const int nRowsPerStrip = std::max(1, 64 * 1024 / (nWidth * 4));
    const std::string sPath = "/tmp/ElementCacheBench-" + std::to_string(getpid()) + ".tif";
    for (auto _ : state)
    {
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nWidth, nHeight);
        cairo_t* cr = cairo_create(pSurface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        GXDrawingContext context;
        context.SetGraphicsContext(cr);
        context.m_nPrinting = 2;
        for (GUIObject* pObject : vObjects)
        {
            const SXSystemRect& frame = pObject->GetView()->GetFrame();
            cairo_save(cr);
            cairo_scale(cr, fScale, fScale);
            cairo_translate(cr, frame.x - bounds.x, frame.y - bounds.y);
            pObject->XDraw(&context);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(pSurface);
        TIFF* pTIFF = TIFFOpen(sPath.c_str(), "w");
        TIFFSetField(pTIFF, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(nWidth));
        TIFFSetField(pTIFF, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(nHeight));
        TIFFSetField(pTIFF, TIFFTAG_SAMPLESPERPIXEL, 4);
        TIFFSetField(pTIFF, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(pTIFF, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(pTIFF, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(pTIFF, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(nRowsPerStrip));
        const unsigned char* pPixels = cairo_image_surface_get_data(pSurface);
        const int nStride = cairo_image_surface_get_stride(pSurface);
        for (int nRow = 0, nStrip = 0; nRow < nHeight; nRow += nRowsPerStrip, ++nStrip)
        {
            const int nRows = std::min(nRowsPerStrip, nHeight - nRow);
            TIFFWriteEncodedStrip(
                pTIFF, static_cast<uint32_t>(nStrip),
                const_cast<unsigned char*>(pPixels + static_cast<std::size_t>(nRow) * nStride),
                static_cast<tmsize_t>(nRows) * nStride);
        }
        TIFFClose(pTIFF);
        cairo_surface_destroy(pSurface);
    }
    std::remove(sPath.c_str());
}
BENCHMARK(DrawAndWriteEncodedStrips)->Unit(benchmark::kMillisecond);
} // namespace
