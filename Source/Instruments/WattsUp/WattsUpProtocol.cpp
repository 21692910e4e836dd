/*
 * Translates between the meter's text frames and the program's channel maps and readings.
 * GFrameReader::Feed cuts the incoming bytes into frames of comma-separated fields, which
 * ChannelMapOfReply and ParseDataReport turn into values; ChannelMapCommand goes the other way.
 * The table in Channels() ties them together: its order is the index order of maps and readings,
 * and it gives each channel's field position and divisor.
 */
#include "Instruments/WattsUp/WattsUpProtocol.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Sensors/ZIDICommon.h"

#include <charconv>
#include <cmath>

bool& WU_ChannelMap::operator[](std::size_t nIndex)
{
    // A bad index is reported and then falls back to channel 0, so the reference is valid but a
    // write through map[4] would change channel 0. Callers check the range first.
    GUtils::AssertPreamble(nIndex < 4, __FILE__, __func__, __LINE__, L"No such channel");
    return m_bOn[nIndex < 4 ? nIndex : 0];
}

bool WU_ChannelMap::operator[](std::size_t nIndex) const
{
    GUtils::AssertPreamble(nIndex < 4, __FILE__, __func__, __LINE__, L"No such channel");
    return m_bOn[nIndex < 4 ? nIndex : 0];
}

double WU_DataReading::Value(std::size_t nMapIndex) const
{
    switch (nMapIndex)
    {
    case 0:
        return m_fWatts;
    case 1:
        return m_fVolts;
    case 2:
        return m_fAmps;
    default:
        return m_fVoltAmps;
    }
}

namespace WattsUp
{
const std::array<SChannel, 4>& Channels()
{
    // The order watts, volts, amps, volt-amps must match WU_DataReading::Value and
    // ChannelMapCommand. Raw readings are divided by the fourth column: 1205 becomes 120.5 volts,
    // 850 becomes 0.85 amps.
    static const std::array<SChannel, 4> s_Channels = {{
        {ZIDICommon::k_sWU_WName, 300, 3, 10, L"IDSX_WU_DEFAULT_WATTS"},
        {ZIDICommon::k_sWU_VName, 301, 4, 10, L"IDSX_WU_DEFAULT_VOLTS"},
        {ZIDICommon::k_sWU_AName, 302, 5, 1000, L"IDSX_WU_DEFAULT_AMPS"},
        {ZIDICommon::k_sWU_VAName, 317, 20, 10, L"IDSX_WU_DEFAULT_VOLTAMPS"},
    }};
    return s_Channels;
}

namespace
{
std::vector<std::string> SplitAtCommas(const std::string& sText)
{
    std::vector<std::string> vFields;
    std::size_t nAt = 0;
    for (;;)
    {
        const std::size_t nComma = sText.find(',', nAt);
        // Empty fields are kept so that later ones hold their positions: "d,,5" gives three
        // fields, and an empty text gives one empty field.
        vFields.push_back(sText.substr(nAt, nComma == std::string::npos ? std::string::npos : nComma - nAt));
        if (nComma == std::string::npos)
            return vFields;
        nAt = nComma + 1;
    }
}

// The number a field starts with, in the C locale: no number (NaN) for an empty field, a lone sign or
// other text that starts with none, never a reading of 0.
double FieldNumber(const std::string& sField)
{
    if (sField.empty() || sField == "-" || sField == "+")
        return std::nan("");
    const char* pBegin = sField.data();
    const char* pEnd = pBegin + sField.size();
    while (pBegin < pEnd && *pBegin == ' ')
        ++pBegin;
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are skipped by hand.
    if (pBegin < pEnd && *pBegin == '+')
        ++pBegin;
    double fValue = 0;
    if (std::from_chars(pBegin, pEnd, fValue, std::chars_format::fixed).ec != std::errc())
        return std::nan("");
    return fValue;
}
} // namespace

// The buffer and in-frame flag outlive the call, so a frame may arrive in pieces: "#d,-" and then
// "1,5;" yields one frame on the second call.
std::vector<std::vector<std::string>> GFrameReader::Feed(const char* pBytes, std::size_t nCount)
{
    std::vector<std::vector<std::string>> vFrames;
    for (std::size_t i = 0; i < nCount; ++i)
    {
        const char c = pBytes[i];
        if (c == '\n' || c == '\r')
            continue;
        // A start mark always begins afresh, dropping an unfinished frame: "#d,1#d,2;" yields only
        // d and 2.
        if (c == '#')
        {
            m_bInFrame = true;
            m_sFrameBuffer.clear();
            continue;
        }
        if (c == ';')
        {
            if (!m_sFrameBuffer.empty() && m_bInFrame)
                vFrames.push_back(SplitAtCommas(m_sFrameBuffer));
            m_sFrameBuffer.clear();
            m_bInFrame = false;
            continue;
        }
        if (!m_bInFrame)
            continue;
        // Bounds the buffer when no end mark comes. With the flag cleared, the rest of the
        // overlong frame is skipped up to the next '#'.
        if (m_sFrameBuffer.size() >= kMaxFrameLength)
        {
            GUtils::Trace(L"*** Watts Up frame longer than any report dropped.", __FILE__, __func__,
                          __LINE__);
            m_sFrameBuffer.clear();
            m_bInFrame = false;
            continue;
        }
        m_sFrameBuffer.push_back(c);
    }
    return vFrames;
}

std::string ChannelMapCommand(const WU_ChannelMap& map)
{
    std::string sValues;
    // Values 1 to 3 carry map channels 0 to 2 and value 18 carries channel 3; the fourteen between
    // are always 0.
    for (std::size_t nValue = 1; nValue <= 18; ++nValue)
    {
        bool bOn = false;
        if (nValue <= 3)
            bOn = map[nValue - 1];
        else if (nValue == 18)
            bOn = map[3];
        sValues += bOn ? ",1" : ",0";
    }
    std::string sCommand = k_sWriteChannelMap;
    // The template must contain %I, or replace would throw for a position past the end.
    sCommand.replace(sCommand.find("%I"), 2, sValues);
    return sCommand;
}

WU_ChannelMap ChannelMapOfReply(const std::vector<std::string>& vFields)
{
    WU_ChannelMap map;
    for (std::size_t n = 0; n < 4; ++n)
    {
        const std::size_t nField = Channels()[n].nReportField;
        // A field missing from a short reply, or any text but exactly "1", reads as off.
        map[n] = nField < vFields.size() && vFields[nField] == "1";
    }
    return map;
}

bool ParseDataReport(const std::vector<std::string>& vFields, WU_DataReading* pReading)
{
    // The exact count is what permits the unchecked indexing below, so kDataReportFields must
    // exceed the highest field position in Channels(), 20.
    if (vFields.size() != kDataReportFields)
        return false;
    std::array<double, 4> vValues{};
    for (std::size_t n = 0; n < 4; ++n)
    {
        const std::string& sField = vFields[Channels()[n].nReportField];
        // A field without a number stays NaN through the division, and the report as a whole still
        // succeeds.
        vValues[n] = sField == "_" ? std::nan("") : FieldNumber(sField) / Channels()[n].fDivisor;
    }
    if (pReading != nullptr)
        *pReading = {vValues[0], vValues[1], vValues[2], vValues[3]};
    return true;
}

bool HasLetter(const std::vector<std::string>& vFields, char cLetter)
{
    return !vFields.empty() && vFields[0].find(cLetter) != std::string::npos;
}

std::string TimeStampText(const std::string& sField)
{
    static constexpr std::size_t kStarts[] = {0, 4, 6, 8, 10};
    static constexpr std::size_t kLengths[] = {4, 2, 2, 2, 2};
    static constexpr const char* kSeparators[] = {"", "-", "-", "-", ":"};
    std::string sText;
    // Stops where the field ends, so substr never starts past it: "203004150930" gives
    // "2030-04-15-09:30", "203004" gives "2030-04". Digits after the twelfth are ignored.
    for (std::size_t n = 0; n < 5 && kStarts[n] < sField.size(); ++n)
        sText += kSeparators[n] + sField.substr(kStarts[n], kLengths[n]);
    return sText;
}
cppstring Substituted(cppstring sText, const std::vector<std::pair<cppstring, cppstring>>& vPairs)
{
    // Pairs are applied in turn to the growing text, so a later key is also replaced inside values
    // already inserted, and a key that begins a longer one must come after it.
    for (const auto& [sKey, sValue] : vPairs)
        sText = GTextUtils::StringReplace(sText, sKey, sValue);
    return sText;
}
} // namespace WattsUp
