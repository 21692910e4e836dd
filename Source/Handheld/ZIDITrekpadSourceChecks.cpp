#include "Handheld/ZIDITrekpadSource.h"

#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

#include <cwctype>

namespace
{
// The battery settings, read on the first check and kept for the run.
struct SBatterySettings
{
    cppstring sCommand;
    cppstring sLevelArguments;
    cppstring sLevelMarker;
    cppstring sChargeArguments;
    cppstring sNotChargingMarker;
    double fCutoff = 20.0;
};

const SBatterySettings& BatterySettings()
{
    static const SBatterySettings settings = []
    {
        SBatterySettings read;
        read.sCommand = QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_BATTERY_STATUS_CMD");
        read.sLevelArguments =
            QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_BATTERY_STATUS_PARAMETERS");
        read.sLevelMarker = QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_BATTERY_STATUS_PARSE");
        read.sChargeArguments =
            QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_BATTERY_CHARGE_PARAMETERS");
        read.sNotChargingMarker = QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_BATTERY_NOT_CHARGING");
        read.fCutoff = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_TREKPAD_BATTERY_OK_CUTTOFF", 20.0);
        return read;
    }();
    return settings;
}

// The level the text after the marker begins with: the characters a plain number is written with, read
// only when they make one. Text that is no number ("??", "unknown", "nan") or a number past the doubles
// ("1e999") gives no level.
bool ReadLeadingLevel(const cppstring& sText, double* pLevel)
{
    std::size_t nStart = 0;
    while (nStart < sText.size() && std::iswspace(static_cast<wint_t>(sText[nStart])))
        ++nStart;
    std::size_t nEnd = nStart;
    while (nEnd < sText.size() && (std::iswdigit(static_cast<wint_t>(sText[nEnd])) ||
                                   cppstring(L"+-.eE").find(sText[nEnd]) != cppstring::npos))
        ++nEnd;
    return GTextUtils::IsStringRealNumber(sText.substr(nStart, nEnd - nStart), pLevel);
}

// The arguments of one query: the setting's text as one argument, none when it is empty.
std::vector<cppstring> Arguments(const cppstring& sText)
{
    return sText.empty() ? std::vector<cppstring>() : std::vector<cppstring>{sText};
}
} // namespace

bool ZIDITrekpadSource::s_bWarnedOutdatedVersion = false;

void ZIDITrekpadSource::DoBatteryCheck()
{
    const SBatterySettings& settings = BatterySettings();
    if (TrekpadCollectHandlerAudioPresent())
        return;
    const auto nNow = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
    if (m_nLastBatteryCheck != 0 && nNow - m_nLastBatteryCheck < kBatteryCheckIntervalMs)
        return;
    m_nLastBatteryCheck = nNow;
    m_bBatteryOK = false;
    m_bBatteryLevelKnown = false;
    m_fBatteryPercent = 0.0;
    if (m_PortRef.m_ePortType == kPortTypeNone || m_bTroubleCommunicating.load() || settings.sCommand.empty())
        return;

    cppstring sOutput;
    int nStatus = 0;
    if (TPExecute(settings.sCommand, Arguments(settings.sLevelArguments), &nStatus, &sOutput, false, true,
                  kBatteryCommandTimeoutMs))
    {
        const size_t nMarker =
            settings.sLevelMarker.empty() ? cppstring::npos : sOutput.find(settings.sLevelMarker);
        if (nStatus != 0)
            GUtils::Trace(L"WTF? TPExecute returns error: " + GTextUtils::LongToCPPString(nStatus), __FILE__,
                          __func__, __LINE__);
        else if (double fLevel = 0.0;
                 nMarker != cppstring::npos &&
                 ReadLeadingLevel(sOutput.substr(nMarker + settings.sLevelMarker.size()), &fLevel))
        {
            m_fBatteryPercent = fLevel;
            m_bBatteryLevelKnown = true;
            m_bBatteryOK = true;
        }
        else
            GUtils::Trace(L"Battery level not found in the unit's answer on " + GetDescription(false),
                          __FILE__, __func__, __LINE__);
    }
    // The second answer is appended to the first: a not-charging marker in either one counts.
    if (TPExecute(settings.sCommand, Arguments(settings.sChargeArguments), &nStatus, &sOutput, false, true,
                  kBatteryCommandTimeoutMs))
    {
        if (nStatus != 0)
            GUtils::Trace(L"WTF? TPExecute returns error: " + GTextUtils::LongToCPPString(nStatus), __FILE__,
                          __func__, __LINE__);
        else if (!settings.sNotChargingMarker.empty() &&
                 sOutput.find(settings.sNotChargingMarker) != cppstring::npos &&
                 settings.fCutoff > m_fBatteryPercent)
            m_bBatteryOK = false;
    }
}

bool ZIDITrekpadSource::IsBatteryStatusOK()
{
    DoBatteryCheck();
    // Only a level that was read and is low on battery is bad; an unknown one gives no warning.
    return !m_bBatteryLevelKnown || m_bBatteryOK;
}

cppstring ZIDITrekpadSource::GetBatteryStatusString()
{
    DoBatteryCheck();
    if (!m_bBatteryLevelKnown)
        return QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_BATTERY_STATUS_UNKNOWN");
    return QBXResourceStrings::StringValueForKey(m_bBatteryOK ? L"IDSX_TREKPAD_BATTERY_STATUS_OK"
                                                              : L"IDSX_TREKPAD_BATTERY_STATUS_LOW");
}
