#include "ShellDialogs/MCAppearanceDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GAppearanceDlg.h"

#include <memory>

MCAppearanceDlg::MCAppearanceDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCAppearanceDlg")
{
}

void MCAppearanceDlg::setupDialog(SAppearance* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GAppearanceDlg>>(this, pRecord));
    // The simple layouts have no style boxes; their outlets are left out.
    BindActionsToHostedLogic({"mAppearanceBold", "mAppearanceColorCombo", "mAppearanceColorComboBack",
                              "mAppearanceColorPicker", "mAppearanceColorPickerBack", "mAppearanceFont",
                              "mAppearanceItalic", "mAppearanceSize", "mAppearanceUnderline"});
}
