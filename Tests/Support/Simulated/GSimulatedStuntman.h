#pragma once

#include "Collection/Types/GPortRef.h"
#include "Platform/QBXBT/QBXBTBackend.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// A wireless dynamics sensor unit behind the classic-Bluetooth layer: it installs itself as the layer's
// backend, and a link opened to its address is one end of a socket pair whose other end a thread of the
// unit serves in blobs. Faults come on demand: silence, held (late) answers, bad checksums, error flags,
// and any bytes the test sends itself.
class GSimulatedStuntman : public QBXBTBackend
{
public:
    static constexpr const char* kAddress = "12:34:56:AB:CD:EF";
    static constexpr const char* kName = "QuorbelCartwheel 0001";

    GSimulatedStuntman();
    ~GSimulatedStuntman() override;
    GSimulatedStuntman(const GSimulatedStuntman&) = delete;
    GSimulatedStuntman& operator=(const GSimulatedStuntman&) = delete;

    // -- The backend.
    bool Available() override { return m_bAvailable; }
    bool InquiryEnabled() override { return m_bInquiry; }
    std::vector<QBX_BT_Device> Devices() override;
    int Connect(const std::string& sAddress) override;

    // The unit's port as a listing makes it.
    static GPortRef PortRef();

    // One command the unit received.
    struct SCommand
    {
        uint8_t m_nCode;
        uint8_t m_nCounter;
        std::vector<uint8_t> m_vPayload;
    };
    std::vector<SCommand> Commands();
    std::vector<uint8_t> CommandCodes();
    void ClearCommands();
    // Waits until the unit has received this many commands.
    bool WaitForCommands(size_t nCount);

    // Bytes straight onto the link, as one delivery.
    void SendRaw(const std::vector<uint8_t>& vBytes);
    // A measurement blob of the unit's current mask (or the given one) with these samples per present
    // channel, in ascending channel order: vSamples[j][k] is sample k of the j-th present channel.
    static std::vector<uint8_t> MeasurementBlob(uint8_t nMask, const std::vector<std::vector<uint16_t>>& vSamples);
    // A response blob as the unit makes it.
    static std::vector<uint8_t> ResponseBlob(uint8_t nFlags, uint8_t nCmd, uint8_t nSignature,
                                             const std::vector<uint8_t>& vPayload);
    static std::vector<uint8_t> InitResponse(uint8_t nSignature);
    void SendMeasurements(const std::vector<std::vector<uint16_t>>& vSamples);
    // After answering each start command the unit sends one measurement blob of these samples.
    void SetSamplesOnStart(const std::vector<std::vector<uint16_t>>& vSamples);

    // -- The unit's state; set before the source talks to it, or under the unit's own answers.
    void SetStatusByte(size_t nIndex, uint8_t nValue);
    uint8_t GetMask();
    uint32_t GetPeriodTicks();
    std::vector<uint8_t> GetSetupRecord();
    std::vector<uint8_t> Memory(int nRegion);
    void SetMemory(int nRegion, uint32_t nAddress, const std::vector<uint8_t>& vBytes);
    // Force calibrations of the two ranges (both pages alike): newtons = K0 + K1 x volts.
    void SetForceRecords(float fLowK0, float fLowK1, float fHighK0, float fHighK1);
    // A region that holds no valid record.
    void DamageRegion(int nRegion);

    // -- Stored runs. A run's samples are per present device channel of its mask, ascending; its record is
    // the 30-byte set-up record the unit returns for it.
    struct SStoredRun
    {
        std::vector<uint8_t> m_vRecord;
        std::vector<std::vector<uint16_t>> m_vSamples;
    };
    // A stored run of these points; its samples follow SampleValue. Returns the run's identifier.
    uint32_t AddStoredRun(uint8_t nMask, uint32_t nPoints, uint32_t nPeriodTicks, uint32_t nHeaderID,
                          uint32_t nPreTrigger = 0);
    // The unit records a run of the set-up it holds now (as a stop-button press would end it).
    uint32_t RecordStoredRun();
    static uint16_t SampleValue(int nDeviceChannel, uint32_t nPoint);
    std::vector<uint32_t> StoredRunIDs();
    // What playback sends: no point from this index of a run on, and every blob twice, so that more values
    // arrive than were asked for.
    std::atomic<uint32_t> m_nPlaybackLimit{UINT32_MAX};
    std::atomic<bool> m_bPlaybackTooMany{false};
    // Clean-up after deletion runs for this many status requests (busy byte counts up to 100).
    std::atomic<int> m_nCleanupSteps{0};

    // -- Faults.
    std::atomic<bool> m_bSilent{false};
    // Commands of this code get no answer (0: none).
    std::atomic<uint8_t> m_nUnansweredCommand{0};
    // Commands of this code are answered with the device-error flag and change nothing (0: none).
    std::atomic<uint8_t> m_nRefusedCommand{0};
    // Answers are kept back until released: the source has timed out by then.
    std::atomic<bool> m_bHoldAnswers{false};
    void ReleaseHeldAnswers();
    std::atomic<bool> m_bBadChecksumOnce{false};
    std::atomic<bool> m_bErrorFlagOnce{false};

    bool m_bAvailable = true;
    // Out of range, the unit takes no link.
    bool m_bInRange = true;
    bool m_bInquiry = true;
    // Whether the unit itself is among the paired devices.
    bool m_bPaired = true;
    std::vector<QBX_BT_Device> m_vExtraDevices;
    std::vector<std::string> m_vConnected;

private:
    void Serve();
    void Handle(const uint8_t* pBlob);
    void Answer(uint8_t nCmd, uint8_t nSignature, const std::vector<uint8_t>& vPayload);
    void Write(const std::vector<uint8_t>& vBytes);
    std::vector<uint8_t>& Region(int nRegion);

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::mutex m_WriteMutex;
    int m_nSocket = -1;
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bServing{false};
    std::vector<SCommand> m_vCommands;
    std::vector<std::vector<uint8_t>> m_vHeld;
    uint8_t m_Status[39] = {};
    uint8_t m_LED[3] = {2, 0x40, 0x10};
    uint8_t m_Mask = 0;
    uint32_t m_nPeriodTicks = 100;
    std::vector<uint8_t> m_vSetup = std::vector<uint8_t>(30, 0);
    std::map<int, std::vector<uint8_t>> m_Regions;
    std::vector<std::vector<uint16_t>> m_vSamplesOnStart;
    std::vector<SStoredRun> m_vRuns;
    uint32_t m_nNextRunID = 0x1001;
    int m_nCleanupLeft = 0;
    // Playback request waiting to be sent after its answer: run index, count, first point.
    void PlayBack(size_t nRun, uint32_t nCount, uint32_t nFirst);
};
