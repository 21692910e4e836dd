/*
 * Keeps a settings record for each of two channels and one play state, and answers commands
 * against them. Command logs the request, applies the faults, then checks and carries it out. The
 * setters change the same state directly under the same mutex.
 */
#include "Support/Simulated/GSimulatedFunctionGenerator.h"

#include "Platform/HBIO/HBIO.h"

#include <algorithm>

namespace
{
constexpr uint8_t kMostWaveform = 6;
constexpr uint8_t kMostGain = 100;
} // namespace

// Bytes 7 to 10 of a record hold the frequency low byte first: C0 B6 06 00 is 0x0006B6C0, or
// 440000.
GSimulatedFunctionGenerator::GSimulatedFunctionGenerator()
{
    // A unit fresh from the factory: both channels silent at 440 Hz (440000 mHz), gain 10.
    for (uint8_t n = 0; n < 2; ++n)
        m_Records[n] = {n, 6, 0xFF, 0xFF, 0xFF, 0xFF, 10, 0xC0, 0xB6, 0x06, 0x00, 0};
}

int32_t GSimulatedFunctionGenerator::Command(uint8_t nCmd, const uint8_t* pParams, uint32_t nParamBytes,
                                             std::vector<uint8_t>* pReply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<uint8_t> vCommand{nCmd};
    if (pParams != nullptr)
        vCommand.insert(vCommand.end(), pParams, pParams + nParamBytes);
    // Logged first, so failed and refused commands show up too.
    m_vCommands.push_back(vCommand);
    // Zero means no failure is pending. A command sent while silent also uses up a pending one.
    if (m_bSilent || (m_nFailOnce != 0 && m_nFailOnce == nCmd))
    {
        m_nFailOnce = 0;
        return kHBIOErrorCommand;
    }
    // Comes after the fault check, so a simulated failure leaves the caller's vector as it was.
    pReply->clear();
    switch (nCmd)
    {
    case kCmdSet:
        // The length is checked first, so the byte tests that follow stay inside the parameters.
        if (nParamBytes != sizeof(Record) || pParams[0] > 1 || pParams[1] > kMostWaveform ||
            pParams[6] > kMostGain)
            return kStatusRefused;
        std::copy(pParams, pParams + sizeof(Record), m_Records[pParams[0]].begin());
        pReply->push_back(0);
        return 0;
    case kCmdGet:
        if (nParamBytes != 1 || pParams[0] > 1)
            return kStatusRefused;
        pReply->assign(m_Records[pParams[0]].begin(),
                       m_Records[pParams[0]].begin() + static_cast<std::ptrdiff_t>(m_nReadReplyBytes));
        return 0;
    case kCmdStart:
    case kCmdResume:
        // Start works only from stopped and resume only from paused; starting a paused unit is
        // refused.
        if (m_ePlay == (nCmd == kCmdStart ? kStopped : kPaused))
        {
            m_ePlay = kPlaying;
            return 0;
        }
        return kStatusRefused;
    case kCmdPause:
    case kCmdStop:
        // Pause and stop both need a playing unit, so a paused one must resume before it can stop.
        if (m_ePlay == kPlaying)
        {
            m_ePlay = nCmd == kCmdPause ? kPaused : kStopped;
            return 0;
        }
        return kStatusRefused;
    default:
        return kHBIOErrorCommand;
    }
}

bool GSimulatedFunctionGenerator::IsLockHeldElsewhere()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bLockHeldElsewhere;
}

GSimulatedFunctionGenerator::Record GSimulatedFunctionGenerator::ChannelRecord(uint8_t nChannel) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A channel number without a record throws std::out_of_range.
    return m_Records.at(nChannel);
}

void GSimulatedFunctionGenerator::SetChannelRecord(uint8_t nChannel, const Record& record)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Skips the checks of the set command, so a test can store values that command would refuse.
    m_Records.at(nChannel) = record;
}

GSimulatedFunctionGenerator::EPlay GSimulatedFunctionGenerator::PlayState() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ePlay;
}

std::vector<std::vector<uint8_t>> GSimulatedFunctionGenerator::Commands() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vCommands;
}

void GSimulatedFunctionGenerator::ClearCommands()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vCommands.clear();
}

void GSimulatedFunctionGenerator::FailOnce(uint8_t nCmd)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nFailOnce = nCmd;
}

void GSimulatedFunctionGenerator::SetSilent(bool bSilent)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bSilent = bSilent;
}

void GSimulatedFunctionGenerator::SetLockHeldElsewhere(bool bHeld)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bLockHeldElsewhere = bHeld;
}

void GSimulatedFunctionGenerator::SetReadReplyBytes(size_t nBytes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Capped at a full record, so the copy made for a read stays within it.
    m_nReadReplyBytes = std::min(nBytes, sizeof(Record));
}
