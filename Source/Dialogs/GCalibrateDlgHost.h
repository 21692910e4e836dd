#pragma once

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/GCalibrateDlg.h"
#include "Dialogs/GCalibrateEquationPanel.h"
#include "Dialogs/GCalibrateLivePanel.h"
#include "Dialogs/GCalibrateSensorInfoPanel.h"
#include "Dialogs/GCalibrateStoragePanel.h"

struct SCalibrateOptions;

// What the calibration window does around the dialog's logic: it makes the dialog and its tabs on the one
// record, keeps only the information tab for a sensor that cannot be calibrated, opens on the tab the
// record asks for, swaps the tabs' controls when the user changes tab and sends each control's action to
// the tab that owns it.
class GCalibrateDlgHost : public GModalDialogLogic
{
public:
    GCalibrateDlgHost(GControlHost* pWindow, SCalibrateOptions* pRecord);

    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override;
    void OnCancelButton() override;
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    // The user brings a tab to the front.
    void ShowTab(int32_t nTab);
    GXPlatformDlg* Panel(int32_t nTab);

    GCalibrateDlg m_Dialog;
    GCalibrateSensorInfoPanel m_InfoPanel;
    GCalibrateEquationPanel m_EquationPanel;
    GCalibrateLivePanel m_LivePanel;
    GCalibrateStoragePanel m_StoragePanel;
    bool m_bCalibratable = false;

private:
    GControlHost* m_pWindow;
};
