/*
 * Translates a sensor's DDS record between its stored bytes and the host's GSensorDDSRec, and
 * judges whether stored bytes are plausible. Both directions copy the whole record first and then
 * overwrite the multi-byte numbers through one table-driven converter, which differs only in the
 * function pointers it is given. Unmarshalling does not test the checksum, so a caller that needs
 * the test runs VerifyDDSChecksum on the raw bytes. Marshalling computes the checksum last. The
 * units text is a fixed-length field with its own encoder and decoder.
 */
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <sstream>

namespace
{
// The checksum covers the bytes before this offset; a field placed after it would not be covered.
constexpr std::size_t kChecksumOffset = offsetof(GSensorDDSRec, Checksum);
constexpr uint8_t kLastCalPageIndex = 2;

// The multi-byte numbers outside the pages.
constexpr std::size_t kFloatOffsets[] = {
    offsetof(GSensorDDSRec, MinSamplePeriod), offsetof(GSensorDDSRec, TypSamplePeriod),
    offsetof(GSensorDDSRec, YminValue), offsetof(GSensorDDSRec, YmaxValue)};
constexpr std::size_t kShortOffsets[] = {offsetof(GSensorDDSRec, TypNumberofSamples),
                                         offsetof(GSensorDDSRec, WarmUpTime)};
constexpr std::size_t kPageFloatOffsets[] = {offsetof(GCalibrationPage, CalibrationCoefficientA),
                                             offsetof(GCalibrationPage, CalibrationCoefficientB),
                                             offsetof(GCalibrationPage, CalibrationCoefficientC)};

std::size_t PageOffset(std::size_t nPage)
{
    return offsetof(GSensorDDSRec, CalibrationPages) + nPage * sizeof(GCalibrationPage);
}

// The four bytes are read before pTo is written, and memcpy spares pTo any alignment requirement.
void LittleEndianToHostFloat(const uint8_t* pFrom, uint8_t* pTo)
{
    float f = 0.0f;
    GUtils::OSConvertBytesToFloat(pFrom[0], pFrom[1], pFrom[2], pFrom[3], &f);
    std::memcpy(pTo, &f, sizeof(f));
}

void HostToLittleEndianFloat(const uint8_t* pFrom, uint8_t* pTo)
{
    float f = 0.0f;
    std::memcpy(&f, pFrom, sizeof(f));
    GUtils::OSConvertFloatToBytes(f, &pTo[0], &pTo[1], &pTo[2], &pTo[3]);
}

void LittleEndianToHostShort(const uint8_t* pFrom, uint8_t* pTo)
{
    int16_t n = 0;
    GUtils::OSConvertBytesToShort(static_cast<char>(pFrom[0]), static_cast<char>(pFrom[1]), &n);
    std::memcpy(pTo, &n, sizeof(n));
}

void HostToLittleEndianShort(const uint8_t* pFrom, uint8_t* pTo)
{
    int16_t n = 0;
    std::memcpy(&n, pFrom, sizeof(n));
    GUtils::OSConvertShortToBytes(n, &pTo[0], &pTo[1]);
}

using NumberConverter = void (*)(const uint8_t*, uint8_t*);

// Converts every multi-byte number of the record and of the pages up to the last valid one.
void ConvertNumbers(const uint8_t* pFrom, uint8_t* pTo, uint8_t nLastValidPage,
                    NumberConverter floatConverter, NumberConverter shortConverter)
{
    for (const std::size_t nOffset : kFloatOffsets)
        floatConverter(pFrom + nOffset, pTo + nOffset);
    for (const std::size_t nOffset : kShortOffsets)
        shortConverter(pFrom + nOffset, pTo + nOffset);
    // The bound is inclusive, so page 0 is converted even when nLastValidPage is 0. Later pages
    // keep the bytes the caller copied.
    for (std::size_t nPage = 0; nPage <= nLastValidPage; ++nPage)
    {
        for (const std::size_t nOffset : kPageFloatOffsets)
            floatConverter(pFrom + PageOffset(nPage) + nOffset, pTo + PageOffset(nPage) + nOffset);
    }
}

// Packs the two lowest decimal digits into nibbles: 24 gives 0x24, and a hundreds digit is
// dropped.
uint8_t ToBCD(int nValue)
{
    return static_cast<uint8_t>(((nValue / 10) % 10) << 4 | (nValue % 10));
}

bool IsBCDDigit(uint8_t nNibble, uint8_t nMax)
{
    return nNibble <= nMax;
}

// Two-digit BCD lot code: the year at most 99 and the week at most 59.
bool IsLotCodeValid(const uint8_t* pStored)
{
    const uint8_t nYear = pStored[offsetof(GSensorDDSRec, LotCodeYY)];
    const uint8_t nWeek = pStored[offsetof(GSensorDDSRec, LotCodeWW)];
    // 0x24 passes as a year, while 0x2A fails on its low nibble and 0x60 fails as a week on its
    // high one.
    return IsBCDDigit(nYear >> 4, 9) && IsBCDDigit(nYear & 0x0F, 9) && IsBCDDigit(nWeek >> 4, 5) &&
           IsBCDDigit(nWeek & 0x0F, 9);
}

// Bit i moves to bit 7 - i, so 0x16 becomes 0x68.
uint8_t ReverseBits(uint8_t n)
{
    uint8_t nReversed = 0;
    for (int i = 0; i < 8; ++i)
        nReversed = static_cast<uint8_t>(nReversed | (((n >> i) & 1) << (7 - i)));
    return nReversed;
}

cppstring LowerHex(uint8_t n)
{
    std::wostringstream text;
    // Without the cast the stream would print the byte as a character. There is no padding: 10
    // prints as "a".
    text << std::hex << std::nouppercase << static_cast<unsigned>(n);
    return text.str();
}
} // namespace

uint8_t ZIDISensor::CalculateDDSDataChecksum(const uint8_t* pStored)
{
    uint8_t nChecksum = 0;
    for (std::size_t i = 0; i < kChecksumOffset; ++i)
        nChecksum ^= pStored[i];
    return nChecksum;
}

bool ZIDISensor::VerifyDDSChecksum(const uint8_t* pStored, bool bStrict)
{
    const uint8_t nChecksum = CalculateDDSDataChecksum(pStored);
    const uint8_t nSensorChecksum = pStored[kChecksumOffset];
    // A record of zeros has the XOR 0 and also stores 0, so it would match its own checksum
    // without this test.
    const bool bBlank = std::all_of(pStored, pStored + kSensorDDSRecSize,
                                    [pStored](uint8_t nByte) { return nByte == pStored[0]; });
    bool bAccepted = false;
    if (bStrict)
        bAccepted = !bBlank && nSensorChecksum == nChecksum;
    else
    {
        // With a computed 0x16, the accepted values are 0x16, its complement 0xE9 and its mirror
        // image 0x68. The cast is needed because ~ works on an int.
        const bool bChecksumForm = nSensorChecksum == nChecksum ||
                                   nSensorChecksum == static_cast<uint8_t>(~nChecksum) ||
                                   nSensorChecksum == ReverseBits(nChecksum);
        // A valid lot code is enough here, whatever the checksum says.
        bAccepted = (!bBlank && bChecksumForm) || IsLotCodeValid(pStored);
    }
    if (!bAccepted)
    {
        GUtils::Trace(L"DDS CHECKSUM FAILED\n", "ZIDISensor", "VerifyDDSChecksum", __LINE__);
        GUtils::Trace(L"my checksum value : 0x" + LowerHex(nChecksum) + L"\n", "ZIDISensor",
                      "VerifyDDSChecksum", __LINE__);
        GUtils::Trace(L"Sensors's checksum value : 0x" + LowerHex(nSensorChecksum) + L"\n", "ZIDISensor",
                      "VerifyDDSChecksum", __LINE__);
    }
    return bAccepted;
}

void ZIDISensor::UnMarshallDDSRec(GSensorDDSRec* pDecoded, const uint8_t* pStored)
{
    auto* pTo = reinterpret_cast<uint8_t*>(pDecoded);
    std::memcpy(pTo, pStored, kSensorDDSRecSize);
    // This must precede the conversion, which uses the value as its page bound: a stored 255
    // becomes 2.
    pDecoded->LastValidCalPage = std::min(pDecoded->LastValidCalPage, kLastCalPageIndex);
    ConvertNumbers(pStored, pTo, pDecoded->LastValidCalPage, &LittleEndianToHostFloat,
                   &LittleEndianToHostShort);
}

void ZIDISensor::MarshallDDSRec(uint8_t* pStored, const GSensorDDSRec& decoded, bool bStampLotCode,
                                LotCodeClock clock)
{
    const auto* pFrom = reinterpret_cast<const uint8_t*>(&decoded);
    std::memcpy(pStored, pFrom, kSensorDDSRecSize);
    const uint8_t nLastValidPage = std::min(decoded.LastValidCalPage, kLastCalPageIndex);
    // The stored record gets the limited index too, so it agrees with the pages converted below.
    pStored[offsetof(GSensorDDSRec, LastValidCalPage)] = nLastValidPage;
    ConvertNumbers(pFrom, pStored, nLastValidPage, &HostToLittleEndianFloat, &HostToLittleEndianShort);
    if (bStampLotCode)
    {
        CalculateLotCode(&pStored[offsetof(GSensorDDSRec, LotCodeWW)],
                         &pStored[offsetof(GSensorDDSRec, LotCodeYY)], clock);
    }
    // Computed after the conversions and the lot code, because it must describe the bytes as
    // finally stored.
    pStored[kChecksumOffset] = CalculateDDSDataChecksum(pStored);
}

// A null clock means the system time. Day 40 of 2024, counted from zero, gives week 40 / 7 + 1 =
// 6, stored as 0x06, and year 0x24. If the local time can't be found, both outputs stay unchanged.
void ZIDISensor::CalculateLotCode(uint8_t* pWeek, uint8_t* pYear, LotCodeClock clock)
{
    const int64_t nNow = clock != nullptr ? clock() : GTimeUtils::OSTime();
    const struct tm* pLocal = GTimeUtils::OSLocalTime(&nNow);
    if (pLocal == nullptr)
        return;
    *pYear = ToBCD((pLocal->tm_year + 1900) % 100);
    *pWeek = ToBCD(pLocal->tm_yday / 7 + 1);
}

void ZIDISensor::EncodeDDSUnits(const cppstring& sUnits, char* pField, std::size_t nLength)
{
    const cppstring sVisible = GTextUtils::RestrictToVisibleASCII(sUnits);
    const std::size_t n = sVisible.size();
    // In a field of 7, "mg/L" fits with brackets, six characters get only the leading space
    // string, and seven or more go in bare, cut to the field.
    cppstring sEncoded;
    if (n == 0)
        sEncoded.clear();
    else if (n + 2 <= nLength)
        sEncoded = L"(" + sVisible + L")";
    else if (n + 1 == nLength)
        sEncoded = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE") + sVisible;
    else
        sEncoded = sVisible;

    // Zeros fill the unused tail; a text that fills the field has no terminator.
    std::memset(pField, 0, nLength);
    for (std::size_t i = 0; i < nLength && i < sEncoded.size(); ++i)
        pField[i] = static_cast<char>(sEncoded[i]);
}

cppstring ZIDISensor::DecodeDDSUnits(const char* pField, std::size_t nLength)
{
    std::size_t nStart = 0;
    // Only one leading character is dropped, undoing the bracket or space the encoder adds.
    if (nLength > 0 && (pField[0] == ' ' || pField[0] == '('))
        nStart = 1;
    std::size_t nEnd = nStart;
    // The length bound comes first, since a full field has no terminator. "(mg/L)" yields
    // positions 1 to 4.
    while (nEnd < nLength && pField[nEnd] != '\0' && pField[nEnd] != ')')
        ++nEnd;
    const cppstring sUnits =
        GTextUtils::ConvertUTF8StringToUTF16WideString(std::string(pField + nStart, pField + nEnd));
    if (sUnits.find_first_not_of(L' ') == cppstring::npos)
        return cppstring();
    return sUnits;
}
