#include "ShellDialogs/MCPageOptionsDlg.h"

#include "Dialogs/GPageOptionsDlg.h"

#include <memory>

MCPageOptionsDlg::MCPageOptionsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCPageOptionsDlg")
{
}

void MCPageOptionsDlg::setupDialog(SPageDlgOptions* pRecord)
{
    // The pop-up's menu comes before the logic fills the fields.
    SetUpInsertSymbolPopups(1);
    SetHostedLogic(std::make_unique<GPageOptionsDlgHost>(this, pRecord));
    // The title has no action: its length is checked on OK.
    BindActionsToHostedLogic({"mPageOptionsColorCombo", "mPageOptionsColorPicker",
                              "mPageOptionsDisplayPageInfo", "mPageOptionsGraphColorCombo",
                              "mPageOptionsGraphColorPicker", "mPageOptionsGraphPaper"});
}

void MCPageOptionsDlg::handlePopupNotification(const std::string& /*sOutlet*/, int32_t /*nTag*/)
{
}
