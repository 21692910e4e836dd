#pragma once

#include "Lumo/BLEPeripheral.h"
#include "Lumo/ZipWireless/ZWTempInterface.h"

#include <memory>

// While it lives a wireless temperature sensor is listed by the connection manager as a discovered peripheral
// and, when asked, paired with its interface, whose battery level the test sets.
class StSimulatedWirelessSensor
{
public:
    StSimulatedWirelessSensor(const cppstring& sIdentifier, const cppstring& sName, bool bPaired,
                              double fBatteryLevel);
    ~StSimulatedWirelessSensor();
    StSimulatedWirelessSensor(const StSimulatedWirelessSensor&) = delete;
    StSimulatedWirelessSensor& operator=(const StSimulatedWirelessSensor&) = delete;

private:
    std::shared_ptr<Lumo::BLEPeripheral> m_pPeripheral;
    std::shared_ptr<Lumo::ZWTempInterface> m_pInterface;
};
