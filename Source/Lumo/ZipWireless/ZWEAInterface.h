#pragma once

#include "Base/QBXDate.h"
#include "Lumo/HWInterfaceFactory.h"
#include "Lumo/ZipWireless/ZipWirelessInterface.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Lumo
{
// The calibration record the electrode amplifier keeps, 12 bytes little-endian: the intercept in pH
// times 4096 and the slope in pH per ADC step times 65536 (both signed 16-bit, truncated toward zero),
// then the calibration time in milliseconds since 1970.
struct QBX_ZW_PHCalibrationRec
{
    uint8_t m_bytes[12] = {};
};

// The electrode amplifier: a pH electrode, or any electrode read in millivolts. The device remembers the
// mode in a status word (bit 2 set: millivolts) and keeps the pH calibration as a record that the program
// reads at connection, and writes when the user calibrates or restores the factory calibration.
class ZWEAInterface : public ZipWirelessInterface
{
public:
    static constexpr int kMillivoltProduct = 320;
    static constexpr int kPHProduct = 321;
    static constexpr uint16_t kMillivoltModeBit = 0x0004;
    static constexpr double kMillivoltsPerStep = 0.0625 * 1.025390625;
    // Steps per millivolt: converts slopes between pH per step and pH per millivolt.
    static constexpr double AdcToMillivoltsSlopeFactor = 1.0 / kMillivoltsPerStep;
    static constexpr double kFactorySlope = -72.0 / 65536.0;
    static constexpr double kFactoryIntercept = 7.0;

    explicit ZWEAInterface(std::shared_ptr<BLEPeripheral> pPeripheral);
    ~ZWEAInterface() override;

    HWInterfaceType Type() const override;
    cppstring UserDisplayableModelName() const override;
    bool SupportsSelectionUI() const override { return true; }
    cppstring SelectionUIUserDisplayableDescription() const override;
    // Millivolts, then pH.
    std::vector<cppstring> SelectionUISelections() const override;
    unsigned long SelectionUICurrentSelectionIndex() const override;
    void SelectionUIUserDidSelectIndex(unsigned long nIndex) override;
    double AdjustCollectionDelta(double fSeconds) const override;
    void RegisterCharacteristics(std::shared_ptr<BLEPeripheral> pPeripheral, Checklist* pChecklist) override;
    void ProcessCollectedData(unsigned long nChannel, int16_t nRaw, uint64_t nTimestampMs) override;

    // The calibration time; 0 for the factory calibration.
    static QBXDate DecodeAdcTopHCalibration(const QBX_ZW_PHCalibrationRec& record, double* pSlope,
                                            double* pIntercept);
    static void EncodeAdcTopHCalibration(QBX_ZW_PHCalibrationRec* pRecord, double fSlope, double fIntercept,
                                         const QBXDate& date);
    // Both take the values the device will store.
    static void RoundTripADCToPHCalibration(double* pSlope, double* pIntercept);
    // Taken when the device has it; the completion hears the write's result either way.
    void SaveADCToPHCalibration(double fSlope, double fIntercept, std::function<void(LumoResult)> completion);
    void RestoreFactoryCalibration(bool bUnused, std::function<void(LumoResult)> completion);

    double Slope() const { return m_fSlope; }
    double Intercept() const { return m_fIntercept; }
    const QBXDate& CalibrationDate() const { return m_calibrationDate; }
    static HWInterfaceFactory* Factory();

private:
    bool IsMillivoltMode() const { return (m_nStatusWord & kMillivoltModeBit) != 0; }
    void EnterChannelSensor();
    void WriteCalibration(const QBX_ZW_PHCalibrationRec& record, double fSlope, double fIntercept,
                          const QBXDate& date, std::function<void(LumoResult)> completion);

    double m_fSlope = 1.0;
    double m_fIntercept = 0.0;
    QBXDate m_calibrationDate;
    std::shared_ptr<BLECharacteristic> m_pHCalibrationCharacteristic;
    std::shared_ptr<BLECharacteristic> m_statusCharacteristic;
    uint16_t m_nStatusWord = 0;
};
} // namespace Lumo
