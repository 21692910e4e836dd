#include "ShellDialogs/MCTableOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GMeterOptionsOutlets.h"
#include "Dialogs/GTableOptionsDlg.h"
#include "Platform/Views/GGtkControl.h"

#include <memory>

MCTableOptionsDlg::MCTableOptionsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCTableOptionsDlg") {}

void MCTableOptionsDlg::setupDialog(SGUITableDlgOptions* pRecord)
{
    // The list's kind comes before the logic fills it, so its first drawing already follows it. Filling
    // names the plain column kind, so the list is given its own kind again before it is ever drawn.
    GControlPeer* pList = ValueForKey(OutletNameForControlID(IDC_TABLE_OPTIONS_DATA_BROWSER_LB));
    if (pList != nullptr)
        pList->SetDataBrowserType(kColumnListType);
    SetHostedLogic(std::make_unique<GDialogLogicHost<GTableOptionsDlg>>(this, pRecord));
    if (pList != nullptr)
        pList->SetDataBrowserType(kColumnListType);
    BindActionsToHostedLogic({"mTableOptionsBoldCheck", "mTableOptionsItalicCheck",
                              "mTableOptionsColumnsBlackAndWhiteCheck", "mTableOptionsAddNewDataCheck",
                              "mTableOptionsFontCombo", "mTableOptionsFontsizeCombo"});
}
