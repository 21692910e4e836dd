/*
 * Exchanges packets with a calculator by cutting them into acknowledged fragments and joining the
 * replies again. Each Device call goes through OnDevice, which builds a fragment layer, opens the
 * port if needed, negotiates a fragment size, greets the calculator and then runs one operation.
 * The operations send a request with WritePacket and collect the answer with ReadPacket, both of
 * which rest on ReadFragment. The layer holds the fragment size and the read timeout but does not
 * own the device. A result of 0 means success, and other values are passed up to the caller.
 */
#include "OlderInterfaces/Calculators/GTICARS.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "OlderInterfaces/Calculators/GTICalculatorRecords.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace
{
void Trace(const cppstring& sText)
{
    GUtils::Trace(sText, "GTICARS", nullptr, -1);
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(sText, "GTICARS", nullptr, -1);
}

cppstring Hex(int64_t nValue)
{
    // Negative results print as their 64-bit pattern, so -666 becomes fffffffffffffd66.
    std::wostringstream out;
    out << std::hex << nValue;
    return out.str();
}

// A fragment starts with a 4-byte big-endian count of its data bytes, then one type byte; the
// count leaves out these 5 bytes.
constexpr size_t kFragmentHeader = 5;

// Runs the operation on a fresh layer that has greeted the calculator.
template <typename Operation> int64_t OnDevice(GDeviceIO* pDevice, Operation operation)
{
    GUtils::AssertPreamble(pDevice != nullptr, "GTICARS", "OnDevice", __LINE__, L"No device");
    if (pDevice == nullptr)
        return -1;
    // The layer lives for one operation only, so no fragment size or timeout carries over from an
    // earlier exchange. Deleting it leaves the device open.
    std::unique_ptr<GTICARSFragment> pLayer(GTICARS::NewFragmentLayer(pDevice));
    int64_t nResult = pLayer->BeginIO();
    if (nResult == 0)
        nResult = GTICARS::StartExchangeProtocol(pLayer.get());
    if (nResult == 0)
        nResult = operation(pLayer.get());
    return nResult;
}
} // namespace

void GTICARSFragment::Forget()
{
    // The next packet finds no negotiated size and negotiates again; the device pointer is kept.
    m_nFragmentSize = 0;
    m_nReadTimeoutMs = kDefaultTimeoutMs;
    m_bNegotiated = false;
}

int64_t GTICARSFragment::BeginIO()
{
    if (m_pDevice == nullptr)
        return kNoDevice;
    if (!m_pDevice->IsOpen())
    {
        // Open gets a copy of the port, not the device's own field. A device that is already open
        // skips this and only negotiates.
        GPortRef port = m_pDevice->m_PortRef;
        const int64_t nResult = m_pDevice->Open(&port);
        if (nResult != 0)
            return nResult;
    }
    return NegotiateFragmentSize();
}

int64_t GTICARSFragment::EndIO()
{
    // Ends the negotiated state but does not close the port.
    if (m_pDevice != nullptr)
        Forget();
    return 0;
}

GDeviceIO* GTICARSFragment::SetDevice(GDeviceIO* pDevice)
{
    GDeviceIO* pPrevious = m_pDevice;
    // Setting the same device again keeps the negotiated size. The previous device is handed back
    // and not deleted, since the layer does not own it.
    if (pDevice == pPrevious)
        return pPrevious;
    if (pPrevious != nullptr)
        Forget();
    m_pDevice = pDevice;
    return pPrevious;
}

int64_t GTICARSFragment::Reset()
{
    return m_pDevice == nullptr ? kResetNoDevice : m_pDevice->ClearIO();
}

int64_t GTICARSFragment::NegotiateFragmentSize()
{
    if (m_pDevice == nullptr)
        return 0;
    // With 32768 requested, the bytes sent are 00 00 00 04 01 00 00 80 00: four data bytes, type
    // 1, then the size.
    uint8_t request[9] = {0, 0, 0, 4, kBufferSizeRequest};
    GTICARSPacket::LocalULongToBigEndian(kRequestedSize, request + 5);
    uint64_t nCount = sizeof request;
    int64_t nResult = m_pDevice->Write(request, &nCount);
    if (nResult != 0)
        return nResult;
    uint8_t reply[9] = {};
    size_t nLength = sizeof reply;
    nResult = ReadFragment(reply, &nLength, m_nReadTimeoutMs);
    if (nResult != 0)
        return nResult;
    const uint32_t nSize = GTICARSPacket::BigEndianULongToLocal(reply + 5);
    // Only a buffer-size reply with a usable size negotiates: a transfer never starts with size 0.
    if (nLength != sizeof reply || reply[4] != kBufferSizeReply || nSize == 0)
    {
        m_bNegotiated = false;
        return -1;
    }
    // The smaller size wins: an announced 1023 is used as it is, while 65536 is cut to 32768.
    m_nFragmentSize = std::min(nSize, kMaxFragmentSize);
    m_bNegotiated = true;
    return 0;
}

int64_t GTICARSFragment::WritePacket(const GTICARSPacket& packet)
{
    GUtils::AssertPreamble(m_pDevice != nullptr, "GTICARSFragment", "WritePacket", __LINE__, L"No device");
    if (m_pDevice == nullptr)
        return -1;
    // Packets can be sent without a call to BeginIO, because a missing negotiation is made up
    // here.
    if (!m_bNegotiated || m_nFragmentSize == 0)
    {
        const int64_t nResult = NegotiateFragmentSize();
        if (nResult != 0)
            return nResult;
    }
    const size_t nTotal = packet.GetSize();
    if (nTotal == 0)
        return 0;
    std::vector<uint8_t> vFragment(m_nFragmentSize + kFragmentHeader);
    size_t nSent = 0;
    while (nSent < nTotal)
    {
        const size_t nChunk = std::min<size_t>(nTotal - nSent, m_nFragmentSize);
        // The second test matters when the packet fills its fragments exactly: at a fragment size
        // of 1000, a packet of 2000 bytes goes out as one "more" and one "last" fragment, and 2500
        // bytes as 1000, 1000 and 500.
        const bool bLast = nChunk < m_nFragmentSize || nSent + nChunk == nTotal;
        GTICARSPacket::LocalULongToBigEndian(static_cast<uint32_t>(nChunk), vFragment.data());
        vFragment[4] = bLast ? kDataLast : kDataMore;
        std::copy_n(packet.GetBytes() + nSent, nChunk, vFragment.data() + kFragmentHeader);
        // The buffer is reused at full size, so the count limits the write to this chunk and keeps
        // bytes of the previous one from being sent.
        uint64_t nCount = nChunk + kFragmentHeader;
        int64_t nResult = m_pDevice->Write(vFragment.data(), &nCount);
        if (nResult != 0)
            return nResult;
        uint8_t ack[7] = {};
        size_t nLength = sizeof ack;
        // The next fragment waits for this acknowledgement, so only one is outstanding at a time.
        nResult = ReadFragment(ack, &nLength, m_nReadTimeoutMs);
        if (nResult != 0)
            return nResult;
        if (ack[4] != kFragmentAck)
            return kBadAcknowledgement;
        const uint16_t nAck = GTICARSPacket::BigEndianUShortToLocal(ack + 5);
        if (nAck != kAckValue)
            return nAck;
        nSent += nChunk;
    }
    return 0;
}

int64_t GTICARSFragment::ReadFragment(uint8_t* pBuffer, size_t* pLength, uint32_t nTimeoutMs)
{
    if (m_pDevice == nullptr || pBuffer == nullptr || pLength == nullptr)
        return -1;
    // On entry the length is the buffer's capacity; on success it becomes the bytes received,
    // header included. A failed or timed-out read sets it to 0.
    const size_t nBuffer = *pLength;
    // One deadline covers the whole fragment. Each read gets only the time that is left, so a slow
    // trickle of bytes cannot extend the wait.
    const int64_t nDeadline = GTimeUtils::OSGetTimeStamp() + nTimeoutMs;
    size_t nExpected = nBuffer;
    size_t nIn = 0;
    while (nIn < nExpected)
    {
        const int64_t nLeft = nDeadline - GTimeUtils::OSGetTimeStamp();
        if (nLeft <= 0)
        {
            *pLength = 0;
            return -1;
        }
        m_pDevice->m_nReadTimeoutMs = static_cast<uint64_t>(nLeft);
        uint64_t nCount = nExpected - nIn;
        const int64_t nResult = m_pDevice->Read(pBuffer + nIn, &nCount, nCount);
        if (nResult != 0)
        {
            *pLength = 0;
            return nResult;
        }
        nIn += static_cast<size_t>(nCount);
        // Until the header is in, the target is the full buffer; then the count in the header sets
        // it. An acknowledgement with 2 data bytes needs 2 + 5 = 7 bytes.
        if (nIn >= kFragmentHeader)
        {
            const size_t nData = GTICARSPacket::BigEndianULongToLocal(pBuffer);
            // A fragment longer than the buffer cannot be taken whole.
            if (nData + kFragmentHeader > nBuffer)
            {
                *pLength = 0;
                return -1;
            }
            nExpected = nData + kFragmentHeader;
        }
    }
    *pLength = nIn;
    return 0;
}

int64_t GTICARSFragment::ReadPacket(GTICARSPacket* pPacket)
{
    GUtils::AssertPreamble(m_pDevice != nullptr, "GTICARSFragment", "ReadPacket", __LINE__, L"No device");
    if (m_pDevice == nullptr || pPacket == nullptr)
        return -1;
    if (!m_bNegotiated || m_nFragmentSize == 0)
    {
        const int64_t nResult = NegotiateFragmentSize();
        if (nResult != 0)
            return nResult;
    }
    // Sized for the largest fragment agreed on; ReadFragment refuses a longer one.
    std::vector<uint8_t> vBuffer(m_nFragmentSize + kFragmentHeader);
    pPacket->Reset(0);
    uint32_t nTimeout = m_nReadTimeoutMs;
    m_pDevice->m_nReadTimeoutMs = nTimeout;
    for (;;)
    {
        size_t nLength = vBuffer.size();
        int64_t nResult = ReadFragment(vBuffer.data(), &nLength, nTimeout);
        if (nResult != 0)
            return nResult;
        // Every fragment received is acknowledged before its type is looked at, including waits,
        // errors and types that are skipped. The bytes are 00 00 00 02 05 E0 00.
        uint8_t ack[7] = {0, 0, 0, 2, kFragmentAck};
        GTICARSPacket::LocalUShortToBigEndian(kAckValue, ack + 5);
        uint64_t nCount = sizeof ack;
        nResult = m_pDevice->Write(ack, &nCount);
        if (nResult != 0)
            return nResult;
        const uint8_t nType = vBuffer[4];
        const uint8_t* pData = vBuffer.data() + kFragmentHeader;
        const size_t nData = nLength - kFragmentHeader;
        if (nType == kDataMore)
        {
            pPacket->Append(pData, nData);
            continue;
        }
        // Other fragment types add nothing to the packet, and reading goes on.
        if (nType != kDataLast)
            continue;
        if (nData >= GTICARSPacket::kHeaderSize)
        {
            // The command is at offset 4 of the data and its arguments start at offset 6, so the
            // code of an error needs 8 bytes and the time of a wait needs 10.
            const uint16_t nCommand = GTICARSPacket::BigEndianUShortToLocal(pData + 4);
            if (nCommand == GTICARSPacket::kError)
                return nData >= 8 ? GTICARSPacket::BigEndianUShortToLocal(pData + 6) : -1;
            if (nCommand == GTICARSPacket::kWait)
            {
                if (nData >= 10)
                {
                    // The calculator asks for more time: the new timeout holds for the rest of
                    // this packet only, as the layer's own setting is unchanged. The wait packet
                    // is not added to the caller's packet.
                    nTimeout = GTICARSPacket::BigEndianULongToLocal(pData + 6);
                    m_pDevice->m_nReadTimeoutMs = nTimeout;
                }
                continue;
            }
        }
        pPacket->Append(pData, nData);
        return 0;
    }
}

GTICARSFragment* GTICARS::NewFragmentLayer(GDeviceIO* pDevice)
{
    // The caller owns the layer and releases it through DisposeFragmentLayer or a smart pointer.
    return new GTICARSFragment(pDevice);
}

void GTICARS::DisposeFragmentLayer(GTICARSFragment* pLayer)
{
    delete pLayer;
}

int64_t GTICARS::StartExchangeProtocol(GTICARSFragment* pLayer)
{
    std::unique_ptr<GTICARSPacket> pGreet(GTICARSPacket::NewGreetPacket(3, 1, 0, 2000));
    int64_t nResult = pLayer->WritePacket(*pGreet);
    if (nResult != 0)
        return nResult;
    GTICARSPacket reply;
    nResult = pLayer->ReadPacket(&reply);
    if (nResult != 0)
        return nResult;
    uint32_t nTimeout = 0;
    // The greeting's answer sets the read timeout for the packets that follow. Any other answer is
    // only logged, and the exchange goes on with the timeout it had.
    if (reply.GetCommand() == GTICARSPacket::kGreetResponse && reply.DecodeGreetResponse(&nTimeout))
        pLayer->SetReadTimeout(nTimeout);
    else
        Trace(L"Greet(Exchange, 1.0, 2000) got packet id other than Greet Response: " +
              std::to_wstring(reply.GetCommand()) + L"\n");
    return 0;
}

int64_t GTICARS::GetQuery(GTICARSFragment* pLayer, GTIQueryObject* pQuery)
{
    std::unique_ptr<GTICARSPacket> pRequest(GTICARSPacket::NewQueryPacket());
    int64_t nResult = pLayer->WritePacket(*pRequest);
    GTICARSPacket reply;
    if (nResult == 0)
        nResult = pLayer->ReadPacket(&reply);
    if (nResult != 0)
    {
        Trace(L"Device Query got error: " + Hex(nResult) + L"\n");
        return nResult;
    }
    // The query object is filled only from a query response; another command is logged and still
    // returns 0.
    if (reply.GetCommand() == GTICARSPacket::kQueryResponse)
    {
        if (!reply.DecodeQueryResponse(pQuery))
        {
            Trace(L"Device Query got a damaged response\n");
            return -1;
        }
    }
    else
        Trace(L"Did not get query response. " + std::to_wstring(reply.GetCommand()) + L"\n");
    return 0;
}

int64_t GTICARS::GetDirectory(GTICARSFragment* pLayer, std::vector<GTIFileObject>* pFiles)
{
    pFiles->clear();
    std::unique_ptr<GTICARSPacket> pRequest(GTICARSPacket::NewGetDirectoryPacket());
    int64_t nResult = pLayer->WritePacket(*pRequest);
    // Entries arrive one per packet until the done packet ends the list; packets with other
    // commands are skipped. After an error the files read so far stay in the list, so the result
    // must be checked before it is used.
    while (nResult == 0)
    {
        GTICARSPacket packet;
        nResult = pLayer->ReadPacket(&packet);
        if (nResult != 0)
            break;
        if (packet.GetCommand() == GTICARSPacket::kDone)
            return 0;
        if (packet.GetCommand() == GTICARSPacket::kDirectoryEntry)
        {
            GTIFileObject file;
            if (!packet.DecodeDirectoryData(&file))
            {
                nResult = -1;
                break;
            }
            pFiles->push_back(file);
        }
    }
    Trace(L"Got error in ListDirectory: 0x" + Hex(nResult) + L"\n");
    return nResult;
}

int64_t GTICARS::GetFile(GTICARSFragment* pLayer, const GTIFileObject& file, std::vector<uint8_t>* pBuffer)
{
    std::unique_ptr<GTICARSPacket> pRequest(GTICARSPacket::NewGetPacket(file, 1, 0));
    pBuffer->clear();
    int64_t nResult = pLayer->WritePacket(*pRequest);
    GTICARSPacket first;
    // The calculator answers with two packets, and the file's bytes are taken from the second. The
    // first must still be read to reach it.
    GTICARSPacket second;
    if (nResult == 0)
        nResult = pLayer->ReadPacket(&first);
    if (nResult == 0)
        nResult = pLayer->ReadPacket(&second);
    if (nResult != 0)
        return nResult;
    // The payload-size field is the calculator's: a file that claims more than arrived is refused.
    const size_t nSize = second.GetPayloadSize();
    if (nSize > second.PayloadBytesHeld())
        return -1;
    // An empty file succeeds and leaves the buffer empty.
    if (nSize > 0)
        pBuffer->assign(second.GetPayload(), second.GetPayload() + nSize);
    return 0;
}

int64_t GTICARS::FilterDirectory(std::vector<GTIFileObject>* pFiles, const std::vector<SFilterMapElement>& vTypes)
{
    std::vector<GTIFileObject> vKept;
    for (const GTIFileObject& file : *pFiles)
        for (const SFilterMapElement& type : vTypes)
            if (file.m_nTypeWord1 == type.m_nTypeWord1 && file.m_nTypeWord2 == type.m_nTypeWord2)
            {
                vKept.push_back(file);
                // One match is enough; without the break, a type listed twice would keep the file
                // twice. The order of the files is preserved, and an empty type list removes them
                // all.
                break;
            }
    *pFiles = vKept;
    return 0;
}

std::vector<SFilterMapElement> GTICARS::GetSupportedTypes()
{
    // Two different pairs of type words lead to the same list type, so a catalogue type does not
    // identify the pair it came from.
    static const std::vector<SFilterMapElement> kTypes{
        {0xF004, 4, kTICatalogList}, {0xF004, 10, kTICatalogDataTable}, {0xF007, 1, kTICatalogList}};
    return kTypes;
}

int32_t GTICARS::GetVarTypeForFile(const GTIFileObject& file)
{
    // Both words must match: 0xF004 with 10 gives the data table type, while 0xF004 with 5 gives
    // 0, which means the file cannot be imported.
    for (const SFilterMapElement& type : GetSupportedTypes())
        if (file.m_nTypeWord1 == type.m_nTypeWord1 && file.m_nTypeWord2 == type.m_nTypeWord2)
            return type.m_eVarType;
    return 0;
}

int64_t GTICARS::DeviceQuery(GDeviceIO* pDevice, GTIQueryObject* pQuery)
{
    // The lambda runs before OnDevice returns, so the caller's pointer needs to stay valid only
    // for this call.
    return OnDevice(pDevice, [pQuery](GTICARSFragment* pLayer) { return GetQuery(pLayer, pQuery); });
}

int64_t GTICARS::DeviceGetDirectory(GDeviceIO* pDevice, std::vector<GTIFileObject>* pFiles)
{
    return OnDevice(pDevice, [pFiles](GTICARSFragment* pLayer) { return GetDirectory(pLayer, pFiles); });
}

int64_t GTICARS::DeviceGetFile(GDeviceIO* pDevice, const GTIFileObject& file, std::vector<uint8_t>* pBuffer)
{
    // Capturing the file by reference relies on the same thing: the operation is finished before
    // this call ends. Each file fetched this way repeats the negotiation and the greeting.
    return OnDevice(pDevice, [&file, pBuffer](GTICARSFragment* pLayer) { return GetFile(pLayer, file, pBuffer); });
}
