#include "ShellDialogs/MCAnimatedPointDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GAnimatedPointDlg.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mAnimatedmeterPointxcomp", "mAnimatedmeterPointycomp",
                                                 "mAnimatedmeterFixedpointx", "mAnimatedmeterFixedpointy",
                                                 "mAnimatedmeterDrawinmovie"};
} // namespace

MCAnimatedPointDlg::MCAnimatedPointDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCAnimatedPointDlg")
{
}

MCAnimatedPointDlg::~MCAnimatedPointDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCAnimatedPointDlg::setupDialog(SGUIAnimatedMeterDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GAnimatedPointDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}
