#pragma once

#include "GPS/GMBLGPSSource.h"
#include "Platform/QGPS/QGPS.h"

#include <mutex>
#include <set>
#include <vector>

// The maker's GPS sensor, reached through the GPS library: one position record at a time, whose fields
// the five channels answer from. A record without a fix, a failed read and a missing device answer NaN.
// Attached sensors become known through the device poll's plug messages (329, 330).
class GMBLQGPSSource : public GMBLGPSSource
{
public:
    explicit GMBLQGPSSource(GStdObject* pParent);
    ~GMBLQGPSSource() override;

    // 331 (treat as unplugged) sends 330 with the source's port and answers 1.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    int64_t InitDevice(GPortRef* pPortRef) override;
    // Reads the information text and firmware version; always 0.
    int64_t RUDTestConnection() override;
    void RUDCreateCollectHandler() override;
    void AddOfflineSensors() override;

    void ClearLastRecord() override;
    bool FetchDataFromDevice() override;
    double GetLastLatitude() const override;
    double GetLastLongitude() const override;
    double GetLastAltitude() const override { return Record().m_fAltitude; }
    // Kilometres per hour to metres per second.
    double GetLastSpeed() const override { return Record().m_fSpeed / 3600.0 * 1000.0; }
    double GetLastDirection() const override { return Record().m_fDirection; }
    double GetHorizontalError() const override { return Record().m_fHorizontalError; }
    int32_t GetNumberOfSatellites() const override { return Record().m_nSatellites; }
    // A copy of the last record: the worker writes it while the window reads it.
    QGPS_POS_RECORD Record() const;

    // The names of the listed devices not yet open (kind 18 each); every listed port into the set.
    static void GetUnusedPorts(bool bDisplayNames, std::vector<cppstring>* pNames, std::vector<int32_t>* pKinds,
                               std::set<cppstring>* pSystemPorts);
    static std::vector<cppstring> GetAllDevices();
    static std::vector<GPortRef> GetAvailablePorts();
    // Announces the sensors that came (329) and went (330) since the last poll, on the main thread.
    static void PollForNewDevices();

    // The firmware tags the sensor's information text names its firmware with.
    static constexpr char kFirmwareTag1[] = "FIRMWARE";
    static constexpr char kFirmwareTag2[] = "FWREV";
    static constexpr uint32_t kVendorID = 0x1546;
    static constexpr uint32_t kProductID = 0x01A4;
    static constexpr int32_t kNameBufferSize = 100;
    static constexpr GMsg::EMessage kTreatAsUnplugged = static_cast<GMsg::EMessage>(331);

    QGPS_POS_RECORD m_LastRecord{};
    mutable std::mutex m_RecordLock;
    // The device names of the last poll; the acquisition manager's scan empties it. Main thread only.
    static std::vector<cppstring> sDeviceNameSnapshot;
};
