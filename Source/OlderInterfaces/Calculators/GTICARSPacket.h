#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a calculator on direct USB answers about itself; fields keep their values when not answered.
class GTIQueryObject
{
public:
    virtual ~GTIQueryObject() = default;

    uint32_t m_nAttribute1 = 0; // its low byte is the model code
    uint16_t m_nAttribute4 = 0;
    uint32_t m_nAttribute11 = 0;
    std::string m_sAttribute2; // the calculator's name, UTF-8
    std::string m_sAttribute3;
};

// One directory entry of a calculator on direct USB.
class GTIFileObject
{
public:
    // Appends the folder, a backslash when there is a folder, and the name.
    void GetPathName(std::string* pText) const;

    std::string m_sFolder;
    std::string m_sName;
    uint32_t m_nSize = 0;
    uint16_t m_nTypeWord1 = 0;
    uint16_t m_nTypeWord2 = 0;
};

// A virtual packet of the direct-USB protocol: payload size (32-bit), command (16-bit), payload, all
// big-endian. Every decoder reads only within the bytes the packet holds.
class GTICARSPacket
{
public:
    enum ECommand : uint16_t
    {
        kGreet = 0x0001,
        kQuery = 0x0007,
        kQueryResponse = 0x0008,
        kGetDirectory = 0x0009,
        kDirectoryEntry = 0x000A,
        kGet = 0x000C,
        kGreetResponse = 0x0012,
        kAcknowledge = 0xAA00,
        kWait = 0xBB00,
        kDone = 0xDD00,
        kError = 0xEE00,
    };
    static constexpr size_t kHeaderSize = 6;

    GTICARSPacket() = default;
    GTICARSPacket(size_t nTotalSize, uint16_t nCommand);
    virtual ~GTICARSPacket() = default;

    void Reset(size_t nSize);
    void Assign(const uint8_t* pBytes, size_t nLength);
    void Append(const uint8_t* pBytes, size_t nLength);
    void SetPayloadSize(uint32_t nSize);
    uint16_t GetCommand() const;
    uint32_t GetPayloadSize() const;
    const uint8_t* GetPayload() const;
    const uint8_t* GetBytes() const { return m_vBytes.data(); }
    size_t GetSize() const { return m_vBytes.size(); }
    // The payload bytes really held, whatever the size field says.
    size_t PayloadBytesHeld() const { return m_vBytes.size() > kHeaderSize ? m_vBytes.size() - kHeaderSize : 0; }

    static void LocalULongToBigEndian(uint32_t nValue, uint8_t* pBytes);
    static void LocalUShortToBigEndian(uint16_t nValue, uint8_t* pBytes);
    static uint32_t BigEndianULongToLocal(const uint8_t* pBytes);
    static uint16_t BigEndianUShortToLocal(const uint8_t* pBytes);

    // -- Names: segments between backslashes, each a length byte and its bytes; a zero byte ends the name.
    static std::vector<uint8_t> CStringToPNBuffer(const std::string& sName);
    // The name from the position; false when it runs past the end. The position moves past the zero byte.
    static bool PNToCString(const uint8_t* pBytes, size_t nLength, size_t* pPosition, std::string* pName);
    // --

    static GTICARSPacket* NewGreetPacket(uint16_t nMode, uint16_t nMajor, uint16_t nMinor, uint32_t nValue);
    static GTICARSPacket* NewGreetResponsePacket(uint32_t nValue);
    static GTICARSPacket* NewQueryPacket();
    static GTICARSPacket* NewGetDirectoryPacket();
    static GTICARSPacket* NewGetPacket(const GTIFileObject& file, uint8_t nFlag, uint32_t nSize);
    static GTICARSPacket* NewAckPacket(bool bFlag);
    static GTICARSPacket* NewWaitPacket(uint32_t nValue);
    static GTICARSPacket* NewDonePacket();
    static GTICARSPacket* NewErrorPacket(uint16_t nCode, const uint8_t* pData, size_t nLength);

    bool DecodeGreetPacket(uint16_t* pMode, uint16_t* pMajor, uint16_t* pMinor, uint32_t* pValue) const;
    bool DecodeGreetResponse(uint32_t* pValue) const;
    bool DecodeAckPacket() const;
    // false when an entry runs past the bytes held; the fields decoded before stay.
    bool DecodeQueryResponse(GTIQueryObject* pQuery) const;
    bool DecodeDirectoryData(GTIFileObject* pFile) const;
    bool DecodeWaitPacket(uint32_t* pValue) const;
    bool DecodeErrorPacket(uint16_t* pCode) const;
    const uint8_t* GetErrorData(size_t* pLength) const;

private:
    std::vector<uint8_t> m_vBytes;
};
