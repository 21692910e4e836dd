/*
 * Keeps the collection settings (mode, duration, delta-t, time unit, trigger) in step with the
 * connected sensors and with what the user picks in the data-collection dialog. The shared state
 * is the record from GetCollectionRecord, which most methods read or edit in place, while the
 * choice of trigger sensor lives in the sensors' own m_bIsTrigger flags and is copied into the
 * record when needed. Settings change by two routes: the dialog, which edits a copy that is
 * compared with the record before replacing it, and the sensor defaults. Both then bring the
 * primary columns and sources into line and announce the change by message.
 */
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/GAcquisitionPages.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Graphs/Types/SCollectionLengthChange.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/ZIDISpectrometerSource.h"

#include <algorithm>
#include <cmath>

// Visits every triggerable sensor rather than just the chosen one, so the old trigger loses its
// flag in the same pass. A pair that matches no sensor therefore leaves none of them flagged.
// Without a brain the call does nothing.
void ZIDIBrain::SetTriggerSourceAndChannel(const SSourceAndChannel& sourceAndChannel)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeTriggerable, 0))
        pSensor->m_bIsTrigger =
            pSensor->m_nSourceID == sourceAndChannel.m_nSourceID &&
            static_cast<int64_t>(pSensor->m_nChannelIndex) == sourceAndChannel.m_nChannelIndex;
}

void ZIDIBrain::SetEnhancedTimingForAllBenchlinks(bool bOn)
{
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeSourceRUDBenchlink))
    {
        auto* pSource = dynamic_cast<ZIDIBenchlinkSource*>(GetStdObjectPtr(nID));
        GUtils::AssertPreamble(pSource != nullptr, __FILE__, "SetEnhancedTimingForAllBenchlinks", __LINE__,
                               L"not an older-interface source");
        // The assertion above reports a source of the wrong type; this test then skips it and lets
        // the loop go on to the others.
        if (pSource != nullptr)
            pSource->m_bEnhancedTiming = bOn;
    }
}

namespace
{
// True as soon as one source both reports that the current delta-t forces it out of real time and
// has at least one sensor. A source without sensors can't affect the answer, whatever its limits.
bool AnyForcedOutOfRealTime(const ZIDIBrain& manager, const std::vector<uint64_t>& vSourceIDs)
{
    const double fDeltaT = manager.GetCollectionRecord(true)->m_fDeltaT;
    for (uint64_t nID : vSourceIDs)
    {
        ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false);
        if (pSource != nullptr && pSource->IsDeltaTForceNRT(fDeltaT) &&
            manager.GetNumSensors(kSensorTypeAll, nID) > 0)
            return true;
    }
    return false;
}
} // namespace

bool ZIDIBrain::IsHaveNRTsensors()
{
    return AnyForcedOutOfRealTime(*this, DevUZASourceIDs(kStdObjectTypeNone));
}

// Puts the same question as IsHaveNRTsensors, but only to the sources listed as online.
bool ZIDIBrain::IsHaveOnlineNRTsensors()
{
    return AnyForcedOutOfRealTime(*this, GetOnlineRUDSourceIDs(kStdObjectTypeNone));
}

double ZIDIBrain::GetPreTriggerTime() const
{
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    if (pRecord == nullptr || !pRecord->m_bTriggerEnabled)
        return 0;
    return static_cast<double>(pRecord->m_Trigger.m_nPreTriggerPoints) * pRecord->m_fDeltaT;
}

uint64_t ZIDIBrain::GetPreTriggerRows(double fPreTriggerTime, double fDeltaT)
{
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values; none of these may reach the division and the cast to an unsigned integer.
    if (!(fDeltaT > 0) || !(fPreTriggerTime > 0))
        return 0;
    // The time is a count of points times delta-t: 29 × 0.01 s over 0.01 s is 28.999…, and 29 rows.
    return static_cast<uint64_t>(GUtils::FixRealRoundingError(fPreTriggerTime / fDeltaT, 9));
}

bool ZIDIBrain::NeedsTimeColumn() const
{
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    if (pRecord == nullptr)
        return false;
    switch (pRecord->m_eUserCollectMode)
    {
    case kUserCollectModeTimeBased:
    case kUserCollectModeGasChromatograph:
        return true;
    case kUserCollectModeSelectedEvents:
        return pRecord->m_bSelectedEventsUseTime;
    // Drop counters on their own need no time column. Any photogate of either kind brings it back,
    // and so does having no drop counter at all, even when no sensor is connected.
    case kUserCollectModeDigitalEvents:
        return GetNumSensors(ZIDICommon::k_sDropCounterIDName, 0) == 0 ||
               GetNumSensors(ZIDICommon::k_sPhotogateSensorIDName, 0) != 0 ||
               GetNumSensors(ZIDICommon::k_sQPLPhotogateSensorIDName, 0) != 0;
    default:
        return false;
    }
}

void ZIDIBrain::TestIfNeedToSetStartTime()
{
    // From a worker: the exchange lets one caller stamp the run, and the stamp travels as an owned copy.
    if (!m_bStartTimePending.exchange(false))
        return;
    const uint32_t nStamp = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
    m_nFirstDataTimeStamp.store(nStamp);
    SMessage message;
    message.m_nTargetID = kStdObjectTypeAppBrain;
    message.m_eMessage = GMsg::kVideoCaptureStartStamp;
    message.m_pData = new uint32_t(nStamp);
    message.m_bOwnsData = true;
    GMessenger::PostAsyncMessage(std::move(message), __FILE__, __func__, __LINE__);
}

// Proposes a run half as long again, shortened to what the sources can hold, and returns it in the
// user's time unit rather than in seconds. The record is changed only while the limits are worked
// out and gets its old duration back before the return.
double ZIDIBrain::GetExtendCollectionTime()
{
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    const double fOld = pRecord->m_fMaxDuration;
    const double fCandidate = 1.5 * fOld;
    pRecord->SetMaxDuration(fCandidate);
    double fResult = fCandidate;
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        // Only sources that can't keep up in real time at this delta-t limit the length; a maximum
        // of -1 points means the source sets no limit.
        if (pSource == nullptr || !pSource->IsDeltaTForceNRT(pRecord->m_fDeltaT) ||
            pSource->GetMaxNRTPoints() == -1)
            continue;
        const double g = static_cast<double>(pSource->GetMaxNRTPoints());
        const double h = static_cast<double>(pRecord->m_nNumSamples);
        // Scales the candidate by the share of its samples the source can hold. An old duration of
        // 100 s gives a candidate of 150 s; with 1500 samples wanted and room for 1200, the result
        // is 1200 × 150 / 1500 = 120 s. The smallest such value over all sources wins.
        if (g < h && g * fCandidate / h < fResult)
            fResult = g * fCandidate / h;
    }
    pRecord->SetMaxDuration(fOld);
    const double fInUnit = GTimeUtils::ConvertSecondsToTime(fResult, pRecord->m_eTimeUnit);
    // The trip through text rounds to three significant digits, so the caller gets a tidy number
    // to offer.
    return GTextUtils::CPPStringToReal(GTextUtils::RealToCPPString(fInUnit, 3, kFloatStyleSigDigits, false));
}

// ---- Keeping the settings consistent with the sensors, and the data-collection dialog

void ZIDIBrain::ValidateTriggerSourceAndChannel()
{
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    GTriggerRecord& trigger = pRecord->m_Trigger;
    const std::vector<ZIDISensor*> vInputs = GetSensorPtrVector(kSensorTypeInput, 0);
    const auto itTrigger =
        std::find_if(vInputs.begin(), vInputs.end(), [](const ZIDISensor* p) { return p->m_bIsTrigger; });
    if (!pRecord->m_bTriggerEnabled || pRecord->m_bFastStart)
    {
        // With triggering off or a fast start, a finite threshold is left alone. Otherwise it is
        // filled from the flagged sensor, or else the first input, or 10 when there are no inputs.
        if (std::isfinite(trigger.m_fTriggerValue))
            return;
        if (vInputs.empty())
            trigger.m_fTriggerValue = 10;
        else
            trigger.m_fTriggerValue =
                (itTrigger != vInputs.end() ? *itTrigger : vInputs.front())->GetYDefaultTrigger();
        return;
    }
    if (itTrigger != vInputs.end())
    {
        trigger.m_nSourceID = (*itTrigger)->m_nSourceID;
        trigger.m_nChannelIndex = static_cast<int64_t>((*itTrigger)->m_nChannelIndex);
        return;
    }
    trigger.m_fTriggerValue = 10;
    pRecord->m_bTriggerEnabled = false;
}

namespace
{
bool SameHeader(const SColumnHeader& a, const SColumnHeader& b)
{
    return a.m_sLongName == b.m_sLongName && a.m_sShortName == b.m_sShortName && a.m_sUnits == b.m_sUnits;
}

// Asked when the latest run would be lost by a change of what is collected.
void OfferToStoreAndClear(ZIDIBrain& manager)
{
    if (!manager.IsLatestDataSetStorable(false))
        return;
    // The answer decides only whether the run is stored first; the latest data set is cleared
    // after a No as well.
    if (GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_STORE_LATEST_RUN")))
        manager.StoreLatestRun(false);
    manager.ClearLatestDataSet(true);
}
} // namespace

// Runs the dialog on a copy of the record and, if accepted, applies the difference. The old values
// must be compared before the copy overwrites the record, since they decide whether data is stored
// or cleared and whether the primary columns are rebuilt. Returns 1 only when the dialog is
// cancelled in gas chromatograph mode, otherwise 0.
int64_t ZIDIBrain::UserSetUpCollection()
{
    ValidateTriggerSourceAndChannel();
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    const SSourceAndChannel trigger = GetTriggerSourceAndChannel();
    pRecord->m_Trigger.m_nSourceID = trigger.m_nSourceID;
    pRecord->m_Trigger.m_nChannelIndex = trigger.m_nChannelIndex;
    GCollectionRecord copy = *pRecord;
    if (!GDialogs::OSDataCollectDialog(&copy))
        return pRecord->m_eUserCollectMode == kUserCollectModeGasChromatograph ? 1 : 0;

    if (!copy.IsUnchangedFrom(pRecord))
        if (GDocument* pDocument = GDocument::GetCurrentDocument())
            pDocument->SetDirty(true);
    // The dialog's choice goes back to the sensor flags, where ValidateTriggerSourceAndChannel
    // will look for it next time.
    SetTriggerSourceAndChannel(SSourceAndChannel{copy.m_Trigger.m_nSourceID, copy.m_Trigger.m_nChannelIndex});
    // Triggering survives only in time-based mode; a choice made for any other mode is dropped
    // here.
    if (copy.m_eUserCollectMode != kUserCollectModeTimeBased)
        copy.m_bTriggerEnabled = false;
    pRecord->m_Trigger.m_nSourceID = 0;
    pRecord->m_Trigger.m_nChannelIndex = -1;

    const EUserCollectMode eOld = pRecord->m_eUserCollectMode;
    const EUserCollectMode eNew = copy.m_eUserCollectMode;
    // Each duration is expressed in its own record's unit, so going from 120 s to 2 min yields 120
    // and 2. They are taken now because the old unit is gone once the record is overwritten.
    const double fOldDuration =
        GTimeUtils::ConvertSecondsToTime(pRecord->m_fMaxDuration, pRecord->m_eTimeUnit);
    const double fNewDuration = GTimeUtils::ConvertSecondsToTime(copy.m_fMaxDuration, copy.m_eTimeUnit);
    const bool bUnitsDiffer = pRecord->m_eTimeUnit != copy.m_eTimeUnit;
    bool bUnitChange = false;
    bool bHeaderChange = false;
    bool bSelectedEventChange = false;
    const bool bTimeToggled = pRecord->m_bSelectedEventsUseTime != copy.m_bSelectedEventsUseTime;
    if (eOld == eNew)
    {
        if (eNew == kUserCollectModeTimeBased)
            bUnitChange = bUnitsDiffer;
        else if (eNew == kUserCollectModeEventsWithEntry)
        {
            // A different column count settles it; otherwise the headers are compared one by one,
            // stopping at the first difference and never going past kMaxEWEColumns.
            bHeaderChange = pRecord->m_nNumEWEColumns != copy.m_nNumEWEColumns;
            for (uint64_t i = 0;
                 !bHeaderChange && i < copy.m_nNumEWEColumns && i < GCollectionRecord::kMaxEWEColumns; ++i)
                bHeaderChange = !SameHeader(pRecord->GetEWEColumnHeader(static_cast<unsigned long>(i)),
                                            copy.GetEWEColumnHeader(static_cast<unsigned long>(i)));
        }
        else if (eNew == kUserCollectModeSelectedEvents && !bTimeToggled)
            bSelectedEventChange =
                copy.m_bSelectedEventsUseTime
                    ? bUnitsDiffer
                    : !SameHeader(pRecord->m_SelectedEventColumnHeader, copy.m_SelectedEventColumnHeader);

        // A change of time unit within the same mode stores the latest run without asking and then
        // clears it. Turning time on or off for selected events asks the user instead.
        if (eNew == kUserCollectModeTimeBased && bUnitChange && IsLatestDataSetStorable(false))
        {
            StoreLatestRun(false);
            ClearLatestDataSet(true);
        }
        else if (eNew == kUserCollectModeSelectedEvents && !bTimeToggled && bUnitsDiffer &&
                 IsLatestDataSetStorable(false))
        {
            StoreLatestRun(false);
            ClearLatestDataSet(true);
        }
        else if (eNew == kUserCollectModeSelectedEvents && bTimeToggled)
            OfferToStoreAndClear(*this);
    }
    else
    {
        // Columns with geo role 4 or 5 are hidden in the two event modes tested here and shown in
        // all the others, so switching back makes them visible again.
        const bool bShowGeo =
            eNew != kUserCollectModeEventsWithEntry && eNew != kUserCollectModeSelectedEvents;
        if (auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld)))
            for (uint64_t nID : pWorld->GetColumnIDs())
                if (auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
                    pColumn != nullptr && (pColumn->m_eGeoRole == 4 || pColumn->m_eGeoRole == 5))
                    pColumn->m_bVisible = bShowGeo;
        OfferToStoreAndClear(*this);
    }

    *pRecord = copy;
    m_EWEColumnIDs.fill(0);
    pRecord->SetMaxDuration(copy.m_fMaxDuration);
    GMessenger::PostAsyncMessage(GetID(), GMsg::kResumeLiveReadouts, __FILE__, __func__, __LINE__);

    // Moving between time-based and selected events with time keeps time as the base column, so
    // with the same unit the primary columns still fit although the mode differs. In the reverse
    // direction the untoggled flag shows that the old mode used time too.
    const bool bTimeAndSelectedWithTime =
        ((eOld == kUserCollectModeTimeBased && eNew == kUserCollectModeSelectedEvents &&
          copy.m_bSelectedEventsUseTime) ||
         (eNew == kUserCollectModeTimeBased && eOld == kUserCollectModeSelectedEvents && !bTimeToggled &&
          copy.m_bSelectedEventsUseTime)) &&
        !bUnitsDiffer;
    // The light path keeps the primary columns and only refreshes the collect handlers and the
    // time precision. Any change of unit, header or time use, or another change of mode, goes
    // through HandlePrimaryColumns.
    const bool bLight = !bUnitChange && !bHeaderChange && !bSelectedEventChange &&
                        ((eOld == eNew && !bTimeToggled) || bTimeAndSelectedWithTime);
    if (bLight)
    {
        for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
            if (ZIDISource* pSource = GetSourceByID(nID, false))
                pSource->RUDCreateCollectHandler();
        if (GDataSet* pLatest = GetLatestDataSetPtr())
            if (auto* pTime = dynamic_cast<GColumn*>(GetStdObjectPtr(pLatest->GetTimeColumnID())))
                pTime->m_bTimePrecisionAutomatic = true;
    }
    else
        HandlePrimaryColumns(true, false);
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource == nullptr)
            continue;
        pSource->RUDCreateCollectHandler();
        if (eOld != eNew)
            pSource->CollectionModeChanged(eOld, eNew);
    }
    if (eNew == kUserCollectModeTimeBased || eNew == kUserCollectModeGasChromatograph)
    {
        SCollectionLengthChange change;
        const GDataSet* pLatest = GetLatestDataSetPtr();
        // Looked up only now, because the steps above may have cleared the latest data set or
        // rebuilt its columns; 0 stands for no data set.
        change.m_nColumnID = pLatest != nullptr ? pLatest->GetTimeColumnID() : 0;
        change.m_fOldLength = fOldDuration;
        change.m_fNewLength = fNewDuration;
        GMessenger::AppMessage(GMsg::kCollectionLengthChanged, &change);
    }
    GApplicationServices::Get().ClearUndoAndRedo();
    GMessenger::AppMessage(GMsg::kUpdateDisplays, nullptr);
    return 0;
}

// Tries the special sensor sets first: all full-spectrum spectrometers, all photogates of one
// kind, then all of one chromatograph type. Each of these sets its mode and returns. Any other mix
// falls through to settings worked out from the input sensors' own records.
void ZIDIBrain::SetUpCollectionUsingSensorDefaults()
{
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    const std::vector<ZIDISensor*> vAll = GetSensorPtrVector(cppstring(), 0);
    // all_of is true for an empty list, so without the first test having no sensors would select
    // full-spectrum mode.
    auto Every = [&vAll](auto predicate)
    { return !vAll.empty() && std::all_of(vAll.begin(), vAll.end(), predicate); };
    auto Derived = [this]
    {
        HandlePrimaryColumns(true, false);
        m_bSettingsAreDefault = false;
        GMessenger::AppMessage(GMsg::kCollectionSetupChanged, nullptr);
    };
    if (Every([this](ZIDISensor* p) { return IsSensorOfType(p, kSensorTypeSpectrometerFull); }))
    {
        pRecord->m_eUserCollectMode = kUserCollectModeFullSpectrum;
        Derived();
        return;
    }
    if (Every([](ZIDISensor* p)
              { return p->m_SensorRecord.IDName == ZIDICommon::k_sQPLPhotogateSensorIDName; }))
    {
        pRecord->m_eUserCollectMode = kUserCollectModeDigitalEvents;
        pRecord->m_bEndDigitalAfterNum = true;
        pRecord->m_nNumDigitalEvents = 4;
        Derived();
        return;
    }
    const std::vector<ZIDISensor*> vInputs = GetSensorPtrVector(kSensorTypeInput, 0);
    if (Every([](ZIDISensor* p) { return p->m_SensorRecord.IDName == L"Elutor"; }))
    {
        pRecord->m_eUserCollectMode = kUserCollectModeGasChromatograph;
        pRecord->m_eTimeUnit = kTimeUnitMinutes;
        if (!vInputs.empty())
        {
            // Duration and delta-t come from the first input sensor alone: 600 samples at 0.5 s
            // give 300 s. The minutes set above affect only how the time is shown.
            const ZUZESensorRecord& first = vInputs.front()->m_SensorRecord;
            pRecord->SetMaxDuration(static_cast<double>(first.NumSamples) * first.Delta);
            pRecord->SetDeltaT(first.Delta);
        }
        GAcquisitionPages::Get().SetTimeAxisForGraphs(*this);
        SetNumPlacesForTime();
        Derived();
        return;
    }
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeSourceRUDSpectrometer))
    {
        auto* pSpectrometer = dynamic_cast<ZIDISpectrometerSource*>(GetStdObjectPtr(nID));
        GUtils::AssertPreamble(pSpectrometer != nullptr, __FILE__, "SetUpCollectionUsingSensorDefaults",
                               __LINE__, L"Not a spectrometer source");
        if (pSpectrometer == nullptr || !pSpectrometer->IsSpectrometerFullSpectrum())
            continue;
        if (pRecord->m_eUserCollectMode == kUserCollectModeFullSpectrum && IsLatestDataSetStorable(false))
        {
            const int32_t nAnswer = GUtils::YesNoCancel(
                QBXResourceStrings::StringValueForKey(L"IDSX_SPECTROMETER_MODE_CHANGE_STORE_LATEST"));
            // Answer 2 leaves this spectrometer in full-spectrum mode and moves on to the next.
            // Answer 0 stores the run, and any other answer clears it.
            if (nAnswer == 2)
                continue;
            if (nAnswer == 0)
                StoreLatestRun(false);
            else
                ClearLatestDataSet(true);
        }
        pSpectrometer->CollectionModeChanged(kUserCollectModeFullSpectrum, kUserCollectModeTimeBased);
        GMessenger::PostAsyncMessage(GetID(), GMsg::kUserLiveReadoutsOn, __FILE__, __func__, __LINE__);
    }
    // A single input sensor always brings its defaults with it. With several, they apply only
    // while m_bSettingsAreDefault still holds, so that adding a sensor doesn't overwrite settings
    // already made.
    if (vInputs.size() == 1 || (vInputs.size() > 1 && m_bSettingsAreDefault))
    {
        double fShortestDefault = 100000;
        double fSlowestFastest = 0;
        double fLongest = 0;
        for (ZIDISensor* pSensor : vInputs)
        {
            const ZUZESensorRecord& record = pSensor->m_SensorRecord;
            fShortestDefault = std::min(fShortestDefault, record.Delta);
            fSlowestFastest = std::max(fSlowestFastest, record.MaxDelta);
            // The unit only moves up to a larger one, so the sensor with the largest unit decides.
            // The graphs' time axis, the decimal places and the primary columns must follow at
            // once.
            if (record.TimeUnit > pRecord->m_eTimeUnit)
            {
                pRecord->m_eTimeUnit = record.TimeUnit;
                GAcquisitionPages::Get().SetTimeAxisForGraphs(*this);
                SetNumPlacesForTime();
                HandlePrimaryColumns(true, false);
            }
            fLongest = std::max(fLongest, static_cast<double>(record.NumSamples) * record.Delta);
        }
        // Being static, this is read once, the first time control gets here, and holds until the
        // program ends. When it is set, duration and delta-t stay as they were, though the time
        // unit may already have changed.
        static const bool bManual =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MANUAL_SENSOR_CONFIG", 0) == 1;
        if (!bManual)
        {
            pRecord->SetMaxDuration(fLongest);
            // Takes the shortest default interval, but never less than the largest MaxDelta.
            // Defaults of 0.1 and 0.02 s with MaxDelta values of 0.05 and 0.001 s give 0.05 s.
            pRecord->SetDeltaT(fSlowestFastest > fShortestDefault ? fSlowestFastest : fShortestDefault);
            for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
                if (ZIDISource* pSource = GetSourceByID(nID, false))
                    pSource->ValidateSettings();
            GAcquisitionPages::Get().SetTimeAxisForGraphs(*this);
            SetNumPlacesForTime();
        }
        m_bSettingsAreDefault = false;
    }
    GMessenger::AppMessage(GMsg::kCollectionSetupChanged, nullptr);
}

// Turns the dialog's rate and interval texts, both in eUnit, into an interval in seconds. Text
// that isn't a finite positive number is ignored, and if neither is usable the interval passed on
// for conversion is 0.
double ZIDIBrain::GetDeltaTsFromDialogParams(const cppstring& sRate, const cppstring& sInterval,
                                             ETimeUnit eUnit)
{
    const double fRate = GTextUtils::CPPStringToReal(sRate);
    const double fInterval = GTextUtils::CPPStringToReal(sInterval);
    const bool bRate = std::isfinite(fRate) && fRate > 0;
    const bool bInterval = std::isfinite(fInterval) && fInterval > 0;
    double fDelta = 0;
    if (bRate && bInterval)
    {
        // The interval normally wins when both are given, but for these rates its text can be a
        // rounded fraction. At 30 per minute an interval shown as 0.033 would give 1.98 s, while
        // 1/30 min gives 2 s.
        const bool bRoundRate = fRate == 30 || fRate == 60 || fRate == 90 || fRate == 120;
        fDelta = (eUnit == kTimeUnitMinutes || eUnit == kTimeUnitHours) && bRoundRate ? 1 / fRate : fInterval;
    }
    else if (bRate)
        fDelta = 1 / fRate;
    else if (bInterval)
        fDelta = fInterval;
    return GTimeUtils::ConvertTimeToSeconds(fDelta, eUnit);
}
