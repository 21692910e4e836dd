// The bare page on screen from a picture of it. A redraw of a small rectangle would otherwise fill it and
// stroke the graph paper's lines through it, four drawing operations that cost more than most objects
// draw; the picture is one copy. It is used only where the copy paints exactly the pixels that drawing
// paints: onto an image of the picture's format, at the picture's scale and pixel phase, inside a clip of
// whole pixels that lies within the area to fill and wholly on the page.
#include "Pages/GPage.h"
#include "Platform/Graphics/GXDrawingRecorder.h"

#include <cairo.h>

#include <cmath>
#include <memory>

struct SXPageBackgroundPicture
{
    // Every value that changes the picture's pixels.
    struct SKey
    {
        cairo_format_t m_eFormat = CAIRO_FORMAT_INVALID;
        double m_fScaleX = 0.0;
        double m_fScaleY = 0.0;
        double m_fPhaseX = 0.0; // where the page's corner falls within a pixel
        double m_fPhaseY = 0.0;
        double m_fPageX = 0.0; // the page in points
        double m_fPageY = 0.0;
        double m_fPageWidth = 0.0;
        double m_fPageHeight = 0.0;
        SColor m_PageColor;
        bool m_bGraphPaper = false;
        double m_fSpacing = 0.0;
        SColor m_LineColor;
        cairo_line_cap_t m_eCap = CAIRO_LINE_CAP_BUTT;
        cairo_line_join_t m_eJoin = CAIRO_LINE_JOIN_MITER;
        bool operator==(const SKey&) const = default;
    };

    SXPageBackgroundPicture(const SKey& key, int nWidth, int nHeight)
        : m_Key(key), m_pSurface(cairo_image_surface_create(key.m_eFormat, nWidth, nHeight))
    {
    }
    ~SXPageBackgroundPicture() { cairo_surface_destroy(m_pSurface); }
    SXPageBackgroundPicture(const SXPageBackgroundPicture&) = delete;
    SXPageBackgroundPicture& operator=(const SXPageBackgroundPicture&) = delete;

    const SKey m_Key;
    cairo_surface_t* const m_pSurface;
};

namespace
{
// Closer to a whole pixel than this, a coordinate rasterises as the whole pixel (Cairo keeps 1/256).
constexpr double kfWholePixel = 1.0 / 1024.0;
// Pictures larger than this (a page zoomed far in) are not kept.
constexpr double kfMostPixels = 4096.0 * 4096.0;

bool IsWhole(double f, double* pWhole)
{
    *pWhole = std::round(f);
    return std::fabs(f - *pWhole) < kfWholePixel;
}

struct SDeviceBox
{
    double x0, y0, x1, y1;
};

SDeviceBox ToDevice(cairo_t* pCairo, double x0, double y0, double x1, double y1, double fOffsetX,
                    double fOffsetY)
{
    cairo_user_to_device(pCairo, &x0, &y0);
    cairo_user_to_device(pCairo, &x1, &y1);
    return SDeviceBox{x0 + fOffsetX, y0 + fOffsetY, x1 + fOffsetX, y1 + fOffsetY};
}

// Within, allowing for the rounding of conversions that rasterise alike.
bool Inside(const SDeviceBox& inner, const SDeviceBox& outer)
{
    constexpr double e = kfWholePixel;
    return inner.x0 >= outer.x0 - e && inner.y0 >= outer.y0 - e && inner.x1 <= outer.x1 + e &&
           inner.y1 <= outer.y1 + e;
}

// The whole pixel below, or the one it lies on.
double Corner(double f)
{
    double fWhole = 0.0;
    return IsWhole(f, &fWhole) ? fWhole : std::floor(f);
}

// The clip as device boxes of whole pixels; false when some part of it is not (a path, a fraction).
bool ClipOfWholePixels(cairo_t* pCairo, double fOffsetX, double fOffsetY, SDeviceBox* pExtents)
{
    cairo_rectangle_list_t* pList = cairo_copy_clip_rectangle_list(pCairo);
    bool bWhole = pList->status == CAIRO_STATUS_SUCCESS && pList->num_rectangles > 0;
    for (int i = 0; bWhole && i < pList->num_rectangles; ++i)
    {
        const cairo_rectangle_t& r = pList->rectangles[i];
        const SDeviceBox box = ToDevice(pCairo, r.x, r.y, r.x + r.width, r.y + r.height, fOffsetX, fOffsetY);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bWhole = IsWhole(box.x0, &x0) && IsWhole(box.y0, &y0) && IsWhole(box.x1, &x1) && IsWhole(box.y1, &y1);
        if (i == 0)
            *pExtents = SDeviceBox{x0, y0, x1, y1};
        else
            *pExtents = SDeviceBox{std::min(pExtents->x0, x0), std::min(pExtents->y0, y0),
                                   std::max(pExtents->x1, x1), std::max(pExtents->y1, y1)};
    }
    cairo_rectangle_list_destroy(pList);
    return bWhole;
}
} // namespace

bool GPage::OS_XDrawBackgroundFromPicture(GXDrawingContext* pContext, const GRealRect& area)
{
    cairo_t* pCairo = pContext->GetGraphicsContext();
    if (pCairo == nullptr || cairo_status(pCairo) != CAIRO_STATUS_SUCCESS ||
        GXDrawingRecorder::FromContext(pCairo) != nullptr)
        return false;
    // The picture holds what the page's own operators and defaults draw.
    if (cairo_get_operator(pCairo) != CAIRO_OPERATOR_OVER ||
        cairo_get_antialias(pCairo) != CAIRO_ANTIALIAS_DEFAULT)
        return false;
    cairo_surface_t* pTarget = cairo_get_group_target(pCairo);
    if (cairo_surface_get_type(pTarget) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const cairo_format_t eFormat = cairo_image_surface_get_format(pTarget);
    if (eFormat != CAIRO_FORMAT_ARGB32 && eFormat != CAIRO_FORMAT_RGB24)
        return false;
    double fDeviceScaleX = 1.0;
    double fDeviceScaleY = 1.0;
    cairo_surface_get_device_scale(pTarget, &fDeviceScaleX, &fDeviceScaleY);
    cairo_matrix_t m;
    cairo_get_matrix(pCairo, &m);
    if (fDeviceScaleX != 1.0 || fDeviceScaleY != 1.0 || m.xy != 0.0 || m.yx != 0.0 || !(m.xx > 0.0) ||
        !(m.yy > 0.0))
        return false;
    double fOffsetX = 0.0;
    double fOffsetY = 0.0;
    cairo_surface_get_device_offset(pTarget, &fOffsetX, &fOffsetY);

    const SXSystemRect page =
        pContext->OSConvertRectToSystemRect(GRealRect(0, 0, GetXBounds().Width(), GetXBounds().Height()));
    const SDeviceBox onPage =
        ToDevice(pCairo, page.x, page.y, page.x + page.width, page.y + page.height, fOffsetX, fOffsetY);
    GRealRect normal(area);
    normal.Normalize();
    const SXSystemRect a = pContext->OSConvertRectToSystemRect(normal);
    const SDeviceBox toFill = ToDevice(pCairo, a.x, a.y, a.x + a.width, a.y + a.height, fOffsetX, fOffsetY);
    // Every pixel the drawing would touch is a whole pixel of the page within the area.
    SDeviceBox clip{};
    if (!ClipOfWholePixels(pCairo, fOffsetX, fOffsetY, &clip) || !Inside(clip, toFill) ||
        !Inside(clip, onPage) || !(clip.x1 > clip.x0 && clip.y1 > clip.y0))
        return false;

    const double fCornerX = Corner(onPage.x0);
    const double fCornerY = Corner(onPage.y0);
    const int nWidth = static_cast<int>(std::ceil(onPage.x1 - fCornerX - kfWholePixel));
    const int nHeight = static_cast<int>(std::ceil(onPage.y1 - fCornerY - kfWholePixel));
    if (nWidth <= 0 || nHeight <= 0 || static_cast<double>(nWidth) * nHeight > kfMostPixels)
        return false;

    const SXPageBackgroundPicture::SKey key{eFormat,
                                            m.xx,
                                            m.yy,
                                            onPage.x0 - fCornerX,
                                            onPage.y0 - fCornerY,
                                            page.x,
                                            page.y,
                                            page.width,
                                            page.height,
                                            m_PageColor,
                                            m_bGraphPaper,
                                            m_fGraphPaperLineSpacing,
                                            m_GraphPaperLineColor,
                                            cairo_get_line_cap(pCairo),
                                            cairo_get_line_join(pCairo)};
    if (m_pBackgroundPicture == nullptr || !(m_pBackgroundPicture->m_Key == key))
    {
        m_pBackgroundPicture.reset();
        auto pNew = std::make_shared<SXPageBackgroundPicture>(key, nWidth, nHeight);
        if (cairo_surface_status(pNew->m_pSurface) != CAIRO_STATUS_SUCCESS)
            return false;
        // The same drawing of the whole page, shifted by whole pixels only.
        cairo_t* pPicture = cairo_create(pNew->m_pSurface);
        cairo_matrix_t shifted = m;
        shifted.x0 += fOffsetX - fCornerX;
        shifted.y0 += fOffsetY - fCornerY;
        cairo_set_matrix(pPicture, &shifted);
        cairo_set_line_cap(pPicture, key.m_eCap);
        cairo_set_line_join(pPicture, key.m_eJoin);
        const GXPlatformContextRef saved = pContext->m_GraphicsContext;
        const GRealRect updateRect = pContext->m_UpdateRect;
        pContext->SetGraphicsContext(pPicture);
        pContext->m_UpdateRect = GRealRect();
        XDrawBackground(pContext, GRealRect(0, 0, GetXBounds().Width(), GetXBounds().Height()));
        pContext->m_UpdateRect = updateRect;
        pContext->m_GraphicsContext = saved;
        cairo_destroy(pPicture);
        cairo_surface_flush(pNew->m_pSurface);
        m_pBackgroundPicture = std::move(pNew);
    }

    cairo_save(pCairo);
    cairo_identity_matrix(pCairo);
    cairo_set_operator(pCairo, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(pCairo, m_pBackgroundPicture->m_pSurface, fCornerX - fOffsetX,
                             fCornerY - fOffsetY);
    cairo_pattern_set_filter(cairo_get_source(pCairo), CAIRO_FILTER_NEAREST);
    cairo_rectangle(pCairo, clip.x0 - fOffsetX, clip.y0 - fOffsetY, clip.x1 - clip.x0, clip.y1 - clip.y0);
    cairo_fill(pCairo);
    cairo_restore(pCairo);
    return true;
}
