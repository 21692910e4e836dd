#pragma once

// The kit's central on a radio over an org.bluez of our own: the radio in place while the test lives, and
// the wireless temperature sensor as BlueZ lists it.
#include "Lumo/LumoIdentifiers.h"
#include "Platform/Lumo/BLECentralLinux.h"
#include "Platform/Lumo/GBlueZRadio.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/FakeBlueZ.h"

#include <functional>
#include <string>
#include <vector>

inline Lumo::BLECentralLinux* LinuxCentral()
{
    return Lumo::BLECentralLinux::SharedLinuxCentral();
}

inline std::string UTF8(const cppstring& s)
{
    return std::string(s.begin(), s.end());
}

// Runs the main loop until the condition holds, for at most 10 s.
inline bool Until(const std::function<bool()>& condition)
{
    return GRunLoop::Main().RunUntil(condition, 10000);
}

// The radio in place of the central's while the test lives.
class StRadioInPlace
{
public:
    explicit StRadioInPlace(const std::string& sAddress) : m_Radio(sAddress)
    {
        Lumo::BLECentralLinux::SetBackend(&m_Radio);
    }
    ~StRadioInPlace()
    {
        LinuxCentral()->StopScanning();
        for (const auto& pPeripheral : LinuxCentral()->DiscoveredPeripherals())
            LinuxCentral()->UnadmitPeripheral(pPeripheral);
        Lumo::BLECentralLinux::SetBackend(nullptr);
    }
    StRadioInPlace(const StRadioInPlace&) = delete;
    StRadioInPlace& operator=(const StRadioInPlace&) = delete;
    GBlueZRadio m_Radio;
};

inline FakeBlueZ::SDevice TemperatureSensor()
{
    FakeBlueZ::SDevice device;
    device.m_sAddress = "C0:FF:EE:00:00:01";
    device.m_sName = "Temp 1";
    device.m_sAlias = "My renamed sensor";
    // The kit's product number lands at bytes 12-13 once the company identifier goes in front.
    std::vector<uint8_t> vBytes(13, 0);
    vBytes[10] = 319 & 0xFF;
    vBytes[11] = 319 >> 8;
    device.m_Manufacturer[0x1234] = vBytes;
    device.m_vUUIDs = {"0000180F-0000-1000-8000-00805F9B34FB", "D70EE23F-541E-4595-A983-A448D7BAF526"};
    const auto Kit = [](const Lumo::BLECharacteristicKey& key, int n)
    { return UTF8(n == 0 ? key.first : key.second); };
    device.m_vServices = {
        {"0000180f-0000-1000-8000-00805f9b34fb", {{"00002A19-0000-1000-8000-00805F9B34FB", {"read"}, {87}}}},
        {Kit(Lumo::kZWTempMeasurementReadingCharacteristic, 0),
         {{Kit(Lumo::kZWTempMeasurementReadingCharacteristic, 1), {"read", "notify"}, {0x00, 0x0B}},
          {Kit(Lumo::kZWTempMeasurementEnableCharacteristic, 1), {"read", "write"}, {0}},
          {Kit(Lumo::kZWTempMeasurementPeriodCharacteristic, 1), {"write-without-response"}, {}}}}};
    return device;
}
