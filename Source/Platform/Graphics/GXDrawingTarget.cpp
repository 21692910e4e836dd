/*
 * Builds image, recording and PDF surfaces and the drawing context that draws on them. The
 * factories report no failure themselves: Cairo returns an error object instead of null, so
 * callers ask IsValid. A PDF is drawn page by page, with ShowPage after each and Finish at the
 * end.
 */
#include "Platform/Graphics/GXDrawingTarget.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>

std::unique_ptr<GXDrawingTarget> GXDrawingTarget::MakeImage(int32_t nWidth, int32_t nHeight)
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nWidth, nHeight);
    return std::unique_ptr<GXDrawingTarget>(new GXDrawingTarget(pSurface, nWidth, nHeight, false));
}

std::unique_ptr<GXDrawingTarget> GXDrawingTarget::MakeRecording(int32_t nWidth, int32_t nHeight)
{
    std::unique_ptr<GXDrawingTarget> pTarget = MakeImage(nWidth, nHeight);
    pTarget->m_pRecorder = std::make_unique<GXDrawingRecorder>();
    // Attaching needs the Cairo context, which the constructor has already made.
    pTarget->m_pRecorder->Attach(pTarget->m_Context.GetGraphicsContext());
    return pTarget;
}

std::unique_ptr<GXDrawingTarget> GXDrawingTarget::MakePDF(const std::string& sPath)
{
    cairo_surface_t* pSurface = cairo_pdf_surface_create(sPath.c_str(), kfPDFPageWidth, kfPDFPageHeight);
    return std::unique_ptr<GXDrawingTarget>(new GXDrawingTarget(
        pSurface, static_cast<int32_t>(kfPDFPageWidth), static_cast<int32_t>(kfPDFPageHeight), true));
}

GXDrawingTarget::GXDrawingTarget(cairo_surface_t* pSurface, int32_t nWidth, int32_t nHeight, bool bPrinting)
    : m_pSurface(pSurface), m_nWidth(nWidth), m_nHeight(nHeight)
{
    cairo_t* pCairo = cairo_create(m_pSurface);
    m_Context.SetGraphicsContext(pCairo);
    cairo_destroy(pCairo); // the drawing context holds its own reference
    m_Context.m_nPrinting = bPrinting ? 1 : 0;
    m_Context.m_nViewFlags = GXDrawingContext::kViewFlipped;
    // Maps 72 points to one logical unit, so a 612 x 792 page is 8.5 x 11 units. An empty surface
    // has no such mapping and skips it.
    if (nWidth > 0 && nHeight > 0)
        m_Context.SetTransformation(GRealRect(0.0, 0.0, nWidth / 72.0, nHeight / 72.0),
                                    GRealRect(0.0, 0.0, nWidth, nHeight));
}

GXDrawingTarget::~GXDrawingTarget()
{
    // The recorder detaches while its context still exists; then the context is let go, and the
    // target's own surface reference last.
    m_pRecorder.reset();
    m_Context.SetGraphicsContext(nullptr);
    cairo_surface_destroy(m_pSurface);
}

bool GXDrawingTarget::IsValid() const
{
    cairo_t* pCairo = m_Context.GetGraphicsContext();
    return cairo_surface_status(m_pSurface) == CAIRO_STATUS_SUCCESS && pCairo != nullptr &&
           cairo_status(pCairo) == CAIRO_STATUS_SUCCESS;
}

uint32_t GXDrawingTarget::GetPixel(int32_t x, int32_t y)
{
    if (cairo_surface_get_type(m_pSurface) != CAIRO_SURFACE_TYPE_IMAGE || x < 0 || y < 0 || x >= m_nWidth ||
        y >= m_nHeight)
        return 0;
    // Cairo may hold back drawing, so it must be flushed before the pixel memory is read directly.
    cairo_surface_flush(m_pSurface);
    const unsigned char* pData = cairo_image_surface_get_data(m_pSurface);
    const int nStride = cairo_image_surface_get_stride(m_pSurface);
    uint32_t nPixel = 0;
    // Rows are nStride bytes apart, which may exceed four times the width: with a stride of 400,
    // pixel (3, 2) starts at byte 2 * 400 + 3 * 4 = 812.
    std::memcpy(&nPixel, pData + static_cast<ptrdiff_t>(y) * nStride + static_cast<ptrdiff_t>(x) * 4,
                sizeof nPixel);
    return nPixel;
}

bool GXDrawingTarget::WritePNG(const std::string& sPath)
{
    cairo_surface_flush(m_pSurface);
    return cairo_surface_write_to_png(m_pSurface, sPath.c_str()) == CAIRO_STATUS_SUCCESS;
}

void GXDrawingTarget::ShowPage()
{
    if (cairo_t* pCairo = m_Context.GetGraphicsContext())
        cairo_show_page(pCairo);
}

void GXDrawingTarget::Finish()
{
    // Nothing can be drawn after this; a drawing attempt puts the Cairo context into an error
    // state.
    cairo_surface_finish(m_pSurface);
}
