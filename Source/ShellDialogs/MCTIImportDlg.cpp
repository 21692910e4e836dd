/*
 * Hosts the calculator import logic in its dialog and routes the actions of five controls to it.
 */
#include "ShellDialogs/MCTIImportDlg.h"

#include "Dialogs/GTIImportDlg.h"

#include <memory>

MCTIImportDlg::MCTIImportDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCTIImportDlg") {}

void MCTIImportDlg::setupDialog(STIImport* pRecord)
{
    SetHostedLogic(std::make_unique<GTIImportDlgHost>(this, pRecord));
    // The logic must be hosted first, as the actions are bound to it. Outlet names are derived
    // from the control IDs the logic uses.
    BindActionsToHostedLogic({
        OutletNameForControlID(IDC_TI_IMPORT_REFRESH),
        OutletNameForControlID(IDC_TI_IMPORT_PORT),
        OutletNameForControlID(IDC_TI_IMPORT_BLACK_LINK),
        OutletNameForControlID(IDC_TI_IMPORT_GREY),
        OutletNameForControlID(IDC_TI_CATALOG_LISTS),
    });
}
