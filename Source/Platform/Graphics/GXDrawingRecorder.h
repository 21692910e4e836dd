#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "Pages/EFillStyle.h"
#include "Pages/ETickStyle.h"
#include "Pages/GXDrawingContext.h"

#include <vector>

// What a pen or text pen drew.
enum class EXRecordedKind
{
    kPolyline,  // one stroked batch of lines
    kRectangle, // filled (fill style 0) and framed
    kOval,
    kPolygon,
    kPixel,
    kText,
    kArc,    // the rectangle's corners, with the angles
    kShadow, // the pen's later shapes are shadowed
    kBitmap, // the destination's corners, then the source's in image points
};

// One primitive with its pen, in system coordinates (points). A rectangle or oval is its top-left and
// bottom-right corners; a text its position or rectangle, with the font's colour as line colour.
struct SXRecordedPrimitive
{
    EXRecordedKind m_eKind = EXRecordedKind::kPolyline;
    std::vector<SRealPoint> m_vPoints;
    SColor m_LineColor;
    SColor m_FillColor;
    EFillStyle m_eFillStyle = kFillStyleOutline;
    ETickStyle m_eTickStyle = kTickStyleSolid;
    double m_fLineWidth = 0.0; // points, as given to the graphics context
    cppstring m_sText;
    // An arc's start and sweep in degrees, as given to Cairo: 0 is the right end, 90 the bottom.
    double m_fStartAngle = 0.0;
    double m_fSweepAngle = 0.0;
};

// Logs every primitive drawn on the graphics context it is attached to, beside the drawing itself.
class GXDrawingRecorder
{
public:
    GXDrawingRecorder() = default;
    ~GXDrawingRecorder();

    GXDrawingRecorder(const GXDrawingRecorder&) = delete;
    GXDrawingRecorder& operator=(const GXDrawingRecorder&) = delete;

    // Records what is drawn on the context from now on, until the recorder or the context goes.
    void Attach(GXPlatformContext* pContext);
    // The recorder attached to the context, or null.
    static GXDrawingRecorder* FromContext(GXPlatformContext* pContext);

    void Record(SXRecordedPrimitive primitive) { m_vPrimitives.push_back(std::move(primitive)); }
    const std::vector<SXRecordedPrimitive>& GetPrimitives() const { return m_vPrimitives; }
    void Clear() { m_vPrimitives.clear(); }

private:
    // Called by the context when it is destroyed or the recorder detached.
    static void ContextGone(void* pRecorder);

    GXPlatformContext* m_pContext = nullptr; // not owned
    std::vector<SXRecordedPrimitive> m_vPrimitives;
};
