#include "ShellDialogs/MCPrefsDlg.h"

#include "Dialogs/GPrefsDialog.h"

#include <memory>

MCPrefsDlg::MCPrefsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCPrefsDlg")
{
}

void MCPrefsDlg::setupDialog(GPreferences* pPreferences)
{
    SetHostedLogic(std::make_unique<GPrefsDialogHost>(this, pPreferences));
    // The entry-direction and colour pairs switch their own group; the precision pair refills the pop-up.
    BindActionsToHostedLogic({"mPrefsStartupFile", "mPrefsBrowse", "mPrefsBrowseForFolder",
                              "mPrefsAllowCurvefit", "mPrefsDecimalPlaces", "mPrefsSigFigs",
                              "mPrefsEnterDown", "mPrefsEnterRight", "mPrefsColorFamilySameRadio",
                              "mPrefsOneColorPerDatasetRadio"});
}
