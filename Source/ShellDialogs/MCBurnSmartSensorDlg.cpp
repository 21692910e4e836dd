#include "ShellDialogs/MCBurnSmartSensorDlg.h"

#include "Dialogs/GBurnSmartSensorDlg.h"

#include <memory>

MCBurnSmartSensorDlg::MCBurnSmartSensorDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCBurnSmartSensorDlg") {}

void MCBurnSmartSensorDlg::setupDialog(SBurnSmartSensor* pRecord)
{
    SetHostedLogic(std::make_unique<GBurnSmartSensorDlgHost>(this, pRecord));
    BindActionsToHostedLogic({"mAddPageRadioBn", "mReplaceRadioBn", "mBurnReplaceCombo", "mBurnDefaultRecIndexCombo"});
}
