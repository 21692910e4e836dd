#pragma once

#include "Base/GTimeUtils.h"
#include "Base/QBXTypes.h"
#include "Objects/GStdObject.h"
#include "Sensors/GSensorDDSRec.h"
#include "Sensors/ZUZESensorRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ZIDIDataCalibration;

// One data column a sensor feeds: the column's ID and its match tag, by which the column is found
// again when a document is reopened.
struct SColumnMatch
{
    uint64_t m_nColumnID = 0;
    cppstring m_sMatchTag;

    bool operator==(const SColumnMatch& other) const = default;
};

// A sensor on one channel of one device source (type 107), owned by the acquisition manager. So far it
// knows its source, channel and columns, and reads and writes the smart-sensor memory record; its
// catalogue record, calibration and units follow.
class ZIDISensor : public GStdObject
{
public:
    ZIDISensor();
    ~ZIDISensor() override;

    // Every field to its initial value.
    void InitZIDISensor();
    void SetSourceID(uint64_t nSourceID);

    // -- Units. Displayed: the To units of the selected conversion, else the calibration's pretty units;
    // empty without a calibration.
    cppstring GetDisplayedUnits() const;
    cppstring GetPrettyUnits() const;
    // The To units of the conversions, in list order, each once.
    std::vector<cppstring> GetSupportedUnitConversions() const;
    // Selects the conversion to the units and converts the cells of the columns that show the sensor's
    // first column's name in the old units; then the application refreshes.
    void SwitchDisplayedUnits(const cppstring& sUnits);
    // Takes a copy of the record as the current calibration.
    void SetCalibration(const ZUZECalibrationRecord& calibrationRecord);
    // The sensor's name; its source's name joins it once device sources describe themselves.
    cppstring GetSensorDescription(bool bWithSource, bool bWithChannel) const;
    // --

    // -- Kinds, by the catalogue record's ID name.
    bool IsPhotogate() const;
    bool IsSpectrometerFull() const;
    bool IsSpectrometerWave() const;
    bool IsSpectrometer() const;
    // Anything but a digital output.
    bool IsInputSensor() const;
    // --

    // -- Live readouts of spectrometers, set by tunables of the strings files.
    static bool DefaultSpecSensorLiveReadouts();
    bool IsDisplaySpecLiveReadouts() const;
    // --

    // The IDs of the columns it feeds, in order; the first is the sensor's own column.
    std::vector<uint64_t> GetSensorColumnIDs() const;
    bool IsSensorColumnID(uint64_t nColumnID) const;
    void RemoveSensorColumn(uint64_t nColumnID);
    // Each ID must name a column, whose match tag is taken along.
    void SetSensorColumnIDs(const std::vector<uint64_t>& vColumnIDs);
    void SetColumnMatchVector(const std::vector<SColumnMatch>& vMatches);
    // Appends the match unless an equal one is there.
    void AddColumnMatch(const SColumnMatch& match);

    // -- The smart-sensor memory record (class operations; the stored record is 128 bytes).
    using LotCodeClock = int64_t (*)();

    static uint8_t CalculateDDSDataChecksum(const uint8_t* pStored);
    // Strict: the checksum byte must match. Lenient: its complement or bit-reversed form also do, and a
    // record that matches none passes on a lot code that looks valid.
    static bool VerifyDDSChecksum(const uint8_t* pStored, bool bStrict);
    static void UnMarshallDDSRec(GSensorDDSRec* pDecoded, const uint8_t* pStored);
    static void MarshallDDSRec(uint8_t* pStored, const GSensorDDSRec& decoded, bool bStampLotCode,
                               LotCodeClock clock = &GTimeUtils::OSTime);
    // Today's lot code: the week (1 to 53) and the year mod 100, in BCD.
    static void CalculateLotCode(uint8_t* pWeek, uint8_t* pYear, LotCodeClock clock = &GTimeUtils::OSTime);
    static void EncodeDDSUnits(const cppstring& sUnits, char* pField, std::size_t nLength);
    static cppstring DecodeDDSUnits(const char* pField, std::size_t nLength);
    // --

    // The sensor's own copy of its catalogue record.
    ZUZESensorRecord m_SensorRecord;
    uint64_t m_nSourceID = 0;
    uint64_t m_nChannelIndex = ~uint64_t(0);
    std::vector<SColumnMatch> m_vColumnMatches;
    // The current calibration, or none.
    std::unique_ptr<ZIDIDataCalibration> m_pCalibration;
    // Handed to every conversion equation.
    std::vector<double> m_vConversionParameters;
};
