#include "ShellDialogs/MCHelperStatisticsOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GHelperPrecisionOptsDlgs.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mStatsAppearanceButton", "mStatsDecimalPlaces",
                                                 "mStatsSigFigs", "mStatsShowObject", "mStatsUseEntireRange"};
} // namespace

MCHelperStatisticsOptionsDlg::MCHelperStatisticsOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCHelperStatisticsOptionsDlg")
{
}

MCHelperStatisticsOptionsDlg::~MCHelperStatisticsOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCHelperStatisticsOptionsDlg::setupDialog(SGUIHelperDataStatisticsDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GHelperStatisticsOptionsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}
