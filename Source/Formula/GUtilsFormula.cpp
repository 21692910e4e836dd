// The member of GUtils that reads the document's angle unit.
#include "Base/GUtils.h"

#include "Formula/GMathEngine.h"

#include <cmath>

bool GUtils::IsFrequencyGreaterThanNyquist(double fAngularCoefficient, double fSampleInterval)
{
    if (fSampleInterval == 0.0)
        return false;
    const double fFrequency = fAngularCoefficient / (GMathEngine::kbRadians ? 2.0 * M_PI : 360.0);
    return fFrequency > 1.0 / (2.0 * std::fabs(fSampleInterval));
}
