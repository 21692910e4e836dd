#include "OlderInterfaces/Calculators/GTICalculatorSourceCBL.h"

GTICalculatorSourceCBL::GTICalculatorSourceCBL(GStdObject* pParent)
    : GTICalculatorSource(kStdObjectTypeSourceTICalculatorCBL, pParent)
{
}
