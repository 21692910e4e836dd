/*
 * Answers the QGPS calls from a list of made-up sensors that the test adds and adjusts. A device
 * reference is simply the address of a sensor in m_Sensors, so sensors must keep their addresses
 * while references are in use. The backend calls that take a reference look it up through Sensor
 * under m_Lock, and treat an unknown one as a failed or unplugged device. The object is the QGPS
 * backend from construction to destruction.
 */
#include "Support/Simulated/GSimulatedQGPS.h"

#include "GPS/GMBLQGPSSource.h"

GSimulatedQGPS::GSimulatedQGPS()
{
    QGPS_SetBackend(this);
}

GSimulatedQGPS::~GSimulatedQGPS()
{
    QGPS_SetBackend(nullptr);
}

QGPS_POS_RECORD GSimulatedQGPS::Record(double fLatDegrees, double fLatMinutes, int32_t nLatHemisphere,
                                       double fLonDegrees, double fLonMinutes, int32_t nLonHemisphere,
                                       double fAltitude, double fSpeedKmh, double fDirection, double fError,
                                       int32_t nSatellites)
{
    // The braces zero the fields that are not set below.
    QGPS_POS_RECORD record{};
    record.m_fLatitudeDegrees = fLatDegrees;
    record.m_fLatitudeMinutes = fLatMinutes;
    record.m_nLatitudeHemisphere = nLatHemisphere;
    record.m_fLongitudeDegrees = fLonDegrees;
    record.m_fLongitudeMinutes = fLonMinutes;
    record.m_nLongitudeHemisphere = nLonHemisphere;
    record.m_fAltitude = fAltitude;
    record.m_nFix = 1;
    record.m_fHorizontalError = fError;
    // The one error value given fills both error fields.
    record.m_fSecondError = fError;
    record.m_fSpeed = fSpeedKmh;
    record.m_fDirection = fDirection;
    record.m_nSatellites = nSatellites;
    return record;
}

// The lock is released on return, so change the sensor through the reference before another thread
// starts using it.
GSimulatedQGPS::SSensor& GSimulatedQGPS::Add(const std::string& sName, const std::string& sSystemPort)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    SSensor& sensor = m_Sensors.emplace_back();
    sensor.m_sName = sName;
    sensor.m_sSystemPort = sSystemPort;
    // The tag is the source's own constant, so this text follows if the constant changes.
    sensor.m_sMeta = std::string("Model GPS-S; ") + GMBLQGPSSource::kFirmwareTag1 + " 2.01; Serial 0042";
    // The default position is 44 degrees 58.5 minutes by 93 degrees 15 minutes, or 44.975 by 93.25
    // in decimal degrees.
    sensor.m_Record = Record(44, 58.5, 0, 93, 15, 1, 250, 18, 90, 4, 7);
    return sensor;
}

GSimulatedQGPS::SSensor* GSimulatedQGPS::Find(const std::string& sName)
{
    // Finds unplugged sensors too, unlike FindByName, so a test can plug one back in.
    std::lock_guard<std::mutex> lock(m_Lock);
    for (SSensor& sensor : m_Sensors)
        if (sensor.m_sName == sName)
            return &sensor;
    return nullptr;
}

int GSimulatedQGPS::PositionReads(const std::string& sName)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const SSensor& sensor : m_Sensors)
        if (sensor.m_sName == sName)
            return sensor.m_nPositionReads;
    return 0;
}

// Callers must already hold m_Lock. The reference is only compared, never followed, so a stale or
// foreign pointer gives null.
GSimulatedQGPS::SSensor* GSimulatedQGPS::Sensor(QGPS_DeviceRef pDevice)
{
    for (SSensor& sensor : m_Sensors)
        if (&sensor == pDevice)
            return &sensor;
    return nullptr;
}

bool GSimulatedQGPS::ListDevices(std::vector<QGPS_DeviceRef>* pDevices)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_bListFails)
        return false;
    // Unplugged sensors are listed as well, and the references are added after whatever the vector
    // already holds.
    for (SSensor& sensor : m_Sensors)
        pDevices->push_back(&sensor);
    return true;
}

int32_t GSimulatedQGPS::DeviceName(QGPS_DeviceRef pDevice, std::string* pName)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    SSensor* pSensor = Sensor(pDevice);
    // On failure the caller's string is left as it was.
    if (pSensor == nullptr || pSensor->m_bNameFails)
        return 3;
    *pName = pSensor->m_sName;
    return 0;
}

bool GSimulatedQGPS::IsOpen(QGPS_DeviceRef pDevice)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    SSensor* pSensor = Sensor(pDevice);
    return pSensor != nullptr && pSensor->m_bOpen;
}

bool GSimulatedQGPS::IsUnplugged(QGPS_DeviceRef pDevice)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    SSensor* pSensor = Sensor(pDevice);
    // A reference that matches no sensor counts as unplugged.
    return pSensor == nullptr || pSensor->m_bUnplugged;
}

int32_t GSimulatedQGPS::SystemPort(QGPS_DeviceRef pDevice, std::string* pPort)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    SSensor* pSensor = Sensor(pDevice);
    if (pSensor == nullptr || pSensor->m_bPortFails)
        return 5;
    *pPort = pSensor->m_sSystemPort;
    return 0;
}

QGPS_DeviceRef GSimulatedQGPS::FindByName(const std::string& sName)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (SSensor& sensor : m_Sensors)
        if (sensor.m_sName == sName && !sensor.m_bUnplugged)
            return &sensor;
    return nullptr;
}

int32_t GSimulatedQGPS::Open(QGPS_DeviceRef pDevice)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    SSensor* pSensor = Sensor(pDevice);
    // A refused open leaves m_bOpen unchanged, and opening an open sensor again succeeds.
    if (pSensor == nullptr || pSensor->m_bOpenFails || pSensor->m_bUnplugged)
        return 7;
    pSensor->m_bOpen = true;
    return 0;
}

int32_t GSimulatedQGPS::Close(QGPS_DeviceRef pDevice)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    SSensor* pSensor = Sensor(pDevice);
    // Closing works on an unplugged sensor too; only an unknown one is refused.
    if (pSensor == nullptr)
        return 7;
    pSensor->m_bOpen = false;
    return 0;
}

int32_t GSimulatedQGPS::ClearIO(QGPS_DeviceRef pDevice)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    SSensor* pSensor = Sensor(pDevice);
    if (pSensor == nullptr || pSensor->m_bUnplugged)
        return 7;
    ++pSensor->m_nClears;
    return 0;
}

int32_t GSimulatedQGPS::Position(QGPS_DeviceRef pDevice, QGPS_POS_RECORD* pRecord, int32_t /*nTimeoutMs*/)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    SSensor* pSensor = Sensor(pDevice);
    if (pSensor == nullptr || pSensor->m_bUnplugged)
        return 9;
    // Counted before the status check, so reads that fail by status are included but those of an
    // unplugged sensor are not.
    ++pSensor->m_nPositionReads;
    // Returns before the queue is touched, so the next record is kept for the first read that
    // succeeds.
    if (pSensor->m_nPositionStatus != 0)
        return pSensor->m_nPositionStatus;
    if (!pSensor->m_qRecords.empty())
    {
        // The record taken becomes the current one and repeats once the queue is empty: with A and
        // B queued, reads give A, B, B.
        pSensor->m_Record = pSensor->m_qRecords.front();
        pSensor->m_qRecords.pop_front();
    }
    *pRecord = pSensor->m_Record;
    return 0;
}

int32_t GSimulatedQGPS::Meta(QGPS_DeviceRef pDevice, std::string* pText)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    SSensor* pSensor = Sensor(pDevice);
    // Being unplugged does not matter here; only m_bMetaFails or an unknown reference makes the
    // call fail.
    if (pSensor == nullptr || pSensor->m_bMetaFails)
        return 11;
    *pText = pSensor->m_sMeta;
    return 0;
}
