#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Pages/GFontSpec.h"

#include <cstdint>

class GStyledText;
class GXDrawingContext;
struct SXTextAttributes;

// The metrics of a pen's font, in points.
struct SXFontMetrics
{
    int32_t m_nHeight = 0; // ascent + descent
    int32_t m_nAscent = 0;
    int32_t m_nDescent = 0;
    int32_t m_nLineSpacing = 0; // height + 4
    double m_fPointSize = 0.0;
};

// A scoped text pen that draws and measures text in one font. All of it is the platform half.
class GXStTextPen
{
public:
    GXStTextPen(GXDrawingContext* pContext, const GFontSpec* pFontSpec);
    ~GXStTextPen();

    GXStTextPen(const GXStTextPen&) = delete;
    GXStTextPen& operator=(const GXStTextPen&) = delete;

    // One line of text whose top-left corner is the point, rotated about it by the font's angle.
    void OSDrawAtPoint(const cppstring& sText, const SRealPoint& point, const GRealRect& clip) const;
    // Right-aligned, lines cut off at the rectangle's edges instead of wrapped, two points higher.
    void OSDrawInRectNoWrap(const cppstring& sText, const GRealRect& rect, const GRealRect& clip) const;
    // In the font's justification, wrapped at words.
    void OSDrawInRect(const cppstring& sText, const GRealRect& rect, const GRealRect& clip) const;
    // Every run in its own font, style and colour.
    void OSDrawStyledTextInRect(const GStyledText* pText, const GRealRect& rect, const GRealRect& clip) const;
    void OSDrawSingleFontRunAtPoint(const cppstring& sText, const SRealPoint& point,
                                    const GRealRect& clip) const;

    // The single-line size plus 4 points each way, in page units, turned by the font's angle.
    SRealPoint OSGetDrawAtPointExtent(const cppstring& sText) const;
    SRealPoint OSGetDrawSingleFontRunAtPointExtent(const cppstring& sText) const;
    SXFontMetrics OSGetFontMetrics() const;
    // The width and height the styled text needs wrapped to the rectangle's width, in page units.
    SRealPoint OSGetStyledTextInRectExtent(const GStyledText* pText, const GRealRect& rect) const;

    GXDrawingContext* m_pContext;    // not owned
    SXTextAttributes* m_pAttributes; // owned
    GFontSpec m_FontSpec;
};
