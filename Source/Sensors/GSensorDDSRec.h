#pragma once

#include <cstddef>
#include <cstdint>

// The 128-byte record of a smart sensor's memory, byte for byte. Its stored form keeps every multi-byte
// number little-endian; its decoded form (what the USB sensor family's sources and the calibration dialog
// use) holds the same numbers in host order. The floats at 59 and 63 and in the pages are not aligned, so
// the fields are read and written through the byte converters or by value, never through pointers.
#pragma pack(push, 1)
struct GCalibrationPage
{
    float CalibrationCoefficientA;
    float CalibrationCoefficientB;
    float CalibrationCoefficientC;
    // Encoded by ZIDISensor::EncodeDDSUnits; no terminator when all 7 bytes are used.
    char Units[7];
};

struct GSensorDDSRec
{
    uint8_t MemMapVersion;
    // The auto-ID number.
    uint8_t SensorNumber;
    // 24 bits, byte 2 lowest.
    uint8_t SerialNum[3];
    // Two-digit BCD: year mod 100 and week 1 to 53.
    uint8_t LotCodeYY;
    uint8_t LotCodeWW;
    uint8_t ManufacturerID;
    char SensorLongName[20];
    char SensorShortName[12];
    uint8_t Uncertainty;
    // One byte: precision in the low nibble, significant figures in the high nibble (GCC lays bit-fields
    // out from the lowest bit).
    uint8_t Precision : 4;
    uint8_t SignificantFigures : 4;
    uint8_t CurrentRequirement;
    uint8_t Averaging;
    float MinSamplePeriod;
    float TypSamplePeriod;
    uint16_t TypNumberofSamples;
    uint16_t WarmUpTime;
    uint8_t ExperimentType;
    uint8_t OperationType;
    int8_t CalibrationEquation;
    float YminValue;
    float YmaxValue;
    uint8_t Yscale;
    // Pages 0 to this index are valid; above 2 counts as 2.
    uint8_t LastValidCalPage;
    uint8_t ActiveCalPage;
    GCalibrationPage CalibrationPages[3];
    // XOR of bytes 0 to 126.
    uint8_t Checksum;
};
#pragma pack(pop)

static_assert(sizeof(GCalibrationPage) == 19);
static_assert(sizeof(GSensorDDSRec) == 128);
static_assert(offsetof(GSensorDDSRec, SensorLongName) == 8);
static_assert(offsetof(GSensorDDSRec, CurrentRequirement) == 42);
static_assert(offsetof(GSensorDDSRec, MinSamplePeriod) == 44);
static_assert(offsetof(GSensorDDSRec, TypNumberofSamples) == 52);
static_assert(offsetof(GSensorDDSRec, CalibrationEquation) == 58);
static_assert(offsetof(GSensorDDSRec, YminValue) == 59);
static_assert(offsetof(GSensorDDSRec, YmaxValue) == 63);
static_assert(offsetof(GSensorDDSRec, LastValidCalPage) == 68);
static_assert(offsetof(GSensorDDSRec, CalibrationPages) == 70);
static_assert(offsetof(GSensorDDSRec, Checksum) == 127);

inline constexpr std::size_t kSensorDDSRecSize = sizeof(GSensorDDSRec);
inline constexpr std::size_t kSensorDDSUnitsLength = sizeof(GCalibrationPage::Units);
