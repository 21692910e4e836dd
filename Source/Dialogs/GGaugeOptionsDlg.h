#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GColumn;
struct SColumnUserDisplayFormat;
struct SGUIGaugeDlgOptions;

// The options of one or several gauges: the column, hiding its name, autoscale, a linear or logarithmic
// scale and its range, shown in the column's display format. Each scale keeps the range last shown in
// it, so switching back and forth restores what was typed.
class GGaugeOptionsDlg : public GXPlatformDlg
{
public:
    GGaugeOptionsDlg() = default;
    ~GGaugeOptionsDlg() override = default;

    void Initialize(GControlHost* pDialog, SGUIGaugeDlgOptions* pRecord);
    bool OnOK() override;
    void OnHelp() override;

    void OnColumnSelectCombo();
    void OnHideColumnName();
    void OnAutoscale();
    void OnLog();
    void OnEditMin();
    void OnEditMax();
    // The column of the current name, or null while the column is unknown.
    GColumn* GuessColumnFromCurrentColumnName() const;
    // The shown scale's range into the fields, each only when known unless forced.
    void UpdateMinMaxTexts(bool bForce);

    // Runs the handler of the control's outlet.
    void OnControlAction(const std::string& sOutlet);

    SGUIGaugeDlgOptions* m_pRecord = nullptr;
    double m_fLinearMin = 0.0;
    double m_fLinearMax = 0.0;
    double m_fLogMin = 0.0;
    double m_fLogMax = 0.0;
    // Which scale the fields show.
    bool m_bShowsLog = false;

private:
    SColumnUserDisplayFormat Format() const;
    double ReadField(GControlID nID, const SColumnUserDisplayFormat& format) const;
    bool Refuse(const wchar_t* pKey, GControlID nFocus);
};
