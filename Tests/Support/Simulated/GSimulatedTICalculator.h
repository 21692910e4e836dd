#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class GPtyPeer;

// A graphing calculator at the far end of a grey link cable (a pseudo-terminal), speaking the classic
// link: it answers the ready check or the screen request by its model, lists its directory, sends the
// variables asked for, and on request sends lists on its own as a TI-82 or TI-85 does. Faults: silence, a
// wrong checksum on its next data packet, a refusal of a variable it does not have.
class GSimulatedTICalculator
{
public:
    using Bytes = std::vector<uint8_t>;

    explicit GSimulatedTICalculator(uint8_t nModel);
    ~GSimulatedTICalculator();
    GSimulatedTICalculator(const GSimulatedTICalculator&) = delete;
    GSimulatedTICalculator& operator=(const GSimulatedTICalculator&) = delete;

    void AttachSerial(GPtyPeer* pPeer);
    void Stop();

    // -- Contents. A Z80 variable: its 11-byte directory entry and its data packet. A 68k directory entry:
    // the data of one directory packet (folders too); a 68k variable: its full name and data packets.
    // A damaged variable goes out with a wrong checksum every time.
    void AddZ80Variable(const Bytes& vEntry, const Bytes& vData, bool bDamaged = false);
    void Add68kEntry(const Bytes& vEntryData);
    void Add68kVariable(const std::string& sFullName, const std::vector<Bytes>& vPackets);
    // Sends the lists (variable header data, list data) as the user sends them from the calculator.
    void SendOnOwn(const std::vector<std::pair<Bytes, Bytes>>& vLists);
    // --

    void SetSilent(bool bSilent) { m_bSilent = bSilent; }
    void CorruptNextChecksum() { m_bCorruptChecksum = true; }

    // Every packet the calculator received: header bytes followed by the data.
    std::vector<Bytes> Received() const;
    // Waits until the number of received packets reaches the count, within the time-out.
    bool WaitForReceived(size_t nCount, int64_t nTimeoutMs = 5000) const;
    // The data of the GET requests received.
    std::vector<Bytes> Requests() const;

    // The 68k directory entry data for a name (8 characters at most) of the type.
    static Bytes Make68kEntry(const std::string& sName, uint8_t nType);

private:
    struct SPacket
    {
        uint8_t nID = 0;
        uint8_t nCommand = 0;
        uint16_t nLength = 0;
        Bytes vData;
    };
    struct SVariable68k
    {
        std::string sName;
        std::vector<Bytes> vPackets;
    };

    void Loop();
    bool ReadExact(uint8_t* pBytes, size_t nCount, int64_t nTimeoutMs);
    bool ReadPacket(SPacket* pPacket, int64_t nTimeoutMs);
    bool Expect(uint8_t nCommand);
    void SendHeader(uint8_t nCommand, uint16_t nLength = 0);
    void SendData(uint8_t nCommand, const Bytes& vData);
    void Write(const Bytes& vBytes);
    void OnGET(const SPacket& request);
    void SendOwnLists(const std::vector<std::pair<Bytes, Bytes>>& vLists);
    bool Is68k() const;

    uint8_t m_nModel;
    GPtyPeer* m_pPeer = nullptr;
    int m_nWakeRead = -1;
    int m_nWakeWrite = -1;
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bSilent{false};
    std::atomic<bool> m_bCorruptChecksum{false};

    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Changed;
    std::vector<std::pair<Bytes, Bytes>> m_vZ80Variables;
    std::vector<bool> m_vZ80Damaged;
    std::vector<Bytes> m_v68kEntries;
    std::vector<SVariable68k> m_v68kVariables;
    std::deque<std::vector<std::pair<Bytes, Bytes>>> m_qOwnSends;
    std::vector<Bytes> m_vReceived;
};
