#pragma once

#include "Base/GQBXLockedObject.h"
#include "Collection/ZIDICollectHandler.h"
#include "Lumo/HWInterface.h"

#include <memory>
#include <utility>
#include <vector>

class GBluetoothSmartDeviceIO;
class ZIDIBluetoothSmartSource;

// Collects from a wireless sensor. The kit pushes each sample to the handler, which only buffers it; the
// retrieval thread turns the buffer into points. A run starts at the first of two readings one sample
// interval apart, since the device may still deliver readings from before the run.
class ZIDIBluetoothSmartCollectHandler : public ZIDICollectHandler, public Lumo::HWInterfaceClientProtocol
{
public:
    using Readings = std::vector<std::pair<double, double>>;

    explicit ZIDIBluetoothSmartCollectHandler(ZIDIBluetoothSmartSource* pSource);
    ~ZIDIBluetoothSmartCollectHandler() override;

    int64_t PrepareForStart() override;
    void StartCollection() override;
    void StopCollection() override;
    void StartLiveReadouts() override;
    void StopLiveReadouts() override;
    int64_t DoRetrieveData() override;
    bool IsUsingPCClock() override { return true; }

    void DidReadRawVoltage(const std::shared_ptr<Lumo::HWInterface>& pInterface, unsigned long nChannel,
                           double fVolts, double fSeconds) override;
    void DidReadCalibratedUnitValue(const std::shared_ptr<Lumo::HWInterface>& pInterface,
                                    unsigned long nChannel, double fValue, double fSeconds) override;

    ZIDIBluetoothSmartSource* Source() const;
    GBluetoothSmartDeviceIO* Device() const;
    std::shared_ptr<Lumo::HWInterface> Interface() const;

    // Turns a batch of readings, in arrival order, into flat (time, value) points, aligning the run's start.
    void ConvertReadings(const Readings& vReadings, ZIDISensor* pSensor, std::vector<double>* pvPoints);

    static constexpr double kLiveReadoutPeriod = 0.6;
    static constexpr int kAppendTimeoutMs = 25;
    static constexpr double kAlignTolerance = 0.001;
    static constexpr double kAlignGapLimit = 5.0;

    // The run's device-time origin and the reading held while aligning; -1 marks "none".
    double m_fTimeOrigin = -1.0;
    double m_fHeldTime = 0.0;
    double m_fHeldValue = 0.0;
    GQBXLockedObject<Readings> m_Readings;
    // The worker's side of the buffer: it trades places with the shared one, so that the readings are
    // converted outside the lock and the main thread's appends never wait on that work.
    Readings m_vTakenReadings;

private:
    void Append(double fSeconds, double fValue);
    double SampleInterval() const;
};
