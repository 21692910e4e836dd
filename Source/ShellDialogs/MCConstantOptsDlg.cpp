/*
 * Hosts the parameter options logic over the caller's record and routes the listed controls'
 * actions to it, with one outlet name translated for the layout.
 */
#include "ShellDialogs/MCConstantOptsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GConstantOptsDlg.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {
    "mParameterControlCombo",          "mParameterControlEditConstantsButton",
    "mParameterControlValueEdit",      "mParameterControlPlacesCombo",
    "mParameterControlIncrementEdit",  "mParameterControlFont",
    "mParameterControlBold",           "mParameterControlItalic",
    "mParameterControlColorCombo",     "mParameterControlColorPicker",
    "mParameterControlBackcolorCombo", "mParameterControlBackcolorPicker"};
} // namespace

MCConstantOptsDlg::MCConstantOptsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCConstantOptsDlg")
{
}

MCConstantOptsDlg::~MCConstantOptsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCConstantOptsDlg::setupDialog(SGUIConstantDlgOptions* pRecord)
{
    // The generic host is given the dialog class as its template argument, and it is installed
    // before the actions are bound to it.
    SetHostedLogic(std::make_unique<GDialogLogicHost<GConstantOptsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}

// The logic's name for the Edit button is swapped for "mParameterControlEditButton" before the
// base class searches; other names pass through unchanged.
GControlPeer* MCConstantOptsDlg::ValueForKey(const std::string& sOutletName)
{
    return MCDlg::ValueForKey(sOutletName == "mParameterControlEditConstantsButton"
                                  ? std::string("mParameterControlEditButton")
                                  : sOutletName);
}
