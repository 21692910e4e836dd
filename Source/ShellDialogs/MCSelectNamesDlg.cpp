/*
 * Lets the user pick names from a fixed set of check rows that a scroll control moves through.
 */
#include "ShellDialogs/MCSelectNamesDlg.h"

#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Dialogs/GSelectNamesDlg.h"

#include <memory>
#include <string>
#include <vector>

MCSelectNamesDlg::MCSelectNamesDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCSelectNamesDlg") {}

const char* MCSelectNamesDlg::NibNameFor(const SSelectNamesOptions& record)
{
    // Static, so the layout can be chosen from the record before a controller exists.
    return record.m_bSingleSelection ? kOneNameNibName : kNibName;
}

void MCSelectNamesDlg::setupDialog(SSelectNamesOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GSelectNamesDlgHost>(this, pRecord));
    std::vector<std::string> vOutlets;
    // Names run from mSelectNames0Check up to kRows - 1, so the layout needs a check box for each
    // row.
    for (uint64_t n = 0; n < GSelectNamesDlg::kRows; ++n)
        vOutlets.push_back("mSelectNames" + std::to_string(n) + "Check");
    vOutlets.insert(vOutlets.end(), {"mSelectNamesScroll", "mSelectNamesHiddenButton"});
    BindActionsToHostedLogic(vOutlets);
}
