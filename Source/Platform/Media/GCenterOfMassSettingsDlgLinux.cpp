#include "Video/GCenterOfMassSettingsDlg.h"

#include "Dialogs/Framework/GModalDialogHost.h"

// The centre-of-mass dialog's window is the shell's.
bool GCenterOfMassSettingsDlg::OSInvoke(SCenterOfMassSettings* pRecord)
{
    return GModalDialogHost::Get().CenterOfMassSettingsDialog(pRecord);
}
