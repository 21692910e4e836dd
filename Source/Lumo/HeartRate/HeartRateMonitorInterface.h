#pragma once

#include "Lumo/BluetoothSmartInterface.h"
#include "Lumo/HWInterfaceFactory.h"

#include <array>
#include <memory>

namespace Lumo
{
// A standard Bluetooth LE heart-rate strap as a one-value sensor: it subscribes to the strap's
// measurements and reports beats per minute smoothed over the last five readings taken with skin contact.
class HeartRateMonitorInterface : public BluetoothSmartInterface
{
public:
    static constexpr int kSensorID = 322;
    static constexpr int kRingSize = 5;

    explicit HeartRateMonitorInterface(std::shared_ptr<BLEPeripheral> pPeripheral);
    ~HeartRateMonitorInterface() override;

    HWInterfaceType Type() const override { return kHWInterfaceTypePolarHeartRate; }
    cppstring UserDisplayableModelName() const override;
    // The period is not used: the strap sends as it beats.
    void StartCollecting(double periodSeconds) override;
    void PrepareToStartCollecting(double) override {}
    void StopCollecting() override;
    bool IsCollecting() override { return m_bHeartRateCollecting; }
    void RegisterCharacteristics(std::shared_ptr<BLEPeripheral> pPeripheral, Checklist* pChecklist) override;

    static HWInterfaceFactory* Factory();

private:
    void MeasurementArrived();

    std::shared_ptr<BLECharacteristic> m_heartRateCharacteristic;
    bool m_bHeartRateCollecting = false;
    // Made at the first accepted reading; slots not yet written hold NaN. It survives stop and start.
    std::unique_ptr<std::array<float, kRingSize>> m_pRecentRates;
    int m_recentRateIndex = 0;
};
} // namespace Lumo
