#pragma once

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

class GControlHost;
struct SPrintOptions;

// The logic of the print options: the footer and its parts, whether the print dialog always shows, black
// grid lines and rainbow printing. It writes the caller's record, and the preferences, only on OK.
class GPrintOptionsDlg : public GXPlatformDlg
{
public:
    GPrintOptionsDlg() = default;
    ~GPrintOptionsDlg() override = default;

    void Initialize(GControlHost* pDialog, SPrintOptions* pOptions);
    // The footer's texts and parts are enabled exactly while the footer is on.
    void EnableControls();
    bool OnOK() override;
    void OnHelp() override;

private:
    SPrintOptions* m_pOptions = nullptr; // not owned
};

// The window's orders: the footer check box enables its parts.
class GPrintOptionsDlgHost : public GModalDialogLogic
{
public:
    GPrintOptionsDlgHost(GControlHost* pWindow, SPrintOptions* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GPrintOptionsDlg m_Dialog;
};
