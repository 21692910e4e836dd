#include "Support/Simulated/SimulatedBenchlink.h"

#include "Support/GPtyPeer.h"
#include "Support/Simulated/GFakeUSBBackend.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{
constexpr std::size_t kPacket = 64;
constexpr std::size_t kSubPacket = 16;

uint64_t ChannelIndex(double fID)
{
    const auto n = static_cast<int64_t>(fID);
    if (n >= 1 && n <= 4)
        return static_cast<uint64_t>(n);
    if (n == 11 || n == 12)
        return static_cast<uint64_t>(n - 6);
    return 0;
}

std::vector<double> ParseCommand(const std::string& s)
{
    std::vector<double> v;
    const std::size_t nOpen = s.find('{');
    if (nOpen == std::string::npos)
        return v;
    const char* p = s.data() + nOpen + 1;
    const char* pEnd = s.data() + s.size();
    while (p < pEnd && *p != '}')
    {
        if (*p == ',' || *p == ' ')
        {
            ++p;
            continue;
        }
        double f = 0;
        const auto r = std::from_chars(p, pEnd, f);
        if (r.ec != std::errc())
            break;
        v.push_back(f);
        p = r.ptr;
    }
    return v;
}
} // namespace

SimulatedBenchlink::SimulatedBenchlink()
{
    m_Status.fill(0);
    m_Status[0] = 6.063;
    m_Status[3] = 8888;
    m_Status[13] = 1;
    m_Status[16] = 1;
    m_Fields.fill(EField::kNone);
    m_LiveValues.fill(std::nan(""));
    m_Signal = [](uint64_t, uint64_t) { return 0.0; };
}

SimulatedBenchlink::~SimulatedBenchlink()
{
    StopStreaming();
    m_bSerialStop = true;
    if (m_SerialThread.joinable())
        m_SerialThread.join();
    if (m_pBackend != nullptr && !m_bUnplugged)
        m_pBackend->SetResponder(m_nLocation, nullptr);
}

void SimulatedBenchlink::AttachSerial(GPtyPeer* pPeer)
{
    m_pPeer = pPeer;
    const int nFlags = fcntl(pPeer->MasterFD(), F_GETFL);
    fcntl(pPeer->MasterFD(), F_SETFL, nFlags | O_NONBLOCK);
    m_SerialThread = std::thread([this] { SerialLoop(); });
}

void SimulatedBenchlink::AttachUSB(GFakeUSBBackend* pBackend, uint32_t nLocation)
{
    m_pBackend = pBackend;
    m_nLocation = nLocation;
    pBackend->SetResponder(nLocation, [this](const std::string& sWritten) { Receive(sWritten); });
}

void SimulatedBenchlink::Unplug()
{
    m_bUnplugged = true;
    StopStreaming();
    if (m_pPeer != nullptr)
    {
        m_bSerialStop = true;
        if (m_SerialThread.joinable())
            m_SerialThread.join();
        m_pPeer->HangUp();
    }
    if (m_pBackend != nullptr)
    {
        m_pBackend->SetResponder(m_nLocation, nullptr);
        m_pBackend->Unplug(m_nLocation);
    }
}

void SimulatedBenchlink::SerialLoop()
{
    const int nFD = m_pPeer->MasterFD();
    while (!m_bSerialStop)
    {
        struct pollfd p = {nFD, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0)
            continue;
        char buffer[512];
        const ssize_t n = read(nFD, buffer, sizeof buffer);
        if (n > 0)
            Receive(std::string(buffer, static_cast<size_t>(n)));
    }
}

// -- Set-up and faults.

void SimulatedBenchlink::SetStatusTerm(uint64_t nIndex, double fValue)
{
    std::lock_guard lock(m_Mutex);
    m_Status.at(nIndex) = fValue;
}

void SimulatedBenchlink::SetAutoID(uint64_t nChannel, int32_t nAutoID)
{
    std::lock_guard lock(m_Mutex);
    m_AutoIDs.at(nChannel) = nAutoID;
}

void SimulatedBenchlink::SetField(uint64_t nChannel, EField eField)
{
    std::lock_guard lock(m_Mutex);
    m_Fields.at(nChannel) = eField;
}

void SimulatedBenchlink::SetLiveValue(uint64_t nChannel, double fValue)
{
    std::lock_guard lock(m_Mutex);
    m_LiveValues.at(nChannel) = fValue;
}

void SimulatedBenchlink::SetSignal(SignalFunction signal)
{
    std::lock_guard lock(m_Mutex);
    m_Signal = std::move(signal);
}

void SimulatedBenchlink::SetSensorMemory(uint64_t nChannel, const std::array<uint8_t, 128>& block)
{
    std::lock_guard lock(m_Mutex);
    m_Memory.at(nChannel) = block;
}

void SimulatedBenchlink::SetDigitalEvents(uint64_t nChannel, std::vector<std::pair<uint32_t, double>> vEvents)
{
    std::lock_guard lock(m_Mutex);
    m_DigitalEvents.at(nChannel) = std::move(vEvents);
}

void SimulatedBenchlink::SetSilent(bool bSilent)
{
    std::lock_guard lock(m_Mutex);
    m_bSilent = bSilent;
}

void SimulatedBenchlink::SetShortStatusReplies(int nCount)
{
    std::lock_guard lock(m_Mutex);
    m_nShortStatus = nCount;
}

void SimulatedBenchlink::SetGarbleReplies(bool bGarble)
{
    std::lock_guard lock(m_Mutex);
    m_bGarble = bGarble;
}

void SimulatedBenchlink::SetLiveRepliesToDrop(int nCount)
{
    std::lock_guard lock(m_Mutex);
    m_nLiveDrops = nCount;
}

void SimulatedBenchlink::SetAutoIDAllCount(std::size_t nCount)
{
    std::lock_guard lock(m_Mutex);
    m_nAutoIDCount = nCount;
}

void SimulatedBenchlink::SetShortColumns(int nCount)
{
    std::lock_guard lock(m_Mutex);
    m_nShortColumns = nCount;
}

void SimulatedBenchlink::SetGarbageAfterRows(uint64_t nRows)
{
    std::lock_guard lock(m_Mutex);
    m_nGarbageAfter = nRows;
}

void SimulatedBenchlink::SendUnasked(const std::string& sBytes)
{
    Reply(sBytes);
}

// -- What the unit saw.

std::vector<std::string> SimulatedBenchlink::Commands() const
{
    std::lock_guard lock(m_Mutex);
    return m_vCommands;
}

bool SimulatedBenchlink::SawCommand(const std::string& sCommand) const
{
    return CountCommand(sCommand) != 0;
}

uint64_t SimulatedBenchlink::CountCommand(const std::string& sCommand) const
{
    std::lock_guard lock(m_Mutex);
    return static_cast<uint64_t>(std::count(m_vCommands.begin(), m_vCommands.end(), sCommand));
}

void SimulatedBenchlink::ClearCommands()
{
    std::lock_guard lock(m_Mutex);
    m_vCommands.clear();
}

bool SimulatedBenchlink::IsBinary() const
{
    std::lock_guard lock(m_Mutex);
    return m_bBinary;
}

std::array<uint8_t, 128> SimulatedBenchlink::SensorMemory(uint64_t nChannel) const
{
    std::lock_guard lock(m_Mutex);
    return m_Written.at(nChannel);
}

// -- Formats.

std::string SimulatedBenchlink::TextBlock(const std::vector<double>& vValues, std::size_t nWidth)
{
    std::string s = "{";
    for (double f : vValues)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%+.5E", f);
        std::string sNumber = buffer;
        if (sNumber.size() < nWidth)
            sNumber.insert(0, nWidth - sNumber.size(), ' ');
        s += sNumber;
    }
    s += " }\r\n";
    return s;
}

std::string SimulatedBenchlink::FieldBytes(EField eField, double fRaw)
{
    std::string s;
    const auto Put = [&s](uint64_t n, int nBytes)
    {
        for (int i = nBytes - 1; i >= 0; --i)
            s += static_cast<char>((n >> (8 * i)) & 0xFF);
    };
    switch (eField)
    {
    case EField::kAnalog:
        Put((static_cast<uint64_t>(fRaw) & 0xFFF) << 4, 2);
        break;
    case EField::kMotion:
        Put(static_cast<uint64_t>(fRaw) & 0xFFFF, 2);
        break;
    case EField::kCounter:
        Put(static_cast<uint64_t>(static_cast<int64_t>(fRaw)) & 0xFFFFFFFF, 4);
        break;
    case EField::kNone:
        break;
    }
    return s;
}

std::vector<uint64_t> SimulatedBenchlink::FieldChannels() const
{
    std::vector<uint64_t> v;
    for (uint64_t i = 1; i <= 6; ++i)
        if (m_Fields[i] != EField::kNone)
            v.push_back(i);
    return v;
}

// -- Commands.

void SimulatedBenchlink::Receive(const std::string& sBytes)
{
    std::vector<std::string> vCommands;
    {
        std::lock_guard lock(m_Mutex);
        m_sPending += sBytes;
        for (std::size_t nEnd = m_sPending.find('\r'); nEnd != std::string::npos;
             nEnd = m_sPending.find('\r'))
        {
            vCommands.push_back(m_sPending.substr(0, nEnd));
            m_sPending.erase(0, nEnd + 1);
        }
    }
    for (const std::string& sCommand : vCommands)
        Execute(sCommand);
}

void SimulatedBenchlink::Reply(const std::string& sBytes)
{
    bool bGarble = false;
    {
        std::lock_guard lock(m_Mutex);
        if (m_bSilent)
            return;
        bGarble = m_bGarble;
    }
    if (!bGarble)
    {
        Emit(sBytes, false);
        return;
    }
    std::string s = sBytes;
    for (char& c : s)
        if (c != '\r' && c != '\n')
            c = '#';
    Emit(s, false);
}

void SimulatedBenchlink::Emit(const std::string& sBytes, bool bRealTimeRow)
{
    if (m_bUnplugged)
        return;
    // Replies and rows come from different threads; on the line each goes out whole.
    std::lock_guard emit(m_EmitMutex);
    if (m_pPeer != nullptr)
    {
        const int nFD = m_pPeer->MasterFD();
        std::size_t nDone = 0;
        while (nDone < sBytes.size() && !m_bUnplugged && !(bRealTimeRow && m_bStreamStop))
        {
            const ssize_t n = write(nFD, sBytes.data() + nDone, sBytes.size() - nDone);
            if (n > 0)
            {
                nDone += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return;
            struct pollfd p = {nFD, POLLOUT, 0};
            poll(&p, 1, 20);
        }
        return;
    }
    if (m_pBackend == nullptr)
        return;
    bool bBinaryRow = false;
    if (bRealTimeRow)
    {
        std::lock_guard lock(m_Mutex);
        bBinaryRow = m_bBinary;
    }
    if (bBinaryRow)
    {
        // One row to a sub-packet, the packet's other blocks empty.
        std::string sPacket = sBytes.substr(0, kSubPacket);
        sPacket.resize(kPacket, '\0');
        m_pBackend->QueueInput(m_nLocation, 1, sPacket);
        return;
    }
    bool bText = false;
    {
        std::lock_guard lock(m_Mutex);
        bText = !m_bBinary || m_vColumnsToSend.empty();
    }
    for (std::size_t n = 0; n < sBytes.size(); n += kPacket)
    {
        std::string sPacket = sBytes.substr(n, kPacket);
        // Text goes in whole packets padded with zeros; data ends in a short packet.
        if (bText)
            sPacket.resize(kPacket, '\0');
        m_pBackend->QueueInput(m_nLocation, 1, sPacket);
    }
}

void SimulatedBenchlink::Execute(const std::string& sCommand)
{
    std::vector<double> v = ParseCommand(sCommand);
    {
        std::lock_guard lock(m_Mutex);
        m_vCommands.push_back(sCommand);
    }
    LabUnitHook hook;
    {
        std::lock_guard lock(m_Mutex);
        hook = m_LabUnitHook;
    }
    std::string sLabReply;
    if (hook && hook(v, sCommand, &sLabReply))
    {
        if (!sLabReply.empty())
            Reply(sLabReply);
        return;
    }
    if (sCommand == "g")
    {
        uint64_t nChannel = 0;
        bool bShort = false;
        std::size_t nField = 2;
        {
            std::lock_guard lock(m_Mutex);
            if (m_vColumnsToSend.empty() || m_bSilent)
                return;
            nChannel = m_vColumnsToSend.front();
            bShort = m_nShortColumns > 0;
            nField = m_Fields[nChannel] == EField::kCounter ? 4 : 2;
            if (bShort)
                --m_nShortColumns;
            else
                m_vColumnsToSend.erase(m_vColumnsToSend.begin());
        }
        std::string sColumn = MakeColumn(nChannel);
        if (bShort)
        {
            // One field fewer; the flag byte stays last on a serial line.
            sColumn.erase(sColumn.size() - (m_pPeer != nullptr ? 1 : 0) - nField, nField);
        }
        // The last column sent: what follows is text again on USB.
        Emit(sColumn, false);
        return;
    }
    if (v.empty())
        return;
    const auto nCommand = static_cast<int64_t>(v[0]);
    switch (nCommand)
    {
    case 0:
        StopStreaming();
        break;
    case 3:
    {
        if (v.size() >= 2 && v[1] == -1)
        {
            std::lock_guard lock(m_Mutex);
            m_vColumnsToSend = FieldChannels();
            break;
        }
        if (v.size() < 3)
            break;
        if (v[2] == -1)
            StartStreaming(v[1]);
        else
        {
            std::lock_guard lock(m_Mutex);
            m_fDeltaT = v[1];
            m_nStoredPoints = static_cast<int64_t>(v[2]);
            m_vColumnsToSend = FieldChannels();
        }
        break;
    }
    case 4:
        if (v.size() >= 3)
        {
            std::lock_guard lock(m_Mutex);
            m_bBinary = v[2] == -1;
        }
        break;
    case 6:
        if (v.size() == 2 && v[1] == 0)
            StopStreaming();
        break;
    case 7:
    {
        std::string sReply;
        {
            std::lock_guard lock(m_Mutex);
            sReply = TextBlock(std::vector<double>(m_Status.begin(), m_Status.end()));
            if (m_nShortStatus > 0)
            {
                --m_nShortStatus;
                sReply.resize(200);
            }
        }
        Reply(sReply);
        break;
    }
    case 8:
    {
        if (v.size() < 3)
            break;
        const uint64_t nChannel = ChannelIndex(v[1]);
        double fID = 0;
        {
            std::lock_guard lock(m_Mutex);
            fID = m_AutoIDs[nChannel];
        }
        Reply(TextBlock({fID, v[2] == 0 ? 0.0 : 1.0, v[2] == 0 ? 0.0 : 1.0}));
        break;
    }
    case 80:
    {
        std::vector<double> vIDs;
        {
            std::lock_guard lock(m_Mutex);
            for (uint64_t i = 1; i <= 6; ++i)
                vIDs.push_back(m_AutoIDs[i]);
            vIDs.resize(m_nAutoIDCount, 0.0);
        }
        Reply(TextBlock(vIDs));
        break;
    }
    case 9:
    {
        if (v.size() < 2)
            break;
        double fValue = 0;
        {
            std::lock_guard lock(m_Mutex);
            fValue = m_LiveValues[ChannelIndex(v[1])];
            if (m_nLiveDrops > 0)
            {
                --m_nLiveDrops;
                fValue = std::nan("");
            }
        }
        if (!std::isnan(fValue))
            Reply(TextBlock({fValue}, 15));
        break;
    }
    case 12:
    {
        const std::string sReply = DigitalReply(v);
        if (!sReply.empty())
            Reply(sReply);
        break;
    }
    case 110:
    {
        if (v.size() < 2)
            break;
        std::vector<double> vBytes;
        {
            std::lock_guard lock(m_Mutex);
            const auto nChannel = static_cast<uint64_t>(v[1]);
            for (uint8_t n : m_Memory.at(nChannel < 7 ? nChannel : 0))
                vBytes.push_back(n);
        }
        Reply(TextBlock(vBytes));
        break;
    }
    case 111:
    {
        if (v.size() != 11)
            break;
        std::lock_guard lock(m_Mutex);
        const uint64_t nChannel = ChannelIndex(v[1]);
        const auto nBlock = static_cast<std::size_t>(v[2]);
        for (std::size_t k = 0; k < 8 && nBlock < 16; ++k)
            m_Written[nChannel][8 * nBlock + k] = static_cast<uint8_t>(v[3 + k]);
        break;
    }
    default:
        break;
    }
}

// -- Runs.

std::string SimulatedBenchlink::MakeRow(uint64_t nSample)
{
    std::lock_guard lock(m_Mutex);
    const std::vector<uint64_t> vChannels = FieldChannels();
    if (!m_bBinary)
    {
        std::vector<double> vValues;
        for (uint64_t nChannel : vChannels)
            vValues.push_back(m_Signal(nChannel, nSample));
        vValues.push_back(m_fDeltaT);
        return TextBlock(vValues);
    }
    std::string s;
    for (uint64_t nChannel : vChannels)
        s += FieldBytes(m_Fields[nChannel], m_Signal(nChannel, nSample));
    s += FieldBytes(EField::kCounter, std::round(m_fDeltaT * 10000));
    if (m_pPeer != nullptr)
        s += '\x55';
    return s;
}

std::string SimulatedBenchlink::DigitalReply(const std::vector<double>& v)
{
    if (v.size() < 3)
        return std::string();
    const auto nDig = static_cast<int64_t>(v[1]);
    const uint64_t nChannel = nDig == 41 ? 5 : nDig == 42 ? 6 : 0;
    if (nChannel == 0)
        return std::string();
    std::lock_guard lock(m_Mutex);
    const auto now = m_bRunning ? std::chrono::steady_clock::now() : m_RunStop;
    const double fElapsed = std::chrono::duration<double>(now - m_RunStart).count();
    const std::vector<std::pair<uint32_t, double>>& vEvents = m_DigitalEvents[nChannel];
    uint64_t nStored = 0;
    while (nStored < vEvents.size() && vEvents[nStored].second <= fElapsed)
        ++nStored;
    const auto nKind = static_cast<int64_t>(v[2]);
    if (nKind == 0)
        return TextBlock({static_cast<double>(nStored)});
    if (v.size() < 5 || v[3] < 1)
        return std::string();
    const auto nFirst = static_cast<uint64_t>(v[3]);
    const uint64_t nLast = std::min<uint64_t>(static_cast<uint64_t>(v[4]), nStored);
    const bool bTimes = nKind == -2;
    std::vector<double> vValues;
    std::string sBinary;
    for (uint64_t n = nFirst; n <= nLast; ++n)
    {
        const auto& event = vEvents[n - 1];
        vValues.push_back(bTimes ? event.second : static_cast<double>(event.first));
        sBinary += FieldBytes(EField::kCounter, bTimes ? std::round(event.second / 0.0000004) : event.first);
    }
    if (!m_bBinary)
        return TextBlock(vValues);
    if (m_pPeer != nullptr)
        sBinary += '\x55';
    return sBinary;
}

std::string SimulatedBenchlink::MakeColumn(uint64_t nChannel)
{
    std::lock_guard lock(m_Mutex);
    std::string s;
    for (int64_t k = 0; k < m_nStoredPoints; ++k)
        s += FieldBytes(m_Fields[nChannel], m_Signal(nChannel, static_cast<uint64_t>(k)));
    if (m_pPeer != nullptr)
        s += '\x55';
    return s;
}

void SimulatedBenchlink::StartStreaming(double fDeltaT)
{
    std::lock_guard control(m_StreamControl);
    StopStreamingLocked();
    {
        std::lock_guard lock(m_Mutex);
        m_fDeltaT = fDeltaT;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_RunStart = std::chrono::steady_clock::now();
        m_bRunning = true;
    }
    m_bStreamStop = false;
    m_bStreaming = true;
    m_nRowsSent = 0;
    m_StreamThread = std::thread([this] { StreamLoop(); });
}

void SimulatedBenchlink::StopStreaming()
{
    std::lock_guard control(m_StreamControl);
    StopStreamingLocked();
}

void SimulatedBenchlink::StopStreamingLocked()
{
    {
        std::lock_guard lock(m_Mutex);
        if (m_bRunning)
            m_RunStop = std::chrono::steady_clock::now();
        m_bRunning = false;
        m_bStreamStop = true;
    }
    m_Changed.notify_all();
    if (m_StreamThread.joinable())
        m_StreamThread.join();
    m_bStreaming = false;
}

void SimulatedBenchlink::StreamLoop()
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    double fDeltaT = 0;
    {
        std::lock_guard lock(m_Mutex);
        fDeltaT = m_fDeltaT;
    }
    // The unit samples in real time, at most one row a millisecond here.
    const auto period = std::chrono::duration<double>(std::max(fDeltaT, 0.001));
    for (uint64_t k = 0; !m_bStreamStop; ++k)
    {
        {
            // A slow run's next row may be far off: a stop ends the wait.
            std::unique_lock lock(m_Mutex);
            m_Changed.wait_until(lock, start + std::chrono::duration_cast<Clock::duration>(period * k),
                                 [this] { return m_bStreamStop.load(); });
        }
        if (m_bStreamStop)
            break;
        uint64_t nGarbageAfter = 0;
        {
            std::lock_guard lock(m_Mutex);
            nGarbageAfter = m_nGarbageAfter;
        }
        if (k == nGarbageAfter)
            Emit(std::string("\xFF\x13garbage!", 10), true);
        Emit(MakeRow(k), true);
        ++m_nRowsSent;
    }
    m_bStreaming = false;
}

void SimulatedBenchlink::SetLabUnitHook(LabUnitHook hook)
{
    std::lock_guard lock(m_Mutex);
    m_LabUnitHook = std::move(hook);
}
