#include "Base/SColor.h"

#include <algorithm>
#include <cmath>

void SColor::OSSoften(double fPercentage)
{
    const double fAlpha = alpha * fPercentage / 100.0;
    // Outside 0 to 0xFFFF the truncation has no value; the nearest one is kept.
    if (std::isnan(fAlpha))
        return;
    alpha = static_cast<uint16_t>(std::clamp(fAlpha, 0.0, 65535.0));
}
