#include "OlderInterfaces/Calculators/GTICalculatorSourceZ80.h"

GTICalculatorSourceZ80::GTICalculatorSourceZ80(GStdObject* pParent)
    : GTICalculatorSource(kStdObjectTypeSourceTICalculatorZ80, pParent)
{
}
