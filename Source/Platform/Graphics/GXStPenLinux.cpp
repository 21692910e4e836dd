#include "Pages/GXStPen.h"

#include "Base/GUtils.h"
#include "Pages/GXDrawingContext.h"
#include "Platform/Graphics/GXCairo.h"
#include "Platform/Graphics/GXDrawingRecorder.h"

#include <cairo.h>

#include <cmath>

// The pen's hold on the Cairo context and the buffer its batches are converted into.
struct SXPenState
{
    cairo_t* m_pCairo = nullptr; // the context's; the pen saved its state
    std::vector<SRealPoint> m_vBuffer;
    double m_fLineWidth = 0.0; // points
    bool m_bStrokes = true;    // tick style 0 strokes nothing
    ETickStyle m_eTickStyle = kTickStyleSolid;
};

namespace
{
// Dash patterns in points by tick style.
void SetDash(cairo_t* pCairo, ETickStyle eTickStyle)
{
    static const double kDash[] = {6, 2};
    static const double kDot[] = {2, 2};
    static const double kDashDot[] = {6, 2, 2, 2};
    static const double kDashDotDot[] = {6, 2, 2, 2, 2, 2};
    switch (eTickStyle)
    {
    case kTickStyleDash:
        cairo_set_dash(pCairo, kDash, 2, 0);
        break;
    case kTickStyleDot:
        cairo_set_dash(pCairo, kDot, 2, 0);
        break;
    case kTickStyleDashDot:
        cairo_set_dash(pCairo, kDashDot, 4, 0);
        break;
    case kTickStyleDashDotDot:
        cairo_set_dash(pCairo, kDashDotDot, 6, 0);
        break;
    default:
        cairo_set_dash(pCairo, nullptr, 0, 0);
        break;
    }
}

// Logs the primitive with the pen when the context records.
void Record(const GXStPen& pen, cairo_t* pCairo, EXRecordedKind eKind, const std::vector<SRealPoint>& vPoints)
{
    GXDrawingRecorder* pRecorder = GXDrawingRecorder::FromContext(pCairo);
    if (pRecorder == nullptr)
        return;
    pRecorder->Record(SXRecordedPrimitive{eKind,
                                          vPoints,
                                          pen.m_LineColor,
                                          pen.m_FillColor,
                                          pen.m_eFillStyle,
                                          pen.m_pNativeState->m_eTickStyle,
                                          pen.m_pNativeState->m_fLineWidth,
                                          {}});
}

// A rectangle or oval, by its corners.
void Record(const GXStPen& pen, cairo_t* pCairo, EXRecordedKind eKind, const SXSystemRect& r)
{
    if (GXDrawingRecorder::FromContext(pCairo) != nullptr)
        Record(pen, pCairo, eKind, std::vector<SRealPoint>{{r.x, r.y}, {r.x + r.width, r.y + r.height}});
}
} // namespace

GXStPen::GXStPen(GXDrawingContext* pContext, const SColor& lineColor, double fLineWidth,
                 ETickStyle eTickStyle, const SColor& fillColor, EFillStyle eFillStyle)
    : m_pContext(pContext), m_pNativeState(new SXPenState), m_eFillStyle(eFillStyle), m_FillColor(fillColor),
      m_LineColor(lineColor)
{
    GUtils::AssertPreamble(pContext != nullptr, __FILE__, __func__, __LINE__,
                           L"A pen without a drawing context");
    m_vPendingPoints.reserve(kMaxBatchPoints);
    m_pNativeState->m_eTickStyle = eTickStyle;
    m_pNativeState->m_bStrokes = eTickStyle != kTickStyleNone;
    cairo_t* pCairo = pContext != nullptr ? pContext->GetGraphicsContext() : nullptr;
    m_pNativeState->m_pCairo = pCairo;
    if (pCairo == nullptr)
        return;
    cairo_save(pCairo);
    cairo_new_path(pCairo);

    const bool bPrinting = pContext->IsPrinting();
    double fWidth = static_cast<float>(72.0 * fLineWidth);
    if (fWidth == 0.0)
    {
        if (bPrinting)
            fWidth = 1.0000001192092896; // the single-precision number just above 1
        else
        {
            // Cairo 1.16 has no hairline: one device pixel in user units.
            double dx = 1.0;
            double dy = 1.0;
            cairo_device_to_user_distance(pCairo, &dx, &dy);
            fWidth = std::max(std::fabs(dx), std::fabs(dy));
        }
    }
    m_pNativeState->m_fLineWidth = fWidth;
    cairo_set_line_width(pCairo, fWidth);
    cairo_set_miter_limit(pCairo, 1.0);
    SetDash(pCairo, eTickStyle);
}

GXStPen::~GXStPen()
{
    OSCommitLines();
    if (m_pNativeState->m_pCairo != nullptr)
        cairo_restore(m_pNativeState->m_pCairo);
    delete m_pNativeState;
}

void GXStPen::OSMoveTo(const SRealPoint& point)
{
    OSCommitLines();
    m_vPendingPoints.push_back(point);
}

void GXStPen::OSLineTo(const SRealPoint& point)
{
    m_vPendingPoints.push_back(point);
    if (m_vPendingPoints.size() == kMaxBatchPoints)
    {
        OSCommitLines();
        m_vPendingPoints.push_back(point);
    }
}

void GXStPen::OSCommitLines()
{
    GUtils::AssertPreamble(m_vPendingPoints.size() <= kMaxBatchPoints, __FILE__, __func__, __LINE__,
                           L"Too many pending points");
    cairo_t* pCairo = m_pNativeState->m_pCairo;
    if (pCairo == nullptr)
    {
        m_vPendingPoints.clear();
        return;
    }
    if (!m_vPendingPoints.empty())
    {
        std::vector<SRealPoint>& vBuffer = m_pNativeState->m_vBuffer;
        if (vBuffer.capacity() < kMaxBatchPoints)
            vBuffer.reserve(kMaxBatchPoints);
        vBuffer.clear();
        for (const SRealPoint& point : m_vPendingPoints)
            vBuffer.push_back(m_pContext->OSConvertPointToSystemPoint(point));
        cairo_move_to(pCairo, vBuffer.front().x, vBuffer.front().y);
        for (size_t i = 1; i < vBuffer.size(); ++i)
            cairo_line_to(pCairo, vBuffer[i].x, vBuffer[i].y);
        m_vPendingPoints.clear();
        Record(*this, pCairo, EXRecordedKind::kPolyline, vBuffer);
    }
    GXCairo::SetSourceColor(pCairo, m_LineColor);
    if (m_pNativeState->m_bStrokes)
        cairo_stroke(pCairo);
    else
        cairo_new_path(pCairo);
}

void GXStPen::OSRectangle(const GRealRect& rect)
{
    OSCommitLines();
    cairo_t* pCairo = m_pNativeState->m_pCairo;
    if (pCairo == nullptr)
        return;
    GRealRect normal(rect);
    normal.Normalize();
    const SXSystemRect r = m_pContext->OSConvertRectToSystemRect(normal);
    Record(*this, pCairo, EXRecordedKind::kRectangle, r);
    // Rectangles copy their colour over what is below instead of blending with it.
    cairo_save(pCairo);
    cairo_set_operator(pCairo, CAIRO_OPERATOR_SOURCE);
    if (m_eFillStyle == kFillStyleFilled)
    {
        GXCairo::SetSourceColor(pCairo, m_FillColor);
        cairo_rectangle(pCairo, r.x, r.y, r.width, r.height);
        cairo_fill(pCairo);
    }
    // The frame: one solid point along the inside of the edges, whatever the pen's width and dashes.
    GXCairo::SetSourceColor(pCairo, m_LineColor);
    cairo_set_fill_rule(pCairo, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(pCairo, r.x, r.y, r.width, r.height);
    if (r.width > 2.0 && r.height > 2.0)
        cairo_rectangle(pCairo, r.x + 1.0, r.y + 1.0, r.width - 2.0, r.height - 2.0);
    cairo_fill(pCairo);
    cairo_restore(pCairo);
}

void GXStPen::OSRectangleSpecial(const GRealRect& rect, const SColor& /*unused*/)
{
    OSPolygon({{rect.left, rect.top},
               {rect.right, rect.top},
               {rect.right, rect.bottom},
               {rect.left, rect.bottom},
               {rect.left, rect.top}});
}

void GXStPen::OSPolygon(const std::vector<SRealPoint>& vPoints)
{
    OSCommitLines();
    cairo_t* pCairo = m_pNativeState->m_pCairo;
    if (pCairo == nullptr || vPoints.empty())
        return;
    std::vector<SRealPoint> vConverted;
    vConverted.reserve(vPoints.size());
    for (const SRealPoint& point : vPoints)
    {
        const SRealPoint system = m_pContext->OSConvertPointToSystemPoint(point);
        if (!std::isfinite(system.x) || !std::isfinite(system.y))
            return;
        vConverted.push_back(system);
    }
    cairo_move_to(pCairo, vConverted.front().x, vConverted.front().y);
    for (size_t i = 1; i < vConverted.size(); ++i)
        cairo_line_to(pCairo, vConverted[i].x, vConverted[i].y);
    Record(*this, pCairo, EXRecordedKind::kPolygon, vConverted);
    if (m_eFillStyle == kFillStyleFilled)
    {
        GXCairo::SetSourceColor(pCairo, m_FillColor);
        cairo_set_fill_rule(pCairo, CAIRO_FILL_RULE_WINDING);
        cairo_fill_preserve(pCairo);
    }
}

void GXStPen::OSPolygonSpecial(const std::vector<SRealPoint>& vPoints, const SColor& /*unused*/)
{
    OSPolygon(vPoints);
}

void GXStPen::OSOval(const GRealRect& rect)
{
    OSCommitLines();
    cairo_t* pCairo = m_pNativeState->m_pCairo;
    if (pCairo == nullptr)
        return;
    const SXSystemRect r = m_pContext->OSConvertRectToSystemRect(rect);
    Record(*this, pCairo, EXRecordedKind::kOval, r);
    if (r.width == 0.0 || r.height == 0.0)
        return;
    // The unit circle scaled into the rectangle; the scale is undone before anything strokes.
    cairo_matrix_t saved;
    cairo_get_matrix(pCairo, &saved);
    cairo_translate(pCairo, r.x + r.width / 2.0, r.y + r.height / 2.0);
    cairo_scale(pCairo, r.width / 2.0, r.height / 2.0);
    cairo_new_sub_path(pCairo);
    cairo_arc(pCairo, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
    cairo_close_path(pCairo);
    cairo_set_matrix(pCairo, &saved);
    if (m_eFillStyle == kFillStyleFilled)
    {
        GXCairo::SetSourceColor(pCairo, m_FillColor);
        cairo_set_fill_rule(pCairo, CAIRO_FILL_RULE_WINDING);
        cairo_fill_preserve(pCairo);
    }
}

void GXStPen::OSOvalSpecial(const GRealRect& rect)
{
    OSOval(rect);
}

void GXStPen::OSSetPixel(const SRealPoint& point)
{
    cairo_t* pCairo = m_pNativeState->m_pCairo;
    if (pCairo == nullptr)
        return;
    const SRealPoint system = m_pContext->OSConvertPointToSystemPoint(point);
    if (GXDrawingRecorder::FromContext(pCairo) != nullptr)
        Record(*this, pCairo, EXRecordedKind::kPixel, std::vector<SRealPoint>{system});
    // A separate path, so that lines pending in the pen's path stay as they are.
    cairo_path_t* pPending = cairo_copy_path(pCairo);
    cairo_save(pCairo);
    cairo_new_path(pCairo);
    cairo_set_operator(pCairo, CAIRO_OPERATOR_SOURCE);
    GXCairo::SetSourceColor(pCairo, m_LineColor);
    cairo_rectangle(pCairo, system.x, system.y, 1.0, 1.0);
    cairo_fill(pCairo);
    cairo_restore(pCairo);
    cairo_new_path(pCairo);
    cairo_append_path(pCairo, pPending);
    cairo_path_destroy(pPending);
}
