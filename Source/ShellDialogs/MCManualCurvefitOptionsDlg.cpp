/*
 * Connects the manual fit's window to its logic: setupDialog builds the logic on the caller's
 * record, then routes the actions of the listed outlets to it, and the destructor takes the logic
 * down again while the controls still exist.
 */
#include "ShellDialogs/MCManualCurvefitOptionsDlg.h"

#include "Dialogs/GManualCurveFitOptsDlg.h"
#include "ShellDialogs/MCFitDialogRadios.h"

#include <memory>
#include <string>
#include <vector>

MCManualCurvefitOptionsDlg::MCManualCurvefitOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCManualCurvefitOptionsDlg")
{
}

MCManualCurvefitOptionsDlg::~MCManualCurvefitOptionsDlg()
{
    // The dialog goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCManualCurvefitOptionsDlg::setupDialog(SGUIHelperDataCurveFitDlgOptions* pRecord)
{
    // The logic has to be in place before the bindings below, because the actions they route are
    // answered by it.
    SetHostedLogic(std::make_unique<GManualCurveFitOptsDlgHost>(this, pRecord));
    std::vector<std::string> vOutlets;
    for (GControlID nID : {IDC_MANUAL_CURVEFIT_DISPLAYED_PRECISION, IDC_MANUAL_CURVEFIT_APPEARANCE_BN,
                           IDC_MANUAL_CURVEFIT_SHOW_OBJECT, IDC_MANUAL_CURVEFIT_SHOW_RMSE,
                           IDC_MANUAL_CURVEFIT_USE_ENTIRE_RANGE})
        vOutlets.emplace_back(OutletNameForControlID(nID));
    for (std::size_t r = 0; r < GManualCurveFitOptsDlg::kRows; ++r)
    {
        // Rows count from 0, so the first pass binds mManualCurvefitParameter0Edit and
        // mManualCurvefitIncrement0Edit; the layout must use the same numbering up to kRows - 1.
        vOutlets.push_back("mManualCurvefitParameter" + std::to_string(r) + "Edit");
        vOutlets.push_back("mManualCurvefitIncrement" + std::to_string(r) + "Edit");
    }
    BindActionsToHostedLogic(vOutlets);
    MCFitDialogRadios::BindWhenChosen(*this, {OutletNameForControlID(IDC_MANUAL_CURVEFIT_DECIMAL_PLACES),
                                              OutletNameForControlID(IDC_MANUAL_CURVEFIT_SIG_FIGS)});
}
