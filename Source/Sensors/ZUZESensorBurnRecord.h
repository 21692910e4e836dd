#pragma once

#include "Base/QBXTypes.h"
#include "Sensors/GSensorDDSRec.h"

#include <vector>

// The factory images of one sensor's smart-sensor memory.
struct ZUZESensorBurnRecord
{
    cppstring IDName;
    std::vector<GSensorDDSRec> Images;
};
