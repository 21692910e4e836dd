// The sensor-conflict dialog's platform half: its window runs modally on the dialog host, which makes the
// window's controls and hands them to the logic's Initialize.
#include "Dialogs/Devices/GSensorConflictDialog.h"
#include "Dialogs/Framework/GDialogs.h"

bool GSensorConflictDialog::OSRunDialog()
{
    m_nModalResult = GDialogs::OSRunSensorConflictDialog(this);
    return m_nModalResult == kModalResponseOK || m_nModalResult == kModalResponseAborted;
}

void GSensorConflictDialog::OSCloseDialog()
{
    m_bClosed = true;
    // Ordered out and the run aborted, as a timer ends a dialog; without a window no run is there to end.
    if (m_pDialogController != nullptr)
        GDialogs::OSEndDialogFromTimer(m_pDialogController, true);
}
