#pragma once

#include "Base/QBXTypes.h"
#include "OlderInterfaces/Benchlink.h"
#include "Sensors/EEquationType.h"
#include "Sensors/EProbeType.h"

#include <cstdint>
#include <string>
#include <vector>

class ZIDISensor;
struct SAnalogOut;

// The older interface's wire protocol, apart from any one connection: a command is a list of numbers
// sent as "s{a,b,...}" and a carriage return, written in the C locale; replies are text blocks "{...}"
// of numbers or binary rows. Everything here is stateless and safe on any thread.
namespace Benchlink
{
// -- Channels. The index is the program's numbering, the ID what the interface is sent.
inline constexpr uint64_t knTimeIndex = 0;
inline constexpr uint64_t knCH1Index = 1;
inline constexpr uint64_t knCH2Index = 2;
inline constexpr uint64_t knCH3Index = 3;
inline constexpr uint64_t knCH4Index = 4;
inline constexpr uint64_t knDIG1Index = 5;
inline constexpr uint64_t knDIG2Index = 6;
inline constexpr uint64_t kNumTotalChannels = 6;
inline constexpr uint64_t kNumTotalChannelsWithTime = 7;
inline constexpr int32_t k_nDigitalDataChannelOne = 41;
inline constexpr int32_t k_nDigitalDataChannelTwo = 42;
// --

// -- The status reply's terms and values.
inline constexpr uint64_t kNumKXStatusTerms = 17;
inline constexpr uint64_t kStatus_versionIndex = 0;
inline constexpr uint64_t kStatus_errorIndex = 1;
inline constexpr uint64_t kStatus_batteryIndex = 2;
inline constexpr uint64_t kStatus_verifyIndex = 3;
inline constexpr uint64_t kStatus_deltaTIndex = 4;
inline constexpr uint64_t kStatus_triggerIndex = 5;
inline constexpr uint64_t kStatus_numSamplesIndex = 9;
inline constexpr uint64_t kStatus_stateIndex = 13;
inline constexpr uint64_t kStatus_firstPtIndex = 14;
inline constexpr uint64_t kStatus_lastPtIndex = 15;
inline constexpr uint64_t kStatus_ID = 16;
inline constexpr double kStatus_verifyValue = 8888;
inline constexpr double kStatus_manualTriggerValue = 1;
inline constexpr double kStatus_eventsTriggerValue = 6;
inline constexpr int32_t kStatus_idleValue = 1;
inline constexpr int32_t kStatus_busyValue = 3;
inline constexpr int32_t kStatus_doneValue = 4;
inline constexpr int32_t k_nStateDone = 4;
inline constexpr int32_t kStatus_qsetupAddValue = 16;
inline constexpr int32_t kStatus_remoteAddValue = 32;
inline constexpr int32_t k_nStateUnretrievedData = 32;
inline constexpr double kStatus_badValue = -1;
inline constexpr int32_t knBatteryLevelOK = 0;
inline constexpr int32_t knBatteryLevelLow = 1;
inline constexpr int32_t knBatteryLevelVeryLow = 2;
// The status reply's length on the wire.
inline constexpr uint64_t kStatusReplyBytes = 243;
// --

// -- Replies.
inline constexpr char k_sBadDataPointText[] = "{  -9.99900E+02 }";
inline constexpr double k_fBadDataPointValue = -999.9;
inline constexpr char k_CommandOkayResponse[] = "; OK\r\n";
// --

// -- Constants of the interface.
inline constexpr long kSerialBaud = 38400;
inline constexpr int32_t kRTDataModeFormatText = 0;
inline constexpr int32_t kRTDataModeFormatBinary = -1;
inline constexpr int32_t k_nUnlimitedPoints = -1;
inline constexpr double k_fFastestRealtimeDelta = 0.004;
inline constexpr double kfSmallestNonFastModeDelta = 0.0001;
inline constexpr double k_fBestDeltaT = 0.0001;
inline constexpr double k_fBestDeltaT1Channel = 2e-05;
inline constexpr double k_fBestDeltaTDigital = 0.01;
inline constexpr int64_t k_nMaxRemotePoints = 12287;
inline constexpr double kMinSlowOversampleDelta = 1.0;
inline constexpr int32_t k_nMinimumDDSSensorID = 20;
inline constexpr double kFirmware60627Version = 6.0627;
inline constexpr double kFirmwareTwoPhotogateBugFixed = 6.063;
inline constexpr int32_t knRedLED = 1;
inline constexpr int32_t knYellowLED = 2;
inline constexpr int32_t knGreenLED = 3;
inline constexpr int32_t knLEDOff = 0;
inline constexpr int32_t knLEDOn = 1;
inline constexpr double kfCentigrade = 2;
inline constexpr double kfFarenheit = 1;
inline constexpr double kfMinAnalogOutFrequency = 0.5;
inline constexpr double kfMaxAnalogOutFrequency = 166;
inline constexpr double kfMinAnalogOutVoltage = 0;
inline constexpr double kfMaxAnalogOutVoltage = 4;
// --

// -- Command numbers (a command's first value).
inline constexpr int32_t k_nSetupChannelCmdValue = 1;
inline constexpr int32_t k_nTriggerCmdValue = 3;
inline constexpr int32_t k_nEquationSetupCmdValue = 4;
inline constexpr int32_t k_nDataRetrievalCmdValue = 5;
inline constexpr int32_t k_nRetrieveRemoteCmdValue = 5;
inline constexpr int32_t k_nSetIDCmdValue = 6;
inline constexpr int32_t k_nStatusCmdValue = 7;
inline constexpr int32_t k_nChannelStatusCmdValue = 8;
inline constexpr int32_t k_nChannelDataCmdValue = 9;
inline constexpr int32_t k_nDataReductionCmdValue = 10;
inline constexpr int32_t k_nDigitalCollectCmdValue = 12;
inline constexpr int32_t k_nAutoIDAllChannelsCmdValue = 80;
inline constexpr int32_t k_nPowerControlCmdValue = 102;
inline constexpr int32_t k_nMotionDetectorUndersampleCmdValue = 106;
inline constexpr int32_t k_nAnalogOversampleBurstCmdValue = 107;
inline constexpr int32_t k_nReadDDSBlockCmdValue = 110;
inline constexpr int32_t k_nWriteDDSBlockCmdValue = 111;
inline constexpr int32_t k_nRequestSetupCmdValue = 115;
inline constexpr int32_t k_nGetDDSLongNameCmdValue = 116;
inline constexpr int32_t k_nGetDDSShortNameCmdValue = 117;
inline constexpr int32_t k_nChangeDDSCalPageCmdValue = 119;
inline constexpr int32_t k_nArchiveOpCmdValue = 201;
inline constexpr int32_t k_nAnalogOutCmdValue = 401;
inline constexpr int32_t k_nLEDCmdValue = 1998;
inline constexpr int32_t k_nSoundCmdValue = 1999;
inline constexpr int32_t k_nDigitalOutCmdValueDIG1 = 2011;
inline constexpr int32_t k_nDigitalOutCmdValueDIG2 = 2012;
// --

// -- Fixed commands, with their carriage return.
inline constexpr char k_sWakeupCmd[] = "s\r";
inline constexpr char k_sResetCmd[] = "s{0}\r";
inline constexpr char k_sStatusCmd[] = "s{7}\r";
inline constexpr char k_sStopCmd[] = "s{6,0}\r";
inline constexpr char k_sPowerAlwaysOn[] = "s{102,-1}\r";
inline constexpr char k_sPowerSaverModeOn[] = "s{102,0}\r";
inline constexpr char k_sRestartWithLastSetup[] = "s{3,-1}\r";
inline constexpr char k_SetBinaryModeCmd[] = "s{4,0,-1}\r";
inline constexpr char k_SetTextModeCmd[] = "s{4,0,0}\r";
inline constexpr char k_GetArchiveInfo[] = "s{201,1,0,0}\r";
inline constexpr char k_ResetUnreadStatus[] = "s{5, -2}\r";
inline constexpr char k_ClearUnreadStatus[] = "s{5, 0, 0, 0, 0, 0}\r";
inline constexpr char k_sGetDataCmd[] = "g\r";
inline constexpr char k_sGetTextCmd[] = "g{x}\r";
// --

// Set-up operations of a channel (the calibration's interface operation for photogates).
enum EChannelSetupOperation : int32_t
{
    kSetupOpReset = 0,
    kSetupOpPhotogate = 1001,
    kSetupOpPhotogateBlocked = 1002,
    kSetupOpPhotogateUnblocked1 = 1003,
    kSetupOpPhotogateUnblocked2 = 1004,
    kSetupOpPendulum = 1005,
    kSetupOpEventCounting = 1006,
    kSetupOpRotary = 1007,
    kSetupOpDropCounter = 1008,
    kSetupOpVoltage5V = 14,
};

enum ETriggerType : int32_t
{
    kTriggerNone = 0,
    kTriggerManual = 1,
    kTriggerRising = 2,
    kTriggerFalling = 3,
};

// -- Commands.
// "s" for no values, else "s{v1,v2,...}": six significant digits, "." always, and a carriage return.
std::string MakeCommandString(const std::vector<double>& vValues);
std::string FormatCommandValue(double fValue);

std::string MakeSetupChannelCommand(uint64_t nIndex, int32_t nOperation);
std::string MakeResetChannelCommand(uint64_t nIndex);
std::string MakeSetupDigitalPhotogateCollectCommand(uint64_t nIndex, int32_t nOperation, bool bFastDrop);
std::string MakeSetupDigitalEventCountingCollectCommand(uint64_t nIndex);
std::string MakeSetupRotaryCollectCommand(uint64_t nIndex, bool bLineLevel, bool bMaintainPosition);
std::string MakeZeroRotaryCommand(uint64_t nIndex);
std::string MakeStartRealtimeCollectCommand(double fDeltaT);
std::string MakeStartRealtimeCollectCommand(double fDeltaT, ETriggerType eTrigger, uint64_t nIndex,
                                            double fLevel, double fPrestore);
std::string MakeStartNonRealtimeCollectCommand(double fDeltaT, int64_t nPoints);
std::string MakeStartNonRealtimeCollectCommand(double fDeltaT, int64_t nPoints, ETriggerType eTrigger,
                                               uint64_t nIndex, double fLevel, double fPrestore,
                                               bool bDigital);
std::string MakeChannelStatusQueryCommand(uint64_t nIndex, int32_t nKind);
std::string MakeChannelAutoIDQueryCommand(uint64_t nIndex, int32_t nKind);
std::string MakeAutoIDAllChannelsQueryCommand(int32_t nKind);
std::string MakeChannelLiveDataQueryCommand(uint64_t nIndex);
std::string MakeTestForAvailableDigitalDataCommand(uint64_t nIndex);
std::string MakeGetNonPhotogateDigitalDataCommand(uint64_t nIndex, uint64_t nFirst, uint64_t nLast);
std::string MakeGetPhotogateDataCommand(uint64_t nIndex, uint64_t nFirst, uint64_t nLast);
std::string MakeGetDigitalChannelTimesCommand(uint64_t nIndex, uint64_t nFirst, uint64_t nLast);
std::string MakeMotionDetectorUndersampleCommand(uint64_t nIndex, uint64_t nUndersample);
std::string MakeAnalogOversampleBurstCommand(double fDeltaT, int64_t nPoints);
std::string MakeSetBenchlinkID(double fValue);
std::string MakeRemoteRetrieveDataRangeCommand(uint64_t nIndex, int64_t nFirst, int64_t nLast);
// The remote logging's set-up and equation of the sensor's channel; empty for a sensor they do not serve.
// The main thread's: the set-up may tell the user that kelvins are not logged, and a motion detector's
// equation carries the room temperature of the preferences.
std::string MakeRemoteSetupCommandForSensor(const ZIDISensor* pSensor);
std::string MakeRemoteEquationCommandForSensor(const ZIDISensor* pSensor);
// The calibration equations the interface evaluates itself while logging: linear, power to Steinhart-Hart
// and motion. Any other, quadratic among them, cannot be set up for remote logging.
bool IsRemoteEquationType(EEquationType eType);
// The archive of logged data lists in the unit.
std::string MakeGetCurrentDirectoryInfo();
std::string MakeGetStringTableLable(int64_t n);
std::string MakePrepareForAddArchiveInfo();
std::string MakePrepareForDeleteArchiveInfo();
std::string MakeGetNthDataListID(int64_t n);
std::string MakeDeleteNthDataList(int64_t n);
std::string MakeAddDataList(int64_t nList, double fA, double fB);
// At most 40 values from the start given.
std::string MakeDataListValues(int64_t nList, uint64_t nStart, const std::vector<double>& vValues);
std::string MakeCloseDataList(int64_t nList);
std::string MakeGetNthDataListSize(int64_t n);
std::string MakeGetNthDataList(int64_t n);
std::string MakeAnalogOutCommand(const SAnalogOut& analogOut);
std::string MakeDigitalOutControlNibble(uint64_t nIndex, uint64_t nBits);
std::string MakeDigitalOutZeroAllLinesCommand(uint64_t nIndex);
// The channel set-up the sensor's probe type needs; empty for none.
std::string MakeSetupCommandForSensor(const ZIDISensor* pSensor, bool bFastDrop);
// --

// -- Channels and probe types.
int32_t ConvertChannelIndexToID(uint64_t nIndex);
uint64_t ConvertChannelIDToIndex(int32_t nID);
int32_t ConvertChannelIndexToDigitalChannelID(uint64_t nIndex);
constexpr bool IsTimeChannelIndex(uint64_t nIndex)
{
    return nIndex == knTimeIndex;
}
constexpr bool IsAnalogChannelIndex(uint64_t nIndex)
{
    return nIndex >= knCH1Index && nIndex <= knCH4Index;
}
constexpr bool IsDigitalChannelIndex(uint64_t nIndex)
{
    return nIndex == knDIG1Index || nIndex == knDIG2Index;
}
constexpr bool IsValidDataChannel(uint64_t nIndex)
{
    return nIndex >= knCH1Index && nIndex <= knDIG2Index;
}
constexpr bool IsValidProbeType(int32_t nProbe)
{
    return nProbe >= 1 && nProbe <= 13;
}
bool IsValidProbeChannelCombo(uint64_t nIndex, EProbeType eProbe);
bool ProbeTypeReturnsLiveData(EProbeType eProbe);
bool ProbeTypeNeedsQuery(EProbeType eProbe);
bool ProbeTypeNeedsSameNumRowsAsTime(EProbeType eProbe);
bool ProbeTypeNeedsTimes(EProbeType eProbe);
bool ProbeTypeCollectData(EProbeType eProbe);
constexpr bool RotaryResetOnZeroToMaintainPosition(bool bReset)
{
    return !bReset;
}
constexpr bool RotaryX4ToDigitalLineLevel(bool bX4)
{
    return bX4;
}
cppstring GetFullUserChannelName(uint64_t nIndex);
cppstring GetShortUserChannelName(uint64_t nIndex);
// --

// -- Sampling.
// The interval the interface really samples at: 0.1 ms steps, and below that 20 to 50 µs only.
double GetAllowableDeltaT(double fDeltaT);
inline constexpr uint64_t kNumLegalSampleRates = 58;
double GetLegalSampleRate(uint64_t nIndex);
uint64_t GetClosestLegalSampleRate(double fRate);
// --

// -- Text replies. The parser reads numbers in the C locale and never writes into the reply.
// Fills the values from one block; the block's closing "}" when reached, else the text given.
const char* ParseTextData(const char* pText, std::vector<double>* pvValues);
const char* FindStartOfBlock(const char* pText);
const char* FindEndOfBlock(const char* pText);
const char* FindFullBlockEnd(const char* pText);
bool FullBlockAvailable(const char* pText);
uint64_t CountFullBlocksAvailable(const char* pText);
// Parses the first full block: its "}" on success, else the values are cleared and the text returned.
const char* ParseOneFullTextBlock(const char* pText, std::vector<double>* pvValues);
// A reply's number that stands for a count, an index, a code or a character: its truncation when it is
// finite and from the minimum to the maximum. NaN, infinities and numbers outside are no value the
// interface can mean; they are refused, never cast.
bool ReadWholeNumber(double fValue, int64_t nMinimum, int64_t nMaximum, int64_t* pValue);
// --
} // namespace Benchlink
