#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class ZIDISensor;
class ZIDISource;

// The receive buffer of a device that sends a byte stream: bytes come from the source's interface into
// one fixed buffer, a derived stream filters them, counts the complete blocks (records) they hold and turns
// each block into one row of values. The stored data is always followed by a zero byte.
class ZIDIInputStream
{
public:
    static constexpr uint64_t kCapacity = 50000;
    static constexpr uint32_t kReadTimeoutMs = 50;

    ZIDIInputStream();
    explicit ZIDIInputStream(ZIDISource* pSource);
    virtual ~ZIDIInputStream();
    ZIDIInputStream(const ZIDIInputStream&) = delete;
    ZIDIInputStream& operator=(const ZIDIInputStream&) = delete;

    virtual void SetProbeConverters(const std::vector<ZIDISensor*>& vSensors);
    // The source's read status, 0 when nothing was read. A read error answers -1 and keeps what the buffer
    // holds, so that a device unplugged during a run ends the run and not the program.
    virtual int64_t AppendAvailableBytes();
    virtual uint64_t AvailableBlocks();
    // Turns the first block into a row and consumes it; each derived stream supplies it.
    virtual void ProcessNextRecord(std::vector<double>* pvRow);
    // Every complete block as a row; the number of rows.
    virtual uint64_t ProcessAllCompleteBlocksAsRows(std::vector<std::vector<double>>* pvRows);
    virtual void StartCollection();
    virtual void Reset();
    virtual void ResetFilter();
    // The number of complete blocks in the unprocessed data; each derived stream supplies it.
    virtual uint64_t CountBlocks();
    // Filters the new bytes in place; the number kept.
    virtual uint64_t FilterInput(char* pBytes, uint64_t nCount);

    void SendCommand(const std::string& sCommand);
    uint64_t AvailableSpaceInBuffer() const { return m_nCapacity - m_nStart - m_nLength - 1; }
    unsigned char* StartOfDataPointer() { return m_Buffer.data() + m_nStart; }
    unsigned char* SaveAtPointer() { return m_Buffer.data() + m_nStart + m_nLength; }
    // The data now starts at the position given, that many blocks having been consumed.
    void SetStartOfDataPointer(const unsigned char* pPosition, uint64_t nBlocksConsumed);
    void CompactBuffer();
    uint64_t GetLength() const { return m_nLength; }
    uint64_t GetStart() const { return m_nStart; }
    static bool BufferIsAllAscII(const unsigned char* pBytes, uint64_t nCount);
    void DebugLogAllBufferData(const cppstring& sLabel);
    void DebugLogData(const cppstring& sLabel, const unsigned char* pBytes, uint64_t nCount);

protected:
    ZIDISource* m_pSource = nullptr;
    std::vector<unsigned char> m_Buffer;
    uint64_t m_nStart = 0;
    uint64_t m_nLength = 0;
    uint64_t m_nCapacity = kCapacity;
    uint32_t m_nReadTimeoutMs = kReadTimeoutMs;
    uint64_t m_nBlocks = 0;

public:
    // Set while a transfer comes in fixed-size USB chunks with padding that the stream's filter removes.
    bool m_bChunkFilter = false;
};
