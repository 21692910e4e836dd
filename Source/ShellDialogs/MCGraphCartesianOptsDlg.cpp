/*
 * Connects the Cartesian graph options window to its dialog logic. The constructor only names the
 * window for the base class; setupDialog then hosts the logic around the caller's record, sets up
 * the symbol pop-ups and binds the listed controls. From then on an action on a bound control goes
 * to the hosted logic, and the destructor drops that logic first. The outlet list is private to
 * this file, so the same name in sibling dialogs does not clash.
 */
#include "ShellDialogs/MCGraphCartesianOptsDlg.h"

#include "Dialogs/GGraphCartesianOptsDlg.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mGraphCartesianOptsTitleEdit",
                                                 "mGraphCartesianOptsInterpolate",
                                                 "mGraphCartesianOptsShowCursorStatus",
                                                 "mGraphCartesianOptsShowLegend",
                                                 "mGraphCartesianOptsShowPointProtectors",
                                                 "mGraphCartesianOptsConnectingLines",
                                                 "mGraphCartesianOptsBarGraph",
                                                 "mGraphCartesianOptsShowTraceErrorBars",
                                                 "mGraphCartesianOptsShowBaseErrorBars",
                                                 "mGraphCartesianOptsDrawRainbow",
                                                 "mGraphCartesianOptsAddNewData",
                                                 "mGraphCartesianOptsShowUncertaintyBoxes",
                                                 "mGraphCartesianOptsTitleColorPicker",
                                                 "mGraphCartesianOptsTitleColorCombo",
                                                 "mGraphCartesianOptsMajorTickColorPicker",
                                                 "mGraphCartesianOptsMajorTickColorCombo",
                                                 "mGraphCartesianOptsMinorTickColorPicker",
                                                 "mGraphCartesianOptsMinorTickColorCombo",
                                                 "mAxisOptionsYAxisAutoscalePopup",
                                                 "mAxisOptionsDoubleYAxisAutoscalePopup",
                                                 "mAxisOptionsLogYAxisCheckbox",
                                                 "mAxisOptionsDoubleYAxisCheckbox",
                                                 "mAxisOptionsLogRightAxisCheckbox",
                                                 "mAxisOptionsXAxisColumnPopup",
                                                 "mAxisOptionsXAxisAutoscalePopup",
                                                 "mAxisOptionsLogXAxisCheckbox",
                                                 "mAxisOptionsXAxisMinEdit",
                                                 "mAxisOptionsXAxisMaxEdit",
                                                 "mAxisOptionsYAxisMinEdit",
                                                 "mAxisOptionsYAxisMaxEdit",
                                                 "mAxisOptionsDoubleYAxisMinEdit",
                                                 "mAxisOptionsDoubleYAxisMaxEdit",
                                                 "mAxisOptionsYLabelEdit",
                                                 "mAxisOptionsDoubleYLabelEdit",
                                                 "mAxisOptionsRotatedAnglePopup",
                                                 "mAxisOptionsShowAllValuesAsMajorTicksCheckbox"};
} // namespace

// Hosts no logic and binds no action here; both wait for setupDialog, which brings the record.
MCGraphCartesianOptsDlg::MCGraphCartesianOptsDlg(GtkBuilder* pBuilder)
    : MCTabbedDlg(pBuilder, "MCGraphCartesianOptsDlg")
{
}

// This body runs before the base destructor, so the logic, which was given this window as its
// host, is destroyed while the window object is still whole.
MCGraphCartesianOptsDlg::~MCGraphCartesianOptsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

// The record is handed on as a raw pointer; this class neither copies nor frees it.
void MCGraphCartesianOptsDlg::setupDialog(SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    // Comes first because the binding below is to the hosted logic, which must exist by then.
    // Ownership of the new host moves to the window.
    SetHostedLogic(std::make_unique<GGraphCartesianOptsDlgHost>(this, pRecord));
    SetUpInsertSymbolPopups(1);
    // A control that must react before OK needs its name in the list: mAxisOptionsLogXAxisCheckbox
    // is there, so its click is passed on at once.
    BindActionsToHostedLogic(kActionOutlets);
}
