#pragma once

#include "Base/GTimeUtils.h"
#include "Base/QBXTypes.h"
#include "Objects/GStdObject.h"
#include "Sensors/ECalibrationStorageType.h"
#include "Sensors/GSensorDDSRec.h"
#include "Sensors/SCalibPoint.h"
#include "Sensors/ZUZESensorRecord.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class GFileIO;
class GProgressMonitor;
class ZIDIDataCalibration;
class ZIDISource;
struct SStdIDPair;

// One data column a sensor feeds: the column's ID and its match tag, by which the column is found
// again when a document is reopened.
struct SColumnMatch
{
    uint64_t m_nColumnID = 0;
    cppstring m_sMatchTag;

    bool operator==(const SColumnMatch& other) const = default;
};

// A sensor on one channel of one device source (type 107), owned by the acquisition manager: its own copy
// of the catalogue record, whose calibrations are its calibration list and whose unit conversions it
// offers, the current calibration object, the columns it feeds and the channel's options.
//
// Threads: CalibrateData runs on collect-handler threads without a lock. What it reads and the main thread
// may change meanwhile (reverse, zero offset, bypass, the selected conversion, the zero-at-collection latch
// and offset) is atomic; the calibration object and the conversion list are replaced only while the source
// neither collects nor reads live.
class ZIDISensor : public GStdObject
{
public:
    // The calibration made by zeroing, and the one kept with a document.
    static constexpr wchar_t kSessionCalibIDName[] = L"___Session___";
    static constexpr wchar_t kExpFileCalibIDName[] = L"___ExpFile___";

    ZIDISensor();
    // The catalogue calibration that best matches the initial record becomes current, without columns.
    ZIDISensor(const ZUZESensorRecord& record, uint64_t nSourceID, uint64_t nChannelIndex,
               const ZUZECalibrationRecord& initialCalibration);
    ~ZIDISensor() override;

    // 91 renames the current calibration's column after the sensor's first column; 574 renumbers.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;

    // Every field to its initial value.
    void InitZIDISensor();
    // Rebuilds the calibration object, which may keep its source.
    void SetSourceID(uint64_t nSourceID);
    void ChangeOldIDToNewID(const SStdIDPair* pPair);
    // The source the sensor is on, or null.
    ZIDISource* GetSource() const;

    // -- Kinds, by the catalogue record's ID name or fields.
    bool IsMotionDetector() const;
    bool IsHeatPulser() const;
    bool IsDropCounter() const;
    bool IsPhotogate() const;
    bool IsEncoderCart() const;
    bool IsSpectrometerFull() const;
    bool IsSpectrometerWave() const;
    bool IsSpectrometer() const;
    bool IsDigitalNonMDInput() const;
    bool IsTriggerable() const;
    // Anything but a digital output.
    bool IsInputSensor() const;
    // --

    // -- Rates and auto-ID. A rate is the reciprocal of the catalogue interval; NaN for a negative one.
    double GetDefaultRate() const;
    double GetFastestRate() const;
    int32_t GetCurrentAutoIDValue() const;
    // --

    // -- Live readouts.
    bool IsDisplayLiveReadouts() const;
    // Set by tunables of the strings files.
    static bool DefaultSpecSensorLiveReadouts();
    bool IsDisplaySpecLiveReadouts() const;
    void SetLiveReadouts(bool bLiveReadouts);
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

    // -- Calibrations (ZIDISensorCalibrations.cpp). The list is the record copy's; the filtered list keeps
    // the calibrations of the sensor's auto-ID value when the kind has several.
    void ChangeCalibration(const ZUZECalibrationRecord& record, bool bAddColumns, bool bStoreLatestRun);
    bool ChangeCalibration(uint64_t nIndex);
    bool ChangeToBestMatchingCalibration(const ZUZECalibrationRecord& record, bool bAddColumns);
    bool FindBestMatchingCalibration(const ZUZECalibrationRecord& record, ZUZECalibrationRecord* pBest) const;
    void AdoptCalibrationByIndex(uint64_t nIndex, bool bAddColumns);
    bool AddCalibrationToList(const ZUZECalibrationRecord& record);

    bool GetCurrentCalibrationRecord(ZUZECalibrationRecord* pRecord) const;
    std::vector<ZUZECalibrationRecord> GetCalibrationsVector() const;
    std::vector<cppstring> GetCalibrationIDNames() const;
    bool GetCalibrationByIDName(const cppstring& sIDName, ZUZECalibrationRecord* pRecord) const;
    bool GetCalibrationRecordByName(const cppstring& sIDName, ZUZECalibrationRecord* pRecord) const;
    bool GetCalibrationByIndex(uint64_t nIndex, ZUZECalibrationRecord* pRecord) const;
    bool GetCalibrationByDDSIndexAndIDValue(int64_t nDDSIndex, int32_t nIDValue,
                                            ZUZECalibrationRecord* pRecord) const;
    // Menu texts of the records an ID filter below 1 or equal to their ID value lets through.
    std::vector<cppstring> GetCalibrationUserNames(int64_t* pCurrentIndex, int32_t nIDFilter,
                                                   bool bWithStorage,
                                                   const std::vector<ZUZECalibrationRecord>* pRecords,
                                                   std::vector<ZUZECalibrationRecord>* pOutRecords) const;

    cppstring GetUnits() const;
    cppstring GetPrettyUnits() const;
    cppstring GetCalibrationIDName() const;
    cppstring GetRangeDesc() const;
    EEquationType GetEquationType() const;
    int32_t GetCalibrationIDValue() const;
    int32_t GetInterfaceOp() const;
    int32_t GetChannelInterfaceOp() const;
    int64_t GetCalibrationDDSIndex() const;
    std::vector<double> GetCalibrationCoefficients() const;
    void SetCalibrationCoefficients(const std::vector<double>& vCoefficients);
    uint64_t GetRequiredNumberOfCalibrationPoints() const;
    cppstring ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints) const;
    bool CalibrateToPoints(const std::vector<SCalibPoint>& vPoints, cppstring* pError);
    cppstring GetCalibrationUserName() const;
    cppstring GetLocalNameWithRangeDesc() const;

    // The reading, in displayed units, reads zero from now on.
    void ZeroCalibration(double fReading);
    // Rewrites a calibration record for its own Units, which the catalogue does not describe.
    static void AdaptCalibrationRecToAlienUnits(const ZUZESensorRecord& sensorRecord,
                                                ZUZECalibrationRecord* pCalibration,
                                                const ZUZECalibrationRecord* pReference);
    void SetX4Mode(bool bX4Mode);
    // The current calibration object, null before the first change of calibration.
    ZIDIDataCalibration* GetCalibration() const { return m_pCalibration.get(); }
    // --

    // -- Readings and units (ZIDISensorReadings.cpp).
    // The displayed value of a raw reading: calibration, unit conversion and zero at collection.
    double CalibrateData(double fRaw);
    // The same of n readings as a source delivers them, in place too: the settings are read once.
    void CalibrateData(const double* pRaw, double* pCalibrated, std::size_t nCount);
    // Through the calibration alone.
    double UnCalibrateData(double fValue);
    double HandleUnitConversion(double fValue) const;
    bool IsCalibrationDirectionMaintained();

    cppstring GetDisplayedUnits() const;
    double GetYMin() const;
    double GetYMax() const;
    double GetYDefaultTrigger() const;
    static bool GetCalibrationYMinMax(const ZUZESensorRecord& record, int32_t nIDValue,
                                      const cppstring& sPrettyUnits, double* pMin, double* pMax);
    static bool GetCalibrationNumPlaces(const ZUZESensorRecord& record, int32_t nIDValue,
                                        const cppstring& sPrettyUnits, int64_t* pPlaces);

    std::vector<cppstring> GetSupportedUnitConversions() const;
    bool GetConversion(const cppstring& sFrom, const cppstring& sTo, SUnitConversion* pConversion) const;
    bool GetCurrentConversion(SUnitConversion* pConversion) const;
    double ConvertValueFromTo(double fValue, const cppstring& sFrom, const cppstring& sTo) const;
    void SwitchDisplayedUnits(const cppstring& sUnits);
    void UpdateSensorThresholds(const cppstring& sUnits, double fLow, double fHigh);

    // The selected conversion; all bits set (or any index past the list) for none. Kept in the record
    // too, for the document.
    uint64_t GetCurrentConversionIndex() const
    {
        return m_nCurrentConversionIndex.load(std::memory_order_relaxed);
    }
    void SetCurrentConversionIndex(uint64_t nIndex);

    void InitChangeUnitsExtraParameters();
    void HandleChangeUnitsChangeCalibration(const ZUZECalibrationRecord& record);

    void SetReverse(bool b) { m_bReverse.store(b, std::memory_order_relaxed); }
    bool IsReverse() const { return m_bReverse.load(std::memory_order_relaxed); }
    void SetZeroOffset(double f) { m_fZeroOffset.store(f, std::memory_order_relaxed); }
    double GetZeroOffset() const { return m_fZeroOffset.load(std::memory_order_relaxed); }
    void SetBypassCalibration(bool b) { m_bBypassCalibration.store(b, std::memory_order_relaxed); }
    void SetZeroAtNextReading(bool b) { m_bZeroAtNextReading.store(b, std::memory_order_relaxed); }
    bool IsZeroAtNextReading() const { return m_bZeroAtNextReading.load(std::memory_order_relaxed); }
    void SetZeroAtCollectionOffset(double f)
    {
        m_fZeroAtCollectionOffset.store(f, std::memory_order_relaxed);
    }
    double GetZeroAtCollectionOffset() const
    {
        return m_fZeroAtCollectionOffset.load(std::memory_order_relaxed);
    }
    // --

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
    // Whether the source's blocks travel in the stored form: all but the one-channel USB family's.
    bool RequiresDDSMarshalling() const;
    // --

    // -- This sensor's smart-sensor memory (ZIDISensorMemory.cpp).
    // Refreshes the auto-ID value from the channel; false when the kind has no memory, the source is
    // offline, closed or collecting, or the query fails.
    bool ReadLiveSensorID();
    // 0 on success, -1 for a rejected checksum, else the source's result; a failure changes nothing.
    int64_t ReadSmartSensorData(bool bSetup);
    void SetupFromDDSMemory(bool bStoreRun);
    // nPage -1 (all bits set) for the memory's active page.
    void AdoptSmartSensorData(cppstring sUnits, bool bTakeStoredUnits, uint64_t nPage, bool bStoreRun);
    static ZUZECalibrationRecord BuildSmartSensorCalibrationRecord(const ZUZESensorRecord& sensorRecord,
                                                                   const GSensorDDSRec& decoded,
                                                                   const GCalibrationPage& page,
                                                                   uint64_t nIndex);
    static std::vector<ZUZECalibrationRecord>
    BuildSmartSensorCalibrationRecordVector(const cppstring& sIDName, const GSensorDDSRec& decoded,
                                            const GCalibrationPage* pPages, uint64_t nCount);
    static std::vector<ZUZECalibrationRecord> BuildSensorMapCalibrationRecordVector(const cppstring& sIDName,
                                                                                    int32_t nAutoID);
    void UpdateSensorRecCalibrations(const std::vector<ZUZECalibrationRecord>& vCalibrations);
    // The checks and the user's answer before a write.
    bool OKToBurn(const GSensorDDSRec& record, bool bFactoryWrite);
    static bool BurningDiffSensorTypeWarningMessageBox(int32_t nOldAutoID, int32_t nNewAutoID);
    // The source's write result, -1 without a source.
    int64_t BurnDDSMemory(const GSensorDDSRec& record, bool bStampLotCode, bool bShowProgress);
    // BurnDDSMemory, then the memory read back: a write counts only when the block read back is the one
    // written (bytes 5, 6 and 127 aside, which a device library may stamp); only then is the image taken,
    // with set-up when asked. A failure keeps the previous image and calibrations; 0 on success.
    int64_t BurnAndVerifyDDSMemory(const GSensorDDSRec& record, bool bStampLotCode, bool bShowProgress,
                                   bool bSetup);
    // Writes a stored image as it is and takes it, with set-up, once the write is verified.
    void CopyDDSBytesAndUpdateZUZESmartSensorData(const uint8_t* pStored);
    // --

    // -- The "RUDChannel" document element (ZIDISensorDocument.cpp).
    void WriteToVODEStream(std::wostream* pOut) override;
    void ReadFromFile(GFileIO& reader) override;
    ZUZECalibrationRecord ReadCalibrationFromFile(GFileIO& reader);
    SCalcColumnCalibration ReadCalcColumnCalibrationFromFile(GFileIO& reader);
    void ReadColumnHeaderFromFile(GFileIO& reader);
    // The current calibration of an analog sensor users may calibrate becomes the document's.
    void UpdateAfterDocumentSave();
    static constexpr wchar_t ksUnitConversionTo[] = L"@";
    // --

    // -- Texts that describe the sensor (ZIDISensorInfo.cpp).
    cppstring GetSensorInfoText() const;
    // Empty without a valid memory.
    cppstring GetAdvancedSensorInfoText() const;
    cppstring GetSensorDescription(bool bWithSource, bool bWithWavelength) const;
    cppstring GetDefaultWavelengthColumnNameString(bool bShortName) const;
    cppstring GetDisplayedUnitsWithParens() const;
    cppstring GetSpectrometerWavelengthString() const;
    static cppstring TranslateWavelengthSensorName(const cppstring& sName, const cppstring& sWavelength);
    // --

    ZUZESensorRecord m_SensorRecord;
    uint64_t m_nSourceID = 0;
    uint64_t m_nChannelIndex = ~uint64_t(0);
    ECalibrationStorageType m_eCalibrationStorage = kCalibrationStorageUnsaved;
    int32_t m_nAutoIDValue = 0;
    bool m_bManualSetup = false;
    bool m_bResetOnCollect = true;
    bool m_bX4Mode = false;
    bool m_bIsTrigger = false;
    bool m_bZeroDefault = false;
    std::vector<SColumnMatch> m_vColumnMatches;
    cppstring m_sPhotogateUnits;
    double m_fWavelength = -1.0;
    double m_fWavelengthEnd = -1.0;
    bool m_bMDUnderSample = false;
    std::vector<double> m_vConversionParameters;
    uint8_t m_DDSMemory[kSensorDDSRecSize] = {};
    GSensorDDSRec m_DDSRecord = {};
    bool m_bDDSValid = false;
    bool m_bUseDDSUnits = false;
    bool m_bAdoptDDSCalibration = false;
    cppstring m_sChannelSpecID;

private:
    // The block a write sends: the decoded record for the one-channel USB family, else the stored form.
    void MakeDDSBlock(const GSensorDDSRec& record, bool bStampLotCode, uint8_t* pBlock) const;
    // The channel's memory through the source's default time-out; -1 without a source.
    int64_t ReadDDSBlock(uint8_t* pBlock) const;
    // Checks a block read from the memory and takes it; as ReadSmartSensorData after its read.
    int64_t TakeDDSBlock(const uint8_t* pBlock, bool bSetup);
    int64_t VerifyWrittenDDSBlock(const uint8_t* pWritten, bool bSetup);

    const SUnitConversion* SelectedConversion() const;
    const GStdObject* FirstColumn() const;

    std::unique_ptr<ZIDIDataCalibration> m_pCalibration;
    std::atomic<bool> m_bReverse{false};
    std::atomic<double> m_fZeroOffset{0.0};
    std::atomic<bool> m_bBypassCalibration{false};
    std::atomic<bool> m_bZeroAtNextReading{false};
    std::atomic<double> m_fZeroAtCollectionOffset{0.0};
    std::atomic<uint64_t> m_nCurrentConversionIndex{~uint64_t(0)};
};
