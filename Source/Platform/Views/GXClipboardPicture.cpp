/*
 * Draws the visible objects of a list into an off-screen Cairo image and returns it as the bytes
 * of a TIFF. MakeTIFF filters the list, takes the union of the view frames as the picture's area,
 * scales that to pixels, draws each object at its offset within the area and passes the pixels to
 * EncodeTIFF. EncodeTIFF undoes the premultiplied alpha and writes strip by strip through libtiff,
 * whose file callbacks work on a string in memory. An empty area, a failed surface or a failed
 * write gives no value.
 */
#include "Platform/Views/GXClipboardPicture.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Pages/GUIObject.h"
#include "Platform/Views/GXView.h"

#include <cairo.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr double kfDefaultScale = 4.0;
// Rows per strip: about 64 KB of pixels each.
constexpr int kStripBytes = 64 * 1024;

bool IsEmpty(const SXSystemRect& r)
{
    return r.width <= 0.0 || r.height <= 0.0;
}

// The result keeps the list's order, which becomes the drawing order, so later objects cover
// earlier ones. Each object returned has a view, which is why the callers use GetView() without
// testing it.
std::vector<GUIObject*> VisibleObjects(const std::vector<GUIObject*>& vObjects)
{
    std::vector<GUIObject*> vVisible;
    for (GUIObject* pObject : vObjects)
    {
        GUtils::AssertPreamble(pObject != nullptr, __FILE__, __func__, __LINE__, L"Not a page object");
        if (pObject != nullptr && pObject->IsVisible() && pObject->GetView() != nullptr)
            vVisible.push_back(pObject);
    }
    return vVisible;
}

// libtiff writes through these into a growing string.
struct STiffMemory
{
    std::string m_sBytes;
    toff_t m_nPosition = 0;
};

// The picture is only written, so a read reports zero bytes.
tsize_t MemoryRead(thandle_t, tdata_t, tsize_t)
{
    return 0;
}

// Writes at the current position and grows the string only when the end passes its size, because
// libtiff goes back to fill in offsets. With 100 bytes held, 4 bytes written at position 4
// overwrite in place; 50 bytes written at 100 grow the string to 150.
tsize_t MemoryWrite(thandle_t hFile, tdata_t pData, tsize_t nSize)
{
    auto* pMemory = static_cast<STiffMemory*>(hFile);
    const auto nEnd = static_cast<std::size_t>(pMemory->m_nPosition) + static_cast<std::size_t>(nSize);
    if (pMemory->m_sBytes.size() < nEnd)
        pMemory->m_sBytes.resize(nEnd);
    std::memcpy(pMemory->m_sBytes.data() + pMemory->m_nPosition, pData, static_cast<std::size_t>(nSize));
    pMemory->m_nPosition = nEnd;
    return nSize;
}

// An offset from the start is used as it is. The position may lie beyond the end; the next write
// then fills the gap with zeros.
toff_t MemorySeek(thandle_t hFile, toff_t nOffset, int nWhence)
{
    auto* pMemory = static_cast<STiffMemory*>(hFile);
    if (nWhence == SEEK_CUR)
        nOffset += pMemory->m_nPosition;
    else if (nWhence == SEEK_END)
        nOffset += pMemory->m_sBytes.size();
    pMemory->m_nPosition = nOffset;
    return nOffset;
}

// The bytes belong to EncodeTIFF's local variable, so there is nothing to release.
int MemoryClose(thandle_t)
{
    return 0;
}

toff_t MemorySize(thandle_t hFile)
{
    return static_cast<STiffMemory*>(hFile)->m_sBytes.size();
}

// Zero tells libtiff that the data cannot be mapped, so the unmap callback has nothing to do.
int MemoryMap(thandle_t, tdata_t*, toff_t*)
{
    return 0;
}

void MemoryUnmap(thandle_t, tdata_t, toff_t)
{
}
} // namespace

// Subordinate views count too, so one that reaches outside its object's frame widens the area
// instead of being cut off. Filtering a list that is already filtered changes nothing.
SXSystemRect GXClipboardPicture::Bounds(const std::vector<GUIObject*>& vObjects)
{
    std::vector<GXView*> vViews;
    for (GUIObject* pObject : VisibleObjects(vObjects))
    {
        const std::vector<GXView*> vOwn = pObject->GetView()->SubordinateViewsAndSelf();
        vViews.insert(vViews.end(), vOwn.begin(), vOwn.end());
    }
    return GXView::UnionOfFrames(vViews);
}

double GXClipboardPicture::Scale()
{
    return QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MAC_COPY_PAGE_ITEMS_TO_CLIPBOARD_SCALE_FACTOR",
                                                      kfDefaultScale);
}

std::optional<std::string> GXClipboardPicture::MakeTIFF(const std::vector<GUIObject*>& vObjects)
{
    const std::vector<GUIObject*> vVisible = VisibleObjects(vObjects);
    const SXSystemRect bounds = Bounds(vVisible);
    // Nothing visible was copied: the markup goes alone.
    if (IsEmpty(bounds))
    {
        GUtils::Trace(L"No visible page object to draw for the clipboard picture", __FILE__, __func__,
                      __LINE__);
        return std::nullopt;
    }
    const double fScale = Scale();
    // Rounding up keeps the last partial pixel: a width of 100.3 at scale 4 is 401.2 and becomes
    // 402.
    const int nWidth = static_cast<int>(std::ceil(bounds.width * fScale));
    const int nHeight = static_cast<int>(std::ceil(bounds.height * fScale));
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nWidth, nHeight);
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(pSurface);
        return std::nullopt;
    }
    cairo_t* pCairo = cairo_create(pSurface);
    cairo_set_source_rgb(pCairo, 1.0, 1.0, 1.0);
    cairo_paint(pCairo);
    GXDrawingContext context;
    context.SetGraphicsContext(pCairo);
    context.m_nViewFlags |= GXDrawingContext::kViewFlipped;
    context.m_nPrinting = 2;
    const float fLeft = static_cast<float>(bounds.x);
    const float fTop = static_cast<float>(bounds.y);
    for (GUIObject* pObject : vVisible)
    {
        const SXSystemRect& frame = pObject->GetView()->GetFrame();
        // Each object starts from the untouched transformation; without the save and restore, a
        // scale of 4 would be 16 for the second object.
        cairo_save(pCairo);
        // The offset is scaled with the objects, so that they keep their places relative to each other.
        cairo_scale(pCairo, fScale, fScale);
        // The shift is in unscaled points: with the area's left at 50 and a frame at 80, the
        // object starts 30 points in, which is pixel 120 at scale 4.
        cairo_translate(pCairo, frame.x - fLeft, frame.y - fTop);
        pObject->XDraw(&context);
        cairo_restore(pCairo);
    }
    cairo_destroy(pCairo);
    // Cairo requires a flush before its pixels are read directly. The encoder copies what it
    // needs, so the surface can be destroyed right after it.
    cairo_surface_flush(pSurface);
    std::optional<std::string> sTIFF = EncodeTIFF(cairo_image_surface_get_data(pSurface), nWidth, nHeight,
                                                  cairo_image_surface_get_stride(pSurface));
    cairo_surface_destroy(pSurface);
    return sTIFF;
}

std::optional<std::string> GXClipboardPicture::EncodeTIFF(const unsigned char* pPixels, int nWidth,
                                                          int nHeight, int nStride)
{
    STiffMemory memory;
    TIFF* pTIFF = TIFFClientOpen("clipboard", "w", &memory, MemoryRead, MemoryWrite, MemorySeek, MemoryClose,
                                 MemorySize, MemoryMap, MemoryUnmap);
    if (pTIFF == nullptr)
        return std::nullopt;
    // A width of 1000 takes 4000 bytes a row and gives 16 rows per strip. A width of 20000 takes
    // 80000 bytes, so the division yields 0 and the outer maximum makes it one row; the inner one
    // prevents a division by zero.
    const int nRowsPerStrip = std::max(1, kStripBytes / std::max(1, nWidth * 4));
    TIFFSetField(pTIFF, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(nWidth));
    TIFFSetField(pTIFF, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(nHeight));
    TIFFSetField(pTIFF, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(pTIFF, TIFFTAG_BITSPERSAMPLE, 8);
    // The fourth sample is declared as alpha that is not multiplied into the colours, which has to
    // agree with the conversion below.
    const uint16_t nExtra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(pTIFF, TIFFTAG_EXTRASAMPLES, 1, &nExtra);
    TIFFSetField(pTIFF, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(pTIFF, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(pTIFF, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(pTIFF, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(nRowsPerStrip));
    TIFFSetField(pTIFF, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    std::vector<unsigned char> vStrip(static_cast<std::size_t>(nRowsPerStrip) * nWidth * 4);
    bool bWritten = true;
    for (int nRow = 0, nStrip = 0; nRow < nHeight && bWritten; nRow += nRowsPerStrip, ++nStrip)
    {
        // The last strip takes what is left: 100 rows in strips of 16 make six full strips and one
        // of 4 rows.
        const int nRows = std::min(nRowsPerStrip, nHeight - nRow);
        unsigned char* pOut = vStrip.data();
        for (int y = nRow; y < nRow + nRows; ++y)
        {
            const auto* pIn =
                reinterpret_cast<const uint32_t*>(pPixels + static_cast<std::size_t>(y) * nStride);
            for (int x = 0; x < nWidth; ++x)
            {
                // The pixel is read as a whole 32-bit number, so the shifts find the same channels
                // on either byte order.
                const uint32_t nPixel = pIn[x];
                const unsigned a = nPixel >> 24;
                // Adding half the divisor rounds to nearest: a stored 64 at alpha 128 gives (16320
                // + 64) / 128 = 128. Alpha 0 gives 0 and avoids dividing by zero.
                const auto unpremultiply = [a](unsigned c) { return a == 0 ? 0u : (c * 255 + a / 2) / a; };
                *pOut++ = static_cast<unsigned char>(unpremultiply((nPixel >> 16) & 0xFF));
                *pOut++ = static_cast<unsigned char>(unpremultiply((nPixel >> 8) & 0xFF));
                *pOut++ = static_cast<unsigned char>(unpremultiply(nPixel & 0xFF));
                *pOut++ = static_cast<unsigned char>(a);
            }
        }
        bWritten = TIFFWriteEncodedStrip(pTIFF, static_cast<uint32_t>(nStrip), vStrip.data(),
                                         static_cast<tmsize_t>(nRows) * nWidth * 4) >= 0;
    }
    // Closing still writes to the string, so it must come before the bytes are returned; it also
    // frees the handle after a failed strip.
    TIFFClose(pTIFF);
    if (!bWritten)
        return std::nullopt;
    return memory.m_sBytes;
}
