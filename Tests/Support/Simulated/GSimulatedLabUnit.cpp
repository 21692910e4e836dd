/*
 * Answers commands given as lists of numbers, either as packets over a pseudo-terminal or as text
 * through a hook on a SimulatedBenchlink. On the serial route a thread reads packets, runs each
 * complete command through Execute and keeps the reply until a data request fetches it. On the
 * hook route HookCommand calls the same Execute and turns the values into text. Settings,
 * channels, experiments and pending replies are shared under one mutex, and a pipe wakes the
 * thread when Stop is called.
 */
#include "Support/Simulated/GSimulatedLabUnit.h"

#include "Support/GPtyPeer.h"
#include "Support/Simulated/SimulatedBenchlink.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

namespace
{
constexpr uint8_t kRTS = 0x06;
constexpr uint8_t kRDY = 0x09;
constexpr uint8_t kXDP = 0x15;
constexpr uint8_t kACK = 0x56;
constexpr uint8_t kReadyCheck = 0x68;
constexpr uint8_t kDONE = 0x92;
constexpr uint8_t kGET = 0xA2;
constexpr int64_t kExchangeTimeoutMs = 20000;
constexpr size_t kValueLength = 13;

// Only these packets bring data and a checksum after the header. For others ReadPacket ignores the
// length field, or it would wait for bytes that are not sent.
bool CarriesData(uint8_t nCommand)
{
    return nCommand == kRTS || nCommand == kXDP || nCommand == kGET;
}

// Makes a 13-character field of a space, a sign place and the magnitude: -12.5 becomes a space
// followed by -1.25000E+01.
std::string ReplyValue(double fValue)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.5E", std::fabs(fValue));
    std::string s = std::string(" ") + (fValue < 0 ? "-" : " ") + buffer;
    s.resize(kValueLength, ' ');
    return s;
}

int64_t Whole(double f)
{
    return static_cast<int64_t>(std::trunc(f));
}
} // namespace

GSimulatedLabUnit::GSimulatedLabUnit(uint8_t nModel) : m_nModel(nModel)
{
    // An end left at -1 was not made: poll passes over negative descriptors, and Stop and the
    // destructor test for them.
    int fds[2] = {-1, -1};
    if (pipe(fds) == 0)
    {
        m_nWakeRead = fds[0];
        m_nWakeWrite = fds[1];
    }
}

GSimulatedLabUnit::~GSimulatedLabUnit()
{
    Stop();
    if (m_nWakeRead >= 0)
        close(m_nWakeRead);
    if (m_nWakeWrite >= 0)
        close(m_nWakeWrite);
}

void GSimulatedLabUnit::AttachSerial(GPtyPeer* pPeer)
{
    // The pointer is set before the thread starts because Loop uses it without a lock. The peer
    // must stay valid until Stop has joined the thread.
    m_pPeer = pPeer;
    m_Thread = std::thread([this] { Loop(); });
}

void GSimulatedLabUnit::AttachTo(SimulatedBenchlink* pUnit)
{
    // The hook captures this, so the object must outlive its use by pUnit.
    pUnit->SetLabUnitHook([this](const Values& vCommand, const std::string& sCommand, std::string* pReply)
                          { return HookCommand(vCommand, sCommand == "g", pReply); });
}

void GSimulatedLabUnit::Stop()
{
    // The flag is set before the byte is written, so the thread finds it once poll wakes. The byte
    // is not read back, which makes later waits end at once too.
    m_bStop = true;
    const char c = 0;
    if (m_nWakeWrite >= 0)
        (void)!write(m_nWakeWrite, &c, 1);
    if (m_Thread.joinable())
        m_Thread.join();
}

void GSimulatedLabUnit::SetStatus(const Values& vStatus)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vStatus = vStatus;
}

void GSimulatedLabUnit::SetChannel(int nChannel, const Values& vValues)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_mChannels[nChannel] = vValues;
}

void GSimulatedLabUnit::AddExperiment(const SExperiment& experiment)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vExperiments.push_back(experiment);
}

void GSimulatedLabUnit::SetBusy(bool bBusy)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bBusy = bBusy;
}

std::vector<GSimulatedLabUnit::Values> GSimulatedLabUnit::Commands() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vCommands;
}

GSimulatedLabUnit::Values GSimulatedLabUnit::CBL2Status(double fFirmware, int64_t nPoints, bool bTime)
{
    Values v(17, 0.0);
    v[0] = fFirmware;
    v[3] = 8888;
    v[9] = static_cast<double>(nPoints);
    v[10] = bTime ? 1 : 0;
    return v;
}

// Takes m_Mutex itself, so callers must not hold it. The command is recorded even when empty, and
// At gives 0 for values the command leaves out.
GSimulatedLabUnit::Values GSimulatedLabUnit::Execute(const Values& vCommand, std::string* pLabel)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vCommands.push_back(vCommand);
    if (vCommand.empty())
        return {};
    const auto At = [&vCommand](size_t i) { return i < vCommand.size() ? vCommand[i] : 0.0; };
    switch (Whole(vCommand[0]))
    {
    case 7:
    {
        // The busy mark goes into a copy, so the stored status is back as it was once command 6
        // clears m_bBusy.
        Values v = m_vStatus;
        if (m_bBusy && v.size() > 13)
            v[13] = 3;
        return v;
    }
    case 6:
        m_bBusy = false;
        return {};
    case 9:
    {
        const auto it = m_mChannels.find(static_cast<int>(Whole(At(1))));
        return {it != m_mChannels.end() && !it->second.empty() ? it->second.front() : -999.9};
    }
    case 5:
    {
        // The key is the channel plus 100 times the next value: a command starting 5, 2, 1 reads
        // what SetChannel stored under 102.
        const int nChannel = static_cast<int>(Whole(At(1)) + 100 * Whole(At(2)));
        const auto it = m_mChannels.find(nChannel);
        if (it == m_mChannels.end())
            return {};
        const Values& v = it->second;
        // Points are numbered from 1, both ends included, and an end of 0 means the last. With
        // five points, 2 to 4 gives three values and 0 to 0 gives all five.
        const int64_t nFrom = std::max<int64_t>(1, Whole(At(3)));
        const int64_t nTo = Whole(At(4)) == 0 ? static_cast<int64_t>(v.size())
                                              : std::min<int64_t>(Whole(At(4)), static_cast<int64_t>(v.size()));
        Values vPart;
        for (int64_t i = nFrom; i <= nTo; ++i)
            vPart.push_back(v[static_cast<size_t>(i - 1)]);
        return vPart;
    }
    case 201:
    {
        const int64_t nOperation = Whole(At(1));
        if (nOperation == 1)
            return {0, 0, 0, static_cast<double>(m_vExperiments.size())};
        if (nOperation == 3)
        {
            // Experiments count from 1. A negative number becomes a huge size_t and fails the
            // upper test.
            const auto n = static_cast<size_t>(Whole(At(3)));
            if (n < 1 || n > m_vExperiments.size())
                return {};
            const std::string& sLabel = m_vExperiments[n - 1].sLabel;
            if (pLabel != nullptr)
            {
                *pLabel = sLabel;
                return {};
            }
            Values v;
            // Without pLabel the label goes out as character codes, AB as 65 and 66; the unsigned
            // cast keeps bytes above 127 from turning negative.
            for (const char c : sLabel)
                v.push_back(static_cast<unsigned char>(c));
            return v;
        }
        if (nOperation == 935)
        {
            const auto n = static_cast<size_t>(Whole(At(2)));
            return n >= 1 && n <= m_vExperiments.size() ? m_vExperiments[n - 1].vSetup : Values{};
        }
        for (const SExperiment& experiment : m_vExperiments)
        {
            // Value 56 of the setup is the experiment's index, or 0 in a short setup. For
            // operation 35, index 10 and a request for 12 give k = 2, the third stored list; a k
            // outside the lists moves on to the next experiment.
            const int64_t nIndex = experiment.vSetup.size() > 56 ? Whole(experiment.vSetup[56]) : 0;
            if (nOperation == 35)
            {
                const int64_t k = Whole(At(2)) - nIndex;
                if (k >= 0 && k < static_cast<int64_t>(experiment.vStoredLists.size()))
                    return experiment.vStoredLists[static_cast<size_t>(k)];
            }
            else if (nOperation == 23 && Whole(At(2)) == nIndex)
            {
                // Replaces the whole channel map, including what SetChannel stored, and the point
                // count in the status.
                m_mChannels = experiment.mDataSet;
                if (m_vStatus.size() > 9)
                    m_vStatus[9] = static_cast<double>(experiment.nDataSetPoints);
                return {};
            }
        }
        return {};
    }
    default:
        return {};
    }
}

// Returns false only for an empty command that is not a get. A get hands over the pending text and
// clears it, so a second get is answered with an empty string.
bool GSimulatedLabUnit::HookCommand(const Values& vCommand, bool bGet, std::string* pReply)
{
    if (bGet)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        *pReply = m_sPendingText;
        m_sPendingText.clear();
        return true;
    }
    if (vCommand.empty())
        return false;
    std::string sLabel;
    const bool bLabel = Whole(vCommand[0]) == 201 && vCommand.size() > 1 && Whole(vCommand[1]) == 3;
    const Values v = Execute(vCommand, bLabel ? &sLabel : nullptr);
    if (bLabel)
    {
        *pReply = "{\"" + sLabel + "\"}\r\n";
        return true;
    }
    // Stored points go out on the get that follows, as the interface sends its stored columns.
    if (Whole(vCommand[0]) == 5)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_sPendingText = SimulatedBenchlink::TextBlock(v);
        return true;
    }
    if (!v.empty())
        *pReply = SimulatedBenchlink::TextBlock(v);
    return true;
}

// One deadline covers all nCount bytes, however many reads they take; a negative timeout waits
// without limit. It returns false on timeout, stop or a failed read, and bytes already taken are
// lost.
bool GSimulatedLabUnit::ReadExact(uint8_t* pBytes, size_t nCount, int64_t nTimeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    size_t nDone = 0;
    while (nDone < nCount)
    {
        if (m_bStop)
            return false;
        int nWait = -1;
        if (nTimeoutMs >= 0)
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            nWait = static_cast<int>(left.count());
        }
        struct pollfd fds[2] = {{m_pPeer->MasterFD(), POLLIN, 0}, {m_nWakeRead, POLLIN, 0}};
        // The wake pipe wins even when serial data is ready, so Stop is not held up by a busy
        // peer.
        if (poll(fds, 2, nWait) <= 0 || (fds[1].revents & POLLIN) != 0)
            return false;
        const ssize_t n = read(m_pPeer->MasterFD(), pBytes + nDone, nCount - nDone);
        if (n <= 0)
            return false;
        nDone += static_cast<size_t>(n);
    }
    return true;
}

bool GSimulatedLabUnit::ReadPacket(SPacket* pPacket, int64_t nTimeoutMs)
{
    uint8_t header[4] = {};
    if (!ReadExact(header, 1, nTimeoutMs) || !ReadExact(header + 1, 3, kExchangeTimeoutMs))
        return false;
    pPacket->nID = header[0];
    pPacket->nCommand = header[1];
    const size_t nLength = static_cast<size_t>(header[2] | (header[3] << 8));
    pPacket->vData.clear();
    if (CarriesData(pPacket->nCommand) && nLength > 0)
    {
        // The two extra bytes are the checksum. They are read so that the next packet starts at
        // the right place, then cut off: length 17 reads 19 and keeps 17.
        pPacket->vData.resize(nLength + 2);
        if (!ReadExact(pPacket->vData.data(), pPacket->vData.size(), kExchangeTimeoutMs))
            return false;
        pPacket->vData.resize(nLength);
    }
    return true;
}

bool GSimulatedLabUnit::Expect(uint8_t nCommand)
{
    SPacket packet;
    return ReadPacket(&packet, kExchangeTimeoutMs) && packet.nCommand == nCommand;
}

void GSimulatedLabUnit::Send(uint8_t nCommand, const std::vector<uint8_t>* pData, uint8_t nID)
{
    const size_t nLength = pData != nullptr ? pData->size() : 0;
    std::vector<uint8_t> v{nID, nCommand, static_cast<uint8_t>(nLength & 0xFF), static_cast<uint8_t>(nLength >> 8)};
    if (pData != nullptr)
    {
        v.insert(v.end(), pData->begin(), pData->end());
        // The checksum is the 16-bit sum of the data bytes without the header, low byte first. The
        // header data in OnDataRequest sums to 260, sent as 04 01.
        uint16_t nSum = 0;
        for (const uint8_t b : *pData)
            nSum = static_cast<uint16_t>(nSum + b);
        v.push_back(static_cast<uint8_t>(nSum & 0xFF));
        v.push_back(static_cast<uint8_t>(nSum >> 8));
    }
    size_t nDone = 0;
    while (nDone < v.size())
    {
        const ssize_t n = write(m_pPeer->MasterFD(), v.data() + nDone, v.size() - nDone);
        if (n <= 0)
            return;
        nDone += static_cast<size_t>(n);
    }
}

void GSimulatedLabUnit::Loop()
{
    while (!m_bStop)
    {
        SPacket packet;
        // With no time limit a failed read usually means a stop, and continue goes back to test
        // the flag.
        if (!ReadPacket(&packet, -1))
            continue;
        if (packet.nCommand == kReadyCheck)
            Send(kACK, nullptr, m_nModel);
        else if (packet.nCommand == kRTS)
            OnCommandHeader();
        else if (packet.nCommand == kGET)
            OnDataRequest();
    }
}

void GSimulatedLabUnit::OnCommandHeader()
{
    Send(kACK);
    Send(kRDY);
    if (!Expect(kACK))
        return;
    SPacket list;
    if (!ReadPacket(&list, kExchangeTimeoutMs) || list.nCommand != kXDP || list.vData.size() < 4)
        return;
    // After a two-byte count, low byte first, and two more bytes, values follow in steps of 13.
    // The size test wins over the count: 30 bytes hold two values even if the count says three.
    const size_t nCount = static_cast<size_t>(list.vData[0] | (list.vData[1] << 8));
    Values vCommand;
    for (size_t i = 0; i < nCount && 4 + kValueLength * (i + 1) <= list.vData.size(); ++i)
    {
        const std::string sValue(list.vData.begin() + static_cast<std::ptrdiff_t>(4 + kValueLength * i),
                                 list.vData.begin() + static_cast<std::ptrdiff_t>(4 + kValueLength * i + 6));
        vCommand.push_back(std::strtod(sValue.c_str(), nullptr));
    }
    Send(kACK);
    if (!Expect(kDONE))
        return;
    Send(kACK);
    // The command runs only after the closing handshake, so a broken exchange has no effect.
    // Execute locks the mutex itself, so the lock here must come after it.
    const Values vReply = Execute(vCommand, nullptr);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vPendingReply = vReply;
}

void GSimulatedLabUnit::OnDataRequest()
{
    Values vReply;
    {
        // The reply is copied so that the mutex is free during the handshake, which may wait 20
        // seconds for a packet. It is not cleared, so a repeated request gets the same values.
        std::lock_guard<std::mutex> lock(m_Mutex);
        vReply = m_vPendingReply;
    }
    Send(kACK);
    const std::vector<uint8_t> vHeader{0, 0, 0, 0, 0x04, 0x01, 0xFF, 0x00};
    Send(kRTS, &vHeader);
    if (!Expect(kACK) || !Expect(kRDY))
        return;
    Send(kACK);
    std::vector<uint8_t> vData{static_cast<uint8_t>(vReply.size() & 0xFF), static_cast<uint8_t>(vReply.size() >> 8), 0,
                               0};
    for (const double f : vReply)
    {
        const std::string s = ReplyValue(f);
        vData.insert(vData.end(), s.begin(), s.end());
    }
    Send(kXDP, &vData);
    Expect(kACK);
}
