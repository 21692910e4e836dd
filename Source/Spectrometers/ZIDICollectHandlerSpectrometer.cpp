/*
 * Runs a spectrometer's collection: it checks the mode, takes the settings on the main thread,
 * then reads spectra on a worker paced by the computer's clock. PrepareForStart fills the fields
 * that DoRetrieveData reads without a lock, so they must be set before the worker starts. A
 * spectrum goes either to DoProcessFullSpectrum, which replaces the shared pair of columns, or
 * through the wavelength sensors into one row of values. A failed read ends the run by a message
 * to the manager.
 */
#include "Spectrometers/ZIDICollectHandlerSpectrometer.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Objects/GMessenger.h"
#include "Spectrometers/ZIDISpectrometerSource.h"

namespace
{
cppstring Replaced(const wchar_t* pKey, const wchar_t* pSubKey, const cppstring& sValue)
{
    return GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(pKey),
                                     QBXResourceStrings::StringValueForKey(pSubKey), sValue);
}
} // namespace

ZIDICollectHandlerSpectrometer::ZIDICollectHandlerSpectrometer(ZIDISpectrometerSource* pSource)
    : ZIDICollectHandler(pSource)
{
}

ZIDICollectHandlerSpectrometer::~ZIDICollectHandlerSpectrometer()
{
    // Stopped here, while this class's members and its DoRetrieveData still exist for the worker.
    StopRetrievalThread();
}

ZIDISpectrometerSource* ZIDICollectHandlerSpectrometer::Spectrometer() const
{
    return static_cast<ZIDISpectrometerSource*>(m_pSource);
}

// Returns the message that bars the collection, or an empty string when nothing does. The
// digital-events mode is refused at any time; calibration and the match of modes are checked only
// when a collection is about to start.
cppstring ZIDICollectHandlerSpectrometer::CheckConfigForCollect(GCollectionRecord* pRecord,
                                                                bool bAboutToCollect)
{
    ZIDISpectrometerSource* pSource = Spectrometer();
    if (pRecord == nullptr || pSource == nullptr)
        return cppstring();
    if (pRecord->m_eUserCollectMode == kUserCollectModeDigitalEvents)
        return Replaced(L"IDSX_DIGRT_ERROR_NO_DIGIN_PROBE", L"IDSX_CHECK_CONFIG_COLLECT_SOURCE_SUB",
                        pSource->GetDescription(false));
    if (!bAboutToCollect)
        return cppstring();
    // Declining needs a text of its own, since an empty one would mean go ahead.
    if (!pSource->ConfirmCalibrationRequiredToCollect())
        return QBXResourceStrings::StringValueForKey(L"IDSX_DONT_COLLECT_NO_ERROR_MSG");
    // Record and source must agree: full spectrum on both sides or on neither.
    const bool bFullMode = pRecord->m_eUserCollectMode == kUserCollectModeFullSpectrum;
    const bool bFullSource = pSource->IsSpectrometerFullSpectrum();
    if (bFullMode && !bFullSource)
        return QBXResourceStrings::StringValueForKey(L"IDSX_COLLECTCONNECTIONERROR_FULL_SPECTRUM");
    if (!bFullMode && bFullSource)
        return Replaced(L"IDSX_NOT_FULLSPECTRUM_ERROR", L"IDSX_NOT_FULLSPECTRUM_SUB",
                        pSource->GetDescription(false));
    return cppstring();
}

// Returns 0 once the worker has been started, and -1 when there is no source, it is an offline
// placeholder, its device is missing or not open, or the base class's preparation fails.
int64_t ZIDICollectHandlerSpectrometer::PrepareForStart()
{
    ZIDISpectrometerSource* pSource = Spectrometer();
    if (pSource == nullptr || pSource->IsOfflinePlaceholder() || pSource->GetDevice() == nullptr ||
        !pSource->GetDevice()->IsOpen())
        return -1;
    if (pSource->m_nSensorSetupWindowID != 0)
        pSource->SetEditControls();
    if (ZIDICollectHandler::PrepareForStart() != 0)
        return -1;
    ClearSharedData();
    pSource->GetDevice()->ClearIO();
    InitCollectionFields();
    InitPreTrigger();
    // What the worker needs, taken here on the main thread.
    const GCollectionRecord* pRecord =
        m_pManager != nullptr ? m_pManager->GetCollectionRecord(false) : nullptr;
    m_bFullSpectrum = pSource->IsSpectrometerFullSpectrum();
    m_vWavelengthSensors = pSource->SensorsOfKind(kSensorTypeSpectrometerWave);
    m_fFastestDeltaT = pSource->GetFastestPossibleDeltaT(0.0, false, false);
    // Only a time-based run takes its interval from the record; in other modes, or with no record,
    // the fastest interval is used.
    m_fDeltaT = pRecord == nullptr || pRecord->m_eUserCollectMode != kUserCollectModeTimeBased
                    ? m_fFastestDeltaT
                    : pSource->GetActualDeltaTUsed(*pRecord);
    m_nCollectAverage = pSource->m_nCollectAverage;
    // Makes the worker's first read start a new timing run, whatever the last collection left.
    m_bFirstReadDone = false;
    m_nFirstReadStampMs = 0;
    m_nReadsSinceFirst = 0;
    m_fRunDeltaT = 0.0;
    StartRetrievalThread(false);
    return 0;
}

void ZIDICollectHandlerSpectrometer::StartLiveReadouts()
{
    ZIDISpectrometerSource* pSource = Spectrometer();
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No source"))
        return;
    // Configured before the base class starts the readouts; StopLiveReadouts goes the other way
    // round and reconfigures after they have stopped.
    pSource->ConfigureForLiveReadouts();
    ZIDICollectHandler::StartLiveReadouts();
}

void ZIDICollectHandlerSpectrometer::StopLiveReadouts()
{
    ZIDISpectrometerSource* pSource = Spectrometer();
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No source"))
        return;
    ZIDICollectHandler::StopLiveReadouts();
    pSource->ConfigureForCollection();
}

// Reads at most one spectrum per call. Due times count from the run's first read, so delays in
// single reads do not add up.
int64_t ZIDICollectHandlerSpectrometer::DoRetrieveData()
{
    ZIDISpectrometerSource* pSource = Spectrometer();
    const double dt = m_fDeltaT;
    // A change of interval that shows in whole hundredths of a second starts a new run: going from
    // 0.25 to 0.50 compares 25 with 50.
    if (m_bFirstReadDone && static_cast<int64_t>(dt * 100) != static_cast<int64_t>(m_fRunDeltaT * 100))
        m_bFirstReadDone = false;
    const auto nNow = static_cast<uint64_t>(GTimeUtils::OSGetTimeStamp());
    if (m_bFirstReadDone)
    {
        // A read may start early by 0.6 of the fastest interval. With an interval of 1 s and a
        // fastest one of 0.25 s the lead is 0.15 s, so the second read can start at 0.85 s and the
        // third at 1.85 s. If the lead is as long as the due time or longer, the full due time is
        // kept.
        const double fDue = static_cast<double>(m_nReadsSinceFirst) * dt;
        const double fLead = 0.6 * m_fFastestDeltaT;
        const double fElapsed = static_cast<double>(nNow - m_nFirstReadStampMs) / 1000.0;
        if (fElapsed < (fDue <= fLead ? fDue : fDue - fLead))
        {
            // Not due yet: give the processor back for a moment rather than spin.
            WaitOrStop(1);
            return 0;
        }
    }
    else
    {
        m_nFirstReadStampMs = nNow;
        m_nReadsSinceFirst = 0;
    }
    m_fRunDeltaT = dt;
    std::vector<double> vSpectrum;
    const bool bRead =
        pSource->GetValuesFromDevice(&vSpectrum, pSource->DeviceSampleTimeMs(15), 0, m_nCollectAverage);
    ++m_nReadsSinceFirst;
    m_bFirstReadDone = true;
    if (!bRead)
    {
        // The run cannot go on without spectra; the manager stops it and keeps what came.
        GUtils::Trace(L"Spectrometer read failed during a collection", __FILE__, __func__, __LINE__);
        GMessenger::PostAsyncMessage(kStdObjectTypeMBLBrain, GMsg::kStopCollection, __FILE__, __func__,
                                     __LINE__);
        return -1;
    }
    if (m_bFullSpectrum)
        return DoProcessFullSpectrum(vSpectrum);
    std::vector<double> vRow;
    vRow.reserve(m_vWavelengthSensors.size());
    // One value per sensor, in the order the sensors were taken at preparation.
    for (const ZIDISensor* pSensor : m_vWavelengthSensors)
        vRow.push_back(pSource->ComputeValueForSensor(pSensor, vSpectrum));
    return DoProcessMultiplePoints(vRow, false, true);
}

// Shares the part of the spectrum within the source's wavelength range: wavelengths in the first
// column, values in the second. With a range of 400 to 700, a pixel at 350 is left out of both, so
// the columns stay paired.
int64_t ZIDICollectHandlerSpectrometer::DoProcessFullSpectrum(const std::vector<double>& vSpectrum)
{
    ZIDISpectrometerSource* pSource = Spectrometer();
    // Without the lock this spectrum is dropped, and the 0 does not report a failure.
    if (!LockSharedData(100))
        return 0;
    std::vector<SSharedData>& vShared = SharedData();
    // Index i must be valid in both vectors, so when the sizes disagree the shared data keeps what
    // it had.
    if (vShared.size() == 2 && vSpectrum.size() == pSource->m_nNumPixels &&
        vSpectrum.size() == pSource->m_vdWavelengths.size())
    {
        vShared[0].m_vValues.clear();
        vShared[1].m_vValues.clear();
        for (std::size_t i = 0; i < vSpectrum.size(); ++i)
        {
            const double w = pSource->m_vdWavelengths[i];
            if (GUtils::IsBetween(pSource->m_dWavelengthMin, w, pSource->m_dWavelengthMax))
            {
                vShared[0].m_vValues.push_back(w);
                vShared[1].m_vValues.push_back(vSpectrum[i]);
            }
        }
    }
    UnlockSharedData();
    // The pause comes after the unlock, so the lock is free while the worker waits.
    GQBXThread::OSYield();
    WaitOrStop(5);
    return 0;
}
