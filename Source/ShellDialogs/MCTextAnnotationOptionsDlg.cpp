/*
 * Hosts the text annotation options logic in its dialog and routes the listed controls' actions to
 * it.
 */
#include "ShellDialogs/MCTextAnnotationOptionsDlg.h"

#include "Dialogs/GTextAnnotationOptionsDlg.h"

#include <memory>

MCTextAnnotationOptionsDlg::MCTextAnnotationOptionsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCTextAnnotationOptionsDlg") {}

void MCTextAnnotationOptionsDlg::setupDialog(SGUITextAnnotationDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GTextAnnotationOptionsDlgHost>(this, pRecord));
    // Bound after the logic is hosted, since it receives the actions. The names must match the
    // layout's outlets; a control not listed here gets no action from this call.
    BindActionsToHostedLogic({
        "mTextannotationLeft",
        "mTextannotationCenter",
        "mTextannotationRight",
        "mTextannotationOptionsColorComboBack",
        "mTextannotationOptionsColorPickerBack",
        "mTextannotationOptionsEdgeColorCombo",
        "mTextannotationOptionsEdgeColorPicker",
        "mTextannotationShowEdge",
        "mTextannotationRightYaxis"
    });
}
