#pragma once

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

struct SXAxis;

// The x axis of one Cartesian graph in a window of its own, with the axes page's rules; its log box is
// read without a click, so a mixed box stays mixed.
class GXOptionsDlg : public GXPlatformDlg
{
public:
    GXOptionsDlg() = default;
    ~GXOptionsDlg() override = default;

    void Initialize(GControlHost* pDialog, SXAxis* pRecord);
    bool OnOK() override;
    void OnHelp() override;

    void EnableXAxisMinMax();
    void OnLogXAxis();
    void OnXAxisMin();
    void OnXAxisMax();
    void SetRotatedAngleComboBox();

    SXAxis* m_pRecord = nullptr;
    double m_fLinearMin = 0.0;
    double m_fLinearMax = 0.0;
    double m_fLogMin = 0.0;
    double m_fLogMax = 0.0;
    double m_fWidth = 0.0;
    // Closed while the dialog itself writes into the limit fields.
    bool m_bGate = true;
};

class GXOptionsDlgHost : public GModalDialogLogic
{
public:
    GXOptionsDlgHost(GControlHost* pWindow, SXAxis* pRecord) { m_Dialog.Initialize(pWindow, pRecord); }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GXOptionsDlg m_Dialog;
};
