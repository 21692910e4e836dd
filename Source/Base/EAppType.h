#pragma once

#include <cstdint>

// Which application wrote a document.
enum EAppType : int32_t
{
    kAppTypeSiblingAnalysis = 0,
    kAppTypeTallyscope = 1,
    kAppTypeSmallerSibling = 2,
    kAppTypeHandheld = 3,
    kAppTypeSiblingAnalysis4 = 4,
};
