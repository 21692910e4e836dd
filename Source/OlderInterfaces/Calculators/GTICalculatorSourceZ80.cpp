/*
 * Talks to Z80 graphing calculators over the packet link, in two ways. UpdateCatalog asks for the
 * directory and keeps the lists, matrices and functions it recognizes, each with its raw entry,
 * which GetCalcList later sends back to request that list. The TI-82 and TI-85 instead have their
 * lists sent from the calculator: polling collects them in m_vReceivedLists, and list requests are
 * answered from there without using the link. Both ways end in ParseListData, which picks the
 * number format by m_nModelCode. The packets and acknowledgments of an exchange must keep their
 * order, or the two sides lose step.
 */
#include "OlderInterfaces/Calculators/GTICalculatorSourceZ80.h"

#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"

#include <algorithm>

namespace
{
void Trace(const cppstring& sText)
{
    GUtils::Trace(sText + L"\r", "GTICalculatorSourceZ80", nullptr, -1);
}

bool IsLetter(uint8_t c)
{
    return c >= 'A' && c <= 'z';
}

// The text from the position to the first zero byte or the end.
std::string TextFrom(const std::string& sEntry, size_t nStart, size_t nMaximum = std::string::npos)
{
    // A start beyond the end would make substr throw, so it gives an empty text instead.
    if (nStart >= sEntry.size())
        return "";
    std::string s = sEntry.substr(nStart, nMaximum);
    const size_t nZero = s.find('\0');
    return nZero == std::string::npos ? s : s.substr(0, nZero);
}

constexpr uint8_t kTypeDirectory = 0x19;
constexpr uint8_t kType86Directory = 0x15;
constexpr uint8_t kListToken = 0x5D;
// Large enough for the short packets only, that is headers and directory entries; list data is
// read with its own, separate capacity.
constexpr size_t kHeaderCapacity = 64;
} // namespace

GTICalculatorSourceZ80::GTICalculatorSourceZ80(GStdObject* pParent)
    : GTICalculatorSource(kStdObjectTypeSourceTICalculatorZ80, pParent)
{
}

int64_t GTICalculatorSourceZ80::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kTIGetList:
    {
        auto* pVar = static_cast<STIVar_LIST*>(pData);
        if (pVar == nullptr)
            return -1;
        // These two models answer from what polling has already received, so a name that hasn't
        // arrived yet returns 0 with the values unchanged.
        if (m_nModelCode == kTIModel82 || m_nModelCode == kTIModel85)
        {
            // The last received list of the name wins.
            for (auto it = m_vReceivedLists.rbegin(); it != m_vReceivedLists.rend(); ++it)
                if (it->m_sName == pVar->m_sName)
                {
                    pVar->m_vValues = it->m_vValues;
                    break;
                }
            return 0;
        }
        for (const STICatalogItem& item : m_vCatalog)
            if (item.m_nType == kTICatalogList && item.m_sName == pVar->m_sName)
                return GetCalcList(item, &pVar->m_vValues);
        return 0;
    }
    case GMsg::kTIPollSentLists:
    {
        auto* pPoll = static_cast<STIXmitPoll*>(pData);
        if (pPoll == nullptr)
            return -1;
        // Reading starts only when bytes are already waiting, so a poll with nothing sent returns
        // at once. A missing or closed device counts as nothing waiting.
        const int64_t nWaiting = m_pDevice != nullptr && m_pDevice->IsOpen() ? m_pDevice->BytesAvailable() : 0;
        if (nWaiting <= 0)
        {
            pPoll->m_nBytes = 0;
            return 0;
        }
        const int64_t nResult = GetXMITCalcList(&m_vReceivedLists);
        // The names are rebuilt from all lists received so far, also after a failed transfer, so
        // lists that came in before the failure are still reported.
        pPoll->m_vNames.clear();
        for (const STIVar_LIST& list : m_vReceivedLists)
            pPoll->m_vNames.push_back(list.m_sName);
        // This is the number of bytes seen before the read began, not the number read; a failed
        // transfer reports 0.
        pPoll->m_nBytes = nResult == -1 ? 0 : static_cast<int32_t>(nWaiting);
        return 0;
    }
    case GMsg::kTIStopPollingSentLists:
        return 0;
    default:
        return GTICalculatorSource::Message(eMessage, pData);
    }
}

int64_t GTICalculatorSourceZ80::GetVariable(STIVar_LIST* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSourceZ80::GetVariable(STIVar_MATRIX* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSourceZ80::GetVariable(STIVar_CBLDATA* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSourceZ80::GetVariable(STIVar_FUNCTION* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSourceZ80::SendVariable(STIVar_LIST* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSourceZ80::SendVariable(STIVar_MATRIX* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSourceZ80::SendVariable(STIVar_CBLDATA* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSourceZ80::SendVariable(STIVar_FUNCTION* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

bool GTICalculatorSourceZ80::UpdateCatalog(bool)
{
    if (m_pDevice == nullptr)
        return false;
    uint8_t nModel = m_nModelCode;
    if (ScanPortForCalculator(&m_pDevice->m_PortRef, &nModel, m_pDevice) == -1)
        return false;
    GUtils::AssertPreamble(nModel == m_nModelCode, "GTICalculatorSourceZ80", "UpdateCatalog", __LINE__, L"");
    ClearLink(m_pDevice);
    // The TI-86 takes a shorter request record of its own, with a different directory type.
    const std::vector<uint8_t> vRecord = m_nModelCode == kTIModel86
                                             ? New86DirectoryRequestRecord(0, kType86Directory, true)
                                             : New83NameRecord(0, kTypeDirectory, nullptr, true);
    int64_t nResult = SendGET(vRecord);
    if (nResult != -1)
        nResult = GetACK();
    if (nResult != -1)
    {
        // The first reply only has to arrive and be acknowledged; its content isn't used. The
        // entries follow in packets of their own.
        STIPacket reply;
        nResult = ReadPacket(m_pDevice, &reply, kHeaderCapacity);
        if (nResult == -1)
            Trace(L"Trying to read XDP - ReadPacket returned an error.");
    }
    if (nResult != -1)
        nResult = SendACK();
    // Emptied before the result is tested, so a refused request leaves an empty catalog and not
    // the items of an earlier one.
    m_vCatalog.clear();
    if (nResult == -1)
        return false;
    for (;;)
    {
        STIPacket packet;
        if (ReadPacket(m_pDevice, &packet, kHeaderCapacity) == -1)
        {
            Trace(L"Got an error getting RTS");
            return false;
        }
        // Each RTS packet carries one directory entry. Any other command ends the listing, but it
        // too is acknowledged before the loop returns.
        const bool bEntry = packet.m_Header.m_nCommand == kTICommandRTS;
        if (bEntry)
        {
            STICatalogItem item;
            // The entry is brought to a fixed length, zero-filled when short and cut when long, so
            // its fields can be read at fixed positions.
            item.m_sRawEntry.assign(kRawEntryLength, '\0');
            std::copy_n(packet.m_vData.begin(), std::min(kRawEntryLength, packet.DataLength()),
                        item.m_sRawEntry.begin());
            if (ConvertZ80CatalogItemForDisplay(&item))
                m_vCatalog.push_back(item);
        }
        nResult = SendACK();
        if (nResult == -1 || !bEntry)
            return nResult != -1;
    }
}

int64_t GTICalculatorSourceZ80::GetCalcList(const STICatalogItem& item, std::vector<double>* pValues)
{
    GStWaitCursor wait;
    if (m_pDevice == nullptr || pValues == nullptr)
        return -1;
    ClearLink(m_pDevice);
    // The exchange runs in a fixed order: request and its acknowledgment, the variable's header,
    // our acknowledgment and ready signal with their answer, then the data. Any step that fails
    // ends it.
    if (SendGET(New83NameRecord(0, 0, &item.m_sRawEntry, true)) == -1 || GetACK() == -1)
        return -1;
    STIPacket header;
    if (ReadPacket(m_pDevice, &header, kHeaderCapacity) == -1)
    {
        Trace(L"Trying to read RTS - ReadPacket returned an error.");
        return -1;
    }
    if (SendACK() == -1 || SendRDY() == -1 || GetACK() == -1)
        return -1;
    STIPacket data;
    if (ReadPacket(m_pDevice, &data, kListPacketCapacity) == -1)
    {
        Trace(L"Trying to read XDP - ReadPacket returned an error.");
        return -1;
    }
    // The data packet is acknowledged even if it can't be parsed, so that the exchange is
    // completed; the parse failure is reported afterward.
    const bool bParsed = ParseListData(data, pValues);
    const int64_t nResult = SendACK();
    return bParsed ? nResult : -1;
}

int64_t GTICalculatorSourceZ80::GetXMITCalcList(std::vector<STIVar_LIST>* pLists)
{
    if (m_pDevice == nullptr || pLists == nullptr)
        return -1;
    // The calculator may send several lists in a row. Each one opens with an RTS header, and the
    // first packet with another command is acknowledged and ends the transfer with success.
    for (;;)
    {
        STIPacket header;
        if (ReadPacket(m_pDevice, &header, kHeaderCapacity) == -1)
        {
            Trace(L"Trying to read RTS - ReadPacket returned an error.");
            return -1;
        }
        if (header.m_Header.m_nCommand != kTICommandRTS)
            return SendACK() == -1 ? -1 : 0;
        STIVar_LIST list;
        // A variable of the wrong kind is answered with SendCHK in place of an acknowledgment, and
        // the whole transfer stops there.
        if (!AcceptSentVariableHeader(header, &list.m_sName))
        {
            Trace(L"Invalid data type or variable name.");
            SendCHK();
            return -1;
        }
        if (SendACK() == -1 || SendRDY() == -1 || GetACK() == -1)
            return -1;
        STIPacket data;
        int64_t nResult = ReadPacket(m_pDevice, &data, kListPacketCapacity);
        if (nResult == -1)
            Trace(L"Trying to read XDP - ReadPacket returned an error.");
        else
        {
            if (!ParseListData(data, &list.m_vValues))
                nResult = -1;
            if (SendACK() == -1)
                nResult = -1;
        }
        // The list is kept even when its data failed, with whatever values were read by then. A
        // list sent twice appears twice, which is why the lookup in Message searches from the end.
        pLists->push_back(list);
        if (nResult == -1)
            return -1;
    }
}

// The nine bytes are a sign in the top bit of the first, an exponent stored with 0x80 added, and
// seven bytes of digits. An exponent byte of 0x82 means 2, and 0x7F means -1.
int64_t GTICalculatorSourceZ80::ConvertTIRealToDouble(const uint8_t (&real)[9], double* pValue)
{
    *pValue = MakeTIReal((real[0] & 0x80) != 0, static_cast<int32_t>(real[1]) - 0x80, &real[2]);
    return 0;
}

int64_t GTICalculatorSourceZ80::ConvertTIRealToDouble(const uint8_t (&real)[10], double* pValue)
{
    // The two exponent bytes come low byte first with an offset of 0xFC00, removed by adding 0x400
    // and keeping 16 bits. 0xFC02 becomes 0x10002, cut to 2; 0xFBFF becomes 0xFFFF, which reads as
    // -1.
    const auto nExponent = static_cast<int16_t>(static_cast<uint16_t>((real[1] | (real[2] << 8)) + 0x400));
    *pValue = MakeTIReal((real[0] & 0x80) != 0, nExponent, &real[3]);
    return 0;
}

// The data is a two-byte count, low byte first, followed by the numbers, ten bytes each on the
// TI-85 and TI-86 and nine on the others. Three nine-byte numbers thus need 2 + 27 = 29 bytes.
// Values are appended, so those read before a shortage stay in the vector although the result is
// false.
bool GTICalculatorSourceZ80::ParseListData(const STIPacket& packet, std::vector<double>* pValues) const
{
    const size_t nLength = packet.DataLength();
    if (nLength < 2)
        return false;
    const uint8_t* p = packet.m_vData.data();
    const size_t nCount = static_cast<size_t>(p[0] | (p[1] << 8));
    const bool bLong = m_nModelCode == kTIModel85 || m_nModelCode == kTIModel86;
    const size_t nSize = bLong ? 10 : 9;
    // The count is the calculator's word: only the elements that arrived are read.
    for (size_t i = 0; i < nCount; ++i)
    {
        const size_t nAt = 2 + i * nSize;
        if (nAt + nSize > nLength)
            return false;
        double fValue = 0.0;
        if (bLong)
        {
            uint8_t real[10];
            std::copy_n(p + nAt, 10, real);
            ConvertTIRealToDouble(real, &fValue);
        }
        else
        {
            uint8_t real[9];
            std::copy_n(p + nAt, 9, real);
            ConvertTIRealToDouble(real, &fValue);
        }
        pValues->push_back(fValue);
    }
    return true;
}

bool GTICalculatorSourceZ80::ParseMatrixData(const STIPacket&, std::vector<double>*)
{
    return true;
}

bool GTICalculatorSourceZ80::ParseFunctionData(const STIPacket&, std::vector<double>*)
{
    return true;
}

bool GTICalculatorSourceZ80::ConvertZ80CatalogItemForDisplay(STICatalogItem* pItem) const
{
    if (pItem == nullptr)
        return false;
    // Works on a padded copy, so the fixed positions below exist however short the entry is. The
    // raw entry itself stays as it was, because GetCalcList sends it back.
    std::string sEntry = pItem->m_sRawEntry;
    sEntry.resize(kRawEntryLength, '\0');
    const auto byte = [&sEntry](size_t i) { return static_cast<uint8_t>(sEntry[i]); };
    // Only the low six bits are the type, so a type byte of 0x44 counts as 4.
    const uint8_t nType = byte(2) & 0x3F;
    // Type numbers differ between the models: a list is 4 on the TI-86 but 1 on the others. The
    // TI-86 branch therefore returns in every case and never reaches the tests below it.
    if (m_nModelCode == kTIModel86)
    {
        if (nType == 4 && IsLetter(byte(4)))
        {
            pItem->m_nType = kTICatalogList;
            pItem->m_sName = TextFrom(sEntry, 4);
            return true;
        }
        if (nType == 6 && IsLetter(byte(4)))
        {
            pItem->m_nType = kTICatalogMatrix;
            pItem->m_sName = TextFrom(sEntry, 4, 8);
            return true;
        }
        if (nType == 0x2A && byte(4) == 'y')
        {
            pItem->m_nType = kTICatalogFunction;
            pItem->m_sName = TextFrom(sEntry, 4);
            return true;
        }
        Trace(L"Unused TI-86 entry: " + GTextUtils::ConvertUTF8StringToUTF16WideString(TextFrom(sEntry, 0)));
        return false;
    }
    if (nType == 3 && byte(4) >= 0x10 && byte(4) <= 0x19)
    {
        pItem->m_nType = kTICatalogFunction;
        // Adding 33 turns 0x10 into '1' and 0x18 into '9'. 0x19 would give ':', so it is handled
        // apart as Y0.
        pItem->m_sName = byte(4) == 0x19 ? "Y0" : std::string("Y") + static_cast<char>(byte(4) + 33);
        return true;
    }
    if (nType == 2 && byte(4) <= 9 && m_nModelCode != kTIModel73)
    {
        pItem->m_nType = kTICatalogMatrix;
        // The byte is the matrix's position in the alphabet: 0 gives A and 9 gives J.
        pItem->m_sName = std::string(1, static_cast<char>('A' + byte(4)));
        return true;
    }
    // After the list token, a capital letter begins a name given by the user, while a value up to
    // 6 is the number of a built-in list. The two ranges don't overlap.
    if (nType == 1 && byte(3) == kListToken && byte(4) >= 'A' && byte(4) <= 'Z')
    {
        pItem->m_nType = kTICatalogList;
        pItem->m_sName = TextFrom(sEntry, 4);
        return true;
    }
    if (nType == 1 && byte(3) == kListToken && byte(4) <= 6)
    {
        pItem->m_nType = kTICatalogList;
        // The TI-73 counts its lists from 1 and the others from 0, so a byte of 2 is L2 on the
        // TI-73 and L3 elsewhere.
        pItem->m_sName = "L" + std::to_string(m_nModelCode == kTIModel73 ? byte(4) : byte(4) + 1);
        return true;
    }
    return false;
}

bool GTICalculatorSourceZ80::AcceptSentVariableHeader(const STIPacket& packet, std::string* pName) const
{
    const size_t nLength = packet.DataLength();
    // Five bytes are the least that make p[4] readable, and they also keep the subtraction for the
    // name length below from wrapping around.
    if (nLength < 5)
        return false;
    const uint8_t* p = packet.m_vData.data();
    // Only two kinds of variable are accepted: a numbered list from a TI-82 and a named list from
    // a TI-85. For anything else the result is false and the name isn't set.
    if (m_nModelCode == kTIModel82 && p[2] == 1 && p[3] == kListToken && p[4] <= 6)
    {
        *pName = "L" + std::to_string(p[4] + 1);
        return true;
    }
    if (m_nModelCode == kTIModel85 && p[2] == 4 && IsLetter(p[4]))
    {
        // The name's length is the calculator's: only what arrived is taken.
        const size_t nNameLength = std::min<size_t>(p[3], nLength - 4);
        pName->assign(reinterpret_cast<const char*>(p + 4), nNameLength);
        return true;
    }
    return false;
}

std::vector<uint8_t> GTICalculatorSourceZ80::New83NameRecord(uint16_t nSize, uint8_t nType,
                                                             const std::string* pEntry, bool bChecksum)
{
    std::vector<uint8_t> v(kRawEntryLength, 0);
    v[0] = static_cast<uint8_t>(nSize & 0xFF);
    v[1] = static_cast<uint8_t>(nSize >> 8);
    v[2] = nType;
    // Copying starts at index 3, so size and type come from the arguments and not from the entry.
    // A shorter entry leaves zeros at the end.
    if (pEntry != nullptr)
        for (size_t i = 3; i < kRawEntryLength && i < pEntry->size(); ++i)
            v[i] = static_cast<uint8_t>((*pEntry)[i]);
    if (bChecksum)
        AppendChecksum(&v);
    return v;
}

std::vector<uint8_t> GTICalculatorSourceZ80::New86DirectoryRequestRecord(uint16_t nSize, uint8_t nType,
                                                                         bool bChecksum)
{
    // The size goes low byte first, as in the longer record, and the two zeros bring the record to
    // five bytes before any checksum.
    std::vector<uint8_t> v{static_cast<uint8_t>(nSize & 0xFF), static_cast<uint8_t>(nSize >> 8), nType, 0, 0};
    if (bChecksum)
        AppendChecksum(&v);
    return v;
}
