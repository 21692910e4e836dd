/*
 * Connects a source to its document and to the messages sent to it. Writing wraps the source's
 * settings in an element chosen by type from a table, and reading takes the same settings back tag
 * by tag, except that the port type is dropped. Messages start and stop live readouts, end the
 * identify period and carry column and math-constant changes into the source. A constant change
 * updates the stored analog-output settings first, then either applies them directly or queues
 * them for the collecting handler. Opening a device and identifying its sensors also pass through
 * here.
 */
#include "Collection/ZIDISource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDICollectHandler.h"
#include "Data/GColumn.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GDocument.h"
#include "Objects/SMathConstant.h"
#include "Objects/StBroadcastHold.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int kIdentifyMs = 2000;
constexpr uint32_t kAnalogOutCommandTimeoutMs = 10;
// The four limits go to std::clamp, which needs each minimum to be no greater than its maximum. A
// frequency constant of 200 becomes 166 and one of 0.1 becomes 0.5.
constexpr double kfMinAnalogOutFrequency = 0.5;
constexpr double kfMaxAnalogOutFrequency = 166.0;
constexpr double kfMinAnalogOutVoltage = 0.0;
constexpr double kfMaxAnalogOutVoltage = 4.0;
// The deferred commands of an analog-output change.
constexpr int32_t kDeferredStopSampling = 4;
// The numbers don't give the running order: a change is queued as stop (4), output (6), restart
// (5).
constexpr int32_t kDeferredRestartSampling = 5;
constexpr int32_t kDeferredAnalogOut = 6;

// The table is searched in both directions and the first matching row wins, so the order of rows
// matters whenever a type or a tag occurs twice.
struct SElementTag
{
    EStdObjectType m_eType;
    ETagType m_eTag;
};

// Written by type; the first row of a tag is the type it makes when read.
constexpr SElementTag kElementTags[] = {
    {kStdObjectTypeSourceRUDBenchlink, kTagRUDBenchlinkSource},
    {kStdObjectTypeSourceRUDHopper, kTagRUDHopperSource},
    {kStdObjectTypeSourceRUDElutor, kTagRUDElutorSource},
    {kStdObjectTypeSourceRUDUSBDirectTemp, kTagMBLUSBDirectTempSource},
    {kStdObjectTypeSourceRUDMonocle, kTagRUDMonocleSource},
    {kStdObjectTypeSourceRUDOhausScoutPro, kTagRUDOhausScoutProSource},
    {kStdObjectTypeSourceRUDSpectrometer, kTagRUDOceanOpticsSource},
    {kStdObjectTypeSourceRUDGPSGarmin, kTagMBLGPSGarminSource},
    // The GPS sensor keeps itself under the receiver's element and comes back as a receiver.
    {kStdObjectTypeSourceRUDQGPS, kTagMBLGPSGarminSource},
    {kStdObjectTypeSourceRUDStuntman, kTagRUDStuntmanSource},
    {kStdObjectTypeSourceRUDProbebox, kTagRUDProbeboxSource},
    {kStdObjectTypeSourceRUDTrekpad, kTagRUDTrekpadSource},
    {kStdObjectTypeSourceRUDTrekpadTwo, kTagRUDTrekpadSource},
    {kStdObjectTypeSourceRUDTrekpadMini, kTagRUDTrekpadMiniSource},
    {kStdObjectTypeSourceRUDTrekpadStream, kTagRUDTrekpadMiniSource},
    {kStdObjectTypeSourceRUDTrekpadStream, kTagRUDTrekpadStreamSource},
    {kStdObjectTypeSourceRUDWattsUp, kTagRUDWattsUpSource},
    {kStdObjectTypeSourceRUDBLE, kTagRUDBluetoothSmartSource},
};

// The document constant's value, clamped, when it exists and differs from the current one.
bool ConstantChange(const GDocument* pDocument, const wchar_t* pKey, double fCurrent, double fMin,
                    double fMax, double* pNew)
{
    SMathConstant constant;
    // The order of the tests matters: the document is checked before use, and the constant is
    // compared only once it has been found.
    if (pDocument == nullptr ||
        !pDocument->GetMathConstant(QBXResourceStrings::StringValueForKey(pKey), &constant) ||
        constant.m_fValue == fCurrent)
        return false;
    *pNew = std::clamp(constant.m_fValue, fMin, fMax);
    // Compared again after clamping. With 166 in use and a constant of 200, the first test sees a
    // difference, but the clamped value is 166 again and no change is reported. Without this, each
    // message would resend the same output.
    return *pNew != fCurrent;
}
} // namespace

ETagType ZIDISource::ElementTagForType(EStdObjectType eType)
{
    for (const SElementTag& row : kElementTags)
    {
        if (row.m_eType == eType)
            return row.m_eTag;
    }
    // Doubles as the answer for "no element", on which WriteSourceElement skips the source.
    return kTagStop;
}

EStdObjectType ZIDISource::TypeForElementTag(ETagType eTag)
{
    // Refused before the search, since this tag stands for the absence of an element.
    if (eTag == kTagStop)
        return kStdObjectTypeNone;
    // Several types can share a tag, so the trip is not always reversible: a
    // kStdObjectTypeSourceRUDTrekpadTwo is written under kTagRUDTrekpadSource and read back as
    // kStdObjectTypeSourceRUDTrekpad.
    for (const SElementTag& row : kElementTags)
    {
        if (row.m_eTag == eTag)
            return row.m_eType;
    }
    return kStdObjectTypeNone;
}

// What pData holds depends on the message: a column for kColumnOptionsChanged, a plain number for
// kHeatPulseTimer. Messages not handled here go to the base class.
int64_t ZIDISource::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == kIdentifyTimerFired)
    {
        if (m_pIdentifyTimer)
        {
            m_pIdentifyTimer->OSStopTimer();
            // Releasing the timer is what allows StartIdentifyTimer to begin a new period, as it
            // returns early while one exists.
            m_pIdentifyTimer.reset();
        }
        m_bIdentifying = false;
        return 0;
    }
    switch (eMessage)
    {
    case GMsg::kColumnOptionsChanged:
    {
        auto* pColumn = static_cast<GColumn*>(pData);
        if (pColumn == nullptr || pColumn->m_sMatchTag.find(GColumn::k_sIdentifierEWE) == cppstring::npos)
            return 0;
        const int64_t nColumn = GTextUtils::CPPStringToLong(pColumn->m_sMatchTag.substr(
            std::min<std::size_t>(GColumn::k_sIdentifierEWE.size(), pColumn->m_sMatchTag.size())));
        ZIDIBrain* pManager = DevUZABrain(false);
        GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
        // Tags count columns from one and the record from zero: with four columns, 1 to 4 pass and
        // become 0 to 3. The test for zero or less precedes the cast, which would turn a negative
        // number into a huge one.
        if (pRecord == nullptr || nColumn <= 0 || static_cast<uint64_t>(nColumn) > pRecord->m_nNumEWEColumns)
            return 0;
        pRecord->SetEWEColumnHeader(
            static_cast<unsigned long>(nColumn - 1),
            SColumnHeader{pColumn->GetName(), pColumn->GetShortName(), pColumn->GetUnits()});
        return 0;
    }
    case GMsg::kResumeLiveReadouts:
        RUDStartLiveReadouts();
        return 0;
    case GMsg::kFirmwareUpdateFinished:
        FinishFirmwareUpdate();
        return 0;
    case GMsg::kHeatPulseTimer:
        // The number travels in the pointer itself, so pData must not be dereferenced, and a null
        // pointer simply means 0.
        OnTurnHeatOff(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(pData)));
        return 0;
    case GMsg::kPauseLiveReadouts:
        RUDStopLiveReadouts();
        return 0;
    case GMsg::kMathConstantsChanged:
    {
        if (!m_AnalogOut.m_bCreateConstants)
            return 0;
        const GDocument* pDocument = GDocument::GetCurrentDocument();
        // Changes are gathered in a copy, which keeps the fields that have no constant, and are
        // stored together once both checks are done.
        SAnalogOut changed = m_AnalogOut;
        // Frequency and amplitude are checked in separate statements. Joined by ||, a changed
        // frequency would keep the amplitude from being looked at.
        const bool bFrequency =
            ConstantChange(pDocument, L"IDSX_FREQUENCY_CONSTANT", m_AnalogOut.m_fFrequency,
                           kfMinAnalogOutFrequency, kfMaxAnalogOutFrequency, &changed.m_fFrequency);
        const bool bAmplitude =
            ConstantChange(pDocument, L"IDSX_AMPLITUDE_CONSTANT", m_AnalogOut.m_fAmplitude,
                           kfMinAnalogOutVoltage, kfMaxAnalogOutVoltage, &changed.m_fAmplitude);
        if (!bFrequency && !bAmplitude)
            return 0;
        m_AnalogOut = changed;
        // With waveform 0 nothing is sent, but the new values are already stored for a later
        // output.
        if (m_AnalogOut.m_nWaveform == 0)
            return 0;
        // During collection the change goes through the handler's queue, to be applied by its
        // worker. Outside collection, or with no handler beyond the built-in ones, it is applied
        // at once on this thread.
        ZIDICollectHandler* pHandler = RUDIsCollecting() ? RUDGetFirstNonBuiltinCollectHandlerPtr() : nullptr;
        if (pHandler == nullptr)
        {
            DoAnalogOut();
            return 0;
        }
        const bool bRestart = pHandler->IsNeedRestartOnAnalogOutChange();
        SDeferredCommand command;
        command.m_nTimeoutMs = kAnalogOutCommandTimeoutMs;
        // Some handlers can't change the output while sampling. For them the output command is
        // enclosed between a stop and a restart, so the three must be queued in this order.
        if (bRestart)
        {
            command.m_nKind = kDeferredStopSampling;
            pHandler->AddDeferredCommand(command);
        }
        // The worker applies the settings just stored, which the queue hands over with the command.
        command.m_nKind = kDeferredAnalogOut;
        pHandler->AddDeferredCommand(command);
        if (bRestart)
        {
            command.m_nKind = kDeferredRestartSampling;
            // Only the restart carries a value: the handler's real interval, so that sampling
            // resumes at the rate it had.
            command.m_fValue = pHandler->GetRealDeltaT();
            pHandler->AddDeferredCommand(command);
        }
        return 0;
    }
    default:
        return GDeviceIOSource::Message(eMessage, pData);
    }
}

// A call while the timer exists is ignored and does not lengthen the period. The flag is set
// before the timer starts, so the reset on firing can't be overwritten by it.
void ZIDISource::StartIdentifyTimer()
{
    if (m_pIdentifyTimer)
        return;
    m_bIdentifying = true;
    m_pIdentifyTimer = std::make_unique<GQBXTimer>();
    m_pIdentifyTimer->Initialize(kIdentifyMs, this, kIdentifyTimerFired, nullptr);
    m_pIdentifyTimer->OSStartTimer();
}

// The remote-data check depends on the state after opening, not on the result code, which is
// returned unchanged.
int64_t ZIDISource::OpenDevice(GPortRef* pPortRef)
{
    const int64_t nResult = GDeviceIOSource::OpenDevice(pPortRef);
    if (m_PortRef.m_ePortType != kPortTypeNone && IsDeviceOpen())
        CheckRemoteDataAvailable();
    return nResult;
}

// Sets up collection from sensor defaults only for a source with a fixed sensor, in a document
// with automatic setup enabled, and when the record is in full-spectrum mode. Otherwise nothing
// changes.
void ZIDISource::AddOfflineSensors()
{
    if (IsUserChooseSensorOK())
        return;
    ZIDIBrain* pManager = DevUZABrain(false);
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    if (pManager == nullptr || pDocument == nullptr || !pDocument->IsAutomaticEnabled())
        return;
    const GCollectionRecord* pRecord = pManager->GetCollectionRecord(false);
    if (pRecord != nullptr && pRecord->m_eUserCollectMode == kUserCollectModeFullSpectrum)
        pManager->SetUpCollectionUsingSensorDefaults();
}

// A failed query leaves the record as it was. Once the channel answers, the old sensor name is
// cleared, so an ID with no matching sensor leaves the name empty. The ID value is stored only on
// a match.
void ZIDISource::AutoIDOneChannel(ZUZEChannelSensor* pRecord)
{
    if (pRecord == nullptr)
        return;
    int32_t nAutoID = -1;
    if (!QueryChannelForID(pRecord->m_nChannel, &nAutoID))
        return;
    pRecord->m_sSensorIDName.clear();
    ZUZESensorRecord sensor;
    if (ZIDISensorMap::FindSensorRecordByAutoID(
            nAutoID, IsChannelIndexDigital(static_cast<unsigned long>(pRecord->m_nChannel)), &sensor))
    {
        pRecord->m_sSensorIDName = sensor.IDName;
        pRecord->m_nAutoIDValue = nAutoID;
    }
}

// Base-class content comes first, then this class's own elements. Each tag written here has its
// case in ProcessTag, so a new setting needs both.
void ZIDISource::WriteToVODEStream(std::wostream* pOut)
{
    GUtils::AssertPreamble(pOut != nullptr, __FILE__, __func__, __LINE__, L"No stream");
    if (pOut == nullptr)
        return;
    GStdObject::WriteToVODEStream(pOut);
    cppstring sPort;
    m_PortRef.EncodeToString(&sPort);
    GFileIO::WriteValueElement(pOut, kTagRUDPortRef, sPort);
    GFileIO::WriteValueElement(pOut, kTagRUDAnalogOutWaveForm, m_AnalogOut.m_nWaveform);
    GFileIO::WriteValueElement(pOut, kTagRUDAnalogOutFrequency, m_AnalogOut.m_fFrequency);
    GFileIO::WriteValueElement(pOut, kTagRUDAnalogOutAmplitude, m_AnalogOut.m_fAmplitude);
    GFileIO::WriteValueElement(pOut, kTagRUDAnalogOutCreateConstant, m_AnalogOut.m_bCreateConstants ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagRUDSerialNumber, m_sSerialNumber);
}

void ZIDISource::WriteSourceElement(std::wostream* pOut)
{
    const ETagType eTag = ElementTagForType(m_eStdType);
    GUtils::AssertPreamble(pOut != nullptr, __FILE__, __func__, __LINE__, L"No stream");
    if (pOut == nullptr)
        return;
    // Calculators and the other kinds without an element of their own are not kept.
    if (eTag == kTagStop)
    {
        GUtils::Trace(L"No document element for " + GetDescription(false), __FILE__, __func__, __LINE__);
        return;
    }
    GFileIO::WriteStartTag(pOut, eTag, true);
    WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, eTag, true);
}

bool ZIDISource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Lives until the method returns, so it also spans the base class's handling of tags not
    // listed here.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagRUDAnalogOutWaveForm:
        m_AnalogOut.m_nWaveform =
            static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagRUDAnalogOutFrequency:
        m_AnalogOut.m_fFrequency = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagRUDAnalogOutAmplitude:
        m_AnalogOut.m_fAmplitude = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagRUDAnalogOutCreateConstant:
        // Matches the 1 or 0 written on saving; other numbers read as off.
        m_AnalogOut.m_bCreateConstants = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    case kTagRUDSerialNumber:
        m_sSerialNumber = GTextUtils::ReplaceCharacterEscapesWithCharacters(reader.GetTagContent(eTag));
        return true;
    case kTagRUDPortRef:
    {
        GPortRef port;
        port.DecodeFromString(GTextUtils::ReplaceCharacterEscapesWithCharacters(reader.GetTagContent(eTag)));
        // The saved type is dropped while the rest of the reference is kept, so a source just read
        // counts as unconnected. RUDIsCollecting, for one, returns false until a port type is set
        // again. Clearing it on the local copy means m_PortRef never holds the saved type.
        port.m_ePortType = kPortTypeNone;
        m_PortRef = port;
        return true;
    }
    default:
        return GDeviceIOSource::ProcessTag(reader, eTag);
    }
}
