// Connecting a sensor of one catalogue kind to a channel of a device source, replacing or keeping the
// sensor already there.
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/GAcquisitionPages.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Graphs/Types/SCollectionLengthChange.h"
#include "Graphs/Types/SSensorRangeChange.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <memory>

namespace
{
// Auto-ID values from here on belong to smart sensors, whose range switch the manager follows.
constexpr int32_t kMinimumDDSSensorID = 20;

// Both the text and the placeholder are resource keys, looked up here; only sValue is inserted as
// given.
cppstring Replaced(const wchar_t* pText, const wchar_t* pPlaceholder, const cppstring& sValue)
{
    return GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(pText),
                                     QBXResourceStrings::StringValueForKey(pPlaceholder), sValue);
}

// Takes a text that is already looked up, so calls can be chained to fill several placeholders one
// after the other.
cppstring ReplacedIn(const cppstring& sText, const wchar_t* pPlaceholder, const cppstring& sValue)
{
    return GTextUtils::StringReplace(sText, QBXResourceStrings::StringValueForKey(pPlaceholder), sValue);
}

bool IsHandheldSource(EStdObjectType eType)
{
    return eType == kStdObjectTypeSourceRUDTrekpad || eType == kStdObjectTypeSourceRUDTrekpadMini ||
           eType == kStdObjectTypeSourceRUDTrekpadTwo || eType == kStdObjectTypeSourceRUDTrekpadStream;
}

// The channel read again; the requested value stays when the device cannot be read.
int32_t ReadChannelAgain(ZIDISource& source, uint64_t nChannelIndex, int32_t nFallback)
{
    ZUZEChannelSensor entry;
    entry.m_nChannel = nChannelIndex;
    entry.m_nAutoIDValue = nFallback;
    source.AutoIDOneChannel(&entry);
    return entry.m_nAutoIDValue;
}
} // namespace

bool ZIDIBrain::ConnectSensorToChannel(const ZUZEChannelSetup& setup, bool bKeepColumns)
{
    return ConnectSensorToChannel(setup.m_nSourceID, setup.m_nChannelIndex, setup.m_sSensorIDName,
                                  setup.m_nAutoIDValue, bKeepColumns);
}

// Holds the user in a message box until the channel reads empty or Cancel is chosen. The sensor is
// not connected in either case; ConnectSensorToChannel refuses it afterwards.
void ZIDIBrain::WarnUnsupportedSensor(ZIDISource& source, uint64_t nChannelIndex, const cppstring& sIDName)
{
    cppstring sText = Replaced(L"IDSX_SENSOR_NOT_SUPPORTED", L"IDSX_SENSOR_NOT_SUPPORTED_SENSOR",
                               ZIDISensorMap::GetLocalNameForIDName(sIDName));
    sText = ReplacedIn(sText, L"IDSX_SENSOR_NOT_SUPPORTED_SOURCE", source.GetDescription(false));
    // Noted before the box opens, so that another attempt on the same channel is refused without
    // asking again. Just one channel is remembered: a warning for a second channel replaces the
    // first.
    m_nLastUnsupportedSourceID = source.GetID();
    m_nLastUnsupportedChannel = nChannelIndex;
    // A channel that keeps reporting the sensor would hold the program here for good: Cancel ends the
    // asking as well as unplugging does.
    const std::vector<cppstring> vButtons = {QBXResourceStrings::StringValueForKey(L"IDSX_OK"),
                                             QBXResourceStrings::StringValueForKey(L"IDSX_CANCEL")};
    for (;;)
    {
        // The answer is the index into vButtons, so 0 is OK and 1 is Cancel.
        if (GUtils::CustomMessageBox(cppstring(), sText, &vButtons, 0) == 1)
            return;
        std::vector<ZUZEChannelSensor> vSensors;
        source.AutoIDAllChannels(&vSensors, true);
        // A sensor name of any kind on the channel counts as still there, so exchanging the sensor
        // for another one without an empty reading in between keeps the question open.
        const bool bStillThere =
            std::any_of(vSensors.begin(), vSensors.end(),
                        [nChannelIndex](const ZUZEChannelSensor& entry)
                        { return entry.m_nChannel == nChannelIndex && !entry.m_sSensorIDName.empty(); });
        if (!bStillThere)
            return;
    }
}

// Settles which range holds when the sensor reports another one than the program uses. Returning
// nCurrent with *pbReplace false keeps the connected sensor; *pbReplace true tells the caller to
// build a new sensor with the returned ID.
int32_t ZIDIBrain::AskAboutRangeConflict(ZIDISource& source, uint64_t nChannelIndex, ZIDISensor& sensor,
                                         int32_t nRequested, int32_t nCurrent, bool* pbReplace)
{
    *pbReplace = false;
    ZUZESensorRecord record;
    const bool bRecord = ZIDISensorMap::FindSensorRecordByIDName(sensor.m_SensorRecord.IDName, &record);
    GUtils::AssertPreamble(bRecord, "Source/ZIDIBrain", "ConnectSensorToChannel", 3169,
                           L"No catalogue record");
    // Range IDs of one sensor count up from BaseID, so the difference is the index of the switch
    // label. With a BaseID of 20, a requested 21 gives label 1 and a current 20 gives label 0.
    const int64_t nNew = static_cast<int64_t>(nRequested) - record.BaseID;
    const int64_t nOld = static_cast<int64_t>(nCurrent) - record.BaseID;
    const auto nLabels = static_cast<int64_t>(record.SwitchLabels.size());
    GUtils::AssertPreamble(nNew >= 0 && nNew < nLabels, "Source/ZIDIBrain", "ConnectSensorToChannel", 3171,
                           L"No switch label for the new value");
    GUtils::AssertPreamble(nOld >= 0 && nOld < nLabels, "Source/ZIDIBrain", "ConnectSensorToChannel", 3172,
                           L"No switch label for the old value");
    // Without a label for both ranges the question cannot be worded, so the range in use is kept
    // and no box appears.
    if (!bRecord || nNew < 0 || nNew >= nLabels || nOld < 0 || nOld >= nLabels)
        return nCurrent;
    const cppstring sNewRange = L"\"" + record.SwitchLabels[static_cast<std::size_t>(nNew)] + L"\"";
    const cppstring sOldRange = L"\"" + record.SwitchLabels[static_cast<std::size_t>(nOld)] + L"\"";
    cppstring sPlace = source.GetDescription(false);
    const cppstring sChannel = source.GetFullChannelName(nChannelIndex);
    // The channel is worked into the place text only if it has a name; otherwise the source's
    // description stands alone.
    if (!sChannel.empty())
        sPlace = ReplacedIn(Replaced(L"IDSX_CHANNEL_SOURCE", L"IDSX_CHANNEL_SOURCE_CHANNEL", sChannel),
                            L"IDSX_CHANNEL_SOURCE_SOURCE", sPlace);
    cppstring sText =
        Replaced(L"IDSX_SENSOR_RANGE_CONFLICT", L"IDSX_SENSOR_RANGE_SENSOR_SUB", record.LocalName);
    sText = ReplacedIn(sText, L"IDSX_SENSOR_RANGE_SOURCE_SUB", sPlace);
    sText = ReplacedIn(sText, L"IDSX_SENSOR_RANGE_NEWRANGE_SUB", sNewRange);
    sText = ReplacedIn(sText, L"IDSX_SENSOR_RANGE_OLDRANGE_SUB", sOldRange);
    const std::vector<cppstring> vButtons = {
        QBXResourceStrings::StringValueForKey(L"IDSX_OK"),
        QBXResourceStrings::StringValueForKey(L"IDSX_USE_SENSOR_SETTING")};
    // Button 1 accepts the sensor's setting. Button 0 means the switch is to be set back on the
    // sensor, so the channel is read again and the question returns until the reading equals
    // nCurrent.
    for (;;)
    {
        const int32_t nAnswer = GUtils::CustomMessageBox(
            QBXResourceStrings::StringValueForKey(L"IDSX_CHANGE_SENSOR_SETTING"), sText, &vButtons, 0);
        if (nAnswer == 1)
        {
            // The switch may have been moved while the box was open, so the ID is read afresh. The
            // value returned can therefore differ from both ranges named in the text.
            const int32_t nRead = ReadChannelAgain(source, nChannelIndex, nRequested);
            ZUZECalibrationRecord oldCal;
            ZUZECalibrationRecord newCal;
            sensor.GetCurrentCalibrationRecord(&oldCal);
            GDataSet* pLatest = GetLatestDataSetPtr();
            const uint64_t nColumnID = GetDataObjectIDByChannelIndex(source.GetID(), sensor.m_nChannelIndex);
            GColumn* pColumn = pLatest != nullptr ? pLatest->GetColumn(nColumnID) : nullptr;
            if (ZIDICommon::GetCalibrationRecordByAutoID(record, &newCal, nRead, &oldCal.Units, ~uint64_t(0),
                                                         -1) &&
                pColumn != nullptr)
            {
                // Sent while the old sensor still owns the column, because the caller removes it
                // after this method returns. Listeners get the old and the new limits together.
                SSensorRangeChange change{oldCal.YMin, oldCal.YMax, newCal.YMin, newCal.YMax, nColumnID};
                pColumn->Broadcast(GMsg::kSensorRangeChanged, &change);
            }
            *pbReplace = true;
            return nRead;
        }
        if (ReadChannelAgain(source, nChannelIndex, nRequested) == nCurrent)
            return nCurrent;
    }
}

// Returns true when a sensor of this kind sits in the channel at the end, be it the one already
// there or a new one. Both routes end in FinishSensorInChannel. Nothing is connected during a
// collection, with an empty name, or if the source is unknown, does not support the sensor or
// reports a conflict.
bool ZIDIBrain::ConnectSensorToChannel(uint64_t nSourceID, uint64_t nChannelIndex, const cppstring& sIDName,
                                       int32_t nAutoID, bool bKeepColumns)
{
    if (m_bCollecting || sIDName.empty())
        return false;
    ZIDISource* pSource = GetSourceByID(nSourceID, true);
    if (pSource == nullptr)
        return false;
    bool bAccepted = false;
    // A conflict with the sensors on other channels is refused silently, whereas an unsupported
    // sensor brings up a warning unless this channel was the last one warned about.
    if (ZIDISensorMap::IsSourceSupported(sIDName, pSource->m_eStdType))
        bAccepted = !pSource->IsConflictingSensors(nChannelIndex, sIDName);
    else if (m_nLastUnsupportedSourceID != nSourceID || m_nLastUnsupportedChannel != nChannelIndex)
        WarnUnsupportedSensor(*pSource, nChannelIndex, sIDName);
    ZUZESensorRecord record;
    ZIDISensorMap::FindSensorRecordByIDName(sIDName, &record);
    // Works on the local copy of the catalogue record, and this filtered copy is what the new
    // sensor is built from.
    pSource->FilterConversions(&record);
    if (!bAccepted)
        return false;

    GDocument* pDocument = GDocument::GetCurrentDocument();
    // Remembered before anything changes and put back by FinishSensorInChannel, so that connecting
    // a sensor does not by itself mark the document as changed.
    const bool bWasDirty = pDocument != nullptr && pDocument->m_bDirty;
    // Lives until the method returns, so the removal, the building of columns and the finishing
    // steps all take place within its lifetime.
    StStopRUDActivity pause;
    // Belongs to no data set. It holds a copy of the old first column across the removal of the
    // old sensor and is needed again after the new columns exist.
    auto pScratch = std::make_unique<GColumn>(nullptr);
    bool bCopied = false;
    bool bWithPrimaryColumns = true;

    ZIDISensor* pOld = GetSensorForChannelIndex(nSourceID, nChannelIndex);
    if (pOld != nullptr && !pOld->m_SensorRecord.Unknown && pOld->m_SensorRecord.IDName == sIDName)
    {
        // A sensor without a calibration counts as already having the requested ID, so no range
        // question arises for it.
        const int32_t nCurrent = pOld->GetCalibration() != nullptr ? pOld->GetCalibrationIDValue() : nAutoID;
        bool bReplace = false;
        // For example, 21 over a current 20 brings up the question, while 12 over 11 lies below
        // the smart sensors and goes straight on to the sensor that is kept, which then records
        // 12.
        if (nAutoID >= kMinimumDDSSensorID && nAutoID != nCurrent && nCurrent != -1)
            nAutoID = AskAboutRangeConflict(*pSource, nChannelIndex, *pOld, nAutoID, nCurrent, &bReplace);
        if (!bReplace)
        {
            FinishSensorInChannel(*pSource, *pOld, nAutoID, false, bWasDirty);
            return true;
        }
        // The kind of sensor stays the same and only its range differs, so the primary columns
        // need no new set-up.
        bWithPrimaryColumns = false;
    }

    bool bNewFamily = true;
    ZIDISensor* pSensor = nullptr;
    {
        // Copied out of the old sensor before RemoveSensorFromChannel. After that call pOld is
        // only compared with null and must not be read any more.
        std::vector<SColumnMatch> vKeptMatches;
        cppstring sOldUnits;
        cppstring sOldPrettyUnits;
        uint64_t nOldConversion = ~uint64_t(0);
        bool bOldReverse = false;
        if (pOld != nullptr)
        {
            if (bKeepColumns)
            {
                vKeptMatches = pOld->m_vColumnMatches;
                const std::vector<uint64_t> vColumns = pOld->GetSensorColumnIDs();
                auto* pFirst =
                    vColumns.empty() ? nullptr : dynamic_cast<GColumn*>(GetStdObjectPtr(vColumns.front()));
                GUtils::AssertPreamble(pFirst != nullptr, "Source/ZIDIBrain", "ConnectSensorToChannel", 3250,
                                       L"The kept sensor has no column");
                if (pFirst != nullptr)
                {
                    pScratch->Copy(pFirst);
                    pScratch->SetCellVector(pFirst->GetCellVector());
                    bCopied = true;
                }
            }
            sOldUnits = pOld->GetUnits();
            sOldPrettyUnits = pOld->GetPrettyUnits();
            nOldConversion = pOld->GetCurrentConversionIndex();
            bOldReverse = pOld->IsReverse();
            ZUZESensorRecord oldRecord;
            // An empty channel leaves this true. With an old sensor it is true only if its
            // catalogue record is found and names another family; an old sensor that the catalogue
            // does not know counts as no new family.
            bNewFamily = ZIDISensorMap::FindSensorRecordByIDName(pOld->m_SensorRecord.IDName, &oldRecord) &&
                         oldRecord.SensorFamily != record.SensorFamily;
            const bool bSameFamily = pOld->m_SensorRecord.SensorFamily == record.SensorFamily;
            RemoveSensorFromChannel(nSourceID, nChannelIndex, false, bSameFamily);
        }

        ZUZECalibrationRecord initial = ZIDICommon::GetDefaultCalibrationRecord(record, nAutoID);
        initial.StorageType = record.DDS ? kCalibrationStorageSmartSensor : kCalibrationStorageSensorMap;
        initial.DDSIndex = -1;
        pSensor = new ZIDISensor(record, nSourceID, nChannelIndex, initial);
        if (pOld != nullptr)
        {
            // The new sensor is brought as close as it can be to the units the user had. The
            // conversion index and the reversal follow once the calibration has been chosen.
            ZUZECalibrationRecord wanted;
            wanted.Units = sOldUnits;
            wanted.PrettyUnits = sOldPrettyUnits;
            wanted.IDValue = initial.IDValue;
            wanted.DDSIndex = -1;
            wanted.StorageType = kCalibrationStorageSmartSensor;
            pSensor->ChangeToBestMatchingCalibration(wanted, false);
            pSensor->SetCurrentConversionIndex(nOldConversion);
            pSensor->SetReverse(bOldReverse);
            // The old units could not be matched, so readings already taken would end up under the
            // wrong unit. They are stored as a run of their own and the latest data set is
            // cleared, after which the undo steps no longer fit and are dropped.
            if (pSensor->GetUnits() != sOldUnits && IsLatestDataSetStorable(false))
            {
                StoreLatestRun(false);
                ClearLatestDataSet(true);
                GApplicationServices::Get().ClearUndoAndRedo();
            }
        }
        else
        {
            // Only a sensor in an empty channel takes over the calibration and units stored in the
            // sensor itself. After a replacement the units of the predecessor take precedence.
            pSensor->m_bAdoptDDSCalibration = record.DDS || record.Unknown;
            pSensor->m_bUseDDSUnits = record.DDS || record.Unknown;
        }
        pSensor->m_pParent = this;
        InsertSensor(pSensor);
        // BuildSensorColumns reads these matches as its saved columns, so they have to be in place
        // before AddColumnsForSensor is called below.
        if (bKeepColumns)
            pSensor->SetColumnMatchVector(vKeptMatches);
    }

    const bool bBuildColumns = !m_bQuietSensorChange;
    if (bBuildColumns)
    {
        // Read before the columns are built, because their names, units and limits come from the
        // sensor's current calibration.
        if (nAutoID > 0 && (record.DDS || record.Unknown) && pSource->IsDeviceOpen())
            pSensor->ReadSmartSensorData(true);
        if (record.Unknown && pSensor->GetCalibrationIDName() == L"UNKNOWN_ANALOG1")
        {
            ZUZECalibrationRecord wanted;
            // A sensor that is still unidentified borrows the units of the kept column, if one was
            // copied, to choose its calibration. Without a copy the units are empty.
            wanted.Units = bCopied ? pScratch->GetUnits() : cppstring();
            wanted.IDValue = ZIDICommon::GetDefaultCalibrationRecord(record, nAutoID).IDValue;
            wanted.DDSIndex = -1;
            wanted.StorageType = kCalibrationStorageSmartSensor;
            pSensor->ChangeToBestMatchingCalibration(wanted, false);
        }
        AddColumnsForSensor(pSensor, bNewFamily, bKeepColumns, bWithPrimaryColumns);
        if (record.ShowZeroButton)
            GMessenger::DispatchMessage(kStdObjectTypeDocument, GMsg::kShowZeroButtonAutomatically, nullptr);
        if (record.ShowMarkButton)
            GMessenger::DispatchMessage(kStdObjectTypeDocument, GMsg::kShowDataMarkButtonAutomatically,
                                        nullptr);
        GCollectionRecord* pRecord = GetCollectionRecord(true);
        // These settings move in one direction only: a sensor can switch the sample at time zero
        // off and oversampling on, but connecting another one does not undo that here.
        if (!record.SampleAtTimeZeroSupported)
            pRecord->SetSampleAtTimeZero(false);
        if (record.Oversample)
            pRecord->m_bOversampling = true;
    }

    GDataSet* pLatest = GetLatestDataSetPtr();
    const std::vector<uint64_t> vNewColumns = pSensor->GetSensorColumnIDs();
    GColumn* pNewFirst =
        pLatest != nullptr && !vNewColumns.empty() ? pLatest->GetColumn(vNewColumns.front()) : nullptr;
    // Values return only to a column with the same units. Readings copied in one unit are thus not
    // shown under another, and in that case the new column also keeps its own name and colour.
    if (bCopied && pNewFirst != nullptr && pNewFirst->GetUnits() == pScratch->GetUnits())
    {
        pNewFirst->SetCellVector(pScratch->GetCellVector());
        pNewFirst->SetName(pLatest->GetUniqueDataObjectName(pScratch->GetName(), pNewFirst->GetName()), true);
        pNewFirst->SetShortName(pScratch->GetShortName());
        pNewFirst->SetUnits(pScratch->GetUnits());
        pNewFirst->m_Color = pScratch->m_Color;
    }
    if (m_bReportSetupChanges)
        SensorSetupHasChanged(true);
    FinishSensorInChannel(*pSource, *pSensor, nAutoID, bBuildColumns, bWasDirty);
    return true;
}

// The shared last part for a sensor that was kept and for one newly made. bBuiltColumns tells
// whether the caller has gone through the column stage, which includes reading a smart sensor.
void ZIDIBrain::FinishSensorInChannel(ZIDISource& source, ZIDISensor& sensor, int32_t nAutoID,
                                      bool bBuiltColumns, bool bWasDirty)
{
    const ZUZESensorRecord& record = sensor.m_SensorRecord;
    source.SetupSensor(&sensor);
    // Makes up for the read that the caller left out, either because the sensor was kept or
    // because the change is a quiet one. If the columns were built, a second read is avoided.
    if (nAutoID > 0 && !bBuiltColumns && (record.DDS || record.Unknown) && source.IsDeviceOpen())
        sensor.ReadSmartSensorData(true);
    sensor.m_nAutoIDValue = nAutoID;
    const std::vector<uint64_t> vColumns = sensor.GetSensorColumnIDs();
    if (auto* pFirst = vColumns.empty() ? nullptr : dynamic_cast<GColumn*>(GetStdObjectPtr(vColumns.front())))
    {
        pFirst->m_nDataSourceID = source.GetID();
        pFirst->InitWithSensorName(record.IDName);
    }
    source.CalibrationChanged(&sensor);
    if (ZIDIDataCalibration* pCalibration = sensor.GetCalibration())
        pCalibration->SetZIDISource(&source);
    if (m_bAutoSetupLiveInterfaces && sensor.IsSpectrometerWave())
        GAcquisitionPages::Get().SetTimeAxisForGraphs(*this);
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    // For the radiation monitor the source decides: handheld ones sample without time zero, the
    // Benchlink with it, and for other sources the setting stays as it was.
    if (record.IDName == ZIDICommon::k_sRadiationMonitorIDName)
    {
        if (IsHandheldSource(source.m_eStdType))
            pRecord->SetSampleAtTimeZero(false);
        else if (source.m_eStdType == kStdObjectTypeSourceRUDBenchlink)
            pRecord->SetSampleAtTimeZero(true);
    }
    // The calibration goes by the name its column carries now, numbered or renamed.
    const GDataSet* pLatest = GetLatestDataSetPtr();
    if (ZIDIDataCalibration* pCalibration = sensor.GetCalibration();
        pCalibration != nullptr && pLatest != nullptr && !vColumns.empty())
        if (const GColumn* pFirst = pLatest->GetColumn(vColumns.front()))
            pCalibration->GetCalibrationRecord().ColumnName = pFirst->GetName();
    if (record.IDName == ZIDICommon::k_sDigitalControlUnitIDName)
        HookupSWBWithSource(source.GetID(), sensor.m_nChannelIndex);
    // One digital sensor is enough to switch both kinds of averaging off for the collection;
    // nothing here switches them on again.
    if (ZIDISensorMap::IsDigital(record))
    {
        pRecord->m_bEWEAverageData = false;
        pRecord->m_bSEAverageData = false;
    }
    if (pLatest != nullptr && !pLatest->IsEmpty())
        m_bSetupChanged = true;
    // Kept as the last step, since the ones before it may have marked the document as changed.
    if (GDocument* pDocument = GDocument::GetCurrentDocument())
        pDocument->SetDirty(bWasDirty);
}

// Brings the collection settings, primary columns and time display in line after a change on one
// source, and reports the old and new collection length so that listeners can adjust.
void ZIDIBrain::UpdateForSingleSensor(uint64_t nSourceID)
{
    GDataSet* pLatest = GetLatestDataSetPtr();
    GUtils::AssertPreamble(pLatest != nullptr, "Source/ZIDIBrain", "UpdateForSingleSensor", 7487,
                           L"No latest data set");
    if (pLatest == nullptr)
        return;
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    SCollectionLengthChange change;
    change.m_nColumnID = pLatest->GetTimeColumnID();
    // Taken before the sensor defaults are applied, in the time unit valid at this moment. The new
    // length below uses the unit valid then, so the two numbers may be in different units.
    change.m_fOldLength = GTimeUtils::ConvertSecondsToTime(pRecord->m_fMaxDuration, pRecord->m_eTimeUnit);
    SetUpCollectionUsingSensorDefaults();
    HandlePrimaryColumns(GApplicationServices::Get().GetManualSensorConfig() != 1, false);
    if (ZIDISource* pSource = GetSourceByID(nSourceID, true))
        pSource->RUDCreateCollectHandler();
    SetNumPlacesForTime();
    // Fetched again rather than relying on the pointer obtained before the set-up steps.
    pRecord = GetCollectionRecord(true);
    change.m_fNewLength = GTimeUtils::ConvertSecondsToTime(pRecord->m_fMaxDuration, pRecord->m_eTimeUnit);
    GMessenger::AppMessage(GMsg::kCollectionLengthChanged, &change);
    if (m_bUserLiveReadouts)
        StartLiveReadouts();
    GApplicationServices& app = GApplicationServices::Get();
    GUtils::AssertPreamble(app.GetApplicationObject() != nullptr, "Source/ZIDIBrain", "UpdateForSingleSensor",
                           7516, L"No application object");
    // Earlier undo steps refer to the settings from before this update, so they are discarded at
    // the end.
    app.ClearUndoAndRedo();
}
