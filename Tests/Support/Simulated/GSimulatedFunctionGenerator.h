#pragma once

#include "Support/Simulated/GSimulatedHandheld.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

// The signal generator child of a simulated full-size unit: it keeps each channel's 12-byte record as the
// set command (64) left it and answers the read command (65) with it, and moves its play state with start,
// pause, resume and stop (66 to 69), refusing a change that does not follow from the state. A record it
// cannot play (channel above 1, waveform above 6, gain above 100) is refused with its own error status.
class GSimulatedFunctionGenerator : public GSimulatedHandheld::Child
{
public:
    static constexpr uint8_t kCmdSet = 64;
    static constexpr uint8_t kCmdGet = 65;
    static constexpr uint8_t kCmdStart = 66;
    static constexpr uint8_t kCmdPause = 67;
    static constexpr uint8_t kCmdResume = 68;
    static constexpr uint8_t kCmdStop = 69;
    // The unit's own status of a record or change it refuses.
    static constexpr int32_t kStatusRefused = 0x21;
    enum EPlay
    {
        kStopped,
        kPlaying,
        kPaused,
    };
    using Record = std::array<uint8_t, 12>;

    GSimulatedFunctionGenerator();

    int32_t Command(uint8_t nCmd, const uint8_t* pParams, uint32_t nParamBytes,
                    std::vector<uint8_t>* pReply) override;
    bool IsLockHeldElsewhere() override;

    // What a channel holds, as the unit would read it back.
    Record ChannelRecord(uint8_t nChannel) const;
    void SetChannelRecord(uint8_t nChannel, const Record& record);
    EPlay PlayState() const;
    // Every command as its code followed by its parameters, in order.
    std::vector<std::vector<uint8_t>> Commands() const;
    void ClearCommands();
    // The next command of the code fails as a link failure would (no answer at all), once.
    void FailOnce(uint8_t nCmd);
    // Every command fails from now on: the unit stopped answering.
    void SetSilent(bool bSilent);
    void SetLockHeldElsewhere(bool bHeld);
    // The read command's replies are cut to this many bytes (12: whole).
    void SetReadReplyBytes(size_t nBytes);

private:
    mutable std::mutex m_Mutex;
    std::array<Record, 2> m_Records = {};
    EPlay m_ePlay = kStopped;
    std::vector<std::vector<uint8_t>> m_vCommands;
    uint8_t m_nFailOnce = 0;
    bool m_bSilent = false;
    bool m_bLockHeldElsewhere = false;
    size_t m_nReadReplyBytes = sizeof(Record);
};
