#include "Pages/GXBitmap.h"

#include "Base/GUtils.h"
#include "FileFormat/GFileRef.h"
#include "Pages/GXDrawingContext.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Graphics/GXDrawingRecorder.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

std::unordered_map<cppstring, GXPlatformImageRef> GXBitmap::m_StCache = []
{
    std::unordered_map<cppstring, GXPlatformImageRef> cache;
    cache.reserve(20);
    return cache;
}();

namespace
{
constexpr double kfPointsPerUnit = 72.0;
constexpr const wchar_t* kNamedImageExtension = L".png";

// ---- Decoding

// The image formats a bitmap reads, by the bytes they begin with, as GdkPixbuf names them.
const char* SniffFormat(const std::vector<unsigned char>& vBytes)
{
    auto startsWith = [&vBytes](const char* pMagic, size_t nLength)
    { return vBytes.size() >= nLength && std::memcmp(vBytes.data(), pMagic, nLength) == 0; };
    if (startsWith("\x89PNG\r\n\x1a\n", 8))
        return "png";
    if (startsWith("\xff\xd8\xff", 3))
        return "jpeg";
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6))
        return "gif";
    if (startsWith("II*\0", 4) || startsWith("MM\0*", 4))
        return "tiff";
    if (startsWith("BM", 2))
        return "bmp";
    return nullptr;
}

// The rows a progressive decoder has delivered.
struct SRowsDelivered
{
    std::vector<bool> vRows;

    static void OnSizePrepared(GdkPixbufLoader*, int /*nWidth*/, int nHeight, gpointer pSelf)
    {
        static_cast<SRowsDelivered*>(pSelf)->vRows.assign(static_cast<size_t>(std::max(nHeight, 0)), false);
    }
    static void OnAreaUpdated(GdkPixbufLoader*, int /*x*/, int y, int /*nWidth*/, int nHeight, gpointer pSelf)
    {
        std::vector<bool>& vRows = static_cast<SRowsDelivered*>(pSelf)->vRows;
        const int nEnd = std::min(y + nHeight, static_cast<int>(vRows.size()));
        for (int i = std::max(y, 0); i < nEnd; ++i)
            vRows[static_cast<size_t>(i)] = true;
    }
    bool All() const { return std::find(vRows.begin(), vRows.end(), false) == vRows.end(); }
};

// Whether the bytes reach the format's end marker. libjpeg fills a cut-off picture with grey and calls it
// whole, and libpng delivers every row before the end of the file: a whole JPEG ends its scans with the
// end-of-image marker, which compressed data cannot hold, and a whole PNG ends with its IEND chunk.
bool ReachesTheEnd(const char* pFormat, const std::vector<unsigned char>& vBytes)
{
    auto contains = [&vBytes](std::vector<unsigned char>::const_iterator from, const auto& marker)
    { return std::search(from, vBytes.end(), std::begin(marker), std::end(marker)) != vBytes.end(); };
    if (std::strcmp(pFormat, "jpeg") == 0)
    {
        static const unsigned char kStartOfScan[] = {0xFF, 0xDA};
        static const unsigned char kEndOfImage[] = {0xFF, 0xD9};
        return contains(
            std::search(vBytes.begin(), vBytes.end(), std::begin(kStartOfScan), std::end(kStartOfScan)),
            kEndOfImage);
    }
    if (std::strcmp(pFormat, "png") == 0)
    {
        static const unsigned char kEndChunk[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D'};
        return contains(vBytes.begin(), kEndChunk);
    }
    return true;
}

// The pixels as a premultiplied ARGB32 surface; null when Cairo cannot hold them.
cairo_surface_t* SurfaceFromPixbuf(GdkPixbuf* pPixbuf)
{
    const int nWidth = gdk_pixbuf_get_width(pPixbuf);
    const int nHeight = gdk_pixbuf_get_height(pPixbuf);
    const int nChannels = gdk_pixbuf_get_n_channels(pPixbuf);
    const bool bAlpha = gdk_pixbuf_get_has_alpha(pPixbuf);
    if (gdk_pixbuf_get_bits_per_sample(pPixbuf) != 8 || nChannels < (bAlpha ? 4 : 3))
        return nullptr;
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nWidth, nHeight);
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(pSurface);
        return nullptr;
    }
    const guchar* pSource = gdk_pixbuf_read_pixels(pPixbuf);
    const int nSourceStride = gdk_pixbuf_get_rowstride(pPixbuf);
    unsigned char* pTarget = cairo_image_surface_get_data(pSurface);
    const int nTargetStride = cairo_image_surface_get_stride(pSurface);
    for (int y = 0; y < nHeight; ++y)
    {
        const guchar* pIn = pSource + static_cast<std::ptrdiff_t>(y) * nSourceStride;
        uint32_t* pOut =
            reinterpret_cast<uint32_t*>(pTarget + static_cast<std::ptrdiff_t>(y) * nTargetStride);
        for (int x = 0; x < nWidth; ++x, pIn += nChannels)
        {
            const uint32_t a = bAlpha ? pIn[3] : 0xFF;
            auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            pOut[x] = a << 24 | premultiply(pIn[0]) << 16 | premultiply(pIn[1]) << 8 | premultiply(pIn[2]);
        }
    }
    cairo_surface_mark_dirty(pSurface);
    return pSurface;
}

// The picture in the bytes, or null when they hold none, or a damaged or cut-off one.
GXPlatformImageRef DecodeImage(const std::vector<unsigned char>& vBytes)
{
    const char* pFormat = SniffFormat(vBytes);
    if (pFormat == nullptr)
        return GXPlatformImageRef();
    GdkPixbufLoader* pLoader = gdk_pixbuf_loader_new_with_type(pFormat, nullptr);
    if (pLoader == nullptr)
        return GXPlatformImageRef();
    SRowsDelivered rows;
    g_signal_connect(pLoader, "size-prepared", G_CALLBACK(SRowsDelivered::OnSizePrepared), &rows);
    g_signal_connect(pLoader, "area-updated", G_CALLBACK(SRowsDelivered::OnAreaUpdated), &rows);
    GError* pError = nullptr;
    bool bDecoded = gdk_pixbuf_loader_write(pLoader, vBytes.data(), vBytes.size(), &pError);
    g_clear_error(&pError);
    // Closed in every case; a decoder that still misses data says so here.
    bDecoded = gdk_pixbuf_loader_close(pLoader, bDecoded ? &pError : nullptr) && bDecoded;
    g_clear_error(&pError);

    GXPlatformImageRef image;
    GdkPixbuf* pPixbuf = bDecoded ? gdk_pixbuf_loader_get_pixbuf(pLoader) : nullptr;
    // The frames of a picture of several may cover only part of it; its decoder reports cut-off data.
    const bool bWhole = std::strcmp(pFormat, "gif") == 0 || rows.All();
    if (pPixbuf != nullptr && bWhole && ReachesTheEnd(pFormat, vBytes))
    {
        cairo_surface_t* pSurface = SurfaceFromPixbuf(pPixbuf);
        image = GXPlatformImageRef(pSurface);
        if (pSurface != nullptr)
            cairo_surface_destroy(pSurface); // the reference holds its own
    }
    g_object_unref(pLoader);
    return image;
}

GXPlatformImageRef LoadImageFile(const cppstring& sPath)
{
    FILE* pFile = GFileRef::OSfopenBinary(sPath, false);
    if (pFile == nullptr)
        return GXPlatformImageRef();
    std::vector<unsigned char> vBytes;
    unsigned char buffer[65536];
    size_t nRead = 0;
    while ((nRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0)
        vBytes.insert(vBytes.end(), buffer, buffer + nRead);
    const bool bFailed = std::ferror(pFile) != 0;
    std::fclose(pFile);
    return bFailed ? GXPlatformImageRef() : DecodeImage(vBytes);
}

// The resource folder with its trailing separator.
cppstring ResourceFolder()
{
    cppstring sFolder = GUtils::OSGetSupportFolder();
    if (sFolder.empty() || sFolder.back() != L'/')
        sFolder += L'/';
    return sFolder;
}

// ---- Drawing

bool IsFinite(const SXSystemRect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// The source rectangle of the image points (x, y, width, height) scaled into the destination, both in
// points, copied over what is below.
void DrawImage(GXDrawingContext* pContext, cairo_surface_t* pImage, SXSystemRect source,
               SXSystemRect destination)
{
    cairo_t* pCairo = pContext != nullptr ? pContext->GetGraphicsContext() : nullptr;
    if (pCairo == nullptr || pImage == nullptr || !IsFinite(source) || !IsFinite(destination))
        return;
    if (GXDrawingRecorder* pRecorder = GXDrawingRecorder::FromContext(pCairo))
    {
        SXRecordedPrimitive primitive;
        primitive.m_eKind = EXRecordedKind::kBitmap;
        primitive.m_vPoints = {{destination.x, destination.y},
                               {destination.x + destination.width, destination.y + destination.height},
                               {source.x, source.y},
                               {source.x + source.width, source.y + source.height}};
        pRecorder->Record(std::move(primitive));
    }
    if (source.width <= 0.0 || source.height <= 0.0 || destination.width <= 0.0 || destination.height <= 0.0)
        return;
    // Only the part of the source inside the image draws, at its place in the destination.
    const double fScaleX = destination.width / source.width;
    const double fScaleY = destination.height / source.height;
    const double fLeft = std::max(source.x, 0.0);
    const double fTop = std::max(source.y, 0.0);
    const double fRight =
        std::min(source.x + source.width, static_cast<double>(cairo_image_surface_get_width(pImage)));
    const double fBottom =
        std::min(source.y + source.height, static_cast<double>(cairo_image_surface_get_height(pImage)));
    if (fRight <= fLeft || fBottom <= fTop)
        return;
    cairo_save(pCairo);
    cairo_new_path(pCairo);
    cairo_rectangle(pCairo, destination.x + (fLeft - source.x) * fScaleX,
                    destination.y + (fTop - source.y) * fScaleY, (fRight - fLeft) * fScaleX,
                    (fBottom - fTop) * fScaleY);
    cairo_clip(pCairo);
    cairo_translate(pCairo, destination.x, destination.y);
    cairo_scale(pCairo, fScaleX, fScaleY);
    cairo_set_source_surface(pCairo, pImage, -source.x, -source.y);
    // The edge pixels continue outward, so that a scaled image keeps sharp edges.
    cairo_pattern_set_extend(cairo_get_source(pCairo), CAIRO_EXTEND_PAD);
    cairo_set_operator(pCairo, CAIRO_OPERATOR_SOURCE);
    cairo_paint(pCairo);
    cairo_restore(pCairo);
}
} // namespace

// ---- Reference to the image

template <> void GXPlatformImageRef::Retain(GXPlatformImage* pImage)
{
    cairo_surface_reference(pImage);
}

template <> void GXPlatformImageRef::Release(GXPlatformImage* pImage)
{
    cairo_surface_destroy(pImage);
}

// ---- Bitmap

GXBitmap::GXBitmap(const wchar_t* pName, const wchar_t* pUnused)
{
    TakeImage(OSLoadAndCacheImage(pName, pUnused));
}

GXBitmap::GXBitmap(const GFileRef& file)
{
    // Cairo images are top-down like the page: nothing to turn.
    TakeImage(LoadImageFile(file.GetFilePath()));
}

GXBitmap::~GXBitmap() = default;

void GXBitmap::TakeImage(const GXPlatformImageRef& image)
{
    m_pImage = image;
    m_nWidth = image.Get() != nullptr ? cairo_image_surface_get_width(image.Get()) : 0;
    m_nHeight = image.Get() != nullptr ? cairo_image_surface_get_height(image.Get()) : 0;
}

GXPlatformImageRef GXBitmap::OSLoadAndCacheImage(const wchar_t* pName, const wchar_t* /*pUnused*/)
{
    const cppstring sName = pName != nullptr ? pName : L"";
    GXPlatformImageRef image = LookupInCache(sName);
    if (image.Get() != nullptr || sName.empty())
        return image;
    image = LoadImageFile(ResourceFolder() + sName + kNamedImageExtension);
    if (image.Get() != nullptr)
        AddToCache(sName, image);
    return image;
}

SRealPoint GXBitmap::OSGetLogicalSize(GXDrawingContext* /*pContext*/) const
{
    return SRealPoint{m_nWidth / kfPointsPerUnit, m_nHeight / kfPointsPerUnit};
}

void GXBitmap::OSDrawBitmap(GXDrawingContext* pContext, const GRealRect& destination, int /*nUnused*/)
{
    if (pContext == nullptr || m_pImage.Get() == nullptr)
        return;
    DrawImage(pContext, m_pImage.Get(),
              SXSystemRect{0.0, 0.0, static_cast<double>(m_nWidth), static_cast<double>(m_nHeight)},
              pContext->OSConvertRectToSystemRect(destination));
}

void GXBitmap::OSDrawBitmap(GXDrawingContext* pContext, const GRealRect& source, const GRealRect& destination,
                            int /*nUnused*/)
{
    if (pContext == nullptr || m_pImage.Get() == nullptr)
        return;
    // The destination's rule, without the page's origin offset: the source lies in the image.
    const SXSystemRect imagePoints{pContext->OSConvertDistanceToSystemDistance(source.left),
                                   pContext->OSConvertDistanceToSystemDistance(source.top),
                                   pContext->OSConvertDistanceToSystemDistance(source.right - source.left),
                                   pContext->OSConvertDistanceToSystemDistance(source.bottom - source.top)};
    DrawImage(pContext, m_pImage.Get(), imagePoints, pContext->OSConvertRectToSystemRect(destination));
}

GXPlatformImageRef GXBitmap::LookupInCache(const cppstring& sName)
{
    const auto found = m_StCache.find(sName);
    return found != m_StCache.end() ? found->second : GXPlatformImageRef();
}

void GXBitmap::AddToCache(const cppstring& sName, const GXPlatformImageRef& image)
{
    m_StCache[sName] = image;
}

void GXBitmap::OSClearCache()
{
    m_StCache.clear();
}

GXBitmap* GXBitmap::GetNamedGXBitmap(const cppstring& sFileName, const cppstring* pSuffix)
{
    cppstring sPath = ResourceFolder() + sFileName;
    if (pSuffix != nullptr)
        sPath += *pSuffix;
    const GFileRef file(sPath);
    if (!file.OSIsFileExists())
        GSystemLog::Write(L"*** Bitmap cannot be found: " + sPath);
    return new GXBitmap(file);
}
