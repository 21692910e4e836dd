#pragma once

#include "Base/QBXTypes.h"
#include "Lumo/BLEAdvertisementPacketData.h"
#include "Support/Simulated/StSimulatedBLERadio.h"

#include <cstdint>
#include <memory>
#include <vector>

class GQBXFunctionTimer;

// A wireless device of the simulated radio, one of four profiles: its advert, battery, device information
// and GATT table. The family's sensors stream their raw samples in turn (10-byte readings stamped in
// milliseconds) at the period last written, from a non-zero enable until a zero one. Faults come from the
// radio's fault sets, from values the test sets, and from characteristics it removes. Lives inside the
// radio's life; going, it takes its table with it.
class StSimulatedWirelessDevice
{
public:
    enum EProfile
    {
        kTemperatureSensor,
        // A link with plugged sensors: sensor-ID notifications and the plugged sensor's 128-byte memory.
        kLink,
        // An electrode amplifier with a status word and a calibration record.
        kElectrodeAmplifier,
        kHeartRateStrap,
    };

    StSimulatedWirelessDevice(StSimulatedBLERadio& radio, EProfile eProfile, cppstring sIdentifier,
                              cppstring sName);
    ~StSimulatedWirelessDevice();
    StSimulatedWirelessDevice(const StSimulatedWirelessDevice&) = delete;
    StSimulatedWirelessDevice& operator=(const StSimulatedWirelessDevice&) = delete;

    Lumo::BLEAdvertisementPacketData Advert() const;
    // One advert now.
    void Advertise();
    // The characteristic's entry in the table (made when missing).
    StSimulatedBLERadio::SCharacteristic& At(const Lumo::BLECharacteristicKey& key);
    void Remove(const Lumo::BLECharacteristicKey& key);
    // Link: a sensor goes in (0: out); the sensor-ID characteristic notifies it.
    void PlugSensor(uint16_t nAutoID, std::vector<uint8_t> vMemory);
    // Heart-rate strap: one measurement notification.
    void Beat(std::vector<uint8_t> vMeasurement);

    const cppstring m_sIdentifier;
    const cppstring m_sName;
    const EProfile m_eProfile;
    // The advert's 16-bit reading and product number.
    int16_t m_nAdvertReading = 0;
    uint16_t m_nProduct = 0;
    // Streamed in turn, the last one again once they run out.
    std::vector<int16_t> m_vRawSamples{0};
    int m_nPeriodMs = 1000;
    int m_nNotifications = 0;

private:
    void StartStreaming();
    Lumo::BLECharacteristicKey ReadingKey() const;

    StSimulatedBLERadio& m_Radio;
    std::unique_ptr<GQBXFunctionTimer> m_pStream;
    size_t m_nNext = 0;
    uint64_t m_nStampMs = 0;
};
