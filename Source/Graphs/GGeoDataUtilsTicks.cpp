// The UTM ticks of a geographic axis; here on the graphs' floor because they take the axis's tick steps.
#include "Data/GColumn.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "GPS/GeoData/GUTMConversion.h"
#include "Graphs/GAxis.h"

#include <cmath>
#include <cstdlib>

namespace
{
// The northing and easting are metres within this band and zone only, so points of different zones
// cannot be compared by easting alone.
struct SGridPoint
{
    char m_cBand = 0;
    long m_nZone = 0;
    double m_fNorthing = 0.0;
    double m_fEasting = 0.0;
};

// One coordinate moves along the axis while the other stays fixed; bLatitudeAxis says which is
// which, and the pair is put in latitude, longitude order for the conversion. True only when the
// conversion returns 0.
bool ToGrid(bool bLatitudeAxis, double fValue, double fOther, SGridPoint* pPoint)
{
    const double fLatitude = bLatitudeAxis ? fValue : fOther;
    const double fLongitude = bLatitudeAxis ? fOther : fValue;
    return ngi_convert_geodetic_to_utm(&pPoint->m_cBand, &pPoint->m_nZone, &pPoint->m_fNorthing,
                                       &pPoint->m_fEasting, fLatitude, fLongitude) == 0;
}
} // namespace

bool GGeoDataUtils::GenerateTickMarksAndLabels(unsigned long nColumnID, double fMin, double fMax,
                                               double fOtherCoordinate, std::vector<double>* pTicks,
                                               std::vector<cppstring>* pLabels, unsigned long* pMinorCount)
{
    const auto* pColumn =
        nColumnID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID)) : nullptr;
    if (pColumn == nullptr || pTicks == nullptr || pLabels == nullptr || pMinorCount == nullptr)
        return false;
    if ((pColumn->m_eGeoRole != kGeoRoleLatitude && pColumn->m_eGeoRole != kGeoRoleLongitude) ||
        pColumn->m_eGeoDisplayType != kGeoDisplayUTM)
        return false;
    const bool bLatitudeAxis = pColumn->m_eGeoRole == kGeoRoleLatitude;

    SGridPoint start;
    SGridPoint end;
    if (!ToGrid(bLatitudeAxis, fMin, fOtherCoordinate, &start) ||
        !ToGrid(bLatitudeAxis, fMax, fOtherCoordinate, &end))
        return false;

    std::vector<double> vMetres;
    // Worked on as a copy, so that a false return leaves the caller's count, ticks and labels as
    // they were.
    unsigned long nMinor = *pMinorCount;
    double fStartMetres = 0.0;
    double fEndMetres = 0.0;
    bool bSpansZones = false;
    if (bLatitudeAxis)
    {
        fStartMetres = start.m_fNorthing;
        fEndMetres = end.m_fNorthing;
    }
    else if (start.m_nZone == end.m_nZone)
    {
        fStartMetres = start.m_fEasting;
        fEndMetres = end.m_fEasting;
    }
    else
    {
        if (std::labs(start.m_nZone - end.m_nZone) > 2)
            return false;
        // The eastings run on in the zone of the western end.
        fStartMetres = start.m_fEasting;
        fEndMetres = CalculateSynthesizedEastingMaxForLongitudeSpan(fMin, fMax, fOtherCoordinate);
        bSpansZones = true;
    }
    GAxis::ComputeAxisTicks(fStartMetres, fEndMetres, &vMetres, &nMinor, false, 0);
    // The step between ticks is taken from the first two, so fewer than two cannot be placed.
    if (vMetres.size() < 2)
        return false;

    *pMinorCount = nMinor;
    pTicks->clear();
    pLabels->clear();
    const double fSpan = fEndMetres - fStartMetres;
    // Metres are mapped linearly onto degrees. With metres 500200 to 501100 on an axis 0.009
    // degrees long and ticks at 500400 and 500600, the step is 0.009 * 200 / 900 = 0.002 degrees
    // and the first tick lies 0.002 above fMin.
    const double fStep = (fMax - fMin) * (vMetres[1] - vMetres[0]) / fSpan;
    double fPosition = (vMetres[0] - fStartMetres) * (fMax - fMin) / fSpan + fMin;
    for (double fTick : vMetres)
    {
        SGridPoint point;
        cppstring sLabel;
        // A position that does not convert keeps an empty label but is still added, so ticks and
        // labels stay equal in number.
        if (ToGrid(bLatitudeAxis, fPosition, fOtherCoordinate, &point))
        {
            // Within one zone the round tick value is the label. Across zones the ticks run on
            // past the first zone's eastings, so the label takes the easting of the zone the
            // position falls in.
            const double fMetres = bSpansZones ? point.m_fEasting : fTick;
            sLabel = TackOnLeadingZeroes(
                         GTextUtils::LongToCPPString(static_cast<int64_t>(std::trunc(fMetres))), 7) +
                     L" [" +
                     (bLatitudeAxis ? cppstring(1, static_cast<wchar_t>(point.m_cBand))
                                    : GTextUtils::LongToCPPString(point.m_nZone)) +
                     L"]";
        }
        pTicks->push_back(fPosition);
        pLabels->push_back(sLabel);
        fPosition += fStep;
    }
    return true;
}
