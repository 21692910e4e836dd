// What lies inside a two-dimensional graph's plot area: traces from the trace cache, fitted functions,
// helper brackets and handles, and the conversions between data and page coordinates.
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/EAppType.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStMarks.h"
#include "Pages/GXStPen.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <span>

namespace
{
// Marks a page coordinate that has no place on the plot. IsFinite turns it away, so the curve
// drawing in XDrawFunctions sees a gap there and not a point.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Both coordinates have to be finite, because a point with a good x and an infinite y has no place
// to draw to either. The drawing code breaks a line or an area at a point that fails this test.
bool IsFinite(const SRealPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The first point from nFrom on before nTo that is no finite number, else nTo. A run of a million points
// is looked at a block at a time, by the bits of its numbers, so that the search costs next to nothing.
std::size_t FiniteRunEnd(const SRealPoint* pPoints, std::size_t nFrom, std::size_t nTo)
{
    // These are the eleven exponent bits of an IEEE double. They are all set for infinities and
    // NaNs and for no other number, so one mask and one comparison cover both cases, whatever the
    // sign.
    constexpr uint64_t kExponent = 0x7FF0000000000000u;
    uint64_t nNotFinite = 0;
    // The loop gathers its findings with OR and has no early exit, so its body is free of
    // branches. It tells whether there is a bad point in the block but not where.
    for (std::size_t i = nFrom; i < nTo; ++i)
    {
        const uint64_t x = std::bit_cast<uint64_t>(pPoints[i].x) & kExponent;
        const uint64_t y = std::bit_cast<uint64_t>(pPoints[i].y) & kExponent;
        nNotFinite |= static_cast<uint64_t>(x == kExponent) | static_cast<uint64_t>(y == kExponent);
    }
    if (nNotFinite == 0)
        return nTo;
    // Reached only when the block holds a bad point: the second pass finds the first one, and the
    // index it stops at belongs to the bad point itself.
    std::size_t i = nFrom;
    while (i < nTo && IsFinite(pPoints[i]))
        ++i;
    return i;
}

// The polygons of an area outline (its baseline corner, the trace's points, its other baseline corner, in
// data units; vVertices the same in page units) that the axes can show. A point without a place (x <= 0 on a
// logarithmic x axis) is left out, and the points on either side of it shade apart: each run of points is
// closed down to the outline's baseline (the line between its corners) under its own first and last points,
// so that only what lies between the drawn trace and the baseline is filled. A corner without a place is
// left out, as a vertex that would put the context in an error state.
template <class ToPage>
std::vector<std::vector<SRealPoint>> ShownAreas(const std::vector<SRealPoint>& vOutline,
                                                const std::vector<SRealPoint>& vVertices,
                                                const ToPage& toPage)
{
    std::vector<std::vector<SRealPoint>> vAreas;
    const std::size_t n = vOutline.size();
    // Below three points there is no trace point between the two corners. The two vectors are read
    // with the same index further down, so different lengths give no areas at all.
    if (n < 3 || vVertices.size() != n)
        return vAreas;
    const SRealPoint a = vOutline.front();
    const SRealPoint b = vOutline.back();
    // Finds the baseline below point i by linear interpolation in data units and converts it
    // afterwards. With corners at (0, 1) and (10, 3), a point at x = 4 gets y = 1 + 2 * 4 / 10 =
    // 1.8. Corners with the same x would divide by zero, so the first corner's y is used then.
    auto under = [&](std::size_t i)
    {
        const double x = vOutline[i].x;
        const double y = a.x != b.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : a.y;
        return toPage(SRealPoint{x, y});
    };
    // Indexes 0 and n - 1 are the corners, so the walk covers 1 to n - 2. Each run it finds is the
    // half-open range from nFirst to i.
    std::size_t i = 1;
    while (i + 1 < n)
    {
        if (!IsFinite(vVertices[i]))
        {
            ++i;
            continue;
        }
        const std::size_t nFirst = i;
        while (i + 1 < n && IsFinite(vVertices[i]))
            ++i;
        std::vector<SRealPoint> vArea;
        vArea.reserve(i - nFirst + 2);
        // A run that begins at the first trace point uses the outline's own corner; one that
        // begins after a gap is closed under its first point. With six vertices and number 2 not
        // finite, the runs are 1 alone, closed by corner 0 and the baseline under 1, and 3 to 4,
        // closed by the baseline under 3 and corner 5.
        if (const SRealPoint start = nFirst == 1 ? vVertices.front() : under(nFirst); IsFinite(start))
            vArea.push_back(start);
        vArea.insert(vArea.end(), vVertices.begin() + static_cast<std::ptrdiff_t>(nFirst),
                     vVertices.begin() + static_cast<std::ptrdiff_t>(i));
        if (const SRealPoint end = i == n - 1 ? vVertices.back() : under(i - 1); IsFinite(end))
            vArea.push_back(end);
        // Fewer than three vertices enclose nothing, as when a single point has lost one of its
        // closing corners.
        if (vArea.size() >= 3)
            vAreas.push_back(std::move(vArea));
    }
    return vAreas;
}

// GRealRect::IsIntersects, inline: a bar graph asks it at every point.
bool Intersects(const GRealRect& a, const GRealRect& b)
{
    // The comparison needs ordered edges, but a bar is built with the point's y as its top and the
    // baseline as its bottom, which come out reversed for points on one side of the baseline. The
    // copies are put in order and the arguments stay as they were.
    GRealRect mine(a);
    GRealRect other(b);
    if (mine.left > mine.right)
        std::swap(mine.left, mine.right);
    if (mine.top > mine.bottom)
        std::swap(mine.top, mine.bottom);
    if (other.left > other.right)
        std::swap(other.left, other.right);
    if (other.top > other.bottom)
        std::swap(other.top, other.bottom);
    const double fLeft = std::max(mine.left, other.left);
    const double fTop = std::max(mine.top, other.top);
    const double fRight = std::min(mine.right, other.right);
    const double fBottom = std::min(mine.bottom, other.bottom);
    if (fLeft > fRight || fTop > fBottom)
        return false;
    // Rectangles that share no more than an edge do not count: 0 to 10 and 10 to 20 overlap in a
    // width of 0. A bar of no height is turned down the same way, so XDrawTrace does not paint it.
    return std::fabs(fRight - fLeft) != 0.0 && std::fabs(fBottom - fTop) != 0.0;
}

// An ID of 0 means no column, and an object of another type also gives null through the cast.
// Callers have to check the result before they use it as a column.
GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

// Data points to page points. The conversions are copies, which the loop over a million points keeps in
// registers.
void ConvertToPage(const GAxis::DataToLogical toX, const GAxis::DataToLogical toY, const SRealPoint* pData,
                   std::size_t n, SRealPoint* pPage)
{
    for (std::size_t i = 0; i < n; ++i)
        pPage[i] = SRealPoint{toX(pData[i].x), toY(pData[i].y)};
}

// A missing brain counts as not collecting, so a graph without one draws all of its points and no
// waiting message.
bool IsCollecting()
{
    const ZIDIBrain* pBrain = DevUZABrain(false);
    return pBrain != nullptr && pBrain->m_bCollecting;
}

// Which points of one trace get a marker: those whose marker-column cell holds text, every interval-th
// point, or the first point in each of the zones across the plot area.
class MarkerChooser
{
public:
    // Make one chooser for each trace and each drawing, since its counter and zone flags are used
    // up as points are asked about. pTrace must not be null; pMarkerColumn may be, and the
    // interval or the zones decide then.
    MarkerChooser(GColumn* pTrace, GColumn* pMarkerColumn, const GRealRect& plotArea)
        : m_pMarkerColumn(pMarkerColumn)
    {
        m_nInterval = pTrace->m_nDisplayPPInterval;
        // In these two collection modes every point is marked: the interval becomes 1 and the
        // fixed rule is forced, whatever the column's own interval and automatic setting say. A
        // marker column still goes first in Marks.
        const bool bEvents = pTrace->m_nLastDataCollectedMode == 1 || pTrace->m_nLastDataCollectedMode == 2;
        if (bEvents)
            m_nInterval = 1;
        m_bFixed = !pTrace->m_bDisplayPPIntervalAuto || bEvents;
        // The counter starts full, so the first marker falls on the interval-th point and not on
        // the first. An interval of 5 marks the 5th, 10th and 15th points; an interval of 1 or
        // less marks every one.
        m_nCounter = m_nInterval;
        long z = static_cast<long>(
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_NORMAL_PT_PROTECTORS_PER_GRAPH", 8));
        // The count divides the plot width just below, so a zero must not get through. Anything
        // outside 1 to 500 becomes 8.
        if (z < 1 || z > 500)
            z = 8;
        const double fWidth = plotArea.Width() / double(z);
        // The last zone ends at the plot area's own right edge and not at a computed sum, so that
        // rounding cannot leave a sliver outside the zones. A plot from 1 to 9 with 8 zones gives
        // 1 to 2, 2 to 3 and so on up to 8 to 9.
        for (long i = 0; i < z; ++i)
            m_vZones.push_back({plotArea.left + double(i) * fWidth,
                                i + 1 == z ? plotArea.right : plotArea.left + (i + 1) * fWidth});
        m_vUsed.assign(m_vZones.size(), false);
    }

    // Changes the chooser's state, so it has to be called once for each drawn point, in the order
    // of the trace. Both drawing paths of XDrawTrace do so, and points that are not finite are
    // never passed in and do not count towards the interval.
    bool Marks(double fPageX, uint64_t nRow)
    {
        // nRow is the row in the data set, not the index in the trace. The length is tested first
        // because the marker column may be shorter than the trace; rows past its end, struck cells
        // and empty cells give no marker.
        if (m_pMarkerColumn != nullptr)
            return nRow < m_pMarkerColumn->GetNumCells() &&
                   m_pMarkerColumn->GetCellState(nRow) != kCellStateStruck &&
                   !m_pMarkerColumn->GetCellText(nRow).empty();
        if (m_bFixed)
        {
            if (--m_nCounter > 0)
                return false;
            m_nCounter = m_nInterval;
            return true;
        }
        // Zones include their left edge and not their right one, so a point on a boundary belongs
        // to the zone on its right, and a point outside the zones gets no marker. With zones 10
        // wide from 0, points at 3, 7 and 12 mark 3 and 12, because 7 finds the first zone used.
        bool bMarked = false;
        for (std::size_t i = 0; i < m_vZones.size(); ++i)
        {
            if (m_vZones[i].first <= fPageX && fPageX < m_vZones[i].second)
            {
                bMarked = bMarked || !m_vUsed[i];
                m_vUsed[i] = true;
            }
        }
        return bMarked;
    }

private:
    GColumn* m_pMarkerColumn;
    int32_t m_nInterval = 1;
    bool m_bFixed = true;
    // The number of points still to pass until the next marker, counting the marked one.
    int32_t m_nCounter = 1;
    // Page x ranges from left to right, each with its start and end. m_vUsed holds one flag for
    // each of them under the same index, set by the first point that falls into the zone.
    std::vector<std::pair<double, double>> m_vZones;
    std::vector<bool> m_vUsed;
};
} // namespace

// ---- Conversions

SRealPoint GUIGraph2D::XConvertDataToLogicalPoint(const SRealPoint& data, bool bRightAxis)
{
    // Without a plot area the axes are passed over and the point is converted by the element's
    // bounds. XUpdateTraceCache makes the same choice, so that cached trace points and points
    // converted here lie on the same scale.
    if (GetAreaRect(kGXE_Graph2DDataArea).IsEmpty())
        return XConvertDataToBoundsPoint(data, bRightAxis);
    const GAxis& yAxis = bRightAxis ? m_RightAxis : m_LeftAxis;
    return SRealPoint{m_BaseAxis.XConvertDataToLogical(data.x), yAxis.XConvertDataToLogical(data.y)};
}

// Has to choose its branch and its axis as XConvertDataToLogicalPoint does, or a point taken to
// the page and back would not return to its place.
SRealPoint GUIGraph2D::XConvertLogicalToDataPoint(const SRealPoint& logical, bool bRightAxis)
{
    if (GetAreaRect(kGXE_Graph2DDataArea).IsEmpty())
        return XConvertBoundsToDataPoint(logical, bRightAxis);
    const GAxis& yAxis = bRightAxis ? m_RightAxis : m_LeftAxis;
    return SRealPoint{m_BaseAxis.XConvertLogicalToData(logical.x), yAxis.XConvertLogicalToData(logical.y)};
}

// Two opposite corners are enough, since with a plot area x and y are converted independently,
// each by its own axis.
GRealRect GUIGraph2D::XConvertDataToLogicalRect(const GRealRect& rect, bool bRightAxis)
{
    return GRealRect(XConvertDataToLogicalPoint(SRealPoint{rect.left, rect.top}, bRightAxis),
                     XConvertDataToLogicalPoint(SRealPoint{rect.right, rect.bottom}, bRightAxis));
}

// XDrawTrace uses this to take a finished bar back to data units, so that the error shape of a
// stacked bar stands on the top of the stack and not at the point's own value.
GRealRect GUIGraph2D::XConvertLogicalToDataRect(const GRealRect& rect, bool bRightAxis)
{
    return GRealRect(XConvertLogicalToDataPoint(SRealPoint{rect.left, rect.top}, bRightAxis),
                     XConvertLogicalToDataPoint(SRealPoint{rect.right, rect.bottom}, bRightAxis));
}

// ---- Bars and markers

double GUIGraph2D::XCalculatePointProtectorSize(GXDrawingContext* pContext, GColumn* pColumn)
{
    // A marker grows by as much as the graph's line is thicker than one device pixel, on both
    // sides, so that a thick line does not swallow it. A size of 0.1 with a line of 0.03 and a
    // pixel of 0.01 gives 0.1 + 2 * 0.02 = 0.14. Without a column the base size is 0.
    const double s = pColumn != nullptr ? GColumn::GetPointProtectorLogicalSize(pColumn->m_ePPSize) : 0.0;
    const double lw = GetGraphLineWidth();
    const double p = pContext->OSConvertSystemDistanceToLogicalDistance(1);
    return p < lw ? s + 2 * (lw - p) : s;
}

void GUIGraph2D::ComputeTotalAndSingleBarWidths(double* pTotal, double* pSingle, double fMinimum)
{
    GUtils::AssertPreamble(pTotal != nullptr && pSingle != nullptr, "Source/GUIGraph2D",
                           "ComputeTotalAndSingleBarWidths", 4768, L"");
    if (pTotal == nullptr || pSingle == nullptr)
        return;
    *pTotal = 0;
    *pSingle = 0;
    // Counts the same list that XDrawPlotData numbers the traces by, so that a trace's index times
    // the single width finds its slot. Both results stay 0 for a graph without bars or without
    // traces.
    const std::size_t nVisible = GetTraceColumnIDPairs(true).size();
    if (nVisible == 0 || !m_bBarGraph)
        return;
    *pTotal = std::max(ComputeTotalBarWidth(), fMinimum);
    *pSingle = *pTotal;
    if (!m_bStackColumns)
        *pSingle = std::max(*pTotal / double(nVisible), fMinimum);
}

// Measures the bar's data width on the page at the lower end of the base axis. On a logarithmic
// axis the same data width covers more page there than further up, and this one measure serves all
// bars. The absolute value covers an axis that runs backwards.
double GUIGraph2D::ComputeTotalBarWidth()
{
    const double b = GetBarDataWidth();
    const double lo = std::min(m_fBaseMin, m_fBaseMax);
    return std::fabs(m_BaseAxis.XConvertDataToLogical(lo) - m_BaseAxis.XConvertDataToLogical(lo + b));
}

double GUIGraph2D::GetBarDataWidth()
{
    // The narrowest gap between base values is sorted out once per change of the data, not per drawing.
    std::vector<SBarWidthKey> vKey;
    // The key holds each trace's column IDs and cell counts, so added or removed rows and traces
    // change it. A value edited in place leaves it the same, and the width is then worked out
    // again only if m_bBarWidthValid has been cleared.
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        const GColumn* pBase = ColumnOf(pair.m_nOldID);
        const GColumn* pTrace = ColumnOf(pair.m_nNewID);
        vKey.push_back(SBarWidthKey{pair, pBase != nullptr ? pBase->GetNumCells() : 0,
                                    pTrace != nullptr ? pTrace->GetNumCells() : 0});
    }
    if (!m_bBarWidthValid || vKey != m_vBarWidthKey)
    {
        m_fBarDataWidth = ComputeBarDataWidth();
        m_vBarWidthKey = std::move(vKey);
        m_bBarWidthValid = true;
    }
    return m_fBarDataWidth > 0 ? m_fBarDataWidth : GetLoneXBarWidth();
}

// Gives four fifths of the narrowest gap between x values, which leaves a fifth of it free between
// neighbouring bars. Sorted values 0, 1, 1 and 3 have gaps 1, 0 and 2; the 0 falls under the
// tolerance, so the narrowest is 1 and the width 0.8.
double GUIGraph2D::ComputeBarDataWidth()
{
    std::vector<double> vX;
    if (GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld())
    {
        std::vector<SRealPoint> vPoints;
        for (const SStdIDPair& pair : GetTraceIDPairs())
        {
            vPoints.clear();
            // The x values of all traces go into one pool, because bars of different traces stand
            // in each other's way too: traces at 0, 2 and at 1, 3 have a common gap of 1.
            pWorld->TraceGetValidPoints(pair.m_nOldID, pair.m_nNewID, 0, &vPoints, nullptr, GetID());
            for (const SRealPoint& point : vPoints)
                vX.push_back(point.x);
        }
    }
    // The gaps are taken between neighbours in the list, which works only in ascending order, and
    // the pool is filled one trace after another.
    std::sort(vX.begin(), vX.end());
    double G = 0;
    for (std::size_t i = 1; i < vX.size(); ++i)
        G = std::max(G, vX[i] - vX[i - 1]);
    double d = G != 0 ? G : 1;
    // The tolerance follows the widest gap, so that x values which differ by mere rounding count
    // as one value at any scale of the data.
    const double fTolerance = d * 1e-10;
    for (std::size_t i = 1; i < vX.size(); ++i)
    {
        const double fGap = vX[i] - vX[i - 1];
        if (fGap > fTolerance)
            d = std::min(d, fGap);
    }
    const double b = d * 4 / 5;
    // 0: a lone x value, whose bar takes the graph's lone width.
    return b <= fTolerance ? 0.0 : b;
}

// Puts a bar on top of those drawn earlier at the same x. With the baseline at page y 10, a first
// point at 7 fills 7 to 10 and stores a height of 3; a second one at 6 is moved up by 3, fills 3
// to 7 and stores 7. Without a map the bar stands on the baseline.
GRealRect GUIGraph2D::XComputeStackedBarRect(const SRealPoint& point, double fWidth, double fBaseline,
                                             double fRange, std::map<long long, double>* pMap)
{
    const double fLeft = point.x - fWidth / 2;
    // The exponent sets how finely x is told apart once the key is cut to a whole number. A range
    // of 1000 gives 3, so x = 2.5 becomes 2500; a range of 0.01 has the logarithm -2 and gives 2 +
    // 2 = 4.
    const double fLog = std::log10(std::fabs(fRange));
    double e = std::fabs(fLog);
    if (fLog <= 1)
        e += 2;
    // An empty or unbounded range gives no exponent; a big one would overflow the key.
    if (!std::isfinite(e))
        e = 2;
    e = std::clamp(e, 0.0, 12.0);
    const double fKey = std::pow(10.0, e) * point.x;
    // Casting a double that does not fit into a long long is undefined in C++, so such keys, and
    // those that are not finite, become 0 and share one stack.
    const long long nKey = std::isfinite(fKey) && std::fabs(fKey) < 9.0e18 ? static_cast<long long>(fKey) : 0;
    const double h = pMap != nullptr && pMap->count(nKey) != 0 ? (*pMap)[nKey] : 0.0;
    GRealRect r(fLeft, point.y - h, fLeft + fWidth, fBaseline - h);
    if (pMap != nullptr)
        (*pMap)[nKey] = fBaseline - r.top;
    return r;
}

// ---- Error shapes

void GUIGraph2D::XDrawErrorBar(GXStPen* pPen, const SRealPoint& data, double fError, bool bVertical,
                               bool bRightAxis)
{
    // Written as a negated comparison so that a NaN error is turned away together with zero and
    // negative ones.
    if (!(fError > GUtils::kRealMin))
        return;
    // The ends are found in data units and converted one by one, so on a logarithmic axis the two
    // arms differ in length: 10 with an error of 5 reaches to 5 and 15, and the lower arm is the
    // longer.
    const SRealPoint a = XConvertDataToLogicalPoint(
        bVertical ? SRealPoint{data.x, data.y - fError} : SRealPoint{data.x - fError, data.y}, bRightAxis);
    const SRealPoint b = XConvertDataToLogicalPoint(
        bVertical ? SRealPoint{data.x, data.y + fError} : SRealPoint{data.x + fError, data.y}, bRightAxis);
    // The caps have a fixed length on the page, half to each side, whatever the size of the error.
    const double c = kfErrorBarCapLength / 2;
    pPen->OSMoveTo(a);
    pPen->OSLineTo(b);
    for (const SRealPoint& end : {a, b})
    {
        pPen->OSMoveTo(bVertical ? SRealPoint{end.x - c, end.y} : SRealPoint{end.x, end.y - c});
        pPen->OSLineTo(bVertical ? SRealPoint{end.x + c, end.y} : SRealPoint{end.x, end.y + c});
    }
    // The pen is the trace's own and its next line starts from where it is left. Without this move
    // the line to the next point would start at the end of a cap.
    pPen->OSMoveTo(XConvertDataToLogicalPoint(data, bRightAxis));
}

void GUIGraph2D::XDrawErrorBox(GXStPen* pPen, const SRealPoint& data, double fYError, double fXError,
                               bool bRightAxis)
{
    // A box needs both errors, and if either is zero, negative or NaN nothing is drawn, not even a
    // bar for the other one.
    if (!(fYError > GUtils::kRealMin) || !(fXError > GUtils::kRealMin))
        return;
    const double x = data.x;
    const double y = data.y;
    pPen->OSMoveTo(XConvertDataToLogicalPoint(SRealPoint{x - fXError, y - fYError}, bRightAxis));
    pPen->OSLineTo(XConvertDataToLogicalPoint(SRealPoint{x - fXError, y + fYError}, bRightAxis));
    pPen->OSLineTo(XConvertDataToLogicalPoint(SRealPoint{x + fXError, y + fYError}, bRightAxis));
    pPen->OSLineTo(XConvertDataToLogicalPoint(SRealPoint{x + fXError, y - fYError}, bRightAxis));
    // Back to the first corner, which closes the box; the move after it leaves the pen at the data
    // point as XDrawErrorBar does.
    pPen->OSLineTo(XConvertDataToLogicalPoint(SRealPoint{x - fXError, y - fYError}, bRightAxis));
    pPen->OSMoveTo(XConvertDataToLogicalPoint(data, bRightAxis));
}

// ---- The traces

void GUIGraph2D::XDrawPlotData(GXDrawingContext* pContext)
{
    const std::vector<SStdIDPair> vPairs = GetTraceColumnIDPairs(true);
    const GRealRect D = GetAreaRect(kGXE_Graph2DDataArea);
    // Cached page points are good only for the geometry they were computed with. Histogram and FFT
    // graphs start afresh at each drawing, the others when the cache manager finds that the plot
    // area or one of the two views calls for it.
    if (m_eStdType == kStdObjectTypePageGraphHistogram || m_eStdType == kStdObjectTypePageGraphFFT)
        m_TraceCacheMgr.ClearTraceCache();
    else if (m_TraceCacheMgr.ShouldCacheRefresh(D, GetViewRect(), GetRightYAxisViewRect()))
        m_TraceCacheMgr.ClearTraceCache();
    // Has to come after the clearing and before the traces are drawn, since XDrawTrace looks up
    // the cache of its pair and gives the trace up when there is none.
    m_TraceCacheMgr.SynchronizeTraceCache(vPairs);
    if (!vPairs.empty())
    {
        GXStClip clip(pContext, D, false);
        const bool bCollecting = IsCollecting();
        const double p = pContext->OSConvertSystemDistanceToLogicalDistance(1);
        double fTotal = 0;
        double fSingle = 0;
        ComputeTotalAndSingleBarWidths(&fTotal, &fSingle, p);
        // Shared by all traces of this drawing, which is what stacks them in list order, and made
        // anew each time so that no height is carried over from the drawing before.
        std::map<long long, double> stacks;
        const GPreferences* pPrefs = GetAppPrefs();
        const bool bPrinting = pContext->IsPrinting();
        // The full rainbow needs the graph's own setting and no wish for a strip. On screen
        // missing preferences leave it on; in print they turn it off, because printing needs an
        // explicit yes.
        const bool bFullRainbow =
            m_bDrawRainbow && (!bPrinting || (pPrefs != nullptr && pPrefs->m_PrintOptions.m_bPrintRainbow)) &&
            !(pPrefs != nullptr && pPrefs->m_bGraphRainbowAsStrip);
        // Bars stand on 0 on a linear axis. A logarithmic axis has no place for 0, so they stand
        // on its minimum there.
        const double fBaseline = m_LeftAxis.XConvertDataToLogical(m_bLeftLog ? m_fLeftMin : 0.0);
        for (std::size_t i = 0; i < vPairs.size(); ++i)
            XDrawTrace(pContext, vPairs[i], i, fTotal, fSingle, fBaseline, bFullRainbow, bCollecting,
                       &stacks);
        // Comes after the traces because XDrawTrace turns the message off as soon as a trace shows
        // a new number of points.
        if (m_bShowWaiting)
            XDrawWaitingMessage(pContext, D);
        // The counts are recorded during a single drawing, and later ones compare with them. Left
        // on, the flag would store each new count just before it is compared, and no change would
        // ever be seen.
        m_bRecordCounts = false;
    }
    if (!m_vPointMarks.empty() && !vPairs.empty())
        XDrawPointMarks(pContext, vPairs.front(), D);
    if (m_bSyncMarkerSet && m_pVideoSyncWindow != nullptr)
        GXDrawing::XDrawPointProtector(pContext, m_SyncMarkerPosition, m_eSyncMarkerStyle, m_SyncMarkerColor,
                                       QBXResourceStrings::GetRealFromStringsFile(L"IDSX_PP_SIZE_SIZE0", 0.1),
                                       0);
}

// The index of a mark is the row in both columns, not the position among the trace's drawn points.
// A marked row without a valid value in either column is passed over, and the points are placed by
// the left axis.
void GUIGraph2D::XDrawPointMarks(GXDrawingContext* pContext, const SStdIDPair& pair, const GRealRect& D)
{
    const GColumn* pBase = ColumnOf(pair.m_nOldID);
    const GColumn* pTrace = ColumnOf(pair.m_nNewID);
    if (pBase == nullptr || pTrace == nullptr)
        return;
    GXStClip clip(pContext, D, false);
    const double fSize = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_PP_SIZE_SIZE0", 0.1);
    const SColor color = GXColor::GetStandardColor(kColorBlack);
    for (std::size_t i = 0; i < m_vPointMarks.size(); ++i)
    {
        double x = 0.0;
        double y = 0.0;
        if (m_vPointMarks[i] && pBase->GetValidCellValue(i, &x, true) &&
            pTrace->GetValidCellValue(i, &y, true))
            GXDrawing::XDrawPointProtector(pContext, XConvertDataToLogicalPoint(SRealPoint{x, y}, false),
                                           EPointProtectorStyle(1), color, fSize, 0);
    }
}

// Brings the cache of one trace up to date and returns how many points to draw. k is the number of
// points at the end to hold back: the data points and rows keep them, while the page points leave
// them out, so the three vectors can differ in length but agree in their indexes.
long GUIGraph2D::XUpdateTraceCache(GXTraceCache* pCache, const SStdIDPair& pair, unsigned long k,
                                   bool bRightAxis)
{
    // A longer tail changes what is drawn even when no data arrived, so an up-to-date cache goes
    // through the appending branch to be cut. With 100 points and a tail growing from 2 to 5, 98
    // are kept, 2 fetched again, and the page points shrink to 95. A pending rebuild does this
    // anyway.
    if (pCache->m_nHiddenTail > k && pCache->m_nState != GXTraceCache::kRebuild)
        pCache->m_nState = GXTraceCache::kAppended;
    pCache->m_nHiddenTail = k;
    const auto nHidden = static_cast<std::size_t>(k);
    // Nothing to fetch; the withheld tail still counts.
    if (pCache->m_nState == GXTraceCache::kUpToDate)
    {
        const auto nTotal = static_cast<std::size_t>(pCache->m_nLastIndex + 1);
        return nTotal > nHidden ? static_cast<long>(nTotal - nHidden) : 0;
    }

    // The plot area is looked up once, not for every point.
    const bool bWithoutPlotArea = GetAreaRect(kGXE_Graph2DDataArea).IsEmpty();
    const auto Convert = [&](const SRealPoint* pData, std::size_t nPoints, SRealPoint* pPage)
    {
        if (!bWithoutPlotArea)
        {
            ConvertToPage(GAxis::DataToLogical(m_BaseAxis),
                          GAxis::DataToLogical(bRightAxis ? m_RightAxis : m_LeftAxis), pData, nPoints, pPage);
            return;
        }
        for (std::size_t j = 0; j < nPoints; ++j)
            pPage[j] = XConvertDataToBoundsPoint(pData[j], bRightAxis);
    };
    std::vector<SRealPoint>& vPage = pCache->m_vPagePoints;
    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    if (pCache->m_nState == GXTraceCache::kRebuild)
    {
        // Into the cache's own storage, which a rebuild keeps; each piece fetched is converted while it is
        // fresh in the processor's cache. Without a data world there is nothing to draw.
        pCache->m_vDataPoints.clear();
        pCache->m_vRows.clear();
        vPage.clear();
        if (pWorld != nullptr)
        {
            std::vector<SRealPoint>& vData = pCache->m_vDataPoints;
            // Each call of the lambda hands over the newly fetched range from nFirst to nEnd. The
            // addresses of both vectors are taken inside it because either vector may move its
            // storage as it grows.
            pWorld->TraceGetValidPoints(pair.m_nOldID, pair.m_nNewID, 0, &vData, &pCache->m_vRows, GetID(),
                                        [&](std::size_t nFirst, std::size_t nEnd)
                                        {
                                            vPage.resize(nEnd);
                                            Convert(vData.data() + nFirst, nEnd - nFirst,
                                                    vPage.data() + nFirst);
                                        });
            m_TraceCacheMgr.m_nRowsFetched += vData.size();
        }
        // The pieces were converted with the tail included, as its start is unknown until the
        // whole trace is fetched. It is cut off here, down to nothing when the trace is shorter
        // than the tail.
        vPage.resize(vPage.size() > nHidden ? vPage.size() - nHidden : 0);
        m_TraceCacheMgr.m_nPointsConverted += vPage.size();
    }
    else
    {
        // Appended: only the rows after the last drawn point.
        const auto nKept = static_cast<std::size_t>(pCache->m_nLastIndex + 1);
        std::vector<SRealPoint> vFetched;
        std::vector<uint64_t> vRows;
        if (pWorld != nullptr)
        {
            // Fetching starts from a row, not an index, since rows without a valid value are
            // missing from the trace. If the last drawn point has index 9 and came from row 14,
            // the next row to fetch is 15.
            const uint64_t nStart = pCache->m_nLastIndex >= 0 ? pCache->m_vRows[nKept - 1] + 1 : 0;
            pWorld->TraceGetValidPoints(pair.m_nOldID, pair.m_nNewID, nStart, &vFetched, &vRows, GetID());
            m_TraceCacheMgr.m_nRowsFetched += vFetched.size();
        }
        const std::size_t nTotal = nKept + vFetched.size();
        // The result can be shorter than what was kept, when the tail has grown by more than the
        // new points. Nothing is converted then, which is why the comparison below guards a
        // subtraction of unsigned numbers.
        vPage.resize(nTotal > nHidden ? nTotal - nHidden : 0);
        if (vPage.size() > nKept)
            Convert(vFetched.data(), vPage.size() - nKept, vPage.data() + nKept);
        m_TraceCacheMgr.m_nPointsConverted += vPage.size() > nKept ? vPage.size() - nKept : 0;
        // Points held back earlier are still stored behind the last drawn one and have just been
        // fetched again. Without cutting back to nKept first they would be in the list twice.
        pCache->m_vDataPoints.resize(nKept);
        pCache->m_vRows.resize(nKept);
        pCache->m_vDataPoints.insert(pCache->m_vDataPoints.end(), vFetched.begin(), vFetched.end());
        pCache->m_vRows.insert(pCache->m_vRows.end(), vRows.begin(), vRows.end());
    }
    const auto n = static_cast<long>(vPage.size());
    // The index of the last drawn point, not of the last stored one, so that held-back points are
    // fetched again next time. It is -1 when nothing is drawn.
    pCache->m_nLastIndex = n - 1;
    pCache->m_nState = GXTraceCache::kUpToDate;
    return n;
}

// Refreshes the trace's cache, then draws from its page points in one of two ways: plain connected
// lines go to the pen in long pieces, and everything else passes through a loop point by point.
// nIndex is the trace's place in the list of pairs and shifts its bar when bars stand side by
// side.
void GUIGraph2D::XDrawTrace(GXDrawingContext* pContext, const SStdIDPair& pair, std::size_t nIndex,
                            double fTotal, double fSingle, double fBaseline, bool bFullRainbow,
                            bool bCollecting, std::map<long long, double>* pStacks)
{
    GColumn* pBase = ColumnOf(pair.m_nOldID);
    GColumn* pTrace = ColumnOf(pair.m_nNewID);
    if (pBase == nullptr || pTrace == nullptr || !pTrace->IsVisible())
        return;
    const GRealRect D = GetAreaRect(kGXE_Graph2DDataArea);
    const bool bRightAxis =
        m_bPlotDoubleYAxis && IsRightYAxisTraceID(static_cast<unsigned long>(pair.m_nNewID));
    const bool bShowY = m_bShowTraceErrorBars && pTrace->m_bUseErrorCalculations;
    const bool bShowX = m_bShowBaseErrorBars && pBase->m_bUseErrorCalculations;
    GColumn* pYError = bShowY && !pTrace->m_bErrorConstant ? ColumnOf(pTrace->m_nErrorColumnID) : nullptr;
    GColumn* pXError = bShowX && !pBase->m_bErrorConstant ? ColumnOf(pBase->m_nErrorColumnID) : nullptr;
    GColumn* pMarkerColumn =
        pTrace->m_bDisplayPPFromColumn ? ColumnOf(pTrace->m_nDisplayPPColumnID) : nullptr;
    const double p = pContext->OSConvertSystemDistanceToLogicalDistance(1);
    // In a dialog the line is one device pixel wide; elsewhere it has the graph's width, and a
    // thick trace gets two pixels more.
    const double w =
        m_pHostDialog != nullptr ? p : GetGraphLineWidth() + (pTrace->m_bThickLines ? 2 * p : 0.0);

    auto* pSet = dynamic_cast<GDataSet*>(pTrace->GetParent());
    GUtils::AssertPreamble(pSet != nullptr, "Source/GUIGraph2D", "XDrawPlotData", 1113, L"");
    if (pSet == nullptr)
        return;
    // Applies only while data is being collected, and only to a calculated column of the latest
    // set: 5 dependent points hold back the last 4. All other traces are drawn to their end.
    unsigned long k = 0;
    if (bCollecting && pTrace->IsUserCalculatedColumn() && pSet->m_bLatest &&
        pTrace->GetNumDependentPoints() > 0)
        k = static_cast<unsigned long>(pTrace->GetNumDependentPoints() - 1);

    GXTraceCache* pCache = m_TraceCacheMgr.GetTraceCacheForIDPair(pair);
    GUtils::AssertPreamble(pCache != nullptr, "Source/GUIGraph2D", "XDrawPlotData", 1120, L"");
    if (pCache == nullptr)
        return;
    const long n = XUpdateTraceCache(pCache, pair, k, bRightAxis);

    // The waiting message stays until this trace shows another count than when it was recorded.
    const auto nTraceID = static_cast<unsigned long>(pair.m_nNewID);
    if (m_bRecordCounts)
        m_TracePointCounts[nTraceID] = n;
    if (bCollecting)
    {
        // A trace without a recorded count is taken to have had 0 points, so its first point ends
        // the message. The flag belongs to the graph, so a change in any one trace is enough.
        const auto it = m_TracePointCounts.find(nTraceID);
        if ((it != m_TracePointCounts.end() ? it->second : 0) != n)
            m_bShowWaiting = false;
    }
    else
        m_bShowWaiting = false;

    const SColor traceColor = pTrace->m_Color;
    GXStPen pen(pContext, traceColor, w, kTickStyleSolid, traceColor, kFillStyleFilled);
    const auto nSpecial = static_cast<unsigned int>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_GRAPH_TRACE_SPECIAL_FEATURE", 0));
    if (nSpecial != 0)
        pen.OSSpecial(nSpecial, 0);
    SColor barColor = traceColor;
    // Error shapes are drawn in the full trace colour, so the bar beneath is softened to keep them
    // visible where they cross it.
    if (bShowX || bShowY)
        barColor.OSSoften(kCurrentBarSoftening);
    const double s = XCalculatePointProtectorSize(pContext, pTrace);
    const bool bMarkers = m_bShowPointProtectors && pTrace->m_ePPStyle != kPointProtectorNone;
    MarkerChooser markers(pTrace, pMarkerColumn, D);
    const double fRange = m_fBaseMax - m_fBaseMin;
    const std::vector<SRealPoint>& vPage = pCache->m_vPagePoints;
    const std::vector<SRealPoint>& vData = pCache->m_vDataPoints;
    const std::vector<uint64_t>& vRowOf = pCache->m_vRows;

    // Bars and the shadow of the full-width rainbow have pens of their own.
    std::optional<GXStPen> barPen;
    if (m_bBarGraph)
        barPen.emplace(pContext, barColor, w, kTickStyleSolid, barColor, kFillStyleFilled);
    std::optional<GXStPen> shadowPen;
    if (bFullRainbow && m_bConnectLines)
    {
        const SColor black = GXColor::GetStandardColor(kColorBlack);
        shadowPen.emplace(pContext, black, w, kTickStyleSolid, black, kFillStyleOutline);
    }
    // A one-point run of a connected trace, or any point of an unconnected one, is a cross.
    const auto DrawCross = [&pen, p](const SRealPoint& P)
    {
        pen.OSMoveTo(SRealPoint{P.x - p, P.y});
        pen.OSLineTo(SRealPoint{P.x + p, P.y});
        pen.OSMoveTo(SRealPoint{P.x, P.y - p});
        pen.OSLineTo(SRealPoint{P.x, P.y + p});
        pen.OSMoveTo(P);
    };
    // Bars, markers and crosses are all of the trace's colour, and are gathered and painted at once where
    // the device allows it; the shapes of errors, the rainbow's shadow and the pen's effects are drawn
    // between them and keep every mark drawn in turn.
    std::optional<GXStMarks> marks;
    if (!bShowX && !bShowY && !shadowPen && nSpecial == 0)
    {
        marks.emplace(pContext, traceColor, w);
        if (!marks->IsGathering())
            marks.reset();
    }
    // Lines alone: each run of finite points goes to the pen as the loop below would give it point by point,
    // a piece at a time, so that the pen takes the points the run's end was looked for in while they are
    // fresh in the processor's cache. Gathered markers and crosses do not touch the pen: they are painted
    // between its strokes where the loop below would draw them, before the stroke of the batch that their
    // point fills and of the run that their point starts.
    if (m_bConnectLines && !m_bBarGraph && (!bMarkers || marks) && !bShowX && !bShowY && !shadowPen)
    {
        constexpr std::size_t kPiece = 1024;
        const SRealPoint* const pPage = vPage.data();
        const auto nPoints = static_cast<std::size_t>(n);
        const EPointProtectorStyle eStyle = pTrace->m_ePPStyle;
        // The marker of a point, and a lone point's cross where the marker leaves it.
        const auto Mark = [&](std::size_t k, bool bLone)
        {
            // The markers are asked even when no cross is in question, because they count the
            // points. The gathered marks exist whenever bMarkers is set in this branch; they can
            // be missing only when there are no markers, which is why the cross below has a second
            // way to be drawn.
            const bool bMarked = bMarkers && markers.Marks(pPage[k].x, vRowOf[k]);
            if (bMarked)
                marks->AddPointProtector(pPage[k], eStyle, s, 0);
            // A filled marker covers a lone point's cross, so the cross is left out under it; an
            // empty marker style lets it stay.
            if (bLone && (!bMarked || GColumn::IsPPStyleEmpty(eStyle)))
            {
                if (marks)
                    marks->AddCross(pPage[k], p);
                else
                    DrawCross(pPage[k]);
            }
        };
        std::size_t i = 0;
        while (i < nPoints)
        {
            if (!IsFinite(pPage[i]))
            {
                ++i;
                continue;
            }
            if (marks)
                marks->Flush();
            pen.OSMoveTo(pPage[i]);
            // j is the first point not yet given to the pen. For 2500 finite points starting at 0
            // the pieces are 1 to 1024, 1025 to 2048 and 2049 to 2499.
            std::size_t j = i + 1;
            for (bool bRunGoesOn = true; bRunGoesOn;)
            {
                const std::size_t nPieceEnd = std::min(nPoints, j + kPiece);
                const std::size_t nEnd = FiniteRunEnd(pPage, j, nPieceEnd);
                if (!bMarkers)
                    pen.OSLinesTo(std::span<const SRealPoint>(pPage + j, nEnd - j));
                else
                {
                    // The marker of the run's first point waits until the first piece has been
                    // searched, as only then is it known whether another finite point follows or
                    // the point stands alone.
                    if (j == i + 1)
                        Mark(i, nEnd == j);
                    // The points the pen takes before its batch is full, with their markers; the point
                    // that fills it is stroked with the batch before its marker is painted.
                    for (std::size_t k = j; k < nEnd;)
                    {
                        // With room for 5 points and 12 to go, 4 go to the pen and get their
                        // markers, the gathered marks are painted, and the fifth fills the batch
                        // and is marked afterwards. This counts on the pen having room for at
                        // least one point here, or nRoom - 1 would wrap round.
                        const std::size_t nRoom = GXStPen::kMaxBatchPoints - pen.m_vPendingPoints.size();
                        const std::size_t nFree = std::min(nEnd - k, nRoom - 1);
                        pen.OSLinesTo(std::span<const SRealPoint>(pPage + k, nFree));
                        for (std::size_t q = k; q < k + nFree; ++q)
                            Mark(q, false);
                        k += nFree;
                        if (k < nEnd)
                        {
                            marks->Flush();
                            pen.OSLinesTo(std::span<const SRealPoint>(pPage + k, 1));
                            Mark(k, false);
                            ++k;
                        }
                    }
                }
                // The run goes on only if the piece ended because of its length. If the point
                // right after a full piece is not finite, the next round finds an empty piece and
                // ends the run there.
                bRunGoesOn = nEnd == nPieceEnd && nEnd < nPoints;
                j = nEnd;
            }
            // With markers, Mark has already been called for the first point inside the loop; a
            // second call would count the point twice.
            if (j - i == 1 && !bMarkers)
                Mark(i, true);
            i = j;
        }
        return;
    }
    // Bars alone on screen (nothing else of the trace draws between them): a bar on the very pixels of the
    // bar before it maps every pixel there by the same rule again. That rule keeps the order of values, so
    // repeating it moves each 8-bit value one way only, and it stops within 255 repeats. Bars on the pixels
    // of more than 256 bars before them change nothing and are left out; dense bar graphs have thousands.
    const bool bBarsAlone = m_bBarGraph && !m_bConnectLines && !bMarkers && !bShowX && !bShowY &&
                            !shadowPen && nSpecial == 0 && !pContext->IsPrinting();
    constexpr std::size_t kSettledAfter = 256;
    // NaN equals nothing, not even itself, so the first bar can never be taken for a repeat of the
    // one before it.
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    SRealPoint lastBarTopLeft{kNone, kNone};
    SRealPoint lastBarBottomRight{kNone, kNone};
    // Counts the current bar as well, so the first one on its pixels gives 1 and the 257th in a
    // row is the first to be left out.
    std::size_t nSameBars = 0;
    // A point that is no finite number is left out: the line breaks there and starts again after it.
    bool bRunStarts = true;
    for (long i = 0; i < n; ++i)
    {
        const SRealPoint& P = vPage[static_cast<std::size_t>(i)];
        if (!IsFinite(P))
        {
            bRunStarts = true;
            continue;
        }
        bool bCross = true;
        if (m_bConnectLines)
        {
            // The pen strokes what it has when a run starts or its batch is full.
            if (marks && (bRunStarts || pen.m_vPendingPoints.size() + 1 >= GXStPen::kMaxBatchPoints))
                marks->Flush();
            if (bRunStarts)
            {
                pen.OSMoveTo(P);
                // A run's first point needs a cross only when no finite point follows it, since no
                // line would show it otherwise.
                bCross = i + 1 >= n || !IsFinite(vPage[static_cast<std::size_t>(i + 1)]);
            }
            else
            {
                if (shadowPen)
                {
                    // There is a point before this one, and it is finite, because the flag for a
                    // starting run was cleared by it. The shadow is moved by the line width in x
                    // and y and drawn ahead of the trace's own line, so that it lies underneath.
                    const SRealPoint& Q = vPage[static_cast<std::size_t>(i - 1)];
                    shadowPen->OSMoveTo(SRealPoint{Q.x + w, Q.y + w});
                    shadowPen->OSLineTo(SRealPoint{P.x + w, P.y + w});
                }
                pen.OSLineTo(P);
                bCross = false;
            }
        }
        bRunStarts = false;
        const uint64_t nRow = vRowOf[static_cast<std::size_t>(i)];
        const bool bMarked = bMarkers && markers.Marks(P.x, nRow);
        bool bBarDrawn = false;
        GRealRect R;
        GRealRect Rd;
        if (m_bBarGraph)
        {
            if (m_bStackColumns)
                R = XComputeStackedBarRect(P, fSingle, fBaseline, fRange, pStacks);
            else
            {
                // Bars side by side fill the total width from its left edge, centred on the point.
                // With a total of 0.6, a single width of 0.2 and index 2, a point at 5 gets a bar
                // from 5 - 0.3 + 0.4 = 5.1 to 5.3.
                const double fLeft = P.x - fTotal / 2 + double(nIndex) * fSingle;
                R = GRealRect(fLeft, P.y, fLeft + fSingle, fBaseline);
            }
            bool bSettled = false;
            if (bBarsAlone && !marks)
            {
                // Compared in device coordinates, because bars that differ on the page can still
                // cover the very same pixels.
                const SRealPoint topLeft = pContext->OSConvertPointToSystemPoint(SRealPoint{R.left, R.top});
                const SRealPoint bottomRight =
                    pContext->OSConvertPointToSystemPoint(SRealPoint{R.right, R.bottom});
                const bool bSame = topLeft.x == lastBarTopLeft.x && topLeft.y == lastBarTopLeft.y &&
                                   bottomRight.x == lastBarBottomRight.x &&
                                   bottomRight.y == lastBarBottomRight.y;
                nSameBars = bSame ? nSameBars + 1 : 1;
                lastBarTopLeft = topLeft;
                lastBarBottomRight = bottomRight;
                bSettled = nSameBars > kSettledAfter;
            }
            bBarDrawn = !bSettled && Intersects(R, D);
            // The number says how often the rectangle is filled. A marked bar is filled once here,
            // since its second fill has to come after the marker; an unmarked one gets both at
            // once.
            if (bBarDrawn && marks)
                marks->AddRectangleSpecial(R, bMarked ? 1 : 2);
            else if (bBarDrawn)
                barPen->OSRectangleSpecial(R, barColor);
            bCross = false;
            // Only the errors are drawn in data units.
            if (bShowX || bShowY)
                Rd = XConvertLogicalToDataRect(R, bRightAxis);
        }
        if (bMarked)
        {
            // On a bar graph the marker sits in the middle of the bar's top, which for stacked
            // bars or bars side by side is not the point itself.
            const SRealPoint at = m_bBarGraph ? SRealPoint{R.left + R.Width() / 2, R.top} : P;
            if (marks)
                marks->AddPointProtector(at, pTrace->m_ePPStyle, s, 0);
            else
                GXDrawing::XDrawPointProtector(pContext, at, pTrace->m_ePPStyle, traceColor, s, 0);
            if (!GColumn::IsPPStyleEmpty(pTrace->m_ePPStyle))
                bCross = false;
        }
        // Filled again after the marker: twice in all.
        if (m_bBarGraph)
        {
            // Gathered, a bar that no marker is painted on was filled twice at once.
            if (bBarDrawn && marks && bMarked)
                marks->AddRectangleSpecial(R);
            else if (bBarDrawn && !marks)
                barPen->OSRectangleSpecial(R, barColor);
        }
        else if (bCross && marks)
            marks->AddCross(P, p);
        else if (bCross)
            DrawCross(P);
        if (bShowX || bShowY)
        {
            const SRealPoint data = m_bBarGraph ? SRealPoint{Rd.left + Rd.Width() / 2, Rd.top}
                                                : vData[static_cast<std::size_t>(i)];
            // Errors are looked up by the row in the data set, because the index in the trace
            // skips rows without a valid value.
            const double fY = bShowY ? pTrace->GetCalculatedErrorValue(nRow, pYError) : 0.0;
            const double fX = bShowX ? pBase->GetCalculatedErrorValue(nRow, pXError) : 0.0;
            if (!m_bShowUncertaintyBoxes || !bShowX || !bShowY)
            {
                if (bShowY)
                    XDrawErrorBar(&pen, data, fY, true, bRightAxis);
                if (bShowX)
                    XDrawErrorBar(&pen, data, fX, false, bRightAxis);
            }
            else
                XDrawErrorBox(&pen, vData[static_cast<std::size_t>(i)], fY, fX, bRightAxis);
        }
    }
}

// ---- Functions, integrals, brackets and handles

void GUIGraph2D::XDrawIntegrals(GXDrawingContext* pContext)
{
    std::vector<GStdObject*> vHelpers = GetSubordinateObjects(kStdObjectTypePageHelperDataIntegral);
    const std::vector<GStdObject*> vPeaks = GetSubordinateObjects(kStdObjectTypePageHelperDataGCPeakIntegral);
    vHelpers.insert(vHelpers.end(), vPeaks.begin(), vPeaks.end());
    if (vHelpers.empty())
        return;
    const GRealRect D = GetAreaRect(kGXE_Graph2DDataArea);
    const GXStClip clip(pContext, D, false);
    for (GStdObject* pObject : vHelpers)
    {
        auto* pHelper = dynamic_cast<GUIHelperDataIntegral*>(pObject);
        GColumn* pTrace = pHelper != nullptr ? ColumnOf(pHelper->m_nTraceColumnID) : nullptr;
        if (pTrace == nullptr || !pTrace->IsVisible())
            continue;
        const bool bRightAxis =
            m_bPlotDoubleYAxis && IsRightYAxisTraceID(static_cast<unsigned long>(pTrace->GetID()));
        const GAxis& axis = bRightAxis ? m_RightAxis : m_LeftAxis;
        auto toPage = [&](SRealPoint vertex)
        {
            // On a logarithmic axis a y of 0 or less is raised to the axis minimum, so an area
            // over a baseline of 0 is shaded down to the foot of the plot. x is left as it is, and
            // a vertex without a place in x is sorted out by ShownAreas.
            if (axis.m_bLog && vertex.y <= 0)
                vertex.y = axis.m_fMin;
            return XConvertDataToLogicalPoint(vertex, bRightAxis);
        };
        const std::vector<SRealPoint>& vOutline = pHelper->m_vAreaOutline;
        std::vector<SRealPoint> vVertices;
        vVertices.reserve(vOutline.size());
        std::transform(vOutline.begin(), vOutline.end(), std::back_inserter(vVertices), toPage);
        SColor color = pHelper->m_bHighlighted ? pHelper->m_backgroundColor
                                               : GetColumnColor(static_cast<unsigned long>(pTrace->GetID()));
        color.OSSoften(kCurrentIntegralSoftening);
        // The conversion is passed along with the vertices so that the closing points ShownAreas
        // adds on the baseline are raised in the same way as the outline's own.
        for (const std::vector<SRealPoint>& vPage : ShownAreas(vOutline, vVertices, toPage))
        {
            GXStPen pen(pContext, color, 0.0, kTickStyleSolid, color, kFillStyleFilled);
            pen.OSPolygonSpecial(vPage, color);
        }

        auto* pPeak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(pHelper);
        if (pPeak == nullptr)
            continue;
        // A split position that is not finite means that there is no split line. Only x is taken
        // from the converted point, so the 0 given for y does no harm on a logarithmic axis, and
        // the line runs over the full height of the plot.
        if (std::isfinite(pPeak->m_fSplitPosition))
        {
            const SColor green = GXColor::GetStandardColor(kColorGreen);
            GXStPen pen(pContext, green, 0.0, kTickStyleSolid, green, kFillStyleOutline);
            const double x = XConvertDataToLogicalPoint(SRealPoint{pPeak->m_fSplitPosition, 0}, bRightAxis).x;
            pen.OSMoveTo(SRealPoint{x, D.top});
            pen.OSLineTo(SRealPoint{x, D.bottom});
        }
        // Where a peak was split from its neighbour, the edge between its baseline and its trace.
        const std::size_t n = vVertices.size();
        // The outermost peaks of a group have no neighbour on their outer side and get no edge
        // there. On the right, the closing corner must also stand straight below the last trace
        // point, at the same x, for the edge to be a peak split.
        const bool bLeftLine =
            pPeak->GetGroupLeftmost() != pPeak && n >= 2 && !std::isnan(pHelper->m_vAreaOutline[0].x);
        const bool bRightLine = pPeak->GetGroupRightmost() != pPeak && n >= 2 &&
                                pHelper->m_vAreaOutline[n - 1].x == pHelper->m_vAreaOutline[n - 2].x;
        if (!bLeftLine && !bRightLine)
            continue;
        const SColor gray = GXColor::GetStandardColor(kColorDarkGray);
        GXStPen pen(pContext, gray, 2.0 / 72.0, kTickStyleSolid, gray, kFillStyleOutline);
        auto edge = [&](const SRealPoint& from, const SRealPoint& to)
        {
            if (!IsFinite(from) || !IsFinite(to))
                return;
            pen.OSMoveTo(from);
            pen.OSLineTo(to);
        };
        if (bLeftLine)
            edge(vVertices[0], vVertices[1]);
        if (bRightLine)
            edge(vVertices[n - 1], vVertices[n - 2]);
    }
}

// Walks across the plot one device pixel at a time and asks the model for its value at each
// column. A model is drawn only if a curve fit helper of this graph refers to it and the helper's
// trace is visible; that trace also decides which y axis is used.
void GUIGraph2D::XDrawFunctions(GXDrawingContext* pContext)
{
    const GRealRect D = GetAreaRect(kGXE_Graph2DDataArea);
    std::optional<GXStClip> clip;
    for (uint64_t nModelID : GetTraceFunctionModelIDs())
    {
        auto* pModel = dynamic_cast<GFunctionModel*>(GetStdObjectPtr(nModelID));
        if (pModel == nullptr)
            continue;
        GUIHelperDataCurveFit* pHelper = nullptr;
        for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypeNone))
        {
            auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(pObject);
            if (pFit != nullptr && pFit->m_nFitModelID == nModelID)
            {
                pHelper = pFit;
                break;
            }
        }
        GColumn* pTrace = pHelper != nullptr ? ColumnOf(pHelper->m_nTraceColumnID) : nullptr;
        if (pTrace == nullptr || !pTrace->IsVisible())
            continue;
        if (!clip)
            clip.emplace(pContext, D, false);
        const bool bRightAxis =
            m_bPlotDoubleYAxis && IsRightYAxisTraceID(static_cast<unsigned long>(pTrace->GetID()));
        GXStPen pen(pContext, pModel->m_Color, GetGraphLineWidth(), kTickStyleSolid, pModel->m_Color,
                    kFillStyleOutline);
        const double p = pContext->OSConvertSystemDistanceToLogicalDistance(1);
        // The page point of the model's value at a data x; not finite where the value cannot be shown (none,
        // or none of its axis: y <= 0 on a logarithmic one).
        auto pointAt = [&](double fX)
        {
            const double fY = pModel->CalculateValue(fX);
            return std::isfinite(fY) ? XConvertDataToLogicalPoint(SRealPoint{fX, fY}, bRightAxis)
                                     : SRealPoint{kNaN, kNaN};
        };
        // Between a data x whose value can be shown and one whose value cannot, the last point that can:
        // where a falling model meets 0 on a logarithmic axis its line goes down off the plot there.
        auto edgeBetween = [&](double fShown, double fNotShown)
        {
            // Each halving keeps one end that can be shown and one that cannot. For 5 - x on a
            // logarithmic axis, between 4 and 6, the middle 5 gives 0 and becomes the new far end,
            // then 4.5 can be shown and becomes the near one. It stops early when no double is
            // left between the two.
            constexpr int kHalvings = 60;
            for (int i = 0; i < kHalvings && fShown != fNotShown; ++i)
            {
                const double fMiddle = fShown + (fNotShown - fShown) / 2;
                if (fMiddle == fShown || fMiddle == fNotShown)
                    break;
                (IsFinite(pointAt(fMiddle)) ? fShown : fNotShown) = fMiddle;
            }
            return std::pair{fShown, pointAt(fShown)};
        };
        bool bStarted = false;
        // The last column's data x, and whether its value was shown.
        std::optional<double> fLastX;
        bool bLastShown = false;
        // A pixel size of 0 would never move x on, so the loop does not start then.
        for (double x = D.left; x <= D.right && p > 0; x += p)
        {
            const double fX = XConvertLogicalToDataPoint(SRealPoint{x, 0}, bRightAxis).x + FunctionXOffset();
            const SRealPoint shown = pointAt(fX);
            const bool bShown = IsFinite(shown);
            if (fLastX && bShown != bLastShown)
            {
                // The line ends or starts at the edge of what can be shown, and never crosses a gap.
                const auto [fEdge, edge] = bShown ? edgeBetween(fX, *fLastX) : edgeBetween(*fLastX, fX);
                if (!bShown && pHelper->IsXInRange(fEdge) && IsFinite(edge))
                    pen.OSLineTo(edge);
                else if (bShown && IsFinite(edge))
                {
                    pen.OSMoveTo(edge);
                    bStarted = true;
                }
            }
            fLastX = fX;
            bLastShown = bShown;
            if (!bShown)
                continue;
            // Takes x from the pixel column and only y from the converted point, because fX
            // carries the offset of the function and would shift the curve.
            const SRealPoint P{x, shown.y};
            if (!bStarted)
                pen.OSMoveTo(P);
            else if (pHelper->IsXInRange(fX))
                pen.OSLineTo(P);
            else
            {
                // Outside the helper's range the curve is drawn as one pixel in each column, not
                // joined, which sets it apart from the fitted part. The pen is left there, so a
                // line starts from it once the range is entered.
                pen.OSMoveTo(P);
                pen.OSSetPixel(P);
            }
            bStarted = true;
        }
    }
}

// Rebuilds the list that XDrawBrackets paints from, so it has to run again after a helper's range,
// the view or the axes change. Helpers over the entire range, hidden ones, event markers and those
// not showing their full content get no brackets.
void GUIGraph2D::XComputeHelperBrackets()
{
    m_vBrackets.clear();
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypeNone))
    {
        auto* pHelper = dynamic_cast<GUIHelperData*>(pObject);
        if (pHelper == nullptr || pHelper->m_eStdType == kStdObjectTypePageHelperDataEventMarker ||
            !pHelper->IsVisible() || pHelper->m_bUseEntireRange || !pHelper->IsDisplayingFullContent())
            continue;
        const GRealRect range = pHelper->GetDataSelectionRect(true);
        const bool bRightAxis =
            m_bPlotDoubleYAxis && IsRightYAxisTraceID(static_cast<unsigned long>(pHelper->m_nTraceColumnID));
        const GRealRect view = bRightAxis ? GetRightYAxisViewRect() : GetViewRect();
        // The two ends are tested separately in data units, against the view of the axis their
        // trace belongs to. A range that runs out of the view therefore keeps the one bracket that
        // is still inside.
        auto inView = [&](const SRealPoint& point)
        {
            return GUtils::IsBetween(view.left, point.x, view.right) &&
                   GUtils::IsBetween(view.top, point.y, view.bottom);
        };
        const double h = GUIGraph::kfBracketHeight;
        const SRealPoint start{range.left, range.top};
        const SRealPoint end{range.right, range.bottom};
        if (inView(start))
        {
            const SRealPoint at = XConvertDataToLogicalPoint(start, bRightAxis);
            // A bracket is centred on its point in height, a quarter as wide as it is high, and
            // reaches to the right from the start and to the left from the end. The helper is
            // stored by ID, and XDrawBrackets looks it up again and skips it if it is no longer
            // found.
            m_vBrackets.push_back({true, GRealRect(at.x, at.y - h / 2, at.x + h / 4, at.y + h / 2),
                                   static_cast<unsigned long>(pHelper->GetID())});
        }
        if (inView(end))
        {
            const SRealPoint at = XConvertDataToLogicalPoint(end, bRightAxis);
            m_vBrackets.push_back({false, GRealRect(at.x - h / 4, at.y - h / 2, at.x, at.y + h / 2),
                                   static_cast<unsigned long>(pHelper->GetID())});
        }
    }
}

void GUIGraph2D::XDrawBrackets(GXDrawingContext* pContext)
{
    const SColor black = GXColor::GetStandardColor(kColorBlack);
    const double p = pContext->OSConvertSystemDistanceToLogicalDistance(1);
    for (const SBracket& bracket : m_vBrackets)
    {
        auto* pHelper = dynamic_cast<GUIHelperData*>(GetStdObjectPtr(bracket.m_nHelperID));
        if (pHelper == nullptr || !pHelper->DrawBrackets(bracket.m_bLeftEnd))
            continue;
        const GRealRect& R = bracket.m_Rect;
        // On an axis running from low to high the left end opens to the right and the right end to
        // the left. On a reversed axis both comparisons turn over, so the brackets still open
        // towards the range between them.
        const bool bOpensRight = bracket.m_bLeftEnd == (m_fBaseMax > m_fBaseMin);
        const double fOpen = bOpensRight ? R.right : R.left;
        const double fBack = bOpensRight ? R.left : R.right;
        const double fInset = bOpensRight ? p : -p;
        {
            // The block ends the black pen before the coloured one is made. The second bracket is
            // one pixel further in at the back, top and bottom, so the helper's colour lies along
            // the inside of the black outline.
            GXStPen pen(pContext, black, 0.0, kTickStyleSolid, black, kFillStyleOutline);
            pen.OSMoveTo(SRealPoint{fOpen, R.top});
            pen.OSLineTo(SRealPoint{fBack, R.top});
            pen.OSLineTo(SRealPoint{fBack, R.bottom});
            pen.OSLineTo(SRealPoint{fOpen, R.bottom});
        }
        const SColor color = pHelper->m_Color;
        GXStPen pen(pContext, color, 0.0, kTickStyleSolid, color, kFillStyleOutline);
        pen.OSMoveTo(SRealPoint{fOpen, R.top + p});
        pen.OSLineTo(SRealPoint{fBack + fInset, R.top + p});
        pen.OSLineTo(SRealPoint{fBack + fInset, R.bottom - p});
        pen.OSLineTo(SRealPoint{fOpen, R.bottom - p});
    }
}

void GUIGraph2D::XDrawControlHandles(GXDrawingContext* pContext)
{
    if (m_vControlHandles.empty())
        return;
    GXStClip clip(pContext, GetAreaRect(kGXE_Graph2DDataArea), false);
    for (std::size_t i = 0; i < m_vControlHandles.size(); ++i)
    {
        const SHelperControlHandle& handle = m_vControlHandles[i];
        auto* pHelper = dynamic_cast<GUIHelper*>(GetStdObjectPtr(handle.m_nHelperID));
        if (pHelper == nullptr)
            continue;
        // The handle's place is converted from its data point at each drawing, so it follows
        // changes of the axes. The dragged handle is known by its index, so the order of the list
        // must not change during a drag.
        pHelper->XDrawControlHandle(pContext, handle.m_nHandle,
                                    XConvertDataToLogicalPoint(handle.m_DataPoint, handle.m_bRightAxis),
                                    handle.m_DataPoint, static_cast<long>(i) == m_nDraggedControlHandle);
    }
}

void GUIGraph2D::XDrawAfterCachedBitmap(GXDrawingContext* pContext)
{
    GXPageElement::XDrawAfterCachedBitmap(pContext);
    XDrawMousePositionAndDelta(pContext);
    const bool bLive = m_bShowLiveEWEValues && m_vLiveEWEPoints.size() >= 2;
    // The mouse position is already drawn, so it appears even on a plot too small for the rest,
    // and outside the clip that holds the examine line, the tangent and the live values inside the
    // plot area.
    if ((!m_bShowExamine && !m_bShowTangent && !bLive) || IsPlotTooSmall(pContext))
        return;
    GXStClip clip(pContext, GetAreaRect(kGXE_Graph2DDataArea), false);
    if (m_bShowExamine)
        XDrawExamineLine(pContext);
    if (m_bShowTangent)
        XDrawTangent(pContext);
    if (bLive)
        XDrawLiveEWEValues(pContext);
}

// Tells whether the helpers can be placed now. It is false without a document, for documents from
// any other creator application and once the placement has been done; with no object of the three
// kinds below it is true.
bool GUIGraph2D::AllHelpersReadyForPlacement()
{
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetDocument() == nullptr ||
        services.GetDocument()->m_nCreatorApp != kAppTypeSiblingAnalysis4 || m_bHelpersPlaced)
        return false;
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypeNone))
    {
        if (pObject->m_eStdType != kStdObjectTypePageTextAnnotation &&
            pObject->m_eStdType != kStdObjectTypePageHelperDataStatistics &&
            pObject->m_eStdType != kStdObjectTypePageHelperDataCurveFit)
            continue;
        auto* pPageObject = dynamic_cast<GUIObject*>(pObject);
        const auto* pHelper = dynamic_cast<GUIHelper*>(pObject);
        // An object passes if it says it is ready or already has a finite position on the page. A
        // text annotation that is not a GUIHelper has no ready flag to show and passes by its
        // position alone; one object that fails both tests holds back all of them.
        const bool bReady = pHelper != nullptr && pHelper->m_bReadyForPlacement;
        const bool bPlaced = pPageObject != nullptr &&
                             std::isfinite(pPageObject->m_pagePositionInfo.m_Point.x) &&
                             std::isfinite(pPageObject->m_pagePositionInfo.m_Point.y);
        if (!bReady && !bPlaced)
            return false;
    }
    return true;
}
