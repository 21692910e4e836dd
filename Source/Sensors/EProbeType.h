#pragma once

#include <cstdint>

// The channel hardware a sensor needs, from its catalogue record. 8 and 9 are never produced by the
// catalogue.
enum EProbeType : int32_t
{
    kProbeTypeNone = 0,
    // The time field of the older interface's binary records.
    kProbeTypeTime = 1,
    kProbeTypeAnalog5V = 2,
    kProbeTypeAnalog10V = 3,
    kProbeTypeHeatPulser = 4,
    kProbeTypeAnalogOut = 5,
    kProbeTypeMD = 6,
    kProbeTypePhotogate = 7,
    kProbeTypeDigitalCount = 10,
    kProbeTypeRotary = 11,
    kProbeTypeDigitalOut = 12,
    kProbeTypeInternalMic = 13,
};
