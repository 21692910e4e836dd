/*
 * Declares the acquisition side's implementation of GSensorServices, so that code holding only
 * that interface can ask about a column's sensor without naming the acquisition manager. Questions
 * are put by column ID or by the column itself, and a few concern the whole collection, such as
 * its mode or its latest data set. Instance() hands out the object by reference, so callers do not
 * own it.
 */
#pragma once

#include "Data/GSensorServices.h"

// The acquisition manager's answers about the sensors that feed columns, read from the manager of the
// moment (DevUZABrain(false)).
class GAcquisitionSensorServices final : public GSensorServices
{
public:
    static GAcquisitionSensorServices& Instance();

    bool HasSensor(uint64_t nColumnID) override;
    cppstring GetDisplayedUnits(uint64_t nColumnID) override;
    cppstring GetPrettyUnits(uint64_t nColumnID) override;
    bool IsPhotogate(uint64_t nColumnID) override;
    bool IsSpectrometer(uint64_t nColumnID) override;
    bool IsDisplaySpecLiveReadouts(uint64_t nColumnID) override;
    cppstring GetSensorDescription(uint64_t nColumnID, bool bWithSource, bool bWithWavelength) override;
    std::vector<cppstring> GetSupportedUnitConversions(uint64_t nColumnID) override;
    void SwitchDisplayedUnits(uint64_t nColumnID, const cppstring& sUnits) override;
    uint64_t GetSensorSourceID(uint64_t nColumnID) override;
    uint64_t GetNumInputSensors() override;
    uint64_t GetLatestDataSetID() override;
    // The answer has two parts, the mode through pMode and the returned bool.
    bool GetUserCollectMode(uint32_t* pMode) override;
    std::vector<uint64_t> GetSensorFirstColumnIDs() override;
    void SetCollectionColumnHeaders(GColumn& column) override;
    bool GetUnitsSensorUnits(const GColumn& column, cppstring* pUnits) override;
    bool IsFedByMotionDetector(uint64_t nColumnID) override;
    bool DependsOnMotionDetector(uint64_t nColumnID) override;
    int64_t AddNewSource(GDataSource* pSource) override;
    cppstring GetShortNameFromLongName(const cppstring& sLongName) override;
};
