#pragma once

#include "Collection/ZIDISource.h"

#include <cstdint>
#include <vector>

// The base of the GPS sources: five built-in position channels (latitude, longitude, altitude, ground
// speed, direction), always identified as the catalogue's GPS sensors, whose live values come from the
// last record the derived source keeps. Values are decimal degrees (north and east positive), metres,
// metres per second and degrees clockwise from north; NaN where the device gave none.
class GMBLGPSSource : public ZIDISource
{
public:
    GMBLGPSSource(EStdObjectType eType, GStdObject* pParent);
    ~GMBLGPSSource() override;

    int64_t RUDGetChannelType(unsigned long nChannelIndex) override;
    void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFlag) override;
    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    uint64_t GetStartCollectionSynchDelayMs() override;
    bool IsAllSensorsMustMatchEnabledState() override { return true; }
    // The latitude channel reads the device; the others answer from the record it left.
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    uint64_t GetFirstChannelIndex() override { return kFirstChannel; }
    uint64_t GetLastChannelIndex() override { return kLastChannel; }
    bool IsUserChooseSensorOK() override { return false; }
    bool IsIdentifyPossible() override { return false; }
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;

    virtual void ClearLastRecord() {}
    // Whether a new record was fetched.
    virtual bool FetchDataFromDevice() { return false; }
    virtual double GetLastLatitude() const;
    virtual double GetLastLongitude() const;
    virtual double GetLastAltitude() const;
    virtual double GetLastSpeed() const;
    virtual double GetLastDirection() const;
    virtual double GetHorizontalError() const;
    // -1: the source reports no satellite count.
    virtual int32_t GetNumberOfSatellites() const { return -1; }

    static cppstring GetSensorIDNameFromChannelIndex(uint64_t nChannelIndex);
    cppstring GetNumSatelliteDescription() const;
    // 1 (no usable signal) to 5 (best), from the horizontal error.
    int32_t GetSignalAccuracy() const;
    cppstring GetAccuracyDescription() const;
    // The value of a channel 1 to 5 from the last record.
    double GetLastValueForChannel(uint64_t nChannelIndex) const;

    // The one list of unused GPS ports of the connect menu: the receivers' ports; the GPS sensor comes
    // through its own device poll.
    static void GetConsolidatedUnusedPorts(bool bDisplayNames, std::vector<cppstring>* pNames,
                                           std::vector<int32_t>* pKinds);
    // A pick inside the consolidated list is a receiver's port (type 42), past it the GPS sensor (type 52).
    static void GetIndexSelectionForConsolidatedPorts(uint64_t nChosen, uint64_t* pPortIndex,
                                                      EStdObjectType* pSourceType);
    // The consolidated ports, then the receivers holding stored data.
    static void GetRemoteRetrievalNames(bool bDisplayNames, std::vector<cppstring>* pNames,
                                        std::vector<int32_t>* pKinds, std::vector<cppstring>* pDescriptions,
                                        std::vector<uint64_t>* pSourceIDs);

    static constexpr uint64_t kFirstChannel = 1;
    static constexpr uint64_t kLastChannel = 5;
    static constexpr int64_t kChannelTypeBuiltIn = 2;
    static constexpr int32_t kAutoIDBase = 104;

    cppstring m_sGPSSerialNumber;
    cppstring m_sGPSInformation;
};
