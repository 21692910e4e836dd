#pragma once

#include "Support/GPtyPeer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Little-endian record builders of the Garmin protocol.
namespace GarminData
{
std::string U16(uint16_t n);
std::string I32(int32_t n);
std::string F32(float f);
std::string F64(double f);
int32_t Semicircles(double fDegrees);
std::string ProductData(uint16_t nVersion, const std::string& sDescription);
// Tag and number pairs.
std::string ProtocolArray(const std::vector<std::pair<char, uint16_t>>& vEntries);
// A D800 record; fix type 3 is a 3D fix.
std::string PVT(double fLatitude, double fLongitude, float fAltitude, float fMSL, float fError, float fEast,
                float fNorth, uint16_t nFixType = 3);
std::string D108(double fLatitude, double fLongitude, float fAltitude, const std::string& sName);
std::string D301(double fLatitude, double fLongitude, uint32_t nTime, float fAltitude);
std::string Records(int16_t nCount);
} // namespace GarminData

// A Garmin receiver at the far end of a pseudo-terminal. Its own thread unframes what the port sends
// and hands each packet to the script, which answers with framed packets; while the PVT stream runs
// (commands 49 and 50) it sends a position every 50 ms.
class GarminPeer
{
public:
    using Script = std::function<void(GarminPeer& peer, uint8_t nID, const std::string& sData)>;
    struct SPacket
    {
        uint8_t m_nID;
        std::string m_sData;
    };

    GarminPeer();
    ~GarminPeer();
    GarminPeer(const GarminPeer&) = delete;
    GarminPeer& operator=(const GarminPeer&) = delete;

    const std::string& SlavePath() const { return m_Pty.SlavePath(); }
    GPtyPeer& Pty() { return m_Pty; }
    void SetScript(Script script);
    // The receiver's usual answers: identification, PVT stream, position, and the stored data given.
    void UseStandardScript();
    void SetPVT(std::string sRecord);
    void SetWaypoints(std::vector<std::string> vPackets)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_vWaypoints = std::move(vPackets);
    }
    // Packets (ID, data) of a route or track download, in order, after the records count.
    void SetRoutes(std::vector<SPacket> vPackets)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_vRoutes = std::move(vPackets);
    }
    void SetTracks(std::vector<SPacket> vPackets)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_vTracks = std::move(vPackets);
    }
    // Stops answering and sending, as a receiver switched off.
    void SetSilent(bool bSilent) { m_bSilent = bSilent; }

    void SendPacket(uint8_t nID, const std::string& sData);
    void SendRaw(const std::string& sBytes);
    static std::string Frame(uint8_t nID, const std::string& sData);
    // What the port sent, unframed, in order.
    std::vector<SPacket> Received() const;
    size_t CountReceived(uint8_t nID) const;

private:
    template <typename T> T Copy(const T& value) const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return value;
    }
    void Run();
    void Take(uint8_t nByte);

    GPtyPeer m_Pty;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<SPacket> m_vReceived;
    std::string m_sPVT;
    std::vector<std::string> m_vWaypoints;
    std::vector<SPacket> m_vRoutes;
    std::vector<SPacket> m_vTracks;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bSilent{false};
    std::atomic<bool> m_bStreaming{false};
    // Unframing.
    std::string m_sFrame;
    bool m_bInFrame = false;
    bool m_bLastDLE = false;
    std::thread m_Thread;
};
