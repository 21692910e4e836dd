#include "OlderInterfaces/Calculators/GTICARSSource.h"

GTICARSSource::GTICARSSource(GStdObject* pParent)
    : GTICalculatorSource(kStdObjectTypeSourceTICalculatorCARS, pParent)
{
}
