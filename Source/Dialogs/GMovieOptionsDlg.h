#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GControlHost;
struct SGUIQTMovieDlgOptions;

inline const GControlID IDC_QTMOVIE_FILENAME = ControlIDForOutlet("mQtmovieFilename");
inline const GControlID IDC_EDIT_QTMOVIE_RATE = ControlIDForOutlet("mEditQtmovieRate");
inline const GControlID IDC_QTMOVIE_CHECK_SIZE = ControlIDForOutlet("mQtmovieCheckSize");
inline const GControlID IDC_CHECK_TOPMOVIE_CONTROL = ControlIDForOutlet("mCheckTopmovieControl");
inline const GControlID IDC_CHECK_VA_MULTPLEPOINTS = ControlIDForOutlet("mCheckVaMultplepoints");
inline const GControlID IDC_QTMOVIE_CHECK_RESTORE_VERTICAL =
    ControlIDForOutlet("mQtmovieCheckRestoreVertical");
inline const GControlID IDC_CHECK_CORRECT_ASPECT = ControlIDForOutlet("mCheckCorrectAspect");
inline const GControlID IDC_CHECK_DEINTERLACE = ControlIDForOutlet("mCheckDeinterlace");
inline const GControlID IDC_QTMOVIE_CHECK_NEW_FPS = ControlIDForOutlet("mCheckNewFPS");
inline const GControlID IDC_QTMOVIE_EDIT_NEW_FPS = ControlIDForOutlet("mEditNewFPS");
inline const GControlID IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL = ControlIDForOutlet("mAdvanceFrameInterval");
inline const GControlID IDC_QTMOVIE_CHECK_FIRST_PT_TIME_ZERO = ControlIDForOutlet("mCheckFirstPtTimeZero");
// The browse button has no ID of its own; its action is OnBrowse.
inline const GControlID IDC_QTMOVIE_BROWSE_BUTTON = ControlIDForOutlet("mQtmovieBrowseButton");

// The options of one or several movies: file, playback rate, the frame rate that replaces the movie's
// own, the frames one analysis step advances, and the video-analysis switches. OK refuses a file that
// does not open as a movie, a rate or frame rate that is not a number above 0, and an interval outside 1
// to the movie's frame count.
class GMovieOptionsDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SGUIQTMovieDlgOptions* pRecord);
    void OnBrowse();
    void OnPlaybackRate();
    void OnChangeMovieFPSCheckbox();
    bool OnOK() override;
    void OnHelp() override;
    void OnControlAction(const std::string& sOutlet);

private:
    bool IsChecked(GControlID nID) const;
    SGUIQTMovieDlgOptions* m_pRecord = nullptr;
};
