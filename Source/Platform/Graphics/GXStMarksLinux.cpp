#include "Pages/GXStMarks.h"

#include "Pages/GXDrawing.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXStPen.h"
#include "Platform/Graphics/GXDrawingRecorder.h"
#include "Platform/Graphics/GXSystemPoints.h"
#include "Shell/MCDrawingUtils.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace
{
// What a pixel covered whole leaves of what was below: nothing.
constexpr float kSolid = -std::numeric_limits<float>::infinity();
// Layers larger than this are not gathered; their buffer would cost more than drawing mark by mark.
constexpr double kMaxLayerPixels = 4096.0 * 4096.0;
// Room around a stamp's mark for its outline and the pixels its edges touch.
constexpr int32_t kStampMargin = 3;

enum class EMarkKind : int32_t
{
    kNone,
    kCross,
    kRectangle,
    kProtector,
};

// A mark as the device gets it: its kind and its numbers in points, rounded as the context rounds them,
// so that marks that paint the same pixels have the same numbers.
struct SMark
{
    EMarkKind m_eKind = EMarkKind::kNone;
    int32_t m_nStyle = 0;
    int32_t m_nShape = 0;
    double m_fSize = 0.0;
    double m_fLineWidth = 0.0;
    std::size_t m_nNumbers = 0;
    std::array<double, 26> m_fNumbers{};
    SRealPoint m_Centre; // page units: where the stamp of a cross or marker is drawn from
};

// What one mark drawn by its pen leaves of each pixel it touches, as a logarithm, from the device pixel of
// the mark's first number on.
struct SStamp
{
    int32_t m_nLeft = 0;
    int32_t m_nTop = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    std::vector<float> m_vLog;
};

bool IsFinite(const SRealPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// A clip of rectangles on whole pixels covers each pixel wholly or not at all, so the marks inside it paint
// the same at once as one by one.
bool IsClipOnWholePixels(cairo_t* pCairo)
{
    cairo_rectangle_list_t* pList = cairo_copy_clip_rectangle_list(pCairo);
    bool bWhole = pList->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; bWhole && i < pList->num_rectangles; ++i)
    {
        const cairo_rectangle_t& r = pList->rectangles[i];
        double fCorners[4] = {r.x, r.y, r.x + r.width, r.y + r.height};
        cairo_user_to_device(pCairo, &fCorners[0], &fCorners[1]);
        cairo_user_to_device(pCairo, &fCorners[2], &fCorners[3]);
        for (double f : fCorners)
            bWhole = bWhole && f == std::floor(f);
    }
    cairo_rectangle_list_destroy(pList);
    return bWhole;
}

bool IsRasterSurface(cairo_surface_t* pSurface)
{
    const cairo_surface_type_t eType = cairo_surface_get_type(pSurface);
    return eType == CAIRO_SURFACE_TYPE_IMAGE || eType == CAIRO_SURFACE_TYPE_XLIB ||
           eType == CAIRO_SURFACE_TYPE_XCB;
}
} // namespace

struct SXMarksState
{
    GXDrawingContext* m_pContext = nullptr;
    cairo_t* m_pCairo = nullptr;
    SColor m_Color;
    bool m_bGathering = false;
    double m_fPageLineWidth = 0.0;
    double m_fLineWidth = 0.0; // points
    cairo_matrix_t m_Matrix{}; // points to device
    // The layer: device pixels, and per pixel the logarithm of what the marks leave of what was below.
    int32_t m_nLeft = 0;
    int32_t m_nTop = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    std::vector<float> m_vLog;
    // Per column, rows that rectangles covered whole (first, end).
    std::vector<std::pair<int32_t, int32_t>> m_vSolid;
    // The pixels marked so far, right and bottom exclusive.
    int32_t m_nDirtyLeft = std::numeric_limits<int32_t>::max();
    int32_t m_nDirtyTop = std::numeric_limits<int32_t>::max();
    int32_t m_nDirtyRight = std::numeric_limits<int32_t>::min();
    int32_t m_nDirtyBottom = std::numeric_limits<int32_t>::min();
    // The mark given last, and how many times in a row.
    SMark m_Pending;
    uint64_t m_nPendingTimes = 0;
    std::map<std::vector<double>, SStamp> m_Stamps;
    std::vector<double> m_vStampKey; // kept for its storage

    // A mark of the numbers; the same as the one before adds to its times.
    void Add(EMarkKind eKind, int32_t nStyle, int32_t nShape, double fSize, double fLineWidth,
             const double* pNumbers, std::size_t nNumbers, const SRealPoint& centre, uint64_t nTimes)
    {
        SMark& m = m_Pending;
        if (m_nPendingTimes != 0 && m.m_eKind == eKind && m.m_nStyle == nStyle && m.m_nShape == nShape &&
            m.m_fSize == fSize && m.m_fLineWidth == fLineWidth && m.m_nNumbers == nNumbers &&
            std::equal(pNumbers, pNumbers + nNumbers, m.m_fNumbers.begin()))
        {
            m_nPendingTimes += nTimes;
            return;
        }
        Flush();
        m.m_eKind = eKind;
        m.m_nStyle = nStyle;
        m.m_nShape = nShape;
        m.m_fSize = fSize;
        m.m_fLineWidth = fLineWidth;
        m.m_nNumbers = nNumbers;
        std::copy(pNumbers, pNumbers + nNumbers, m.m_fNumbers.begin());
        m.m_Centre = centre;
        m_nPendingTimes = nTimes;
    }

    void Flush()
    {
        if (m_nPendingTimes == 0)
            return;
        const SMark& m = m_Pending;
        const auto n = static_cast<float>(m_nPendingTimes);
        m_nPendingTimes = 0;
        const double* f = m.m_fNumbers.data();
        switch (m.m_eKind)
        {
        case EMarkKind::kCross:
            // Each arm is stroked by itself: a stroke with an end that is not finite draws nothing.
            if (std::all_of(f, f + m.m_nNumbers, [](double x) { return std::isfinite(x); }))
                Stamped(m, n);
            break;
        case EMarkKind::kRectangle:
        {
            const SRealPoint a{f[0], f[1]};
            const SRealPoint b{f[2], f[3]};
            if (!IsFinite(a) || !IsFinite(b))
                break;
            const double h = m_fLineWidth / 2.0;
            Rectangle(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h,
                      std::max(a.y, b.y) + h, n);
            break;
        }
        case EMarkKind::kProtector:
            // A marker with a number that is not finite draws nothing.
            if (std::all_of(f, f + m.m_nNumbers, [](double x) { return std::isfinite(x); }))
                Stamped(m, n);
            break;
        case EMarkKind::kNone:
            break;
        }
    }

    void Device(double x, double y, double* pX, double* pY) const
    {
        *pX = m_Matrix.xx * x + m_Matrix.x0;
        *pY = m_Matrix.yy * y + m_Matrix.y0;
    }

    void Touch(int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom)
    {
        m_nDirtyLeft = std::min(m_nDirtyLeft, nLeft);
        m_nDirtyTop = std::min(m_nDirtyTop, nTop);
        m_nDirtyRight = std::max(m_nDirtyRight, nRight);
        m_nDirtyBottom = std::max(m_nDirtyBottom, nBottom);
    }

    float* Layer()
    {
        if (m_vLog.empty())
        {
            m_vLog.assign(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight), 0.0f);
            m_vSolid.assign(static_cast<std::size_t>(m_nWidth), {0, 0});
        }
        return m_vLog.data();
    }

    // A rectangle in points, filled: each pixel is covered by the part of it the rectangle takes.
    void Rectangle(double fLeft, double fTop, double fRight, double fBottom, float n)
    {
        double x0 = 0.0;
        double y0 = 0.0;
        double x1 = 0.0;
        double y1 = 0.0;
        Device(fLeft, fTop, &x0, &y0);
        Device(fRight, fBottom, &x1, &y1);
        if (x0 > x1)
            std::swap(x0, x1);
        if (y0 > y1)
            std::swap(y0, y1);
        const auto nLeft = static_cast<int32_t>(std::max<double>(std::floor(x0), m_nLeft));
        const auto nRight = static_cast<int32_t>(std::min<double>(std::ceil(x1), m_nLeft + m_nWidth));
        const auto nTop = static_cast<int32_t>(std::max<double>(std::floor(y0), m_nTop));
        const auto nBottom = static_cast<int32_t>(std::min<double>(std::ceil(y1), m_nTop + m_nHeight));
        if (nLeft >= nRight || nTop >= nBottom)
            return;
        Touch(nLeft, nTop, nRight, nBottom);
        float* pLayer = Layer();
        const auto across = [&](int32_t i) { return std::min<double>(x1, i + 1) - std::max<double>(x0, i); };
        const auto down = [&](int32_t j) { return std::min<double>(y1, j + 1) - std::max<double>(y0, j); };
        const auto log = [n](double a) { return a >= 1.0 ? kSolid : n * static_cast<float>(std::log1p(-a)); };
        // The rows the rectangle covers from top to bottom: the same in every one.
        int32_t nInnerTop = nTop;
        while (nInnerTop < nBottom && down(nInnerTop) < 1.0)
            ++nInnerTop;
        int32_t nInnerBottom = nBottom;
        while (nInnerBottom > nInnerTop && down(nInnerBottom - 1) < 1.0)
            --nInnerBottom;
        for (int32_t i = nLeft; i < nRight; ++i)
        {
            const double fx = across(i);
            float* pColumn = pLayer + (i - m_nLeft);
            const auto at = [&](int32_t j) -> float& { return pColumn[(j - m_nTop) * m_nWidth]; };
            for (int32_t j = nTop; j < nInnerTop; ++j)
                at(j) += log(fx * down(j));
            for (int32_t j = nInnerBottom; j < nBottom; ++j)
                at(j) += log(fx * down(j));
            if (nInnerTop < nInnerBottom)
                Column(i, nInnerTop, nInnerBottom, log(fx));
        }
    }

    // Rows of a column that all take the same part of the colour. The rows each column has whole are kept
    // as one run: they stay whole whatever follows, and marks over them need not be added.
    void Column(int32_t i, int32_t nFrom, int32_t nTo, float fLog)
    {
        std::pair<int32_t, int32_t>& solid = m_vSolid[static_cast<std::size_t>(i - m_nLeft)];
        float* pColumn = Layer() + (i - m_nLeft);
        const auto add = [&](int32_t a, int32_t b)
        {
            for (int32_t j = a; j < b; ++j)
                pColumn[(j - m_nTop) * m_nWidth] += fLog;
        };
        const bool bOverlaps = nFrom <= solid.second && solid.first <= nTo && solid.first < solid.second;
        if (!bOverlaps)
        {
            add(nFrom, nTo);
            if (fLog == kSolid && nTo - nFrom > solid.second - solid.first)
                solid = {nFrom, nTo};
            return;
        }
        add(nFrom, std::min(nTo, solid.first));
        add(std::max(nFrom, solid.second), nTo);
        if (fLog == kSolid)
            solid = {std::min(nFrom, solid.first), std::max(nTo, solid.second)};
    }

    // Whether the mark's numbers are points (x and y in turn) rather than a rectangle's (x, y, width,
    // height).
    static bool IsPoints(const SMark& m)
    {
        return m.m_eKind == EMarkKind::kCross || m.m_nShape == SXPointProtectorShape::kPolygon;
    }

    void Stamped(const SMark& m, float n)
    {
        // Where the device puts the mark's first number; the stamp is drawn from that pixel on.
        double dx = 0.0;
        double dy = 0.0;
        Device(m.m_fNumbers[0], m.m_fNumbers[1], &dx, &dy);
        if (!std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) > 1e9 || std::fabs(dy) > 1e9)
            return;
        const double fAnchorX = std::floor(dx);
        const double fAnchorY = std::floor(dy);
        // Marks whose numbers differ by the same whole pixels everywhere share a stamp.
        std::vector<double>& vKey = m_vStampKey;
        vKey.assign({double(m.m_eKind), double(m.m_nStyle), double(m.m_nShape), m.m_fLineWidth, dx - fAnchorX,
                     dy - fAnchorY});
        for (std::size_t k = 2; k < m.m_nNumbers; ++k)
            vKey.push_back(m.m_fNumbers[k] - (IsPoints(m) ? m.m_fNumbers[k % 2] : 0.0));
        auto it = m_Stamps.find(vKey);
        if (it == m_Stamps.end())
            it = m_Stamps.emplace(vKey, MakeStamp(m, fAnchorX, fAnchorY)).first;
        const SStamp& stamp = it->second;
        const auto nLeft = static_cast<int32_t>(fAnchorX) + stamp.m_nLeft;
        const auto nTop = static_cast<int32_t>(fAnchorY) + stamp.m_nTop;
        const int32_t i0 = std::max(nLeft, m_nLeft);
        const int32_t i1 = std::min(nLeft + stamp.m_nWidth, m_nLeft + m_nWidth);
        const int32_t j0 = std::max(nTop, m_nTop);
        const int32_t j1 = std::min(nTop + stamp.m_nHeight, m_nTop + m_nHeight);
        if (i0 >= i1 || j0 >= j1)
            return;
        Touch(i0, j0, i1, j1);
        float* pLayer = Layer();
        for (int32_t j = j0; j < j1; ++j)
        {
            const float* pFrom = stamp.m_vLog.data() + (j - nTop) * stamp.m_nWidth;
            float* pTo = pLayer + (j - m_nTop) * m_nWidth;
            for (int32_t i = i0; i < i1; ++i)
                pTo[i - m_nLeft] += n * pFrom[i - nLeft];
        }
    }

    // The cross drawn by a pen, or the marker by XDrawPointProtector, on a clear image with the device's
    // scale, at the same fraction of a pixel from its anchor as on the device.
    SStamp MakeStamp(const SMark& m, double fAnchorX, double fAnchorY) const
    {
        double fMinX = std::numeric_limits<double>::infinity();
        double fMinY = fMinX;
        double fMaxX = -fMinX;
        double fMaxY = -fMinX;
        const auto extend = [&](double x, double y)
        {
            double px = 0.0;
            double py = 0.0;
            Device(x, y, &px, &py);
            fMinX = std::min(fMinX, px - fAnchorX);
            fMaxX = std::max(fMaxX, px - fAnchorX);
            fMinY = std::min(fMinY, py - fAnchorY);
            fMaxY = std::max(fMaxY, py - fAnchorY);
        };
        const double* f = m.m_fNumbers.data();
        if (IsPoints(m))
        {
            for (std::size_t k = 0; k + 1 < m.m_nNumbers; k += 2)
                extend(f[k], f[k + 1]);
        }
        else
        {
            extend(f[0], f[1]);
            extend(f[0] + f[2], f[1] + f[3]);
        }
        double fStroke = GXSystemPoints::LineWidth(*m_pContext, m_pCairo, m.m_fLineWidth);
        double fStrokeY = fStroke;
        cairo_user_to_device_distance(m_pCairo, &fStroke, &fStrokeY);
        const auto nMargin = kStampMargin + static_cast<int32_t>(std::ceil(std::fabs(fStroke)));
        SStamp stamp;
        stamp.m_nLeft = static_cast<int32_t>(std::floor(fMinX)) - nMargin;
        stamp.m_nTop = static_cast<int32_t>(std::floor(fMinY)) - nMargin;
        stamp.m_nWidth = static_cast<int32_t>(std::ceil(fMaxX)) + nMargin - stamp.m_nLeft;
        stamp.m_nHeight = static_cast<int32_t>(std::ceil(fMaxY)) + nMargin - stamp.m_nTop;
        if (stamp.m_nWidth <= 0 || stamp.m_nHeight <= 0 || stamp.m_nWidth > 4096 || stamp.m_nHeight > 4096)
        {
            stamp.m_nWidth = stamp.m_nHeight = 0;
            return stamp;
        }
        // A clear image of the device's kind, so that the mark's edges take the same parts of pixels.
        cairo_surface_t* pImage =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, stamp.m_nWidth, stamp.m_nHeight);
        cairo_t* pCairo = cairo_create(pImage);
        cairo_matrix_t matrix = m_Matrix;
        matrix.x0 -= fAnchorX + stamp.m_nLeft;
        matrix.y0 -= fAnchorY + stamp.m_nTop;
        cairo_set_matrix(pCairo, &matrix);
        {
            GXDrawingContext context;
            context.SetGraphicsContext(pCairo);
            context.m_OriginOffset = m_pContext->m_OriginOffset;
            const SRealPoint& P = m.m_Centre;
            if (m.m_eKind == EMarkKind::kCross)
            {
                const double fArm = m.m_fSize;
                GXStPen pen(&context, m_Color, m_fPageLineWidth, kTickStyleSolid, m_Color, kFillStyleFilled);
                pen.OSMoveTo(SRealPoint{P.x - fArm, P.y});
                pen.OSLineTo(SRealPoint{P.x + fArm, P.y});
                pen.OSMoveTo(SRealPoint{P.x, P.y - fArm});
                pen.OSLineTo(SRealPoint{P.x, P.y + fArm});
            }
            else
                GXDrawing::XDrawPointProtector(&context, P, EPointProtectorStyle(m.m_nStyle), m_Color,
                                               m.m_fSize, m.m_fLineWidth);
        }
        cairo_destroy(pCairo);
        cairo_surface_flush(pImage);
        const unsigned char* pData = cairo_image_surface_get_data(pImage);
        const int nStride = cairo_image_surface_get_stride(pImage);
        stamp.m_vLog.resize(static_cast<std::size_t>(stamp.m_nWidth) *
                            static_cast<std::size_t>(stamp.m_nHeight));
        for (int32_t j = 0; j < stamp.m_nHeight; ++j)
        {
            const auto* pRow = reinterpret_cast<const uint32_t*>(pData + j * nStride);
            for (int32_t i = 0; i < stamp.m_nWidth; ++i)
            {
                const unsigned a = pRow[i] >> 24;
                stamp.m_vLog[static_cast<std::size_t>(j * stamp.m_nWidth + i)] =
                    a == 255 ? kSolid : static_cast<float>(std::log1p(-static_cast<double>(a) / 255.0));
            }
        }
        cairo_surface_destroy(pImage);
        return Trimmed(stamp);
    }

    // The stamp without its rows and columns that the marker does not touch.
    static SStamp Trimmed(const SStamp& stamp)
    {
        int32_t i0 = stamp.m_nWidth;
        int32_t i1 = 0;
        int32_t j0 = stamp.m_nHeight;
        int32_t j1 = 0;
        for (int32_t j = 0; j < stamp.m_nHeight; ++j)
        {
            for (int32_t i = 0; i < stamp.m_nWidth; ++i)
            {
                if (stamp.m_vLog[static_cast<std::size_t>(j * stamp.m_nWidth + i)] != 0.0f)
                {
                    i0 = std::min(i0, i);
                    i1 = std::max(i1, i + 1);
                    j0 = std::min(j0, j);
                    j1 = std::max(j1, j + 1);
                }
            }
        }
        SStamp trimmed;
        if (i0 >= i1 || j0 >= j1)
            return trimmed;
        trimmed.m_nLeft = stamp.m_nLeft + i0;
        trimmed.m_nTop = stamp.m_nTop + j0;
        trimmed.m_nWidth = i1 - i0;
        trimmed.m_nHeight = j1 - j0;
        for (int32_t j = j0; j < j1; ++j)
        {
            const auto row = stamp.m_vLog.begin() + j * stamp.m_nWidth;
            trimmed.m_vLog.insert(trimmed.m_vLog.end(), row + i0, row + i1);
        }
        return trimmed;
    }

    // The marked pixels as one mask of their coverage, painted in the colour.
    void Paint()
    {
        Flush();
        if (m_nDirtyLeft >= m_nDirtyRight || m_nDirtyTop >= m_nDirtyBottom || m_vLog.empty())
            return;
        const int32_t w = m_nDirtyRight - m_nDirtyLeft;
        const int32_t h = m_nDirtyBottom - m_nDirtyTop;
        cairo_surface_t* pMask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
        if (cairo_surface_status(pMask) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(pMask);
            return;
        }
        cairo_surface_flush(pMask);
        unsigned char* pData = cairo_image_surface_get_data(pMask);
        const int nStride = cairo_image_surface_get_stride(pMask);
        for (int32_t j = 0; j < h; ++j)
        {
            const float* pFrom =
                m_vLog.data() + (j + m_nDirtyTop - m_nTop) * m_nWidth + (m_nDirtyLeft - m_nLeft);
            unsigned char* pTo = pData + j * nStride;
            for (int32_t i = 0; i < w; ++i)
            {
                const float fLog = pFrom[i];
                pTo[i] = fLog == 0.0f ? 0
                                      : static_cast<unsigned char>(
                                            std::lround(255.0 * -std::expm1(static_cast<double>(fLog))));
            }
        }
        cairo_surface_mark_dirty(pMask);
        cairo_save(m_pCairo);
        cairo_identity_matrix(m_pCairo);
        cairo_set_operator(m_pCairo, CAIRO_OPERATOR_OVER);
        MCDrawingUtils::SetSourceColor(m_pCairo, m_Color);
        cairo_mask_surface(m_pCairo, pMask, m_nDirtyLeft, m_nDirtyTop);
        cairo_restore(m_pCairo);
        cairo_surface_destroy(pMask);
    }
};

GXStMarks::GXStMarks(GXDrawingContext* pContext, const SColor& color, double fLineWidth)
    : m_pNativeState(new SXMarksState)
{
    SXMarksState& s = *m_pNativeState;
    s.m_pContext = pContext;
    s.m_Color = color;
    cairo_t* pCairo = pContext != nullptr ? pContext->GetGraphicsContext() : nullptr;
    if (pCairo == nullptr || pContext->IsPrinting() || color.alpha != 0xFFFF ||
        GXDrawingRecorder::FromContext(pCairo) != nullptr || cairo_status(pCairo) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_surface_t* pTarget = cairo_get_group_target(pCairo);
    double fScaleX = 0.0;
    double fScaleY = 0.0;
    double fOffsetX = 0.0;
    double fOffsetY = 0.0;
    cairo_surface_get_device_scale(pTarget, &fScaleX, &fScaleY);
    cairo_surface_get_device_offset(pTarget, &fOffsetX, &fOffsetY);
    cairo_get_matrix(pCairo, &s.m_Matrix);
    // The device's pixels must be whole device units, and the drawing neither turned nor sheared.
    if (!IsRasterSurface(pTarget) || fScaleX != 1.0 || fScaleY != 1.0 || fOffsetX != std::floor(fOffsetX) ||
        fOffsetY != std::floor(fOffsetY) || s.m_Matrix.xy != 0.0 || s.m_Matrix.yx != 0.0 ||
        s.m_Matrix.xx == 0.0 || s.m_Matrix.yy == 0.0)
        return;
    if (!IsClipOnWholePixels(pCairo))
        return;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    cairo_clip_extents(pCairo, &x1, &y1, &x2, &y2);
    cairo_user_to_device(pCairo, &x1, &y1);
    cairo_user_to_device(pCairo, &x2, &y2);
    double fLeft = std::floor(std::min(x1, x2));
    double fTop = std::floor(std::min(y1, y2));
    double fRight = std::ceil(std::max(x1, x2));
    double fBottom = std::ceil(std::max(y1, y2));
    if (cairo_surface_get_type(pTarget) == CAIRO_SURFACE_TYPE_IMAGE)
    {
        fLeft = std::max(fLeft, -fOffsetX);
        fTop = std::max(fTop, -fOffsetY);
        fRight = std::min(fRight, cairo_image_surface_get_width(pTarget) - fOffsetX);
        fBottom = std::min(fBottom, cairo_image_surface_get_height(pTarget) - fOffsetY);
    }
    if (!std::isfinite(fLeft) || !std::isfinite(fTop) || !std::isfinite(fRight) || !std::isfinite(fBottom) ||
        (fRight - fLeft) * (fBottom - fTop) > kMaxLayerPixels)
        return;
    s.m_pCairo = pCairo;
    s.m_fPageLineWidth = fLineWidth;
    s.m_fLineWidth = GXSystemPoints::LineWidth(*pContext, pCairo, fLineWidth);
    s.m_nLeft = static_cast<int32_t>(fLeft);
    s.m_nTop = static_cast<int32_t>(fTop);
    s.m_nWidth = std::max(0, static_cast<int32_t>(fRight - fLeft));
    s.m_nHeight = std::max(0, static_cast<int32_t>(fBottom - fTop));
    s.m_bGathering = true;
}

GXStMarks::~GXStMarks()
{
    if (m_pNativeState->m_bGathering)
        m_pNativeState->Paint();
    delete m_pNativeState;
}

bool GXStMarks::IsGathering() const
{
    return m_pNativeState->m_bGathering;
}

void GXStMarks::AddCross(const SRealPoint& centre, double fArm, uint32_t nTimes)
{
    SXMarksState& s = *m_pNativeState;
    if (!s.m_bGathering || nTimes == 0)
        return;
    const SRealPoint ends[4] = {{centre.x - fArm, centre.y},
                                {centre.x + fArm, centre.y},
                                {centre.x, centre.y - fArm},
                                {centre.x, centre.y + fArm}};
    const GXDrawingContext& context = *s.m_pContext;
    const SRealPoint converted[4] = {
        GXSystemPoints::Point(context, ends[0]), GXSystemPoints::Point(context, ends[1]),
        GXSystemPoints::Point(context, ends[2]), GXSystemPoints::Point(context, ends[3])};
    const double fNumbers[8] = {converted[0].x, converted[0].y, converted[1].x, converted[1].y,
                                converted[2].x, converted[2].y, converted[3].x, converted[3].y};
    s.Add(EMarkKind::kCross, 0, 0, fArm, s.m_fPageLineWidth, fNumbers, 8, centre, nTimes);
}

void GXStMarks::AddRectangleSpecial(const GRealRect& rect, uint32_t nTimes)
{
    SXMarksState& s = *m_pNativeState;
    if (!s.m_bGathering || nTimes == 0)
        return;
    const SRealPoint corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    const SRealPoint converted[2] = {GXSystemPoints::Point(*s.m_pContext, corners[0]),
                                     GXSystemPoints::Point(*s.m_pContext, corners[1])};
    const double fNumbers[4] = {converted[0].x, converted[0].y, converted[1].x, converted[1].y};
    s.Add(EMarkKind::kRectangle, 0, 0, 0.0, 0.0, fNumbers, 4, SRealPoint{}, nTimes);
}

void GXStMarks::AddPointProtector(const SRealPoint& centre, EPointProtectorStyle eStyle, double fSize,
                                  double fLineWidth, uint32_t nTimes)
{
    SXMarksState& s = *m_pNativeState;
    if (!s.m_bGathering || nTimes == 0)
        return;
    const GXDrawingContext& context = *s.m_pContext;
    const SXPointProtectorShape shape = GXDrawing::XGetPointProtectorShape(&context, centre, eStyle, fSize);
    double fNumbers[2 * SXPointProtectorShape::kMaxPoints];
    std::size_t nNumbers = 0;
    switch (shape.m_eKind)
    {
    case SXPointProtectorShape::kOval:
    case SXPointProtectorShape::kRectangle:
    {
        GRealRect rect = shape.m_Rect;
        // The pen takes a rectangle's corners in order, an oval's as they are.
        if (shape.m_eKind == SXPointProtectorShape::kRectangle)
        {
            if (rect.left > rect.right)
                std::swap(rect.left, rect.right);
            if (rect.top > rect.bottom)
                std::swap(rect.top, rect.bottom);
        }
        const SXSystemRect r = GXSystemPoints::Rect(context, rect);
        fNumbers[0] = r.x;
        fNumbers[1] = r.y;
        fNumbers[2] = r.width;
        fNumbers[3] = r.height;
        nNumbers = 4;
        break;
    }
    case SXPointProtectorShape::kPolygon:
        for (std::size_t k = 0; k < shape.m_nPoints; ++k)
        {
            const SRealPoint converted = GXSystemPoints::Point(context, shape.Point(k));
            fNumbers[2 * k] = converted.x;
            fNumbers[2 * k + 1] = converted.y;
        }
        nNumbers = 2 * shape.m_nPoints;
        break;
    case SXPointProtectorShape::kNone:
        return;
    }
    s.Add(EMarkKind::kProtector, eStyle, shape.m_eKind, fSize, fLineWidth, fNumbers, nNumbers, centre,
          nTimes);
}
