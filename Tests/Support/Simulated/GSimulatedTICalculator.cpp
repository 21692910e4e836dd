#include "Support/Simulated/GSimulatedTICalculator.h"

#include "Support/GPtyPeer.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{
constexpr uint8_t kRTS = 0x06;
constexpr uint8_t kRDY = 0x09;
constexpr uint8_t kXDP = 0x15;
constexpr uint8_t kACK = 0x56;
constexpr uint8_t kCHK = 0x5A;
constexpr uint8_t kReadyCheck = 0x68;
constexpr uint8_t kScreenRequest = 0x6D;
constexpr uint8_t kContinue = 0x78;
constexpr uint8_t kDONE = 0x92;
constexpr uint8_t kGET = 0xA2;
constexpr uint8_t kDirectory = 0x19;
constexpr uint8_t kDirectory86 = 0x15;
constexpr int64_t kExchangeTimeoutMs = 20000;

bool AnswersReadyCheck(uint8_t nModel)
{
    return nModel != 130 && nModel != 133;
}

bool AnswersScreenRequest(uint8_t nModel)
{
    return nModel == 130 || nModel == 131 || nModel == 133;
}

// Only variable headers, data and requests carry data; the scan's other packets announce a length
// without sending any.
bool CarriesData(uint8_t nCommand)
{
    return nCommand == kRTS || nCommand == kXDP || nCommand == kGET;
}
} // namespace

GSimulatedTICalculator::GSimulatedTICalculator(uint8_t nModel) : m_nModel(nModel)
{
    int fds[2] = {-1, -1};
    if (pipe(fds) == 0)
    {
        m_nWakeRead = fds[0];
        m_nWakeWrite = fds[1];
    }
}

GSimulatedTICalculator::~GSimulatedTICalculator()
{
    Stop();
    if (m_nWakeRead >= 0)
        close(m_nWakeRead);
    if (m_nWakeWrite >= 0)
        close(m_nWakeWrite);
}

void GSimulatedTICalculator::AttachSerial(GPtyPeer* pPeer)
{
    m_pPeer = pPeer;
    m_Thread = std::thread([this] { Loop(); });
}

void GSimulatedTICalculator::Stop()
{
    m_bStop = true;
    const char c = 0;
    if (m_nWakeWrite >= 0)
        (void)!write(m_nWakeWrite, &c, 1);
    if (m_Thread.joinable())
        m_Thread.join();
}

void GSimulatedTICalculator::AddZ80Variable(const Bytes& vEntry, const Bytes& vData, bool bDamaged)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vZ80Damaged.push_back(bDamaged);
    Bytes vFull = vEntry;
    vFull.resize(11, 0);
    m_vZ80Variables.emplace_back(vFull, vData);
}

void GSimulatedTICalculator::Add68kEntry(const Bytes& vEntryData)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_v68kEntries.push_back(vEntryData);
}

void GSimulatedTICalculator::Add68kVariable(const std::string& sFullName, const std::vector<Bytes>& vPackets)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_v68kVariables.push_back(SVariable68k{sFullName, vPackets});
}

void GSimulatedTICalculator::SendOnOwn(const std::vector<std::pair<Bytes, Bytes>>& vLists)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_qOwnSends.push_back(vLists);
    }
    const char c = 1;
    (void)!write(m_nWakeWrite, &c, 1);
}

std::vector<GSimulatedTICalculator::Bytes> GSimulatedTICalculator::Received() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vReceived;
}

bool GSimulatedTICalculator::WaitForReceived(size_t nCount, int64_t nTimeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Changed.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                              [&] { return m_vReceived.size() >= nCount; });
}

std::vector<GSimulatedTICalculator::Bytes> GSimulatedTICalculator::Requests() const
{
    std::vector<Bytes> v;
    for (const Bytes& packet : Received())
        if (packet.size() >= 4 && packet[1] == kGET)
            v.emplace_back(packet.begin() + 4, packet.end());
    return v;
}

GSimulatedTICalculator::Bytes GSimulatedTICalculator::Make68kEntry(const std::string& sName, uint8_t nType)
{
    Bytes v(16, 0);
    for (size_t i = 0; i < sName.size() && i < 8; ++i)
        v[4 + i] = static_cast<uint8_t>(sName[i]);
    v[12] = nType;
    return v;
}

bool GSimulatedTICalculator::Is68k() const
{
    return m_nModel == 136 || m_nModel == 137 || m_nModel == 152;
}

bool GSimulatedTICalculator::ReadExact(uint8_t* pBytes, size_t nCount, int64_t nTimeoutMs)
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
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            nWait = static_cast<int>(left.count());
        }
        struct pollfd fds[2] = {{m_pPeer->MasterFD(), POLLIN, 0}, {m_nWakeRead, POLLIN, 0}};
        if (poll(fds, 2, nWait) <= 0)
            return false;
        if ((fds[1].revents & POLLIN) != 0)
        {
            char c = 0;
            (void)!read(m_nWakeRead, &c, 1);
            if (m_bStop)
                return false;
            // Lists to send wait until no packet is in flight.
            if (nDone == 0 && nTimeoutMs < 0)
                return false;
        }
        if ((fds[0].revents & (POLLIN | POLLHUP)) == 0)
            continue;
        const ssize_t n = read(m_pPeer->MasterFD(), pBytes + nDone, nCount - nDone);
        if (n <= 0)
            return false;
        nDone += static_cast<size_t>(n);
    }
    return true;
}

bool GSimulatedTICalculator::ReadPacket(SPacket* pPacket, int64_t nTimeoutMs)
{
    uint8_t header[4] = {};
    if (!ReadExact(header, 1, nTimeoutMs) || !ReadExact(header + 1, 3, kExchangeTimeoutMs))
        return false;
    pPacket->nID = header[0];
    pPacket->nCommand = header[1];
    pPacket->nLength = static_cast<uint16_t>(header[2] | (header[3] << 8));
    pPacket->vData.clear();
    Bytes vLogged(header, header + 4);
    if (CarriesData(pPacket->nCommand) && pPacket->nLength > 0)
    {
        pPacket->vData.resize(pPacket->nLength + 2u);
        if (!ReadExact(pPacket->vData.data(), pPacket->vData.size(), kExchangeTimeoutMs))
            return false;
        pPacket->vData.resize(pPacket->nLength);
        vLogged.insert(vLogged.end(), pPacket->vData.begin(), pPacket->vData.end());
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_vReceived.push_back(vLogged);
    }
    m_Changed.notify_all();
    return true;
}

bool GSimulatedTICalculator::Expect(uint8_t nCommand)
{
    SPacket packet;
    return ReadPacket(&packet, kExchangeTimeoutMs) && packet.nCommand == nCommand;
}

void GSimulatedTICalculator::Write(const Bytes& vBytes)
{
    size_t nDone = 0;
    while (nDone < vBytes.size())
    {
        const ssize_t n = write(m_pPeer->MasterFD(), vBytes.data() + nDone, vBytes.size() - nDone);
        if (n <= 0)
            return;
        nDone += static_cast<size_t>(n);
    }
}

void GSimulatedTICalculator::SendHeader(uint8_t nCommand, uint16_t nLength)
{
    Write({m_nModel, nCommand, static_cast<uint8_t>(nLength & 0xFF), static_cast<uint8_t>(nLength >> 8)});
}

void GSimulatedTICalculator::SendData(uint8_t nCommand, const Bytes& vData)
{
    Bytes v{m_nModel, nCommand, static_cast<uint8_t>(vData.size() & 0xFF), static_cast<uint8_t>(vData.size() >> 8)};
    v.insert(v.end(), vData.begin(), vData.end());
    uint16_t nSum = 0;
    for (const uint8_t b : vData)
        nSum = static_cast<uint16_t>(nSum + b);
    if (nCommand == kXDP && m_bCorruptChecksum.exchange(false))
        nSum = static_cast<uint16_t>(nSum + 1);
    v.push_back(static_cast<uint8_t>(nSum & 0xFF));
    v.push_back(static_cast<uint8_t>(nSum >> 8));
    Write(v);
}

void GSimulatedTICalculator::Loop()
{
    for (;;)
    {
        if (m_bStop)
            return;
        std::vector<std::pair<Bytes, Bytes>> vOwn;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (!m_qOwnSends.empty())
            {
                vOwn = m_qOwnSends.front();
                m_qOwnSends.pop_front();
            }
        }
        if (!vOwn.empty())
        {
            // What the program sent before asking, such as the scan's last acknowledgement, goes first.
            for (;;)
            {
                struct pollfd waiting = {m_pPeer->MasterFD(), POLLIN, 0};
                SPacket stale;
                if (poll(&waiting, 1, 0) <= 0 || !ReadPacket(&stale, kExchangeTimeoutMs))
                    break;
            }
            SendOwnLists(vOwn);
            continue;
        }
        SPacket packet;
        if (!ReadPacket(&packet, -1))
            continue;
        if (m_bSilent)
            continue;
        if (packet.nCommand == kReadyCheck && AnswersReadyCheck(m_nModel))
            SendHeader(kACK);
        else if (packet.nCommand == kScreenRequest && AnswersScreenRequest(m_nModel))
        {
            SendHeader(kACK);
            SendData(kXDP, Bytes(16, 0x55));
        }
        else if (packet.nCommand == kGET)
            OnGET(packet);
    }
}

void GSimulatedTICalculator::OnGET(const SPacket& request)
{
    const Bytes& d = request.vData;
    std::vector<std::pair<Bytes, Bytes>> vZ80;
    std::vector<bool> vDamaged;
    std::vector<Bytes> v68kEntries;
    std::vector<SVariable68k> v68kVariables;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        vZ80 = m_vZ80Variables;
        vDamaged = m_vZ80Damaged;
        v68kEntries = m_v68kEntries;
        v68kVariables = m_v68kVariables;
    }
    if (Is68k())
    {
        if (d.size() < 6)
            return SendHeader(kCHK);
        if (d[4] == kDirectory)
        {
            SendHeader(kACK);
            SendData(kRTS, Bytes(10, 0));
            if (!Expect(kACK))
                return;
            for (size_t i = 0; i < v68kEntries.size(); ++i)
            {
                if (!Expect(kRDY))
                    return;
                SendHeader(kACK);
                SendData(kXDP, v68kEntries[i]);
                if (!Expect(kACK))
                    return;
                SendHeader(i + 1 < v68kEntries.size() ? kContinue : kDONE);
                if (!Expect(kACK))
                    return;
            }
            return;
        }
        const std::string sName(d.begin() + 6, d.begin() + 6 + std::min<size_t>(d[5], d.size() - 6));
        const auto it = std::find_if(v68kVariables.begin(), v68kVariables.end(),
                                     [&](const SVariable68k& v) { return v.sName == sName; });
        if (it == v68kVariables.end() || it->vPackets.empty())
            return SendHeader(kCHK);
        SendHeader(kACK);
        SendData(kRTS, Bytes(10, 0));
        if (!Expect(kACK))
            return;
        for (size_t i = 0; i < it->vPackets.size(); ++i)
        {
            if (!Expect(kRDY))
                return;
            SendHeader(kACK);
            SendData(kXDP, it->vPackets[i]);
            if (!Expect(kACK))
                return;
            SendHeader(i + 1 < it->vPackets.size() ? kContinue : kDONE);
            if (!Expect(kACK))
                return;
        }
        return;
    }
    if (d.size() < 3)
        return SendHeader(kCHK);
    const bool bDirectory = m_nModel == 134 ? (d.size() == 5 && d[2] == kDirectory86) : d[2] == kDirectory;
    if (bDirectory)
    {
        SendHeader(kACK);
        SendData(kXDP, {0x00, 0x60});
        if (!Expect(kACK))
            return;
        for (const auto& variable : vZ80)
        {
            SendData(kRTS, variable.first);
            if (!Expect(kACK))
                return;
        }
        SendHeader(kDONE);
        Expect(kACK);
        return;
    }
    const auto it = std::find_if(vZ80.begin(), vZ80.end(),
                                 [&](const auto& v)
                                 { return d.size() >= 11 && std::equal(d.begin() + 3, d.begin() + 11, v.first.begin() + 3); });
    if (it == vZ80.end())
        return SendHeader(kCHK);
    SendHeader(kACK);
    SendData(kRTS, it->first);
    if (!Expect(kACK) || !Expect(kRDY))
        return;
    SendHeader(kACK);
    if (vDamaged[static_cast<size_t>(it - vZ80.begin())])
        m_bCorruptChecksum = true;
    SendData(kXDP, it->second);
    Expect(kACK);
}

void GSimulatedTICalculator::SendOwnLists(const std::vector<std::pair<Bytes, Bytes>>& vLists)
{
    for (const auto& list : vLists)
    {
        SendData(kRTS, list.first);
        SPacket reply;
        if (!ReadPacket(&reply, kExchangeTimeoutMs) || reply.nCommand != kACK)
            return;
        if (!Expect(kRDY))
            return;
        SendHeader(kACK);
        SendData(kXDP, list.second);
        if (!Expect(kACK))
            return;
    }
    SendHeader(kDONE);
    Expect(kACK);
}
