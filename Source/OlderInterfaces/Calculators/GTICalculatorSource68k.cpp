#include "OlderInterfaces/Calculators/GTICalculatorSource68k.h"

GTICalculatorSource68k::GTICalculatorSource68k(GStdObject* pParent)
    : GTICalculatorSource(kStdObjectTypeSourceTICalculator68K, pParent)
{
}
