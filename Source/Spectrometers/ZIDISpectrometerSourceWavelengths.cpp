// Choosing the wavelengths to follow: the dialog's record from the current spectrum and sensors, and the
// rebuild of sensors, columns and the collection settings from the answer.
#include "Spectrometers/ZIDISpectrometerSource.h"

#include "Acquisition/GAcquisitionPages.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GDocument.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/SSelectWavelengthsDialogOptions.h"

#include <cmath>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The tunable as a number; the fallback when its text is none (a missing key reads as its own name).
double NumberOr(const wchar_t* pKey, double fFallback)
{
    double f = 0.0;
    return GTextUtils::IsStringRealNumber(Text(pKey), &f) && std::isfinite(f) ? f : fFallback;
}

// Null when the sensor is null, has no columns, or its first ID does not lead to a GColumn, so
// callers must test the result.
GColumn* FirstColumn(const ZIDISensor* pSensor)
{
    if (pSensor == nullptr)
        return nullptr;
    const std::vector<uint64_t> vIDs = pSensor->GetSensorColumnIDs();
    return vIDs.empty() ? nullptr : dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vIDs.front()));
}

// Null while there is no latest data set.
GColumn* PrimaryColumn()
{
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    return pLatest != nullptr ? pLatest->GetColumn(pLatest->GetPrimaryColumnID()) : nullptr;
}
} // namespace

// Appends to both vectors without clearing them. The entries pair up by position, in the order of
// the manager's sensor list; SetSensorWavelengths takes them back in that order. Nothing is added
// when there is no manager or either pointer is null.
void ZIDISpectrometerSource::GetSensorWavelengths(std::vector<double>* pvWavelengths,
                                                  std::vector<double>* pvEnds) const
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr || pvWavelengths == nullptr || pvEnds == nullptr)
        return;
    for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(cppstring(), GetID()))
    {
        pvWavelengths->push_back(pSensor->m_fWavelength);
        pvEnds->push_back(pSensor->m_fWavelengthEnd);
    }
}

void ZIDISpectrometerSource::SetSensorWavelengths(const std::vector<double>& vWavelengths,
                                                  const std::vector<double>& vEnds)
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    const std::vector<ZIDISensor*> vSensors = pManager->GetSensorPtrVector(cppstring(), GetID());
    // Stops at the shortest of the three lists, so sensors beyond the given values keep their
    // wavelengths.
    for (std::size_t i = 0; i < vSensors.size() && i < vWavelengths.size() && i < vEnds.size(); ++i)
    {
        ZIDISensor* pSensor = vSensors[i];
        pSensor->m_fWavelength = vWavelengths[i];
        pSensor->m_fWavelengthEnd = vEnds[i];
        GColumn* pColumn = FirstColumn(pSensor);
        ZUZECalibrationRecord calibration;
        // Without a column or a calibration the sensor still has its new wavelength; only the
        // renaming is skipped.
        if (pColumn == nullptr ||
            !pSensor->GetCalibrationByIDName(pSensor->GetCalibrationIDName(), &calibration))
            continue;
        // Fetched after the new wavelengths are set, because the column names below are built from
        // this text.
        const cppstring sWavelength = pSensor->GetSpectrometerWavelengthString();
        pColumn->SetName(ZIDISensor::TranslateWavelengthSensorName(calibration.ColumnName, sWavelength),
                         true);
        pColumn->SetShortName(
            ZIDISensor::TranslateWavelengthSensorName(calibration.ShortColumnName, sWavelength));
    }
    SetSensorLiveReadouts();
}

namespace
{
// Describes the preview's vertical column from the sensor's first calibration, then overrides the
// names for transmittance and fluorescence sensors. The short name is more than a label:
// SelectWavelengths compares it to choose the first sample mode.
SManualColumnMultiDlgOptions YColumnOptions(const ZIDISensor* pSensor)
{
    SManualColumnMultiDlgOptions options = GColumn::GetDefaultManualColumnMultiDlgOptions();
    ZUZECalibrationRecord calibration;
    if (pSensor->GetCalibrationByIndex(0, &calibration))
    {
        options.m_Definition.m_sName = calibration.UserName;
        options.m_Definition.m_sShortName = calibration.UserName;
        options.m_Definition.m_sUnits = calibration.PrettyUnits;
    }
    const cppstring& sID = pSensor->m_SensorRecord.IDName;
    if (sID == ZIDICommon::k_sSpectrometerTransFullSpectrumIDName ||
        sID == ZIDICommon::k_sSpectrometerTransWavelengthIDName)
        options.m_Definition.m_sShortName = Text(L"IDSX_SPECTROMETER_T");
    for (const wchar_t* pName :
         {ZIDICommon::k_sSpectrometerFL1FullSpectrumIDName, ZIDICommon::k_sSpectrometerFL1WavelengthIDName,
          ZIDICommon::k_sSpectrometerFL2FullSpectrumIDName, ZIDICommon::k_sSpectrometerFL2WavelengthIDName,
          ZIDICommon::k_sSpectrometerFLFullSpectrumIDName, ZIDICommon::k_sSpectrometerFLWavelengthIDName})
        if (sID == pName)
        {
            options.m_Definition.m_sShortName = Text(L"IDSX_SPECTROMETER_FL");
            options.m_Definition.m_sName = Text(L"IDSX_SENSORMAP_UNITS_INTENSITY");
        }
    return options;
}
} // namespace

// Runs in stages: gather the dialog's record, show the dialog, compare the answer with a copy,
// settle what happens to the latest run, then remove and connect sensors. It does nothing while
// collecting. Until the rebuild starts, a return leaves the sensors and the collection record's
// mode as they were.
void ZIDISpectrometerSource::SelectWavelengths()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr || pManager->m_bCollecting)
        return;
    // Lives to the end of the method, so it spans the device read, the dialog and the rebuild.
    StStopRUDActivity stop;
    ZIDISensor* pChannelSensor = GetSpectrometerSensor();
    if (!GUtils::AssertPreamble(pChannelSensor != nullptr && FirstColumn(pChannelSensor) != nullptr, __FILE__,
                                __func__, __LINE__, L"No spectrometer sensor or column"))
        return;
    GCollectionRecord* pRecord = pManager->GetCollectionRecord(true);
    if (pRecord == nullptr)
        return;

    SSelectWavelengthsDialogOptions options;
    // The device is read only when no spectrum is held yet; otherwise the preview shows the one
    // already there.
    if (m_vdLatestSpectrum.empty())
    {
        const int32_t nSampleTime = DeviceSampleTimeMs(15);
        // The preview stands in for a spectrum that cannot be read: a rising line, one value per pixel.
        if (IsOfflinePlaceholder() || !GetValuesFromDevice(&m_vdLatestSpectrum, nSampleTime, 0, m_nAverage))
        {
            m_vdLatestSpectrum.resize(m_nNumPixels);
            for (uint64_t i = 0; i < m_nNumPixels; ++i)
                m_vdLatestSpectrum[i] = 100.0 + 4.0 * static_cast<double>(i);
        }
    }
    // The wavelengths come first and the values second; the column options below must keep the
    // same order.
    options.m_vvPreviewData = {m_vdWavelengths, m_vdLatestSpectrum};
    SManualColumnMultiDlgOptions xOptions = GColumn::GetDefaultManualColumnMultiDlgOptions();
    xOptions.m_Definition.m_sName = Text(L"IDSX_SPECTROMETER_WAVELENGTH");
    xOptions.m_Definition.m_sUnits = Text(L"IDSX_SPECTROMETER_WAVELENGTH_UNITS");
    const SManualColumnMultiDlgOptions yOptions = YColumnOptions(pChannelSensor);
    options.m_vPreviewColumnOptions = {xOptions, yOptions};
    options.m_eCollectMode = pRecord->m_eUserCollectMode;
    // One flag per spectrum value, so a position in this list is a pixel index, as it is in the
    // wavelength list.
    options.m_vSelected.assign(m_vdLatestSpectrum.size(), false);
    options.m_bContiguous = false;
    options.m_nSampleMode = m_nWavelengthSampleMode;
    // -1 means no mode has been chosen yet. The sensor then decides: a short name equal to the
    // absorbance or transmittance text gives 1, and others, such as fluorescence, give 0.
    if (m_nWavelengthSampleMode == -1)
    {
        const cppstring& sShort = yOptions.m_Definition.m_sShortName;
        options.m_nSampleMode =
            sShort == Text(L"IDSX_SPECTROMETER_ABS") || sShort == Text(L"IDSX_SPECTROMETER_T") ? 1 : 0;
    }
    const std::vector<ZIDISensor*> vWave = SensorsOfKind(kSensorTypeSpectrometerWave);
    // Checks the index because the flags are sized by the spectrum while the indexes below come
    // from wavelengths, and the two lists need not be equally long.
    const auto Select = [&options](uint64_t i)
    {
        if (i < options.m_vSelected.size())
            options.m_vSelected[i] = true;
    };
    // With no wavelength sensors yet, the highest finite value is preselected. The strict
    // comparison keeps the first of several equal peaks, and a spectrum with no finite value
    // selects nothing. On the rising preview line this is the last pixel.
    if (vWave.empty())
    {
        bool bFound = false;
        uint64_t nMax = 0;
        for (std::size_t i = 0; i < m_vdLatestSpectrum.size(); ++i)
            if (std::isfinite(m_vdLatestSpectrum[i]) &&
                (!bFound || m_vdLatestSpectrum[i] > m_vdLatestSpectrum[nMax]))
            {
                nMax = i;
                bFound = true;
            }
        if (bFound)
            Select(nMax);
    }
    else if (!m_vdWavelengths.empty())
        for (const ZIDISensor* pSensor : vWave)
        {
            // An end above zero marks a sensor that covers a range and not a single wavelength.
            if (pSensor->m_fWavelengthEnd > 0.0)
            {
                options.m_bContiguous = true;
                uint64_t i1 = GetIndexFromWavelength(pSensor->m_fWavelength);
                uint64_t i2 = GetIndexFromWavelength(pSensor->m_fWavelengthEnd);
                // The ends may be stored in either order. Indexes 120 and 100 are swapped, and
                // then 100 to 120 are selected, both ends included.
                if (i2 < i1)
                    std::swap(i1, i2);
                for (uint64_t i = i1; i <= i2; ++i)
                    Select(i);
            }
            else
                Select(GetIndexFromWavelength(pSensor->m_fWavelength));
        }
    options.m_vWavelengths = m_vdWavelengths;
    // Adds one label and one in-range flag per wavelength, so both lists line up with the
    // wavelength list.
    for (const double w : m_vdWavelengths)
    {
        options.m_vRowLabels.push_back(GTextUtils::StringReplace(
            Text(L"IDSX_SPECTROMETER_SELECT_WAVELENGTH"), Text(L"IDSX_SPECTROMETER_SELECT_WAVELENGTH_SUB"),
            GTextUtils::RealToCPPString(w, 1, kFloatStyleFixed)));
        options.m_vInRange.push_back(GUtils::IsBetween(m_dWavelengthMin, w, m_dWavelengthMax));
    }
    options.m_sEventColumnName = Text(L"IDSX_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME");
    options.m_sEventColumnShortName = Text(L"IDSX_SELECT_WAVELENGTHS_EVENT_COLUMN_SHORTNAME");
    options.m_sEventColumnUnits = Text(L"IDSX_SELECT_WAVELENGTHS_EVENT_COLUMN_UNITS");
    // With events and entry, the existing column's texts replace the general ones, so the user
    // edits what is already in use.
    if (options.m_eCollectMode == kUserCollectModeEventsWithEntry)
        if (GColumn* pPrimary = PrimaryColumn())
        {
            options.m_sEventColumnName = pPrimary->GetName();
            options.m_sEventColumnShortName = pPrimary->GetShortName();
            options.m_sEventColumnUnits = pPrimary->m_sUnits;
        }
    options.m_sSourceDescription = GetDescription(false);
    // Taken once the record is complete and before the dialog can alter it; the tests for change
    // below compare against this copy.
    const SSelectWavelengthsDialogOptions before = options;

    if (!GDialogs::OSSelectWavelengthsDialog(&options))
        return;
    // Stored only when the user changed it. Otherwise -1 stays, and the next call again derives
    // the mode from the sensor.
    if (options.m_nSampleMode != before.m_nSampleMode)
        m_nWavelengthSampleMode = options.m_nSampleMode;

    const bool bModeChanged = options.m_eCollectMode != before.m_eCollectMode;
    const bool bChoiceChanged = bModeChanged || options.m_bContiguous != before.m_bContiguous ||
                                options.m_vSelected != before.m_vSelected;
    bool bUnchanged = !bChoiceChanged;
    // The event column's texts count as a change only in the mode that uses them.
    if (bUnchanged && options.m_eCollectMode == kUserCollectModeEventsWithEntry)
        bUnchanged = options.m_sEventColumnName == before.m_sEventColumnName &&
                     options.m_sEventColumnUnits == before.m_sEventColumnUnits &&
                     options.m_sEventColumnShortName == before.m_sEventColumnShortName;
    // A full spectrum uses no selected wavelengths, so new flags alone do not call for a rebuild.
    if (options.m_eCollectMode == kUserCollectModeFullSpectrum && !bModeChanged)
        bUnchanged = true;
    bool bChanged = false;
    if (bUnchanged)
    {
        // With at most one spectrometer an unchanged answer ends here. With more, the rebuild goes
        // ahead and bChanged has the sensor settings adjusted as for a new mode.
        if (pManager->DevUZASourceIDs(kStdObjectTypeSourceRUDSpectrometer).size() <= 1)
            return;
        bChanged = true;
    }
    else
        bChanged = bModeChanged;

    // Asked before any sensor is removed, so answer 2 can still leave the setup alone. Answer 0
    // stores the run; the remaining answer clears it.
    if (bChoiceChanged && pManager->IsLatestDataSetStorable(false))
    {
        const int32_t nAnswer =
            GUtils::YesNoCancel(Text(bModeChanged ? L"IDSX_SPECTROMETER_SELECTED_WAVELENGTHS_STORE_LATEST"
                                                  : L"IDSX_SPECTROMETER_SELECTED_WAVELENGTHS_STORE_LATEST2"));
        if (nAnswer == 2)
            return;
        if (nAnswer == 0)
            pManager->StoreLatestRun(false);
        else
            pManager->ClearLatestDataSet(true);
    }

    // The rebuild.
    const std::vector<ZIDISensor*> vAll = pManager->GetSensorPtrVector(cppstring(), GetID());
    // Kept from the first sensor before the removals below, and given to the new set of sensors at
    // the end.
    const cppstring sUnits = vAll.empty() ? cppstring() : vAll.front()->GetDisplayedUnits();
    cppstring sWaveName;
    for (ZIDISensor* pSensor : vWave)
    {
        // The name is copied out before the removal, since it decides the kind of the replacement
        // sensor. With several sensors the last one's name remains.
        sWaveName = pSensor->m_SensorRecord.IDName;
        pManager->RemoveSensorFromChannel(GetID(), pSensor->m_nChannelIndex, true, false);
    }
    pRecord->m_eUserCollectMode = options.m_eCollectMode;
    const std::vector<ZIDISensor*> vFull = SensorsOfKind(kSensorTypeSpectrometerFull);
    if (options.m_eCollectMode == kUserCollectModeFullSpectrum)
    {
        // An existing full spectrum sensor is kept. Otherwise one is made on channel 1, of the
        // kind that matches the removed wavelength sensors, or of the default active channel when
        // there were none.
        if (vFull.empty())
            pManager->ConnectSensorToChannel(GetID(), 1,
                                             sWaveName.empty()
                                                 ? GetSpecSensorNameForChannel(GetDefaultActiveSensor(), true)
                                                 : GetFullSensorNameFromWave(sWaveName),
                                             0, false);
        pManager->HandlePrimaryColumns(true, false);
        if (bChanged)
        {
            // Looked up afresh, because the sensor found at the start may have been among those
            // removed.
            ZIDISensor* pSensor = GetSpectrometerSensor();
            if (GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No sensor made"))
                GAcquisitionPages::Get().TweakSettingsForNewSensor(*this, pSensor,
                                                                   kUserCollectModeFullSpectrum);
        }
    }
    else
    {
        GStWaitCursor wait;
        cppstring sFullName;
        for (ZIDISensor* pSensor : vFull)
        {
            sFullName = pSensor->m_SensorRecord.IDName;
            pManager->RemoveSensorFromChannel(GetID(), pSensor->m_nChannelIndex, true, false);
        }
        // The measurement kind is carried over: first from a removed full spectrum sensor, then
        // from the removed wavelength sensors, and absorbance if there was neither.
        const cppstring sName = !sFullName.empty() ? GetWaveSensorNameFromFull(sFullName)
                                : !sWaveName.empty()
                                    ? sWaveName
                                    : cppstring(ZIDICommon::k_sSpectrometerAbsWavelengthIDName);
        GDocument* pDocument = GDocument::GetCurrentDocument();
        uint64_t nChannel = 1;
        int64_t nRunStart = -1;
        const std::vector<bool>& vSelected = options.m_vSelected;
        // Makes one sensor per selected pixel or, in contiguous mode, one per unbroken run, on
        // channels 1, 2, 3 and so on. With 100 to 120 selected, pixel 100 sets nRunStart, 101 to
        // 119 are passed over, and 120 makes the sensor. A gap gives a second sensor for the next
        // run.
        for (std::size_t i = 0; i < vSelected.size() && i < m_vdWavelengths.size(); ++i)
        {
            if (!vSelected[i])
                continue;
            if (options.m_bContiguous && i + 1 < vSelected.size() && vSelected[i + 1])
            {
                if (nRunStart < 0)
                    nRunStart = static_cast<int64_t>(i);
                continue;
            }
            // The flag is raised only around the connection and then put back to its earlier
            // value, so a document that already had it set keeps it.
            const bool bWasForced = pDocument != nullptr && pDocument->m_bForceAutomatic;
            if (pDocument != nullptr)
                pDocument->m_bForceAutomatic = true;
            pManager->ConnectSensorToChannel(GetID(), nChannel, sName, 0, false);
            if (pDocument != nullptr)
                pDocument->m_bForceAutomatic = bWasForced;
            ZIDISensor* pSensor = pManager->GetSensorForChannelIndex(GetID(), nChannel);
            if (!GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No sensor made"))
                return;
            {
                // Connecting may have started live readouts, whose worker reads the wavelengths.
                StStopRUDActivity stopWhileSet;
                // No run start means a single pixel, also in contiguous mode; the end wavelength
                // is then not written, and the sensor does not become a range.
                if (nRunStart < 0)
                    pSensor->m_fWavelength = GetWavelengthFromIndex(i);
                else
                {
                    pSensor->m_fWavelength = GetWavelengthFromIndex(static_cast<uint64_t>(nRunStart));
                    pSensor->m_fWavelengthEnd = GetWavelengthFromIndex(i);
                }
            }
            // Comes after the wavelengths are set, so the column is named with the sensor's final
            // values in place.
            SetColumnName(pSensor);
            // Cleared so that the next selected pixel does not inherit this run's start.
            nRunStart = -1;
            if (bChanged)
                GAcquisitionPages::Get().TweakSettingsForNewSensor(*this, pSensor, options.m_eCollectMode);
            ++nChannel;
        }
        if (options.m_eCollectMode == kUserCollectModeEventsWithEntry)
            if (GColumn* pPrimary = PrimaryColumn())
            {
                // The texts go to the live column and also into the collection record's header for
                // entry column 0, which keeps the two in agreement.
                pPrimary->SetName(options.m_sEventColumnName, true);
                pPrimary->SetShortName(options.m_sEventColumnShortName);
                pPrimary->SetUnits(options.m_sEventColumnUnits);
                pRecord->SetEWEColumnHeader(0, SColumnHeader{options.m_sEventColumnName,
                                                             options.m_sEventColumnShortName,
                                                             options.m_sEventColumnUnits});
            }
    }
    // Fetches the list again, so sensors made in the rebuild also get the units that were shown
    // before it.
    for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(cppstring(), GetID()))
        pSensor->SwitchDisplayedUnits(sUnits);
    // After the rebuild: connecting the new sensors sets the collection up from their defaults.
    if (bModeChanged && options.m_eCollectMode == kUserCollectModeTimeBased)
    {
        // Only a switch to time based collection writes these two values; choosing other
        // wavelengths within that mode does not reach this step. The fallbacks are a length of 200
        // and an interval of 1.
        pRecord->m_fMaxDuration = NumberOr(L"IDSX_SPECTROMETER_TIME_COLLECTION_LENGTH", 200.0);
        pRecord->m_fDeltaT = NumberOr(L"IDSX_SPECTROMETER_TIME_COLLECTION_DELTA", 1.0);
    }
}
