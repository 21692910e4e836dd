#pragma once

#include "Platform/HBIO/HBIO.h"
#include "Platform/HBIO/HBIOBackend.h"
#include "Support/Simulated/GSimulatedHandheldFiles.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A simulated handheld unit behind the interface I/O layer: it answers the family's numbered commands with
// their parameter checks, keeps one owner, and while measuring fills a queue per enabled channel at that
// channel's period on its clock, with 64-bit time stamps in ticks. A motion-detector channel (sampling
// mode 3) delivers pairs of send and echo; counters deliver what the signal gives (running counts).
// Faults come on demand.
class GSimulatedHandheld : public HBIOBackendDevice
{
public:
    enum EFault
    {
        kFaultNone,
        kFaultFailCommand,   // the command given (0: every command) is refused
        kFaultShortRead,     // reads bring one value fewer than asked
        kFaultOddRead,       // a motion-detector read brings one raw value fewer than asked
        kFaultNegativeCount, // counts of available measurements are negative
        kFaultLockHeldElsewhere,
        kFaultShortReply,   // replies lose their second half
        kFaultSilent,       // every call fails: the unit stopped answering
        kFaultThrowingRead, // reads throw, as a layer with a fault of its own would
    };

    // A child device of a unit that is found and opened, and answers nothing of its own; the function
    // generator (11) is one that answers its commands (GSimulatedFunctionGenerator).
    class Child : public HBIOBackendDevice
    {
    public:
        int32_t IsRemoteCollectionActive(bool* pActive) override;
        int32_t AcquireExclusiveOwnership(const void*) override { return 0; }
        void ReleaseOwnership(const void*) override {}
        int32_t Command(uint8_t, const uint8_t*, uint32_t, std::vector<uint8_t>*) override { return -1; }
        double Tick(int8_t) override { return 0.0; }
        double MinimumPeriod(int8_t) override { return 0.0; }
        double MaximumPeriod(int8_t) override { return 0.0; }
        int32_t SetPeriod(int8_t, double) override { return -1; }
        int32_t GetPeriod(int8_t, double*) override { return -1; }
        int32_t Available(int8_t) override { return -1; }
        int32_t Read(int8_t, int32_t*, int64_t*, int32_t) override { return -1; }
        int32_t Latest(int8_t) override { return 0; }
        int32_t ClearIO(int8_t) override { return -1; }
        float ConvertToVoltage(int8_t, int32_t, int32_t) override { return 0.0f; }
    };

    // Library types 5, 12, 14, 17 or 18. The full-size models (5, 14) have the three children: the file
    // system (8), the audio device (9, a simulated unit of its own whose channel 1 is the microphone) and
    // the function generator (11).
    GSimulatedHandheld(int32_t nLibraryType, std::string sName);

    const std::string& Name() const { return m_sName; }
    int32_t LibraryType() const { return m_nLibraryType; }
    // The child of the library type; null when the unit has none.
    std::shared_ptr<HBIOBackendDevice> ChildOfType(int32_t nLibraryType) const;
    // The full-size children; null when the unit has none.
    std::shared_ptr<GSimulatedHandheldFiles> Files() const;
    std::shared_ptr<GSimulatedHandheld> Audio() const;
    std::string ChildName(int32_t nLibraryType) const;
    void RemoveChild(int32_t nLibraryType);

    // Milliseconds; the system's event clock unless a test gives its own.
    using Clock = std::function<int64_t()>;
    void SetClock(Clock clock);
    // The raw value of sample n of a channel in a run.
    using Signal = std::function<int32_t(int8_t nChannel, uint64_t nSample)>;
    void SetSignal(Signal signal);
    // The echo time in ticks of motion-detector sample n; 0 means no echo came back.
    void SetEcho(std::function<int64_t(uint64_t nSample)> echo);
    void SetTick(double fSeconds);
    void SetPeriodLimits(double fMinimum, double fMaximum);
    void SetStatusReply(const std::array<uint8_t, 5>& reply);
    // Bytes 4 and 5 and the number at bytes 6 to 9 of the serial-number block.
    void SetSerialNumber(uint8_t nByte4, uint8_t nByte5, int32_t nNumber);
    void SetAutoID(int8_t nChannel, int32_t nAutoID);
    void SetRemoteCollectionActive(bool bActive);
    void SetFault(EFault eFault, uint8_t nCmd = 0);
    // The next such command (0: any) fails with the unit's status given, once.
    void FailOnceWithStatus(uint8_t nCmd, int32_t nStatus);
    // What the property command answers: the battery's charge in percent and the unit's name.
    void SetProperties(uint8_t nBattery, const std::string& sDeviceName);
    // Counts of waiting values answer this on the channel (0: every channel), whatever it holds, as a
    // broken unit's would; none puts back the true counts.
    void SetFalseCount(std::optional<int32_t> nCount, int8_t nChannel = 0);
    // While muted the unit measures nothing.
    void SetMuted(bool bMuted);
    // Something outside the layer owns the unit.
    void SetOwnedElsewhere(bool bOwned);

    // What the unit was told.
    std::vector<std::vector<uint8_t>> Commands() const;
    void ClearCommands();
    bool IsMeasuring() const;
    uint8_t ChannelMask() const;
    double ChannelPeriod(int8_t nChannel) const;
    int32_t SamplingMode(int8_t nChannel) const;
    int32_t InputRange(int8_t nChannel) const;
    std::array<uint8_t, 3> LED() const;
    std::array<uint8_t, 128> Memory(int8_t nChannel) const;
    void SetMemory(int8_t nChannel, const std::array<uint8_t, 128>& memory);
    // Raw values waiting on the channel, before any read.
    int32_t Queued(int8_t nChannel);
    // Puts raw values with their time stamps in the channel's queue, as if measured.
    void Inject(int8_t nChannel, const std::vector<int32_t>& vValues, const std::vector<int64_t>& vStamps);
    bool IsOwned() const;

    // -- The layer's side.
    int32_t IsRemoteCollectionActive(bool* pActive) override;
    int32_t AcquireExclusiveOwnership(const void* pOpener) override;
    void ReleaseOwnership(const void* pOpener) override;
    bool IsLockHeldElsewhere() override;
    int32_t Command(uint8_t nCmd, const uint8_t* pParams, uint32_t nParamBytes, std::vector<uint8_t>* pReply) override;
    double Tick(int8_t nChannel) override;
    double MinimumPeriod(int8_t nChannel) override;
    double MaximumPeriod(int8_t nChannel) override;
    int32_t SetPeriod(int8_t nChannel, double fSeconds) override;
    int32_t GetPeriod(int8_t nChannel, double* pSeconds) override;
    int32_t Available(int8_t nChannel) override;
    int32_t Read(int8_t nChannel, int32_t* pValues, int64_t* pTimeStamps, int32_t nMax) override;
    int32_t Latest(int8_t nChannel) override;
    int32_t ClearIO(int8_t nChannel) override;
    // Our own scale: 0-5 V and ±10 V over twelve bits, counts as they are.
    float ConvertToVoltage(int8_t nChannel, int32_t nRaw, int32_t nProbeType) override;
    // --

    static constexpr int32_t kChannels = 8;
    // The measurements a channel holds unread: more are not kept.
    static constexpr size_t kMaxQueued = kHBIOMaxMeasurementsHeld;

private:
    struct SQueue
    {
        std::vector<int32_t> vValues;
        std::vector<int64_t> vStamps;
        size_t nHead = 0;
        uint64_t nProduced = 0;
        size_t Size() const { return vValues.size() - nHead; }
    };
    bool Working() const { return m_eFault != kFaultSilent; }
    bool Refuses(uint8_t nCmd) const;
    int32_t Answer(uint8_t nCmd, const uint8_t* pParams, uint32_t nParamBytes, std::vector<uint8_t>* pReply);
    void Produce();
    void Push(int8_t nChannel, int32_t nValue, int64_t nStamp);
    static bool ValidChannel(int8_t nChannel) { return nChannel >= 1 && nChannel <= kChannels; }

    mutable std::mutex m_Mutex;
    int32_t m_nLibraryType;
    std::string m_sName;
    std::map<int32_t, std::shared_ptr<HBIOBackendDevice>> m_Children;
    Clock m_Clock;
    Signal m_Signal;
    std::function<int64_t(uint64_t)> m_Echo;
    double m_fTick = 1e-5;
    double m_fMinimum = 2e-5;
    double m_fMaximum = 16000.0;
    std::array<uint8_t, 5> m_StatusReply = {0, 0x23, 0x01, 0x45, 0x06};
    std::array<uint8_t, 118> m_SerialBlock = {};
    std::array<int32_t, kChannels + 1> m_AutoIDs = {};
    std::array<double, kChannels + 1> m_Periods = {};
    std::array<int32_t, kChannels + 1> m_Modes = {};
    std::array<int32_t, kChannels + 1> m_Ranges = {};
    std::array<std::array<uint8_t, 128>, kChannels + 1> m_Memory = {};
    std::array<SQueue, kChannels + 1> m_Queues;
    std::array<uint8_t, 3> m_LED = {};
    std::array<uint8_t, 4> m_DigitalLines = {};
    uint8_t m_nMask = 0;
    bool m_bMeasuring = false;
    int64_t m_nStartMs = 0;
    bool m_bRemoteCollection = false;
    const void* m_pOwner = nullptr;
    bool m_bOwnedElsewhere = false;
    bool m_bMuted = false;
    EFault m_eFault = kFaultNone;
    std::optional<int32_t> m_nFalseCount;
    int8_t m_nFalseCountChannel = 0;
    uint8_t m_nFailOnceCmd = 0;
    int32_t m_nFailOnceStatus = 0;
    uint8_t m_nBattery = 100;
    std::string m_sDeviceName;
    uint8_t m_nFaultCmd = 0;
    std::vector<std::vector<uint8_t>> m_vCommands;
};
