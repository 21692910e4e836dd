// Calibrating sensors: the calibration dialog and what it chose, drop counters and spectrometers.
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Base/GUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/ZIDICollectHandler.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Devices/SCalibrateOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SDropCalib.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/SCalibPoint.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/ZIDISpectrometerSource.h"

#include <cstring>
#include <limits>

namespace
{
// All bits set, which no real index into a conversion list reaches. It is given to a sensor whose
// calibration has just been replaced, so that a conversion chosen for the old one does not carry
// over.
constexpr uint64_t kNoUnitConversion = ~uint64_t(0);

void MarkDocumentChanged()
{
    if (GDocument* pDocument = GDocument::GetCurrentDocument())
        pDocument->SetDirty(true);
}

// While the calibration dialog is open no source writes live values into its columns.
void SetLiveReadoutDisplay(const ZIDIBrain& manager, bool bOn)
{
    for (uint64_t nID : manager.DevUZASourceIDs(kStdObjectTypeNone))
        if (ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, true))
            pSource->m_bLiveReadoutsToColumns = bOn;
}

// What an OK of the dialog applies to an input sensor; it ends early when the sensor's memory may not
// be written or does not read back as written.
void ApplyCalibrateOptions(ZIDIBrain& manager, ZIDISensor* pSensor, const SCalibrateOptions& options)
{
    // Units and range are read before anything is applied, because UpdateSensorThresholds needs
    // the values from before the change. Without a current calibration the old range is passed as
    // NaN, not as numbers that look real.
    const cppstring sOldUnits = pSensor->GetDisplayedUnits();
    ZUZECalibrationRecord current;
    const bool bHasCurrent = pSensor->GetCurrentCalibrationRecord(&current);
    const double fOldMin = bHasCurrent ? current.YMin : std::numeric_limits<double>::quiet_NaN();
    const double fOldMax = bHasCurrent ? current.YMax : std::numeric_limits<double>::quiet_NaN();

    // Compares the two records byte by byte over their whole size. The dialog worked on a copy, so
    // a difference means that the sensor's memory contents were edited.
    const bool bMemoryChanged =
        std::memcmp(&options.m_DDSRecord, &pSensor->m_DDSRecord, sizeof(GSensorDDSRec)) != 0;
    if (bMemoryChanged || options.m_bChanged)
    {
        // A negative selection or one past the end of the list falls back to the calibration read
        // above. With three calibrations, 0 to 2 pick from the list, and -1 or 3 give the current
        // one.
        const bool bChosen = options.m_nSelected >= 0 &&
                             static_cast<uint64_t>(options.m_nSelected) < options.m_vCalibrations.size();
        const ZUZECalibrationRecord& chosen =
            bChosen ? options.m_vCalibrations[static_cast<uint64_t>(options.m_nSelected)] : current;
        if (!manager.ApplyCalibrationDialogMemory(pSensor, options.m_DDSRecord, options.m_bFactoryWrite,
                                                  options.m_bChanged, options.m_vCalibrations, chosen))
        {
            // When changed memory could not be applied, the whole OK ends here: neither the other
            // sensors nor the storage choice are touched. When only the calibrations had changed,
            // the code goes on to those two steps.
            if (bMemoryChanged)
                return;
        }
        else
        {
            if (options.m_bChanged)
                pSensor->SetCurrentConversionIndex(kNoUnitConversion);
            pSensor->UpdateSensorThresholds(sOldUnits, fOldMin, fOldMax);
        }
    }

    // The two lists are read by the same index. If their lengths differ, no other sensor is
    // changed, but the storage choice further down still applies.
    const bool bPaired = options.m_vOtherSensors.size() == options.m_vOtherCalibrations.size();
    GUtils::AssertPreamble(bPaired, __FILE__, __func__, __LINE__,
                           L"Other sensors without their calibrations");
    if (bPaired && !options.m_vOtherSensors.empty())
    {
        for (std::size_t i = 0; i < options.m_vOtherSensors.size(); ++i)
        {
            ZIDISensor* pOther = options.m_vOtherSensors[i];
            // An empty slot is skipped without shifting the rest, so sensor i keeps calibration i.
            if (pOther == nullptr)
                continue;
            pOther->ChangeCalibration(options.m_vOtherCalibrations[i], true, true);
            pOther->SetCurrentConversionIndex(kNoUnitConversion);
        }
        MarkDocumentChanged();
    }

    if (options.m_bStorageChanged)
    {
        // Set before the message goes out, so a receiver that looks at the sensor finds the new
        // storage.
        pSensor->m_eCalibrationStorage = options.m_eStorage;
        GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kStoredDataChanged, pSensor);
        MarkDocumentChanged();
    }
}
} // namespace

// Fills the options from the sensor, runs the dialog on them and hands the result to
// ApplyCalibrateOptions. With bInformationFirst set, eSubPage is ignored and the information page
// opens.
void ZIDIBrain::UserCalibrateSensor(uint64_t nSourceID, uint64_t nChannelIndex, bool bInformationFirst,
                                    ECalibrationSubPage eSubPage)
{
    const bool bDocument = GApplicationServices::Get().GetDocument() != nullptr;
    GUtils::AssertPreamble(bDocument, __FILE__, __func__, __LINE__, L"No application or document");
    if (!bDocument)
        return;
    // A local of the whole function, so it lives through the dialog and the applying and ends with
    // the return.
    StStopRUDActivity stopActivity;
    ZIDISensor* pSensor = GetSensorForChannelIndex(nSourceID, nChannelIndex);
    GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No sensor on the channel");
    if (pSensor == nullptr)
        return;

    SCalibrateOptions options;
    options.m_pSensor = pSensor;
    options.m_nSensorIDValue = pSensor->m_nAutoIDValue;
    pSensor->GetCalibrationUserNames(&options.m_nSelected, options.m_nSensorIDValue, true, nullptr,
                                     &options.m_vCalibrations);
    options.m_eSubPage = bInformationFirst ? kCalibrationSubPageInformation : eSubPage;
    const ZIDISource* pSource = GetSourceByID(nSourceID, false);
    // Only the calibrate page has an offline counterpart here. It is taken when the source is gone
    // or a mere placeholder; a request for another page stays as it is.
    if (options.m_eSubPage == kCalibrationSubPageCalibrate &&
        (pSource == nullptr || pSource->IsOfflinePlaceholder()))
        options.m_eSubPage = kCalibrationSubPageCalibrateOffline;

    // Must be paired with the call that turns the display on again below. A return added between
    // the two would leave the columns without live values after the dialog has closed.
    SetLiveReadoutDisplay(*this, false);
    // The dialog edits this copy, which is what lets ApplyCalibrateOptions compare it with the
    // sensor's own record and write only on a difference.
    options.m_DDSRecord = pSensor->m_DDSRecord;
    options.m_eStorage = pSensor->m_eCalibrationStorage;
    // The dialog opens for sensors of either kind, but its result is applied only after an OK and
    // only to an input sensor.
    if (GDialogs::OSCalibrateDialog(&options) && pSensor->IsInputSensor())
        ApplyCalibrateOptions(*this, pSensor, options);
    SetLiveReadoutDisplay(*this, true);
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kUpdateSensorDisplays, __FILE__, __func__,
                                 __LINE__);
}

// Shows the dialog with the present drops per mL and, on OK, calibrates the counter to one point
// that pairs the new figure with 1.0.
void ZIDIBrain::DoDropCounterCalibration(uint64_t nSourceID, uint64_t nChannelIndex)
{
    ZIDISensor* pSensor = GetSensorForChannelIndex(nSourceID, nChannelIndex);
    GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__,
                           L"No drop counter on the channel");
    if (pSensor == nullptr)
        return;
    SDropCalib record;
    const std::vector<double> vCoefficients = pSensor->GetCalibrationCoefficients();
    // The second coefficient holds the drops per mL. A calibration with fewer than two
    // coefficients starts the dialog at 0.
    record.m_fDropsPerML = vCoefficients.size() >= 2 ? vCoefficients[1] : 0.0;
    record.m_pSource = GetSourceByID(nSourceID, true);
    record.m_nChannelIndex = nChannelIndex;
    if (record.m_pSource != nullptr && GDialogs::OSCalibrateDropCounterDialog(&record))
    {
        // The interface may have gone with its sensors while the dialog was open.
        if (ZIDISensor* pCounter = GetSensorForChannelIndex(nSourceID, nChannelIndex))
            pCounter->CalibrateToPoints({SCalibPoint{record.m_fDropsPerML, 1.0}}, nullptr);
    }
    // Reached after OK and after cancel alike, so a counting run started meanwhile does not
    // outlive the dialog. If none is running, the call returns at once.
    StopDropCounterCalibration();
}

// Starts a small collection of its own on one source, in digital-events mode, so that drops can be
// counted while the dialog is up. StopDropCounterCalibration undoes the changes made here.
void ZIDIBrain::StartDropCounterCalibration(uint64_t nSourceID, uint64_t nChannelIndex)
{
    GUtils::AssertPreamble(!m_bDropCalibrationRunning, __FILE__, __func__, __LINE__,
                           L"A drop-counter calibration runs already");
    ZIDISource* pSource = GetSourceByID(nSourceID, true);
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    // The assertion above does not replace this test. A second start would save the digital-events
    // mode as if it were the user's, and the stop could then no longer bring the real one back.
    if (m_bDropCalibrationRunning || pSource == nullptr || pRecord == nullptr)
        return;
    m_nSavedCollectMode = pRecord->m_eUserCollectMode;
    pRecord->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    // The handler is made after the mode is switched, so that it is one for digital events. The
    // stop makes another once the old mode is back.
    pSource->RUDCreateCollectHandler();
    GUtils::AssertPreamble(pSource->RUDGetFirstNonBuiltinCollectHandlerPtr() != nullptr, __FILE__, __func__,
                           __LINE__, L"No collect handler for the drop counter");
    m_nDropCalibrationChannel = nChannelIndex;
    m_nDropCalibrationSourceID = nSourceID;
    m_bCollecting = true;
    m_bDropCalibrationRunning = true;
    // The same order as a normal run: prepare, synchronized start, then RUDStartCollection. The
    // list given to SynchronizedStart holds just this source.
    pSource->RUDPrepareToStart();
    SynchronizedStart({pSource});
    pSource->RUDStartCollection();
}

// Ends the run and takes back what the start changed. A call with no run under way does nothing,
// so callers need not check first.
void ZIDIBrain::StopDropCounterCalibration()
{
    if (!m_bDropCalibrationRunning)
        return;
    // The source may have gone during the run; the collect mode comes back all the same.
    ZIDISource* pSource = GetSourceByID(m_nDropCalibrationSourceID, false);
    if (pSource != nullptr)
        pSource->RUDStopCollection();
    // Cleared early, so GetDropCounterNumDrops answers 0 from here on instead of looking for a
    // handler.
    m_bDropCalibrationRunning = false;
    // A saved mode of -1 stands for none, and the record then keeps the mode it has.
    GUtils::AssertPreamble(m_nSavedCollectMode != -1, __FILE__, __func__, __LINE__, L"No collect mode saved");
    if (GCollectionRecord* pRecord = GetCollectionRecord(true);
        pRecord != nullptr && m_nSavedCollectMode != -1)
        pRecord->m_eUserCollectMode = static_cast<EUserCollectMode>(m_nSavedCollectMode);
    if (pSource != nullptr)
    {
        // Has to follow the restoring of the mode, or the source would be left with a handler made
        // for digital events.
        pSource->RUDCreateCollectHandler();
        GUtils::AssertPreamble(pSource->RUDGetFirstNonBuiltinCollectHandlerPtr() != nullptr, __FILE__,
                               __func__, __LINE__, L"No collect handler after the drop counter");
    }
    m_bCollecting = false;
}

int64_t ZIDIBrain::GetDropCounterNumDrops()
{
    // The dialog asks on until it closes, also after the interface went and took the run with it.
    if (!m_bDropCalibrationRunning)
        return 0;
    ZIDISource* pSource = GetSourceByID(m_nDropCalibrationSourceID, true);
    ZIDICollectHandler* pHandler =
        pSource != nullptr ? pSource->RUDGetFirstNonBuiltinCollectHandlerPtr() : nullptr;
    GUtils::AssertPreamble(pHandler != nullptr, __FILE__, __func__, __LINE__,
                           L"No drop-counter collect handler");
    // The lock is tried only when there is a handler. If it is not granted, this call reports 0
    // and the dialog can ask again. Past this point the lock is held, so each way out must unlock
    // it.
    if (pHandler == nullptr || !pHandler->LockSharedData(10))
        return 0;
    // The drops of the counter being calibrated, whatever else the source carries.
    int64_t nDrops = 0;
    SSharedData* pData = nullptr;
    ZIDISensor* pSensor = GetSensorForChannelIndex(m_nDropCalibrationSourceID, m_nDropCalibrationChannel);
    // Each value stands for one drop, so the size of the list is the count.
    if (pSensor != nullptr && pHandler->GetSharedDataForSensor(pSensor, &pData))
        nDrops = static_cast<int64_t>(pData->m_vValues.size());
    // The count is already in nDrops, and pData is not used after the clearing. Both steps happen
    // before another thread can take the lock.
    pHandler->ClearSharedData();
    pHandler->UnlockSharedData();
    return nDrops;
}

void ZIDIBrain::DoSpectrometerCalibration(uint64_t nSourceID)
{
    // The cast gives null for a missing source as well as for one of another kind, so a single
    // check covers both.
    auto* pSpectrometer = dynamic_cast<ZIDISpectrometerSource*>(GetSourceByID(nSourceID, true));
    GUtils::AssertPreamble(pSpectrometer != nullptr, __FILE__, __func__, __LINE__, L"No spectrometer source");
    if (pSpectrometer != nullptr)
        pSpectrometer->DoCalibration();
}

// Works on the brain returned by DevUZABrain, not on this object, and opens the wavelength choice
// for one spectrometer after another.
void ZIDIBrain::OnToolbarSpectrometer()
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    for (uint64_t nID : pManager->DevUZASourceIDs(kStdObjectTypeSourceRUDSpectrometer))
    {
        auto* pSpectrometer = dynamic_cast<ZIDISpectrometerSource*>(GetSourceByID(nID, true));
        GUtils::AssertPreamble(pSpectrometer != nullptr, __FILE__, __func__, __LINE__,
                               L"A spectrometer that is no spectrometer source");
        if (pSpectrometer != nullptr)
            pSpectrometer->SelectWavelengths();
    }
}

// Routes a request by its message first and by the kind of sensor second.
void ZIDIBrain::CalibrateSensorOnChannel(GMsg::EMessage eMessage, const SSourceAndChannel& input)
{
    const uint64_t nChannel = static_cast<uint64_t>(input.m_nChannelIndex);
    // Messages other than the plain one go straight to the general dialog, without a look at the
    // sensor kind. The "WithPage" message opens the information page, "WithPage3" the chosen
    // calibration page, and the rest the calibrate page.
    if (eMessage != GMsg::kCalibrateSensor)
    {
        UserCalibrateSensor(input.m_nSourceID, nChannel, eMessage == GMsg::kCalibrateSensorWithPage,
                            eMessage == GMsg::kCalibrateSensorWithPage3 ? kCalibrationSubPageCalibrateChosen
                                                                        : kCalibrationSubPageCalibrate);
        return;
    }
    const ZIDISensor* pSensor = GetSensorForChannelIndex(input.m_nSourceID, nChannel);
    if (pSensor == nullptr)
        return;
    // The drop counter is known by its ID name, the spectrometer by a query to the sensor;
    // whatever is neither gets the general dialog.
    if (pSensor->m_SensorRecord.IDName == ZIDICommon::k_sDropCounterIDName)
        DoDropCounterCalibration(input.m_nSourceID, nChannel);
    else if (pSensor->IsSpectrometer())
        DoSpectrometerCalibration(pSensor->m_nSourceID);
    else
        UserCalibrateSensor(input.m_nSourceID, nChannel, false, kCalibrationSubPageCalibrate);
}
