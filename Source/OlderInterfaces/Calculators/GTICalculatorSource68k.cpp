/*
 * Reads the directory, lists and data tables of a calculator over its link. UpdateCatalog has to
 * run first: it asks for the directory and fills m_vCatalog with names of the form folder\name.
 * Message then looks a requested name up in that catalogue and passes the item on to
 * GetVariableData, which runs the handshakes and gives every data packet to a parser. The parsers
 * find values from the end of the content backwards, because a value's type tag comes after its
 * bytes. Values are appended to the caller's record as they are decoded, so a failed read can
 * leave some behind.
 */
#include "OlderInterfaces/Calculators/GTICalculatorSource68k.h"

#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"

#include <algorithm>

namespace
{
void Trace(const cppstring& sText)
{
    GUtils::Trace(sText + L"\r", "GTICalculatorSource68k", nullptr, -1);
}

// In the content a tag is the byte just above the value it describes, so a reader meets it before
// the value when walking down.
constexpr uint8_t kTagPositiveInteger = 0x1F;
constexpr uint8_t kTagNegativeInteger = 0x20;
constexpr uint8_t kTagReal = 0x23;
constexpr uint8_t kTagEndOfList = 0xE5;
constexpr uint8_t kTitleMarker = 0xD9;
constexpr uint8_t kEntryList = 0x04;
constexpr uint8_t kEntryMatrix = 0x06;
constexpr uint8_t kEntryDataTable = 0x0A;
constexpr uint8_t kEntryFunction = 0x13;
constexpr uint8_t kEntryFolder = 0x1F;
constexpr uint8_t kTypeDirectory = 0x19;
// Far below 2^53, so an accepted integer converts to double exactly.
constexpr uint64_t kMaxIntegerMagnitude = 1000000000;
constexpr size_t kEntryNameAt = 4;
constexpr size_t kEntryNameLength = 8;
constexpr size_t kEntryTypeAt = 12;
// The first data packet of a variable has four bytes before its size word; later packets start
// with the size word itself.
constexpr size_t kFirstPacketPrefix = 4;

// High byte first: 0x01 0x2C gives 300. The caller must make sure that both bytes exist.
size_t BigEndianWord(const uint8_t* p)
{
    return static_cast<size_t>((p[0] << 8) | p[1]);
}
} // namespace

GTICalculatorSource68k::GTICalculatorSource68k(GStdObject* pParent)
    : GTICalculatorSource(kStdObjectTypeSourceTICalculator68K, pParent)
{
}

int64_t GTICalculatorSource68k::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kTIGetList:
    {
        auto* pVar = static_cast<STIVar_LIST*>(pData);
        if (pVar == nullptr)
            return -1;
        // The name must match the catalogue's folder\name form exactly. A name that is not there
        // returns 0 and leaves the values untouched, so a result of 0 alone does not show that
        // data was read.
        for (const STICatalogItem& item : m_vCatalog)
            if (item.m_nType == kTICatalogList && item.m_sName == pVar->m_sName)
                return GetCalcList(item, &pVar->m_vValues);
        return 0;
    }
    case GMsg::kTIGetDataTable:
    {
        auto* pTable = static_cast<STIVar_CBLDATA*>(pData);
        if (pTable == nullptr)
            return -1;
        for (const STICatalogItem& item : m_vCatalog)
            if (item.m_nType == kTICatalogDataTable && item.m_sName == pTable->m_sName)
                return GetCalcDataTable(item, pTable);
        return 0;
    }
    default:
        return GTICalculatorSource::Message(eMessage, pData);
    }
}

// Checks the pointer and transfers nothing; list values are read through Message with kTIGetList.
int64_t GTICalculatorSource68k::GetVariable(STIVar_LIST* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSource68k::GetVariable(STIVar_MATRIX* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSource68k::GetVariable(STIVar_CBLDATA* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSource68k::GetVariable(STIVar_FUNCTION* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSource68k::SendVariable(STIVar_LIST* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSource68k::SendVariable(STIVar_MATRIX* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSource68k::SendVariable(STIVar_CBLDATA* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

int64_t GTICalculatorSource68k::SendVariable(STIVar_FUNCTION* pVar)
{
    return pVar == nullptr ? -1 : 0;
}

// Fails without touching the old catalogue when there is no device or the scan finds nothing. Once
// the directory has been requested the old entries are dropped, and a later link failure leaves
// just the entries read so far.
bool GTICalculatorSource68k::UpdateCatalog(bool)
{
    if (m_pDevice == nullptr)
        return false;
    uint8_t nModel = m_nModelCode;
    if (ScanPortForCalculator(&m_pDevice->m_PortRef, &nModel, m_pDevice) == -1)
        return false;
    GUtils::AssertPreamble(nModel == m_nModelCode, "GTICalculatorSource68k", "UpdateCatalog", __LINE__, L"");
    ClearLink(m_pDevice);
    // Seven bytes with the directory type at offset 4 and no name, followed by the two checksum
    // bytes.
    int64_t nResult = SendGET(New68kNameRecord(7, kTypeDirectory, nullptr, true));
    if (nResult != -1)
        nResult = GetACK();
    if (nResult != -1)
    {
        STIPacket header;
        nResult = ReadPacket(m_pDevice, &header, kPacketCapacity);
        if (nResult == -1)
            Trace(L"Trying to read RTS - ReadPacket returned an error.");
    }
    if (nResult != -1)
        nResult = SendACK();
    // Cleared before the result is tested, so a refused directory request leaves an empty
    // catalogue, not a stale one.
    m_vCatalog.clear();
    if (nResult == -1)
        return false;
    // Lives outside the loop because a folder entry arrives in its own packet and names the folder
    // for the variables in the packets after it.
    std::string sFolder;
    for (;;)
    {
        if (SendRDY() == -1 || GetACK() == -1)
            return false;
        STIPacket packet;
        if (ReadPacket(m_pDevice, &packet, kPacketCapacity) == -1)
        {
            Trace(L"Got an error getting XDP");
            return false;
        }
        // A packet with another command adds nothing to the catalogue but is still acknowledged
        // below, which keeps both sides in step.
        if (packet.m_Header.m_nCommand == kTICommandXDP)
        {
            STICatalogItem item;
            item.m_sRawEntry.assign(reinterpret_cast<const char*>(packet.m_vData.data()), packet.DataLength());
            if (ConvertCatalogItemForDisplay(&item, &sFolder))
                m_vCatalog.push_back(item);
        }
        if (SendACK() == -1)
            return false;
        STIPacketHeader next;
        const bool bArrived = ReadPacket(m_pDevice, &next) != -1;
        // The directory ends with DONE; a header from a different machine ID ends it too.
        const bool bFinished = next.m_nCommand == kTICommandDONE || next.m_nMachineID != m_nModelCode;
        if (bArrived && SendACK() == -1)
            return false;
        if (bFinished)
            return true;
    }
}

// Requests one variable and calls parse(packet, bFirst) for each data packet, with bFirst true
// just for the first one. Returns -1 on a link or parse failure, otherwise the result of the last
// acknowledgement.
template <typename Parse> int64_t GTICalculatorSource68k::GetVariableData(const STICatalogItem& item, Parse parse)
{
    if (m_pDevice == nullptr)
        return -1;
    ClearLink(m_pDevice);
    const std::string sName = item.m_sName.substr(0, kMaxNameLength);
    // The record holds four zero bytes, the type, the name length and the name, hence the 6. For
    // main\l1 the length is 7 + 6 = 13, and the checksum makes it 15 bytes.
    if (SendGET(New68kNameRecord(static_cast<uint16_t>(sName.size() + 6), kEntryList, &sName, true)) == -1 ||
        GetACK() == -1)
        return -1;
    STIPacket header;
    ReadPacket(m_pDevice, &header, kPacketCapacity);
    int64_t nResult = SendACK();
    bool bFirst = true;
    while (nResult != -1)
    {
        if (SendRDY() == -1 || GetACK() == -1)
            return -1;
        STIPacket data;
        if (ReadPacket(m_pDevice, &data, kPacketCapacity) == -1)
        {
            Trace(L"Trying to read XDP - ReadPacket returned an error.");
            return -1;
        }
        // The outcome is kept, not acted on at once: the packet is acknowledged and the following
        // header read before a parse failure is reported.
        const bool bParsed = parse(data, bFirst);
        bFirst = false;
        nResult = SendACK();
        STIPacketHeader next;
        const bool bArrived = ReadPacket(m_pDevice, &next) != -1;
        const bool bFinished = next.m_nCommand == kTICommandDONE || next.m_nMachineID != m_nModelCode;
        if (bArrived)
            nResult = SendACK();
        if (!bParsed)
        {
            Trace(L"List contains unsupported data type.");
            return -1;
        }
        if (bFinished)
            break;
    }
    return nResult;
}

int64_t GTICalculatorSource68k::GetCalcList(const STICatalogItem& item, std::vector<double>* pValues)
{
    if (pValues == nullptr)
        return -1;
    return GetVariableData(item, [pValues](const STIPacket& packet, bool bFirst)
                           { return ParseListData(packet, pValues, bFirst); });
}

int64_t GTICalculatorSource68k::GetCalcDataTable(const STICatalogItem& item, STIVar_CBLDATA* pTable)
{
    if (pTable == nullptr)
        return -1;
    return GetVariableData(item, [pTable](const STIPacket& packet, bool bFirst)
                           { return ParseDataTableData(packet, pTable, bFirst); });
}

// Takes the sign from the top bit of window[1] and a 15-bit exponent biased by 0x4000 from
// window[1] and window[2]. Bytes 0x40 0x02 give exponent 2, and 0xC0 0x02 the same exponent with a
// minus sign. The digits are the six bytes from window[3]; window[0] and window[9] are not used.
int64_t GTICalculatorSource68k::ConvertTIRealToDouble(const uint8_t (&window)[10], double* pValue)
{
    const int32_t nExponent = static_cast<int32_t>(((window[1] << 8) | window[2]) & 0x7FFF) - 0x4000;
    *pValue = MakeTIReal((window[1] & 0x80) != 0, nExponent, &window[3]);
    return 0;
}

// Decodes the list whose size word is at nSizeAt, appending to pValues. For 00 05 E5 05 01 1F D9
// at offset 0 the walk starts at index 5, the positive tag: the count below it is 1 and the byte
// below that is 5, so 5 is stored. It then reaches E5 at index 2 and succeeds. An unknown tag
// fails, and values already appended stay.
bool GTICalculatorSource68k::ParseListContent(const uint8_t* pData, size_t nLength, size_t nSizeAt,
                                              std::vector<double>* pValues)
{
    if (pData == nullptr || nSizeAt + 1 >= nLength)
        return false;
    const size_t nContent = nSizeAt + 2;
    // The size counts the bytes after the word, so this is the byte before the last one. A size
    // below 2 lands under nContent and is refused; a size of exactly 2 can hold an empty list.
    size_t p = nSizeAt + BigEndianWord(pData + nSizeAt);
    if (p < nContent || p >= nLength)
        return false;
    for (;;)
    {
        const uint8_t nTag = pData[p];
        if (nTag == kTagEndOfList)
            return true;
        size_t nNext = 0;
        if (nTag == kTagPositiveInteger || nTag == kTagNegativeInteger)
        {
            if (p < nContent + 1)
                return false;
            // The byte below the tag counts the magnitude bytes. Zero is allowed and gives the
            // value 0.
            const size_t n = pData[p - 1];
            if (p < nContent + 1 + n)
                return false;
            uint64_t nMagnitude = 0;
            for (size_t i = 0; i < n; ++i)
            {
                // The most significant byte is nearest the count, so going down through 01 then 2C
                // gives 1 * 256 + 44 = 300. Testing the limit after each byte keeps the product
                // far from overflowing 64 bits.
                nMagnitude = nMagnitude * 256 + pData[p - 2 - i];
                if (nMagnitude > kMaxIntegerMagnitude)
                    return false;
            }
            const double fValue = static_cast<double>(nMagnitude);
            pValues->push_back(nTag == kTagNegativeInteger ? -fValue : fValue);
            nNext = p - 1 - n;
        }
        else if (nTag == kTagReal)
        {
            if (p < nContent + 9)
                return false;
            // The nine bytes below the tag go in from index 1, where ConvertTIRealToDouble expects
            // the sign and exponent.
            uint8_t window[10] = {};
            std::copy_n(pData + p - 9, 9, window + 1);
            double fValue = 0.0;
            ConvertTIRealToDouble(window, &fValue);
            pValues->push_back(fValue);
            nNext = p - 9;
        }
        else
            return false;
        // The next tag is the byte before what was read.
        if (nNext <= nContent)
            return false;
        // nNext is above nContent here, so p stays inside the content and drops on every pass,
        // which guarantees that the loop ends.
        p = nNext - 1;
    }
}

bool GTICalculatorSource68k::ParseListData(const STIPacket& packet, std::vector<double>* pValues, bool bFirstPacket)
{
    if (pValues == nullptr)
        return false;
    return ParseListContent(packet.m_vData.data(), packet.DataLength(), bFirstPacket ? kFirstPacketPrefix : 0,
                            pValues);
}

// Layout from b: size word, one byte passed over, column count, then the column blocks, with an
// optional title section near the end. Names, columns and titles are appended to pTable, and a
// failure part way leaves what was added.
bool GTICalculatorSource68k::ParseDataTableData(const STIPacket& packet, STIVar_CBLDATA* pTable, bool bFirstPacket)
{
    if (pTable == nullptr)
        return false;
    const uint8_t* pData = packet.m_vData.data();
    const size_t nLength = packet.DataLength();
    const size_t b = bFirstPacket ? kFirstPacketPrefix : 0;
    if (b + 3 >= nLength)
        return false;
    const size_t e = b + BigEndianWord(pData + b);
    const size_t nColumns = pData[b + 3];
    if (nColumns == 0 || e >= nLength)
        return false;

    // Titles: the section after the last marker at or below the content's end.
    size_t t = e;
    while (t > 0 && pData[t] != kTitleMarker)
        --t;
    if (pData[t] == kTitleMarker)
    {
        // The byte after the marker must be zero or have its top bit set; the one after that is
        // the number of titles.
        if (t + 2 > e || static_cast<int8_t>(pData[t + 1]) > 0)
            return false;
        const size_t nTitles = pData[t + 2];
        size_t q = t + 3;
        size_t nPrevious = 0;
        for (size_t k = 0; k < nTitles; ++k)
        {
            if (q + 5 > e)
                return false;
            const size_t nColumn = pData[q];
            std::string sTitle;
            // A title record is a column number, four bytes passed over, then text ended by a
            // zero.
            size_t nAt = q + 5;
            while (nAt <= e && pData[nAt] != 0)
                sTitle += static_cast<char>(pData[nAt++]);
            // Untitled columns get empty titles so that position matches column number: titles for
            // columns 1 and 3 give three entries, the second one empty.
            for (size_t n = nPrevious + 1; n < nColumn; ++n)
                pTable->m_vColumnTitles.emplace_back();
            pTable->m_vColumnTitles.push_back(sTitle);
            nPrevious = nColumn;
            q = nAt + 2;
        }
    }

    // The running column number starts before the first column, so a table whose first block is not
    // column 1 still keeps every column at its number.
    size_t nRunning = 0;
    size_t g = b + 4;
    for (size_t i = 0; i < nColumns; ++i)
    {
        if (g + 2 >= nLength)
            return false;
        const size_t nColumn = pData[g];
        // Fills skipped numbers with empty columns. A first block numbered 3 adds c1 and c2 before
        // c3.
        for (size_t n = nRunning + 1; n < nColumn; ++n)
        {
            pTable->m_vColumnNames.push_back(MakeColumnName(static_cast<int64_t>(n)));
            pTable->m_vColumns.emplace_back();
        }
        pTable->m_vColumnNames.push_back(MakeColumnName(static_cast<int64_t>(nColumn)));
        pTable->m_vColumns.emplace_back();
        if (!ParseListContent(pData, nLength, g + 1, &pTable->m_vColumns.back()))
            return false;
        nRunning = std::max(nRunning, nColumn);
        // One byte of column number, two of size and the content: a size of 5 moves g on by 8 to
        // the next block.
        g += BigEndianWord(pData + g + 1) + 3;
    }

    // Evens out the lengths: two columns with three titles gain an empty c3, and missing titles
    // become empty strings.
    const size_t m = std::max(pTable->m_vColumns.size(), pTable->m_vColumnTitles.size());
    for (size_t k = pTable->m_vColumns.size() + 1; k <= m; ++k)
    {
        pTable->m_vColumnNames.push_back(MakeColumnName(static_cast<int64_t>(k)));
        pTable->m_vColumns.emplace_back();
    }
    pTable->m_vColumnTitles.resize(m);
    return true;
}

bool GTICalculatorSource68k::ParseMatrixData(const STIPacket&, std::vector<double>*)
{
    return true;
}

bool GTICalculatorSource68k::ParseFunctionData(const STIPacket&, std::vector<double>*)
{
    return true;
}

// Turns a raw directory entry into a catalogue item, returning true when the item is to be listed.
// A folder entry returns false but updates pFolder, so entries must be passed in the order
// received. With folder main, a list l1 becomes main\l1.
bool GTICalculatorSource68k::ConvertCatalogItemForDisplay(STICatalogItem* pItem, std::string* pFolder)
{
    if (pItem == nullptr || pItem->m_sRawEntry.size() <= kEntryTypeAt)
        return false;
    std::string sName = pItem->m_sRawEntry.substr(kEntryNameAt, kEntryNameLength);
    // Names shorter than eight characters end at a zero; without one, all eight are kept.
    sName = sName.substr(0, sName.find('\0'));
    const auto nType = static_cast<uint8_t>(pItem->m_sRawEntry[kEntryTypeAt]);
    const uint8_t nFirst = sName.empty() ? 0 : static_cast<uint8_t>(sName[0]);
    // The range also takes in the few punctuation characters between Z and a, such as the
    // underscore.
    const bool bLetter = nFirst >= 'A' && nFirst <= 'z';
    int32_t nCatalogType = 0;
    switch (nType)
    {
    case kEntryFolder:
        if (pFolder != nullptr)
            *pFolder = sName;
        return false;
    case kEntryList:
        nCatalogType = bLetter ? kTICatalogList : 0;
        break;
    case kEntryMatrix:
        nCatalogType = bLetter ? kTICatalogMatrix : 0;
        break;
    case kEntryDataTable:
        nCatalogType = bLetter ? kTICatalogDataTable : 0;
        break;
    case kEntryFunction:
        // Functions are listed just when their name starts with a lower-case y.
        nCatalogType = nFirst == 'y' ? kTICatalogFunction : 0;
        break;
    default:
        break;
    }
    if (nCatalogType == 0)
        return false;
    pItem->m_nType = nCatalogType;
    pItem->m_sName = (pFolder != nullptr ? pFolder->substr(0, kEntryNameLength) : std::string()) + "\\" + sName;
    return true;
}

// nLength leaves out the checksum and is raised to at least 6, so the type and name length always
// fit. A name longer than the remaining room is cut, although byte 5 still holds its full size.
std::vector<uint8_t> GTICalculatorSource68k::New68kNameRecord(uint16_t nLength, uint8_t nType,
                                                              const std::string* pName, bool bChecksum)
{
    std::vector<uint8_t> v(std::max<size_t>(nLength, 6), 0);
    v[4] = nType;
    if (pName != nullptr)
    {
        v[5] = static_cast<uint8_t>(pName->size());
        for (size_t i = 0; i < pName->size() && 6 + i < v.size(); ++i)
            v[6 + i] = static_cast<uint8_t>((*pName)[i]);
    }
    if (bChecksum)
        AppendChecksum(&v);
    return v;
}

std::string GTICalculatorSource68k::MakeColumnName(int64_t nColumn)
{
    return "c" + std::to_string(nColumn);
}
