#pragma once

#include "Pages/GXDrawingContext.h"
#include "Platform/Graphics/GXDrawingRecorder.h"

#include <cstdint>
#include <memory>
#include <string>

struct _cairo_surface;

// A surface with a drawing context that draws on it, ready for page drawing without a display: an ARGB32
// image (one pixel per point, written as PNG), a PDF file of letter pages (612 x 792 points, drawn as for a
// printer), or an image that also records every primitive.
class GXDrawingTarget
{
public:
    static std::unique_ptr<GXDrawingTarget> MakeImage(int32_t nWidth, int32_t nHeight);
    static std::unique_ptr<GXDrawingTarget> MakeRecording(int32_t nWidth, int32_t nHeight);
    static std::unique_ptr<GXDrawingTarget> MakePDF(const std::string& sPath);

    ~GXDrawingTarget();
    GXDrawingTarget(const GXDrawingTarget&) = delete;
    GXDrawingTarget& operator=(const GXDrawingTarget&) = delete;

    static constexpr double kfPDFPageWidth = 612.0;
    static constexpr double kfPDFPageHeight = 792.0;

    // Logical page units on the whole surface, flipped (y downwards).
    GXDrawingContext* GetContext() { return &m_Context; }
    // Null unless made for recording.
    GXDrawingRecorder* GetRecorder() { return m_pRecorder.get(); }
    // Whether the surface and its Cairo context are free of errors.
    bool IsValid() const;

    // -- Images. The pixel as 0xAARRGGBB with premultiplied components; 0 outside the image.
    uint32_t GetPixel(int32_t x, int32_t y);
    bool WritePNG(const std::string& sPath);

    // -- PDF: ends the page, and ends the file.
    void ShowPage();
    void Finish();

private:
    GXDrawingTarget(_cairo_surface* pSurface, int32_t nWidth, int32_t nHeight, bool bPrinting);

    _cairo_surface* m_pSurface = nullptr; // owned
    GXDrawingContext m_Context;
    std::unique_ptr<GXDrawingRecorder> m_pRecorder;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
};
