// Distances travelled between geographic positions, and the t-test name that computes nothing.
#include "Formula/GMathEngine.h"

#include "Base/GUtils.h"
#include "Formula/GMathEngineArguments.h"

#include <algorithm>
#include <cmath>

using namespace MathArguments;

namespace
{
// Turns columns of positions into kilometres travelled, row by row. The two distance functions
// hand their columns and a lambda to DistancesFromRow, which checks the columns, picks the valid
// rows and calls the lambda with the indices of two such rows. The lambdas convert degrees to
// radians and share CentralAngleCosine; one follows the surface of a sphere, the other cuts
// straight through it and takes altitude into account. No state outlives a call.
constexpr double kEarthRadius = 6378.135; // km
constexpr double kPi = 3.141592653589793;

double Radians(double fDegrees)
{
    return fDegrees * kPi / 180.0;
}

// The cosine of the central angle between two positions; rounding can push it past 1 for positions
// very close together, which the arc cosine and the square roots must not see.
double CentralAngleCosine(double fLatitudeP, double fLongitudeP, double fLatitudeI, double fLongitudeI)
{
    // Spherical law of cosines, with all four angles in radians; callers convert degrees first.
    const double c = std::sin(fLatitudeP) * std::sin(fLatitudeI) +
                     std::cos(fLatitudeP) * std::cos(fLatitudeI) * std::cos(fLongitudeI - fLongitudeP);
    return std::clamp(c, -1.0, 1.0);
}

// Walks the rows; a row missing from a column or with a value that is not finite is invalid, and each
// valid row measures from the last valid row before it.
template <typename Distance>
GTreeValue DistancesFromRow(const std::vector<const GTreeValue*>& vColumns, const wchar_t* pName,
                            Distance distance)
{
    // One ordinal per column, so a caller may pass at most three columns.
    static constexpr const wchar_t* kOrdinals[] = {L"IDSX_FIRST", L"IDSX_SECOND_NUM", L"IDSX_THIRD"};
    std::size_t nRows = 0;
    for (std::size_t k = 0; k < vColumns.size(); ++k)
    {
        if (!IsColumn(*vColumns[k]))
            return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", kOrdinals[k], pName, 0.0);
        // The longest column sets the row count; rows past the end of a shorter one fail the
        // validity test and stay NaN.
        nRows = std::max(nRows, vColumns[k]->m_vNumbers.size());
    }
    std::vector<double> vOut(nRows, kNaN);
    bool bHasPrevious = false;
    std::size_t p = 0;
    for (std::size_t i = 0; i < nRows; ++i)
    {
        // The length test must come before the read, since the columns may differ in length.
        const bool bValid =
            std::all_of(vColumns.begin(), vColumns.end(),
                        [i](const GTreeValue* pColumn)
                        { return i < pColumn->m_vNumbers.size() && std::isfinite(pColumn->m_vNumbers[i]); });
        if (!bValid)
            continue;
        // The first valid row has nothing to measure from and stays NaN. With latitudes 0, NaN, 0
        // and longitudes 0, 5, 1 the result is NaN, NaN, 111.32: row 2 measures from row 0.
        if (bHasPrevious)
            vOut[i] = distance(p, i);
        bHasPrevious = true;
        p = i;
    }
    return GTreeValue(std::move(vOut));
}
} // namespace

GTreeValue GMathEngine::tv_GreatCircleDistance(const GTreeValue& latitudes, const GTreeValue& longitudes)
{
    const std::vector<double>& vLat = latitudes.m_vNumbers;
    const std::vector<double>& vLon = longitudes.m_vNumbers;
    return DistancesFromRow({&latitudes, &longitudes}, L"IDSX_GreatCircleDistance",
                            [&](std::size_t p, std::size_t i)
                            {
                                const double c = CentralAngleCosine(Radians(vLat[p]), Radians(vLon[p]),
                                                                    Radians(vLat[i]), Radians(vLon[i]));
                                return kEarthRadius * std::acos(c);
                            });
}

GTreeValue GMathEngine::tv_StraightLineDistance(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c)
{
    const std::vector<double>& vLat = a.m_vNumbers;
    const std::vector<double>& vLon = b.m_vNumbers;
    const std::vector<double>& vAlt = c.m_vNumbers;
    return DistancesFromRow({&a, &b, &c}, L"IDSX_StraightLineDistance",
                            [&](std::size_t p, std::size_t i)
                            {
                                const double fCos = CentralAngleCosine(Radians(vLat[p]), Radians(vLon[p]),
                                                                       Radians(vLat[i]), Radians(vLon[i]));
                                // Altitudes are divided by 1000 to match the kilometres of the
                                // radius.
                                const double rp = kEarthRadius + vAlt[p] / 1000.0;
                                const double ri = kEarthRadius + vAlt[i] / 1000.0;
                                // Same direction from the centre: the altitude difference is the
                                // whole distance, so 1500 and 500 give 1 km.
                                if (std::fabs(fCos - 1.0) < GUtils::kRealMin)
                                    return std::fabs(vAlt[p] - vAlt[i]) / 1000.0;
                                // Opposite sides of the sphere: the line runs through the centre,
                                // so the two radii add up.
                                if (std::fabs(fCos + 1.0) < GUtils::kRealMin)
                                    return rp + ri;
                                if (std::fabs(fCos) < GUtils::kRealMin)
                                    return std::sqrt(rp * rp + ri * ri);
                                // The triangle is split at the foot of the perpendicular from
                                // position i onto the radius of p: q is the part along that
                                // radius, fAcross the perpendicular, and Pythagoras joins them.
                                const double q = rp - ri * fCos;
                                // The clamped cosine keeps the square of ri * fCos from exceeding
                                // that of ri by more than rounding.
                                const double fAcross = std::sqrt(ri * ri - (ri * fCos) * (ri * fCos));
                                return std::sqrt(fAcross * fAcross + q * q);
                            });
}

GTreeValue GMathEngine::tv_TTest(const GTreeValue&, const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return GTreeValue(0.0);
}
