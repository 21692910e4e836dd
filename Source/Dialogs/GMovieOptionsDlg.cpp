/*
 * Fills the movie options window from a record the caller supplies, notes what the user touches
 * and writes the controls back into that record on OK. Initialize has to run first, since the
 * handlers work through the dialog and record pointers it stores. Between the two, the handlers
 * mostly set flags, while the values themselves stay in the controls until OnOK reads them. OnOK
 * takes file, playback rate, replacement frame rate and frame interval in that order, and returns
 * false when one is refused.
 */
#include "Dialogs/GMovieOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "FileFormat/GFileRef.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/SGUIQTMovieDlgOptions.h"

#include <cmath>

namespace
{
constexpr int32_t kMovieOptionsHelpPage = 64;

// Slow rates switch to significant digits because two fixed places would lose them: 29.97 shows in
// full either way, but 0.0125 would shrink to 0.01, whereas three significant digits keep it.
cppstring FrameRateText(double fRate)
{
    return fRate >= 1.0 ? GTextUtils::RealToCPPString(fRate, 2, kFloatStyleFixed)
                        : GTextUtils::RealToCPPString(fRate, 3, kFloatStyleSigDigits);
}

// The finite test is needed for infinity, which would pass the comparison with 0; NaN fails both
// tests.
bool IsRateAboveZero(double fRate)
{
    return std::isfinite(fRate) && fRate > 0.0;
}

void Refuse(const wchar_t* pKey)
{
    GUtils::MessageBox(QBXResourceStrings::StringValueForKey(pKey));
}
} // namespace

void GMovieOptionsDlg::Initialize(GControlHost* pDialog, SGUIQTMovieDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, "GMovieOptionsDlg", "Initialize",
                           __LINE__, L"");
    m_pDialogController = pDialog;
    // The record is kept by pointer and written to by the handlers and OnOK, so it must outlive
    // the dialog's use. With a null record, the controls are left untouched.
    m_pRecord = pRecord;
    if (pRecord == nullptr)
        return;
    GDialogs::OSSetDialogTitle(pDialog, QBXResourceStrings::StringValueForKey(L"IDSX_ONQTMOVIEOPTIONS"));
    const cppstring sFile = pRecord->m_bFileNameKnown ? pRecord->m_sFileName : cppstring();
    GDialogs::OSSetControlText(pDialog, IDC_QTMOVIE_FILENAME, sFile);
    GDialogs::OSSetControlTooltip(pDialog, IDC_QTMOVIE_FILENAME, sFile);
    // An unknown rate leaves the field as it is, and OnOK then accepts it without a number until
    // OnPlaybackRate marks it as known.
    if (pRecord->m_bPlaybackRateKnown)
        GDialogs::OSSetControlText(
            pDialog, IDC_EDIT_QTMOVIE_RATE,
            GTextUtils::RealToCPPString(pRecord->m_fPlaybackRate, 3, kFloatStyleGeneral));
    // Position 1 ticks the box and other values leave it clear. OnOK writes back 1 or 2, so a
    // clear box comes back as 2.
    GDialogs::OSSetButtonValue(pDialog, IDC_CHECK_TOPMOVIE_CONTROL, pRecord->m_nControllerPosition == 1);
    GDialogs::OSSetButtonValue(pDialog, IDC_CHECK_VA_MULTPLEPOINTS, pRecord->m_bMultiplePointsPerFrame);
    GDialogs::OSSetButtonValue(pDialog, IDC_CHECK_CORRECT_ASPECT, pRecord->m_bCorrectAspect);
    GDialogs::OSSetButtonValue(pDialog, IDC_CHECK_DEINTERLACE, pRecord->m_bDeinterlace);
    GDialogs::OSSetControlText(pDialog, IDC_QTMOVIE_EDIT_NEW_FPS, FrameRateText(pRecord->m_fNewFPS));
    GDialogs::OSSetControlText(pDialog, IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL,
                               GTextUtils::Size_tToCPPString(pRecord->m_nFrameAdvanceInterval));
    // The replacement rate is shown even when it is not in force, but can be edited only while the
    // override is on.
    GDialogs::OSEnableControl(pDialog, IDC_QTMOVIE_EDIT_NEW_FPS, pRecord->m_bOverrideFPS);
    GDialogs::OSSetButtonValue(pDialog, IDC_QTMOVIE_CHECK_NEW_FPS, pRecord->m_bOverrideFPS);
    GDialogs::OSSetButtonValue(pDialog, IDC_QTMOVIE_CHECK_FIRST_PT_TIME_ZERO, pRecord->m_bFirstPointTimeZero);
    GDialogs::OSEnableControl(pDialog, IDC_QTMOVIE_CHECK_FIRST_PT_TIME_ZERO, true);
    GDialogs::OSShowControl(pDialog, IDC_QTMOVIE_CHECK_FIRST_PT_TIME_ZERO, true);
}

void GMovieOptionsDlg::OnBrowse()
{
    GFileRef file;
    // A cancelled selection leaves the controls and the flags as they were.
    if (!GUIQuickTimeMovie::OSUserSelectMovieFile(&file))
        return;
    // The path goes into the control, not into the record; OnOK reads it from there, so this text
    // is what gets validated.
    GDialogs::OSSetControlText(m_pDialogController, IDC_QTMOVIE_FILENAME, file.GetFilePath());
    GDialogs::OSSetControlTooltip(m_pDialogController, IDC_QTMOVIE_FILENAME, file.GetFilePath());
    m_pRecord->m_bFileNameKnown = true;
    m_pRecord->m_bFileChanged = true;
}

void GMovieOptionsDlg::OnPlaybackRate()
{
    // From now on OnOK insists on a rate above 0.
    m_pRecord->m_bPlaybackRateKnown = true;
}

// The box has turned over already; the record still holds the state before the click.
void GMovieOptionsDlg::OnChangeMovieFPSCheckbox()
{
    // An override that was on is being switched off: the movie's own rate replaces the typed one
    // and the field is locked.
    if (m_pRecord->m_bOverrideFPS)
    {
        GDialogs::OSSetControlText(m_pDialogController, IDC_QTMOVIE_EDIT_NEW_FPS,
                                   GTextUtils::RealToCPPString(m_pRecord->m_fMovieFPS, 2, kFloatStyleFixed));
        GDialogs::OSEnableControl(m_pDialogController, IDC_QTMOVIE_EDIT_NEW_FPS, false);
    }
    else
    {
        // The field is enabled before it gets the focus, as a disabled control cannot take it.
        GDialogs::OSEnableControl(m_pDialogController, IDC_QTMOVIE_EDIT_NEW_FPS, true);
        GDialogs::OSSetFocus(m_pDialogController, IDC_QTMOVIE_EDIT_NEW_FPS);
    }
    // Brings the record level with the box, so that the next click takes the other branch. OnOK
    // reads the box afresh in any case.
    m_pRecord->m_bOverrideFPS = !m_pRecord->m_bOverrideFPS;
}

bool GMovieOptionsDlg::IsChecked(GControlID nID) const
{
    // Starts as false, so the result is defined even if the call does not set it.
    bool bOn = false;
    GDialogs::OSGetButtonValue(m_pDialogController, nID, &bOn);
    return bOn;
}

bool GMovieOptionsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    bool bCloses = true;
    GDialogs::OSGetControlText(pDialog, IDC_QTMOVIE_FILENAME, &m_pRecord->m_sFileName);
    const bool bValidFile = GUIQuickTimeMovie::ValidateMovieFile(m_pRecord->m_sFileName);
    // A bad file does not end the method here: the playback rate is still checked, so one press of
    // OK can report both problems.
    if (!bValidFile)
    {
        Refuse(L"IDSX_MOVIE_INVALID");
        bCloses = false;
    }

    // Text that is no number is refused, never taken as 0.
    m_pRecord->m_fPlaybackRate =
        GDialogs::GetInterpretedRealNumber(pDialog, IDC_EDIT_QTMOVIE_RATE, true, true);
    // A rate that is still unknown passes, even if the field is empty.
    if (m_pRecord->m_bPlaybackRateKnown && !IsRateAboveZero(m_pRecord->m_fPlaybackRate))
    {
        Refuse(L"IDSX_MOVIE_PLAYBACKRATE_BAD");
        GDialogs::OSSetFocus(pDialog, IDC_EDIT_QTMOVIE_RATE);
        return false;
    }
    if (!bValidFile)
        return false;

    // The box itself decides here, not the state that the click handler tracked.
    m_pRecord->m_bOverrideFPS = IsChecked(IDC_QTMOVIE_CHECK_NEW_FPS);
    if (m_pRecord->m_bOverrideFPS)
    {
        const double fFPS = GDialogs::GetInterpretedRealNumber(pDialog, IDC_QTMOVIE_EDIT_NEW_FPS, true, true);
        if (!IsRateAboveZero(fFPS))
        {
            Refuse(L"IDSX_MOVIE_FPS_BAD");
            GDialogs::OSSetFocus(pDialog, IDC_QTMOVIE_EDIT_NEW_FPS);
            return false;
        }
        // Reached only with a finite rate above 0; with the override off, the earlier replacement
        // rate stays in the record.
        m_pRecord->m_fNewFPS = fFPS;
    }

    cppstring sInterval;
    GDialogs::OSGetControlText(pDialog, IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL, &sInterval);
    // Kept signed and 64 bits wide, so that a negative entry fails the test for less than 1
    // instead of wrapping round to a large count.
    const int64_t nInterval = GTextUtils::CPPStringToLong(sInterval);
    if (nInterval < 1)
    {
        Refuse(L"IDSX_MOVIE_FRAME_ADVANCE_BAD");
        // Puts the smallest valid interval in the field, ready for the next OK.
        GDialogs::OSSetControlText(pDialog, IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL, L"1");
        GDialogs::OSSetFocus(pDialog, IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL);
        bCloses = false;
    }
    else if (m_pRecord->m_nFrameCount != 0 && int64_t(m_pRecord->m_nFrameCount) < nInterval)
    {
        // A frame count of 0 skips this upper limit. With 300 frames, 300 is accepted, while 500
        // is refused and the field is set back to 300.
        const cppstring sCount = GTextUtils::Size_tToCPPString(m_pRecord->m_nFrameCount);
        GUtils::MessageBox(GTextUtils::StringReplace(
            QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_FRAME_ADVANCE_TOO_BIG"), L"%d", sCount));
        GDialogs::OSSetControlText(pDialog, IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL, sCount);
        GDialogs::OSSetFocus(pDialog, IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL);
        bCloses = false;
    }
    else
        m_pRecord->m_nFrameAdvanceInterval = static_cast<uint32_t>(nInterval);
    // Catches a refused interval, so the switches below reach the record only after the checks
    // have passed.
    if (!bCloses)
        return false;

    m_pRecord->m_bRestoreSize = IsChecked(IDC_QTMOVIE_CHECK_SIZE);
    m_pRecord->m_nControllerPosition = IsChecked(IDC_CHECK_TOPMOVIE_CONTROL) ? 1 : 2;
    m_pRecord->m_bMultiplePointsPerFrame = IsChecked(IDC_CHECK_VA_MULTPLEPOINTS);
    m_pRecord->m_bRestoreVertical = IsChecked(IDC_QTMOVIE_CHECK_RESTORE_VERTICAL);
    m_pRecord->m_bCorrectAspect = IsChecked(IDC_CHECK_CORRECT_ASPECT);
    m_pRecord->m_bDeinterlace = IsChecked(IDC_CHECK_DEINTERLACE);
    m_pRecord->m_bFirstPointTimeZero = IsChecked(IDC_QTMOVIE_CHECK_FIRST_PT_TIME_ZERO);
    return true;
}

void GMovieOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kMovieOptionsHelpPage));
}

// Matches the outlet against the three controls that need a reaction at once; other outlets fall
// through without effect, and their values wait for OnOK.
void GMovieOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, IDC_QTMOVIE_BROWSE_BUTTON))
        OnBrowse();
    else if (IsOutlet(sOutlet, IDC_EDIT_QTMOVIE_RATE))
        OnPlaybackRate();
    else if (IsOutlet(sOutlet, IDC_QTMOVIE_CHECK_NEW_FPS))
        OnChangeMovieFPSCheckbox();
}
