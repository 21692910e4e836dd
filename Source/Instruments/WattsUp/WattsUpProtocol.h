#pragma once

#include "Base/QBXTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The Watts Up meters' ASCII protocol. A frame is '#', fields separated by commas, ';'; commands end with
// LF CR (the reset alone with nothing). Replies carry the command's letter in lower case in field 0 and
// their values from field 3 on; a data report ("d") carries 18 values in fields 3 to 20.

// The four quantities the source collects: watts, volts, amps and volt-amps.
struct WU_ChannelMap
{
    std::array<bool, 4> m_bOn = {false, false, false, false};
    // A map index of 4 or more is a failed assertion.
    bool& operator[](std::size_t nIndex);
    bool operator[](std::size_t nIndex) const;
    bool operator==(const WU_ChannelMap& other) const { return m_bOn == other.m_bOn; }
};

struct WU_DataReading
{
    double m_fWatts;
    double m_fVolts;
    double m_fAmps;
    double m_fVoltAmps;
    double Value(std::size_t nMapIndex) const;
};

enum EWattsUpChannel : int32_t
{
    kWattsUpChannelWatts = 1,
    kWattsUpChannelVolts = 2,
    kWattsUpChannelAmps = 3,
    kWattsUpChannelVoltAmps = 4,
};

enum WU_FullHandlingMode : int32_t
{
    kWUFullStop = 0,
    kWUFullOverwrite = 1,
    kWUFullAutoCondense = 2,
};

enum WU_CurrencyDisplay : int32_t
{
    kWUCurrencyDollars = 0,
    kWUCurrencyEuros = 1,
};

using WU_LoggingMode = int32_t;

namespace WattsUp
{
// Per channel (1 to 4, at index channel - 1).
struct SChannel
{
    const wchar_t* pSensorIDName;
    int32_t nAutoID;
    std::size_t nReportField;
    double fDivisor;
    const wchar_t* pDefaultKey;
};
const std::array<SChannel, 4>& Channels();

inline constexpr const char* k_sIdentify = "#V,R,0;\n\r";
inline constexpr const char* k_sReadChannelMap = "#C,R,0;\n\r";
inline constexpr const char* k_sWriteChannelMap = "#C,W,18%I;\n\r";
inline constexpr const char* k_sExternalLogging = "#L,W,3,E,0,%I;\n\r";
inline constexpr const char* k_sInternalLogging = "#L,W,3,I,0,%I;\n\r";
inline constexpr const char* k_sReadLoggingMode = "#S,R,0;\n\r";
inline constexpr const char* k_sReadRecordCount = "#N,R,0;\n\r";
inline constexpr const char* k_sReadFullHandling = "#O,R,0;\n\r";
inline constexpr const char* k_sWriteFullHandling = "#O,W,1,%I;\n\r";
inline constexpr const char* k_sReadUserParams = "#U,R,0;\n\r";
inline constexpr const char* k_sWriteUserParams = "#U,W,3,%I,%J,%K;\n\r";
inline constexpr const char* k_sReset = "#V,W,0;";

constexpr std::size_t kVersionReplyFields = 11;
constexpr std::size_t kDataReportFields = 21;
// The longest frame a meter sends: a data report's 21 fields, each no longer than a 64-bit number
// written out (20 characters), and the commas between them.
constexpr std::size_t kMaxFrameLength = kDataReportFields * 20 + kDataReportFields - 1;

// Gathers frames from the bytes as they come: CR and LF are dropped anywhere, bytes outside a frame are
// ignored, a '#' starts a frame afresh (a frame broken off before its ';' is dropped), a ';' outside a
// frame only empties it, and a frame longer than kMaxFrameLength is dropped with a trace.
class GFrameReader
{
public:
    // The frames each byte run completes, as their comma-separated fields.
    std::vector<std::vector<std::string>> Feed(const char* pBytes, std::size_t nCount);
    // The characters of the frame being gathered.
    std::size_t GatheredLength() const { return m_sFrameBuffer.size(); }

private:
    bool m_bInFrame = false;
    std::string m_sFrameBuffer;
};

// The 18 on/off values of the channel-map command: watts, volts and amps first, volt-amps last, the
// fourteen report fields between them off.
std::string ChannelMapCommand(const WU_ChannelMap& map);
WU_ChannelMap ChannelMapOfReply(const std::vector<std::string>& vFields);
// The four quantities of a data report of 21 fields, read in the C locale; "_" is no value (NaN). False for
// another field count.
bool ParseDataReport(const std::vector<std::string>& vFields, WU_DataReading* pReading);
// Whether field 0 of a reply holds the letter.
bool HasLetter(const std::vector<std::string>& vFields, char cLetter);
// The time stamp of a version reply as "YYYY-MM-DD-hh:mm" from its fixed pieces; a short field gives the
// pieces it has.
std::string TimeStampText(const std::string& sField);
// The text with each key (a resource key standing in it) replaced by its value, in order.
cppstring Substituted(cppstring sText, const std::vector<std::pair<cppstring, cppstring>>& vPairs);
} // namespace WattsUp
