#pragma once

#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

// The calculator-based lab interface: it stands in for its family, whose own source comes later, so that the
// factory makes it on a calculator port, and it answers as the base does.
class GTICalculatorSourceCBL : public GTICalculatorSource
{
public:
    explicit GTICalculatorSourceCBL(GStdObject* pParent);
};
