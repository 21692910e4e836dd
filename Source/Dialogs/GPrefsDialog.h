/*
 * Declares the logic of the preferences dialog and the host that connects it to a modal dialog.
 * The host contains the logic object, initializes it during its own construction and forwards
 * control and button events to it. The preferences are held by plain pointer, so they must outlive
 * the dialog.
 */
#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "FileFormat/GFileRef.h"

#include <string>
#include <vector>

class GPreferences;

// The application preferences, edited on the live preferences object: OK writes every control back;
// Cancel leaves everything, a start-up file or folder already chosen with Browse included.
class GPrefsDialog : public GXPlatformDlg
{
public:
    static constexpr int32_t kHelpPage = 19;

    void Initialize(GControlHost* pDialog, GPreferences* pPreferences);
    void OnStartupFile();
    void OnDecimal();
    void OnSigFigures();
    void OnAllowCurveFit();
    void OnBrowseForFile();
    void OnBrowseForFolder();
    void OnEnterDirection(GControlID nChosen);
    void OnColorAssignment(GControlID nChosen);
    void GlobalOverrideWarning();
    bool OnOK() override;
    void OnHelp() override;

    GPreferences* m_pPreferences = nullptr;
    // Meaningful only while the flag below is true; OnOK ignores it otherwise.
    GFileRef m_StartupFile;
    bool m_bStartupFileChosen = false;
    GFileRef m_DefaultFolder;
    bool m_bDefaultFolderChosen = false;
    // The radio groups are empty until Initialize fills them.
    std::vector<GControlID> m_vPrecisionGroup;
    std::vector<GControlID> m_vEnterGroup;
    std::vector<GControlID> m_vColorGroup;

private:
    void SetPrecisionEntries(bool bDecimalPlaces);
    void ApplyMotionDetectorReadouts(bool bOn);
};

class GPrefsDialogHost : public GModalDialogLogic
{
public:
    GPrefsDialogHost(GControlHost* pWindow, GPreferences* pPreferences)
    {
        m_Dialog.Initialize(pWindow, pPreferences);
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    // Nothing has to be undone, since the preferences are written only in OnOK.
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GPrefsDialog m_Dialog;
};
