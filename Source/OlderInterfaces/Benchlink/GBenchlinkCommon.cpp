/*
 * Turns requests for a data-collection interface into short text commands, and its braced replies
 * back into numbers. The Make functions list their values in a fixed order and MakeCommandString
 * writes the list as text, so a value's place carries its meaning. Channel indices are translated
 * on the way into one of two wire numberings. The sensor functions choose a command from probe
 * type and calibration, and answer an empty string when there is none to send. Nothing is kept
 * between calls.
 */
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"

#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/SAnalogOut.h"
#include "Objects/GApplicationServices.h"
#include "Sensors/EEquationType.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Benchlink
{
namespace
{
bool Check(bool bCondition, const char* pFunction, const wchar_t* pMessage)
{
    return GUtils::AssertPreamble(bCondition, __FILE__, pFunction, __LINE__, pMessage);
}

// The temperature codes of a thermistor logged away from the computer.
constexpr double kRemoteCelsiusCode = 10;
constexpr double kRemoteFarenheitCode = 11;
// The keys the interface wants before it adds or deletes an archive's entries.
constexpr double kfPrepareForAddArchiveKey = 2.46802;
constexpr double kfPrepareForDeleteArchiveKey = 1.35791;
// The room temperature without preferences, as the motion detector's calibration takes it.
constexpr double kfDefaultRoomTemperature = 20.0;

double D(int64_t n)
{
    return static_cast<double>(n);
}

// The numbering where DIG1 is 11 and DIG2 is 12. Commands that fetch digital data, and the digital
// trigger, take Dig instead; the two must not be swapped.
double ID(uint64_t nIndex)
{
    return D(ConvertChannelIndexToID(nIndex));
}

double Dig(uint64_t nIndex)
{
    return D(ConvertChannelIndexToDigitalChannelID(nIndex));
}

double Round(double f)
{
    return std::floor(f + 0.5);
}

// The flags of each probe type: live data, query, rows as time, times, collects.
struct SProbeFlags
{
    bool bLive, bQuery, bSameRows, bTimes, bCollect;
};
constexpr std::array<SProbeFlags, 14> kProbeFlags = {{
    {false, false, false, false, false}, // 0
    {true, false, true, false, true},    // 1 time
    {true, false, true, false, true},    // 2 analog 5 V
    {true, false, true, false, true},    // 3 analog 10 V
    {false, false, true, false, true},   // 4 digital output
    {false, false, true, false, false},  // 5
    {true, false, true, false, true},    // 6 motion detector
    {false, true, false, true, true},    // 7 photogate
    {false, true, false, true, true},    // 8
    {false, true, false, true, true},    // 9
    {true, false, true, false, true},    // 10 event counter
    {true, false, true, false, true},    // 11 rotary
    {false, false, false, false, false}, // 12
    {false, false, false, false, false}, // 13
}};

// The row is picked by the enumerator's number, so renumbering EProbeType means reordering the
// table. A number past the end, or a negative one made huge by the cast, gets row 0, where every
// flag is false.
const SProbeFlags& Flags(EProbeType eProbe)
{
    const auto n = static_cast<std::size_t>(eProbe);
    return n < kProbeFlags.size() ? kProbeFlags[n] : kProbeFlags[0];
}

// Must stay in ascending order, because GetClosestLegalSampleRate compares neighbours. Rates are
// handed out as indices into this table, so inserting one shifts those after it.
constexpr std::array<double, kNumLegalSampleRates> kLegalRates = {
    0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.007, 0.008, 0.009, 0.01,  0.02,  0.03,  0.04, 0.05, 0.06,
    0.07,  0.08,  0.09,  0.1,   0.2,   0.3,   0.4,   0.5,   0.6,   0.7,   0.8,   0.9,   1,    2,    3,
    4,     5,     6,     7,     8,     9,     10,    20,    30,    40,    50,    60,    70,   80,   90,
    100,   200,   250,   500,   1000,  2000,  2500,  5000,  10000, 20000, 25000, 33333, 50000};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Relies on the channel names standing one after another in the string table from the key's own
// entry: channel 1 reads nFirst, channel 3 reads nFirst + 2. An invalid channel gives an empty
// name.
cppstring NameAfterKey(const wchar_t* pKey, uint64_t nIndex)
{
    if (!IsValidDataChannel(nIndex))
        return cppstring();
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(pKey);
    if (nFirst == QBXResourceStrings::kNotFound)
        return QBXResourceStrings::StringValueForKey(pKey);
    return QBXResourceStrings::GetStringByIndex(nFirst + nIndex - 1);
}
} // namespace

// Keeps six significant digits: 33333 stays as it is, 0.00002 becomes 2e-05 and 1234567 becomes
// 1.23457e+06. The longest such text is far shorter than the buffer, so the conversion cannot run
// out of room.
std::string FormatCommandValue(double fValue)
{
    // The general form of printf's %g at six digits, independent of the process locale.
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), fValue, std::chars_format::general, 6);
    return std::string(buffer.data(), result.ptr);
}

// The values 1, 11 and 14 become "s{1,11,14}" and a carriage return. An empty list gives the
// wake-up command instead of empty braces.
std::string MakeCommandString(const std::vector<double>& vValues)
{
    if (vValues.empty())
        return k_sWakeupCmd;
    std::string s = "s{";
    for (std::size_t i = 0; i < vValues.size(); ++i)
    {
        if (i != 0)
            s += ',';
        s += FormatCommandValue(vValues[i]);
    }
    s += "}\r";
    return s;
}

std::string MakeSetupChannelCommand(uint64_t nIndex, int32_t nOperation)
{
    return MakeCommandString({D(k_nSetupChannelCmdValue), ID(nIndex), D(nOperation)});
}

std::string MakeResetChannelCommand(uint64_t nIndex)
{
    return MakeSetupChannelCommand(nIndex, kSetupOpReset);
}

// The operation number is not sent itself but selects the values after the channel:
// kSetupOpPendulum ends in 20,1 and kSetupOpPhotogateUnblocked1 in 20,0. bFastDrop matters for the
// drop counter alone.
std::string MakeSetupDigitalPhotogateCollectCommand(uint64_t nIndex, int32_t nOperation, bool bFastDrop)
{
    std::vector<double> v = {D(k_nSetupChannelCmdValue), ID(nIndex)};
    switch (nOperation)
    {
    case kSetupOpReset:
    case kSetupOpPhotogate:
        v.push_back(20);
        break;
    case kSetupOpPhotogateBlocked:
    case kSetupOpPendulum:
        v.insert(v.end(), {20, 1});
        break;
    case kSetupOpPhotogateUnblocked1:
    case kSetupOpPhotogateUnblocked2:
        v.insert(v.end(), {20, 0});
        break;
    case kSetupOpDropCounter:
        v.push_back(bFastDrop ? 15 : 20);
        break;
    case kSetupOpEventCounting:
        Check(false, __func__, L"Event counting is no photogate operation");
        v.push_back(15);
        break;
    case kSetupOpRotary:
        Check(false, __func__, L"Rotary set-up is no photogate operation");
        v.insert(v.end(), {16, 0});
        break;
    default:
        Check(false, __func__, L"Unknown photogate operation");
        v.push_back(10);
        break;
    }
    return MakeCommandString(v);
}

std::string MakeSetupDigitalEventCountingCollectCommand(uint64_t nIndex)
{
    return MakeCommandString({D(k_nSetupChannelCmdValue), ID(nIndex), 15});
}

std::string MakeSetupRotaryCollectCommand(uint64_t nIndex, bool bLineLevel, bool bMaintainPosition)
{
    return MakeCommandString(
        {D(k_nSetupChannelCmdValue), ID(nIndex), 16, bLineLevel ? 1.0 : 0.0, bMaintainPosition ? 1.0 : 0.0});
}

std::string MakeZeroRotaryCommand(uint64_t nIndex)
{
    return MakeCommandString({D(k_nSetupChannelCmdValue), ID(nIndex), 16, 0, 0});
}

std::string MakeStartRealtimeCollectCommand(double fDeltaT)
{
    return MakeCommandString({D(k_nTriggerCmdValue), fDeltaT, D(k_nUnlimitedPoints), 0});
}

// The prestore amount is rounded to a whole number, halves upward: 12.5 is sent as 13.
std::string MakeStartRealtimeCollectCommand(double fDeltaT, ETriggerType eTrigger, uint64_t nIndex,
                                            double fLevel, double fPrestore)
{
    return MakeCommandString({D(k_nTriggerCmdValue), fDeltaT, D(k_nUnlimitedPoints), D(eTrigger), ID(nIndex),
                              fLevel, Round(fPrestore), 0, 0, 0});
}

std::string MakeStartNonRealtimeCollectCommand(double fDeltaT, int64_t nPoints)
{
    std::vector<double> v = {D(k_nTriggerCmdValue), fDeltaT, D(nPoints), 0};
    // The fast-mode mark belongs in the eleventh place. Six zeros fill places five to ten, which
    // the triggered form below uses for channel, level, prestore and three zeros, so the mark
    // lands in the same place in both.
    if (fDeltaT < kfSmallestNonFastModeDelta)
        v.insert(v.end(), {0, 0, 0, 0, 0, 0, 1});
    return MakeCommandString(v);
}

std::string MakeStartNonRealtimeCollectCommand(double fDeltaT, int64_t nPoints, ETriggerType eTrigger,
                                               uint64_t nIndex, double fLevel, double fPrestore,
                                               bool bDigital)
{
    std::vector<double> v = {D(k_nTriggerCmdValue), fDeltaT, D(nPoints), D(eTrigger)};
    // A digital trigger ends after the channel, given in the Dig numbering; level, prestore and
    // fast-mode mark are left out. A digital channel with bDigital false takes the longer form
    // with its ID, 11 or 12.
    if (IsDigitalChannelIndex(nIndex) && bDigital)
        v.push_back(Dig(nIndex));
    else
    {
        v.insert(v.end(), {ID(nIndex), fLevel, Round(fPrestore), 0, 0, 0});
        if (fDeltaT < kfSmallestNonFastModeDelta)
            v.push_back(1);
    }
    return MakeCommandString(v);
}

std::string MakeChannelStatusQueryCommand(uint64_t nIndex, int32_t nKind)
{
    return MakeCommandString({D(k_nChannelStatusCmdValue), ID(nIndex), D(nKind)});
}

std::string MakeChannelAutoIDQueryCommand(uint64_t nIndex, int32_t nKind)
{
    return MakeCommandString({D(k_nChannelStatusCmdValue), ID(nIndex), D(nKind)});
}

std::string MakeAutoIDAllChannelsQueryCommand(int32_t nKind)
{
    return MakeCommandString({D(k_nAutoIDAllChannelsCmdValue), D(nKind)});
}

std::string MakeChannelLiveDataQueryCommand(uint64_t nIndex)
{
    return MakeCommandString({D(k_nChannelDataCmdValue), ID(nIndex)});
}

// This test and the three fetch commands after it share one command number and differ in the third
// value: 0 here, then -1, -3 and -2. The fetch commands add nFirst and nLast.
std::string MakeTestForAvailableDigitalDataCommand(uint64_t nIndex)
{
    return MakeCommandString({D(k_nDigitalCollectCmdValue), Dig(nIndex), 0});
}

std::string MakeGetNonPhotogateDigitalDataCommand(uint64_t nIndex, uint64_t nFirst, uint64_t nLast)
{
    return MakeCommandString({D(k_nDigitalCollectCmdValue), Dig(nIndex), -1, D(static_cast<int64_t>(nFirst)),
                              D(static_cast<int64_t>(nLast))});
}

std::string MakeGetPhotogateDataCommand(uint64_t nIndex, uint64_t nFirst, uint64_t nLast)
{
    return MakeCommandString({D(k_nDigitalCollectCmdValue), Dig(nIndex), -3, D(static_cast<int64_t>(nFirst)),
                              D(static_cast<int64_t>(nLast))});
}

std::string MakeGetDigitalChannelTimesCommand(uint64_t nIndex, uint64_t nFirst, uint64_t nLast)
{
    return MakeCommandString({D(k_nDigitalCollectCmdValue), Dig(nIndex), -2, D(static_cast<int64_t>(nFirst)),
                              D(static_cast<int64_t>(nLast))});
}

std::string MakeMotionDetectorUndersampleCommand(uint64_t nIndex, uint64_t nUndersample)
{
    Check(nUndersample >= 1 && nUndersample <= 1024, __func__, L"Undersampling outside 1 to 1024");
    return MakeCommandString(
        {D(k_nMotionDetectorUndersampleCmdValue), ID(nIndex), D(static_cast<int64_t>(nUndersample))});
}

std::string MakeAnalogOversampleBurstCommand(double fDeltaT, int64_t nPoints)
{
    return MakeCommandString({D(k_nAnalogOversampleBurstCmdValue), fDeltaT, D(nPoints)});
}

std::string MakeSetBenchlinkID(double fValue)
{
    return MakeCommandString({D(k_nSetIDCmdValue), 5, fValue});
}

std::string MakeRemoteRetrieveDataRangeCommand(uint64_t nIndex, int64_t nFirst, int64_t nLast)
{
    return MakeCommandString({D(k_nRetrieveRemoteCmdValue), ID(nIndex), 0, D(nFirst), D(nLast)});
}

// Sends at most 40 values, so a long list takes several calls with nStart raised by 40 each time.
// nStart counts from 0 but the position sent counts from 1: with 100 values and nStart 80, the
// command names position 81 and carries the last 20.
std::string MakeDataListValues(int64_t nList, uint64_t nStart, const std::vector<double>& vValues)
{
    std::vector<double> v = {D(k_nArchiveOpCmdValue), 942, D(nList), D(static_cast<int64_t>(nStart) + 1)};
    const std::size_t nEnd = std::min<std::size_t>(vValues.size(), nStart + 40);
    for (std::size_t i = nStart; i < nEnd; ++i)
        v.push_back(vValues[i]);
    return MakeCommandString(v);
}

std::string MakeAnalogOutCommand(const SAnalogOut& analogOut)
{
    // A frequency of 50 gives a period of 20. The zero test avoids dividing by zero; the clamp
    // then raises that 0 to 5, and slow frequencies stop at 2000.
    double fPeriod = analogOut.m_fFrequency != 0.0 ? 1000.0 / analogOut.m_fFrequency : 0.0;
    fPeriod = std::trunc(std::clamp(fPeriod, 5.0, 2000.0));
    double fWave = 0;
    double fAmplitude = 0;
    double fOffset = 0;
    const int32_t nKind = analogOut.m_nWaveform;
    if (nKind >= 1 && nKind <= 5)
    {
        fWave = nKind;
        // The amplitude is sent as a count of steps of 0.0024: an amplitude of 1 gives 416, and
        // 10, which would be 4166, is held at 4095.
        fAmplitude = std::trunc(std::clamp(analogOut.m_fAmplitude / 0.0024, 0.0, 4095.0));
    }
    else if (nKind == 6)
    {
        // For waveform 6 the amplitude is a choice from 0 to 4, not a size. Choices 2 and 3 share
        // one setting, and 0 falls back to waveform 1 with no amplitude or offset.
        const double c = std::clamp(Round(analogOut.m_fAmplitude), 0.0, 4.0);
        if (c == 4)
            fWave = 6, fAmplitude = 0, fOffset = 3072;
        else if (c >= 2)
            fWave = 6, fAmplitude = 1, fOffset = 1536;
        else if (c == 1)
            fWave = 6, fAmplitude = 2, fOffset = 768;
        else
            fWave = 1, fAmplitude = 0, fOffset = 0;
    }
    return MakeCommandString({D(k_nAnalogOutCmdValue), fWave, fAmplitude, fOffset, fPeriod});
}

// The factor 16 moves DIG2's bits up four places, while DIG1's go as they are: bits of 5 are sent
// as 80 for DIG2 and as 5 for DIG1.
std::string MakeDigitalOutControlNibble(uint64_t nIndex, uint64_t nBits)
{
    Check(IsDigitalChannelIndex(nIndex), __func__, L"Digital output only on DIG1 or DIG2");
    const double fBits = D(static_cast<int64_t>(nBits & 0xFF));
    if (nIndex == knDIG2Index)
        return MakeCommandString({D(k_nDigitalOutCmdValueDIG2), fBits * 16});
    return MakeCommandString({D(k_nDigitalOutCmdValueDIG1), fBits});
}

std::string MakeDigitalOutZeroAllLinesCommand(uint64_t nIndex)
{
    Check(IsDigitalChannelIndex(nIndex), __func__, L"Digital output only on DIG1 or DIG2");
    return MakeCommandString(
        {D(nIndex == knDIG2Index ? k_nDigitalOutCmdValueDIG2 : k_nDigitalOutCmdValueDIG1), 0});
}

// Unlike MakeSetupCommandForSensor, this does not consult the calibration's BenchlinkOp: the mode
// follows from the probe type and, for a Steinhart-Hart sensor, from the calibration's units. An
// empty string means no sensor or a probe type without a remote set-up.
std::string MakeRemoteSetupCommandForSensor(const ZIDISensor* pSensor)
{
    if (!Check(pSensor != nullptr, __func__, L"No sensor"))
        return std::string();
    const double fID = ID(pSensor->m_nChannelIndex);
    const ZIDIDataCalibration* pCalibration = pSensor->GetCalibration();
    const ZUZECalibrationRecord* pRecord =
        pCalibration != nullptr ? &pCalibration->GetCalibrationRecord() : nullptr;
    switch (pSensor->m_SensorRecord.ProbeType)
    {
    case kProbeTypeAnalog5V:
        if (pRecord != nullptr && pRecord->EquationType == kEquationSteinhartHart)
        {
            const cppstring& sUnits = pRecord->Units;
            // A kelvin sensor draws a message but is still set up, with the Celsius code in the
            // next test.
            if (sUnits == ksNonLocalizedUnitsKelvin)
                GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_DONT_SUPPORT_KELVINS"));
            if (sUnits == ksNonLocalizedUnitsCelsius || sUnits == ksNonLocalizedUnitsKelvin)
                return MakeCommandString({D(k_nSetupChannelCmdValue), fID, kRemoteCelsiusCode, 0, 0, 0});
            if (sUnits == ksNonLocalizedUnitsFarenheit)
                return MakeCommandString({D(k_nSetupChannelCmdValue), fID, kRemoteFarenheitCode, 0, 0, 0});
            return MakeCommandString({D(k_nSetupChannelCmdValue), fID, 0, 0, 0});
        }
        return MakeCommandString({D(k_nSetupChannelCmdValue), fID, 14, 0, 0, 1});
    case kProbeTypeAnalog10V:
        return MakeCommandString({D(k_nSetupChannelCmdValue), fID, 2, 0, 0, 1});
    case kProbeTypeMD:
        return MakeCommandString(
            {D(k_nSetupChannelCmdValue), fID,
             pCalibration != nullptr && pSensor->GetCalibrationIDName() == L"MDFT" ? 3.0 : 2.0, 1});
    default:
        GUtils::Trace(L"not yet implemented remote probe-type", __FILE__, __func__, __LINE__);
        return std::string();
    }
}

std::string MakeRemoteEquationCommandForSensor(const ZIDISensor* pSensor)
{
    const ZIDIDataCalibration* pCalibration = pSensor != nullptr ? pSensor->GetCalibration() : nullptr;
    // A missing sensor or calibration turns into kEquationNone, which IsRemoteEquationType has to
    // refuse, because the code after that test dereferences both pointers without looking again.
    const EEquationType eType =
        pCalibration != nullptr ? pCalibration->GetCalibrationRecord().EquationType : kEquationNone;
    // The interface evaluates only these equations while it logs on its own; for any other the remote set-up
    // gets no command and so fails, rather than logging values the program would then read wrongly.
    if (!IsRemoteEquationType(eType))
    {
        GUtils::Trace(L"Remote Equation for this probe equation type not implemented", __FILE__, __func__,
                      __LINE__);
        return std::string();
    }
    const ZUZECalibrationRecord& record = pCalibration->GetCalibrationRecord();
    std::vector<double> v = {D(k_nEquationSetupCmdValue), ID(pSensor->m_nChannelIndex)};
    if (eType == kEquationMotion)
    {
        v.push_back(D(eType));
        v.push_back(GApplicationServices::Get().GetApplicationObject() != nullptr
                        ? GetAppPrefs()->m_fTemperature
                        : kfDefaultRoomTemperature);
        v.push_back(kfCentigrade);
        return MakeCommandString(v);
    }
    // Linear goes as 1, 1; the others as their own number.
    v.push_back(eType == kEquationLinear ? 1.0 : D(eType));
    if (eType == kEquationLinear)
        v.push_back(1);
    // The command carries the full number of coefficients for the equation, with missing ones as
    // 0: a record holding two where three are needed sends the two and a 0.
    for (uint64_t i = 0; i < ZIDIDataCalibration::GetNumberOfCoefficients(eType); ++i)
        v.push_back(i < record.Coefficients.size() ? record.Coefficients[i] : 0.0);
    return MakeCommandString(v);
}

// The range test leans on the order of the enumerators: a type inserted between kEquationPower and
// kEquationSteinhartHart would be let through, and MakeRemoteEquationCommandForSensor would then
// have to encode it correctly.
bool IsRemoteEquationType(EEquationType eType)
{
    return eType == kEquationLinear || (eType >= kEquationPower && eType <= kEquationSteinhartHart) ||
           eType == kEquationMotion;
}

std::string MakeGetCurrentDirectoryInfo()
{
    return MakeCommandString({D(k_nArchiveOpCmdValue), 1});
}

std::string MakeGetStringTableLable(int64_t n)
{
    return MakeCommandString({D(k_nArchiveOpCmdValue), 3, 903, D(n)});
}

std::string MakePrepareForAddArchiveInfo()
{
    // The key has six significant digits, just what FormatCommandValue keeps; a longer one would
    // be sent rounded.
    return MakeCommandString({D(k_nArchiveOpCmdValue), 0, 0, 0, kfPrepareForAddArchiveKey});
}

std::string MakePrepareForDeleteArchiveInfo()
{
    return MakeCommandString({D(k_nArchiveOpCmdValue), 0, 0, 0, kfPrepareForDeleteArchiveKey});
}

std::string MakeGetNthDataListID(int64_t n)
{
    return MakeCommandString({D(k_nArchiveOpCmdValue), 2, 911, D(n)});
}

std::string MakeDeleteNthDataList(int64_t n)
{
    return MakeCommandString({D(k_nArchiveOpCmdValue), 11, 911, D(n)});
}

std::string MakeAddDataList(int64_t nList, double fA, double fB)
{
    return MakeCommandString({D(k_nArchiveOpCmdValue), 941, D(nList), 0, fA, fB});
}

std::string MakeCloseDataList(int64_t nList)
{
    return MakeCommandString({D(k_nArchiveOpCmdValue), 943, D(nList)});
}

std::string MakeGetNthDataListSize(int64_t n)
{
    return MakeCommandString({D(k_nArchiveOpCmdValue), 944, D(n)});
}

std::string MakeGetNthDataList(int64_t n)
{
    return MakeCommandString({D(k_nArchiveOpCmdValue), 945, D(n), 1, 0});
}

// For analog, motion and photogate probes the calibration's operation wins, and a missing
// calibration or a value below 1 brings the default: an analog 5 V sensor then gets 14.
// kProbeTypeNone gives an empty string without a report, an unlisted type gives one with a report.
std::string MakeSetupCommandForSensor(const ZIDISensor* pSensor, bool bFastDrop)
{
    if (!Check(pSensor != nullptr, __func__, L"No sensor"))
        return std::string();
    const uint64_t nIndex = pSensor->m_nChannelIndex;
    const ZIDIDataCalibration* pCalibration = pSensor->GetCalibration();
    const int32_t nOp = pCalibration != nullptr ? pCalibration->GetCalibrationRecord().BenchlinkOp : 0;
    switch (pSensor->m_SensorRecord.ProbeType)
    {
    case kProbeTypeAnalog5V:
        return MakeSetupChannelCommand(nIndex, nOp < 1 ? 14 : nOp);
    case kProbeTypeAnalog10V:
        return MakeSetupChannelCommand(nIndex, nOp < 1 ? 2 : nOp);
    case kProbeTypeMD:
        return MakeSetupChannelCommand(nIndex, nOp < 1 ? 1 : nOp);
    case kProbeTypeHeatPulser:
    case kProbeTypeDigitalOut:
        Check(IsDigitalChannelIndex(nIndex), __func__, L"Digital output only on DIG1 or DIG2");
        return MakeDigitalOutZeroAllLinesCommand(nIndex == knDIG2Index ? knDIG2Index : knDIG1Index);
    case kProbeTypePhotogate:
        return MakeSetupDigitalPhotogateCollectCommand(nIndex, nOp < 1 ? kSetupOpPhotogate : nOp, bFastDrop);
    case kProbeTypeDigitalCount:
        return MakeSetupDigitalEventCountingCollectCommand(nIndex);
    case kProbeTypeRotary:
        return MakeSetupRotaryCollectCommand(nIndex, RotaryX4ToDigitalLineLevel(pSensor->m_bX4Mode),
                                             RotaryResetOnZeroToMaintainPosition(pSensor->m_bResetOnCollect));
    case kProbeTypeNone:
        return std::string();
    default:
        Check(false, __func__, L"No set-up for the probe type");
        return std::string();
    }
}

// Analog channels keep their index, while DIG1 and DIG2 become 11 and 12. Anything else is
// reported and gives 0. ConvertChannelIDToIndex is the way back and must change with it.
int32_t ConvertChannelIndexToID(uint64_t nIndex)
{
    if (IsAnalogChannelIndex(nIndex))
        return static_cast<int32_t>(nIndex);
    if (nIndex == knDIG1Index)
        return 11;
    if (nIndex == knDIG2Index)
        return 12;
    Check(false, __func__, L"Not a data channel");
    return 0;
}

uint64_t ConvertChannelIDToIndex(int32_t nID)
{
    if (nID >= 1 && nID <= 4)
        return static_cast<uint64_t>(nID);
    if (nID == 11)
        return knDIG1Index;
    if (nID == 12)
        return knDIG2Index;
    Check(false, __func__, L"Not a channel ID");
    return 0;
}

int32_t ConvertChannelIndexToDigitalChannelID(uint64_t nIndex)
{
    if (nIndex == knDIG1Index)
        return k_nDigitalDataChannelOne;
    if (nIndex == knDIG2Index)
        return k_nDigitalDataChannelTwo;
    Check(false, __func__, L"Not a digital channel");
    return 0;
}

bool IsValidProbeChannelCombo(uint64_t nIndex, EProbeType eProbe)
{
    switch (eProbe)
    {
    case kProbeTypeHeatPulser:
    case kProbeTypeMD:
    case kProbeTypePhotogate:
    case kProbeTypeDigitalCount:
    case kProbeTypeRotary:
        return IsDigitalChannelIndex(nIndex);
    case kProbeTypeAnalog5V:
    case kProbeTypeAnalog10V:
    case kProbeTypeAnalogOut:
        return IsAnalogChannelIndex(nIndex);
    case kProbeTypeTime:
        return IsTimeChannelIndex(nIndex);
    default:
        return false;
    }
}

bool ProbeTypeReturnsLiveData(EProbeType eProbe)
{
    return Flags(eProbe).bLive;
}

bool ProbeTypeNeedsQuery(EProbeType eProbe)
{
    return Flags(eProbe).bQuery;
}

bool ProbeTypeNeedsSameNumRowsAsTime(EProbeType eProbe)
{
    return Flags(eProbe).bSameRows;
}

bool ProbeTypeNeedsTimes(EProbeType eProbe)
{
    return Flags(eProbe).bTimes;
}

bool ProbeTypeCollectData(EProbeType eProbe)
{
    return Flags(eProbe).bCollect;
}

cppstring GetFullUserChannelName(uint64_t nIndex)
{
    return NameAfterKey(L"IDSX_BENCHLINK_FULL_NAMES_CH1", nIndex);
}

cppstring GetShortUserChannelName(uint64_t nIndex)
{
    return NameAfterKey(L"IDSX_BENCHLINK_SHORT_NAMES_CH1", nIndex);
}

// Intervals from 0.0001 up are rounded to the nearest 0.0001, so 0.00123 becomes 0.0012; finer
// ones use a grid of 0.00001.
double GetAllowableDeltaT(double fDeltaT)
{
    const double x = std::max(fDeltaT, k_fBestDeltaT1Channel);
    if (x >= 0.0001)
        return std::floor(x * 10000 + 0.5) / 10000;
    // Rounding can fall below the fastest interval, so the limit is applied a second time.
    const double r = std::max(k_fBestDeltaT1Channel, std::floor(x * 100000 + 0.5) / 100000);
    // Nothing between 0.00005 and 0.0001 is answered. Where the limit is not larger, 0.00007 goes
    // up to 0.0001, while 0.000054 has already been rounded to 0.00005 and stays.
    return r > 5e-05 ? 0.0001 : r;
}

double GetLegalSampleRate(uint64_t nIndex)
{
    return nIndex < kLegalRates.size() ? kLegalRates[nIndex] : 1.0;
}

// Finds the first pair of neighbours around the rate and answers the index of the nearer, or the
// higher on a tie: 12 gives the index of 10, and 15 that of 20. A rate above the table gives the
// last index.
uint64_t GetClosestLegalSampleRate(double fRate)
{
    for (uint64_t i = 1; i < kLegalRates.size(); ++i)
    {
        const double fLow = kLegalRates[i - 1];
        const double fHigh = kLegalRates[i];
        if (fLow <= fRate && fRate <= fHigh)
            return fHigh - fRate <= fRate - fLow ? i : i - 1;
    }
    return kLegalRates.size() - 1;
}

// Replaces what pvValues held with the numbers up to the first closing brace. With "{1, 2}" it
// stores 1 and 2 and answers the brace's address; with "{1,2" it stores the same two but answers
// pText, so the stored numbers alone do not show that the block was complete.
const char* ParseTextData(const char* pText, std::vector<double>* pvValues)
{
    if (pvValues != nullptr)
        pvValues->clear();
    if (pText == nullptr || pvValues == nullptr)
        return pText;
    const char* p = pText;
    while (*p == '{' || IsBlank(*p))
        ++p;
    const char* pClose = pText;
    while (*p != '\0' && *p != '}')
    {
        if (IsBlank(*p) || *p == ',')
        {
            // Accepts a separator straight before the brace, as in "{1,}". Reading p[1] stays
            // inside the text because *p is not the terminating zero.
            if (p[1] == '}')
                pClose = p + 1;
            ++p;
            continue;
        }
        const char* pEnd = p;
        while (*pEnd != '\0' && *pEnd != ',' && *pEnd != '}' && !IsBlank(*pEnd))
            ++pEnd;
        // std::from_chars refuses a leading plus sign, so it is stepped over.
        const char* pNumber = *p == '+' ? p + 1 : p;
        double fValue = 0.0;
        const auto result = std::from_chars(pNumber, pEnd, fValue, std::chars_format::general);
        // Text that is no number ends the parse: "{1,x}" keeps the 1 and answers pText.
        if (result.ec != std::errc() || result.ptr == pNumber)
            break;
        pvValues->push_back(fValue);
        p = result.ptr;
        if (*p == '}')
            pClose = p;
    }
    return pClose;
}

const char* FindStartOfBlock(const char* pText)
{
    return pText != nullptr ? std::strchr(pText, '{') : nullptr;
}

const char* FindEndOfBlock(const char* pText)
{
    return pText != nullptr ? std::strchr(pText, '}') : nullptr;
}

// The search for the end starts at the opening brace, so the tail of an earlier block is skipped:
// in "2}{3}" the answer is the last brace.
const char* FindFullBlockEnd(const char* pText)
{
    const char* pStart = FindStartOfBlock(pText);
    return pStart != nullptr ? FindEndOfBlock(pStart) : nullptr;
}

bool FullBlockAvailable(const char* pText)
{
    return FindFullBlockEnd(pText) != nullptr;
}

// Each search resumes after the last closing brace, so "{1}{2}{3" counts as 2.
uint64_t CountFullBlocksAvailable(const char* pText)
{
    uint64_t n = 0;
    for (const char* pEnd = FindFullBlockEnd(pText); pEnd != nullptr; pEnd = FindFullBlockEnd(pEnd + 1))
        ++n;
    return n;
}

// Parses only once the closing brace has arrived. Until then the vector is emptied and pText
// answered, so a reply still coming in leaves no partial numbers behind.
const char* ParseOneFullTextBlock(const char* pText, std::vector<double>* pvValues)
{
    if (!FullBlockAvailable(pText))
    {
        if (pvValues != nullptr)
            pvValues->clear();
        return pText;
    }
    return ParseTextData(FindStartOfBlock(pText), pvValues);
}

// Drops the fraction before comparing, so 3.9 gives 3 and -0.5 passes a minimum of 0. The range
// test is a negated conjunction because comparisons with NaN are false, which makes NaN fail.
// *pValue is written only on success.
bool ReadWholeNumber(double fValue, int64_t nMinimum, int64_t nMaximum, int64_t* pValue)
{
    const double fWhole = std::trunc(fValue);
    // The doubles compared with are the limits rounded; 2^63 itself is never cast.
    if (!(fWhole >= static_cast<double>(nMinimum) && fWhole <= static_cast<double>(nMaximum) &&
          std::fabs(fWhole) < 0x1p63))
        return false;
    const auto nValue = static_cast<int64_t>(fWhole);
    // A limit can grow when turned into a double: a maximum of 2^53 + 3 becomes 2^53 + 4. That
    // value passes the first test and is stopped here, in exact integers.
    if (nValue < nMinimum || nValue > nMaximum)
        return false;
    if (pValue != nullptr)
        *pValue = nValue;
    return true;
}
} // namespace Benchlink
