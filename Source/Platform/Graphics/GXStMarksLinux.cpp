#include "Pages/GXStMarks.h"

#include "Pages/GXDrawing.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXStPen.h"
#include "Platform/Graphics/GXDrawingRecorder.h"
#include "Platform/Graphics/GXSystemPoints.h"
#include "Platform/Graphics/MCDrawingUtils.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace
{
// Layers larger than this are not gathered.
constexpr double kMaxLayerPixels = 4096.0 * 4096.0;
// Room around a stamp's mark for its outline and the pixels its edges touch.
constexpr int32_t kStampMargin = 3;
// What the stamps may hold; marks of further shapes are drawn by their pens.
constexpr std::size_t kMaxTableBytes = std::size_t{48} << 20;
// A mark drawn again maps each byte by the same rule, which keeps the order of bytes: each byte moves one
// way only and is settled after at most 255 repeats.
constexpr uint64_t kMaxRepeats = 256;
// One byte value for each of a pixel's four bytes.
constexpr std::size_t kTableBytes = 256 * 4;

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
    std::array<double, 26> m_fNumbers; // only the first m_nNumbers are set: a mark is made for every point
    SRealPoint m_Centre;               // page units: where a cross or marker is drawn from
    GRealRect m_Rect;                  // page units: a rectangle as given
};

// What one mark drawn with its pen does to each pixel it touches: for each of the pixel's four bytes and
// each value the byte may have, the value Cairo leaves there. Each value is learnt when first met, by
// drawing the mark on a small image whose bytes all have that value; a byte's result depends on that byte
// alone, so one drawing gives it for every byte of every pixel.
struct SStamp
{
    // The image the mark is learnt on, from the anchor pixel.
    int32_t m_nLeft = 0;
    int32_t m_nTop = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    // The pixels the mark touches, from the anchor pixel, and their tables.
    std::vector<int32_t> m_vX;
    std::vector<int32_t> m_vY;
    std::vector<uint8_t> m_vTables;
    std::bitset<256> m_Known;
    // Per pixel, the last pixel mapped, the times and what they gave: the marks of a dense trace meet
    // the same pixels again and again.
    struct SMapped
    {
        uint32_t m_nBefore = 0;
        uint32_t m_nAfter = 0;
        uint64_t m_nTimes = 0;
    };
    std::vector<SMapped> m_vMapped;
    // Per pixel, its place in the target's bytes from the anchor pixel's.
    std::vector<std::ptrdiff_t> m_vOffsets;
    // Whether a pixel of the colour stays so; per pixel, whether it takes the colour whatever it finds.
    bool m_bKeepsColour = false;
    std::vector<uint8_t> m_vSolid;
    // What is drawn: a cross or marker from its centre with the matrix moved by the anchor, or a rectangle
    // in the image's own pixels.
    SMark m_Mark;
    double m_fAnchorX = 0.0;
    double m_fAnchorY = 0.0;
    std::array<double, 4> m_fRect{};

    uint8_t* Table(std::size_t k) { return m_vTables.data() + k * kTableBytes; }
};

bool AllFinite(const double* f, std::size_t n)
{
    return std::all_of(f, f + n, [](double x) { return std::isfinite(x); });
}

// Where Cairo puts a coordinate: it keeps 1/256 of a pixel.
double OnCairosGrid(double f)
{
    return std::nearbyint(f * 256.0) / 256.0;
}
} // namespace

struct SXMarksState
{
    GXDrawingContext* m_pContext = nullptr;
    cairo_t* m_pCairo = nullptr;
    cairo_surface_t* m_pTarget = nullptr;
    cairo_format_t m_eFormat = CAIRO_FORMAT_ARGB32;
    cairo_antialias_t m_eAntialias = CAIRO_ANTIALIAS_DEFAULT;
    double m_fTolerance = 0.1;
    SColor m_Color;
    uint32_t m_nColour = 0; // the pixel the colour leaves where it covers
    bool m_bGathering = false;
    double m_fPageLineWidth = 0.0;
    double m_fLineWidth = 0.0; // points
    cairo_matrix_t m_Matrix{}; // points to pixels
    // The pixels marks may change: the clip's rectangle on the image, right and bottom exclusive.
    int32_t m_nLeft = 0;
    int32_t m_nTop = 0;
    int32_t m_nRight = 0;
    int32_t m_nBottom = 0;
    unsigned char* m_pData = nullptr;
    int m_nStride = 0;
    // Cairo has drawn since the pixels were last written, or the pixels were written since it last drew.
    bool m_bCairoDrew = true;
    bool m_bWritten = false;
    // Per column, rows known to be of the colour (first, end), and rows known to stay as they are under
    // one stamp pixel's tables, one run for each row of a rectangle's stamp: a bar's top, middle and
    // bottom rows take three pixels' tables in turn.
    std::vector<std::pair<int32_t, int32_t>> m_vSolid;
    struct SFixed
    {
        int32_t m_nFirst = 0;
        int32_t m_nEnd = 0;
        const SStamp* m_pStamp = nullptr;
        std::size_t m_nPixel = 0;
    };
    using SFixedRuns = std::array<SFixed, 3>;
    std::vector<SFixedRuns> m_vFixed;
    // Whether a run may be set: only rectangles keep them.
    bool m_bRunsKept = false;
    // The mark given last, and how many times in a row, and the next: two marks used in turn, as one is
    // made for every point.
    std::array<SMark, 2> m_Marks;
    std::size_t m_nPending = 0;
    uint64_t m_nPendingTimes = 0;
    std::map<std::vector<double>, SStamp> m_Stamps;
    std::size_t m_nTableBytes = 0;
    std::vector<double> m_vStampKey; // kept for its storage
    // The stamp found last: the marks of a trace take the same one in turn.
    std::vector<double> m_vLastKey;
    SStamp* m_pLastStamp = nullptr;

    SStamp* Find(const std::vector<double>& vKey)
    {
        if (m_pLastStamp != nullptr && vKey == m_vLastKey)
            return m_pLastStamp;
        auto it = m_Stamps.find(vKey);
        return it != m_Stamps.end() ? Keep(vKey, &it->second) : nullptr;
    }
    SStamp* Keep(const std::vector<double>& vKey, SStamp* pStamp)
    {
        m_vLastKey = vKey;
        m_pLastStamp = pStamp;
        return pStamp;
    }

    bool Inside(int32_t x, int32_t y) const
    {
        return x >= m_nLeft && x < m_nRight && y >= m_nTop && y < m_nBottom;
    }
    uint8_t* Pixel(int32_t x, int32_t y) const
    {
        return m_pData + static_cast<std::ptrdiff_t>(y) * m_nStride + static_cast<std::ptrdiff_t>(x) * 4;
    }
    static uint32_t Word(const uint8_t* p)
    {
        uint32_t n = 0;
        std::memcpy(&n, p, 4);
        return n;
    }

    // The pixels as Cairo left them, before they are written.
    void BeginWriting()
    {
        if (m_bCairoDrew)
        {
            cairo_surface_flush(m_pTarget);
            m_bCairoDrew = false;
        }
        m_bWritten = true;
    }
    // Before Cairo draws on the pixels again.
    void EndWriting()
    {
        if (m_bWritten)
            cairo_surface_mark_dirty(m_pTarget);
        m_bWritten = false;
        m_bCairoDrew = true;
        // What Cairo draws next is not known here.
        if (m_bRunsKept)
        {
            std::fill(m_vSolid.begin(), m_vSolid.end(), std::pair<int32_t, int32_t>{0, 0});
            std::fill(m_vFixed.begin(), m_vFixed.end(), SFixedRuns{});
        }
        m_bRunsKept = false;
    }

    // The mark to fill in before Add.
    SMark& Next() { return m_Marks[1 - m_nPending]; }
    // The next mark; the same as the one before adds to its times.
    void Add(uint64_t nTimes)
    {
        const SMark& m = m_Marks[m_nPending];
        const SMark& mark = Next();
        if (m_nPendingTimes != 0 && m.m_eKind == mark.m_eKind && m.m_nStyle == mark.m_nStyle &&
            m.m_nShape == mark.m_nShape && m.m_fSize == mark.m_fSize && m.m_fLineWidth == mark.m_fLineWidth &&
            m.m_nNumbers == mark.m_nNumbers &&
            std::equal(mark.m_fNumbers.begin(), mark.m_fNumbers.begin() + mark.m_nNumbers,
                       m.m_fNumbers.begin()))
        {
            m_nPendingTimes += nTimes;
            return;
        }
        Apply();
        m_nPending = 1 - m_nPending;
        m_nPendingTimes = nTimes;
    }

    // The pending mark on the pixels.
    void Apply()
    {
        if (m_nPendingTimes == 0)
            return;
        const SMark& m = m_Marks[m_nPending];
        const uint64_t nTimes = std::min(m_nPendingTimes, kMaxRepeats);
        m_nPendingTimes = 0;
        // A mark with a number that is not finite draws nothing; each arm of a cross is stroked by itself,
        // but the cross is left out whole, as its numbers come from one centre.
        if (!AllFinite(m.m_fNumbers.data(), m.m_nNumbers))
            return;
        if (m.m_eKind == EMarkKind::kRectangle)
            Rectangle(m, nTimes);
        else if (m.m_eKind != EMarkKind::kNone)
            Stamped(m, nTimes);
    }

    void Device(double x, double y, double* pX, double* pY) const
    {
        *pX = m_Matrix.xx * x + m_Matrix.xy * y + m_Matrix.x0;
        *pY = m_Matrix.yx * x + m_Matrix.yy * y + m_Matrix.y0;
    }

    // ---- Learning a stamp

    // An image of the target's kind with every byte of the value.
    cairo_surface_t* Image(int32_t nWidth, int32_t nHeight, uint8_t nValue) const
    {
        cairo_surface_t* pImage = cairo_image_surface_create(m_eFormat, nWidth, nHeight);
        cairo_surface_flush(pImage);
        std::memset(cairo_image_surface_get_data(pImage), nValue,
                    static_cast<std::size_t>(cairo_image_surface_get_stride(pImage)) *
                        static_cast<std::size_t>(nHeight));
        cairo_surface_mark_dirty(pImage);
        return pImage;
    }

    // The stamp's mark drawn as on the target, on an image of the stamp's size with every byte of the value.
    cairo_surface_t* Drawn(const SStamp& stamp, uint8_t nValue) const
    {
        cairo_surface_t* pImage = Image(stamp.m_nWidth, stamp.m_nHeight, nValue);
        cairo_t* pCairo = cairo_create(pImage);
        cairo_set_antialias(pCairo, m_eAntialias);
        cairo_set_tolerance(pCairo, m_fTolerance);
        const SMark& m = stamp.m_Mark;
        if (m.m_eKind == EMarkKind::kRectangle)
        {
            // As the pen fills it: a rectangle path in pixels.
            cairo_move_to(pCairo, stamp.m_fRect[0], stamp.m_fRect[1]);
            cairo_rel_line_to(pCairo, stamp.m_fRect[2], 0.0);
            cairo_rel_line_to(pCairo, 0.0, stamp.m_fRect[3]);
            cairo_rel_line_to(pCairo, -stamp.m_fRect[2], 0.0);
            cairo_close_path(pCairo);
            MCDrawingUtils::SetSourceColor(pCairo, m_Color);
            cairo_fill(pCairo);
        }
        else
        {
            cairo_matrix_t matrix = m_Matrix;
            matrix.x0 -= stamp.m_fAnchorX + stamp.m_nLeft;
            matrix.y0 -= stamp.m_fAnchorY + stamp.m_nTop;
            cairo_set_matrix(pCairo, &matrix);
            GXDrawingContext context;
            context.SetGraphicsContext(pCairo);
            context.m_OriginOffset = m_pContext->m_OriginOffset;
            DrawWithPens(&context, m);
        }
        cairo_destroy(pCairo);
        cairo_surface_flush(pImage);
        return pImage;
    }

    // The mark as the graph's pens draw it, in page units.
    void DrawWithPens(GXDrawingContext* pContext, const SMark& m) const
    {
        const SRealPoint& P = m.m_Centre;
        switch (m.m_eKind)
        {
        case EMarkKind::kCross:
        {
            const double fArm = m.m_fSize;
            GXStPen pen(pContext, m_Color, m_fPageLineWidth, kTickStyleSolid, m_Color, kFillStyleFilled);
            pen.OSMoveTo(SRealPoint{P.x - fArm, P.y});
            pen.OSLineTo(SRealPoint{P.x + fArm, P.y});
            pen.OSMoveTo(SRealPoint{P.x, P.y - fArm});
            pen.OSLineTo(SRealPoint{P.x, P.y + fArm});
            break;
        }
        case EMarkKind::kProtector:
            GXDrawing::XDrawPointProtector(pContext, P, EPointProtectorStyle(m.m_nStyle), m_Color, m.m_fSize,
                                           m.m_fLineWidth);
            break;
        case EMarkKind::kRectangle:
        {
            GXStPen pen(pContext, m_Color, m_fPageLineWidth, kTickStyleSolid, m_Color, kFillStyleFilled);
            pen.OSRectangleSpecial(m.m_Rect, m_Color);
            break;
        }
        case EMarkKind::kNone:
            break;
        }
    }

    // The stamp's tables for the value, from the mark drawn on an image of it.
    void Learn(SStamp& stamp, uint8_t nValue)
    {
        cairo_surface_t* pImage = Drawn(stamp, nValue);
        Read(stamp, pImage, nValue);
        cairo_surface_destroy(pImage);
    }
    static void Read(SStamp& stamp, cairo_surface_t* pImage, uint8_t nValue)
    {
        const unsigned char* pData = cairo_image_surface_get_data(pImage);
        const int nStride = cairo_image_surface_get_stride(pImage);
        for (std::size_t k = 0; k < stamp.m_vX.size(); ++k)
        {
            const unsigned char* p =
                pData + (stamp.m_vY[k] - stamp.m_nTop) * nStride + (stamp.m_vX[k] - stamp.m_nLeft) * 4;
            std::memcpy(stamp.Table(k) + std::size_t{nValue} * 4, p, 4);
        }
        stamp.m_Known.set(nValue);
    }

    // The pixels the stamp's mark touches: those it changes on an image of 0s or of 255s (a byte it covers
    // at all moves one of them), with their tables for those two values and for the colour's bytes.
    bool Make(SStamp& stamp)
    {
        if (stamp.m_nWidth <= 0 || stamp.m_nHeight <= 0 || stamp.m_nWidth > 4096 || stamp.m_nHeight > 4096)
            return false;
        // Learnt only where the tables have room for every pixel of its image, so that a shape there is
        // no room for is not drawn twice to find that out, mark after mark.
        if (m_nTableBytes + static_cast<std::size_t>(stamp.m_nWidth) *
                                static_cast<std::size_t>(stamp.m_nHeight) * kTableBytes >
            kMaxTableBytes)
            return false;
        cairo_surface_t* pLow = Drawn(stamp, 0);
        cairo_surface_t* pHigh = Drawn(stamp, 255);
        const unsigned char* pLowData = cairo_image_surface_get_data(pLow);
        const unsigned char* pHighData = cairo_image_surface_get_data(pHigh);
        const int nStride = cairo_image_surface_get_stride(pLow);
        for (int32_t j = 0; j < stamp.m_nHeight; ++j)
        {
            for (int32_t i = 0; i < stamp.m_nWidth; ++i)
            {
                const unsigned char* a = pLowData + j * nStride + i * 4;
                const unsigned char* b = pHighData + j * nStride + i * 4;
                if (Word(a) != 0 || Word(b) != 0xFFFFFFFFu)
                {
                    stamp.m_vX.push_back(stamp.m_nLeft + i);
                    stamp.m_vY.push_back(stamp.m_nTop + j);
                }
            }
        }
        const std::size_t nBytes = stamp.m_vX.size() * kTableBytes;
        const bool bRoom = m_nTableBytes + nBytes <= kMaxTableBytes;
        if (bRoom)
        {
            m_nTableBytes += nBytes;
            stamp.m_vTables.assign(nBytes, 0);
            Read(stamp, pLow, 0);
            Read(stamp, pHigh, 255);
        }
        cairo_surface_destroy(pLow);
        cairo_surface_destroy(pHigh);
        if (!bRoom)
            return false;
        uint8_t colour[4];
        std::memcpy(colour, &m_nColour, 4);
        for (uint8_t c : colour)
        {
            if (!stamp.m_Known.test(c))
                Learn(stamp, c);
        }
        stamp.m_bKeepsColour = true;
        for (std::size_t k = 0; k < stamp.m_vX.size(); ++k)
        {
            for (std::size_t c = 0; c < 4; ++c)
                stamp.m_bKeepsColour = stamp.m_bKeepsColour && stamp.Table(k)[colour[c] * 4 + c] == colour[c];
        }
        return true;
    }

    // ---- Painting

    // The pixel mapped by its table the times, or until it no longer changes. The pixel is worked on as one
    // word, its bytes in the order they lie in memory.
    static constexpr unsigned Shift(std::size_t c)
    {
        return static_cast<unsigned>(std::endian::native == std::endian::little ? 8 * c : 24 - 8 * c);
    }
    bool Map(SStamp& stamp, std::size_t k, uint8_t* p, uint64_t nTimes)
    {
        const uint32_t nBefore = Word(p);
        if (stamp.m_vMapped.size() != stamp.m_vX.size())
            stamp.m_vMapped.assign(stamp.m_vX.size(), SStamp::SMapped{});
        SStamp::SMapped& mapped = stamp.m_vMapped[k];
        if (mapped.m_nTimes == nTimes && mapped.m_nBefore == nBefore)
        {
            if (mapped.m_nAfter == nBefore)
                return false;
            std::memcpy(p, &mapped.m_nAfter, 4);
            return true;
        }
        const uint8_t* T = stamp.Table(k);
        uint32_t n = nBefore;
        for (uint64_t t = 0; t < nTimes; ++t)
        {
            uint32_t nMapped = 0;
            for (std::size_t c = 0; c < 4; ++c)
            {
                const auto v = static_cast<uint8_t>(n >> Shift(c));
                if (!stamp.m_Known.test(v))
                    Learn(stamp, v);
                nMapped |= uint32_t{T[std::size_t{v} * 4 + c]} << Shift(c);
            }
            if (nMapped == n)
                break;
            n = nMapped;
        }
        mapped = SStamp::SMapped{nBefore, n, nTimes};
        if (n == nBefore)
            return false;
        std::memcpy(p, &n, 4);
        return true;
    }

    // A cross or marker: its stamp, learnt once for every mark at the same fraction of a pixel and of the
    // same shape, on the pixels from the mark's anchor.
    void Stamped(const SMark& m, uint64_t nTimes)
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
        SStamp* pStamp = Find(vKey);
        if (pStamp == nullptr)
        {
            SStamp stamp = Bounds(m, fAnchorX, fAnchorY);
            if (!Make(stamp))
            {
                Direct(m, nTimes);
                return;
            }
            pStamp = Keep(vKey, &m_Stamps.emplace(vKey, std::move(stamp)).first->second);
        }
        SStamp& stamp = *pStamp;
        const auto nAnchorX = static_cast<int32_t>(fAnchorX);
        const auto nAnchorY = static_cast<int32_t>(fAnchorY);
        BeginWriting();
        // A stamp wholly inside the clip, as most are, has no pixel to test.
        const bool bAllInside = Inside(nAnchorX + stamp.m_nLeft, nAnchorY + stamp.m_nTop) &&
                                Inside(nAnchorX + stamp.m_nLeft + stamp.m_nWidth - 1,
                                       nAnchorY + stamp.m_nTop + stamp.m_nHeight - 1);
        const bool bKeepsColour = stamp.m_bKeepsColour;
        if (bAllInside && bKeepsColour && !m_bRunsKept)
        {
            if (stamp.m_vOffsets.size() != stamp.m_vX.size())
            {
                stamp.m_vOffsets.resize(stamp.m_vX.size());
                for (std::size_t k = 0; k < stamp.m_vX.size(); ++k)
                    stamp.m_vOffsets[k] = static_cast<std::ptrdiff_t>(stamp.m_vY[k]) * m_nStride +
                                          static_cast<std::ptrdiff_t>(stamp.m_vX[k]) * 4;
            }
            const std::ptrdiff_t nAnchor =
                static_cast<std::ptrdiff_t>(nAnchorY) * m_nStride + static_cast<std::ptrdiff_t>(nAnchorX) * 4;
            for (std::size_t k = 0; k < stamp.m_vOffsets.size(); ++k)
            {
                uint8_t* p = m_pData + (nAnchor + stamp.m_vOffsets[k]);
                if (Word(p) != m_nColour)
                    Map(stamp, k, p, nTimes);
            }
            return;
        }
        for (std::size_t k = 0; k < stamp.m_vX.size(); ++k)
        {
            const int32_t x = nAnchorX + stamp.m_vX[k];
            const int32_t y = nAnchorY + stamp.m_vY[k];
            if (!bAllInside && !Inside(x, y))
                continue;
            uint8_t* p = Pixel(x, y);
            if (bKeepsColour && Word(p) == m_nColour)
                continue;
            if (Map(stamp, k, p, nTimes) && m_bRunsKept)
                m_vFixed[static_cast<std::size_t>(x - m_nLeft)] = SFixedRuns{};
            if (!bKeepsColour && m_bRunsKept)
                m_vSolid[static_cast<std::size_t>(x - m_nLeft)] = {0, 0};
        }
    }

    // Whether the mark's numbers are points (x and y in turn) rather than a rectangle's (x, y, width,
    // height).
    static bool IsPoints(const SMark& m)
    {
        return m.m_eKind == EMarkKind::kCross || m.m_nShape == SXPointProtectorShape::kPolygon;
    }

    // The image a cross or marker is learnt on: the pixels its numbers reach, and room for its outline.
    SStamp Bounds(const SMark& m, double fAnchorX, double fAnchorY) const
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
        stamp.m_Mark = m;
        stamp.m_fAnchorX = fAnchorX;
        stamp.m_fAnchorY = fAnchorY;
        if (!std::isfinite(fMinX) || !std::isfinite(fMaxX) || !std::isfinite(fMinY) ||
            !std::isfinite(fMaxY) || fMaxX - fMinX > 4096.0 || fMaxY - fMinY > 4096.0)
            return stamp;
        stamp.m_nLeft = static_cast<int32_t>(std::floor(fMinX)) - nMargin;
        stamp.m_nTop = static_cast<int32_t>(std::floor(fMinY)) - nMargin;
        stamp.m_nWidth = static_cast<int32_t>(std::ceil(fMaxX)) + nMargin - stamp.m_nLeft;
        stamp.m_nHeight = static_cast<int32_t>(std::ceil(fMaxY)) + nMargin - stamp.m_nTop;
        return stamp;
    }

    // The mark drawn by its pens, for a shape the stamps have no room for.
    void Direct(const SMark& m, uint64_t nTimes)
    {
        EndWriting();
        for (uint64_t t = 0; t < nTimes; ++t)
            DrawWithPens(m_pContext, m);
        EndWriting();
    }

    // A rectangle the pen fills: its edge columns and rows and one of those between, learnt as a stamp of
    // at most 3 x 3 pixels; the columns and rows between take the middle one's tables.
    void Rectangle(const SMark& m, uint64_t nTimes)
    {
        // As the pen: the corners in points grown by half the line width, then through the matrix.
        const double* f = m.m_fNumbers.data();
        const double h = m_fLineWidth / 2.0;
        const double fLeft = std::min(f[0], f[2]) - h;
        const double fTop = std::min(f[1], f[3]) - h;
        const double fWidth = std::fabs(f[2] - f[0]) + 2.0 * h;
        const double fHeight = std::fabs(f[3] - f[1]) + 2.0 * h;
        double x0 = 0.0;
        double y0 = 0.0;
        Device(fLeft, fTop, &x0, &y0);
        const double w = m_Matrix.xx * fWidth;
        const double hh = m_Matrix.yy * fHeight;
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(w) || !std::isfinite(hh) ||
            std::fabs(x0) > 1e9 || std::fabs(y0) > 1e9 || w > 1e9 || hh > 1e9)
            return;
        const double fColumn0 = std::floor(OnCairosGrid(x0));
        const double fColumnEnd = std::ceil(OnCairosGrid(x0) + OnCairosGrid(w));
        const double fRow0 = std::floor(OnCairosGrid(y0));
        const double fRowEnd = std::ceil(OnCairosGrid(y0) + OnCairosGrid(hh));
        const auto nColumns = static_cast<int32_t>(fColumnEnd - fColumn0);
        const auto nRows = static_cast<int32_t>(fRowEnd - fRow0);
        if (nColumns <= 0 || nRows <= 0)
            return;
        const int32_t nStampColumns = std::min(nColumns, 3);
        const int32_t nStampRows = std::min(nRows, 3);
        // The rectangle less the whole pixels between its edges, a pixel in from the image's corner.
        const double fStampWidth = w - (nColumns - nStampColumns);
        const double fStampHeight = hh - (nRows - nStampRows);
        const double fX = x0 - (fColumn0 - 1.0);
        const double fY = y0 - (fRow0 - 1.0);
        std::vector<double>& vKey = m_vStampKey;
        vKey.assign({double(EMarkKind::kRectangle), fX, fY, fStampWidth, fStampHeight});
        SStamp* pStamp = Find(vKey);
        if (pStamp == nullptr)
        {
            SStamp stamp;
            stamp.m_Mark = m;
            stamp.m_nLeft = -1;
            stamp.m_nTop = -1;
            stamp.m_nWidth = nStampColumns + 2;
            stamp.m_nHeight = nStampRows + 2;
            stamp.m_fRect = {fX, fY, fStampWidth, fStampHeight};
            if (!Make(stamp))
            {
                Direct(m, nTimes);
                return;
            }
            // All of it: a rectangle has few pixels.
            for (int v = 0; v < 256; ++v)
            {
                if (!stamp.m_Known.test(static_cast<std::size_t>(v)))
                    Learn(stamp, static_cast<uint8_t>(v));
            }
            stamp.m_vSolid.assign(stamp.m_vX.size(), 1);
            for (std::size_t k = 0; k < stamp.m_vX.size(); ++k)
            {
                for (int v = 0; v < 256; ++v)
                {
                    uint8_t colour[4];
                    std::memcpy(colour, &m_nColour, 4);
                    for (std::size_t c = 0; c < 4; ++c)
                        stamp.m_vSolid[k] &= stamp.Table(k)[v * 4 + c] == colour[c] ? 1 : 0;
                }
            }
            pStamp = Keep(vKey, &m_Stamps.emplace(vKey, std::move(stamp)).first->second);
        }
        SStamp& stamp = *pStamp;
        // Each pixel of the stamp by its column and row there.
        std::array<int32_t, 9> vAt{};
        vAt.fill(-1);
        for (std::size_t k = 0; k < stamp.m_vX.size(); ++k)
        {
            if (stamp.m_vX[k] >= 0 && stamp.m_vX[k] < 3 && stamp.m_vY[k] >= 0 && stamp.m_vY[k] < 3)
                vAt[static_cast<std::size_t>(stamp.m_vY[k] * 3 + stamp.m_vX[k])] = static_cast<int32_t>(k);
        }
        const auto nColumn0 = static_cast<int32_t>(fColumn0);
        const auto nRow0 = static_cast<int32_t>(fRow0);
        const auto ToStamp = [](int32_t n, int32_t nCount)
        { return nCount <= 3 || n == 0 ? n : (n == nCount - 1 ? 2 : 1); };
        BeginWriting();
        const int32_t i0 = std::max(nColumn0, m_nLeft);
        const int32_t i1 = std::min(nColumn0 + nColumns, m_nRight);
        for (int32_t i = i0; i < i1; ++i)
        {
            const int32_t si = ToStamp(i - nColumn0, nColumns);
            const auto Cell = [&](int32_t sj) { return vAt[static_cast<std::size_t>(sj * 3 + si)]; };
            // The edge rows, then the rows between, which share the middle row's tables.
            for (int32_t j = 0; j < nRows; ++j)
            {
                if (nRows > 3 && j == 1)
                {
                    Column(stamp, Cell(1), i, nRow0 + 1, nRow0 + nRows - 1, nTimes, 1);
                    j = nRows - 2;
                    continue;
                }
                const int32_t sj = ToStamp(j, nRows);
                const int32_t k = Cell(sj);
                if (k >= 0)
                    Column(stamp, k, i, nRow0 + j, nRow0 + j + 1, nTimes, static_cast<std::size_t>(sj));
            }
        }
    }

    // Rows of a column that all take the stamp pixel's tables. The rows each column has of the colour are
    // kept as one run, and so are those that the pixel's tables leave as they are: the tables keep the
    // colour, and repeating them changes nothing there, so those rows need not be looked at again. Edge
    // columns of dense bars take the same tables thousands of times.
    void Column(SStamp& stamp, int32_t k, int32_t i, int32_t nFrom, int32_t nTo, uint64_t nTimes,
                std::size_t nSlot)
    {
        if (k < 0)
            return;
        nFrom = std::max(nFrom, m_nTop);
        nTo = std::min(nTo, m_nBottom);
        if (nFrom >= nTo)
            return;
        const auto kk = static_cast<std::size_t>(k);
        const auto nColumn = static_cast<std::size_t>(i - m_nLeft);
        m_bRunsKept = true;
        std::pair<int32_t, int32_t>& solid = m_vSolid[nColumn];
        SFixedRuns& runs = m_vFixed[nColumn];
        SFixed& fixed = runs[nSlot];
        const bool bRuns = stamp.m_bKeepsColour;
        const bool bSolid = stamp.m_vSolid[kk] != 0;
        const bool bSameTables = bRuns && fixed.m_pStamp == &stamp && fixed.m_nPixel == kk;
        bool bChanged = false;
        for (int32_t j = nFrom; j < nTo;)
        {
            if (bRuns && solid.first <= j && j < solid.second)
            {
                j = solid.second;
                continue;
            }
            if (bSameTables && fixed.m_nFirst <= j && j < fixed.m_nEnd)
            {
                j = fixed.m_nEnd;
                continue;
            }
            if (Inside(i, j))
            {
                uint8_t* p = Pixel(i, j);
                if (bSolid)
                    std::memcpy(p, &m_nColour, 4);
                else if (Word(p) != m_nColour || !stamp.m_bKeepsColour)
                    bChanged = Map(stamp, kk, p, nTimes) || bChanged;
            }
            ++j;
        }
        const bool bTouches = fixed.m_nFirst < fixed.m_nEnd && nFrom <= fixed.m_nEnd && fixed.m_nFirst <= nTo;
        if (!bRuns)
        {
            solid = {0, 0};
            runs = SFixedRuns{};
        }
        else if (bSolid)
        {
            const bool bOverlaps = solid.first < solid.second && nFrom <= solid.second && solid.first <= nTo;
            if (bOverlaps)
                solid = {std::min(nFrom, solid.first), std::max(nTo, solid.second)};
            else if (nTo - nFrom > solid.second - solid.first)
                solid = {nFrom, nTo};
        }
        else if (!bChanged)
        {
            // Every row from nFrom to nTo stays as it is under these tables now.
            if (bSameTables && bTouches)
                fixed = SFixed{std::min(nFrom, fixed.m_nFirst), std::max(nTo, fixed.m_nEnd), &stamp, kk};
            else if (!bSameTables || nTo - nFrom > fixed.m_nEnd - fixed.m_nFirst)
                fixed = SFixed{nFrom, nTo, &stamp, kk};
        }
        else
        {
            // Rows the other runs hold may have changed.
            for (SFixed& other : runs)
            {
                const bool bOtherTouches =
                    other.m_nFirst < other.m_nEnd && nFrom <= other.m_nEnd && other.m_nFirst <= nTo;
                if (&other != &fixed && bOtherTouches)
                    other = SFixed{};
            }
            if (!bSameTables && bTouches)
                fixed = SFixed{};
        }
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
    // The pixels of an image are written as Cairo would write them; other devices draw for themselves.
    cairo_surface_t* pTarget = cairo_get_group_target(pCairo);
    if (cairo_surface_get_type(pTarget) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_status(pTarget) != CAIRO_STATUS_SUCCESS)
        return;
    const cairo_format_t eFormat = cairo_image_surface_get_format(pTarget);
    if (eFormat != CAIRO_FORMAT_ARGB32 && eFormat != CAIRO_FORMAT_RGB24)
        return;
    double fScaleX = 0.0;
    double fScaleY = 0.0;
    double fOffsetX = 0.0;
    double fOffsetY = 0.0;
    cairo_surface_get_device_scale(pTarget, &fScaleX, &fScaleY);
    cairo_surface_get_device_offset(pTarget, &fOffsetX, &fOffsetY);
    cairo_get_matrix(pCairo, &s.m_Matrix);
    // Points go to pixels by a scale and a shift alone.
    if (fScaleX != 1.0 || fScaleY != 1.0 || fOffsetX != 0.0 || fOffsetY != 0.0 || s.m_Matrix.xy != 0.0 ||
        s.m_Matrix.yx != 0.0 || !(s.m_Matrix.xx > 0.0) || !(s.m_Matrix.yy > 0.0) ||
        cairo_get_operator(pCairo) != CAIRO_OPERATOR_OVER)
        return;
    // The clip: one rectangle on whole pixels, which covers each pixel wholly or not at all. Under a clip of
    // several rectangles Cairo rasterises the marks themselves otherwise, so they are drawn by their pens.
    cairo_rectangle_list_t* pList = cairo_copy_clip_rectangle_list(pCairo);
    bool bWhole = pList->status == CAIRO_STATUS_SUCCESS && pList->num_rectangles == 1;
    std::array<double, 4> f{};
    if (bWhole)
    {
        const cairo_rectangle_t& r = pList->rectangles[0];
        f = {r.x, r.y, r.x + r.width, r.y + r.height};
        cairo_user_to_device(pCairo, &f[0], &f[1]);
        cairo_user_to_device(pCairo, &f[2], &f[3]);
        for (double& x : f)
        {
            bWhole = bWhole && std::fabs(x - std::nearbyint(x)) < 1e-9;
            x = std::nearbyint(x);
        }
    }
    cairo_rectangle_list_destroy(pList);
    if (!bWhole)
        return;
    const double fLeft = std::max(0.0, f[0]);
    const double fTop = std::max(0.0, f[1]);
    const double fRight = std::min(static_cast<double>(cairo_image_surface_get_width(pTarget)), f[2]);
    const double fBottom = std::min(static_cast<double>(cairo_image_surface_get_height(pTarget)), f[3]);
    if (fRight <= fLeft || fBottom <= fTop || (fRight - fLeft) * (fBottom - fTop) > kMaxLayerPixels)
        return;
    s.m_nLeft = static_cast<int32_t>(fLeft);
    s.m_nTop = static_cast<int32_t>(fTop);
    s.m_nRight = static_cast<int32_t>(fRight);
    s.m_nBottom = static_cast<int32_t>(fBottom);
    s.m_pCairo = pCairo;
    s.m_pTarget = pTarget;
    s.m_eFormat = eFormat;
    s.m_eAntialias = cairo_get_antialias(pCairo);
    s.m_fTolerance = cairo_get_tolerance(pCairo);
    s.m_fPageLineWidth = fLineWidth;
    s.m_fLineWidth = GXSystemPoints::LineWidth(*pContext, pCairo, fLineWidth);
    s.m_vSolid.assign(static_cast<std::size_t>(s.m_nRight - s.m_nLeft), {0, 0});
    s.m_vFixed.assign(static_cast<std::size_t>(s.m_nRight - s.m_nLeft), SXMarksState::SFixedRuns{});
    // What the colour leaves where it covers a pixel whole.
    cairo_surface_t* pOne = s.Image(1, 1, 0);
    cairo_t* pPaint = cairo_create(pOne);
    MCDrawingUtils::SetSourceColor(pPaint, color);
    cairo_paint(pPaint);
    cairo_destroy(pPaint);
    cairo_surface_flush(pOne);
    std::memcpy(&s.m_nColour, cairo_image_surface_get_data(pOne), 4);
    cairo_surface_destroy(pOne);
    cairo_surface_flush(pTarget);
    s.m_pData = cairo_image_surface_get_data(pTarget);
    s.m_nStride = cairo_image_surface_get_stride(pTarget);
    s.m_bGathering = s.m_pData != nullptr;
}

GXStMarks::~GXStMarks()
{
    Flush();
    delete m_pNativeState;
}

bool GXStMarks::IsGathering() const
{
    return m_pNativeState->m_bGathering;
}

void GXStMarks::Flush()
{
    SXMarksState& s = *m_pNativeState;
    if (!s.m_bGathering)
        return;
    s.Apply();
    s.EndWriting();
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
    SMark& m = s.Next();
    m.m_eKind = EMarkKind::kCross;
    m.m_nStyle = 0;
    m.m_nShape = 0;
    m.m_fSize = fArm;
    m.m_fLineWidth = s.m_fPageLineWidth;
    m.m_nNumbers = 8;
    for (std::size_t k = 0; k < 4; ++k)
    {
        const SRealPoint converted = GXSystemPoints::Point(*s.m_pContext, ends[k]);
        m.m_fNumbers[2 * k] = converted.x;
        m.m_fNumbers[2 * k + 1] = converted.y;
    }
    m.m_Centre = centre;
    s.Add(nTimes);
}

void GXStMarks::AddRectangleSpecial(const GRealRect& rect, uint32_t nTimes)
{
    SXMarksState& s = *m_pNativeState;
    if (!s.m_bGathering || nTimes == 0)
        return;
    const SRealPoint a = GXSystemPoints::Point(*s.m_pContext, SRealPoint{rect.left, rect.top});
    const SRealPoint b = GXSystemPoints::Point(*s.m_pContext, SRealPoint{rect.right, rect.bottom});
    // The same bar as the one pending, as most of a dense bar graph's are, only adds to its times.
    const SMark& pending = s.m_Marks[s.m_nPending];
    if (s.m_nPendingTimes != 0 && pending.m_eKind == EMarkKind::kRectangle && pending.m_fNumbers[0] == a.x &&
        pending.m_fNumbers[1] == a.y && pending.m_fNumbers[2] == b.x && pending.m_fNumbers[3] == b.y)
    {
        s.m_nPendingTimes += nTimes;
        return;
    }
    SMark& m = s.Next();
    m.m_eKind = EMarkKind::kRectangle;
    m.m_nStyle = 0;
    m.m_nShape = 0;
    m.m_fSize = 0.0;
    m.m_fLineWidth = 0.0;
    m.m_nNumbers = 4;
    m.m_fNumbers[0] = a.x;
    m.m_fNumbers[1] = a.y;
    m.m_fNumbers[2] = b.x;
    m.m_fNumbers[3] = b.y;
    m.m_Rect = rect;
    s.Add(nTimes);
}

void GXStMarks::AddPointProtector(const SRealPoint& centre, EPointProtectorStyle eStyle, double fSize,
                                  double fLineWidth, uint32_t nTimes)
{
    SXMarksState& s = *m_pNativeState;
    if (!s.m_bGathering || nTimes == 0)
        return;
    const GXDrawingContext& context = *s.m_pContext;
    const SXPointProtectorShape shape = GXDrawing::XGetPointProtectorShape(&context, centre, eStyle, fSize);
    SMark& m = s.Next();
    m.m_eKind = EMarkKind::kProtector;
    m.m_nStyle = eStyle;
    m.m_nShape = shape.m_eKind;
    m.m_fSize = fSize;
    m.m_fLineWidth = fLineWidth;
    m.m_Centre = centre;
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
        // The same mark as the one pending, as most of a dense trace's are, only adds to its times.
        const SMark& pending = s.m_Marks[s.m_nPending];
        if (s.m_nPendingTimes != 0 && pending.m_eKind == EMarkKind::kProtector && pending.m_nNumbers == 4 &&
            pending.m_fNumbers[0] == r.x && pending.m_fNumbers[1] == r.y &&
            pending.m_fNumbers[2] == r.width && pending.m_fNumbers[3] == r.height &&
            pending.m_nStyle == eStyle && pending.m_nShape == shape.m_eKind && pending.m_fSize == fSize &&
            pending.m_fLineWidth == fLineWidth)
        {
            s.m_nPendingTimes += nTimes;
            return;
        }
        m.m_fNumbers[0] = r.x;
        m.m_fNumbers[1] = r.y;
        m.m_fNumbers[2] = r.width;
        m.m_fNumbers[3] = r.height;
        m.m_nNumbers = 4;
        break;
    }
    case SXPointProtectorShape::kPolygon:
        for (std::size_t k = 0; k < shape.m_nPoints; ++k)
        {
            const SRealPoint converted = GXSystemPoints::Point(context, shape.Point(k));
            m.m_fNumbers[2 * k] = converted.x;
            m.m_fNumbers[2 * k + 1] = converted.y;
        }
        m.m_nNumbers = 2 * shape.m_nPoints;
        break;
    case SXPointProtectorShape::kNone:
        return;
    }
    s.Add(nTimes);
}
