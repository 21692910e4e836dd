/*
 * Plays a Garmin receiver on a pseudo-terminal: it builds records, frames them and answers what
 * arrives. The peer's thread polls the master side and feeds each byte to Take, which logs a
 * finished packet and runs the script; the replies go through SendPacket, Frame and SendRaw. The
 * same thread sends the position record while streaming is on. Tests call the setters and Received
 * from their own thread, so the script, the log and the stored records are shared under m_Lock,
 * and the on-off flags are atomic.
 */
#include "GarminPeer.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace GarminData
{
// Copies the value's memory as it stands, so the bytes have the wire's little-endian order on a
// little-endian host. T must be trivially copyable.
template <typename T> std::string Bytes(T value)
{
    std::string s(sizeof(T), '\0');
    std::memcpy(s.data(), &value, sizeof(T));
    return s;
}

std::string U16(uint16_t n)
{
    return Bytes(n);
}
std::string I32(int32_t n)
{
    return Bytes(n);
}
std::string F32(float f)
{
    return Bytes(f);
}
std::string F64(double f)
{
    return Bytes(f);
}

// A half circle is 2^31 units: 90 degrees gives 1073741824 and -180 gives -2147483648. The input
// must stay below 180, whose 2147483648 is one past the int32_t range.
int32_t Semicircles(double fDegrees)
{
    return static_cast<int32_t>(std::llround(fDegrees * 2147483648.0 / 180.0));
}

std::string ProductData(uint16_t nVersion, const std::string& sDescription)
{
    return U16(123) + U16(nVersion) + sDescription + std::string(1, '\0');
}

std::string ProtocolArray(const std::vector<std::pair<char, uint16_t>>& vEntries)
{
    std::string s;
    for (const auto& [cTag, nNumber] : vEntries)
        s += std::string(1, cTag) + U16(nNumber);
    return s;
}

// Fields are overwritten in place at fixed offsets of a zeroed 64-byte record. Each replace length
// equals the field's size, so the record keeps its length and the later offsets hold. Bytes not
// written stay zero. Angles go out in radians, unlike the semicircles of D108 and D301.
std::string PVT(double fLatitude, double fLongitude, float fAltitude, float fMSL, float fError, float fEast,
                float fNorth, uint16_t nFixType)
{
    std::string s(64, '\0');
    const double fToRadians = M_PI / 180.0;
    s.replace(0, 4, F32(fAltitude));
    s.replace(8, 4, F32(fError));
    s.replace(16, 2, U16(nFixType));
    s.replace(26, 8, F64(fLatitude * fToRadians));
    s.replace(34, 8, F64(fLongitude * fToRadians));
    s.replace(42, 4, F32(fEast));
    s.replace(46, 4, F32(fNorth));
    s.replace(54, 4, F32(fMSL));
    return s;
}

std::string D108(double fLatitude, double fLongitude, float fAltitude, const std::string& sName)
{
    std::string s(48, '\0');
    s.replace(24, 4, I32(Semicircles(fLatitude)));
    s.replace(28, 4, I32(Semicircles(fLongitude)));
    s.replace(32, 4, F32(fAltitude));
    return s + sName + std::string(1, '\0') + std::string(3, '\0');
}

std::string D301(double fLatitude, double fLongitude, uint32_t nTime, float fAltitude)
{
    return I32(Semicircles(fLatitude)) + I32(Semicircles(fLongitude)) + Bytes(nTime) + F32(fAltitude) +
           F32(0.0f) + std::string(1, '\0');
}

std::string Records(int16_t nCount)
{
    return Bytes(nCount);
}
} // namespace GarminData

// Run uses the other members as soon as the thread starts. This works because m_Thread is declared
// last and so is constructed after them.
GarminPeer::GarminPeer() : m_Thread([this] { Run(); })
{
}

GarminPeer::~GarminPeer()
{
    m_bStop = true;
    m_Thread.join();
}

void GarminPeer::SetScript(Script script)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Script = std::move(script);
}

void GarminPeer::SetPVT(std::string sRecord)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_sPVT = std::move(sRecord);
}

// The checksum makes ID, size, data and checksum add up to 0 modulo 256, and is taken before any
// 0x10 is doubled. Frame(10, U16(7)) has the body 0A 02 07 00, sum 13, checksum ED, and becomes 10
// 0A 02 07 00 ED 10 03. Data must fit in 255 bytes because its size is sent in one byte.
std::string GarminPeer::Frame(uint8_t nID, const std::string& sData)
{
    std::string sBody = std::string(1, static_cast<char>(nID)) + static_cast<char>(sData.size()) + sData;
    uint8_t nSum = 0;
    for (char c : sBody)
        nSum = static_cast<uint8_t>(nSum + static_cast<uint8_t>(c));
    sBody.push_back(static_cast<char>(static_cast<uint8_t>(-nSum)));
    std::string sFrame(1, '\x10');
    for (char c : sBody)
    {
        sFrame.push_back(c);
        if (c == '\x10')
            sFrame.push_back(c);
    }
    return sFrame + "\x10\x03";
}

void GarminPeer::SendPacket(uint8_t nID, const std::string& sData)
{
    SendRaw(Frame(nID, sData));
}

void GarminPeer::SendRaw(const std::string& sBytes)
{
    if (!m_bSilent)
        m_Pty.Send(sBytes);
}

std::vector<GarminPeer::SPacket> GarminPeer::Received() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_vReceived;
}

// Counts over the copy from Received. Holding m_Lock here as well would deadlock, as the mutex is
// not recursive.
size_t GarminPeer::CountReceived(uint8_t nID) const
{
    size_t n = 0;
    for (const SPacket& packet : Received())
        n += packet.m_nID == nID ? 1 : 0;
    return n;
}

void GarminPeer::UseStandardScript()
{
    SetScript(
        [](GarminPeer& peer, uint8_t nID, const std::string& sData)
        {
            using namespace GarminData;
            if (nID == 254)
            {
                peer.SendPacket(255, ProductData(312, "Trail Receiver 12"));
                peer.SendPacket(253, ProtocolArray({{'P', 0},
                                                    {'L', 1},
                                                    {'A', 10},
                                                    {'A', 100},
                                                    {'D', 108},
                                                    {'A', 201},
                                                    {'D', 202},
                                                    {'D', 108},
                                                    {'D', 210},
                                                    {'A', 301},
                                                    {'D', 310},
                                                    {'D', 301},
                                                    {'A', 800},
                                                    {'D', 800}}));
                return;
            }
            if (nID != 10 || sData.empty())
                return;
            std::vector<SPacket> vList;
            switch (static_cast<uint8_t>(sData[0]))
            {
            case 49:
                peer.m_bStreaming = true;
                return;
            case 50:
                peer.m_bStreaming = false;
                return;
            case 2:
                peer.SendPacket(17, F64(0.8) + F64(0.2));
                return;
            case 7:
            {
                // Copied under the lock, so a test may replace the list while the packets go out
                // and the count still matches them.
                const std::vector<std::string> vWaypoints = peer.Copy(peer.m_vWaypoints);
                peer.SendPacket(27, Records(static_cast<int16_t>(vWaypoints.size())));
                for (const std::string& sWaypoint : vWaypoints)
                    peer.SendPacket(35, sWaypoint);
                peer.SendPacket(12, U16(7));
                return;
            }
            case 4:
                vList = peer.Copy(peer.m_vRoutes);
                break;
            case 6:
                vList = peer.Copy(peer.m_vTracks);
                break;
            default:
                return;
            }
            peer.SendPacket(27, Records(static_cast<int16_t>(vList.size())));
            for (const SPacket& packet : vList)
                peer.SendPacket(packet.m_nID, packet.m_sData);
            peer.SendPacket(12, U16(static_cast<uint16_t>(sData[0])));
        });
}

void GarminPeer::Take(uint8_t nByte)
{
    if (!m_bInFrame)
    {
        if (nByte == 0x10)
        {
            m_bInFrame = true;
            m_bLastDLE = false;
            m_sFrame.clear();
        }
        return;
    }
    if (nByte == 0x10 && m_bLastDLE)
    {
        // The second 0x10 of a doubled pair: the first is already stored, so this one is dropped,
        // and clearing the flag keeps a following 0x03 as data.
        m_bLastDLE = false;
        return;
    }
    if (nByte == 0x03 && m_bLastDLE)
    {
        m_bInFrame = false;
        // ID, size, data, checksum, DLE.
        if (m_sFrame.size() < 4)
            return;
        SPacket packet{static_cast<uint8_t>(m_sFrame[0]), m_sFrame.substr(2, m_sFrame.size() - 4)};
        Script script;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_vReceived.push_back(packet);
            // The script is copied here and run after the lock is released, because the standard
            // script takes m_Lock again through Copy.
            script = m_Script;
        }
        if (script && !m_bSilent)
            script(*this, packet.m_nID, packet.m_sData);
        return;
    }
    m_sFrame.push_back(static_cast<char>(nByte));
    m_bLastDLE = nByte == 0x10;
}

void GarminPeer::Run()
{
    auto nextPVT = std::chrono::steady_clock::now();
    while (!m_bStop)
    {
        // The 5 ms timeout bounds how long a stop request or a due position waits when nothing
        // arrives.
        struct pollfd p = {m_Pty.MasterFD(), POLLIN, 0};
        if (m_Pty.MasterFD() >= 0 && poll(&p, 1, 5) > 0 && (p.revents & POLLIN) != 0)
        {
            char buffer[512];
            const ssize_t n = read(m_Pty.MasterFD(), buffer, sizeof buffer);
            for (ssize_t i = 0; i < n; ++i)
                Take(static_cast<uint8_t>(buffer[i]));
        }
        else if (m_Pty.MasterFD() < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (m_bStreaming && !m_bSilent && std::chrono::steady_clock::now() >= nextPVT)
        {
            std::string sPVT;
            {
                std::lock_guard<std::mutex> lock(m_Lock);
                sPVT = m_sPVT;
            }
            if (!sPVT.empty())
                SendPacket(51, sPVT);
            // Counted from now and not from the last deadline, so a delay is not followed by a
            // burst.
            nextPVT = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
        }
    }
}
