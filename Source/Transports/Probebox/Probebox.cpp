/*
 * Rounds sampling intervals to what the box can time and sorts channel indexes into time, analog
 * and digital.
 */
#include "Transports/Probebox/Probebox.h"

#include "Base/GUtils.h"

#include <cmath>

namespace Probebox
{
double GetAllowableDeltaT(double fDeltaT)
{
    if (!std::isfinite(fDeltaT) || fDeltaT < k_fBestDeltaT)
        fDeltaT = k_fBestDeltaT;
    // Rounds to the nearest tick: the best interval is 500 ticks, and 511.2 ticks become 511.
    const double fAllowed = std::floor(fDeltaT / k_fTimeBase + 0.5) * k_fTimeBase;
    GUtils::AssertPreamble(1.0 / fAllowed <= k_fMaxSamplesPerSecond * (1.0 + 1e-12), __FILE__, __func__,
                           __LINE__, L"Sampling faster than the box can");
    return fAllowed;
}

bool IsTimeChannelIndex(unsigned long nIndex)
{
    return nIndex == 0;
}

bool IsAnalogChannelIndex(unsigned long nIndex)
{
    return nIndex >= knCH1Index && nIndex <= knCH3Index;
}

bool IsDigitalChannelIndex(unsigned long nIndex)
{
    return nIndex == knDIG1Index;
}
} // namespace Probebox
