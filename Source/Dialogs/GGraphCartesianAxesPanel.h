#pragma once

#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

struct SCartesianAxesOptions;

// The axes page of the Cartesian graph options dialog: the x axis, the left and the right y axis. Limits
// show and read in their columns' own display format; each axis keeps a pair of limits for the linear
// and one for the logarithmic scale, and its log box switches the fields between them.
class GGraphCartesianAxesPanel : public GXPlatformDlg
{
public:
    GGraphCartesianAxesPanel() = default;
    ~GGraphCartesianAxesPanel() override = default;

    void Initialize(GControlHost* pDialog, SCartesianAxesOptions* pRecord);
    void SetControls() override;
    void GetControls() override;
    void OnHelp() override;

    void OnXAxisColumn();
    void OnXAxisAutoscale();
    void OnXAxisMin();
    void OnXAxisMax();
    // The user's click on the x log box.
    void OnLogXAxis();
    void OnYAxisMin();
    void OnYAxisMax();
    void OnLogYAxis();
    void OnDoubleYAxis();
    void OnDoubleYAxisMin();
    void OnDoubleYAxisMax();
    void OnLogRightYAxis();
    void EnableXAxisMinMax();
    void EnableYAxisMinMax();
    void EnableDoubleYAxisControls();
    void EnableDoubleYAxisMinMax();
    void SetRotatedAngleComboBox();
    void SetYAxisDataBrowsers();
    void GetYAxisColumns();
    void GetDoubleYAxisColumns();

    // Runs the handler of the control's outlet; false when the outlet is none of this page's.
    bool OnControlAction(const std::string& sOutlet);

    SCartesianAxesOptions* m_pRecord = nullptr;
    double m_fXLinearMin = 0.0;
    double m_fXLinearMax = 0.0;
    double m_fXLogMin = 0.0;
    double m_fXLogMax = 0.0;
    double m_fXWidth = 0.0;
    double m_fYLinearMin = 0.0;
    double m_fYLinearMax = 0.0;
    double m_fYLogMin = 0.0;
    double m_fYLogMax = 0.0;
    double m_fRightLinearMin = 0.0;
    double m_fRightLinearMax = 0.0;
    double m_fRightLogMin = 0.0;
    double m_fRightLogMax = 0.0;
    // Closed while the panel itself writes into the x limit fields.
    bool m_bGate = true;

private:
    // The x log box's change; only the user's click turns a mixed box on.
    void XLogChanged(bool bClick);
    void ShowXLimitsPlainly(double fMin, double fMax);
};
