/*
 * Ties the histogram options window to the logic that edits the caller's record. setupDialog
 * creates the logic, prepares the symbol pop-ups and binds the controls of both pages from one
 * list. The destructor ends the logic before the base class is torn down.
 */
#include "ShellDialogs/MCGraphHistogramOptsDlg.h"

#include "Dialogs/GGraphHistogramOptsDlg.h"
#include "Dialogs/GGraphHistogramOptsPanel.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mGraphHistogramOptsTitleEdit",
                                                 "mGraphHistogramOptsTitleColorPicker",
                                                 "mGraphHistogramOptsTitleColorCombo",
                                                 "mGraphHistogramOptsMajorTickColorPicker",
                                                 "mGraphHistogramOptsMajorTickColorCombo",
                                                 "mGraphHistogramOptsMinorTickColorPicker",
                                                 "mGraphHistogramOptsMinorTickColorCombo",
                                                 "mGraphHistogramOptsShowLegendCheckbox",
                                                 "mGraphHistogramOptsAddNewDataCheckbox",
                                                 "mCountAxisAutoscalePopup",
                                                 "mCountAxisStackColumnsCheckbox",
                                                 "mBinAxisAutoscalePopup",
                                                 "mCountAxisLabelEdit",
                                                 "mBinAxisLabelEdit",
                                                 "mBinAxisSizeEdit",
                                                 "mBinAxisStartEdit"};
} // namespace

MCGraphHistogramOptsDlg::MCGraphHistogramOptsDlg(GtkBuilder* pBuilder)
    : MCTabbedDlg(pBuilder, "MCGraphHistogramOptsDlg")
{
}

// The logic was built with a pointer to this window, so it has to end while that pointer still
// refers to a complete object.
MCGraphHistogramOptsDlg::~MCGraphHistogramOptsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

// The caller keeps ownership of the record, which is only passed through to the logic.
void MCGraphHistogramOptsDlg::setupDialog(SGUIGraphHistogramMultiDlgOptions* pRecord)
{
    // Must precede the binding, which needs a hosted logic to send actions to.
    SetHostedLogic(std::make_unique<GGraphHistogramOptsDlgHost>(this, pRecord));
    SetUpInsertSymbolPopups(1);
    // One list serves both tabs, so a new control on either page that acts before OK is added
    // there.
    BindActionsToHostedLogic(kActionOutlets);
}
