/*
 * Filters and calibrates one channel's readings in place, singly through SavePoint and
 * CalibratePoint or in batches through SavePoints. ResetForCollect starts a run: it clears the
 * counters and the filter state, so a crash window or an event count has to be set after it.
 * Batches without times go through plain calibration, while batches with times are routed by the
 * calibration's operation to gate filtering or drop counting. First-point flag, last gate state,
 * time origin and event count carry over from one batch to the next, so batches must arrive in
 * order.
 */
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkChannelCollector.h"

#include "Base/GUtils.h"
#include "Collection/ZIDICollectHandler.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>
#include <limits>

namespace
{
// Stands in for a blanked reading before calibration, so CalibrateData converts it like a real raw
// value.
constexpr double kBlankedRaw = 65535;
constexpr int32_t kDropCounterOp = 1008;

bool Check(bool bCondition, const char* pFunction, const wchar_t* pMessage)
{
    return GUtils::AssertPreamble(bCondition, __FILE__, pFunction, __LINE__, pMessage);
}
} // namespace

// Attaching a sensor also re-enables a disabled collector. With null the probe type falls back to
// none, which makes ResetForCollect return early unless the value data is channel 0.
void ZIDIBenchlinkChannelCollector::SetSensor(ZIDISensor* pSensor)
{
    m_pSensor = pSensor;
    m_bDisabled = false;
    m_eProbeType = pSensor != nullptr ? pSensor->m_SensorRecord.ProbeType : kProbeTypeNone;
}

void ZIDIBenchlinkChannelCollector::ResetCachedValues()
{
    // The sensor decides first. Without one, only channel index 0 is taken as time, and otherwise
    // the type stays as it was.
    if (m_pSensor != nullptr)
        m_eProbeType = m_pSensor->m_SensorRecord.ProbeType;
    else if (m_pValueData != nullptr && m_pValueData->m_nChannelIndex == 0)
        m_eProbeType = kProbeTypeTime;
    m_nCrashCountdown = 0;
}

void ZIDIBenchlinkChannelCollector::ResetToEmpty()
{
    *this = ZIDIBenchlinkChannelCollector();
}

int64_t ZIDIBenchlinkChannelCollector::GetChannelIndex() const
{
    return m_pValueData != nullptr ? m_pValueData->m_nChannelIndex : -1;
}

int32_t ZIDIBenchlinkChannelCollector::GetSetupOp() const
{
    // Zero covers a missing sensor and a missing calibration alike, and ProcessPoints sends zero
    // down the photogate path.
    return m_pSensor != nullptr && m_pSensor->GetCalibration() != nullptr
               ? m_pSensor->GetCalibration()->GetCalibrationRecord().BenchlinkOp
               : 0;
}

void ZIDIBenchlinkChannelCollector::SetNumDigitalEvents(uint64_t nEvents)
{
    // Keeps the same starting offset as ResetForCollect: 4 events give 5 when m_bSecond is false,
    // so the next counted drop is calibrated as 6. It reads m_bSecond, which must therefore be set
    // already.
    m_nEventCount = nEvents + (m_bSecond ? 0 : 1);
}

bool ZIDIBenchlinkChannelCollector::ProbeIsEncoderCart() const
{
    return m_pSensor != nullptr && m_pSensor->m_SensorRecord.IDName == ZIDICommon::k_sEncoderCartSensorIDName;
}

bool ZIDIBenchlinkChannelCollector::ProbeIsDropCounter() const
{
    return GetSetupOp() == kDropCounterOp;
}

bool ZIDIBenchlinkChannelCollector::CalibIsMotionTiming() const
{
    return ProbeActsLikePhotogate() && m_pSensor != nullptr &&
           m_pSensor->GetCalibrationIDName() == L"PHOTO_MOTION";
}

bool ZIDIBenchlinkChannelCollector::CalibIsPendulum() const
{
    return ProbeActsLikePhotogate() && m_pSensor != nullptr &&
           m_pSensor->GetCalibrationIDName() == L"PHOTO_PENDULUM";
}

// Other probes get a window of 0, which turns blanking off. A window of 5 with bOn set starts the
// countdown at 4, so four readings are blanked and the fifth passes.
void ZIDIBenchlinkChannelCollector::SetEncoderCartCrashModeWindow(uint64_t nWindow, bool bOn)
{
    const bool bCart = ProbeIsEncoderCart();
    m_nCrashWindow = bCart ? nWindow : 0;
    m_nCrashCountdown = !bOn || !bCart || nWindow == 0 ? 0 : nWindow - 1;
}

void ZIDIBenchlinkChannelCollector::ApplyPhotogateEventOffset(double fOffset)
{
    m_fEventOffset = fOffset;
    // A NaN or infinite offset switches the correction off, so it never reaches the event times.
    m_bOffsetEnabled = std::isfinite(fOffset);
}

void ZIDIBenchlinkChannelCollector::ResetForCollect(bool bCounting, bool bSecond, bool bThird)
{
    ResetCachedValues();
    m_bBadTime = false;
    // Everything below is left from the previous run when the probe type is none; only the cached
    // values and m_bBadTime have been reset by then.
    if (m_eProbeType == kProbeTypeNone)
        return;
    m_bCounting = bCounting;
    m_bSecond = bSecond;
    m_bThird = bThird;
    m_nEventCount = 0;
    m_bPendulum = m_bMotionTiming = false;
    m_fTimeOrigin = 0;
    Check(m_pValueData != nullptr, __func__, L"No value data");
    // Tested before the photogate case because a drop counter can also act like a photogate, and
    // it needs a count rather than a NaN last value.
    if (ProbeIsDropCounter())
    {
        m_fLastValue = 0;
        m_nEventCount = bSecond ? 0 : 1;
    }
    else if (ProbeActsLikePhotogate())
    {
        // Times relative to the first event are used only when bSecond is set as well.
        m_bMotionTiming = CalibIsMotionTiming() && bSecond;
        m_bPendulum = CalibIsPendulum();
        m_fLastValue = kNaN;
    }
    m_nValuesSaved = m_nTimesSaved = 0;
    m_bFirstPoint = true;
    m_nSkipCount = 0;
    m_nStateMask = 1;
    m_nCrashCountdown = m_nCrashWindow = 0;
}

// Passes one raw reading in every m_nCrashWindow and replaces the others. Each call moves the
// countdown, so a reading must go through exactly once and in order.
double ZIDIBenchlinkChannelCollector::Blanked(double fRaw)
{
    if (!ProbeIsEncoderCart() || m_nCrashWindow <= 1)
        return fRaw;
    if (m_nCrashCountdown > 0)
    {
        --m_nCrashCountdown;
        return kBlankedRaw;
    }
    m_nCrashCountdown = m_nCrashWindow - 1;
    return fRaw;
}

bool ZIDIBenchlinkChannelCollector::ProcessPoint(double* pValue, const double* pTime)
{
    // A point that comes with a time keeps its raw value. Calibration runs ahead of the skip test,
    // so a skipped point still uses up one blanking step.
    if (m_pSensor != nullptr && m_pSensor->GetCalibration() != nullptr && pTime == nullptr)
    {
        m_bFirstPoint = false;
        *pValue = m_pSensor->CalibrateData(Blanked(*pValue));
    }
    if (m_nSkipCount > 0)
    {
        --m_nSkipCount;
        return false;
    }
    return true;
}

// Returns 1 for a kept point and 0 for a skipped or refused one. The calibrated value goes back
// through pValue; nothing is written to the shared data here.
uint64_t ZIDIBenchlinkChannelCollector::SavePoint(double* pValue, const double* pTime)
{
    if (!Check(pValue != nullptr, __func__, L"No value"))
        return 0;
    if (m_bDisabled || !ProcessPoint(pValue, pTime))
        return 0;
    Check(m_pValueData != nullptr, __func__, L"No value data");
    if (m_bCounting)
        ++m_nValuesSaved;
    m_fLastValue = *pValue;
    if (pTime != nullptr)
    {
        Check(m_pTimeData != nullptr, __func__, L"No time data");
        if (m_bCounting)
            ++m_nTimesSaved;
        // With a time given, the last value is the time and no longer the reading.
        m_fLastValue = *pTime;
    }
    return 1;
}

double ZIDIBenchlinkChannelCollector::CalibratePoint(double fValue, bool bTrack)
{
    // NaN marks a skipped point. The call still moves the skip and blanking counters but leaves
    // the saved counts alone.
    if (!ProcessPoint(&fValue, nullptr))
        return kNaN;
    if (bTrack)
        m_fLastValue = fValue;
    return fValue;
}

void ZIDIBenchlinkChannelCollector::ProcessSimpleCalib(std::vector<double>* pvValues)
{
    if (m_pSensor == nullptr || m_pSensor->GetCalibration() == nullptr)
        return;
    std::size_t nKept = 0;
    // One skip is spent per batch, not per value: a skip count of 2 drops the first value of each
    // of the next two batches.
    const bool bSkipFirst = m_nSkipCount > 0;
    if (bSkipFirst)
        --m_nSkipCount;
    // Compacts in place. nKept never exceeds i, so a write cannot overtake an unread value.
    for (std::size_t i = 0; i < pvValues->size(); ++i)
    {
        m_bFirstPoint = false;
        if (i == 0 && bSkipFirst)
            continue;
        (*pvValues)[nKept++] = m_pSensor->CalibrateData(Blanked((*pvValues)[i]));
    }
    pvValues->resize(nKept);
}

// Reduces raw states to changes of the gate, 1.0 for blocked and 0.0 for open. With mask 1, states
// 0, 0, 1, 0 at times 1, 2, 3, 4 become 1.0, 0.0, 1.0 at times 1, 3, 4, because the repeated state
// is dropped.
void ZIDIBenchlinkChannelCollector::ProcessPGCalib(std::vector<double>* pvStates,
                                                   std::vector<double>* pvTimes)
{
    std::vector<double> vGates;
    std::vector<double> vTimes;
    const std::size_t n = std::min(pvStates->size(), pvTimes->size());
    for (std::size_t i = 0; i < n; ++i)
    {
        // A state or time that is no number is the unit's nonsense: the event is dropped and the run ends.
        int64_t nState = 0;
        double fTime = (*pvTimes)[i];
        if (!std::isfinite(fTime) ||
            !Benchlink::ReadWholeNumber((*pvStates)[i], 0, std::numeric_limits<int64_t>::max(), &nState))
        {
            // Stays set until ResetForCollect. The dropped event leaves the last gate state
            // untouched, so the next one is compared with the last readable event.
            m_bBadTime = true;
            continue;
        }
        // A cleared bit means blocked: under mask 1, state 4 gives 1.0 and state 5 gives 0.0.
        const double fGate = (static_cast<uint64_t>(nState) & m_nStateMask) == 0 ? 1.0 : 0.0;
        if (m_bOffsetEnabled)
            fTime += m_fEventOffset;
        const bool bBlocked = fGate == 1.0;
        if (m_bFirstPoint)
        {
            m_bLastGateBlocked = bBlocked;
            // A pendulum run has to begin with a blocked gate. m_bFirstPoint stays true here, so
            // open events are discarded until the first block arrives.
            if (m_bPendulum && fGate == 0.0)
                continue;
            // The origin is taken after the offset, which therefore cancels out: times 2.0 and
            // 2.25 with offset 0.5 are stored as 0 and 0.25.
            if (m_bMotionTiming)
                m_fTimeOrigin = fTime;
        }
        else
        {
            const bool bSame = bBlocked == m_bLastGateBlocked;
            m_bLastGateBlocked = bBlocked;
            if (bSame)
                continue;
        }
        vTimes.push_back(fTime - m_fTimeOrigin);
        vGates.push_back(fGate);
        m_bFirstPoint = false;
    }
    *pvStates = std::move(vGates);
    *pvTimes = std::move(vTimes);
}

void ZIDIBenchlinkChannelCollector::ProcessDigitalEventDriverData(std::vector<double>* pvStates,
                                                                  std::vector<double>* pvTimes)
{
    if (!Check(pvStates != nullptr && pvTimes != nullptr && pvStates->size() == pvTimes->size(), __func__,
               L"States and times differ"))
        return;
    ProcessPGCalib(pvStates, pvTimes);
    // Without a calibration the vectors keep the gate changes and nothing is counted.
    if (m_pSensor == nullptr || m_pSensor->GetCalibration() == nullptr)
        return;
    std::vector<double> vValues;
    std::vector<double> vTimes;
    for (std::size_t i = 0; i < pvStates->size(); ++i)
    {
        // Exact comparison works because ProcessPGCalib writes only the literals 1.0 and 0.0.
        // Counting blocks alone gives one count per block-and-open pair.
        if ((*pvStates)[i] != 1.0)
            continue;
        // Incremented before use: starting from 1, gates 1, 0, 1 are calibrated as counts 2 and 3.
        ++m_nEventCount;
        vValues.push_back(m_pSensor->CalibrateData(static_cast<double>(m_nEventCount)));
        vTimes.push_back((*pvTimes)[i]);
    }
    *pvStates = std::move(vValues);
    *pvTimes = std::move(vTimes);
}

void ZIDIBenchlinkChannelCollector::ProcessPoints(std::vector<double>* pvValues, std::vector<double>* pvTimes)
{
    if (pvTimes == nullptr)
    {
        ProcessSimpleCalib(pvValues);
        return;
    }
    if (!Check(m_pSensor != nullptr, __func__, L"Events without a sensor"))
        return;
    const int32_t nOp = GetSetupOp();
    // Drop counting is chosen ahead of the photogate range. An operation outside both is reported
    // and leaves the vectors as they came.
    if (nOp == kDropCounterOp)
        ProcessDigitalEventDriverData(pvValues, pvTimes);
    else if (nOp == 0 || (nOp >= 1001 && nOp <= 1005))
        ProcessPGCalib(pvValues, pvTimes);
    else
        Check(false, __func__, L"Not a photogate operation");
}

uint64_t ZIDIBenchlinkChannelCollector::SavePoints(bool bStateOnly, std::vector<double>* pvValues,
                                                   std::vector<double>* pvTimes)
{
    if (m_bDisabled)
    {
        pvValues->clear();
        if (pvTimes != nullptr)
            pvTimes->clear();
        return 0;
    }
    // Needed even when only the state is wanted, since the gate filtering is what updates
    // m_bLastGateBlocked.
    ProcessPoints(pvValues, pvTimes);
    if (!Check(m_pValueData != nullptr, __func__, L"No value data"))
        return 0;
    // Appends the current gate state straight to the shared values and returns 0, leaving the
    // saved counts unchanged.
    if (bStateOnly && ProbeActsLikePhotogate() && !ProbeIsDropCounter())
    {
        m_fLastValue = m_bLastGateBlocked ? 1.0 : 0.0;
        m_pValueData->m_vValues.push_back(m_fLastValue);
        return 0;
    }
    if (m_bCounting)
        m_nValuesSaved += pvValues->size();
    if (!pvValues->empty())
        m_fLastValue = pvValues->back();
    // A drop counter with m_bSecond but not m_bThird keeps its last calibrated value; its times
    // are neither counted nor used as the last value.
    if (pvTimes != nullptr && !pvTimes->empty() && !(ProbeIsDropCounter() && m_bSecond && !m_bThird))
    {
        Check(m_pTimeData != nullptr, __func__, L"No time data");
        if (m_bCounting)
            m_nTimesSaved += pvTimes->size();
        m_fLastValue = pvTimes->back();
    }
    return pvValues->size();
}
