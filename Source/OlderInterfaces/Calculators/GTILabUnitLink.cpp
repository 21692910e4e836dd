/*
 * Speaks to a lab unit in the calculator's place, one packet at a time. SendCommand announces a
 * list of numbers, waits until the unit is ready, sends the list as text and closes the exchange;
 * GetResponse asks for data and reads a list back. A wrong or absent reply ends either call with
 * -1. Nothing is remembered between calls, so pairing a command with its response is up to the
 * caller. The channel-name functions at the end search one shared table in both directions.
 */
#include "OlderInterfaces/Calculators/GTILabUnitLink.h"

#include "Base/GHostServices.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

#include <charconv>
#include <cmath>

namespace
{
void Trace(const cppstring& sText)
{
    GUtils::Trace(sText + L"\r", "GTILabUnitLink", nullptr, -1);
}

// A header must be the command from the unit.
bool ReadFromUnit(GDeviceIO* pDevice, uint8_t nCommand, int64_t* pResult)
{
    STIPacketHeader header;
    *pResult = GTICalculatorSource::ReadPacket(pDevice, &header);
    // The -1 test comes first because a failed read leaves no header worth comparing. False can
    // also come with a result other than -1, when a packet arrived but was a different command, so
    // callers return -1 themselves.
    return *pResult != -1 && header.m_nMachineID == GTILabUnitLink::kUnitID && header.m_nCommand == nCommand;
}

int64_t SendHeader(GDeviceIO* pDevice, uint8_t nCommand)
{
    const STIPacketHeader header{GTILabUnitLink::kProgramID, nCommand, 0};
    return GTICalculatorSource::SendPacket(pDevice, &header);
}

int64_t SendRecord(GDeviceIO* pDevice, uint8_t nCommand, const std::vector<uint8_t>& vBytes)
{
    STIPacket packet;
    // The header's length leaves out the checksum that NewNameRecord adds: the six bytes of
    // kDataRequest are announced as 6.
    packet.m_Header = STIPacketHeader{GTILabUnitLink::kProgramID, nCommand, static_cast<uint16_t>(vBytes.size())};
    packet.m_vData = GTILabUnitLink::NewNameRecord(vBytes, true);
    packet.m_nCapacity = packet.m_vData.size();
    return GTICalculatorSource::SendPacket(pDevice, &packet);
}

const std::vector<uint8_t> kCommandHeader{0, 0, 0, 0, 0x04, 0x01, 0xFF, 0x00};
const std::vector<uint8_t> kDataRequest{0, 0, 0, 0, 0x04, 0x00};

struct SChannelName
{
    int64_t nChannel;
    const wchar_t* pKey;
    bool bCBL2Only;
};

// Channel 11 has two rows so that either of its names leads back to the number. Velocity and
// acceleration are the motion channel plus 100 or 200, so 112 is the velocity of channel 12.
constexpr SChannelName kChannelNames[] = {
    {-1, L"IDSX_CBLBENCHLINK_TIME", false},  {1, L"IDSX_CBLBENCHLINK_CH1", false},
    {2, L"IDSX_CBLBENCHLINK_CH2", false},    {3, L"IDSX_CBLBENCHLINK_CH3", false},
    {4, L"IDSX_CBLBENCHLINK_CH4", false},    {11, L"IDSX_CBLBENCHLINK_SONIC", false},
    {11, L"IDSX_CBLBENCHLINK_SONIC1", false}, {12, L"IDSX_CBLBENCHLINK_SONIC2", false},
    {111, L"IDSX_CBLBENCHLINK_VEL1", true},  {112, L"IDSX_CBLBENCHLINK_VEL2", true},
    {211, L"IDSX_CBLBENCHLINK_ACC1", true},  {212, L"IDSX_CBLBENCHLINK_ACC2", true},
};

std::string KeyText(const wchar_t* pKey)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(QBXResourceStrings::StringValueForKey(pKey));
}
} // namespace

// 42 becomes four blanks, "42", the decimal point and six zeros. The whole part, sign included,
// has to fit in six characters for the field to keep the 13 that the list layout counts on.
std::string GTILabUnitLink::ConvertLongToASCII(int64_t nValue, wchar_t cDecimalPoint)
{
    std::string sWhole = std::to_string(nValue);
    if (sWhole.size() < 6)
        sWhole.insert(0, 6 - sWhole.size(), ' ');
    return sWhole + static_cast<char>(cDecimalPoint) + "000000";
}

// Rebuilds the text for std::from_chars, which accepts no leading blank or plus sign and wants a
// period in every locale. Characters 3 and 9 are not read but replaced by '.' and 'e', so "
// 1.23450E+01" becomes "1.23450e01" and gives 12.345.
bool GTILabUnitLink::ConvertTIRealToDouble(const uint8_t* pValue, double* pResult)
{
    if (pValue[0] != ' ')
        return false;
    const auto c = [pValue](size_t i) { return static_cast<char>(pValue[i]); };
    std::string sText;
    for (size_t i : {1, 2})
        if (c(i) != ' ' && c(i) != '+')
            sText += c(i);
    sText += '.';
    for (size_t i = 4; i <= 8; ++i)
        sText += c(i);
    sText += 'e';
    for (size_t i = 10; i <= 12; ++i)
        if (c(i) != ' ' && (c(i) != '+' || i != 10))
            sText += c(i);
    double fValue = 0.0;
    // Text that is no number, or is out of range, gives NaN and still returns true, so the value
    // keeps its place in the list.
    const auto result = std::from_chars(sText.data(), sText.data() + sText.size(), fValue);
    *pResult = result.ec == std::errc() ? fValue : std::nan("");
    return true;
}

bool GTILabUnitLink::ParseListData(const STIPacket& packet, std::vector<double>* pValues)
{
    const size_t nLength = packet.DataLength();
    if (nLength < 2 || pValues == nullptr)
        return false;
    const uint8_t* p = packet.m_vData.data();
    // The count is little-endian and the values start at byte 4, so two values need 4 + 2 * 13 =
    // 30 bytes. A count of 0 succeeds and appends nothing.
    const size_t nCount = static_cast<size_t>(p[0] | (p[1] << 8));
    for (size_t i = 0; i < nCount; ++i)
    {
        const size_t nAt = 4 + kValueLength * i;
        if (nAt + kValueLength > nLength)
            return false;
        double fValue = 0.0;
        if (!ConvertTIRealToDouble(p + nAt, &fValue))
            return false;
        pValues->push_back(fValue);
    }
    return true;
}

std::vector<uint8_t> GTILabUnitLink::NewNameRecord(const std::vector<uint8_t>& vBytes, bool bChecksum)
{
    std::vector<uint8_t> v = vBytes;
    if (bChecksum)
        GTICalculatorSource::AppendChecksum(&v);
    return v;
}

std::vector<uint8_t> GTILabUnitLink::MakeCommandData(const std::vector<double>& vCommand, wchar_t cDecimalPoint)
{
    // Three values make 4 + 3 * 13 + 1 = 44 bytes, beginning with 3 and 0.
    std::vector<uint8_t> v{static_cast<uint8_t>(vCommand.size() & 0xFF), static_cast<uint8_t>(vCommand.size() >> 8),
                           0, 0};
    for (const double fValue : vCommand)
    {
        // Fractions are cut toward zero, 2.7 to 2 and -1.9 to -1, since the field has only zeros
        // after its point.
        const std::string s = ConvertLongToASCII(static_cast<int64_t>(std::trunc(fValue)), cDecimalPoint);
        v.insert(v.end(), s.begin(), s.end());
    }
    v.push_back(0);
    return v;
}

int64_t GTILabUnitLink::MakeAndSendCommand(GDeviceIO* pDevice, const std::vector<double>& vCommand)
{
    if (vCommand.empty())
        return -1;
    return SendRecord(pDevice, kTICommandXDP, MakeCommandData(vCommand, GHostServices::Get().GetDecimalPointChar()));
}

// The order is RTS out, ACK and RDY in, ACK and the list out, ACK in, DONE out, ACK in.
// ReadFromUnit takes whatever packet comes next, so a step added or moved here makes the later
// ones fail.
int64_t GTILabUnitLink::SendCommand(GDeviceIO* pDevice, const std::vector<double>& vCommand)
{
    if (SendRecord(pDevice, kTICommandRTS, kCommandHeader) == -1)
    {
        Trace(L"Error writing GET command packet...");
        return -1;
    }
    int64_t nResult = -1;
    if (!ReadFromUnit(pDevice, kTICommandACK, &nResult) || !ReadFromUnit(pDevice, kTICommandRDY, &nResult))
        return -1;
    if (SendHeader(pDevice, kTICommandACK) == -1 || MakeAndSendCommand(pDevice, vCommand) == -1)
        return -1;
    if (!ReadFromUnit(pDevice, kTICommandACK, &nResult) || SendHeader(pDevice, kTICommandDONE) == -1 ||
        !ReadFromUnit(pDevice, kTICommandACK, &nResult))
        return -1;
    return nResult;
}

int64_t GTILabUnitLink::GetResponse(GDeviceIO* pDevice, std::vector<double>* pValues)
{
    if (pValues == nullptr || SendRecord(pDevice, kTICommandGET, kDataRequest) == -1)
        return -1;
    int64_t nResult = -1;
    if (!ReadFromUnit(pDevice, kTICommandACK, &nResult))
        return -1;
    STIPacket header;
    if (GTICalculatorSource::ReadPacket(pDevice, &header, 64) == -1 || header.m_Header.m_nMachineID != kUnitID ||
        header.m_Header.m_nCommand != kTICommandRTS)
        return -1;
    if (SendHeader(pDevice, kTICommandACK) == -1 || SendHeader(pDevice, kTICommandRDY) == -1 ||
        !ReadFromUnit(pDevice, kTICommandACK, &nResult))
        return -1;
    STIPacket data;
    if (GTICalculatorSource::ReadPacket(pDevice, &data, kReplyCapacity) == -1)
        return -1;
    // ParseListData appends, and the caller's vector may already hold values, so only growth shows
    // that the reply had any.
    const size_t nBefore = pValues->size();
    const bool bParsed = ParseListData(data, pValues);
    // The packet is acknowledged before the parse is judged, so the exchange is completed even for
    // a list that cannot be used. Values read ahead of a bad one stay in pValues although the call
    // returns -1.
    nResult = SendHeader(pDevice, kTICommandACK);
    if (!bParsed || pValues->size() == nBefore)
        return -1;
    return nResult;
}

std::string GTILabUnitLink::ConvertLongToCatalogName(int64_t nChannel, bool bNumberedMotionNames, bool bCBL2)
{
    if (nChannel == kChannelEvents)
        return bCBL2 ? KeyText(L"IDSX_CBLBENCHLINK_EVENTS") : std::string();
    // Answered ahead of the table, where the first row for 11 would give the unnumbered name every
    // time.
    if (nChannel == kChannelMotion1)
        return KeyText(bNumberedMotionNames ? L"IDSX_CBLBENCHLINK_SONIC1" : L"IDSX_CBLBENCHLINK_SONIC");
    for (const SChannelName& row : kChannelNames)
        if (row.nChannel == nChannel && (bCBL2 || !row.bCBL2Only))
            return KeyText(row.pKey);
    return "";
}

int64_t GTILabUnitLink::ConvertCatalogNameToLong(const std::string& sName, bool bCBL2)
{
    for (const SChannelName& row : kChannelNames)
        if ((bCBL2 || !row.bCBL2Only) && KeyText(row.pKey) == sName)
            return row.nChannel;
    return 0;
}
