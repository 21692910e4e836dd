#pragma once

#include "Base/GRealRect.h"
#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "Pages/EPointProtectorStyle.h"

#include <cstdint>

class GXDrawingContext;
struct SXMarksState;

// A scope that gathers many small marks of one opaque colour, such as the points, bars and markers of a
// dense trace, and paints them when it ends as one: each pixel takes the colour as it would from the
// marks painted one after another, worked out without rounding in between, so a million marks over the
// same few thousand pixels cost about what those pixels cost. Each mark is given as the pen or the
// drawing helpers would draw it, in page units. Where the marks cannot be painted that way (printing, a
// recording context, a colour that is not opaque, a drawing turned on the device or not on its pixels),
// nothing is gathered and the caller draws the marks one by one. All of it is the platform half.
class GXStMarks
{
public:
    // The line width is that of the pen the marks would be drawn with, in page units.
    GXStMarks(GXDrawingContext* pContext, const SColor& color, double fLineWidth);
    ~GXStMarks();

    GXStMarks(const GXStMarks&) = delete;
    GXStMarks& operator=(const GXStMarks&) = delete;

    bool IsGathering() const;
    // The pen's two strokes from centre - arm to centre + arm, across and then down.
    void AddCross(const SRealPoint& centre, double fArm, uint32_t nTimes = 1);
    // OSRectangleSpecial of a pen whose fill and line are the colour.
    void AddRectangleSpecial(const GRealRect& rect, uint32_t nTimes = 1);
    // GXDrawing::XDrawPointProtector in the colour.
    void AddPointProtector(const SRealPoint& centre, EPointProtectorStyle eStyle, double fSize,
                           double fLineWidth, uint32_t nTimes = 1);

    SXMarksState* m_pNativeState; // owned
};
