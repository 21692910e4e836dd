#pragma once

#include <cstdint>

// An axis of a two-dimensional graph.
enum EAxisType : int32_t
{
    kAxisX = 0,
    kAxisY = 1,
    kAxisRightY = 2,
};
