/*
 * Sets up a sensor object, answers what kind of sensor it is, and keeps its links to a source, a
 * calibration and data columns. Sources and columns are held as object IDs and looked up on use,
 * so a renumbering message has to be carried into the stored IDs. The kind queries compare the
 * catalogue record's ID name or fields, and the rate, trigger and live-readout answers build on
 * them. The calibration object holds its own record, so column name and live-readout changes are
 * written there and do nothing while no calibration is set.
 */
#include "Sensors/ZIDISensor.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SStdIDPair.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Formula/GTreeNode.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <string_view>

ZIDISensor::ZIDISensor() : GStdObject(kStdObjectTypeSensor, nullptr)
{
    InitZIDISensor();
}

ZIDISensor::ZIDISensor(const ZUZESensorRecord& record, uint64_t nSourceID, uint64_t nChannelIndex,
                       const ZUZECalibrationRecord& initialCalibration)
    : GStdObject(kStdObjectTypeSensor, nullptr)
{
    // Must come first: it clears the source, channel and calibration that the lines below fill in.
    InitZIDISensor();
    m_SensorRecord = record;
    // Repeats a step of InitZIDISensor, which ran while m_SensorRecord was still
    // default-constructed and so took that record's index instead of this one's.
    SetCurrentConversionIndex(record.CurrentConversionIndex);
    // No calibration exists yet, so this just stores the ID; the calibration chosen below then
    // finds the source already set.
    SetSourceID(nSourceID);
    m_nChannelIndex = nChannelIndex;
    m_eCalibrationStorage = initialCalibration.StorageType;
    ChangeToBestMatchingCalibration(initialCalibration, false);
    InitChangeUnitsExtraParameters();
}

ZIDISensor::~ZIDISensor() = default;

// Leaves m_SensorRecord as it is and takes the selected conversion from it at the end, so a caller
// that replaces the record afterwards must set the conversion index again.
void ZIDISensor::InitZIDISensor()
{
    // Assigned directly, because SetSourceID would rebuild a calibration that is dropped two lines
    // below.
    m_nSourceID = 0;
    m_nChannelIndex = ~uint64_t(0);
    m_pCalibration.reset();
    m_eCalibrationStorage = kCalibrationStorageUnsaved;
    m_nAutoIDValue = 0;
    m_bManualSetup = false;
    SetReverse(false);
    SetZeroOffset(0.0);
    m_bResetOnCollect = true;
    m_bX4Mode = false;
    m_bIsTrigger = false;
    m_bZeroDefault = false;
    m_vColumnMatches.clear();
    m_sPhotogateUnits = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_METERS");
    m_fWavelength = -1.0;
    m_fWavelengthEnd = -1.0;
    SetBypassCalibration(false);
    m_bMDUnderSample = false;
    SetZeroAtNextReading(false);
    SetZeroAtCollectionOffset(0.0);
    m_vConversionParameters.clear();
    std::fill(std::begin(m_DDSMemory), std::end(m_DDSMemory), uint8_t(0));
    m_DDSRecord = GSensorDDSRec{};
    m_bDDSValid = false;
    m_bUseDDSUnits = false;
    m_bAdoptDDSCalibration = false;
    m_sChannelSpecID.clear();
    SetCurrentConversionIndex(m_SensorRecord.CurrentConversionIndex);
}

// Stores the new ID before rebuilding, so that a calibration which asks this sensor for its source
// gets the new one. Coefficients edited in place survive, as they are part of the copied record; a
// calibration map already built does not. m_pCalibration is null for a moment, so no reading may
// be under way.
void ZIDISensor::SetSourceID(uint64_t nSourceID)
{
    m_nSourceID = nSourceID;
    if (m_pCalibration)
    {
        // A copy, not a reference: GetCalibrationRecord returns a member of the object that the
        // next line destroys.
        const ZUZECalibrationRecord record = m_pCalibration->GetCalibrationRecord();
        m_pCalibration.reset();
        m_pCalibration.reset(ZIDIDataCalibration::CreateCalibration(record, this));
    }
}

// Null for ID 0 and also when the ID belongs to an object that is not a ZIDISource, so callers
// must check.
ZIDISource* ZIDISensor::GetSource() const
{
    return m_nSourceID == 0 ? nullptr : dynamic_cast<ZIDISource*>(GetStdObjectPtr(m_nSourceID));
}

const GStdObject* ZIDISensor::FirstColumn() const
{
    if (m_vColumnMatches.empty())
        return nullptr;
    return dynamic_cast<const GColumn*>(GetStdObjectPtr(m_vColumnMatches.front().m_nColumnID));
}

int64_t ZIDISensor::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kNameChanged)
    {
        // pData is a void pointer, so the sender must have passed exactly a GStdObject pointer; a
        // pointer to a derived type could be misread here.
        const auto* pObject = static_cast<const GStdObject*>(pData);
        const uint64_t nFirstID = m_vColumnMatches.empty() ? 0 : m_vColumnMatches.front().m_nColumnID;
        // Renaming a second or later column leaves the calibration's column name alone.
        if (pObject != nullptr && pObject->GetID() == nFirstID && m_pCalibration)
        {
            if (const auto* pData2 = dynamic_cast<const GQBXData*>(pObject))
                m_pCalibration->GetCalibrationRecord().ColumnName = pData2->GetName();
        }
        return 0;
    }
    if (eMessage == GMsg::kReplaceOldID)
    {
        // The base class handles the message first and its result is what the sender gets; the
        // sensor's own references follow.
        const int64_t nResult = GStdObject::Message(eMessage, pData);
        ChangeOldIDToNewID(static_cast<const SStdIDPair*>(pData));
        return nResult;
    }
    return GStdObject::Message(eMessage, pData);
}

// Match tags stay as they are; only IDs change. If the source was renumbered, SetSourceID also
// rebuilds the calibration. For a pair 12 to 40, a sensor on source 12 ends on source 40 with a
// new calibration object made from the same record.
void ZIDISensor::ChangeOldIDToNewID(const SStdIDPair* pPair)
{
    if (pPair == nullptr)
        return;
    for (SColumnMatch& match : m_vColumnMatches)
    {
        if (match.m_nColumnID == pPair->m_nOldID)
            match.m_nColumnID = pPair->m_nNewID;
    }
    if (m_nSourceID == pPair->m_nOldID)
        SetSourceID(pPair->m_nNewID);
    // Read after the loop, so a first column that was itself renumbered is looked up by its new
    // ID. The pair is passed on to this column alone, not to the others.
    const uint64_t nFirstID = m_vColumnMatches.empty() ? 0 : m_vColumnMatches.front().m_nColumnID;
    if (auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nFirstID)))
        pColumn->ChangeOldIDToNewID(pPair);
}

void ZIDISensor::DebugTrace()
{
    std::wostringstream out;
    // The cast shortens the 64-bit index, so an unset channel is traced as 4294967295.
    out << L"        Sensor ChannelIndex: " << static_cast<uint32_t>(m_nChannelIndex) << L" Name: "
        << m_SensorRecord.IDName << L" SourceID " << m_nSourceID << (m_bIsTrigger ? L" (Trigger)" : L"")
        << kOSNewlineChar << L"        ColumnMatches: ";
    for (const SColumnMatch& match : m_vColumnMatches)
        out << L"Column ID: " << match.m_nColumnID << L" MatchTag: " << match.m_sMatchTag << kOSNewlineChar;
    GUtils::Trace(out.str(), nullptr, nullptr, -1);
}

namespace
{
// The names as views made at compile time, so that most names are told apart by length alone: the
// toolbar and the collection tick ask these of every sensor, every 5 ms.
template <std::size_t N> using IDNames = std::array<std::wstring_view, N>;

template <std::size_t N> bool IDNameIsOneOf(const cppstring& sIDName, const IDNames<N>& names)
{
    const std::wstring_view sName(sIDName);
    return std::any_of(names.begin(), names.end(), [sName](std::wstring_view name) { return sName == name; });
}

constexpr IDNames<2> kPhotogateIDNames{ZIDICommon::k_sPhotogateSensorIDName,
                                       ZIDICommon::k_sQPLPhotogateSensorIDName};
// IsSpectrometer is true for a name in this list or the next one, so adding a name to either also
// moves that sensor to the spectrometer rules for live readouts.
constexpr IDNames<7> kFullSpectrumIDNames{
    ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, ZIDICommon::k_sSpectrometerTransFullSpectrumIDName,
    ZIDICommon::k_sSpectrometerIntFullSpectrumIDName, ZIDICommon::k_sSpectrometerFL1FullSpectrumIDName,
    ZIDICommon::k_sSpectrometerFL2FullSpectrumIDName, ZIDICommon::k_sSpectrometerFLFullSpectrumIDName,
    ZIDICommon::k_sSpectrometerRawFullSpectrumIDName};
constexpr IDNames<7> kWavelengthIDNames{
    ZIDICommon::k_sSpectrometerAbsWavelengthIDName, ZIDICommon::k_sSpectrometerTransWavelengthIDName,
    ZIDICommon::k_sSpectrometerIntWavelengthIDName, ZIDICommon::k_sSpectrometerFL1WavelengthIDName,
    ZIDICommon::k_sSpectrometerFL2WavelengthIDName, ZIDICommon::k_sSpectrometerFLWavelengthIDName,
    ZIDICommon::k_sSpectrometerRawWavelengthIDName};
constexpr IDNames<2> kMotionDetectorIDNames{ZIDICommon::k_sMotionDetectorIDName,
                                            ZIDICommon::k_sUSBMotionDetectorIDName};

// A tunable of the strings files, truncated to a whole number.
bool IsTunableOn(const wchar_t* pKey)
{
    // Truncation is toward zero: 0.9 counts as off, while 1 and -1.5 count as on.
    return static_cast<int64_t>(QBXResourceStrings::GetRealFromStringsFile(pKey, 0.0)) != 0;
}

constexpr int32_t kDigitalDirectionOutput = 2;

// An interval of 0.05 gives 20, and zero of either sign gives positive infinity. A NaN interval
// fails the comparison and gives NaN, as a negative one does.
double RateOf(double fDelta)
{
    if (fDelta >= 0.0)
        return fDelta == 0.0 ? std::numeric_limits<double>::infinity() : 1.0 / fDelta;
    return std::numeric_limits<double>::quiet_NaN();
}
} // namespace

// False for the USB motion detector, which has its own ID name; code that means both must use
// kMotionDetectorIDNames.
bool ZIDISensor::IsMotionDetector() const
{
    return m_SensorRecord.IDName == ZIDICommon::k_sMotionDetectorIDName;
}

bool ZIDISensor::IsHeatPulser() const
{
    return m_SensorRecord.IDName == ZIDICommon::k_sHeatPulserSensorIDName;
}

bool ZIDISensor::IsDropCounter() const
{
    return m_SensorRecord.IDName == ZIDICommon::k_sDropCounterIDName;
}

bool ZIDISensor::IsPhotogate() const
{
    return IDNameIsOneOf(m_SensorRecord.IDName, kPhotogateIDNames);
}

bool ZIDISensor::IsEncoderCart() const
{
    return m_SensorRecord.IDName == ZIDICommon::k_sEncoderCartSensorIDName;
}

bool ZIDISensor::IsSpectrometerFull() const
{
    return IDNameIsOneOf(m_SensorRecord.IDName, kFullSpectrumIDNames);
}

bool ZIDISensor::IsSpectrometerWave() const
{
    return IDNameIsOneOf(m_SensorRecord.IDName, kWavelengthIDNames);
}

bool ZIDISensor::IsSpectrometer() const
{
    return IsSpectrometerFull() || IsSpectrometerWave();
}

bool ZIDISensor::IsDigitalNonMDInput() const
{
    return m_SensorRecord.ChannelKind == 1 && m_SensorRecord.DigitalDirection != kDigitalDirectionOutput &&
           !IsMotionDetector() && !IsHeatPulser();
}

bool ZIDISensor::IsTriggerable() const
{
    // Both motion detectors, the older family's and the USB one with an ID name of its own.
    return m_SensorRecord.ChannelKind == 0 || IDNameIsOneOf(m_SensorRecord.IDName, kMotionDetectorIDNames) ||
           m_SensorRecord.ProbeType == kProbeTypeDigitalCount || m_SensorRecord.ProbeType == kProbeTypeRotary;
}

bool ZIDISensor::IsInputSensor() const
{
    return m_SensorRecord.DigitalDirection != kDigitalDirectionOutput;
}

double ZIDISensor::GetDefaultRate() const
{
    return RateOf(m_SensorRecord.Delta);
}

double ZIDISensor::GetFastestRate() const
{
    // MaxDelta is the interval behind the fastest rate, so a smaller value means a higher rate:
    // 0.001 gives 1000.
    return RateOf(m_SensorRecord.MaxDelta);
}

// Without auto-IDs the value is 0. A single one is always BaseID. With several, the current
// calibration's IDValue decides, and BaseID stands in until there is a calibration. m_nAutoIDValue
// is not consulted.
int32_t ZIDISensor::GetCurrentAutoIDValue() const
{
    if (m_SensorRecord.NumAutoIDs < 1)
        return 0;
    if (m_SensorRecord.NumAutoIDs == 1 || !m_pCalibration)
        return m_SensorRecord.BaseID;
    return m_pCalibration->GetCalibrationRecord().IDValue;
}

bool ZIDISensor::IsDisplayLiveReadouts() const
{
    // Comes first because spectrometers follow the tunables and the collection mode; their
    // calibration's LiveReadouts flag is not looked at.
    if (IsSpectrometer())
        return IsDisplaySpecLiveReadouts();
    if (m_SensorRecord.DigitalDirection == kDigitalDirectionOutput || !m_pCalibration)
        return false;
    if (m_pCalibration->GetCalibrationRecord().LiveReadouts)
        return true;
    // The application object is tested first so that the preferences are not read while there is
    // none. The preference can switch readouts on for motion detectors, but never off where the
    // calibration's flag is set.
    const bool bMDReadouts = GApplicationServices::Get().GetApplicationObject() != nullptr &&
                             GetAppPrefs()->m_bEnableMDLiveReadouts;
    return bMDReadouts && IDNameIsOneOf(m_SensorRecord.IDName, kMotionDetectorIDNames);
}

bool ZIDISensor::DefaultSpecSensorLiveReadouts()
{
    return IsTunableOn(L"IDSX_SPECTROMETER_LIVEREADOUTS_ALL_MODES");
}

bool ZIDISensor::IsDisplaySpecLiveReadouts() const
{
    const ZIDIBrain* pBrain = DevUZABrain(false);
    const GCollectionRecord* pRecord = pBrain != nullptr ? pBrain->GetCollectionRecord(false) : nullptr;
    // Without a brain or a collection record the mode counts as time based. With the all-modes
    // tunable at 0 and the other at 1, readouts therefore show then, and hide in full-spectrum
    // mode.
    const EUserCollectMode eMode =
        pRecord != nullptr ? pRecord->m_eUserCollectMode : kUserCollectModeTimeBased;
    return DefaultSpecSensorLiveReadouts() ||
           (IsTunableOn(L"IDSX_SPECTROMETER_LIVEREADOUTS_NONSPECTRUM_MODES") &&
            eMode != kUserCollectModeFullSpectrum);
}

// Written to the current calibration's own record, so the setting survives a change of source but
// belongs to that calibration.
void ZIDISensor::SetLiveReadouts(bool bLiveReadouts)
{
    if (m_pCalibration)
        m_pCalibration->GetCalibrationRecord().LiveReadouts = bLiveReadouts;
}

std::vector<uint64_t> ZIDISensor::GetSensorColumnIDs() const
{
    std::vector<uint64_t> vIDs;
    vIDs.reserve(m_vColumnMatches.size());
    for (const SColumnMatch& match : m_vColumnMatches)
        vIDs.push_back(match.m_nColumnID);
    return vIDs;
}

bool ZIDISensor::IsSensorColumnID(uint64_t nColumnID) const
{
    return std::any_of(m_vColumnMatches.begin(), m_vColumnMatches.end(),
                       [nColumnID](const SColumnMatch& match) { return match.m_nColumnID == nColumnID; });
}

// Removes every match with this ID, whatever its tag. If the first one goes, the next in order
// becomes the sensor's own column.
void ZIDISensor::RemoveSensorColumn(uint64_t nColumnID)
{
    std::erase_if(m_vColumnMatches,
                  [nColumnID](const SColumnMatch& match) { return match.m_nColumnID == nColumnID; });
}

// An ID that names no column is asserted and skipped, so the list may end up shorter than the
// argument. Repeated IDs are kept, unlike in SetColumnMatchVector.
void ZIDISensor::SetSensorColumnIDs(const std::vector<uint64_t>& vColumnIDs)
{
    m_vColumnMatches.clear();
    for (uint64_t nID : vColumnIDs)
    {
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        GUtils::AssertPreamble(pColumn != nullptr, __FILE__, "SetSensorColumnIDs", __LINE__, cppstring());
        if (pColumn != nullptr)
            m_vColumnMatches.push_back(SColumnMatch{nID, pColumn->m_sMatchTag});
    }
}

// The argument must not be m_vColumnMatches itself, which is emptied before the argument is read.
void ZIDISensor::SetColumnMatchVector(const std::vector<SColumnMatch>& vMatches)
{
    m_vColumnMatches.clear();
    for (const SColumnMatch& match : vMatches)
        AddColumnMatch(match);
}

// Equal means the same ID and the same tag: 7 with tag A and 7 with tag B are both kept.
void ZIDISensor::AddColumnMatch(const SColumnMatch& match)
{
    if (std::find(m_vColumnMatches.begin(), m_vColumnMatches.end(), match) == m_vColumnMatches.end())
        m_vColumnMatches.push_back(match);
}

bool ZIDISensor::RequiresDDSMarshalling() const
{
    const EStdObjectType eType = GetStdObjectType(m_nSourceID);
    // Relies on the order of the enumeration: the types from RUDHopper to RUDMonocle, both
    // included, must stay contiguous, and any type placed between them is treated as needing no
    // marshalling.
    return eType < kStdObjectTypeSourceRUDHopper || eType > kStdObjectTypeSourceRUDMonocle;
}
