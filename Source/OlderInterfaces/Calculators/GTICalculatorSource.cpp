/*
 * Implements the classic calculator link: four-byte headers, data with a 16-bit checksum, the
 * handshake commands, and the scan that finds out which model is connected. The static packet and
 * scan methods work on a device passed to them, while the handshake methods use m_pDevice and the
 * codes set by SetModelCode. InitDevice ties this together by creating, opening and configuring
 * the device, scanning it and storing the model, so it has to succeed before the handshake methods
 * are of use. Reading and sending variables is left to derived classes.
 */
#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

#include "Base/GUtils.h"
#include "OlderInterfaces/Calculators/GTICARSSource.h"
#include "OlderInterfaces/Calculators/GTIUSBGraphLinkDevice.h"
#include "OlderInterfaces/GUSBBenchlinkDevice.h"
#include "Transports/GSerialDevice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
void Trace(const cppstring& sText)
{
    GUtils::Trace(sText + L"\r", "GTICalculatorSource", nullptr, -1);
}

// The flag decides whether a count other than 1 is an error; without it just a -1 from the device
// is.
int64_t WriteByte(GDeviceIO* pDevice, uint8_t nByte, bool bMustWriteOne)
{
    uint64_t nCount = 1;
    const int64_t nResult = pDevice->Write(&nByte, &nCount);
    if (nResult == -1 || (bMustWriteOne && nCount != 1))
        return -1;
    return nResult;
}

// One byte within the device's read time-out; -1 when none came.
int64_t ReadByte(GDeviceIO* pDevice, uint8_t* pByte)
{
    uint64_t nCount = 1;
    const int64_t nResult = pDevice->Read(pByte, &nCount, 1);
    if (nResult == -1 || nCount != 1)
        return -1;
    return nResult;
}

// Tells ScanPortForCalculator how to probe: these models get a ready check, others, such as the
// TI-82, TI-83 and TI-85, a screen request.
bool IsReadyCheckModel(uint8_t nModel)
{
    switch (nModel)
    {
    case kTIModelUnknown:
    case kTIModelCBL:
    case kTIModelCBL2:
    case kTIModel83Plus:
    case kTIModel73:
    case kTIModel86:
    case kTIModel92Plus:
    case kTIModel92:
    case kTIModel89:
        return true;
    default:
        return false;
    }
}

constexpr uint8_t kScreenRequestID = 0x82;
constexpr uint8_t kScreenRequestID85 = 5;
constexpr uint16_t kScreenRequestLength = 11;
constexpr size_t kScreenCapacity85 = 1030;
constexpr size_t kScreenCapacity = 774;
constexpr uint8_t kReadyCheckPeerID = 0x89;
constexpr uint64_t kSettleMs = 500;

// Ties a model to the machine ID that the computer puts in its own headers when talking to it, and
// to the name shown.
struct SModelRow
{
    uint8_t nModel;
    uint8_t nLinkCode;
    const wchar_t* pName;
};

// Link code 8 stands for both the TI-89 and the TI-92 Plus, so a link code can't be turned back
// into a model.
constexpr SModelRow kModels[] = {
    {kTIModelUnknown, 0, L"Unknown"},     {kTIModelCBL, 16, L"CBL"},
    {kTIModelCBL2, 50, L"Benchlink"},     {kTIModel83Plus, 35, L"TI-83/84 Plus"},
    {kTIModel73, 7, L"TI-73"},            {kTIModel82, 2, L"TI-82"},
    {kTIModel83, 3, L"TI-83"},            {kTIModel85, 5, L"TI-85"},
    {kTIModel86, 6, L"TI-86"},            {kTIModel92Plus, 8, L"TI-92 Plus"},
    {kTIModel92, 9, L"TI-92"},            {kTIModel89, 8, L"TI-89"},
    {kTIModelOlderInterface, 254, L"Benchlink"},
};

// Names for the codes used by the computer's end of the link; GetCalculatorName turns to them when
// no model matches.
struct SLinkName
{
    uint8_t nCode;
    const wchar_t* pName;
};

constexpr SLinkName kLinkNames[] = {
    {2, L"TI-82Link"},   {3, L"TI-83Link"},   {5, L"TI-85Link"},
    {6, L"TI-86Link"},   {7, L"TI-73Link"},   {8, L"TI-89Link or TI-92PlusLink"},
    {9, L"TI-92Link"},   {25, L"CBLLink"},    {35, L"TI-83PlusLink"},
    {50, L"CBL2Link"},
};
} // namespace

GTICalculatorSource::GTICalculatorSource(GStdObject* pParent)
    : GDeviceIOSource(kStdObjectTypeSourceTICalculator, pParent)
{
}

GTICalculatorSource::GTICalculatorSource(EStdObjectType eType, GStdObject* pParent)
    : GDeviceIOSource(eType, pParent)
{
}

GTICalculatorSource::~GTICalculatorSource() = default;

int64_t GTICalculatorSource::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kTIUpdateCatalog:
    {
        // Without data the saved experiments are left out.
        const bool bSaved = pData != nullptr && *static_cast<bool*>(pData);
        return UpdateCatalog(bSaved) ? 0 : -1;
    }
    case GMsg::kTIGetCatalogNames:
    {
        auto* pCatalog = static_cast<STIUserCatalog*>(pData);
        if (pCatalog == nullptr)
            return -1;
        pCatalog->m_vListNames = GetCatalogListNames();
        pCatalog->m_vMatrixNames = GetCatalogMatrixNames();
        pCatalog->m_vDataTableNames = GetCatalogDataTableNames();
        pCatalog->m_vFunctionNames = GetCatalogFunctionNames();
        pCatalog->m_vSavedExperimentNames = GetCatalogSavedExperimentNames();
        // Lets the receiver tell which source the names belong to.
        pCatalog->m_nObjectID = static_cast<int64_t>(GetID());
        return 0;
    }
    default:
        return GDeviceIOSource::Message(eMessage, pData);
    }
}

// The base has no catalogue of its own to read, so kTIUpdateCatalog answers -1 unless a derived
// class overrides this.
bool GTICalculatorSource::UpdateCatalog(bool)
{
    return false;
}

// This and the seven methods after it are the refusals a derived class replaces for the kinds of
// variable it supports.
int64_t GTICalculatorSource::GetVariable(STIVar_LIST*)
{
    return -1;
}

int64_t GTICalculatorSource::GetVariable(STIVar_MATRIX*)
{
    return -1;
}

int64_t GTICalculatorSource::GetVariable(STIVar_CBLDATA*)
{
    return -1;
}

int64_t GTICalculatorSource::GetVariable(STIVar_FUNCTION*)
{
    return -1;
}

int64_t GTICalculatorSource::SendVariable(STIVar_LIST*)
{
    return -1;
}

int64_t GTICalculatorSource::SendVariable(STIVar_MATRIX*)
{
    return -1;
}

int64_t GTICalculatorSource::SendVariable(STIVar_CBLDATA*)
{
    return -1;
}

int64_t GTICalculatorSource::SendVariable(STIVar_FUNCTION*)
{
    return -1;
}

// Sends machine ID, command and length byte by byte, the length with its low byte first: 11 goes
// out as 0B 00. The first two bytes must be reported as written, while the length bytes fail only
// on a -1.
int64_t GTICalculatorSource::SendPacket(GDeviceIO* pDevice, const STIPacketHeader* pHeader)
{
    if (pDevice == nullptr || pHeader == nullptr || !pDevice->IsOpen())
        return -1;
    if (WriteByte(pDevice, pHeader->m_nMachineID, true) == -1 || WriteByte(pDevice, pHeader->m_nCommand, true) == -1 ||
        WriteByte(pDevice, static_cast<uint8_t>(pHeader->m_nLength & 0xFF), false) == -1)
        return -1;
    return WriteByte(pDevice, static_cast<uint8_t>(pHeader->m_nLength >> 8), false);
}

// Sends the header, then the data and its checksum in chunks. The header's length counts the data
// alone, so the buffer must hold two bytes more. An empty buffer sends the header by itself.
int64_t GTICalculatorSource::SendPacket(GDeviceIO* pDevice, const STIPacket* pPacket)
{
    if (pDevice == nullptr || pPacket == nullptr || !pDevice->IsOpen())
        return -1;
    int64_t nResult = SendPacket(pDevice, &pPacket->m_Header);
    if (nResult == -1)
    {
        Trace(L"nResult was bad in SendPacket()");
        return -1;
    }
    if (pPacket->m_vData.empty())
        return nResult;
    // A buffer without room for the data and checksum the header announces would be read past its end.
    const size_t nTotal = static_cast<size_t>(pPacket->m_Header.m_nLength) + 2;
    if (pPacket->m_vData.size() < nTotal)
        return -1;
    size_t nSent = 0;
    while (nSent < nTotal)
    {
        // The pause comes before every chunk, the first included, so the header is also followed
        // by one.
        GUtils::OSSleep(kChunkPauseMs);
        uint64_t nCount = std::min<uint64_t>(kChunkSize, nTotal - nSent);
        const uint64_t nWanted = nCount;
        nResult = pDevice->Write(const_cast<uint8_t*>(pPacket->m_vData.data() + nSent), &nCount);
        // A partly written chunk ends the transfer; nothing is sent again.
        if (nResult == -1 || nCount != nWanted)
            return -1;
        nSent += nWanted;
    }
    return nResult;
}

int64_t GTICalculatorSource::ReadPacket(GDeviceIO* pDevice, STIPacketHeader* pHeader)
{
    if (pDevice == nullptr || pHeader == nullptr || !pDevice->IsOpen())
        return -1;
    // The bytes are gathered aside, so a header that breaks off leaves the old machine ID and
    // command in place.
    uint8_t bytes[4] = {};
    int64_t nResult = 0;
    for (uint8_t& byte : bytes)
    {
        nResult = ReadByte(pDevice, &byte);
        if (nResult == -1)
        {
            // A length left from an earlier packet would make the caller expect data that isn't
            // coming.
            pHeader->m_nLength = 0;
            return -1;
        }
    }
    pHeader->m_nMachineID = bytes[0];
    pHeader->m_nCommand = bytes[1];
    pHeader->m_nLength = static_cast<uint16_t>(bytes[2] | (bytes[3] << 8));
    return nResult;
}

// Reads a header, its data and the checksum, and returns -1 unless the checksum agrees. The buffer
// may be reused and can be longer than the data that came, so DataLength tells how much of it is
// valid.
int64_t GTICalculatorSource::ReadPacket(GDeviceIO* pDevice, STIPacket* pPacket, size_t nCapacity)
{
    if (pDevice == nullptr || pPacket == nullptr || !pDevice->IsOpen())
        return -1;
    // The buffer may have been emptied or moved away since the last read; its recorded capacity
    // would then be too large.
    if (pPacket->m_vData.empty())
        pPacket->m_nCapacity = 0;
    if (nCapacity > pPacket->m_nCapacity)
    {
        pPacket->m_vData.assign(nCapacity, 0);
        pPacket->m_nCapacity = nCapacity;
    }
    const int64_t nHeaderResult = ReadPacket(pDevice, &pPacket->m_Header);
    // A DONE is taken to have no data whatever its length says; otherwise the loop below would
    // wait for bytes.
    if (pPacket->m_Header.m_nCommand == kTICommandDONE)
        pPacket->m_Header.m_nLength = 0;
    if (nHeaderResult == -1)
        return -1;
    const size_t nLength = pPacket->m_Header.m_nLength;
    // The announced length can exceed the capacity asked for, so the buffer grows before anything
    // is read into it.
    if (nLength > pPacket->m_nCapacity)
    {
        pPacket->m_vData.assign(nLength, 0);
        pPacket->m_nCapacity = nLength;
    }
    size_t nRead = 0;
    // One read may bring just part of the data. A read that brings nothing ends the packet as
    // failed, which keeps the loop finite.
    while (nRead < nLength)
    {
        uint64_t nCount = nLength - nRead;
        if (pDevice->Read(pPacket->m_vData.data() + nRead, &nCount, nCount) == -1 || nCount == 0)
            return -1;
        nRead += static_cast<size_t>(nCount);
    }
    // A packet without data has no checksum, so reading one here would swallow the start of the
    // next header.
    if (nLength == 0)
        return nHeaderResult;
    uint8_t checksum[2] = {};
    int64_t nResult = ReadByte(pDevice, &checksum[0]);
    if (nResult != -1)
        nResult = ReadByte(pDevice, &checksum[1]);
    if (nResult == -1)
        return -1;
    const uint16_t nReceived = static_cast<uint16_t>(checksum[0] | (checksum[1] << 8));
    // The checksum is the sum of the data bytes modulo 65536, low byte first: FF 03 adds up to
    // 0x0102 and arrives as 02 01.
    uint16_t nSum = 0;
    for (size_t i = 0; i < nLength; ++i)
        nSum = static_cast<uint16_t>(nSum + pPacket->m_vData[i]);
    return nReceived == nSum ? nResult : -1;
}

int64_t GTICalculatorSource::ConfigurePortForGraphLink(GDeviceIO* pDevice)
{
    if (pDevice == nullptr || !pDevice->IsOpen())
        return -1;
    pDevice->m_nReadTimeoutMs = kLinkReadTimeoutMs;
    // The platform hook is a member while this method is static, so a short-lived source without a
    // device of its own is made to call it.
    GTICalculatorSource hooks(nullptr);
    if (!hooks.OSConfigurePortForGraphLink(pDevice) || !pDevice->IsOpen())
        return -1;
    // Bytes from before the port was configured must not be taken for a reply.
    return pDevice->ClearIO() == -1 ? -1 : 0;
}

// Discards what is waiting so that the next read starts at a fresh header. USB devices clear
// themselves; others are read empty with a time-out of 0, which is put back afterwards.
int64_t GTICalculatorSource::ClearLink(GDeviceIO* pDevice)
{
    if (pDevice == nullptr || !pDevice->IsOpen())
        return -1;
    if (pDevice->OSIsUSBDevice())
        return pDevice->ClearIO();
    const uint64_t nTimeout = pDevice->m_nReadTimeoutMs;
    pDevice->m_nReadTimeoutMs = 0;
    uint8_t buffer[512];
    // At most 64 reads of 512 bytes, 32768 in all, so a device that keeps sending can't hold the
    // loop.
    for (int i = 0; i < 64; ++i)
    {
        const int64_t nWaiting = pDevice->BytesAvailable();
        if (nWaiting <= 0)
            break;
        uint64_t nCount = std::min<uint64_t>(static_cast<uint64_t>(nWaiting), sizeof buffer);
        if (pDevice->Read(buffer, &nCount, nCount) != 0 || nCount == 0)
            break;
    }
    pDevice->m_nReadTimeoutMs = nTimeout;
    return 0;
}

// Chooses the device class by the kind of link and gives the caller a new object, or null for a
// missing port or an unknown kind. The device is only constructed here; InitDevice and the scan
// open it afterwards.
GDeviceIO* GTICalculatorSource::CreateCalculatorDevice(GPortRef* pPortRef, GStdObject* pParent)
{
    if (pPortRef == nullptr)
        return nullptr;
    switch (pPortRef->m_nCalculatorKind)
    {
    case kCalculatorLinkGreySerial:
    case kCalculatorLinkGreySerialToo:
        return new GSerialDevice(kStdObjectTypeDeviceIOSerial, pParent, pPortRef);
    case kCalculatorLinkBlack:
        return new GTIBlackLinkDevice(kStdObjectTypeDeviceIOBlackLink, pParent, pPortRef);
    case kCalculatorLinkUSBCable:
    case kCalculatorLinkDirectUSB:
        return new GTIUSBGraphLinkDevice(kStdObjectTypeDeviceIOUSBGraphLink, pParent, pPortRef);
    case kCalculatorLinkOlderInterfaceUSB:
        return new GUSBBenchlinkDevice(kStdObjectTypeDeviceIOUSBBenchlink, pParent, pPortRef);
    default:
        return nullptr;
    }
}

// pModel is both guess and answer. An unknown or any guess is replaced by the machine ID that
// replies; a definite guess must match that ID, or the scan fails. A device passed in must already
// be open and configured, while without one the port is opened here for the length of the scan.
int64_t GTICalculatorSource::ScanPortForCalculator(GPortRef* pPortRef, uint8_t* pModel, GDeviceIO* pDevice)
{
    if (pModel == nullptr)
        return -1;
    // Counts as found without any traffic.
    if (*pModel == kTIModelOlderInterface)
        return 0;
    std::unique_ptr<GDeviceIO> pOwned;
    if (pDevice != nullptr)
    {
        if (!pDevice->IsOpen())
            return -1;
    }
    else
    {
        pOwned.reset(CreateCalculatorDevice(pPortRef, nullptr));
        if (pOwned == nullptr || pOwned->Open(pPortRef) != 0 || ConfigurePortForGraphLink(pOwned.get()) == -1)
            return -1;
        pDevice = pOwned.get();
        // A port just opened gets time to settle before the first probe; a device passed in
        // doesn't need this wait.
        GUtils::OSSleep(kSettleMs);
    }
    const uint64_t nSavedTimeout = pDevice->m_nReadTimeoutMs;
    pDevice->m_nReadTimeoutMs = kScanReadTimeoutMs;

    const uint8_t nGuess = *pModel;
    STIPacketHeader reply;
    int64_t nResult = -1;
    if (IsReadyCheckModel(nGuess))
    {
        const uint8_t nID = nGuess == kTIModelUnknown ? 0 : FindLinkCode(nGuess);
        const STIPacketHeader check{nID, kTICommandReadyCheck, 0};
        SendPacket(pDevice, &check);
        nResult = ReadPacket(pDevice, &reply);
        // A reply with machine ID 0 identifies nobody, so the link is emptied and the check sent
        // once more.
        if (nResult != -1 && reply.m_nMachineID == 0)
        {
            ClearLink(pDevice);
            SendPacket(pDevice, &check);
            nResult = ReadPacket(pDevice, &reply);
        }
        // The other end may answer with a ready check of its own. It is acknowledged and the reply
        // rewritten as an ACK from the guessed model, so that the test below accepts it; with an
        // unknown guess the model stays unknown.
        if (nResult != -1 && reply.m_nMachineID == kReadyCheckPeerID && reply.m_nCommand == kTICommandReadyCheck)
        {
            const STIPacketHeader ack{nID, kTICommandACK, 0};
            SendPacket(pDevice, &ack);
            reply = STIPacketHeader{nGuess, kTICommandACK, 0};
        }
    }
    else
    {
        const uint8_t nID = nGuess == kTIModel85 ? kScreenRequestID85 : kScreenRequestID;
        const STIPacketHeader request{nID, kTICommandScreenRequest, kScreenRequestLength};
        SendPacket(pDevice, &request);
        nResult = ReadPacket(pDevice, &reply);
        if (nResult != -1)
        {
            STIPacket screen;
            // The screen has to be read to clear the link, and a failure here fails the scan, but
            // its contents are dropped. The model comes from the ACK header read before it.
            nResult = ReadPacket(pDevice, &screen, nGuess == kTIModel85 ? kScreenCapacity85 : kScreenCapacity);
            const STIPacketHeader ack{nID, kTICommandACK, kScreenRequestLength};
            // Sent even when the screen didn't arrive whole.
            SendPacket(pDevice, &ack);
        }
    }

    if (nResult != -1 && reply.m_nCommand == kTICommandACK)
    {
        // A guess is replaced only once an ACK has come, so a failed scan leaves it as it was.
        if (nGuess == kTIModelUnknown || nGuess == kTIModelAny)
            *pModel = reply.m_nMachineID;
        else if (nGuess != reply.m_nMachineID)
            nResult = -1;
    }
    else
        nResult = -1;

    // The time-out is put back on the caller's device only; one opened here is destroyed on
    // return.
    if (pOwned == nullptr)
        pDevice->m_nReadTimeoutMs = nSavedTimeout;
    return nResult;
}

// Tries the given model first, then the fallback guesses until one answers. Each attempt opens the
// port anew, as no device is handed on. After a complete failure pModel holds the last guess, the
// TI-85.
int64_t GTICalculatorSource::ScanPortForAny(GPortRef* pPortRef, uint8_t* pModel, GDeviceIO*)
{
    if (pModel == nullptr)
        return -1;
    // A calculator on direct USB doesn't use the classic packets and is identified by its query
    // instead.
    if (pPortRef != nullptr && pPortRef->m_ePortType == kPortTypeUSB &&
        pPortRef->m_nCalculatorKind == kCalculatorLinkDirectUSB)
        return GTICARSSource::ScanPortForCalculator(pPortRef, pModel, nullptr);
    if (*pModel == kTIModelOlderInterface)
        return 0;
    int64_t nResult = -1;
    // These two are skipped here because the loop below begins with them.
    if (*pModel != kTIModelUnknown && *pModel != kTIModel92)
        nResult = ScanPortForCalculator(pPortRef, pModel, nullptr);
    for (const uint8_t nGuess : {kTIModelUnknown, kTIModel92, kTIModelAny, kTIModel85})
    {
        if (nResult != -1)
            break;
        *pModel = nGuess;
        nResult = ScanPortForCalculator(pPortRef, pModel, nullptr);
    }
    return nResult;
}

// A TI-83 Plus gives 35, for instance. A model not in the table is returned as its own link code,
// which is what SetModelCode stores for direct USB models without a row.
uint8_t GTICalculatorSource::FindLinkCode(uint8_t nModel)
{
    for (const SModelRow& row : kModels)
        if (row.nModel == nModel)
            return row.nLinkCode;
    Trace(L"*** Could not find calculator model. Will assume this is a USB Direct device, and ID was found via "
          L"QUERY.");
    return nModel;
}

// Models are looked up before link codes, so a number present in both tables gets the model's
// name. An unknown code gives an empty text.
cppstring GTICalculatorSource::GetCalculatorName(uint8_t nCode)
{
    for (const SModelRow& row : kModels)
        if (row.nModel == nCode)
            return row.pName;
    for (const SLinkName& row : kLinkNames)
        if (row.nCode == nCode)
            return row.pName;
    return L"";
}

// Writes at least two hexadecimal digits: 5 gives 05, 0x45 gives 45 and 0x1A3 gives 1a3.
// MakeTIReal depends on the leading zero to keep every digit in its place.
std::string GTICalculatorSource::ConvertShortTo2CharString(uint16_t nValue)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    if (nValue <= 15)
        s += '0';
    std::string sHex;
    // Runs at least once, so that 0 still yields a digit and comes out as 00.
    do
    {
        sHex.insert(sHex.begin(), kDigits[nValue & 0xF]);
        nValue = static_cast<uint16_t>(nValue >> 4);
    } while (nValue != 0);
    return s + sHex;
}

// Adds the two bytes that ReadPacket verifies at the other end. Calling it twice would count the
// first checksum as data.
void GTICalculatorSource::AppendChecksum(std::vector<uint8_t>* pData)
{
    uint16_t nSum = 0;
    for (const uint8_t nByte : *pData)
        nSum = static_cast<uint16_t>(nSum + nByte);
    pData->push_back(static_cast<uint8_t>(nSum & 0xFF));
    pData->push_back(static_cast<uint8_t>(nSum >> 8));
}

STIPacket GTICalculatorSource::MakePacket(uint8_t nMachineID, uint8_t nCommand, const std::vector<uint8_t>& vData)
{
    STIPacket packet;
    // Takes the length before the checksum is added, as the header must count the data alone.
    packet.m_Header = STIPacketHeader{nMachineID, nCommand, static_cast<uint16_t>(vData.size())};
    packet.m_vData = vData;
    AppendChecksum(&packet.m_vData);
    packet.m_nCapacity = packet.m_vData.size();
    return packet;
}

// Waits for one header and accepts it only with the expected command and the machine ID of the
// current model. Here the ID is compared with m_nModelCode, while outgoing headers carry
// m_nLinkCode.
int64_t GTICalculatorSource::GetHeaderFromModel(uint8_t nCommand)
{
    STIPacketHeader header;
    const int64_t nResult = ReadPacket(m_pDevice, &header);
    if (nResult != -1 && header.m_nCommand == nCommand && header.m_nMachineID == m_nModelCode)
        return nResult;
    if (nCommand == kTICommandACK)
    {
        // A CHK in place of the ACK is traced on its own, but fails like any other reply.
        if (nResult != -1 && header.m_nCommand == kTICommandCHK)
            Trace(L"CHK received!!!");
        Trace(L"Error getting ACK.");
    }
    return -1;
}

int64_t GTICalculatorSource::GetACK()
{
    return GetHeaderFromModel(kTICommandACK);
}

int64_t GTICalculatorSource::GetRDY()
{
    return GetHeaderFromModel(kTICommandRDY);
}

int64_t GTICalculatorSource::GetDONE()
{
    return GetHeaderFromModel(kTICommandDONE);
}

int64_t GTICalculatorSource::GetRTC()
{
    return GetHeaderFromModel(kTICommandRTC);
}

// Sends a bare header under the link code: for a TI-83 Plus, code 35, an RDY goes out as 23 09 00
// 00.
int64_t GTICalculatorSource::SendCommand(uint8_t nCommand)
{
    const STIPacketHeader header{m_nLinkCode, nCommand, 0};
    return SendPacket(m_pDevice, &header);
}

// The record must already end with its two checksum bytes, as AppendChecksum leaves it; the header
// counts the rest, so a record of 13 bytes is announced as 11.
int64_t GTICalculatorSource::SendGET(const std::vector<uint8_t>& vRecord)
{
    STIPacket request;
    request.m_Header = STIPacketHeader{m_nLinkCode, kTICommandGET, static_cast<uint16_t>(vRecord.size() - 2)};
    request.m_vData = vRecord;
    request.m_nCapacity = vRecord.size();
    const int64_t nResult = SendPacket(m_pDevice, &request);
    if (nResult == -1)
        Trace(L"Error writing GET command packet...");
    return nResult;
}

int64_t GTICalculatorSource::SendACK()
{
    return SendCommand(kTICommandACK);
}

int64_t GTICalculatorSource::SendRDY()
{
    return SendCommand(kTICommandRDY);
}

int64_t GTICalculatorSource::SendDONE()
{
    return SendCommand(kTICommandDONE);
}

int64_t GTICalculatorSource::SendCHK()
{
    return SendCommand(kTICommandCHK);
}

// The two codes are set together because replies are checked against one and commands sent with
// the other.
void GTICalculatorSource::SetModelCode(uint8_t nModel)
{
    m_nModelCode = nModel;
    m_nLinkCode = FindLinkCode(nModel);
}

int64_t GTICalculatorSource::InitDevice(GPortRef* pPortRef)
{
    GDeviceIO* pDevice = CreateCalculatorDevice(pPortRef, this);
    GUtils::AssertPreamble(pDevice != nullptr, "GTICalculatorSource", "InitDevice", __LINE__, L"");
    if (pDevice == nullptr)
        return -1;
    // Done only after the new device exists, so a failed creation keeps the old one. Failures
    // further down leave the new device in m_pDevice.
    DeleteDevice();
    m_pDevice = pDevice;
    if (m_pDevice->Open(pPortRef) != 0)
        return -1;
    // Has to come before the scan, which neither opens nor configures a device it is given.
    if (!OSInitDevice() || ConfigurePortForGraphLink(m_pDevice) == -1)
        return -1;
    // The model stored from last time is the guess. If it is a definite model and another one
    // answers, the initialization fails.
    uint8_t nModel = pPortRef->m_nCalculatorMachineID;
    const int64_t nResult = ScanPortForCalculator(pPortRef, &nModel, m_pDevice);
    if (nResult == -1)
        return -1;
    SetModelCode(nModel);
    pPortRef->m_nCalculatorMachineID = nModel;
    return nResult;
}

// Takes two types because lists appear under two; the other kinds pass the same type twice. Names
// keep the order of the catalogue.
std::vector<std::string> GTICalculatorSource::CatalogNames(int32_t nType, int32_t nOtherType) const
{
    std::vector<std::string> v;
    for (const STICatalogItem& item : m_vCatalog)
        if (item.m_nType == nType || item.m_nType == nOtherType)
            v.push_back(item.m_sName);
    return v;
}

std::vector<std::string> GTICalculatorSource::GetCatalogListNames() const
{
    return CatalogNames(kTICatalogList, kTICatalogListToo);
}

std::vector<std::string> GTICalculatorSource::GetCatalogMatrixNames() const
{
    return CatalogNames(kTICatalogMatrix, kTICatalogMatrix);
}

std::vector<std::string> GTICalculatorSource::GetCatalogDataTableNames() const
{
    return CatalogNames(kTICatalogDataTable, kTICatalogDataTable);
}

std::vector<std::string> GTICalculatorSource::GetCatalogFunctionNames() const
{
    return CatalogNames(kTICatalogFunction, kTICatalogFunction);
}

std::vector<std::string> GTICalculatorSource::GetCatalogSavedExperimentNames() const
{
    return CatalogNames(kTICatalogSavedExperiment, kTICatalogSavedExperiment);
}

// Turns a sign, a decimal exponent and six BCD bytes into a double. The bytes 31 41 59 26 53 59
// with exponent 0 become the text 31.4159265359e0, which divided by ten is 3.14159265359.
double GTICalculatorSource::MakeTIReal(bool bNegative, int32_t nExponent, const uint8_t* pMantissa)
{
    constexpr int32_t kExponentLimit = 306;
    // Exponents from 306 up become NaN and those down to -306 or below become 0, which keeps the
    // conversion inside the range of a double.
    if (nExponent >= kExponentLimit)
        return std::numeric_limits<double>::quiet_NaN();
    if (nExponent <= -kExponentLimit)
        return 0.0;
    // The digits as text, "d0d1.d2...d11e<exponent>", read and divided by ten: the BCD bytes written in
    // hexadecimal are their decimal digits.
    std::string sText = ConvertShortTo2CharString(pMantissa[0]) + ".";
    for (int i = 1; i < 6; ++i)
        sText += ConvertShortTo2CharString(pMantissa[i]);
    sText += "e" + std::to_string(nExponent);
    double fValue = 0.0;
    // from_chars ignores the locale, so the point is understood even where a decimal comma is set.
    std::from_chars(sText.data(), sText.data() + sText.size(), fValue);
    fValue /= 10.0;
    return bNegative ? -fValue : fValue;
}
