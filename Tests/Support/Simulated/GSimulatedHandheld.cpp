/*
 * Simulates a unit without a thread of its own: values are worked out from the clock when a call
 * needs the queues. Command logs each command, applies the faults and passes the rest to Answer,
 * which changes the mask, modes and start time that Produce reads. Produce turns elapsed time into
 * samples, Push queues them, and Read, Latest and ClearIO take them out. Refuses, Answer, Produce
 * and Push expect the caller to hold the non-recursive mutex. The clock, signal and echo functions
 * run under it too, so they must not call a method of the unit that locks.
 */
#include "Support/Simulated/GSimulatedHandheld.h"
#include "Support/Simulated/GSimulatedFunctionGenerator.h"

#include "Base/GTimeUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace
{
constexpr int32_t kFailure = -1;

bool IsFullSize(int32_t nLibraryType)
{
    return nLibraryType == 5 || nLibraryType == 14;
}
} // namespace

int32_t GSimulatedHandheld::Child::IsRemoteCollectionActive(bool* pActive)
{
    *pActive = false;
    return 0;
}

// By default channel 2 gives 2005 for sample 105 (1000 * 2 + 105 % 100), and the echo of sample 0
// takes 500 ticks.
GSimulatedHandheld::GSimulatedHandheld(int32_t nLibraryType, std::string sName)
    : m_nLibraryType(nLibraryType), m_sName(std::move(sName)),
      m_Clock([] { return static_cast<int64_t>(GTimeUtils::OSGetTimeStamp()); }),
      m_Signal([](int8_t nChannel, uint64_t nSample) { return static_cast<int32_t>(1000 * nChannel + nSample % 100); }),
      m_Echo([](uint64_t nSample) { return static_cast<int64_t>(500 + nSample); })
{
    if (IsFullSize(nLibraryType))
    {
        m_Children[8] = std::make_shared<GSimulatedHandheldFiles>();
        // The audio child is built by this same constructor, but type 9 is not full-size, so it
        // gets no children. Its own name ends in /audio, while a lookup finds it by ChildName,
        // which ends in /child9.
        m_Children[9] = std::make_shared<GSimulatedHandheld>(9, m_sName + "/audio");
        m_Children[11] = std::make_shared<GSimulatedFunctionGenerator>();
    }
    m_Periods.fill(0.01);
    SetSerialNumber(0x25, 0x13, 1234);
}

std::shared_ptr<HBIOBackendDevice> GSimulatedHandheld::ChildOfType(int32_t nLibraryType) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto child = m_Children.find(nLibraryType);
    return child != m_Children.end() ? child->second : nullptr;
}

std::shared_ptr<GSimulatedHandheldFiles> GSimulatedHandheld::Files() const
{
    // The cast turns both a removed child and one of another class into null.
    return std::dynamic_pointer_cast<GSimulatedHandheldFiles>(ChildOfType(8));
}

std::shared_ptr<GSimulatedHandheld> GSimulatedHandheld::Audio() const
{
    return std::dynamic_pointer_cast<GSimulatedHandheld>(ChildOfType(9));
}

std::string GSimulatedHandheld::ChildName(int32_t nLibraryType) const
{
    return m_sName + "/child" + std::to_string(nLibraryType);
}

void GSimulatedHandheld::RemoveChild(int32_t nLibraryType)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Children.erase(nLibraryType);
}

void GSimulatedHandheld::SetClock(Clock clock)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Clock = std::move(clock);
}

void GSimulatedHandheld::SetSignal(Signal signal)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Signal = std::move(signal);
}

void GSimulatedHandheld::SetEcho(std::function<int64_t(uint64_t)> echo)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Echo = std::move(echo);
}

void GSimulatedHandheld::SetTick(double fSeconds)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_fTick = fSeconds;
}

void GSimulatedHandheld::SetPeriodLimits(double fMinimum, double fMaximum)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_fMinimum = fMinimum;
    m_fMaximum = fMaximum;
}

void GSimulatedHandheld::SetStatusReply(const std::array<uint8_t, 5>& reply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_StatusReply = reply;
}

void GSimulatedHandheld::SetSerialNumber(uint8_t nByte4, uint8_t nByte5, int32_t nNumber)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SerialBlock[4] = nByte4;
    m_SerialBlock[5] = nByte5;
    // The number is stored in the host's byte order; on a little-endian machine 1234 (0x04D2)
    // becomes D2 04 00 00.
    std::memcpy(&m_SerialBlock[6], &nNumber, sizeof nNumber);
}

void GSimulatedHandheld::SetAutoID(int8_t nChannel, int32_t nAutoID)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (ValidChannel(nChannel))
        m_AutoIDs[static_cast<size_t>(nChannel)] = nAutoID;
}

void GSimulatedHandheld::SetRemoteCollectionActive(bool bActive)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bRemoteCollection = bActive;
}

void GSimulatedHandheld::SetFault(EFault eFault, uint8_t nCmd)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_eFault = eFault;
    m_nFaultCmd = nCmd;
}

// A status of 0 arms nothing, because Command takes 0 to mean that no single failure is waiting.
void GSimulatedHandheld::FailOnceWithStatus(uint8_t nCmd, int32_t nStatus)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nFailOnceCmd = nCmd;
    m_nFailOnceStatus = nStatus;
}

void GSimulatedHandheld::SetProperties(uint8_t nBattery, const std::string& sDeviceName)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nBattery = nBattery;
    m_sDeviceName = sDeviceName;
}

void GSimulatedHandheld::SetMuted(bool bMuted)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bMuted = bMuted;
}

void GSimulatedHandheld::SetFalseCount(std::optional<int32_t> nCount, int8_t nChannel)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nFalseCount = nCount;
    m_nFalseCountChannel = nChannel;
}

void GSimulatedHandheld::SetOwnedElsewhere(bool bOwned)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bOwnedElsewhere = bOwned;
}

std::vector<std::vector<uint8_t>> GSimulatedHandheld::Commands() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vCommands;
}

void GSimulatedHandheld::ClearCommands()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vCommands.clear();
}

bool GSimulatedHandheld::IsMeasuring() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bMeasuring;
}

uint8_t GSimulatedHandheld::ChannelMask() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nMask;
}

double GSimulatedHandheld::ChannelPeriod(int8_t nChannel) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return ValidChannel(nChannel) ? m_Periods[static_cast<size_t>(nChannel)] : 0.0;
}

int32_t GSimulatedHandheld::SamplingMode(int8_t nChannel) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return ValidChannel(nChannel) ? m_Modes[static_cast<size_t>(nChannel)] : 0;
}

int32_t GSimulatedHandheld::InputRange(int8_t nChannel) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return ValidChannel(nChannel) ? m_Ranges[static_cast<size_t>(nChannel)] : 0;
}

std::array<uint8_t, 3> GSimulatedHandheld::LED() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LED;
}

std::array<uint8_t, 128> GSimulatedHandheld::Memory(int8_t nChannel) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return ValidChannel(nChannel) ? m_Memory[static_cast<size_t>(nChannel)] : std::array<uint8_t, 128>{};
}

void GSimulatedHandheld::SetMemory(int8_t nChannel, const std::array<uint8_t, 128>& memory)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (ValidChannel(nChannel))
        m_Memory[static_cast<size_t>(nChannel)] = memory;
}

int32_t GSimulatedHandheld::Queued(int8_t nChannel)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Brings the queue up to the present first, so the count includes samples that fell due since
    // the last call. The faults and the false count do not touch this count.
    Produce();
    return ValidChannel(nChannel) ? static_cast<int32_t>(m_Queues[static_cast<size_t>(nChannel)].Size()) : 0;
}

void GSimulatedHandheld::Inject(int8_t nChannel, const std::vector<int32_t>& vValues,
                                const std::vector<int64_t>& vStamps)
{
    // Values beyond the end of vStamps get the time stamp 0. Push still applies its limits, so
    // values for an invalid channel or a full queue are dropped.
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (size_t i = 0; i < vValues.size(); ++i)
        Push(nChannel, vValues[i], i < vStamps.size() ? vStamps[i] : 0);
}

bool GSimulatedHandheld::IsOwned() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_pOwner != nullptr;
}

int32_t GSimulatedHandheld::IsRemoteCollectionActive(bool* pActive)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!Working())
        return kFailure;
    *pActive = m_bRemoteCollection;
    return 0;
}

int32_t GSimulatedHandheld::AcquireExclusiveOwnership(const void* pOpener)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The present owner may acquire again and succeeds. Acquisitions are not counted, so one
    // release frees the unit however often it was acquired.
    if (!Working() || m_bOwnedElsewhere || (m_pOwner != nullptr && m_pOwner != pOpener))
        return kFailure;
    m_pOwner = pOpener;
    return 0;
}

void GSimulatedHandheld::ReleaseOwnership(const void* pOpener)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A release by anyone but the owner changes nothing.
    if (m_pOwner == pOpener)
        m_pOwner = nullptr;
}

bool GSimulatedHandheld::IsLockHeldElsewhere()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_eFault == kFaultLockHeldElsewhere;
}

// True when the unit is silent or the standing fault covers this command; a fault command of 0
// covers every code.
bool GSimulatedHandheld::Refuses(uint8_t nCmd) const
{
    return !Working() || (m_eFault == kFaultFailCommand && (m_nFaultCmd == 0 || m_nFaultCmd == nCmd));
}

int32_t GSimulatedHandheld::Command(uint8_t nCmd, const uint8_t* pParams, uint32_t nParamBytes,
                                    std::vector<uint8_t>* pReply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Logged before any refusal, so Commands also shows the commands that failed.
    std::vector<uint8_t> vLogged{nCmd};
    if (pParams != nullptr)
        vLogged.insert(vLogged.end(), pParams, pParams + nParamBytes);
    m_vCommands.push_back(std::move(vLogged));
    pReply->clear();
    if (Refuses(nCmd))
        return kFailure;
    // Tested after the standing faults, so a command they refuse leaves the single failure armed
    // for a later one.
    if (m_nFailOnceStatus != 0 && (m_nFailOnceCmd == 0 || m_nFailOnceCmd == nCmd))
    {
        const int32_t nStatus = m_nFailOnceStatus;
        // Clearing the status disarms the failure, which makes it happen once.
        m_nFailOnceStatus = 0;
        return nStatus;
    }
    const int32_t nStatus = Answer(nCmd, pParams, nParamBytes, pReply);
    // Only successful replies are cut, rounding down: the 5 status bytes become 2, and a 1-byte
    // reply becomes empty.
    if (nStatus == 0 && m_eFault == kFaultShortReply)
        pReply->resize(pReply->size() / 2);
    return nStatus;
}

// Each case checks the parameter count before it reads p, which may be null when there are no
// parameters. A refused command changes no setting.
int32_t GSimulatedHandheld::Answer(uint8_t nCmd, const uint8_t* p, uint32_t n, std::vector<uint8_t>* pReply)
{
    // The byte is read as signed, so 200 becomes -56 and fails the channel check before p[0] is
    // used as an index.
    auto Channel = [&](size_t i) { return static_cast<int8_t>(p[i]); };
    switch (nCmd)
    {
    case 0x10: // status and version
        if (n != 0)
            return kFailure;
        pReply->assign(m_StatusReply.begin(), m_StatusReply.end());
        return 0;
    case 0x18: // start
        if (n != 0)
            return kFailure;
        m_bMeasuring = true;
        // Sample numbers and time stamps count from this moment. The queues are not emptied, so
        // values left unread from an earlier run stay ahead of the new ones.
        m_nStartMs = m_Clock();
        for (SQueue& queue : m_Queues)
            queue.nProduced = 0;
        return 0;
    case 0x19: // stop
        if (n != 0)
            return kFailure;
        // Must come before the flag is cleared: Produce does nothing once measuring is off, and
        // the samples due since the last call would be lost.
        Produce();
        m_bMeasuring = false;
        return 0;
    case 0x1D: // LED
        if (n != 3)
            return kFailure;
        std::copy(p, p + 3, m_LED.begin());
        pReply->assign(1, 0);
        return 0;
    case 0x21: // analog input range
        if (n != 2 || Channel(0) < 1 || Channel(0) > 4 || (p[1] != 0 && p[1] != 4))
            return kFailure;
        m_Ranges[p[0]] = p[1];
        pReply->assign(1, 0);
        return 0;
    case 0x26: // write memory
        // The 134 bytes are a 6-byte header (channel, four zeros, the length 128) and the whole
        // 128-byte block; partial writes are refused.
        if (n != 134 || !ValidChannel(Channel(0)) || p[1] != 0 || p[2] != 0 || p[3] != 0 || p[4] != 0 || p[5] != 128)
            return kFailure;
        std::copy(p + 6, p + 134, m_Memory[p[0]].begin());
        return 0;
    case 0x27: // read memory
    {
        if (n != 7 || p[1] != 0 || p[2] != 0 || p[3] != 0 || p[4] != 0)
            return kFailure;
        // The count is little-endian: bytes 0x80 and 0x00 ask for 128.
        const size_t nCount = p[5] | (static_cast<size_t>(p[6]) << 8);
        // Here 100 selects the serial-number block instead of a channel. A count above its 118
        // bytes falls through to the channel check, which refuses 100.
        if (p[0] == 100 && nCount <= m_SerialBlock.size())
        {
            pReply->assign(m_SerialBlock.begin(), m_SerialBlock.begin() + static_cast<long>(nCount));
            return 0;
        }
        if (!ValidChannel(Channel(0)) || nCount > 128)
            return kFailure;
        pReply->assign(m_Memory[p[0]].begin(), m_Memory[p[0]].begin() + static_cast<long>(nCount));
        return 0;
    }
    case 0x28: // auto-ID
    {
        if (n != 1 || !ValidChannel(Channel(0)))
            return kFailure;
        pReply->resize(4);
        std::memcpy(pReply->data(), &m_AutoIDs[p[0]], 4);
        return 0;
    }
    case 0x29: // sampling mode
        if (n != 2 || !ValidChannel(Channel(0)) || p[1] < 2 || p[1] > 6)
            return kFailure;
        // Mode 3 makes Produce deliver pairs; the other accepted modes, and the initial 0, deliver
        // single values.
        m_Modes[p[0]] = p[1];
        return 0;
    case 0x2C: // channel mask
        if (n != 4 || p[1] != 0 || p[2] != 0 || p[3] != 0)
            return kFailure;
        // Bit n enables channel n, so 0x06 enables channels 1 and 2. Produce ignores bit 0, and
        // channel 8 has no bit in the byte.
        m_nMask = p[0];
        return 0;
    case 0x37: // digital output configuration
    case 0x39: // digital output lines
        if (n != 4 || (p[0] != 5 && p[0] != 6))
            return kFailure;
        // Both commands share the parameter check, but only the line states are kept.
        if (nCmd == 0x39)
            std::copy(p, p + 4, m_DigitalLines.begin());
        return 0;
    case 0x1A: // initialise
        return n == 0 ? 0 : kFailure;
    case 0x80: // property
        if (n != 1)
            return kFailure;
        if (p[0] == 16)
        {
            // The charge is at index 1 of six bytes; the rest stay zero.
            pReply->assign(6, 0);
            (*pReply)[1] = m_nBattery;
            return 0;
        }
        if (p[0] == 22)
        {
            // The name starts at index 1 and is cut to 31 characters to fit the 32 bytes; a
            // shorter one is followed by zeros.
            pReply->assign(32, 0);
            std::copy(m_sDeviceName.begin(), m_sDeviceName.begin() + std::min<size_t>(m_sDeviceName.size(), 31),
                      pReply->begin() + 1);
            return 0;
        }
        return kFailure;
    default:
        return kFailure;
    }
}

void GSimulatedHandheld::Push(int8_t nChannel, int32_t nValue, int64_t nStamp)
{
    if (!ValidChannel(nChannel))
        return;
    SQueue& queue = m_Queues[static_cast<size_t>(nChannel)];
    // A full queue keeps its old values and drops the new one.
    if (queue.Size() >= kMaxQueued)
        return;
    // Read only moves nHead forward, so values already read are removed here once they make up
    // half of the vector. With 10 values and nHead at 5, the first 5 go and nHead returns to 0.
    // Waiting for half keeps the cost of moving the rest low. Both vectors must be trimmed alike,
    // as a value and its stamp share an index.
    if (queue.nHead > 0 && queue.nHead >= queue.vValues.size() / 2)
    {
        queue.vValues.erase(queue.vValues.begin(), queue.vValues.begin() + static_cast<long>(queue.nHead));
        queue.vStamps.erase(queue.vStamps.begin(), queue.vStamps.begin() + static_cast<long>(queue.nHead));
        queue.nHead = 0;
    }
    queue.vValues.push_back(nValue);
    queue.vStamps.push_back(nStamp);
}

// Adds the samples that have fallen due since the last call. Each queue's nProduced remembers how
// far the run has got, so calling again at the same clock time adds nothing.
void GSimulatedHandheld::Produce()
{
    if (!m_bMeasuring || m_bMuted)
        return;
    // The clock gives milliseconds, while periods are in seconds.
    const double fElapsed = static_cast<double>(m_Clock() - m_nStartMs) / 1000.0;
    // Nothing is due before the start, whatever the clock did.
    if (!(fElapsed > 0.0))
        return;
    for (int8_t nChannel = 1; nChannel < kChannels; ++nChannel)
    {
        if ((m_nMask & (1u << nChannel)) == 0)
            continue;
        const double fPeriod = m_Periods[static_cast<size_t>(nChannel)];
        if (!(fPeriod > 0.0))
            continue;
        SQueue& queue = m_Queues[static_cast<size_t>(nChannel)];
        // Counts whole periods since the start. The small addition makes up for rounding: 0.3 s at
        // a period of 0.1 s divides to just under 3, and floor alone would give 2.
        const auto nDue = static_cast<uint64_t>(std::floor(fElapsed / fPeriod + 1e-9));
        const bool bMD = m_Modes[static_cast<size_t>(nChannel)] == 3;
        // A pair takes two places in the queue, so half as many samples fit.
        const uint64_t nRoom = kMaxQueued / (bMD ? 2 : 1);
        // After a long gap only the newest samples that could fit are generated, which bounds the
        // loop below. The skipped ones still count, so later samples keep their numbers and time
        // stamps.
        if (nDue > queue.nProduced + nRoom)
            queue.nProduced = nDue - nRoom;
        // nProduced advances even when Push drops the value, so a sample lost to a full queue is
        // not tried again.
        for (; queue.nProduced < nDue; ++queue.nProduced)
        {
            const uint64_t k = queue.nProduced;
            // Sample k is stamped at the end of its period: with a period of 0.01 s and a tick of
            // 1e-5 s, sample 0 gets 1000 and sample 1 gets 2000.
            const auto nStamp = static_cast<int64_t>(std::llround(static_cast<double>(k + 1) * fPeriod / m_fTick));
            if (bMD)
            {
                // A pair is 0 at the send time and 1 at the echo time, so an echo of 500 after a
                // send at 1000 is stamped 1500. Without an echo the second value is 2, with the
                // stamp of the send.
                const int64_t nEcho = m_Echo(k);
                Push(nChannel, 0, nStamp);
                Push(nChannel, nEcho == 0 ? 2 : 1, nStamp + nEcho);
            }
            else
                Push(nChannel, m_Signal(nChannel, k), nStamp);
        }
    }
}

double GSimulatedHandheld::Tick(int8_t /*nChannel*/)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // NaN marks a silent unit, as these getters have no status to return.
    return Working() ? m_fTick : std::nan("");
}

double GSimulatedHandheld::MinimumPeriod(int8_t /*nChannel*/)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return Working() ? m_fMinimum : std::nan("");
}

double GSimulatedHandheld::MaximumPeriod(int8_t /*nChannel*/)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return Working() ? m_fMaximum : std::nan("");
}

int32_t GSimulatedHandheld::SetPeriod(int8_t nChannel, double fSeconds)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The lower limit allows a tiny relative error, so a period computed to equal the minimum is
    // not refused for rounding. Channel -1 stands for all channels.
    if (!Working() || fSeconds < m_fMinimum * (1 - 1e-9) || fSeconds > m_fMaximum || (nChannel != -1 && !ValidChannel(nChannel)))
        return kFailure;
    if (nChannel == -1)
        m_Periods.fill(fSeconds);
    else
        m_Periods[static_cast<size_t>(nChannel)] = fSeconds;
    return 0;
}

int32_t GSimulatedHandheld::GetPeriod(int8_t nChannel, double* pSeconds)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Channel -1 is accepted here too and answers with the period of channel 1.
    if (!Working() || (nChannel != -1 && !ValidChannel(nChannel)))
        return kFailure;
    *pSeconds = m_Periods[nChannel == -1 ? 1 : static_cast<size_t>(nChannel)];
    return 0;
}

int32_t GSimulatedHandheld::Available(int8_t nChannel)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!Working() || m_eFault == kFaultNegativeCount || !ValidChannel(nChannel))
        return kFailure;
    // Runs before the false count is considered, so the queue keeps filling behind it.
    Produce();
    if (m_nFalseCount && (m_nFalseCountChannel == 0 || m_nFalseCountChannel == nChannel))
        return *m_nFalseCount;
    return static_cast<int32_t>(m_Queues[static_cast<size_t>(nChannel)].Size());
}

// Moves up to nMax of the oldest values out of the queue and returns how many; nMax must not be
// negative. pTimeStamps may be null when only values are wanted.
int32_t GSimulatedHandheld::Read(int8_t nChannel, int32_t* pValues, int64_t* pTimeStamps, int32_t nMax)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!Working() || !ValidChannel(nChannel))
        return kFailure;
    if (m_eFault == kFaultThrowingRead)
        throw std::runtime_error("simulated read fault");
    Produce();
    SQueue& queue = m_Queues[static_cast<size_t>(nChannel)];
    auto nCount = static_cast<int32_t>(std::min<size_t>(queue.Size(), static_cast<size_t>(nMax)));
    // The value held back by this fault or the next stays queued, because nHead advances only by
    // the reduced count.
    if (nCount > 0 && m_eFault == kFaultShortRead)
        --nCount;
    // An even count drops by one, so 4 becomes 3 and the last pair is split; an odd count is left
    // alone.
    if (nCount > 0 && m_eFault == kFaultOddRead && nCount % 2 == 0)
        --nCount;
    std::copy_n(queue.vValues.begin() + static_cast<long>(queue.nHead), nCount, pValues);
    if (pTimeStamps != nullptr)
        std::copy_n(queue.vStamps.begin() + static_cast<long>(queue.nHead), nCount, pTimeStamps);
    queue.nHead += static_cast<size_t>(nCount);
    return nCount;
}

// Returns the newest value and discards everything queued. The result 0 also stands for an empty
// queue, an invalid channel or a silent unit, so it cannot be told from a measured 0.
int32_t GSimulatedHandheld::Latest(int8_t nChannel)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!Working() || !ValidChannel(nChannel))
        return 0;
    Produce();
    SQueue& queue = m_Queues[static_cast<size_t>(nChannel)];
    const int32_t nLatest = queue.Size() > 0 ? queue.vValues.back() : 0;
    queue.vValues.clear();
    queue.vStamps.clear();
    queue.nHead = 0;
    return nLatest;
}

int32_t GSimulatedHandheld::ClearIO(int8_t nChannel)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!Working())
        return kFailure;
    // Samples already due must be queued before clearing; otherwise the next call would produce
    // them and they would appear after the clear.
    Produce();
    // Channel -1 clears every queue. A number outside 1 to 8 matches none, and the call still
    // succeeds.
    for (int8_t n = 1; n <= kChannels; ++n)
        if (nChannel == -1 || nChannel == n)
        {
            SQueue& queue = m_Queues[static_cast<size_t>(n)];
            queue.vValues.clear();
            queue.vStamps.clear();
            queue.nHead = 0;
        }
    return 0;
}

// Raw 2048 gives 2.5 V with type 2 and 0 V with type 3, and raw 0 gives 0 V and -10 V. It uses no
// state of the unit, so it takes no lock and works while the unit is silent.
float GSimulatedHandheld::ConvertToVoltage(int8_t /*nChannel*/, int32_t nRaw, int32_t nProbeType)
{
    switch (nProbeType)
    {
    case 2:
        return static_cast<float>(5.0 * nRaw / 4096.0);
    case 3:
        return static_cast<float>(-10.0 + 20.0 * nRaw / 4096.0);
    default:
        return static_cast<float>(nRaw);
    }
}
