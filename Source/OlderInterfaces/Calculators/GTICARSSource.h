#pragma once

#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

// A calculator on USB speaking CARS: it stands in for its family, whose own source comes later, so that the
// factory makes it on a calculator port, and it answers as the base does.
class GTICARSSource : public GTICalculatorSource
{
public:
    explicit GTICARSSource(GStdObject* pParent);
};
