/*
 * Installs the file settings logic on the caller's record, then binds the graph match, degrees and
 * radians controls to it.
 */
#include "ShellDialogs/MCFileSettingsDlg.h"

#include "Dialogs/GFileSettingsDlg.h"

#include <memory>

MCFileSettingsDlg::MCFileSettingsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCFileSettingsDlg")
{
}

void MCFileSettingsDlg::setupDialog(SFileSettings* pRecord)
{
    SetHostedLogic(std::make_unique<GFileSettingsDlgHost>(this, pRecord));
    BindActionsToHostedLogic({"mShowGraphMatch", "mDegrees", "mRadians"});
}
