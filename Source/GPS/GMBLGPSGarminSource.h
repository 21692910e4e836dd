#pragma once

#include "GPS/GMBLGPSCore.h"
#include "GPS/GMBLGPSSource.h"

#include <memory>
#include <mutex>
#include <vector>

// A GPS receiver on a serial port or on the Garmin USB connection. It forwards its device work to one
// protocol engine: the Garmin engine after a successful connection test, the NMEA engine when one is
// installed, and the plain engine without a receiver.
class GMBLGPSGarminSource : public GMBLGPSSource
{
public:
    explicit GMBLGPSGarminSource(GStdObject* pParent);
    ~GMBLGPSGarminSource() override;

    int64_t InitDevice(GPortRef* pPortRef) override;
    int64_t RUDTestConnection() override;
    void RUDCreateCollectHandler() override;
    void AddOfflineSensors() override;
    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    bool IsRemoteRetrievalCapable() override { return true; }
    void DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns, cppstring* pStatus) override;
    bool IsAbleToEraseRemoteData() override;
    void ConfigureSerialDevice(GDeviceIO* pDevice) override;
    void CheckRemoteDataAvailable() override;

    void ClearLastRecord() override {}
    // Reads a position into the last record.
    bool FetchDataFromDevice() override;
    double GetLastLatitude() const override { return LastRecord().m_fLatitude; }
    double GetLastLongitude() const override { return LastRecord().m_fLongitude; }
    double GetLastAltitude() const override { return LastRecord().m_fAltitude; }
    double GetLastSpeed() const override { return LastRecord().m_fSpeed; }
    double GetLastDirection() const override { return LastRecord().m_fDirection; }
    double GetHorizontalError() const override { return LastRecord().m_fHorizontalError; }
    // A copy of the last record: the worker writes it while the live-readout bar reads the accuracy.
    SGPSLocation LastRecord() const;
    void SetLastRecord(const SGPSLocation& record);

    GMBLGPSCore* GPSCore() const;
    void SetCore(GMBLGPSCore* pCore);
    void SetCoreGarmin();
    void SetCoreNMEA();
    void SetCoreNULL();
    // The engine's reading; a receiver lost while collecting stops the collection and the source goes.
    int64_t UpdateLocation(SGPSLocation* pLocation, bool bWait);
    void GPSStartCollect();
    void StartGPSLiveReadouts();
    void StopGPSLiveReadouts();

    // The serial ports and Garmin USB receivers that no source uses.
    static void GetUnusedPorts(bool bDisplayNames, std::vector<cppstring>* pNames, std::vector<int32_t>* pKinds);

    cppstring m_sReceiverDescription;

private:
    SGPSLocation m_LastRecord;
    mutable std::mutex m_RecordLock;
    std::unique_ptr<GMBLGPSCore> m_pCore;
};
