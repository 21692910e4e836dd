#include "ShellDialogs/MCYAxisDlg.h"

#include "Dialogs/GYOptionsDlg.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mYaxisAutoscaleCombo", "mYaxisLogCheck", "mYaxisMinEdit",
                                                 "mYaxisMaxEdit", "mYaxisLabelEdit"};
} // namespace

MCYAxisDlg::MCYAxisDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCYAxisDlg")
{
}

MCYAxisDlg::~MCYAxisDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCYAxisDlg::setupDialog(SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GYOptionsDlgHost>(this, &pRecord->m_yAxis));
    BindActionsToHostedLogic(kActionOutlets);
}
