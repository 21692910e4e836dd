#include "ShellDialogs/MCAddNewPageDlg.h"

#include "Dialogs/GAddNewPageDlg.h"

#include <memory>

MCAddNewPageDlg::MCAddNewPageDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCAddNewPageDlg")
{
}

void MCAddNewPageDlg::setupDialog(SAddNewPage* pRecord)
{
    // The pop-up's menu comes before the logic fills the fields.
    SetUpInsertSymbolPopups(1);
    SetHostedLogic(std::make_unique<GAddNewPageDlgHost>(this, pRecord));
    // The title has no action: its length is checked on OK.
    BindActionsToHostedLogic({"mAddPageAfter", "mAddPageBefore", "mAddPageBlank", "mAddPageColorCombo",
                              "mAddPageColorPicker", "mAddPageCopyCurrent", "mAddPageDisplayPageInfo",
                              "mAddPageGraphColorCombo", "mAddPageGraphColorPicker", "mAddPageGraphPaper",
                              "mAddPageStandardDefault"});
}

void MCAddNewPageDlg::handlePopupNotification(const std::string& /*sOutlet*/, int32_t /*nTag*/)
{
}
