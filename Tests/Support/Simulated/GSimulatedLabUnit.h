#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class GPtyPeer;
class SimulatedBenchlink;

// A CBL or CBL 2 lab unit that answers its numeric commands: status, channel queries, stored points by
// channel and range, stopping a collection, and the archive of stored experiments. It is reached on the
// classic link at the far end of a grey cable (a pseudo-terminal), or through the older interface's text
// commands when hooked into a simulated older interface.
class GSimulatedLabUnit
{
public:
    using Values = std::vector<double>;

    struct SExperiment
    {
        std::string sLabel;
        Values vSetup;                      // the set-up reply
        std::vector<Values> vStoredLists;   // by list number from the set-up's stored index
        std::map<int, Values> mDataSet;     // what a restore puts into the channels
        int64_t nDataSetPoints = 0;
    };

    // Model 16 (CBL) or 66 (CBL 2).
    explicit GSimulatedLabUnit(uint8_t nModel);
    ~GSimulatedLabUnit();
    GSimulatedLabUnit(const GSimulatedLabUnit&) = delete;
    GSimulatedLabUnit& operator=(const GSimulatedLabUnit&) = delete;

    void AttachSerial(GPtyPeer* pPeer);
    // Answers through the older interface, as its stored data.
    void AttachTo(SimulatedBenchlink* pUnit);
    void Stop();

    // -- Contents.
    void SetStatus(const Values& vStatus);
    // A channel's stored points (channel -1 is time; 111, 112, 211, 212 velocities and accelerations).
    void SetChannel(int nChannel, const Values& vValues);
    void AddExperiment(const SExperiment& experiment);
    // The next status replies say the unit is busy collecting.
    void SetBusy(bool bBusy);
    // --

    // Every command the unit received, in order.
    std::vector<Values> Commands() const;

    // The status of a CBL 2: value 3 is the check value, 9 the stored points, 10 time stored, 13 the state.
    static Values CBL2Status(double fFirmware, int64_t nPoints, bool bTime);

private:
    struct SPacket
    {
        uint8_t nID = 0;
        uint8_t nCommand = 0;
        std::vector<uint8_t> vData;
    };

    // The reply values of a command; a label text for a label request of the text transport.
    Values Execute(const Values& vCommand, std::string* pLabel);
    bool HookCommand(const Values& vCommand, bool bGet, std::string* pReply);
    void Loop();
    bool ReadExact(uint8_t* pBytes, size_t nCount, int64_t nTimeoutMs);
    bool ReadPacket(SPacket* pPacket, int64_t nTimeoutMs);
    bool Expect(uint8_t nCommand);
    void Send(uint8_t nCommand, const std::vector<uint8_t>* pData = nullptr, uint8_t nID = 0x19);
    void OnCommandHeader();
    void OnDataRequest();

    uint8_t m_nModel;
    GPtyPeer* m_pPeer = nullptr;
    int m_nWakeRead = -1;
    int m_nWakeWrite = -1;
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};

    mutable std::mutex m_Mutex;
    Values m_vStatus;
    bool m_bBusy = false;
    std::map<int, Values> m_mChannels;
    std::vector<SExperiment> m_vExperiments;
    std::vector<Values> m_vCommands;
    Values m_vPendingReply;
    std::string m_sPendingText;
};
