#pragma once

#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

// A calculator on a classic link (the 68k models): it stands in for its family, whose own source comes later,
// so that the factory makes it on a calculator port, and it answers as the base does.
class GTICalculatorSource68k : public GTICalculatorSource
{
public:
    explicit GTICalculatorSource68k(GStdObject* pParent);
};
