#pragma once

#include "Lumo/HWInterfaceFactory.h"
#include "Lumo/ZipWireless/ZipWirelessInterface.h"
#include "Sensors/GSensorDDSRec.h"
#include "Sensors/ZUZESensorRecord.h"

#include <memory>

namespace Lumo
{
// The wireless link into which one of the analog sensors is plugged: it names the plugged sensor by its
// auto-ID, reads and writes the sensor's 128-byte memory in one piece, and reports raw voltages on the
// sensor's input range.
class ZWLinkInterface : public ZipWirelessInterface
{
public:
    static constexpr int kNoSensorProduct = 323;
    // Below it an advertised product number is the plugged sensor's auto-ID.
    static constexpr int kFirstNonSensorProduct = 257;

    explicit ZWLinkInterface(std::shared_ptr<BLEPeripheral> pPeripheral);
    ~ZWLinkInterface() override;

    HWInterfaceType Type() const override { return kHWInterfaceTypeZWLink; }
    cppstring UserDisplayableModelName() const override;
    // A record exists once the plugged sensor's memory was read whole.
    bool SupportsDDSRead(unsigned long nChannel) const override;
    GSensorDDSRec GetDDS(unsigned long nChannel) override;
    // Channel 1 only; any other channel writes nothing and never answers.
    void WriteDDS(unsigned long nChannel, const GSensorDDSRec& record,
                  std::function<void(LumoResult)> completion) override;
    bool ReportsRawVoltages() const override { return true; }
    void RegisterCharacteristics(std::shared_ptr<BLEPeripheral> pPeripheral, Checklist* pChecklist) override;
    uint8_t WriteEnableRec() const override;
    double AdjustCollectionDelta(double fSeconds) const override;
    void ProcessCollectedData(unsigned long nChannel, int16_t nRaw, uint64_t nTimestampMs) override;
    bool KeepSamplingWhenNotCollecting() const override { return true; }

    virtual bool DeviceHasRemovableSensors() const { return true; }
    virtual void SensorIDChanged();

    double ConvertADCStepsToMillivolts(unsigned long nChannel, int16_t nRaw) const;
    void StartDDSRead();
    void DDSReadFailed(const LumoResult& result);

    static HWInterfaceFactory* Factory();

private:
    bool IsTenVoltSensor() const;

    std::shared_ptr<BLECharacteristic> m_sensorIDCharacteristic;
    std::shared_ptr<BLECharacteristic> m_ddsSeekCharacteristic;
    std::shared_ptr<BLECharacteristic> m_ddsDataCharacteristic;
    std::unique_ptr<GSensorDDSRec> m_pDDSRecord;
    bool m_bReadInProgress = false;
    std::unique_ptr<ZUZESensorRecord> m_pAttachedSensor;
};
} // namespace Lumo
