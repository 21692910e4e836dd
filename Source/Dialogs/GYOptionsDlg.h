#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

struct SYAxis;

// The left y axis of one Cartesian graph in a window of its own: its traces, autoscale, limits kept per
// scale, label and log box (read without a click).
class GYOptionsDlg : public GXPlatformDlg
{
public:
    GYOptionsDlg() = default;
    ~GYOptionsDlg() override = default;

    void Initialize(GControlHost* pDialog, SYAxis* pRecord);
    bool OnOK() override;
    void OnHelp() override;

    void EnableYAxisMinMax();
    void OnLogYAxis();
    void OnYAxisMin();
    void OnYAxisMax();
    // Runs the handler of the control's outlet.
    virtual void OnControlAction(const std::string& sOutlet);

    SYAxis* m_pRecord = nullptr;
    double m_fLinearMin = 0.0;
    double m_fLinearMax = 0.0;
    double m_fLogMin = 0.0;
    double m_fLogMax = 0.0;

protected:
    // The right-axis dialog names its own controls.
    struct SOutlets
    {
        GControlID m_nAutoscale;
        GControlID m_nMin;
        GControlID m_nMax;
        GControlID m_nLog;
        GControlID m_nBrowser;
        GControlID m_nLabel;
    };
    explicit GYOptionsDlg(const SOutlets& outlets) : m_Outlets(outlets) {}
    void SetUp(GControlHost* pDialog, SYAxis* pRecord);
    // Autoscale, limits, label, log pair and log-allowed flag from the controls.
    void ReadAxis(bool bMissingTraceClears);
    SOutlets m_Outlets = DefaultOutlets();

private:
    static SOutlets DefaultOutlets();
};

class GYOptionsDlgHost : public GModalDialogLogic
{
public:
    GYOptionsDlgHost(GControlHost* pWindow, SYAxis* pRecord) { m_Dialog.Initialize(pWindow, pRecord); }
    void OnControlAction(const std::string& sOutlet) override { m_Dialog.OnControlAction(sOutlet); }
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GYOptionsDlg m_Dialog;
};
