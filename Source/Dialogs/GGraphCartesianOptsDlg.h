#pragma once

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Dialogs/GGraphCartesianAxesPanel.h"
#include "Dialogs/GGraphCartesianOptsPanel.h"

struct SGUIGraphCartesianMultiDlgOptions;

// The Cartesian graph options dialog's own logic: the graph's check of the whole record at OK, and the
// help page of the tab in front.
class GGraphCartesianOptsDlg : public GXPlatformDlg
{
public:
    GGraphCartesianOptsDlg() = default;
    ~GGraphCartesianOptsDlg() override = default;

    void Initialize(GControlHost* pDialog, SGUIGraphCartesianMultiDlgOptions* pRecord);
    bool OnOK() override;
    void OnHelp() override;

    SGUIGraphCartesianMultiDlgOptions* m_pRecord = nullptr;
};

// The window's orders: the dialog, then the options page filled, then the axes page; each action to the
// page that owns the control; at OK the axes page, the options page, then the dialog's check.
class GGraphCartesianOptsDlgHost : public GModalDialogLogic
{
public:
    GGraphCartesianOptsDlgHost(GControlHost* pWindow, SGUIGraphCartesianMultiDlgOptions* pRecord);

    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override;
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GGraphCartesianOptsDlg m_Dialog;
    GGraphCartesianOptsPanel m_OptionsPanel;
    GGraphCartesianAxesPanel m_AxesPanel;
};
