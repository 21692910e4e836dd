#include "ShellDialogs/MCDigitalMeterOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GDigitalMeterOptionsDlg.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {
    "mMeterOptionsColumnname", "mMeterOptionsFont", "mMeterOptionsBold", "mMeterOptionsItalic",
    "mMeterOptionsBlacktext", "mMeterOptionsColorComboBack", "mMeterOptionsColorPickerBack",
    "mMeterEnableAlarms", "mMeterAlarmAbove", "mMeterAlarmBelow", "mMeterAlarmSound",
    // Read at OK, but GTK keeps a mixed box mixed: its click goes to the logic's tri-state handler.
    "mMeterOptionsUseShortNameCheck"};
} // namespace

MCDigitalMeterOptionsDlg::MCDigitalMeterOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCDigitalMeterOptionsDlg")
{
}

MCDigitalMeterOptionsDlg::~MCDigitalMeterOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCDigitalMeterOptionsDlg::setupDialog(SGUIDigitalMeterDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GDigitalMeterOptionsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}
