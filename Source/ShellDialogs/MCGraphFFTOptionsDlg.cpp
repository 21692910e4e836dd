/*
 * Runs the FFT graph options window by hosting its logic and routing the listed controls to it.
 * setupDialog does this in a fixed order: logic, symbol pop-ups, then actions. The window owns the
 * logic until the destructor resets it.
 */
#include "ShellDialogs/MCGraphFFTOptionsDlg.h"

#include "Dialogs/GGraphFFTOptionsDlg.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mFftFftScaling",
                                                 "mFftFreqScaling",
                                                 "mFftOptionsBaseColumn",
                                                 "mFftRemoveLinearTrend",
                                                 "mFftUseWindow",
                                                 "mFftOptionsSelectedRegion",
                                                 "mFftOptionsGraphTitle",
                                                 "mFftOptionsShowLegend",
                                                 "mFftOptionsPeakFrequency",
                                                 "mFftOptionsTitleColorCombo",
                                                 "mFftOptionsTitleColorPicker",
                                                 "mFftOptionsMajortickColorCombo",
                                                 "mFftOptionsMajortickColorPicker",
                                                 "mFftOptionsMinortickColorCombo",
                                                 "mFftOptionsMinortickColorPicker",
                                                 "mFftOptionsAmplitudeLogaxisCheck",
                                                 "mFftOptionsLogaxisCheck",
                                                 "mFftFftMin",
                                                 "mFftFftMax",
                                                 "mFftFreqMin",
                                                 "mFftFreqMax"};
} // namespace

MCGraphFFTOptionsDlg::MCGraphFFTOptionsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCGraphFFTOptionsDlg")
{
}

// Resetting here, not in the base destructor, means the logic never sees a window whose derived
// part is already gone.
MCGraphFFTOptionsDlg::~MCGraphFFTOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

// Until this has run, the window has no logic from this class and its controls are not bound.
void MCGraphFFTOptionsDlg::setupDialog(SGUIGraphFFTOptions* pRecord)
{
    // The host receives both the window and the caller's record; only the host is owned here.
    SetHostedLogic(std::make_unique<GGraphFFTOptionsDlgHost>(this, pRecord));
    SetUpInsertSymbolPopups(1);
    // Bound last, so an action finds the logic and the pop-ups already set up.
    BindActionsToHostedLogic(kActionOutlets);
}
