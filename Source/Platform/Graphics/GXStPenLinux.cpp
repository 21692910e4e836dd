#include "Pages/GXStPen.h"

#include "Base/GUtils.h"
#include "Pages/GXDrawingContext.h"
#include "Platform/Graphics/GXDrawingRecorder.h"
#include "Platform/Graphics/GXShadow.h"
#include "Platform/Graphics/GXSystemPoints.h"
#include "Platform/Graphics/MCDrawingUtils.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

// The pen's hold on the Cairo context and the buffer its batches are converted into.
struct SXPenState
{
    cairo_t* m_pCairo = nullptr; // the context's; the pen saved its state
    std::vector<SRealPoint> m_vBuffer;
    double m_fLineWidth = 0.0; // points
    bool m_bStrokes = true;    // tick style 0 strokes nothing
    ETickStyle m_eTickStyle = kTickStyleSolid;
    bool m_bShadow = false;                   // later drawing goes into the shadow's group
    cairo_pattern_t* m_pFillSource = nullptr; // the fill colour, made once for the boxes of a pen
};

namespace
{
bool IsFinite(const SRealPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool IsFinite(const SXSystemRect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Cuts the line to the part inside the box (Liang-Barsky); false when no part of it is inside.
bool ClipLine(SRealPoint* pA, SRealPoint* pB, double fLeft, double fTop, double fRight, double fBottom)
{
    const double dx = pB->x - pA->x;
    const double dy = pB->y - pA->y;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {pA->x - fLeft, fRight - pA->x, pA->y - fTop, fBottom - pA->y};
    for (int i = 0; i < 4; ++i)
    {
        if (p[i] == 0.0)
        {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const SRealPoint a = *pA;
    if (t0 > 0.0)
        *pA = SRealPoint{a.x + t0 * dx, a.y + t0 * dy};
    if (t1 < 1.0)
        *pB = SRealPoint{a.x + t1 * dx, a.y + t1 * dy};
    return true;
}

// Logs the primitive with the pen when the context records.
void Record(const GXStPen& pen, cairo_t* pCairo, EXRecordedKind eKind, const std::vector<SRealPoint>& vPoints,
            double fStartAngle = 0.0, double fSweepAngle = 0.0)
{
    GXDrawingRecorder* pRecorder = GXDrawingRecorder::FromContext(pCairo);
    if (pRecorder == nullptr)
        return;
    SXRecordedPrimitive primitive;
    primitive.m_eKind = eKind;
    primitive.m_vPoints = vPoints;
    primitive.m_LineColor = pen.m_LineColor;
    primitive.m_FillColor = pen.m_FillColor;
    primitive.m_eFillStyle = pen.m_eFillStyle;
    primitive.m_eTickStyle = pen.m_pNativeState->m_eTickStyle;
    primitive.m_fLineWidth = pen.m_pNativeState->m_fLineWidth;
    primitive.m_fStartAngle = fStartAngle;
    primitive.m_fSweepAngle = fSweepAngle;
    pRecorder->Record(std::move(primitive));
}

// A rectangle, oval or arc, by its corners.
void Record(const GXStPen& pen, cairo_t* pCairo, EXRecordedKind eKind, const SXSystemRect& r,
            double fStartAngle = 0.0, double fSweepAngle = 0.0)
{
    if (GXDrawingRecorder::FromContext(pCairo) != nullptr)
        Record(pen, pCairo, eKind, std::vector<SRealPoint>{{r.x, r.y}, {r.x + r.width, r.y + r.height}},
               fStartAngle, fSweepAngle);
}

void FillPreservingPath(cairo_t* pCairo, const SColor& color)
{
    MCDrawingUtils::SetSourceColor(pCairo, color);
    cairo_set_fill_rule(pCairo, CAIRO_FILL_RULE_WINDING);
    cairo_fill_preserve(pCairo);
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
    cairo_t* pCairo = pContext != nullptr ? pContext->GetGraphicsContext() : nullptr;
    m_pNativeState->m_pCairo = pCairo;
    if (pCairo == nullptr)
        return;
    cairo_save(pCairo);
    cairo_new_path(pCairo);

    const double fWidth = GXSystemPoints::LineWidth(*pContext, pCairo, fLineWidth);
    m_pNativeState->m_fLineWidth = fWidth;
    cairo_set_line_width(pCairo, fWidth);
    cairo_set_miter_limit(pCairo, 1.0);
    m_pNativeState->m_bStrokes = MCDrawingUtils::SetLineDashForTickStyle(eTickStyle, pCairo);
}

GXStPen::~GXStPen()
{
    OSCommitLines();
    if (cairo_t* pCairo = m_pNativeState->m_pCairo)
    {
        if (m_pNativeState->m_bShadow)
            GXShadow::End(pCairo);
        cairo_restore(pCairo);
    }
    if (m_pNativeState->m_pFillSource != nullptr)
        cairo_pattern_destroy(m_pNativeState->m_pFillSource);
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

void GXStPen::OSLinesTo(std::span<const SRealPoint> vPoints)
{
    while (!vPoints.empty())
    {
        const std::size_t nTaken = std::min(vPoints.size(), kMaxBatchPoints - m_vPendingPoints.size());
        if (m_vPendingPoints.size() + nTaken < kMaxBatchPoints)
        {
            m_vPendingPoints.insert(m_vPendingPoints.end(), vPoints.begin(),
                                    vPoints.begin() + static_cast<std::ptrdiff_t>(nTaken));
            return;
        }
        // As OSLineTo: a full batch is stroked and its last point starts the next. The batch goes to
        // Cairo from where its points are, without being gathered first.
        const SRealPoint last = vPoints[nTaken - 1];
        CommitLines(vPoints.first(nTaken));
        m_vPendingPoints.push_back(last);
        vPoints = vPoints.subspan(nTaken);
    }
}

void GXStPen::OSCommitLines()
{
    CommitLines({});
}

void GXStPen::CommitLines(std::span<const SRealPoint> vMore)
{
    GUtils::AssertPreamble(m_vPendingPoints.size() + vMore.size() <= kMaxBatchPoints, __FILE__, __func__,
                           __LINE__, L"Too many pending points");
    cairo_t* pCairo = m_pNativeState->m_pCairo;
    if (pCairo == nullptr)
    {
        m_vPendingPoints.clear();
        return;
    }
    const std::size_t nPoints = m_vPendingPoints.size() + vMore.size();
    if (nPoints != 0)
    {
        // A dense trace puts thousands of points on one pixel. Cairo drops a line to its current point,
        // except right after the move, where it keeps one that the next line replaces: the first line is
        // always given and later repeats are not, which leaves the path, and its pixels, as they were. A
        // recording keeps every point given.
        const bool bEveryPoint = GXDrawingRecorder::FromContext(pCairo) != nullptr;
        std::vector<SRealPoint>& vBuffer = m_pNativeState->m_vBuffer;
        vBuffer.resize(nPoints);
        bool bFinite = true;
        std::size_t k = 0;
        // Without a branch on the points: whether a point repeats the one before is as good as random.
        SRealPoint last{std::numeric_limits<double>::quiet_NaN(), 0.0};
        for (const std::span<const SRealPoint> vPart : {std::span<const SRealPoint>(m_vPendingPoints), vMore})
        {
            for (const SRealPoint& point : vPart)
            {
                const SRealPoint system = GXSystemPoints::Point(*m_pContext, point);
                bFinite &= IsFinite(system);
                vBuffer[k] = system;
                const unsigned nRepeat = static_cast<unsigned>(system.x == last.x) &
                                         static_cast<unsigned>(system.y == last.y) &
                                         static_cast<unsigned>(k >= 2) & static_cast<unsigned>(!bEveryPoint);
                k += 1 - nRepeat;
                last = system;
            }
        }
        vBuffer.resize(k);
        m_vPendingPoints.clear();
        // A batch with a point that is no finite number is left out, as a polygon would be.
        if (bFinite)
        {
            cairo_move_to(pCairo, vBuffer.front().x, vBuffer.front().y);
            for (size_t i = 1; i < vBuffer.size(); ++i)
                cairo_line_to(pCairo, vBuffer[i].x, vBuffer[i].y);
            Record(*this, pCairo, EXRecordedKind::kPolyline, vBuffer);
        }
    }
    MCDrawingUtils::SetSourceColor(pCairo, m_LineColor);
    // Stroking no path paints nothing, yet costs as much as a small stroke.
    if (m_pNativeState->m_bStrokes && cairo_has_current_point(pCairo))
        cairo_stroke(pCairo);
    else
        cairo_new_path(pCairo);
}

void GXStPen::OSLines(const std::vector<std::pair<SRealPoint, SRealPoint>>& vLines)
{
    OSCommitLines();
    cairo_t* pCairo = m_pNativeState->m_pCairo;
    if (pCairo == nullptr)
        return;
    std::vector<std::pair<SRealPoint, SRealPoint>> vSystem;
    vSystem.reserve(vLines.size());
    for (const auto& [from, to] : vLines)
    {
        vSystem.emplace_back(m_pContext->OSConvertPointToSystemPoint(from),
                             m_pContext->OSConvertPointToSystemPoint(to));
    }
    // Apart by the width and a pixel on each side, all across or all down, each after the one before.
    const double fApart = m_pNativeState->m_fLineWidth + 2.0 * GXSystemPoints::OneDevicePixel(pCairo);
    bool bTogether = true;
    for (std::size_t i = 1; i < vSystem.size() && bTogether; ++i)
    {
        const auto& [a, b] = vSystem[i - 1];
        const auto& [c, d] = vSystem[i];
        const bool bAcross = a.y == b.y && c.y == d.y && c.y - a.y >= fApart;
        const bool bDown = a.x == b.x && c.x == d.x && c.x - a.x >= fApart;
        bTogether = bAcross || bDown;
    }
    // A line that lies wholly outside the clip would paint nothing: it is not stroked at all, which keeps
    // a small redraw of a page with many lines (graph paper) small.
    double fClipLeft = 0.0;
    double fClipTop = 0.0;
    double fClipRight = 0.0;
    double fClipBottom = 0.0;
    cairo_clip_extents(pCairo, &fClipLeft, &fClipTop, &fClipRight, &fClipBottom);
    const double fReach = m_pNativeState->m_fLineWidth / 2.0 + GXSystemPoints::OneDevicePixel(pCairo);
    const bool bDashed = cairo_get_dash_count(pCairo) > 0;
    const bool bRecording = GXDrawingRecorder::FromContext(pCairo) != nullptr;
    bool bPathPending = false;
    for (const auto& [from, to] : vSystem)
    {
        // As a batch of its own: a line with an end that is no finite number is left out.
        if (!IsFinite(from) || !IsFinite(to))
            continue;
        if (bRecording)
            Record(*this, pCairo, EXRecordedKind::kPolyline, std::vector<SRealPoint>{from, to});
        // A line across or down is cut to the clip; a slanted one is kept whole (cut, its ends would move
        // by a rounding and its edge pixels with them). A dashed line keeps its length, and so its dashes.
        SRealPoint a = from;
        SRealPoint b = to;
        const bool bStraight = from.x == to.x || from.y == to.y;
        if (!ClipLine(&a, &b, fClipLeft - fReach, fClipTop - fReach, fClipRight + fReach,
                      fClipBottom + fReach))
            continue;
        if (bDashed || !bStraight)
        {
            a = from;
            b = to;
        }
        cairo_move_to(pCairo, a.x, a.y);
        cairo_line_to(pCairo, b.x, b.y);
        bPathPending = true;
        if (!bTogether)
        {
            MCDrawingUtils::SetSourceColor(pCairo, m_LineColor);
            if (m_pNativeState->m_bStrokes)
                cairo_stroke(pCairo);
            else
                cairo_new_path(pCairo);
            bPathPending = false;
        }
    }
    if (!bPathPending)
    {
        cairo_new_path(pCairo);
        return;
    }
    MCDrawingUtils::SetSourceColor(pCairo, m_LineColor);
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
    if (!IsFinite(r))
        return;
    Record(*this, pCairo, EXRecordedKind::kRectangle, r);
    // Rectangles copy their colour over what is below instead of blending with it.
    cairo_save(pCairo);
    cairo_set_operator(pCairo, CAIRO_OPERATOR_SOURCE);
    if (m_eFillStyle == kFillStyleFilled)
    {
        MCDrawingUtils::SetSourceColor(pCairo, m_FillColor);
        cairo_rectangle(pCairo, r.x, r.y, r.width, r.height);
        cairo_fill(pCairo);
    }
    // The frame: one solid point along the inside of the edges, whatever the pen's width and dashes.
    MCDrawingUtils::SetSourceColor(pCairo, m_LineColor);
    cairo_set_fill_rule(pCairo, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(pCairo, r.x, r.y, r.width, r.height);
    if (r.width > 2.0 && r.height > 2.0)
        cairo_rectangle(pCairo, r.x + 1.0, r.y + 1.0, r.width - 2.0, r.height - 2.0);
    cairo_fill(pCairo);
    cairo_restore(pCairo);
}

void GXStPen::OSRectangleSpecial(const GRealRect& rect, const SColor& /*unused*/)
{
    // On screen, where corners fall on whole points, an opaque solid pen filling in its own line colour
    // covers the rectangle grown by half the line width: one box to fill and no outline to stroke (bar
    // graphs draw a great many). Only the pixels just outside the corners differ from the outlined fill.
    cairo_t* pCairo = m_pNativeState->m_pCairo;
    if (pCairo != nullptr && !m_pContext->IsPrinting() && m_eFillStyle == kFillStyleFilled &&
        m_FillColor == m_LineColor && m_FillColor.alpha == 0xFFFF && m_LineColor.alpha == 0xFFFF &&
        m_pNativeState->m_bStrokes && !m_pNativeState->m_bShadow && cairo_get_dash_count(pCairo) == 0)
    {
        OSCommitLines();
        const SRealPoint a = m_pContext->OSConvertPointToSystemPoint(SRealPoint{rect.left, rect.top});
        const SRealPoint b = m_pContext->OSConvertPointToSystemPoint(SRealPoint{rect.right, rect.bottom});
        if (!IsFinite(a) || !IsFinite(b))
            return;
        if (GXDrawingRecorder::FromContext(pCairo) != nullptr)
            Record(*this, pCairo, EXRecordedKind::kPolygon,
                   std::vector<SRealPoint>{{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}});
        const double h = m_pNativeState->m_fLineWidth / 2.0;
        const double fLeft = std::min(a.x, b.x) - h;
        const double fTop = std::min(a.y, b.y) - h;
        cairo_rectangle(pCairo, fLeft, fTop, std::fabs(b.x - a.x) + 2.0 * h, std::fabs(b.y - a.y) + 2.0 * h);
        if (m_pNativeState->m_pFillSource == nullptr)
        {
            MCDrawingUtils::SetSourceColor(pCairo, m_FillColor);
            m_pNativeState->m_pFillSource = cairo_pattern_reference(cairo_get_source(pCairo));
        }
        else
            cairo_set_source(pCairo, m_pNativeState->m_pFillSource);
        cairo_fill(pCairo);
        return;
    }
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
        if (!IsFinite(system))
            return;
        vConverted.push_back(system);
    }
    cairo_move_to(pCairo, vConverted.front().x, vConverted.front().y);
    for (size_t i = 1; i < vConverted.size(); ++i)
        cairo_line_to(pCairo, vConverted[i].x, vConverted[i].y);
    Record(*this, pCairo, EXRecordedKind::kPolygon, vConverted);
    if (m_eFillStyle == kFillStyleFilled)
        FillPreservingPath(pCairo, m_FillColor);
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
    if (!IsFinite(r))
        return;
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
        FillPreservingPath(pCairo, m_FillColor);
}

void GXStPen::OSOvalSpecial(const GRealRect& rect)
{
    OSOval(rect);
}

void GXStPen::OSArcSpecial(const GRealRect& rect, double fStartAngle, double fSweepAngle)
{
    OSCommitLines();
    cairo_t* pCairo = m_pNativeState->m_pCairo;
    if (pCairo == nullptr)
        return;
    const SXSystemRect r = m_pContext->OSConvertRectToSystemRect(rect);
    // Degrees from the left end, growing with y downwards.
    const double fFrom = 180.0 + fStartAngle * 180.0 / M_PI;
    const double fSweep = fSweepAngle * 180.0 / M_PI;
    if (!IsFinite(r) || !std::isfinite(fFrom) || !std::isfinite(fSweep))
        return;
    Record(*this, pCairo, EXRecordedKind::kArc, r, fFrom, fSweep);
    // A flat rectangle has no unit circle to scale to.
    if (r.width == 0.0 || r.height == 0.0)
        return;
    cairo_save(pCairo);
    cairo_matrix_t unscaled;
    cairo_get_matrix(pCairo, &unscaled);
    cairo_translate(pCairo, static_cast<float>(r.x + r.width / 2.0),
                    static_cast<float>(r.y + r.height / 2.0));
    cairo_scale(pCairo, r.width / 2.0, r.height / 2.0);
    cairo_new_path(pCairo);
    cairo_arc(pCairo, 0.0, 0.0, 1.0, fFrom * M_PI / 180.0, (fFrom + fSweep) * M_PI / 180.0);
    // Stroked unscaled, so that the hairline is one device pixel all round and dashes are in points.
    cairo_set_matrix(pCairo, &unscaled);
    cairo_set_line_width(pCairo, GXSystemPoints::OneDevicePixel(pCairo));
    MCDrawingUtils::SetSourceColor(pCairo, m_LineColor);
    if (m_pNativeState->m_bStrokes)
        cairo_stroke(pCairo);
    else
        cairo_new_path(pCairo);
    cairo_restore(pCairo);
}

void GXStPen::OSSpecial(unsigned int nEffect, unsigned int /*nUnused*/)
{
    cairo_t* pCairo = m_pNativeState->m_pCairo;
    if (nEffect != kSpecialShadow || pCairo == nullptr || m_pNativeState->m_bShadow)
        return;
    Record(*this, pCairo, EXRecordedKind::kShadow, std::vector<SRealPoint>{});
    GXShadow::Begin(pCairo);
    m_pNativeState->m_bShadow = true;
}

void GXStPen::OSSetPixel(const SRealPoint& point)
{
    cairo_t* pCairo = m_pNativeState->m_pCairo;
    if (pCairo == nullptr)
        return;
    const SRealPoint system = m_pContext->OSConvertPointToSystemPoint(point);
    if (!IsFinite(system))
        return;
    if (GXDrawingRecorder::FromContext(pCairo) != nullptr)
        Record(*this, pCairo, EXRecordedKind::kPixel, std::vector<SRealPoint>{system});
    // A separate path, so that lines pending in the pen's path stay as they are.
    cairo_path_t* pPending = cairo_copy_path(pCairo);
    cairo_save(pCairo);
    cairo_new_path(pCairo);
    cairo_set_operator(pCairo, CAIRO_OPERATOR_SOURCE);
    MCDrawingUtils::SetSourceColor(pCairo, m_LineColor);
    cairo_rectangle(pCairo, system.x, system.y, 1.0, 1.0);
    cairo_fill(pCairo);
    cairo_restore(pCairo);
    cairo_new_path(pCairo);
    cairo_append_path(pCairo, pPending);
    cairo_path_destroy(pPending);
}
