#pragma once

#include "Collection/GDeviceIOSource.h"
#include "OlderInterfaces/Calculators/GTICalculatorRecords.h"

#include <cstdint>
#include <vector>

class GDeviceIO;

// The link kinds a calculator port reference records.
enum ECalculatorLinkKind : int32_t
{
    kCalculatorLinkGreySerial = 0,
    kCalculatorLinkBlack = 1,
    kCalculatorLinkUSBCable = 2,
    kCalculatorLinkGreySerialToo = 3,
    kCalculatorLinkOlderInterfaceUSB = 4,
    kCalculatorLinkDirectUSB = 5,
};

// The model codes a calculator answers with, and that the port reference keeps.
enum ETIModelCode : uint8_t
{
    kTIModelUnknown = 0,
    kTIModelCBL = 16,
    kTIModelCBL2 = 66,
    kTIModel83Plus = 115,
    kTIModel73 = 116,
    kTIModel82 = 130,
    kTIModel83 = 131,
    kTIModel85 = 133,
    kTIModel86 = 134,
    kTIModel92Plus = 136,
    kTIModel92 = 137,
    kTIModel89 = 152,
    kTIModelOlderInterface = 254,
    kTIModelAny = 255,
};

// One calculator or lab unit on a link cable: its port device, its model, the catalogue of its variables,
// and the classic link protocol (packet header, data with a 16-bit additive checksum, handshakes, paced
// writes, and the scan that finds which model is on a port). The families read the variables.
class GTICalculatorSource : public GDeviceIOSource
{
public:
    explicit GTICalculatorSource(GStdObject* pParent);
    // A calculator kind of its own object type.
    GTICalculatorSource(EStdObjectType eType, GStdObject* pParent);
    ~GTICalculatorSource() override;

    const char* GetClassnameString() const override { return "GTICalculatorSource"; }
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool UsesLiveDataStreaming() const override { return true; }
    bool StopGeneratingData() override { return true; }
    bool UserConfigure(void* /*pData*/) override { return true; }
    bool UserGenerateData(void* /*pData*/) override { return true; }
    // Makes and opens the port device, sets the line up and scans for the model the port names.
    int64_t InitDevice(GPortRef* pPortRef) override;

    virtual bool UpdateCatalog(bool bIncludeSavedExperiments);
    virtual int64_t GetVariable(STIVar_LIST* pVar);
    virtual int64_t GetVariable(STIVar_MATRIX* pVar);
    virtual int64_t GetVariable(STIVar_CBLDATA* pVar);
    virtual int64_t GetVariable(STIVar_FUNCTION* pVar);
    virtual int64_t SendVariable(STIVar_LIST* pVar);
    virtual int64_t SendVariable(STIVar_MATRIX* pVar);
    virtual int64_t SendVariable(STIVar_CBLDATA* pVar);
    virtual int64_t SendVariable(STIVar_FUNCTION* pVar);

    // -- The link. Each fails with -1 without a device or packet, or when the device is not open.
    // Four single-byte writes.
    static int64_t SendPacket(GDeviceIO* pDevice, const STIPacketHeader* pHeader);
    // The header, then data and checksum in chunks of at most 4 bytes, each after a 50 ms pause.
    static int64_t SendPacket(GDeviceIO* pDevice, const STIPacket* pPacket);
    static int64_t ReadPacket(GDeviceIO* pDevice, STIPacketHeader* pHeader);
    // Reads a header and its data and checks the checksum; DONE is read as length 0.
    static int64_t ReadPacket(GDeviceIO* pDevice, STIPacket* pPacket, size_t nCapacity);
    static int64_t ConfigurePortForGraphLink(GDeviceIO* pDevice);
    // Drops the input waiting. A serial line's own clearing would also drop what has not gone out yet,
    // such as the last acknowledgement, so there the waiting bytes are read and thrown away.
    static int64_t ClearLink(GDeviceIO* pDevice);
    // The port device for the link kind of the reference; null for a kind above 5.
    static GDeviceIO* CreateCalculatorDevice(GPortRef* pPortRef, GStdObject* pParent);
    // The model byte is the guess in and the model found out.
    static int64_t ScanPortForCalculator(GPortRef* pPortRef, uint8_t* pModel, GDeviceIO* pDevice);
    // Tries the guess, then the usual models in turn.
    static int64_t ScanPortForAny(GPortRef* pPortRef, uint8_t* pModel, GDeviceIO* pDevice);
    static uint8_t FindLinkCode(uint8_t nModel);
    static cppstring GetCalculatorName(uint8_t nCode);
    static std::string ConvertShortTo2CharString(uint16_t nValue);
    // A packet to send: the data followed by its checksum, low byte first.
    static STIPacket MakePacket(uint8_t nMachineID, uint8_t nCommand, const std::vector<uint8_t>& vData);
    static void AppendChecksum(std::vector<uint8_t>* pData);
    // The TI real of a sign, a decimal exponent and six bytes of BCD digits (12 digits, the first the units
    // digit): NaN from exponent 306 up, 0 from -306 down.
    static double MakeTIReal(bool bNegative, int32_t nExponent, const uint8_t* pMantissa);
    // --

    // -- Handshakes on the source's own device.
    int64_t GetACK();
    int64_t GetRDY();
    int64_t GetDONE();
    int64_t GetRTC();
    int64_t SendACK();
    int64_t SendRDY();
    int64_t SendDONE();
    int64_t SendCHK();
    // --

    void SetModelCode(uint8_t nModel);
    uint8_t GetModelCode() const { return m_nModelCode; }
    uint8_t GetLinkCode() const { return m_nLinkCode; }

    std::vector<std::string> GetCatalogListNames() const;
    std::vector<std::string> GetCatalogMatrixNames() const;
    std::vector<std::string> GetCatalogDataTableNames() const;
    std::vector<std::string> GetCatalogFunctionNames() const;
    std::vector<std::string> GetCatalogSavedExperimentNames() const;
    const std::vector<STICatalogItem>& GetCatalog() const { return m_vCatalog; }

    // -- Platform half.
    bool OSInitDevice();
    // Prepares a grey serial cable's line; any other device is left alone. Always true.
    bool OSConfigurePortForGraphLink(GDeviceIO* pDevice);
    // --

    static constexpr uint64_t kLinkReadTimeoutMs = 2000;
    static constexpr uint64_t kScanReadTimeoutMs = 500;
    static constexpr uint64_t kChunkPauseMs = 50;
    static constexpr uint64_t kChunkSize = 4;

protected:
    // The header's result when it is the command from this model, else -1.
    int64_t GetHeaderFromModel(uint8_t nCommand);
    int64_t SendCommand(uint8_t nCommand);
    // A GET packet carrying the request record; the record's two checksum bytes are not counted.
    int64_t SendGET(const std::vector<uint8_t>& vRecord);
    std::vector<std::string> CatalogNames(int32_t nType, int32_t nOtherType) const;

    uint8_t m_nModelCode = 0;
    uint8_t m_nLinkCode = 0;
    bool m_bNumberedMotionNames = false;
    int64_t m_nPointsAvailable = 0;
    std::vector<STICatalogItem> m_vCatalog;
};
