// A sensor chosen for a channel of a sensor-setup window, and the window's text about its interface.
#include "Collection/ZIDIInterface.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/ZIDISource.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Sensors/ZIDISensor.h"
#include "Transports/Probebox/ZIDIProbeboxSource.h"

#include <cmath>
#include <utility>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The template's text with each token's text replaced by its value, one token after the other.
cppstring Fill(const wchar_t* pTemplate, std::initializer_list<std::pair<const wchar_t*, cppstring>> tokens)
{
    cppstring sText = Text(pTemplate);
    // Each pass scans the whole text, including values put in by earlier passes, so a value that
    // happens to contain a later token's text would be changed too. The order of the tokens
    // therefore matters.
    for (const auto& [pToken, sValue] : tokens)
        sText = GTextUtils::StringReplace(sText, Text(pToken), sValue);
    return sText;
}

// Casts a source to the class its type constant promises. nLine is the caller's line, for the
// assertion; on a mismatch the result is null and the callers answer with an empty text.
template <typename TSource> TSource* As(ZIDISource* pSource, int32_t nLine)
{
    auto* pFamily = dynamic_cast<TSource*>(pSource);
    GUtils::AssertPreamble(pFamily != nullptr, __FILE__, "GetVersionInfo", nLine, L"Not of its family");
    return pFamily;
}

// A last status of any other length is not read at all, and BenchlinkText then returns an empty
// text.
constexpr std::size_t kFullStatusValues = 17;

cppstring BenchlinkText(ZIDISource* pSource)
{
    const auto* pBenchlink = As<ZIDIBenchlinkSource>(pSource, __LINE__);
    // The length is checked before status value 2 is read below, and the version must be finite
    // before it is turned into text, which shuts out NaN and infinity.
    if (pBenchlink == nullptr || pBenchlink->m_vLastStatus.size() != kFullStatusValues ||
        !std::isfinite(pBenchlink->m_fFirmwareVersion))
        return {};
    // The battery texts stand in the strings file in the order of the status values 0, 1 and 2; another
    // value, from an interface answering nonsense, names no battery state.
    const double fBattery = pBenchlink->GetLastStatusValue(2);
    const uint64_t nOK = QBXResourceStrings::GetStringIndexByKey(L"IDSX_BATTERY_OK");
    // The range is tested before the cast, because converting a negative or oversized double to an
    // unsigned integer is undefined. A fraction is cut off, so 1.7 picks the text for 1, while NaN
    // fails both comparisons and leaves the battery text empty.
    const cppstring sBattery =
        fBattery >= 0 && fBattery < 3 && nOK != QBXResourceStrings::kNotFound
            ? QBXResourceStrings::GetStringByIndex(nOK + static_cast<uint64_t>(fBattery))
            : cppstring();
    return Fill(L"IDSX_ABOUT_BENCHLINK",
                {{L"IDSX_ABOUT_BENCHLINK_VERSION",
                  ZIDIBrain::ConvertFirmwareVersionToString(pBenchlink->m_fFirmwareVersion)},
                 {L"IDSX_ABOUT_BENCHLINK_B", sBattery}});
}

cppstring TrekpadText(ZIDISource* pSource)
{
    const auto* pHandheld = As<ZIDITrekpadBaseSource>(pSource, __LINE__);
    if (pHandheld == nullptr)
        return {};
    // The type chooses only the template. Trekpad and TrekpadTwo both fall through to the general
    // one.
    const EStdObjectType eType = pSource->m_eStdType;
    const wchar_t* pTemplate = eType == kStdObjectTypeSourceRUDTrekpadMini     ? L"IDSX_ABOUT_TREKPAD_MINI"
                               : eType == kStdObjectTypeSourceRUDTrekpadStream ? L"IDSX_ABOUT_TREKPAD_STREAM"
                                                                               : L"IDSX_ABOUT_TREKPAD";
    // One list of tokens serves all three templates, so a new token for one of them can simply be
    // added here. The firmware version is read from the base source, the other values from the
    // handheld class.
    return Fill(pTemplate,
                {{L"IDSX_ABOUT_TREKPAD_VERSION_SUB", pHandheld->m_HandheldVersion.GetTruncatedString(2)},
                 {L"IDSX_ABOUT_TREKPAD_STREAM_NAME_SUB", pHandheld->m_sDeviceName},
                 {L"IDSX_ABOUT_TREKPAD_BATTERY_SUB", pHandheld->m_sBatteryStatusText},
                 {L"IDSX_ABOUT_TREKPAD_SW_VERSION_SUB", pSource->m_sFirmwareVersion},
                 {L"IDSX_ABOUT_TREKPAD_SN_SUB", pHandheld->GetSerialNumberString()}});
}
} // namespace

// Puts the sensor named by sIDName on the channel, then brings the collection settings into line
// with the sensors now connected. A false result means that the data world or manager was missing,
// or that the removal or the connection did not succeed.
bool ZIDIInterface::DragSensorToChannel(unsigned long nSourceID, unsigned long nChannelIndex,
                                        cppstring sIDName)
{
    const bool bWorld = GApplicationServices::Get().GetDataWorld() != nullptr;
    GUtils::AssertPreamble(bWorld, __FILE__, __func__, __LINE__, L"No data world");
    ZIDIBrain* pManager = DevUZABrain(true);
    if (!bWorld || pManager == nullptr)
        return false;
    const ZIDISensor* pOld = pManager->GetSensorForChannelIndex(nSourceID, nChannelIndex);
    // A sensor with the same IDName is not removed first; the call goes straight on to connecting.
    // For a different one, a refused removal ends the call before anything is connected.
    if (pOld != nullptr && pOld->m_SensorRecord.IDName != sIDName &&
        !pManager->UserRemoveSensor(nSourceID, nChannelIndex))
        return false;
    if (!pManager->ConnectSensorToChannel(nSourceID, nChannelIndex, sIDName, 0, false))
        return false;

    // Asked for after the connection, so that the new sensor is counted among the inputs.
    const std::vector<ZIDISensor*> vInputs = pManager->GetSensorPtrVector(kSensorTypeInput, 0);
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    // True only if the new sensor is the sole input, in which case the settings are marked as
    // default and fitted to it. With further inputs, the defaults are set up only for an automatic
    // document in full-spectrum mode.
    if (vInputs.size() == 1 && vInputs.front()->m_nSourceID == nSourceID &&
        vInputs.front()->m_nChannelIndex == nChannelIndex)
    {
        pManager->m_bSettingsAreDefault = true;
        pManager->UpdateForSingleSensor(nSourceID);
    }
    else if (pDocument != nullptr && pDocument->IsAutomaticEnabled() &&
             pManager->GetCollectionRecord(true)->m_eUserCollectMode == kUserCollectModeFullSpectrum)
        pManager->SetUpCollectionUsingSensorDefaults();

    // The sensor is looked up afresh, since pOld was read before the removal and connection and
    // may no longer stand for what is on the channel. The mark is set after the default setup
    // above, so it is the last word on the sensor.
    if (ZIDISensor* pNew = pManager->GetSensorForChannelIndex(nSourceID, nChannelIndex))
        pNew->m_bManualSetup = true;
    // Reached only once the sensor is connected; the early returns leave the undo history alone.
    GApplicationServices::Get().ClearUndoAndRedo();
    return true;
}

// With bFull false the bare firmware version is returned, even for an offline placeholder. With
// bFull true the text is built from a template chosen by the source's type. An empty result can
// mean no source, a placeholder, an unlisted type or a failed cast, and the caller cannot tell
// these apart.
cppstring ZIDIInterface::GetVersionInfo(bool bFull)
{
    ZIDISource* pSource = ZIDIBrain::GetSourceByID(m_nSourceID, false);
    if (pSource == nullptr)
        return {};
    if (!bFull)
        return pSource->m_sFirmwareVersion;
    if (pSource->IsOfflinePlaceholder())
        return {};
    // These are references into the source, not copies, so they hold only as long as pSource does.
    const cppstring& sVersion = pSource->m_sFirmwareVersion;
    const cppstring& sSerial = pSource->m_sSerialNumber;
    switch (pSource->m_eStdType)
    {
    case kStdObjectTypeSourceRUDBenchlink:
        return BenchlinkText(pSource);
    case kStdObjectTypeSourceRUDHopper:
        return Fill(L"IDSX_ABOUT_HOPPER",
                    {{L"IDSX_ABOUT_HOPPER_VERSION", sVersion}, {L"IDSX_ABOUT_HOPPER_SERIALNUMBER", sSerial}});
    case kStdObjectTypeSourceRUDElutor:
        return Fill(L"IDSX_ABOUT_ELUTOR", {{L"IDSX_ABOUT_ELUTOR_VERSION", sVersion}});
    case kStdObjectTypeSourceRUDUSBDirectTemp:
        return Fill(L"IDSX_ABOUT_USB_DIRECT_TEMP", {{L"IDSX_ABOUT_USB_DIRECT_TEMP_VERSION", sVersion},
                                                    {L"IDSX_ABOUT_USB_DIRECT_TEMP_SERIALNUMBER", sSerial}});
    case kStdObjectTypeSourceRUDMonocle:
        return Fill(L"IDSX_ABOUT_VERSION", {{L"IDSX_ABOUT_VERSION_SUB", sVersion}});
    case kStdObjectTypeSourceRUDOhausScoutPro:
        return Fill(L"IDSX_ABOUT_OHAUSSCOUTPRO", {{L"IDSX_ABOUT_OHAUSSCOUTPRO_VERSION", sVersion}});
    case kStdObjectTypeSourceRUDSpectrometer:
        return Fill(L"IDSX_ABOUT_SPECTROMETER", {{L"IDSX_ABOUT_SPECTROMETER_VERSION", sVersion}});
    case kStdObjectTypeSourceRUDGPSGarmin:
        return Fill(L"IDSX_ABOUT_GPSGARMIN", {{L"IDSX_ABOUT_GPSGARMIN_VERSION", sVersion}});
    case kStdObjectTypeSourceRUDStuntman:
        // A fixed text that takes nothing from the source, so its number does not follow the
        // firmware.
        return L"This is Stuntman (Cartwheel) 0.1";
    case kStdObjectTypeSourceRUDProbebox:
    {
        // The NIDAQ version is known only to the Probebox class, hence the cast here; the simpler
        // cases get by with the base source's version and serial number.
        const auto* pBox = As<ZIDIProbeboxSource>(pSource, __LINE__);
        return pBox == nullptr
                   ? cppstring()
                   : Fill(L"IDSX_ABOUT_PROBEBOX",
                          {{L"IDSX_ABOUT_PROBEBOX_VERSION", sVersion},
                           {L"IDSX_ABOUT_PROBEBOX_NIDAQ_VERSION", pBox->GetNIDAQVersionString()}});
    }
    // A further type of this family needs a case here, or it ends in the default with an empty
    // text; TrekpadText then picks its template.
    case kStdObjectTypeSourceRUDTrekpad:
    case kStdObjectTypeSourceRUDTrekpadMini:
    case kStdObjectTypeSourceRUDTrekpadTwo:
    case kStdObjectTypeSourceRUDTrekpadStream:
        return TrekpadText(pSource);
    default:
        return {};
    }
}
