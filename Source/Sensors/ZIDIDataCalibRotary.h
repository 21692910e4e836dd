#pragma once

#include "Sensors/ZIDIDataCalibration.h"

#include <atomic>

// Rotary motion: encoder counts to an angle or a distance. The first reading after a reset reads 0 (it
// becomes the base), and with a wrap period an angle stays within one turn. K0 is counts per revolution,
// K1 the diameter for distances, K2 the wrap period. Built for a sensor, it follows the sensor's x4 mode
// and encoder-cart kind, and a linear encoder puts its sensor into x4 mode.
class ZIDIDataCalibRotary : public ZIDIDataCalibration
{
public:
    // The encoder cart's value when it has no reading.
    static constexpr double kfEncoderCartNoReading = 65535.0;

    ZIDIDataCalibRotary(const ZUZECalibrationRecord& calibrationRecord, ZIDISensor* pSensor);

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    double UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse, double fOffset) override;
    void StartDataCollection(ZIDISensor* pSensor) override;
    double ZeroCalibration(double fReading, bool bReverse) override;
    bool IsZeroCoefficientValueOK(uint64_t nCoefficient) override;
    // K0 always; K1 only for distance calibrations; nothing after it.
    bool IsCalibrationCoefficientDisplayable(uint64_t nCoefficient) override;
    uint64_t GetParamLabelID() override;
    uint64_t GetParamTextID() override;

    // Units per count for the sensor's x4 mode, from the record's ID name.
    void CalculateConversion(bool bX4);

    double GetBase() const { return m_fBase.load(std::memory_order_relaxed); }
    double GetConversionFactor() const { return m_fConversionFactor; }
    double GetWrapPeriod() const { return m_fWrapPeriod; }
    bool IsResetPending() const { return m_bResetPending.load(std::memory_order_relaxed); }
    bool IsEncoderCart() const { return m_bEncoderCart; }

private:
    // A collect thread reads and moves the base while the main thread zeroes: both are atomic.
    std::atomic<double> m_fBase{0.0};
    double m_fConversionFactor = 0.0;
    std::atomic<bool> m_bResetPending{false};
    double m_fWrapPeriod = 0.0;
    bool m_bEncoderCart = false;
};
