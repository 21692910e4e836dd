#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A simulated unit of the one-channel family behind the ZipIO layer: it answers the family's commands,
// keeps its status, LED, IDs and 128-byte record, and fills its raw queue at its period on its clock.
class ZipIOSimulatedUnit
{
public:
    enum EFault
    {
        kFaultNone,
        kFaultSilent,    // commands get no answer
        kFaultBabbling,  // answers come back longer than asked, with noise
        kFaultVanished,  // every call fails
        kFaultTruncated, // answers lose their last byte
    };

    // Products 3 (interface), 2 (temperature probe), 4 (motion detector), 7 (gas chromatograph).
    explicit ZipIOSimulatedUnit(uint32_t nProductID);

    // Milliseconds; the system's event clock unless a test gives its own.
    using Clock = std::function<int64_t()>;
    void SetClock(Clock clock);
    // The raw value of measurement n of a run.
    void SetSignal(std::function<int32_t(uint64_t nSample)> signal);
    // In its place, the raw value at a time of the clock (seconds) for measurement n, so that a signal
    // runs on across runs and periods.
    using TimedSignal = std::function<int32_t(double fSeconds, uint64_t nSample)>;
    void SetTimedSignal(TimedSignal signal);
    void SetFault(EFault eFault);
    void SetStatus(const std::array<uint8_t, 5>& status);
    void SetDeviceID(const std::array<uint8_t, 6>& id);
    void SetAutoID(int32_t nAutoID);
    void SetRecord(const std::array<uint8_t, 128>& record);
    // The motion detector: the run stored in it, and the count after which a live run stops by itself.
    void SetStoredRun(const std::vector<int32_t>& vRun, uint8_t nSignature);
    void SetTrigger(uint64_t nPoints);
    // The points of the stored run the detector was last armed for; 0 when it is not armed.
    uint64_t ArmedPoints() const;

    // The chromatograph: a program written with "GETRDY" heats the oven, which is ready this long later on
    // the unit's clock; "Run" or "RUN" runs it and "STOP" stops it. Its record shows the state text, the
    // oven temperature and the pressure as they are when it is read.
    void SetReadyAfterMs(int64_t nMs);
    // Reads and writes of the record fail while set, the rest goes on.
    void SetRecordFault(bool bFault);
    bool RecordFault() const;
    // The record as the host writes it: the chromatograph takes the command in it.
    void HostWritesRecord(const std::array<uint8_t, 128>& record);

    uint32_t ProductID() const { return m_nProductID; }
    double TickSeconds() const;
    std::array<uint8_t, 2> LED() const;
    std::array<uint8_t, 128> Record() const;
    std::vector<uint8_t> CommandsReceived() const;
    bool IsRunning() const;
    uint8_t AnalogInput() const;

    // Called by the layer.
    bool Answer(uint8_t nCmd, const uint8_t* pParams, uint32_t nParamLength, std::vector<uint8_t>* pResponse);
    int32_t Available();
    int32_t Take(int32_t* pBuffer, int32_t nCount);
    void Clear();
    bool SetPeriod(double fSeconds);
    double Period() const;
    bool Working() const;
    EFault Fault() const;

private:
    void Produce();
    // The chromatograph's state, temperature and pressure put into a copy of its record.
    std::array<uint8_t, 128> ChromatographRecord() const;

    mutable std::mutex m_Mutex;
    uint32_t m_nProductID;
    Clock m_Clock;
    std::function<int32_t(uint64_t)> m_Signal;
    TimedSignal m_TimedSignal;
    EFault m_eFault = kFaultNone;
    std::array<uint8_t, 5> m_Status = {0, 0x01, 0x02, 0x03, 0x00};
    std::array<uint8_t, 6> m_DeviceID = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
    std::array<uint8_t, 2> m_LED = {0x00, 0x04};
    std::array<uint8_t, 128> m_Record = {};
    int32_t m_nAutoID = 0;
    uint8_t m_nAnalogInput = 2;
    uint32_t m_nTicks = 100;
    bool m_bRunning = false;
    // The measurements the unit holds before it is read.
    static constexpr std::size_t kMemoryMeasurements = std::size_t{1} << 20;
    int64_t m_nStartMs = 0;
    uint64_t m_nProduced = 0;
    uint64_t m_nTrigger = 0;
    uint64_t m_nArmedPoints = 0;
    bool m_bLiveRun = false;
    uint64_t m_nRunPoints = 0;
    std::vector<int32_t> m_vQueue;
    std::vector<int32_t> m_vStoredRun;
    uint8_t m_nSignature = 0;
    std::vector<uint8_t> m_vCommands;
    enum EChromatographState
    {
        kChromatographStop,
        kChromatographHeating,
        kChromatographRun,
    };
    EChromatographState m_eChromatograph = kChromatographStop;
    int64_t m_nReadyAfterMs = 3000;
    int64_t m_nStateSinceMs = 0;
    bool m_bRecordFault = false;
};

// Puts a unit behind the USB device at the location (or takes it away with null).
void ZipIO_SimulateUnit(uint32_t nLocationID, std::shared_ptr<ZipIOSimulatedUnit> pUnit);
