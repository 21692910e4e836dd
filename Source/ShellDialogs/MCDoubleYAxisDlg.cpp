#include "ShellDialogs/MCDoubleYAxisDlg.h"

#include "Dialogs/GDoubleYOptionsDlg.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mDoubleyaxisAutoscaleCombo", "mDoubleyaxisCheck",
                                                 "mRightyaxisLogCheck",        "mDoubleyaxisMinEdit",
                                                 "mDoubleyaxisMaxEdit",        "mDoubleyaxisLabelEdit"};
} // namespace

MCDoubleYAxisDlg::MCDoubleYAxisDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCDoubleYAxisDlg")
{
}

MCDoubleYAxisDlg::~MCDoubleYAxisDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCDoubleYAxisDlg::setupDialog(SCartesianAxesOptions* pRecord)
{
    SetHostedLogic(
        std::make_unique<GDoubleYOptionsDlgHost>(this, &pRecord->m_doubleYAxis, &pRecord->m_yAxis));
    BindActionsToHostedLogic(kActionOutlets);
}
