#pragma once

#include "Platform/QGPS/QGPS.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <vector>

// GPS sensors behind our GPS library layer, installed while the object lives: each with a name, a system
// port, open and unplugged flags, a meta text naming its firmware with one of our two tags, the record it
// reports, and faults the test switches on. Records may be queued; the last one is repeated.
class GSimulatedQGPS : public QGPSBackend
{
public:
    struct SSensor
    {
        std::string m_sName;
        std::string m_sSystemPort;
        bool m_bOpen = false;
        bool m_bUnplugged = false;
        std::string m_sMeta;
        QGPS_POS_RECORD m_Record{};
        std::deque<QGPS_POS_RECORD> m_qRecords;
        // Faults.
        bool m_bNameFails = false;
        bool m_bPortFails = false;
        bool m_bOpenFails = false;
        bool m_bMetaFails = false;
        int32_t m_nPositionStatus = 0;
        // Calls seen.
        int m_nPositionReads = 0;
        int m_nClears = 0;
    };

    GSimulatedQGPS();
    ~GSimulatedQGPS() override;
    GSimulatedQGPS(const GSimulatedQGPS&) = delete;
    GSimulatedQGPS& operator=(const GSimulatedQGPS&) = delete;

    // A sensor with a fix at the position, a meta text with the first firmware tag and version 2.01.
    SSensor& Add(const std::string& sName, const std::string& sSystemPort);
    SSensor* Find(const std::string& sName);
    // Under the lock, for a sensor that a worker may be reading.
    template <typename TChange> void Change(const std::string& sName, TChange change)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        for (SSensor& sensor : m_Sensors)
            if (sensor.m_sName == sName)
                change(sensor);
    }
    int PositionReads(const std::string& sName);

    // A record with a fix: degrees and minutes with their hemispheres, metres, km/h, degrees.
    static QGPS_POS_RECORD Record(double fLatDegrees, double fLatMinutes, int32_t nLatHemisphere,
                                  double fLonDegrees, double fLonMinutes, int32_t nLonHemisphere,
                                  double fAltitude, double fSpeedKmh, double fDirection, double fError,
                                  int32_t nSatellites);

    bool ListDevices(std::vector<QGPS_DeviceRef>* pDevices) override;
    int32_t DeviceName(QGPS_DeviceRef pDevice, std::string* pName) override;
    bool IsOpen(QGPS_DeviceRef pDevice) override;
    bool IsUnplugged(QGPS_DeviceRef pDevice) override;
    int32_t SystemPort(QGPS_DeviceRef pDevice, std::string* pPort) override;
    QGPS_DeviceRef FindByName(const std::string& sName) override;
    int32_t Open(QGPS_DeviceRef pDevice) override;
    int32_t Close(QGPS_DeviceRef pDevice) override;
    int32_t ClearIO(QGPS_DeviceRef pDevice) override;
    int32_t Position(QGPS_DeviceRef pDevice, QGPS_POS_RECORD* pRecord, int32_t nTimeoutMs) override;
    int32_t Meta(QGPS_DeviceRef pDevice, std::string* pText) override;

    bool m_bListFails = false;

private:
    SSensor* Sensor(QGPS_DeviceRef pDevice);

    std::mutex m_Lock;
    // A list, so that references stay valid as sensors are added.
    std::list<SSensor> m_Sensors;
};
