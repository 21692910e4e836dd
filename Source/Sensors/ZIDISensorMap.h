#pragma once

#include "Base/QBXTypes.h"
#include "Sensors/GSensorDDSRec.h"
#include "Sensors/ZUZESensorBurnRecord.h"
#include "Sensors/ZUZESensorRecord.h"

#include <cstdint>
#include <vector>

class GFileRef;
class GXMLElement;

// The sensor catalogue: "sensormap.xml", extended by "sensormapextensions.xml", read once at start-up into
// two process-wide lists in catalogue order, read-only afterwards. Every query walks the lists, returns the
// first match and hands out copies; a lookup that finds nothing answers false, -1 or an empty text and
// leaves its outputs alone.
class ZIDISensorMap
{
public:
    ZIDISensorMap() = delete;

    // -- Loading. InitMap answers whether the main file's document could be read, whatever it holds.
    static bool InitMap();
    // Empties the sensor list and lets go of the unit conversions; the images stay.
    static void FreeMap();
    // The repairs that end loading.
    static void FixCalibrationIDs();
    static void FixCalibrationColumnNames();
    static void FixNumPlaces();
    static void FixUnitConversions();
    // One "Sensor" element into the record (update: an entry of the extension file for a sensor already
    // there); images go to the list when one is given. False when the element is no sensor or has no ID
    // name.
    static bool ReadSensorElement(const GXMLElement& element, ZUZESensorRecord* pRecord,
                                  std::vector<GSensorDDSRec>* pImages, bool bUpdate);
    // One calibration element into the record, new or updated in place.
    static bool ReadCalibrationElement(const GXMLElement& element, ZUZECalibrationRecord* pCalibration,
                                       int32_t nBaseID, bool bObnoxious, bool bUpdate);
    // One "SensorBurnRec" element appended to the images, unless it names no sensor number.
    static void ReadSensorBurnElement(const GXMLElement& element, int32_t nBaseID, int16_t nNumAutoIDs,
                                      std::vector<GSensorDDSRec>* pImages);
    // --

    // -- Queries.
    static bool FindSensorRecordByAutoID(int64_t nAutoID, bool bDigital, ZUZESensorRecord* pRecord);
    static cppstring GetSensorIDNameFromAutoID(int64_t nAutoID, bool bDigital);
    static bool FindSensorRecordByIDName(const cppstring& sIDName, ZUZESensorRecord* pRecord);
    static bool IsDigital(const ZUZESensorRecord& record);
    // Source types are object types of device sources; 0 stands for any source.
    static bool IsSourceSupported(const ZUZESensorRecord& record, int32_t nSourceType);
    static bool IsSourceSupported(const cppstring& sIDName, int32_t nSourceType);
    static bool IsFamilySupported(const ZUZESensorRecord& record, int32_t nSourceType);
    static std::vector<ZUZESensorRecord> GetAnalogSensorList(int32_t nSourceType);
    static std::vector<ZUZESensorRecord> GetDigitalSensorList(int32_t nSourceType, bool bIncludeOutputs);
    static std::vector<cppstring> GetSensorSubstitutionVector(const cppstring& sIDName, bool bAddEmpty);
    static cppstring GetDefaultSensorSubstitutionID(const cppstring& sIDName);
    static cppstring GetLocalNameForIDName(const cppstring& sIDName);
    static uint64_t GetNumCalibrationsByIDName(const cppstring& sIDName);
    static std::vector<cppstring> GetCalibrationNamesByIDName(const cppstring& sIDName);
    static bool FindCalibrationByUnitsForSensor(const cppstring& sIDName, const cppstring& sUnits,
                                                ZUZECalibrationRecord* pCalibration);
    // A short column name for a long one; empty when no catalogue sensor names a column so.
    static cppstring GetShortNameFromLongName(const cppstring& sLongName);
    static bool GetColumnNameEtcFromSensorName(const cppstring& sIDName, cppstring* pColumnName,
                                               cppstring* pShortName, cppstring* pUnits);
    static bool FindFactoryDefaultSensorBurnData(const cppstring& sIDName, int32_t nSensorNumber,
                                                 GSensorDDSRec* pImage);
    // Menu groups: one name is a plain item, more are a sub-menu titled by the first. The n-th item in
    // reading order, titles not counted, is the n-th ID name.
    static void GetChooseSensorPopupNames(bool bAnalog, int32_t nSourceType,
                                          std::vector<std::vector<cppstring>>* pGroups,
                                          std::vector<cppstring>* pIDNames);
    // --

    // Platform half: the catalogue's files in the resource folder; false when the file does not exist.
    static bool OSGetMasterSensorMapFileRef(GFileRef* pFileRef);
    static bool OSGetSensorMapExtensionsFileRef(GFileRef* pFileRef);

    static std::vector<ZUZESensorRecord> zIDISensorRecordList;
    static std::vector<ZUZESensorBurnRecord> zIDISensorBurnRecordList;
};
