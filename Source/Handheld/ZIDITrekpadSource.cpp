/*
 * Serves the full-size handhelds as data sources: it keeps the on/off state of two built-in
 * channels, stores that state and a device ID as folder names on the unit, and picks the collect
 * handlers. OpenDevice makes the folders and then reads the markers into m_BuiltInChannels;
 * SetChannelCollecting and MatchEnabledFlagWithSensors change that map and write it back through
 * SetUserSensorMask. CheckVersionInNeedOfUpdate records m_SystemVersion, which IsAudioCapable
 * compares, so the answer about the microphone depends on the version having been read first. Live
 * values split at channel 8: lower channels go to the base class, the others to the microphone
 * object.
 */
#include "Handheld/ZIDITrekpadSource.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Handheld/GTrekpadBrowser.h"
#include "Handheld/GTrekpadDevice.h"
#include "Handheld/GTrekpadFileProtocol.h"
#include "Handheld/MicrophoneBuiltinSensorSourceImp.h"
#include "Handheld/ZIDICollectHandlerTrekpadAudio.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>

// These twelve names are shared by all sources of the class and stay empty until ReadFolderNames
// fills them. The constructor takes an empty root name as the sign that they are still unread.
cppstring ZIDITrekpadSource::ksRootFolderName;
cppstring ZIDITrekpadSource::ksData;
cppstring ZIDITrekpadSource::ksTrekpadData;
cppstring ZIDITrekpadSource::ksExternalDrivesName;
cppstring ZIDITrekpadSource::ksExternalDrivesFolder;
cppstring ZIDITrekpadSource::ksAbstractExternalDrivesName;
cppstring ZIDITrekpadSource::ksRemoteFolderName;
cppstring ZIDITrekpadSource::ksRemoteRetrievalFileName;
cppstring ZIDITrekpadSource::ksRemoteSetupFileName;
cppstring ZIDITrekpadSource::ksSystemFolderName;
cppstring ZIDITrekpadSource::ksBuiltInSensors;
cppstring ZIDITrekpadSource::ksDeviceID;

namespace
{
// The order of the two numbers matters: QueryForLiveData and
// ConvertTallyscopeChannelToAudioChannel treat everything below the microphone's channel,
// temperature included, as ordinary.
constexpr unsigned long kTemperatureChannel = 7;
constexpr unsigned long kMicrophoneChannel = 8;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// A device ID names one folder inside the device-ID folder, and nothing else.
bool IsPlainName(const cppstring& sName)
{
    // The zero character is added as a one-character string because a literal would end at it.
    // Refusing separators and the dot names keeps the result of folder + name directly inside that
    // folder, and the length must fit the path field of a unit command.
    return !sName.empty() && sName != L"." && sName != L".." &&
           sName.find_first_of(cppstring(L"/\\") + cppstring(1, L'\0')) == cppstring::npos &&
           GTrekpadFileProtocol::Fits(sName, GTrekpadFileProtocol::kPathBytes);
}
} // namespace

void ZIDITrekpadSource::ReadFolderNames()
{
    ksRootFolderName = Text(L"IDSX_TREKPAD_FILE_BROWSER_ROOT_FOLDER");
    ksData = Text(L"IDSX_TREKPAD_FILE_BROWSER_DATA_FOLDER");
    ksTrekpadData = Text(L"IDSX_TREKPAD_FILE_BROWSER_TP_ABSTRACT_ROOT");
    ksExternalDrivesName = Text(L"IDSX_TREKPAD_FILE_BROWSER_EXTERNAL_DRIVES_NAME");
    ksExternalDrivesFolder = Text(L"IDSX_TREKPAD_FILE_BROWSER_EXTERNAL_DRIVES_FOLDER");
    ksAbstractExternalDrivesName = Text(L"IDSX_TREKPAD_FILE_BROWSER_TP_ABSTRACT_EXTERNAL_DRIVE_NAME");
    ksRemoteFolderName = Text(L"IDSX_TREKPAD_FILE_BROWSER_REMOTE_FOLDER");
    ksRemoteRetrievalFileName = Text(L"IDSX_TREKPAD_FILE_BROWSER_REMOTE_RETRIEVAL_NAME");
    ksRemoteSetupFileName = Text(L"IDSX_TREKPAD_FILE_BROWSER_REMOTE_SETUP_NAME");
    ksSystemFolderName = Text(L"IDSX_TREKPAD_FILE_BROWSER_SYSTEM_FOLDER");
    ksBuiltInSensors = Text(L"IDSX_TREKPAD_FILE_BROWSER_SYSTEM_BUILTIN");
    ksDeviceID = Text(L"IDSX_TREKPAD_FILE_BROWSER_SYSTEM_DEVICEID");
}

ZIDITrekpadSource::ZIDITrekpadSource(EStdObjectType eType, GStdObject* pParent)
    : ZIDITrekpadBaseSource(eType, pParent)
{
    // The names must be there before m_sBrowseFolder is put together below.
    if (ksRootFolderName.empty())
        ReadFolderNames();
    // These are the defaults from the settings; a successful OpenDevice replaces them with what
    // the unit's markers say.
    InitDefaultBuiltInChannels();
    m_pMicrophone = std::make_unique<MicrophoneBuiltinSensorSourceImp>(this);
    // An abstract path, not one of the unit's own: ReplaceAbstractNames recognises ksTrekpadData
    // right after the leading "/".
    m_sBrowseFolder = L"/" + ksTrekpadData + L"/";
    m_FGenPlayState.DefineStates({L"UnNamed", L"UnNamed", L"UnNamed"},
                                 {kFGenPlayStateStopped, kFGenPlayStatePlaying, kFGenPlayStatePaused});
    // Playing is the hub of the allowed moves: stopped and paused each connect to it in both
    // directions, and no direct move between paused and stopped is registered.
    m_FGenPlayState.AddAllowableTransitions(kFGenPlayStateStopped, kFGenPlayStatePlaying);
    m_FGenPlayState.AddAllowableTransitions(kFGenPlayStatePlaying, kFGenPlayStateStopped);
    m_FGenPlayState.AddAllowableTransitions(kFGenPlayStatePlaying, kFGenPlayStatePaused);
    m_FGenPlayState.AddAllowableTransitions(kFGenPlayStatePaused, kFGenPlayStatePlaying);
    m_FGenPlayState.m_eCurrentState = kFGenPlayStateStopped;
    // Zero means that no check was made yet, so the first DoBatteryCheck does not wait for its
    // interval.
    m_nLastBatteryCheck = 0;
}

ZIDITrekpadSource::~ZIDITrekpadSource()
{
    // All three steps run in the destructor's body because members are destroyed after it:
    // m_pMicrophone and the play state still exist while the window and the handlers go.
    TPDestroyFGenWindow();
    // The audio handler's worker uses the microphone: it goes first.
    StopGeneratingData();
    RUDDestroyCollectHandler();
}

int64_t ZIDITrekpadSource::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kOpenTerminal)
    {
        GTrekpadBrowser::DoTPTerminal();
        return 1;
    }
    return ZIDITrekpadBaseSource::Message(eMessage, pData);
}

int64_t ZIDITrekpadSource::OpenDevice(GPortRef* pPortRef)
{
    // Calls ZIDISource's version by name, so anything ZIDITrekpadBaseSource may do in an override
    // of its own does not run here.
    const int64_t nResult = ZIDISource::OpenDevice(pPortRef);
    if (m_PortRef.m_ePortType == kPortTypeNone || !IsDeviceOpen())
        return nResult;
    const cppstring sSystem = ksRootFolderName + ksSystemFolderName;
    // Parents come before children, and the chain stops at the first folder that cannot be made.
    // TPCreateFolder also answers true for one that exists, so this can run on each open. If the
    // chain breaks, the channel states stay as they were and nResult is still returned unchanged.
    if (TPCreateFolder(ksRootFolderName, ksSystemFolderName) && TPCreateFolder(sSystem, ksBuiltInSensors) &&
        TPCreateFolder(sSystem, ksDeviceID) && TPCreateFolder(ksRootFolderName, ksRemoteFolderName))
        GetUserSensorMask();
    return nResult;
}

// -- Built-in channels.

cppstring ZIDITrekpadSource::BuiltInSensorIDName(unsigned long nChannelIndex)
{
    return BuiltInSensorIDNameOfChannel(nChannelIndex);
}

void ZIDITrekpadSource::InitDefaultBuiltInChannels()
{
    m_BuiltInChannels.clear();
    // Only the exact text "on" enables a channel; other text, an empty one included, leaves it
    // off.
    m_BuiltInChannels[kTemperatureChannel] = Text(L"IDSX_TREKPAD_DEFAULT_BUILTIN_TEMP") == L"on";
    m_BuiltInChannels[kMicrophoneChannel] = Text(L"IDSX_TREKPAD_DEFAULT_BUILTIN_AUDIO") == L"on";
}

bool ZIDITrekpadSource::IsBuiltInChannelSupported(unsigned long nChannelIndex)
{
    if (nChannelIndex == kTemperatureChannel)
        return true;
    // Temperature is supported on each unit of this class, the microphone only when the unit's
    // system version is new enough.
    return nChannelIndex == kMicrophoneChannel && IsAudioCapable();
}

bool ZIDITrekpadSource::IsBuiltInChannelEnabled(unsigned long nChannelIndex)
{
    // The map's operator[] adds a missing channel as false, so a query for an unknown number
    // leaves an entry behind. SetUserSensorMask passes over entries that have no sensor name.
    return m_BuiltInChannels[nChannelIndex];
}

void ZIDITrekpadSource::SetChannelCollecting(unsigned long nChannelIndex, bool bOn)
{
    if (!IsChannelBuiltIn(nChannelIndex))
        return;
    // Lives until the method returns, so it spans both the change of the flag and the folder
    // commands that store it on the unit.
    StStopRUDActivity stopReadouts;
    m_BuiltInChannels[nChannelIndex] = bOn;
    SetUserSensorMask();
}

void ZIDITrekpadSource::DeleteSensorInChannel(unsigned long nChannelIndex)
{
    // Changes the flag in memory only; the unit's markers follow at the next SetUserSensorMask.
    if (IsChannelBuiltIn(nChannelIndex))
        m_BuiltInChannels[nChannelIndex] = false;
}

void ZIDITrekpadSource::MatchEnabledFlagWithSensors()
{
    StStopRUDActivity stopReadouts;
    m_BuiltInChannels.clear();
    // Both channels start as off and must be present: SetUserSensorMask walks the map, and a
    // channel missing from it would keep its old marker. Without a ZIDIBrain both stay off and
    // both markers are removed.
    m_BuiltInChannels[kTemperatureChannel] = false;
    m_BuiltInChannels[kMicrophoneChannel] = false;
    // Takes the state from the sensors set up for this source: one on channel 7 or 8 turns that
    // channel on, and sensors on other channels are passed over.
    if (const ZIDIBrain* pManager = DevUZABrain(false))
        for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, GetID()))
            if (IsChannelBuiltIn(static_cast<unsigned long>(pSensor->m_nChannelIndex)))
                m_BuiltInChannels[static_cast<unsigned long>(pSensor->m_nChannelIndex)] = true;
    SetUserSensorMask();
}

void ZIDITrekpadSource::SetUserSensorMask()
{
    // The next open reads a channel as enabled exactly when its marker exists: the enabled channels'
    // markers are made, the others' removed.
    const cppstring sMarkers = ksRootFolderName + ksSystemFolderName + ksBuiltInSensors;
    // With temperature on and the microphone off, the folder for channel 7 is made and the one for
    // channel 8 deleted. Repeating this does no harm, since making an existing marker or deleting
    // an absent one counts as success.
    for (const auto& [nChannel, bEnabled] : m_BuiltInChannels)
    {
        const cppstring sName = BuiltInSensorIDName(nChannel);
        // Without this test an empty name would make the delete below aim at the marker folder
        // itself, and with it the other channel's marker.
        if (sName.empty())
            continue;
        if (bEnabled)
            TPCreateFolder(sMarkers, sName);
        else
            TPDeleteFolderOrFile(true, sMarkers + sName);
    }
}

void ZIDITrekpadSource::GetUserSensorMask()
{
    std::vector<SFileFolderInfo> vEntries;
    ListSingleTPFolderContents(ksRootFolderName + ksSystemFolderName + ksBuiltInSensors, &vEntries);
    const std::vector<cppstring> vFolders = SFileFolderInfo::GetFileOrFolderNames(vEntries, false, true);
    // Only channels already in the map are looked up, so a foreign folder among the markers adds
    // no channel. A listing that brings no names turns them all off.
    for (auto& [nChannel, bEnabled] : m_BuiltInChannels)
        bEnabled =
            std::find(vFolders.begin(), vFolders.end(), BuiltInSensorIDName(nChannel)) != vFolders.end();
}

void ZIDITrekpadSource::AddOfflineSensors()
{
    // With no unit to ask for markers, the settings decide. The reset takes place even when there
    // is no ZIDIBrain to connect sensors to.
    InitDefaultBuiltInChannels();
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    for (const auto& [nChannel, bEnabled] : m_BuiltInChannels)
    {
        const cppstring sName = BuiltInSensorIDName(nChannel);
        if (bEnabled && !sName.empty())
            pManager->ConnectSensorToChannel(GetID(), nChannel, sName, 0, false);
    }
}

bool ZIDITrekpadSource::IsConflictingSensors(unsigned long /*nChannelIndex*/, const cppstring& /*sIDName*/)
{
    return false;
}

int ZIDITrekpadSource::ConvertTallyscopeChannelToAudioChannel(unsigned long nChannelIndex)
{
    // Channels below 8 keep their number, and from 8 on 7 is taken off: channel 3 gives 3, channel
    // 8 gives 1, channel 9 gives 2.
    return nChannelIndex < kMicrophoneChannel ? static_cast<int>(nChannelIndex)
                                              : static_cast<int>(nChannelIndex) - 7;
}

// -- Device ID.

cppstring ZIDITrekpadSource::GetDeviceID()
{
    std::vector<SFileFolderInfo> vEntries;
    ListSingleTPFolderContents(ksRootFolderName + ksSystemFolderName + ksDeviceID, &vEntries);
    // The ID is the name of the first entry in the folder; SetDeviceID clears the others so that
    // there is one to find. An empty text means that nothing was listed.
    return vEntries.empty() ? cppstring() : vEntries.front().m_sName;
}

void ZIDITrekpadSource::SetDeviceID(const cppstring& sDeviceID)
{
    if (!IsPlainName(sDeviceID))
    {
        GUtils::Trace(L"Device ID refused, not a plain name: " + sDeviceID + L" on " + GetDescription(false),
                      __FILE__, __func__, __LINE__);
        return;
    }
    const cppstring sFolder = ksRootFolderName + ksSystemFolderName + ksDeviceID;
    std::vector<SFileFolderInfo> vEntries;
    ListSingleTPFolderContents(sFolder, &vEntries);
    // The old names go before the new one is made, because GetDeviceID takes whichever entry the
    // unit lists first.
    for (const SFileFolderInfo& entry : vEntries)
        TPDeleteFolderOrFile(true, sFolder + entry.m_sName);
    TPCreateFolder(sFolder, sDeviceID);
}

// -- Version.

bool ZIDITrekpadSource::IsAudioCapable()
{
    const GVersion required(Text(L"IDSX_HBI_UMBRELLA_VERSION_REQUIRED"));
    // The required version itself is enough. CheckVersionInNeedOfUpdate uses the same setting for
    // its warning, so a unit it calls outdated also has no microphone support.
    return m_SystemVersion == required || m_SystemVersion > required;
}

bool ZIDITrekpadSource::CheckVersionInNeedOfUpdate()
{
    GVersion version;
    if (!TPGetUmbrellaVersion(&version))
    {
        GUtils::Trace(L"*** Could not get proper version.", __FILE__, __func__, __LINE__);
        // When the version cannot be read, m_SystemVersion keeps its earlier value and the setting
        // alone decides: "1" answers false, other text true.
        return Text(L"IDSX_HBI_FORCE_UPDATE_ON_DOWNGRADE_UMBRELLA_VERSION") != L"1";
    }
    m_SystemVersion = version;
    SetFirmwareVersion(0);
    // The system version stands in for a firmware number, which is set to 0; the text kept for it
    // is a shortened form of the version.
    m_sFirmwareVersion = version.GetTruncatedString(1);
    const GVersion required(Text(L"IDSX_HBI_UMBRELLA_VERSION_REQUIRED"));
    const bool bOutdated = !(version == required) && !(version > required);
    // The warning needs an outdated version, the setting at "1" and no earlier warning. The flag
    // is static and set before the box opens, so a second unit or another check in the same run
    // does not ask again.
    if (bOutdated && Text(L"IDSX_HBI_FORCE_UPDATE_ON_DOWNGRADE_UMBRELLA_VERSION") == L"1" &&
        !s_bWarnedOutdatedVersion)
    {
        s_bWarnedOutdatedVersion = true;
        const cppstring sMessage = GTextUtils::StringReplace(Text(L"IDSX_TP_UPDATE_DLG_ALT_MSG"),
                                                             Text(L"IDSX_TP_UPDATE_DLG_SUB_NAME"),
                                                             GetDisplayDeviceName());
        const std::vector<cppstring> vButtons{Text(L"IDSX_TP_UPDATE_USER_CONTINUE_ALT"),
                                              Text(L"IDSX_TP_UPDATE_USER_INFO")};
        // Answer 1 belongs to the second button, which opens the information page; other answers
        // simply carry on.
        if (GUtils::CustomMessageBox(cppstring(), sMessage, &vButtons, 0) == 1)
            GDialogs::OSOpenURL(Text(L"IDSX_TP_UPDATE_INFO_URL"), false);
    }
    // An outdated version is only warned about.
    return true;
}

// -- Collection.

bool ZIDITrekpadSource::TrekpadCollectHandlerAudioPresent() const
{
    // Looks at the real type of each handler, so it is true only after RUDCreateCollectHandler has
    // added the audio one. dynamic_cast also gives null for a null entry, which then does not
    // count.
    return std::any_of(m_vCollectHandlers.begin(), m_vCollectHandlers.end(),
                       [](ZIDICollectHandler* pHandler)
                       { return dynamic_cast<ZIDICollectHandlerTrekpadAudio*>(pHandler) != nullptr; });
}

void ZIDITrekpadSource::RUDCreateCollectHandler()
{
    // Data generation stops before its handlers are destroyed, and the old ones go before new ones
    // are added, so the list does not mix two configurations.
    StopGeneratingData();
    RUDDestroyCollectHandler();
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr ||
        pManager->GetSensorPtrVector(cppstring(ZIDICommon::k_sTrekpadAudioIDName), GetID()).empty())
    {
        ZIDITrekpadBaseSource::RUDCreateCollectHandler();
        return;
    }
    GTrekpadDevice* pDevice = GetTrekpadDevice();
    // The audio handle is opened only when the unit's main handle is open and the audio one is not
    // yet. If the lock is not obtained, this step is skipped and the handlers are still made.
    if (pDevice != nullptr && pDevice->GetHBIODeviceHandle() != nullptr &&
        pDevice->GetHBIOAudioDeviceHandle(false) == nullptr && pDevice->LockDevice(1))
    {
        pDevice->GetHBIOAudioDeviceHandle(true);
        pDevice->UnlockDevice();
    }
    // With one input sensor the audio handler works alone; from two on, the ordinary handler is
    // added before it.
    if (pManager->GetSensorPtrVector(kSensorTypeInput, GetID()).size() >= 2)
        if (ZIDICollectHandler* pHandler = MakeCollectHandler())
            RUDAddCollectHandler(pHandler);
    RUDAddCollectHandler(new ZIDICollectHandlerTrekpadAudio(this));
}

cppstring ZIDITrekpadSource::CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect)
{
    cppstring sResult;
    // Joins the answers of all handlers in list order without a separator; the text is empty when
    // none has anything to say.
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
        if (pHandler != nullptr)
            sResult += pHandler->CheckConfigForCollect(pRecord, bAboutToCollect);
    return sResult;
}

double ZIDITrekpadSource::GetActualDeltaTAudio(double fDeltaT)
{
    // Rounded to a millionth, so that the interval of a listed rate maps back to that rate.
    const double fRate = std::round(1e6 / fDeltaT) / 1e6;
    // Without the rounding, an interval stored as a double could give a rate a hair under a limit
    // and so land one step too low.
    double fUsed = 48000.0;
    if (fRate < 9000.0)
        fUsed = 8000.0;
    else if (fRate < 12000.0)
        fUsed = 11025.0;
    else if (fRate < 24000.0)
        fUsed = 22050.0;
    else if (fRate < 46000.0)
        fUsed = 44100.0;
    return 1.0 / fUsed;
}

double ZIDITrekpadSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    const bool bEvents = record.m_eUserCollectMode == kUserCollectModeEventsWithEntry ||
                         record.m_eUserCollectMode == kUserCollectModeSelectedEvents ||
                         record.m_eUserCollectMode == kUserCollectModeDigitalEvents;
    // Event-based modes use the base class's interval even when an audio handler is present; the
    // audio rates apply to the other modes only.
    if (bEvents || !TrekpadCollectHandlerAudioPresent())
        return ZIDITrekpadBaseSource::GetActualDeltaTUsed(record);
    return GetActualDeltaTAudio(record.m_fDeltaT);
}

// -- Live readouts.

void ZIDITrekpadSource::RUDStartLiveReadouts()
{
    // The request is set before the base class starts its readouts and withdrawn only after it has
    // stopped them, so the microphone's flag covers the whole time the readouts run.
    m_pMicrophone->SetNeedToStartLiveReadouts(true);
    ZIDITrekpadBaseSource::RUDStartLiveReadouts();
}

void ZIDITrekpadSource::RUDStopLiveReadouts()
{
    ZIDITrekpadBaseSource::RUDStopLiveReadouts();
    m_pMicrophone->SetNeedToStartLiveReadouts(false);
}

bool ZIDITrekpadSource::QueryForLiveData(unsigned long nChannelIndex, double* pValue)
{
    // Temperature on channel 7 is read by the base class like an external channel; only 8 and
    // above go to the microphone.
    if (nChannelIndex < kMicrophoneChannel)
        return ZIDITrekpadBaseSource::QueryForLiveData(nChannelIndex, pValue);
    return m_pMicrophone->QueryForLiveData(nChannelIndex, pValue);
}

// -- Library handles.

HBIO_DEVICE_HANDLE ZIDITrekpadSource::GetHBIOAudioDeviceHandle(bool bOpen)
{
    GTrekpadDevice* pDevice = GetTrekpadDevice();
    return pDevice != nullptr ? pDevice->GetHBIOAudioDeviceHandle(bOpen) : nullptr;
}

HBIO_DEVICE_HANDLE ZIDITrekpadSource::GetHBIOFuncGenDeviceHandle(bool bOpen)
{
    GTrekpadDevice* pDevice = GetTrekpadDevice();
    return pDevice != nullptr ? pDevice->GetHBIOFuncGenDeviceHandle(bOpen) : nullptr;
}

HBIO_DEVICE_HANDLE ZIDITrekpadSource::GetHBIOFTLDeviceHandle() const
{
    const GTrekpadDevice* pDevice = GetTrekpadDevice();
    return pDevice != nullptr ? pDevice->GetHBIOFTLDeviceHandle() : nullptr;
}
