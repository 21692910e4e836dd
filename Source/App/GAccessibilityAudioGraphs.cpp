// Audio graphs: traces turned into steps of tone, one for each twentieth of a second of playback.
#include "App/GAccessibility.h"

#include "Base/GUtils.h"

#include <cmath>

namespace
{
// One step while an audio graph is prepared.
struct SAudioStrip
{
    double m_fStart = 0.0;
    double m_fValue = 0.0;
    unsigned long m_nPoints = 0;
    double m_fFrequencyHz = 0.0;
    bool m_bPop = false;
};
} // namespace

std::vector<SFreqPop> GAccessibility::BuildFreqPops(double fBaseMin, double fBaseMax, double fYMin,
                                                    double fYMax, const std::vector<SRealPoint>& vPoints,
                                                    const std::vector<double>& vBaseTicks, std::size_t nSteps,
                                                    bool bPops)
{
    std::vector<SFreqPop> vPops;
    if (nSteps == 0)
        return vPops;
    const double fWidth = std::fabs(fBaseMax - fBaseMin);
    std::vector<SAudioStrip> vStrips(nSteps + 1);
    for (std::size_t i = 0; i <= nSteps; ++i)
        vStrips[i].m_fStart = static_cast<double>(i) * (fWidth / static_cast<double>(nSteps)) + fBaseMin;

    // A point on the boundary of two steps goes to the first.
    for (const SRealPoint& point : vPoints)
    {
        for (std::size_t i = 0; i < nSteps; ++i)
        {
            if (GUtils::IsBetween(vStrips[i].m_fStart, point.x, vStrips[i + 1].m_fStart) &&
                GUtils::IsBetween(fYMin, point.y, fYMax))
            {
                vStrips[i].m_fValue += point.y;
                ++vStrips[i].m_nPoints;
                break;
            }
        }
    }

    // No pops on an axis without width; a tick before the axis, past the last step or not finite has
    // no step to mark.
    const double fAxisWidth = fBaseMax - fBaseMin;
    if (bPops && fAxisWidth != 0.0 && std::isfinite(fAxisWidth))
    {
        for (const double fTick : vBaseTicks)
        {
            const double fQuotient = (fTick - fBaseMin) * static_cast<double>(nSteps) / fAxisWidth;
            if (!std::isfinite(fQuotient) || fQuotient < 0.0 ||
                fQuotient >= static_cast<double>(vStrips.size()))
                continue;
            vStrips[static_cast<std::size_t>(fQuotient)].m_bPop = true;
        }
    }

    if (vPoints.size() != 1)
    {
        for (std::size_t i = 0; i < nSteps; ++i)
        {
            SAudioStrip& strip = vStrips[i];
            if (strip.m_nPoints != 0)
                continue;
            const double fNext = vStrips[i + 1].m_fStart;
            for (std::size_t j = 0; j + 1 < vPoints.size(); ++j)
            {
                const SRealPoint& a = vPoints[j];
                const SRealPoint& b = vPoints[j + 1];
                if (!(a.x <= strip.m_fStart && b.x >= fNext))
                    continue;
                const double fMiddle = (strip.m_fStart + fNext) / 2.0;
                // Two points at one x (an axis without width) give the first one's value.
                strip.m_fValue = b.x != a.x ? a.y + (b.y - a.y) * (fMiddle - a.x) / (b.x - a.x) : a.y;
                if (GUtils::IsBetween(fYMin, strip.m_fValue, fYMax))
                    strip.m_nPoints = 1;
                break;
            }
        }
    }

    for (std::size_t i = 0; i < nSteps; ++i)
    {
        SAudioStrip& strip = vStrips[i];
        if (strip.m_nPoints != 0)
        {
            strip.m_fValue /= static_cast<double>(strip.m_nPoints);
            strip.m_fFrequencyHz = GUtils::FindFrequencyHz(strip.m_fValue, fYMin, fYMax);
        }
        vPops.push_back({strip.m_fFrequencyHz, strip.m_bPop});
    }
    return vPops;
}
