// Slopes at points and the derivative functions of the formula language. The slope at a row is the
// weighted mean of the slopes of symmetric point pairs around it; the graph's tangent tool and the
// function model's tangent share it.
#include "Formula/GMathEngine.h"

#include "Formula/GMathEngineArguments.h"
#include "Objects/GDocument.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace MathArguments;

namespace
{
constexpr const wchar_t* kColumnKey = L"IDSX_ARGUMENT_SHOULD_BE_COLUMN";

// The pair k rows either side of a has weight h - k + 1, so near pairs count most. With nPoints 7,
// h is 3, the weights are 3, 2 and 1, and the sum is divided by 6.
template <typename XAt, typename YAt>
double SlopeAt(XAt xAt, YAt yAt, uint64_t nCount, uint64_t a, uint64_t nPoints)
{
    // No points counts as too few (the unsigned half of N - 1 would wrap).
    if (nPoints == 0 || a >= nCount)
        return kNaN;
    // Integer division makes an even count act like the odd one below it: 7 and 8 both give 3
    // pairs. Counts 1 and 2 give no pair and therefore NaN.
    const uint64_t h = (nPoints - 1) / 2;
    if (h == 0)
        return kNaN;
    const uint64_t nLast = nCount - 1;
    double fSum = 0.0;
    double fWeights = 0.0;
    for (uint64_t k = 1; k <= h; ++k)
    {
        // Near an end the missing side stays on the first or last row, so the pair becomes
        // lopsided: with 10 rows, a = 1 and k = 3, it is rows 4 and 0. The tests subtract from
        // known larger values because a - k in unsigned numbers would wrap.
        const uint64_t nUpper = k > nLast - a ? nLast : a + k;
        const uint64_t nLower = k > a ? 0 : a - k;
        const double d = xAt(nUpper) - xAt(nLower);
        // One pair with equal x values voids the whole slope instead of being left out. A column
        // of one row ends here too, as both ends of its pair are row 0.
        if (d == 0.0)
            return kNaN;
        const auto w = static_cast<double>(h - k + 1);
        fSum += w * (yAt(nUpper) - yAt(nLower)) / d;
        fWeights += w;
    }
    return fWeights < 1.0 ? kNaN : fSum / fWeights;
}

// The order of the tests follows the order of the arguments, and only the first failure is
// reported. On success pRejected is left untouched.
bool CheckColumns(const GTreeValue& y, const GTreeValue& x, const wchar_t* pName, GTreeValue* pRejected)
{
    if (!IsColumn(y))
        *pRejected = RejectArgument(kColumnKey, L"IDSX_FIRST", pName);
    else if (!IsColumn(x))
        *pRejected = RejectArgument(kColumnKey, L"IDSX_SECOND_NUM", pName);
    else
        return true;
    return false;
}

// Neighbours are counted among the kept rows, so a slope beside a gap uses the rows on its far
// side. The gap list then puts the slopes back in line with the input rows.
std::vector<double> Derivative(const std::vector<double>& vY, const std::vector<double>& vX)
{
    std::vector<double> vKeptX;
    std::vector<double> vKeptY;
    std::vector<uint64_t> vGaps;
    GMathEngine::StripOutNANs(vX, vY, &vKeptX, &vKeptY, &vGaps);
    const uint64_t nPoints = GMathEngine::DocumentDerivativePoints();
    std::vector<double> vSlopes(vKeptX.size());
    for (std::size_t i = 0; i < vKeptX.size(); ++i)
        vSlopes[i] = GMathEngine::FindSlopeAtPoint(vKeptX, vKeptY, i, nPoints);
    return SpreadOverRows(std::move(vSlopes), vGaps);
}

// The three-point forms: one value per kept row from its two kept neighbours, NaN at the first and the
// last; nothing below four kept rows.
template <typename Rule>
GTreeValue TimeShift(const GTreeValue& y, const GTreeValue& x, const wchar_t* pName, Rule rule)
{
    GTreeValue rejected;
    if (!CheckColumns(y, x, pName, &rejected))
        return rejected;
    std::vector<double> vX;
    std::vector<double> vY;
    std::vector<uint64_t> vGaps;
    GMathEngine::StripOutNANs(x.m_vNumbers, y.m_vNumbers, &vX, &vY, &vGaps);
    const std::size_t n = vX.size();
    if (n < 4)
        return GTreeValue(std::vector<double>{});
    std::vector<double> vOut(n, kNaN);
    for (std::size_t j = 1; j + 1 < n; ++j)
    {
        const double h1 = vX[j] - vX[j - 1];
        const double h2 = vX[j + 1] - vX[j];
        const double fSpan = vX[j + 1] - vX[j - 1];
        // The span needs its own test because two nonzero steps can cancel: x values 1, 2, 1 give
        // steps 1 and -1 and a span of 0. Such a row keeps the NaN it was filled with.
        if (h1 != 0.0 && h2 != 0.0 && fSpan != 0.0)
            vOut[j] = rule(vY[j - 1], vY[j], vY[j + 1], h1, h2, fSpan);
    }
    return GTreeValue(SpreadOverRows(std::move(vOut), vGaps));
}
} // namespace

uint64_t GMathEngine::DocumentDerivativePoints()
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    const int32_t n = pDocument != nullptr ? pDocument->GetNumDerivativePoints() : gSmoothingPoints[2];
    // A negative setting must become 0 before the cast, or it would turn into a huge unsigned
    // count. SlopeAt answers 0 with NaN.
    return static_cast<uint64_t>(std::max<int32_t>(n, 0));
}

double GMathEngine::FindSlopeAtPoint(const std::vector<double>& vX, const std::vector<double>& vY, uint64_t a,
                                     uint64_t nPoints)
{
    const double* pX = vX.data();
    const double* pY = vY.data();
    // The shorter of the two columns sets the row count, so neither pointer is read past its end.
    return SlopeAt([pX](uint64_t i) { return pX[i]; }, [pY](uint64_t i) { return pY[i]; },
                   std::min(vX.size(), vY.size()), a, nPoints);
}

double GMathEngine::FindSlopeAtPoint(const std::vector<SRealPoint>& vPoints, uint64_t a, uint64_t nPoints)
{
    const SRealPoint* p = vPoints.data();
    return SlopeAt([p](uint64_t i) { return p[i].x; }, [p](uint64_t i) { return p[i].y; }, vPoints.size(), a,
                   nPoints);
}

GTreeValue GMathEngine::tv_derivative(const GTreeValue& y, const GTreeValue& x)
{
    GTreeValue rejected;
    if (!CheckColumns(y, x, L"IDSX_derivative", &rejected))
        return rejected;
    return GTreeValue(Derivative(y.m_vNumbers, x.m_vNumbers));
}

GTreeValue GMathEngine::tv_secondDerivative(const GTreeValue& y, const GTreeValue& x)
{
    GTreeValue rejected;
    if (!CheckColumns(y, x, L"IDSX_secondDerivative", &rejected))
        return rejected;
    // The inner call returns slopes lined up with the input rows, which is what lets the outer
    // call pair them with the same x column again.
    return GTreeValue(Derivative(Derivative(y.m_vNumbers, x.m_vNumbers), x.m_vNumbers));
}

GTreeValue GMathEngine::tv_derivativeTimeShift(const GTreeValue& y, const GTreeValue& x)
{
    // Each side's slope is weighted by the length of the other side, so the nearer neighbour
    // counts more. For x 0, 1, 3 and y 0, 1, 9 the steps are 1 and 2, and (8 * 1 / 2 + 1 * 2 / 1)
    // / 3 = 2, the exact slope of x squared at 1.
    return TimeShift(y, x, L"IDSX_derivativeTimeShift",
                     [](double y0, double y1, double y2, double h1, double h2, double fSpan)
                     { return ((y2 - y1) * h1 / h2 + (y1 - y0) * h2 / h1) / fSpan; });
}

GTreeValue GMathEngine::tv_secondDerivativeTimeShift(const GTreeValue& y, const GTreeValue& x)
{
    // The change between the two side slopes is divided by half the span. For x 0, 1, 3 and y 0,
    // 1, 9 the side slopes are 1 and 4, giving 2 * (4 - 1) / 3 = 2, as x squared requires.
    return TimeShift(y, x, L"IDSX_secondDerivativeTimeShift",
                     [](double y0, double y1, double y2, double h1, double h2, double fSpan)
                     { return 2.0 * ((y2 - y1) / h2 - (y1 - y0) / h1) / fSpan; });
}
