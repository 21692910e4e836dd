#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

class GColumn;
class GDataSource;

// What the data model asks of the acquisition manager about the sensors that feed its columns, each by
// column ID ("of the sensor that feeds the column, when one does"). The application object sets it while
// it lives; until then the default answers as no acquisition manager: no sensor, empty, 0, nothing done.
class GSensorServices
{
public:
    virtual ~GSensorServices();

    // The services set, or the default.
    static GSensorServices& Get();
    // Null puts the default back.
    static void Set(GSensorServices* pServices);
    static GSensorServices& Default();

    // -- Asked from the data floor up
    virtual bool HasSensor(uint64_t nColumnID);
    virtual cppstring GetDisplayedUnits(uint64_t nColumnID);
    virtual cppstring GetPrettyUnits(uint64_t nColumnID);
    virtual bool IsPhotogate(uint64_t nColumnID);
    virtual bool IsSpectrometer(uint64_t nColumnID);
    virtual bool IsDisplaySpecLiveReadouts(uint64_t nColumnID);
    virtual cppstring GetSensorDescription(uint64_t nColumnID, bool bWithSource, bool bWithWavelength);
    virtual std::vector<cppstring> GetSupportedUnitConversions(uint64_t nColumnID);
    virtual void SwitchDisplayedUnits(uint64_t nColumnID, const cppstring& sUnits);
    // The data source of the sensor; 0 without a sensor.
    virtual uint64_t GetSensorSourceID(uint64_t nColumnID);
    // The input sensors of every source.
    virtual uint64_t GetNumInputSensors();
    // The latest-run data set; 0 without one.
    virtual uint64_t GetLatestDataSetID();
    // The collection record's user collect mode; false without a manager or record.
    virtual bool GetUserCollectMode(uint32_t* pMode);
    // The first column of every sensor, 0 for a sensor without one.
    virtual std::vector<uint64_t> GetSensorFirstColumnIDs();
    // The collection record names its columns after the column: its entry-with-entry places and the
    // selected event column. Nothing without a manager or record.
    virtual void SetCollectionColumnHeaders(GColumn& column);
    // The displayed units of the sensor that gives the column its units (GColumn::GetUnitsSensor); false
    // when none does.
    virtual bool GetUnitsSensorUnits(const GColumn& column, cppstring* pUnits);
    // Whether a motion detector feeds the column; its live readouts follow one preference.
    virtual bool IsFedByMotionDetector(uint64_t nColumnID);
    // Whether the column is, or is computed from, a column that a motion detector feeds.
    virtual bool DependsOnMotionDetector(uint64_t nColumnID);
    // The source factory takes the new source; -1 when it is none or there is no factory.
    virtual int64_t AddNewSource(GDataSource* pSource);
    // The sensor map's short name of a long name; empty when it has none.
    virtual cppstring GetShortNameFromLongName(const cppstring& sLongName);
    // --
};
