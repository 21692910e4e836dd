#pragma once

#include "Base/GTimeUtils.h"
#include "Base/QBXTypes.h"
#include "Data/SUnitConversion.h"
#include "Sensors/EProbeType.h"
#include "Sensors/ZUZECalibrationRecord.h"

#include <cstdint>
#include <limits>
#include <vector>

// What the system knows about one kind of sensor before any device is attached: the catalogue's entry,
// or one built from smart-sensor memory. A plain value: copies share nothing but the parsed trees of
// the unit conversions, which are read-only.
struct ZUZESensorRecord
{
    // Reads "IDSX_DATA" and "IDSX_SHORT_DATA": the resource strings must be available.
    ZUZESensorRecord();

    cppstring IDName;
    int32_t BaseID = 0;
    int16_t NumAutoIDs = 0;
    // Entry i labels auto-ID value BaseID + i.
    std::vector<cppstring> SwitchLabels;
    bool Unknown = false;
    bool ShowInCatalog = true;
    bool ShowSensorInfo = true;
    cppstring Product;
    // 0 analog, 1 digital.
    int32_t ChannelKind = 0;
    // 0 not digital, 1 digital input, 2 digital output.
    int32_t DigitalDirection = 0;
    EProbeType ProbeType = kProbeTypeNone;
    bool DDS = false;
    bool Obnoxious = false;
    cppstring LocalName;
    cppstring LNameBase;
    cppstring SNameBase;
    cppstring URL;
    int16_t DefaultIndex = 0;
    cppstring DefaultCalIDName;
    double Uncertainty = std::numeric_limits<double>::quiet_NaN();
    double AvgCurrent = std::numeric_limits<double>::quiet_NaN();
    double WarmUpTime = 0.0;
    double Delta = 0.01;
    double MaxDelta = 0.0;
    int64_t NumSamples = 100;
    int16_t Averaging = 3;
    cppstring ColumnName;
    cppstring DefaultColumnShortName;
    cppstring SensorFamily;
    cppstring SensorSubFamily;
    cppstring UnitConversionFamily;
    bool UserCalibrationSupported = true;
    bool ReverseSupported = false;
    bool ZeroSupported = false;
    bool ShowZeroButton = false;
    bool ShowMarkButton = false;
    bool UserRemoteSupported = true;
    bool UserOffsetSupported = false;
    bool GroupGraphs = false;
    uint64_t ForceTimePlaces = 0;
    bool SampleAtTimeZeroSupported = true;
    bool Oversample = true;
    uint64_t VoltageDecimalPlaces = 3;
    bool BenchlinkSourceSupported = true;
    bool USBDirectTempSourceSupported = false;
    bool HopperSourceSupported = true;
    bool ElutorSourceSupported = true;
    bool MonocleSourceSupported = false;
    bool OhausScoutProSourceSupported = false;
    bool OceanOpticsSourceSupported = false;
    bool GPSGarminSourceSupported = false;
    // Carried, not consulted.
    bool StuntmanSourceSupported = false;
    bool ProbeboxSourceSupported = true;
    bool TrekpadSourceSupported = true;
    bool SinglePointCalibrationSupported = false;
    bool SinglePointCalibrationDefault = false;
    bool StrictChecksumRequired = false;
    bool AutoAddDigitalMeter = false;
    bool AutoAddGauge = false;
    double GaugeLeft = 0.0;
    double GaugeRight = 0.0;
    bool AutoAddThermometer = false;
    bool PointProtectorsOn = false;
    bool ZeroAtCollection = false;
    ETimeUnit TimeUnit = kTimeUnitSeconds;
    cppstring DefaultSubstitutionIDName;
    std::vector<SUnitConversion> UnitConversions;
    // Into UnitConversions; all bits set: the calibration's own units.
    uint64_t CurrentConversionIndex = ~uint64_t(0);
    bool FakeUnitConversion = false;
    std::vector<ZUZECalibrationRecord> Calibrations;
};
