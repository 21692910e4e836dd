#pragma once

#include "Lumo/BLEAdvertisementPacketData.h"
#include "Lumo/BluetoothSmartInterface.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Lumo
{
// The protocol that every wireless sensor of the family speaks: a reading that notifies 10-byte samples
// (signed 16-bit raw value, unsigned 64-bit milliseconds), a one-byte enable record, a four-byte period in
// milliseconds, an optional 20-byte name and two optional LEDs to blink the device, and the battery level.
// The concrete families add their characteristics, the sample conversion and advertisement recognition.
class ZipWirelessInterface : public BluetoothSmartInterface
{
public:
    // The family's advertisements carry 15 bytes of manufacturer data: a reading at 2-3, the product
    // number at 12-13, both little-endian.
    static constexpr size_t kAdvertLength = 15;
    static constexpr size_t kAdvertReadingOffset = 2;
    static constexpr size_t kAdvertProductOffset = 12;
    static constexpr size_t kNameRecordLength = 20;
    static constexpr size_t kReadingLength = 10;

    explicit ZipWirelessInterface(std::shared_ptr<BLEPeripheral> pPeripheral);
    ~ZipWirelessInterface() override;

    // The 16-bit little-endian word at that offset of the manufacturer data; false when the data is
    // missing or too short to hold it.
    static bool AdvertWord(const BLEAdvertisementPacketData& advertisement, size_t nOffset, uint16_t* pWord);
    static size_t AdvertLength(const BLEAdvertisementPacketData& advertisement);

    void RegisterCharacteristics(std::shared_ptr<BLEPeripheral> pPeripheral, Checklist* pChecklist) override;
    // 19 once the name characteristic was found; 0: the name cannot be changed.
    unsigned long CustomizedUserDisplayableNameMaxLength() const override;
    void SetCustomizedUserDisplayableName(const std::string& utf8Name) override;
    void PrepareToStartCollecting(double periodSeconds) override;
    void StartCollecting(double periodSeconds) override;
    void StopCollecting() override;
    bool SupportsIdentify() const override;
    // The completion, when given, runs 4.5 s later; a later Identify takes its place.
    void Identify(std::function<void()> completion) override;

    virtual BLECharacteristicKey ReadingUUID() const;
    virtual BLECharacteristicKey EnableUUID() const;
    virtual BLECharacteristicKey PeriodUUID() const;
    virtual BLECharacteristicKey NameUUID() const;
    virtual BLECharacteristicKey Led1UUID() const;
    virtual BLECharacteristicKey Led2UUID() const;
    virtual BLECharacteristicKey BatteryUUID() const;
    virtual uint8_t WriteEnableRec() const { return 1; }
    // The period the device can use for the one asked for.
    virtual double AdjustCollectionDelta(double fSeconds) const { return fSeconds; }
    // Converts one sample and tells the clients; every family has its own.
    virtual void ProcessCollectedData(unsigned long nChannel, int16_t nRaw, uint64_t nTimestampMs) = 0;
    virtual bool KeepSamplingWhenNotCollecting() const { return false; }

protected:
    void SendBeginEvent(double fPeriodSeconds);
    void SendEndEvent();
    void SendCalibratedValue(unsigned long nChannel, double fValue, double fSeconds);
    void SendRawVoltage(unsigned long nChannel, double fVolts, double fSeconds);
    void SendCommunicationFault(const LumoResult& result);
    // A request whose discovery failure ends the sequence, and whose characteristic checks its item off.
    void RegisterMandatory(const std::shared_ptr<BLEPeripheral>& pPeripheral, Checklist* pChecklist,
                           const BLECharacteristicKey& key,
                           std::shared_ptr<BLECharacteristic> ZipWirelessInterface::*pStore);

    std::shared_ptr<BLECharacteristic> m_readingCharacteristic;
    std::shared_ptr<BLECharacteristic> m_enableCharacteristic;
    std::shared_ptr<BLECharacteristic> m_periodCharacteristic;
    std::shared_ptr<BLECharacteristic> m_nameCharacteristic;
    std::shared_ptr<BLECharacteristic> m_led1Characteristic;
    std::shared_ptr<BLECharacteristic> m_led2Characteristic;
    std::shared_ptr<BLECharacteristic> m_batteryCharacteristic;
    std::function<void()> m_identifyCompletion;

private:
    void RegisterOptional(const std::shared_ptr<BLEPeripheral>& pPeripheral, const BLECharacteristicKey& key,
                          std::shared_ptr<BLECharacteristic> ZipWirelessInterface::*pStore,
                          const wchar_t* pMissing);
    // pSelf is this interface, held for the reading and lent to the clients.
    void SampleArrived(const std::shared_ptr<HWInterface>& pSelf);
    // The hold of the reading on its way, else null.
    const std::shared_ptr<HWInterface>* m_pLentSelf = nullptr;
    void WritePeriod(uint32_t nMilliseconds);
    void WriteEnable(uint8_t nEnable);
};
} // namespace Lumo
