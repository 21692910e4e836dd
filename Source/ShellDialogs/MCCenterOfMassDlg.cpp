/*
 * Hosts the centre-of-mass logic over the caller's record, then gathers the outlets whose actions
 * reach it, the row check boxes being named by a loop.
 */
#include "ShellDialogs/MCCenterOfMassDlg.h"

#include "Video/GCenterOfMassSettingsDlg.h"

#include <memory>
#include <string>
#include <vector>

MCCenterOfMassDlg::MCCenterOfMassDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCCenterOfMassDlg") {}

void MCCenterOfMassDlg::setupDialog(SCenterOfMassSettings* pRecord)
{
    SetHostedLogic(std::make_unique<GCenterOfMassSettingsDlgHost>(this, pRecord));
    std::vector<std::string> vOutlets;
    // Row names count from zero, so n = 2 gives "_check2"; the layout must number its rows
    // likewise.
    for (std::size_t n = 0; n < GCenterOfMassSettingsDlg::kRows; ++n)
        vOutlets.push_back("_check" + std::to_string(n));
    // The masses are read back at OK.
    vOutlets.insert(vOutlets.end(), {"_scroller", "_massUnitsPlaces", "_massUnitsEntry", "_name", "_deleteButton"});
    BindActionsToHostedLogic(vOutlets);
    SetUpInsertSymbolPopups(1);
}
