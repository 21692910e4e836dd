/*
 * Runs a live calibration: raw readings of the ticked sensors are polled while the user enters
 * known values, and a calibration is fitted for each sensor after the last point. SetControls
 * builds m_vSensors, m_vSelected, m_vReadings and m_vPoints as parallel vectors with one index,
 * entry 0 being the dialog's own sensor. OnCalibrateNow starts a run, OnTimerFired refreshes the
 * readings, OnKeep pairs them with the typed value, and CompleteLiveCalibration puts the results
 * into the shared record. m_bCalibrating is true only during a run, and StopLiveCalibration ends a
 * run on every path.
 */
#include "Dialogs/GCalibrateLivePanel.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Devices/SCalibrateOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GQBXTimerMessageObj.h"
#include "Dialogs/GCalibrateOutlets.h"
#include "Dialogs/GCalibrateSensorInfoPanel.h"
#include "OlderInterfaces/Benchlink.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

GControlID ID(const char* pOutlet)
{
    return ControlIDForOutlet(pOutlet);
}

// Gives null unless the application, its accessibility object and a running screen reader are all
// there, so callers need a single test before they touch the tones.
GAccessibility* ScreenReaderTones()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pAccessibility == nullptr || !GAccessibility::OSIsScreenReaderOn())
        return nullptr;
    return pBrain->m_pAccessibility;
}
} // namespace

GCalibrateLivePanel::GCalibrateLivePanel() : m_pTimerTarget(std::make_unique<GQBXTimerMessageObj>())
{
    // The timer is given the target, and the target leads back to this panel through a raw
    // pointer; the panel must therefore stay where it is while the timer runs.
    m_pTimerTarget->m_pDialog = this;
}

GCalibrateLivePanel::~GCalibrateLivePanel()
{
    // Initialize sets the record together with the dialog controller, so a record means that
    // StopLiveCalibration has a controller for its control calls. The timer is stopped in either
    // case, as a tick must not reach a destroyed panel.
    if (m_pRecord != nullptr)
        StopLiveCalibration();
    m_Timer.OSStopTimer();
}

void GCalibrateLivePanel::Initialize(GControlHost* pDialog, SCalibrateOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
}

void GCalibrateLivePanel::InitIDs()
{
    m_vSensorRowIDs.clear();
    m_vReadoutIDs.clear();
    for (const char* pOutlet : kLiveSensorCheckOutlets)
        m_vSensorRowIDs.push_back(ID(pOutlet));
    for (const char* pOutlet : kLiveReadoutOutlets)
        m_vReadoutIDs.push_back(ID(pOutlet));
    GUtils::AssertPreamble(m_vSensorRowIDs.size() == kRows && m_vReadoutIDs.size() == kRows, __FILE__, __func__,
                           __LINE__, L"Four sensor rows");
}

// A ticked single-point box overrides the number the sensor asks for. The box is disabled during a
// run, so the answer stays the same from the first kept point to the last.
uint64_t GCalibrateLivePanel::GetNumberOfCalibrationSets()
{
    bool bSinglePoint = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_LIVE_SINGLE_POINT, &bSinglePoint);
    if (bSinglePoint)
        return 1;
    return m_pRecord->m_pSensor->GetRequiredNumberOfCalibrationPoints();
}

void GCalibrateLivePanel::SetControls()
{
    // A panel filled again starts idle.
    StopLiveCalibration();
    ZIDISensor* pSensor = m_pRecord->m_pSensor;
    GDialogs::OSSetControlText(m_pDialogController, IDC_LIVE_NAME_STATIC, pSensor->GetSensorDescription(true, false));
    GCalibrateSensorInfoPanel::FillCalibrationPopup(m_pDialogController, IDC_LIVE_CALIB_POPUP, *m_pRecord);
    GDialogs::OSShowControl(m_pDialogController, IDC_LIVE_SINGLE_POINT,
                            pSensor->m_SensorRecord.SinglePointCalibrationSupported);
    GDialogs::OSSetButtonValue(m_pDialogController, IDC_LIVE_SINGLE_POINT,
                               pSensor->m_SensorRecord.SinglePointCalibrationDefault);
    GDialogs::OSSetControlText(m_pDialogController, IDC_LIVE_UNITS_EDIT, pSensor->GetDisplayedUnits());

    // The dialog's own sensor is entry 0 and starts ticked; CompleteLiveCalibration relies on this
    // position to tell it from the others. Anything added to one of the four vectors must be added
    // to all of them.
    m_vSensors = {pSensor};
    m_vSelected = {true};
    m_vReadings = {0.0};
    m_vPoints = {{}};
    const cppstring sUnits = pSensor->GetDisplayedUnits();
    if (const ZIDIBrain* pManager = DevUZABrain(false))
        for (ZIDISensor* pOther : pManager->GetSensorPtrVector(pSensor->m_SensorRecord.IDName, 0))
        {
            // One typed value and one units text serve all ticked sensors, so only sensors that
            // display the same units can join, and only if their device is open.
            if (pOther == pSensor || pOther->GetDisplayedUnits() != sUnits)
                continue;
            const ZIDISource* pSource = ZIDIBrain::GetSourceByID(pOther->m_nSourceID, true);
            if (pSource == nullptr || !pSource->IsDeviceOpen())
                continue;
            m_vSensors.push_back(pOther);
            m_vSelected.push_back(false);
            m_vReadings.push_back(0.0);
            m_vPoints.emplace_back();
        }
    m_vSources.clear();
    // Each source is listed once, however many of its sensors are in the list: three sensors on
    // two sources give two entries. Starting, polling and stopping then happen once per source.
    for (ZIDISensor* pOne : m_vSensors)
        if (ZIDISource* pSource = ZIDIBrain::GetSourceByID(pOne->m_nSourceID, false);
            pSource != nullptr && std::find(m_vSources.begin(), m_vSources.end(), pSource) == m_vSources.end())
            m_vSources.push_back(pSource);

    m_nScrollPosition = 0;
    GDialogs::OSSetScrollRange(m_pDialogController, IDC_LIVE_SCROLL, 0,
                               static_cast<int32_t>(m_vSensors.size()) - 1, static_cast<int32_t>(kRows));
    GDialogs::OSSetScrollPosition(m_pDialogController, IDC_LIVE_SCROLL, 0);
    GDialogs::OSShowControl(m_pDialogController, IDC_LIVE_SCROLL, m_vSensors.size() > kRows);
    // Reads the single-point box to find the number of points, so it has to follow the lines that
    // set the box to the sensor's default.
    RedoPoints();
    PropagateUnitsFromEditControl();
    GDialogs::OSEnableControl(m_pDialogController, IDC_LIVE_UNITS_EDIT, false);
    GDialogs::OSEnableControl(m_pDialogController, IDC_GENERIC_INSERT_SYMBOL1, false);
    m_bCalibrating = false;
    Refresh();
}

void GCalibrateLivePanel::GetControls()
{
    // There is nothing to collect from the fields here: CompleteLiveCalibration has already
    // written any result to the record. Only a run still going has to end.
    StopLiveCalibration();
}

// Returns the points to their idle look: as many as the calibration needs are visible and none
// accepts input. With two sets, points 0 and 1 are shown and point 2 is hidden; the first point is
// always shown.
void GCalibrateLivePanel::RedoPoints()
{
    const uint64_t nSets = GetNumberOfCalibrationSets();
    EnableShowControls(0, false, true);
    EnableShowControls(1, false, nSets > 1);
    EnableShowControls(2, false, nSets > 2);
}

void GCalibrateLivePanel::EnableShowControls(uint64_t nPoint, bool bEnable, bool bShow)
{
    if (!GUtils::AssertPreamble(nPoint < 3, __FILE__, __func__, __LINE__, L"Three reference points"))
        return;
    const GControlID vIDs[] = {ID(kLiveBoxOutlets[nPoint]), ID(kLiveEnterValueOutlets[nPoint]),
                               ID(kLiveUserValueOutlets[nPoint]), ID(kLiveUnitsOutlets[nPoint])};
    for (GControlID nID : vIDs)
    {
        GDialogs::OSShowControl(m_pDialogController, nID, bShow);
        GDialogs::OSEnableControl(m_pDialogController, nID, bEnable);
    }
    const GControlID nKeep = ID(kLiveKeepOutlets[nPoint]);
    GDialogs::OSShowControl(m_pDialogController, nKeep, bShow);
    // Only a readable value lets the point be kept.
    GDialogs::OSEnableControl(m_pDialogController, nKeep, false);
}

void GCalibrateLivePanel::PropagateUnitsFromEditControl()
{
    cppstring sUnits = TypedUnits();
    // Empty units stay empty, so that no bare pair of parentheses appears beside the values.
    if (!sUnits.empty())
        sUnits = GTextUtils::ParenthesizeString(sUnits);
    for (const char* pOutlet : kLiveUnitsOutlets)
        GDialogs::OSSetControlText(m_pDialogController, ID(pOutlet), sUnits);
}

cppstring GCalibrateLivePanel::TypedUnits()
{
    cppstring sUnits;
    GDialogs::OSGetControlText(m_pDialogController, IDC_LIVE_UNITS_EDIT, &sUnits);
    return sUnits;
}

// Redraws the rows from the vectors, which hold the true state. Row r shows sensor
// m_nScrollPosition + r, so at scroll position 2 the second row shows entry 3. Rows past the end
// of the list are hidden, and bHasSensor is tested before m_vSelected is indexed for them.
void GCalibrateLivePanel::Refresh()
{
    bool bAnyShownSelected = false;
    for (uint64_t r = 0; r < kRows; ++r)
    {
        const uint64_t nIndex = m_nScrollPosition + r;
        const bool bHasSensor = nIndex < m_vSensors.size();
        if (bHasSensor)
        {
            const ZIDISensor* pSensor = m_vSensors[nIndex];
            GDialogs::OSSetControlText(m_pDialogController, m_vSensorRowIDs[r],
                                       pSensor->GetSensorDescription(true, false));
            GDialogs::OSSetButtonValue(m_pDialogController, m_vSensorRowIDs[r], m_vSelected[nIndex]);
            const auto nPlaces = static_cast<int32_t>(pSensor->m_SensorRecord.VoltageDecimalPlaces);
            GDialogs::OSSetControlText(m_pDialogController, m_vReadoutIDs[r],
                                       GTextUtils::RealToCPPString(m_vReadings[nIndex], nPlaces, true) + L" " +
                                           Text(L"IDSX_SENSORMAP_UNITS_VOLTS"));
            bAnyShownSelected = bAnyShownSelected || m_vSelected[nIndex];
        }
        GDialogs::OSShowControl(m_pDialogController, m_vReadoutIDs[r],
                                bHasSensor && m_vSelected[nIndex] && m_bCalibrating);
        GDialogs::OSShowControl(m_pDialogController, m_vSensorRowIDs[r], bHasSensor);
        // The ticks are locked during a run, so a sensor cannot join or leave between two points
        // and each ticked one collects the same number of pairs.
        GDialogs::OSEnableControl(m_pDialogController, m_vSensorRowIDs[r], bHasSensor && !m_bCalibrating);
    }
    GDialogs::OSSetControlText(m_pDialogController, IDC_LIVE_CALIB_NOW,
                               Text(m_bCalibrating ? L"IDSX_CANCEL_CALIBRATION" : L"IDSX_CALIBRATE_NOW"));
    GDialogs::OSEnableControl(m_pDialogController, IDC_LIVE_CALIB_NOW, bAnyShownSelected);
}

void GCalibrateLivePanel::CancelLiveCalibration()
{
    RedoPoints();
    for (const char* pOutlet : kLiveUserValueOutlets)
        GDialogs::OSSetControlText(m_pDialogController, ID(pOutlet), cppstring());
    GDialogs::OSEnableControl(m_pDialogController, IDC_LIVE_CALIB_POPUP, false);
    GUtils::AssertPreamble(m_pRecord->m_nSelected >= 0 &&
                               static_cast<uint64_t>(m_pRecord->m_nSelected) < m_pRecord->m_vCalibrations.size(),
                           __FILE__, __func__, __LINE__, L"The chosen calibration is not in the list");
    // The user may have typed other units during the run; the text OnCalibrateNow saved is put
    // back and then repeated beside the points.
    GDialogs::OSSetControlText(m_pDialogController, IDC_LIVE_UNITS_EDIT, m_sSavedUnits);
    PropagateUnitsFromEditControl();
    GDialogs::OSEnableControl(m_pDialogController, IDC_GENERIC_INSERT_SYMBOL1, false);
    GDialogs::OSEnableControl(m_pDialogController, IDC_LIVE_UNITS_EDIT, false);
    // Comes last because it enables the calibration popup again, which was disabled above.
    StopLiveCalibration();
}

void GCalibrateLivePanel::OnCalibrateNow()
{
    // The same button starts and cancels: Refresh changes its caption with m_bCalibrating.
    if (m_bCalibrating)
    {
        CancelLiveCalibration();
        Refresh();
        return;
    }
    ZIDISensor* pSensor = m_pRecord->m_pSensor;
    const ZIDIDataCalibration* pCalibration = pSensor->GetCalibration();
    if (!pSensor->m_SensorRecord.UserCalibrationSupported || pCalibration == nullptr ||
        !pCalibration->IsLiveCalibrationAllowed())
    {
        GUtils::MessageBox(Text(L"IDSX_LIVE_CALIBRATION_NOT_SUPPORTED"));
        Refresh();
        return;
    }
    ZIDISource* pSource = ZIDIBrain::GetSourceByID(pSensor->m_nSourceID, true);
    if (pSource == nullptr || pSource->IsOfflinePlaceholder() || pSource->GetDevice() == nullptr ||
        !pSource->IsDeviceOpen() || pSource->RUDIsCollecting())
    {
        GUtils::MessageBox(Text(L"IDSX_CALIBRATION_NEEDS_OPEN_NON_COLLECTING_SOURCE"));
        Refresh();
        return;
    }
    bool bSinglePoint = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_LIVE_SINGLE_POINT, &bSinglePoint);
    GDialogs::OSEnableControl(m_pDialogController, IDC_GENERIC_INSERT_SYMBOL1, !bSinglePoint);
    GDialogs::OSEnableControl(m_pDialogController, IDC_LIVE_UNITS_EDIT, !bSinglePoint);
    // Taken before the user can edit the field, so that CancelLiveCalibration can restore it.
    m_sSavedUnits = TypedUnits();
    GDialogs::OSEnableControl(m_pDialogController, IDC_LIVE_CALIB_POPUP, false);
    // Only the first point opens here; OnKeep opens each later one when the point before it has
    // been kept.
    EnableShowControls(0, true, true);
    GDialogs::OSSetFocus(m_pDialogController, ID(kLiveUserValueOutlets[0]));
    StartLiveCalibration();
    Refresh();
}

void GCalibrateLivePanel::StartLiveCalibration()
{
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->PreventSleep();
    GDialogs::OSEnableControl(m_pDialogController, IDC_LIVE_CALIB_POPUP, false);
    GDialogs::OSEnableControl(m_pDialogController, IDC_LIVE_SINGLE_POINT, false);
    // StopLiveCalibration does nothing while this is false, so it has to be set for the sources,
    // the timer and the sleep block to be released later.
    m_bCalibrating = true;
    for (ZIDISource* pSource : m_vSources)
        pSource->RUDStartCalibrationLiveReadouts();
    // Pairs left from an earlier run, finished or cancelled, would otherwise be fitted together
    // with the new ones.
    for (std::vector<SCalibPoint>& vPoints : m_vPoints)
        vPoints.clear();
    m_Timer.Initialize(kLiveTickMs, m_pTimerTarget.get(), GMsg::kTimerFired, nullptr);
    m_Timer.OSStartTimer();
    // One tone for each listed sensor, but no more than there are rows: two sensors give two
    // tones, six give four.
    if (GAccessibility* pTones = ScreenReaderTones())
        pTones->StartContinuousToneLiveCalibration(
            static_cast<unsigned long>(std::min<uint64_t>(m_vSensors.size(), kRows)));
}

// Undoes what StartLiveCalibration set up. The test at the top makes it harmless when idle, which
// the destructor, SetControls and GetControls depend on, and it pairs each RestoreSleep with one
// PreventSleep.
void GCalibrateLivePanel::StopLiveCalibration()
{
    if (!m_bCalibrating)
        return;
    m_Timer.OSStopTimer();
    m_bCalibrating = false;
    for (ZIDISource* pSource : m_vSources)
        // A source that went while the dialog was open has nothing left to stop.
        if (ZIDIBrain::GetSourceByID(pSource->GetID(), false) == pSource)
            pSource->RUDStopLiveReadouts();
    GDialogs::OSEnableControl(m_pDialogController, IDC_LIVE_CALIB_POPUP, true);
    GDialogs::OSEnableControl(m_pDialogController, IDC_LIVE_SINGLE_POINT, true);
    // Clears the typed values, so a caller that still needs one must read it before stopping. The
    // pairs in m_vPoints are left alone for the fit.
    for (const char* pOutlet : kLiveUserValueOutlets)
        GDialogs::OSSetControlText(m_pDialogController, ID(pOutlet), cppstring());
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain != nullptr)
        pBrain->RestoreSleep();
    // Does not ask whether a screen reader is on: one switched off during the run must not leave
    // its tones sounding.
    if (pBrain != nullptr && pBrain->m_pAccessibility != nullptr)
        pBrain->m_pAccessibility->StopThread();
}

void GCalibrateLivePanel::OnTimerFired()
{
    for (ZIDISource* pSource : m_vSources)
    {
        if (ZIDIBrain::GetSourceByID(pSource->GetID(), false) != pSource)
            continue;
        pSource->RUDProcessLiveReadoutData(nullptr);
        const std::vector<SChannelReadout> vReadouts = pSource->m_vLastReadouts;
        // A readout belongs to a sensor when both source and channel agree. A negative channel is
        // ruled out before the cast, which would turn it into a large index. A sensor without a
        // readout in this tick keeps its last reading.
        for (const SChannelReadout& readout : vReadouts)
            for (std::size_t i = 0; i < m_vSensors.size(); ++i)
                if (m_vSensors[i]->m_nSourceID == readout.m_nSourceID && readout.m_nChannel >= 0 &&
                    m_vSensors[i]->m_nChannelIndex == static_cast<uint64_t>(readout.m_nChannel))
                    // The fit maps raw readings to the known values; the readout's value is calibrated.
                    m_vReadings[i] = readout.m_fRawValue;
    }
    if (GAccessibility* pTones = ScreenReaderTones())
    {
        // Counts ticked sensors, not list positions: with entries 0 and 2 ticked, they drive tones
        // 0 and 1. A probe of neither voltage type below gets no new frequency but still uses up
        // its number.
        unsigned long nTone = 0;
        for (std::size_t i = 0; i < m_vSensors.size(); ++i)
        {
            if (!m_vSelected[i])
                continue;
            const EProbeType eProbe = m_vSensors[i]->m_SensorRecord.ProbeType;
            if (eProbe == kProbeTypeAnalog10V)
                pTones->SetFrequencyHz(nTone, GUtils::FindFrequencyHz(m_vReadings[i], -15.0, 15.0));
            else if (eProbe == kProbeTypeAnalog5V)
                pTones->SetFrequencyHz(nTone, GUtils::FindFrequencyHz(m_vReadings[i], -2.5, 7.5));
            ++nTone;
        }
    }
    Refresh();
}

void GCalibrateLivePanel::OnEditValue(uint64_t nPoint)
{
    // Text that is no number keeps Keep disabled, as an empty field does.
    const bool bFinite = std::isfinite(GDialogs::GetInterpretedRealNumber(
        m_pDialogController, ID(kLiveUserValueOutlets[nPoint]), true, true));
    const GControlID nKeep = ID(kLiveKeepOutlets[nPoint]);
    GDialogs::OSEnableControl(m_pDialogController, nKeep, bFinite);
    // Makes Keep the default button as soon as the value is usable, so that the Enter key can keep
    // the point.
    if (bFinite)
        GDialogs::OSSetDefaultButton(m_pDialogController, nKeep);
}

void GCalibrateLivePanel::OnKeep(uint64_t nPoint)
{
    if (!GUtils::AssertPreamble(nPoint < 3, __FILE__, __func__, __LINE__, L"Three reference points"))
        return;
    // Read first, since a stop further down empties the field. Each ticked sensor then gets its
    // own pair with this value: a reading of 1.2 and a typed 10 are stored as {1.2, 10}.
    const double fKnown = GDialogs::GetInterpretedRealNumber(m_pDialogController,
                                                             ID(kLiveUserValueOutlets[nPoint]), true, true);
    for (std::size_t i = 0; i < m_vSensors.size(); ++i)
        if (m_vSelected[i])
            m_vPoints[i].push_back(SCalibPoint{m_vReadings[i], fKnown});
    const uint64_t nSets = GetNumberOfCalibrationSets();
    // The pairs are checked only when the last point is in. With two sets, point 0 gives 1 == 2
    // and goes on, while point 1 gives 2 == 2 and is checked. An empty string means no problem; a
    // problem with one sensor cancels the run for all, before anything is written to the record.
    if (nPoint + 1 == nSets)
        for (std::size_t i = 0; i < m_vSensors.size(); ++i)
        {
            if (!m_vSelected[i])
                continue;
            const cppstring sProblem = m_vSensors[i]->ValidateCalibrationPoints(m_vPoints[i]);
            if (sProblem.empty())
                continue;
            CancelLiveCalibration();
            Refresh();
            GUtils::MessageBox(sProblem);
            GDialogs::OSSetDefaultButton(m_pDialogController, IDC_LIVE_CALIB_NOW);
            return;
        }
    // Closes the point just kept, so it cannot be kept twice, but leaves its value on view while
    // the next point is open.
    EnableShowControls(nPoint, false, true);
    if (nPoint + 1 < nSets)
    {
        EnableShowControls(nPoint + 1, true, true);
        GDialogs::OSSetFocus(m_pDialogController, ID(kLiveUserValueOutlets[nPoint + 1]));
    }
    else
    {
        GDialogs::OSEnableControl(m_pDialogController, IDC_GENERIC_INSERT_SYMBOL1, false);
        GDialogs::OSEnableControl(m_pDialogController, IDC_LIVE_UNITS_EDIT, false);
        GDialogs::OSEnableControl(m_pDialogController, IDC_LIVE_CALIB_POPUP, false);
        CompleteLiveCalibration();
        Refresh();
    }
    GDialogs::OSSetDefaultButton(m_pDialogController, IDC_LIVE_CALIB_NOW);
}

// Fits each ticked sensor to its pairs and files the result as an unsaved session calibration. The
// sensors themselves get their old coefficients back; the new ones travel in the record only.
void GCalibrateLivePanel::CompleteLiveCalibration()
{
    StopLiveCalibration();
    const cppstring sTyped = TypedUnits();
    bool bSinglePoint = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_LIVE_SINGLE_POINT, &bSinglePoint);
    for (std::size_t i = 0; i < m_vSensors.size(); ++i)
    {
        if (!m_vSelected[i])
            continue;
        ZIDISensor* pSensor = m_vSensors[i];
        // Saved before the fit, because fitting with the sensor's own calibration object can
        // change the coefficients in use.
        const std::vector<double> vSaved = pSensor->GetCalibrationCoefficients();
        cppstring sTemperatureUnits;
        // For this equation the fit is told the temperature scale by a name that does not depend
        // on the language, so the localized short name in the units field is translated first.
        // Other equation types pass an empty string.
        if (pSensor->GetEquationType() == kEquationSteinhartHart)
        {
            if (sTyped == Text(L"IDSX_CELSIUS_SHORT"))
                sTemperatureUnits = Benchlink::ksNonLocalizedUnitsCelsius;
            else if (sTyped == Text(L"IDSX_FAHRENHEIT_SHORT"))
                sTemperatureUnits = Benchlink::ksNonLocalizedUnitsFarenheit;
            else if (sTyped == Text(L"IDSX_KELVIN_SHORT"))
                sTemperatureUnits = Benchlink::ksNonLocalizedUnitsKelvin;
            else
            {
                // The units field keeps the focus, for the user to put them right.
                GUtils::MessageBox(Text(L"IDSX_SMART_SENSOR_CALIB_TEMP_UNITS_BAD"));
                Refresh();
                GDialogs::OSSetFocus(m_pDialogController, IDC_LIVE_UNITS_EDIT);
                return;
            }
        }
        ZUZECalibrationRecord found;
        ZUZECalibrationRecord fitted;
        bool bFitted = false;
        // If the sensor has a calibration record for these units, the fit runs on a separate
        // object made from it. Otherwise it runs on the sensor's own calibration, and the result
        // is copied out and adapted to the typed units before the old coefficients return.
        if (ZIDICommon::GetCalibrationRecordByPrettyUnits(pSensor->m_SensorRecord, &found, sTyped,
                                                          pSensor->GetCurrentAutoIDValue(),
                                                          kCalibrationStorageSensorMap))
        {
            // A single-point fit starts from the sensor's present coefficients instead of those
            // that came with the record found.
            if (bSinglePoint)
                found.Coefficients = vSaved;
            std::unique_ptr<ZIDIDataCalibration> pFit(ZIDIDataCalibration::CreateCalibration(found, nullptr));
            bFitted = pFit != nullptr && pFit->CalibrateToPoints(&m_vPoints[i], sTemperatureUnits) == 0;
            if (bFitted)
                fitted = pFit->GetCalibrationRecord();
        }
        else if (ZIDIDataCalibration* pOwn = pSensor->GetCalibration())
        {
            bFitted = pOwn->CalibrateToPoints(&m_vPoints[i], sTemperatureUnits) == 0;
            if (bFitted && pSensor->GetCurrentCalibrationRecord(&fitted))
            {
                fitted.Units = sTyped;
                ZIDISensor::AdaptCalibrationRecToAlienUnits(pSensor->m_SensorRecord, &fitted, nullptr);
            }
        }
        // Also reached when the sensor has no calibration object or none could be created. The
        // results gathered for the other sensors are dropped and the remaining sensors are not
        // tried.
        if (!bFitted)
        {
            GUtils::MessageBox(Text(L"IDSX_INVALID_CALIBRATION"));
            pSensor->SetCalibrationCoefficients(vSaved);
            m_pRecord->m_vOtherSensors.clear();
            m_pRecord->m_vOtherCalibrations.clear();
            break;
        }
        fitted.StorageType = kCalibrationStorageUnsaved;
        fitted.IDName = ZIDISensor::kSessionCalibIDName;
        pSensor->SetCalibrationCoefficients(vSaved);
        // Other sensors go into two lists in step, sensor and calibration at the same position.
        // Only entry 0 continues to the session entry of the dialog's own list.
        if (i > 0)
        {
            m_pRecord->m_vOtherSensors.push_back(pSensor);
            m_pRecord->m_vOtherCalibrations.push_back(fitted);
            continue;
        }
        m_pRecord->m_bChanged = true;
        std::vector<ZUZECalibrationRecord>& vList = m_pRecord->m_vCalibrations;
        // Replaces an existing session entry or appends one, then selects it by its distance from
        // the start of the list. The popup is filled again because both the list and the choice
        // may have changed.
        auto session = std::find_if(vList.begin(), vList.end(), [](const ZUZECalibrationRecord& record)
                                    { return record.IDName == ZIDISensor::kSessionCalibIDName; });
        if (session != vList.end())
            *session = fitted;
        else
            session = vList.insert(vList.end(), fitted);
        m_pRecord->m_nSelected = session - vList.begin();
        GCalibrateSensorInfoPanel::FillCalibrationPopup(m_pDialogController, IDC_LIVE_CALIB_POPUP, *m_pRecord);
    }
    Refresh();
    GDialogs::OSSetFocus(m_pDialogController, IDC_LIVE_CALIB_NOW);
}

void GCalibrateLivePanel::OnChangeCalibration()
{
    // The units are rewritten only when the popup gave a choice that was stored; m_nSelected is
    // then used as an index straight away.
    if (!GCalibrateSensorInfoPanel::StoreCalibrationChoice(m_pDialogController, IDC_LIVE_CALIB_POPUP, m_pRecord))
        return;
    GDialogs::OSSetControlText(m_pDialogController, IDC_LIVE_UNITS_EDIT,
                               m_pRecord->m_vCalibrations[static_cast<uint64_t>(m_pRecord->m_nSelected)].PrettyUnits);
    PropagateUnitsFromEditControl();
}

void GCalibrateLivePanel::OnSensor(uint64_t nRow)
{
    const uint64_t nIndex = m_nScrollPosition + nRow;
    if (nRow < kRows && nIndex < m_vSensors.size())
        m_vSelected[nIndex] = !m_vSelected[nIndex];
    // Redrawn even when the row was out of range, so that the check box shows what m_vSelected
    // holds.
    Refresh();
}

void GCalibrateLivePanel::OnScroll()
{
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, IDC_LIVE_SCROLL, &nPosition);
    // A negative position counts as 0, since the member is unsigned and is added to row numbers as
    // it is.
    m_nScrollPosition = nPosition > 0 ? static_cast<uint64_t>(nPosition) : 0;
    Refresh();
}

void GCalibrateLivePanel::OnSinglePoint()
{
    // Ticking the box leaves only the first point visible; clearing it brings back as many as the
    // sensor requires.
    RedoPoints();
}
