#pragma once

#include "OlderInterfaces/Calculators/GTICARSPacket.h"

#include <cstdint>
#include <vector>

class GDeviceIO;

// The fragment layer of the direct-USB protocol on one port device: the negotiated fragment size, each
// fragment acknowledged, wait and error packets.
class GTICARSFragment
{
public:
    explicit GTICARSFragment(GDeviceIO* pDevice = nullptr) : m_pDevice(pDevice) {}
    virtual ~GTICARSFragment() = default;

    enum EFragmentType : uint8_t
    {
        kBufferSizeRequest = 1,
        kBufferSizeReply = 2,
        kDataMore = 3,
        kDataLast = 4,
        kFragmentAck = 5,
    };
    static constexpr uint32_t kRequestedSize = 32768;
    // A calculator's announced size beyond what the program asked for is not used.
    static constexpr uint32_t kMaxFragmentSize = 32768;
    static constexpr uint16_t kAckValue = 0xE000;
    static constexpr uint32_t kDefaultTimeoutMs = 2000;
    static constexpr int64_t kNoDevice = -1234;
    static constexpr int64_t kResetNoDevice = -2345;
    static constexpr int64_t kBadAcknowledgement = -666;

    int64_t BeginIO();
    int64_t EndIO();
    GDeviceIO* SetDevice(GDeviceIO* pDevice);
    int64_t Reset();
    int64_t NegotiateFragmentSize();
    int64_t WritePacket(const GTICARSPacket& packet);
    int64_t ReadPacket(GTICARSPacket* pPacket);
    int64_t ReadFragment(uint8_t* pBuffer, size_t* pLength, uint32_t nTimeoutMs);

    uint32_t GetFragmentSize() const { return m_nFragmentSize; }
    uint32_t GetReadTimeout() const { return m_nReadTimeoutMs; }
    void SetReadTimeout(uint32_t nMs) { m_nReadTimeoutMs = nMs; }
    bool IsNegotiated() const { return m_bNegotiated; }

private:
    void Forget();

    uint32_t m_nFragmentSize = 0;
    uint32_t m_nReadTimeoutMs = kDefaultTimeoutMs;
    bool m_bNegotiated = false;
    GDeviceIO* m_pDevice = nullptr;
};

// An importable type of file: its two type words and the catalogue type it becomes.
struct SFilterMapElement
{
    uint16_t m_nTypeWord1 = 0;
    uint16_t m_nTypeWord2 = 0;
    int32_t m_eVarType = 0;
};

// Whole exchanges with a calculator on direct USB: greet, query, directory and one file.
class GTICARS
{
public:
    GTICARS() = delete;

    static GTICARSFragment* NewFragmentLayer(GDeviceIO* pDevice);
    static void DisposeFragmentLayer(GTICARSFragment* pLayer);
    static int64_t StartExchangeProtocol(GTICARSFragment* pLayer);
    static int64_t GetQuery(GTICARSFragment* pLayer, GTIQueryObject* pQuery);
    static int64_t GetDirectory(GTICARSFragment* pLayer, std::vector<GTIFileObject>* pFiles);
    static int64_t GetFile(GTICARSFragment* pLayer, const GTIFileObject& file, std::vector<uint8_t>* pBuffer);
    static int64_t FilterDirectory(std::vector<GTIFileObject>* pFiles, const std::vector<SFilterMapElement>& vTypes);
    static std::vector<SFilterMapElement> GetSupportedTypes();
    static int32_t GetVarTypeForFile(const GTIFileObject& file);
    static int64_t DeviceQuery(GDeviceIO* pDevice, GTIQueryObject* pQuery);
    static int64_t DeviceGetDirectory(GDeviceIO* pDevice, std::vector<GTIFileObject>* pFiles);
    static int64_t DeviceGetFile(GDeviceIO* pDevice, const GTIFileObject& file, std::vector<uint8_t>* pBuffer);
};
