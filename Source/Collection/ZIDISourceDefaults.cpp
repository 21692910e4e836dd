/*
 * Gives a source its fallback behaviour for operations that depend on the device family, so a
 * family replaces only what differs for it. The bulk are empty hooks or fixed answers that
 * describe a plain analog source without remote data setup, analog output or firmware updates. A
 * few are worked out from the port reference, the fixed sensor ID or the strings file. Three
 * timing queries have no sensible general answer: they raise an assertion and then return a
 * harmless-looking value so that the caller can go on. Other parts of the source call these hooks
 * at set points, so an empty body here still marks a place in a sequence.
 */
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Sensors/ZIDISensorMap.h"
#include "Sensors/ZUZESensorRecord.h"

namespace
{
// The operations that every concrete device family must supply.
void AssertFamilySupplies(const char* pFunction, int32_t nLine)
{
    // The condition is a constant false, so reaching this helper is itself the failure.
    GUtils::AssertPreamble(false, __FILE__, pFunction, nLine, L"a device family must supply this");
}
} // namespace

void ZIDISource::InitializeSource()
{
}

int64_t ZIDISource::RUDTestConnection()
{
    return -1;
}

bool ZIDISource::RUDIsAnyDeviceAccessible()
{
    return false;
}

void ZIDISource::SetInitialState()
{
}

void ZIDISource::RUDCreateCollectHandler()
{
}

void ZIDISource::SetPrefs()
{
}

// Only a setting that converts to exactly 1 allows polling; 0 or 2 both refuse it.
bool ZIDISource::IsSensorPollingAllowed()
{
    // Asked on the live-readout worker: a strings file without the setting means no polling, not a box
    // about a missing key shown from that thread.
    return GTextUtils::CPPStringToReal(
               QBXResourceStrings::StringValueForKeyOrDefault(L"IDSX_SENSOR_POLLING_ALLOWED", L"0")) == 1;
}

void ZIDISource::CopySourceAttributes(unsigned long)
{
}

// RUDStopLiveReadouts calls this after its handlers have stopped and before it clears the device.
// A family that needs settling time waits here.
void ZIDISource::RUDSleepAfterStoppingLiveReadouts()
{
}

int64_t ZIDISource::RUDGetChannelType(unsigned long)
{
    return 0;
}

void ZIDISource::AutoIDAllBuiltInSensors(std::vector<ZUZEChannelSensor>*)
{
}

void ZIDISource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>*, bool)
{
}

uint64_t ZIDISource::RUDGetWakeupTimeout()
{
    return 0;
}

// Past the assertion the requested interval comes back unchanged, so 0.01 stays 0.01 and neither
// flag has an effect.
double ZIDISource::GetFastestPossibleDeltaT(double fDeltaT, bool, bool)
{
    AssertFamilySupplies(__func__, __LINE__);
    return fDeltaT;
}

bool ZIDISource::IsDeltaTForceNRT(double)
{
    return false;
}

int64_t ZIDISource::GetMaxNRTPoints()
{
    return -1;
}

uint64_t ZIDISource::GetStartCollectionSynchDelayMs()
{
    AssertFamilySupplies(__func__, __LINE__);
    return 0;
}

bool ZIDISource::IsAnalogOutCapable()
{
    return false;
}

// No channel, in keeping with IsAnalogOutCapable being false.
int64_t ZIDISource::GetAnalogOutChannelIndex()
{
    return -1;
}

// Reached when a math constant changes the output settings and no collecting handler can take the
// change. With this empty body the new settings are stored but nothing is sent.
void ZIDISource::DoAnalogOut()
{
}

void ZIDISource::StopAnalogOut()
{
}

void ZIDISource::StopDigitalOut()
{
}

bool ZIDISource::IsBatteryStatusOK()
{
    return true;
}

bool ZIDISource::IsOSUpdateAvailable()
{
    return false;
}

bool ZIDISource::IsAllSensorsMustMatchEnabledState()
{
    return false;
}

void ZIDISource::Reset()
{
}

void ZIDISource::ResetAndReInit()
{
}

void ZIDISource::ResetChannel(unsigned long, bool)
{
}

void ZIDISource::SetupSensor(ZIDISensor*)
{
}

void ZIDISource::Wakeup()
{
}

// False leaves the output value unwritten, so a caller must not read it.
bool ZIDISource::QueryForLiveData(unsigned long, double*)
{
    return false;
}

void ZIDISource::Stop(ZIDICollectHandler*)
{
}

bool ZIDISource::IsFirmwareUpdatable()
{
    return false;
}

// With 0.0 here and in GetRequiredFirmwareVersion, no version of zero or above falls short.
double ZIDISource::GetRecommendedFirmwareVersion()
{
    return 0.0;
}

double ZIDISource::GetRequiredFirmwareVersion()
{
    return 0.0;
}

GFirmwareUpdater* ZIDISource::InstantiateFirmwareUpdater()
{
    return nullptr;
}

cppstring ZIDISource::GetFirmwareFileBaseName()
{
    return cppstring();
}

cppstring ZIDISource::GetFirmwareFileName()
{
    return cppstring();
}

double ZIDISource::GetFirmwareFileVersion()
{
    return 0.0;
}

bool ZIDISource::IsTryCreationAgain()
{
    return true;
}

void ZIDISource::SavePowerMode()
{
}

void ZIDISource::PowerAlwaysOn()
{
}

uint64_t ZIDISource::GetTimeIndex()
{
    return 0;
}

bool ZIDISource::IsChannelIndexAnalogOut(unsigned long)
{
    return false;
}

// Has to agree with IsChannelIndexDigital, which says false for the same indexes. AutoIDOneChannel
// passes that digital answer to the sensor lookup, so a family changing one must consider the
// other.
bool ZIDISource::IsChannelIndexAnalog(unsigned long)
{
    return true;
}

bool ZIDISource::IsChannelIndexDigital(unsigned long)
{
    return false;
}

cppstring ZIDISource::GetFullChannelName(unsigned long)
{
    return cppstring();
}

// The user may choose only where no fixed sensor is named. AddOfflineSensors also relies on this
// to leave such sources alone.
bool ZIDISource::IsUserChooseSensorOK()
{
    return GetFixedSensorID().empty();
}

// The channel number is ignored: a fixed sensor makes every channel built in, and without one no
// channel is.
bool ZIDISource::IsChannelBuiltIn(unsigned long)
{
    return !IsUserChooseSensorOK();
}

bool ZIDISource::IsConflictingSensors(unsigned long, const cppstring&)
{
    return false;
}

void ZIDISource::DeleteSensorInChannel(unsigned long)
{
}

bool ZIDISource::CanSourceBeCalibrated()
{
    return true;
}

int64_t ZIDISource::GetDigitalIndexFromChannelIndex(unsigned long)
{
    return -1;
}

void ZIDISource::ValidateSettings()
{
}

void ZIDISource::FilterConversions(ZUZESensorRecord*)
{
}

void ZIDISource::PostReadSensorConfiguration()
{
}

bool ZIDISource::IsRemoteRetrievalCapable()
{
    return false;
}

bool ZIDISource::IsRemoteSetupCapable()
{
    return false;
}

bool ZIDISource::IsRemoteSetupOK()
{
    return false;
}

bool ZIDISource::DoRemoteSetupDlg()
{
    return false;
}

bool ZIDISource::DoRemoteSetup()
{
    return false;
}

void ZIDISource::ProtectRemoteData()
{
}

void ZIDISource::ClearRemoteData()
{
}

void ZIDISource::DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>*, cppstring*)
{
}

bool ZIDISource::IsRemoteDataProtected()
{
    return true;
}

int64_t ZIDISource::GetDelayedRemoteRetreivalOptions()
{
    return 1;
}

bool ZIDISource::IsMakeAvailableUIOverloaded()
{
    return false;
}

bool ZIDISource::IsAbleToEraseRemoteData()
{
    return true;
}

bool ZIDISource::IsUserMustDisconnect()
{
    return true;
}

bool ZIDISource::IsRemoteDataRaw()
{
    return false;
}

void ZIDISource::CancelRemoteSetupWaitForDisconnect()
{
}

bool ZIDISource::IsShowRemoteDocChoice()
{
    return false;
}

bool ZIDISource::IsDisableSensorOnRemote()
{
    return false;
}

void ZIDISource::MatchEnabledFlagWithSensors()
{
}

void ZIDISource::ConfigureSerialDevice(GDeviceIO*)
{
}

bool ZIDISource::IsTreatAsSerialForAutoOpen()
{
    return m_PortRef.m_ePortType == kPortTypeSerial;
}

void ZIDISource::Identify()
{
}

// USB and unset ports are refused and other types pass. A source just read from a document gets
// false, because reading resets its port type.
bool ZIDISource::IsGoodPortDescription()
{
    return m_PortRef.m_ePortType != kPortTypeUSB && m_PortRef.m_ePortType != kPortTypeNone;
}

bool ZIDISource::IsPollingForSensorsPossible()
{
    return false;
}

bool ZIDISource::IsIdentifyPossible()
{
    return true;
}

bool ZIDISource::IsSetDeviceIDPossible()
{
    return false;
}

// The port's location serves as the ID. It can't be changed through SetDeviceID, which ignores its
// argument, matching IsSetDeviceIDPossible.
cppstring ZIDISource::GetDeviceID()
{
    return m_PortRef.m_sLocation;
}

void ZIDISource::SetDeviceID(const cppstring&)
{
}

// Falls back to the interval requested in the record, as if the device met it exactly.
double ZIDISource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    AssertFamilySupplies(__func__, __LINE__);
    return record.m_fDeltaT;
}

bool ZIDISource::IsSpectrometerFullSpectrum()
{
    return false;
}

void ZIDISource::CollectionModeChanged(EUserCollectMode, EUserCollectMode)
{
}

void ZIDISource::SetupSpecialSensor(ZIDISensor*, GUIGraph2D*)
{
}

// A floating-point divisor keeps the fraction when an integer is divided by it: 250000 gives 2.5.
double ZIDISource::GetFirmwareVersionDivisor()
{
    return 100000.0;
}

// OpenDevice calls this after each opening that leaves the device open with a port type set.
void ZIDISource::CheckRemoteDataAvailable()
{
}

// One is the neutral factor: multiplying or dividing by it changes nothing.
uint64_t ZIDISource::ComputeOversampleFactorFromDelta(double)
{
    return 1;
}
