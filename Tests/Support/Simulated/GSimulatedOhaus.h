#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class GPtyPeer;

// An Ohaus balance at the far end of a pseudo-terminal, answering like one kind: its version, its
// readings in its current unit (which the unit commands step through), zeroing and the molar-mass query.
// Faults: silence, the error reply, replies in a form the test gives.
class GSimulatedOhaus
{
public:
    enum class EKind
    {
        kScoutPro,
        kAdventurerPro,
        kScoutSKX,
        kFTXOther,
    };

    GSimulatedOhaus(GPtyPeer& peer, EKind eKind);
    ~GSimulatedOhaus();
    GSimulatedOhaus(const GSimulatedOhaus&) = delete;
    GSimulatedOhaus& operator=(const GSimulatedOhaus&) = delete;

    void SetWeight(double fGrams);
    void SetSilent(bool bSilent);
    // Every print answers "ES".
    void SetErrorReplies(bool bError);
    // The next prints answer these lines, in order, instead of a reading.
    void QueueReplies(std::vector<std::string> vLines);
    // The units the balance steps through, the first shown at start.
    void SetUnits(std::vector<std::string> vUnits);

    std::vector<std::string> Commands() const;
    size_t PrintCount() const;
    std::string Unit() const;
    double Weight() const;

private:
    void Loop();
    void Answer(const std::string& sCommand);
    std::string ReadingLine() const;

    GPtyPeer& m_Peer;
    EKind m_eKind;
    mutable std::mutex m_Mutex;
    double m_fGrams = 0;
    double m_fTare = 0;
    bool m_bSilent = false;
    bool m_bError = false;
    std::vector<std::string> m_vQueued;
    std::vector<std::string> m_vUnits = {"g", "kg", "ct", "oz"};
    size_t m_nUnit = 0;
    std::vector<std::string> m_vCommands;
    size_t m_nPrints = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
};
