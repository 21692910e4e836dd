#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class GPtyPeer;

// A Watts Up meter at the far end of a pseudo-terminal: it answers its version, channel map, logging,
// record count, memory-full and user-parameter commands, keeps every command it was sent, and sends data
// reports when the test asks. Its replies can be replaced by the test's own bytes.
class GSimulatedWattsUp
{
public:
    explicit GSimulatedWattsUp(GPtyPeer& peer);
    ~GSimulatedWattsUp();
    GSimulatedWattsUp(const GSimulatedWattsUp&) = delete;
    GSimulatedWattsUp& operator=(const GSimulatedWattsUp&) = delete;

    // The version reply's fields after "#v,-,8,".
    void SetVersionFields(const std::string& sFields);
    void SetSilent(bool bSilent);
    // A data report of watts, volts, amps and volt-amps in the meter's units (tenths, thousandths).
    void SendReport(int nDeciWatts, int nDeciVolts, int nMilliAmps, int nDeciVoltAmps);
    void SendRaw(const std::string& sBytes);

    std::vector<std::string> Commands() const;
    std::string Channels() const;
    std::string UserParams() const;

private:
    void Loop();
    void Answer(const std::string& sCommand);

    GPtyPeer& m_Peer;
    mutable std::mutex m_Mutex;
    std::string m_sVersion = "0,4096,5,2,1,9,201203141530,0";
    bool m_bSilent = false;
    std::string m_sChannels = "1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1";
    std::string m_sUserParams = "100,1000,0";
    std::vector<std::string> m_vCommands;
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
};
