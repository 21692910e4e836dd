#pragma once

#include "Base/QBXTypes.h"
#include "Collection/ZUZEChannelSensor.h"
#include "Objects/EStdObjectType.h"
#include "Sensors/ECalibrationStorageType.h"
#include "Sensors/SConflictMatch.h"
#include "Sensors/ZUZECalibrationRecord.h"
#include "Sensors/ZUZEChannelSource.h"
#include "Sensors/ZUZEMatchScore.h"
#include "Sensors/ZUZESensorRecord.h"

#include <cstdint>
#include <vector>

class ZIDISensor;

// What every module of the data-acquisition layer shares: the ID names by which sensors that get special
// treatment are recognised (compared exactly, case-sensitively), and the pickers that choose one
// calibration record out of a sensor record's list. Lookups that find nothing answer false, -1 or an empty
// text and leave their output record untouched.
namespace ZIDICommon
{
// Decimal places of a collection's sampling texts, indexed by ETimeUnit (ms, s, min, h): the interval
// (units per sample) and the rate (samples per unit).
inline constexpr int32_t knNumDecimalPlacesForTimeUnitsPerSample[] = {2, 5, 7, 9};
inline constexpr int32_t knNumDecimalPlacesForSamplesPerTimeUnit[] = {11, 7, 6, 5};

// -- Sensor ID names of general sensors and devices.
inline constexpr wchar_t k_sVoltageSensorIDName[] = L"VP";
inline constexpr wchar_t k_sMotionDetectorIDName[] = L"MD";
inline constexpr wchar_t k_sUSBMotionDetectorIDName[] = L"USB_MD";
inline constexpr wchar_t k_sZipMotionSensorIDName[] = L"USB_MD";
inline constexpr wchar_t k_sHeatPulserSensorIDName[] = L"HP";
inline constexpr wchar_t k_sPhotogateSensorIDName[] = L"QPG";
inline constexpr wchar_t k_sQPLPhotogateSensorIDName[] = L"QPL";
inline constexpr wchar_t k_sDigitalControlUnitIDName[] = L"SWB";
inline constexpr wchar_t k_sRotaryMotionSensorIDName[] = L"RMS";
inline constexpr wchar_t k_sLinearPositionSensorIDName[] = L"LPS";
inline constexpr wchar_t k_sEncoderCartSensorIDName[] = L"ENC";
inline constexpr wchar_t k_sRadiationMonitorIDName[] = L"RM";
inline constexpr wchar_t k_sHeartRateMonitorIDName[] = L"HRM";
inline constexpr wchar_t k_sExerciseHRMIDName[] = L"EHR";
inline constexpr wchar_t k_sDropCounterIDName[] = L"QDC";
inline constexpr wchar_t k_sTemperatureSensorIDName[] = L"TMP";
inline constexpr wchar_t k_spHSensorIDName[] = L"PH";
inline constexpr wchar_t k_sConductivitySensorIDName[] = L"CON";
inline constexpr wchar_t k_sCustomSensorIDName[] = L"CUSTOM_SENSOR";
inline constexpr wchar_t k_sOhausScoutProSensorIDName[] = L"OHAUS";
inline constexpr wchar_t k_sOhausScoutPro120SensorIDName[] = L"OHAUS120";
inline constexpr wchar_t k_sUSBDirectTempSensorIDName[] = L"USB_TMP";
inline constexpr wchar_t k_sUnknownAnalogIDName[] = L"UNKNOWN_ANALOG";
inline constexpr wchar_t k_sTrekpadInternalTemperature[] = L"HBITMP";
inline constexpr wchar_t k_sRawVoltage10VIDName[] = L"Voltage10V";
inline constexpr wchar_t k_sTrekpadAudioIDName[] = L"HBIMIC";
// Not a sensor: the motion detector's calibration in feet.
inline constexpr wchar_t ksMDFTCalibrationID[] = L"MDFT";

// -- Spectrometers: older names, calibration ID names, full-spectrum and single-wavelength sensors.
inline constexpr wchar_t k_sSpectrometerFullSpectrumIDName[] = L"OO_FULL";
inline constexpr wchar_t k_sSpectrometerWavelengthIDName[] = L"OO_WAVE";
inline constexpr wchar_t k_sSpectrometerAbsCalibName[] = L"ABSORBANCE";
inline constexpr wchar_t k_sSpectrometerTransCalibName[] = L"TRANSMITTANCE";
inline constexpr wchar_t k_sSpectrometerIntCalibName[] = L"INTENSITY";
inline constexpr wchar_t k_sSpectrometerFL1CalibName[] = L"FLUORESCENCE1";
inline constexpr wchar_t k_sSpectrometerFL2CalibName[] = L"FLUORESCENCE2";
inline constexpr wchar_t k_sSpectrometerFLCalibName[] = L"FLUORESCENCE_LED";
inline constexpr wchar_t k_sSpectrometerRawCalibName[] = L"RAW_MODE";
inline constexpr wchar_t k_sSpectrometerAbsFullSpectrumIDName[] = L"SPEC_ABS";
inline constexpr wchar_t k_sSpectrometerTransFullSpectrumIDName[] = L"SPEC_TRANS";
inline constexpr wchar_t k_sSpectrometerIntFullSpectrumIDName[] = L"SPEC_INTENSITY";
inline constexpr wchar_t k_sSpectrometerFL1FullSpectrumIDName[] = L"SPEC_FL1";
inline constexpr wchar_t k_sSpectrometerFL2FullSpectrumIDName[] = L"SPEC_FL2";
inline constexpr wchar_t k_sSpectrometerFLFullSpectrumIDName[] = L"SPEC_FL";
inline constexpr wchar_t k_sSpectrometerRawFullSpectrumIDName[] = L"SPEC_RAW";
inline constexpr wchar_t k_sSpectrometerAbsWavelengthIDName[] = L"SPEC_ABS_WAVE";
inline constexpr wchar_t k_sSpectrometerTransWavelengthIDName[] = L"SPEC_TRANS_WAVE";
inline constexpr wchar_t k_sSpectrometerIntWavelengthIDName[] = L"SPEC_INTENSITY_WAVE";
inline constexpr wchar_t k_sSpectrometerFL1WavelengthIDName[] = L"SPEC_FL1_WAVE";
inline constexpr wchar_t k_sSpectrometerFL2WavelengthIDName[] = L"SPEC_FL2_WAVE";
inline constexpr wchar_t k_sSpectrometerFLWavelengthIDName[] = L"SPEC_FL_WAVE";
inline constexpr wchar_t k_sSpectrometerRawWavelengthIDName[] = L"SPEC_RAW_WAVE";

// -- GPS, wireless dynamics sensor and power meter channels.
inline constexpr wchar_t k_sGPSGarminLatitudeIDName[] = L"GPS_LAT";
inline constexpr wchar_t k_sGPSGarminLongitudeIDName[] = L"GPS_LONG";
inline constexpr wchar_t k_sGPSGarminAltitudeIDName[] = L"GPS_ALT";
inline constexpr wchar_t k_sGPSGroundSpeedIDName[] = L"GPS_SPEED";
inline constexpr wchar_t k_sGPSGroundDirectionIDName[] = L"GPS_DIRECTION";
inline constexpr wchar_t k_sSMNForceIDName[] = L"SMN-FS";
inline constexpr wchar_t k_sSMNAccXIDName[] = L"SMN-3DX";
inline constexpr wchar_t k_sSMNAccYIDName[] = L"SMN-3DY";
inline constexpr wchar_t k_sSMNAccZIDName[] = L"SMN-3DZ";
inline constexpr wchar_t k_sSMNAltimeterIDName[] = L"SMN-ALT";
inline constexpr wchar_t k_sWU_WName[] = L"WU_W";
inline constexpr wchar_t k_sWU_VName[] = L"WU_V";
inline constexpr wchar_t k_sWU_AName[] = L"WU_A";
inline constexpr wchar_t k_sWU_WHName[] = L"WU_WH";
inline constexpr wchar_t k_sWU_CostName[] = L"WU_COST";
inline constexpr wchar_t k_sWU_WHMOName[] = L"WU_WH_MO";
inline constexpr wchar_t k_sWU_CostMOName[] = L"WU_COST_MO";
inline constexpr wchar_t k_sWU_WMaxName[] = L"WU_W_MAX";
inline constexpr wchar_t k_sWU_VMaxName[] = L"WU_V_MAX";
inline constexpr wchar_t k_sWU_AMaxName[] = L"WU_A_MAX";
inline constexpr wchar_t k_sWU_WMinName[] = L"WU_W_MIN";
inline constexpr wchar_t k_sWU_VMinName[] = L"WU_V_MIN";
inline constexpr wchar_t k_sWU_AMinName[] = L"WU_A_MIN";
inline constexpr wchar_t k_sWU_PFName[] = L"WU_PF";
inline constexpr wchar_t k_sWU_DCName[] = L"WU_DC";
inline constexpr wchar_t k_sWU_PCName[] = L"WU_PC";
inline constexpr wchar_t k_sWU_HZName[] = L"WU_HZ";
inline constexpr wchar_t k_sWU_VAName[] = L"WU_VA";

// -- Calibration record lookups.

// Whether the auto-ID value is one of the record's: BaseID <= value < BaseID + NumAutoIDs, in 64 bits so
// that a damaged BaseID near the end of the range cannot wrap.
bool IsAutoIDInRange(const ZUZESensorRecord& sensorRecord, int32_t nAutoIDValue);

ZUZECalibrationRecord GetDefaultCalibrationRecord(const ZUZESensorRecord& sensorRecord, int32_t nAutoIDValue);
bool GetCalibrationRecordByName(const ZUZESensorRecord& sensorRecord, ZUZECalibrationRecord* pCalibration,
                                const cppstring& sIDName);
// nDDSIndex ~0 (-1) for no page; nStorageType negative for any.
bool GetCalibrationRecordByAutoID(const ZUZESensorRecord& sensorRecord, ZUZECalibrationRecord* pCalibration,
                                  int32_t nAutoIDValue, const cppstring* pUnits, uint64_t nDDSIndex,
                                  int32_t nStorageType);
bool GetCalibrationRecordByIndex(const ZUZESensorRecord& sensorRecord, ZUZECalibrationRecord* pCalibration,
                                 uint64_t nIndex, bool bFilterByAutoID, int32_t nAutoIDValue);
bool GetCalibrationRecordByUnits(const ZUZESensorRecord& sensorRecord, ZUZECalibrationRecord* pCalibration,
                                 const cppstring& sUnits);
bool GetCalibrationRecordByDDSIndex(const ZUZESensorRecord& sensorRecord, ZUZECalibrationRecord* pCalibration,
                                    int32_t nDDSIndex, int32_t nAutoIDValue, const cppstring& sUnits);
bool GetCalibrationRecordByPrettyUnits(const ZUZESensorRecord& sensorRecord,
                                       ZUZECalibrationRecord* pCalibration, const cppstring& sPrettyUnits,
                                       int32_t nAutoIDValue, int32_t nStorageType);
int64_t GetCalibrationIndexByName(const ZUZESensorRecord& sensorRecord, const cppstring& sIDName);
uint64_t CountDDSCalibrations(const std::vector<ZUZECalibrationRecord>& vCalibrations);
// The base text takes no part: the result is "_unique_calb_id_" and the first free number from nFirst on.
cppstring MakeUniqueCalibrationIDName(const cppstring& sBase, uint64_t nFirst,
                                      const ZUZESensorRecord& sensorRecord);
cppstring FindMatchingRangeString(const std::vector<ZUZECalibrationRecord>& vCalibrations,
                                  int32_t nAutoIDValue, int64_t nDDSIndex, const cppstring& sUnits);
cppstring FindMatchingColumnName(const ZUZESensorRecord& sensorRecord, int32_t nAutoIDValue,
                                 int64_t nDDSIndex, const cppstring& sUnits, cppstring* pShortName);
cppstring GetCalibrationStorageLocDesc(ECalibrationStorageType eStorageType, uint64_t nDDSIndex);
bool DoCalibrationsUseSameColumnsAndRanges(const ZUZECalibrationRecord& first,
                                           const ZUZECalibrationRecord& second);

// -- Sensor-conflict matching (ZIDICommonConflicts.cpp): the sensors of the document against those the
// connected sources identify. Channel-sensor lists hold one inner list per connected source, in the
// acquisition manager's order of online sources.
using ChannelSensorLists = std::vector<std::vector<ZUZEChannelSensor>>;

// The sensors of sources whose sensors can be set at will count as what the document says they are.
void FixSourcesWithChangableSensors(ChannelSensorLists* pIdentified);
void IdentifySensorConflicts(const ChannelSensorLists& vIdentified, ChannelSensorLists* pBuiltIn,
                             std::vector<SConflictMatch>* pResult);
bool MatchChannelSensor(const ZUZEChannelSensor* pEntry, const ZIDISensor* pSensor, bool bSameSubFamily,
                        bool bSameFamily, SConflictMatch* pMatch);
// Pairs each offline source with the connected source that suits it best.
void IdentifyMatchingSources(std::vector<SConflictMatch>* pResult);
std::vector<uint64_t> GetFirstSimilarOnlineRUDSourceIDs(EStdObjectType eType);
void AddMatchScoreForSource(std::vector<ZUZEMatchScore>* pScores, uint64_t nOfflineSourceID,
                            uint64_t nConnectedSourceID, int32_t nPoints);
// The first of the highest scores above 0; false, with both IDs 0, when there is none.
bool GetBestMatchingSourcePair(const std::vector<ZUZEMatchScore>& vScores, uint64_t* pOfflineSourceID,
                               uint64_t* pConnectedSourceID);
void RemoveMatchesWithSourceID(std::vector<ZUZEMatchScore>* pScores, uint64_t nSourceID);
const ZUZEChannelSensor* FindChannelSensorEntry(const std::vector<ZUZEChannelSensor>& vEntries,
                                                uint64_t nChannel);
// The position of the first entry whose document side (or connected side) is that source and channel; -1.
int64_t FindChannelMatchEntry(const std::vector<SConflictMatch>& vMatches, uint64_t nChannel,
                              uint64_t nSourceID, bool bConnectedSide);
int64_t FindChannelMatchEntry(const std::vector<SConflictMatch>& vMatches, const ZUZEChannelSource& side,
                              bool bConnectedSide);
} // namespace ZIDICommon
