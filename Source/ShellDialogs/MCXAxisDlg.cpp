#include "ShellDialogs/MCXAxisDlg.h"

#include "Dialogs/GXOptionsDlg.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {
    "mXaxisAutoscale", "mXaxisLogCheck",          "mXaxisMin",
    "mXaxisMax",       "mXaxisRotatedAngleCombo", "mXaxisShowAllCheck"};
} // namespace

MCXAxisDlg::MCXAxisDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCXAxisDlg")
{
}

MCXAxisDlg::~MCXAxisDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCXAxisDlg::setupDialog(SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GXOptionsDlgHost>(this, &pRecord->m_xAxis));
    BindActionsToHostedLogic(kActionOutlets);
}
