#pragma once

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Dialogs/GGraphHistogramAxesPanel.h"
#include "Dialogs/GGraphHistogramOptsPanel.h"

struct SGUIGraphHistogramMultiDlgOptions;

// The histogram options dialog's own logic: the graph's check on a copy of the record at OK, and the
// help page of the tab in front.
class GGraphHistogramOptsDlg : public GXPlatformDlg
{
public:
    GGraphHistogramOptsDlg() = default;
    ~GGraphHistogramOptsDlg() override = default;

    void Initialize(GControlHost* pDialog, SGUIGraphHistogramMultiDlgOptions* pRecord);
    bool OnOK() override;
    void OnHelp() override;

    SGUIGraphHistogramMultiDlgOptions* m_pRecord = nullptr;
};

// The window's orders: the dialog, the graph page filled, the axes page filled; each action to the page
// that owns the control; at OK the axes page, the graph page, then the check.
class GGraphHistogramOptsDlgHost : public GModalDialogLogic
{
public:
    GGraphHistogramOptsDlgHost(GControlHost* pWindow, SGUIGraphHistogramMultiDlgOptions* pRecord);

    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override;
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GGraphHistogramOptsDlg m_Dialog;
    GGraphHistogramOptsPanel m_OptionsPanel;
    GGraphHistogramAxesPanel m_AxesPanel;
};
