#pragma once

#include <cstdint>
#include <string>

// The Ohaus balances' line, command tables and replies. Commands are short ASCII texts ending in CR LF;
// replies are lines ending in LF, "ES" CR LF for an error and "OK!" CR LF for an acknowledgement.
namespace OhausScoutPro
{
constexpr long kSerialBaud = 2400;
// The Scout SKX's FT-X adapter runs faster.
constexpr long kSerialBaud_FTDI_FTX = 9600;
constexpr long kInputBufferSize = 6144;
// The adapter of the newer Scout balances.
constexpr uint32_t kProductID_FTDI_FTX = 24597;

// The balance kinds, which select the commands, the reply parsing and the line.
enum EKind : int32_t
{
    kKindScoutPro = 0,
    kKindAdventurerPro = 1,
    kKindScoutSKX = 2,
    // On an FT-X adapter, without the molar-mass answer.
    kKindFTXOther = 3,
    kNumKinds = 4,
};

// By kind; a command of the line end alone stands for none.
inline constexpr const char* k_GetReading[kNumKinds] = {"P\r\n", "P\r\n", "P\r\n", "P\r\n"};
inline constexpr const char* k_ZeroScale[kNumKinds] = {"T\r\n", "Z\r\n", "Z\r\n", "Z\r\n"};
inline constexpr const char* k_VersionInfo[kNumKinds] = {"V\r\n", "PV\r\n", "PV\r\n", "PV\r\n"};
inline constexpr const char* k_UnitSwitch[kNumKinds] = {"M\r\n", "U\r\n", "U\r\n", "\r\n"};
inline constexpr const char* k_MolarMode[kNumKinds] = {"\r\n", "\r\n", "PMM\r\n", "\r\n"};

constexpr bool IsFTX(int32_t nKind)
{
    return nKind == kKindScoutSKX || nKind == kKindFTXOther;
}

// What one line read from the balance is.
enum ELine
{
    kLineText,
    kLineError,        // "ES"
    kLineAcknowledged, // "OK!": the reply follows
    kLineEmpty,        // the line end alone
};
ELine ClassifyLine(const std::string& sLine);

// The weight in a reading line, read in the C locale whatever the user's decimal separator. Scout Pro and
// FT-X kinds: the number that the first 12 characters start with (after blanks); a line shorter than that,
// or one whose first 12 characters start with no number, is no reading. Adventurer Pro: the number the line
// starts with. False when there is no finite weight.
bool ParseInputBlock(int32_t nKind, const std::string& sLine, double* pWeight);

// The decimal places and units a reading line shows ("    12.345 g" gives 3 and "g"). The units are left
// as they were when the line names none; false only for an empty line.
bool ParseDecimalPlacesAndUnits(const std::string& sLine, int32_t* pPlaces, std::string* pUnits);

// The number that follows the first of the separator in the line, in the C locale; 0 when none.
double NumberAfter(const std::string& sLine, char cSeparator);
} // namespace OhausScoutPro
