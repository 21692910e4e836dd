#include "ShellDialogs/MCAnalogOutDlg.h"

#include "Dialogs/GAnalogOutDlg.h"

#include <memory>

MCAnalogOutDlg::MCAnalogOutDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCAnalogOutDlg") {}

void MCAnalogOutDlg::setupDialog(SAnalogOut* pRecord)
{
    SetHostedLogic(std::make_unique<GAnalogOutDlgHost>(this, pRecord));
    BindActionsToHostedLogic({"mAnalogOutWaveformCombo"});
}
