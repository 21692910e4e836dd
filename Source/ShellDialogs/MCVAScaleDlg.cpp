#include "ShellDialogs/MCVAScaleDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Video/GVAScaleDlg.h"

#include <memory>

MCVAScaleDlg::MCVAScaleDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCVAScaleDlg") {}

void MCVAScaleDlg::setupDialog(SVAScale* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GVAScaleDlg>>(this, pRecord));
    BindActionsToHostedLogic({"mVaScaleDistance"});
}
