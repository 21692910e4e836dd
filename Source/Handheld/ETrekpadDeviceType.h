#pragma once

#include <cstdint>

// The kinds of handheld unit.
enum ETrekpadDeviceType : int32_t
{
    kTrekpadDeviceOriginal = 0,
    kTrekpadDeviceMini = 1,
    kTrekpadDeviceSecondGeneration = 2,
    kTrekpadDeviceStream = 3,
    kTrekpadDeviceStreamBluetooth = 4,
};
