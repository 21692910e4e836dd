#include "ShellDialogs/MCTextOptionsDlg.h"

#include "Dialogs/GTextOptionsDlg.h"

#include <memory>

MCTextOptionsDlg::MCTextOptionsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCTextOptionsDlg") {}

void MCTextOptionsDlg::setupDialog(SGUITextDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GTextOptionsDlgHost>(this, pRecord));
    BindActionsToHostedLogic({
        "mTextOptionsFont",
        "mTextOptionsLeft",
        "mTextOptionsCenter",
        "mTextOptionsRight",
        "mTextOptionsMakeAllVisible",
        "mTextOptionsColorComboBack",
        "mTextOptionsColorPickerBack"
    });
}
