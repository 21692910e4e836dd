// Dark and reference calibration, the calibration state of the active channel, the LED and the wavelength
// compensation: the library keeps the samples and the state, the source decides when to ask for them.
#include "Spectrometers/ZIDISpectrometerSource.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>

namespace
{
// Looks the key up afresh on each call, so no text is held between calls. CalibrationChanged also
// reads a plain yes/no setting through it.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

bool IsFluorescence(SpecChannelType eType)
{
    return eType == kSpecChannelFluorescence1 || eType == kSpecChannelFluorescence2 ||
           eType == kSpecChannelFluorescenceLED;
}
} // namespace

// Absorbance and transmittance are the two modes that hold a collection back until calibrated; the
// other types pass CalibrationOKToCollect without the library being asked.
bool ZIDISpectrometerSource::SpecModeRequiresCalibration(SpecChannelType eType)
{
    return eType == kSpecChannelAbsorbance || eType == kSpecChannelTransmittance;
}

// Without a device the answer is true, so a source with no spectrometer never holds up a
// collection for want of a calibration.
bool ZIDISpectrometerSource::GetActiveChannelCalibrationState() const
{
    bool bCalibrated = true;
    if (m_pSpecDevice != nullptr)
        WarnIfMutexLockFailed(Spec_GetActiveChannelCalibrationState(m_pSpecDevice, &bCalibrated));
    return bCalibrated;
}

void ZIDISpectrometerSource::SetActiveChannelCalibrationState(bool bCalibrated)
{
    if (m_pSpecDevice != nullptr)
        WarnIfMutexLockFailed(Spec_SetActiveChannelCalibrationState(m_pSpecDevice, bCalibrated));
}

bool ZIDISpectrometerSource::CalibrationOKToCollect() const
{
    return !SpecModeRequiresCalibration(m_eActiveChannel) || GetActiveChannelCalibrationState();
}

// A running collection is let through before the calibration state is looked at. Otherwise the
// user is sent to calibrate, and the state is read again afterwards, so a cancelled calibration
// gives false.
bool ZIDISpectrometerSource::ConfirmCalibrationRequiredToCollect()
{
    if (RUDIsCollecting() || CalibrationOKToCollect())
        return true;
    const std::vector<ZIDISensor*> vSensors = GetSensors();
    // The message carries the source's ID and the channel of its first sensor, or channel 1 when
    // it has none. The array is on this stack, so a receiver must not keep the pointer.
    int64_t record[2] = {static_cast<int64_t>(GetID()),
                         vSensors.empty() ? 1 : static_cast<int64_t>(vSensors.front()->m_nChannelIndex)};
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kCalibrateSensor, record);
    return GetActiveChannelCalibrationState();
}

void ZIDISpectrometerSource::DoCalibration()
{
    if (IsOfflinePlaceholder())
    {
        GUtils::MessageBox(Text(L"IDSX_SPECTROMETER_CALIBRATE_ONLINE"));
        return;
    }
    // Intensity and the three fluorescence modes need just a dark sample and skip the dialog.
    // Cancelling the question leaves the calibration state as it was.
    if (IsSensorIntensityType(GetSpectrometerSensor()))
    {
        if (!GUtils::OKCancel(Text(L"IDSX_SPECTROMETER_INTENSITY_CALIB_START")))
            return;
        StStopRUDActivity stop;
        // Fluorescence keeps its lamp setting; for plain intensity the strobe is switched off once
        // the dark sample is taken.
        const bool bLampOff = !IsFluorescence(m_eActiveChannel);
        TakeDarkSample(false, bLampOff);
        if (bLampOff)
            EnableStrobe(kSpecLampOff);
        GUtils::MessageBox(Text(L"IDSX_SPECTROMETER_INTENSITY_CALIB_DONE_SIMPLE"));
        SetActiveChannelCalibrationState(true);
        return;
    }
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L"Launch CalibrationDialog", __FILE__, __func__, __LINE__);
    StStopRUDActivity stop;
    SSpectrometerCalibration record;
    record.m_pSource = this;
    if (GDialogs::OSSpectrometerCalibrationDialog(&record))
    {
        // Accepting marks the channel calibrated even with calibration disabled in the dialog, but
        // then the record's sample time is not taken over.
        SetActiveChannelCalibrationState(true);
        if (!record.m_bDisableCalibration)
        {
            SetSampleTime(record.m_nSampleTimeMs);
            SetEditControls();
        }
    }
    else
        SetActiveChannelCalibrationState(false);
}

// Uses fixed settings, not the source's own: 10 scans of 30 ms, so at least 300 ms of integration.
void ZIDISpectrometerSource::TakeDarkSample(bool bFirst, bool bSecond)
{
    if (m_pSpecDevice == nullptr)
        return;
    Spec_HighLevelParameters params;
    params.m_nSampleTimeMs = 30;
    params.m_nBoxcarWidth = 1;
    params.m_nScansToAverage = 10;
    WarnIfMutexLockFailed(SpecHL_TakeDarkSample(m_pSpecDevice, &params, bFirst, bSecond));
}

// Without a device *pSampleTimeMs is left untouched, so callers must check the status before using
// it.
int32_t ZIDISpectrometerSource::FindOptimalSampleTime(Spec_HighLevelParameters* pParams,
                                                      int32_t* pSampleTimeMs)
{
    if (m_pSpecDevice == nullptr)
        return kSpec_StatusNoDevice;
    return WarnIfMutexLockFailed(SpecHL_FindOptimalSampleTime(m_pSpecDevice, pParams, pSampleTimeMs, 0));
}

void ZIDISpectrometerSource::SetRefSample(Spec_HighLevelParameters* pParams)
{
    if (m_pSpecDevice != nullptr)
        WarnIfMutexLockFailed(SpecHL_SetRefSample(m_pSpecDevice, pParams, 1));
}

void ZIDISpectrometerSource::ScaleDarkSampleTimeToRef()
{
    if (m_pSpecDevice != nullptr)
        WarnIfMutexLockFailed(SpecHL_ScaleDarkSampleTimeToRef(m_pSpecDevice));
}

// The argument is ignored: the sensor on channel 1 decides. The library hears of the new lamp
// before the active channel is set, and the window is told to update even when there is no device.
void ZIDISpectrometerSource::CalibrationChanged(ZIDISensor*)
{
    ZIDISensor* pChannelSensor = GetSpectrometerSensor();
    if (!IsOfflinePlaceholder() && DevUZABrain(false) != nullptr && pChannelSensor != nullptr &&
        m_pSpecDevice != nullptr)
    {
        eSpec_Lamp eLamp = GetSensorLampType(pChannelSensor);
        // An intensity sensor maps to lamp off; the raw-mode setting can turn that into the white
        // lamp.
        if (eLamp == kSpecLampOff)
            eLamp = Text(L"IDSX_SPECTROMETER_SP2_RAWMODE") == L"yes" ? kSpecLampWhite : kSpecLampOff;
        WarnIfMutexLockFailed(Spec_CalibrationModeChanged(m_pSpecDevice, eLamp));
        ChangeChannelBasedOnUnits(pChannelSensor);
    }
    GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
}

int32_t ZIDISpectrometerSource::GetLEDIntensity()
{
    if (IsSPFL() && m_eActiveChannel == kSpecChannelFluorescenceLED && m_pSpecDevice != nullptr)
    {
        // The stored value goes in as the starting value and the result is clamped, so 120 from
        // the device is kept as 100.
        int32_t nPercent = static_cast<int32_t>(m_nLEDIntensity);
        WarnIfMutexLockFailed(Spec_GetLED(m_pSpecDevice, &nPercent));
        m_nLEDIntensity = static_cast<uint32_t>(std::clamp(nPercent, 0, 100));
    }
    return static_cast<int32_t>(m_nLEDIntensity);
}

void ZIDISpectrometerSource::SetLEDIntensity(int32_t nPercent)
{
    // An out-of-range value is replaced by the stored one, not clamped: 150 with 50 stored sends
    // 50 again.
    if (nPercent < 0 || nPercent > 100)
        nPercent = static_cast<int32_t>(m_nLEDIntensity);
    m_nLEDIntensity = static_cast<uint32_t>(nPercent);
    if (IsSPFL() && m_eActiveChannel == kSpecChannelFluorescenceLED && m_pSpecDevice != nullptr)
        WarnIfMutexLockFailed(Spec_SetLED(m_pSpecDevice, nPercent));
}

// The setting is held by the library alone: without a device this answers false and the setter
// does nothing.
bool ZIDISpectrometerSource::GetWavelengthCompensation() const
{
    bool bOn = false;
    if (m_pSpecDevice != nullptr)
        WarnIfMutexLockFailed(Spec_GetWavelengthCompensation(m_pSpecDevice, &bOn));
    return bOn;
}

void ZIDISpectrometerSource::SetWavelengthCompensation(bool bOn)
{
    if (m_pSpecDevice != nullptr)
        WarnIfMutexLockFailed(Spec_SetWavelengthCompensation(m_pSpecDevice, bOn));
}

double ZIDISpectrometerSource::GetCurrentMaxCount() const
{
    // 4095 stands for an offline source and is also the starting value handed to the library.
    double fMax = kfDefaultMaxCount;
    if (IsOfflinePlaceholder() || m_pSpecDevice == nullptr)
        return fMax;
    WarnIfMutexLockFailed(Spec_GetCalculatedDarkMaxCount(m_pSpecDevice, &fMax));
    return fMax;
}
