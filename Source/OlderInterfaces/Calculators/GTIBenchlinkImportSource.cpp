#include "OlderInterfaces/Calculators/GTIBenchlinkImportSource.h"

GTIBenchlinkImportSource::GTIBenchlinkImportSource(GStdObject* pParent)
    : GTICalculatorSource(kStdObjectTypeSourceTIBenchlinkImport, pParent)
{
}
