#pragma once

#include "Base/QBXTypes.h"
#include "Lumo/BLEAdvertisementPacketData.h"
#include "Platform/Lumo/BLERadioBackend.h"

#include <cstdint>
#include <vector>

// While it lives the kit's central has a Bluetooth LE radio that the test plays: it is switched on, the
// test makes sensors advertise and answers connects. Going, it leaves the central and the connection
// manager as it found them: nothing scanning, listed, paired or registered.
class StSimulatedBLERadio : public BLERadioBackend
{
public:
    StSimulatedBLERadio();
    ~StSimulatedBLERadio() override;
    StSimulatedBLERadio(const StSimulatedBLERadio&) = delete;
    StSimulatedBLERadio& operator=(const StSimulatedBLERadio&) = delete;

    bool Available() override { return m_bOn; }
    void StartScan() override { ++m_nScanStarts; }
    void StopScan() override { ++m_nScanStops; }
    void Connect(const cppstring& sIdentifier) override { m_vConnects.push_back(sIdentifier); }
    void Disconnect(const cppstring& sIdentifier) override { m_vDisconnects.push_back(sIdentifier); }

    // One advertisement; heard only while the central scans.
    void Advertise(const cppstring& sIdentifier, const cppstring& sName,
                   const Lumo::BLEAdvertisementPacketData& packet);
    // The radio's answer to the last connect of that peripheral.
    void AnswerConnect(const cppstring& sIdentifier, bool bConnected);

    // A wireless temperature sensor's advertisement: 15 bytes, the temperature at bytes 2-3 (1/128 °C),
    // the product number at bytes 12-13.
    static Lumo::BLEAdvertisementPacketData TemperatureAdvert(double fCelsius, uint16_t nProduct = 319);

    bool m_bOn = true;
    int m_nScanStarts = 0;
    int m_nScanStops = 0;
    std::vector<cppstring> m_vConnects;
    std::vector<cppstring> m_vDisconnects;
};
