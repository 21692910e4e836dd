#include "OlderInterfaces/Calculators/GTICalculatorSourceCBL2.h"

GTICalculatorSourceCBL2::GTICalculatorSourceCBL2(GStdObject* pParent)
    : GTICalculatorSource(kStdObjectTypeSourceTICalculatorCBL2, pParent)
{
}
