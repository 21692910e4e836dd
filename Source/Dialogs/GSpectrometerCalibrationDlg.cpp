/*
 * Takes a spectrometer through calibration: a dark sample, a warm-up countdown, then a reference
 * measured on a blank. Initialize takes the dark sample and starts a timer whose ticks drive the
 * countdown. When it runs out, or the user skips it, OnSkipWarmup opens the blank step.
 * OnBlankCuvetteReady finds a sample time, takes the reference and enables OK. The user can switch
 * calibration off instead, which also enables OK. m_bWarmupDone and m_bBlankDone record how far
 * the sequence has come, so that switching back on restores the matching controls.
 */
#include "Dialogs/GSpectrometerCalibrationDlg.h"

#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GQBXTimerMessageObj.h"
#include "Spectrometers/ZIDISpectrometerSource.h"

namespace
{
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring Replace(const cppstring& sText, const wchar_t* pTokenKey, const cppstring& sValue)
{
    // The token to be replaced is itself looked up in the resources, so it has to match the one
    // inside the looked-up sentence.
    return GTextUtils::StringReplace(sText, Key(pTokenKey), sValue);
}

cppstring Wavelength(double fWavelength)
{
    return GTextUtils::RealToCPPString(fWavelength, 1, kFloatStyleFixed, false);
}

// The computer stays awake while the reference is measured.
class StPreventSleep
{
public:
    // The pointer is kept so that the destructor calls RestoreSleep on the same object that got
    // PreventSleep.
    StPreventSleep() : m_pBrain(GetAppBrain())
    {
        if (m_pBrain != nullptr)
            m_pBrain->PreventSleep();
    }
    ~StPreventSleep()
    {
        if (m_pBrain != nullptr)
            m_pBrain->RestoreSleep();
    }
    // A copy would call RestoreSleep a second time for a single PreventSleep.
    StPreventSleep(const StPreventSleep&) = delete;
    StPreventSleep& operator=(const StPreventSleep&) = delete;

private:
    GApplicationBrain* m_pBrain;
};
} // namespace

GSpectrometerCalibrationDlg::GSpectrometerCalibrationDlg() : m_pTimerTarget(std::make_unique<GQBXTimerMessageObj>())
{
    m_pTimerTarget->m_pDialog = this;
}

GSpectrometerCalibrationDlg::~GSpectrometerCalibrationDlg()
{
    // The timer was given a raw pointer to m_pTimerTarget, which points back to this dialog.
    // Stopping it here comes before either is destroyed.
    m_Timer.OSStopTimer();
}

void GSpectrometerCalibrationDlg::Enable(GControlID nID, bool bEnabled)
{
    GDialogs::OSEnableControl(m_pDialogController, nID, bEnabled);
}

void GSpectrometerCalibrationDlg::ShowWaitingSeconds()
{
    GDialogs::OSSetControlText(
        m_pDialogController, IDC_SPECTROMETER_CALIBRATE_WAITING_TEXT,
        Replace(Key(L"IDSX_SPECTROMETER_WAITING"), L"IDSX_SPECTROMETER_WAITING_SUB",
                GTextUtils::LongToCPPString(static_cast<int64_t>(m_nWarmupSecondsRemaining))));
}

void GSpectrometerCalibrationDlg::Initialize(GControlHost* pDialog, SSpectrometerCalibration* pRecord)
{
    ZIDISpectrometerSource* pSource = pRecord != nullptr ? pRecord->m_pSource : nullptr;
    if (pSource != nullptr)
        pSource->SetEditControls();
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_bBlankDone = false;
    m_bWarmupDone = false;
    Enable(IDC_SPECTROMETER_CALIBRATE_BLANK_TEXT, false);
    Enable(IDC_SPECTROMETER_CALIBRATE_BLANK, false);
    Enable(IDOK, false);
    // Without a spectrometer the blank controls and OK stay disabled and the timer is never
    // started.
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No spectrometer"))
        return;

    // The range falls on pixels, so that the reference covers whole ones.
    m_nFirstPixelIndex = static_cast<unsigned long>(pSource->GetIndexFromWavelength(pSource->GetCalibrationWavelengthMin()));
    m_nLastPixelIndex = static_cast<unsigned long>(pSource->GetIndexFromWavelength(pSource->GetCalibrationWavelengthMax()));
    cppstring sRange = Replace(Key(L"IDSX_SPEC_CALIB_DLG_TITLE_RANGE"), L"IDSX_SPEC_CALIB_WAVELENGTH_MIN_SUB",
                               Wavelength(pSource->GetWavelengthFromIndex(m_nFirstPixelIndex)));
    sRange = Replace(sRange, L"IDSX_SPEC_CALIB_WAVELENGTH_MAX_SUB",
                     Wavelength(pSource->GetWavelengthFromIndex(m_nLastPixelIndex)));
    GDialogs::OSSetDialogTitle(pDialog, Key(L"IDSX_SPEC_CALIB_DLG_TITLE") + L" - " + sRange);

    // Taken before the warm-up and the blank, so its sample time has to be scaled later, once the
    // reference's is known.
    pSource->TakeDarkSample(true, true);

    const int32_t nRemaining = pSource->GetDeviceWarmupTimeSecs();
    const int32_t nRequired = pSource->GetDeviceRequiredWarmupTimeSecs();
    m_nWarmupSecondsRemaining = nRemaining > 0 ? static_cast<unsigned long>(nRemaining) : 0;
    // Zero means no countdown is running. The extra 1 adds a tick: with 5 required the count
    // starts at 6 and the skip button is enabled on the sixth tick. With 0 required the button is
    // enabled at once.
    m_nSkipCountdown = nRequired > 0 ? static_cast<unsigned long>(nRequired) + 1 : 0;
    Enable(IDC_SPECTROMETER_CALIBRATE_SKIP_WARMUP, nRequired == 0);
    ShowWaitingSeconds();

    m_pTimerTarget->m_pDialog = this;
    m_Timer.Initialize(kTickMs, m_pTimerTarget.get(), GMsg::kTimerFired, nullptr);
    m_Timer.OSStartTimer();
}

void GSpectrometerCalibrationDlg::OnTimerFired()
{
    if (m_nSkipCountdown != 0)
    {
        --m_nSkipCountdown;
        if (m_nSkipCountdown == 0)
            Enable(IDC_SPECTROMETER_CALIBRATE_SKIP_WARMUP, true);
    }
    // Tested before the decrement, which keeps the unsigned count from wrapping. From 3, the ticks
    // show 3, 2 and 1, and the fourth ends the warm-up.
    if (m_nWarmupSecondsRemaining == 0)
    {
        OnSkipWarmup();
        return;
    }
    ShowWaitingSeconds();
    GDialogs::OSUpdate(m_pDialogController, IDC_SPECTROMETER_CALIBRATE_WAITING_TEXT);
    --m_nWarmupSecondsRemaining;
}

// Ends the warm-up for both the skip button and the timer's last tick.
void GSpectrometerCalibrationDlg::OnSkipWarmup()
{
    GDialogs::OSSetControlText(m_pDialogController, IDC_SPECTROMETER_CALIBRATE_WAITING_TEXT,
                               Key(L"IDSX_SPECTROMETER_WARMUP_COMPLETE"));
    Enable(IDC_SPECTROMETER_CALIBRATE_SKIP_WARMUP, false);
    // With calibration switched off the blank controls stay disabled; OnDisable enables them
    // later, relying on m_bWarmupDone being set below.
    if (!m_pRecord->m_bDisableCalibration)
    {
        Enable(IDC_SPECTROMETER_CALIBRATE_BLANK_TEXT, true);
        Enable(IDC_SPECTROMETER_CALIBRATE_BLANK, true);
        if (GApplicationBrain* pBrain = GetAppBrain(); pBrain != nullptr && pBrain->m_pAccessibility != nullptr)
            pBrain->m_pAccessibility->DoAudioFeedback();
    }
    // A further tick after a skip would write the remaining seconds over the completion text.
    m_Timer.OSStopTimer();
    m_bWarmupDone = true;
}

void GSpectrometerCalibrationDlg::OnBlankCuvetteReady()
{
    ZIDISpectrometerSource* pSource = m_pRecord->m_pSource;
    if (pSource == nullptr)
        return;
    // Declared before the search so that it covers the whole measurement; its destructor restores
    // sleep on every return below, the failed search included.
    const StPreventSleep awake;
    Enable(IDC_SPECTROMETER_CALIBRATE_BLANK, false);
    Spec_HighLevelParameters params;
    params.m_nSampleTimeMs = 0;
    params.m_nBoxcarWidth = 1;
    params.m_nScansToAverage = 1;
    // The limits come from the stored pixel indexes, so the reference covers the same range as the
    // dialog title shows.
    params.m_fMinWavelength = pSource->GetWavelengthFromIndex(m_nFirstPixelIndex);
    params.m_fMaxWavelength = pSource->GetWavelengthFromIndex(m_nLastPixelIndex);
    int32_t nSampleTimeMs = 0;
    // A failed search (the library's time-out among them) finds no sample time.
    if (pSource->FindOptimalSampleTime(&params, &nSampleTimeMs) != kSpec_StatusOK)
        nSampleTimeMs = 0;
    // Catches both a failed search and one that succeeds with a time of 0, before a reference is
    // taken.
    if (nSampleTimeMs == 0)
    {
        GUtils::MessageBox(Key(L"IDSX_SPECTROMETER_CALIBRATIONS_BAD_COLLECTION"));
        return;
    }
    params.m_nSampleTimeMs = nSampleTimeMs;
    // The search ran with a single scan; only the reference itself is averaged over
    // kReferenceScans.
    params.m_nScansToAverage = kReferenceScans;
    pSource->SetRefSample(&params);
    // Follows SetRefSample because it fits the earlier dark sample to the reference's sample time.
    pSource->ScaleDarkSampleTimeToRef();
    m_pRecord->m_nSampleTimeMs = nSampleTimeMs;
    m_bBlankDone = true;
    GDialogs::OSSetControlText(m_pDialogController, IDC_SPECTROMETER_CALIBRATE_BLANK_TEXT,
                               Replace(Key(L"IDSX_SPECTROMETER_DIAGNOSTIC_JUST_SAMPLE_TIME"),
                                       L"IDSX_SPECTROMETER_DIAGNOSTIC_SAMPLE_TIME_SUB",
                                       GTextUtils::LongToCPPString(nSampleTimeMs)));
    GDialogs::OSUpdate(m_pDialogController, IDC_SPECTROMETER_CALIBRATE_BLANK_TEXT);
    Enable(IDOK, true);
}

// Switching calibration off enables OK without a blank. Switching it on again depends on progress:
// after a blank only its text is enabled and OK stays available; before one, OK is disabled again.
void GSpectrometerCalibrationDlg::OnDisable()
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_SPECTROMETER_CALIBRATE_DISABLE, &bOn);
    m_pRecord->m_bDisableCalibration = bOn;
    if (bOn)
    {
        Enable(IDC_SPECTROMETER_CALIBRATE_BLANK_TEXT, false);
        Enable(IDC_SPECTROMETER_CALIBRATE_BLANK, false);
        Enable(IDOK, true);
    }
    else if (m_bBlankDone)
        Enable(IDC_SPECTROMETER_CALIBRATE_BLANK_TEXT, true);
    else
    {
        // During the warm-up the blank controls stay disabled here, and OnSkipWarmup enables them
        // when it ends.
        if (m_bWarmupDone)
        {
            Enable(IDC_SPECTROMETER_CALIBRATE_BLANK_TEXT, true);
            Enable(IDC_SPECTROMETER_CALIBRATE_BLANK, true);
        }
        Enable(IDOK, false);
    }
}

// OK is enabled only with a blank or with the calibration switched off; a window that calls it in
// another state gets the same answer.
bool GSpectrometerCalibrationDlg::OnOK()
{
    return m_pRecord != nullptr && (m_bBlankDone || m_pRecord->m_bDisableCalibration);
}

void GSpectrometerCalibrationDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

void GSpectrometerCalibrationDlg::OnControlAction(const std::string& sOutlet)
{
    if (sOutlet == OutletNameForControlID(IDC_SPECTROMETER_CALIBRATE_SKIP_WARMUP))
        OnSkipWarmup();
    else if (sOutlet == OutletNameForControlID(IDC_SPECTROMETER_CALIBRATE_BLANK))
        OnBlankCuvetteReady();
    else if (sOutlet == OutletNameForControlID(IDC_SPECTROMETER_CALIBRATE_DISABLE))
        OnDisable();
}
