#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// The one-channel USB family's commands: one byte each, with parameter and response bytes that the USB
// sensor library carries unchanged. Numbers are little-endian.
enum EHopperCommand : uint8_t
{
    kHopperCmdGetStatus = 16, // response: flags, then two BCD version words
    kHopperCmdStart = 24,     // the motion detector takes mode, point count and zeros
    kHopperCmdStop = 25,
    kHopperCmdInitialise = 26, // the motion detector takes two mode bytes
    kHopperCmdSetLED = 29,     // colour, brightness
    kHopperCmdGetLED = 30,
    kHopperCmdGetDeviceID = 32,     // 6 bytes
    kHopperCmdGetSensorAutoID = 40, // signed 32-bit
    kHopperCmdSelectAnalogInput = 41,
    HOPPER_CMD_ID_GET_MEASUREMENT_STATUS = 48,
    HOPPER_CMD_ID_GET_MEASUREMENTS = 49,
};

constexpr int32_t kHopperDefaultTimeoutMs = 1000;
constexpr int32_t kHopperInterfaceInitTimeoutMs = 10000;
constexpr uint32_t kHopperStatusLength = 5;
constexpr uint32_t kHopperDeviceIDLength = 6;
constexpr uint32_t kHopperSensorMemorySize = 128;
// The library gets at least this long to write the sensor memory.
constexpr int32_t kHopperMinimumMemoryWriteTimeoutMs = 3000;

// Products under the maker's USB vendor ID.
constexpr uint32_t kHopperProductInterface = 3;
constexpr uint32_t kHopperProductTemperatureProbe = 2;
constexpr uint32_t kHopperProductMotionDetector = 4;

// Raw values to volts: a 5 V probe spans 0 to 5 V, a 10 V probe -10 to +10 V, over the signed 16-bit range.
constexpr double kVoltsPerBit_ProbeTypeAnalog5V = 5.0 / 65536.0;
constexpr double kVoltsOffset_ProbeTypeAnalog5V = 2.5;
constexpr double kVoltsPerBit_ProbeTypeAnalog10V = 20.0 / 65536.0;
constexpr double kVoltsOffset_ProbeTypeAnalog10V = 0.0;

// Whether a failed command of this code is followed by a re-initialisation of the device.
constexpr bool HopperCommandNeedsRecovery(uint8_t nCmd)
{
    return (nCmd >= 17 && nCmd <= 23) || (nCmd >= 33 && nCmd <= 39);
}

// The LED settings and the two bytes of the set-LED command.
enum ELEDSettings : int32_t
{
    kLEDSettingBlink = 0, // the second phase of the identification blink
    kLEDSettingOther = 1,
    kLEDSettingConnected = 2,
    kLEDSettingIdle = 3,
};

struct SHopperLEDBytes
{
    uint8_t nColour;
    uint8_t nBrightness;
};

SHopperLEDBytes HopperLEDBytes(ELEDSettings eSetting);
// The setting a colour byte read back stands for.
ELEDSettings HopperLEDSettingFromColour(uint8_t nColour);
// The firmware version in a status response: BCD(2) + BCD(1)/100 + BCD(4)/10^4 + BCD(3)/10^6.
double HopperFirmwareVersion(const uint8_t* pStatus);
// The device ID as upper-case hexadecimal, two digits per byte.
cppstring HopperDeviceIDText(const uint8_t* pID);
int32_t HopperLittleEndian32(const uint8_t* pBytes);
