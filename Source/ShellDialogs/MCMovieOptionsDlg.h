#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIQTMovieDlgOptions;

// A movie's options ("MovieOptionsDlg" layout): file, playback and frame rates, the analysis's settings; the boxes
// and fields without an action are read at OK.
class MCMovieOptionsDlg : public MCDlg
{
public:
    explicit MCMovieOptionsDlg(GtkBuilder* pBuilder);
    void setupDialog(SGUIQTMovieDlgOptions* pRecord);

    static constexpr const char* kNibName = "MovieOptionsDlg";
};
