#pragma once

#include "Base/GRealRect.h"
#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "Pages/Types/EPointProtectorStyle.h"

#include <cstdint>

class GXDrawingContext;
struct SXMarksState;

// A scope that paints many small marks of one opaque colour, such as the points, bars and markers of a
// dense trace, straight into the pixels of an image: what Cairo does to each pixel for a mark is learnt
// once for every mark of the same shape at the same fraction of a pixel, so each pixel ends as the marks
// drawn one after another with the pens leave it, byte for byte, at the cost of looking it up. Each mark
// is given as the pen or the drawing helpers would draw it, in page units. Where the marks cannot be
// painted that way (not an image, printing, a recording context, a colour that is not opaque, a drawing
// turned on the device, or a clip that is not one rectangle on its pixels), nothing is gathered and the
// caller draws the marks one by one. Anything else drawn on the context while the scope lasts comes after
// Flush. All of it is the platform half.
class GXStMarks
{
public:
    // The line width is that of the pen the marks would be drawn with, in page units.
    GXStMarks(GXDrawingContext* pContext, const SColor& color, double fLineWidth);
    ~GXStMarks();

    GXStMarks(const GXStMarks&) = delete;
    GXStMarks& operator=(const GXStMarks&) = delete;

    bool IsGathering() const;
    // Paints what is pending, before something else draws on the context.
    void Flush();
    // The pen's two strokes from centre - arm to centre + arm, across and then down.
    void AddCross(const SRealPoint& centre, double fArm, uint32_t nTimes = 1);
    // OSRectangleSpecial of a pen whose fill and line are the colour.
    void AddRectangleSpecial(const GRealRect& rect, uint32_t nTimes = 1);
    // GXDrawing::XDrawPointProtector in the colour.
    void AddPointProtector(const SRealPoint& centre, EPointProtectorStyle eStyle, double fSize,
                           double fLineWidth, uint32_t nTimes = 1);

    SXMarksState* m_pNativeState; // owned
};
