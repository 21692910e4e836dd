#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class GFakeUSBBackend;
class GPtyPeer;

// The older interface as its far end on a serial line (a pseudo-terminal) or on the fake USB stack: it
// answers status, auto-ID, channel status, live readings and sensor memory in text, logs every command,
// streams real-time rows (binary or text, with sub-rows) after a start, and keeps a stored run whose
// columns it sends one per "g". Faults: silence, short or garbled replies, a bad verify term, unplugging.
class SimulatedBenchlink
{
public:
    // What sits on a channel, as the interface sends its values.
    enum class EField
    {
        kNone,
        kAnalog,  // 2 bytes, a 12-bit count in bits 4 to 15
        kMotion,  // 2 bytes, echo ticks
        kCounter, // 4 bytes
    };
    // Channel index 1 to 6 and sample number to the raw value sent.
    using SignalFunction = std::function<double(uint64_t nChannel, uint64_t nSample)>;

    SimulatedBenchlink();
    ~SimulatedBenchlink();
    SimulatedBenchlink(const SimulatedBenchlink&) = delete;
    SimulatedBenchlink& operator=(const SimulatedBenchlink&) = delete;

    // -- The two far ends. The serial end reads the pty's master on a thread of its own.
    void AttachSerial(GPtyPeer* pPeer);
    void AttachUSB(GFakeUSBBackend* pBackend, uint32_t nLocation);
    // The unit gone: the pty hung up, the USB device unplugged.
    void Unplug();
    // --

    // -- Set-up of the unit.
    void SetStatusTerm(uint64_t nIndex, double fValue);
    void SetAutoID(uint64_t nChannel, int32_t nAutoID);
    void SetField(uint64_t nChannel, EField eField);
    // A channel's live reading (what "s{9,id}" answers); NaN answers nothing.
    void SetLiveValue(uint64_t nChannel, double fValue);
    void SetSignal(SignalFunction signal);
    void SetSensorMemory(uint64_t nChannel, const std::array<uint8_t, 128>& block);
    // A digital channel's (5 or 6) events: each a state word and its time in seconds from the start of a
    // run, in the unit's memory once the run has gone on that long. Asked for by "s{12,dig,...}", answered in
    // text, or in binary (4 bytes each, times in 0.4 us ticks) while the unit sends binary.
    void SetDigitalEvents(uint64_t nChannel, std::vector<std::pair<uint32_t, double>> vEvents);
    // --

    // Commands the unit answers as a lab unit would: the hook sees each command's values and text first
    // and, when it takes the command, gives the reply text to send (empty for none).
    using LabUnitHook =
        std::function<bool(const std::vector<double>& vCommand, const std::string& sCommand, std::string* pReply)>;
    void SetLabUnitHook(LabUnitHook hook);

    // -- Faults.
    void SetSilent(bool bSilent);
    // The next status replies come short (their first 200 bytes only).
    void SetShortStatusReplies(int nCount);
    void SetGarbleReplies(bool bGarble);
    // The next live readings asked for get no answer.
    void SetLiveRepliesToDrop(int nCount);
    // The auto-ID reply of every channel at once holds this many numbers.
    void SetAutoIDAllCount(std::size_t nCount);
    // The next stored columns sent lack their last value; the unit sends such a column again on the next "g".
    void SetShortColumns(int nCount);
    // Garbage bytes among the rows after this many rows of the next run.
    void SetGarbageAfterRows(uint64_t nRows);
    // Bytes sent unasked, as a reply is sent.
    void SendUnasked(const std::string& sBytes);
    // --

    // -- What the unit saw.
    std::vector<std::string> Commands() const;
    bool SawCommand(const std::string& sCommand) const;
    uint64_t CountCommand(const std::string& sCommand) const;
    void ClearCommands();
    uint64_t RowsSent() const { return m_nRowsSent.load(); }
    bool IsStreaming() const { return m_bStreaming.load(); }
    bool IsBinary() const;
    std::array<uint8_t, 128> SensorMemory(uint64_t nChannel) const;
    // --

    // -- Helpers for expected values.
    static std::string TextBlock(const std::vector<double>& vValues, std::size_t nWidth = 14);
    // The field's bytes for the raw value.
    static std::string FieldBytes(EField eField, double fRaw);
    // --

private:
    void Receive(const std::string& sBytes);
    void Execute(const std::string& sCommand);
    void Reply(const std::string& sBytes);
    // Raw bytes as the transport carries them: text and stored columns as they are, real-time rows in
    // sub-packets on USB.
    void Emit(const std::string& sBytes, bool bRealTimeRow);
    void SerialLoop();
    void StreamLoop();
    void StartStreaming(double fDeltaT);
    void StopStreaming();
    // With the stream's control lock held.
    void StopStreamingLocked();
    std::string MakeRow(uint64_t nSample);
    std::string MakeColumn(uint64_t nChannel);
    std::string DigitalReply(const std::vector<double>& vCommand);
    std::vector<uint64_t> FieldChannels() const;

    mutable std::mutex m_Mutex;
    std::mutex m_EmitMutex;
    std::condition_variable m_Changed;
    GPtyPeer* m_pPeer = nullptr;
    GFakeUSBBackend* m_pBackend = nullptr;
    uint32_t m_nLocation = 0;
    std::thread m_SerialThread;
    std::atomic<bool> m_bSerialStop{false};
    std::string m_sPending;

    std::array<double, 17> m_Status{};
    std::array<int32_t, 7> m_AutoIDs{};
    std::array<EField, 7> m_Fields{};
    std::array<double, 7> m_LiveValues{};
    std::array<std::array<uint8_t, 128>, 7> m_Memory{};
    std::array<std::array<uint8_t, 128>, 7> m_Written{};
    SignalFunction m_Signal;
    LabUnitHook m_LabUnitHook;
    std::array<std::vector<std::pair<uint32_t, double>>, 7> m_DigitalEvents;
    std::chrono::steady_clock::time_point m_RunStart;
    std::chrono::steady_clock::time_point m_RunStop;
    bool m_bRunning = false;

    bool m_bSilent = false;
    int m_nShortStatus = 0;
    bool m_bGarble = false;
    int m_nLiveDrops = 0;
    int m_nShortColumns = 0;
    std::size_t m_nAutoIDCount = 6;
    uint64_t m_nGarbageAfter = ~uint64_t(0);
    std::atomic<bool> m_bUnplugged{false};

    std::vector<std::string> m_vCommands;
    bool m_bBinary = false;
    double m_fDeltaT = 0.1;
    int64_t m_nStoredPoints = 0;
    std::vector<uint64_t> m_vColumnsToSend;
    // Starts and stops come from the serial thread, USB writers and the test.
    std::mutex m_StreamControl;
    std::thread m_StreamThread;
    std::atomic<bool> m_bStreaming{false};
    std::atomic<bool> m_bStreamStop{false};
    std::atomic<uint64_t> m_nRowsSent{0};
};
