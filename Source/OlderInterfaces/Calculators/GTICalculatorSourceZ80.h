#pragma once

#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

// A calculator on a classic link (the Z80 models): it stands in for its family, whose own source comes later,
// so that the factory makes it on a calculator port, and it answers as the base does.
class GTICalculatorSourceZ80 : public GTICalculatorSource
{
public:
    explicit GTICalculatorSourceZ80(GStdObject* pParent);
};
