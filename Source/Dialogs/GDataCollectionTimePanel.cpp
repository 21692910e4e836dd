/*
 * Edits the length, sampling rate and options of a time-based run and shows the resulting number
 * of samples along with any warnings. The handlers convert what is typed to seconds, store it in
 * the GCollectionRecord at once and then call UpdateSamplesAndInfo, which works from the record.
 * The rate and interval fields are reciprocals of each other, and m_bReady stops a write to one
 * from setting off the handler of the other. GetControls reads the remaining settings at the end;
 * the interval and the continuous flag are already in the record by then. Initialize must precede
 * everything else.
 */
#include "Dialogs/GDataCollectionTimePanel.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GDataCollectPanels.h"
#include "Dialogs/GDataCollectionOutlets.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>

namespace
{
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Replaces the placeholder, itself the text of a resource key, with the value.
void Sub(cppstring* pText, const wchar_t* pPlaceholderKey, const cppstring& sValue)
{
    GTextUtils::StringReplace(pText, Key(pPlaceholderKey), sValue);
}

void Trace(const wchar_t* pText)
{
    GUtils::Trace(pText);
}

// Gives an index for the tables of decimal places. A unit outside 0 to 3 falls back to 1, and a
// negative one does too, because the cast makes it a very large number.
std::size_t UnitIndex(ETimeUnit eUnit)
{
    const auto n = static_cast<std::size_t>(eUnit);
    return n < 4 ? n : 1;
}

// The rate per unit of a sample interval in seconds, as text with that many places.
cppstring RateText(double fInterval, ETimeUnit eUnit, int32_t nPlaces)
{
    // An interval of 0.5 s is a rate of 2 per second, which is then converted to eUnit.
    return GTextUtils::RealToDisplayCPPString(GTimeUtils::ConvertRateInSecondsToTime(1.0 / fInterval, eUnit),
                                              nPlaces);
}

ZIDIBrain* Manager()
{
    return DevUZABrain(false);
}

// With no manager the answer is false, so callers need no null check of their own.
bool IsCollecting()
{
    const ZIDIBrain* pManager = Manager();
    return pManager != nullptr && pManager->m_bCollecting;
}

// The minute and hour checks only report a text near 30 or 60 that the repairs did not catch.
bool NearButNot(const cppstring& sText, double fValue, const wchar_t* pExact, double fCentre)
{
    // Both bounds are exclusive. Around 30, a text of 29.5 is reported, while 29, 31 and the exact
    // text "30" are not.
    return sText != pExact && fValue > fCentre - 1.0 && fValue < fCentre + 1.0;
}
} // namespace

void GDataCollectionTimePanel::Initialize(GControlHost* pDialog, GCollectionRecord* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // Keeps the two rate handlers from acting on the text SetControls is about to write. They
    // become active once the page is complete.
    m_bReady = false;
    SetControls();
    m_bReady = true;
}

void GDataCollectionTimePanel::SetControls()
{
    // The earlier state is put back at the end instead of plain true, so a call from Initialize
    // leaves the handlers off until Initialize itself turns them on.
    const bool bWasReady = m_bReady;
    m_bReady = false;
    GControlHost* D = m_pDialogController;
    GCollectionRecord& record = *m_pRecord;
    const ETimeUnit eUnit = record.m_eTimeUnit;

    GDialogs::OSSetStrings(D, IDC_PAGE0_COLLECTION_MODE_COMBO,
                           GCollectionRecord::GetValidUserCollectModeNames(),
                           Key(L"IDSX_DATA_COLLECT_MODE_TIME_BASED"), -1, false);
    GDialogs::OSSetStrings(D, IDC_DATACOLLECT_TIME_LENGTH_UNITS_COMBO,
                           GTimeUtils::GetTimeUnitStrings(false, true, kTimeUnitMilliseconds), cppstring(),
                           static_cast<int32_t>(eUnit), false);
    SetStaticUnitsPerSample(eUnit);
    SetStaticSamplesPerUnit(eUnit);
    GDialogs::OSSetControlText(
        D, IDC_DATACOLLECT_TIME_LENGTH_ET,
        GTextUtils::RealToCPPString(GTimeUtils::ConvertSecondsToTime(record.m_fMaxDuration, eUnit), 3,
                                    kFloatStyleGeneral, false));

    const bool bTrigger = record.m_bTriggerEnabled;
    // A trigger and a sample at time zero exclude each other on this page: with the trigger on,
    // the box is shown cleared and disabled, whatever the record's flag says.
    GDialogs::OSSetButtonValue(D, IDC_DATACOLLECT_TIME_SAMPLETIME0_CB,
                               record.m_bSampleAtTimeZero && !bTrigger);
    GDialogs::OSEnableControl(D, IDC_DATACOLLECT_TIME_SAMPLETIME0_CB, !bTrigger);
    const ZIDIBrain* pManager = Manager();
    if (pManager != nullptr &&
        pManager->GetNumSensors(cppstring(ZIDICommon::k_sRadiationMonitorIDName), 0) > 0)
    {
        GDialogs::OSEnableControl(D, IDC_DATACOLLECT_TIME_SAMPLETIME0_CB, false);
        // Copies the state of the box into the record, so the box must have been set by now. With
        // the trigger on, it is the cleared state that gets stored.
        OnSampleAtZero();
    }
    GDialogs::OSSetButtonValue(D, IDC_DATACOLLECT_TIME_REPEAT_CB, record.m_bRepeat);
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_TIME_TRIGINFO_ST,
                               Key(bTrigger ? L"IDSX_TRIGGER_ENABLED" : L"IDSX_TRIGGER_DISABLED"));
    GDialogs::OSSetButtonValue(D, IDC_DATACOLLECT_TIME_CONTINUOUS_CB, record.m_bContinuous);
    GDialogs::OSEnableControl(D, IDC_DATACOLLECT_TIME_REPEAT_CB, !record.m_bContinuous);
    GDialogs::OSSetButtonValue(D, IDC_DATACOLLECT_TIME_OVERSAMPLE_CB, record.m_bOversampling);

    double x = GTimeUtils::ConvertSecondsToTime(record.m_fDeltaT, eUnit);
    // A zero interval is shown as 1, since 1.0 / x below would otherwise divide by zero. An
    // interval of 0.5 units gives a rate of 2. The record's own interval is not changed here.
    if (x == 0.0)
        x = 1.0;
    const std::size_t nUnit = UnitIndex(eUnit);
    GDialogs::OSSetControlText(
        D, IDC_DATACOLLECT_TIME_SAMPLES_ET,
        GetSampleString(1.0 / x, ZIDICommon::knNumDecimalPlacesForSamplesPerTimeUnit[nUnit]));
    GDialogs::OSSetControlText(
        D, IDC_DATACOLLECT_TIME_SECONDS_ET,
        GTextUtils::RealToDisplayCPPString(x, ZIDICommon::knNumDecimalPlacesForTimeUnitsPerSample[nUnit]));
    if (IsCollecting())
        GDialogs::OSEnableControl(D, IDOK, false);
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_TIME_SAMPLESCOLL_ST,
                               Key(L"IDSX_DATA_COLLECT_SAMPLE_TO_BE_COLLECTED"));
    // Fills the count, the warnings and the note from the record, while the rate handlers are
    // still held off.
    UpdateSamplesAndInfo();
    m_bReady = bWasReady;
}

void GDataCollectionTimePanel::GetControls()
{
    GControlHost* D = m_pDialogController;
    GCollectionRecord& record = *m_pRecord;
    int32_t nUnit = -1;
    GDialogs::OSGetSelection(D, IDC_DATACOLLECT_TIME_LENGTH_UNITS_COMBO, &nUnit, false);
    // The unit has to be settled before the length is read, because the conversion to seconds uses
    // it. An index outside 0 to 3 leaves the stored unit in place.
    if (nUnit >= 0 && nUnit < 4)
        record.m_eTimeUnit = static_cast<ETimeUnit>(nUnit);
    record.SetMaxDuration(
        GTimeUtils::ConvertTimeToSeconds(ReadNumber(IDC_DATACOLLECT_TIME_LENGTH_ET), record.m_eTimeUnit));
    bool bOn = false;
    GDialogs::OSGetButtonValue(D, IDC_DATACOLLECT_TIME_SAMPLETIME0_CB, &bOn);
    record.SetSampleAtTimeZero(bOn);
    bOn = record.m_bRepeat;
    GDialogs::OSGetButtonValue(D, IDC_DATACOLLECT_TIME_REPEAT_CB, &bOn);
    record.m_bRepeat = bOn;
    bOn = record.m_bOversampling;
    GDialogs::OSGetButtonValue(D, IDC_DATACOLLECT_TIME_OVERSAMPLE_CB, &bOn);
    record.m_bOversampling = bOn;
    // The flag is the one OnContinuous stored when the box was clicked; it is not read from the
    // dialog here.
    if (record.m_bContinuous)
    {
        // A continuous run has no length to count from, so it takes a fixed number of samples. The
        // same key supplies the figure that UpdateSamplesAndInfo puts in the label.
        const double fThreshold =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_CONTINUOUS_NUM_POINT_THRESHOLD", 10000);
        record.m_nNumSamples = static_cast<uint64_t>(fThreshold);
    }
    else
    {
        // From the numbers, not read back from the label: at the cap the label shows the ratio in
        // exponent form, whose leading digit is no count.
        record.ComputeNumSamples();
    }
}

// Fetches the text through the validation call and then interprets it as a real number. Zero is
// not treated specially here, so callers that divide by the result must handle it, as the two rate
// handlers do by using 1.
double GDataCollectionTimePanel::ReadNumber(GControlID nID)
{
    cppstring sText;
    GDialogs::ValidateNumericFormatOnTheFly(m_pDialogController, nID, kValidateRealNumber, &sText, true,
                                            false);
    return GDialogs::GetInterpretedRealNumber(sText, true, false);
}

// Does not test m_bReady, since it writes neither the rate nor the interval field. The new length
// can alter the warnings as well as the count, because a source's fastest interval is asked for
// with the length.
void GDataCollectionTimePanel::OnTimeLength()
{
    m_pRecord->SetMaxDuration(
        GTimeUtils::ConvertTimeToSeconds(ReadNumber(IDC_DATACOLLECT_TIME_LENGTH_ET), m_pRecord->m_eTimeUnit));
    UpdateSamplesAndInfo();
}

void GDataCollectionTimePanel::OnSamplesPerSecond()
{
    if (!m_bReady)
        return;
    // Writing the interval field below could otherwise bring in OnSecondsPerSample, which would
    // work the rate out again from a rounded text: 3 per unit shown as 0.333 would come back as
    // 3.003.
    m_bReady = false;
    const ETimeUnit eUnit = m_pRecord->m_eTimeUnit;
    const double s = ReadNumber(IDC_DATACOLLECT_TIME_SAMPLES_ET);
    // A rate of 20 gives an interval of 0.05 units; a rate of 0 is taken as an interval of 1,
    // which avoids the division by zero.
    const double x = s == 0.0 ? 1.0 : 1.0 / s;
    GDialogs::OSSetControlText(m_pDialogController, IDC_DATACOLLECT_TIME_SECONDS_ET,
                               GTextUtils::RealToDisplayCPPString(
                                   x, ZIDICommon::knNumDecimalPlacesForTimeUnitsPerSample[UnitIndex(eUnit)]));
    // Uses the unrounded x, not the text just displayed. It must come before UpdateSamplesAndInfo,
    // which reads the stored interval.
    m_pRecord->SetDeltaT(GTimeUtils::ConvertTimeToSeconds(x, eUnit));
    UpdateSamplesAndInfo();
    m_bReady = true;
}

void GDataCollectionTimePanel::OnSecondsPerSample()
{
    if (!m_bReady)
        return;
    // The mirror image of OnSamplesPerSecond: writing the rate field must not start that handler
    // and have it replace the interval being typed.
    m_bReady = false;
    const ETimeUnit eUnit = m_pRecord->m_eTimeUnit;
    double x = ReadNumber(IDC_DATACOLLECT_TIME_SECONDS_ET);
    // Guards both the stored interval and the 1.0 / x used for the rate.
    if (x == 0.0)
        x = 1.0;
    m_pRecord->SetDeltaT(GTimeUtils::ConvertTimeToSeconds(x, eUnit));
    // The interval's table, not the rate's: the rate follows the interval's precision here.
    GDialogs::OSSetControlText(
        m_pDialogController, IDC_DATACOLLECT_TIME_SAMPLES_ET,
        GetSampleString(1.0 / x, ZIDICommon::knNumDecimalPlacesForTimeUnitsPerSample[UnitIndex(eUnit)]));
    UpdateSamplesAndInfo();
    m_bReady = true;
}

void GDataCollectionTimePanel::SetDeltaT()
{
    m_pRecord->SetDeltaT(GTimeUtils::ConvertTimeToSeconds(ReadNumber(IDC_DATACOLLECT_TIME_SECONDS_ET),
                                                          m_pRecord->m_eTimeUnit));
}

// Keeps the typed length and rate as they stand and gives them a new meaning. A length of 10 goes
// from 10 s to 600 s when seconds become minutes, and a rate of 2 becomes 2 per minute with the
// interval still 0.5 units.
void GDataCollectionTimePanel::OnTimeUnits()
{
    int32_t nUnit = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_DATACOLLECT_TIME_LENGTH_UNITS_COMBO, &nUnit, false);
    if (nUnit < 0 || nUnit > 3)
        return;
    const auto eUnit = static_cast<ETimeUnit>(nUnit);
    // Stored first, because both handlers called below take the unit from the record.
    m_pRecord->m_eTimeUnit = eUnit;
    OnTimeLength();
    SetStaticUnitsPerSample(eUnit);
    SetStaticSamplesPerUnit(eUnit);
    // The rate field is the one kept, and the interval field and stored interval are derived from
    // it. While m_bReady is false this call does nothing.
    OnSamplesPerSecond();
}

void GDataCollectionTimePanel::OnContinuous()
{
    bool bOn = m_pRecord->m_bContinuous;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_DATACOLLECT_TIME_CONTINUOUS_CB, &bOn);
    m_pRecord->m_bContinuous = bOn;
    // Repeat cannot be changed while the run is continuous, but its stored flag is left alone and
    // applies again once the box is cleared.
    GDialogs::OSEnableControl(m_pDialogController, IDC_DATACOLLECT_TIME_REPEAT_CB, !bOn);
    UpdateSamplesAndInfo();
}

// Called for a click and also from SetControls. The recount is needed because both the stored flag
// and the warnings may change: each source's fastest interval is asked for with this flag.
void GDataCollectionTimePanel::OnSampleAtZero()
{
    bool bOn = m_pRecord->m_bSampleAtTimeZero;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_DATACOLLECT_TIME_SAMPLETIME0_CB, &bOn);
    m_pRecord->SetSampleAtTimeZero(bOn);
    UpdateSamplesAndInfo();
}

void GDataCollectionTimePanel::SetStaticUnitsPerSample(ETimeUnit eUnit)
{
    // The resource text is a template; the unit's name replaces the placeholder before the label
    // is set.
    cppstring sText = Key(L"IDSX_UNITS_PER_SAMPLE");
    Sub(&sText, L"IDSX_UNITS_PER_SAMPLE_SUB", GTimeUtils::GetStringFromTimeUnit(eUnit, false, true));
    GDialogs::OSSetControlText(m_pDialogController, IDC_DATACOLLECT_TIME_SECONDS_ST, sText);
}

void GDataCollectionTimePanel::SetStaticSamplesPerUnit(ETimeUnit eUnit)
{
    cppstring sText = Key(L"IDSX_SAMPLES_PER_UNIT");
    Sub(&sText, L"IDSX_SAMPLES_PER_UNIT_SUB", GTimeUtils::GetStringFromTimeUnit(eUnit, false, false));
    GDialogs::OSSetControlText(m_pDialogController, IDC_DATACOLLECT_TIME_SAMPLES_ST, sText);
}

// Tidies rates that come out slightly off because they are reciprocals of a rounded interval. An
// interval of 0.0333 gives 1 / 0.0333 = 30.03003, which is meant as 30, and 0.0167 gives
// 59.8802395 for 60. Matching is on the exact text, so nPlaces decides whether a case applies.
// Only the returned text is altered, not the stored interval. Milliseconds are returned without
// repair.
cppstring GDataCollectionTimePanel::GetSampleString(double fValue, int32_t nPlaces) const
{
    cppstring sText = GTextUtils::RealToDisplayCPPString(fValue, nPlaces);
    const ETimeUnit eUnit = m_pRecord->m_eTimeUnit;
    if (eUnit == kTimeUnitMilliseconds)
        return sText;
    if (eUnit == kTimeUnitSeconds || eUnit == kTimeUnitMinutes)
    {
        if (eUnit == kTimeUnitSeconds)
        {
            if (sText == L"30.03003")
            {
                sText = L"30";
                Trace(L"DataCollectionTimePanel::Rounded samples/sec to 30");
            }
            else if (sText == L"59.8802395")
            {
                sText = L"60";
                Trace(L"DataCollectionTimePanel::Rounded samples/sec to 60");
            }
        }
        // Runs for seconds too. A text already turned into "60" or "30" above matches neither case
        // here and reaches the last branch, where NearButNot rejects it as exact, so no trace is
        // written.
        if (sText == L"59.988002" || sText == L"59.88024")
        {
            sText = L"60";
            Trace(L"DataCollectionTimePanel::Rounded samples/minute from 59.988002 to 60");
        }
        else if (sText == L"30.003")
        {
            sText = L"30";
            Trace(L"DataCollectionTimePanel::Rounded samples/minute from 30.003 to 30");
        }
        else
        {
            // Reports only. In minutes, 30.03003 is not among the repaired texts, so it is traced
            // as a possible rounding error and returned as it is.
            const double f = GTextUtils::CPPStringToReal(sText);
            if (NearButNot(sText, f, L"60", 60.0) || NearButNot(sText, f, L"30", 30.0))
                GUtils::Trace(L"DataCollectionTimePanel::Possible rounding error - Minutes" + sText);
        }
        return sText;
    }
    // Reached by hours and by any unit other than the three handled above.
    if (sText == L"30.003" || sText == L"30.00003")
    {
        sText = L"30";
        Trace(L"DataCollectionTimePanel::Rounded samples/hour to 30");
    }
    if (sText == L"59.988" || sText == L"59.9999" || sText == L"59.88024")
    {
        sText = L"60";
        Trace(L"DataCollectionTimePanel::Rounded samples/hour  to 60");
    }
    const double f = GTextUtils::CPPStringToReal(sText);
    if (NearButNot(sText, f, L"60", 60.0) || NearButNot(sText, f, L"30", 30.0))
        GUtils::Trace(L"DataCollectionTimePanel::Possible rounding error - Hours" + sText);
    return sText;
}

// Builds the warnings afresh from the record and the connected sources: device messages first,
// then the sensor limit, sources that are too slow, rates that will differ, and two notes about
// older sources. The result is empty when there is no manager or nothing to report.
cppstring GDataCollectionTimePanel::WarningText() const
{
    ZIDIBrain* pManager = Manager();
    if (pManager == nullptr)
        return {};
    const GCollectionRecord& record = *m_pRecord;
    const double fDeltaT = record.m_fDeltaT;
    const ETimeUnit eUnit = record.m_eTimeUnit;
    const cppstring sUnits = GTimeUtils::GetStringFromTimeUnit(eUnit, true, true);

    const cppstring sConfig = GDataCollectPanels::GetDeviceMessages(record, kUserCollectModeTimeBased);

    cppstring sSensor;
    cppstring sSensorIDName;
    const std::vector<ZIDISensor*> vSensors = pManager->GetSensorPtrVector(kSensorTypeInput, 0);
    const ZIDISensor* pSlowest = nullptr;
    double fLongest = 0.0;
    // Looks for the sensor with the longest minimum interval, since that one limits the run. Of
    // two sensors with fastest rates of 50 and 200 per second, the intervals are 0.02 s and 0.005
    // s, and the first is picked. On a tie the earlier sensor stays.
    for (const ZIDISensor* pSensor : vSensors)
    {
        const double fInterval = 1.0 / pSensor->GetFastestRate();
        // Written as a negated comparison so that NaN is skipped as well; a test for <= 0 would
        // let it through.
        if (!(fInterval > 0.0) || pSensor->IsMotionDetector() || pSensor->IsEncoderCart())
            continue;
        if (pSlowest == nullptr || fInterval > fLongest)
        {
            pSlowest = pSensor;
            fLongest = fInterval;
        }
    }
    // When every sensor was skipped, the first one stands in with an interval of 1/31 s, about
    // 0.032 s.
    if (pSlowest == nullptr && !vSensors.empty())
    {
        pSlowest = vSensors.front();
        fLongest = 1.0 / 31.0;
    }
    // The limit is lowered by k_fBestDeltaT1Channel, so an interval only just shorter than the
    // sensor's own gives no warning.
    if (pSlowest != nullptr && fLongest - Benchlink::k_fBestDeltaT1Channel > fDeltaT)
    {
        const double fRate = GTimeUtils::ConvertRateInSecondsToTime(1.0 / fLongest, eUnit);
        sSensor = Key(L"IDSX_SAMPLE_RATE_EXCEEDS_SENSOR_WARNING");
        Sub(&sSensor, L"IDSX_SAMPLE_RATE_EXCEEDS_SENSOR_MAX_SENSOR_SUB", pSlowest->m_SensorRecord.LocalName);
        Sub(&sSensor, L"IDSX_SAMPLE_RATE_EXCEEDS_SENSOR_MAX_RATE_SUB",
            GTextUtils::RealToDisplayCPPString(fRate, fRate < 1.0 ? 4 : 2));
        Sub(&sSensor, L"IDSX_SAMPLE_RATE_EXCEEDS_SENSOR_MAX_UNITS_SUB", sUnits);
        // Set only together with the warning, so in the source loop a non-empty name also tells
        // that there is a sensor warning to drop.
        sSensorIDName = pSlowest->m_SensorRecord.IDName;
    }

    cppstring sTooFast;
    cppstring sActual;
    const std::vector<uint64_t> vSources = pManager->DevUZASourceIDs(kStdObjectTypeNone);
    for (uint64_t nID : vSources)
    {
        ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false);
        if (pSource == nullptr)
            continue;
        // The answer may depend on the length, the time-zero flag and the trigger, so the warnings
        // must be rebuilt when one of these changes.
        const double fFastest = pSource->GetFastestPossibleDeltaT(
            record.m_fMaxDuration, record.m_bSampleAtTimeZero, record.m_bTriggerEnabled);
        if (fFastest > fDeltaT)
        {
            cppstring sText = Key(L"IDSX_SOURCE_TOO_FAST");
            Sub(&sText, L"IDSX_SOURCE_TOO_FAST_SOURCE", pSource->GetDescription(false));
            Sub(&sText, L"IDSX_SOURCE_TOO_FAST_RATE", RateText(fFastest, eUnit, 4));
            Sub(&sText, L"IDSX_SOURCE_TOO_FAST_UNITS", sUnits);
            sTooFast += sText;
            // The source's message covers its own fixed sensor.
            if (!sSensorIDName.empty() && pSource->GetFixedSensorID() == sSensorIDName)
                sSensor.clear();
        }
        // Keeps an infinite or NaN interval out of the comparison of rates.
        if (std::isfinite(fDeltaT))
        {
            const double fActual = pSource->GetActualDeltaTUsed(record);
            // Compares the rates as they would be displayed. Intervals of 0.1 s and 0.10000001 s
            // both read as 10 per second at four places, so no message claims a difference the
            // user could not see. A source can add this message as well as the one above.
            if (RateText(fActual, eUnit, 4) != RateText(fDeltaT, eUnit, 4))
            {
                cppstring sText = Key(L"IDSX_SAMPLE_RATE_ACTUAL_VALUE_DIFFERENT");
                Sub(&sText, L"IDSX_SAMPLE_RATE_ACTUAL_VALUE_DIFFERENT_SOURCE_SUB",
                    pSource->GetDescription(false));
                Sub(&sText, L"IDSX_SAMPLE_RATE_ACTUAL_VALUE_DIFFERENT_RATE_SUB", RateText(fActual, eUnit, 4));
                Sub(&sText, L"IDSX_SAMPLE_RATE_ACTUAL_VALUE_DIFFERENT_UNITS_SUB", sUnits);
                sActual += sText;
            }
        }
    }
    cppstring sWarning = sConfig + sSensor + sTooFast + sActual;

    // The limit is an interval; its reciprocal is the rate quoted in both notes below.
    const cppstring sFastest =
        GTextUtils::RealToCPPString(1.0 / Benchlink::k_fFastestRealtimeDelta, 3, kFloatStyleGeneral, false);
    const std::vector<uint64_t> vOlder = pManager->DevUZASourceIDs(kStdObjectTypeSourceRUDBenchlink);
    // All conditions must hold: an interval at or below the limit, a trigger, at least one older
    // source, and two or more sources of any kind.
    if (fDeltaT <= Benchlink::k_fFastestRealtimeDelta && record.m_bTriggerEnabled && !vOlder.empty() &&
        vSources.size() >= 2)
    {
        cppstring sText = Key(L"IDSX_TRIGGERING_ON_MULTIPLE_SOURCES");
        Sub(&sText, L"IDSX_TRIGGERING_ON_MULTIPLE_SOURCES_RATE", sFastest);
        sWarning += sText;
    }
    // Judged by the interval each older source will really use, not the requested one. Here the
    // interval must be strictly below the limit, while the trigger test above also accepts an
    // equal one.
    bool bFastOlder = false;
    for (uint64_t nID : vOlder)
        if (ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false))
            bFastOlder =
                bFastOlder || pSource->GetActualDeltaTUsed(record) < Benchlink::k_fFastestRealtimeDelta;
    if (bFastOlder && record.m_bContinuous)
    {
        cppstring sText = Key(L"IDSX_CONTINUOUS_WITH_NRT_COLLECTION");
        Sub(&sText, L"IDSX_CONTINUOUS_WITH_NRT_COLLECTION_RATE_SUB", sFastest);
        sWarning += sText;
    }
    return sWarning;
}

// Refreshes everything derived from the settings. It reads the record and not the edit fields, so
// a handler must store its new value before calling it.
void GDataCollectionTimePanel::UpdateSamplesAndInfo()
{
    GControlHost* D = m_pDialogController;
    GCollectionRecord& record = *m_pRecord;
    // Comes first because the label and the note at the end both use the new count.
    record.ComputeNumSamples();
    const uint64_t n = record.m_nNumSamples;
    cppstring sCount;
    // A continuous run shows the threshold text in place of a count. At the cap, n no longer tells
    // the real size, so the label shows length divided by interval to three digits; below it, the
    // count itself.
    if (record.m_bContinuous)
    {
        sCount = Key(L"IDSX_CONTINUOUS_NUM_SAMPLES_TEXT");
        Sub(&sCount, L"IDSX_CONTINUOUS_NUM_SAMPLES_TEXT_SUB", Key(L"IDSX_CONTINUOUS_NUM_POINT_THRESHOLD"));
    }
    else if (n == GCollectionRecord::kMaxNumSamples)
        sCount = GTextUtils::RealToCPPString(record.m_fMaxDuration / record.m_fDeltaT, 3,
                                             kFloatStyleSigDigits, false);
    else
        sCount = GTextUtils::Size_tToCPPString(n);
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_TIME_SAMPLESCOLL_NUM_ST, sCount);

    cppstring sWarning = WarningText();
    if (!sWarning.empty())
    {
        const cppstring sBreak = GTextUtils::OSConvertReturnLineFeed(L"\r");
        // Drops one line break at the end so the field does not finish with an empty line. The
        // size test matters: with a warning shorter than the break, the unsigned subtraction would
        // wrap and compare would throw.
        if (!sBreak.empty() && sWarning.size() >= sBreak.size() &&
            sWarning.compare(sWarning.size() - sBreak.size(), sBreak.size(), sBreak) == 0)
            sWarning.erase(sWarning.size() - sBreak.size());
        GDialogs::OSEnableControl(D, IDC_DATACOLLECT_TIME_WARNINGFIELD_ST, true);
        GDialogs::OSSetControlText(D, IDC_DATACOLLECT_TIME_WARNINGFIELD_ST, sWarning);
    }
    else
    {
        // Clears the field as well as disabling it, or the previous warning would stay visible
        // after its cause was gone.
        GDialogs::OSEnableControl(D, IDC_DATACOLLECT_TIME_WARNINGFIELD_ST, false);
        GDialogs::OSSetControlText(D, IDC_DATACOLLECT_TIME_WARNINGFIELD_ST, cppstring());
    }
    // A count exactly at kALotOfCells gives no note. The empty text in the other case removes a
    // note left from an earlier setting.
    const bool bNote = n > GColumn::kALotOfCells && !record.m_bContinuous;
    GDialogs::OSSetControlText(D, IDC_COLLECTION_INFO3, bNote ? Key(L"IDSX_TOO_MANY_SAMPLES") : cppstring());
}
