#pragma once

#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

// Data stored in the older interface, read through a calculator link: it stands in for its family, whose own
// source comes later, so that the factory makes it on a calculator port, and it answers as the base does.
class GTIBenchlinkImportSource : public GTICalculatorSource
{
public:
    explicit GTIBenchlinkImportSource(GStdObject* pParent);
};
