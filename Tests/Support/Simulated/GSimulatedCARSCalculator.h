#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class GFakeUSBBackend;

// A graphing calculator plugged straight into USB, on the fake USB stack: it announces its fragment size,
// acknowledges each fragment, greets, answers the query, lists its directory and sends files. Faults: a
// wait before its next reply, an error instead of a file, a damaged buffer-size reply, raw bytes in place
// of a reply.
class GSimulatedCARSCalculator
{
public:
    using Bytes = std::vector<uint8_t>;

    struct SFile
    {
        std::string sFolder;
        std::string sName;
        uint16_t nTypeWord1 = 0;
        uint16_t nTypeWord2 = 0;
        Bytes vContent;
    };

    GSimulatedCARSCalculator(GFakeUSBBackend* pBackend, uint32_t nLocation, uint32_t nAttribute1,
                             const std::string& sName, uint32_t nFragmentSize = 64);
    ~GSimulatedCARSCalculator();
    GSimulatedCARSCalculator(const GSimulatedCARSCalculator&) = delete;
    GSimulatedCARSCalculator& operator=(const GSimulatedCARSCalculator&) = delete;

    void AddFile(const SFile& file);
    void SetNextWait(uint32_t nMilliseconds) { m_nNextWait = nMilliseconds; }
    void SetFileError(uint16_t nCode) { m_nFileError = nCode; }
    void SetBufferSizeReplyType(uint8_t nType) { m_nBufferSizeReplyType = nType; }
    void SetFragmentSize(uint32_t nSize) { m_nFragmentSize = nSize; }
    // Files go out with a payload size larger than the bytes sent.
    void SetOverstatedFileSize(bool bOverstate) { m_bOverstate = bOverstate; }
    // The reply to the next request of the command is these bytes.
    void SetNextRawReply(uint16_t nCommand, const Bytes& vPacket)
    {
        m_nRawFor = nCommand;
        m_vNextRaw = vPacket;
    }

    // The packets the program sent, whole.
    std::vector<Bytes> Packets() const;

    static Bytes MakePacket(uint16_t nCommand, const Bytes& vPayload);

private:
    void Receive(const std::string& sBytes);
    void OnPacket(const Bytes& vPacket);
    void QueuePacket(const Bytes& vPacket);
    void SendNextFragment();
    void Queue(const Bytes& vBytes);

    GFakeUSBBackend* m_pBackend;
    uint32_t m_nLocation;
    uint32_t m_nAttribute1;
    std::string m_sName;
    uint32_t m_nFragmentSize;
    uint8_t m_nBufferSizeReplyType = 2;
    uint32_t m_nNextWait = 0;
    uint16_t m_nFileError = 0;
    Bytes m_vNextRaw;
    uint16_t m_nRawFor = 0;
    bool m_bOverstate = false;
    std::vector<SFile> m_vFiles;

    mutable std::mutex m_Mutex;
    Bytes m_vIncoming;
    std::vector<Bytes> m_vPackets;
    std::deque<Bytes> m_qOutgoing;
};
